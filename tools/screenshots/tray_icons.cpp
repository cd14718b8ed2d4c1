// Pictures of the notification-area icon for the README, as a panel shows it: the icon the
// program hands to the notification area, asked for at the panel's size and drawn on a light
// and on a dark panel.
//   tray-<light|dark>-<22|32>.png
//
//   skyglass-tray-shots OUTDIR

#include "app/icon_list.h"
#include "app/tray_picture.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <cstdio>

namespace
{

using app::TrayPicture;
using app::TrayTemperature;

const QString kDeg = QStringLiteral("\u00b0");

// Left to right: the icon without the option, the temperature over three skies, the
// temperature alone, a three-figure temperature, and the warning picture, which wins.
const QList<TrayPicture> kIcons{
    {4, "45" + kDeg + "F ", TrayTemperature::Off},
    {4, "45" + kDeg + "F ", TrayTemperature::WithSky},
    {11, "21" + kDeg + " C  ", TrayTemperature::WithSky},
    {10, "-12" + kDeg + " C  ", TrayTemperature::WithSky},
    {9, "7" + kDeg + " C  ", TrayTemperature::Alone},
    {11, "-12" + kDeg + " C  ", TrayTemperature::Alone},
    {11, "104" + kDeg + "F ", TrayTemperature::Alone},
    {app::kWarningIcon, "45" + kDeg + "F ", TrayTemperature::WithSky},
};

bool panel(const QString& file, int size, const QColor& background)
{
    const int pad = size / 4 + 2, gap = size / 2;
    QImage strip(2 * pad + kIcons.size() * size + (kIcons.size() - 1) * gap, size + 2 * pad,
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(background);
    QPainter p(&strip);
    int x = pad;
    for (const TrayPicture& icon : kIcons) {
        p.drawPixmap(x, pad, app::trayIcon(icon).pixmap(QSize(size, size), 1.0));
        x += size + gap;
    }
    p.end();
    const bool ok = strip.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    bool ok = true;
    for (int size : {22, 32}) {
        ok &= panel(out.filePath(QStringLiteral("tray-light-%1.png").arg(size)), size,
                    QColor(0xec, 0xec, 0xec));
        ok &= panel(out.filePath(QStringLiteral("tray-dark-%1.png").arg(size)), size,
                    QColor(0x24, 0x24, 0x24));
    }
    return ok ? 0 : 1;
}
