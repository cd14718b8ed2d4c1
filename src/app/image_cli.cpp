#include "app/image_cli.h"
#include "app/backing_service.h"
#include "app/terminal.h"

#include "context/app_context.h"
#include "imagery/catalogue.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <cstdio>

namespace app
{

int runImageCommand(const CommandLine& cmd, int argc, char* argv[])
{
    if (cmd.listImages) {
        for (const imagery::CatalogueEntry* e : imagery::imageEntries())
            std::printf("%s\n", imagery::listLine(*e).toUtf8().constData());
        std::fflush(stdout);
        return 0;
    }

    // The picture is decoded into the (hidden) image window; no display is needed for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Skyglass");
    platform::StderrDialogs stderrDialogs;
    platform::ScopedDialogs guard(&stderrDialogs);

    BackingService service;
    if (!loadEndpointsOption(cmd, service)) return 1;
    const imagery::CatalogueEntry* entry = imagery::findImageEntry(cmd.imageCaption);
    if (!entry) {
        printErr(
            QStringLiteral("No image entry is captioned \"%1\"; skyglass --list-images lists them.")
                .arg(cmd.imageCaption));
        return 3;
    }

    context::AppContext ctx;
    ctx.headless().statusSink = [](const QString& text) { printErr(text); };
    applyProxySettings(ctx);
    ctx.state.auto_fetch = true;
    const bool shown = imagery::runImageEntry(ctx, *entry);
    imagery::TfrmImage& window = imagery::imageWindow(ctx);
    int status = shown ? 0 : 1;
    if (shown) {
        std::printf("%s\n", window.title().toUtf8().constData());
        std::fflush(stdout);
        if (!cmd.outputFile.isEmpty() && !window.shownPicture().save(cmd.outputFile, "PNG")) {
            printErr(QStringLiteral("Cannot write %1").arg(cmd.outputFile));
            status = 1;
        }
    }
    // The downloaded copy is not kept after a terminal run.
    imagery::delete_local_image(ctx);
    return status;
}

} // namespace app
