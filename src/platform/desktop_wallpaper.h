#pragma once
// The desktop wallpaper on a Linux desktop. The backend is chosen at run time from the session:
// GNOME-family desktops through GSettings (`gsettings`), KDE Plasma through its shell's
// scripting call on D-Bus, Xfce through `xfconf-query`, and any other X11 session by giving the
// root window a background pixmap. Tile, centre and stretch map to each backend's own options;
// a picture placed at X,Y is composed into a screen-sized picture first.

#include <QImage>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace platform
{

// The placement codes the wallpaper routines pass on.
enum WallpaperPlacement { kTile = 0, kCentre = 1, kStretch = 2, kAtOffset = 3 };

enum class DesktopKind { Unsupported, Gnome, Kde, Xfce, X11 };

// The backend for a session, from XDG_CURRENT_DESKTOP (or DESKTOP_SESSION), DISPLAY and
// WAYLAND_DISPLAY. SKYGLASS_WALLPAPER_BACKEND ("gnome", "kde", "xfce", "x11", "none") overrides
// the choice for sessions that announce nothing useful.
DesktopKind
detectDesktop(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
// "GNOME", "KDE Plasma", "Xfce", "X11 root window", or "none".
QString desktopName(DesktopKind kind);
// The one message a session without any backend gets.
QString unsupportedDesktopMessage();

struct WallpaperResult {
    bool ok = false;
    QString backend; // desktopName() of the backend used
    QString error;   // why the wallpaper was not set; empty when ok
};

// Installs the bitmap at `path` (an absolute file name) as the wallpaper of this session with
// a placement code and, for kAtOffset, the picture's offset. For kAtOffset on a desktop without
// offsets, and for the X11 root window always, the file is composed to the screen's size first
// (kAtOffset rewrites the file itself with the composed picture). Helper programs get at most
// a few seconds each; a missing one is named in the error.
WallpaperResult set_desktop_wallpaper(const QString& path, int placement, int x, int y);
WallpaperResult setDesktopWallpaper(DesktopKind kind, const QString& path, int placement, int x,
                                    int y);

// The picture as the desktop shows it on a screen of `screen` size: tiled from the top left,
// centred, stretched to the screen, or with its top left corner at (x, y). Uncovered parts are
// black.
QImage composeWallpaper(const QImage& picture, QSize screen, int placement, int x, int y);

// The size of the screen the wallpaper covers: the X display's when one answers, else the
// primary screen's, else 1024 x 768.
QSize desktopScreenSize();

// X11 root window backend, also usable on its own: gives the root window of $DISPLAY the
// composed picture as its background and announces it through _XROOTPMAP_ID and
// ESETROOT_PMAP_ID. Returns an error text, empty on success.
QString setRootWindowPicture(const QImage& picture, int placement, int x, int y);
// The X display's screen size; an invalid size when no display answers.
QSize x11ScreenSize();

} // namespace platform
