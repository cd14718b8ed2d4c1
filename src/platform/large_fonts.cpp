/*
 * Computes the large-fonts factor from the screen's physical pixels per inch and applies it to
 * widget geometry and fonts.
 */
#include "platform/large_fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform
{

int screenDpi(const QWidget* widget)
{
    const QScreen* s =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // Logical DPI times the device pixel ratio gives physical pixels, e.g. 96 at ratio 1.5 gives
    // 144, a factor of 1.5; with no screen, 96 is assumed.
    return s ? qRound(s->logicalDotsPerInch() * s->devicePixelRatio()) : kDesignDpi;
}

double largeFontsFactor(const QWidget* widget)
{
    return qMax(1.0, static_cast<double>(screenDpi(widget)) / kDesignDpi);
}

void scaleWidgets(const QList<QWidget*>& widgets, double k)
{
    for (QWidget* w : widgets) {
        const QRect g = w->geometry();
        w->setGeometry(qRound(g.x() * k), qRound(g.y() * k), qRound(g.width() * k),
                       qRound(g.height() * k));
        QFont f = w->font();
        if (f.pixelSize() > 0)
            f.setPixelSize(qRound(f.pixelSize() * k));
        else
            f.setPointSizeF(f.pointSizeF() * k);
        w->setFont(f);
    }
}

} // namespace platform
