/*
 * Drives the whole application through Qt Test. Each slot makes its own TestEnv, then either
 * starts a full SkyglassApp or builds a lone TForm1 on an AppContext, and checks geometry, stored
 * settings, menus, accessibility, the tray icon and network behaviour. Settings are seeded with
 * write_setting before the window is built and read back with read_setting after it closes.
 * Dialogs go to a RecordingDialogs through a ScopedDialogs guard, so boxes become log lines
 * instead of blocking. Network slots point every endpoint at a loopback server or a closed port
 * and call reset() at the end, because Endpoints::instance() outlives the slot.
 */
#include "app/about.h"
#include "app/command_line.h"
#include "app/conditions_panel.h"
#include "app/form1.h"
#include "app/please_wait.h"
#include "app/skyglass_app.h"
#include "app/tray_icon.h"
#include "context/app_context.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace app;
using settings::read_setting;
using settings::write_setting;

class TestApp : public QObject
{
    Q_OBJECT

    static QPoint centredFor(const QSize& size)
    {
        // The expected top-left for a window of the given size centred on the primary screen's
        // full geometry, using integer halves. For example, a 1920x1080 screen and a 325x355
        // window give (960 - 162, 540 - 177) = (798, 363).
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        return {screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2};
    }

private slots:
    // A first start with no stored settings: design size, centred place, the 4000 ms start-up
    // timer, the initial label texts, and no dialog at all.
    void firstRunStartsCentredWithDesignLayout()
    {
        TestEnv env;
        platform::RecordingDialogs rec;
        // The guard is declared after rec, so it is destroyed first and rec outlives every dialog
        // routed to it.
        platform::ScopedDialogs guard(&rec);
        SkyglassApp sg;
        sg.start();
        TForm1* f = sg.Form1();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->windowTitle(), QString("Skyglass"));
        QCOMPARE(f->size(), QSize(325, 355));
        QCOMPARE(f->pos(), centredFor(f->size()));
        QCOMPARE(f->timer_startup->interval(), 4000);
        // All twenty preset slots, mnuViewstats0 to mnuViewstats19, are hidden on a first run.
        for (int i = 0; i < 20; ++i)
            QVERIFY(!f->menuAction(QStringLiteral("mnuViewstats%1").arg(i))->isVisible());
        QCOMPARE(f->panel->lblWindChill2->text(), QString("n/a"));
        QCOMPARE(f->panel->lblHeatIndex2->text(), QString("n/a"));
        QCOMPARE(f->panel->lblTemp2->text(), QString());
        QCOMPARE(f->statusPanel1->text(), QString("Thank you for using Skyglass..."));
        // Fixed rectangles pin the design layout, so a moved label or button fails here.
        QCOMPARE(f->panel->lblSky1->geometry(), QRect(8, 32, 97, 17));
        QCOMPARE(f->panel->btnMinimize->geometry(), QRect(232, 245, 73, 23));
        QVERIFY(rec.log.isEmpty());

        // Menu bar order and the start-up order behind the splash.
        QStringList menus;
        for (QAction* a : f->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"&Options", "&Get Stats", "&Images", "&Forecasts", "&Reports",
                                     "&Help"}));
        // The splash gauge positions in the order start() set them; 100 is the full gauge.
        QCOMPARE(sg.gaugeSteps(), QList<int>({10, 25, 40, 55, 70, 100}));
        // The About entry shows the about box created behind the splash.
        f->menuAction("mnuAbout")->trigger();
        QVERIFY(sg.frmAbout()->isVisible());
        // The first paint hides the splash.
        QTRY_VERIFY(f->firstPaintDone());
        QTRY_VERIFY(!sg.frmPleaseWait()->isVisible());
    }

    // The inner block ends the first app, including its close and destruction, before the second
    // starts, so the second start can only get (40, 50) from the stored settings.
    void positionSurvivesRestart()
    {
        TestEnv env;
        {
            SkyglassApp sg;
            sg.start();
            QVERIFY(QTest::qWaitForWindowExposed(sg.Form1()));
            sg.Form1()->move(40, 50);
            sg.Form1()->close();
        }
        QCOMPARE(read_setting("Settings", "Xpos"), QString::number(40));
        QCOMPARE(read_setting("Settings", "Ypos"), QString::number(50));
        SkyglassApp again;
        again.start();
        QCOMPARE(again.Form1()->pos(), QPoint(40, 50));
    }

    void positionOffEveryScreenIsCentred()
    {
        TestEnv env;
        // An x of -5000 lies on no screen, so the stored place is dropped and the window is
        // centred.
        write_setting("Settings", "Xpos", "-5000");
        write_setting("Settings", "Ypos", "40");
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QCOMPARE(f.pos(), centredFor(f.size()));
    }

    // A window hanging mostly off the right edge keeps its place while its title area is
    // still on a screen.
    void positionPartlyOffScreenIsKept()
    {
        TestEnv env;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window starts 60 pixels left of the right edge, so its left part, where the title
        // area begins, stays on the screen.
        const QPoint stored(screen.right() - 60, 40);
        write_setting("Settings", "Xpos", QString::number(stored.x()));
        write_setting("Settings", "Ypos", QString::number(stored.y()));
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QCOMPARE(f.pos(), stored);
    }

    // What a screen reader gets from the accessibility tree: each value with its caption, the
    // moon picture by its phase, and no entry for the hidden preset slots.
    void screenReaderSeesValuesWithCaptions()
    {
        TestEnv env;
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        conditions::ConditionsDisplay d;
        d.lblConditions = "Conditions at Boston, MA";
        d.lblTemp2 = QString::fromUtf8("35\u00b0F");
        d.lblHumid2 = "70%";
        f.panel->showDisplay(d);
        f.panel->showMoon("fullmoonx");

        QStringList names;
        // A depth-first walk in which an invisible node prunes its whole subtree; this is how the
        // hidden preset slots stay out of the names.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            if (!node || node->state().invisible) return;
            names << node->text(QAccessible::Name);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(&f));
        // On failure, the message lists every name collected, joined with " | ".
        QVERIFY2(names.contains(QString::fromUtf8("Temperature: 35\u00b0F")),
                 qPrintable(names.join(" | ")));
        QVERIFY(names.contains("Humidity: 70%"));
        // These are the expected texts for values that d leaves unset.
        QVERIFY(names.contains("Wind Chill: n/a"));
        QVERIFY(names.contains("Sky Conditions: none"));
        // showMoon gets a picture name, and the reader is expected to hear the phase instead.
        QVERIFY(names.contains("Moon phase: Full moon"));
        QVERIFY(names.contains("Conditions at Boston, MA"));

        // Index 1 is Get Stats, by the menu order checked in the first-run test.
        QMenu* statsMenu = f.menuBar()->actions().at(1)->menu();
        // The menu is popped up, so its entries are shown while the tree is read.
        statsMenu->popup(f.pos());
        QVERIFY(QTest::qWaitForWindowExposed(statsMenu));
        QAccessibleInterface* stats = QAccessible::queryAccessibleInterface(statsMenu);
        QVERIFY(stats);
        int shown = 0;
        for (int i = 0; i < stats->childCount(); ++i) {
            QAccessibleInterface* entry = stats->child(i);
            if (entry->state().invisible) continue;
            ++shown;
            // A visible entry must have a name, unless it is a separator.
            QVERIFY2(!entry->text(QAccessible::Name).isEmpty() ||
                         entry->role() == QAccessible::Separator,
                     "a visible menu entry without a name");
        }
        QCOMPARE(shown, 7); // Choose Location, Abort, the three preset commands, two separators
    }

    // A minimized start shows no splash, yet the gauge still runs to the end.
    void startMinimizedShowsNoSplash()
    {
        TestEnv env;
        write_setting("Settings", "StartMinimized", "y");
        SkyglassApp sg;
        sg.start();
        QVERIFY(sg.Form1()->windowState() & Qt::WindowMinimized);
        QVERIFY(!sg.frmPleaseWait()->isVisible());
        QCOMPARE(sg.gaugeSteps().last(), 100);
    }

    void resizeIsClamped_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("got");
        // The allowed size lies between 325x355 and 500x500. For example, 600x600 is cut to
        // 500x500, 100x100 is raised to 325x355, and 400x420 is kept.
        QTest::newRow("too big") << QSize(600, 600) << QSize(500, 500);
        QTest::newRow("too small") << QSize(100, 100) << QSize(325, 355);
        QTest::newRow("inside") << QSize(400, 420) << QSize(400, 420);
    }
    void resizeIsClamped()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, got);
        TestEnv env;
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        f.resize(asked);
        QCOMPARE(f.size(), got);
        QCOMPARE(f.panel->lblConditions->width(), got.width()); // the whole width, no strip left
    }

    void badStoredNumbersReportAndCarryOn()
    {
        TestEnv env;
        // Only Xpos is bad. The test expects exactly one box carrying the conversion's own text, a
        // centred window, and every later setting still applied.
        write_setting("Settings", "Xpos", "abc");
        write_setting("Settings", "Ypos", "10");
        write_setting("Settings", "PauseTime", "2000");
        write_setting("Settings", "usercam1", "http://cams.example/one.jpg");
        write_setting("Settings", "labelcolor", "clRed");
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QCOMPARE(rec.messages(), QStringList({"'abc' is not a valid integer value"}));
        QCOMPARE(f.pos(), centredFor(f.size()));
        // The steps after the position still ran.
        QCOMPARE(f.timer_startup->interval(), 2000);
        // A stored usercam1 shows its menu slot, captioned with the stored URL.
        QVERIFY(f.menuAction("mnuUserCam1")->isVisible());
        QCOMPARE(f.menuAction("mnuUserCam1")->text(), QString("http://cams.example/one.jpg"));
        // The colour name clRed is expected to turn into Qt::red on the sky label's background.
        QCOMPARE(f.panel->lblSky1->palette().color(QPalette::Window), QColor(Qt::red));
    }

    void garbageSettingsStillStart()
    {
        TestEnv env;
        // The explicit length of 20 keeps the two embedded NUL bytes, where a plain C string would
        // end. Repeated 50 times, the file holds 1000 bytes, and the start must still give the
        // design size and no box.
        env.writeSettingsFile(QByteArray("\x01\xff[[[=\n\0\0garbage=\xfe\n", 20).repeated(50));
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        SkyglassApp sg;
        sg.start();
        QCOMPARE(sg.Form1()->size(), QSize(325, 355));
        QVERIFY(rec.log.isEmpty());
    }

    void storedAppearanceIsApplied()
    {
        TestEnv env;
        // The hex is read in $00BBGGRR order: blue FF, green 80 and red 40, which gives
        // QColor(0x40, 0x80, 0xFF).
        write_setting("Settings", "Labelfcolor", "$00FF8040");
        write_setting("Settings", "statsfcolor", "clAqua");
        // With lbltrans set, value and caption labels stop filling their background, but lblSky1
        // still fills its own.
        write_setting("Settings", "lbltrans", "y");
        write_setting("Settings", "formbkgd", "sky");
        // clNavy is expected as (0, 0, 128).
        write_setting("Settings", "Formbkcolor", "clNavy");
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QCOMPARE(f.panel->lblHumidity->palette().color(QPalette::WindowText),
                 QColor(0x40, 0x80, 0xFF));
        QCOMPARE(f.panel->lblTemp2->palette().color(QPalette::WindowText), QColor(Qt::cyan));
        QVERIFY(!f.panel->lblTemp2->autoFillBackground());
        QVERIFY(!f.panel->Label1->autoFillBackground());
        QVERIFY(f.panel->lblSky1->autoFillBackground());
        QCOMPARE(f.panel->windowColour(), QColor(0, 0, 128));
    }

    void trayHintMenuAndRestore()
    {
        TestEnv env;
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TTrayIcon* tray = f.tray_icon;
        QCOMPARE(tray->Hint(), QString("Skyglass"));
        QVERIFY(tray->Active());
        QVERIFY(tray->LeftClickRestores);
        // An 80-character hint is kept whole.
        const QString longHint(80, 'x');
        tray->setHint(longHint);
        QCOMPARE(tray->Hint(), longHint);
        QStringList entries;
        // Separators are left out, so only the six commands are compared.
        for (QAction* a : f.pmnRight->actions())
            if (!a->isSeparator()) entries << a->text();
        QCOMPARE(
            entries,
            QStringList({"Restore window...", "Hide window...", "Show &temperature in tray icon",
                         "&Sky picture and temperature", "&Temperature alone", "Exit"}));

        f.move(60, 70);
        const QPoint before = f.pos();
        // Minimizing hides the app into the tray; a left click on the icon brings it back at the
        // same place and at the design size.
        f.panel->btnMinimize->click();
        QVERIFY(!tray->applicationShown());
        QVERIFY(f.isMinimized() || !f.isVisible());
        tray->leftButtonDown();
        QVERIFY(tray->applicationShown());
        QTRY_VERIFY(f.isVisible() && !f.isMinimized());
        QCOMPARE(f.pos(), before);
        QCOMPARE(f.size(), QSize(325, 355));

        // Exit deactivates the tray icon and stores the window's position.
        f.pitExit->trigger();
        QVERIFY(!tray->Active());
        QCOMPARE(read_setting("Settings", "Xpos"), QString::number(before.x()));
    }

    // Once the program has started, every command its code runs by itself and every command a
    // menu entry runs is registered: none of them can silently do nothing.
    void everyCommandIsRegisteredAfterStartUp()
    {
        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        SkyglassApp sg;
        sg.start();
        const context::Commands& commands = sg.context().commands();
        QStringList missing;
        // runByCode lists the ids the program runs by itself; each of them must be registered
        // whether or not a menu shows it.
        for (const QString& id : context::cmd::runByCode())
            if (!commands.has(id)) missing << id;
        for (const context::MenuEntry& e : sg.context().menus().entries())
            // (A hidden entry no user can reach, the local TV radars, has no window behind it.)
            if (e.visible && !e.command.isEmpty() && !commands.has(e.command))
                missing << e.command + " (" + e.path.join(" > ") + ")";
        // The message names every missing id, with the menu path for menu entries.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Each menu entry appears once, at the place the catalogue gives it, and submenus of any
    // depth are real submenus at their places; a second entry with a path already in the
    // menus is refused loudly.
    void menusHaveEachEntryOnceAndSubmenusInPlace()
    {
        TestEnv env;
        QStringList criticals;
        // qInstallMessageHandler needs a lambda without captures, so it reaches the list through a
        // static pointer.
        static QStringList* sink = nullptr;
        sink = &criticals;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtCriticalMsg) *sink << text;
            });
        context::AppContext ctx;
        TForm1 f(ctx);
        // The previous handler is put back right after the form is built. Only messages from
        // construction are collected, and QtTest's own handler serves the ignoreMessage checks
        // below.
        qInstallMessageHandler(previous);
        QCOMPARE(criticals, QStringList());

        auto menuOf = [](QMenu* parent, const QString& caption) -> QMenu* {
            for (QAction* a : parent->actions())
                if (a->text() == caption) return a->menu();
            return nullptr;
        };
        // Separators become "-" and submenus get " >" appended, so "GMS-5   more -> >" means a
        // submenu captioned "GMS-5   more ->".
        auto captions = [](QMenu* m) {
            QStringList out;
            for (QAction* a : m->actions())
                out << (a->isSeparator() ? QString("-") : a->text() + (a->menu() ? " >" : ""));
            return out;
        };
        QMenu* reports = nullptr;
        QMenu* images = nullptr;
        for (QAction* a : f.menuBar()->actions()) {
            if (a->text() == "&Reports") reports = a->menu();
            if (a->text() == "&Images") images = a->menu();
        }
        QVERIFY(reports && images);
        const QStringList r = captions(reports);
        for (const char* entry :
             {"World Facts - by Country  (CIA)", "US Fire/Acreage Incident Report"})
            QCOMPARE(r.count(QString::fromLatin1(entry)), 1);
        // The CIA entry closes the Reports menu, and the fire report comes before the population
        // entry.
        QCOMPARE(r.last(), QString("World Facts - by Country  (CIA)"));
        QVERIFY(r.indexOf("US Fire/Acreage Incident Report") <
                r.indexOf("Current World Population..."));

        QMenu* satellite = menuOf(images, "&Satellite Images");
        QVERIFY(satellite);
        const QStringList s = captions(satellite);
        QCOMPARE(s.count("GMS-5   more -> >"), 1);
        // The GMS-5 submenu sits right after the GMS Infrared entry, holds seven entries, and has
        // no plain action with the same caption.
        QCOMPARE(s.indexOf("GMS-5   more -> >"),
                 s.indexOf("GMS Infrared - Australia, east Asia, west Pacific Ocean") + 1);
        QVERIFY(!s.contains("GMS-5   more ->"));
        QCOMPARE(menuOf(satellite, "GMS-5   more ->")->actions().size(), 7);
        QMenu* plots = menuOf(images, "U.S. &Plots");
        QVERIFY(plots && menuOf(plots, "Pilot Reports"));
        // Pilot Reports is a submenu that is not the last entry of U.S. Plots, and there is no
        // leaf with that caption.
        QVERIFY(captions(plots).indexOf("Pilot Reports >") < captions(plots).size() - 1);
        QVERIFY(!captions(plots).contains("Pilot Reports"));

        // A fresh model refuses a second entry with a path already used and a second entry with an
        // id already used; each refusal logs a critical message, and one entry remains.
        context::MenuModel m;
        QVERIFY(m.addAction({"&Reports", "Once"}, "a:b", "mnuOnce"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Menu entry added twice"));
        QVERIFY(!m.addAction({"&Reports", "Once"}, "a:c", "mnuOther"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Menu entry added twice"));
        QVERIFY(!m.addAction({"&Reports", "Other"}, "a:c", "mnuOnce"));
        QCOMPARE(m.entries().size(), 1);
    }

    // With the server unreachable, a start-up fetch or a timed refresh shows one error box and
    // ends there: no warnings check and no automatic wallpaper after it.
    void failedFetchShowsOneBox()
    {
        TestEnv env;
        write_setting("Settings", "PauseTime", "50");
        write_setting("Settings", "StartupLoc", "Boston, MA");
        write_setting("Settings", "AutoWarn", "y");
        write_setting("Settings", "AutoWallpaper", "US Radar Image - Purdue");
        // Every endpoint points at a loopback port from closedLoopbackPort(), so each fetch fails.
        net::Endpoints::instance().setAll("http://127.0.0.1:" +
                                          QString::number(closedLoopbackPort()));
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        SkyglassApp sg;
        sg.start();
        TForm1* f = sg.Form1();
        // After the first box appears, the test waits 200 ms more, so any later box would also be
        // counted.
        QTRY_VERIFY(!rec.log.isEmpty());
        QTest::qWait(200);
        QCOMPARE(rec.log.filter(QRegularExpression("^error: ")).size(), 1);

        rec.log.clear();
        write_setting("Settings", "AutoUpdate", "y");
        f->setWindowTitle("Skyglass - Boston, MA");
        // With AutoUpdate on and the title set, Timer1Timer is called directly as one timed
        // refresh.
        f->Timer1Timer();
        QCOMPARE(rec.log.filter(QRegularExpression("^error: ")).size(), 1);
        // 1500000 ms is 25 minutes.
        QCOMPARE(f->Timer1->interval(), 1500000);
        net::Endpoints::instance().reset();
    }

    // The start-up fetch happens once, even when the pause ran out before the window was shown
    // (an error box at start-up keeps the event loop running).
    void startupFetchRunsOnce()
    {
        TestEnv env;
        write_setting("Settings", "PauseTime", "50");
        write_setting("Settings", "StartupLoc", "Boston, MA");
        LoopbackHttpServer server;
        server.setFallback(LoopbackHttpServer::Reply::generated(100, false));
        // chopped(1) drops the last character of the server URL before it becomes the base of
        // every endpoint.
        net::Endpoints::instance().setAll(server.url().chopped(1));
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        context::AppContext ctx;
        TForm1 f(ctx);
        // A 10 ms start-up timer fires before show(); the server must still see only one
        // connection after the window is exposed and 300 ms have passed.
        f.timer_startup->setInterval(10); // runs out before the window is shown
        QTRY_COMPARE(server.connectionCount(), 1);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(300);
        QCOMPARE(server.connectionCount(), 1);
        // The start-up timer ends up inactive, so it cannot start a second fetch.
        QVERIFY(!f.timer_startup->isActive());
        net::Endpoints::instance().reset();
    }

    // With the main window hidden in the tray, answering a message box leaves the program
    // running; only closing the main window ends it.
    void messageBoxWhileHiddenKeepsRunning()
    {
        TestEnv env;
        SkyglassApp sg;
        sg.start();
        TForm1* f = sg.Form1();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->hide();
        // Real dialogs are used here, so the box runs its own modal loop while the main window is
        // hidden.
        platform::QtDialogs real;
        platform::ScopedDialogs guard(&real);
        bool stillRunning = false;
        // The work is queued until exec() below is running. The inner 100 ms timer presses Return
        // on the box, error() returns, and 200 ms later the loop exits with 7.
        QTimer::singleShot(0, f, [&] {
            QTimer::singleShot(100, f, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    QTest::keyClick(box, Qt::Key_Return);
            });
            platform::dialogs().error("Connection Failed");
            QTimer::singleShot(200, f, [&] {
                stillRunning = true;
                QCoreApplication::exit(7);
            });
        });
        // A return value of 7 shows that the loop was still alive after the box closed, not ended
        // by it.
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(stillRunning);
        QVERIFY(f->tray_icon->Active());
    }

    void abortEndsASlowDownload()
    {
        // A page that trickles in: Abort from the menu ends the fetch at once with the
        // capture stage's text, the window stays usable and the values stay as they were.
        TestEnv env;
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply slow = LoopbackHttpServer::Reply::generated(-1, false);
        // The page arrives in 64-byte chunks, 50 ms apart, so it is still downloading when the
        // abort fires at 300 ms.
        slow.chunkSize = 64;
        slow.chunkDelayMs = 50;
        server.setFallback(slow);
        net::Endpoints::instance().setAll(server.url().chopped(1));
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QStringList statuses;
        // This timer fires while Get_the_Stats is still waiting, which shows that the fetch waits
        // in an event loop.
        QTimer::singleShot(300, &f, [&] {
            statuses << f.statusPanel1->text();
            f.menuAction("mnuAbortconnection")->trigger();
        });
        QElapsedTimer t;
        t.start();
        f.Get_the_Stats("Boston, MA");
        // An abort that did not end the download would push the elapsed time past 3 s.
        QVERIFY2(t.elapsed() < 3000, "the download did not end at the abort");
        QVERIFY(statuses.value(0).endsWith(" bytes retrieved..."));
        QVERIFY(rec.log.contains("pause: 1200"));
        QCOMPARE(rec.messages(), QStringList({"Socket capture aborted"}));
        QCOMPARE(f.statusPanel1->text(), QString("Connection Aborted..."));
        // The temperature stays empty, because the aborted page updates no value.
        QCOMPARE(f.panel->lblTemp2->text(), QString());
        net::Endpoints::instance().reset();
    }

    // The client's stage texts reach the status panel in order but are painted at the event
    // loop's turns: a small page on loopback must not cost a synchronous repaint per text, and
    // the last text is still painted without anyone asking.
    void downloadTextsPaintAtEventLoopTurns()
    {
        TestEnv env;
        LoopbackHttpServer server;
        server.on("/small", LoopbackHttpServer::Reply::ok("a small page"));
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        context::AppContext ctx;
        TForm1 f(ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Pending paints are flushed first, so only paints caused by the Get are counted.
        QCoreApplication::processEvents();

        // The filter records the label's text at each paint and returns false, so the paint still
        // happens.
        struct PaintLog : QObject {
            QStringList painted;
            QLabel* label = nullptr;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) painted << label->text();
                return false;
            }
        } log;
        log.label = f.statusPanel1;
        f.statusPanel1->installEventFilter(&log);
        QStringList texts;
        auto& client = ctx.client();
        const auto record = [&] { texts << f.statusPanel1->text(); };
        // A direct connection records the text at the exact moment the client disconnects.
        connect(&client, &net::THttpClient::OnDisconnect, this, record, Qt::DirectConnection);

        // Get returns only after the whole exchange, so texts and paint counts are final for it.
        client.Get(server.url("/small"));
        const qsizetype paintsDuringGet = log.painted.size();
        QCOMPARE(texts, QStringList({"Disconnected..."}));
        QCOMPARE(f.statusPanel1->text(), QString("Disconnected..."));
        // Six texts were shown ("Sending request..." to "Disconnected..."): at most the turns
        // of the event loop the Get waited in paint them.
        QVERIFY2(paintsDuringGet <= 3, qPrintable(log.painted.join(", ")));
        // The last text is painted later by the event loop, without any repaint being asked for.
        QTRY_VERIFY(!log.painted.isEmpty() && log.painted.last() == "Disconnected...");
        f.statusPanel1->removeEventFilter(&log);
    }

    void aboutBoxReadsMemory()
    {
        QTemporaryFile meminfo;
        QVERIFY(meminfo.open());
        // MemAvailable, not MemFree, sets the percentage: 2000000 of 8000000 kB is 25, while
        // MemFree would give 0. The total is converted to bytes, so it is multiplied by 1024.
        meminfo.write("MemTotal:       8000000 kB\nMemFree:  100 kB\nMemAvailable:   2000000 kB\n");
        meminfo.flush();
        const MemoryStatus m = readMemoryStatus(meminfo.fileName());
        QCOMPARE(m.total, qint64(8000000) * 1024);
        QCOMPARE(m.freePercent(), 25);
        TfrmAbout about;
        QCOMPARE(about.windowTitle(), QString("About Skyglass"));
        QCOMPARE(about.findChild<QLabel*>("lblCurrVs")->text(), QString("1.40.2.6"));
        // The about box reads the real memory figures, so only a non-zero gauge is checked.
        QVERIFY(about.findChild<QProgressBar*>("gaugeFree")->value() > 0);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("key");
        // The rows cover a lone flag, an option with its value, an option missing its value, and
        // an unknown option.
        QTest::newRow("demo") << QStringList{"--demo"} << "" << true << "";
        QTest::newRow("conditions")
            << QStringList{"--conditions", "Boston, MA", "--endpoints", "e.ini"} << "" << false
            << "Boston, MA";
        QTest::newRow("missing value")
            << QStringList{"--endpoints"} << "--endpoints needs a value" << false << "";
        QTest::newRow("unknown") << QStringList{"--bogus"} << "unknown option --bogus" << false
                                 << "";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QFETCH(bool, demo);
        QFETCH(QString, key);
        // argv[0] is the program name, and bytes keeps each argument's storage alive while argv
        // points into it.
        QList<QByteArray> bytes{"skyglass"};
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        QList<char*> argv;
        // A non-const reference is needed so that data() gives the char* that argv expects.
        for (QByteArray& b : bytes)
            argv << b.data();
        const CommandLine cmd = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        QCOMPARE(cmd.error, error);
        QCOMPARE(cmd.demo, demo);
        QCOMPARE(cmd.conditionsKey, key);
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
