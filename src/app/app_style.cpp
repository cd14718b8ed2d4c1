/*
 * Wraps the style in use in a proxy that tightens menu bar items and paints the toolbar extension
 * chevrons itself. Every other request falls through to the base style. install needs a new base
 * instance because QApplication::setStyle deletes the style it replaces, while the proxy keeps its
 * base.
 */
#include "app/app_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace app
{

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

void AppStyle::install()
{
    // A second call finds the proxy already installed and does nothing.
    if (qobject_cast<AppStyle*>(QApplication::style())) return;
    // A fresh instance of the style in use (the desktop's, or the one asked for with -style).
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    // If the factory knows no style by that name, the application keeps its current style.
    if (base) QApplication::setStyle(new AppStyle(base));
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const
{
    if (metric == PM_MenuBarItemSpacing) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const
{
    // Empty sizes pass through unchanged; a 40 × 20 title becomes 48 × 24.
    if (type == CT_MenuBarItem && !size.isEmpty()) return size + QSize(8, 4);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // A double chevron, pointing right (or down), in the text colour.
    const QColor ink =
        (option ? option->palette : QApplication::palette()).color(QPalette::ButtonText);
    QIcon chevron;
    // Each size is drawn on a 16-unit grid scaled by side/16. Two strokes, starting at x 4 and x
    // 8.5, each run 3.5 units right to a tip at y 8. For the vertical button the painter shifts
    // right by side and turns 90°, so a point (x, y) lands at (side − y, x) and the tips point
    // down within the same square.
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (icon == SP_ToolBarVerticalExtensionButton) {
            p.translate(side, 0);
            p.rotate(90);
        }
        p.scale(side / 16.0, side / 16.0);
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        for (const double x : {4.0, 8.5}) {
            path.moveTo(x, 4);
            path.lineTo(x + 3.5, 8);
            path.lineTo(x, 12);
        }
        p.drawPath(path);
        p.end();
        chevron.addPixmap(pixmap);
    }
    return chevron;
}

} // namespace app
