#pragma once
// skyglass --wallpaper CHOICE [--placement P]: the automatic wallpaper step of the timed
// refresh, run once without a window (for a timer or cron job).

#include "app/command_line.h"

namespace app
{

// Runs the automatic wallpaper with CHOICE as the "AutoWallpaper" value and --placement (or the
// stored "Wallpaperloc"). Prints the status texts and the desktop backend used on standard
// output, message box texts on standard error. Exit status: 0 installed, 1 otherwise.
int runWallpaperCommand(const CommandLine& cmd, int argc, char* argv[]);

} // namespace app
