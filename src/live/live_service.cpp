/*
 * Serves the pages the program reads, built from live upstream data. respond maps a request target
 * to the home page, the conditions of a place, a state's warnings, zone forecast or nowcast, or a
 * picture, and anything else gets 404. Each handler asks the shared Fetcher for upstream
 * resources, with URLs made by the Upstream from a service key and path, and answers later through
 * the Answer callback; an upstream or parsing failure becomes a 503 page carrying the error text.
 * Conditions try the airport report first and fall back on the model; forecasts fan out over every
 * station of the state and gather into one page.
 */
#include "live/live_service.h"

#include "live/nws_products.h"
#include "live/observations.h"
#include "live/pictures.h"
#include "pages/conditions_page.h"
#include "pages/place_names.h"
#include "platform/clock.h"

#include <QTimer>

#include <memory>

namespace live
{

namespace
{

const QByteArray kServerName = "Skyglass-Live/" SKYGLASS_VERSION;

QByteArray ok(const QByteArray& type, const QByteArray& body)
{
    return pages::httpReply(200, "OK", type, body, kServerName);
}

QByteArray notFound(const QByteArray& path)
{
    return pages::notFoundReply(path, kServerName);
}

// The now of the pages: the program's clock (SKYGLASS_NOW in tests and demos).
QDateTime now()
{
    return platform::now();
}

// The identity of a conditions request in the stations table; empty when it names no place.
QString placeOf(const pages::ConditionsRequest& r)
{
    using Form = pages::ConditionsRequest::Form;
    // UsCity gives "US/<region>/<city>"; a postal code is looked up and its city's spaces become
    // underscores, so "New York", "NY" gives "US/NY/New_York"; an unknown code gives empty.
    switch (r.form) {
    case Form::UsCity:
        return QStringLiteral("US/") + r.region + QLatin1Char('/') + r.city;
    case Form::Station:
        return r.code;
    case Form::PostalCode:
        if (const auto p = pages::postalPlace(r.code))
            return QStringLiteral("US/") + p->stateCode + QLatin1Char('/') +
                   QString(p->city).replace(QLatin1Char(' '), QLatin1Char('_'));
        return {};
    }
    return {};
}

// The zone a state's products are dated in: that of most of its places (Kentucky's cities
// lie on both sides of a zone line; most keep Eastern time).
QTimeZone stateZone(const QString& state)
{
    QHash<QByteArray, int> votes;
    QByteArray best = "America/New_York";
    // A zone replaces the leader only with strictly more votes, so ties keep the earlier leader:
    // zones A, B, B, A, A make the leader A, then B at 2–1, then A at 3–2. A state with no
    // stations keeps New York.
    for (const Station& s : Stations::builtIn().ofState(state))
        if (++votes[s.zone.id()] > votes.value(best)) best = s.zone.id();
    return QTimeZone(best);
}

} // namespace

QByteArray unavailableReply(const QString& what)
{
    // Escaped for HTML first; toLatin1 turns characters outside Latin-1 into '?'.
    const QByteArray shown = what.toHtmlEscaped().toLatin1();
    return pages::httpReply(503, "Service Unavailable", "text/html",
                            "<html><head><title>503 Service Unavailable</title></head>\n<body>"
                            "<h1>Service Unavailable</h1>\n<p>Live weather is not available "
                            "right now: " +
                                shown + "</p>\n</body></html>\n",
                            kServerName);
}

LiveService::LiveService(Upstream upstream, QObject* parent)
    : QObject(parent), m_upstream(std::move(upstream)), m_fetcher(this),
      m_server([this](const QByteArray& target,
                      const pages::PageServer::Answer& answer) { respond(target, answer); },
               kServerName, this)
{
}

quint16 LiveService::listen(quint16 port)
{
    return m_server.listen(port);
}

void LiveService::respond(const QByteArray& target, const pages::PageServer::Answer& answer)
{
    QByteArray path = target;
    if (path.startsWith("http://")) {
        const qsizetype slash = path.indexOf('/', 7);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    if (path == "/") {
        answer(ok("text/html", "<html><head><title>Skyglass live weather</title></head>\n<body>"
                               "<h1>Skyglass live weather</h1>\n<p>Today's weather in the "
                               "pages Skyglass reads.</p>\n</body></html>\n"));
        return;
    }
    if (pages::parseConditionsPath(path)) {
        conditions(path, answer);
        return;
    }
    if (path.startsWith("/iwin/")) {
        // "/iwin/ky/zone.html" splits into four parts and "ky" becomes "KY"; a trailing slash or
        // extra part fails the size check and falls through to the picture test and 404.
        const QList<QByteArray> parts = path.split('/'); // "", "iwin", state, product
        const QString state = QString::fromLatin1(parts.value(2)).toUpper();
        if (parts.size() == 4 && !pages::usStateName(state).isEmpty()) {
            if (parts[3] == "allwarnings.html") return warnings(state, answer);
            if (parts[3] == "zone.html") return zoneForecast(state, false, answer);
            if (parts[3] == "shortterm.html") return zoneForecast(state, true, answer);
        }
    }
    // Tested last, so conditions and state pages take precedence over any picture path that would
    // also match.
    if (pictureSource(path)) return picture(path, answer);
    answer(notFound(path));
}

void LiveService::conditions(const QByteArray& path, const pages::PageServer::Answer& answer)
{
    // respond calls this only after parseConditionsPath succeeded for the same path.
    const pages::ConditionsRequest request = *pages::parseConditionsPath(path);
    const QString title = pages::defaultPlaceName(request);
    const std::optional<Station> station = Stations::builtIn().find(placeOf(request));
    // A place with no default name or no station is not found (404), not unavailable (503).
    if (title.isEmpty() || !station) {
        answer(notFound(path));
        return;
    }
    // Sun and moon are added for the moment the page is answered, not when the observation was
    // made.
    auto finish = [station = *station, title, answer](pages::Observation o) {
        addSunAndMoon(o, station, now());
        answer(ok("text/html", pages::conditionsPage(title, o)));
    };
    // why carries the airport report's failure, so the 503 reads "metar error; model error", or
    // just the model's error when there was no airport to try.
    auto fromModel = [this, station = *station, finish, answer](const QString& why) {
        m_fetcher.get(m_upstream.url(QStringLiteral("model"), modelPath(station)), kObservationAge,
                      [station, finish, answer, why](const FetchResult& r) {
                          QString error = r.error;
                          std::optional<pages::Observation> o;
                          if (r.ok) o = observationFromModel(r.body, station, &error);
                          if (o) return finish(*o);
                          answer(unavailableReply(why.isEmpty() ? error : why + "; " + error));
                      });
    };
    // A station without an ICAO code has no airport report and goes straight to the model with no
    // reason.
    if (station->icao.isEmpty()) return fromModel({});
    m_fetcher.get(
        m_upstream.url(QStringLiteral("metar"), metarPath(station->icao)), kObservationAge,
        [station = *station, finish, fromModel](const FetchResult& r) {
            QString error = r.error;
            std::optional<pages::Observation> o;
            if (r.ok) o = observationFromMetar(r.body, station, now(), &error);
            if (o) return finish(*o);
            // No usable report from the airport: the model stands in.
            fromModel(error);
        },
        "application/json");
}

void LiveService::warnings(const QString& state, const pages::PageServer::Answer& answer)
{
    m_fetcher.get(
        m_upstream.url(QStringLiteral("nws"), alertsPath(state)), kAlertsAge,
        [state, answer](const FetchResult& r) {
            QString error = r.error;
            std::optional<QByteArray> page;
            // The page is dated in the zone most of the state's stations keep.
            if (r.ok) page = warningsPage(state, r.body, stateZone(state), now(), &error);
            answer(page ? ok("text/html", *page) : unavailableReply(error));
        },
        "application/geo+json");
}

void LiveService::zoneForecast(const QString& state, bool nowcast,
                               const pages::PageServer::Answer& answer)
{
    // Each place: its point, then its forecast (hourly for the nowcast) and county; the page
    // is written once every place has answered or failed, or with what has come in when the
    // reply would otherwise be later than the program's connection is kept.
    struct Gather {
        QList<ForecastSegment> segments;
        QStringList errors;
        int pending = 0;
        bool answered = false;
    };
    const QList<Station> places = Stations::builtIn().ofState(state);
    if (places.isEmpty()) {
        answer(
            notFound("/iwin/" + state.toLatin1() + (nowcast ? "/shortterm.html" : "/zone.html")));
        return;
    }
    auto gather = std::make_shared<Gather>();
    gather->segments.resize(places.size());
    gather->pending = int(places.size());
    auto write = [gather, state, nowcast, answer] {
        // After the timer has answered, later completions still reach here and return at once.
        if (gather->answered) return;
        gather->answered = true;
        // Places that share a forecast are named together in one segment.
        QList<ForecastSegment> merged;
        // Places with no forecast (failed or still pending) are left out; a place whose forecast
        // JSON equals an earlier one adds its cities to that segment, whose zone and county are
        // kept. Places A, B, C with A and C alike give [A+C, B].
        for (const ForecastSegment& s : std::as_const(gather->segments)) {
            if (s.forecastJson.isEmpty()) continue;
            auto same = std::find_if(merged.begin(), merged.end(), [&s](const ForecastSegment& m) {
                return m.forecastJson == s.forecastJson;
            });
            if (same != merged.end())
                same->cities << s.cities;
            else
                merged << s;
        }
        QString error;
        const std::optional<QByteArray> page =
            nowcast ? nowcastPage(state, merged, stateZone(state), now(), &error)
                    : zoneForecastPage(state, merged, stateZone(state), now(), &error);
        // The first upstream error gathered is shown in preference to the page builder's own.
        answer(page ? ok("text/html", *page) : unavailableReply(gather->errors.value(0, error)));
    };
    auto placeDone = [gather, write] {
        // Each place calls this exactly once: on a failed point lookup, or after its forecast and
        // county parts.
        if (--gather->pending == 0) write();
    };
    // With this as context the timer is dropped if the service is destroyed; its copy of write
    // keeps gather alive until then.
    QTimer::singleShot(kAnswerWithinMs, this, write);
    const QString nws = QStringLiteral("nws");
    for (qsizetype i = 0; i < places.size(); ++i) {
        const Station place = places[i];
        ForecastSegment& segment = gather->segments[i];
        // The third '/'-field of the place, underscores to spaces: "US/KY/Bowling_Green" gives
        // "Bowling Green".
        segment.cities << place.place.section('/', 2).replace('_', ' ');
        m_fetcher.get(
            m_upstream.url(nws, pointsPath(place)), kPlaceAge,
            [this, gather, i, nws, nowcast, placeDone](const FetchResult& r) {
                QString error = r.error;
                std::optional<PointInfo> info;
                if (r.ok) info = pointInfo(r.body, &error);
                if (!info) {
                    gather->errors << error;
                    return placeDone();
                }
                gather->segments[i].zoneId = info->zoneId;
                // Two parts when the point names a county, else one; the place is done only when
                // every part has answered.
                auto remaining = std::make_shared<int>(info->county.isEmpty() ? 1 : 2);
                auto partDone = [remaining, placeDone] {
                    if (--*remaining == 0) placeDone();
                };
                // The nowcast reads the point's hourly forecast; the zone forecast its regular
                // one.
                m_fetcher.get(
                    m_upstream.url(nws, nowcast ? info->hourly : info->forecast), kForecastAge,
                    [gather, i, partDone](const FetchResult& f) {
                        if (f.ok)
                            gather->segments[i].forecastJson = f.body;
                        else
                            gather->errors << f.error;
                        partDone();
                    },
                    "application/geo+json");
                if (!info->county.isEmpty())
                    m_fetcher.get(
                        m_upstream.url(nws, info->county), kPlaceAge,
                        [gather, i, partDone](const FetchResult& c) {
                            // A failed county lookup is not an error; the county is just left
                            // unset.
                            if (c.ok) gather->segments[i].county = countyName(c.body);
                            partDone();
                        },
                        "application/geo+json");
            },
            "application/geo+json");
    }
}

void LiveService::picture(const QByteArray& path, const pages::PageServer::Answer& answer)
{
    // respond calls this only after pictureSource accepted the same path.
    const PictureSource source = *pictureSource(path);
    m_fetcher.get(m_upstream.url(source.key, source.path), kPictureAge,
                  [source, answer](const FetchResult& r) {
                      QString error = r.error;
                      std::optional<QByteArray> picture;
                      if (r.ok) picture = servedPicture(r.body, source.gif, &error);
                      // The content type follows the source's gif flag, whatever bytes
                      // servedPicture returns.
                      answer(picture ? ok(source.gif ? "image/gif" : "image/jpeg", *picture)
                                     : unavailableReply(error));
                  });
}

} // namespace live
