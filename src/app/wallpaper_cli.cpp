#include "app/wallpaper_cli.h"
#include "app/backing_service.h"
#include "app/terminal.h"

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "imagery/wallpaper.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace app
{

namespace
{
void print(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int runWallpaperCommand(const CommandLine& cmd, int argc, char* argv[])
{
    // The picture is decoded with no window, so no display of its own is needed; the desktop is
    // reached through its own channels (X display, D-Bus, helper programs).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Skyglass");
    platform::StderrDialogs stderrDialogs;
    platform::ScopedDialogs guard(&stderrDialogs);

    BackingService service;
    if (!loadEndpointsOption(cmd, service)) return 1;

    context::AppContext ctx;
    ctx.headless().statusSink = print;
    applyProxySettings(ctx);

    imagery::WallpaperOverrides overrides;
    overrides.autoWallpaper = cmd.wallpaperChoice;
    if (!cmd.wallpaperPlacement.isEmpty()) overrides.placement = cmd.wallpaperPlacement;
    imagery::WallpaperReport report;
    const imagery::WallpaperOutcome outcome = imagery::auto_wallpaper(ctx, overrides, &report);
    // The downloaded copy is not kept after a terminal run.
    if (!report.downloadedFile.isEmpty())
        QFile::remove(imagery::localImagePath(report.downloadedFile));
    if (outcome == imagery::WallpaperOutcome::NotChosen) {
        std::fprintf(stderr, "\"%s\" names no wallpaper picture.\n",
                     cmd.wallpaperChoice.toUtf8().constData());
        return 1;
    }
    if (!report.backend.isEmpty()) print(QStringLiteral("Desktop: ") + report.backend);
    return outcome == imagery::WallpaperOutcome::Installed ? 0 : 1;
}

} // namespace app
