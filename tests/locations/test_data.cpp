// The committed catalogue files: the tree's shape and every per-country count, the station
// lists' row counts, the rows the catalogue is known by, and the tables.

#include "catalogue_fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace locations;

namespace
{

// Loads the committed catalogue once, on first use, and hands every test the same instance. A load
// error is only printed as a warning, so the shape and count tests still run and fail on their own
// numbers, while filesLoadCleanlyAndMatchTheCompiledIn reports the error itself.
const Catalogue& committed()
{
    // The immediately invoked lambda lets the error check run inside the static's one-time
    // initialisation, so the warning appears at most once per run.
    static const Catalogue c = [] {
        QString error;
        Catalogue loaded = committedCatalogue(&error);
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        return loaded;
    }();
    return c;
}

// The children texts of a node.
QStringList childTexts(const Catalogue& c, int node)
{
    // Children come back in the tree's stored order, which the list comparisons below depend on.
    QStringList out;
    for (int child : c.tree()[node].children)
        out << c.tree()[child].text;
    return out;
}

// Linear scan over the node's children by exact text; with duplicate texts the first match wins,
// and -1 means no child has that text.
int childNamed(const Catalogue& c, int node, const QString& text)
{
    for (int child : c.tree()[node].children)
        if (c.tree()[child].text == text) return child;
    return -1;
}

// The cities of a country: its third-level nodes, or for the countries with regions the
// nodes below those.
QStringList citiesOf(const Catalogue& c, int country)
{
    // Leaf children count as cities for most countries, e.g. Kenya's leaves. For China, Canada and
    // the United States a leaf child is an empty region such as Newfoundland, so it is skipped
    // rather than counted. Grandchildren are added for every country, so a region with cities
    // contributes its cities, never its own name.
    QStringList out;
    for (int child : c.tree()[country].children) {
        if (c.tree()[child].children.isEmpty() &&
            !QStringList{"China", "Canada", "United States"}.contains(c.tree()[country].text))
            out << c.tree()[child].text;
        for (int city : c.tree()[child].children)
            out << c.tree()[city].text;
    }
    return out;
}

// Node 0 is the root, so this finds the continent first and then the country under it; a missing
// continent returns -1 without a second lookup.
int countryNode(const Catalogue& c, const QString& area, const QString& country)
{
    const int a = childNamed(c, 0, area);
    return a < 0 ? -1 : childNamed(c, a, country);
}

// Gathers rows from every list carrying this name, list by list and row by row in stored order; an
// unknown name yields an empty list.
QList<StationRow> rowsOf(const Catalogue& c, const QString& list)
{
    QList<StationRow> out;
    for (int i = 0; i < c.listCount(); ++i)
        if (c.listName(i) == list)
            for (int row : c.listRows(i))
                out << c.stationRows()[row];
    return out;
}

QHash<QString, QString> table(const QByteArray& text)
{
    QHash<QString, QString> out;
    const QList<QByteArray> lines = text.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].split('\t');
        out.insert(QString::fromUtf8(cols.value(0)), QString::fromUtf8(cols.value(1)));
    }
    return out;
}

} // namespace

// Pins the committed catalogue files to exact shapes, counts, spellings and table contents, so any
// edit to the data shows up as a failing row here.
class TestData : public QObject
{
    Q_OBJECT
private slots:
    // Compares the files on disk with the compiled-in copy through both sizes and the final tree
    // text and final station, so rows added, dropped or reordered at the end of either copy are
    // caught cheaply.
    void filesLoadCleanlyAndMatchTheCompiledIn()
    {
        QString error;
        const Catalogue files = committedCatalogue(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QString builtInError;
        const Catalogue built = Catalogue::loadBuiltIn(&builtInError);
        QVERIFY2(builtInError.isEmpty(), qPrintable(builtInError));
        QCOMPARE(built.tree().size(), files.tree().size());
        QCOMPARE(built.stationRows().size(), files.stationRows().size());
        QCOMPARE(built.tree().last().text, files.tree().last().text);
        QCOMPARE(built.stationRows().last().station, files.stationRows().last().station);
    }

    void treeShape()
    {
        const Catalogue& c = committed();
        QCOMPARE(c.tree().first().text, QString("Continent"));
        QCOMPARE(childTexts(c, 0),
                 QStringList({"Africa", "Asia", "Australasia", "Central America", "Europe",
                              "Islands", "North America", "South America"}));
        // The depth check inside the loop comes before the increment, so a node deeper than 4
        // fails the test instead of indexing past the array.
        int perDepth[5] = {};
        for (const TreeNode& n : c.tree()) {
            QVERIFY(n.depth <= 4);
            ++perDepth[n.depth];
        }
        // 1 root, 8 continents, 80 countries, 1910 states and areas, 952 cities: 2951 nodes.
        QCOMPARE(perDepth[0], 1);
        QCOMPARE(perDepth[1], 8);
        // The 80 countries are exactly the names listed in countryCities_data: 4 + 13 + 10 + 10 +
        // 26 + 9 + 2 + 6.
        QCOMPARE(perDepth[2], 80);
        QCOMPARE(perDepth[3], 1910);
        QCOMPARE(perDepth[4], 952);
        QCOMPARE(c.tree().size(), 2951);
    }

    void countryCities_data()
    {
        QTest::addColumn<QString>("area");
        // Country names may contain blanks, so each entry's count is whatever follows its last
        // blank.
        QTest::addColumn<QString>("countries"); // name count; name count; ...
        QTest::newRow("Africa") << "Africa"
                                << "Egypt 1;Kenya 18;South Africa 138;Tanzania 15";
        QTest::newRow("Asia") << "Asia"
                              << "China 8;Hong Kong 1;India 10;Israel 5;Japan 123;Kuwait 1;"
                                 "Lebanon 3;Malaysia 14;Pakistan 1;Philippines 52;Singapore 1;"
                                 "Thailand 39;VietNam 26";
        // Australasia's third level holds the Australian states beside Indonesia and New Zealand,
        // so they are checked here as countries.
        QTest::newRow("Australasia")
            << "Australasia"
            << "Australia Capital Territory 1;Indonesia 83;New South Wales 14;New Zealand 37;"
               "Northern Territory 13;Queensland 28;South Australia 30;Tasmania 5;Victoria 8;"
               "Western Australia 98";
        QTest::newRow("Central America")
            << "Central America"
            << "Belize 3;Costa Rica 5;Dominica 2;Dominican Republic 8;El Salvador 3;Guatemala 8;"
               "Honduras 13;Mexico 91;Nicaragua 5;Panama 4";
        QTest::newRow("Europe")
            << "Europe"
            << "Austria 1;Belgium 16;Bulgaria 12;Cyprus 3;Czech Republic 16;Denmark 21;"
               "Finland 13;France 72;Germany 43;Greece 23;Ireland 13;Italy 74;Macedonia 2;"
               "Netherlands 19;Norway 66;Poland 13;Portugal 12;Romania 20;Russia 1;Slovakia 2;"
               "Spain 4;Sweden 40;Switzerland 9;Turkey 6;United Kingdom 53;Yugoslavia 13";
        QTest::newRow("Islands") << "Islands"
                                 << "Antigua 1;Bahamas 12;Barbados 1;Bermuda 1;Cayman Island 1;"
                                    "Fiji 12;Jamaica 2;Mariana Islands 1;Trinidad And Tobago 2";
        // Both counts go through citiesOf's region rule, so Canada's three empty provinces add
        // nothing to its 361.
        QTest::newRow("North America") << "North America"
                                       << "Canada 361;United States 583";
        QTest::newRow("South America")
            << "South America"
            << "Argentina 34;Brazil 209;Chile 30;Colombia 23;Peru 26;Venezuela 12";
    }

    void countryCities()
    {
        QFETCH(QString, area);
        QFETCH(QString, countries);
        const Catalogue& c = committed();
        const int a = childNamed(c, 0, area);
        QVERIFY(a >= 0);
        QStringList names;
        for (const QString& entry : countries.split(';')) {
            // Splitting at the last blank keeps multi-word names whole: "New South Wales 14" gives
            // "New South Wales" and "14".
            const int space = static_cast<int>(entry.lastIndexOf(' '));
            const QString country = entry.left(space);
            names << country;
            const int node = childNamed(c, a, country);
            QVERIFY2(node >= 0, qPrintable(country));
            const QStringList cities = citiesOf(c, node);
            // A malformed count converts to 0 through toInt and shows up as a size mismatch.
            QCOMPARE(cities.size(), entry.mid(space + 1).toInt());
            if (country != "United States") // US names repeat between states
                QCOMPARE(QSet<QString>(cities.begin(), cities.end()).size(), cities.size());
        }
        QCOMPARE(childTexts(c, a), names); // in this order, and no others
    }

    void regionLevels()
    {
        const Catalogue& c = committed();
        const int china = countryNode(c, "Asia", "China");
        // China is one of the countries with a region level; these four regions hold its 8 cities.
        QCOMPARE(childTexts(c, china).size(), 4);
        QVERIFY(childTexts(c, china).contains("Bei-Jing"));

        const int canada = countryNode(c, "North America", "Canada");
        QCOMPARE(
            childTexts(c, canada),
            QStringList({"Alberta", "British Columbia", "Manitoba", "New Brunswick", "Newfoundland",
                         "Northwest Territory", "Nova Scotia", "Ontario", "Prince Edward Island",
                         "Quebec", "Saskatchewan", "Yukon Territory"}));
        for (const char* empty : {"Newfoundland", "Northwest Territory", "Yukon Territory"})
            QVERIFY(c.tree()[childNamed(c, canada, empty)].children.isEmpty());
        // Every other province must have cities, so the three empty ones are the only leaves
        // citiesOf has to skip for Canada.
        for (int province : c.tree()[canada].children) {
            const QString name = c.tree()[province].text;
            if (name != "Newfoundland" && name != "Northwest Territory" &&
                name != "Yukon Territory")
                QVERIFY2(!c.tree()[province].children.isEmpty(), qPrintable(name));
        }

        // The 53 states and territories are the in-place table's names, in its order.
        const int us = countryNode(c, "North America", "United States");
        QStringList states;
        // mid(1) drops the header row, and only the first column, the state name, is kept, so the
        // tree's state order must equal the file's row order.
        for (const QByteArray& line : catalogueFile("state_codes.tsv").trimmed().split('\n').mid(1))
            states << QString::fromUtf8(line.split('\t').first());
        QCOMPARE(childTexts(c, us), states);
        // Inside one state city names are unique, even though the same name may occur in several
        // states.
        for (int state : c.tree()[us].children) {
            const QStringList cities = childTexts(c, state);
            QVERIFY(!cities.isEmpty());
            QCOMPARE(QSet<QString>(cities.begin(), cities.end()).size(), cities.size());
        }
        const int alabama = childNamed(c, us, "Alabama");
        // US city names write "_" for a blank, as in "Muscle_Shoals" and "New_York".
        QVERIFY(childTexts(c, alabama).contains("Muscle_Shoals"));
        QVERIFY(childTexts(c, childNamed(c, us, "New York")).contains("New_York"));
    }

    void placeNames()
    {
        // Keys are split at "," and "("; no name may carry them. US names and eight
        // United Kingdom names write "_" for a blank; the lists never do.
        const Catalogue& c = committed();
        // A name starts with a letter and may go on with letters, digits, blanks, "_", apostrophe,
        // dot and hyphen; commas and parentheses cannot match.
        const QRegularExpression ascii("^[A-Za-z][A-Za-z0-9 _'.-]*$");
        for (const TreeNode& n : c.tree())
            QVERIFY2(ascii.match(n.text).hasMatch(), qPrintable(n.text));
        for (const StationRow& r : c.stationRows()) {
            // List rows spell blanks as blanks, and a station is exactly five digits, which keeps
            // leading zeros such as "07150".
            QVERIFY2(ascii.match(r.city).hasMatch() && !r.city.contains('_'), qPrintable(r.city));
            QVERIFY2(QRegularExpression("^\\d{5}$").match(r.station).hasMatch(),
                     qPrintable(r.station));
        }
        const QStringList uk = citiesOf(c, countryNode(c, "Europe", "United Kingdom"));
        // Exactly eight UK names in the tree use "_" and none uses a blank.
        QCOMPARE(uk.filter("_").size(), 8);
        QCOMPARE(uk.filter(" ").size(), 0);
        QVERIFY(uk.contains("Boscombe_Down"));
        QSet<QString> ukList;
        for (const StationRow& r : rowsOf(c, "UK"))
            ukList.insert(r.city);
        for (const QString& city : uk.filter("_"))
            QVERIFY2(ukList.contains(QString(city).replace('_', ' ')), qPrintable(city));
        // The tree spells "Balmaceda" and the Chile list spells "Balmeceda"; both spellings are
        // pinned so neither side changes alone.
        const QStringList chile = citiesOf(c, countryNode(c, "South America", "Chile"));
        QVERIFY(chile.contains("Balmaceda"));
        bool listHasBalmeceda = false;
        for (const StationRow& r : rowsOf(c, "Chile")) {
            QVERIFY(r.city != "Balmaceda");
            listHasBalmeceda |= r.city == "Balmeceda";
        }
        QVERIFY(listHasBalmeceda);
    }

    void listRowCounts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        // List names do not all match tree names: "HongKong", "UK", and area-wide lists such as
        // "Africa", "Australia", "Central America" and "Islands". Most counts equal the tree's
        // city counts, but not all: Philippines has 53 rows against 52 cities, Canada 360 against
        // 361. The 50 counts add up to 2206, the total listTotals expects.
        const QList<QPair<const char*, int>> counts = {{"Africa", 172},
                                                       {"China", 8},
                                                       {"HongKong", 1},
                                                       {"India", 10},
                                                       {"Israel", 5},
                                                       {"Japan", 123},
                                                       {"Kuwait", 1},
                                                       {"Lebanon", 3},
                                                       {"Malaysia", 14},
                                                       {"Pakistan", 1},
                                                       {"Philippines", 53},
                                                       {"Singapore", 1},
                                                       {"Thailand", 39},
                                                       {"VietNam", 26},
                                                       {"Australia", 317},
                                                       {"Canada", 360},
                                                       {"Central America", 142},
                                                       {"Austria", 1},
                                                       {"Belgium", 16},
                                                       {"Bulgaria", 12},
                                                       {"Cyprus", 3},
                                                       {"Czech Republic", 16},
                                                       {"Denmark", 21},
                                                       {"Finland", 13},
                                                       {"France", 72},
                                                       {"Germany", 43},
                                                       {"Greece", 23},
                                                       {"Ireland", 13},
                                                       {"Italy", 74},
                                                       {"Macedonia", 2},
                                                       {"Netherlands", 19},
                                                       {"Norway", 66},
                                                       {"Poland", 13},
                                                       {"Portugal", 12},
                                                       {"Romania", 19},
                                                       {"Russia", 1},
                                                       {"Slovakia", 2},
                                                       {"Spain", 4},
                                                       {"Sweden", 39},
                                                       {"Switzerland", 9},
                                                       {"Turkey", 6},
                                                       {"UK", 53},
                                                       {"Yugoslavia", 13},
                                                       {"Islands", 34},
                                                       {"Argentina", 33},
                                                       {"Brazil", 207},
                                                       {"Chile", 30},
                                                       {"Colombia", 23},
                                                       {"Peru", 26},
                                                       {"Venezuela", 12}};
        // The list name doubles as the test row's tag.
        for (const auto& [list, rows] : counts)
            QTest::newRow(list) << QString(list) << rows;
    }

    void listRowCounts()
    {
        QFETCH(QString, list);
        QFETCH(int, rows);
        // A name with no list gives 0 rows and fails against its expected count.
        QCOMPARE(rowsOf(committed(), list).size(), rows);
    }

    void listTotals()
    {
        const Catalogue& c = committed();
        QCOMPARE(c.stationRows().size(), 2206);
        // The file has one line more than the parsed rows because of its header; the trim keeps a
        // trailing newline from adding an empty line.
        QCOMPARE(catalogueFile("stations.tsv").trimmed().split('\n').size(), 2207); // + header
        QSet<QString> pairs;
        QHash<QString, int> perArea;
        for (const StationRow& r : c.stationRows()) {
            // The tab cannot appear inside a city or station name, so each pair is unique exactly
            // when no city and station combination repeats.
            pairs.insert(r.city + '\t' + r.station);
            ++perArea[r.area];
        }
        QCOMPARE(pairs.size(), 2206);
        // These area totals are the sums of the per-country lists: Asia's 13 lists give 285,
        // Europe's 26 give 565, South America's six give 331.
        QCOMPARE(perArea.value("Asia"), 285);
        QCOMPARE(perArea.value("Europe"), 565);
        QCOMPARE(perArea.value("South America"), 331);
        // The list memberships must add up to the row count, which together with the per-list
        // counts keeps every row accounted for.
        int inLists = 0;
        for (int i = 0; i < c.listCount(); ++i)
            inLists += static_cast<int>(c.listRows(i).size());
        QCOMPARE(inLists, 2206);
    }

    void tellingRows_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("regionKey");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("station");
        // An empty region key selects the lists that carry none, here Africa's and Central
        // America's.
        QTest::newRow("Eldoret") << "Africa"
                                 << ""
                                 << "Eldoret"
                                 << "63686";
        QTest::newRow("Abag Qi") << "Asia"
                                 << "China (O)"
                                 << "Abag Qi"
                                 << "53192";
        QTest::newRow("Hong Kong") << "Asia"
                                   << "Hong Kong (O)"
                                   << "Hong Kong"
                                   << "45007";
        QTest::newRow("Paris") << "Europe"
                               << "France (O)"
                               << "Paris"
                               << "07150";
        QTest::newRow("Aberdeen") << "Europe"
                                  << "United Kingdom (O)"
                                  << "Aberdeen"
                                  << "03091";
        // Santiago occurs in both Spain's and Central America's lists with different stations, so
        // the region key decides which row is found.
        QTest::newRow("Santiago, Spain") << "Europe"
                                         << "Spain (O)"
                                         << "Santiago"
                                         << "08042";
        QTest::newRow("Santiago, CA") << "Central America"
                                      << ""
                                      << "Santiago"
                                      << "78460";
        QTest::newRow("Sao Paulo") << "South America"
                                   << "Brazil (O)"
                                   << "Sao Paulo"
                                   << "83780";
    }

    void tellingRows()
    {
        QFETCH(QString, area);
        QFETCH(QString, regionKey);
        QFETCH(QString, city);
        QFETCH(QString, station);
        const Catalogue& c = committed();
        // listOf finds the list from area and region key; the check below only requires a
        // non-negative index.
        const int list = c.listOf(area, regionKey);
        QVERIFY(list >= 0);
        QString first;
        // The isEmpty guard keeps the earliest matching row, so a repeated city reports its first
        // station.
        for (int row : c.listRows(list))
            if (c.stationRows()[row].city == city && first.isEmpty())
                first = c.stationRows()[row].station;
        QCOMPARE(first, station);
        // The list's first row must carry the requested area, which ties the lookup key to the
        // rows it returns.
        const StationRow& row = c.stationRows()[c.listRows(list).first()];
        QCOMPARE(row.area, area);
    }

    void repeatedCitiesKeepTheirOrder()
    {
        const Catalogue& c = committed();
        auto stationsOf = [&](const QString& list, const QString& city) {
            QStringList out;
            for (const StationRow& r : rowsOf(c, list))
                if (r.city == city) out << r.station;
            return out;
        };
        // Repeated city names keep file order: 78460 comes first, which is also what tellingRows
        // finds for Central America's Santiago.
        QCOMPARE(stationsOf("Central America", "Santiago"), QStringList({"78460", "78795"}));
        // Richmond of New South Wales (RAAF Richmond), then of Queensland.
        QCOMPARE(stationsOf("Australia", "Richmond"), QStringList({"94753", "94340"}));
        // Both state nodes hold a Richmond, matching the two list rows.
        for (const char* state : {"New South Wales", "Queensland"})
            QVERIFY(citiesOf(c, countryNode(c, "Australasia", state)).contains("Richmond"));
    }

    void regionAreaTable()
    {
        const QHash<QString, QString> t = table(catalogueFile("region_areas.tsv"));
        // The expected groups below total 91: 10 + 12 + 1 + 1 + 4 + 10 + 12 + 26 + 9 + 6.
        QCOMPARE(t.size(), 91);
        QHash<QString, QString> expected;
        // Canada's keys leave out Newfoundland, Northwest Territory and Yukon Territory, the three
        // provinces with no cities.
        for (const char* k :
             {"Canada", "Alberta", "British Columbia", "Manitoba", "New Brunswick", "Nova Scotia",
              "Ontario", "Prince Edward Island", "Quebec", "Saskatchewan"})
            expected.insert(QString(k) + " (O)", "Canada");
        for (const char* k :
             {"Australasia", "Australia", "Australia Capital Territory", "Indonesia",
              "New South Wales", "New Zealand", "Northern Territory", "Queensland",
              "South Australia", "Tasmania", "Victoria", "Western Australia"})
            expected.insert(QString(k) + " (O)", "Australia");
        expected.insert("Hong Kong (O)", "Hong Kong");
        expected.insert("China (O)", "China");
        for (const char* k : {"Egypt", "Kenya", "South Africa", "Tanzania"})
            expected.insert(QString(k) + " (O)", "Africa");
        for (const char* k :
             {"Belize", "Costa Rica", "Dominica", "Dominican Republic", "El Salvador", "Guatemala",
              "Honduras", "Mexico", "Nicaragua", "Panama"})
            expected.insert(QString(k) + " (O)", "Central America");
        // Both "Viet Nam" and "VietNam" map to Asia.
        for (const char* k :
             {"India", "Israel", "Japan", "Kuwait", "Lebanon", "Malaysia", "Pakistan",
              "Philippines", "Singapore", "Thailand", "Viet Nam", "VietNam"})
            expected.insert(QString(k) + " (O)", "Asia");
        for (const char* k :
             {"Austria",        "Belgium",     "Bulgaria", "Cyprus", "Czech Republic", "Denmark",
              "Finland",        "France",      "Germany",  "Greece", "Ireland",        "Italy",
              "Macedonia",      "Netherlands", "Norway",   "Poland", "Portugal",       "Romania",
              "Russia",         "Slovakia",    "Spain",    "Sweden", "Switzerland",    "Turkey",
              "United Kingdom", "Yugoslavia"})
            expected.insert(QString(k) + " (O)", "Europe");
        // Two Islands keys use "_" for blanks, unlike the tree's country names.
        for (const char* k : {"Antigua", "Bahamas", "Barbados", "Bermuda", "Cayman_Island", "Fiji",
                              "Jamaica", "Mariana Islands", "Trinidad_And_Tobago"})
            expected.insert(QString(k) + " (O)", "Islands");
        for (const char* k : {"Argentina", "Brazil", "Chile", "Colombia", "Peru", "Venezuela"})
            expected.insert(QString(k) + " (O)", "South America");
        // Comparing whole hashes fails on any extra key, missing key or differing value.
        QCOMPARE(t, expected);
        // Every region key a list row carries is in it.
        for (const StationRow& r : committed().stationRows())
            if (!r.regionKey.isEmpty()) QVERIFY2(t.contains(r.regionKey), qPrintable(r.regionKey));
    }

    // The in-place table maps US state names to codes; the title table holds the same 53 entries
    // plus two more.
    void stateCodeTables()
    {
        const QHash<QString, QString> inPlace = table(catalogueFile("state_codes.tsv"));
        const QHash<QString, QString> title = table(catalogueFile("title_state_codes.tsv"));
        QCOMPARE(inPlace.size(), 53);
        QCOMPARE(title.size(), 55);
        QCOMPARE(inPlace.value("Alabama"), QString("AL"));
        QCOMPARE(inPlace.value("District of Columbia"), QString("DC"));
        QCOMPARE(inPlace.value("Puerto Rico"), QString("PR"));
        QCOMPARE(inPlace.value("Virgin Islands"), QString("VI"));
        QCOMPARE(inPlace.value("New Hampshire"), QString("NH"));
        QSet<QString> codes;
        for (auto it = inPlace.begin(); it != inPlace.end(); ++it) {
            // A key missing from the title table returns an empty value and fails here, since
            // every in-place code must match the two-letter pattern.
            QCOMPARE(title.value(it.key()), it.value());
            QVERIFY(QRegularExpression("^[A-Z]{2}$").match(it.value()).hasMatch());
            codes.insert(it.value());
        }
        // Distinct codes equal the 53 names, so no two states share a code.
        QCOMPARE(codes.size(), 53);
        // These two are the title table's extra entries, which makes 53 + 2 = 55; they map to
        // region keys, not state codes.
        QCOMPARE(title.value("Peru"), QString("Peru (O)"));
        QCOMPARE(title.value("United_Kingdom"), QString("United Kingdom (O)"));
    }
};

// QTEST_MAIN supplies main(), and the moc include after it is needed because this Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(TestData)

#include "test_data.moc"
