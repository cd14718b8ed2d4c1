// The chooser's choices resolved by the location data alone: the page path (percent-encoded),
// the request fields and the messages. Built with Qt Core and Gui only: it also proves the
// location data library needs no windows.

#ifdef QT_WIDGETS_LIB
#error "the location data library must not bring in Qt Widgets"
#endif

#include "context/shared_state.h"
#include "locations/catalogue.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QtTest>

using locations::Choice;
using locations::ResolvedKey;

// Registers Choice as a metatype so that QTest::addColumn and QFETCH can carry it as a column of
// test data.
Q_DECLARE_METATYPE(Choice)

class TestChoice : public QObject
{
    Q_OBJECT

private slots:
    void choicesResolve_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("path"); // empty: nothing to fetch
        // query_code|loc_city|loc_region|loc_country after applyTo
        QTest::addColumn<QString>("fields");
        // Every dialog message recorded while resolving, in order; when any are expected, the last
        // one must also be the ResolvedKey's error text.
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("US city, state name to code")
            << Choice{"United States", "Alabama", "Muscle_Shoals", ""} << "US/AL/Muscle_Shoals.html"
            << "|Muscle_Shoals|AL|United States" << QStringList();
        QTest::newRow("US city needing encoding")
            << Choice{"United States", "Alabama", "Saint Mary's #2", ""}
            << "US/AL/Saint%20Mary%27s%20%232.html"
            << "|Saint Mary's #2|AL|United States" << QStringList();
        QTest::newRow("city under its country")
            << Choice{"Africa", "Kenya", "Eldoret", ""} << "global/stations/63686.html"
            << "|Eldoret|Kenya (O)|Africa" << QStringList();
        QTest::newRow("province city")
            << Choice{"Canada", "Alberta", "Calgary", ""} << "global/stations/71877.html"
            << "|Calgary|Alberta (O)|Canada" << QStringList();
        // A ZIP of two or more characters overrides the tree choice: the path becomes the query,
        // the ZIP fills both query_code and loc_city, the region is ".", and the country is empty.
        QTest::newRow("ZIP wins over the tree") << Choice{"Africa", "Kenya", "Eldoret", "60601"}
                                                << "cgi-bin/findweather/getForecast?query=60601"
                                                << "60601|60601|.|" << QStringList();
        QTest::newRow("two-character ZIP")
            << Choice{"", "", "", "02"} << "cgi-bin/findweather/getForecast?query=02"
            << "02|02|.|" << QStringList();
        // A single character falls below the two-character threshold, so the Muscle_Shoals choice
        // resolves as if no ZIP had been typed.
        QTest::newRow("one-character ZIP is no ZIP")
            << Choice{"United States", "Alabama", "Muscle_Shoals", "0"}
            << "US/AL/Muscle_Shoals.html"
            << "|Muscle_Shoals|AL|United States" << QStringList();
        QTest::newRow("nothing chosen") << Choice{} << ""
                                        << "|||" << QStringList();
        // "Alabama" is taken as a city under a country named "United States", so there is nothing
        // to fetch and two messages are recorded.
        QTest::newRow("US state read as a city abroad")
            << Choice{"North America", "United States", "Alabama", ""} << ""
            << "|Alabama|United States (O)|North America"
            << QStringList{"Sorry, this foreign country info is not added yet...North America",
                           "Error - Invalid station:"};
        // Chile is known but Balmaceda is not in its city list, so there is nothing to fetch, and
        // the station message ends in "n/a".
        QTest::newRow("city not in its list")
            << Choice{"South America", "Chile", "Balmaceda", ""} << ""
            << "|Balmaceda|Chile (O)|South America"
            << QStringList{"Sorry, invalid City found for Chile:Balmaceda",
                           "Error - Invalid station:n/a"};
    }
    void choicesResolve()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, path);
        QFETCH(QString, fields);
        QFETCH(QStringList, messages);
        // The guard installs rec for this scope, so the messages that resolveChoice raises are
        // captured in rec.messages() and not shown.
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);

        const ResolvedKey r = locations::resolveChoice(choice);
        QCOMPARE(r.path, path);
        QCOMPARE(rec.messages(), messages);
        if (!messages.isEmpty()) QCOMPARE(r.error, messages.last());
        // The kind is Incomplete exactly when there is no usable ZIP and no city: the "nothing
        // chosen" row qualifies, but the "0" ZIP with Muscle_Shoals does not.
        const bool incomplete = choice.zip.size() < 2 && choice.city.isEmpty();
        QCOMPARE(r.kind == ResolvedKey::Kind::Incomplete, incomplete);

        // loc_city is seeded to show that applyTo overwrites it, and page_place to show that
        // applyTo leaves that field as it was.
        context::SharedState s;
        s.loc_city = "earlier";
        s.page_place = "kept";
        r.applyTo(s);
        QCOMPARE(QStringList({s.query_code, s.loc_city, s.loc_region, s.loc_country}).join('|'),
                 fields);
        QCOMPARE(s.page_place, QString("kept"));
    }

    // The program that links the data library alone carries no widget code.
    void noWidgetsLoaded()
    {
        // On Linux, /proc/self/maps lists every mapped file, so any loaded Qt6 Widgets library
        // would appear in it by name.
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libQt6Widgets"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI or widget application
// object is created.
QTEST_GUILESS_MAIN(TestChoice)
#include "test_choice.moc"
