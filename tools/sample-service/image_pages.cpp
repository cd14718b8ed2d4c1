// Pictures for every path of the image catalogue and for the state and regional radars: our
// own artwork in the format of the catalogue entry's local file (GIF, animated GIF, JPEG, BMP),
// labelled with its title and the time of the request.

#include "routes.h"

#include "imagery/catalogue.h"
#include "picture_files.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace sample
{

namespace
{

quint32 fnv(const QByteArray& bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes)
        h = (h ^ uchar(c)) * 16777619u;
    return h;
}

Art themeFor(const QString& title, const QString& path)
{
    const QString t = title + QLatin1Char(' ') + path;
    auto any = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (t.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
        return false;
    };
    if (any({"Weather Cam", "Launch Complex"})) return Art::Cam;
    if (any({"SOHO", "Yohkoh"})) return Art::Solar;
    if (any({"Radar", "StormWatch", "Lightning"})) return Art::Radar;
    if (any({"satellite", "GMS", "GOES", "Meteosat", "Infrared", "Global Temp"}))
        return Art::Satellite;
    if (any({"Temperature", "Outlook", "Contour", "Precip", "Ozone", "UV Index", "Snow", "Drought",
             "Fire", "Wind Speeds", "Mold", "Ragweed", "Vegetation", "Moisture"}))
        return Art::Contour;
    return Art::Plot;
}

QByteArray typeOf(const QString& localFile)
{
    const QString lower = localFile.toLower();
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")))
        return "image/jpeg";
    if (lower.endsWith(QLatin1String(".bmp"))) return "image/bmp";
    return "image/gif";
}

// A picture in the type its local name asks for; `frames` > 1 makes a looping animation whose
// frames move the weather along.
QByteArray picture(Art theme, quint32 seed, const QString& title, const QByteArray& type,
                   int frames, const QSize& size)
{
    const QDateTime now = platform::now();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    if (type == "image/jpeg") return encodeJpeg(drawArt(theme, seed, 0, size, title, stamp), 85);
    if (type == "image/bmp") return encodeBmp(drawArt(theme, seed, 0, size, title, stamp));
    QList<GifFrame> list;
    for (int step = 0; step < frames; ++step) {
        const QString label =
            frames > 1 ? now.addSecs(qint64(step - frames + 1) * 7200).toString("hh:mm") : stamp;
        list << GifFrame{drawArt(theme, seed, step * 3, size, title, label),
                         step + 1 == frames ? 200 : 50};
    }
    return encodeGif(list, frames > 1);
}

// Pads a GIF with a comment block so that it is at least `bytes` long.
QByteArray padGif(QByteArray gif, qsizetype bytes)
{
    if (gif.size() >= bytes || !gif.endsWith(char(0x3B))) return gif;
    QByteArray comment("\x21\xFE", 2);
    qsizetype missing = bytes - gif.size();
    while (missing > 0) {
        const int n = int(qMin<qsizetype>(255, missing));
        comment.append(char(n));
        comment.append(QByteArray(n, 'x'));
        missing -= n + 1;
    }
    comment.append('\0');
    gif.insert(gif.size() - 1, comment);
    return gif;
}

quint32 solarHue(const QString& caption)
{
    for (const auto& [word, hue] :
         {std::pair{"blue", 215u}, std::pair{"green", 120u}, std::pair{"yellow", 50u}})
        if (caption.contains(QLatin1String(word))) return hue;
    return 0; // red
}

// The population clocks: today's estimate in large figures, growing through the day.
QByteArray populationClock(const QString& title, bool world)
{
    const QDateTime now = platform::now();
    const qint64 seconds = QDateTime(QDate(1998, 1, 1), QTime(0, 0)).secsTo(now);
    const qint64 people =
        world ? 5'900'000'000LL + seconds * 25 / 10 : 268'000'000LL + seconds / 12;
    QString figure = QString::number(people);
    for (qsizetype i = figure.size() - 3; i > 0; i -= 3)
        figure.insert(i, QLatin1Char(','));
    QImage image(360, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawPixelText(image, 12, 14, title, 0xff000080, 2);
    drawPixelText(image, 12, 50, figure, 0xffc00000, 4);
    drawPixelText(image, 12, 100, now.toString(QStringLiteral("yyyy-MM-dd hh:mm")), 0xff404040, 1);
    return encodeGif({GifFrame{image, 0}});
}

} // namespace

std::optional<Page> imagePage(const QByteArray& path)
{
    // The state and regional radars of the maker's server.
    static const QRegularExpression stateRadar(
        QStringLiteral("^/assets/images/wbank/([A-Z0-9]{2})_radar\\.GIF$"));
    if (const auto m = stateRadar.match(QString::fromLatin1(path)); m.hasMatch()) {
        const QString title = m.captured(1) + QStringLiteral(" Radar - WeatherBank");
        return Page{200, "OK", "image/gif",
                    picture(Art::Radar, fnv(path), title, "image/gif", 4, QSize(480, 360))};
    }
    // Purdue's composite is remade every five minutes; while that happens it is only a stub,
    // and the program falls back on the picture of two hours before.
    if (path == "/radar/rad_comp.gif" && platform::now().time().minute() % 5 == 0) {
        return Page{200, "OK", "image/gif",
                    picture(Art::Radar, fnv(path), QStringLiteral("Being updated"), "image/gif", 1,
                            QSize(64, 24))};
    }
    if (path == "/radar/previous/rad_comp-2.gif") {
        return Page{
            200, "OK", "image/gif",
            padGif(picture(Art::Radar, fnv(path), QStringLiteral("US Radar - 2 hours ago - Purdue"),
                           "image/gif", 1, QSize(640, 480)),
                   12000)};
    }
    for (const imagery::CatalogueEntry* e : imagery::imageEntries()) {
        if (e->source.toLatin1() != path) continue;
        const QByteArray type = typeOf(e->localFile);
        const bool loop = e->has("animate") || e->has("frame2");
        const QString title =
            QString(e->title).remove(QStringLiteral("Skyglass - ")).replace("&&", "&");
        const QSize size =
            e->provider == QLatin1String("purdue") ? QSize(640, 480) : QSize(480, 360);
        QByteArray body;
        const Art theme = themeFor(e->title, e->source);
        if (theme == Art::Solar) // the sun in the colour its menu entry names
            body = picture(theme, solarHue(e->caption()), title, type, 1, size);
        else if (e->source.startsWith(QLatin1String("/cgi-bin/")))
            body = populationClock(title, e->source.contains(QLatin1String("pcw")));
        else
            body = picture(theme, fnv(path), title, type, loop ? 6 : 1, size);
        if (e->localFile == QLatin1String("rad_comp.gif")) body = padGif(body, 12000);
        return Page{200, "OK", type, body};
    }
    return std::nullopt;
}

} // namespace sample
