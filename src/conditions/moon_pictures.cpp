#include "conditions/moon_phase.h"

#include <QPainter>
#include <QPainterPath>

namespace conditions
{

namespace
{

constexpr int kWidth = 81, kHeight = 65;

// The lit fraction a key stands for (the middle of its tenth) and the side that is lit.
bool phaseOfKey(const QString& key, double& fraction, bool& waxing)
{
    if (!moon_picture_keys().contains(key)) return false;
    waxing = key.startsWith(QLatin1String("GifImageL"));
    if (key == QLatin1String("fullmoonx"))
        fraction = 1.0;
    else if (key == QLatin1String("newmoonx"))
        fraction = 0.0;
    else
        fraction = (key.at(key.size() - 3).digitValue() + 0.5) / 10.0;
    return true;
}

} // namespace

QString moon_phase_name(const QString& key)
{
    double fraction = 0;
    bool waxing = true;
    if (!phaseOfKey(key, fraction, waxing)) return {};
    if (fraction <= 0.0) return QStringLiteral("New moon");
    if (fraction >= 1.0) return QStringLiteral("Full moon");
    return QStringLiteral("%1 moon, about %2% lit")
        .arg(waxing ? QStringLiteral("Waxing") : QStringLiteral("Waning"))
        .arg(qRound(fraction * 100));
}

QImage moon_picture(const QString& key)
{
    double fraction = 0;
    bool waxing = true;
    if (!phaseOfKey(key, fraction, waxing)) return {};

    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double radius = 29.0;
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    // The unlit disc in dim earthshine, with a faint rim so that a new moon still shows.
    p.setPen(QPen(QColor(110, 110, 125), 1.0));
    p.setBrush(QColor(52, 54, 66));
    p.drawEllipse(disc);

    // The lit part: the half of the disc facing the Sun, plus (gibbous) or minus (crescent)
    // the half ellipse of the terminator, whose width follows the fraction.
    QPainterPath half;
    half.moveTo(centre.x(), centre.y() - radius);
    half.arcTo(disc, 90, waxing ? -180 : 180);
    half.closeSubpath();
    const double terminator = radius * std::abs(2 * fraction - 1);
    QPainterPath ellipse;
    ellipse.addEllipse(centre, terminator, radius);
    const QPainterPath lit = fraction >= 0.5 ? half.united(ellipse) : half.subtracted(ellipse);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 236, 214));
    if (fraction > 0) p.drawPath(lit);
    // A few darker maria keep the disc from looking like a plain lamp.
    p.setClipPath(lit);
    p.setBrush(QColor(200, 196, 178));
    p.drawEllipse(QPointF(centre.x() - 8, centre.y() - 9), 7, 5);
    p.drawEllipse(QPointF(centre.x() + 9, centre.y() + 4), 6, 8);
    p.drawEllipse(QPointF(centre.x() - 4, centre.y() + 12), 4, 3);
    return image;
}

QPixmap moon_pixmap(const QString& key)
{
    return QPixmap::fromImage(moon_picture(key));
}

} // namespace conditions
