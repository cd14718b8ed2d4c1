/*
 * Looks up and runs registered commands, and decides whether an unknown id ends the program.
 */
#include "context/commands.h"

#include <QtGlobal>

namespace context
{

bool Commands::unknownIsFatal()
{
#ifndef NDEBUG
    return true;
#else
    // The environment variable's presence is read once, on the first call, and kept for the rest
    // of the process.
    static const bool underTest = qEnvironmentVariableIsSet("SKYGLASS_TEST");
    return underTest;
#endif
}

bool Commands::run(const QString& id) const
{
    const auto it = m_commands.constFind(id);
    // An id registered with an empty function counts as unknown.
    if (it == m_commands.constEnd() || !*it) {
        if (unknownIsFatal())
            qFatal("Unknown command \"%s\": nothing registered it", qUtf8Printable(id));
        qCritical("Unknown command \"%s\": nothing registered it", qUtf8Printable(id));
        return false;
    }
    (*it)();
    return true;
}

} // namespace context
