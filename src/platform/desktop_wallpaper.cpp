/*
 * Sets the session's wallpaper with the backend that detectDesktop picks. setDesktopWallpaper
 * clamps the placement, reads the bitmap and hands X11 to the root window routine. For the other
 * desktops it first rewrites an offset picture as a screen-sized bitmap, then calls setGnome,
 * setKde or setXfce. Each of these returns an error text that is empty on success, and that text
 * decides the result's ok flag.
 */
#include "platform/desktop_wallpaper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

namespace platform
{

namespace
{

// What a helper program may take before it is given up on, so a stuck desktop service never
// hangs the refresh.
constexpr int kToolTimeoutMs = 10000;

// Result of one helper run: out is filled only when the helper finished in time, and error only
// when ok is false.
struct ToolRun {
    bool ok = false; // started, finished in time and exited with 0
    QString out;
    QString error; // why it failed, for the user
};

// Waits up to kToolTimeoutMs for the helper to start and again for it to finish, so one call can
// block for about twice that. A helper that does not start is reported as missing, naming
// `package`.
ToolRun runTool(const QString& program, const QStringList& args, const QString& package)
{
    ToolRun run;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(kToolTimeoutMs)) {
        run.error = QStringLiteral("The program %1 was not found (it comes with the package %2).")
                        .arg(program, package);
        return run;
    }
    // An overrunning helper is killed and reaped for up to a second before the timeout is
    // reported.
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        run.error = QStringLiteral("%1 did not answer within %2 seconds.")
                        .arg(program)
                        .arg(kToolTimeoutMs / 1000);
        return run;
    }
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A crash counts as failure whatever the exit code. The message prefers stderr and names the
    // subcommand, as in "gsettings set failed: ...".
    run.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!run.ok)
        run.error =
            QStringLiteral("%1 %2 failed: %3")
                .arg(program, args.value(0),
                     err.isEmpty() ? QStringLiteral("exit status %1").arg(p.exitCode()) : err);
    return run;
}

int clampPlacement(int placement)
{
    // Any code outside kTile..kAtOffset falls back to centred, so 7 or -1 becomes kCentre.
    return placement >= kTile && placement <= kAtOffset ? placement : kCentre;
}

// A string in GVariant text form, as `gsettings set` parses it.
QString gvariantString(QString s)
{
    // Backslashes are doubled before quotes are escaped, because in the other order the backslash
    // added for a quote would be doubled too. For example, it's becomes 'it\'s'.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString fileUri(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// GNOME and its family: both the light and the dark style's picture. A key that already holds
// our file is emptied first: the shell keeps a picture per file name and only reloads on a
// change of the key.
QString setGnome(const QString& path, int placement)
{
    const QString gsettings = QStringLiteral("gsettings");
    const QString package = QStringLiteral("libglib2.0-bin");
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    // Centre and any other clamped code map to "centered". kAtOffset never arrives here because
    // the caller has already turned it into kCentre.
    const QString options = placement == kTile      ? QStringLiteral("wallpaper")
                            : placement == kStretch ? QStringLiteral("stretched")
                                                    : QStringLiteral("centered");
    ToolRun run = runTool(gsettings, {"set", schema, "picture-options", options}, package);
    if (!run.ok) return run.error;
    const QString value = gvariantString(fileUri(path));
    for (const QString& key : {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")}) {
        // gsettings get prints the value in the same GVariant text form that gvariantString
        // builds, so the two strings compare directly.
        const ToolRun current = runTool(gsettings, {"get", schema, key}, package);
        if (!current.ok) {
            if (key == QLatin1String("picture-uri-dark"))
                continue; // desktops older than the dark style have no such key
            return current.error;
        }
        if (current.out == value) runTool(gsettings, {"set", schema, key, "''"}, package);
        run = runTool(gsettings, {"set", schema, key, value}, package);
        if (!run.ok) return run.error;
    }
    return {};
}

// KDE Plasma: its shell's scripting call, on every desktop containment.
QString setKde(const QString& path, int placement)
{
    // Plasma's image fill modes: 0 stretch, 3 tile, 6 centred at its own size.
    const int fillMode = placement == kTile ? 3 : placement == kStretch ? 0 : 6;
    // The URI sits inside a double-quoted script string, so backslashes are escaped first and
    // double quotes second, for the same reason as in gvariantString.
    QString uri = fileUri(path);
    uri.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    const QString script =
        QStringLiteral("var all = desktops();\n"
                       "for (var i = 0; i < all.length; i++) {\n"
                       "  var d = all[i];\n"
                       "  d.wallpaperPlugin = \"org.kde.image\";\n"
                       "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                       "  d.writeConfig(\"Image\", \"\");\n" // reload although the name stays
                       "  d.writeConfig(\"Image\", \"%1\");\n"
                       "  d.writeConfig(\"FillMode\", %2);\n"
                       "}\n")
            .arg(uri)
            .arg(fillMode);

    const QString name = QStringLiteral("skyglass-wallpaper");
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QString error;
    {
        // A private connection under its own name leaves the application's shared session
        // connection untouched. An explicit DBUS_SESSION_BUS_ADDRESS is used as given.
        QDBusConnection bus =
            address.isEmpty()
                ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                : QDBusConnection::connectToBus(QString::fromLocal8Bit(address), name);
        if (!bus.isConnected()) {
            error = QStringLiteral("The D-Bus session bus could not be reached: ") +
                    bus.lastError().message();
        } else {
            QDBusMessage call = QDBusMessage::createMethodCall(
                "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript");
            call << script;
            // Blocks for at most kToolTimeoutMs; both an error reply and a timeout give a type
            // other than ReplyMessage.
            const QDBusMessage reply = bus.call(call, QDBus::Block, kToolTimeoutMs);
            if (reply.type() != QDBusMessage::ReplyMessage)
                error = QStringLiteral("KDE Plasma's shell did not take the wallpaper: ") +
                        reply.errorMessage();
        }
    }
    // The block has ended by this point, so the local QDBusConnection is destroyed before the
    // named connection is removed.
    QDBusConnection::disconnectFromBus(name);
    return error;
}

// Xfce: every monitor and workspace the desktop knows, or the first ones of each screen when
// it knows none yet.
QString setXfce(const QString& path, int placement)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QString package = QStringLiteral("xfconf");
    const QString channel = QStringLiteral("xfce4-desktop");
    // xfdesktop's image styles: 1 centred, 2 tiled, 3 stretched.
    const int style = placement == kTile ? 2 : placement == kStretch ? 3 : 1;

    QStringList images;
    // Lists every property of the channel. Only backdrop last-image keys are kept, such as
    // /backdrop/screen0/monitorDP-1/workspace0/last-image.
    const ToolRun list = runTool(tool, {"-c", channel, "-l"}, package);
    static const QRegularExpression imageKey(
        QStringLiteral("^/backdrop/screen\\d+/monitor[^/]+/workspace\\d+/last-image$"));
    for (const QString& line : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (imageKey.match(line.trimmed()).hasMatch()) images << line.trimmed();
    if (images.isEmpty()) {
        // Only a helper that could not start returns here, since runTool's start error says "not
        // found". Other listing failures fall back to default keys.
        if (!list.ok && list.error.contains(QLatin1String("not found"))) return list.error;
        images << QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");
        // Screen names become monitor names only under a GUI application. Names containing a slash
        // are skipped because they would split the property path.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            for (const QScreen* s : QGuiApplication::screens())
                if (!s->name().isEmpty() && !s->name().contains(QLatin1Char('/')))
                    images << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image")
                                  .arg(s->name());
        images.removeDuplicates();
    }
    for (const QString& image : images) {
        // Dropping the 11 characters of "/last-image" reaches the workspace node, so
        // .../workspace0/last-image gives .../workspace0/image-style.
        const QString base = image.left(image.size() - int(qstrlen("/last-image")));
        ToolRun run = runTool(tool,
                              {"-c", channel, "-p", base + "/image-style", "--create", "-t", "int",
                               "-s", QString::number(style)},
                              package);
        if (!run.ok) return run.error;
        // As with GNOME, a key that already names the file is emptied first so the desktop sees a
        // change.
        const ToolRun current = runTool(tool, {"-c", channel, "-p", image}, package);
        if (current.ok && current.out == path)
            runTool(tool, {"-c", channel, "-p", image, "--create", "-t", "string", "-s", ""},
                    package);
        run = runTool(tool, {"-c", channel, "-p", image, "--create", "-t", "string", "-s", path},
                      package);
        if (!run.ok) return run.error;
    }
    return {};
}

} // namespace

DesktopKind detectDesktop(const QProcessEnvironment& env)
{
    // The override is matched without regard to case, and an unknown value falls through to normal
    // detection.
    const QString forced = env.value(QStringLiteral("SKYGLASS_WALLPAPER_BACKEND")).toLower();
    if (forced == QLatin1String("gnome")) return DesktopKind::Gnome;
    if (forced == QLatin1String("kde")) return DesktopKind::Kde;
    if (forced == QLatin1String("xfce")) return DesktopKind::Xfce;
    if (forced == QLatin1String("x11")) return DesktopKind::X11;
    if (forced == QLatin1String("none")) return DesktopKind::Unsupported;

    QString desktops = env.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    if (desktops.isEmpty()) desktops = env.value(QStringLiteral("DESKTOP_SESSION"));
    static const QStringList gnomeFamily{"gnome", "gnome-classic", "gnome-flashback", "gnome-xorg",
                                         "unity", "budgie",        "budgie-desktop",  "pantheon"};
    // The variable may list several names separated by colons, and the first recognised name wins:
    // "ubuntu:GNOME" skips ubuntu and yields Gnome.
    for (const QString& d : desktops.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (gnomeFamily.contains(d)) return DesktopKind::Gnome;
        if (d == QLatin1String("kde") || d == QLatin1String("plasma") ||
            d == QLatin1String("plasmawayland"))
            return DesktopKind::Kde;
        if (d == QLatin1String("xfce") || d == QLatin1String("xfce4") ||
            d == QLatin1String("xubuntu"))
            return DesktopKind::Xfce;
    }
    // A bare X session; under a Wayland compositor the X root window is not what is shown.
    if (!env.value(QStringLiteral("DISPLAY")).isEmpty() &&
        env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return DesktopKind::X11;
    return DesktopKind::Unsupported;
}

QString desktopName(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::Gnome:
        return QStringLiteral("GNOME");
    case DesktopKind::Kde:
        return QStringLiteral("KDE Plasma");
    case DesktopKind::Xfce:
        return QStringLiteral("Xfce");
    case DesktopKind::X11:
        return QStringLiteral("X11 root window");
    case DesktopKind::Unsupported:
        break;
    }
    return QStringLiteral("none");
}

QString unsupportedDesktopMessage()
{
    return QStringLiteral(
        "Skyglass cannot set the desktop wallpaper in this session: it knows how to with "
        "GNOME, KDE Plasma, Xfce or a plain X11 desktop, and found none of them.");
}

QImage composeWallpaper(const QImage& picture, QSize screen, int placement, int x, int y)
{
    // RGB32 has no alpha, so the black fill shows wherever the picture does not reach.
    QImage out(screen, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    switch (clampPlacement(placement)) {
    case kTile:
        p.fillRect(out.rect(), QBrush(picture));
        break;
    case kStretch:
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(out.rect(), picture);
        break;
    case kAtOffset:
        p.drawImage(x, y, picture);
        break;
    default:
        // Uses integer halves of the leftover space: 800 by 600 on 1024 by 768 lands at (112, 84).
        // A larger picture gets negative offsets and is cropped.
        p.drawImage((screen.width() - picture.width()) / 2,
                    (screen.height() - picture.height()) / 2, picture);
    }
    return out;
}

QSize desktopScreenSize()
{
    // The X display is asked first. A Qt screen is used only on a GUI platform other than
    // offscreen or minimal, in physical pixels, so 1280 by 800 at ratio 2 gives 2560 by 1600.
    const QSize x11 = x11ScreenSize();
    if (x11.isValid()) return x11;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            if (const QScreen* s = QGuiApplication::primaryScreen())
                return s->size() * s->devicePixelRatio();
    }
    return QSize(1024, 768);
}

WallpaperResult setDesktopWallpaper(DesktopKind kind, const QString& path, int placement, int x,
                                    int y)
{
    WallpaperResult result;
    // The backend name is set first, so even early failures report which backend was tried.
    result.backend = desktopName(kind);
    placement = clampPlacement(placement);
    if (kind == DesktopKind::Unsupported) {
        result.error = unsupportedDesktopMessage();
        return result;
    }
    // The bitmap is read before any backend runs, so an unreadable file changes no desktop
    // setting.
    const QImage picture(path);
    if (picture.isNull()) {
        result.error = QStringLiteral("The wallpaper bitmap %1 could not be read.").arg(path);
        return result;
    }
    if (kind == DesktopKind::X11) {
        // The root window gets the clamped placement, kAtOffset included.
        result.error = setRootWindowPicture(picture, placement, x, y);
        result.ok = result.error.isEmpty();
        return result;
    }
    if (placement == kAtOffset) {
        // No desktop of these has offsets: the file becomes the screen as it should look.
        if (!composeWallpaper(picture, desktopScreenSize(), placement, x, y).save(path, "BMP")) {
            result.error =
                QStringLiteral("The wallpaper bitmap %1 could not be written.").arg(path);
            return result;
        }
        placement = kCentre;
    }
    switch (kind) {
    case DesktopKind::Gnome:
        result.error = setGnome(path, placement);
        break;
    case DesktopKind::Kde:
        result.error = setKde(path, placement);
        break;
    // Only Xfce can reach the default, because Unsupported and X11 have already returned.
    default:
        result.error = setXfce(path, placement);
        break;
    }
    result.ok = result.error.isEmpty();
    return result;
}

WallpaperResult set_desktop_wallpaper(const QString& path, int placement, int x, int y)
{
    // Detects the backend from the process environment again on every call.
    return setDesktopWallpaper(detectDesktop(), path, placement, x, y);
}

} // namespace platform
