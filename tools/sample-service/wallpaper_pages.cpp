// Pictures for every path of the automatic wallpaper choices that the image catalogue does not
// serve, and the state and regional radars also when their code is missing: our own artwork,
// the satellite discs as screen-sized JPEGs, the rest as GIFs, the radars as animated loops.

#include "routes.h"

#include "imagery/wallpaper_choices.h"
#include "picture_files.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace sample
{

std::optional<Page> wallpaperPage(const QByteArray& path)
{
    const QString stamp = platform::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const quint32 seed = quint32(qHash(path));
    static const QRegularExpression radar(QStringLiteral("^/assets/images/wbank/([A-Z0-9]{0,2})_radar\\.GIF$"));
    if (const auto m = radar.match(QString::fromLatin1(path)); m.hasMatch()) {
        QList<GifFrame> frames;
        for (int step = 0; step < 4; ++step)
            frames << GifFrame{drawArt(Art::Radar, seed, step * 3, QSize(480, 360),
                                       m.captured(1) + QStringLiteral(" Radar - WeatherBank"), stamp),
                               step == 3 ? 200 : 50};
        return Page{200, "OK", "image/gif", encodeGif(frames, true)};
    }
    for (const imagery::AutoWallpaperRow& row : imagery::kAutoWallpaperRows) {
        if (path != row.path)
            continue;
        const QString title = QString::fromLatin1(row.choice).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (QByteArray(row.localFile).toLower().endsWith(".jpg"))
            return Page{200, "OK", "image/jpeg",
                        encodeJpeg(drawArt(Art::Satellite, seed, 0, QSize(1024, 768), title, stamp), 85)};
        const Art theme = title.contains(QLatin1String("Radar")) || title.contains(QLatin1String("StormWatch"))
                              ? Art::Radar
                              : title.contains(QLatin1String("Satellite")) || title.contains(QLatin1String("Global"))
                                    ? Art::Satellite
                                    : Art::Contour;
        return Page{200, "OK", "image/gif", encodeGif({GifFrame{drawArt(theme, seed, 0, QSize(640, 480), title, stamp)}})};
    }
    return std::nullopt;
}

} // namespace sample
