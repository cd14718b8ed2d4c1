#pragma once
// "Adjust for Large Fonts": every window grows by one rule, the screen's pixels per inch over
// the 96 the windows were laid out for, on top of the scaling the desktop already applies.

#include <QList>

class QWidget;

namespace platform
{

inline constexpr int kDesignDpi = 96;

// The pixels per inch of the screen the widget is on (the primary screen before it is shown).
int screenDpi(const QWidget* widget);

// The factor windows grow by: screen DPI / 96, or 1 on a screen of 96 DPI or less.
double largeFontsFactor(const QWidget* widget);

// Scales each widget's geometry and font by k (pixel or point sizes alike).
void scaleWidgets(const QList<QWidget*>& widgets, double k);

} // namespace platform
