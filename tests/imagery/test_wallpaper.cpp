// The wallpaper routines end to end: the automatic choice fetched from a real HTTP server on
// 127.0.0.1, converted through the decoder its file needs (or captured from the image window),
// installed in the data folder and handed to GNOME's real GSettings store (keyfile backend in
// the temporary home). Also Save As Wallpaper from the image window, and every failure path.

#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/picture_decoder.h"
#include "imagery/wallpaper.h"
#include "imagery/wallpaper_choices.h"
#include "imagery_fixture.h"
#include "platform/desktop_wallpaper.h"
#include "sample_service.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using imagery::WallpaperOutcome;

namespace
{

const QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kJpegBlue = 0xff3366cc;

QString gsetting(const QString& key)
{
    QProcess p;
    p.start("gsettings", {"get", "org.gnome.desktop.background", key});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool near(QColor a, QColor b) // JPEG's colours are close, not exact
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 &&
           qAbs(a.blue() - b.blue()) < 12;
}

} // namespace

class TestWallpaper : public QObject
{
    Q_OBJECT

    std::unique_ptr<ImageryFixture> f;

    QString installedPath() const { return platform::dataDir() + "/skyglass.bmp"; }
    QImage installed() const { return QImage(installedPath()); }
    bool workingBitmapLeft() const { return QFile::exists(platform::workingFile("skyglass.bmp")); }
    void store(const char* name, const QString& value)
    {
        f->ctx.writeSetting("Settings", name, value);
    }
    WallpaperOutcome runAuto() { return imagery::auto_wallpaper(f->ctx); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("gsettings").isEmpty())
            QSKIP("gsettings is not installed (package libglib2.0-bin)");
        qputenv("SKYGLASS_WALLPAPER_BACKEND", "gnome");
        qputenv("GSETTINGS_BACKEND", "keyfile");
    }
    void init()
    {
        f = std::make_unique<ImageryFixture>();
        imagery::registerWallpaperCommands(f->ctx);
        f->server.on("/graphics/satellite/europe.jpg",
                     LoopbackHttpServer::Reply::ok(padded(testJpeg(), 800), true, "image/jpeg"));
        f->server.on("/surface/sfc_front.gif",
                     LoopbackHttpServer::Reply::ok(padded(testGif(3), 800), true, "image/gif"));
        f->server.on("/assets/images/wbank/CT_radar.GIF",
                     LoopbackHttpServer::Reply::ok(padded(testGif(3), 800), true, "image/gif"));
        f->server.on("/assets/images/wbank/_radar.GIF",
                     LoopbackHttpServer::Reply::ok(padded(testGif(3), 800), true, "image/gif"));
    }
    void cleanup() { f.reset(); }

    void choices_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::newRow("first row") << "US Radar Image - Purdue"
                                   << "purdue"
                                   << "/radar/rad_comp.gif"
                                   << "rad_comp.gif";
        QTest::newRow("stored with &&") << "US Radar Image - Texas A&&M"
                                        << "tamu"
                                        << "/mcsat/mcimages/MDR/MDR.GIF"
                                        << "MDR.GIF";
        QTest::newRow("a lone & is no match") << "US Radar Image - Texas A&M"
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("letter case counts") << "europe satellite image"
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("local name differs from path") << "GMS-5 - Japan and Far East Infrared"
                                                      << "kochi"
                                                      << "/FE/00Latest.jpg"
                                                      << "00Latest.JPG";
        QTest::newRow("last row") << "U.S. StormWatch"
                                  << "earthwatch"
                                  << "/STORMWATCH/images/SWUS2D.gif"
                                  << "SWUS2D.gif";
        QTest::newRow("regional: two characters after the first =")
            << "Regional/State Radar=R3=x"
            << "maker"
            << "/assets/images/wbank/R3_radar.GIF"
            << "R3_radar.GIF";
        QTest::newRow("regional without a code") << "Regional/State Radar="
                                                 << "maker"
                                                 << "/assets/images/wbank/_radar.GIF"
                                                 << "_radar.GIF";
        QTest::newRow("None") << "None"
                              << ""
                              << ""
                              << "";
        QTest::newRow("the preferences' entry without a code") << "Regional/State Radar"
                                                               << ""
                                                               << ""
                                                               << "";
    }
    void choices()
    {
        QFETCH(QString, value);
        QFETCH(QString, party);
        QFETCH(QString, path);
        QFETCH(QString, file);
        net::Endpoints::instance().reset();
        const auto target = imagery::autoWallpaperTarget(value);
        QCOMPARE(target.has_value(), !party.isEmpty());
        if (target) {
            QCOMPARE(target->url, net::Endpoints::instance().url(party, path));
            QCOMPARE(target->localFile, file);
        }
    }

    // The bundled sample service has a picture of the right type for every choice.
    void sampleServiceServesEveryChoice()
    {
        sample::SampleService service;
        for (const imagery::AutoWallpaperRow& row : imagery::kAutoWallpaperRows) {
            const QByteArray reply = service.respond(row.path);
            QVERIFY2(reply.startsWith("HTTP/1.0 200"), row.path);
            const QByteArray body = reply.mid(reply.indexOf("\r\n\r\n") + 4);
            const QImage picture = QByteArray(row.localFile).toUpper().endsWith(".GIF")
                                       ? QImage::fromData(body, "GIF")
                                       : imagery::decodeJpegData(body);
            QVERIFY2(!picture.isNull(), row.path);
        }
    }

    // The JPEG choice through the JPEG decoder, the status texts in order, nothing shown, the
    // shared state emptied, and the desktop told with the stored placement.
    void jpegChoice_data()
    {
        QTest::addColumn<QString>("wallpaperloc"); // "n/a": not stored
        QTest::addColumn<QString>("options");
        QTest::newRow("absent: centred") << "n/a"
                                         << "'centered'";
        QTest::newRow("2: stretched") << "2"
                                      << "'stretched'";
        QTest::newRow("0: tiled") << "0"
                                  << "'wallpaper'";
        QTest::newRow("5,7: composed at 5,7") << "5,7"
                                              << "'centered'";
    }
    void jpegChoice()
    {
        QFETCH(QString, wallpaperloc);
        QFETCH(QString, options);
        store("AutoWallpaper", "Europe Satellite Image");
        if (wallpaperloc != "n/a") store("Wallpaperloc", wallpaperloc);
        QCOMPARE(runAuto(), WallpaperOutcome::Installed);
        QCOMPARE(f->targets(), QStringList{"/graphics/satellite/europe.jpg"});
        QVERIFY(f->statuses.contains("Image retrieved..."));
        QCOMPARE(f->statuses.mid(f->statuses.size() - 2),
                 QStringList({"Processing wallpaper image...", "Wallpaper updated..."}));
        QVERIFY(f->dialogs.log.isEmpty());
        QVERIFY(!imagery::imageWindow(f->ctx).isVisible());
        QVERIFY(f->ctx.state.image_file.isEmpty());
        QVERIFY(imagery::imageWindow(f->ctx).shownPicture().isNull());
        QVERIFY(!f->ctx.state.auto_fetch);
        QVERIFY(!workingBitmapLeft());

        QCOMPARE(gsetting("picture-uri"),
                 "'" + QUrl::fromLocalFile(installedPath()).toString() + "'");
        QCOMPARE(gsetting("picture-options"), options);
        const QImage bmp = installed();
        if (wallpaperloc == "5,7") {
            QCOMPARE(bmp.size(), platform::desktopScreenSize());
            QCOMPARE(bmp.pixelColor(4, 6), QColor(Qt::black));
            QVERIFY(near(bmp.pixelColor(6, 8), QColor(kJpegBlue)));
        } else {
            QCOMPARE(bmp.size(), QSize(64, 48));
            QVERIFY(near(bmp.pixelColor(5, 5), QColor(kJpegBlue)));
        }
    }

    // A GIF choice: the picture's first frame; the regional radar with a code: the loop's second
    // frame, its download deleted, and the clipboard left alone; "Regional/State Radar=" alone:
    // the plain GIF path.
    void gifChoices_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("downloadKept");
        QTest::newRow("GIF choice") << "US Frontal Positions - Purdue"
                                    << "sfc_front.gif" << kRed << true;
        QTest::newRow("regional CT") << "Regional/State Radar=CT"
                                     << "CT_radar.GIF" << kGreen << false;
        QTest::newRow("regional, no code") << "Regional/State Radar="
                                           << "_radar.GIF" << kRed << true;
    }
    void gifChoices()
    {
        QFETCH(QString, choice);
        QFETCH(QString, file);
        QFETCH(QRgb, colour);
        QFETCH(bool, downloadKept);
        QGuiApplication::clipboard()->setText("the user's own copy");
        store("AutoWallpaper", choice);
        QCOMPARE(runAuto(), WallpaperOutcome::Installed);
        QCOMPARE(installed().pixel(5, 5), colour);
        QCOMPARE(QFile::exists(f->localFile(file)), downloadKept);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own copy"));
        QVERIFY(!imagery::imageWindow(f->ctx).isVisible());
        QVERIFY(!workingBitmapLeft());
        QVERIFY(f->dialogs.log.isEmpty());
    }

    // The regional radar is the loop's second frame at the picture's own size: nothing of the
    // window around it, and no strip of the picture lost.
    void regionalRadarIsTheWholeSecondFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller than the window") << QSize(64, 48);
        QTest::newRow("as the sample's") << QSize(640, 480);
        QTest::newRow("taller than the screen") << QSize(300, 1400);
    }
    void regionalRadarIsTheWholeSecondFrame()
    {
        QFETCH(QSize, size);
        f->server.on("/assets/images/wbank/CT_radar.GIF",
                     LoopbackHttpServer::Reply::ok(testGif(3, size), true, "image/gif"));
        store("AutoWallpaper", "Regional/State Radar=CT");
        QCOMPARE(runAuto(), WallpaperOutcome::Installed);
        const QImage bmp = installed();
        QCOMPARE(bmp.size(), size);
        const int right = size.width() - 1, bottom = size.height() - 1;
        for (const QPoint p : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                               QPoint(right, bottom), QPoint(right, bottom / 4)})
            QCOMPARE(bmp.pixel(p), kGreen);
        QCOMPARE(bmp.pixel(right, size.height() / 2), 0xff000000); // the frame's own stripe
        QVERIFY(f->dialogs.log.isEmpty());
    }

    // A bitmap left in the working folder by an earlier run is not what gets installed.
    void staleWorkingBitmapIgnored()
    {
        QImage stale(10, 10, QImage::Format_RGB32);
        stale.fill(Qt::magenta);
        QVERIFY(stale.save(platform::workingFile("skyglass.bmp"), "BMP"));
        store("AutoWallpaper", "Europe Satellite Image");
        QCOMPARE(runAuto(), WallpaperOutcome::Installed);
        QCOMPARE(installed().size(), QSize(64, 48));
        QVERIFY(!workingBitmapLeft());
    }

    // A BMP picture (a user cam's) goes through the bitmap reader, not the JPEG decoder.
    void bmpPicture()
    {
        QImage cam(40, 30, QImage::Format_RGB32);
        cam.fill(kGreen);
        QVERIFY(cam.save(f->localFile("usercam1.bmp"), "BMP"));
        f->ctx.state.image_file = "usercam1.bmp";
        QVERIFY(imagery::do_wallpaper(f->ctx));
        QCOMPARE(installed().size(), QSize(40, 30));
        QCOMPARE(installed().pixel(3, 3), kGreen);
        QVERIFY(f->dialogs.log.isEmpty());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("absent") << "n/a";
        QTest::newRow("None") << "None";
        QTest::newRow("no such choice") << "Weather on Mars";
    }
    void nothingChosen()
    {
        QFETCH(QString, value);
        if (value != "n/a") store("AutoWallpaper", value);
        QCOMPARE(runAuto(), WallpaperOutcome::NotChosen);
        QCOMPARE(f->server.requests().size(), 0);
        QVERIFY(f->statuses.isEmpty());
        QVERIFY(f->dialogs.log.isEmpty());
    }

    // Failures: each says what went wrong once, installs nothing and leaves no working bitmap.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("reply"); // raw reply for europe.jpg; empty: the default
        QTest::addColumn<QString>("wallpaperloc");
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("status");   // the last status text
        QTest::addColumn<QString>("logStart"); // the first dialog entry, by its start
        QTest::addColumn<bool>("bitmapInstalled");
        QTest::newRow("not found")
            << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 600\r\n\r\n" +
                          QByteArray(600, 'x'))
            << "1"
            << "gnome"
            << "Processing wallpaper image..."
            << "beep" << false;
        QTest::newRow("damaged picture")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n" +
                          QByteArray(900, 'j'))
            << "1"
            << "gnome"
            << "Processing wallpaper image..."
            << "error: " << false;
        QTest::newRow("no desktop to tell")
            << QByteArray() << "1"
            << "none"
            << "Processing wallpaper image..."
            << "message: Skyglass cannot set the desktop wallpaper" << false;
        QTest::newRow("offset not a number") << QByteArray() << "a,7"
                                             << "gnome"
                                             << "Processing wallpaper image..."
                                             << "error: 'a' is not a valid integer value" << true;
    }
    void failures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, wallpaperloc);
        QFETCH(QString, backend);
        QFETCH(QString, status);
        QFETCH(QString, logStart);
        QFETCH(bool, bitmapInstalled);
        if (!reply.isEmpty())
            f->server.on("/graphics/satellite/europe.jpg", LoopbackHttpServer::Reply::raw(reply));
        qputenv("SKYGLASS_WALLPAPER_BACKEND", backend.toLatin1());
        store("AutoWallpaper", "Europe Satellite Image");
        store("Wallpaperloc", wallpaperloc);
        const WallpaperOutcome outcome = runAuto();
        qputenv("SKYGLASS_WALLPAPER_BACKEND", "gnome");
        QVERIFY(outcome != WallpaperOutcome::Installed);
        QCOMPARE(f->statuses.last(), status);
        QVERIFY(!f->statuses.contains("Wallpaper updated..."));
        QVERIFY2(!f->dialogs.log.isEmpty() && f->dialogs.log.first().startsWith(logStart),
                 qPrintable(f->dialogs.log.join(" | ")));
        QCOMPARE(QFile::exists(installedPath()), bitmapInstalled);
        QVERIFY(!workingBitmapLeft());
        QVERIFY(f->ctx.state.image_file.isEmpty());
    }

    // A reply too short to be the picture is a failed download, though the server called it
    // a success: its status text stands, nothing is decoded or installed and no box appears.
    void shortReplyIsAFailedDownload()
    {
        f->server.on("/graphics/satellite/europe.jpg",
                     LoopbackHttpServer::Reply::ok(QByteArray(100, 'j'), true, "image/jpeg"));
        store("AutoWallpaper", "Europe Satellite Image");
        store("Wallpaperloc", "1");
        QCOMPARE(runAuto(), WallpaperOutcome::FetchFailed);
        QVERIFY(f->statuses.contains("Problems retrieving image...100"));
        QVERIFY(!f->statuses.contains("Wallpaper updated..."));
        QVERIFY2(f->dialogs.log.isEmpty(), qPrintable(f->dialogs.log.join(" | ")));
        QVERIFY(!QFile::exists(installedPath()));
        QVERIFY(!workingBitmapLeft());
    }

    // A reply too short to be the picture counts as a failed download, as do_image says in its
    // status text: even when it happens to decode, it does not become the wallpaper.
    void aTooShortReplyIsNoWallpaper()
    {
        QImage grey(8, 8, QImage::Format_Grayscale8);
        grey.fill(128);
        QByteArray tiny; // one colour channel: few tables, a few hundred bytes in all
        QBuffer buffer(&tiny);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && grey.save(&buffer, "JPEG"));
        QVERIFY(tiny.size() < 500);
        f->server.on("/graphics/satellite/europe.jpg",
                     LoopbackHttpServer::Reply::ok(tiny, true, "image/jpeg"));
        store("AutoWallpaper", "Europe Satellite Image");
        QCOMPARE(runAuto(), WallpaperOutcome::FetchFailed);
        QVERIFY(f->statuses.contains(QString("Problems retrieving image...%1").arg(tiny.size())));
        QVERIFY(!f->statuses.contains("Wallpaper updated..."));
        QVERIFY(!QFile::exists(installedPath()));
        QVERIFY(!workingBitmapLeft());
    }

    // The timed wallpaper fetches its picture with no window: a picture open in the image
    // window stays on show, under its own name, while the wallpaper is made of another.
    void anOpenImageWindowIsLeftAlone()
    {
        f->server.on("/open.jpg", LoopbackHttpServer::Reply::ok(
                                      padded(testJpeg(QSize(120, 90)), 800), true, "image/jpeg"));
        QVERIFY(f->fetch("/open.jpg", "open.jpg", "Skyglass - Open").ok);
        imagery::TfrmImage& w = imagery::imageWindow(f->ctx);
        QVERIFY(w.isVisible());
        const QImage shown = w.shownPicture();
        for (const char* choice : {"US Frontal Positions - Purdue", "Regional/State Radar=CT"}) {
            store("AutoWallpaper", choice);
            QCOMPARE(runAuto(), WallpaperOutcome::Installed);
            QVERIFY(w.isVisible());
            QCOMPARE(w.title(), QString("Skyglass - Open"));
            QCOMPARE(w.shownPicture(), shown);
            QCOMPARE(f->ctx.state.image_file, QString("open.jpg"));
        }
        w.close();
        QVERIFY(!QFile::exists(f->localFile("open.jpg")));
    }

    // The timed refresh runs the step through its command while auto_fetch is already off.
    void timerHook()
    {
        store("AutoWallpaper", "Europe Satellite Image");
        QVERIFY(f->ctx.commands().run("wallpaper:auto"));
        QVERIFY(QFile::exists(installedPath()));
        QVERIFY(!imagery::imageWindow(f->ctx).isVisible());
        QVERIFY(!f->ctx.state.auto_fetch);
    }

    // Save As Wallpaper from the image window: a still picture from its file; the WeatherBank
    // radar loop captured from the window as shown (second frame), past a fixed pause, with
    // the clipboard untouched.
    void saveAs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("paused");
        QTest::newRow("JPEG") << "/graphics/satellite/europe.jpg"
                              << "europe.jpg"
                              << "Skyglass - Europe" << kJpegBlue << false;
        QTest::newRow("WeatherBank")
            << "/assets/images/wbank/CT_radar.GIF"
            << "CT_radar.GIF"
            << "Skyglass - Connecticut Radar - Courtesy of WeatherBank, Inc." << kGreen << true;
    }
    void saveAs()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QRgb, colour);
        QFETCH(bool, paused);
        QVERIFY(f->fetch(path, file, title).ok);
        imagery::TfrmImage& w = imagery::imageWindow(f->ctx);
        QVERIFY(w.isVisible());
        QGuiApplication::clipboard()->setText("the user's own copy");
        QVERIFY(f->ctx.commands().run("wallpaper:save-as"));
        QVERIFY(near(installed().pixelColor(5, 5), QColor(colour)));
        QCOMPARE(f->dialogs.log.contains("pause: 500"), paused);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own copy"));
        QVERIFY(!workingBitmapLeft());
        QVERIFY(QFile::exists(f->localFile(file))); // the window still shows it
        w.close();
    }
};

QTEST_MAIN(TestWallpaper)
#include "test_wallpaper.moc"
