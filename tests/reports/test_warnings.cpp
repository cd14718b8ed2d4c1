// The severe-weather warnings check from the real main window, offscreen: after the timed
// refresh and after the start-up fetch, against the sample service's warnings pages (a warning
// minutes old, one hours old, none), a page without the year, a time field that is no number,
// and a place outside the US. Also a report menu entry of the main window end to end.

#include "app/form1.h"
#include "app/main_menus.h"
#include "app/tray_icon.h"
#include "context/app_context.h"
#include "platform/dialogs.h"
#include "reports/report_window.h"
#include "reports/reports.h"
#include "reports/warnings.h"
#include "sample_fixture.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QLabel>
#include <QtTest>

using app::TForm1;
using settings::write_setting;

class TestWarnings : public QObject
{
    Q_OBJECT

    struct Window {
        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard{&rec};
        SampleBehindLoopback sample;
        context::AppContext ctx;
        TForm1 f{ctx};
        Window()
        {
            reports::registerCommands(ctx);
            f.timer_startup->stop();
            f.Timer1->stop();
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            write_setting("Settings", "AutoUpdate", "y");
            write_setting("Settings", "AutoWarn", "y");
        }
        // The timed refresh of the place in the caption.
        void refresh(const QString& key)
        {
            f.setWindowTitle("Skyglass - " + key);
            f.Timer1Timer();
        }
        QStringList warningsTargets() const { return sample.targets().filter("allwarnings"); }
    };

private slots:
    void init() { qputenv("SKYGLASS_NOW", "2026-12-12T10:30:00"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    // A warning six minutes old raises the alert: two beeps, the warning picture, the status
    // text and a desktop notification naming the state and the time.
    void freshWarningAfterRefresh()
    {
        Window w;
        w.refresh("Boston, MA");
        QCOMPARE(w.warningsTargets(), QStringList{"/iwin/MA/allwarnings.html"});
        QCOMPARE(w.f.statusPanel1->text(), reports::kWarningText);
        QCOMPARE(w.rec.beeps(), 2);
        QCOMPARE(w.f.tray_icon->lastMessage(),
                 QStringLiteral(
                     "Skyglass - WEATHER WARNING!\nA weather warning for MA was issued at 10:24."));
        QVERIFY(w.f.tray_icon->Active());
        // The county cut also wrote into the hidden forecast window.
        reports::TfrmForecast* forecast = w.ctx.existingWindow<reports::TfrmForecast>();
        QVERIFY(forecast);
        QVERIFY(!forecast->isVisible());
        QCOMPARE(forecast->windowTitle(), QStringLiteral("Skyglass - Text Forecast for MA"));
        QVERIFY(forecast->text().contains("WINTER STORM WARNING"));
    }

    void noAlert_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("status");
        // Issued 3 h 40 min before now.
        QTest::newRow("old warning") << "Dallas, TX"
                                     << "2026-12-12T10:30:00" << QStringList{"pause: 1100"}
                                     << "Thanks for using Skyglass...";
        QTest::newRow("no warnings")
            << "Phoenix, AZ"
            << "2026-12-12T10:30:00" << QStringList() << "Thanks for using Skyglass...";
    }
    void noAlert()
    {
        QFETCH(QString, key);
        QFETCH(QString, now);
        QFETCH(QStringList, log);
        QFETCH(QString, status);
        qputenv("SKYGLASS_NOW", now.toLatin1());
        Window w;
        w.refresh(key);
        QCOMPARE(w.warningsTargets().size(), 1);
        QCOMPARE(w.rec.log, log);
        QCOMPARE(w.f.statusPanel1->text(), status);
        QCOMPARE(w.f.tray_icon->lastMessage(), QString());
    }

    // The start-up fetch checks when AutoWarn is "y", and only then.
    void startupCheck()
    {
        for (const bool on : {false, true}) {
            Window w;
            write_setting("Settings", "StartupLoc", "Boston, MA");
            write_setting("Settings", "AutoWarn", on ? "y" : "");
            w.f.get_startup_wstats();
            QCOMPARE(w.warningsTargets().size(), on ? 1 : 0);
            QCOMPARE(w.f.statusPanel1->text() == reports::kWarningText, on);
        }
    }

    // Outside the US nothing is requested; with AutoWarn off neither.
    void nothingRequested()
    {
        Window w;
        w.refresh("Paris, France (O)");
        QCOMPARE(w.warningsTargets(), QStringList());
        write_setting("Settings", "AutoWarn", "n");
        w.refresh("Boston, MA");
        QCOMPARE(w.warningsTargets(), QStringList());
    }

    // The main window's menu entry opens the forecast window with its report; closing the
    // report brings the main window back.
    void menuEntryOpensTheReport()
    {
        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard{&rec};
        SampleBehindLoopback sample;
        context::AppContext ctx;
        app::addLeadingMenus(ctx.menus());
        reports::addMenus(ctx.menus());
        app::addHelpMenu(ctx.menus());
        reports::registerCommands(ctx);
        TForm1 f{ctx};
        f.timer_startup->stop();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ctx.state.loc_region = "MA";
        QAction* entry = f.menuAction("mnuReport_w");
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("&Warnings and Advisories (NWS)"));
        entry->trigger();
        reports::TfrmForecast* forecast = ctx.existingWindow<reports::TfrmForecast>();
        QVERIFY(forecast);
        QTRY_VERIFY(forecast->isVisible());
        QTRY_COMPARE(sample.targets(), QStringList{"/iwin/MA/allwarnings.html"});
        QTRY_VERIFY(forecast->text().contains("WINTER STORM WARNING"));
        QTRY_VERIFY(f.isMinimized());
        forecast->close();
        QTRY_VERIFY(!f.isMinimized());
        QCOMPARE(ctx.state.report_kind, QString());
    }

    // Pages the check cannot read a time from.
    void unreadablePages_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("status");
        const QByteArray head =
            "<html><pre>WWUS41 KBOX\r\nWINTER STORM WARNING\r\nNATIONAL WEATHER SERVICE BOSTON\r\n";
        const QByteArray tail =
            "\r\n\r\nMAZ015-016-122200-\r\nSUFFOLK-NORFOLK-\r\nHEAVY SNOW. TRAVEL WILL BE "
            "VERY DIFFICULT. STAY OFF THE ROADS IF YOU CAN.\r\n$$\r\n</pre></html>";
        QTest::newRow("no year") << head + "1015 AM EST SAT DEC 12 1998" + tail
                                 << QStringList{"beep", "pause: 3000"} << reports::kNoYearText;
        QTest::newRow("time no number") << head + "X1Z AM EST SAT DEC 12 2026" + tail
                                        << QStringList{"error: 'X1Z' is not a valid integer value"}
                                        << "Parsing Warning data...";
    }
    void unreadablePages()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, log);
        QFETCH(QString, status);
        Window w;
        LoopbackHttpServer nws;
        nws.on("/iwin/MA/allwarnings.html", LoopbackHttpServer::Reply::ok(page));
        net::Endpoints::instance().set("iwin", nws.url().chopped(1));
        w.refresh("Boston, MA");
        QCOMPARE(nws.requests().size(), 1);
        QCOMPARE(w.rec.log, log);
        QCOMPARE(w.f.statusPanel1->text(), status);
    }
};

QTEST_MAIN(TestWarnings)
#include "test_warnings.moc"
