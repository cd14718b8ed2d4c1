// do_image and the image window: the download rules (Purdue fallback, tiny and failed replies),
// the decoder chosen by the local name, the window's sizes, maximize on open, unattended runs,
// closing, and hostile pictures.

#include "hostile_pictures.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/imagery.h"
#include "imagery_fixture.h"
#include "settings/settings_store.h"

#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using imagery::do_image;
using imagery::imageWindow;
using imagery::TfrmImage;

class TestDoImage : public QObject
{
    Q_OBJECT

private slots:
    // Each row makes the first download count as short, so the fallback to the older picture must
    // fire. One row announces 9999 bytes, just under the 10000 that fullPurdueRadarIsNotRetried
    // keeps; the other sends 20000 bytes with no Content-Length, so a missing length counts as
    // short whatever the body holds.
    void purdueFallbackRetriesOnce_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<int>("firstSize");
        QTest::newRow("9999 announced bytes") << true << 9999;
        QTest::newRow("no Content-Length, large body") << false << 20000;
    }
    void purdueFallbackRetriesOnce()
    {
        QFETCH(bool, withLength);
        QFETCH(int, firstSize);
        ImageryFixture f;
        // Only these two paths are served, so a third request would fail the targets comparison
        // rather than pass silently.
        f.server.on(
            "/radar/rad_comp.gif",
            LoopbackHttpServer::Reply::ok(padded(testGif(), firstSize), withLength, "image/gif"));
        // The older picture is short too: no second retry.
        f.server.on("/radar/previous/rad_comp-2.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 600), true, "image/gif"));
        const imagery::ImageResult result = f.fetch(
            "/radar/rad_comp.gif", "rad_comp.gif", "Skyglass - US Radar Image - Purdue University");
        QVERIFY(result.ok);
        // Exactly two requests: the first path, then the previous-picture path with the "-2"
        // suffix, and no third attempt after the second short reply.
        QCOMPARE(f.targets(),
                 QStringList({"/radar/rad_comp.gif", "/radar/previous/rad_comp-2.gif"}));
        QCOMPARE(
            f.dialogs.messages(),
            QStringList{
                "Sorry, this image is not available at the moment.  I will retry an image 2 hours "
                "older than the current."});
        // The retry renames the local file as well as the URL, and the shared state, the result
        // and the file on disk all follow the new name.
        QCOMPARE(f.ctx.state.image_file, QString("rad_comp-2.gif"));
        QCOMPARE(result.file, QString("rad_comp-2.gif"));
        QVERIFY(result.url.endsWith("/radar/previous/rad_comp-2.gif"));
        // The title passed to fetch reaches the window unchanged after the retry.
        QCOMPARE(imageWindow(f.ctx).title(),
                 QString("Skyglass - US Radar Image - Purdue University"));
        QVERIFY(QFile::exists(f.localFile("rad_comp-2.gif")));
        QVERIFY(!QFile::exists(f.localFile("rad_comp.gif"))); // the useless short copy is gone
    }

    // An announced length of exactly 10000 is enough, so there is one request and no dialog.
    void fullPurdueRadarIsNotRetried()
    {
        ImageryFixture f;
        f.server.on("/radar/rad_comp.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 10000), true, "image/gif"));
        QVERIFY(f.fetch("/radar/rad_comp.gif", "rad_comp.gif").ok);
        QCOMPARE(f.targets().size(), 1);
        QVERIFY(f.dialogs.messages().isEmpty());
    }

    // Which replies count as retrieved, and what the status panel says.
    void replySizesAndFailures_data()
    {
        // Each row gives the raw reply head, the body length, whether the window should open, the
        // last status text, and how many beeps the dialogs stub records.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("lastStatus");
        QTest::addColumn<int>("beeps");
        // With no Content-Length, 500 bytes of body is accepted and 499 is not. The failure status
        // ends in the announced length, which is 0 when the header is missing and 120 in the next
        // row.
        QTest::newRow("500 bytes, no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\n") << 500
                                              << true << "Thank you for using Skyglass..." << 0;
        QTest::newRow("499 bytes, no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\n") << 499
                                              << false << "Problems retrieving image...0" << 0;
        QTest::newRow("120 bytes announced")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 120\r\n\r\n") << 120 << false
            << "Problems retrieving image...120" << 0;
        // An error status ends the run with a different message and one beep, even though the body
        // is long enough.
        QTest::newRow("404 with a page")
            << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 800\r\n\r\n") << 800 << false
            << "Error retrieving image..." << 1;
    }
    void replySizesAndFailures()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, bodySize);
        QFETCH(bool, shown);
        QFETCH(QString, lastStatus);
        QFETCH(int, beeps);
        ImageryFixture f;
        // A bitmap this small fits in 120 bytes, so every row can carry a decodable picture.
        const QByteArray picture = sample::encodeBmp(testPicture(QSize(4, 4), 0xff3366cc));
        QVERIFY(picture.size() <= 120);
        f.server.on("/pic.bmp", LoopbackHttpServer::Reply::raw(
                                    head + padded(picture, bodySize).left(bodySize)));
        QCOMPARE(f.fetch("/pic.bmp", "pic.bmp").ok, shown);
        QCOMPARE(f.statuses.last(), lastStatus);
        QCOMPARE(f.dialogs.beeps(), beeps);
        QCOMPARE(imageWindow(f.ctx).isVisible(), shown);
        // On success the last three statuses come in this fixed order, after whatever earlier
        // progress messages the run posts.
        if (shown) {
            const int at = f.statuses.indexOf("Image retrieved...");
            QVERIFY(at >= 0);
            QCOMPARE(f.statuses.mid(at),
                     QStringList({"Image retrieved...", "Preparing image for display...",
                                  "Thank you for using Skyglass..."}));
        }
    }

    // The local name's extension decides the control and the decoder, letter case ignored.
    void localNameChoosesTheDecoder_data()
    {
        // jpeg picks the body sent, and gifPath says which of the two controls should be visible.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("gifPath");
        QTest::newRow(".gif") << "view.gif" << false << true;
        QTest::newRow(".GIF") << "MDR.GIF" << false << true;
        QTest::newRow(".jpeg") << "banffcam.jpeg" << true << false;
        QTest::newRow(".JPG") << "GGIR.JPG" << true << false;
    }
    void localNameChoosesTheDecoder()
    {
        QFETCH(QString, file);
        QFETCH(bool, jpeg);
        QFETCH(bool, gifPath);
        ImageryFixture f;
        // The body always matches the extension, so each row tests the routing by name and not a
        // failed decode.
        const QByteArray body =
            padded(jpeg ? testJpeg(QSize(120, 90)) : testGif(1, QSize(120, 90)), 600);
        f.server.on("/x/" + file.toLatin1(), LoopbackHttpServer::Reply::ok(body, true, "image/x"));
        QVERIFY(f.fetch("/x/" + file, file).ok);
        TfrmImage& w = imageWindow(f.ctx);
        // Exactly one of GIFImage1 and Image1 is visible for any row, chosen only by the
        // extension.
        QCOMPARE(!w.GIFImage1->isHidden(), gifPath);
        QCOMPARE(!w.Image1->isHidden(), !gifPath);
        QCOMPARE(w.shownPicture().size(), QSize(120, 90));
        QCOMPARE(f.ctx.state.image_file, file);
        // A window that is not maximized opens at this fixed 332 x 316 size, whatever the picture
        // size, and showing it minimizes the main window.
        QCOMPARE(w.size(), QSize(332, 316));
        QVERIFY(!w.isMaximized());
        QVERIFY(f.ctx.headless().minimized);
    }

    void maxOpenImageOpensMaximized()
    {
        ImageryFixture f;
        // The setting is written before the first fetch because the window reads it when it is
        // shown.
        settings::write_setting("Settings", "MaxOpenImage", "y");
        f.server.on("/p.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 600), true, "image/gif"));
        QVERIFY(f.fetch("/p.gif", "p.gif").ok);
        TfrmImage& w = imageWindow(f.ctx);
        QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(w.mnuMOYes1->isChecked());
        QVERIFY(!w.mnuMONo1->isChecked());
        // "No" is stored at once and holds from the next showing.
        w.mnuMONo1Click();
        // Choosing "No" stores an empty string, not a "n" value.
        QCOMPARE(settings::read_setting("Settings", "MaxOpenImage"), QString());
        w.close();
        // The same window object is reused for the second fetch, so this checks that the stored
        // choice is applied on the next showing.
        QVERIFY(f.fetch("/p.gif", "p.gif").ok);
        QVERIFY(!w.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(w.mnuMONo1->isChecked());
    }

    void unattendedRunLoadsWithoutShowing()
    {
        ImageryFixture f;
        f.server.on("/p.jpg",
                    LoopbackHttpServer::Reply::ok(padded(testJpeg(), 600), true, "image/jpeg"));
        // An unattended run decodes into the window but leaves it hidden, posts no closing
        // thank-you status, and leaves the main window as it was.
        f.ctx.state.auto_fetch = true;
        QVERIFY(f.fetch("/p.jpg", "p.jpg").ok);
        TfrmImage& w = imageWindow(f.ctx);
        QVERIFY(!w.isVisible());
        // 64 x 48 is the size testJpeg gives when no size is passed.
        QCOMPARE(w.shownPicture().size(), QSize(64, 48));
        QVERIFY(!f.statuses.contains("Thank you for using Skyglass..."));
        QVERIFY(!f.ctx.headless().minimized);
    }

    void closingDeletesTheFileAndRestores_data()
    {
        QTest::addColumn<QString>("webMode");
        QTest::addColumn<bool>("restored");
        // With no web mode, closing restores the main window. With "ci" (the country page) it
        // stays minimized.
        QTest::newRow("image menu") << QString() << true;
        QTest::newRow("country page") << QString("ci") << false;
    }
    void closingDeletesTheFileAndRestores()
    {
        QFETCH(QString, webMode);
        QFETCH(bool, restored);
        ImageryFixture f;
        f.server.on("/p.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(3), 600), true, "image/gif"));
        f.ctx.state.web_mode = webMode;
        TfrmImage& w = imageWindow(f.ctx);
        // These display options are set before the fetch so that the close can be seen resetting
        // them.
        w.setWindowColour(Qt::white);
        w.setMaximizeButton(false);
        w.setAnimate(true);
        QVERIFY(f.fetch("/p.gif", "p.gif").ok);
        QVERIFY(w.isVisible());
        QVERIFY(!w.hasMaximizeButton());
        QVERIFY(f.ctx.headless().minimized);
        QVERIFY(QFile::exists(f.localFile("p.gif")));
        w.mnuClose1->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(f.localFile("p.gif")));
        QCOMPARE(f.ctx.state.image_file, QString());
        QVERIFY(w.shownPicture().isNull());
        // Closing deletes the downloaded file, clears image_file and the shown picture, and
        // restores the main window only outside the country page.
        QCOMPARE(f.ctx.headless().minimized, !restored);
        // Display options last for one image.
        QCOMPARE(w.windowColour(), QColor(Qt::black));
        QVERIFY(w.hasMaximizeButton());
        QVERIFY(!w.animate());
    }

    // A picture replaced by another while the window is open: both downloads go at close. A
    // picture an unattended run loaded meanwhile keeps its file, as the wallpaper leaves it.
    void replacedPicturesGoAtClose()
    {
        ImageryFixture f;
        f.server.on("/a.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(2), 600), true, "image/gif"));
        f.server.on("/b.jpg",
                    LoopbackHttpServer::Reply::ok(padded(testJpeg(), 600), true, "image/jpeg"));
        f.server.on("/c.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(1), 600), true, "image/gif"));
        TfrmImage& w = imageWindow(f.ctx);
        // a.gif and b.jpg are both shown in the still-open window. The window must remember both
        // files, because image_file only names the latest.
        QVERIFY(f.fetch("/a.gif", "a.gif").ok);
        QVERIFY(f.fetch("/b.jpg", "b.jpg").ok);
        QVERIFY(w.isVisible());
        // c.gif is fetched unattended into the same window, so it must not join the list of files
        // deleted at close.
        f.ctx.state.auto_fetch = true;
        QVERIFY(f.fetch("/c.gif", "c.gif").ok);
        f.ctx.state.auto_fetch = false;
        f.ctx.state.image_file.clear(); // as the unattended run leaves it
        for (const char* name : {"a.gif", "b.jpg", "c.gif"})
            QVERIFY2(QFile::exists(f.localFile(name)), name);
        w.close();
        QVERIFY(!QFile::exists(f.localFile("a.gif")));
        QVERIFY(!QFile::exists(f.localFile("b.jpg")));
        QVERIFY(QFile::exists(f.localFile("c.gif")));
    }

    // The country page shows its map from a file it downloaded itself, and closes it again.
    void showAndCloseALocalFileByCommand()
    {
        ImageryFixture f;
        // Registering the commands lets the test drive the window by name, the same way the
        // country page does.
        imagery::registerCommands(f.ctx);
        // The map is written to disk directly, so the commands must work from state alone. The
        // empty request log at the end proves they fetch nothing.
        QFile map(f.localFile("map.gif"));
        QVERIFY(map.open(QIODevice::WriteOnly));
        map.write(testGif(1, QSize(90, 70)));
        map.close();
        f.ctx.state.image_file = "map.gif";
        f.ctx.state.image_title = "Skyglass - Map of Chile";
        f.ctx.state.web_mode = "ci";
        // image:show-map takes its file and title from state.image_file and state.image_title.
        QVERIFY(f.ctx.commands().run("image:show-map"));
        TfrmImage& w = imageWindow(f.ctx);
        QVERIFY(w.isVisible());
        QCOMPARE(w.title(), QString("Skyglass - Map of Chile"));
        QCOMPARE(w.shownPicture().size(), QSize(90, 70));
        QVERIFY(f.ctx.commands().run("image:close"));
        QVERIFY(!w.isVisible());
        // image:close deletes a file the window never downloaded, because it goes by image_file.
        QVERIFY(!map.exists());
        QVERIFY(f.ctx.headless().minimized); // the country page keeps the main window down
        QVERIFY(f.server.requests().isEmpty());
    }

    void abortCleanUpDeletesTheLocalFile()
    {
        ImageryFixture f;
        f.server.on("/p.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 600), true, "image/gif"));
        QVERIFY(f.fetch("/p.gif", "p.gif").ok);
        // delete_local_image removes the file while the window is still open, for runs that stop
        // before a normal close.
        imagery::delete_local_image(f.ctx);
        QVERIFY(!QFile::exists(f.localFile("p.gif")));
    }

    void weatherBankShowsTheSecondFrameAtThePicturesSize()
    {
        ImageryFixture f;
        f.server.on("/free/hrad/hr00us.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(4, QSize(200, 150)), 600), true,
                                                  "image/gif"));
        // This path and title give an animated picture that starts on its second frame. The
        // picture area matches the picture's own 200 x 150 instead of the fixed window size, and
        // the window sits at the screen origin.
        QVERIFY(f.fetch("/free/hrad/hr00us.gif", "hr00us.gif",
                        "Skyglass - US Radar Image - WeatherBank, Inc.")
                    .ok);
        TfrmImage& w = imageWindow(f.ctx);
        QVERIFY(w.animate());
        QCOMPARE(w.currentFrame(), 2);
        QCOMPARE(w.frameCount(), 4);
        // Frames differ in colour, so this pixel shows which frame is on screen, not just the
        // frame counter.
        QCOMPARE(w.shownPicture().pixel(5, 5), QColor(0, 255, 0).rgb()); // frame 2 is green
        QCOMPARE(w.pictureAreaSize(), QSize(200, 150));
        QCOMPARE(w.pos(), QPoint(0, 0));
    }

    // A picture that cannot be decoded shows the decoder's error; no window, and the run is not
    // reported as a success, not even to an unattended caller.
    void undecodablePicturesShowTheDecodersError_data()
    {
        // Each row gives the local name, the body served and the exact error text the decoder must
        // report.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QByteArray hugeGif = testGif();
        // A GIF stores width and height as two little-endian 16-bit fields right after its
        // six-byte signature. Filling all four bytes with 0xFF declares the largest size without
        // touching any pixel data.
        hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = char(0xFF); // 65535 x 65535 declared
        QByteArray hugeJpeg = testJpeg();
        // The first FF C0 marker starts a baseline frame header. Its height and width are
        // big-endian 16-bit values five and seven bytes in, so 0x40 0x00 in each sets 16384.
        const qsizetype sof = hugeJpeg.indexOf("\xFF\xC0");
        hugeJpeg[sof + 5] = hugeJpeg[sof + 7] = char(0x40); // 16384 x 16384 declared
        hugeJpeg[sof + 6] = hugeJpeg[sof + 8] = char(0x00);
        // Both declared sizes are far above the 64-megapixel limit, so the check must run on the
        // header before any pixels are allocated.
        QTest::newRow("GIF of 65535 x 65535")
            << "big.gif" << padded(hugeGif, 600)
            << "Picture too large: 65535 x 65535 pixels (at most 64 megapixels are shown)";
        QTest::newRow("JPEG of 16384 x 16384")
            << "big.jpg" << padded(hugeJpeg, 600)
            << "Picture too large: 16384 x 16384 pixels (at most 64 megapixels are shown)";
        // The JPEG error quotes the first two bytes in hex, here the "<h" that opens the page.
        QTest::newRow("HTML page named .jpg")
            << "page.jpg" << padded("<html><body>moved</body></html>", 600)
            << "Not a JPEG file: starts with 0x3c 0x68";
        QTest::newRow("HTML page named .gif")
            << "page.gif" << padded("<html><body>moved</body></html>", 600)
            << "GIF image is not valid";
        // The body is a valid GIF, but the .png name alone makes it fail, which confirms that the
        // content is never sniffed.
        QTest::newRow("unknown extension")
            << "data.png" << padded(testGif(), 600) << "Unknown picture file extension (.png)";
        // One cheap scan repeated over a picture of 8192 x 8192: without a bound it decodes for
        // half a minute on the interface thread.
        QTest::newRow("JPEG of one scan repeated, 306 KB")
            << "bomb.jpg" << hostile::scanBombJpeg(306 * 1024)
            << "JPEG image is not valid: its scans cover the picture more than 8 times";
    }
    void undecodablePicturesShowTheDecodersError()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // A fresh fixture for each mode keeps the dialog log and the server routes from carrying
        // over between the two passes.
        for (const bool autoFetch : {false, true}) {
            ImageryFixture f;
            f.server.on("/" + file.toLatin1(),
                        LoopbackHttpServer::Reply::ok(body, true, "image/x"));
            f.ctx.state.auto_fetch = autoFetch;
            QVERIFY(!f.fetch("/" + file, file).ok);
            // The log holds exactly one entry, so a failed decode must not also post a second
            // generic error.
            QCOMPARE(f.dialogs.log, QStringList{"error: " + error});
            QVERIFY(!imageWindow(f.ctx).isVisible());
        }
    }

    void truncatedJpegStillShows()
    {
        ImageryFixture f;
        const QByteArray jpeg = testJpeg(QSize(300, 200));
        // Only the first two thirds of the JPEG is sent, yet it decodes at the full size from its
        // header, with the missing rows left unfilled instead of failing.
        f.server.on("/cut.jpg", LoopbackHttpServer::Reply::ok(jpeg.left(jpeg.size() * 2 / 3), true,
                                                              "image/jpeg"));
        QVERIFY(f.fetch("/cut.jpg", "cut.jpg").ok);
        QCOMPARE(imageWindow(f.ctx).shownPicture().size(), QSize(300, 200));
    }

    void connectionErrorEndsTheRunWithItsText()
    {
        ImageryFixture f;
        // The port comes from closedLoopbackPort, so the connection is expected to fail before any
        // HTTP exchange.
        const QString url = QStringLiteral("http://127.0.0.1:%1/p.gif").arg(closedLoopbackPort());
        // The request is built directly rather than through the fixture, so the fixture's server
        // is never involved.
        QVERIFY(!do_image(f.ctx, {.url = url, .title = QString(), .file = "p.gif"}).ok);
        // The connection error appears once, as an "error: " entry carrying its text, and no
        // window opens.
        QCOMPARE(f.dialogs.log.size(), 1);
        QVERIFY(f.dialogs.log.first().startsWith("error: "));
        QVERIFY(!imageWindow(f.ctx).isVisible());
    }

    void requestCarriesTheImageReferer()
    {
        ImageryFixture f;
        f.server.on("/p.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 600), true, "image/gif"));
        QVERIFY(f.fetch("/p.gif", "p.gif").ok);
        // The Referer header must match this exact text, including the CRLF on both sides, so it
        // cannot be a prefix of another header.
        QVERIFY(f.server.lastRequest().contains("\r\nReferer: Skyglass by Brightfold\r\n"));
        // The client's timeout is left at 120000 after the fetch.
        QCOMPARE(f.ctx.client().TimeOut, 120000);
    }

    void printingWritesThePicture()
    {
        ImageryFixture f;
        f.server.on("/p.jpg",
                    LoopbackHttpServer::Reply::ok(padded(testJpeg(), 600), true, "image/jpeg"));
        QVERIFY(f.fetch("/p.jpg", "p.jpg").ok);
        QTemporaryDir dir;
        QPrinter printer;
        // PDF output lets the print path run without a real printer and leaves a file that can be
        // inspected.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("image.pdf"));
        imageWindow(f.ctx).printTo(printer);
        QFile pdf(dir.filePath("image.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF starts with "%PDF-". The size check is only a loose sign that content was written
        // beyond an empty shell.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 1000);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot, each
// data-driven slot once per row. The moc include that follows is required because Q_OBJECT is
// declared in this source file.
QTEST_MAIN(TestDoImage)
#include "test_do_image.moc"
