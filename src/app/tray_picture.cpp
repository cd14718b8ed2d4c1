#include "app/tray_picture.h"

#include "app/icon_list.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace app
{

namespace
{

constexpr QChar kDegreeSign(0x00B0);
constexpr QChar kMinusSign(0x2212);

// The sizes a panel is offered; any other size is drawn when asked for.
const QList<QSize> kOfferedSizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// A bold face with narrow figures, so three characters fit a 16-pixel icon.
QFont figureFont()
{
    QFont f;
    f.setFamilies({"DejaVu Sans Condensed", "Liberation Sans Narrow", "Liberation Sans", "Arial",
                   "sans-serif"});
    f.setBold(true);
    f.setPixelSize(100);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The sky picture (or the application icon) at exactly `pixels` x `pixels`.
QImage skyImage(int picture, int pixels)
{
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPixmap source;
    const QString name = iconThemeName(picture);
    if (picture < 0)
        source = applicationIcon().pixmap(QSize(pixels, pixels), 1.0);
    else if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        source = QIcon::fromTheme(name).pixmap(QSize(pixels, pixels), 1.0);
    else
        source = drawnIcon(picture, pixels);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, pixels, pixels), source);
    return out;
}

// The figures as outlines in font units at the size of figureFont(), the baseline at 0.
struct Figures {
    QPainterPath path;
    QRectF bounds;
    double figureHeight; // height of the digits above the baseline
};

Figures figures(const QString& text)
{
    static const QFont font = figureFont();
    static const double figureHeight = QFontMetricsF(font).tightBoundingRect("0123456789").height();
    Figures f;
    f.path.addText(0, 0, font, text);
    f.bounds = f.path.boundingRect();
    f.figureHeight = figureHeight;
    return f;
}

// Where and how large the figures go: a whole number of pixels tall (so their tops and the
// baseline fall on pixel edges), as tall as `maxHeight` allows, narrowed down to 72 % of their
// width before they are made smaller to fit `maxWidth`.
struct Fit {
    double scale = 0;  // vertical scale from font units to pixels
    double narrow = 1; // horizontal factor on top of scale
    int height = 0;    // pixels of figure height
};

Fit fit(const Figures& f, double maxWidth, double maxHeight)
{
    constexpr double kNarrowest = 0.72;
    Fit r;
    const double widest = maxWidth / f.bounds.width(); // scale at which the text fills the width
    double h = std::min(maxHeight, widest / kNarrowest * f.figureHeight);
    r.height = std::max(1, static_cast<int>(std::floor(h)));
    r.scale = r.height / f.figureHeight;
    r.narrow = std::min(1.0, widest / r.scale);
    return r;
}

// The outline: one pixel outside the figures at 16 pixels, growing with the icon.
double outlineWidth(int pixels)
{
    return std::max(1.0, pixels / 16.0);
}

struct Layout {
    QString text;
    Figures figures;
    Fit fit;
};

// The figures as large as the icon allows: nearly the whole icon on their own, the lower half
// over the sky picture. The degree sign goes when it would shrink a long figure too much.
Layout layOut(const TemperatureReading& t, int pixels, bool alone)
{
    const double maxWidth = pixels - 2 * outlineWidth(pixels);
    const double maxHeight = (alone ? 0.72 : 0.5) * pixels;
    // Figures under 8 pixels tall stop being readable; on larger icons, under 30 % of the icon.
    const double legible = std::max(8.0, 0.3 * pixels);
    Layout l;
    l.text = trayTemperatureText(t.degrees, true);
    l.figures = figures(l.text);
    l.fit = fit(l.figures, maxWidth, maxHeight);
    const QString bare = trayTemperatureText(t.degrees, false);
    if (l.fit.height < legible && bare.size() >= 3) {
        l.text = bare;
        l.figures = figures(bare);
        l.fit = fit(l.figures, maxWidth, maxHeight);
    }
    return l;
}

void drawTemperature(QPainter& p, const TemperatureReading& t, int pixels, bool alone)
{
    const double ring = outlineWidth(pixels);
    const Layout l = layOut(t, pixels, alone);
    const Figures& f = l.figures;
    const Fit& where = l.fit;

    const double width = f.bounds.width() * where.scale * where.narrow;
    const double left = std::round((pixels - width) / 2);
    const double baseline =
        alone ? std::round((pixels + where.height) / 2.0) : std::round(pixels - ring);
    QTransform toPixels;
    toPixels.translate(left, baseline);
    toPixels.scale(where.scale * where.narrow, where.scale);
    toPixels.translate(-f.bounds.left(), 0);
    const QPainterPath shape = toPixels.map(f.path);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 230), 2 * ring, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(shape);
}

// An icon that draws its picture for each size asked of it.
class TrayPictureEngine : public QIconEngine
{
public:
    explicit TrayPictureEngine(const TrayPicture& picture) : m_picture(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QImage image = renderTrayPicture(m_picture, qRound(side * ratio));
        image.setDevicePixelRatio(ratio);
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawImage(square, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        if (size.width() == size.height())
            return QPixmap::fromImage(renderTrayPicture(m_picture, side));
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.drawImage((size.width() - side) / 2, (size.height() - side) / 2,
                    renderTrayPicture(m_picture, side));
        p.end();
        return QPixmap::fromImage(out);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return kOfferedSizes; }
    QIconEngine* clone() const override { return new TrayPictureEngine(m_picture); }
    QString key() const override { return QStringLiteral("skyglass-tray-picture"); }

private:
    TrayPicture m_picture;
};

} // namespace

TrayTemperature trayTemperatureFrom(const QString& shown, const QString& style)
{
    if (shown != QLatin1String("y")) return TrayTemperature::Off;
    return style == QLatin1String("alone") ? TrayTemperature::Alone : TrayTemperature::WithSky;
}

std::optional<TemperatureReading> readTemperature(const QString& label)
{
    const QString text = label.trimmed();
    qsizetype i = 0;
    while (i < text.size() && i < 4 && !text[i].isDigit())
        ++i;
    if (i >= text.size() || !text[i].isDigit()) return std::nullopt;
    const bool negative = i > 0 && text[i - 1] == QLatin1Char('-');
    qsizetype end = i;
    while (end < text.size() && text[end].isDigit())
        ++end;
    if (end + 1 < text.size() && text[end] == QLatin1Char('.') && text[end + 1].isDigit()) {
        ++end;
        while (end < text.size() && text[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = text.mid(i, end - i).toDouble(&ok);
    // A run of digits no thermometer shows is not a temperature.
    if (!ok || value > 999) return std::nullopt;
    TemperatureReading r;
    r.degrees = static_cast<int>(std::lround(negative ? -value : value));
    for (qsizetype k = end; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == kDegreeSign || c == QLatin1Char(' ')) continue;
        if (c == QLatin1Char('F') || c == QLatin1Char('C')) r.unit = c;
        break;
    }
    return r;
}

bool TrayPicture::showsTemperature() const
{
    return mode != TrayTemperature::Off && picture != kWarningIcon &&
           readTemperature(temperature).has_value();
}

QString trayTemperatureText(int degrees, bool withSign)
{
    QString text = QString::number(std::abs(degrees));
    if (degrees < 0) text.prepend(kMinusSign);
    if (withSign) text += kDegreeSign;
    return text;
}

QString trayFigures(const TrayPicture& picture, int pixels)
{
    if (!picture.showsTemperature()) return {};
    return layOut(*readTemperature(picture.temperature), std::max(1, pixels),
                  picture.mode == TrayTemperature::Alone)
        .text;
}

QImage renderTrayPicture(const TrayPicture& picture, int pixels)
{
    pixels = std::max(1, pixels);
    if (!picture.showsTemperature()) return skyImage(picture.picture, pixels);
    const bool alone = picture.mode == TrayTemperature::Alone;
    QImage out = alone ? QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied)
                       : skyImage(picture.picture, pixels);
    if (alone) out.fill(Qt::transparent);
    QPainter p(&out);
    drawTemperature(p, *readTemperature(picture.temperature), pixels, alone);
    return out;
}

QIcon trayIcon(const TrayPicture& picture)
{
    if (picture.showsTemperature()) return QIcon(new TrayPictureEngine(picture));
    return picture.picture < 0 ? applicationIcon() : IconList(picture.picture);
}

QString trayDescription(const QString& sky, const QString& temperatureLabel, bool warning)
{
    QString temperature = QStringLiteral("n/a");
    if (const auto t = readTemperature(temperatureLabel))
        temperature = QString::number(t->degrees) + kDegreeSign +
                      (t->unit.isNull() ? QString() : QString(t->unit));
    QString text = QStringLiteral("Skyglass: ");
    if (warning) text += QStringLiteral("weather warning; ");
    const QString skyText = sky.trimmed();
    if (!skyText.isEmpty()) text += skyText + QStringLiteral(", ");
    return text + QStringLiteral("temperature ") + temperature;
}

} // namespace app
