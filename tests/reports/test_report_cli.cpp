// skyglass --report, --warnings and --conditions --json, run as the real program with no
// display and empty settings against the sample service on 127.0.0.1.

#include "loopback_http_server.h"
#include "program_run.h"
#include "sample_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace
{

// Result of one program run, with standard output already split into lines so tests can compare by
// line or join them back.
struct Run {
    // Stays -1 only if runProgram reports no exit code of its own.
    int exitCode = -1;
    QStringList out; // lines
    QByteArray err;
};

// Runs the program with the same fixed clock as SKYGLASS_NOW, so report pages and the program
// agree on the time and on warning ages.
Run runSkyglass(const QStringList& args, const QString& base)
{
    const ProgramRun p = runProgram(SKYGLASS_EXE, args, base, "2026-12-12T10:30:00");
    Run r{p.exitCode, QString::fromUtf8(p.out).split('\n'), p.err};
    // Output ending in a newline splits into a trailing empty element, so "a\nb\n" gives
    // ["a","b",""], trimmed here to ["a","b"]. Empty output splits to [""] and becomes an empty
    // list, which the warnings rows compare against.
    if (r.out.last().isEmpty()) r.out.removeLast();
    return r;
}

} // namespace

// One sample service thread serves every test; each run gets its base URL, so nothing reaches a
// real network.
class TestReportCli : public QObject
{
    Q_OBJECT

    sample::SampleServiceThread service;

private slots:
    // The service's pages and the program share one clock.
    void initTestCase() { qputenv("SKYGLASS_NOW", "2026-12-12T10:30:00"); }
    void cleanupTestCase() { qunsetenv("SKYGLASS_NOW"); }

    void countyForecast()
    {
        const Run r =
            runSkyglass({"--report", "f", "--location", "Boston, MA", "--county", "SUFFOLK"},
                        service.baseUrl());
        QCOMPARE(r.exitCode, 0);
        // value() yields an empty string for a missing line, so short output fails the comparison
        // instead of indexing past the end.
        QCOMPARE(r.out.value(0), QStringLiteral("Skyglass - Text Forecast for SUFFOLK county, MA"));
        QCOMPARE(r.out.value(2), QStringLiteral("SUFFOLK-NORFOLK-"));
        const QString text = r.out.join('\n');
        QVERIFY(text.contains(".TODAY..."));
        // MIDDLESEX sits in another zone group, so its absence shows the report was cut to the
        // requested county.
        QVERIFY(!text.contains("MIDDLESEX"));
    }

    void reports_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("contains");
        QTest::newRow("warnings") << QStringList{"--report", "w", "--location", "Boston, MA"}
                                  << "Skyglass - Warnings && Advisories for MA"
                                  << "--- End of File --";
        QTest::newRow("crop weather picked")
            << QStringList{"--report", "cw", "--location", "Boston, MA", "--pick", "36-New York"}
            << "Skyglass - Crop Weather for MA"
            << "NEW YORK CROP WEATHER";
        QTest::newRow("census by zip")
            << QStringList{"--report", "s2", "--location", "Boston, MA", "--zip", "02134"}
            << "Skyglass - Census Detail by Zip"
            << "ZIP CODE 02134";
        // A two-digit zip still exits 0 with the caption; its empty "contains" matches any output,
        // so the real check is the stderr message in reports().
        QTest::newRow("bad zip") << QStringList{"--report",   "s2",    "--location",
                                                "Boston, MA", "--zip", "12"}
                                 << "Skyglass - Census Detail by Zip"
                                 << "";
    }
    void reports()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, caption);
        QFETCH(QString, contains);
        const Run r = runSkyglass(args, service.baseUrl());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.value(0), caption);
        // On failure the whole output is printed to show what the program wrote.
        QVERIFY2(r.out.join('\n').contains(contains), r.out.join('\n').toUtf8());
        if (contains.isEmpty()) QVERIFY(r.err.contains("Sorry, you entered an invalid zip."));
    }

    // Each failure kind has its own exit code: 3 for a key naming no place, 1 for a failed
    // connection, 64 for an unknown report letter.
    void failures()
    {
        // A key that names no place.
        QCOMPARE(
            runSkyglass({"--report", "f", "--location", "Atlantis, France (O)"}, service.baseUrl())
                .exitCode,
            3);
        // No server.
        const Run refused =
            runSkyglass({"--report", "p", "--location", "Boston, MA"},
                        QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort()));
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.err.contains("Connection"));
        QCOMPARE(
            runSkyglass({"--report", "zz", "--location", "Boston, MA"}, service.baseUrl()).exitCode,
            64);
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("out");
        const QStringList head{"Checking for Warnings...", "Connection process complete...",
                               "Parsing Warning data..."};
        // Exit code 4 marks a fresh warning; older or absent warnings exit 0 with different
        // closing lines.
        QTest::newRow("fresh") << "Boston, MA" << 4 << head + QStringList{"WEATHER WARNING!"};
        QTest::newRow("old") << "Dallas, TX" << 0
                             << head + QStringList{"No warnings found...",
                                                   "Thanks for using Skyglass..."};
        QTest::newRow("none") << "Phoenix, AZ" << 0
                              << head + QStringList{"Thanks for using Skyglass..."};
        // A place outside the US prints nothing at all, so the output is an empty list.
        QTest::newRow("outside the US") << "Paris, France (O)" << 0 << QStringList();
    }
    void warnings()
    {
        QFETCH(QString, key);
        QFETCH(int, exitCode);
        QFETCH(QStringList, out);
        const Run r = runSkyglass({"--warnings", key}, service.baseUrl());
        QCOMPARE(r.exitCode, exitCode);
        // The full line list is compared, so an extra or missing status line fails the row.
        QCOMPARE(r.out, out);
    }

    // Every state answers all six NWS paths; each zone group of a forecast names its counties
    // and ends with "$$"; warnings carry their issue line right before the year.
    void samplePagesForEveryState()
    {
        // Pages are requested directly without a server; respond() returns the whole HTTP reply,
        // status line included.
        sample::SampleService pages;
        const QList<QByteArray> states{
            "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID",
            "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO",
            "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA",
            "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
        int withWarnings = 0;
        for (const QByteArray& st : states) {
            for (const char* product : {"zone.html", "shortterm.html", "allwarnings.html",
                                        "public.html", "special.html", "hydro.html"})
                QVERIFY2(pages.respond("/iwin/" + st + "/" + product).startsWith("HTTP/1.0 200"),
                         st + product);
            const QByteArray zone = pages.respond("/iwin/" + st + "/zone.html");
            // At least two "$$" means at least two zone groups per state, each with a zone code
            // such as "MAZ0".
            QVERIFY(zone.count("$$") >= 2);
            QVERIFY(zone.contains(st + "Z0"));
            if (!pages.respond("/iwin/" + st + "/allwarnings.html")
                     .contains("not currently available"))
                ++withWarnings;
        }
        // With 51 entries, this asks that more than ten states but not every one carry warnings,
        // so both branches of the check are exercised.
        QVERIFY(withWarnings > 10 && withWarnings < states.size());
        // The MA issue line reads 10:24, six minutes before the shared 10:30 clock.
        QVERIFY(pages.respond("/iwin/MA/allwarnings.html")
                    .contains("\r\n1024 AM EST SAT DEC 12 2026\r\n"));
        // An unknown state code gets a 404.
        QVERIFY(pages.respond("/iwin/ZZ/zone.html").startsWith("HTTP/1.0 404"));
        QVERIFY(pages.respond("/weather/cpcurr/ma-crop-weather")
                    .contains("MASSACHUSETTS CROP WEATHER"));
        for (const char* marker : {"Current Time:", "Click on an earthquake below",
                                   "Explanation of earthquake", "http://"})
            QVERIFY(pages.respond("/neis/bulletin/bulletin.html").contains(marker));
    }

    void conditionsAsJson()
    {
        const Run r = runSkyglass({"--conditions", "Boston, MA", "--json"}, service.baseUrl());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.size(), 1);
        // Invalid JSON gives a null document whose object() is empty, so the caption comparison
        // fails rather than the test stopping.
        const QJsonObject o = QJsonDocument::fromJson(r.out.first().toUtf8()).object();
        QCOMPARE(o.value("caption").toString(), QStringLiteral("Skyglass - Boston, MA"));
        for (const char* key : {"observed", "sky_conditions", "temperature", "humidity", "pressure",
                                "wind", "visibility", "sunrise", "sunset", "moonrise", "moonset",
                                "wind_chill", "heat_index", "moon_phase"})
            QVERIFY2(o.contains(key), key);
        QVERIFY(o.value("temperature").toString().contains("F"));
        QVERIFY(o.value("messages").isArray());
    }
};

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestReportCli)
#include "test_report_cli.moc"
