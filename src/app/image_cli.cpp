/*
 * Runs the terminal image commands. The catalogue list prints one line per entry and returns 0
 * before any Qt application is made. A picture run starts a windowless application with its
 * dialogs sent to stderr, loads the endpoints option, finds the entry by caption and fetches it
 * with automatic fetching on. On success it prints the entry's title and, when an output file was
 * given, saves the shown image as PNG; the downloaded file is deleted whatever the outcome.
 */
#include "app/image_cli.h"
#include "app/backing_service.h"
#include "app/terminal.h"

#include "context/app_context.h"
#include "imagery/catalogue.h"
#include "imagery/do_image.h"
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

int runImageCommand(const CommandLine& cmd, int argc, char* argv[])
{
    // The list needs neither the platform variable nor an application, so it returns before both
    // are set up.
    if (cmd.listImages) {
        for (const imagery::CatalogueEntry* e : imagery::imageEntries())
            std::printf("%s\n", imagery::listLine(*e).toUtf8().constData());
        std::fflush(stdout);
        return 0;
    }

    // The picture is decoded with no window; the platform is only there for Qt's image readers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Skyglass");
    platform::StderrDialogs stderrDialogs;
    // `stderrDialogs` is declared first, so it outlives `guard`, which points at it and is
    // destroyed before it.
    platform::ScopedDialogs guard(&stderrDialogs);

    BackingService service;
    // A failing endpoints option ends the run with status 1 before the caption is looked up.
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
    const imagery::ImageResult result = imagery::fetchImageEntry(ctx, *entry);
    // A failed PNG write turns a successful fetch into status 1, after the title has already been
    // printed.
    int status = result.ok ? 0 : 1;
    if (result.ok) {
        std::printf("%s\n", entry->title.toUtf8().constData());
        std::fflush(stdout);
        if (!cmd.outputFile.isEmpty() && !result.picture.shownImage().save(cmd.outputFile, "PNG")) {
            printErr(QStringLiteral("Cannot write %1").arg(cmd.outputFile));
            status = 1;
        }
    }
    // The downloaded copy is not kept after a terminal run.
    if (!result.file.isEmpty() && QFile::exists(imagery::localImagePath(result.file)))
        QFile::remove(imagery::localImagePath(result.file));
    return status;
}

} // namespace app
