// The desktop wallpaper backends that keep their wallpaper in desktop settings, each against
// its real store: GNOME's GSettings (keyfile backend in a temporary home), Xfce's xfconfd on a
// private D-Bus session, and KDE Plasma's shell missing from such a session. Also which
// backend a session gets.

#include "desktop_fixture.h"
#include "platform/desktop_wallpaper.h"
#include "test_env.h"

#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

using platform::DesktopKind;

namespace
{

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// A D-Bus session bus of our own, so desktop services started on it (xfconfd) use the test's
// temporary home and never the user's.
class PrivateBus
{
public:
    explicit PrivateBus(const QString& dir)
    {
        m_saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       "--address=unix:path=" + dir + "/bus"});
        if (!m_daemon.waitForStarted(5000)) return;
        if (m_daemon.waitForReadyRead(5000))
            m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
        if (!m_address.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit());
    }
    ~PrivateBus()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_saved);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    bool ok() const { return !m_address.isEmpty(); }

private:
    QProcess m_daemon;
    QString m_address;
    QByteArray m_saved;
};

// Stands in for Plasma's shell on the private bus: keeps the scripts it is asked to run. Lives
// on a thread of its own, so it answers while the caller blocks.
class PlasmaShellStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")

public:
    QStringList scripts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_scripts;
    }

public slots:
    void evaluateScript(const QString& script)
    {
        QMutexLocker lock(&m_mutex);
        m_scripts << script;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_scripts;
};

} // namespace

class TestDesktopSettings : public QObject
{
    Q_OBJECT

    QString writePicture(const TestEnv& env)
    {
        const QString path = env.root() + "/skyglass.bmp";
        quarteredPicture().save(path, "BMP");
        return path;
    }

private slots:
    void detection_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("kind");
        QTest::newRow("GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME", "DISPLAY=:0"}
                               << int(DesktopKind::Gnome);
        QTest::newRow("Ubuntu's GNOME on Wayland")
            << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME", "WAYLAND_DISPLAY=wayland-0"}
            << int(DesktopKind::Gnome);
        QTest::newRow("Plasma") << QStringList{"XDG_CURRENT_DESKTOP=KDE", "DISPLAY=:0"}
                                << int(DesktopKind::Kde);
        QTest::newRow("Xfce") << QStringList{"XDG_CURRENT_DESKTOP=XFCE", "DISPLAY=:0"}
                              << int(DesktopKind::Xfce);
        QTest::newRow("only the session name")
            << QStringList{"DESKTOP_SESSION=xfce"} << int(DesktopKind::Xfce);
        QTest::newRow("a bare window manager")
            << QStringList{"XDG_CURRENT_DESKTOP=i3", "DISPLAY=:1"} << int(DesktopKind::X11);
        QTest::newRow("another Wayland compositor")
            << QStringList{"XDG_CURRENT_DESKTOP=sway", "WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0"}
            << int(DesktopKind::Unsupported);
        QTest::newRow("no display at all") << QStringList{} << int(DesktopKind::Unsupported);
        QTest::newRow("chosen by the user")
            << QStringList{"XDG_CURRENT_DESKTOP=sway", "WAYLAND_DISPLAY=w",
                           "SKYGLASS_WALLPAPER_BACKEND=xfce"}
            << int(DesktopKind::Xfce);
    }
    void detection()
    {
        QFETCH(QStringList, environment);
        QFETCH(int, kind);
        QProcessEnvironment env;
        for (const QString& e : environment)
            env.insert(e.section('=', 0, 0), e.section('=', 1));
        QCOMPARE(int(platform::detectDesktop(env)), kind);
    }

    void unsupportedSession()
    {
        TestEnv env;
        const platform::WallpaperResult r =
            platform::setDesktopWallpaper(DesktopKind::Unsupported, writePicture(env), 1, 0, 0);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, platform::unsupportedDesktopMessage());
    }

    void gnome_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QString>("options");
        QTest::newRow("tile") << 0 << "'wallpaper'";
        QTest::newRow("centre") << 1 << "'centered'";
        QTest::newRow("stretch") << 2 << "'stretched'";
        QTest::newRow("at 5,7") << 3 << "'centered'";
    }
    void gnome()
    {
        QFETCH(int, placement);
        QFETCH(QString, options);
        if (QStandardPaths::findExecutable("gsettings").isEmpty())
            QSKIP("gsettings is not installed (package libglib2.0-bin)");
        TestEnv env;
        qputenv("GSETTINGS_BACKEND", "keyfile");
        const QString schema = "org.gnome.desktop.background";
        if (!run("gsettings", {"list-schemas"}).split('\n').contains(schema))
            QSKIP(
                "the GNOME desktop schemas are not installed (package gsettings-desktop-schemas)");
        const QString path = writePicture(env);
        // Twice: the second install of the same file name must still end with our picture.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(quarteredPicture().save(path, "BMP")); // a fresh bitmap at every install
            const platform::WallpaperResult r =
                platform::setDesktopWallpaper(DesktopKind::Gnome, path, placement, 5, 7);
            QVERIFY2(r.ok, qPrintable(r.error));
        }
        const QString uri = "'" + QUrl::fromLocalFile(path).toString() + "'";
        QCOMPARE(run("gsettings", {"get", schema, "picture-uri"}), uri);
        QCOMPARE(run("gsettings", {"get", schema, "picture-uri-dark"}), uri);
        QCOMPARE(run("gsettings", {"get", schema, "picture-options"}), options);
        QVERIFY(QFile::exists(env.root() + "/xdg_config_home/glib-2.0/settings/keyfile"));
        // An offset has no GNOME option: the file becomes the whole screen, the picture at 5,7.
        const QImage installed(path);
        if (placement == 3) {
            QCOMPARE(installed.size(), platform::desktopScreenSize());
            QCOMPARE(installed.pixelColor(4, 6), QColor(Qt::black));
            QCOMPARE(installed.pixelColor(5, 7), kTopLeft);
            QCOMPARE(installed.pixelColor(5 + 99, 7 + 49), kBottomRight);
        } else {
            QCOMPARE(installed.size(), QSize(100, 50));
        }
        qunsetenv("GSETTINGS_BACKEND");
    }

    // The same file name installed again still makes the desktop load it: the key changes to
    // empty and back, as a watcher of the key (the desktop, here `gsettings monitor`) sees.
    void gnomeReloadsSameFileName()
    {
        if (QStandardPaths::findExecutable("gsettings").isEmpty())
            QSKIP("gsettings is not installed (package libglib2.0-bin)");
        TestEnv env;
        qputenv("GSETTINGS_BACKEND", "keyfile");
        const QString schema = "org.gnome.desktop.background";
        const QString path = writePicture(env);
        QVERIFY(platform::setDesktopWallpaper(DesktopKind::Gnome, path, 1, 0, 0).ok);

        QProcess monitor;
        monitor.start("gsettings", {"monitor", schema});
        QVERIFY(monitor.waitForStarted(5000));
        QByteArray seen;
        // Ready once it reports a change of another key.
        for (int i = 0; i < 50 && !seen.contains("primary-color"); ++i) {
            run("gsettings",
                {"set", schema, "primary-color", QStringLiteral("'#00000%1'").arg(i % 10)});
            if (monitor.waitForReadyRead(200)) seen += monitor.readAll();
        }
        QVERIFY(seen.contains("primary-color"));
        seen.clear();
        QVERIFY(platform::setDesktopWallpaper(DesktopKind::Gnome, path, 1, 0, 0).ok);
        const QByteArray uri =
            "'" + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8() + "'";
        QTRY_VERIFY((seen += monitor.readAll()).contains("picture-uri: " + uri));
        QVERIFY(seen.contains("picture-uri: ''"));
        QVERIFY(seen.indexOf("picture-uri: ''") < seen.indexOf("picture-uri: " + uri));
        monitor.kill();
        monitor.waitForFinished(5000);
        qunsetenv("GSETTINGS_BACKEND");
    }

    // xfconfd started by D-Bus activation on a private session; every monitor and workspace the
    // desktop knows gets the picture and the style.
    void xfce()
    {
        if (QStandardPaths::findExecutable("xfconf-query").isEmpty())
            QSKIP("xfconf-query is not installed (package xfconf)");
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed (package dbus)");
        TestEnv env;
        PrivateBus bus(env.root());
        QVERIFY(bus.ok());
        const QString path = writePicture(env);
        const QString channel = "xfce4-desktop";

        // A desktop that has not stored a background yet.
        platform::WallpaperResult r =
            platform::setDesktopWallpaper(DesktopKind::Xfce, path, 2, 0, 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(run("xfconf-query",
                     {"-c", channel, "-p", "/backdrop/screen0/monitor0/workspace0/last-image"}),
                 path);
        QCOMPARE(run("xfconf-query",
                     {"-c", channel, "-p", "/backdrop/screen0/monitor0/workspace0/image-style"}),
                 QStringLiteral("3"));

        // Two monitors with two workspaces each.
        const QStringList images{"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                                 "/backdrop/screen0/monitorHDMI-1/workspace1/last-image",
                                 "/backdrop/screen0/monitorDP-2/workspace0/last-image",
                                 "/backdrop/screen0/monitorDP-2/workspace1/last-image"};
        for (const QString& p : images)
            run("xfconf-query",
                {"-c", channel, "-p", p, "--create", "-t", "string", "-s", "/usr/share/old.png"});
        r = platform::setDesktopWallpaper(DesktopKind::Xfce, path, 0, 0, 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        for (const QString& p : images) {
            QCOMPARE(run("xfconf-query", {"-c", channel, "-p", p}), path);
            QString style = p;
            style.replace("last-image", "image-style");
            QCOMPARE(run("xfconf-query", {"-c", channel, "-p", style}), QStringLiteral("2"));
        }
    }

    // Plasma's shell gets one script that points every desktop at the file, reset first so
    // the same file name is loaded again, with the fill mode of the placement.
    void kde_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("fillMode");
        QTest::newRow("tile") << 0 << 3;
        QTest::newRow("centre") << 1 << 6;
        QTest::newRow("stretch") << 2 << 0;
    }
    void kde()
    {
        QFETCH(int, placement);
        QFETCH(int, fillMode);
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed (package dbus)");
        TestEnv env;
        PrivateBus bus(env.root());
        QVERIFY(bus.ok());
        QThread thread;
        PlasmaShellStandIn shell;
        shell.moveToThread(&thread);
        thread.start();
        {
            QDBusConnection c = QDBusConnection::connectToBus(
                qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "plasma");
            QVERIFY(c.registerObject("/PlasmaShell", &shell, QDBusConnection::ExportAllSlots));
            QVERIFY(c.registerService("org.kde.plasmashell"));
        }
        const QString path = writePicture(env);
        const platform::WallpaperResult r =
            platform::setDesktopWallpaper(DesktopKind::Kde, path, placement, 0, 0);
        QDBusConnection::disconnectFromBus("plasma");
        thread.quit();
        thread.wait();
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(shell.scripts().size(), 1);
        const QString script = shell.scripts().first();
        const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        QVERIFY(script.contains("desktops()"));
        const qsizetype reset = script.indexOf("d.writeConfig(\"Image\", \"\");");
        const qsizetype image = script.indexOf("d.writeConfig(\"Image\", \"" + uri + "\");");
        QVERIFY(reset > 0 && image > reset);
        QVERIFY(script.contains(QStringLiteral("d.writeConfig(\"FillMode\", %1);").arg(fillMode)));
    }

    // A session bus without Plasma's shell: a clear error, no hang.
    void kdeWithoutPlasma()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed (package dbus)");
        TestEnv env;
        PrivateBus bus(env.root());
        QVERIFY(bus.ok());
        const platform::WallpaperResult r =
            platform::setDesktopWallpaper(DesktopKind::Kde, writePicture(env), 1, 0, 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith("KDE Plasma's shell did not take the wallpaper"),
                 qPrintable(r.error));
    }
};

QTEST_GUILESS_MAIN(TestDesktopSettings)
#include "test_desktop_settings.moc"
