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
    bool json = false;      // --json: --conditions prints one JSON object
    QString reportKind;     // --report KIND: print a text report, no window
    QString location;       // --location KEY: the place of --report
    QString county;         // --county NAME
    bool countyGiven = false;
    QString pick;           // --pick TEXT: the state picker's text ("25-Massachusetts")
    QString zip;            // --zip ZIP
    QString warningsKey;    // --warnings KEY: run the warnings check, no window
    bool warnings = false;
    QString error;          // set when the command line cannot be understood
};

CommandLine parseCommandLine(int argc, char* argv[]);
QString usageText();

} // namespace app
