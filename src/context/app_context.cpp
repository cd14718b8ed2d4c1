/*
 * Implements the context's construction, its teardown and the forwarding of dialogs and settings
 * to the platform and settings routines. The constructor creates the client before the status
 * reporter that keeps a pointer to it, and the member order matches. The reporter is wired to the
 * main window and to the current report kind through lambdas that are read at each call.
 */
#include "context/app_context.h"

#include "net/http_client.h"
#include "net/http_status.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "settings/settings_store.h"

namespace context
{

AppContext::AppContext()
    : m_client(std::make_unique<net::THttpClient>()),
      m_status(std::make_unique<net::HttpStatusReporter>(m_client.get()))
{
    m_client->setObjectName(QStringLiteral("HttpClient1"));
    m_client->ReportLevel = 0;
    // main() is resolved on each call, so status texts go to the headless window until
    // setMainWindow installs a real one.
    m_status->mainStatus = [this](const QString& text) { main().setProgressStatus(text); };
    m_status->reportKind = [this] { return state.report_kind; };
    state.windows_dir = platform::dataDir();
}

AppContext::~AppContext()
{
    // Windows go first, newest first: they may still use the client while closing.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        delete it->second.data();
    m_windows.clear();
}

platform::Dialogs& AppContext::dialogs()
{
    return platform::dialogs();
}

QString AppContext::readSetting(const QString& section, const QString& name) const
{
    return settings::read_setting(section, name);
}

bool AppContext::readFlag(const QString& section, const QString& name, bool whenAbsent) const
{
    return settings::read_flag(section, name, whenAbsent);
}

void AppContext::writeFlag(const QString& section, const QString& name, bool on)
{
    settings::write_flag(section, name, on);
}

void AppContext::writeSetting(const QString& section, const QString& name, const QString& value)
{
    settings::write_setting(section, name, value);
}

void AppContext::writeSettings(const QString& section, const QList<QPair<QString, QString>>& values)
{
    settings::write_settings(section, values);
}

} // namespace context
