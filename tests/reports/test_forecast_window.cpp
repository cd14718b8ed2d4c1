// The forecast window, offscreen, against the sample service's pages on 127.0.0.1: the stored
// size and colour, the county forecast, the report kinds of each chain, the state picker, the
// fetch on re-activation, the font restored on close, printing, and the menu entries.

#include "context/app_context.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "reports/report_kinds.h"
#include "reports/report_window.h"
#include "reports/reports.h"
#include "reports/xcast.h"
#include "sample_fixture.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

using reports::TfrmForecast;
using settings::write_setting;

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address passed to open, in call order; htmlForecastOpensTheBrowser compares the whole
    // list, so a second open of any address would fail it.
    QList<QUrl> urls;
public slots:
    // The slot's name must match the "open" string given to QDesktopServices::setUrlHandler, or
    // http addresses are not routed here.
    void open(const QUrl& url) { urls << url; }
};

// Each test slot builds its own Fixture, so recorded dialogs, settings and server requests start
// empty for every test, while init and cleanup set and remove the fixed clock around each one.
class TestForecastWindow : public QObject
{
    Q_OBJECT

    struct Fixture {
        // Members are built in declaration order and destroyed in reverse, so env is set up before
        // everything below and torn down after the window and context are gone.
        TestEnv env;
        // Collects what the window shows through dialogs; tests read it back through log,
        // messages() and beeps().
        platform::RecordingDialogs rec;
        // rec is declared above guard so it already exists when guard takes its address and still
        // exists when guard is destroyed.
        platform::ScopedDialogs guard{&rec};
        // Declared before ctx, so the server outlives the context and the window that send
        // requests to it.
        SampleBehindLoopback sample;
        context::AppContext ctx;
        // A reference into ctx, valid only as long as ctx; every test reaches the report window
        // through it.
        TfrmForecast& w;
        Fixture() : w(ctx.window<TfrmForecast>())
        {
            // The default location; tests that need another region overwrite loc_region after
            // construction and before calling open.
            ctx.state.loc_city = "Boston";
            ctx.state.loc_region = "MA";
            // The main window's caption; withoutStateCode clears city and region and expects them
            // recovered from this text.
            ctx.headless().captionText = "Skyglass - Boston, MA";
        }
        // A main-window report entry, and the activation it brings.
        void open(const QString& kind, bool waitForRequest = true)
        {
            // The count is taken before the command runs, so the wait below is satisfied only by a
            // connection this opening causes.
            const int before = sample.server.connectionCount();
            // Registers the command again on each call, then runs it at once, as a main-window
            // menu entry would.
            ctx.commands().add("report:" + kind, [this, kind] { w.showReport(kind); });
            ctx.commands().run("report:" + kind);
            // Used outside a test slot, a failing QVERIFY marks the test failed and returns from
            // open only; the caller goes on.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Kinds for which waitsForGetIt is true fetch nothing until Get it is pressed, so no
            // connection is awaited; callers pass false when no connection can reach the server.
            if (waitForRequest && !reports::waitsForGetIt(kind))
                QTRY_VERIFY(sample.server.connectionCount() > before);
        }
        // The report text as shown in RichEdit1, the window's text area.
        QString text() const { return w.findChild<QPlainTextEdit*>("RichEdit1")->toPlainText(); }
    };

private slots:
    // Every test runs with the same fixed clock value, so time-dependent report text is stable;
    // cleanup removes it so nothing leaks between tests.
    void init() { qputenv("SKYGLASS_NOW", "2026-12-12T10:30:00"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    // FfontSiz and Fbgcolor as stored; a value that does not convert is shown and the default
    // used, and the window still opens.
    void storedSizeAndColour_data()
    {
        // A null size or colour means that setting is not written at all; points, large and
        // background are the expected results, and errors the expected error lines in order.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QStringList>("errors");
        // An empty list: no error line expected.
        const QStringList none;
        // The Large entry is checked before FormShow (unless nothing is stored), to see which
        // states it changes.
        QTest::newRow("nothing stored")
            << QString() << QString() << 8 << false << QColor(Qt::white) << none;
        // Large was checked before opening, and a stored 0 ends with it unchecked and 8 points
        // shown.
        QTest::newRow("0 counts as 8") << "0"
                                       << "clRed" << 8 << false << QColor(Qt::red) << none;
        // An empty size is written, unlike the null of the first row, and still gives 8 points;
        // the colour is in the hex form, its expected background given in the row.
        QTest::newRow("empty counts as 8") << ""
                                           << "$00FF0000" << 8 << false << QColor(Qt::blue) << none;
        // 12 keeps Large checked and Small unchecked.
        QTest::newRow("12") << "12"
                            << "clWhite" << 12 << true << QColor(Qt::white) << none;
        // With 10 both menu entries stay as they were: Large checked from the earlier click, Small
        // unchecked.
        QTest::newRow("10 leaves the entries") << "10"
                                               << "255" << 10 << true << QColor(Qt::red) << none;
        // The expected size is capped at 200 points rather than the stored value.
        QTest::newRow("far too large") << "99999"
                                       << "clBlack" << 200 << true << QColor(Qt::black) << none;
        // Each unconvertible value gives its own error line, the colour's first; the defaults of 8
        // points and white are used and the window still opens.
        QTest::newRow("not a number")
            << "big"
            << "clNoSuch" << 8 << true << QColor(Qt::white)
            << QStringList{"error: 'clNoSuch' is not a valid integer value",
                           "error: 'big' is not a valid integer value"};
    }
    // Settings are written before the forecast opens, so the window's show reads them; the checks
    // then cover font, menu state, background, errors and the main window.
    void storedSizeAndColour()
    {
        QFETCH(QString, size);
        QFETCH(QString, colour);
        QFETCH(int, points);
        QFETCH(bool, large);
        QFETCH(QColor, background);
        QFETCH(QStringList, errors);
        Fixture fx;
        // For the null row neither the Large click nor the write happens, so nothing is stored
        // beforehand.
        if (!size.isNull()) {
            // The click comes first because it stores 12 itself; writing afterwards overwrites
            // that with the row's value.
            fx.w.mnuLargefontClick(); // Large checked, "12" stored
            write_setting("Settings", "FfontSiz", size);
        }
        if (!colour.isNull()) write_setting("Settings", "Fbgcolor", colour);
        fx.open("f");
        QCOMPARE(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->font().pointSize(), points);
        QCOMPARE(fx.w.findChild<QAction*>("mnuLargefont")->isChecked(), large);
        // Example: for "0" large is false, so Small is expected checked; for "10" the expression
        // is false and Small stays unchecked.
        QCOMPARE(fx.w.findChild<QAction*>("mnuSmallfont")->isChecked(), size != "10" && !large);
        QCOMPARE(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->palette().color(QPalette::Base),
                 background);
        // filter keeps only lines containing "error: ", in the order they were logged.
        QCOMPARE(fx.rec.log.filter("error: "), errors);
        // The headless main window is expected minimized while the report is open;
        // fontRestoredOnClose expects this cleared after close.
        QVERIFY(fx.ctx.headless().minimized);
    }

    // The font menu entries store the size at once, without closing the window.
    void fontSizeAndColourAreStored()
    {
        Fixture fx;
        fx.open("f");
        fx.w.mnuSmallfontClick();
        QCOMPARE(settings::read_setting("Settings", "FfontSiz"), QStringLiteral("8"));
        fx.w.mnuLargefontClick();
        QCOMPARE(settings::read_setting("Settings", "Ffontsiz"), QStringLiteral("12"));
        QCOMPARE(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->font().pointSize(), 12);
        // Word wrap On sets wrapping at the widget's width and unchecks the Off entry.
        fx.w.mnuwordwrapOn1Click();
        QCOMPARE(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->lineWrapMode(),
                 QPlainTextEdit::WidgetWidth);
        QVERIFY(!fx.w.findChild<QAction*>("mnuWordwrapOff1")->isChecked());
    }

    // The zone forecast cut to the county entered, which is stored; the caption names it.
    void countyForecast()
    {
        // For a forecast the county field is shown and the state picker hidden.
        Fixture fx;
        fx.open("f");
        QVERIFY(fx.w.findChild<QLineEdit*>("editCounty")->isVisible());
        QVERIFY(!fx.w.findChild<QComboBox*>("cboState")->isVisible());
        fx.w.findChild<QLineEdit*>("editCounty")->setText("suffolk");
        QTest::mouseClick(fx.w.findChild<QPushButton*>("btnGetit"), Qt::LeftButton);
        // The zone page requested is built from loc_region, MA here, whatever county was typed.
        QCOMPARE(fx.sample.targets().last(), QStringLiteral("/iwin/MA/zone.html"));
        QCOMPARE(fx.w.windowTitle(),
                 QStringLiteral("Skyglass - Text Forecast for SUFFOLK county, MA"));
        // The cut text starts with the newline before the county name and stops before the "$$"
        // marker, so other counties such as MIDDLESEX are left out.
        QVERIFY(fx.text().startsWith("\nSUFFOLK-NORFOLK-")); // from the character before the name
        QVERIFY(fx.text().contains(".TODAY..."));
        QVERIFY(!fx.text().contains("MIDDLESEX"));
        QVERIFY(!fx.text().contains("$$"));
        // The county is stored as typed, in lower case, while the caption shows it in capitals.
        QCOMPARE(settings::read_setting("Settings", "County"), QStringLiteral("suffolk"));
        QCOMPARE(fx.w.findChild<QLabel*>("StatusBar1")->text(),
                 QStringLiteral(" Thank you for using Skyglass..."));
        // A successful cut shows no message.
        QVERIFY(fx.rec.messages().isEmpty());

        // The next opening fills the field from the setting.
        fx.w.close();
        // Clearing the field after close means the value seen on the next opening must come from
        // the stored setting.
        fx.w.findChild<QLineEdit*>("editCounty")->clear();
        // The nowcast kind uses the shortterm page and the same county cut.
        fx.open("n");
        QCOMPARE(fx.w.findChild<QLineEdit*>("editCounty")->text(), QStringLiteral("suffolk"));
        // The btnGetitClick handler is called directly, with the same result as a mouse click on
        // the button.
        fx.w.btnGetitClick();
        QCOMPARE(fx.sample.targets().last(), QStringLiteral("/iwin/MA/shortterm.html"));
        QCOMPARE(fx.w.windowTitle(),
                 QStringLiteral("Skyglass - Text Nowcast for SUFFOLK county, MA"));
        QVERIFY(fx.text().contains(".NOW..."));
    }

    // A place chosen in the location chooser: a forecast on screen follows it; nothing else
    // is fetched.
    void chooserFollowsWithForecast()
    {
        // registerCommands adds the chooser command; with no forecast shown, running it sends no
        // request.
        Fixture fx;
        reports::registerCommands(fx.ctx);
        fx.ctx.commands().run("reports:chooser-xcasts");
        QCOMPARE(fx.sample.server.requests().size(), 0);
        fx.open("f");
        // Opening "f" fetched nothing, so after the region changes the chooser's run makes the
        // only request, for the NY zone page, and the caption names the state only.
        fx.ctx.state.loc_region = "NY";
        fx.ctx.commands().run("reports:chooser-xcasts");
        QCOMPARE(fx.sample.targets(), QStringList{"/iwin/NY/zone.html"});
        QCOMPARE(fx.w.windowTitle(), QStringLiteral("Skyglass - Text Forecast for NY"));
    }

    // A county not on the page shows the state page with a message; a one-character county is
    // no county at all.
    void countyNotCut_data()
    {
        // Only the missing county gives a message; one character and empty give none and are
        // simply not cut.
        QTest::addColumn<QString>("county");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("not found")
            << "Gotham"
            << QStringList{"Sorry, GOTHAM county was not found.  Displaying state zone info..."};
        QTest::newRow("one character") << "S" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }
    void countyNotCut()
    {
        QFETCH(QString, county);
        QFETCH(QStringList, messages);
        Fixture fx;
        fx.open("f");
        fx.w.findChild<QLineEdit*>("editCounty")->setText(county);
        // In every row the whole state page is shown, with both ends of the state in it, and the
        // caption has no county.
        fx.w.btnGetitClick();
        QCOMPARE(fx.rec.messages(), messages);
        QCOMPARE(fx.w.windowTitle(), QStringLiteral("Skyglass - Text Forecast for MA"));
        QVERIFY(fx.text().contains("SUFFOLK"));
        QVERIFY(fx.text().contains("NANTUCKET"));
        // Only a county of more than two characters is kept.
        QCOMPARE(settings::read_setting("Settings", "County"),
                 county.size() > 2 ? county : settings::kAbsent);
    }

    // Without a state code a forecast takes the location from the main window's title; with
    // none there, chain C says so after its request, and chains A and D ask nothing.
    void withoutStateCode()
    {
        // Both region and city are empty, so opening must recover Boston and MA from the fixture's
        // caption.
        Fixture fx;
        fx.ctx.state.loc_region.clear();
        fx.ctx.state.loc_city.clear();
        fx.open("f");
        QCOMPARE(fx.ctx.state.loc_city, QStringLiteral("Boston"));
        QCOMPARE(fx.ctx.state.loc_region, QStringLiteral("MA"));
        fx.w.close();

        // Now the caption has no location either, so the region stays empty after opening.
        fx.ctx.state.loc_region.clear();
        fx.ctx.headless().captionText = "Skyglass";
        fx.open("f");
        QCOMPARE(fx.ctx.state.loc_region, QString());
        fx.w.btnGetitClick();
        // The request is still made, with an empty state segment, and then answered with the
        // no-state message, one beep and empty text.
        QCOMPARE(fx.sample.targets().last(), QStringLiteral("/iwin//zone.html"));
        QCOMPARE(fx.rec.messages(), QStringList{reports::kNoStateMessage});
        QCOMPARE(fx.rec.beeps(), 1);
        QCOMPARE(fx.text(), QString());
        fx.w.close();

        // The warnings kind is set through report_kind and the window shown and activated by hand;
        // no request is sent and the caption ends after "for ".
        const int requests = fx.sample.server.requests().size();
        fx.ctx.state.report_kind = "w";
        fx.w.show();
        fx.w.FormActivate();
        QCOMPARE(fx.rec.messages().last(), reports::kNoLocationMessage);
        QCOMPARE(fx.sample.server.requests().size(), requests);
        QCOMPARE(fx.w.windowTitle(), QStringLiteral("Skyglass - Warnings && Advisories for "));

        // A place outside the US in the title: the message, and the forecast goes on.
        fx.w.close();
        // A caption naming a place outside the US gives the US-only message while the nowcast
        // still opens.
        fx.ctx.state.loc_region.clear();
        fx.ctx.headless().captionText = "Skyglass - London, United Kingdom (O)";
        fx.open("n");
        QCOMPARE(fx.rec.messages().last(), reports::kUsOnlyMessage);
    }

    // Chains A and D: the page as text, or the apology for a missing product.
    void plainReports_data()
    {
        // The row's state is set as loc_region before opening; fixedPitch tells whether the report
        // switches the text area to kFixedsys.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("contains");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("warnings") << "w"
                                  << "MA"
                                  << "/iwin/MA/allwarnings.html"
                                  << "Skyglass - Warnings && Advisories for MA"
                                  << "WINTER STORM WARNING" << false;
        // A state page without warnings yields the apology line in place of any product text.
        QTest::newRow("no warnings")
            << "w"
            << "AZ"
            << "/iwin/AZ/allwarnings.html"
            << "Skyglass - Warnings && Advisories for AZ"
            << " Sorry, this AZ information is not currently available." << false;
        QTest::newRow("public") << "p"
                                << "MA"
                                << "/iwin/MA/public.html"
                                << "Skyglass - Public Information for MA"
                                << "PUBLIC INFORMATION STATEMENT" << false;
        QTest::newRow("hydro") << "h"
                               << "NY"
                               << "/iwin/NY/hydro.html"
                               << "Skyglass - Hydrological data for NY"
                               << "NY" << true;
        // The air pollution target has no state in it, so the row's state does not change the
        // request.
        QTest::newRow("air pollution") << "ap"
                                       << "MA"
                                       << "/oar/oaqps/greenbk/aycl.html"
                                       << "Skyglass - US Air Pollution levels by State"
                                       << "Massachusetts" << true;
    }
    // These kinds fetch as they open, so open waits for the request; the text ends with the end
    // marker, holds no '<' from the page's markup, and Get it stays hidden.
    void plainReports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(QString, target);
        QFETCH(QString, caption);
        QFETCH(QString, contains);
        QFETCH(bool, fixedPitch);
        Fixture fx;
        fx.ctx.state.loc_region = state;
        fx.open(kind);
        QCOMPARE(fx.sample.targets().last(), target);
        QCOMPARE(fx.w.windowTitle(), caption);
        // On failure the whole shown text is printed with the message.
        QVERIFY2(fx.text().contains(contains), qPrintable(fx.text()));
        QVERIFY(fx.text().endsWith("\n--- End of File --"));
        QVERIFY(!fx.text().contains('<'));
        QVERIFY(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->isVisible());
        QVERIFY(!fx.w.findChild<QPushButton*>("btnGetit")->isVisible());
        QCOMPARE(fx.w.fontName() == reports::kFixedsys, fixedPitch);
    }

    // Chain B: link cut, the bulletin cut, the closing lines.
    void bulletin()
    {
        Fixture fx;
        fx.open("ebw");
        QCOMPARE(fx.sample.targets().last(), QStringLiteral("/neis/bulletin/bulletin.html"));
        QCOMPARE(fx.w.windowTitle(),
                 QStringLiteral("Skyglass - Near-Real Time Earthquake Bulletin (World)"));
        QVERIFY(fx.text().startsWith("Current Time: "));
        QVERIFY(fx.text().contains("Explanation of earthquake parameters"));
        QVERIFY(!fx.text().contains("Click on an earthquake below"));
        QVERIFY(!fx.text().contains("http://"));
        QVERIFY(fx.text().endsWith("\n\n--- End of File --\nThanks for using Skyglass..."));
        QCOMPARE(fx.w.fontName(), reports::kFixedsys);
    }

    // A bulletin of 4 MiB of byte 0x80 is shown whole, each byte the euro sign it stands for.
    void bulletinOfHighBytes()
    {
        Fixture fx;
        // Each line is 78 bytes of 0x80 plus CRLF, 80 bytes; 4 << 20 is 4194304, so lines is 52428
        // and the expected euro count 78 × 52428 = 4089384.
        const QByteArray line = QByteArray(78, char(0x80)) + "\r\n";
        const int lines = (4 << 20) / int(line.size());
        const QByteArray page = "<html><body><pre>\r\nCurrent Time: Sat Dec 12 10:30:00 UTC "
                                "2026\r\n\r\n" +
                                line.repeated(lines) +
                                "</pre><p>Click on an earthquake below to see its map.</p>"
                                "<p>Explanation of earthquake parameters.</p></body></html>";
        // Replaces the server's handler for this test only; page and fx are captured by reference
        // and outlive every request made here, while other targets still get the sample pages.
        fx.sample.server.setHandler([&](const QByteArray& target, const QByteArray&) {
            if (target == "/neis/bulletin/bulletin.html")
                return LoopbackHttpServer::Reply::ok(page, true, "text/html");
            return LoopbackHttpServer::Reply::raw(fx.sample.pages.respond(target));
        });
        fx.open("ebw");
        const QString text = fx.text();
        QVERIFY(text.startsWith("Current Time: Sat Dec 12"));
        QCOMPARE(text.count(QChar(0x20AC)), qsizetype(78) * lines);
        // Each CRLF is expected as a single newline between two full runs of euro signs.
        QVERIFY(text.contains(QString(78, QChar(0x20AC)) + "\n" + QString(78, QChar(0x20AC))));
        QVERIFY(text.contains("Explanation of earthquake parameters."));
        QVERIFY(text.endsWith("Thanks for using Skyglass..."));
    }

    // The state picker: filled on activation; "Get it" splits its text; crop weather looks
    // the state's code up and leaves the current location alone.
    void statePicker_data()
    {
        // pick is the item chosen, pickerAfter the picker's text once Get it has run, and target
        // the request expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("pickerAfter");
        QTest::addColumn<QString>("target");
        QTest::newRow("crop weather") << "cw"
                                      << "25-Massachusetts"
                                      << "25,Massachusetts"
                                      << "/weather/cpcurr/ma-crop-weather";
        QTest::newRow("crop weather, two words") << "cw"
                                                 << "36-New York"
                                                 << "36,New York"
                                                 << "/weather/cpcurr/ny-crop-weather";
        QTest::newRow("crop weather, four-letter name") << "cw"
                                                        << "39-Ohio"
                                                        << "39,Ohio"
                                                        << "/weather/cpcurr/oh-crop-weather";
        // Picking None leads to a request built from the current region, TX.
        QTest::newRow("crop weather, None") << "cw"
                                            << "None"
                                            << "No,e"
                                            << "/weather/cpcurr/tx-crop-weather";
        // The census target is kCensusStatePath, then the code and name joined by a comma with the
        // space as %20, then kCensusTables.
        QTest::newRow("census by state")
            << "s1"
            << "36-New York"
            << "36,New York"
            << QString::fromLatin1(reports::kCensusStatePath) + "36,New%20York" +
                   QString::fromLatin1(reports::kCensusTables);
        // Over 256 characters: the last table must not be cut off.
        QTest::newRow("census by state, long name")
            << "s1"
            << "34-New Jersey"
            << "34,New Jersey"
            << QString::fromLatin1(reports::kCensusStatePath) + "34,New%20Jersey" +
                   QString::fromLatin1(reports::kCensusTables);
    }
    // The region is TX so crop weather has a current state to show; the picker is filled on
    // activation, which is why its visibility is awaited.
    void statePicker()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pick);
        QFETCH(QString, pickerAfter);
        QFETCH(QString, target);
        Fixture fx;
        fx.ctx.state.loc_region = "TX";
        fx.open(kind);
        QTRY_VERIFY(fx.w.findChild<QComboBox*>("cboState")->isVisible());
        QVERIFY(!fx.w.findChild<QLineEdit*>("editCounty")->isVisible());
        // 52 entries: None first, then 51 in code-name form ending with Wyoming.
        QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->count(), 52);
        QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->itemText(0), QStringLiteral("None"));
        QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->itemText(9),
                 QStringLiteral("11-District of Columbia"));
        QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->itemText(51),
                 QStringLiteral("56-Wyoming"));
        if (kind == "cw")
            QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->currentText(), QStringLiteral("TX"));
        // findText gives the index of the row's item text, which is then made current.
        fx.w.findChild<QComboBox*>("cboState")
            ->setCurrentIndex(fx.w.findChild<QComboBox*>("cboState")->findText(pick));
        fx.w.btnGetitClick();
        QCOMPARE(fx.w.findChild<QComboBox*>("cboState")->currentText(), pickerAfter);
        QCOMPARE(fx.sample.targets().last(), target);
        // Picking another state leaves the current location at TX.
        QCOMPARE(fx.ctx.state.loc_region, QStringLiteral("TX"));
        QVERIFY(fx.text().endsWith("--- End of File --\nThanks for using Skyglass..."));
        if (kind == "cw")
            QCOMPARE(fx.w.windowTitle(), QStringLiteral("Skyglass - Crop Weather for TX"));
        fx.w.close();
        // Closing clears both crop_state and report_kind.
        QCOMPARE(fx.ctx.state.crop_state, QString());
        QCOMPARE(fx.ctx.state.report_kind, QString());
    }

    // A four-digit zip is refused with a message and no request, and the status bar still gets its
    // closing text; five digits then fetch the tables for that zip.
    void censusByZip()
    {
        Fixture fx;
        fx.open("s2");
        QTRY_VERIFY(fx.w.findChild<QLineEdit*>("txtZip")->isVisible());
        QVERIFY(!fx.w.findChild<QComboBox*>("cboState")->isVisible());
        const int requests = fx.sample.server.requests().size();
        fx.w.findChild<QLineEdit*>("txtZip")->setText("0213");
        fx.w.btnGetitClick();
        QCOMPARE(fx.rec.messages(), QStringList{reports::kInvalidZipMessage});
        QCOMPARE(fx.sample.server.requests().size(), requests);
        QCOMPARE(fx.w.findChild<QLabel*>("StatusBar1")->text(),
                 QStringLiteral(" Thank you for using Skyglass..."));
        fx.w.findChild<QLineEdit*>("txtZip")->setText("02134");
        fx.w.btnGetitClick();
        QVERIFY(fx.sample.targets().last().contains("/SEL=02134/T=P1/"));
        QVERIFY(fx.text().contains("ZIP CODE 02134"));
    }

    // Coming back to an open report from another window fetches it again; coming back from a
    // modal dialog does not.
    void refetchOnReactivation()
    {
        // Opening warnings fetches once; activating another window and coming back fetches a
        // second time.
        Fixture fx;
        fx.open("w");
        QCOMPARE(fx.sample.server.requests().size(), 1);
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        fx.w.activateWindow();
        QTRY_COMPARE(fx.sample.server.requests().size(), 2);

        // A modal dialog child of the window: returning from it must not fetch, and the 50 ms wait
        // gives a fetch time to show before the count is compared.
        QDialog box(&fx.w);
        box.setModal(true);
        box.show();
        box.activateWindow();
        QTRY_VERIFY(box.isActiveWindow());
        box.close();
        fx.w.activateWindow();
        QTRY_VERIFY(fx.w.isActiveWindow());
        QTest::qWait(50);
        QCOMPARE(fx.sample.server.requests().size(), 2);
    }

    // The window's own menus, context menu, picker list and tooltips are no other window:
    // closing them fetches nothing, however they were closed.
    void ownPopupsFetchNothing()
    {
        // Each popup is closed in a different way; none of them may count as leaving the window.
        Fixture fx;
        fx.open("w");
        QTRY_VERIFY(fx.w.isActiveWindow());
        const qsizetype requests = fx.sample.server.requests().size();
        // Focus back in the window, as the desktop gives it back when a popup closes; then the
        // requests made so far.
        const auto settle = [&]() -> qsizetype {
            // settle returns -1 when no wait succeeds, so the following QCOMPARE fails instead of
            // the test hanging.
            if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); })) return -1;
            fx.w.activateWindow();
            if (!QTest::qWaitFor(
                    [&] { return QGuiApplication::focusWindow() == fx.w.windowHandle(); }))
                return -1;
            QTest::qWait(50);
            return fx.sample.server.requests().size();
        };
        QMenuBar* bar = fx.w.menuBar();
        // The centre of the first menu bar entry, the Options menu, used for every click on it
        // below.
        const QPoint optionsEntry = bar->actionGeometry(bar->actions().first()).center();

        // The Options menu, left with Escape.
        QTest::mouseClick(bar, Qt::LeftButton, {}, optionsEntry);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QCOMPARE(settle(), requests);

        // Wordwrap "On" chosen from the keyboard.
        QTest::mouseClick(bar, Qt::LeftButton, {}, optionsEntry);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // W opens the Wordwrap submenu; the wait lasts until that submenu, holding the On action,
        // is the active popup before N chooses On.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_W);
        QTRY_VERIFY(QApplication::activePopupWidget() &&
                    QApplication::activePopupWidget()->actions().contains(
                        fx.w.findChild<QAction*>("mnuwordwrapOn1")));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
        QCOMPARE(settle(), requests);
        QCOMPARE(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->lineWrapMode(),
                 QPlainTextEdit::WidgetWidth);

        // The text area's context menu, left with Escape.
        QTimer::singleShot(100, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
        });
        // A keyboard context-menu request at point (5,5) of the text area's viewport, with the
        // global position mapped from it.
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Keyboard, QPoint(5, 5),
            fx.w.findChild<QPlainTextEdit*>("RichEdit1")->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(fx.w.findChild<QPlainTextEdit*>("RichEdit1")->viewport(),
                                &menuEvent);
        QCOMPARE(settle(), requests);

        // A tooltip shown and gone.
        QToolTip::showText(fx.w.mapToGlobal(QPoint(30, 30)), "tip", &fx.w);
        QTest::qWait(50);
        QToolTip::hideText();
        QCOMPARE(settle(), requests);

        // Another window of the program, and back: the report is fetched again.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        fx.w.activateWindow();
        QTRY_COMPARE(fx.sample.server.requests().size(), requests + 1);
    }

    // Closing restores the text area's font after a fixed-pitch report, even after two of them,
    // and leaves it after forecasts only.
    void fontRestoredOnClose()
    {
        Fixture fx;
        // The font name as designed, taken before any report can change it.
        const QString designed = fx.w.fontName();
        // A forecast leaves the font alone, so close finds it unchanged; the main window's
        // minimized flag is cleared.
        fx.open("f");
        fx.w.btnGetitClick();
        fx.w.close();
        QCOMPARE(fx.w.fontName(), designed);
        QVERIFY(!fx.ctx.headless().minimized);

        // Two fixed-pitch reports in a row while open; the menu's close must still bring back the
        // designed font, and it empties the text.
        fx.open("ap");
        fx.open("h"); // a second fixed-pitch report while the window is open
        QCOMPARE(fx.w.fontName(), reports::kFixedsys);
        fx.w.mnuCloseWindowClick();
        QVERIFY(!fx.w.isVisible());
        QCOMPARE(fx.w.fontName(), designed);
        QCOMPARE(fx.text(), QString());
    }

    void errorOfTheClientIsShown()
    {
        Fixture fx;
        // The iwin endpoint points at a loopback port with nothing listening, so no connection
        // reaches the server and open is told not to wait for one.
        net::Endpoints::instance().set(
            "iwin", QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort()));
        fx.open("p", false);
        // Exactly one error line is logged, naming the failed connection.
        QTRY_COMPARE(fx.rec.log.filter("error: ").size(), 1);
        QVERIFY(fx.rec.log.filter("error: ").first().contains("Connection"));
    }

    void printing()
    {
        Fixture fx;
        fx.open("ebw");
        // The printed lines end with a space line, an empty line and the credit line, and start
        // with the first line of the shown text.
        const QStringList lines = fx.w.printedLines();
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{" ", "", "[Printed from Skyglass (by Brightfold).]"}));
        QCOMPARE(lines.first(), fx.text().split('\n').first());
        QTemporaryDir dir;
        QPrinter printer;
        // Printing to a PDF file in a temporary directory; more than 1000 bytes shows the report
        // was written.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("report.pdf"));
        fx.w.printReport(printer);
        QVERIFY(QFileInfo(dir.filePath("report.pdf")).size() > 1000);
    }

    void htmlForecastOpensTheBrowser()
    {
        Fixture fx;
        UrlCatcher catcher;
        // http addresses go to catcher while the command runs and are handed back to the desktop
        // at once afterwards, so later tests are not affected.
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        reports::registerCommands(fx.ctx);
        fx.ctx.commands().run("report:html");
        QDesktopServices::unsetUrlHandler("http");
        // Exactly one address is opened, the endpoints' web root; the server also gets a request
        // carrying the program's Referer header, and the client's timeout is 120000 ms.
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(net::Endpoints::instance().webRoot())}));
        QVERIFY(fx.sample.server.lastRequest().contains(
            "Referer: Skyglass_by_Brightfold-html_forecast_link\r\n"));
        QCOMPARE(fx.ctx.client().TimeOut, 120000);
    }

    // The report entries open their menus, before entries already there; entries the image
    // catalogue already places are not added twice.
    void menuEntries()
    {
        // The model already holds a Fire Danger entry and a Census Income entry before addMenus
        // runs.
        context::MenuModel m;
        m.addMenu({"&Forecasts"});
        m.addMenu({"&Reports"});
        m.addAction({"&Forecasts", "US Fire Danger/Potential"}, "image:fire");
        m.addAction({"&Reports", "Census Information", "US Median HH Income by State..."},
                    "report:si");
        reports::addMenus(m);
        QStringList forecasts, reports;
        // Forecast entries are compared by their last path part, report entries by their path
        // below the top menu joined with '/', and separators as "-".
        for (const context::MenuEntry& e : m.under({"&Forecasts"}))
            forecasts << (e.separator ? "-" : e.path.last());
        for (const context::MenuEntry& e : m.under({"&Reports"}))
            reports << (e.separator ? "-" : e.path.mid(1).join('/'));
        QCOMPARE(forecasts,
                 (QStringList{"Forecast - &TEXT version", "Forecast - &HTML Version",
                              "&Nowcast - Short term forecast", "US Fire Danger/Potential"}));
        // The report entries come first, then a separator, then the Income entry that was already
        // there.
        QCOMPARE(reports.mid(0, 6),
                 (QStringList{"&Warnings and Advisories (NWS)", "&Public Information (NWS)",
                              "&Special Weather Statements (NWS)", "&Hydrological Data (NWS)", "-",
                              "Census Information/US Median HH Income by State..."}));
        // The Income entry the model already had is not added a second time.
        QCOMPARE(reports.filter("US Median HH Income").size(), 1);
        QVERIFY(reports.contains("USDA Reports/Crop Weather Report by State"));
        // value(0) gives a default entry when none is found, so a missing earthquake entry fails
        // the comparison instead of crashing.
        QCOMPARE(m.under({"&Images", "Current Earthquakes", "Current World Seismicity"})
                     .value(0)
                     .command,
                 QStringLiteral("report:ebw"));
    }
};

// QTEST_MAIN creates the application and runs the test slots; the moc include is needed because
// the Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestForecastWindow)
#include "test_forecast_window.moc"
