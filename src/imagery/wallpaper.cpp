#include "imagery/wallpaper.h"

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/picture_decoder.h"
#include "imagery/wallpaper_choices.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "platform/desktop_wallpaper.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace imagery
{

namespace
{

const QString kBitmap = QStringLiteral("skyglass.bmp");
const QString kSettings = QStringLiteral("Settings");

QString workingBitmap()
{
    return platform::workingFile(kBitmap);
}

// The working bitmap lives only between conversion and installation: a bitmap left by a run
// that failed half-way would otherwise be installed in place of the next picture.
struct WorkingBitmapGuard {
    ~WorkingBitmapGuard() { QFile::remove(workingBitmap()); }
};

bool saveBitmap(const QImage& picture)
{
    return !picture.isNull() && picture.save(workingBitmap(), "BMP");
}

// Converts the picture to the working bitmap: JPEG and BMP from their file, each through its own
// decoder; the regional radar loops as the loop's second frame at the picture's own size, their
// download then removed (as the image window's close removes what it showed); any other GIF at
// the frame on show. Raises DecodeError.
void convert(const WallpaperSource& source)
{
    const QString path = localImagePath(source.file);
    if (!source.file.toUpper().contains(QLatin1String(".GIF"))) {
        saveBitmap(loadStillPicture(path));
    } else if (source.file.indexOf(QLatin1String(kRegionalRadarSuffix)) >= 1) {
        Picture loop = source.picture.isNull() ? decodeGif(path) : source.picture;
        loop.setCurrentFrame(2);
        saveBitmap(loop.shownImage());
        QFile::remove(path);
    } else {
        saveBitmap(source.picture.shownImage());
    }
}

} // namespace

std::optional<AutoWallpaperTarget> autoWallpaperTarget(const QString& value)
{
    const net::Endpoints& endpoints = net::Endpoints::instance();
    for (const AutoWallpaperRow& row : kAutoWallpaperRows)
        if (value == QLatin1String(row.choice))
            return AutoWallpaperTarget{
                endpoints.url(QLatin1String(row.party), QLatin1String(row.path)),
                QLatin1String(row.localFile)};
    if (!value.contains(QLatin1String(kRegionalWallpaper))) return std::nullopt;
    const QString code = value.mid(value.indexOf(QLatin1Char('=')) + 1, 2);
    const QString file = code + QLatin1String(kRegionalRadarSuffix);
    return AutoWallpaperTarget{
        endpoints.url(QStringLiteral("maker"), QLatin1String(kRegionalRadarPath) + file), file};
}

WallpaperPlacement wallpaperPlacement(const QString& loc)
{
    WallpaperPlacement p;
    const qsizetype comma = loc.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        p.code = platform::kAtOffset;
        p.x = loc.left(comma);
        p.y = loc.mid(comma + 1);
    } else if (loc == QLatin1String("0")) {
        p.code = platform::kTile;
    } else if (loc == QLatin1String("2")) {
        p.code = platform::kStretch;
    } else {
        p.code = platform::kCentre; // "1", absence and anything else
    }
    return p;
}

void GetWinDir(context::AppContext& ctx)
{
    const QString dir = platform::dataDir();
    ctx.state.windows_dir = QDir().mkpath(dir) ? dir : QString();
}

bool do_wallpaper(context::AppContext& ctx, bool captured, const WallpaperOverrides& overrides,
                  WallpaperReport* report, const WallpaperSource* source)
{
    WorkingBitmapGuard guard;
    // Convert the picture on show into the working bitmap, unless the caller captured it.
    if (!captured) {
        QFile::remove(workingBitmap());
        try {
            if (source) {
                convert(*source);
            } else {
                // The picture of the image window.
                WallpaperSource shown{ctx.state.image_file, {}};
                if (shown.file.toUpper().contains(QLatin1String(".GIF")))
                    shown.picture = imageWindow(ctx).gif();
                convert(shown);
            }
        } catch (const DecodeError& e) {
            ctx.dialogs().error(e.message);
            return false;
        }
    }
    // The wallpaper folder, the working bitmap and a desktop that can be told must all be there.
    GetWinDir(ctx);
    if (ctx.state.windows_dir.isEmpty()) {
        ctx.dialogs().message(
            QStringLiteral("Error - windows directory not found for Wallpaper logic."));
        return false;
    }
    if (!QFile::exists(workingBitmap())) {
        ctx.dialogs().message(QStringLiteral("Error - skyglass.bmp not found; msg#: xUnit1."));
        return false;
    }
    // A session whose desktop cannot be told gets its message and keeps its wallpaper file.
    const platform::DesktopKind desktop = platform::detectDesktop();
    if (report) report->backend = platform::desktopName(desktop);
    if (desktop == platform::DesktopKind::Unsupported) {
        ctx.dialogs().message(platform::unsupportedDesktopMessage());
        return false;
    }

    // Install: the new file replaces the old one whole, or not at all.
    const QString installed = QDir(ctx.state.windows_dir).filePath(kBitmap);
    {
        QFile source(workingBitmap());
        QSaveFile target(installed);
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
            target.write(source.readAll()) != source.size() || !target.commit()) {
            ctx.dialogs().message(QStringLiteral("Error - skyglass.bmp could not be copied to %1.")
                                      .arg(ctx.state.windows_dir));
            return false;
        }
    }
    QFile::remove(workingBitmap());

    const WallpaperPlacement placement = wallpaperPlacement(
        overrides.placement.value_or(ctx.readSetting(kSettings, QStringLiteral("Wallpaperloc"))));
    int x = 0, y = 0;
    try {
        x = settings::toInt(placement.x);
        y = settings::toInt(placement.y);
    } catch (const settings::ConversionError& e) {
        ctx.dialogs().error(e.message);
        return false;
    }
    const platform::WallpaperResult result =
        platform::setDesktopWallpaper(desktop, installed, placement.code, x, y);
    if (!result.ok) {
        ctx.dialogs().message(result.error);
        return false;
    }
    return true;
}

WallpaperOutcome wallpaper_fetch(context::AppContext& ctx, const AutoWallpaperTarget& target,
                                 const WallpaperOverrides& overrides, WallpaperReport* report)
{
    ImageRequest request;
    request.url = target.url;
    request.file = target.localFile;
    request.target = ImageRequest::Target::None;
    const ImageResult result = do_image(ctx, request);
    if (report) report->downloadedFile = result.file; // the Purdue fallback may change it
    ctx.main().setStatus(QStringLiteral("Processing wallpaper image..."));
    if (!result.ok) return WallpaperOutcome::FetchFailed;
    const WallpaperSource source{result.file, result.picture};
    if (!do_wallpaper(ctx, false, overrides, report, &source))
        return WallpaperOutcome::InstallFailed;
    ctx.main().setStatus(QStringLiteral("Wallpaper updated..."));
    return WallpaperOutcome::Installed;
}

WallpaperOutcome auto_wallpaper(context::AppContext& ctx, const WallpaperOverrides& overrides,
                                WallpaperReport* report)
{
    const QString value = overrides.autoWallpaper.value_or(
        ctx.readSetting(kSettings, QStringLiteral("AutoWallpaper")));
    if (value == settings::kAbsent || value == QLatin1String("None"))
        return WallpaperOutcome::NotChosen;
    const std::optional<AutoWallpaperTarget> target = autoWallpaperTarget(value);
    if (!target) return WallpaperOutcome::NotChosen;

    auto& s = ctx.state;
    const bool autoFetch = s.auto_fetch;
    s.auto_fetch = true;
    const WallpaperOutcome outcome = wallpaper_fetch(ctx, *target, overrides, report);
    s.auto_fetch = autoFetch;
    return outcome;
}

bool saveAsWallpaper(context::AppContext& ctx)
{
    TfrmImage& w = imageWindow(ctx);
    if (w.title().indexOf(QLatin1String("WeatherBank")) >= 1) {
        // The radar loop is captured as the window shows it; the capture goes straight to a
        // bitmap (the clipboard keeps whatever the user copied).
        w.move(0, 0);
        w.fitPictureArea(w.gifSize());
        ctx.dialogs().pause(500);
        w.repaint();
        QFile::remove(workingBitmap());
        saveBitmap(w.grabClientArea());
        return do_wallpaper(ctx, true);
    }
    return do_wallpaper(ctx, false);
}

void registerWallpaperCommands(context::AppContext& ctx)
{
    ctx.commands().add(context::cmd::kWallpaperAuto, [&ctx] { auto_wallpaper(ctx); });
    ctx.commands().add(context::cmd::kWallpaperSaveAs, [&ctx] { saveAsWallpaper(ctx); });
}

} // namespace imagery
