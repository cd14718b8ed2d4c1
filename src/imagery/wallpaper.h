#pragma once
// The desktop wallpaper from a weather picture: on demand ("Save As Wallpaper" in the image
// window) or after every timed refresh with the picture chosen in the preferences. The picture
// is converted to "skyglass.bmp", installed in the data folder (what the program calls the
// Windows directory) and handed to the session's desktop.

#include "imagery/picture_decoder.h"

#include <QString>

#include <optional>

namespace context
{
class AppContext;
}

namespace imagery
{

// What an "AutoWallpaper" value fetches.
struct AutoWallpaperTarget {
    QString url;
    QString localFile;
};
// The first row of the choices that equals `value`, else the regional radar when `value`
// contains "Regional/State Radar="; nothing for "None", absence or any other text.
std::optional<AutoWallpaperTarget> autoWallpaperTarget(const QString& value);

// Where "Wallpaperloc" puts the picture: code 0 tile, 1 centre, 2 stretch, 3 at X,Y.
struct WallpaperPlacement {
    int code = 1;
    QString x = QStringLiteral("0");
    QString y = QStringLiteral("0");
};
WallpaperPlacement wallpaperPlacement(const QString& wallpaperloc);

enum class WallpaperOutcome {
    NotChosen,     // no automatic wallpaper, or a value that names no picture
    FetchFailed,   // the download or its decoding failed (its status text and box are shown)
    InstallFailed, // the conversion or the desktop refused (a message box says why)
    Installed,
};

// Settings a terminal run gives instead of the stored ones.
struct WallpaperOverrides {
    std::optional<QString> autoWallpaper; // as "AutoWallpaper"
    std::optional<QString> placement;     // as "Wallpaperloc"
};

// The run's own record, for the terminal mode: the desktop backend used, and the local file
// the picture was downloaded to (which the timed refresh leaves in place).
struct WallpaperReport {
    QString backend;
    QString downloadedFile;
};

// A picture to make the wallpaper of: its local file, and for a GIF the decoded picture.
struct WallpaperSource {
    QString file;
    Picture picture;
};

// Converts `source` to the working bitmap "skyglass.bmp" (JPEG and BMP through their decoders,
// the regional radar loops as the second frame of the loop, any other GIF at its frame on
// show) and installs it with the stored placement. Without `source`, the picture is image_file
// as the image window holds it. With `captured`, the working bitmap was just made by the caller
// and is installed as it is. No working bitmap is left behind, whatever happens.
bool do_wallpaper(context::AppContext& ctx, bool captured = false,
                  const WallpaperOverrides& overrides = {}, WallpaperReport* report = nullptr,
                  const WallpaperSource* source = nullptr);

// windows_dir := the folder the wallpaper is installed in, created when missing; empty when it
// cannot be made.
void GetWinDir(context::AppContext& ctx);

// Fetches `target`'s picture, with no window, and installs it.
WallpaperOutcome wallpaper_fetch(context::AppContext& ctx, const AutoWallpaperTarget& target,
                                 const WallpaperOverrides& overrides = {},
                                 WallpaperReport* report = nullptr);

// The automatic wallpaper: the "AutoWallpaper" choice fetched and installed. Runs with
// auto_fetch set for its duration.
WallpaperOutcome auto_wallpaper(context::AppContext& ctx, const WallpaperOverrides& overrides = {},
                                WallpaperReport* report = nullptr);

// "Save As Wallpaper" of the image window: the WeatherBank radar loop is captured from the
// window as shown; every other picture is converted from its file.
bool saveAsWallpaper(context::AppContext& ctx);

// "wallpaper:auto" (the timed refresh's step) and "wallpaper:save-as" (the image window).
void registerWallpaperCommands(context::AppContext& ctx);

} // namespace imagery
