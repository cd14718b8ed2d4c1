// The Windows-1252 conversions between downloaded bytes and text: the exact characters for a
// table of byte contents, and the way back, whatever the bytes hold.

#include "text/cut.h"

#include <QtTest>

class TestText : public QObject
{
    Q_OBJECT

private slots:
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
