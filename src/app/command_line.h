#pragma once
// The command line: options are read before any window or display is needed.

#include <QString>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool demo = false;
    QString endpointsFile;  // --endpoints FILE
    QString conditionsKey;  // --conditions KEY: print the conditions, no window
    bool conditions = false;
    QString error;          // set when the command line cannot be understood
};

CommandLine parseCommandLine(int argc, char* argv[]);
QString usageText();

} // namespace app
