// skyglass --wallpaper on a real X server (Xvfb of 1280 x 1024, started by with_xvfb.sh) against
// the bundled sample service: the root window then shows the served picture, tiled, centred or
// stretched as stored (or as --placement says), read back from the screen.

#include "imagery/picture_decoder.h"
#include "platform/desktop_wallpaper.h"
#include "sample_service.h"
#include "test_env.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "root_window.h"

// TestWallpaperCommand runs the built program as a child process, then reads the X root window
// back and compares it with what platform::composeWallpaper makes of the same served picture. The
// Xlib connection is opened once in initTestCase and kept for every test.
class TestWallpaperCommand : public QObject
{
    Q_OBJECT

    Display* m_dpy = nullptr;

    // Called only after the child process has exited, so the root window already holds whatever
    // the program set.
    QImage rootImage() { return rootWindowImage(m_dpy); }

private slots:
    void initTestCase()
    {
        // The || short-circuits, so XOpenDisplay is tried only when DISPLAY is set. On a skip
        // m_dpy stays null, which cleanupTestCase checks before closing.
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !(m_dpy = XOpenDisplay(nullptr)))
            QSKIP("no X display: run under with_xvfb.sh (package xvfb)");
        // The sample pictures carry the time; both processes draw the same one.
        qputenv("SKYGLASS_NOW", "2026-03-14T09:26:00");
    }
    void cleanupTestCase()
    {
        // Closes the connection only if initTestCase opened one.
        if (m_dpy) XCloseDisplay(m_dpy);
    }

    void rootWindowShowsPicture_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("extraArgs");
        // placement is the code passed to composeWallpaper for the expected image: 0 tiled, 1
        // centred, 2 stretched, as in the stored values. The last row stores 0 but passes
        // --placement 2, and its expected image is stretched, so the argument wins over the
        // setting.
        QTest::addColumn<int>("placement");
        QTest::newRow("centred") << "1" << QStringList{} << 1;
        QTest::newRow("tiled") << "0" << QStringList{} << 0;
        QTest::newRow("stretched") << "2" << QStringList{} << 2;
        QTest::newRow("--placement over the stored one")
            << "0" << QStringList{"--placement", "2"} << 2;
    }
    void rootWindowShowsPicture()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, extraArgs);
        QFETCH(int, placement);
        TestEnv env;
        env.writeSettingsFile("[Settings]\nWallpaperloc=" + stored.toLatin1() + "\n");
        sample::SampleServiceThread service;
        QVERIFY(service.port() != 0);
        const QString endpoints = env.root() + "/endpoints.ini";
        QFile ep(endpoints);
        QVERIFY(ep.open(QIODevice::WriteOnly));
        // Points the "all" key at the sample thread's base URL, so every host the program asks for
        // is answered by the local service.
        ep.write("[Endpoints]\nall=" + service.baseUrl().toLatin1() + "\n");
        ep.close();

        QProcess skyglass;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        // These variables are dropped so the runner's own session does not steer the program's
        // choice of desktop. The output check below expects the X11 root window.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "WAYLAND_DISPLAY",
                                 "SKYGLASS_WALLPAPER_BACKEND", "QT_QPA_PLATFORM"})
            pe.remove(name);
        skyglass.setProcessEnvironment(pe);
        skyglass.start(SKYGLASS_EXE, QStringList{"--wallpaper", "Europe Satellite Image",
                                                 "--endpoints", endpoints} +
                                         extraArgs);
        QVERIFY(skyglass.waitForFinished(60000));
        const QString out = QString::fromUtf8(skyglass.readAllStandardOutput());
        QVERIFY2(skyglass.exitCode() == 0, qPrintable(out + skyglass.readAllStandardError()));
        // The three lines must appear together and in this order, so a missing "Wallpaper
        // updated..." line fails here.
        QVERIFY(out.contains(
            "Processing wallpaper image...\nWallpaper updated...\nDesktop: X11 root window\n"));
        QVERIFY(QFile::exists(env.root() + "/xdg_data_home/Skyglass/skyglass.bmp"));
        // A terminal run keeps no download: the cache holds nothing afterwards.
        QCOMPARE(QDir(env.root() + "/xdg_cache_home/Skyglass").entryList(QDir::Files),
                 QStringList());

        // What the desktop should show: the served picture placed on a screen of this size.
        sample::SampleService pages;
        // A second, in-process SampleService answers the same path. The body starts after the
        // first blank line of the reply, and SKYGLASS_NOW makes it the picture the child was
        // served.
        const QByteArray reply = pages.respond("/graphics/satellite/europe.jpg");
        const QImage served = imagery::decodeJpegData(reply.mid(reply.indexOf("\r\n\r\n") + 4));
        const QImage root = rootImage();
        // The picture must be smaller than the screen, or centred, tiled and stretched would give
        // the same image.
        QVERIFY(served.width() < root.width() && served.height() < root.height());
        const QImage expected = platform::composeWallpaper(served, root.size(), placement, 0, 0);
        int differing = 0;
        // Compares every third pixel in both directions. On the 1280 x 1024 screen that is 427
        // columns by 342 rows, 146,034 pixels, and any mismatch counts.
        for (int y = 0; y < root.height(); y += 3)
            for (int x = 0; x < root.width(); x += 3)
                if (root.pixel(x, y) != expected.pixel(x, y)) ++differing;
        QCOMPARE(differing, 0);
    }

    // Runs with no endpoints file and no settings. It expects exit code 1 and a message that
    // quotes the unknown choice on stderr.
    void unknownChoiceFails()
    {
        TestEnv env;
        QProcess skyglass;
        skyglass.start(SKYGLASS_EXE, {"--wallpaper", "Weather on Mars"});
        QVERIFY(skyglass.waitForFinished(60000));
        QCOMPARE(skyglass.exitCode(), 1);
        QVERIFY(skyglass.readAllStandardError().contains(
            "\"Weather on Mars\" names no wallpaper picture."));
    }
};

// Xlib is used directly for the screen, so the test needs no Qt GUI application.
QTEST_GUILESS_MAIN(TestWallpaperCommand)
#include "test_wallpaper_command.moc"
