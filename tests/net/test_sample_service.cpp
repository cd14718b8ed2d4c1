/*
 * Tests the sample conditions service, run either as an in-process thread
 * (sample::SampleServiceThread) or as its own program, by fetching its pages and checking them the
 * way the conditions parser would read them. The SKYGLASS_NOW variable fixes the service's clock.
 * init sets it before every test function and data row, cleanup removes it, and some tests
 * override it before starting a service or between requests. Page text is checked through plain()
 * against the marker order in kMarkers. The raw-socket tests bypass THttpClient to send requests
 * the program itself never makes.
 */
#include "net/http_client.h"
#include "sample_service.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using net::HttpError;
using net::THttpClient;

namespace
{

// The order in which the markers must follow "Updated:" on the page. HeatIndex, Windchill and
// Humidity may be missing. Because each search starts one byte past the previous find, "Wind"
// never matches the start of "Windchill".
const char* const kMarkers[] = {"Temperature", "HeatIndex",  "Humidity",   "Windchill", "Wind",
                                "Pressure",    "Conditions", "Visibility", "Sunrise",   "Sunset",
                                "Moon Rise",   "Moon Set",   "Moon Phase"};

// The page as plain text, the way the conditions parser reads it: tags dropped, the degree
// entity as the degree sign, line breaks as blanks.
QByteArray plain(const QByteArray& page)
{
    // Example: "<b>72&#176;F</b>\n" becomes "72", the byte 0xB0, "F ". An unclosed '<' skips to
    // the end of the page.
    QByteArray out;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i] == '<') {
            while (i < page.size() && page[i] != '>')
                ++i;
        } else if (page.mid(i, 6) == "&#176;") {
            // i += 5 plus the loop's ++i steps over all six bytes of the entity.
            out += '\xB0';
            i += 5;
        } else {
            out += page[i] == '\n' ? ' ' : page[i];
        }
    }
    return out;
}

// code stays 0 unless the client sets ReplyCode.
struct Fetched {
    quint16 code = 0;
    QByteArray body;
};

Fetched fetch(const QString& url)
{
    // A fresh client per call, so no request property or body carries over between fetches.
    THttpClient client;
    client.Get(url);
    return {client.ReplyCode, client.Body};
}

} // namespace

class TestSampleService : public QObject
{
    Q_OBJECT
private slots:
    // 20:55 UTC is 3:55 PM EST, so the page's latest report is 3:51 PM on January 13, 1998, which
    // the checks below expect.
    void init() { qputenv("SKYGLASS_NOW", "1998-01-13T20:55:00Z"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    void conditionsPathForms_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("place");
        QTest::newRow("US city") << "/US/MA/Boston.html"
                                 << "Boston, Massachusetts";
        QTest::newRow("US city with blank") << "/US/NY/New_York.html"
                                            << "New York, New York";
        QTest::newRow("station") << "/global/stations/03772.html"
                                 << "London, United Kingdom";
        QTest::newRow("postal code") << "/cgi-bin/findweather/getForecast?query=02134"
                                     << "Boston, Massachusetts";
    }
    void conditionsPathForms()
    {
        QFETCH(QString, path);
        QFETCH(QString, place);
        sample::SampleServiceThread service;
        const Fetched page = fetch(service.baseUrl() + path);
        QCOMPARE(page.code, quint16(200));
        // The place name is cut out of the title, so the full "Underground: <place>
        // Forecast</title" must appear verbatim.
        const QByteArray title = "Underground: " + place.toLatin1() + " Forecast</title";
        QVERIFY2(page.body.contains(title), page.body.constData());
        // "Weather" follows the title, so the place is cut before "Forecast</title".
        QVERIFY(page.body.indexOf("Weather", page.body.indexOf(title)) > 0);
        // Reports are always stamped at minute 51 of the hour.
        QVERIFY(QRegularExpression("Updated: <b>\\d{1,2}:51 [AP]M")
                    .match(QString::fromLatin1(page.body))
                    .hasMatch());
        QVERIFY(page.body.contains(" on January 13, 1998</b>"));

        // Every marker present appears once after "Updated:", in the parser's order.
        const QByteArray text = plain(page.body.mid(page.body.indexOf("Updated:")));
        // Starts at -1 so the first marker is searched from offset 0.
        qsizetype last = -1;
        for (const char* marker : kMarkers) {
            const qsizetype at = text.indexOf(marker, last + 1);
            if (QByteArray(marker) == "HeatIndex" || QByteArray(marker) == "Windchill" ||
                QByteArray(marker) == "Humidity") {
                // A missing optional marker is skipped without moving last, so the next marker is
                // searched from the same point.
                if (at < 0) continue;
            }
            // indexOf from last + 1 returns either -1 or a value above last, so this fails exactly
            // when the marker is absent.
            QVERIFY2(at > last, marker);
            last = at;
        }
        // The cuts at their fixed offsets give sensible values.
        const qsizetype t = text.indexOf("Temperature");
        // "Temperature" is 11 bytes, so the value starts one separator later (+12), e.g. "-3",
        // 0xB0, "F ". fromLatin1 turns plain's 0xB0 byte into U+00B0.
        QVERIFY(QRegularExpression("^-?\\d+\\x{00B0}F ")
                    .match(QString::fromLatin1(text.mid(t + 12, 8)))
                    .hasMatch());
        // "Visibility" is 10 bytes, so the value starts at +11.
        const qsizetype v = text.indexOf("Visibility");
        QVERIFY(QRegularExpression("^\\d+ miles")
                    .match(QString::fromLatin1(text.mid(v + 11, 8)))
                    .hasMatch());
        // "Humidity" is 8 bytes; the 4 bytes from +9 hold a value such as "87% ".
        if (const qsizetype m = text.indexOf("Humidity"); m >= 0)
            QVERIFY(QRegularExpression("^\\d+%")
                        .match(QString::fromLatin1(text.mid(m + 9, 4)))
                        .hasMatch());
    }

    // Each page tells the time of its own place, whatever the zone of the serving machine.
    void localTimeOfThePlace_data()
    {
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("updated");
        // 20:55 UTC in January is 3:55 PM EST, so the last report is 3:51.
        QTest::newRow("Boston, winter")
            << QByteArray("1998-01-13T20:55:00Z") << "/US/MA/Boston.html"
            << QByteArray("3:51 PM EST on January 13, 1998");
        // 19:55 UTC in July is 3:55 PM EDT, giving the same local report time as the winter row.
        QTest::newRow("Boston, summer")
            << QByteArray("1998-07-13T19:55:00Z") << "/US/MA/Boston.html"
            << QByteArray("3:51 PM EDT on July 13, 1998");
        // 06:10 UTC on January 14 is 11:10 PM MST on January 13; the 11:51 report has not yet
        // come, so the page shows 10:51 PM.
        QTest::newRow("Denver, before the report of the hour")
            << QByteArray("1998-01-14T06:10:00Z") << "/US/CO/Denver.html"
            << QByteArray("10:51 PM MST on January 13, 1998");
        // 20:55+01:00 is 19:55 UTC, which is 2:55 PM EST, so the report is at 2:51. The postal
        // code takes the zone of its state.
        QTest::newRow("postal code, via its state")
            << QByteArray("1998-01-13T20:55:00+01:00")
            << "/cgi-bin/findweather/getForecast?query=02134"
            << QByteArray("2:51 PM EST on January 13, 1998");
    }

    void localTimeOfThePlace()
    {
        QFETCH(QByteArray, now);
        QFETCH(QString, path);
        QFETCH(QByteArray, updated);
        // Overrides init's value before the service starts.
        qputenv("SKYGLASS_NOW", now);
        sample::SampleServiceThread service;
        const QByteArray body = fetch(service.baseUrl() + path).body;
        QVERIFY2(body.contains("Updated: <b>" + updated + "</b>"), body.constData());
    }

    void sameHourSamePage()
    {
        // Denver at the initial 20:55 UTC is 1:55 PM MST, so the page reports 1:51 PM.
        sample::SampleServiceThread service;
        const QString url = service.baseUrl() + "/US/CO/Denver.html";
        const QByteArray first = fetch(url).body;
        // 21:20 UTC is 2:20 PM MST, still within the 1:51 report, so the running service must give
        // an identical page.
        qputenv("SKYGLASS_NOW", "1998-01-13T21:20:00Z");
        QCOMPARE(fetch(url).body, first);
        // Another city in the same hour must differ, so the page depends on the place as well as
        // the hour.
        QVERIFY(fetch(service.baseUrl() + "/US/CO/Boulder.html").body != first);
        // 3:20 PM MST falls within the 2:51 report, so the page changes.
        qputenv("SKYGLASS_NOW", "1998-01-13T22:20:00Z");
        QVERIFY(fetch(url).body != first);
    }

    // Over the states in winter and summer, some pages carry a wind chill row, some a heat
    // index row, and some lack their humidity row.
    void optionalRows()
    {
        int windChill = 0, heatIndex = 0, noHumidity = 0, pages = 0;
        // Builds pages directly through sample::observe and conditionsPage, with no server. The
        // two times carry no zone.
        for (const char* when : {"1998-01-13T07:55:00", "1998-07-14T15:55:00"}) {
            const QDateTime now = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate);
            for (const char* state : {"AK", "MN", "ND", "MA", "NY", "IL", "WI", "ME", "FL", "TX",
                                      "AZ", "LA", "HI", "PR", "GA", "NV"}) {
                sample::ConditionsRequest r;
                r.region = state;
                r.city = "Springfield";
                const sample::Observation o = sample::observe(r, now);
                const QByteArray page = sample::conditionsPage(sample::defaultPlaceName(r), o);
                windChill += page.contains("Windchill") ? 1 : 0;
                heatIndex += page.contains("HeatIndex") ? 1 : 0;
                noHumidity += page.contains("Humidity") ? 0 : 1;
                ++pages;
                QVERIFY(o.temperature > -60 && o.temperature < 125);
            }
        }
        QVERIFY(windChill > 0);
        QVERIFY(heatIndex > 0);
        QVERIFY(noHumidity > 0);
        // 16 states at 2 times make 32 pages, so fewer than 10 may lack humidity.
        QVERIFY(noHumidity < pages / 3);
    }

    void versionCounterAndUnknownPaths()
    {
        sample::SampleServiceThread service;
        const Fetched version = fetch(service.baseUrl() + "/assets/skyglassvs.txt");
        QCOMPARE(version.code, quint16(200));
        QVERIFY(version.body.startsWith("Version#1.40.2.6"));
        QCOMPARE(fetch(service.baseUrl() + "/assets/SkyglassCount.txt").code, quint16(200));
        QCOMPARE(fetch(service.baseUrl() + "/").code, quint16(200));
        // An unknown path, a state without a city, and a station with an empty id.
        for (const char* path : {"/nothing/here.html", "/US/MA.html", "/global/stations/.html"}) {
            const Fetched missing = fetch(service.baseUrl() + path);
            QCOMPARE(missing.code, quint16(404));
            QVERIFY(missing.body.contains("Not Found"));
        }
    }

    // Requests the program never sends, over a plain socket: each gets a whole reply and an
    // orderly close, never a reset, also when the client sent more than the request.
    void rawRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        // 100000 bytes after the blank line that ends the request.
        QTest::newRow("extra bytes after the request")
            << QByteArray("GET /assets/skyglassvs.txt HTTP/1.0\r\n\r\n" + QByteArray(100000, 'x'))
            << QByteArray("HTTP/1.0 200 OK");
        QTest::newRow("bare line feeds") << QByteArray("GET /assets/skyglassvs.txt HTTP/1.0\n\n")
                                         << QByteArray("HTTP/1.0 200 OK");
        QTest::newRow("not a GET")
            << QByteArray("POST / HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.0 501 Not Implemented");
        // No blank line ever ends this request.
        QTest::newRow("no end of request")
            << QByteArray(70000, 'a') << QByteArray("HTTP/1.0 400 Bad Request");
    }

    void rawRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        sample::SampleServiceThread service;
        // A bare POSIX socket, so the reply is read byte for byte, exactly as the service sends
        // it.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(service.port());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        // A 10-second receive limit: a hang ends recv with an error rather than blocking the test.
        const timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE.
        QCOMPARE(::send(fd, request.constData(), request.size(), MSG_NOSIGNAL),
                 ssize_t(request.size()));
        QByteArray reply;
        char buffer[4096];
        ssize_t n;
        // Reads until recv returns 0, which marks an orderly close, or a negative value on a reset
        // or timeout.
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, n);
        const int err = n < 0 ? errno : 0;
        ::close(fd);
        QCOMPARE(err, 0); // an orderly end, not a reset or a timeout
        QVERIFY2(reply.startsWith(statusLine), reply.left(80).constData());
        // The header ends at the first blank line. Everything after those 4 bytes is the body.
        const qsizetype end = reply.indexOf("\r\n\r\n");
        const QByteArray length = QRegularExpression("Content-Length: (\\d+)")
                                      .match(QString::fromLatin1(reply.left(end)))
                                      .captured(1)
                                      .toLatin1();
        // Example: a 150-byte reply whose header ends at offset 100 has a 46-byte body, which must
        // equal Content-Length.
        QCOMPARE(reply.size() - end - 4, length.toLongLong());
    }

    void commandLineProgram()
    {
        QProcess p;
        // Port 0 lets the program pick a free port. It prints the port number as its first line of
        // output.
        p.start(SAMPLE_SERVICE_EXE, {"--port", "0"});
        QVERIFY(p.waitForReadyRead(10000));
        const int port = p.readLine().trimmed().toInt();
        QVERIFY(port > 0);
        const Fetched page =
            fetch("http://127.0.0.1:" + QString::number(port) + "/US/MA/Boston.html");
        QCOMPARE(page.code, quint16(200));
        QVERIFY(page.body.contains("Moon Phase"));
        p.kill();
        p.waitForFinished();

        QProcess bad;
        // 99999 does not fit a 16-bit port, and the program must reject it with exit code 2.
        bad.start(SAMPLE_SERVICE_EXE, {"--port", "99999"});
        QVERIFY(bad.waitForFinished(10000));
        QCOMPARE(bad.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSampleService)
#include "test_sample_service.moc"
