#pragma once
// skyglass --conditions KEY: the conditions request of the main window, run without a window
// and printed to standard output, for scripts and status bars.

#include "app/command_line.h"

#include <QString>
#include <QStringList>

namespace conditions
{
struct ConditionsDisplay;
}

namespace app
{

// The printed lines: caption, lblConditions, the twelve caption/value pairs, the moon picture.
QStringList conditionsLines(const QString& caption, const conditions::ConditionsDisplay& display,
                            const QString& moonKey);

// Runs the request for cmd.conditionsKey and prints it. Exit status: 0 retrieved and parsed,
// 1 retrieval failed, 2 the parser raised a message, 3 the key could not be resolved.
int runConditionsCommand(const CommandLine& cmd, int argc, char* argv[]);

} // namespace app
