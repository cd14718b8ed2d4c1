/*
 * Provides the weather pictures by index (0 to kIconCount - 1) and the program's own icon. Each
 * index has a theme icon name and a list of sky parts. drawnIcon paints those parts in list order
 * onto a transparent square, with every coordinate a fraction of the side, so later parts cover
 * earlier ones. IconList gathers drawn pixmaps at several sizes and prefers the desktop theme's
 * icon when the theme has one. applicationIcon decodes the bundled PNG once and keeps it.
 */
#include "app/icon_list.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <png.h>

namespace app
{

namespace
{

// The kinds of shape a picture is built from; several may be stacked in one picture.
enum class Sky { Sun, Cloud, DarkCloud, Fog, Rain, Drizzle, Snow, Storm, Wind, Moon, Warning };

// An empty theme name means only the drawn picture is used and no theme icon is looked up.
struct Picture {
    const char* theme;
    QList<Sky> parts;
};

// Index -> what is drawn. 6, 7 and 8 are never chosen from a page; they stay night pictures.
const Picture kPictures[kIconCount] = {
    {"", {Sky::Wind}},                                         // 0: nothing recognised (windy...)
    {"weather-fog", {Sky::Fog}},                               // 1: haze, fog
    {"weather-storm", {Sky::DarkCloud, Sky::Storm}},           // 2: thunderstorm
    {"weather-overcast", {Sky::Sun, Sky::DarkCloud}},          // 3: mostly cloudy, overcast
    {"weather-few-clouds", {Sky::Sun, Sky::Cloud}},            // 4: partly cloudy
    {"weather-showers-scattered", {Sky::Cloud, Sky::Drizzle}}, // 5: mist, drizzle
    {"weather-clear-night", {Sky::Moon}},                      // 6
    {"weather-few-clouds-night", {Sky::Moon, Sky::Cloud}},     // 7
    {"weather-overcast", {Sky::DarkCloud}},                    // 8
    {"weather-showers", {Sky::DarkCloud, Sky::Rain}},          // 9: rain
    {"weather-snow", {Sky::Cloud, Sky::Snow}},                 // 10: snow
    {"weather-clear", {Sky::Sun}},                             // 11: sun, clear
    {"weather-overcast", {Sky::Cloud}},                        // 12: cloudy
    {"weather-severe-alert", {Sky::Warning}},                  // 13: warning
};

// The cloud is the union of three puffs and a rounded base. Winding fill with simplified() merges
// them into one outline, so the pen strokes only the outer edge and not the lines where the shapes
// overlap.
void drawCloud(QPainter& p, double s, const QColor& fill)
{
    QPainterPath path;
    path.addEllipse(QRectF(0.10 * s, 0.42 * s, 0.36 * s, 0.30 * s));
    path.addEllipse(QRectF(0.28 * s, 0.26 * s, 0.42 * s, 0.42 * s));
    path.addEllipse(QRectF(0.55 * s, 0.40 * s, 0.36 * s, 0.32 * s));
    path.addRoundedRect(QRectF(0.16 * s, 0.52 * s, 0.70 * s, 0.22 * s), 0.1 * s, 0.1 * s);
    path.setFillRule(Qt::WindingFill);
    p.setPen(QPen(fill.darker(160), s / 24));
    p.setBrush(fill);
    p.drawPath(path.simplified());
}

// withCloud tells the sun part that a cloud shares the picture, so the sun moves up and left and
// shrinks. The cloud, drawn after it, then covers the sun's lower right.
void drawPart(QPainter& p, Sky part, double s, bool withCloud)
{
    switch (part) {
    case Sky::Sun: {
        // At size 32 with a cloud, the centre is (11.52, 11.52) and the radius 5.76. The eight
        // rays, each a 2-pixel line, run from 7.776 to 10.656 pixels out from the centre.
        const QPointF c = withCloud ? QPointF(0.36 * s, 0.36 * s) : QPointF(0.5 * s, 0.5 * s);
        const double r = withCloud ? 0.18 * s : 0.22 * s;
        p.setPen(QPen(QColor(255, 196, 0), s / 16, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(qCos(a), qSin(a)) * (r * 1.35),
                       c + QPointF(qCos(a), qSin(a)) * (r * 1.85));
        }
        p.setBrush(QColor(255, 214, 0));
        p.setPen(QPen(QColor(230, 150, 0), s / 24));
        p.drawEllipse(c, r, r);
        break;
    }
    case Sky::Moon: {
        QPainterPath moon;
        // The crescent is a disc with an overlapping disc cut away from its upper right.
        moon.addEllipse(QRectF(0.2 * s, 0.15 * s, 0.55 * s, 0.55 * s));
        QPainterPath bite;
        bite.addEllipse(QRectF(0.38 * s, 0.08 * s, 0.5 * s, 0.5 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 230, 160));
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case Sky::Cloud:
        drawCloud(p, s, QColor(236, 240, 245));
        break;
    case Sky::DarkCloud:
        drawCloud(p, s, QColor(150, 158, 170));
        break;
    case Sky::Fog:
        p.setPen(QPen(QColor(200, 205, 210), s / 10, Qt::SolidLine, Qt::RoundCap));
        // Four bars, one at each of the heights 0.25, 0.42, 0.59 and 0.76 of the side, with every
        // second bar shifted right by 0.06 of the side.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF((0.12 + 0.06 * (i % 2)) * s, (0.25 + 0.17 * i) * s),
                       QPointF((0.82 + 0.06 * (i % 2)) * s, (0.25 + 0.17 * i) * s));
        break;
    case Sky::Wind:
        p.setPen(QPen(QColor(120, 190, 230), s / 12, Qt::SolidLine, Qt::RoundCap));
        // Three gusts, each ending 0.1 of the side shorter than the one above it.
        for (int i = 0; i < 3; ++i) {
            QPainterPath w;
            const double y = (0.28 + 0.22 * i) * s;
            w.moveTo(0.1 * s, y);
            w.cubicTo(0.45 * s, y - 0.08 * s, 0.65 * s, y + 0.08 * s, (0.9 - 0.1 * i) * s,
                      y - 0.04 * s);
            // The empty brush keeps a curved path from being filled with a brush left by an
            // earlier part.
            p.setBrush(Qt::NoBrush);
            p.drawPath(w);
        }
        break;
    case Sky::Rain:
    case Sky::Drizzle: {
        // Rain draws four drops with a thicker pen, reaching 0.95 of the side. Drizzle draws three
        // thinner drops that stop at 0.88. Every drop slants left by 0.06 of the side.
        const bool heavy = part == Sky::Rain;
        p.setPen(QPen(QColor(40, 120, 230), s / (heavy ? 14 : 20), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < (heavy ? 4 : 3); ++i) {
            const double x = (0.25 + 0.17 * i) * s;
            p.drawLine(QPointF(x, 0.78 * s), QPointF(x - 0.06 * s, (heavy ? 0.95 : 0.88) * s));
        }
        break;
    }
    case Sky::Snow:
        p.setPen(QPen(QColor(90, 150, 230), s / 24));
        for (int i = 0; i < 3; ++i) {
            // Three flakes, with the middle one raised by 0.04 of the side. Each flake is three
            // strokes at 0, 60 and 120 degrees through its centre, which gives six points.
            const QPointF c((0.27 + 0.23 * i) * s, (0.86 - 0.04 * (i % 2)) * s);
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3;
                const QPointF d(qCos(a) * 0.07 * s, qSin(a) * 0.07 * s);
                p.drawLine(c - d, c + d);
            }
        }
        break;
    case Sky::Storm: {
        // A seven-point lightning bolt in the lower half, drawn over the dark cloud that comes
        // before it in the storm picture.
        QPolygonF bolt;
        bolt << QPointF(0.52 * s, 0.58 * s) << QPointF(0.38 * s, 0.80 * s)
             << QPointF(0.50 * s, 0.80 * s) << QPointF(0.42 * s, 0.98 * s)
             << QPointF(0.66 * s, 0.72 * s) << QPointF(0.54 * s, 0.72 * s)
             << QPointF(0.62 * s, 0.58 * s);
        p.setPen(QPen(QColor(160, 110, 0), s / 32));
        p.setBrush(QColor(255, 220, 0));
        p.drawPolygon(bolt);
        break;
    }
    case Sky::Warning: {
        QPolygonF tri;
        // A red triangle with a white exclamation mark. The round-capped pen of width s/9 makes
        // the single point a round dot.
        tri << QPointF(0.5 * s, 0.08 * s) << QPointF(0.95 * s, 0.9 * s)
            << QPointF(0.05 * s, 0.9 * s);
        p.setPen(QPen(QColor(120, 0, 0), s / 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(230, 30, 30));
        p.drawPolygon(tri);
        p.setPen(QPen(Qt::white, s / 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.5 * s, 0.35 * s), QPointF(0.5 * s, 0.6 * s));
        p.drawPoint(QPointF(0.5 * s, 0.76 * s));
        break;
    }
    }
}

} // namespace

QString iconThemeName(int index)
{
    // Gives an empty name for an index outside the table, which IconList treats like a picture
    // without a theme.
    if (index < 0 || index >= kIconCount) return {};
    return QString::fromLatin1(kPictures[index].theme);
}

QPixmap drawnIcon(int index, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    // An index outside the table still gives a pixmap of the requested size, left fully
    // transparent.
    if (index < 0 || index >= kIconCount) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<Sky>& parts = kPictures[index].parts;
    // Decided once for the whole picture, so the sun learns of a cloud that is listed after it.
    const bool withCloud = parts.contains(Sky::Cloud) || parts.contains(Sky::DarkCloud);
    for (Sky part : parts)
        drawPart(p, part, size, withCloud);
    return pm;
}

QIcon IconList(int index)
{
    // QIcon::fromTheme returns the theme's icon when the current theme has that name, and the
    // drawn set otherwise.
    QIcon own;
    for (int size : {16, 22, 24, 32, 48, 64})
        own.addPixmap(drawnIcon(index, size));
    const QString name = iconThemeName(index);
    return name.isEmpty() ? own : QIcon::fromTheme(name, own);
}

namespace
{
// The program's own icon, decoded by libpng straight from the resource: QImageReader would first
// survey every image-format plugin installed, which at start-up costs more than the picture.
QImage readIconPng(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // This first call reads only the header, which fills in the width and height the target image
    // is made with.
    if (!png_image_begin_read_from_memory(&png, data.constData(), size_t(data.size()))) return {};
    // BGRA bytes are QImage's ARGB32 words on a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    // The row stride is passed as QImage's own bytesPerLine, so any padding at the end of each row
    // is respected.
    if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                                 png_int_32(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
#else
    // On a big-endian machine BGRA bytes do not line up with ARGB32 words, so Qt's own PNG decoder
    // is used there.
    return QImage::fromData(data, "PNG");
#endif
}
} // namespace

QIcon applicationIcon()
{
    // The static is initialised once, on the first call, and every later call returns the same
    // icon. If the bundled PNG cannot be read, the drawn partly-cloudy picture (index 4) is used.
    static const QIcon icon = [] {
        const QImage own = readIconPng(QStringLiteral(":/icons/skyglass.png"));
        return own.isNull() ? IconList(4) : QIcon(QPixmap::fromImage(own));
    }();
    return icon;
}

} // namespace app
