// Skyglass: the current weather conditions of one place, on the desktop.

#include "app/command_line.h"
#include "app/form1.h"
#include "app/icon_list.h"
#include "app/skyglass_app.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    const app::CommandLine cmd = app::parseCommandLine(argc, argv);
    if (!cmd.error.isEmpty()) {
        std::fprintf(stderr, "skyglass: %s\nTry 'skyglass --help'.\n", cmd.error.toLocal8Bit().constData());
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

    QApplication application(argc, argv);
    QApplication::setApplicationName("Skyglass");
    QApplication::setApplicationVersion(SKYGLASS_VERSION);
    QApplication::setDesktopFileName("skyglass");
    QApplication::setWindowIcon(app::applicationIcon());

    app::SkyglassApp skyglass;
    skyglass.start();
    // Whole-process start-up measurements stop the program at its first paint.
    if (qEnvironmentVariableIsSet("SKYGLASS_EXIT_AT_FIRST_PAINT")) {
        if (skyglass.Form1()->firstPaintDone())
            QTimer::singleShot(0, &application, &QApplication::quit);
        else
            skyglass.Form1()->onFirstPaint = [] { QApplication::quit(); };
    }
    return QApplication::exec();
}
