// The conditions request in the real main window, offscreen, against the sample service's pages
// on 127.0.0.1: the page paths of each key form, remove mode, a missing page, the start-up fetch
// and the timed refresh, a preset click end to end and a refused connection.

#include "app/form1.h"
#include "app/tray_icon.h"
#include "conditions/moon_phase.h"
#include "context/app_context.h"
#include "locations/presets.h"
#include "net/http_client.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "sample_fixture.h"
#include "sample_service.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using app::TForm1;
using conditions::RequestOutcome;
using settings::write_setting;

namespace
{

const QString kThankYou = QStringLiteral("Thank you for using Skyglass...");

// The value labels and the caption, to see that nothing changed.
QStringList shown(const TForm1& f)
{
    QStringList texts{f.windowTitle(), f.panel->lblConditions->text()};
    for (const QLabel* l : f.panel->valueLabels())
        texts << l->text();
    return texts;
}

QString visibleMoon(const TForm1& f)
{
    QString key;
    for (const QLabel* picture : f.panel->moonPictures)
        if (picture->isVisible()) key += picture->objectName();
    return key;
}

// Every endpoint at one base address for the lifetime of the object.
struct EndpointsAt {
    explicit EndpointsAt(const QString& base) { net::Endpoints::instance().setAll(base); }
    ~EndpointsAt() { net::Endpoints::instance().reset(); }
};

} // namespace

class TestRequestWindow : public QObject
{
    Q_OBJECT

    struct Window {
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard{&rec};
        context::AppContext ctx;
        TForm1 f{ctx};
        Window()
        {
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
        }
    };

private slots:
    void init() { qputenv("SKYGLASS_NOW", "2026-03-14T10:30:00"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    void keyFormsFetchTheirPaths_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::newRow("US code") << "Boston, MA"
                                 << "/US/MA/Boston.html";
        QTest::newRow("US state name") << "New York, New York"
                                       << "/US/NY/New_York.html";
        QTest::newRow("postal code") << "02134, Boston"
                                     << "/cgi-bin/findweather/getForecast?query=02134";
        QTest::newRow("outside the US") << "Paris, France (O)"
                                        << "/global/stations/07150.html";
        QTest::newRow("outside, _ for blanks") << "Rio_De_Janeiro, Brazil (O)"
                                               << "/global/stations/83755.html";
    }
    void keyFormsFetchTheirPaths()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        TestEnv env;
        SampleBehindLoopback service;
        Window w;
        QCOMPARE(w.f.Get_the_Stats(key), RequestOutcome::Shown);
        QCOMPARE(service.targets(), QStringList{path});
        QVERIFY(service.server.lastRequest().contains("\r\nReferer: Skyglass_by_Brightfold\r\n"));
        QCOMPARE(w.f.windowTitle(), "Skyglass - " + key);
        QVERIFY(!w.f.panel->lblsky2->text().isEmpty());
        QCOMPARE(w.f.statusPanel1->text(), kThankYou);
    }

    // A settings file the program cannot read (mode 000, an ordinary user) comes out of a
    // whole run (start, a fetch that stores a preset, the close that stores the position)
    // byte for byte as it was, and the user is told once. Root reads any file, so as root the
    // run happens in a child that drops to an ordinary user first.
    void unreadableSettingsSurviveARun()
    {
        TestEnv env;
        write_setting("Settings", "StartupLoc", "None");
        write_setting("Locations", "loc0", "Paris, France (O)");
        const QString file = env.settingsFile();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        f.close();
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        if (::geteuid() == 0)
            for (QDir d(QFileInfo(file).path()); d.path().startsWith(env.root()); d.cdUp())
                ::chmod(QFile::encodeName(d.path()).constData(), 0777);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
            int code = 0;
            {
                SampleBehindLoopback service;
                Window w;
                if (w.f.Get_the_Stats("Boston, MA") != RequestOutcome::Shown) code = 11;
                w.f.move(40, 50);
                w.f.close();
                if (w.rec.messages().filter("cannot update its settings file").size() != 1)
                    code = 12;
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0); // fetched and shown; told once
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original);
    }

    // The catalogue spells the city "Rio De Janeiro"; the key's "_" are read as blanks and the
    // exact comparison finds no row, so nothing is fetched.
    void outsideKeyLookedUpWithBlanks()
    {
        TestEnv env;
        SampleBehindLoopback service;
        Window w;
        const QStringList before = shown(w.f);
        const QString caption = w.f.windowTitle();
        QCOMPARE(w.f.Get_the_Stats("Rio_de_Janeiro, Brazil (O)"), RequestOutcome::KeyUnresolved);
        QCOMPARE(w.rec.messages(),
                 QStringList({"Sorry, invalid City found for Brazil:Rio de Janeiro",
                              "Error - Invalid city:n/a"}));
        QVERIFY(service.targets().isEmpty());
        QCOMPARE(shown(w.f), before);
        QCOMPARE(w.f.windowTitle(), caption);
    }

    void removeModeFetchesNothing()
    {
        TestEnv env;
        write_setting("Locations", "loc0", "Boston, MA");
        write_setting("Locations", "loc1", "Paris, France (O)");
        SampleBehindLoopback service;
        Window w;
        w.rec.answers = {true};
        w.f.menuAction("mnuRemoveaspecificlocation1")->trigger();
        QVERIFY(w.f.ctx.state.remove_mode);
        w.f.menuAction("mnuViewstats1")->trigger();
        QVERIFY(service.targets().isEmpty());
        QVERIFY(!w.f.ctx.state.remove_mode);
        QCOMPARE(locations::presetKeys(), QStringList{"Boston, MA"});
        QVERIFY(!w.f.menuAction("mnuViewstats1")->isVisible());
        // Remove mode is over: the next click fetches.
        w.f.menuAction("mnuViewstats0")->trigger();
        QCOMPARE(service.targets(), QStringList{"/US/MA/Boston.html"});
    }

    // A page the server does not have: the labels keep the last place's values, the status
    // panel says so, and the moon picture is still refreshed.
    void missingPageKeepsValues()
    {
        TestEnv env;
        SampleBehindLoopback service;
        Window w;
        QCOMPARE(w.f.Get_the_Stats("Boston, MA"), RequestOutcome::Shown);
        const QStringList before = shown(w.f);
        const QString moon = visibleMoon(w.f);
        QCOMPARE(moon, conditions::update_moon_image());
        for (QLabel* picture : std::as_const(w.f.panel->moonPictures))
            picture->hide();
        w.rec.log.clear();

        StatusRecorder status(w.f.statusPanel1);
        // A postal code of no state.
        QCOMPARE(w.f.Get_the_Stats("00001, Nowhere"), RequestOutcome::RetrievalFailed);
        QCOMPARE(service.targets().last(), "/cgi-bin/findweather/getForecast?query=00001");
        const QStringList tail{"Connection process complete...", "Error retrieving data...",
                               "Processing moon phase image...", kThankYou};
        // The download's own stage texts before these are painted at the event loop's turns,
        // as many as the loop gets to; these four end the list whatever the timing.
        QVERIFY2(status.texts.size() >= tail.size() &&
                     status.texts.mid(status.texts.size() - tail.size()) == tail,
                 qPrintable(status.texts.join(" | ")));
        QCOMPARE(shown(w.f), before);
        QCOMPARE(visibleMoon(w.f), moon);
        QVERIFY(w.rec.log.isEmpty());
        QCOMPARE(locations::presetKeys(), QStringList{"Boston, MA"});
    }

    void startupFetchAfterPause()
    {
        TestEnv env;
        write_setting("Settings", "PauseTime", "1000");
        write_setting("Settings", "StartupLoc", "Boston, MA");
        SampleBehindLoopback service;
        QElapsedTimer clock;
        clock.start();
        Window w;
        QCOMPARE(w.f.timer_startup->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(service.targets().size(), 1, 5000);
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(service.targets(), QStringList{"/US/MA/Boston.html"});
        QTRY_COMPARE(w.f.windowTitle(), QString("Skyglass - Boston, MA"));
        QVERIFY(!w.f.timer_startup->isActive());
        QVERIFY(!w.f.ctx.state.auto_fetch);
        // An automatic fetch remembers nothing.
        QVERIFY(locations::presetKeys().isEmpty());
        QVERIFY(w.rec.log.isEmpty());
    }

    void noStartupFetch_data()
    {
        QTest::addColumn<bool>("none");
        QTest::newRow("None") << true;
        QTest::newRow("absent") << false;
    }
    void noStartupFetch()
    {
        QFETCH(bool, none);
        TestEnv env;
        write_setting("Settings", "PauseTime", "1000");
        if (none) write_setting("Settings", "StartupLoc", "None");
        SampleBehindLoopback service;
        Window w;
        // The start-up fetch would run inside the timer's own tick, so once the timer has
        // stopped and the tick returned, anything it requested has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!w.f.timer_startup->isActive(), 5000);
        QVERIFY(service.targets().isEmpty());
        QCOMPARE(w.f.windowTitle(), QString("Skyglass"));
    }

    void autoUpdateOff()
    {
        TestEnv env;
        write_setting("Settings", "AutoUpdate", "n");
        SampleBehindLoopback service;
        Window w;
        w.f.setWindowTitle("Skyglass - Boston, MA");
        QSignalSpy ticks(w.f.Timer1, &QTimer::timeout);
        w.f.Timer1Timer();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 3000); // and a real tick
        QVERIFY(service.targets().isEmpty());
        QCOMPARE(w.f.Timer1->interval(), 1000);
    }

    // On at start-up: the first tick finds the bare caption, fetches nothing and starts the
    // 25-minute rhythm.
    void autoUpdateOnAtStartup()
    {
        TestEnv env;
        write_setting("Settings", "AutoUpdate", "y");
        SampleBehindLoopback service;
        Window w;
        QCOMPARE(w.f.Timer1->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(w.f.Timer1->interval(), 1500000, 3000);
        QVERIFY(service.targets().isEmpty());
    }

    // Switched on during a run: the next one-second tick refreshes the caption's place.
    void autoUpdateSwitchedOn()
    {
        TestEnv env;
        write_setting("Settings", "AutoUpdate", "n");
        SampleBehindLoopback service;
        Window w;
        w.f.setWindowTitle("Skyglass - Paris, France (O)");
        QSignalSpy ticks(w.f.Timer1, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 3000);
        QVERIFY(service.targets().isEmpty());
        write_setting("Settings", "AutoUpdate", "y");
        QTRY_COMPARE_WITH_TIMEOUT(service.targets().size(), 1, 3000);
        QCOMPARE(service.targets(), QStringList{"/global/stations/07150.html"});
        QCOMPARE(w.f.Timer1->interval(), 1500000);
        QTRY_VERIFY(!w.f.ctx.state.auto_fetch);
        QCOMPARE(w.f.windowTitle(), QString("Skyglass - Paris, France (O)"));
        QVERIFY(!w.f.panel->lblsky2->text().isEmpty());
        QVERIFY(locations::presetKeys().isEmpty());
        QVERIFY(w.rec.log.isEmpty());
    }

    // The refresh reads at most 30 characters of the key back from the caption.
    void longKeyRefreshedUnderFirst30()
    {
        TestEnv env;
        write_setting("Settings", "AutoUpdate", "y");
        SampleBehindLoopback service;
        Window w;
        w.f.setWindowTitle("Skyglass - Rancho_Santa_Margarita, California");
        w.f.Timer1Timer();
        // "Rancho_Santa_Margarita, Califo": a state name the title table does not know.
        QCOMPARE(service.targets(), QStringList{"/US//Rancho_Santa_Margarita.html"});
        QCOMPARE(w.f.windowTitle(), QString("Skyglass - Rancho_Santa_Margarita, Califo"));
        QVERIFY(locations::presetKeys().isEmpty());
    }

    // A preset click shows the page in every label, the caption and the tray, and remembers the
    // place under the key its title gives, which leads back to the same page.
    void presetClickEndToEnd()
    {
        TestEnv env;
        write_setting("Locations", "loc0", "Rio_De_Janeiro, Brazil (O)");
        SampleBehindLoopback service;
        Window w;
        QVERIFY(w.f.menuAction("mnuViewstats0")->isVisible());
        w.f.menuAction("mnuViewstats0")->trigger();

        const QString path = "/global/stations/83755.html";
        QCOMPARE(service.targets(), QStringList{path});
        sample::ConditionsRequest r;
        r.form = sample::ConditionsRequest::Form::Station;
        r.code = "83755";
        const sample::Observation o = sample::observe(r, platform::now());
        QCOMPARE(w.f.windowTitle(), QString("Skyglass - Rio_De_Janeiro, Brazil (O)"));
        QCOMPARE(w.f.panel->lblConditions->text(),
                 "Conditions at " + o.updated.section(" on ", 0, 0));
        QCOMPARE(w.f.panel->lblsky2->text(), o.sky);
        QVERIFY2(w.f.panel->lblTemp2->text().startsWith(QString::number(o.temperature) + "°F"),
                 qPrintable(w.f.panel->lblTemp2->text()));
        QVERIFY(w.f.panel->lblPress2->text().trimmed().startsWith(o.pressure));
        QCOMPARE(w.f.panel->lblSunrise2->text().trimmed(), o.sunrise);
        QCOMPARE(w.f.panel->lblMoonSet2->text().trimmed(), o.moonSet);
        for (const QLabel* l : w.f.panel->valueLabels())
            QVERIFY2(!l->text().trimmed().isEmpty() && l->text() != "?",
                     qPrintable(l->objectName()));
        QCOMPARE(w.f.tray_icon->Hint(),
                 w.f.panel->lblsky2->text() + " && " + w.f.panel->lblTemp2->text());
        QCOMPARE(w.rec.log,
                 QStringList{
                     "message: Location added to Get_Stats presets: Rio De Janeiro, Brazil (O)"});
        QCOMPARE(locations::presetKeys(),
                 QStringList({"Rio_De_Janeiro, Brazil (O)", "Rio De Janeiro, Brazil (O)"}));
        QCOMPARE(w.f.ctx.state.title_key, QString("Rio De Janeiro, Brazil (O)"));
        QVERIFY(w.f.menuAction("mnuViewstats1")->isVisible());

        // The new entry fetches the same page and is not added twice.
        w.rec.log.clear();
        w.f.menuAction("mnuViewstats1")->trigger();
        QCOMPARE(service.targets(), QStringList({path, path}));
        QCOMPARE(w.f.windowTitle(), QString("Skyglass - Rio De Janeiro, Brazil (O)"));
        QVERIFY(w.rec.log.isEmpty());
        QCOMPARE(locations::presetKeys().size(), 2);
    }

    // A connection the client cannot make ends the command with the general error box; the
    // timed refresh still ends its automatic fetch.
    void refusedConnection()
    {
        TestEnv env;
        write_setting("Settings", "AutoUpdate", "y");
        write_setting("Locations", "loc0", "Boston, MA");
        EndpointsAt refusing("http://127.0.0.1:" + QString::number(closedLoopbackPort()));
        Window w;
        StatusRecorder status(w.f.statusPanel1);
        w.f.menuAction("mnuViewstats0")->trigger();
        QCOMPARE(w.rec.log.size(), 1);
        QVERIFY2(w.rec.log[0].startsWith("error: ") && w.rec.log[0].size() > 10,
                 qPrintable(w.rec.log.join(" | ")));
        QVERIFY(!status.texts.contains("Connection process complete..."));

        w.rec.log.clear();
        w.f.setWindowTitle("Skyglass - Boston, MA");
        w.f.Timer1Timer();
        QCOMPARE(w.rec.log.size(), 1);
        QVERIFY(w.rec.log[0].startsWith("error: "));
        QVERIFY(!w.f.ctx.state.auto_fetch);
        QCOMPARE(w.f.Timer1->interval(), 1500000);
        QCOMPARE(locations::presetKeys(), QStringList{"Boston, MA"});
    }
};

QTEST_MAIN(TestRequestWindow)

#include "test_request_window.moc"
