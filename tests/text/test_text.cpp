// The text helpers every parser cuts with: one table over the cut helpers, each case run
// through the byte and the QString overload alike, and the Windows-1252 conversions between
// downloaded bytes and text: the exact characters for a table of byte contents, and the way
// back, whatever the bytes hold.

#include "text/cut.h"

#include <QtTest>

#include <climits>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    // op: the helper; s: the text; a, b: its numbers; find, with: its other texts. The expected
    // result is a text: Pos's number, At's character (empty for none), or the helper's text.
    void cutHelpers_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("s");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char* name, const char* op, const QByteArray& s, int a, int b,
                      const QByteArray& find, const QByteArray& with, const QByteArray& expected) {
            QTest::newRow(name) << QString(op) << s << a << b << find << with << expected;
        };
        // Positions are 1-based and 0 means absent; searches are case-sensitive.
        row("Pos at the start", "Pos", "Boston", 0, 0, "Bo", "", "1");
        row("Pos finds the first of several", "Pos", "Boston", 0, 0, "o", "", "2");
        row("Pos at the very end", "Pos", "Boston", 0, 0, "on", "", "5");
        row("Pos after a false start", "Pos", "aaab", 0, 0, "aab", "", "2");
        row("Pos absent", "Pos", "Boston", 0, 0, "x", "", "0");
        row("Pos is case-sensitive", "Pos", "Boston", 0, 0, "boston", "", "0");
        row("Pos of a text longer than s", "Pos", "Boston", 0, 0, "Bostonian", "", "0");
        row("Pos of an empty text", "Pos", "Boston", 0, 0, "", "", "0");
        row("Pos in an empty text", "Pos", "", 0, 0, "a", "", "0");
        row("Pos of a character", "PosChar", "Boston, MA", 0, 0, ",", "", "7");
        row("Pos of an absent character", "PosChar", "Boston", 0, 0, ",", "", "0");
        // Copy: an index past the end or a count of 0 or less is empty; an index below 1
        // counts from the first character but still uses up its count.
        row("Copy from the start", "Copy", "Boston", 1, 3, "", "", "Bos");
        row("Copy from the middle", "Copy", "Boston", 2, 3, "", "", "ost");
        row("Copy running past the end", "Copy", "Boston", 6, 5, "", "", "n");
        row("Copy just past the end", "Copy", "Boston", 7, 1, "", "", "");
        row("Copy far past the end", "Copy", "Boston", 1000, 1, "", "", "");
        row("Copy of count 0", "Copy", "Boston", 1, 0, "", "", "");
        row("Copy of a negative count", "Copy", "Boston", 2, -3, "", "", "");
        row("Copy from index 0", "Copy", "Boston", 0, 3, "", "", "Bo");
        row("Copy from below 1, count used up", "Copy", "Boston", -2, 3, "", "", "");
        row("Copy of the largest count", "Copy", "Boston", 2, INT_MAX, "", "", "oston");
        row("Copy from the smallest index", "Copy", "Boston", INT_MIN, INT_MAX, "", "", "");
        row("Copy of the smallest count", "Copy", "Boston", 2, INT_MIN, "", "", "");
        row("Copy of an empty text", "Copy", "", 1, 1, "", "", "");
        row("From the middle", "From", "Boston", 4, 0, "", "", "ton");
        row("From the last character", "From", "Boston", 6, 0, "", "", "n");
        row("From past the end", "From", "Boston", 7, 0, "", "", "");
        row("From below 1", "From", "Boston", -5, 0, "", "", "Boston");
        row("Before the middle", "Before", "Boston", 4, 0, "", "", "Bos");
        row("Before the first character", "Before", "Boston", 1, 0, "", "", "");
        row("Before 0", "Before", "Boston", 0, 0, "", "", "");
        row("Before past the end", "Before", "Boston", 100, 0, "", "", "Boston");
        // Trim: blanks and control characters (code 32 and below) at both ends, nothing else.
        row("Trim blanks and line ends", "Trim", "  a b \r\n", 0, 0, "", "", "a b");
        row("Trim control characters", "Trim", "\t\x01x\x1f", 0, 0, "", "", "x");
        row("Trim keeps inner blanks", "Trim", "a  \n b", 0, 0, "", "", "a  \n b");
        row("Trim of blanks only", "Trim", " \t\r\n ", 0, 0, "", "", "");
        row("Trim of nothing", "Trim", "", 0, 0, "", "", "");
        row("Trim keeps no-break spaces", "Trim", "\xA0x\xA0", 0, 0, "", "", "\xA0x\xA0");
        // replace_all continues after each replacement and never rescans what it put in.
        row("replace_all every occurrence", "replace_all", "a.b.c", 0, 0, ".", "", "abc");
        row("replace_all without rescanning", "replace_all", "aaa", 0, 0, "aa", "a", "aa");
        row("replace_all with the found text inside", "replace_all", "xax", 0, 0, "x", "xx",
            "xxaxx");
        row("replace_all of swapped pairs", "replace_all", "abab", 0, 0, "ab", "ba", "baba");
        row("replace_all of an empty text", "replace_all", "abc", 0, 0, "", "x", "abc");
        row("replace_all absent", "replace_all", "abc", 0, 0, "d", "x", "abc");
        // At: the 1-based character, none outside the text.
        row("At the first", "At", "abc", 1, 0, "", "", "a");
        row("At the last", "At", "abc", 3, 0, "", "", "c");
        row("At 0", "At", "abc", 0, 0, "", "", "");
        row("At past the end", "At", "abc", 4, 0, "", "", "");
        row("At below 0", "At", "abc", -1, 0, "", "", "");
    }
    void cutHelpers()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, s);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QByteArray, find);
        QFETCH(QByteArray, with);
        QFETCH(QByteArray, expected);
        const QString qs = QString::fromLatin1(s);
        const QString qfind = QString::fromLatin1(find);
        QByteArray bytes;
        QString chars;
        if (op == "Pos") {
            bytes = QByteArray::number(text::Pos(find, s));
            chars = QString::number(text::Pos(qfind, qs));
        } else if (op == "PosChar") {
            bytes = QByteArray::number(text::Pos(find.at(0), s));
            chars = QString::number(text::Pos(qfind.at(0), qs));
        } else if (op == "Copy") {
            bytes = text::Copy(s, a, b);
            chars = text::Copy(qs, a, b);
        } else if (op == "From") {
            bytes = text::From(s, a);
            chars = text::From(qs, a);
        } else if (op == "Before") {
            bytes = text::Before(s, a);
            chars = text::Before(qs, a);
        } else if (op == "Trim") {
            bytes = text::Trim(s);
            chars = text::Trim(qs);
        } else if (op == "replace_all") {
            bytes = text::replace_all(s, find, with);
            chars = QString::fromLatin1(bytes); // pages only: there is no QString overload
        } else if (op == "At") {
            const char c = text::At(s, a);
            bytes = c ? QByteArray(1, c) : QByteArray();
            const QChar q = text::At(qs, a);
            chars = q.isNull() ? QString() : QString(q);
        } else {
            QFAIL(qPrintable("no helper " + op));
        }
        QCOMPARE(bytes, expected);
        QCOMPARE(chars, QString::fromLatin1(expected));
    }

    void pageConversions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("Boston, MA 72 F\r\n") << "Boston, MA 72 F\r\n";
        QTest::newRow("degree sign and Latin-1 letters")
            << QByteArray("72\xB0 Z\xFCrich Montr\xE9"
                          "al\xFF")
            << QString::fromUtf8("72° Zürich Montréal\u00FF");
        QByteArray high;
        for (int b = 0x80; b < 0xA0; ++b)
            high += char(b);
        // The five bytes Windows-1252 leaves unassigned keep their Latin-1 control characters.
        QTest::newRow("0x80 to 0x9F")
            << high
            << QString::fromUtf16(u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021"
                                  u"\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
                                  u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
                                  u"\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
        QTest::newRow("NUL and controls") << QByteArray("a\0b\x01\x1F", 5)
                                          << QString("a") + QChar(0) + "b" + QChar(1) + QChar(0x1F);
        // The bulletin that once froze the window: 4 MiB of the euro sign's byte.
        QTest::newRow("4 MiB of 0x80")
            << QByteArray(4 << 20, char(0x80)) << QString(4 << 20, QChar(0x20AC));
        QTest::newRow("4 MiB of 0x9F, ASCII between")
            << QByteArray("\x9F"
                          "a")
                   .repeated(2 << 20)
            << QString::fromUtf16(u"\u0178a").repeated(2 << 20);
    }
    void pageConversions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(text::fromPage(bytes), text);
        QCOMPARE(text::toPage(text), bytes);
    }

    void everyByteComesBack()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QCOMPARE(text::toPage(text::fromPage(all)), all);
    }

    // Text the page encoding cannot hold becomes one "?" per UTF-16 unit.
    void charactersOutsideThePageEncoding()
    {
        QCOMPARE(text::toPage(QString::fromUtf8("a\u2192b\u65E5\U0001F600\u20AC")),
                 QByteArray("a?b???\x80"));
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
