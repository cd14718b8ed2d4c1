// The version check and the usage counter in the whole program, offscreen, against servers on
// 127.0.0.1: the check's verdicts and texts from the Help menu, and a counter that is asked once
// per run and never gets in the way of the user's own request, however the maker's server fails.

#include "sample_fixture.h"

#include "app/about.h"
#include "app/form1.h"
#include "app/skyglass_app.h"
#include "context/app_context.h"
#include "locations/catalogue.h"
#include "locations/location_form.h"
#include "locations/presets.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "running_program.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// The path the version check requests from the maker endpoint; every reply in versionCheck is
// registered under it.
const QByteArray kVersionPath = "/assets/skyglassvs.txt";
const QString kCounterTarget = QStringLiteral("/assets/SkyglassCount.txt");

// These build the expected texts word for word as the program writes them; kNoVersion keeps its
// two blanks after the full stop.
QString current(const QString& mine, const QString& latest)
{
    return "Your version is the most current (" + mine + "). The latest version is " + latest + ".";
}
QString older(const QString& mine, const QString& latest)
{
    return "You are using an older version (" + mine + "). The latest version is " + latest + ".";
}
const QString kNoVersion = QStringLiteral("Error retrieving version #.  Please try again later.");

// The whole program, its start-up fetch and refresh stopped.
using Program = RunningProgram;

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the program's notion of now for each test. cleanup also resets the endpoints, so one
    // test's loopback URL never reaches the next.
    void init() { qputenv("SKYGLASS_NOW", "2026-03-14T10:30:00"); }
    void cleanup()
    {
        qunsetenv("SKYGLASS_NOW");
        net::Endpoints::instance().reset();
    }

    void versionCheck_data()
    {
        // The reply is sent byte for byte as given, so the status line, the headers and the body
        // are all under the row's control.
        QTest::addColumn<QByteArray>("reply"); // the whole reply, status line first
        QTest::addColumn<QString>("message");
        const QByteArray ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        QTest::newRow("same") << ok + "Version#1.40.2.6\r\n" << current("1.40.2.6", "1.40.2.6");
        QTest::newRow("last part higher")
            << ok + "Version#1.40.2.7" << older("1.40.2.6", "1.40.2.7");
        QTest::newRow("two-digit part") << ok + "Version#1.40.10.0\r\n"
                                        << older("1.40.2.6", "1.40.10.0");
        // A published version lower than the user's still reports the user as current.
        QTest::newRow("earlier") << ok + "Version#1.39.99.9" << current("1.40.2.6", "1.39.99.9");
        // The marker may follow other lines, and the number ends at the first blank, so " (May)"
        // is not part of it.
        QTest::newRow("marker inside text") << ok + "Skyglass\r\nLatest Version#1.41.0.0 (May)\r\n"
                                            << older("1.40.2.6", "1.41.0.0");
        QTest::newRow("blank before the number") << ok + "Version# 1.41.0.0\r\n"
                                                 << older("1.40.2.6", "1.41.0.0");
        // A leading v is skipped, and a two-part number is compared against the four-part one: 2.0
        // is newer than 1.40.2.6.
        QTest::newRow("v before the number") << ok + "Version#v2.0" << older("1.40.2.6", "2.0");
        // After the blank and the v there are no digits, so the check gives the error text.
        QTest::newRow("blank, no number") << ok + "Version# v\r\n" << kNoVersion;
        QTest::newRow("no marker") << ok + "Skyglass 1.40.2.7\r\n" << kNoVersion;
        QTest::newRow("marker, no version") << ok + "Version#\r\n" << kNoVersion;
        // A status other than 200 gives the error text even when the body carries a valid marker
        // and number.
        QTest::newRow("error page")
            << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nVersion#9.9.9.9") << kNoVersion;
        QTest::newRow("empty reply") << QByteArray() << kNoVersion;
    }
    void versionCheck()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        TestEnv env;
        LoopbackHttpServer maker;
        maker.on(kVersionPath, LoopbackHttpServer::Reply::raw(reply));
        net::Endpoints::instance().set("maker", maker.url(QString()));
        Program p;
        p.f->menuAction("CheckforUpdate1")->trigger();
        // Each trigger makes exactly one plain HTTP/1.0 GET, and that GET carries the program's
        // Referer header.
        QCOMPARE(maker.requests().size(), 1);
        QVERIFY(maker.lastRequest().startsWith("GET " + kVersionPath + " HTTP/1.0\r\n"));
        QVERIFY(maker.lastRequest().contains("\r\nReferer: Skyglass by Brightfold\r\n"));
        // The verdict is the only dialog recorded, and the status bar is back at its idle text
        // once the check ends.
        QCOMPARE(p.rec.log, QStringList{"message: " + message});
        QCOMPARE(p.f->statusPanel1->text(), QString("Thank you for using Skyglass..."));
    }

    // The version the check compares with is the about box's.
    void aboutBoxVersionIsCurrent()
    {
        TestEnv env;
        LoopbackHttpServer maker;
        maker.on(kVersionPath,
                 LoopbackHttpServer::Reply::ok("Version#1.40.2.6", true, "text/plain"));
        net::Endpoints::instance().set("maker", maker.url(QString()));
        Program p;
        QCOMPARE(p.sg.frmAbout()->findChild<QLabel*>("lblCurrVs")->text(), QString("1.40.2.6"));
        p.sg.frmAbout()->findChild<QLabel*>("lblCurrVs")->setText("1.40.10.0");
        p.f->menuAction("CheckforUpdate1")->trigger();
        QCOMPARE(p.rec.messages(), QStringList{current("1.40.10.0", "1.40.2.6")});
    }

    void versionServerRefused()
    {
        TestEnv env;
        net::Endpoints::instance().set("maker",
                                       "http://127.0.0.1:" + QString::number(closedLoopbackPort()));
        Program p;
        p.f->menuAction("CheckforUpdate1")->trigger();
        QCOMPARE(p.rec.log.size(), 1);
        QVERIFY2(p.rec.log.first().startsWith("error: "), qPrintable(p.rec.log.first()));
    }

    // The first conditions request of the run asks for the counter before its page; later
    // requests, from the presets or the chooser, do not.
    void counterOncePerRun()
    {
        TestEnv env;
        // A stored first location gives mnuViewstats0 a place to fetch conditions for.
        settings::write_setting("Locations", "loc0", "Boston, MA");
        SampleBehindLoopback service;
        Program p;
        p.f->menuAction("mnuViewstats0")->trigger();
        p.f->menuAction("mnuViewstats0")->trigger();
        p.f->menuAction("mnuChooseLocation")->trigger();
        auto* chooser = p.ctx().existingWindow<locations::TfrmLocation>();
        QVERIFY(chooser);
        chooser->findChild<QLineEdit*>("txtzipcode")->setText("02134");
        chooser->findChild<QPushButton*>("btnOkay")->click();
        // The counter target comes once and first, even though three conditions requests follow.
        // The zip code typed in the chooser goes into the forecast query.
        QCOMPARE(service.targets(),
                 QStringList({kCounterTarget, "/US/MA/Boston.html", "/US/MA/Boston.html",
                              "/cgi-bin/findweather/getForecast?query=02134"}));
        QVERIFY(
            service.server.requests().first().contains("\r\nReferer: Skyglass by Brightfold\r\n"));
        // The shared state flag is what stops later requests from asking for the counter again.
        QVERIFY(p.ctx().state.counter_done);
        // What every call leaves behind, asked or not.
        QCOMPARE(p.ctx().client().TimeOut, 90000);
        QCOMPARE(p.ctx().client().ReportLevel, 2);
        QVERIFY(p.ctx().client().Body != "Count#1\r\n");
    }

    // The maker's server fails in each way it can: the user's request shows its conditions
    // without a word about the counter, and the counter is not tried again.
    void counterFailureIsSilent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("refused") << "refused";
        QTest::newRow("unknown host") << "unknown";
        QTest::newRow("closes without a reply") << "closes";
        QTest::newRow("reset") << "reset";
    }
    void counterFailureIsSilent()
    {
        QFETCH(QString, how);
        TestEnv env;
        settings::write_setting("Locations", "loc0", "Boston, MA");
        SampleBehindLoopback service;
        LoopbackHttpServer maker;
        // A cut-off status line and header followed by a connection reset. The "closes" row
        // instead sends nothing and closes.
        LoopbackHttpServer::Reply reply =
            LoopbackHttpServer::Reply::raw("HTTP/1.0 200 OK\r\nContent-Len");
        reply.end = LoopbackHttpServer::Reply::End::Reset;
        maker.setFallback(how == "closes" ? LoopbackHttpServer::Reply::raw({}) : reply);
        const QString base = how == "refused"
                                 ? "http://127.0.0.1:" + QString::number(closedLoopbackPort())
                             : how == "unknown" ? QString("http://counter.invalid")
                                                : maker.url(QString());
        net::Endpoints::instance().set("maker", base);
        Program p;
        p.f->menuAction("mnuViewstats0")->trigger();
        QCOMPARE(p.f->windowTitle(), QString("Skyglass - Boston, MA"));
        QVERIFY(!p.f->panel->lblTemp2->text().isEmpty());
        // The log is joined into the failure text, so an unexpected box shows what it said.
        QVERIFY2(p.rec.log.isEmpty(), qPrintable(p.rec.log.join(" | ")));
        QCOMPARE(p.f->statusPanel1->text(), QString("Thank you for using Skyglass..."));

        // Counting connections rather than requests catches a retry even when no full request was
        // ever read.
        const int asked = maker.connectionCount();
        p.f->menuAction("mnuViewstats0")->trigger();
        QCOMPARE(maker.connectionCount(), asked);
        // The sample service sees only the two page requests, because the counter never goes to
        // it.
        QCOMPARE(service.targets(), QStringList({"/US/MA/Boston.html", "/US/MA/Boston.html"}));
        QVERIFY(p.rec.log.isEmpty());
    }

    // A maker's server that never answers holds the first request up for the counter's own
    // time-out and no longer.
    void silentCounterWaitsItsTimeOut()
    {
        TestEnv env;
        settings::write_setting("Locations", "loc0", "Boston, MA");
        SampleBehindLoopback service;
        LoopbackHttpServer maker;
        maker.setFallback(LoopbackHttpServer::Reply::silence());
        net::Endpoints::instance().set("maker", maker.url(QString()));
        Program p;
        QElapsedTimer clock;
        clock.start();
        p.f->menuAction("mnuViewstats0")->trigger();
        // The bounds bracket a counter time-out of about twelve seconds. Under 11.9 s means the
        // wait was cut short, and 16 s or more means the request was held past the counter's own
        // time-out.
        QVERIFY2(clock.elapsed() >= 11900 && clock.elapsed() < 16000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(p.f->windowTitle(), QString("Skyglass - Boston, MA"));
        QVERIFY(p.rec.log.isEmpty());
    }
};

QTEST_MAIN(TestMaintenance)

#include "test_maintenance.moc"
