// The X11 root window backend on a real X server (Xvfb, started by with_xvfb.sh): the picture
// read back from the root window for each placement, the properties other programs read, and
// the previous background freed when a new one is set.

#include "desktop_fixture.h"
#include "platform/desktop_wallpaper.h"
#include "test_env.h"

#include <QTemporaryDir>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "root_window.h"

namespace
{

// Installed as the X error handler in initTestCase. Returning 0 lets a request that the server
// refuses only report failure instead of Xlib's default handler ending the process; the
// freed-pixmap check in propertiesAndPreviousPixmapFreed relies on that.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// One point of the root window and the colour expected there; registered as a metatype below so a
// list of them can be a test data column.
struct Probe {
    QPoint at;
    QColor colour;
};

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestDesktopX11 : public QObject
{
    Q_OBJECT

    Display* m_dpy = nullptr;
    // Holds the quartered bitmap for the whole test case; m_picture is its path, written once in
    // initTestCase and installed by every placement.
    QTemporaryDir m_dir;
    QString m_picture;

    QImage rootImage() { return rootWindowImage(m_dpy); }

    // Returns 0 unless the named root property exists, has type PIXMAP and holds exactly one item,
    // so a missing or foreign-typed property reads as "no background". The buffer Xlib returns is
    // freed in every case where one came back.
    Pixmap rootProperty(const char* name)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Pixmap p = 0;
        XGetWindowProperty(m_dpy, DefaultRootWindow(m_dpy), XInternAtom(m_dpy, name, False), 0, 1,
                           False, AnyPropertyType, &type, &format, &count, &after, &data);
        if (data && type == XA_PIXMAP && count == 1) p = *reinterpret_cast<Pixmap*>(data);
        if (data) XFree(data);
        return p;
    }

private slots:
    // m_dpy is assigned inside the condition, so XOpenDisplay runs only when DISPLAY is set; a
    // skip here skips every test of the class.
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !(m_dpy = XOpenDisplay(nullptr)))
            QSKIP("no X display: run under with_xvfb.sh (package xvfb)");
        XSetErrorHandler(ignoreErrors);
        m_picture = m_dir.filePath("skyglass.bmp");
        QVERIFY(quarteredPicture().save(m_picture, "BMP"));
    }
    // Only a display that was opened is closed, since initTestCase may have skipped before opening
    // one.
    void cleanupTestCase()
    {
        if (m_dpy) XCloseDisplay(m_dpy);
    }

    // Worked numbers for the probes below: tile repeats the picture, so (160,85) falls at (60,35)
    // of a copy, which is bottom right; centre puts the picture at ((1024-100)/2, (768-50)/2) =
    // (462,359), so (472,369) is 10 px inside and (472,411) is 2 px below it; at 5,7 the point
    // (115,17) is 110 px along, past the 100 px width.
    void placements_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QList<Probe>>("probes");
        const QColor black(0, 0, 0);
        // The screen is 1024 x 768; the picture 100 x 50 in quarters of 50 x 25.
        QTest::newRow("tile") << 0 << QPoint()
                              << QList<Probe>{{{10, 10}, kTopLeft},
                                              {{60, 10}, kTopRight},
                                              {{110, 10}, kTopLeft},
                                              {{160, 85}, kBottomRight},
                                              {{1010, 740}, kBottomLeft}};
        QTest::newRow("centre") << 1 << QPoint()
                                << QList<Probe>{{{10, 10}, black},
                                                {{472, 369}, kTopLeft},
                                                {{522, 394}, kBottomRight},
                                                {{457, 369}, black},
                                                {{472, 411}, black}};
        QTest::newRow("stretch") << 2 << QPoint()
                                 << QList<Probe>{{{10, 10}, kTopLeft},
                                                 {{1000, 10}, kTopRight},
                                                 {{10, 700}, kBottomLeft},
                                                 {{1000, 700}, kBottomRight}};
        QTest::newRow("at 5,7") << 3 << QPoint(5, 7)
                                << QList<Probe>{{{2, 2}, black},
                                                {{15, 17}, kTopLeft},
                                                {{65, 42}, kBottomRight},
                                                {{115, 17}, black}};
    }
    // Each placement is set on the same file, and the whole root window is read back: its size
    // must be the full 1024 x 768 screen before any probe is checked.
    void placements()
    {
        QFETCH(int, placement);
        QFETCH(QPoint, offset);
        QFETCH(QList<Probe>, probes);
        const platform::WallpaperResult r = platform::setDesktopWallpaper(
            platform::DesktopKind::X11, m_picture, placement, offset.x(), offset.y());
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.backend, QStringLiteral("X11 root window"));
        const QImage root = rootImage();
        QCOMPARE(root.size(), QSize(1024, 768));
        for (const Probe& p : probes)
            QVERIFY2(root.pixelColor(p.at) == p.colour,
                     qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(root.pixelColor(p.at).name(), p.colour.name())));
        // The installed file itself is left as it was: only the screen is composed.
        QCOMPARE(QImage(m_picture).size(), QSize(100, 50));
    }

    // Other programs find the background through both properties, and each new background
    // frees the one before it instead of piling up pixmaps in the server at every refresh.
    void propertiesAndPreviousPixmapFreed()
    {
        // Centre first, then tile: both properties must carry the same pixmap id, and the second
        // install must produce a different id.
        QVERIFY(platform::setDesktopWallpaper(platform::DesktopKind::X11, m_picture, 1, 0, 0).ok);
        const Pixmap first = rootProperty("_XROOTPMAP_ID");
        QVERIFY(first != 0);
        QCOMPARE(rootProperty("ESETROOT_PMAP_ID"), first);

        QVERIFY(platform::setDesktopWallpaper(platform::DesktopKind::X11, m_picture, 0, 0, 0).ok);
        const Pixmap second = rootProperty("_XROOTPMAP_ID");
        QVERIFY(second != 0 && second != first);
        QCOMPARE(rootProperty("ESETROOT_PMAP_ID"), second);
        Window root;
        int x, y;
        unsigned w, h, border, depth;
        // Both connections must be flushed before querying. XGetGeometry on the first pixmap must
        // then fail, its error swallowed by ignoreErrors, which shows the server no longer has it.
        XSync(m_dpy, False);
        QVERIFY(!XGetGeometry(m_dpy, first, &root, &x, &y, &w, &h, &border, &depth));
        QVERIFY(XGetGeometry(m_dpy, second, &root, &x, &y, &w, &h, &border, &depth));
        // The new background pixmap covers the whole screen, not just the 100 x 50 picture.
        QCOMPARE(QSize(int(w), int(h)), QSize(1024, 768));
    }

    // The file begins with "BM" like a bitmap header but holds no bitmap, so the backend must
    // report it as unreadable rather than set anything.
    void unreadableBitmapIsAnError()
    {
        QFile bad(m_dir.filePath("bad.bmp"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BMnot a bitmap");
        bad.close();
        const platform::WallpaperResult r =
            platform::setDesktopWallpaper(platform::DesktopKind::X11, bad.fileName(), 1, 0, 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains("could not be read"), qPrintable(r.error));
    }
};

// No widgets are needed here: the root window is read through Xlib on the test's own connection.
QTEST_GUILESS_MAIN(TestDesktopX11)
#include "test_desktop_x11.moc"
