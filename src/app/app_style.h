#pragma once
// The program's widget style: the desktop's own, with two changes.
// - A compact menu bar (no spacing between items, 4 x 2 pixels of padding around each title),
//   so six menus fit the narrow main window.
// - The menu bar's overflow button gets a chevron drawn here. The desktop style would load
//   that icon from a picture file, and the first picture file read makes Qt survey and load
//   every image-format plugin installed: at start-up that costs more than the whole menu bar.

#include <QProxyStyle>

namespace app
{

class AppStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit AppStyle(QStyle* base);

    // Makes it the application's style, over the style the application has now; once.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace app
