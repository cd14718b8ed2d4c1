// Draws the main window's five built-in background pictures and writes them as GIF files:
// "globe1" (stretched over the window), "forest1", "mahogany1", "sky1" and "water1" (tiles
// whose edges meet seamlessly). Everything is computed, so the same files come out each time.
//
//   backgrounds-gen OUTDIR

#include "gif_writer.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSaveFile>

#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Draws `shape` at its place and at the eight places one tile away, so a shape crossing an
// edge comes back in at the opposite one.
void wrapped(QPainter& p, const QSize& tile, const std::function<void()>& shape)
{
    // Nine copies, dx and dy each in -1..1: in a 96-wide tile, a tree at x=94 with half-width 6 is
    // also drawn at x=-2, so it fills the left edge too.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // save/restore undoes each translation before the next copy and leaves the caller's
            // pen, brush and transform as they were.
            p.save();
            p.translate(dx * tile.width(), dy * tile.height());
            shape();
            p.restore();
        }
}

QImage forest()
{
    const QSize size(96, 96);
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(12, 40, 18));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed and the order of the draws fix every tree; adding or moving one draw changes
    // all the trees after it.
    QRandomGenerator rng(1101);
    for (int i = 0; i < 46; ++i) {
        const double x = rng.bounded(size.width());
        const double y = rng.bounded(size.height());
        // bounded(18) gives 0..17, so h runs from 16 to 33; for h=20 the crown's base is 15.2
        // wide, with the apex 20 above y.
        const double h = 16 + rng.bounded(18);
        const QColor c =
            QColor::fromHsv(100 + rng.bounded(40), 150 + rng.bounded(80), 60 + rng.bounded(70));
        // The lambda captures the loop's locals by reference, which works because wrapped calls it
        // at once.
        wrapped(p, size, [&] {
            QPainterPath tree;
            tree.moveTo(x, y - h);
            tree.lineTo(x + h * 0.38, y);
            tree.lineTo(x - h * 0.38, y);
            tree.closeSubpath();
            p.fillPath(tree, c);
            // The trunk, 2.4 wide and 0.18h tall, hangs below the crown's base line.
            p.fillRect(QRectF(x - 1.2, y, 2.4, h * 0.18), QColor(70, 45, 25));
        });
    }
    return img;
}

QImage mahogany()
{
    const QSize size(128, 64);
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Grain: bands along x, bent by waves whose periods divide the tile.
            const double u = 2 * kPi * x / size.width();
            const double v = 2 * kPi * y / size.height();
            // u and v each run one full turn across the tile, and every term uses whole multiples
            // of them, so column 0 and column 128 would get the same values and the tile repeats
            // without a seam.
            const double bend = 1.6 * std::sin(u + 0.7 * std::sin(v)) + 0.6 * std::sin(3 * u + 1.3);
            const double grain = std::sin(5 * v + bend) * 0.5 + 0.5;
            const double fine = std::sin(23 * v + 2 * bend) * 0.5 + 0.5;
            // t stays in 0..1, so the colour runs from (70,22,12) at t=0 to (125,42,24) at t=1.
            const double t = 0.65 * grain + 0.35 * fine;
            img.setPixelColor(x, y, QColor(int(70 + 55 * t), int(22 + 20 * t), int(12 + 12 * t)));
        }
    return img;
}

QImage sky()
{
    const QSize size(128, 96);
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // One full period on each axis makes the edges meet; v stays in 0..1 because it is a
            // product of two values in -1..1, halved and shifted by 0.5.
            const double v =
                std::sin(2 * kPi * y / size.height()) * std::cos(2 * kPi * x / size.width()) * 0.5 +
                0.5;
            img.setPixelColor(x, y, QColor(int(82 + 10 * v), int(142 + 12 * v), int(212 + 10 * v)));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(2203);
    for (int i = 0; i < 7; ++i) {
        const QPointF c(rng.bounded(size.width()), rng.bounded(size.height()));
        // Four to six puffs, since bounded(3) gives 0..2.
        const int puffs = 4 + rng.bounded(3);
        for (int k = 0; k < puffs; ++k) {
            // Puffs step 7 pixels around c: with 4 puffs the offsets are -14, -7, 0 and 7, and odd
            // ones sit 4 pixels higher.
            const QPointF at = c + QPointF(k * 7.0 - puffs * 3.5, (k % 2) * -4.0);
            const double r = 6 + rng.bounded(6);
            wrapped(p, size, [&] {
                // Past radius r the gradient pads with its last, fully transparent stop, so the
                // wider ends of the 1.4r ellipse fade out and overlapping puffs blend.
                QRadialGradient g(at, r);
                g.setColorAt(0, QColor(255, 255, 255, 230));
                g.setColorAt(0.7, QColor(245, 248, 255, 150));
                g.setColorAt(1, QColor(240, 245, 255, 0));
                // Pen and brush are set inside the lambda because wrapped restores them after
                // every copy.
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(at, r * 1.4, r);
            });
        }
    }
    return img;
}

QImage water()
{
    const QSize size(80, 80);
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The tile wraps because width equals height: moving y by 80 shifts (x+y) by one whole
            // period of the sine, and 2y gives two whole periods of the cosine.
            const double w = std::sin(2 * kPi * (x + y) / size.width()) *
                             std::cos(2 * kPi * 2 * y / size.height());
            img.setPixelColor(x, y, QColor(10, int(60 + 14 * w), int(120 + 20 * w)));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(3307);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(rng.bounded(size.width()), rng.bounded(size.height()));
        // r runs from 3 to 8; the gradient centre sits 0.3r below and right of the bubble, so the
        // shading is off-centre.
        const double r = 3 + rng.bounded(6);
        wrapped(p, size, [&] {
            QRadialGradient body(c + QPointF(r * 0.3, r * 0.3), r * 1.3);
            body.setColorAt(0, QColor(40, 110, 170));
            body.setColorAt(1, QColor(15, 55, 110));
            p.setPen(QPen(QColor(120, 180, 230), 0.8));
            p.setBrush(body);
            p.drawEllipse(c, r, r * 1.1);
            // With no pen, the highlight at the upper left has no outline.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 245, 255));
            p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.45), r * 0.25, r * 0.2);
        });
    }
    return img;
}

QImage globe()
{
    const QSize size(200, 220);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient space(0, 0, 0, size.height());
    space.setColorAt(0, QColor(2, 4, 20));
    space.setColorAt(1, QColor(8, 12, 40));
    p.fillRect(img.rect(), space);
    QRandomGenerator rng(4409);
    for (int i = 0; i < 60; ++i)
        img.setPixelColor(rng.bounded(size.width()), rng.bounded(size.height()),
                          QColor::fromHsv(200 + rng.bounded(40), 40, 150 + rng.bounded(100)));

    // Centre (100,110) with radius 82 leaves 18 pixels at the sides and 28 above and below.
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double radius = 82;
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    // The gradient's focus is moved up and left by 0.35r; a radius of 1.5r keeps the whole disc
    // inside it.
    QRadialGradient ocean(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.5);
    ocean.setColorAt(0, QColor(60, 120, 200));
    ocean.setColorAt(1, QColor(8, 30, 90));
    p.fillPath(disc, ocean);

    // Land as blobs on the sphere: points given in longitude and latitude, seen from 20 degrees
    // west, those on the far side left out.
    p.save();
    // The clip keeps land dots and grid lines inside the disc; the restore further down removes it
    // before the rim is drawn.
    p.setClipPath(disc);
    QRandomGenerator land(4411);
    for (int blob = 0; blob < 9; ++blob) {
        // Blob centres lie in longitude -180..180 and latitude -60..60, and their dots scatter 17
        // degrees either way in longitude and 13 in latitude.
        const double lon0 = land.bounded(360.0) - 180, lat0 = land.bounded(120.0) - 60;
        const int dots = 40 + land.bounded(60);
        for (int i = 0; i < dots; ++i) {
            const double lon = (lon0 + land.bounded(34.0) - 17) * kPi / 180 + 20 * kPi / 180;
            const double lat = (lat0 + land.bounded(26.0) - 13) * kPi / 180;
            // z is the depth toward the viewer; at lon = 90 degrees z = 0, a point on the limb,
            // and it is dropped.
            const double z = std::cos(lat) * std::cos(lon);
            if (z <= 0) continue;
            const QPointF at =
                centre + QPointF(radius * std::cos(lat) * std::sin(lon), -radius * std::sin(lat));
            // Shade goes from 0.55 at the limb to 1 at the centre, and the dot narrows from 4.5
            // wide to 1.8 as z falls.
            const double shade = 0.55 + 0.45 * z;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(int(50 * shade), int(140 * shade), int(60 * shade)));
            p.drawEllipse(at, 4.5 * (0.4 + 0.6 * z), 4.5);
        }
    }
    // Latitude and longitude lines.
    p.setPen(QPen(QColor(180, 210, 255, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    // Parallels are flat ellipses at their projected height: at lat 60, y = 110 - 82·0.866 ≈ 39
    // and the half-width is 41.
    for (int lat = -60; lat <= 60; lat += 30) {
        const double y = centre.y() - radius * std::sin(lat * kPi / 180);
        const double half = radius * std::cos(lat * kPi / 180);
        p.drawEllipse(QPointF(centre.x(), y), half, half * 0.12);
    }
    // Meridians use r·sin|lon|, so lon 0 collapses to a vertical line, and ±30 and ±60 each draw
    // the same ellipse twice.
    for (int lon = -60; lon <= 60; lon += 30)
        p.drawEllipse(centre, radius * std::sin(std::abs(lon) * kPi / 180), radius);
    p.restore();
    // The lit rim.
    p.setPen(QPen(QColor(140, 190, 255, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    return img;
}

// Median cut: the picture's colours split into at most 256 boxes along their widest channel,
// each box becoming the average of its colours.
QList<QRgb> medianCut(const QHash<QRgb, int>& histogram)
{
    // Each entry pairs a colour with its pixel count; range(shift) gives the spread of one
    // channel: 16 for red, 8 for green, 0 for blue.
    struct Box {
        QList<QPair<QRgb, int>> colours;
        int range(int shift) const
        {
            int lo = 255, hi = 0;
            for (const auto& [c, n] : colours) {
                lo = qMin(lo, int((c >> shift) & 0xff));
                hi = qMax(hi, int((c >> shift) & 0xff));
            }
            return hi - lo;
        }
    };
    QList<Box> boxes(1);
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        boxes[0].colours << qMakePair(it.key(), it.value());
    // Each round splits the box with the widest single-channel spread among boxes with more than
    // one colour. A tie keeps the earlier box, and red before green before blue. The loop ends at
    // 256 boxes or when every box holds one colour.
    while (boxes.size() < 256) {
        int pick = -1, widest = 0, shift = 0;
        for (int i = 0; i < boxes.size(); ++i)
            for (int s : {16, 8, 0})
                if (boxes[i].colours.size() > 1 && boxes[i].range(s) > widest) {
                    widest = boxes[i].range(s);
                    pick = i;
                    shift = s;
                }
        if (pick < 0) break;
        Box& b = boxes[pick];
        std::sort(b.colours.begin(), b.colours.end(), [shift](const auto& a, const auto& c) {
            return ((a.first >> shift) & 0xff) < ((c.first >> shift) & 0xff);
        });
        // The cut is weighted by pixel count: for counts 5,1,1,1 (total 8), cut stays 1 because
        // 5·2 ≥ 8. The loop bounds keep both halves non-empty.
        long total = 0, half = 0;
        for (const auto& cn : b.colours)
            total += cn.second;
        qsizetype cut = 1;
        for (; cut < b.colours.size() - 1; ++cut) {
            half += b.colours[cut - 1].second;
            if (half * 2 >= total) break;
        }
        Box upper;
        upper.colours = b.colours.mid(cut);
        b.colours.resize(cut);
        boxes << upper;
    }
    // Each colour is a count-weighted average, rounded; n is never zero because no box is empty.
    QList<QRgb> palette;
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (const auto& [c, k] : b.colours) {
            r += qRed(c) * k;
            g += qGreen(c) * k;
            bl += qBlue(c) * k;
            n += k;
        }
        palette << qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5));
    }
    return palette;
}

// The picture in at most 256 colours, as the GIF file holds it.
QByteArray toGif(const QImage& image)
{
    // RGB32 pixels read as 0xffRRGGBB; masking off alpha makes the keys plain RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[rgb.pixel(x, y) & 0xffffff];
    // With 256 colours or fewer, every box ends with one colour, so the palette, and each pixel's
    // match, is exact.
    const QList<QRgb> palette = medianCut(histogram);
    QHash<QRgb, char> nearest;
    // The nearest entry is found once per distinct colour, not per pixel. Green weighs 4, red 3
    // and blue 2, and a tie keeps the lower index.
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        int best = 0;
        long bestDistance = LONG_MAX;
        for (int i = 0; i < palette.size(); ++i) {
            const long dr = qRed(it.key()) - qRed(palette[i]),
                       dg = qGreen(it.key()) - qGreen(palette[i]),
                       db = qBlue(it.key()) - qBlue(palette[i]);
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest.insert(it.key(), char(best));
    }
    gif::Picture pic;
    pic.width = rgb.width();
    pic.height = rgb.height();
    for (const QRgb c : palette)
        pic.palette << (c & 0xffffff);
    pic.pixels.reserve(pic.width * pic.height);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            pic.pixels.append(nearest.value(rgb.pixel(x, y) & 0xffffff));
    // An empty result means the picture did not hold together; main treats that as a failure.
    return gif::encode(pic);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, so it runs with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exits with status 2 on a usage error and 1 on a write error.
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: backgrounds-gen OUTDIR\n");
        return 2;
    }
    const QString out = app.arguments().at(1);
    // A directory that cannot be made shows up below as an open failure.
    QDir().mkpath(out);
    const std::pair<const char*, QImage (*)()> pictures[] = {{"globe1", globe},
                                                             {"forest1", forest},
                                                             {"mahogany1", mahogany},
                                                             {"sky1", sky},
                                                             {"water1", water}};
    // Each picture seeds its own generator, so the order of this list does not change any file's
    // content.
    for (const auto& [name, draw] : pictures) {
        const QByteArray bytes = toGif(draw());
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
        // in place; the first failure stops the run.
        QSaveFile f(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".gif"));
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() ||
            !f.commit()) {
            std::fprintf(stderr, "backgrounds-gen: cannot write %s.gif\n", name);
            return 1;
        }
    }
    return 0;
}
