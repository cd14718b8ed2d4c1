/*
 * Tests the moon-phase code through its public calls: the built-in yearly tables
 * (`stored_moon_table`, `make_moon_table`, `moon_field`), the choice of picture for a date
 * (`update_moon_image`, which returns a `MoonChoice` with key, tomorrow's value, beep flag and
 * messages) and the pictures themselves (`moon_picture`, `moon_picture_keys`, `moon_pixmap`).
 * Table checks compare raw bytes against fixed records. Choice checks run date rows through one
 * data-driven slot. Picture checks measure lit pixels with the local `lighting` helper. One slot
 * sets `SKYGLASS_NOW` to fix today's date and installs recording dialogs so any beep or message
 * would be logged.
 */
#include "conditions/moon_phase.h"
#include "fixtures.h"

#include "platform/dialogs.h"

#include <QtTest>

using namespace conditions;

namespace
{

// The records every table must carry: day, year, the twelve month fields.
struct Record {
    // Declared year first, although the comment above lists day first.
    int year, day;
    const char* fields;
};
// Each string holds the January to December values for that day of the year. "9.99" marks a month
// without that day; for day 31 it appears in February, April, June, September and November.
const Record kTellingRecords[] = {
    {1998, 1, "0.07 0.19 0.08 0.21 0.26 0.40 0.43 0.55 0.67 0.71 0.85 0.90"},
    {1998, 13, "1.00 0.98 1.00 0.99 0.98 0.92 0.87 0.71 0.51 0.44 0.31 0.29"},
    {1998, 28, "0.00 0.02 0.00 0.04 0.07 0.16 0.19 0.30 0.41 0.45 0.61 0.67"},
    {1998, 31, "0.10 9.99 0.12 9.99 0.30 9.99 0.45 0.58 9.99 0.76 9.99 0.94"},
    {1999, 1, "0.98 1.00 0.98 1.00 1.00 0.97 0.96 0.87 0.72 0.63 0.45 0.39"},
    {2000, 1, "0.27 0.18 0.25 0.15 0.13 0.03 0.01 0.01 0.09 0.12 0.21 0.22"},
    {2001, 1, "0.32 0.44 0.29 0.45 0.53 0.73 0.79 0.91 0.97 0.98 1.00 1.00"},
    {2002, 1, "0.97 0.87 0.96 0.85 0.81 0.69 0.66 0.54 0.41 0.37 0.21 0.15"},
    {2003, 1, "0.04 0.00 0.05 0.01 0.00 0.01 0.02 0.09 0.23 0.30 0.48 0.53"},
    {2004, 1, "0.65 0.75 0.67 0.78 0.81 0.93 0.97 1.00 0.95 0.93 0.86 0.85"},
    {2005, 1, "0.76 0.64 0.78 0.62 0.53 0.34 0.27 0.15 0.07 0.06 0.01 0.01"},
};

// Share of the disc's pixels that are lit, and of the lit ones on the right half.
struct Lighting {
    double lit = 0, right = 0;
};
// Counts only fully opaque pixels as the disc, and counts a pixel as lit when its lightness is
// above 150. "right" is the share of lit pixels in the right half.
Lighting lighting(const QImage& image)
{
    int disc = 0, lit = 0, right = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 255) continue;
            ++disc;
            if (c.lightness() > 150) {
                ++lit;
                // For the 81-pixel-wide pictures, width / 2 is 40, so columns 40 to 80 count as
                // right.
                right += x >= image.width() / 2;
            }
        }
    // Both divisions are guarded, so an empty disc or an unlit picture such as the new moon gives
    // 0 rather than dividing by zero.
    return {disc ? double(lit) / disc : 0, lit ? double(right) / lit : 0};
}

} // namespace

class TestMoon : public QObject
{
    Q_OBJECT
private slots:
    void storedTables()
    {
        for (int year = 1998; year <= 2005; ++year) {
            const QByteArray table = stored_moon_table(year);
            // 32 records of 52 bytes each: a four-digit day plus twelve four-character fields (4 +
            // 48). There are records for days 1 to 31 plus a closing "9999" record.
            QCOMPARE(table.size(), 1664);
            // The built-in tables are the routine's own output.
            QCOMPARE(table, make_moon_table(year));
            QVERIFY(table.endsWith("9999" + QByteArray("9.99").repeated(12)));
            for (int d = 1; d <= 31; ++d) {
                QCOMPARE(table.mid((d - 1) * 52, 4), QByteArray::number(d).rightJustified(4, '0'));
                // A field is "9.99" exactly when the date does not exist, so leap years are
                // checked too (29 February 2000 and 2004 hold values).
                for (int m = 1; m <= 12; ++m)
                    QCOMPARE(moon_field(table, d, m) == "9.99", !QDate(year, m, d).isValid());
            }
        }
        // Built-in tables stop at 2005; a later year gives an empty array.
        QVERIFY(stored_moon_table(2006).isEmpty());
    }

    void tellingRecords()
    {
        for (const Record& r : kTellingRecords) {
            const QByteArray table = stored_moon_table(r.year);
            const QByteArray record = table.mid((r.day - 1) * 52, 52);
            // The expected record drops the blanks between fields, e.g. "0.07 0.19" becomes
            // "0.070.19" after "0001".
            QCOMPARE(record, QByteArray::number(r.day).rightJustified(4, '0') +
                                 QByteArray(r.fields).replace(" ", ""));
        }
    }

    void picture_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("tomorrow");
        // `tomorrow` is the next day's field. For 28 February 1998 it is the March field of the
        // day-1 record (0.08); for 30 April it is May's day-1 field (0.26).
        QTest::newRow("1 Jan 1998, 0.07: new")
            << QDate(1998, 1, 1) << "newmoonx" << QByteArray("0.13");
        QTest::newRow("13 Jan 1998: full")
            << QDate(1998, 1, 13) << "fullmoonx" << QByteArray("0.98");
        QTest::newRow("28 Feb 1998 against 1 Mar")
            << QDate(1998, 2, 28) << "newmoonx" << QByteArray("0.08");
        QTest::newRow("waxing") << QDate(1998, 1, 5) << "GifImageL40x" << QByteArray("0.55");
        QTest::newRow("waning") << QDate(1998, 1, 20) << "GifImage50x" << QByteArray("0.48");
        QTest::newRow("30 Apr against 1 May")
            << QDate(1998, 4, 30) << "GifImageL10x" << QByteArray("0.26");
        // By the row's name, a day whose value equals tomorrow's is treated as waning, giving the
        // unprefixed GifImage picture.
        QTest::newRow("equal counts as falling")
            << QDate(2005, 7, 21) << "GifImage90x" << QByteArray("0.99");
        // 31 December compares with 1 January of the next year (0.27, waning).
        QTest::newRow("31 Dec 1999") << QDate(1999, 12, 31) << "GifImage30x" << QByteArray("0.27");
        // `mid(4, 4)` skips the "0001" day prefix and takes the January field of the following
        // year's computed table.
        QTest::newRow("31 Dec 2005 against computed 2006")
            << QDate(2005, 12, 31) << "newmoonx" << make_moon_table(2006).mid(4, 4);
        // Years without a built-in table are computed: the eclipse full moon of 3 March 2026,
        // the new moon of 17 February 2026, and the quarters around them.
        QTest::newRow("2026 full") << QDate(2026, 3, 3) << "fullmoonx" << QByteArray();
        QTest::newRow("2026 new") << QDate(2026, 2, 17) << "newmoonx" << QByteArray();
        QTest::newRow("2026 first quarter") << QDate(2026, 1, 26) << "GifImageL40x" << QByteArray();
        QTest::newRow("2026 last quarter") << QDate(2026, 1, 10) << "GifImage50x" << QByteArray();
        QTest::newRow("31 Dec 2026")
            << QDate(2026, 12, 31) << QString() << make_moon_table(2027).mid(4, 4);
    }
    void picture()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QFETCH(QByteArray, tomorrow);
        const MoonChoice c = update_moon_image(date);
        // An empty key or empty `tomorrow` in a row means only membership and the absence of beep
        // and messages are checked.
        if (!key.isEmpty()) QCOMPARE(c.key, key);
        QVERIFY(moon_picture_keys().contains(c.key));
        if (!tomorrow.isEmpty()) QCOMPARE(c.tomorrow, tomorrow);
        QVERIFY(!c.beep);
        QVERIFY(c.messages.isEmpty());
    }

    void todayThroughDialogs()
    {
        platform::RecordingDialogs rec;
        platform::ScopedDialogs scoped(&rec);
        qputenv("SKYGLASS_NOW", "2026-03-03T21:00:00");
        QCOMPARE(update_moon_image(), QString("fullmoonx"));
        QVERIFY(rec.log.isEmpty()); // no beep, no message
        qunsetenv("SKYGLASS_NOW");
    }

    void yearBeyondTheDateFormat()
    {
        // A year of 10000, a negative year and a default (invalid) `QDate` each give an empty key,
        // a beep and exactly one warning.
        for (const QDate& date : {QDate(10000, 1, 1), QDate(-5, 1, 1), QDate()}) {
            const MoonChoice c = update_moon_image(date);
            QVERIFY(c.key.isEmpty());
            QVERIFY(c.beep);
            QCOMPARE(c.messages.size(), 1);
            QVERIFY(c.messages[0].startsWith("Warning - invalid year1 in moon phase logic."));
        }
    }

    void pictures()
    {
        // 20 keys: nine tenths in each of two directions, plus the full and new moons.
        QCOMPARE(moon_picture_keys().size(), 20);
        double previousWaxing = 0, previousWaning = 0;
        for (int t = 1; t <= 9; ++t) {
            for (const bool waxing : {true, false}) {
                const QString key = (waxing ? "GifImageL" : "GifImage") + QString::number(t) + "0x";
                const QImage image = moon_picture(key);
                QCOMPARE(image.size(), QSize(81, 65));
                const Lighting l = lighting(image);
                // The lit share follows the tenth the key stands for ...
                QVERIFY2(std::abs(l.lit - (t + 0.5) / 10) < 0.08, qPrintable(key));
                double& previous = waxing ? previousWaxing : previousWaning;
                // Within one direction the lit share must rise strictly from each tenth to the
                // next.
                QVERIFY(l.lit > previous);
                previous = l.lit;
                // ... on the right while waxing, on the left while waning.
                QVERIFY2(waxing ? l.right > 0.5 : l.right < 0.5, qPrintable(key));
            }
        }
        QVERIFY(lighting(moon_picture("fullmoonx")).lit > 0.95);
        // The new moon has no pixel brighter than 150, yet it is not a null image.
        QCOMPARE(lighting(moon_picture("newmoonx")).lit, 0.0);
        QVERIFY(!moon_picture("newmoonx").isNull()); // still a visible dark disc
        // A zero tenth has no picture, so the lookup gives a null image.
        QVERIFY(moon_picture("GifImage00x").isNull());
        QCOMPARE(moon_pixmap("fullmoonx").size(), QSize(81, 65));
    }
};

QTEST_MAIN(TestMoon)

#include "test_moon.moc"
