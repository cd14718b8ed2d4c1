/*
 * Exercises the reference web window. It tests how the country list page is cut into "code,name"
 * entries, how country codes are cut down to at most two ASCII letters or digits, and how
 * lower-case picture tags are rewritten. It also runs the whole Go flow, which fetches the list,
 * flag, map and page from a loopback site and shows them without leaving files in the working
 * folder. The helpers build list pages in the layout the parser expects, encode one-colour GIFs,
 * serve one made-up country and walk the resulting QTextDocument. Web wires an AppContext with the
 * web and imagery commands and sends its dialogs to a recorder. Site points every endpoint at its
 * server while it lives, so each test creates it before running a command.
 */
#include "context/app_context.h"
#include "gif_writer.h"
#include "imagery/image_window.h"
#include "imagery/imagery.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reference/country_pages.h"
#include "reference/html_view.h"
#include "reference/web_form.h"
#include "sample_fixture.h"
#include "sample_service.h"
#include "test_env.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QtTest>

using reference::TfrmWeb;

namespace
{

// The Factbook's list layout: a head the program skips (98 characters), then the anchors.
QByteArray listPage(const QByteArray& anchors)
{
    // leftJustified pads the head, which is shorter than 98 characters, to exactly 98, so the
    // anchors begin right after the part the parser skips.
    return QByteArray("<html><head><title>Country Listing</title></head><body>")
               .leftJustified(98, ' ') +
           "\n<p>\n" + anchors + "</p></body></html>\n";
}
QByteArray anchor(const QByteArray& code, const QByteArray& name)
{
    // One anchor per line in the list's own form. The code becomes CODE.html and the entry reads
    // "CODE,Name".
    return "<a href=\"" + code + ".html\" class=\"countrylink\">" + name + "</a><br>\n";
}

// A palette of one entry and every pixel at index 0 give a picture of a single colour:
// smallGif(0xff0000, 72, 40) is a 72x40 all-red flag.
QByteArray smallGif(std::uint32_t rgb, int w, int h)
{
    gif::Picture p;
    p.width = w;
    p.height = h;
    p.palette = {rgb};
    p.pixels = QByteArray(w * h, '\0');
    return gif::encode(p);
}

// The test's own pages in front of the sample service, on a real server that records every
// request. Points every endpoint at it for its lifetime.
using Site = SampleBehindLoopback;

struct Web {
    // Member order matters. rec and its guard are built before ctx, so every dialog the context
    // raises is recorded, and ctx is destroyed before the guard.
    platform::RecordingDialogs rec;
    platform::ScopedDialogs guard{&rec};
    context::AppContext ctx;
    // As in the program: the country page's map shows in the image window.
    Web()
    {
        reference::registerWebCommands(ctx);
        imagery::registerCommands(ctx);
    }
    TfrmWeb& window() { return ctx.window<TfrmWeb>(); }
};

QStringList imageNames(const QTextDocument* doc)
{
    QStringList names;
    // Visits every fragment of every block; each inline picture is a fragment with an image char
    // format, so the names come out in document order.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
    return names;
}

// "AB,Abland": its list, page (a lower-case and an upper-case picture tag), flag and map.
void serveAbland(Site& site)
{
    // Serves four paths: the list, the page with one lower-case and one upper-case picture tag,
    // the flag as AB-t.gif and the map as AB-150.gif.
    site.own.insert("/cia/publications/factbook/country.html",
                    LoopbackHttpServer::Reply::ok(listPage(anchor("AB", "Abland"))));
    site.own.insert(
        "/cia/publications/factbook/AB.html",
        LoopbackHttpServer::Reply::ok("<html><body><h1>Abland facts</h1>"
                                      "<img src=\"x.gif\"><IMG SRC=\"y.gif\"></body></html>"));
    site.own.insert("/cia/publications/factbook/figures/AB-t.gif",
                    LoopbackHttpServer::Reply::ok(smallGif(0xff0000, 72, 40), true, "image/gif"));
    site.own.insert("/cia/publications/factbook/figures/AB-150.gif",
                    LoopbackHttpServer::Reply::ok(smallGif(0x00ff00, 150, 150), true, "image/gif"));
}

// How many frames (tables, mostly) the deepest part of the document sits in.
int frameDepth(const QTextFrame* frame)
{
    // The frame passed in counts as one level, so a document with no tables has depth 1 and one
    // with a single table has depth 2.
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, frameDepth(child));
    return deepest + 1;
}

QStringList workingFiles()
{
    // Lists files only, which the tests use to check that Go keeps its downloads in memory.
    return QDir(platform::workingDir()).entryList(QDir::Files);
}

} // namespace

class TestWeb : public QObject
{
    Q_OBJECT

private slots:
    void countryListIsCutFromAnchors_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("one country")
            << listPage(anchor("AB", "Abland")) << QStringList{"AB,Abland"};
        // Codes keep their case and may hold digits.
        QTest::newRow("several") << listPage(anchor("ab", "Abland") + anchor("cd", "Cedonia") +
                                             anchor("x1", "Exone"))
                                 << QStringList{"ab,Abland", "cd,Cedonia", "x1,Exone"};
        QTest::newRow("no anchors") << listPage("<p>Nothing today</p>") << QStringList();
        // The only real anchor comes after a 98-character head, and the anchor inside that head is
        // never read.
        QTest::newRow("anchor in the skipped head")
            << QByteArray("<a href=\"zz.html\" class=\"countrylink\">Skipped</a>")
                       .leftJustified(98, ' ') +
                   "\n" + anchor("ab", "Abland")
            << QStringList{"ab,Abland"};
        // An anchor with no closing tag is dropped, while the entries before it survive.
        QTest::newRow("unfinished last anchor")
            << listPage(anchor("ab", "Abland") +
                        "<a href=\"cd.html\" class=\"countrylink\">Cedonia")
            << QStringList{"ab,Abland"};
        // Codes that are no bare two-letter names never reach a file name or a request path.
        QTest::newRow("hostile codes")
            << listPage(anchor("..", "Up") +
                        "<a href=\"/etc/passwd\" class=\"countrylink\">Root</a>\n" +
                        anchor("a/", "Slash") + anchor("\r\n", "Newline") + anchor("ab", "Abland"))
            << QStringList{"ab,Abland"};
    }
    void countryListIsCutFromAnchors()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, entries);
        QCOMPARE(reference::countryEntries(page), entries);
    }

    void countryCodeIsReducedToASafeName_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("safe");
        // Every character that is not an ASCII letter or digit is dropped and at most two are
        // kept. So "abc" gives "ab", "a/" gives "a", "é1" gives "1", and ".." or a line break
        // gives an empty code.
        QTest::newRow("letters") << "AB"
                                 << "AB";
        QTest::newRow("digits") << "x1"
                                << "x1";
        QTest::newRow("parent folder") << ".."
                                       << "";
        QTest::newRow("slash") << "a/"
                               << "a";
        QTest::newRow("line break") << "\r\n"
                                    << "";
        QTest::newRow("longer") << "abc"
                                << "ab";
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("é1") << "1";
        QTest::newRow("empty") << ""
                               << "";
    }
    void countryCodeIsReducedToASafeName()
    {
        QFETCH(QString, raw);
        QFETCH(QString, safe);
        QCOMPARE(reference::safeCountryCode(raw), safe);
    }

    void pictureTagsAreSwitchedOffExactlyAsWritten()
    {
        TestEnv env;
        // parse_imgsrcs rewrites the named file in place in the working folder.
        const QString file = platform::workingDir() + "/temp.html";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p><img src=\"a.gif\"><img src=\"b.gif\"></p>\n<IMG SRC=\"c.gif\"><img  "
                "src=\"d.gif\">\r\nlast");
        f.close();
        QVERIFY(reference::parse_imgsrcs(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only a tag written exactly as "<img src=" becomes "<REM=". The upper-case tag and the
        // one with two blanks stay as they are. A lone \n becomes \r\n, and a \r\n is added after
        // the last line.
        QCOMPARE(
            f.readAll(),
            QByteArray(
                "<p><REM=\"a.gif\"><REM=\"b.gif\"></p>\r\n<IMG SRC=\"c.gif\"><img  src=\"d.gif\">"
                "\r\nlast\r\n"));
        QCOMPARE(workingFiles(), QStringList{"temp.html"}); // the "t" copy took its place
        // A file that does not exist gives false.
        QVERIFY(!reference::parse_imgsrcs(platform::workingDir() + "/missing.html"));
    }

    void countryGoFetchesFlagMapAndPage()
    {
        TestEnv env;
        Site site;
        serveAbland(site);
        Web web;
        // The list arrives asynchronously, so the test waits with QTRY_COMPARE for the combo box
        // to fill before reading it.
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        QCOMPARE(w.windowTitle(), QString("Skyglass - Country Info"));
        QTRY_COMPARE(w.findChild<QComboBox*>("cboChoose")->count(), 1);
        QCOMPARE(w.findChild<QComboBox*>("cboChoose")->itemText(0), QString("AB,Abland"));
        QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Parsing logic started..."));
        QCOMPARE(w.findChild<reference::THtmlView*>("HtmlView1")->defBackground(),
                 QColor(0, 128, 128));

        w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
        w.findChild<QPushButton*>("btnGo")->click();
        // After the one list request, Go fetches the flag, then the map, then the page, in that
        // order.
        QCOMPARE(site.targets(), QStringList({"/cia/publications/factbook/country.html",
                                              "/cia/publications/factbook/figures/AB-t.gif",
                                              "/cia/publications/factbook/figures/AB-150.gif",
                                              "/cia/publications/factbook/AB.html"}));
        QVERIFY(web.rec.log.isEmpty());
        QCOMPARE(w.windowTitle(), QString("Skyglass - Country Information for Abland"));
        // Go leaves the map's file name and title in the shared state for the image window, and
        // sets web_mode to "ci".
        QCOMPARE(web.ctx.state.image_title, QString("Skyglass - Country Map for Abland"));
        QCOMPARE(web.ctx.state.image_file, QString("AB-150.gif"));
        QCOMPARE(web.ctx.state.web_mode, QString("ci"));
        QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Document Done..."));
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("Abland facts"));
        // Only the lower-case tag was rewritten; the upper-case one stays a picture, which the
        // view shows as nothing.
        QCOMPARE(imageNames(w.findChild<reference::THtmlView*>("HtmlView1")->document()),
                 QStringList{"y.gif"});
        // The flag label holds the 72x40 red GIF, and any pixel, here (10,10), shows its one
        // colour.
        QCOMPARE(w.findChild<QLabel*>("GIFImage1")->pixmap().size(), QSize(72, 40));
        QCOMPARE(w.findChild<QLabel*>("GIFImage1")->pixmap().toImage().pixelColor(10, 10),
                 QColor(Qt::red));
        QVERIFY(workingFiles().isEmpty()); // page, flag and map are shown from memory

        // Reload runs Go again.
        w.findChild<QPushButton*>("btnReload")->click();
        // Reload repeats Go's three requests: 1 + 3 + 3 gives 7 targets.
        QCOMPARE(site.targets().size(), 7);
    }

    void theMapShowsInTheImageWindowAndClosesWithThePage()
    {
        TestEnv env;
        Site site;
        serveAbland(site);
        Web web;
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        QTRY_COMPARE(w.findChild<QComboBox*>("cboChoose")->count(), 1);
        w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
        w.findChild<QPushButton*>("btnGo")->click();
        // Go alone opens the image window with the map, without any other command.
        auto* map = web.ctx.existingWindow<imagery::TfrmImage>();
        QVERIFY(map && map->isVisible());
        QVERIFY(map->windowTitle().contains("Country Map for Abland"));
        QVERIFY(web.ctx.headless().minimized); // the image window put the main window away
        // Closing the web window hides the map, clears web_mode and brings the main window back.
        w.close();
        QVERIFY(!map->isVisible());
        QCOMPARE(web.ctx.state.web_mode, QString());
        QVERIFY(!web.ctx.headless().minimized);
        QVERIFY(web.rec.log.isEmpty());
    }

    // The map window: 350 high, ten wider than the map, at the screen's top left. A flag or map
    // that does not load simply does not show, without a box, and Go still finishes.
    void countryMapWindow_data()
    {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<bool>("mapShown");
        QTest::addColumn<bool>("flagShown");
        const QByteArray goodFlag = smallGif(0xff0000, 72, 40);
        const QByteArray goodMap = smallGif(0x00ff00, 150, 150);
        // 700 bytes of 'x' decode as no picture format, so the flag fails to load.
        const QByteArray notAPicture(700, 'x');
        QTest::newRow("both load") << goodFlag << goodMap << true << true;
        QTest::newRow("a wide map") << goodFlag << smallGif(0x00ff00, 400, 120) << true << true;
        QTest::newRow("map is an error page")
            << goodFlag << QByteArray("<html>Not Found</html>").leftJustified(700) << false << true;
        QTest::newRow("flag not a picture") << notAPicture << goodMap << true << false;
    }
    void countryMapWindow()
    {
        QFETCH(QByteArray, flag);
        QFETCH(QByteArray, map);
        QFETCH(bool, mapShown);
        QFETCH(bool, flagShown);
        TestEnv env;
        Site site;
        serveAbland(site);
        // The row's flag and map take the place of the ones serveAbland inserted.
        site.own.insert("/cia/publications/factbook/figures/AB-t.gif",
                        LoopbackHttpServer::Reply::ok(flag, true, "image/gif"));
        site.own.insert("/cia/publications/factbook/figures/AB-150.gif",
                        LoopbackHttpServer::Reply::ok(map, true, "image/gif"));
        Web web;
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        QTRY_COMPARE(w.findChild<QComboBox*>("cboChoose")->count(), 1);
        w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
        w.findChild<QPushButton*>("btnGo")->click();
        QCOMPARE(web.rec.log, QStringList());
        QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Document Done..."));
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("Abland facts"));
        QCOMPARE(!w.findChild<QLabel*>("GIFImage1")->pixmap().isNull(), flagShown);
        auto* window = web.ctx.existingWindow<imagery::TfrmImage>();
        QCOMPARE(window && window->isVisible(), mapShown);
        if (mapShown) {
            const QSize mapSize = QImage::fromData(map).size();
            // For the 400x120 map the window is 410x350; the height stays 350 whatever the map's
            // height.
            QCOMPARE(window->size(), QSize(mapSize.width() + 10, 350));
            QCOMPARE(window->pos(), QPoint(0, 0));
            QCOMPARE(window->shownPicture().size(), mapSize);
        }
        QVERIFY(workingFiles().isEmpty());
    }

    void goWithoutAChoiceAndWithAHostileEntryStaysInItsFolder()
    {
        TestEnv env;
        Site site;
        site.own.insert("/cia/publications/factbook/country.html",
                        LoopbackHttpServer::Reply::ok(listPage(anchor("..", "Up"))));
        Web web;
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        // ".." leaves nothing to keep, so the list stays empty; the wait is for the one list
        // request.
        QTRY_COMPARE(site.targets().size(), 1);
        QCOMPARE(w.findChild<QComboBox*>("cboChoose")->count(), 0);
        w.findChild<QPushButton*>("btnGo")->click(); // nothing chosen: the empty code
        // An entry that reached the list some other way is reduced all the same.
        w.findChild<QComboBox*>("cboChoose")->addItem("/.,Evil");
        w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
        w.findChild<QPushButton*>("btnGo")->click();
        // Both clicks use the empty code, since "/." keeps no character. The paths become
        // "-t.gif", "-150.gif" and ".html" in the same folder, yet the name after the comma still
        // reaches the title.
        const QStringList emptyCode{"/cia/publications/factbook/figures/-t.gif",
                                    "/cia/publications/factbook/figures/-150.gif",
                                    "/cia/publications/factbook/.html"};
        QCOMPARE(site.targets().mid(1), emptyCode + emptyCode);
        QCOMPARE(w.windowTitle(), QString("Skyglass - Country Information for Evil"));
        QVERIFY(workingFiles().isEmpty());
        // Nothing is written to the test root either.
        QCOMPARE(QDir(env.root()).entryList(QDir::Files), QStringList());
    }

    void fireReportLoadsWithoutUserAction()
    {
        TestEnv env;
        // Fixes the date that the report's text is checked against; it is unset at the end of the
        // test.
        qputenv("SKYGLASS_NOW", "1999-08-12T09:00:00");
        Site site;
        Web web;
        web.ctx.commands().run("web:fire");
        TfrmWeb& w = web.window();
        QCOMPARE(w.windowTitle(),
                 QString("Skyglass - Current US Fire/Acreage Incident Mgt. Report"));
        // The fire report has nothing to choose, so the chooser and its label are hidden and the
        // page loads without a click.
        QVERIFY(w.findChild<QComboBox*>("cboChoose")->isHidden());
        QVERIFY(w.findChild<QLabel*>("lblChoose")->isHidden());
        QTRY_COMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Document Done..."));
        QCOMPARE(site.targets(), QStringList{"/news/sitreprt.html"});
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("Incident Management Situation Report"));
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("Thursday, August 12, 1999"));
        QVERIFY(workingFiles().isEmpty());
        qunsetenv("SKYGLASS_NOW");
    }

    // Pages of thousands of nested tables once exhausted the stack in the view's layout, or
    // kept it busy for minutes. They are shown, all their text, and laid out to the end.
    void deeplyNestedPagesAreShown_data()
    {
        QTest::addColumn<int>("levels");
        QTest::newRow("3000 levels") << 3000;
        QTest::newRow("300 levels") << 300;
    }
    void deeplyNestedPagesAreShown()
    {
        QFETCH(int, levels);
        TestEnv env;
        Site site;
        // levels one-cell tables nested around one text: 3000 levels means 3000 opening and 3000
        // closing sequences.
        const QByteArray page = "<html><body>" + QByteArray("<table><tr><td>").repeated(levels) +
                                "deepest cell" + QByteArray("</td></tr></table>").repeated(levels) +
                                "</body></html>";
        site.own.insert("/news/sitreprt.html", LoopbackHttpServer::Reply::ok(page));
        Web web;
        web.ctx.commands().run("web:fire");
        TfrmWeb& w = web.window();
        QTRY_COMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Document Done..."));
        QVERIFY(web.rec.log.isEmpty());
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("deepest cell"));
        // A handful of tables in tables, not thousands: the layout's work stays small.
        QVERIFY(frameDepth(
                    w.findChild<reference::THtmlView*>("HtmlView1")->document()->rootFrame()) <= 4);
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")->document()->size().height() >
                0); // the whole page laid out
        // Grabbing the viewport makes the view paint the laid-out page.
        const QImage shown =
            w.findChild<reference::THtmlView*>("HtmlView1")->viewport()->grab().toImage();
        QVERIFY(!shown.isNull());
        QVERIFY(workingFiles().isEmpty());
    }

    // A page the view will not take says so in the view, and the window carries on.
    void refusedPageSaysWhy()
    {
        TestEnv env;
        Site site;
        site.own.insert("/news/sitreprt.html",
                        LoopbackHttpServer::Reply::ok(QByteArray("<p>x</p>").repeated(600 * 1024)));
        Web web;
        web.ctx.commands().run("web:fire");
        TfrmWeb& w = web.window();
        QTRY_COMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Document Done..."));
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")
                    ->toPlainText()
                    .contains("too large to show"));
        QVERIFY(workingFiles().isEmpty());
    }

    void sampleServiceCountriesHaveFlagsMapsAndPages()
    {
        TestEnv env;
        Site site;
        Web web;
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        // The sample service's own list holds more than ten countries.
        QTRY_VERIFY(w.findChild<QComboBox*>("cboChoose")->count() > 10);
        const int france = w.findChild<QComboBox*>("cboChoose")->findText("fr,France");
        QVERIFY(france >= 0);
        w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(france);
        w.findChild<QPushButton*>("btnGo")->click();
        QVERIFY(web.rec.log.isEmpty());
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")->toPlainText().contains("Paris"));
        const QImage flag = w.findChild<QLabel*>("GIFImage1")->pixmap().toImage();
        QCOMPARE(flag.size(), QSize(72, 40));
        QCOMPARE(flag.pixelColor(5, 20), QColor(0x00, 0x55, 0xa4));  // blue at the hoist
        QCOMPARE(flag.pixelColor(66, 20), QColor(0xef, 0x41, 0x35)); // red at the fly
    }

    void closingEndsTheModeAndBringsTheMainWindowBack()
    {
        TestEnv env;
        Site site;
        Web web;
        web.ctx.headless().minimized = true; // as the image window leaves it
        web.ctx.commands().run("web:countries");
        TfrmWeb& w = web.window();
        QTRY_VERIFY(w.findChild<QComboBox*>("cboChoose")->count() > 0);
        // Closing through the menu action has the same effect as closing the window.
        w.findChild<QAction*>("mnuClose1")->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(web.ctx.state.web_mode, QString());
        QVERIFY(!web.ctx.headless().minimized);
    }

    // A client error ends the command: its message in the error box, the connection's cause on
    // the window's own status line, as every window shows a client error.
    void clientErrorsAreShownAndEndTheCommand_data()
    {
        QTest::addColumn<bool>("countryList");
        QTest::newRow("the country list") << true;
        QTest::newRow("a country's flag") << false;
    }
    void clientErrorsAreShownAndEndTheCommand()
    {
        QFETCH(bool, countryList);
        TestEnv env;
        // Every endpoint points at a closed port, so the first request on either path fails to
        // connect.
        net::Endpoints::instance().setAll(
            QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort()));
        Web web;
        TfrmWeb& w = web.window();
        if (countryList) {
            web.ctx.commands().run("web:countries");
            QTRY_COMPARE(web.rec.log.size(), 1);
        } else {
            // Setting web_mode by hand and calling btnGoClick reaches the flag request without
            // fetching the list.
            web.ctx.state.web_mode = "ci";
            w.findChild<QComboBox*>("cboChoose")->addItem("ab,Abland");
            w.findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
            w.btnGoClick();
        }
        // Reset before the checks, so that a failing QCOMPARE, which returns at once, does not
        // leave the endpoints on the closed port.
        net::Endpoints::instance().reset();
        QCOMPARE(web.rec.log, QStringList{"error: Connection Failed"});
        // The status line shows the connection's cause as code:text, apart from the box's message.
        QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("10061:Connection refused"));
        if (countryList) QCOMPARE(w.findChild<QComboBox*>("cboChoose")->count(), 0);
    }

    // Reading a reply is never timed: Stop is the way out of a server that never answers.
    void stopEndsADownloadThatNeverEnds()
    {
        TestEnv env;
        Site site;
        site.own.insert("/news/sitreprt.html", LoopbackHttpServer::Reply::silence());
        Web web;
        TfrmWeb& w = web.window();
        // The click comes while the download waits, as the user's would.
        QTimer stopper;
        // Polls every 10 ms until the client is busy and the server has seen the one request, then
        // clicks Stop once.
        connect(&stopper, &QTimer::timeout, [&] {
            if (web.ctx.client().busy() && site.server.requests().size() == 1) {
                stopper.stop();
                w.findChild<QPushButton*>("btnStop")->click();
            }
        });
        stopper.start(10);
        web.ctx.commands().run("web:fire");
        // Stop ends in one error box; the recorded pause follows it, and the status line shows the
        // abort.
        QTRY_VERIFY(web.rec.log.filter("error: ").size() == 1);
        QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Retrieval Aborted..."));
        QVERIFY(web.rec.log.contains("pause: 1000"));
        QVERIFY(!web.ctx.client().busy());
        // Nothing of the aborted page reaches the view.
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")->toPlainText().isEmpty());
    }

    void printsThePageToPdf()
    {
        TestEnv env;
        Web web;
        TfrmWeb& w = web.window();
        const QString page = env.root() + "/page.html";
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 400 paragraphs make the page longer than one sheet.
        f.write("<html><body><h1>Abland</h1>" +
                QByteArray("<p>Facts and figures.</p>").repeated(400) + "</body></html>");
        f.close();
        QVERIFY(w.findChild<reference::THtmlView*>("HtmlView1")->LoadFromFile(page));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = env.root() + "/page.pdf";
        printer.setOutputFileName(pdf);
        w.printPage(printer);
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The text after "/Type /Page" can vary, so three spellings are counted, none of which
        // matches "/Type /Pages". At least two page objects shows the output spans several pages.
        QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") +
                    bytes.count("/Type /Page>") >=
                2);
    }
};

QTEST_MAIN(TestWeb)
#include "test_web.moc"
