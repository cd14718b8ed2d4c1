// Pictures for every path of the automatic wallpaper choices that the image catalogue does not
// serve (the state and regional radars are the catalogue's): our own artwork, the satellite
// discs as screen-sized JPEGs, the rest as GIFs.

#include "routes.h"

#include "imagery/wallpaper_choices.h"
#include "picture_files.h"
#include "platform/clock.h"

#include <QDateTime>

namespace sample
{

std::optional<Page> wallpaperPage(const QByteArray& path)
{
    const QString stamp = platform::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const quint32 seed = quint32(qHash(path));
    for (const imagery::AutoWallpaperRow& row : imagery::kAutoWallpaperRows) {
        if (path != row.path) continue;
        const QString title =
            QString::fromLatin1(row.choice).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (QByteArray(row.localFile).toLower().endsWith(".jpg"))
            return Page{
                200, "OK", "image/jpeg",
                encodeJpeg(drawArt(Art::Satellite, seed, 0, QSize(1024, 768), title, stamp), 85)};
        const Art theme =
            title.contains(QLatin1String("Radar")) || title.contains(QLatin1String("StormWatch"))
                ? Art::Radar
            : title.contains(QLatin1String("Satellite")) || title.contains(QLatin1String("Global"))
                ? Art::Satellite
                : Art::Contour;
        return Page{200, "OK", "image/gif",
                    encodeGif({GifFrame{drawArt(theme, seed, 0, QSize(640, 480), title, stamp)}})};
    }
    return std::nullopt;
}

} // namespace sample
