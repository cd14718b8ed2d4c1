#pragma once
// Named commands: each subsystem registers what its menu entries do under an id
// ("report:f", "image:<local file>", "window:chooser", ...), and the menus built from the menu
// model run them by id. This keeps the main window free of every other window's header.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace context {

class Commands {
public:
    void add(const QString& id, std::function<void()> run) { m_commands.insert(id, std::move(run)); }
    bool has(const QString& id) const { return m_commands.contains(id); }
    // Runs the command; false when none is registered under `id`.
    bool run(const QString& id) const
    {
        const auto it = m_commands.constFind(id);
        if (it == m_commands.constEnd() || !*it)
            return false;
        (*it)();
        return true;
    }
    QStringList ids() const { return m_commands.keys(); }

private:
    QHash<QString, std::function<void()>> m_commands;
};

} // namespace context
