/*
 * Turns drawn images into GIF, JPEG and BMP bytes, and draws the themed artwork and pixel-font
 * captions those pictures carry. drawArt seeds one Dice stream from `seed` and lets the theme's
 * draw function take its numbers from it. It then blacks a 14-pixel strip at the foot and writes
 * the title on the left and the stamp on the right with drawPixelText. Each draw function takes
 * its dice values in a fixed order, so the same seed, step and size redraw the same picture.
 * encodeGif maps every pixel to the nearest entry of one fixed 256-colour palette and passes index
 * frames to the gif writer. encodeJpeg drives libjpeg with a longjmp error handler, so a library
 * error yields empty bytes instead of ending the process.
 */
#include "picture_files.h"

#include "gif_writer.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace sample
{

namespace
{

// ---- GIF ----

// The fixed palette: a 6 x 6 x 6 colour cube, then 40 greys.
QRgb paletteColour(int i)
{
    // Indexes 0-215 split into base-6 digits r = i/36, g = i/6 % 6, b = i % 6, each scaled by 51
    // to the levels 0, 51, ..., 255; e.g. i = 100 gives digits 2, 4, 4, the colour (102, 204,
    // 204).
    if (i < 216) return qRgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
    // Indexes 216-255 are 40 greys spread evenly, from 0 at index 216 to (255 - 216) * 255 / 39 =
    // 255 at index 255.
    const int g = (i - 216) * 255 / 39;
    return qRgb(g, g, g);
}

uchar paletteIndex(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // Colours whose channels differ pairwise by less than 6 go to the grey ramp, rounding r * 39 /
    // 255 to the nearest step; e.g. (128, 130, 131) gives 216 + (4992 + 127) / 255 = 216 + 20 =
    // 236.
    if (qAbs(r - g) < 6 && qAbs(g - b) < 6) return uchar(216 + (r * 39 + 127) / 255);
    // Any other colour takes the nearest of the six levels in each channel, (v + 25) / 51, which
    // stays within 0-5 even at 255. The levels are combined as paletteColour lays the cube out;
    // e.g. (200, 40, 90) gives levels 4, 1, 2 and index 144 + 6 + 2 = 152.
    return uchar((r + 25) / 51 * 36 + (g + 25) / 51 * 6 + (b + 25) / 51);
}

// ---- the pixel font: 5 x 7 dots, one row a number, the highest of 5 bits on the left ----

const QHash<QChar, std::array<quint8, 7>>& glyphs()
{
    // Built once on first call. Keys are capitals, digits and a few signs only; drawPixelText
    // upper-cases its text first, so lower-case letters find their capitals, and any other
    // character leaves a blank cell.
    static const QHash<QChar, std::array<quint8, 7>> table{
        {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
        {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
        {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
        {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
        {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
        {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
        {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
        {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
        {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
        {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
        {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
        {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
        {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
        {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
        {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
        {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
        {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
        {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
        {' ', {0, 0, 0, 0, 0, 0, 0}},        {'-', {0, 0, 0, 31, 0, 0, 0}},
        {'.', {0, 0, 0, 0, 0, 12, 12}},      {',', {0, 0, 0, 0, 12, 4, 8}},
        {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
        {'&', {12, 18, 20, 8, 21, 18, 13}},  {'(', {2, 4, 8, 8, 8, 4, 2}},
        {')', {8, 4, 2, 2, 2, 4, 8}},        {'\'', {4, 4, 8, 0, 0, 0, 0}},
        {'+', {0, 4, 4, 31, 4, 4, 0}},       {'%', {24, 25, 2, 4, 8, 19, 3}},
        {'#', {10, 10, 31, 10, 31, 10, 10}}, {'!', {4, 4, 4, 4, 4, 0, 4}},
    };
    return table;
}

// Scrambles all 32 bits so that nearby inputs give unrelated outputs. Each xor-shift folds high
// bits into low ones and each odd multiply spreads low bits upward; unsigned arithmetic wraps
// modulo 2^32.
quint32 mix(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A deterministic pseudo-random stream.
struct Dice {
    // The whole state, seeded once from drawArt's `seed`, so equal seeds replay the same sequence
    // of draws.
    quint32 state;
    // Adds a fixed constant, scrambles the sum, and keeps the scrambled value as the new state as
    // well as returning it.
    quint32 next() { return state = mix(state + 0x9e3779b9U); }
    // Inclusive range by remainder; needs hi >= lo. For example, in(6, 10) takes next() % 5 and
    // returns 6 to 10.
    int in(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }
};

void drawRadar(QPainter& p, const QSize& s, Dice& d, int step)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(10, 20, 40));
    // A land mass with a coast and state lines.
    QPainterPath land;
    // The coast is three cubic curves through fixed fractions of the size, so the land keeps its
    // shape at any picture size and uses no dice.
    land.moveTo(s.width() * 0.06, s.height() * 0.25);
    land.cubicTo(s.width() * 0.4, s.height() * 0.12, s.width() * 0.7, s.height() * 0.18,
                 s.width() * 0.94, s.height() * 0.22);
    land.cubicTo(s.width() * 0.9, s.height() * 0.5, s.width() * 0.85, s.height() * 0.7,
                 s.width() * 0.72, s.height() * 0.86);
    land.cubicTo(s.width() * 0.5, s.height() * 0.76, s.width() * 0.3, s.height() * 0.8,
                 s.width() * 0.08, s.height() * 0.62);
    land.closeSubpath();
    p.fillPath(land, QColor(40, 40, 40));
    p.setPen(QColor(120, 120, 120));
    p.drawPath(land);
    // Five evenly spaced upright lines at x = width * i / 6, from 20% to 80% of the height; at 480
    // wide they fall at 80, 160, 240, 320 and 400.
    for (int i = 1; i < 6; ++i)
        p.drawLine(s.width() * i / 6, int(s.height() * 0.2), s.width() * i / 6,
                   int(s.height() * 0.8));
    // Echoes drifting east with each step.
    const QColor bands[] = {QColor(0, 150, 0), QColor(0, 220, 0), QColor(255, 255, 0),
                            QColor(255, 0, 0)};
    // The cell count is the first draw from the dice, so a given seed always yields the same
    // number of cells, between 6 and 10.
    const int cells = d.in(6, 10);
    for (int c = 0; c < cells; ++c) {
        // Each unit of `step` shifts a cell width/24 to the right (20 px at 480 wide), and x %
        // width below wraps cells that pass the right edge back to the left.
        const int x = d.in(0, s.width()) + step * s.width() / 24;
        const int y = d.in(s.height() / 5, s.height() * 4 / 5);
        const int r = d.in(12, 40);
        // Four nested ellipses, outer band first so that stronger bands paint over it. The
        // horizontal radius is r * (4 - b) / 4 plus 0-3 px of jitter, and the vertical radius is
        // two-thirds of the unjittered value; e.g. r = 40 gives 40, 30, 20 and 10.
        for (int b = 0; b < 4; ++b) {
            p.setPen(Qt::NoPen);
            p.setBrush(bands[b]);
            const int rr = r * (4 - b) / 4;
            p.drawEllipse(QPoint(x % s.width(), y), rr + d.in(0, 3), rr * 2 / 3);
        }
        // Speckle, as a real radar shows.
        for (int k = 0; k < r * 6; ++k)
            p.fillRect(x % s.width() + d.in(-r, r), y + d.in(-r / 2, r / 2), 2, 2,
                       bands[d.in(0, 2)]);
    }
}

void drawSatellite(QPainter& p, const QSize& s, Dice& d, int step)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    // The globe sits 8 px above centre and its radius is 18 px short of half the shorter side,
    // which keeps it above the 14-px caption strip; at 480 x 360 the radius is 162 and its lowest
    // point is y = 334, above the strip at 346.
    const QPoint c(s.width() / 2, s.height() / 2 - 8);
    const int r = qMin(s.width(), s.height()) / 2 - 18;
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(60, 90, 150));
    g.setColorAt(1, QColor(20, 30, 70));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(70, 110, 60));
    p.drawEllipse(c + QPoint(-r / 3, -r / 4), r / 3, r / 4);
    p.drawEllipse(c + QPoint(r / 4, r / 5), r / 4, r / 3);
    // Cloud bands swirling with each step.
    for (int k = 0; k < 40; ++k) {
        const double a = d.in(0, 359) * M_PI / 180 + step * 0.08;
        const int rr = d.in(0, r - 10);
        const QPoint at = c + QPoint(int(rr * qCos(a)), int(rr * qSin(a)));
        p.setBrush(QColor(230, 230, 230, d.in(120, 220)));
        p.drawEllipse(at, d.in(6, 26), d.in(4, 12));
    }
}

// Computes a value per pixel instead of painting shapes. v rises by 6 from top to bottom, plus a
// sine wave across x and a cosine across y; its integer part picks a band and colours[7 - band]
// runs the list in reverse down the picture.
void drawContour(QPainter& p, const QSize& s, Dice& d, int step)
{
    // Only two dice draws, a random phase offset for each axis, so different seeds differ only in
    // where the bands wiggle.
    const int ox = d.in(0, s.width()), oy = d.in(0, s.height());
    QImage field(s, QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(field.scanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            // Each unit of step adds 8 px to the x phase, sliding the waves sideways between
            // frames.
            const double v = (y * 1.0 / s.height()) * 6 + qSin((x + ox + step * 8) * 0.015) +
                             qCos((y + oy) * 0.021) * 0.8;
            // v lies between about -1.8 and 7.8; int() truncates toward zero, and qBound keeps the
            // band within the eight colours.
            const int band = qBound(0, int(v), 7);
            static const QRgb colours[] = {0xff3050ff, 0xff30a0ff, 0xff30e0c0, 0xff60e060,
                                           0xffe0e040, 0xffffa030, 0xffff5030, 0xffc01020};
            // Pixels within 0.03 of a whole value turn black, drawing the isolines where bands
            // meet.
            const bool line = qAbs(v - qRound(v)) < 0.03;
            row[x] = line ? 0xff000000 : colours[7 - band];
        }
    }
    p.drawImage(0, 0, field);
}

void drawCam(QPainter& p, const QSize& s, Dice& d, int step)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(0.6, QColor(190, 210, 230));
    p.fillRect(QRect(QPoint(0, 0), s), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    // The sun's x is random, kept 40 px from either edge, and the sun sits 2 px lower for each
    // unit of step.
    p.drawEllipse(QPoint(d.in(40, s.width() - 40), 40 + step * 2), 22, 22);
    QPolygon hills;
    hills << QPoint(0, s.height());
    // Hill points every width/8 px from 0 across, each from 30 px above to 40 px below mid-height,
    // closed off by the two bottom corners; a width under 8 would make the step 0.
    for (int x = 0; x <= s.width(); x += s.width() / 8)
        hills << QPoint(x, s.height() / 2 + d.in(-30, 40));
    hills << QPoint(s.width(), s.height());
    p.setBrush(QColor(60, 90, 60));
    p.drawPolygon(hills);
    p.setBrush(QColor(90, 90, 100));
    for (int b = 0; b < 7; ++b) {
        const int w = d.in(20, 50), h = d.in(30, 110);
        const int x = d.in(0, s.width() - w);
        p.drawRect(x, s.height() - h - 18, w, h);
    }
}

// `hue` is an HSV hue in degrees. The gradient runs from a lightened tint at the centre to the
// plain tint at 85% and to black at the rim, and it is painted 20 px beyond r so that the glow
// fades out.
void drawSolar(QPainter& p, const QSize& s, Dice& d, int hue)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    const QColor tint = QColor::fromHsv(hue, 220, 255);
    const QPoint c(s.width() / 2, s.height() / 2 - 8);
    const int r = qMin(s.width(), s.height()) / 2 - 30;
    QRadialGradient g(c, r + 20);
    g.setColorAt(0, tint.lighter(140));
    g.setColorAt(0.85, tint);
    g.setColorAt(1, Qt::black);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r + 20, r + 20);
    // Fourteen bright spots, each centred within half the radius of the middle on both axes.
    for (int k = 0; k < 14; ++k) {
        p.setBrush(tint.lighter(170));
        p.drawEllipse(c + QPoint(d.in(-r / 2, r / 2), d.in(-r / 2, r / 2)), d.in(3, 12),
                      d.in(3, 9));
    }
}

void drawPlot(QPainter& p, const QSize& s, Dice& d, int)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    p.setPen(QColor(200, 200, 220));
    // A 20-px grid in pale blue-grey behind the curves.
    for (int x = 0; x < s.width(); x += 20)
        p.drawLine(x, 0, x, s.height());
    for (int y = 0; y < s.height(); y += 20)
        p.drawLine(0, y, s.width(), y);
    // Six curves in hues 0, 50, ..., 250, each a random walk. Every 16 px the height moves by up
    // to 10 px and is held between 10 and height - 30, so the curve stays off the caption strip.
    for (int line = 0; line < 6; ++line) {
        p.setPen(QPen(QColor::fromHsv(line * 50, 200, 180), 2));
        QPolygon curve;
        int y = d.in(20, s.height() - 40);
        for (int x = 0; x <= s.width(); x += 16) {
            y = qBound(10, y + d.in(-10, 10), s.height() - 30);
            curve << QPoint(x, y);
        }
        p.drawPolyline(curve);
    }
    p.setPen(Qt::black);
    // Thirty short black strokes, each reaching up to 8 px in either direction, scattered over the
    // plot.
    for (int k = 0; k < 30; ++k) {
        const QPoint at(d.in(10, s.width() - 10), d.in(10, s.height() - 40));
        p.drawLine(at, at + QPoint(d.in(-8, 8), d.in(-8, 8)));
    }
}

} // namespace

QByteArray encodeGif(const QList<GifFrame>& frames, bool loop)
{
    // No frames give empty bytes.
    if (frames.isEmpty()) return {};
    gif::Animation animation;
    // The first frame fixes the picture size. Later frames are converted to 32-bit RGB and copied
    // to that rectangle, which crops any frame that is larger.
    const QSize size = frames.first().image.size();
    animation.width = size.width();
    animation.height = size.height();
    // All 256 entries of the fixed palette, with the alpha byte masked off to leave 0xRRGGBB.
    for (int i = 0; i < 256; ++i)
        animation.palette << (paletteColour(i) & 0xffffff);
    animation.loopCount = loop ? 0 : -1;
    for (const GifFrame& f : frames) {
        const QImage img =
            f.image.convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(0, 0), size));
        QByteArray indices;
        // One palette index per pixel, row by row from the top left; reserving the full size first
        // avoids regrowing the array.
        indices.reserve(qsizetype(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                indices.append(char(paletteIndex(row[x])));
        }
        // Each frame keeps its own delay in hundredths of a second.
        animation.frames << gif::Frame{indices, f.delayCs};
    }
    return gif::encode(animation);
}

namespace
{
// The libjpeg error manager comes first, so the `err` pointer libjpeg passes to the handler can be
// cast back to the whole struct to reach the jump buffer.
struct JpegWriteErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
// Replaces libjpeg's default error exit, which ends the process, with a jump back to the setjmp in
// compress.
void jpegWriteError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegWriteErrors*>(cinfo->err)->jump, 1);
}

// Returns false when libjpeg reports a fatal error. Even then *buffer may hold memory that
// jpeg_mem_dest allocated, so the caller frees it on both paths.
bool compress(const QImage* rgb, int quality, JpegWriteErrors* errors, unsigned char** buffer,
              unsigned long* size)
{
    jpeg_compress_struct cinfo;
    // The standard manager supplies the default handlers; only error_exit is then swapped, so
    // fatal errors jump instead of exiting.
    cinfo.err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = jpegWriteError;
    // setjmp returns 0 when first reached. A later longjmp from jpegWriteError lands here with 1,
    // and the compressor is destroyed before failure is reported.
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows the output buffer itself and stores its address and final length
    // through `buffer` and `size`.
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(rgb->width());
    cinfo.image_height = JDIMENSION(rgb->height());
    // Three 8-bit channels per pixel, matching the RGB888 image that encodeJpeg passes in.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Feeds one scanline at a time straight from the image's memory, where RGB888 rows are
        // already packed R, G, B bytes. The const_cast is needed only because libjpeg's row type
        // is not const.
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
} // namespace

QByteArray encodeJpeg(const QImage& image, int quality)
{
    // RGB888 gives the packed three-byte pixels that compress feeds to libjpeg.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    JpegWriteErrors errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    QByteArray out;
    // On failure `out` stays empty, so callers get no bytes rather than a partial JPEG.
    if (compress(&rgb, quality, &errors, &buffer, &size))
        out = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    // Freed on success and failure alike; free does nothing when compression never allocated a
    // buffer.
    std::free(buffer);
    return out;
}

QByteArray encodeBmp(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Qt's BMP writer saves into the QBuffer over `out`, so the bytes land in memory without
    // touching a file.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return out;
}

// Each character takes a cell 6 dots wide, five of glyph and one of spacing, and every dot is a
// scale x scale square. For example, at scale 2 the text "AB" drawn from x = 12 starts B's cell at
// x = 24.
void drawPixelText(QImage& image, int x, int y, const QString& text, QRgb colour, int scale)
{
    const auto& table = glyphs();
    for (const QChar ch : text.toUpper()) {
        const auto it = table.constFind(ch);
        if (it != table.constEnd())
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if ((*it)[size_t(row)] & (16 >> col))
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                const int px = x + col * scale + dx, py = y + row * scale + dy;
                                // Dots outside the image are dropped, so text running past an edge
                                // is clipped.
                                if (image.rect().contains(px, py)) image.setPixel(px, py, colour);
                            }
        // The cell advances even for characters the font lacks, leaving a gap in their place.
        x += 6 * scale;
    }
}

QImage drawArt(Art theme, quint32 seed, int step, const QSize& size, const QString& title,
               const QString& stamp)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter is scoped to this block so that it has finished with the image before
        // drawPixelText changes pixels directly.
        QPainter p(&image);
        // Without antialiasing, edges stay hard colour steps with few in-between shades.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Every draw function takes its randomness from this one stream, seeded once, so a given
        // seed and step always redraw the same picture.
        Dice d{seed};
        switch (theme) {
        case Art::Radar:
            drawRadar(p, size, d, step);
            break;
        case Art::Satellite:
            drawSatellite(p, size, d, step);
            break;
        case Art::Contour:
            drawContour(p, size, d, step);
            break;
        case Art::Cam:
            drawCam(p, size, d, step);
            break;
        case Art::Solar:
            drawSolar(p, size, d, step);
            break;
        case Art::Plot:
            drawPlot(p, size, d, step);
            break;
        }
        // A black strip 14 px high at the foot, painted after the artwork so the caption always
        // sits on black; text at height - 11 with 7 rows ends inside it.
        p.fillRect(0, size.height() - 14, size.width(), 14, QColor(0, 0, 0));
    }
    // The title is cut to the cells that fit beside the stamp: (width - 8) / 6 cells, minus the
    // stamp and one gap. At 480 wide with a 16-character stamp, that leaves 78 - 16 - 1 = 61
    // characters.
    drawPixelText(image, 4, size.height() - 11,
                  title.left((size.width() - 8) / 6 - stamp.size() - 1), 0xffffffff);
    // The stamp is right-aligned: its 6-px cells start at width - 4 - 6n, so the last cell ends 4
    // px from the right edge.
    drawPixelText(image, size.width() - 4 - 6 * int(stamp.size()), size.height() - 11, stamp,
                  0xffffff00);
    return image;
}

} // namespace sample
