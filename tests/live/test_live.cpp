// The live bridge against recorded replies of the public services, written from their
// documentation and served from 127.0.0.1 over plain HTTP through the upstream table. The
// program's own terminal modes run against it as a user would run them (`skyglass --live`);
// the bridge's cache, failures and sky are also checked in the process.

#include "gif_writer.h"
#include "live/astronomy.h"
#include "live/live_service.h"
#include "live/observations.h"
#include "live/pictures.h"
#include "live/stations.h"
#include "live/upstream.h"
#include "locations/catalogue.h"
#include "loopback_http_server.h"
#include "program_run.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <time.h>

// Registered so that Reply can be a QTest data column in upstreamFailures_data.
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

namespace
{

// The clock of every run: 10:30 in Boston, 14:30 UTC.
const char* const kNow = "2026-03-14T10:30:00";
// Set as TZ both in this process (initTestCase) and in every child run. kNow carries no offset, so
// it is read as local time in this zone everywhere.
const char* const kZone = "America/New_York";

// Reads a recorded reply from REPLIES_DIR. A missing file gives an empty array, which
// conditionsFromRecordedObservations rejects before starting the program.
QByteArray reply(const QString& name)
{
    QFile f(QStringLiteral(REPLIES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Open-Meteo reply for a place without an airport.
const QByteArray kModelThisted =
    R"({"latitude":56.95,"longitude":8.7,"generationtime_ms":0.04,"utc_offset_seconds":0,)"
    R"("timezone":"GMT","timezone_abbreviation":"GMT","elevation":11.0,)"
    R"("current_units":{"time":"iso8601","interval":"seconds","temperature_2m":"°F",)"
    R"("relative_humidity_2m":"%","weather_code":"wmo code","pressure_msl":"hPa",)"
    R"("wind_speed_10m":"mp/h","wind_direction_10m":"°"},)"
    R"("current":{"time":"2026-03-14T14:15","interval":900,"temperature_2m":41.3,)"
    R"("relative_humidity_2m":83,"weather_code":3,"pressure_msl":1021.4,)"
    R"("wind_speed_10m":12.6,"wind_direction_10m":247}})";

// An NWS alert sent `minutesAgo` minutes before the clock, in the api.weather.gov layout.
QByteArray alerts(const QList<int>& minutesAgo)
{
    QByteArray features;
    for (int ago : minutesAgo) {
        // kNow is read as local time, moved back by the given minutes and shown at a fixed -04:00
        // offset. For example, 6 minutes ago gives a sent time of 10:24:00-04:00, and 220 minutes
        // ago gives 06:50:00-04:00.
        const QDateTime sent =
            QDateTime::fromString(kNow, Qt::ISODate).addSecs(-60 * ago).toOffsetFromUtc(-4 * 3600);
        // A comma goes before every feature but the first, so the joined text is a valid JSON
        // array body.
        if (!features.isEmpty()) features += ',';
        features +=
            R"({"id":"https://api.weather.gov/alerts/urn:oid:2.49.0.1.840.0.1","type":"Feature",)"
            R"("geometry":null,"properties":{"@type":"wx:Alert","areaDesc":"Suffolk, MA; Norfolk, MA",)"
            R"("sent":")" +
            sent.toString(Qt::ISODate).toLatin1() + R"(","effective":")" +
            sent.toString(Qt::ISODate).toLatin1() +
            R"(","expires":"2026-03-14T22:00:00-04:00","status":"Actual",)"
            R"("messageType":"Alert","category":"Met","severity":"Moderate","certainty":"Likely",)"
            R"("urgency":"Expected","event":"Winter Weather Advisory",)"
            R"("senderName":"NWS Boston/Norton MA","headline":"Winter Weather Advisory issued )"
            R"(March 14 by NWS Boston/Norton MA","description":"* WHAT...Snow expected. Total )"
            R"(snow accumulations of 2 to 4 inches.\n\n* WHERE...Suffolk and Norfolk Counties. $$$",)"
            R"("instruction":"Slow down and use caution while traveling.","response":"Execute"}})";
    }
    // An empty list still gives a well-formed collection with "features":[], which the "none" row
    // of warningsFromAlerts relies on.
    return R"({"@context":[],"type":"FeatureCollection","features":[)" + features +
           R"(],"title":"Current watches, warnings, and advisories for Massachusetts",)"
           R"("updated":"2026-03-14T14:30:00+00:00"})";
}

// The point reply names grid BOX/71,90 and county zone MAC025, the same paths that
// forecastSegments routes to kForecast, kHourly and kCounty.
const QByteArray kPoint =
    R"({"id":"https://api.weather.gov/points/42.35,-71.05","type":"Feature","properties":{)"
    R"("gridId":"BOX","gridX":71,"gridY":90,)"
    R"("forecast":"https://api.weather.gov/gridpoints/BOX/71,90/forecast",)"
    R"("forecastHourly":"https://api.weather.gov/gridpoints/BOX/71,90/forecast/hourly",)"
    R"("forecastZone":"https://api.weather.gov/zones/forecast/MAZ015",)"
    R"("county":"https://api.weather.gov/zones/county/MAC025","timeZone":"America/New_York"}})";
// The county is named Suffolk, the name that forecastSegments passes with --county.
const QByteArray kCounty =
    R"({"id":"https://api.weather.gov/zones/county/MAC025","type":"Feature","properties":{)"
    R"("id":"MAC025","type":"county","name":"Suffolk","state":"MA"}})";
// Two periods, whose detailed texts are expected upper-cased as the ".TODAY..." and ".TONIGHT..."
// lines of the zone forecast.
const QByteArray kForecast =
    R"({"type":"Feature","properties":{"units":"us","updated":"2026-03-14T13:05:00+00:00",)"
    R"("periods":[{"number":1,"name":"Today","startTime":"2026-03-14T10:00:00-04:00",)"
    R"("isDaytime":true,"temperature":45,"temperatureUnit":"F","windSpeed":"10 to 15 mph",)"
    R"("windDirection":"NW","shortForecast":"Sunny","detailedForecast":"Sunny, with a high )"
    R"(near 45. Northwest wind 10 to 15 mph."},{"number":2,"name":"Tonight",)"
    R"("startTime":"2026-03-14T18:00:00-04:00","isDaytime":false,"temperature":29,)"
    R"("temperatureUnit":"F","windSpeed":"5 mph","windDirection":"W",)"
    R"("shortForecast":"Mostly Clear","detailedForecast":"Mostly clear, with a low around )"
    R"(29."}]}})";

// Pictures of noise, as large as real ones: the program takes a reply below 500 bytes (below
// 10000 for the Purdue radar) for a failed one.
// Hourly periods from 9 AM; at 10:30 the nowcast starts with the hour under way.
QByteArray hourlyPeriods()
{
    struct Hour {
        int start, temperature, wind;
        const char* sky;
    };
    // Five hours from 9 to 13 local. With the clock at 10:30, the nowcast rows expect 10 AM to 12
    // PM, and 1 PM must not appear.
    const Hour hours[] = {{9, 43, 12, "Sunny"},
                          {10, 44, 12, "Sunny"},
                          {11, 45, 13, "Sunny"},
                          {12, 46, 14, "Partly Sunny"},
                          {13, 47, 14, "Partly Sunny"}};
    QByteArray periods;
    for (const Hour& h : hours) {
        // Pads the hour to two digits, so 9 becomes "2026-03-14T09:00:00-04:00". The end time is
        // the next hour, made the same way.
        auto at = [](int hour) {
            return QByteArray("2026-03-14T") + QByteArray::number(hour).rightJustified(2, '0') +
                   ":00:00-04:00";
        };
        if (!periods.isEmpty()) periods += ',';
        // Period numbers start at 1 for 9 AM (start - 8).
        periods += R"({"number":)" + QByteArray::number(h.start - 8) +
                   R"(,"name":"","startTime":")" + at(h.start) + R"(","endTime":")" +
                   at(h.start + 1) + R"(","isDaytime":true,"temperature":)" +
                   QByteArray::number(h.temperature) + R"(,"temperatureUnit":"F","windSpeed":")" +
                   QByteArray::number(h.wind) + R"( mph","windDirection":"NW","shortForecast":")" +
                   h.sky + R"(","detailedForecast":""})";
    }
    return R"({"type":"Feature","properties":{"units":"us","updated":"2026-03-14T13:05:00+00:00",)"
           R"("periods":[)" +
           periods + "]}}";
}
// Built once, when the program starts.
const QByteArray kHourly = hourlyPeriods();

QByteArray gifPicture(int width, int height)
{
    gif::Picture p;
    p.width = width;
    p.height = height;
    // Sixteen grey entries, one step of 0x0F per channel apart: index 0 is black and index 15 is
    // 0xE1E1E1.
    for (int i = 0; i < 16; ++i)
        p.palette << quint32(i * 0x0F0F0F);
    quint32 seed = 1;
    for (int i = 0; i < width * height; ++i) {
        // A fixed-seed linear congruential generator gives the same pixels on every run. Bits 16
        // and up, taken mod 16, choose the palette index, and the irregular pixels keep the
        // encoded picture from shrinking the way a flat fill would.
        seed = seed * 1103515245u + 12345u;
        p.pixels.append(char((seed >> 16) % 16));
    }
    return gif::encode(p);
}

QByteArray jpegPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Each pixel takes its red, green and blue from the top three bytes of the next
            // generator value.
            image.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer's open result is not checked. save writes a JPEG at the default quality into
    // bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The public services, recorded: each path prefix answers with its reply. An upstream.ini
// points every key at the server.
class RecordedServices
{
public:
    RecordedServices()
    {
        // The handler takes the mutex because on() can add routes while the server is answering.
        // The first route whose prefix starts the target wins.
        server.setHandler([this](const QByteArray& target, const QByteArray&) {
            QMutexLocker lock(&m_mutex);
            for (const auto& [prefix, answer] : m_routes)
                if (target.startsWith(prefix)) return answer;
            // A target that no route matches gets a 404.
            return LoopbackHttpServer::Reply::status(404, "Not Found");
        });
        // The ini file is written on construction, so iniPath() is usable at once.
        // upstreamFailures rewrites it with writeUpstream.
        writeUpstream(QStringLiteral("http://") + server.hostPort());
    }
    void on(const QByteArray& prefix, const LoopbackHttpServer::Reply& answer)
    {
        QMutexLocker lock(&m_mutex);
        // Routes are prepended, so a later on() is checked before an earlier one. forecastSegments
        // registers ".../forecast/hourly" after ".../forecast", so the hourly request is not
        // caught by the shorter prefix.
        m_routes.prepend({prefix, answer});
    }
    // Every key at `all`, but those named in `lines` ("metar=http://...").
    void writeUpstream(const QString& all, const QByteArray& lines = {}) const
    {
        QFile f(iniPath());
        // QVERIFY returns from this void function on failure, and the test is marked failed.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Upstream]\nall=" + all.toLatin1() + "\n" + lines);
    }
    // The file lives in m_dir, a temporary directory removed with this object.
    QString iniPath() const { return m_dir.filePath(QStringLiteral("upstream.ini")); }
    // A fresh Upstream with the ini override loaded, for bridges built inside this process.
    live::Upstream upstream() const
    {
        live::Upstream u;
        u.loadOverride(iniPath());
        return u;
    }
    int requestsFor(const QByteArray& prefix) const
    {
        int n = 0;
        for (const QByteArray& r : server.requests())
            n += r.mid(4).startsWith(prefix) ? 1 : 0; // after "GET "
        return n;
    }

    LoopbackHttpServer server;

private:
    QTemporaryDir m_dir;
    mutable QMutex m_mutex;
    QList<std::pair<QByteArray, LoopbackHttpServer::Reply>> m_routes;
};

// The real program, with its own empty XDG directories, no display, the fixed clock and
// Boston's time zone.
ProgramRun runSkyglass(const QStringList& args)
{
    QTemporaryDir dir;
    // The temporary home exists only for this one run. Every child gets the fixed clock, Boston's
    // zone and a 90 s limit.
    return runInEmptyHome(SKYGLASS_EXE, args, dir, {{"SKYGLASS_NOW", kNow}, {"TZ", kZone}}, 90000);
}

ProgramRun runLive(const RecordedServices& services, const QStringList& args)
{
    // Puts --live and the recorded services' ini file before the mode arguments.
    return runSkyglass(QStringList{"--live", "--upstream", services.iniPath()} + args);
}

// One reply of the bridge in this process: status code and body.
struct Answer {
    // A code of 0 means no reply has arrived yet.
    int code = 0;
    QByteArray body;
};
Answer ask(live::LiveService& bridge, const QByteArray& path, int timeoutMs = 30000)
{
    Answer a;
    bridge.respond(path, [&a](const QByteArray& r) {
        // The status code is read from bytes 9 to 11 of the status line ("HTTP/1.0 200 ..."). The
        // body starts after the first blank line.
        a.code = r.mid(9, 3).toInt();
        a.body = r.mid(r.indexOf("\r\n\r\n") + 4);
    });
    QElapsedTimer waited;
    waited.start();
    // The event loop runs in 10 ms steps until a reply arrives or the timeout passes. On a timeout
    // code stays 0, which callers' comparisons then report.
    while (a.code == 0 && waited.elapsed() < timeoutMs)
        QTest::qWait(10);
    return a;
}

QJsonObject jsonOf(const QByteArray& out)
{
    // Invalid JSON or a non-object gives an empty object. field() then returns empty strings, and
    // QCOMPARE shows the expected value.
    return QJsonDocument::fromJson(out).object();
}

QString field(const QJsonObject& o, const char* key)
{
    // simplified() collapses runs of whitespace and trims the ends, so only the visible words are
    // compared.
    return o.value(QLatin1String(key)).toString().simplified();
}

} // namespace

class TestLive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", kZone);
        // tzset makes the C library reread TZ after qputenv, so local time in this process matches
        // the child runs.
        tzset();
        qputenv("SKYGLASS_NOW", kNow);
    }

    // A US and a foreign airport, and a place with no airport near it: the printed values
    // are the recorded ones after conversion (C to F, dew point to humidity, hPa to inches,
    // knots to mph, METAR codes to sky words), timed in the place's own zone.
    void conditionsFromRecordedObservations_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("upstreamPath");
        QTest::addColumn<QByteArray>("recorded");
        QTest::addColumn<QStringList>("expected"); // json key=value, value as printed
        // Each expected entry is key=value, checked against the JSON the program prints with
        // --json.
        QTest::newRow("US airport")
            << "Boston, MA" << QByteArray("/api/data/metar?ids=KBOS") << reply("metar_kbos.json")
            << QStringList{"observed=Conditions at 9:54 AM EDT",
                           "temperature=45°F",
                           "humidity=49%",
                           "wind=NW at 16 mph",
                           "pressure=30.03 in",
                           "sky_conditions=Scattered Clouds",
                           "visibility=10 miles"};
        QTest::newRow("foreign airport")
            << "London, United Kingdom (O)" << QByteArray("/api/data/metar?ids=EGLL")
            << reply("metar_egll.json")
            << QStringList{"observed=Conditions at 1:50 PM GMT",
                           "temperature=52°F",
                           "humidity=87%",
                           "wind=Variable at 3 mph",
                           "pressure=29.47 in",
                           "sky_conditions=Light Rain",
                           "visibility=3 miles"};
        // The model time 14:15 is GMT (offset 0) and is printed one hour ahead as 3:15 PM CET.
        // 247° becomes WSW, 12.6 mph becomes 13 and 41.3 becomes 41. 1021.4 hPa times about
        // 0.02953 gives 30.16 in, and weather code 3 becomes Overcast.
        QTest::newRow("model, no airport")
            << "Thisted, Denmark (O)" << QByteArray("/v1/forecast?latitude=57.069&longitude=8.705")
            << kModelThisted
            << QStringList{"observed=Conditions at 3:15 PM CET",
                           "temperature=41°F",
                           "humidity=83%",
                           "wind=WSW at 13 mph",
                           "pressure=30.16 in",
                           "sky_conditions=Overcast"};
    }
    void conditionsFromRecordedObservations()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, upstreamPath);
        QFETCH(QByteArray, recorded);
        QFETCH(QStringList, expected);
        // Stops early if the recorded file could not be read.
        QVERIFY(!recorded.isEmpty());
        RecordedServices services;
        services.on(upstreamPath,
                    LoopbackHttpServer::Reply::ok(recorded, true, "application/json"));
        const ProgramRun run = runLive(services, {"--conditions", key, "--json"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject o = jsonOf(run.out);
        for (const QString& e : expected) {
            // section() splits only at the first '=', so a value that contains '=' stays whole.
            const QString name = e.section('=', 0, 0), value = e.section('=', 1);
            QCOMPARE(field(o, name.toLatin1()), value);
        }
        // The sun and moon come with every page.
        QVERIFY(field(o, "sunrise").contains(QRegularExpression("^\\d+:\\d\\d [AP]M ")));
        // Exactly one upstream request for this path, so the program did not retry or ask twice.
        QCOMPARE(services.requestsFor(upstreamPath), 1);
    }

    // The page says where model values came from, below the table where the parser does not
    // look; an airport's page names the airport.
    void pagesNameTheirSource()
    {
        RecordedServices services;
        // Both routes are set, so each page below can be built without a 404 from upstream.
        services.on("/v1/forecast", LoopbackHttpServer::Reply::ok(kModelThisted));
        services.on("/api/data/metar", LoopbackHttpServer::Reply::ok(reply("metar_kbos.json")));
        live::LiveService bridge(services.upstream());
        const Answer model = ask(bridge, "/global/stations/06024.html");
        QCOMPARE(model.code, 200);
        QVERIFY(model.body.contains("Thisted, Denmark"));
        // The source name must come after "Moon Phase", in the part of the page below the table.
        QVERIFY(model.body.indexOf("Open-Meteo") > model.body.indexOf("Moon Phase"));
        const Answer airport = ask(bridge, "/US/MA/Boston.html");
        QVERIFY(airport.body.indexOf("KBOS") > airport.body.indexOf("Moon Phase"));
    }

    // Rise and set of the sun and moon on the place's local date, against an independent
    // ephemeris (PyEphem 4.1.4, upper limb with refraction at 1010 hPa), within 2 minutes.
    void sunAndMoonWithinTwoMinutes_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("date");
        // Expected times are local clock times on the row's date in the row's zone. Their order
        // within the day varies from row to row.
        QTest::addColumn<QStringList>("expected"); // sunrise, sunset, moonrise, moonset
        QTest::newRow("Boston, summer time")
            << 42.350 << -71.050 << "America/New_York" << QDate(2026, 3, 14)
            << QStringList{"06:57", "18:49", "04:51", "14:01"};
        QTest::newRow("London, winter")
            << 51.478 << -0.461 << "Europe/London" << QDate(2026, 12, 13)
            << QStringList{"07:58", "15:53", "11:04", "20:04"};
        QTest::newRow("Sydney, moon sets after it rises")
            << -33.946 << 151.173 << "Australia/Sydney" << QDate(2026, 7, 1)
            << QStringList{"07:01", "16:57", "17:53", "07:59"};
        // Here the sunset is at 23:35 local, close to midnight.
        QTest::newRow("Anchorage, long day")
            << 61.169 << -150.028 << "America/Anchorage" << QDate(2026, 6, 10)
            << QStringList{"04:24", "23:35", "02:28", "17:40"};
        QTest::newRow("Honolulu") << 21.324 << -157.929 << "Pacific/Honolulu" << QDate(2026, 1, 20)
                                  << QStringList{"07:11", "18:14", "08:40", "20:17"};
    }
    void sunAndMoonWithinTwoMinutes()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, zone);
        QFETCH(QDate, date);
        QFETCH(QStringList, expected);
        const QTimeZone tz(zone.toLatin1());
        const live::RiseSet sun = live::sunTimes(lat, lon, date, tz);
        const live::RiseSet moon = live::moonTimes(lat, lon, date, tz);
        // The order matches the expected columns: sunrise, sunset, moonrise, moonset.
        const std::optional<QDateTime> got[] = {sun.rise, sun.set, moon.rise, moon.set};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(got[i].has_value(), qPrintable(expected[i]));
            // The reference instant is built on the same date, in the same zone, so a result on
            // the wrong day differs by hours and fails.
            const QDateTime want(date, QTime::fromString(expected[i], "hh:mm"), tz);
            // Allows at most 120 seconds either way.
            QVERIFY2(qAbs(got[i]->secsTo(want)) <= 120,
                     qPrintable(got[i]->toString(Qt::ISODate) + " against " + expected[i]));
        }
    }

    // An alert issued minutes ago raises the program's warnings alert; one issued hours ago,
    // or no alert at all, does not.
    void warningsFromAlerts_data()
    {
        QTest::addColumn<QList<int>>("minutesAgo");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("status");
        // 220 minutes ago is 06:50 local and 6 minutes ago is 10:24. Only the row with the recent
        // alert expects exit code 4.
        QTest::newRow("fresh, newest first")
            << QList<int>{220, 6} << 4 << QByteArray("WEATHER WARNING!");
        QTest::newRow("too old") << QList<int>{220} << 0 << QByteArray("No warnings found...");
        QTest::newRow("none") << QList<int>{} << 0 << QByteArray();
    }
    void warningsFromAlerts()
    {
        QFETCH(QList<int>, minutesAgo);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, status);
        RecordedServices services;
        services.on("/alerts/active?area=MA", LoopbackHttpServer::Reply::ok(alerts(minutesAgo)));
        const ProgramRun run = runLive(services, {"--warnings", "Boston, MA"});
        QCOMPARE(run.exitCode, exitCode);
        // The status text may come on either stream; the message shows both on failure.
        QVERIFY2(run.out.contains(status) || run.err.contains(status), run.out + run.err);

        // A second run of the same recorded alerts through the --report w mode.
        const ProgramRun report = runLive(services, {"--report", "w", "--location", "Boston, MA"});
        QCOMPARE(report.exitCode, 0);
        if (minutesAgo.isEmpty()) {
            // An empty feature list is reported as unavailable for the state.
            QVERIFY(report.out.contains("Sorry, this MA information is not currently available."));
        } else {
            QVERIFY(report.out.contains("WINTER WEATHER ADVISORY"));
            QVERIFY(report.out.contains("SLOW DOWN AND USE CAUTION"));
            // One "$$" per alert is expected in the report.
            QCOMPARE(report.out.count("$$"), minutesAgo.size());
        }
    }

    // The zone forecast and the nowcast: the state's places that share one forecast are named
    // in one segment, which the county cut finds by the county's name.
    void forecastSegments_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("forecastPath");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("zone forecast")
            << "f" << QByteArray("/gridpoints/BOX/71,90/forecast")
            << QStringList{"Skyglass - Text Forecast for SUFFOLK county, MA",
                           ".TODAY...SUNNY, WITH A HIGH NEAR 45.",
                           ".TONIGHT...MOSTLY CLEAR, WITH A LOW AROUND 29."};
        QTest::newRow("nowcast, the next three hours")
            << "n" << QByteArray("/gridpoints/BOX/71,90/forecast/hourly")
            << QStringList{"Skyglass - Text Nowcast for SUFFOLK county, MA", ".NOW...",
                           "10 AM...SUNNY, 44 DEGREES, NW WIND 12 MPH.",
                           "12 PM...PARTLY SUNNY, 46 DEGREES, NW WIND 14 MPH."};
    }
    void forecastSegments()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, forecastPath);
        QFETCH(QStringList, expected);
        RecordedServices services;
        // The "/points/" prefix answers whatever coordinates the program asks for.
        services.on("/points/", LoopbackHttpServer::Reply::ok(kPoint));
        services.on("/zones/county/MAC025", LoopbackHttpServer::Reply::ok(kCounty));
        // Registered before the hourly route, so the hourly route is checked first.
        services.on("/gridpoints/BOX/71,90/forecast", LoopbackHttpServer::Reply::ok(kForecast));
        services.on("/gridpoints/BOX/71,90/forecast/hourly",
                    LoopbackHttpServer::Reply::ok(kHourly));
        const ProgramRun run = runLive(
            services, {"--report", kind, "--location", "Boston, MA", "--county", "Suffolk"});
        QCOMPARE(run.exitCode, 0);
        for (const QString& line : expected)
            QVERIFY2(run.out.contains(line.toLatin1()), qPrintable(line + "\n" + run.out));
        QVERIFY(run.out.contains("BOSTON"));
        QVERIFY(!run.out.contains("$$"));
        // With the clock at 10:30, the third hour shown is 12 PM.
        QVERIFY(!run.out.contains("1 PM...")); // past the third hour
        // One forecast and one county asked for, however many places share them.
        QCOMPARE(services.requestsFor(forecastPath + " "), 1);
        QCOMPARE(services.requestsFor("/zones/county/MAC025 "), 1);
    }

    // Catalogue pictures with a public equivalent: a GIF radar image as it is, a JPEG solar
    // image turned into the GIF the catalogue's file name promises.
    void pictures_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("upstreamPath");
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("radar GIF")
            << "2 - US Radar Image - Purdue" << QByteArray("/ridge/standard/CONUS_0.gif")
            << gifPicture(320, 200);
        QTest::newRow("solar JPEG as GIF")
            << "SOHO EIT fe IX (blue)" << QByteArray("/data/realtime/eit_171/512/latest.jpg")
            << jpegPicture(320, 200);
        QTest::newRow("satellite JPEG")
            << "GOES-East Infrared - North and South America"
            << QByteArray("/GOES19/ABI/FD/13/678x678.jpg") << jpegPicture(320, 200);
    }
    void pictures()
    {
        QFETCH(QString, caption);
        QFETCH(QByteArray, upstreamPath);
        QFETCH(QByteArray, picture);
        RecordedServices services;
        // Each row is served as image/jpeg, GIF included. The program's handling shows in the
        // written PNG, not in the header.
        services.on(upstreamPath, LoopbackHttpServer::Reply::ok(picture, true, "image/jpeg"));
        QTemporaryDir dir;
        const QString png = dir.filePath("shown.png");
        const ProgramRun run = runLive(services, {"--image", caption, "--output", png});
        QVERIFY2(run.exitCode == 0, run.err);
        // The picture keeps the served size of 320 x 200 through the program's conversion.
        QCOMPARE(QImage(png).size(), QSize(320, 200));
        QVERIFY(live::pictureSourceCount() >= 15);
    }

    // An upstream that is down, slow, failing or talking nonsense costs the request one clear
    // answer, within the bridge's time limit; the bridge keeps serving what still works.
    void upstreamFailures_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<LoopbackHttpServer::Reply>("broken");
        QTest::addColumn<QString>("said");
        LoopbackHttpServer::Reply slow = LoopbackHttpServer::Reply::ok(reply("metar_kbos.json"));
        // Delays the reply by 15 s before it is sent.
        slow.delayMs = 15000;
        const auto ok = LoopbackHttpServer::Reply::ok(reply("metar_kbos.json"));
        // The row reports a failed connection because both keys point at a closed local port.
        QTest::newRow("down") << true << ok << "Couldn't connect to server";
        QTest::newRow("slow") << false << slow << "Timeout was reached";
        QTest::newRow("5xx") << false
                             << LoopbackHttpServer::Reply::status(503, "Service Unavailable")
                             << "HTTP 503";
        QTest::newRow("malformed JSON")
            << false << LoopbackHttpServer::Reply::ok("[{\"icaoId\":\"KBOS\",\"temp\":")
            << "not readable JSON";
        QTest::newRow("absurd numbers")
            << false
            << LoopbackHttpServer::Reply::ok(R"([{"icaoId":"KBOS","obsTime":1e300,"temp":1e300,)"
                                             R"("dewp":-1e300,"wspd":1e300,"altim":1e300}])")
            << "KBOS has no current report";
    }
    void upstreamFailures()
    {
        QFETCH(bool, down);
        QFETCH(LoopbackHttpServer::Reply, broken);
        QFETCH(QString, said);
        RecordedServices services;
        if (down) {
            // closedLoopbackPort gives a local port with nothing listening. Only the metar and
            // model keys go there, and all other keys still reach the server.
            const QByteArray closed =
                "http://127.0.0.1:" + QByteArray::number(closedLoopbackPort()) + "\n";
            services.writeUpstream("http://" + services.server.hostPort(),
                                   "metar=" + closed + "model=" + closed);
        }
        // METAR and the model are broken together, so the Boston page has no source left. Alerts
        // stay working for the last check.
        services.on("/api/data/metar", broken);
        services.on("/v1/forecast", broken);
        services.on("/alerts/active", LoopbackHttpServer::Reply::ok(alerts({6})));
        live::LiveService bridge(services.upstream());
        QElapsedTimer took;
        took.start();
        const Answer failed = ask(bridge, "/US/MA/Boston.html");
        QCOMPARE(failed.code, 503);
        QVERIFY2(failed.body.contains(said.toLatin1()), failed.body);
        // METAR, then the model: each within the bridge's limit.
        QVERIFY(took.elapsed() < 2 * (live::Fetcher::kTimeoutSeconds + 2) * 1000);
        // After the failure the same bridge still answers the warnings page.
        QCOMPARE(ask(bridge, "/iwin/MA/allwarnings.html").code, 200);
    }

    // The user sees the failure through the program's ordinary error path.
    void failureReachesTheProgramsErrorPath()
    {
        RecordedServices services;
        // The "/" prefix catches every path, so every upstream answers 500. The program then shows
        // the bridge's 503 on its error path.
        services.on("/", LoopbackHttpServer::Reply::status(500, "Internal Server Error"));
        const ProgramRun run = runLive(services, {"--conditions", "Boston, MA"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Error retrieving data... (503)"), run.err);
    }

    // Two requests for one place, one after the other or both at once, cost one upstream
    // request while the reply is young.
    void cacheAsksUpstreamOnce()
    {
        RecordedServices services;
        LoopbackHttpServer::Reply metar = LoopbackHttpServer::Reply::ok(reply("metar_kbos.json"));
        // The 300 ms delay keeps the first upstream request in flight while the second page
        // request arrives.
        metar.delayMs = 300;
        services.on("/api/data/metar", metar);
        live::LiveService bridge(services.upstream());
        Answer first, second;
        // Both requests are issued before the event loop runs, so the second finds the first one
        // still under way.
        bridge.respond("/US/MA/Boston.html",
                       [&](const QByteArray& r) { first.code = r.mid(9, 3).toInt(); });
        bridge.respond("/US/MA/Boston.html",
                       [&](const QByteArray& r) { second.code = r.mid(9, 3).toInt(); });
        QTRY_VERIFY_WITH_TIMEOUT(first.code && second.code, 15000);
        QCOMPARE(first.code, 200);
        QCOMPARE(second.code, 200);
        // A third request, after both answers, is served while the cached reply is still young.
        QCOMPARE(ask(bridge, "/US/MA/Boston.html").code, 200);
        QCOMPARE(services.requestsFor("/api/data/metar"), 1);
        // Checked on both sides: the server saw one METAR request and the fetcher started one.
        QCOMPARE(bridge.fetcher().requestsStarted(), 1);
    }

    // Every upstream request names Skyglass and its version.
    void requestsCarryUserAgent()
    {
        RecordedServices services;
        services.on("/api/data/metar", LoopbackHttpServer::Reply::ok(reply("metar_kbos.json")));
        live::LiveService bridge(services.upstream());
        QCOMPARE(ask(bridge, "/US/MA/Boston.html").code, 200);
        // SKYGLASS_VERSION is a string literal joined to the header text at compile time.
        QVERIFY(
            services.server.lastRequest().contains("\r\nUser-Agent: Skyglass/" SKYGLASS_VERSION));
    }

    // Places without a row and paths the bridge does not serve get the ordinary 404.
    void otherPathsAreNotFound_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("unknown city") << QByteArray("/US/MA/Atlantis.html");
        QTest::newRow("unknown station") << QByteArray("/global/stations/99999.html");
        QTest::newRow("other product") << QByteArray("/iwin/MA/hydro.html");
        QTest::newRow("other picture") << QByteArray("/nass/graphics/cornharv.gif");
        // A path with a parent segment must get a 404 like any other unserved path.
        QTest::newRow("anything") << QByteArray("/../etc/passwd");
    }
    void otherPathsAreNotFound()
    {
        QFETCH(QByteArray, path);
        RecordedServices services;
        live::LiveService bridge(services.upstream());
        QCOMPARE(ask(bridge, path).code, 404);
        // A 404 here is decided without any upstream request.
        QCOMPARE(services.server.requests().size(), 0);
    }

    // The upstream table: the defaults are the services' HTTPS hosts; "all" sets what a file
    // does not name; bad lines are named and skipped.
    void upstreamTable()
    {
        live::Upstream u;
        QCOMPARE(u.base("nws"), QString("https://api.weather.gov"));
        QCOMPARE(u.base("metar"), QString("https://aviationweather.gov"));
        const QString error = u.applyOverride("[Upstream]\nall=http://127.0.0.1:8080/\n"
                                              "nws=https://nws.example.org:8443/api  ; NWS\n"
                                              "model=ftp://example.org\nsky=http://x\n",
                                              "test.ini");
        QCOMPARE(u.base("metar"), QString("http://127.0.0.1:8080"));
        QCOMPARE(u.base("nws"), QString("https://nws.example.org:8443/api"));
        // The model line is not applied, so model falls back to the "all" value.
        QCOMPARE(u.base("model"), QString("http://127.0.0.1:8080"));
        // The error text names each skipped line by file and number.
        QVERIFY(error.contains("test.ini, line 4"));
        QVERIFY(error.contains("test.ini, line 5"));
    }

    // Every place the program can request has its row, most with an airport; every row's zone
    // is one the system knows (the reader leaves out any other row).
    void stationsCoverTheCatalogue()
    {
        const locations::Catalogue& catalogue = locations::Catalogue::builtIn();
        QStringList places;
        for (const locations::StationRow& row : catalogue.stationRows())
            places << row.station;
        const QList<locations::TreeNode>& tree = catalogue.tree();
        // US places are depth-4 nodes whose grandparent is "United States", written as "US/<state
        // code>/<city>" to match the station keys.
        for (const locations::TreeNode& node : tree)
            if (node.depth == 4 && tree[tree[node.parent].parent].text == "United States")
                places << "US/" + catalogue.stateCode(tree[node.parent].text) + "/" + node.text;
        places.removeDuplicates();
        // The total after duplicates are removed.
        QCOMPARE(places.size(), 2789);
        int found = 0, withAirport = 0;
        for (const QString& place : std::as_const(places))
            if (const auto s = live::Stations::builtIn().find(place)) {
                ++found;
                withAirport += s->icao.isEmpty() ? 0 : 1;
                QVERIFY(s->latitude >= -90 && s->latitude <= 90);
                QVERIFY(s->longitude >= -180 && s->longitude <= 180);
            }
        // Integer arithmetic: with 2789 places at least 2649 must be found, and at least 70% of
        // those need an airport code.
        QVERIFY(found >= places.size() * 95 / 100);
        QVERIFY(withAirport >= found * 70 / 100);

        QFile file(QStringLiteral(SKYGLASS_SOURCE_DIR "/data/live/stations.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's line count minus its header line must equal the rows the reader loaded, so no
        // row of the file was left out.
        QCOMPARE(live::Stations::builtIn().size(), file.readAll().count('\n') - 1);
    }

    // The sky words are the ones the program's tray pictures know.
    void skyWords_data()
    {
        QTest::addColumn<QString>("weather");
        QTest::addColumn<QStringList>("covers");
        QTest::addColumn<QString>("sky");
        QTest::newRow("clear") << "" << QStringList{"CLR"} << "Clear";
        QTest::newRow("broken") << "" << QStringList{"FEW", "BKN"} << "Mostly Cloudy";
        QTest::newRow("overcast") << "" << QStringList{"SCT", "OVC"} << "Overcast";
        // Thunderstorm is chosen over the mist also reported, and "+" makes it heavy.
        QTest::newRow("thunder first") << "+TSRA BR" << QStringList{"OVC"} << "Heavy Thunderstorm";
        QTest::newRow("light snow") << "-SN" << QStringList{"OVC"} << "Light Snow";
        QTest::newRow("showers") << "SHRA" << QStringList{"BKN"} << "Rain Showers";
        QTest::newRow("fog") << "FG" << QStringList{"VV"} << "Fog";
        // Weather only in the vicinity leaves the sky to the cover, so FEW gives Partly Cloudy.
        QTest::newRow("nearby only") << "VCSH" << QStringList{"FEW"} << "Partly Cloudy";
    }
    void skyWords()
    {
        QFETCH(QString, weather);
        QFETCH(QStringList, covers);
        QFETCH(QString, sky);
        QCOMPARE(live::skyFromMetar(weather, covers), sky);
    }

    // --demo and --live reach every terminal mode: with --demo the modes no longer go to the
    // original 1990s hosts.
    void demoServesTheTerminalModes()
    {
        const ProgramRun conditions = runSkyglass({"--demo", "--conditions", "Boston, MA"});
        QVERIFY2(conditions.exitCode == 0, conditions.err);
        QVERIFY(conditions.out.startsWith("Skyglass - Boston, MA"));
        const ProgramRun report =
            runSkyglass({"--demo", "--report", "f", "--location", "Boston, MA"});
        QVERIFY2(report.exitCode == 0, report.err);
        QVERIFY(report.out.contains("ZONE FORECASTS FOR MASSACHUSETTS"));
        // --demo and --live together with --list-images is expected to end with exit code 64.
        QCOMPARE(runSkyglass({"--demo", "--live", "--list-images"}).exitCode, 64);
    }
};

// Children are run as processes and the bridge is driven through its event loop, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(TestLive)
#include "test_live.moc"
