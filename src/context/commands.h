#pragma once
// Named commands: each subsystem registers what its menu entries do under an id (the names are
// in command_ids.h), and the menus built from the menu model run them by id. This keeps the
// main window free of every other window's header.
//
// Running (run()) an id nobody registered is a fault of the program, never of the user: it is
// logged as a critical error, and in debug builds and under the tests (SKYGLASS_TEST) it ends the
// program so the fault cannot pass unnoticed.

#include "context/command_ids.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace context
{

class Commands
{
public:
    void add(const QString& id, std::function<void()> run)
    {
        m_commands.insert(id, std::move(run));
    }
    bool has(const QString& id) const { return m_commands.contains(id); }
    // Runs the command registered under `id`. An unknown id is reported as above and returns
    // false; a caller with something to do when a subsystem is absent asks has() first.
    bool run(const QString& id) const;
    // Tells whoever listens under `id` that something happened (the start of a fetch, a new
    // choice in the state dialog, a timer tick): unlike run(), nobody listening is normal, as in
    // the terminal modes or a window built on its own. Returns whether a command ran.
    bool notify(const QString& id) const
    {
        const auto it = m_commands.constFind(id);
        if (it == m_commands.constEnd() || !*it) return false;
        (*it)();
        return true;
    }
    QStringList ids() const { return m_commands.keys(); }

    // Whether an unknown id ends the program (debug builds and tests) or is only logged.
    static bool unknownIsFatal();

private:
    QHash<QString, std::function<void()>> m_commands;
};

} // namespace context
