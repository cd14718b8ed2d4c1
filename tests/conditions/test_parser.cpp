/*
 * Tests the conditions parser: `parse_conditions(page, metric, temp_f)` reads a page's bytes into
 * a `TConditions` holding raw value fields, a stop stage and messages. `apply_conditions` then
 * copies these into a `ConditionsDisplay`, and `compute_derived` fills the heat index and wind
 * chill from a Fahrenheit temperature. `strip_markup` and `to_celsius` are also tested on their
 * own. Most rows build a small plain-text page with `plainPage`, so parsing passes the title and
 * "Updated" stages and reaches the value markers under test. The third argument to
 * `parse_conditions` is the previous temperature; the `stops` rows show it is kept when parsing
 * stops early.
 */
#include "conditions/conditions_display.h"
#include "conditions/parse_conditions.h"
#include "conditions_rows.h"
#include "fixtures.h"

#include <QtTest>

using namespace conditions;
using Stop = TConditions::Stop;

namespace
{

const char* const kFullRows = kConditionsRows;

// A page in plain text after the title and the observation line; the markup removal leaves
// plain text as it is.
QByteArray plainPage(const char* restUtf8)
{
    // Supplies the "Underground:" title and "Updated:" markers. The observation time is read up to
    // " on ", giving "3:51 PM", so parsing reaches the value rows.
    return cp1252("Underground: Boston Forecast</title> Updated: <b>3:51 PM on Jan 5 ") +
           cp1252(restUtf8);
}

QString label(const QByteArray& bytes)
{
    // Turns the page-encoded bytes into a `QString`, so values holding the degree sign compare
    // against UTF-8 literals.
    return text::fromPage(bytes);
}

} // namespace

class TestParser : public QObject
{
    Q_OBJECT
private slots:
    void wholePage()
    {
        // 999 is passed as the previous temperature; the page's 45 replaces it.
        const TConditions c = parse_conditions(conditionsPage(kFullRows), false, 999);
        QCOMPARE(c.stop, Stop::Complete);
        QVERIFY(c.messages.isEmpty());
        QCOMPARE(c.place.value(), QByteArray("Boston, Massachusetts"));
        QCOMPARE(c.updated, QByteArray("3:51 PM EST"));
        QCOMPARE(label(c.temperature), QString("45°F "));
        QCOMPARE(c.temp_f, 45);
        QCOMPARE(c.heatIndex, QByteArray("n/a"));
        QCOMPARE(c.humidity, QByteArray("65% "));
        QCOMPARE(c.wind, QByteArray("NW at 10 mph "));
        QCOMPARE(c.pressure, QByteArray("30.12 in "));
        QCOMPARE(c.sky, QByteArray("Mostly Cloudy"));
        QCOMPARE(c.iconIndex.value(), 3);
        QCOMPARE(label(c.trayHint.value()), QString("Mostly Cloudy && 45°F "));
        QCOMPARE(c.visibility, QByteArray("10 miles"));
        // Values that run up to the next marker keep the blanks the markup left.
        QCOMPARE(c.sunrise, QByteArray(" 7:13 AM EST "));
        QCOMPARE(c.sunset, QByteArray(" 4:25 PM EST "));
        QCOMPARE(c.moonRise, QByteArray(" 10:58 AM EST "));
        QCOMPARE(c.moonSet, QByteArray(" 11:40 PM EST "));

        ConditionsDisplay d;
        apply_conditions(d, c);
        compute_derived(d, c.temp_f, false);
        QCOMPARE(d.lblConditions, QString("Conditions at 3:51 PM EST"));
        QCOMPARE(d.lblTemp2, QString("45°F "));
        QCOMPARE(d.lblsky2, QString("Mostly Cloudy"));
        QCOMPARE(d.lblHeatIndex2, QString("n/a"));   // below 60 F
        // Wind chill for 10 mph at 45 F is 36.66, shown rounded to the nearest degree as 37.
        QCOMPARE(d.lblWindChill2, QString("37° F")); // 10 mph at 45 F: 36.66
    }

    void titleEndsAtFirstMarkerFound_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("place");
        QTest::newRow("forecast only")
            << QByteArray("Underground: Boston, Massachusetts Forecast</title>")
            << QByteArray("Boston, Massachusetts");
        // The place ends at whichever of " Weather" and " Forecast" comes first, so "Weather
        // Forecast" leaves "Nairobi, Kenya".
        QTest::newRow("weather first")
            << QByteArray("Underground: Nairobi, Kenya Weather Forecast</title>")
            << QByteArray("Nairobi, Kenya");
        // With neither marker the place is still set, but empty.
        QTest::newRow("neither") << QByteArray("Underground: Somewhere</title>") << QByteArray();
    }
    void titleEndsAtFirstMarkerFound()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, place);
        const TConditions c = parse_conditions(
            title + " <p>Updated: <b>3:51 PM on x</b> Temperature 45F ", false, 999);
        QCOMPARE(c.place.value(), place);
        QCOMPARE(c.updated, QByteArray("3:51 PM"));
    }

    void markupRemoval_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("degree entity") << cp1252("45&#176;F") << cp1252("45°F");
        QTest::newRow("nbsp entity") << QByteArray("a&nbsp;b") << QByteArray("a b");
        // Only the "&" is dropped; "amp;" stays in the text.
        QTest::newRow("ampersand entity loses only &")
            << QByteArray("R&amp;D") << QByteArray("Ramp;D");
        // Other numeric entities also come out as the degree sign, with the ";" left behind.
        QTest::newRow("other numeric entity") << QByteArray("it&#8217;s") << cp1252("it°;s");
        QTest::newRow("tags dropped")
            << QByteArray("<b>bold</b> <a href=\"x>y\">t</a>") << QByteArray("bold y\">t");
        QTest::newRow("unclosed tag ends text")
            << QByteArray("kept<table Temperature 45") << QByteArray("kept");
        QTest::newRow("controls become blanks")
            << QByteArray("a_b\tc\r\nd\x0b\x0c\x08", 11) << QByteArray("a b c  d   ");
        QTest::newRow("nul becomes blank") << QByteArray("a\0b", 3) << QByteArray("a b");
        QTest::newRow("# near the end") << QByteArray("a#17") << cp1252("a°");
        QTest::newRow("nbsp without ;") << QByteArray("nbsp nbsp") << QByteArray("nbsp nbsp");
        QTest::newRow("lone <") << QByteArray("<") << QByteArray();
    }
    void markupRemoval()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(strip_markup(in), out);
    }

    void temperature_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("tempF");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // In metric, 45 F gives (45 - 32) * 5 / 9 = 7.2, shown as "7° C  " with two trailing
        // blanks.
        QTest::newRow("45 F") << cp1252("Temperature 45°F Humidity") << false << "45°F " << 45
                              << none;
        QTest::newRow("45 F metric")
            << cp1252("Temperature 45°F Humidity") << true << "7° C  " << 45 << none;
        QTest::newRow("below zero")
            << cp1252("Temperature -5°F Humidity") << false << "-5°F " << -5 << none;
        // -5 F is -20.56 C and shows as -21, so the value is rounded to nearest rather than
        // truncated.
        QTest::newRow("below zero metric")
            << cp1252("Temperature -5°F Humidity") << true << "-21° C  " << -5 << none;
        QTest::newRow("cut at C") << cp1252("Temperature 12°C x") << false << "12°C " << 12 << none;
        QTest::newRow("cut at degree")
            << cp1252("Temperature 12° xxxxxxxxx") << false << "12° " << 12 << none;
        // With no unit after the number the value is "n/a", `temp_f` becomes 999 (not the 70
        // passed in), `kMessageP3a` is reported, and parsing still completes.
        QTest::newRow("no unit: P3a") << QByteArray("Temperature 45 deg Humidity 5") << false
                                      << "n/a" << 999 << QStringList{kMessageP3a};
        QTest::newRow("marker at the very end")
            << QByteArray("Temperature") << true << "n/a" << 999 << QStringList{kMessageP3a};
    }
    void temperature()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, metric);
        QFETCH(QString, shown);
        QFETCH(int, tempF);
        QFETCH(QStringList, messages);
        const TConditions c = parse_conditions(plainPage("") + row, metric, 70);
        QCOMPARE(label(c.temperature), shown);
        QCOMPARE(c.temp_f, tempF);
        QCOMPARE(c.messages, messages);
        QCOMPARE(c.stop, Stop::Complete);
    }

    void heatIndexFromPage_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as given") << cp1252("98°F ") << false << "98°F ";
        // The heat index is converted like the temperature: 98 F is 36.67 C, shown as 37.
        QTest::newRow("converted") << cp1252("98°F ") << true << "37° C  ";
        // No digits: "n/a", and temp_f stays (the wind chill still has its temperature).
        QTest::newRow("no digits, metric") << QByteArray("-- ") << true << "n/a";
    }
    void heatIndexFromPage()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, metric);
        QFETCH(QString, shown);
        // `temp_f` comes from the Temperature row, so a failed heat index must not overwrite it.
        const TConditions c = parse_conditions(plainPage("Temperature 45°F HeatIndex ") + value +
                                                   "Humidity 50% Wind NW 20 mph Pressure",
                                               metric, 999);
        QCOMPARE(label(c.heatIndex), shown);
        QCOMPARE(c.temp_f, 45);
    }

    void wind_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("wind");
        QTest::newRow("after Windchill")
            << cp1252("Windchill 5°F Wind NW at 20 mph Pressure") << QByteArray("NW at 20 mph ");
        QTest::newRow("long text loses blank before mph")
            << QByteArray("Wind From the NNW at 12 mph gusting to 20 mph Pressure")
            << QByteArray("From the NNW at 12mph gusting to 20mph ");
        QTest::newRow("short text keeps it, Wind becomes ~")
            << QByteArray("Wind Variable Wind 3 mph Pressure") << QByteArray("Variable ~ 3 mph ");
        // A wind marker with no "Pressure" after it gives an empty value, while a missing wind
        // marker gives "n/a".
        QTest::newRow("no Pressure after it") << QByteArray("Wind NW at 20 mph") << QByteArray();
        QTest::newRow("absent") << QByteArray("Pressure 30 in") << QByteArray("n/a");
    }
    void wind()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, wind);
        const TConditions c = parse_conditions(plainPage("Temperature 20°F ") + rows, false, 999);
        QCOMPARE(c.wind, wind);
    }

    void skyPicture_data()
    {
        QTest::addColumn<QByteArray>("sky");
        QTest::addColumn<int>("index");
        // Text maps to a tray picture index. "Sunny but Fog" takes Sunny's 11 rather than Fog's 1,
        // "Rain and Snow" takes the snow index 10 rather than rain's 9, and the upper-case
        // thunderstorm text still gives 2.
        const std::pair<const char*, int> rows[] = {
            {"Sunny", 11},
            {"Clear", 11},
            {"Mostly Cloudy", 3},
            {"Scattered Clouds", 4},
            {"Partly Cloudy", 4},
            {"Cloudy", 12},
            {"Overcast", 3},
            {"Haze", 1},
            {"Fog", 1},
            {"Light Snow", 10},
            {"Thunderstorm", 2},
            {"Light Rain", 9},
            {"Mist", 5},
            {"Light Drizzle", 5},
            {"Windy", 0},
            {"Rain and Snow", 10},
            {"Sunny but Fog", 11},
            {"THUNDERSTORMS AND RAIN", 2},
        };
        for (const auto& [sky, index] : rows)
            QTest::newRow(sky) << QByteArray(sky) << index;
    }
    void skyPicture()
    {
        QFETCH(QByteArray, sky);
        QFETCH(int, index);
        const TConditions c = parse_conditions(
            plainPage("Temperature 45°F Conditions ") + sky + " Visibility 10 miles", false, 999);
        QCOMPARE(c.sky, sky);
        QCOMPARE(c.iconIndex.value(), index);
    }

    void skyWithoutVisibility_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("sky");
        QTest::addColumn<QByteArray>("visibility");
        // Without "Visibility", the sky text ends at "Add" or "Up" and visibility is "n/a".
        QTest::newRow("ends at Add") << QByteArray("Conditions Clear Add to favourites")
                                     << QByteArray("Clear") << QByteArray("n/a");
        QTest::newRow("ends at Up") << QByteArray("Conditions Light Rain Updated daily")
                                    << QByteArray("Light Rain") << QByteArray("n/a");
        // The sky text is capped at 19 characters, exactly "Heavy Thunderstorms".
        QTest::newRow("at most 19 characters")
            << QByteArray("Conditions Heavy Thunderstorms With Hail")
            << QByteArray("Heavy Thunderstorms") << QByteArray("n/a");
    }
    void skyWithoutVisibility()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, sky);
        QFETCH(QByteArray, visibility);
        const TConditions c = parse_conditions(plainPage("Temperature 45°F ") + rows, false, 999);
        QCOMPARE(c.sky, sky);
        QCOMPARE(c.visibility, visibility);
    }

    void noSkyLeavesTrayAlone()
    {
        // The previous temperature passed here is 0, unlike the 999 used elsewhere.
        const TConditions c =
            parse_conditions(plainPage("Temperature 45°F Sunrise 7:00"), false, 0);
        QCOMPARE(c.sky, QByteArray("n/a"));
        // With no sky text there is no icon index and no tray hint, so the tray is left as it was.
        QVERIFY(!c.iconIndex.has_value());
        QVERIFY(!c.trayHint.has_value());
        // Sunrise runs up to "Sunset"; with "Sunset" absent it is empty, whereas a missing "Moon
        // Rise" marker gives "n/a".
        QCOMPARE(c.sunrise, QByteArray()); // up to a missing "Sunset": empty
        QCOMPARE(c.moonRise, QByteArray("n/a"));
    }

    void stops_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("stop");
        QTest::addColumn<bool>("placeSet");
        // A page without "Underground:" reports both P1 and P2, stops at P2, and leaves the place
        // unset.
        QTest::newRow("no Underground: P1 then P2")
            << QByteArray("<html>No such page</html>") << QStringList{kMessageP1, kMessageP2}
            << int(Stop::P2) << false;
        QTest::newRow("no Updated: P2")
            << QByteArray("Underground: Boston Forecast</title> Temperature 45F")
            << QStringList{kMessageP2} << int(Stop::P2) << true;
        QTest::newRow("no Temperature: P3") << plainPage("Humidity 50% Wind 5 mph")
                                            << QStringList{kMessageP3} << int(Stop::P3) << true;
        // Markup removal drops the unclosed tag and the Temperature marker with it, so parsing
        // stops at P3.
        QTest::newRow("unclosed tag before Temperature: P3")
            << plainPage("<table Temperature 45°F") << QStringList{kMessageP3} << int(Stop::P3)
            << true;
    }
    void stops()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, messages);
        QFETCH(int, stop);
        QFETCH(bool, placeSet);
        // Metric is on and 88 is passed, so the checks below see that a stopped parse neither
        // converts nor replaces the previous temperature.
        const TConditions c = parse_conditions(page, true, 88);
        QCOMPARE(c.messages, messages);
        QCOMPARE(int(c.stop), stop);
        QCOMPARE(c.place.has_value(), placeSet);
        QCOMPARE(c.temp_f, 88); // kept for the derived values
        QVERIFY(!c.iconIndex.has_value());
        QVERIFY(!c.trayHint.has_value());
    }

    void applyAfterStops()
    {
        ConditionsDisplay before;
        for (QString* l : {&before.lblsky2, &before.lblTemp2, &before.lblHumid2, &before.lblPress2,
                           &before.lblWind2, &before.lblVisible2, &before.lblSunrise2,
                           &before.lblSunset2, &before.lblMoonRise2, &before.lblMoonSet2,
                           &before.lblHeatIndex2, &before.lblWindChill2})
            *l = "old";
        before.lblConditions = "Conditions at 1:00 PM";

        // P2: the twelve value labels are emptied; the observation line is not one of them.
        ConditionsDisplay d = before;
        apply_conditions(d, parse_conditions("<html></html>", false, 90));
        // The two derived labels are cleared explicitly, so the expectation holds empty text for
        // them whatever a default display puts there.
        ConditionsDisplay emptied;
        emptied.lblConditions = "Conditions at 1:00 PM";
        emptied.lblHeatIndex2.clear();
        emptied.lblWindChill2.clear();
        QCOMPARE(d, emptied);

        // P3: the time is shown, the values stay empty; the derived values then work from the
        // previous temperature with no humidity and no wind.
        d = before;
        // This page has "Updated" but no Temperature, so the parse stops at P3 and the observation
        // time 3:51 PM is shown.
        apply_conditions(d, parse_conditions(plainPage("Humidity 50%"), false, 90));
        emptied.lblConditions = "Conditions at 3:51 PM";
        QCOMPARE(d, emptied);
        compute_derived(d, 90, false);
        // 90 F at 0 % humidity gives a heat index of 86.65, rounded to 87. The wind chill is "n/a"
        // because there is no wind.
        QCOMPARE(d.lblHeatIndex2, QString("87° F")); // 90 F at 0 %: 86.65
        QCOMPARE(d.lblWindChill2, QString("n/a"));
    }

    void markersAcrossLongText()
    {
        // Long plain text before the rows: every marker is still found wherever it falls,
        // including across the boundaries at which long texts are searched in pieces.
        for (int filler = 65500; filler <= 65540; ++filler) {
            // Each of the 41 filler lengths moves the markers to a different offset, so a marker
            // split between two search pieces would show up as a failure.
            const TConditions c = parse_conditions(
                plainPage("") + QByteArray(filler, 'x') +
                    cp1252(" Temperature 45°F Humidity 65% Wind NW at 10 mph Pressure 30 in "
                           "Conditions Clear Visibility 10 miles Sunrise 7:13 Sunset"),
                false, 999);
            QCOMPARE(label(c.temperature), QString("45°F "));
            QCOMPARE(c.wind, QByteArray("NW at 10 mph "));
            QCOMPARE(c.sky, QByteArray("Clear"));
            // Sunrise keeps the blanks on both sides, because it runs up to the "Sunset" marker.
            QCOMPARE(c.sunrise, QByteArray(" 7:13 "));
        }
    }

    void toCelsiusModes_data()
    {
        QTest::addColumn<QByteArray>("v");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("tempF");
        QTest::newRow("FX keeps text") << cp1252("45°F ") << int(CelsiusMode::FX) << "45°F " << 45;
        QTest::newRow("FC converts")
            << cp1252("212°F") << int(CelsiusMode::FC) << "100° C  " << 212;
        QTest::newRow("none leaves temp_f")
            << cp1252("95° F") << int(CelsiusMode::None) << "35° C  " << 50;
        QTest::newRow("none, no digits, leaves temp_f")
            << QByteArray("n/a") << int(CelsiusMode::None) << "n/a" << 50;
        QTest::newRow("FX, no digits")
            << QByteArray("calm") << int(CelsiusMode::FX) << "n/a" << 999;
        // Only "1 2 " is read, giving 12 F; (12 - 32) * 5 / 9 = -11.1 is shown as -11, and FC
        // stores 12.
        QTest::newRow("only the first four characters")
            << QByteArray("1 2 3 4") << int(CelsiusMode::FC) << "-11° C  " << 12;
        QTest::newRow("minus right before the first digit")
            << cp1252("-40°F") << int(CelsiusMode::FC) << "-40° C  " << -40;
        // A minus counts as a sign only right before the first digit. Here it does not, so FX
        // keeps the text and stores 40.
        QTest::newRow("minus elsewhere is no sign")
            << QByteArray("- 40") << int(CelsiusMode::FX) << "- 40" << 40;
    }
    void toCelsiusModes()
    {
        QFETCH(QByteArray, v);
        QFETCH(int, mode);
        QFETCH(QString, out);
        QFETCH(int, tempF);
        // Starts at 50 so the rows can show which modes store the temperature: FX and FC set it
        // (999 when FX finds no digits), while None leaves 50.
        int t = 50;
        QCOMPARE(label(to_celsius(v, CelsiusMode(mode), t)), out);
        QCOMPARE(t, tempF);
    }
};

QTEST_MAIN(TestParser)

#include "test_parser.moc"
