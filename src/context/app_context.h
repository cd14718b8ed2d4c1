#pragma once
// The application context: made once at start-up (or once per terminal run) and handed by
// reference to every window's constructor. It owns the shared state, the one HTTP client with
// its status texts, the named commands and the menu model, and it reaches the main window
// only through the small MainWindow interface.

#include "context/commands.h"
#include "context/main_window.h"
#include "context/menu_model.h"
#include "context/shared_state.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace net
{
class THttpClient;
class HttpStatusReporter;
} // namespace net
namespace platform
{
class Dialogs;
}

namespace context
{

class AppContext
{
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    SharedState state;

    // The one client. Its properties persist from one call to the next; every request goes
    // through net::fetch, which sets them all from the caller's options first.
    net::THttpClient& client() { return *m_client; }
    // The client's status texts, routed to the main window's status panel (or the forecast
    // window's status line while a report is shown).
    net::HttpStatusReporter& status() { return *m_status; }
    platform::Dialogs& dialogs();

    // Settings access, as every routine reads and writes them: no cache.
    QString readSetting(const QString& section, const QString& name) const;
    void writeSetting(const QString& section, const QString& name, const QString& value);
    void writeSettings(const QString& section, const QList<QPair<QString, QString>>& values);
    // A yes/no option: "y" on disk is true (see settings::read_flag).
    bool readFlag(const QString& section, const QString& name, bool whenAbsent = false) const;
    void writeFlag(const QString& section, const QString& name, bool on);

    // The main window; a HeadlessMainWindow until one is installed.
    MainWindow& main() { return m_main ? *m_main : m_headless; }
    void setMainWindow(MainWindow* main) { m_main = main; }
    HeadlessMainWindow& headless() { return m_headless; }

    Commands& commands() { return m_commands; }
    MenuModel& menus() { return m_menus; }

    // The one window of type W, created with W(*this) on first use and kept until the context
    // ends. Only the subsystem that owns W calls this (through its own routines).
    template <class W> W& window()
    {
        for (auto& [type, w] : m_windows)
            if (type == std::type_index(typeid(W)) && w) return *static_cast<W*>(w.data());
        auto* created = new W(*this);
        m_windows.emplace_back(std::type_index(typeid(W)), QPointer<QWidget>(created));
        return *created;
    }
    // The window of type W if it was created, else nullptr.
    template <class W> W* existingWindow() const
    {
        for (const auto& [type, w] : m_windows)
            if (type == std::type_index(typeid(W)) && w) return static_cast<W*>(w.data());
        return nullptr;
    }

private:
    std::unique_ptr<net::THttpClient> m_client;
    std::unique_ptr<net::HttpStatusReporter> m_status;
    HeadlessMainWindow m_headless;
    MainWindow* m_main = nullptr;
    Commands m_commands;
    MenuModel m_menus;
    std::vector<std::pair<std::type_index, QPointer<QWidget>>> m_windows;
};

} // namespace context
