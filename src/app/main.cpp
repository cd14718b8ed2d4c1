// Skyglass: the current weather conditions of one place, on the desktop.

#include "app/backing_service.h"
#include "app/command_line.h"
#include "app/conditions_cli.h"
#include "app/form1.h"
#include "app/icon_list.h"
#include "app/image_cli.h"
#include "app/report_cli.h"
#include "app/skyglass_app.h"
#include "app/wallpaper_cli.h"
#include "net/endpoints.h"
#include "platform/dialogs.h"
#include "platform/termination.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <thread>

int main(int argc, char* argv[])
{
    const app::CommandLine cmd = app::parseCommandLine(argc, argv);
    if (!cmd.error.isEmpty()) {
        std::fprintf(stderr, "skyglass: %s\nTry 'skyglass --help'.\n",
                     cmd.error.toLocal8Bit().constData());
        return 64;
    }
    if (cmd.help) {
        std::fputs(app::usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (cmd.version) {
        std::printf("Skyglass %s\n", SKYGLASS_VERSION);
        return 0;
    }

    if (cmd.conditions) return app::runConditionsCommand(cmd, argc, argv);
    if (!cmd.reportKind.isEmpty()) return app::runReportCommand(cmd, argc, argv);
    if (cmd.warnings) return app::runWarningsCommand(cmd, argc, argv);
    if (cmd.wallpaper) return app::runWallpaperCommand(cmd, argc, argv);
    if (cmd.listImages || cmd.image) return app::runImageCommand(cmd, argc, argv);

    QApplication application(argc, argv);
    // Fontconfig's set-up and Qt's list of the fonts installed (some 5 ms of CPU) come before
    // the first text can be measured: a thread makes them while this one builds the windows.
    // QFontDatabase is thread-safe; the first text measured waits for the list if need be.
    std::jthread fontList([] { QFontDatabase::families(); });
    QApplication::setApplicationName("Skyglass");
    QApplication::setApplicationVersion(SKYGLASS_VERSION);
    QApplication::setDesktopFileName(SKYGLASS_APP_ID);
    QApplication::setWindowIcon(app::applicationIcon());

    // --demo or --live: the sample service or the live bridge on a free loopback port serves
    // every party.
    app::BackingService service;
    if (const QString error = service.start(cmd); !error.isEmpty()) {
        platform::dialogs().error(error);
        return 1;
    }
    if (!cmd.endpointsFile.isEmpty()) {
        const QString error = net::Endpoints::instance().loadOverride(cmd.endpointsFile);
        if (!error.isEmpty()) platform::dialogs().error(error);
    }

    // Installed before any window exists. A signal that arrives during start-up can be seen
    // before the event loop runs (showing the splash processes events), when closing the main
    // window could not end a loop that has not begun: it is kept until the loop runs.
    app::SkyglassApp skyglass;
    bool loopRunning = false;
    bool terminationPending = false;
    platform::handleTerminationSignals([&] {
        if (loopRunning)
            skyglass.Form1()->close();
        else
            terminationPending = true;
    });
    skyglass.start();
    QTimer::singleShot(0, &application, [&] {
        loopRunning = true;
        if (terminationPending) skyglass.Form1()->close();
    });
    // Whole-process start-up measurements stop the program at its first paint.
    if (qEnvironmentVariableIsSet("SKYGLASS_EXIT_AT_FIRST_PAINT")) {
        if (skyglass.Form1()->firstPaintDone())
            QTimer::singleShot(0, &application, &QApplication::quit);
        else
            skyglass.Form1()->onFirstPaint = [] { QApplication::quit(); };
    }
    return QApplication::exec();
}
