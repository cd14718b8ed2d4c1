/*
 * Builds the Observation shown on a catalogue station's conditions page, from either an airport
 * METAR reply or a weather model's current values, and adds sun and moon times to it. Both
 * builders start from blankObservation and convert into what the page shows: °F, whole mph, inches
 * of mercury and miles. They put the sky into words through skyFromMetar or skyFromWeatherCode.
 * metarPath and modelPath build the requests whose replies they read, and rounded bounds every
 * conversion of an unchecked number. addSunAndMoon works on its own, keeping one cache per place
 * and local date that a mutex guards across calls.
 */
#include "live/observations.h"

#include "live/astronomy.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>

#include <cmath>

namespace live
{

namespace
{

// Whole numbers from a reply's numbers, which no one has checked: anything absurd or not a
// number is held to a bound instead of overflowing the conversion.
int rounded(double v)
{
    // NaN and infinities become 0.
    if (!std::isfinite(v)) return 0;
    // Clamping keeps lround's result within int; halves round away from zero, so 3.5 gives 4 and
    // -2.5 gives -3.
    return static_cast<int>(std::lround(qBound(-1e6, v, 1e6)));
}

// An observation with nothing known yet: rows whose value is missing say so.
pages::Observation blankObservation()
{
    pages::Observation o;
    // These two rows read "n/a" unless the reply supplies a value.
    o.pressure = o.visibility = QStringLiteral("n/a");
    o.servedBy = QStringLiteral("Skyglass live weather");
    return o;
}

int fahrenheit(double celsius)
{
    // 21.7 °C gives 71.06, shown as 71.
    return rounded(celsius * 9.0 / 5.0 + 32.0);
}

// Relative humidity from temperature and dew point (Magnus formula, over water).
int humidity(double celsius, double dewPoint)
{
    auto vapour = [](double t) { return std::exp(17.625 * t / (243.04 + t)); };
    // The ratio of saturation vapour pressures. With a temperature of 20 and a dew point of 10
    // this is 2.0067 / 3.819 = 0.525, giving 53. Clamping makes a dew point above the temperature
    // read 100, not more.
    return qBound(1, rounded(100.0 * vapour(dewPoint) / vapour(celsius)), 100);
}

QString windText(std::optional<double> degrees, double mph)
{
    // Anything under 0.5 mph rounds to 0 and reads "Calm", whatever the direction.
    if (rounded(mph) == 0) return QStringLiteral("Calm");
    // A missing direction, or one that is not a number, reads "Variable".
    const QString from = degrees ? pages::compassPoint(*degrees) : QStringLiteral("Variable");
    return from + QStringLiteral(" at ") + QString::number(rounded(mph)) + QStringLiteral(" mph");
}

// Whole miles, as the page's cut takes eight characters ("10 miles"); below a mile, tenths
// ("0.5 mile").
QString milesText(double miles)
{
    if (miles >= 10) return QStringLiteral("10");
    // From 1 to 10 miles, whole miles: 2.6 gives "3" and 9.6 gives "10".
    if (miles >= 1) return QString::number(rounded(miles));
    // Under a mile, tenths: 0.25 gives "0.3" and 0.04 gives "0.0".
    return QString::number(std::round(miles * 10) / 10, 'f', 1);
}

QString inchesOfMercury(double hectopascals)
{
    // Hectopascals to inches of mercury: 1013.25 gives "29.92".
    return QString::number(hectopascals * 0.0295299830714, 'f', 2);
}

std::optional<double> number(const QJsonValue& v)
{
    // Only JSON numbers count; strings such as "VRB", nulls and absent keys all read as missing.
    if (v.isDouble()) return v.toDouble();
    return std::nullopt;
}

} // namespace

QString metarPath(const QString& icao)
{
    return QStringLiteral("/api/data/metar?ids=") + icao + QStringLiteral("&format=json");
}

QString modelPath(const Station& s)
{
    // Fahrenheit and mph are asked for, so the model's values need no conversion, and GMT lets the
    // model time be read as UTC.
    return QStringLiteral("/v1/forecast?latitude=%1&longitude=%2"
                          "&current=temperature_2m,relative_humidity_2m,weather_code,"
                          "pressure_msl,wind_speed_10m,wind_direction_10m"
                          "&temperature_unit=fahrenheit&wind_speed_unit=mph&timezone=GMT")
        .arg(s.latitude, 0, 'f', 3)
        .arg(s.longitude, 0, 'f', 3);
}

QString updatedText(const QDateTime& at, const QTimeZone& zone)
{
    const QDateTime local = at.toTimeZone(zone);
    // The C locale keeps month names in English whatever the system locale is.
    return pages::clockText(local.time(), zone.abbreviation(local)) + QStringLiteral(" on ") +
           QLocale::c().toString(local.date(), QStringLiteral("MMMM d, yyyy"));
}

QString skyFromMetar(const QString& presentWeather, const QStringList& cloudCovers)
{
    struct Phenomenon {
        const char* code;
        const char* words;
    };
    // The first that the report carries names the sky; showers and intensity qualify it.
    static const Phenomenon kWeather[] = {
        {"TS", "Thunderstorm"},
        {"FZRA", "Freezing Rain"},
        {"FZDZ", "Freezing Drizzle"},
        {"SN", "Snow"},
        {"SG", "Snow Grains"},
        {"PL", "Ice Pellets"},
        {"GR", "Hail"},
        {"GS", "Small Hail"},
        {"RA", "Rain"},
        {"DZ", "Drizzle"},
        {"FG", "Fog"},
        {"BR", "Mist"},
        {"HZ", "Haze"},
        {"FU", "Smoke"},
        {"DU", "Dust"},
        {"SA", "Sand"},
        {"SQ", "Squalls"},
        {"FC", "Funnel Cloud"},
    };
    const QStringList groups = presentWeather.split(' ', Qt::SkipEmptyParts);
    // The table drives the outer loop, so table order decides and report order does not. "-RA BR"
    // gives "Light Rain" before Mist is reached, and FZRA is tried before RA so freezing rain is
    // not read as plain rain.
    for (const Phenomenon& p : kWeather)
        for (const QString& g : groups) {
            // Matching is by substring, and groups starting with "VC" (in the vicinity) are
            // ignored.
            if (!g.contains(QLatin1String(p.code)) || g.startsWith(QLatin1String("VC"))) continue;
            QString words = QLatin1String(p.words);
            // "SHRA" gives "Rain Showers", and "+SHSN" gives "Heavy Snow Showers".
            if (g.contains(QLatin1String("SH")) && (words == "Rain" || words == "Snow"))
                words += QStringLiteral(" Showers");
            if (g.startsWith('-')) return QStringLiteral("Light ") + words;
            if (g.startsWith('+')) return QStringLiteral("Heavy ") + words;
            return words;
        }
    static const char* const kCovers[] = {"OVC", "OVX", "VV", "BKN", "SCT", "FEW"};
    static const char* const kCoverWords[] = {"Overcast",      "Overcast",         "Overcast",
                                              "Mostly Cloudy", "Scattered Clouds", "Partly Cloudy"};
    // Covers are ranked from most to least cloud and the first one present wins: {"FEW","BKN"}
    // gives "Mostly Cloudy". No match, e.g. "CLR" or an empty list, gives "Clear".
    for (int i = 0; i < 6; ++i)
        if (cloudCovers.contains(QLatin1String(kCovers[i]))) return QLatin1String(kCoverWords[i]);
    return QStringLiteral("Clear");
}

QString skyFromWeatherCode(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Clear");
    case 1:
        return QStringLiteral("Mostly Clear");
    case 2:
        return QStringLiteral("Partly Cloudy");
    case 3:
        return QStringLiteral("Overcast");
    case 45:
    case 48:
        return QStringLiteral("Fog");
    case 51:
        return QStringLiteral("Light Drizzle");
    case 53:
    case 55:
        return QStringLiteral("Drizzle");
    case 56:
    case 57:
        return QStringLiteral("Freezing Drizzle");
    case 61:
        return QStringLiteral("Light Rain");
    case 63:
        return QStringLiteral("Rain");
    case 65:
        return QStringLiteral("Heavy Rain");
    case 66:
    case 67:
        return QStringLiteral("Freezing Rain");
    case 71:
        return QStringLiteral("Light Snow");
    case 73:
        return QStringLiteral("Snow");
    case 75:
        return QStringLiteral("Heavy Snow");
    case 77:
        return QStringLiteral("Snow Grains");
    case 80:
        return QStringLiteral("Light Rain Showers");
    case 81:
        return QStringLiteral("Rain Showers");
    case 82:
        return QStringLiteral("Heavy Rain Showers");
    case 85:
        return QStringLiteral("Light Snow Showers");
    case 86:
        return QStringLiteral("Snow Showers");
    case 95:
    case 96:
    case 99:
        return QStringLiteral("Thunderstorm");
    }
    // Any code not listed, including the -1 passed when the code is missing, reads "Unknown".
    return QStringLiteral("Unknown");
}

std::optional<pages::Observation> observationFromMetar(const QByteArray& json,
                                                       const Station& station, const QDateTime& now,
                                                       QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        *error = QStringLiteral("the airport observation is not readable JSON");
        return std::nullopt;
    }
    // The newest report of the station.
    QJsonObject report;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        // Reports of other stations are skipped, matched without regard to case. Among the rest
        // the largest obsTime wins, and a report without one counts as 0.
        if (o.value("icaoId").toString().compare(station.icao, Qt::CaseInsensitive) != 0) continue;
        if (report.isEmpty() || o.value("obsTime").toDouble() > report.value("obsTime").toDouble())
            report = o;
    }
    const std::optional<double> temp = number(report.value("temp"));
    const std::optional<double> obsTime = number(report.value("obsTime"));
    // A temperature no station on Earth reports stands for a broken report.
    if (report.isEmpty() || !temp || !obsTime || std::abs(*temp) > 100) {
        *error = station.icao + QStringLiteral(" has no current report");
        return std::nullopt;
    }
    const QDateTime observed =
        QDateTime::fromSecsSinceEpoch(qint64(qBound(0.0, *obsTime, 1e11)), QTimeZone::utc());
    // A report older than kStaleAfterSeconds is refused; a report dated after now has a negative
    // age and passes.
    if (observed.secsTo(now) > kStaleAfterSeconds) {
        *error = station.icao + QStringLiteral(" has not reported since ") +
                 observed.toString(Qt::ISODate);
        return std::nullopt;
    }

    pages::Observation o = blankObservation();
    o.updated = updatedText(observed, station.zone);
    o.temperature = fahrenheit(*temp);
    // Humidity is set only when the report has a dew point.
    if (const auto dew = number(report.value("dewp"))) o.humidity = humidity(*temp, *dew);
    const std::optional<double> wdir = number(report.value("wdir")); // "VRB": variable
    // The speed is in knots, scaled to mph: 10 kt gives 11.5, shown as 12 mph. A missing speed
    // reads as calm.
    o.wind = windText(wdir, number(report.value("wspd")).value_or(0) * 1.15078);
    // altim is read as hectopascals.
    if (const auto altim = number(report.value("altim"))) o.pressure = inchesOfMercury(*altim);
    const QJsonValue visib = report.value("visib");
    if (visib.isDouble())
        o.visibility = milesText(visib.toDouble());
    else if (visib.isString()) // "10+", "6+": at least that far
        o.visibility = milesText(visib.toString().remove('+').toDouble());
    QStringList covers;
    for (const QJsonValue& layer : report.value("clouds").toArray())
        covers << layer.toObject().value("cover").toString();
    // A report without cloud layers falls back to its single cover field.
    if (covers.isEmpty()) covers << report.value("cover").toString();
    o.sky = skyFromMetar(report.value("wxString").toString(), covers);
    o.source = QStringLiteral("Observed at %1 (Aviation Weather Center).").arg(station.icao);
    return o;
}

std::optional<pages::Observation> observationFromModel(const QByteArray& json,
                                                       const Station& station, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject current = doc.object().value("current").toObject();
    const std::optional<double> temp = number(current.value("temperature_2m"));
    QDateTime at = QDateTime::fromString(current.value("time").toString(), Qt::ISODate);
    // The temperature and the time are required; everything else is optional.
    if (parseError.error != QJsonParseError::NoError || !temp || !at.isValid()) {
        *error = QStringLiteral("the model's current values are not readable JSON");
        return std::nullopt;
    }
    // Keeps the parsed wall-clock time and marks it as UTC, rather than shifting it from local
    // time.
    at.setTimeZone(QTimeZone::utc()); // asked for with timezone=GMT

    pages::Observation o = blankObservation();
    o.updated = updatedText(at, station.zone);
    // Already in Fahrenheit because of how the model is asked, so the value is only rounded.
    o.temperature = rounded(*temp);
    if (const auto rh = number(current.value("relative_humidity_2m")))
        o.humidity = qBound(0, rounded(*rh), 100);
    o.wind = windText(number(current.value("wind_direction_10m")),
                      number(current.value("wind_speed_10m")).value_or(0));
    if (const auto p = number(current.value("pressure_msl"))) o.pressure = inchesOfMercury(*p);
    if (const auto metres = number(current.value("visibility")))
        o.visibility = milesText(*metres / 1609.344);
    // A missing weather code becomes -1, which reads "Unknown".
    o.sky = skyFromWeatherCode(rounded(number(current.value("weather_code")).value_or(-1)));
    o.source = QStringLiteral("No airport reports within 30 km: model values at %1, %2 "
                              "(Open-Meteo).")
                   .arg(station.latitude, 0, 'f', 2)
                   .arg(station.longitude, 0, 'f', 2);
    return o;
}

void addSunAndMoon(pages::Observation& o, const Station& station, const QDateTime& now)
{
    struct Sky {
        QString sunrise, sunset, moonRise, moonSet, moonPhase;
    };
    // The moon's series take tens of milliseconds a day; a place's sky is worked out once a
    // date (the phase as of the first request that date).
    static QMutex mutex;
    static QHash<QString, Sky> skies;
    const QDateTime local = now.toTimeZone(station.zone);
    // The key uses the local date in the station's zone, so the cache turns over at the station's
    // midnight, not the server's.
    const QString key = station.place + QLatin1Char('|') + local.date().toString(Qt::ISODate);
    // The lock is held through the lookup, the work and the copies below, so the iterator is only
    // used while no other call can change the hash.
    QMutexLocker lock(&mutex);
    auto it = skies.constFind(key);
    if (it == skies.constEnd()) {
        auto shown = [&station](const std::optional<QDateTime>& t) {
            // A rise or set that the date does not have is shown as "n/a".
            return t ? pages::clockText(t->time(), station.zone.abbreviation(*t))
                     : QStringLiteral("n/a");
        };
        const QDate date = local.date();
        const RiseSet sun = sunTimes(station.latitude, station.longitude, date, station.zone);
        const RiseSet moon = moonTimes(station.latitude, station.longitude, date, station.zone);
        // Past 20000 entries the whole cache is dropped, which bounds its size; later calls work
        // their places out again.
        if (skies.size() > 20000) skies.clear();
        it = skies.insert(key, Sky{shown(sun.rise), shown(sun.set), shown(moon.rise),
                                   shown(moon.set), moonPhaseName(now)});
    }
    o.sunrise = it->sunrise;
    o.sunset = it->sunset;
    o.moonRise = it->moonRise;
    o.moonSet = it->moonSet;
    o.moonPhase = it->moonPhase;
}

} // namespace live
