/*
 * Checks the readings derived from a conditions display: the heat index from temperature and
 * humidity text, and the wind chill from temperature and wind text. It also checks the metric
 * setting and the main window caption. Each data row gives the inputs and the exact label text
 * expected afterwards, in the Fahrenheit or Celsius spelling the display uses.
 */
#include "conditions/conditions_display.h"
#include "fixtures.h"
#include "test_env.h"

#include "settings/settings_store.h"

#include <QtTest>

using namespace conditions;

class TestDerived : public QObject
{
    Q_OBJECT
private slots:
    void heatIndex_data()
    {
        QTest::addColumn<int>("tempF");
        QTest::addColumn<QString>("humidity");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("shown");
        QTest::newRow("90 F, 50 %") << 90 << "50% "
                                    << "n/a" << false << "95° F"; // 94.597
        // 90 °F at 50 % gives 94.597, which is about 34.8 °C, shown as 35 with the Celsius suffix
        // and its two trailing blanks.
        QTest::newRow("90 F, 50 %, metric") << 90 << "50% "
                                            << "n/a" << true << "35° C  ";
        QTest::newRow("59 F") << 59 << "50% "
                              << "n/a" << false << "n/a";
        // Humidity above 100 is taken as 100, leading blanks are skipped, and text without digits
        // counts as 0 %.
        QTest::newRow("humidity clamps to 100") << 90 << "120%"
                                                << "n/a" << false << "132° F";
        QTest::newRow("humidity after blanks") << 90 << "  50%"
                                               << "n/a" << false << "95° F";
        QTest::newRow("no humidity digits: 0 %") << 90 << "n/a"
                                                 << "n/a" << false << "87° F";
        // The row's no-temperature input of 999 leaves "n/a" even in metric.
        QTest::newRow("no temperature") << 999 << "50% "
                                        << "n/a" << true << "n/a";
        // A label the page already filled, two or more characters and not "n/a", is kept as it
        // stands.
        QTest::newRow("page value stays") << 90 << "50% "
                                          << "98°F " << false << "98°F ";
        QTest::newRow("empty label is computed") << 90 << "50% "
                                                 << "" << false << "95° F";
    }
    void heatIndex()
    {
        QFETCH(int, tempF);
        QFETCH(QString, humidity);
        QFETCH(QString, before);
        QFETCH(bool, metric);
        QFETCH(QString, shown);
        ConditionsDisplay d;
        d.lblHumid2 = humidity;
        d.lblHeatIndex2 = before;
        QStringList seen;
        // The callback runs whenever the display is shown during the computation, and seen
        // collects the heat-index label at those moments.
        compute_heat_index(d, tempF, metric,
                           [&](const ConditionsDisplay& now) { seen << now.lblHeatIndex2; });
        QCOMPARE(d.lblHeatIndex2, shown);
        // "?" is on show while the value is worked out, unless the page gave one.
        QCOMPARE(seen, before.size() >= 2 && before != "n/a" ? QStringList() : QStringList{"?"});
    }

    void windChill_data()
    {
        QTest::addColumn<int>("tempF");
        QTest::addColumn<QString>("wind");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("shown");
        QTest::newRow("20 mph at 20 F") << 20 << "NW at 20 mph " << false << "0° F"; // 0.108
        QTest::newRow("20 mph at 20 F, metric") << 20 << "NW at 20 mph " << true << "-18° C  ";
        QTest::newRow("below zero") << -10 << "NW at 20 mph " << false << "-38° F";
        QTest::newRow("below zero, metric") << -10 << "NW at 20 mph " << true << "-39° C  ";
        // At 4 mph the temperature label is copied as it stands instead of a chill being worked
        // out.
        QTest::newRow("calm air copies the temperature") << 30 << "N at 4 mph" << false << "30°F ";
        QTest::newRow("no digits") << 30 << "Calm" << true << "n/a";
        // Longer than 20 characters: only the first 16 are read, so the gust is ignored.
        QTest::newRow("long text, first 16 only")
            << 20 << "NW 12mph gusting to 45mph" << false << "10° F";
        // Digit runs are joined, so "N 1 at 2 mph" reads as 12 mph. The first 16 characters of the
        // gust row also give 12, and both show 10° F.
        QTest::newRow("digit runs joined") << 20 << "N 1 at 2 mph" << false << "10° F";
        // With the no-temperature input, the temperature label is copied as it stands.
        QTest::newRow("no temperature copies the label")
            << 999 << "NW at 20 mph " << true << "30°F ";
    }
    void windChill()
    {
        QFETCH(int, tempF);
        QFETCH(QString, wind);
        QFETCH(bool, metric);
        QFETCH(QString, shown);
        ConditionsDisplay d;
        // The temperature label that the calm and no-temperature rows expect to see copied.
        d.lblTemp2 = "30°F ";
        d.lblWind2 = wind;
        compute_wind_chill(d, tempF, metric);
        QCOMPARE(d.lblWindChill2, shown);
    }

    void hostileWindText()
    {
        // Twenty digits make a wind speed far beyond any integer type; the result is nonsense
        // but a number, shown like any other.
        ConditionsDisplay d;
        d.lblWind2 = "99999999999999999999";
        compute_wind_chill(d, 20, false);
        QVERIFY(d.lblWindChill2.endsWith("° F"));
        QVERIFY(d.lblWindChill2.size() > 20);
        // The huge value is written out in full and positive, with no exponent.
        QVERIFY(!d.lblWindChill2.contains('e') && !d.lblWindChill2.contains('-'));
    }

    void metricSetting()
    {
        TestEnv env;
        // A fresh TestEnv has no Metric setting, and metric then reads as off.
        QVERIFY(!metric_setting());
        settings::write_setting("Settings", "Metric", "y");
        QVERIFY(metric_setting());
        settings::write_setting("Settings", "Metric", "n");
        QVERIFY(!metric_setting());
    }

    void caption()
    {
        // A given city key wins over the page's place name, which is used only when the key is
        // empty.
        QCOMPARE(main_caption("Boston, MA", "Ignored"), QString("Skyglass - Boston, MA"));
        QCOMPARE(main_caption("", "Boston, Massachusetts"),
                 QString("Skyglass - Boston, Massachusetts"));
    }
};

QTEST_MAIN(TestDerived)

#include "test_derived.moc"
