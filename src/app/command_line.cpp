/*
 * Turns argv into a CommandLine in one pass and stops at the first error, then checks options that
 * depend on each other. Options that take a value use the value helper, which consumes the next
 * argument. Qt's own options are passed over together with their values. usageText returns the
 * help text that describes these options and the exit statuses of the terminal modes.
 */
#include "app/command_line.h"

namespace app
{

CommandLine parseCommandLine(int argc, char* argv[])
{
    CommandLine cmd;
    // Index 0 is the program name.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Captures i by reference, so taking a value also moves the loop past it: "--zip 06511"
        // stores 06511 and the loop goes on after it. The next argument is taken even when it
        // starts with "-", so "--zip --demo" stores "--demo" as the ZIP. When no argument follows,
        // error is set instead, and the check at the end of the loop body stops parsing.
        auto value = [&](QString& target) {
            if (i + 1 >= argc) {
                cmd.error = arg + " needs a value";
                return;
            }
            target = QString::fromLocal8Bit(argv[++i]);
        };
        // Help and version only set flags; parsing carries on, so a later bad argument still
        // yields an error.
        if (arg == "--help" || arg == "-h")
            cmd.help = true;
        else if (arg == "--version" || arg == "-v")
            cmd.version = true;
        else if (arg == "--demo")
            cmd.demo = true;
        else if (arg == "--live")
            cmd.live = true;
        else if (arg == "--upstream")
            value(cmd.upstreamFile);
        else if (arg == "--endpoints")
            value(cmd.endpointsFile);
        else if (arg == "--conditions") {
            // The mode flag is set before its value is read, so the flag is set even when the
            // value is missing; the error set then stops parsing.
            cmd.conditions = true;
            value(cmd.conditionsKey);
        } else if (arg == "--json")
            cmd.json = true;
        else if (arg == "--report")
            value(cmd.reportKind);
        else if (arg == "--location")
            value(cmd.location);
        else if (arg == "--county") {
            // countyGiven records that the option appeared at all, so an explicitly empty county
            // can be told from no --county.
            cmd.countyGiven = true;
            value(cmd.county);
        } else if (arg == "--pick")
            value(cmd.pick);
        else if (arg == "--zip")
            value(cmd.zip);
        else if (arg == "--warnings") {
            cmd.warnings = true;
            value(cmd.warningsKey);
        } else if (arg == "--list-images") {
            cmd.listImages = true;
        } else if (arg == "--wallpaper") {
            cmd.wallpaper = true;
            value(cmd.wallpaperChoice);
        } else if (arg == "--placement") {
            value(cmd.wallpaperPlacement);
        } else if (arg == "--image") {
            cmd.image = true;
            value(cmd.imageCaption);
        } else if (arg == "--output") {
            value(cmd.outputFile);
        } else if (arg.startsWith("-platform") || arg.startsWith("-style") ||
                   arg.startsWith("-display")) {
            // Any argument starting with these prefixes skips itself and the next argument,
            // leaving both to Qt. A trailing one moves i to argc and ends the loop.
            ++i; // Qt's own options with a value
        } else if (arg.startsWith("-"))
            cmd.error = "unknown option " + arg;
        else
            cmd.error = "unexpected argument " + arg;
        // Only the first error is kept; later arguments are not examined.
        if (!cmd.error.isEmpty()) break;
    }
    // Each cross-check runs only while no error is set, so just one message is reported. For
    // "--demo --live --upstream f" the result is "--demo and --live cannot be combined", and the
    // --upstream check is never reached.
    if (cmd.error.isEmpty() && !cmd.reportKind.isEmpty() && cmd.location.isEmpty())
        cmd.error = "--report needs --location KEY";
    if (cmd.error.isEmpty() && cmd.demo && cmd.live)
        cmd.error = "--demo and --live cannot be combined";
    if (cmd.error.isEmpty() && !cmd.upstreamFile.isEmpty() && !cmd.live)
        cmd.error = "--upstream needs --live";
    return cmd;
}

QString usageText()
{
    // The settings and download paths are shell-style expressions shown as written, not expanded.
    return QStringLiteral(
        "Usage: skyglass [OPTION]...\n"
        "Shows the current weather conditions of one place in a small window and in the\n"
        "notification area.\n"
        "\n"
        "  --demo                 start the bundled sample service on a free loopback port\n"
        "                         and point every remote party at it\n"
        "  --live                 start the live weather bridge (skyglass-live) on a free\n"
        "                         loopback port and point every remote party at it: today's\n"
        "                         weather from public services (needs internet access)\n"
        "  --upstream FILE        with --live: read the bridge's upstream addresses from FILE\n"
        "                         (INI, group [Upstream]); overrides\n"
        "                         ~/.config/Skyglass/upstream.ini\n"
        "  --endpoints FILE       read remote party addresses from FILE (INI, group\n"
        "                         [Endpoints]); overrides ~/.config/Skyglass/endpoints.ini\n"
        "  --conditions KEY       print the current conditions of the location KEY to\n"
        "                         standard output and exit (no window, no display needed);\n"
        "                         exit status 0 shown, 1 retrieval failed, 2 the page raised\n"
        "                         a message, 3 KEY names no place\n"
        "  --json                 with --conditions: one JSON object instead of lines\n"
        "  --report KIND --location KEY [--county NAME] [--pick TEXT] [--zip ZIP]\n"
        "                         print a text report (KIND: f n w p sw h ap cw ebw si ss\n"
        "                         s1 s2) for the location KEY: the report window's caption,\n"
        "                         then its text; exit status 0 done, 1 the download failed,\n"
        "                         3 KEY names no place\n"
        "  --warnings KEY         run the severe-weather warnings check for KEY and print its\n"
        "                         status texts; exit status 0 no alert, 4 alert raised,\n"
        "                         1 the download failed, 3 KEY names no place\n"
        "  --list-images          print the image catalogue, one tab-separated line per\n"
        "                         picture: menu path, party, source path, local file,\n"
        "                         window title, display options\n"
        "  --image CAPTION        fetch the catalogue picture of the menu entry CAPTION\n"
        "                         (as stored or without its & access keys) and print\n"
        "                         the image window's title; exit 0 when it could be\n"
        "                         shown, 1 when not, 3 when no entry has that caption\n"
        "  --wallpaper CHOICE     make the picture of the automatic wallpaper choice CHOICE\n"
        "                         (as in the preferences, e.g. \"Europe Satellite Image\" or\n"
        "                         \"Regional/State Radar=CT\") the desktop wallpaper and exit;\n"
        "                         prints the status texts and the desktop used; exit 0 when\n"
        "                         installed, 1 otherwise\n"
        "  --placement P          with --wallpaper: 0 tile, 1 centre, 2 stretch or X,Y\n"
        "                         (default: the stored placement)\n"
        "  --output FILE          with --image: write the picture shown as PNG to FILE\n"
        "  --help                 show this help and exit\n"
        "  --version              show the version and exit\n"
        "\n"
        "Settings: ${XDG_CONFIG_HOME:-~/.config}/Skyglass/Skyglass.ini\n"
        "Downloads: ${XDG_CACHE_HOME:-~/.cache}/Skyglass\n");
}

} // namespace app
