// Picture decoding: JPEG through libjpeg-turbo, BMP and GIF through Qt, the decoder chosen by
// extension, and the size cap that keeps hostile pictures from exhausting memory.

#include "hostile_pictures.h"
#include "imagery/image_window.h"
#include "imagery/picture_decoder.h"
#include "imagery_fixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace imagery;

namespace
{
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}
int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}
} // namespace

class TestPictureDecoder : public QObject
{
    Q_OBJECT

private slots:
    void typeByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("gif") << "a.gif" << int(PictureType::Gif);
        QTest::newRow("GIF") << "MDR.GIF" << int(PictureType::Gif);
        QTest::newRow("jpg") << "a.jpg" << int(PictureType::Jpeg);
        QTest::newRow("JPEG") << "usercam.JPEG" << int(PictureType::Jpeg);
        QTest::newRow("Bmp") << "a.Bmp" << int(PictureType::Bmp);
        QTest::newRow("none") << "pcwgif" << int(PictureType::Unknown);
    }
    void typeByExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(int(pictureTypeFor(name)), type);
    }

    void jpegColourAndGreyDecode()
    {
        QImage colour(40, 30, QImage::Format_RGB32);
        colour.fill(qRgb(200, 40, 60));
        QImage decoded = decodeJpegData(sample::encodeJpeg(colour, 95));
        QCOMPARE(decoded.size(), QSize(40, 30));
        QVERIFY(distance(decoded.pixel(20, 15), qRgb(200, 40, 60)) < 12);
        QImage grey = decodeJpegData(
            sample::encodeJpeg(colour.convertToFormat(QImage::Format_Grayscale8), 95));
        QCOMPARE(qRed(grey.pixel(3, 3)), qGreen(grey.pixel(3, 3)));
    }

    // What libjpeg says is what the user reads; a declared size beyond the cap is refused before
    // any pixel memory is taken.
    void jpegErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QByteArray huge = sample::encodeJpeg(testPicture(QSize(16, 16), 0xff808080));
        const qsizetype sof = huge.indexOf("\xFF\xC0");
        huge[sof + 5] = char(0x40); // 16384 rows
        huge[sof + 6] = char(0x00);
        huge[sof + 7] = char(0x40); // 16384 columns: 268 megapixels
        huge[sof + 8] = char(0x00);
        QTest::newRow("not a JPEG")
            << QByteArray("GIF89a....") << "Not a JPEG file: starts with 0x47 0x49";
        QTest::newRow("empty") << QByteArray() << "Empty input file";
        QTest::newRow("header only")
            << QByteArray("\xFF\xD8\xFF", 3) << "JPEG datastream contains no image";
        QTest::newRow("16384 x 16384")
            << huge << "Picture too large: 16384 x 16384 pixels (at most 64 megapixels are shown)";
    }
    void jpegErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        try {
            decodeJpegData(bytes);
            QFAIL("decoded");
        } catch (const DecodeError& e) {
            QCOMPARE(e.message, error);
        }
    }

    // Pictures made to keep the decoder busy are refused before the work is done; genuine
    // progressive pictures, and pictures with many markers, still decode.
    void hostileJpegs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // empty: decodes
        const QString tooMuch =
            "JPEG image is not valid: its scans cover the picture more than 8 times";
        const QByteArray eoi("\xFF\xD9", 2);
        QTest::newRow("one scan repeated") << hostile::scanBombJpeg(30000, 2048, 2048) << tooMuch;
        QTest::newRow("a scan and its refinement repeated")
            << hostile::refiningScanBombJpeg(30000, 2048, 2048) << tooMuch;
        // One coefficient a scan keeps the work small but not the number of scans.
        QByteArray narrow = hostile::progressiveHeader(64, 64);
        for (int i = 0; i < 100; ++i) // after the DC scan
            narrow += hostile::cheapAcScan(64, 0, 0, 1, 1);
        QTest::newRow("101 scans")
            << narrow + eoi << "JPEG image is not valid: more than 100 scans";
        QByteArray hundred = hostile::progressiveHeader(64, 64);
        for (int i = 0; i < 99; ++i)
            hundred += hostile::cheapAcScan(64, 0, 0, 1, 1);
        QTest::newRow("100 scans") << hundred + eoi << QString();
        // All but the lowest bit, then a first scan again where its refinement belongs.
        QTest::newRow("broken progression")
            << hostile::progressiveHeader(64, 64) + hostile::cheapAcScan(64, 0, 1) +
                   hostile::cheapAcScan(64, 0, 0) + eoi
            << "Inconsistent progression sequence for component 0 coefficient 1";
        // Every bit of every coefficient in a scan of its own: seven passes, within the bound.
        QByteArray refined = hostile::progressiveHeader(64, 64) + hostile::cheapAcScan(64, 0, 6);
        for (int bit = 6; bit >= 1; --bit)
            refined += hostile::cheapAcScan(64, bit, bit - 1);
        QTest::newRow("seven passes") << refined + eoi << QString();
        QImage picture = testPicture(QSize(320, 240), 0xff3366cc);
        QByteArray progressive;
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(picture);
        QTest::newRow("progressive, as encoders write it") << progressive << QString();
        // Libjpeg keeps a list of the markers it is asked to save and walks it for each new one.
        QTest::newRow("a million empty APP14 markers")
            << QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\xEE\x00\x02", 4).repeated(1000000) +
                   testJpeg().mid(2)
            << QString();
    }
    void hostileJpegs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        try {
            const QImage image = decodeJpegData(bytes);
            QVERIFY2(error.isEmpty(), "decoded");
            QVERIFY(!image.isNull());
        } catch (const DecodeError& e) {
            QCOMPARE(e.message, error);
        }
    }

    void bmpDecodesAndIsCapped()
    {
        QTemporaryDir dir;
        const QImage picture = testPicture(QSize(30, 20), 0xff10a0f0);
        QCOMPARE(loadStillPicture(write(dir, "a.BMP", sample::encodeBmp(picture))).pixel(4, 4),
                 picture.pixel(4, 4));
        QByteArray huge = sample::encodeBmp(picture);
        huge[18] = huge[22] = char(0x00); // width and height 0x4000_0000 / 0x4000_0000
        huge[21] = huge[25] = char(0x40);
        try {
            loadStillPicture(write(dir, "huge.bmp", huge));
            QFAIL("decoded");
        } catch (const DecodeError& e) {
            QVERIFY2(e.message.startsWith("Picture too large") ||
                         e.message == "Bitmap image is not valid",
                     qPrintable(e.message));
        }
    }

    // A loop of thousands of frames plays with one frame in memory at a time.
    void gifOfThousandsOfFrames()
    {
        QTemporaryDir dir;
        QList<sample::GifFrame> frames;
        for (int i = 0; i < 3000; ++i)
            frames << sample::GifFrame{testPicture(QSize(8, 8), i % 2 ? 0xffffffff : 0xff0000ff),
                                       2};
        const QString path = write(dir, "many.gif", sample::encodeGif(frames));
        TestEnv env;
        context::AppContext ctx;
        TfrmImage w(ctx);
        w.showGifControl();
        w.loadGif(path);
        QCOMPARE(w.frameCount(), 3000);
        w.setCurrentFrame(2999);
        QCOMPARE(w.currentFrame(), 2999);
        QCOMPARE(w.shownPicture().format(), QImage::Format_RGB32);
        QCOMPARE(w.shownPicture().pixel(0, 0), 0xff0000ffu);
        w.setCurrentFrame(5000); // fewer frames: keeps its frame
        QCOMPARE(w.currentFrame(), 2999);
    }

    // A looping GIF whose second frame cannot be read (its LZW code size is 9) makes the reader
    // start over at the first frame; stepping to the second, as the wallpaper loop does, must
    // still come back. Found by fuzzing.
    void gifWithAnUnreadableFrame()
    {
        QTemporaryDir dir;
        const QByteArray gif = QByteArray::fromHex(
            "47494638396110001000f00000ffffff00000021f9040c0500000021ff0b4e45545343415045322e3003"
            "010000002c000000001000100000020e848fa9cbed0fa39cb4da8bb33e050021f9040c050000002c0600"
            "06000400040009050021f9040c050000002c020002000400040080008000000000000001000204848f09"
            "05003b");
        TestEnv env;
        context::AppContext ctx;
        TfrmImage w(ctx);
        w.showGifControl();
        w.loadGif(write(dir, "loop.gif", gif));
        w.setCurrentFrame(2);
        QCOMPARE(w.currentFrame(), 1);
        QCOMPARE(w.shownPicture().size(), QSize(16, 16));
    }

    void gifErrors()
    {
        QTemporaryDir dir;
        TestEnv env;
        context::AppContext ctx;
        TfrmImage w(ctx);
        QByteArray huge = testGif();
        huge[6] = huge[7] = huge[8] = huge[9] = char(0xFF);
        const QByteArray noFrame = QByteArray::fromHex(
            "47494638396114000a00f00000ff000000000021f90401000001002c00000014000a0002178c8fa9cb0a"
            "0f414311ce53ffffffffffffff000014000a0002178c8fa9cb0a0f414311ce53ffffffffffffffffffff"
            "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffdf3559eebe05e09785265200003b");
        for (const auto& [name, bytes, error] :
             {std::tuple{
                  "huge.gif", huge,
                  QString(
                      "Picture too large: 65535 x 65535 pixels (at most 64 megapixels are shown)")},
              std::tuple{"cut.gif", testGif().left(13), QString("GIF image is not valid")},
              std::tuple{"text.gif", QByteArray("hello"), QString("GIF image is not valid")},
              // Qt's reader takes it and jumps to its first frame, but no frame ever comes: a
              // window with nothing in it is no success. Found by fuzzing.
              std::tuple{"noframe.gif", noFrame, QString("GIF image is not valid")}}) {
            try {
                w.loadGif(write(dir, name, bytes));
                QFAIL(name);
            } catch (const DecodeError& e) {
                QVERIFY2(e.message.startsWith(error), qPrintable(e.message));
            }
        }
    }
};

QTEST_MAIN(TestPictureDecoder)
#include "test_picture_decoder.moc"
