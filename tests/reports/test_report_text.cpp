// The report page processing from small fixtures: the markup cleaner's entities, separator
// and unclosed "<", the link cut, the bulletin cut, the county cut and the warnings page's
// issue time with its age.

#include "reports/report_text.h"

#include <QtTest>

using namespace reports;

class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void markupCleaner_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("cleaned");
        QTest::newRow("tags") << QByteArray("<html><b>RAIN</b> LIKELY</html>")
                              << QByteArray("RAIN LIKELY");
        // The ampersand of an entity stays: only the five characters after it are replaced.
        QTest::newRow("nbsp") << QByteArray("A&nbsp;B") << QByteArray("A& B");
        QTest::newRow("degree") << QByteArray("45&#176;F")
                                << QByteArray("45&\xB0"
                                              "F");
        QTest::newRow("separator") << QByteArray("A\r\n|\r\nB") << QByteArray("A |  B");
        QTest::newRow("unclosed <") << QByteArray("KEEP <b TAIL LOST") << QByteArray("KEEP");
        QTest::newRow("trimmed") << QByteArray("\r\n  <p> TEXT \r\n\t") << QByteArray("TEXT");
        QTest::newRow("entity cut by a tag") << QByteArray("nb<i>sp;") << QByteArray("nbsp;");
        QTest::newRow("short tail") << QByteArray("x nbsp") << QByteArray("x nbsp");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void markupCleaner()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, cleaned);
        QCOMPARE(parse_level2(page), cleaned);
    }

    void linkCut_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("no link") << QByteArray("A\nB") << QByteArray("A\r\nB");
        QTest::newRow("link first") << QByteArray("http://x.gov\nA") << QByteArray();
        QTest::newRow("cut before link") << QByteArray("SEE http://x") << QByteArray("SEE ");
        QTest::newRow("CR kept") << QByteArray("A\r\nB") << QByteArray("A\r\r\nB");
        QTest::newRow("https is no link") << QByteArray("https://x") << QByteArray("https://x");
    }
    void linkCut()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, cut);
        QCOMPARE(parse_text(page), cut);
    }

    void bulletinCut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("all markers")
            << QByteArray("HEAD Current Time: NOW LIST Click on an earthquake below MAPS "
                          "Explanation of earthquake DEPTHS")
            << QByteArray("Current Time: NOW LIST Explanation of earthquake DEPTHS");
        // A marker at position 1 does not count.
        QTest::newRow("time first") << QByteArray("Current Time: X Click on an earthquake below")
                                    << QByteArray("Current Time: X Click on an earthquake below");
        QTest::newRow("no list end")
            << QByteArray("H Current Time: X") << QByteArray("H Current Time: X");
        // Without the explanation nothing follows the list (not the whole text a second time).
        QTest::newRow("no explanation")
            << QByteArray("H Current Time: X Click on an earthquake below M")
            << QByteArray("Current Time: X ");
        // Only an explanation after the list counts: one before it would repeat the page.
        QTest::newRow("explanation before the list")
            << QByteArray("H Explanation of earthquake E Current Time: X "
                          "Click on an earthquake below M")
            << QByteArray("Current Time: X ");
    }
    void bulletinCut()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, cut);
        QCOMPARE(bulletin_cut(text), cut);
    }

    void countyCut_data()
    {
        QTest::addColumn<QByteArray>("county");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("section");
        const QByteArray page =
            "STATE HEAD\r\nMAZ015-\r\nSUFFOLK-NORFOLK-\r\n.TODAY...SUN.\r\n$$\r\nMAZ017-\r\n"
            "MIDDLESEX-\r\n.TODAY...RAIN.\r\n";
        QTest::newRow("found, ended by $$")
            << QByteArray("NORFOLK") << true << QByteArray("-NORFOLK-\r\n.TODAY...SUN.\r\n");
        QTest::newRow("found, no $$ after it")
            << QByteArray("MIDDLESEX") << true << QByteArray("\nMIDDLESEX-\r\n.TODAY...RAIN.\r\n");
        QTest::newRow("not found") << QByteArray("ESSEX") << false << page;
        QTest::newRow("case-sensitive") << QByteArray("Suffolk") << false << page;
        QTest::newRow("at the start")
            << QByteArray("STATE") << true << page.left(page.indexOf("$$"));
    }
    void countyCut()
    {
        const QByteArray page =
            "STATE HEAD\r\nMAZ015-\r\nSUFFOLK-NORFOLK-\r\n.TODAY...SUN.\r\n$$\r\nMAZ017-\r\n"
            "MIDDLESEX-\r\n.TODAY...RAIN.\r\n";
        QFETCH(QByteArray, county);
        QFETCH(bool, found);
        QFETCH(QByteArray, section);
        const CountyCut cut = cut_county(page, county);
        QCOMPARE(cut.found, found);
        QCOMPARE(cut.section, section);
    }

    void plainDisplay()
    {
        QCOMPARE(plain_display_text("Warnings for MA are not currently available.", "MA"),
                 QByteArray(" Sorry, this MA information is not currently available."));
        QCOMPARE(plain_display_text("FLOOD WATCH", "MA"), QByteArray("FLOOD WATCH\r\n"));
    }

    // The issue time of a warnings page, read from the 25 characters before the year, and
    // whether it raises the alert at a given time of day.
    void warningTime_data()
    {
        QTest::addColumn<QByteArray>("line"); // the line that holds the year
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("alert");
        QTest::newRow("15 minutes old")
            << QByteArray("1015 AM EST SAT DEC 12 2026") << "10:30" << 10 * 60 + 15 << true;
        QTest::newRow("26 minutes old")
            << QByteArray("1004 AM EST SAT DEC 12 2026") << "10:30" << 10 * 60 + 4 << false;
        QTest::newRow("25 minutes old")
            << QByteArray("1005 AM EST SAT DEC 12 2026") << "10:30" << 10 * 60 + 5 << true;
        // Across an hour: 13:50 checked at 14:05 is 15 minutes old.
        QTest::newRow("across the hour")
            << QByteArray("150 PM EST SAT DEC 12 2026") << "14:05" << 13 * 60 + 50 << true;
        // Across midnight: 23:50 checked at 00:10.
        QTest::newRow("across midnight")
            << QByteArray("1150 PM EST FRI DEC 11 2026") << "00:10" << 23 * 60 + 50 << true;
        // Yesterday evening, checked this morning: hours old.
        QTest::newRow("yesterday evening")
            << QByteArray("850 PM EST FRI DEC 11 2026") << "08:00" << 20 * 60 + 50 << false;
        QTest::newRow("three digits, PM")
            << QByteArray(" 915 PM CST SAT DEC 12 2026") << "21:20" << 21 * 60 + 15 << true;
        QTest::newRow("four digits, PM")
            << QByteArray("1015 PM EST SAT DEC 12 2026") << "22:30" << 22 * 60 + 15 << true;
        QTest::newRow("12 AM is midnight")
            << QByteArray("1205 AM EST SAT DEC 12 2026") << "00:20" << 5 << true;
        QTest::newRow("12 PM is noon")
            << QByteArray("1210 PM EST SAT DEC 12 2026") << "12:20" << 12 * 60 + 10 << true;
        QTest::newRow("24-hour time")
            << QByteArray("1745 UTC SAT DEC 12 2026") << "18:00" << 17 * 60 + 45 << true;
        QTest::newRow("no time: midnight")
            << QByteArray("ABCD EFG SAT DEC 12 2026") << "00:10" << 0 << true;
    }
    void warningTime()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, now);
        QFETCH(int, minutes);
        QFETCH(bool, alert);
        const QByteArray page =
            QByteArray(200, '.') + "\r\nNATIONAL WEATHER SERVICE BOSTON\r\n" + line + "\r\nTEXT";
        const WarningTime w = warning_time(page, 2026);
        QCOMPARE(w.status, WarningTime::Status::Found);
        QCOMPARE(w.minutes, minutes);
        const QTime t = QTime::fromString(now, "HH:mm");
        QCOMPARE(warning_age(w.minutes, t.hour() * 60 + t.minute()) <= kFreshWarningMinutes, alert);
    }

    void warningTimeFailures()
    {
        // Too short to hold a warning.
        QCOMPARE(warning_time(QByteArray(185, 'x') + "2026", 2026).status,
                 WarningTime::Status::TooShort);
        // No year on the page.
        QCOMPARE(warning_time(QByteArray(300, 'x'), 2026).status, WarningTime::Status::NoYear);
        // A three-character field that is not a number.
        const WarningTime bad =
            warning_time(QByteArray(200, '.') + "\r\nX9Z AM EST SAT DEC 12 2026", 2026);
        QCOMPARE(bad.status, WarningTime::Status::BadNumber);
        QCOMPARE(bad.badNumber, QStringLiteral("'X9Z' is not a valid integer value"));
        // The year within the first 25 characters: the window starts at the page's start.
        const WarningTime early = warning_time("1015 AM 2026" + QByteArray(200, '.'), 2026);
        QCOMPARE(early.status, WarningTime::Status::Found);
        QCOMPARE(early.minutes, 15); // "015" from the second character
    }
};

QTEST_APPLESS_MAIN(TestReportText)
#include "test_report_text.moc"
