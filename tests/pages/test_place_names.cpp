// The sample service names each place so that the location key the program builds from the
// page's title leads back to the same page.

#include "conditions/parse_conditions.h"
#include "locations/catalogue.h"
#include "platform/dialogs.h"
#include "sample_fixture.h"
#include "sample_service.h"
#include "text/cut.h"

#include <QSet>
#include <QtTest>

namespace
{

struct Served {
    int code = 0;
    QByteArray body;
};

Served serve(sample::SampleService& service, const QString& path)
{
    const QByteArray reply = service.respond(path.toLatin1());
    const qsizetype end = reply.indexOf("\r\n\r\n");
    return {reply.mid(9, 3).toInt(), reply.mid(end + 4)};
}

// The place the parser takes from a served page (page_place), or a description of the fault.
QString pagePlace(sample::SampleService& service, const QString& path, QString* fault)
{
    const Served page = serve(service, path);
    if (page.code != 200) {
        *fault = path + QStringLiteral(": status ") + QString::number(page.code);
        return {};
    }
    const conditions::TConditions c = conditions::parse_conditions(page.body, false, 999);
    if (!c.messages.isEmpty() || !c.place) {
        *fault = path + QStringLiteral(": ") + c.messages.join(QLatin1Char(' '));
        return {};
    }
    return text::fromPage(*c.place);
}

QString blanks(QString s)
{
    return s.replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

class TestPlaceNames : public QObject
{
    Q_OBJECT
private slots:
    void init() { qputenv("SKYGLASS_NOW", "2026-03-14T10:30:00"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    // For every row of the station lists: the key made from the page's title, as the preset
    // list makes it, resolves to the row's own page (a repeated city: its list's first row)
    // without a message.
    void everyStationKeyLeadsBack()
    {
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        sample::SampleService service;
        const locations::Catalogue& catalogue = locations::Catalogue::builtIn();
        const QList<locations::StationRow>& rows = catalogue.stationRows();
        QCOMPARE(rows.size(), 2206);

        QStringList faults;
        for (const locations::StationRow& row : rows) {
            const QString path = QStringLiteral("/global/stations/") + row.station + ".html";
            QString fault;
            const QString place = pagePlace(service, path, &fault);
            if (place.isEmpty()) {
                faults << fault;
                continue;
            }
            QString expected = row.station;
            for (const int other : catalogue.listRows(catalogue.listOf(row.area, row.regionKey)))
                if (blanks(rows[other].city) == blanks(row.city)) {
                    expected = rows[other].station;
                    break;
                }
            rec.log.clear();
            const QString key = place + QStringLiteral(" (O)");
            const locations::ResolvedKey resolved = locations::resolveLocationKey(key);
            const QString wanted = QStringLiteral("global/stations/") + expected + ".html";
            if (resolved.path != wanted || !rec.log.isEmpty())
                faults << key + QStringLiteral(" -> ") + resolved.path + QStringLiteral(" ") +
                              rec.log.join(QLatin1Char('|'));
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QString::number(faults.size()) + QStringLiteral(" faults, first: ") +
                            faults.mid(0, 5).join(QStringLiteral("; "))));
    }

    // Titles name the row's own country, province or state, also where a list is searched by
    // city alone and a city stands in it twice.
    void stationTitles_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("place");
        QTest::newRow("Africa, by city") << "63686"
                                         << "Eldoret, Kenya";
        QTest::newRow("Canada, province") << "71122"
                                          << "Banff, Alberta";
        QTest::newRow("China") << "53192"
                               << "Abag Qi, China";
        QTest::newRow("by region key") << "07150"
                                       << "Paris, France";
        QTest::newRow("region key with _") << "78384"
                                           << "George Town, Cayman Island";
        QTest::newRow("repeated city, first") << "78460"
                                              << "Santiago, Dominican Republic";
        QTest::newRow("repeated city, second") << "78795"
                                               << "Santiago, Panama";
        QTest::newRow("Australian list") << "94340"
                                         << "Richmond, Queensland";
    }
    void stationTitles()
    {
        QFETCH(QString, station);
        QFETCH(QString, place);
        sample::SampleService service;
        QString fault;
        QCOMPARE(pagePlace(service, "/global/stations/" + station + ".html", &fault), place);
    }

    // A postal code's page names a city and a full state name whose code the title lookup
    // finds; every state and territory of the table is reachable; codes of no state are 404.
    void postalCodes()
    {
        sample::SampleService service;
        QString fault;
        const std::pair<const char*, const char*> known[] = {
            {"02134", "Boston, Massachusetts"},
            {"10001", "New York, New York"},
            {"60614", "Chicago, Illinois"},
            {"94105", "San Francisco, California"},
            {"00901", "San Juan, Puerto Rico"},
            {"00802", "Charlotte Amalie, Virgin Islands"},
            {"20500", "Washington, District of Columbia"},
            {"99501", "Anchorage, Alaska"}};
        const QString query = QStringLiteral("/cgi-bin/findweather/getForecast?query=");
        for (const auto& [code, place] : known)
            QCOMPARE(pagePlace(service, query + code, &fault), QString(place));

        QSet<QString> states;
        QStringList faults;
        for (int prefix = 0; prefix < 1000; ++prefix) {
            const QString code = QStringLiteral("%1").arg(prefix, 3, 10, QLatin1Char('0')) + "17";
            if (serve(service, query + code).code == 404) continue;
            const QString place = pagePlace(service, query + code, &fault);
            const locations::TitleState title = locations::stateCodeFromTitle(place);
            if (title.code.size() != 2 || title.city.isEmpty())
                faults << code + QStringLiteral(": ") + place + fault;
            states << title.code;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(states.size(), 53); // the 50 states, DC, Puerto Rico and the Virgin Islands

        for (const char* code : {"00001", "09001", "34001", "96201", "96901", "ABCDE", "0213"})
            QCOMPARE(serve(service, query + code).code, 404);
        for (const char* station : {"99999", "00000", "A1234"})
            QCOMPARE(serve(service, QStringLiteral("/global/stations/%1.html").arg(station)).code,
                     404);
    }
};

QTEST_MAIN(TestPlaceNames)

#include "test_place_names.moc"
