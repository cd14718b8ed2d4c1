// Picture decoding: JPEG through libjpeg-turbo, BMP and GIF through Qt, the decoder chosen by
// extension, and the size cap that keeps hostile pictures from exhausting memory.

#include "gif_writer.h"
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

// Reads the LZW codes of every image of a GIF strictly as the format says a decoder reads them:
// each code at the width the decoder has reached, no code past the decoder's table, the image's
// pixels then the end code. Qt's reader forgives a code read at the wrong width; stricter
// readers do not. Returns what is wrong, empty when every image reads cleanly.
QString lzwFaults(const QByteArray& gif)
{
    const auto at = [&](qsizetype i) { return i < gif.size() ? int(uchar(gif[i])) : 0; };
    qsizetype i = 13;
    if (at(10) & 0x80) i += 3 * (2 << (at(10) & 7));
    for (int image = 1; i < gif.size() && at(i) != 0x3b; ++image) {
        if (at(i) == 0x21) { // an extension: skip its sub-blocks
            for (i += 2; at(i) != 0; i += at(i) + 1) {
            }
            ++i;
            --image;
            continue;
        }
        if (at(i) != 0x2c || (at(i + 9) & 0x80)) return QStringLiteral("unexpected block");
        const qint64 pixels = qint64(at(i + 5) | at(i + 6) << 8) * (at(i + 7) | at(i + 8) << 8);
        const int minCode = at(i + 10);
        QByteArray data;
        for (i += 11; at(i) != 0; i += at(i) + 1)
            data += gif.mid(i + 1, at(i));
        ++i;
        const int clear = 1 << minCode, end = clear + 1;
        int width = minCode + 1, next = end + 1, prev = -1;
        QList<qint64> length(4096, 1); // the pixels of each code's string
        qint64 bit = 0, decoded = 0;
        for (;;) {
            if (bit + width > data.size() * 8) return QString("image %1: no end code").arg(image);
            int code = 0;
            for (int b = 0; b < width; ++b, ++bit)
                code |= ((uchar(data[bit >> 3]) >> (bit & 7)) & 1) << b;
            if (code == clear) {
                width = minCode + 1;
                next = end + 1;
                prev = -1;
                continue;
            }
            if (code == end) break;
            if (code > next || (code >= end && prev < 0) || (code == next && next >= 4096))
                return QString("image %1: code %2 read at %3 bits, past the table's %4")
                    .arg(image)
                    .arg(code)
                    .arg(width)
                    .arg(next);
            const qint64 string = code < next ? length[code] : length[prev] + 1;
            if (prev >= 0 && next < 4096) {
                length[next] = length[prev] + 1;
                if (++next >= (1 << width) && width < 12) ++width;
            }
            decoded += string;
            prev = code;
        }
        if (decoded != pixels)
            return QString("image %1: %2 pixels of %3").arg(image).arg(decoded).arg(pixels);
    }
    return {};
}

// Palette indexes that make every kind of LZW string: runs, repeats and noise. The same seed
// gives the same start, so a longer row is a shorter one and more.
QByteArray indexRow(qsizetype length, int colours)
{
    QByteArray row;
    quint32 state = 1;
    for (qsizetype i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        const quint32 r = state >> 16;
        row.append(char(r % 5 == 0 ? 0 : (r >> 3) % colours));
    }
    return row;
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

    // A colour picture comes out as RGB32 with every filler byte opaque, small or large enough
    // for the large-picture buffer; a grey one as grey.
    void jpegColourAndGreyDecode()
    {
        for (const QSize size : {QSize(40, 30), QSize(1200, 1000)}) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(qRgb(200, 40, 60));
            const QImage decoded = decodeJpegData(sample::encodeJpeg(picture, 95));
            QCOMPARE(decoded.size(), size);
            QCOMPARE(decoded.format(), QImage::Format_RGB32);
            QVERIFY(distance(decoded.pixel(20, 15), qRgb(200, 40, 60)) < 12);
            for (int y = 0; y < decoded.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
                for (int x = 0; x < decoded.width(); ++x)
                    if (qAlpha(row[x]) != 255)
                        QFAIL(qPrintable(
                            QString("filler %1 at %2,%3").arg(qAlpha(row[x])).arg(x).arg(y)));
            }
        }
        QImage colour(40, 30, QImage::Format_RGB32);
        colour.fill(qRgb(200, 40, 60));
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

    // Both users of the GIF writer, the still pictures of the backgrounds and services and the
    // animations of the sample service, write images that read strictly, across every code
    // width, the table starting over, and the end of the codes at any point of the table; the
    // picture decoder reads back every frame, its delay and the loop count.
    void gifWriterOutputReadsBack()
    {
        QTemporaryDir dir;
        for (const int colours : {2, 16, 256}) {
            QList<std::uint32_t> palette;
            for (int i = 0; i < colours; ++i)
                palette << (0x102030u + 0x3f1f7u * std::uint32_t(i)) % 0x1000000u;
            const auto check = [&](int width, int height, bool decode) {
                const QByteArray row = indexRow(qsizetype(width) * height, colours);
                const QByteArray bytes = gif::encode(gif::Picture{width, height, palette, row});
                const QString fault = lzwFaults(bytes);
                QVERIFY2(fault.isEmpty(), qPrintable(QString("%1 colours, %2 x %3: %4")
                                                         .arg(colours)
                                                         .arg(width)
                                                         .arg(height)
                                                         .arg(fault)));
                if (!decode) return;
                const Picture p = decodeGif(write(dir, "still.gif", bytes));
                QCOMPARE(p.frameCount(), 1);
                for (int k = 0; k < row.size(); ++k)
                    if ((p.image().pixel(k % width, k / width) & 0xffffff) !=
                        palette[uchar(row[k])])
                        QFAIL(qPrintable(QString("%1 colours, %2 x %3: pixel %4")
                                             .arg(colours)
                                             .arg(width)
                                             .arg(height)
                                             .arg(k)));
            };
            // Read back by the decoder now and then: its readers cost more than the check.
            for (int length = 1; length <= 1200; ++length)
                check(length, 1, length % 97 == 1);
            check(300, 200, true); // the table fills and starts over many times
        }

        // The sample service's animations: frames with their delays, in the service's own
        // palette (the colours of its colour cube that are not greys map to themselves).
        QList<QRgb> colours;
        for (int i = 0; i < 216; ++i)
            if (!(i / 36 == i / 6 % 6 && i / 6 % 6 == i % 6))
                colours << qRgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
        for (const int length : {1, 268, 520, 1030, 4200, 40000}) {
            const int width = qMin(length, 400), height = (length + width - 1) / width;
            QList<sample::GifFrame> frames;
            for (int f = 0; f < 3; ++f) {
                QImage image(width, height, QImage::Format_RGB32);
                const QByteArray row =
                    indexRow(qsizetype(width) * height + f, int(colours.size())).mid(f);
                for (int k = 0; k < width * height; ++k)
                    image.setPixel(k % width, k / width, colours[uchar(row[k])]);
                frames << sample::GifFrame{image, 10 * (f + 1)};
            }
            for (const bool loop : {false, true}) {
                const QByteArray bytes = sample::encodeGif(frames, loop);
                const QString fault = lzwFaults(bytes);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QString("%1 pixels: %2").arg(length).arg(fault)));
                const Picture p = decodeGif(write(dir, "loop.gif", bytes));
                QCOMPARE(p.frameCount(), 3);
                QCOMPARE(p.delays, QList<int>({100, 200, 300}));
                QCOMPARE(p.loopCount, loop ? -1 : 0);
                for (int f = 0; f < 3; ++f)
                    QCOMPARE(p.frames[f].convertToFormat(QImage::Format_RGB32), frames[f].image);
            }
        }
    }

    // The frames of an animation are kept decoded, each the size of the whole picture: a loop
    // whose frames together go past the bound keeps the frames before it.
    void animationFramesAreBounded()
    {
        // One pixel a frame on a screen of 4096 x 4096: each frame decodes to 16 megapixels.
        QByteArray bytes = gif::encode(gif::Picture{1, 1, {0xff0000}, QByteArray(1, '\0')});
        bytes[6] = bytes[8] = char(0x00);
        bytes[7] = bytes[9] = char(0x10);
        const qsizetype image = bytes.indexOf(',', 13);
        const QByteArray frame = bytes.mid(image, bytes.size() - 1 - image);
        bytes = bytes.left(image) + frame.repeated(6) + ';';
        QTemporaryDir dir;
        const Picture p = decodeGif(write(dir, "big.gif", bytes));
        QCOMPARE(p.size(), QSize(4096, 4096));
        QCOMPARE(p.frameCount(), int(kMaxAnimationPixels / (4096 * 4096)));
    }

    // The window plays a loop as its delays and loop count say: a loop without the looping
    // extension plays once and stops at its last frame, a looping one starts over.
    void windowPlaysTheLoop()
    {
        QTemporaryDir dir;
        TestEnv env;
        context::AppContext ctx;
        TfrmImage w(ctx);
        QList<sample::GifFrame> frames;
        for (const QRgb c : {0xffff0000u, 0xff00ff00u, 0xff0000ffu})
            frames << sample::GifFrame{testPicture(QSize(8, 8), c), 3};
        w.showGifControl();
        w.setAnimate(true);
        w.loadGif(write(dir, "once.gif", sample::encodeGif(frames, false)));
        QCOMPARE(w.currentFrame(), 2); // started, it shows its next frame at once
        QTRY_COMPARE(w.currentFrame(), 3);
        QTest::qWait(150);
        QCOMPARE(w.currentFrame(), 3);
        QCOMPARE(w.shownPicture().pixel(0, 0), 0xff0000ffu);

        w.loadGif(write(dir, "loop.gif", sample::encodeGif(frames, true)));
        QTRY_COMPARE(w.currentFrame(), 3);
        QTRY_COMPARE(w.currentFrame(), 1);
        w.setAnimate(false);
        const int stopped = w.currentFrame();
        QTest::qWait(100);
        QCOMPARE(w.currentFrame(), stopped);
    }

    // A loop of thousands of frames loads whole and steps to any of its frames.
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
