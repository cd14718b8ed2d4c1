// Location keys and tree selections resolved through the built-in catalogue, with the
// messages and beeps each failure shows.

#include "catalogue_fixture.h"

#include "platform/dialogs.h"

#include <QtTest>

using namespace locations;
using platform::RecordingDialogs;
using platform::ScopedDialogs;

// Each test installs a RecordingDialogs through ScopedDialogs, so every message, question and beep
// the resolver would show is captured in rec.log in the order it happened, and the tests compare
// that log entry by entry.
class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // The rows cover the three key forms. A key starting with a digit becomes a ZIP query, even
    // when it ends in " (O)". A key ending in " (O)" is looked up in the station lists. Any other
    // key becomes US/code/city.html.
    void keysResolve_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        // Every ZIP row expects the key's first five characters, percent-encoded: "9 Elm Street
        // (O)" gives "9 Elm", and its blank becomes %20.
        const QString zip = "cgi-bin/findweather/getForecast?query=";
        QTest::newRow("outside, by region") << "Sao Paulo, Brazil (O)"
                                            << "global/stations/83780.html";
        QTest::newRow("ZIP with place") << "02134 - Boston, MA" << zip + "02134";
        QTest::newRow("ZIP, short text") << "02134, Boston" << zip + "02134";
        QTest::newRow("digit first, whatever follows") << "9 Elm Street (O)" << zip + "9%20Elm";
        QTest::newRow("US code") << "Boston, MA"
                                 << "US/MA/Boston.html";
        // A full state name is turned into its code, and blanks in the city become underscores, so
        // "New York, New York" gives US/NY/New_York.html.
        QTest::newRow("US state name") << "New York, New York"
                                       << "US/NY/New_York.html";
        QTest::newRow("US two-word state") << "Manchester, New Hampshire"
                                           << "US/NH/Manchester.html";
        // An unrecognised state is not an error here: the code part of the path is left empty,
        // giving the double slash.
        QTest::newRow("US unknown state") << "Springfield, Atlantis"
                                          << "US//Springfield.html";
        QTest::newRow("US ( first") << "(Odd), MA"
                                    << "US/MA/%28Odd%29.html";
        // Characters that would break a path, such as "/", "?" and the brackets in the row above,
        // are percent-encoded in the city part.
        QTest::newRow("US unsafe city") << "Bad/City?x, MA"
                                        << "US/MA/Bad%2FCity%3Fx.html";
        // An underscore in the key's city matches a list city written with a blank, so the key
        // made from a page title still finds its row.
        QTest::newRow("underscore finds the blank") << "Boscombe_Down, United Kingdom (O)"
                                                    << "global/stations/03746.html";
        QTest::newRow("Richmond NSW") << "Richmond, New South Wales (O)"
                                      << "global/stations/94753.html";
        // A city name that appears more than once in a list resolves to the first row's station.
        // Richmond in Queensland therefore gets the New South Wales station, and Santiago in
        // Panama below gets that list's first Santiago.
        QTest::newRow("Richmond Qld: first row") << "Richmond, Queensland (O)"
                                                 << "global/stations/94753.html";
        QTest::newRow("Santiago Panama: first row") << "Santiago, Panama (O)"
                                                    << "global/stations/78460.html";
        QTest::newRow("Santiago Spain") << "Santiago, Spain (O)"
                                        << "global/stations/08042.html";
        QTest::newRow("Africa by city") << "Eldoret, Kenya (O)"
                                        << "global/stations/63686.html";
        QTest::newRow("Hong Kong area") << "Hong Kong, Hong Kong (O)"
                                        << "global/stations/45007.html";
        QTest::newRow("China area") << "Abag Qi, China (O)"
                                    << "global/stations/53192.html";
        QTest::newRow("Viet Nam spelling") << "Hanoi, Viet Nam (O)"
                                           << "global/stations/48820.html";
        // The region part of the key may also carry an underscore ("Cayman_Island") and still
        // reach the islands list.
        QTest::newRow("Islands key") << "George Town, Cayman_Island (O)"
                                     << "global/stations/78384.html";
        QTest::newRow("Canada by province") << "Calgary, Alberta (O)"
                                            << "global/stations/71877.html";
    }

    // A successful resolve must show nothing at all, so the log is compared against an empty list.
    void keysResolve()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        const ResolvedKey r = resolveLocationKey(key);
        QCOMPARE(r.path, path);
        QVERIFY(r.ok());
        QCOMPARE(rec.log, QStringList());
    }

    // The row order fixes the dialog order. For a known region with an unknown city, the list's
    // own message comes first, followed by the general "Invalid city:n/a". An unknown region beeps
    // before its message, while an empty city beeps after its message. In both of those cases, the
    // last message names an empty city.
    void failuresShowTheirMessages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("log");
        const QString naMsg = "message: Error - Invalid city:n/a";
        const QString unit1 = "message: Error in Unit1 - Invalid city:";
        QTest::newRow("unknown city, Brazil")
            << "Atlantis, Brazil (O)"
            << QStringList{"message: Sorry, invalid City found for Brazil:Atlantis", naMsg};
        // The list name shown in the message can differ from the key's region text, as with "UK"
        // here and "HongKong" below.
        QTest::newRow("UK list name")
            << "Atlantis, United Kingdom (O)"
            << QStringList{"message: Sorry, invalid City found for UK:Atlantis", naMsg};
        QTest::newRow("Hong Kong list name")
            << "Kowloon, Hong Kong (O)"
            << QStringList{"message: Sorry, invalid City found for HongKong:Kowloon", naMsg};
        QTest::newRow("Province/City") << "Atlantis, Ontario (O)"
                                       << QStringList{"message: Sorry, invalid Province/City found "
                                                      "for Canada:Atlantis",
                                                      naMsg};
        QTest::newRow("Ireland") << "Atlantis, Ireland (O)"
                                 << QStringList{
                                        "message: Sorry, invalid city found for Ireland:Atlantis",
                                        naMsg};
        QTest::newRow("Israel") << "Atlantis, Israel (O)"
                                << QStringList{"message: Sorry, invalid city found for Israel "
                                               "locations:Atlantis",
                                               naMsg};
        QTest::newRow("Islands") << "Atlantis, Bahamas (O)"
                                 << QStringList{"message: Sorry, invalid city found for Island "
                                                "locations:Atlantis",
                                                naMsg};
        QTest::newRow("unknown region: beep first")
            << "Paris, Atlantis (O)"
            << QStringList{
                   "beep",
                   "message: Error - invalid state/territory (Foreign_locations):Atlantis (O)",
                   unit1};
        QTest::newRow("empty city: beep after")
            << ", France (O)"
            << QStringList{"message: Error - City field is empty in Foreign_locations; city:",
                           "beep", unit1};
        // Without a comma, the key has no city part, so it fails the same way as an explicitly
        // empty city.
        QTest::newRow("no comma: no city")
            << "Paris (O)"
            << QStringList{"message: Error - City field is empty in Foreign_locations; city:",
                           "beep", unit1};
    }

    // The resolver's error text must equal the last logged message once its "message: " prefix is
    // removed.
    void failuresShowTheirMessages()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, log);
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        const ResolvedKey r = resolveLocationKey(key);
        QVERIFY(!r.ok());
        QCOMPARE(rec.log, log);
        QCOMPARE("message: " + r.error, log.last());
    }

    // These rows call Foreign_locations directly, as the tree chooser does. An empty regionKey
    // stands for lists that are searched by city alone. The expected station is empty when nothing
    // is found silently or the area's lists are not filled in, and "n/a" when the city is missing
    // from a list that does exist.
    void treeSelections_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("regionKey");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("China region") << "China"
                                      << "Bei-Jing (O)"
                                      << "Abag Qi"
                                      << "53192" << QStringList();
        QTest::newRow("Germany by city") << "Germany"
                                         << ""
                                         << "Frankfurt"
                                         << "10637" << QStringList();
        QTest::newRow("Hong Kong by city") << "Hong Kong"
                                           << ""
                                           << "Hong Kong"
                                           << "45007" << QStringList();
        QTest::newRow("Australasia, Qld Richmond") << "Australasia"
                                                   << "Queensland (O)"
                                                   << "Richmond"
                                                   << "94753" << QStringList();
        QTest::newRow("tree's underscore") << "Europe"
                                           << "United Kingdom (O)"
                                           << "Boscombe_Down"
                                           << "03746" << QStringList();
        QTest::newRow("tree's island name") << "Islands"
                                            << "Cayman Island (O)"
                                            << "George Town"
                                            << "78384" << QStringList();
        // A region the area does not hold returns an empty station and shows no message at all.
        QTest::newRow("region not held") << "Europe"
                                         << "Atlantis (O)"
                                         << "Paris"
                                         << "" << QStringList();
        QTest::newRow("not added yet")
            << "North America"
            << "United States (O)"
            << "Alabama"
            << ""
            << QStringList{"message: Sorry, this foreign country info is not added yet...North "
                           "America"};
        QTest::newRow("tree spelling without row")
            << "South America"
            << "Chile (O)"
            << "Balmaceda"
            << "n/a" << QStringList{"message: Sorry, invalid City found for Chile:Balmaceda"};
    }

    // The fourth argument reports which area was actually searched, and every row expects it to be
    // the area that was passed in.
    void treeSelections()
    {
        QFETCH(QString, area);
        QFETCH(QString, regionKey);
        QFETCH(QString, city);
        QFETCH(QString, station);
        QFETCH(QStringList, log);
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        QString used;
        QCOMPARE(Foreign_locations(area, regionKey, city, &used), station);
        QCOMPARE(used, area);
        QCOMPARE(rec.log, log);
    }

    void everyStationRowResolvesByKey()
    {
        // city, country and " (O)", as the fetched page's title makes the key; lists
        // searched by city alone are reached through any region key of their area.
        const Catalogue& c = Catalogue::builtIn();
        // Rows with an empty regionKey need some region key to build a test key. The map sends
        // each of these areas to one of the sample region keys, whose area is looked up in the
        // catalogue.
        QHash<QString, QString> keyOfArea;
        for (const char* k : {"Egypt (O)", "Australia (O)", "Canada (O)", "Mexico (O)"})
            keyOfArea.insert(c.areaOfRegion(k), k);
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        int checked = 0;
        // The expected path is that of the first row holding the city in the same list, because
        // later duplicates resolve to it. For that reason, the first-seen map is reset for each
        // list.
        for (int list = 0; list < c.listCount(); ++list) {
            QHash<QString, QString> first;
            for (int i : c.listRows(list)) {
                const StationRow& row = c.stationRows()[i];
                if (!first.contains(row.city)) first.insert(row.city, row.station);
                const QString region =
                    row.regionKey.isEmpty() ? keyOfArea.value(row.area) : row.regionKey;
                QVERIFY2(!region.isEmpty(), qPrintable(row.area));
                // chopped(4) removes " (O)", so "Kenya (O)" and "Nairobi" give the key "Nairobi,
                // Kenya (O)".
                const QString key = row.city + ", " + region.chopped(4) + " (O)";
                const ResolvedKey r = resolveLocationKey(key);
                QCOMPARE(r.path, "global/stations/" + first.value(row.city) + ".html");
                QCOMPARE(r.loc_country.isEmpty(), false);
                ++checked;
            }
        }
        // The count ties the loop to the full size of the built-in station table, so rows added to
        // or lost from the table are noticed.
        QCOMPARE(checked, 2206);
        QCOMPARE(rec.log, QStringList());
    }

    void everyTreeCityFindsItsStation()
    {
        // The chooser's road: four path parts give area, region and city; three give the
        // area group, the country as region and the city. Only the places the lists lack
        // fail, each with its list's message.
        const Catalogue& c = Catalogue::builtIn();
        const QStringList withoutRow = {"Radauti", "Arvidsjaur", "Hawk Hills", "Jachal",
                                        "Cabrobo", "Cotriguacu", "Balmaceda"};
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        QStringList missing;
        int checked = 0;
        for (int i = 0; i < c.tree().size(); ++i) {
            const TreeNode& n = c.tree()[i];
            // Only leaf nodes that are at least three levels deep stand for a city; folders and
            // shallower leaves are skipped.
            if (!n.children.isEmpty() || n.depth < 3) continue;
            QStringList parts;
            // The walk stops before node 0, so the root text is never part of the path parts.
            for (int at = i; at > 0; at = c.tree()[at].parent)
                parts.prepend(c.tree()[at].text);
            if (parts[1] == "United States" || (parts[1] == "Canada" && n.depth == 3))
                continue; // US keys need no station; the empty provinces have no cities
            const bool four = parts.size() == 4;
            const QString area = four ? parts[1] : parts[0];
            const QString region = (four ? parts[2] : parts[1]) + " (O)";
            // Each city must return either a five-character station or "n/a". The set comparison
            // below checks that the places returning "n/a" are exactly the expected list.
            const QString station = Foreign_locations(area, region, n.text);
            if (station == "n/a")
                missing << n.text;
            else
                QVERIFY2(station.size() == 5, qPrintable(parts.join('\\')));
            ++checked;
        }
        QCOMPARE(checked, 2951 - 1 - 8 - 80 - 4 - 12 - 53 - 583);
        QCOMPARE(QSet<QString>(missing.begin(), missing.end()),
                 QSet<QString>(withoutRow.begin(), withoutRow.end()));
        // Each missing city produces exactly one message.
        QCOMPARE(rec.messages().size(), withoutRow.size());
    }

    void stateCodes()
    {
        // stateCodeInPlace turns a full state name into its code. Text that is not a state name,
        // including a code that is already abbreviated, comes back unchanged.
        QCOMPARE(stateCodeInPlace("Alabama"), QString("AL"));
        QCOMPARE(stateCodeInPlace("District of Columbia"), QString("DC"));
        QCOMPARE(stateCodeInPlace("Virgin Islands"), QString("VI"));
        QCOMPARE(stateCodeInPlace("United States"), QString("United States"));
        QCOMPARE(stateCodeInPlace("AL"), QString("AL"));

        struct Case {
            const char* place;
            const char* city;
            const char* code;
        };
        // stateCodeFromTitle splits the page title at the comma and trims blanks. A US state name
        // gives its code. A country gives its region key, with underscores turned back into blanks
        // and " (O)" added. Anything else, including an already abbreviated code such as "MA",
        // gives an empty code. Text without a comma is treated entirely as the state part, leaving
        // the city empty.
        const Case cases[] = {
            {"Boston,Massachusetts", "Boston", "MA"},
            {"New_York, New York ", "New_York", "NY"},
            {"Lima,Peru", "Lima", "Peru (O)"},
            {"London,United_Kingdom", "London", "United Kingdom (O)"},
            {"Springfield,Atlantis", "Springfield", ""},
            {"Boston, MA", "Boston", ""},
            {"Texas", "", "TX"},
            {"", "", ""},
        };
        for (const Case& k : cases) {
            const TitleState t = stateCodeFromTitle(k.place);
            QCOMPARE(t.city, QString(k.city));
            QCOMPARE(t.code, QString(k.code));
        }
    }

    // applyTo copies the resolved key into the shared request state. The same state object is
    // reused on purpose across all three resolves, so the test shows which fields each kind of key
    // overwrites and which it leaves as they were.
    void requestFieldsFollowTheKey()
    {
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        context::SharedState s;
        s.loc_city = "kept";
        resolveLocationKey("02134 - Boston, MA").applyTo(s);
        QCOMPARE(s.query_code, QString("02134"));
        QCOMPARE(s.loc_region, QString("MA"));
        QCOMPARE(s.loc_city, QString("kept")); // a ZIP key leaves the city alone
        QCOMPARE(s.loc_country, QString());

        // A US key clears the ZIP query left over from the previous key. It stores the city with
        // underscores and the country as "US". The page place is the city and the full state name
        // joined by a comma, with no blank after it.
        resolveLocationKey("Salt Lake City, Utah").applyTo(s);
        QCOMPARE(s.query_code, QString());
        QCOMPARE(s.loc_city, QString("Salt_Lake_City"));
        QCOMPARE(s.loc_region, QString("UT"));
        QCOMPARE(s.loc_country, QString("US"));
        QCOMPARE(s.page_place, QString("Salt_Lake_City,Utah"));

        // For a key outside the US, loc_city holds the station number rather than the city name,
        // loc_region keeps the region key, and loc_country holds the list's area.
        resolveLocationKey("Rio_De_Janeiro, Brazil (O)").applyTo(s);
        QCOMPARE(s.loc_city, QString("83755"));
        QCOMPARE(s.loc_region, QString("Brazil (O)"));
        QCOMPARE(s.loc_country, QString("South America"));
        QCOMPARE(rec.log, QStringList());
    }

    void damagedFilesLoseOnlyTheirBadLines()
    {
        QString error;
        const Catalogue c = Catalogue::fromTexts(
            "Continent\n\tAfrica\n\t\t\t\tdeep\n\t\tKenya\n\t\t\tNairobi\r\n\n\t\t\tLamu",
            "area\tregion key\tcity\tstation\nAfrica\t\tNairobi\t63740\nAfrica\t\tshort\n"
            "Atlantis\t\tX\t12345\nEurope\tFrance (O)\tParis\t07150\n\xff\xfe\x00garbage",
            "region key\tarea\nKenya (O)\tAfrica\nbroken line\n", "state\tcode\nAlabama\tAL\n",
            QByteArray(), &error);
        // Five nodes survive: Continent, Africa, Kenya, Nairobi and Lamu. Lamu still attaches to
        // Kenya even though a blank line comes before it.
        QCOMPARE(c.tree().size(), 5);
        QCOMPARE(c.tree()[4].text, QString("Lamu"));
        QCOMPARE(c.tree()[2].children, QList<int>({3, 4}));
        QCOMPARE(c.tree()[3].text, QString("Nairobi"));
        QCOMPARE(c.stationRows().size(), 2);
        QCOMPARE(c.areaOfRegion("Kenya (O)"), QString("Africa"));
        QCOMPARE(c.stateCode("Alabama"), QString("AL"));
        // The state codes from the fourth text are known to stateCode but do not answer
        // titleStateCode.
        QCOMPARE(c.titleStateCode("Alabama"), QString());
        for (const char* what :
             {"tree.txt line 3", "tree.txt line 6", "stations.tsv line 3", "stations.tsv line 4",
              "stations.tsv line 6", "region_areas.tsv line 3"})
            QVERIFY2(error.contains(what), qPrintable(error));
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        // Even with an empty area, the station is found, because the region key's area comes from
        // the region areas text.
        QCOMPARE(c.foreignLocations("", "Kenya (O)", "Nairobi"), QString("63740"));
    }
};

QTEST_MAIN(TestCatalogue)

#include "test_location_catalogue.moc"
