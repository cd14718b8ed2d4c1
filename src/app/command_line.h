#pragma once
// The command line: options are read before any window or display is needed.

#include <QString>

namespace app
{

struct CommandLine {
    bool help = false;
    bool version = false;
    bool demo = false;
    bool live = false;     // --live: the live weather bridge serves every party
    QString upstreamFile;  // --upstream FILE: with --live, the bridge's upstream addresses
    QString endpointsFile; // --endpoints FILE
    QString conditionsKey; // --conditions KEY: print the conditions, no window
    bool conditions = false;
    bool json = false;  // --json: --conditions prints one JSON object
    QString reportKind; // --report KIND: print a text report, no window
    QString location;   // --location KEY: the place of --report
    QString county;     // --county NAME
    bool countyGiven = false;
    QString pick;        // --pick TEXT: the state picker's text ("25-Massachusetts")
    QString zip;         // --zip ZIP
    QString warningsKey; // --warnings KEY: run the warnings check, no window
    bool warnings = false;
    bool listImages = false; // --list-images: the image catalogue, one line an entry
    QString imageCaption;    // --image CAPTION: fetch one catalogue picture, no window
    bool image = false;
    QString outputFile;      // --output FILE: with --image, the picture as PNG
    QString wallpaperChoice; // --wallpaper CHOICE: the automatic wallpaper, once, no window
    bool wallpaper = false;
    QString
        wallpaperPlacement; // --placement 0|1|2|X,Y: with --wallpaper, instead of the stored one
    QString error;          // set when the command line cannot be understood
};

CommandLine parseCommandLine(int argc, char* argv[]);
QString usageText();

} // namespace app
