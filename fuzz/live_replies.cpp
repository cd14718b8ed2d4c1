// The live bridge's readers of the public services' replies: METAR and model JSON, NWS alerts,
// points and forecasts, and upstream pictures.
//
// Input: one reply's bytes, given to every reader.
//
// Whatever the reply, a reader either says why it cannot use it or gives values in their
// ranges; the pages it writes hold no markup from the reply (so nothing upstream can reach the
// program's page cutting as a tag), and a picture is passed on only as the kind the catalogue
// entry expects.

#include "fuzz_check.h"
#include "live/nws_products.h"
#include "live/observations.h"
#include "live/pictures.h"

namespace
{

// The text inside a product page's <pre>...</pre>: only what came from the reply.
QByteArray preformatted(const QByteArray& page)
{
    const qsizetype from = page.indexOf("<pre>\r\n");
    const qsizetype to = page.lastIndexOf("</pre>");
    return from < 0 || to < from ? QByteArray() : page.mid(from + 7, to - from - 7);
}

void checkPage(const std::optional<QByteArray>& page, const QString& error)
{
    if (!page) {
        FUZZ_CHECK(!error.isEmpty());
        return;
    }
    const QByteArray text = preformatted(*page);
    if (text.isEmpty()) return; // the "not currently available" page
    FUZZ_CHECK(!text.contains('<') && !text.contains('>'));
    // Segments end only where the writer ends them: every "$$" stands on its own line.
    for (qsizetype at = text.indexOf("$$"); at >= 0; at = text.indexOf("$$", at + 2))
        FUZZ_CHECK((at == 0 || text[at - 1] == '\n') && text.mid(at, 4) == "$$\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const live::Station station{QStringLiteral("US/MA/Boston"), QStringLiteral("KBOS"),
                                       42.35, -71.05, QTimeZone("America/New_York")};
    static const QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(14, 30), QTimeZone::utc());

    QString error;
    if (const auto o = live::observationFromMetar(reply, station, now, &error)) {
        FUZZ_CHECK(o->temperature >= -148 && o->temperature <= 212);
        FUZZ_CHECK(!o->humidity || (*o->humidity >= 1 && *o->humidity <= 100));
        FUZZ_CHECK(!o->updated.isEmpty() && !o->sky.isEmpty() && !o->wind.isEmpty());
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    error.clear();
    if (const auto o = live::observationFromModel(reply, station, &error)) {
        FUZZ_CHECK(!o->humidity || (*o->humidity >= 0 && *o->humidity <= 100));
        FUZZ_CHECK(!o->updated.isEmpty() && !o->sky.isEmpty());
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }

    error.clear();
    checkPage(live::warningsPage(QStringLiteral("MA"), reply, station.zone, now, &error), error);
    const QList<live::ForecastSegment> segments{
        {QStringLiteral("MAZ015"), QStringLiteral("Suffolk"), {QStringLiteral("Boston")}, reply}};
    error.clear();
    checkPage(live::zoneForecastPage(QStringLiteral("MA"), segments, station.zone, now, &error),
              error);
    error.clear();
    checkPage(live::nowcastPage(QStringLiteral("MA"), segments, station.zone, now, &error), error);

    error.clear();
    if (const auto info = live::pointInfo(reply, &error))
        FUZZ_CHECK(info->forecast.startsWith('/') && info->hourly.startsWith('/'));
    else
        FUZZ_CHECK(!error.isEmpty());

    for (const bool gif : {true, false}) {
        error.clear();
        if (const auto picture = live::servedPicture(reply, gif, &error))
            FUZZ_CHECK(gif ? picture->startsWith("GIF8") : picture->startsWith("\xFF\xD8\xFF"));
        else
            FUZZ_CHECK(!error.isEmpty());
    }
    return 0;
}
