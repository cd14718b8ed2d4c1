/*
 * Builds a made-up but repeatable weather observation for a conditions request. The request picks
 * a climate from the state table, the postal place's state or the station's block. The current
 * instant is shifted to that place's wall-clock time and snapped back to the latest report at :51.
 * The place key plus that hour seed one die, and the key alone seeds another, so each place keeps
 * steady offsets while the hourly weather varies. Sun and moon times come from simple astronomy on
 * the climate; temperature, humidity, wind, sky and the derived rows follow from the climate, the
 * clock and the dice.
 */
#include "sample_observation.h"

#include "pages/place_names.h"

#include <QLocale>
#include <QUrlQuery>

#include <cmath>

namespace sample
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// A temperature is meanF plus swingF times a season factor running from -1 to 1, so a negative
// swing reverses the seasons.
struct Climate {
    double latitude;  // degrees north
    double longitude; // degrees east
    int utcOffset;    // standard time, hours
    bool daylightSaving;
    double meanF;  // yearly mean temperature
    double swingF; // half the difference between summer and winter
};

struct State {
    const char* code;
    const char* name;
    Climate climate;
};

// Rough figures for each state's main city: enough for plausible seasons and sun times.
constexpr State kStates[] = {
    {"AL", "Alabama", {32.8, -86.8, -6, true, 63, 16}},
    {"AK", "Alaska", {61.2, -149.9, -9, true, 36, 25}},
    {"AZ", "Arizona", {33.4, -112.0, -7, false, 72, 18}},
    {"AR", "Arkansas", {34.8, -92.3, -6, true, 62, 18}},
    {"CA", "California", {36.8, -119.4, -8, true, 60, 10}},
    {"CO", "Colorado", {39.7, -105.0, -7, true, 50, 20}},
    {"CT", "Connecticut", {41.6, -72.7, -5, true, 50, 22}},
    {"DE", "Delaware", {39.2, -75.5, -5, true, 55, 20}},
    {"DC", "District of Columbia", {38.9, -77.0, -5, true, 58, 20}},
    {"FL", "Florida", {27.8, -81.7, -5, true, 72, 10}},
    {"GA", "Georgia", {33.7, -84.4, -5, true, 63, 17}},
    {"HI", "Hawaii", {21.3, -157.8, -10, false, 77, 4}},
    {"ID", "Idaho", {43.6, -116.2, -7, true, 51, 22}},
    {"IL", "Illinois", {41.9, -87.6, -6, true, 50, 24}},
    {"IN", "Indiana", {39.8, -86.2, -5, true, 53, 22}},
    {"IA", "Iowa", {41.6, -93.6, -6, true, 50, 26}},
    {"KS", "Kansas", {38.5, -98.0, -6, true, 55, 23}},
    {"KY", "Kentucky", {38.2, -85.7, -5, true, 57, 20}},
    {"LA", "Louisiana", {30.0, -90.1, -6, true, 68, 13}},
    {"ME", "Maine", {44.3, -69.8, -5, true, 45, 23}},
    {"MD", "Maryland", {39.3, -76.6, -5, true, 56, 21}},
    {"MA", "Massachusetts", {42.4, -71.1, -5, true, 51, 22}},
    {"MI", "Michigan", {42.3, -83.0, -5, true, 49, 23}},
    {"MN", "Minnesota", {44.9, -93.2, -6, true, 45, 29}},
    {"MS", "Mississippi", {32.3, -90.2, -6, true, 65, 16}},
    {"MO", "Missouri", {38.6, -90.2, -6, true, 56, 22}},
    {"MT", "Montana", {46.6, -112.0, -7, true, 44, 24}},
    {"NE", "Nebraska", {41.3, -96.0, -6, true, 51, 25}},
    {"NV", "Nevada", {36.2, -115.1, -8, true, 68, 22}},
    {"NH", "New Hampshire", {43.2, -71.5, -5, true, 46, 24}},
    {"NJ", "New Jersey", {40.7, -74.2, -5, true, 54, 21}},
    {"NM", "New Mexico", {35.1, -106.6, -7, true, 57, 19}},
    {"NY", "New York", {40.7, -74.0, -5, true, 55, 21}},
    {"NC", "North Carolina", {35.8, -78.6, -5, true, 60, 18}},
    {"ND", "North Dakota", {46.8, -100.8, -6, true, 42, 31}},
    {"OH", "Ohio", {40.0, -83.0, -5, true, 52, 22}},
    {"OK", "Oklahoma", {35.5, -97.5, -6, true, 60, 20}},
    {"OR", "Oregon", {45.5, -122.7, -8, true, 54, 14}},
    {"PA", "Pennsylvania", {40.0, -75.2, -5, true, 55, 21}},
    {"RI", "Rhode Island", {41.8, -71.4, -5, true, 51, 21}},
    {"SC", "South Carolina", {34.0, -81.0, -5, true, 64, 17}},
    {"SD", "South Dakota", {44.4, -100.3, -6, true, 46, 28}},
    {"TN", "Tennessee", {36.2, -86.8, -6, true, 60, 19}},
    {"TX", "Texas", {30.3, -97.7, -6, true, 68, 16}},
    {"UT", "Utah", {40.8, -111.9, -7, true, 52, 23}},
    {"VT", "Vermont", {44.5, -73.2, -5, true, 45, 25}},
    {"VA", "Virginia", {37.5, -77.4, -5, true, 58, 19}},
    {"WA", "Washington", {47.6, -122.3, -8, true, 52, 13}},
    {"WV", "West Virginia", {38.4, -81.6, -5, true, 55, 20}},
    {"WI", "Wisconsin", {43.1, -89.4, -6, true, 46, 27}},
    {"WY", "Wyoming", {41.1, -104.8, -7, true, 46, 20}},
    {"PR", "Puerto Rico", {18.4, -66.1, -4, false, 80, 3}},
    {"VI", "Virgin Islands", {18.3, -64.9, -4, false, 80, 3}},
};

using pages::ConditionsRequest;
using pages::Observation;

// Case-insensitive linear search on the two-letter code; an unknown code gives null, which
// climateFor turns into its fallback climate.
const State* findState(const QString& code)
{
    for (const State& s : kStates)
        if (code.compare(QLatin1String(s.code), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// A climate for a station, from the WMO block (the first two digits of its number).
Climate stationClimate(const QString& station)
{
    // A code that does not start with two digits gives 0 here, which matches neither list and so
    // takes the climate at the end.
    const int block = station.left(2).toInt();
    const bool south =
        block == 67 || block == 68 || (block >= 83 && block <= 89) || block == 93 || block == 94;
    const bool tropical = block == 48 || (block >= 61 && block <= 65) || block == 78 ||
                          (block >= 80 && block <= 82) || block == 91 ||
                          (block >= 96 && block <= 98);
    // The climates for stations have offset and longitude 0, so zoneName gives them no zone and
    // observe centres their day on 12:00.
    if (tropical) return {10, 0, 0, false, 80, 3};
    if (south) return {-33, 0, 0, false, 62, -12}; // seasons reversed
    return {48, 0, 0, false, 50, 20};
}

// A US city takes its region's state and a postal code its place's state; every other form always
// returns the station climate. An unknown state or postal place falls to the last line: 40N, 90W,
// six hours behind UTC, with summer time.
Climate climateFor(const ConditionsRequest& r)
{
    if (r.form == ConditionsRequest::Form::UsCity) {
        if (const State* s = findState(r.region)) return s->climate;
    } else if (r.form == ConditionsRequest::Form::PostalCode) {
        if (const auto p = pages::postalPlace(r.code))
            if (const State* s = findState(p->stateCode)) return s->climate;
    } else {
        return stationClimate(r.code);
    }
    return {40, -90, -6, true, 55, 20};
}

// FNV-1a: the same seed for the same place and hour in every run.
quint32 seedOf(const QString& text)
{
    quint32 h = 2166136261u;
    // Hashing the UTF-8 bytes makes the seed depend only on the text, not on how QString stores
    // it.
    for (const char c : text.toUtf8()) {
        h ^= static_cast<quint8>(c);
        h *= 16777619u;
    }
    return h;
}

class Dice
{
public:
    // An xorshift state of zero stays zero forever, so a zero seed is replaced by 1.
    explicit Dice(quint32 seed) : m_state(seed ? seed : 1u) {}
    // 0 <= value < n
    int below(int n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // n must be at least 1, or the modulo divides by zero; between therefore needs hi >= lo.
        return static_cast<int>(m_state % static_cast<quint32>(n));
    }
    // lo <= value <= hi
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    quint32 m_state;
};

// From 2007 summer time runs from the second Sunday of March up to the first Sunday of November
// (in 2024, 10 March to 3 November); earlier years use the first Sunday of April to the last
// Sunday of October. Whole dates are compared, so the changeover hour is not modelled.
bool isDaylightSaving(const QDate& d)
{
    auto nthSunday = [&](int month, int n) {
        QDate x(d.year(), month, 1);
        while (x.dayOfWeek() != Qt::Sunday)
            x = x.addDays(1);
        return x.addDays(7 * (n - 1));
    };
    auto lastSunday = [&](int month) {
        QDate x(d.year(), month, QDate(d.year(), month, 1).daysInMonth());
        while (x.dayOfWeek() != Qt::Sunday)
            x = x.addDays(-1);
        return x;
    };
    if (d.year() >= 2007) return d >= nthSunday(3, 2) && d < nthSunday(11, 1);
    return d >= nthSunday(4, 1) && d < lastSunday(10);
}

// For example, an offset of -6 in summer gives "CDT". An offset outside -4 to -10 gives an empty
// zone, which clockText leaves off.
QString zoneName(const Climate& c, bool dst)
{
    const char* letter = nullptr;
    switch (c.utcOffset) {
    case -4:
        letter = "A";
        break;
    case -5:
        letter = "E";
        break;
    case -6:
        letter = "C";
        break;
    case -7:
        letter = "M";
        break;
    case -8:
        letter = "P";
        break;
    case -9:
        letter = "AK";
        break;
    case -10:
        letter = "H";
        break;
    default:
        return {};
    }
    return QLatin1String(letter) + QLatin1String(dst ? "DT" : "ST");
}

QString clockText(double hours, const QString& zone)
{
    // Wraps any hour count into [0, 24): -1.5 becomes 22.5 and 25.25 becomes 1.25. The second fmod
    // is needed because fmod keeps the sign of a negative input.
    hours = std::fmod(std::fmod(hours, 24.0) + 24.0, 24.0);
    // 23.999 hours rounds to 1440 minutes, which the modulo turns back into midnight rather than
    // an invalid QTime.
    const int minutes = static_cast<int>(std::lround(hours * 60)) % (24 * 60);
    const QString t =
        QLocale::c().toString(QTime(minutes / 60, minutes % 60), QStringLiteral("h:mm AP"));
    return zone.isEmpty() ? t : t + QLatin1Char(' ') + zone;
}

// Days since the new moon of 6 January 2000, 18:14 UTC, within one synodic month.
double moonAge(const QDateTime& at)
{
    constexpr double kSynodicMonth = 29.530588853;
    const QDateTime reference(QDate(2000, 1, 6), QTime(18, 14), Qt::UTC);
    const double days = reference.secsTo(at) / 86400.0;
    // Adding one month before the second fmod keeps the result in [0, month) for times before the
    // reference.
    return std::fmod(std::fmod(days, kSynodicMonth) + kSynodicMonth, kSynodicMonth);
}

QString moonPhaseName(double age)
{
    static const char* const names[] = {
        "New",  "Waxing Crescent", "First Quarter", "Waxing Gibbous",
        "Full", "Waning Gibbous",  "Last Quarter",  "Waning Crescent",
        "New"};
    // Each name covers an eighth of the month centred on its phase. The +0.5 rounds, so an age of
    // 28 days gives 7.58 + 0.5 = index 8, the second "New"; qBound holds the index within the nine
    // names.
    const int index = static_cast<int>((age / 29.530588853) * 8 + 0.5);
    return QLatin1String(names[qBound(0, index, 8)]);
}

// Sixteen points, one per dice.below(16) result.
const char* const kCompass[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

} // namespace

Observation observe(const ConditionsRequest& r, const QDateTime& now)
{
    const Climate c = climateFor(r);
    // The page speaks the place's own time, whatever the clock of the machine serving it:
    // standard time from the place's offset, an hour later in summer where summer time is kept.
    // `at` holds that wall-clock time (marked UTC only so that no zone rules touch it).
    QDateTime local = now.toUTC().addSecs(c.utcOffset * 3600);
    if (c.daylightSaving && isDaylightSaving(local.date())) local = local.addSecs(3600);
    // Reports are made at ten to the hour.
    QDateTime at(local.date(), QTime(local.time().hour(), 51), Qt::UTC);
    // Before :51 the latest report belongs to the previous hour: 14:30 gives 13:51 and 14:55 gives
    // 14:51.
    if (local.time().minute() < 51) at = at.addSecs(-3600);
    const QDate day = at.date();
    // Taken from the report's date, which after the step back can be a day earlier than `local`
    // (00:20 gives 23:51 of the day before).
    const bool dst = c.daylightSaving && isDaylightSaving(day);
    const QString zone = zoneName(c, dst);
    // Upper-casing the region and lower-casing the city make differently cased requests share a
    // seed; the form number keeps equal strings in different forms apart.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(int(r.form))
                            .arg(r.region.toUpper(), r.city.toLower(), r.code);
    // Each die yields its values in call order, so adding, removing or reordering a draw below
    // changes every later value for all places.
    Dice dice(seedOf(key + at.toString(QStringLiteral("|yyyyMMddHH"))));
    Dice placeDice(seedOf(key));

    Observation o;
    o.updated = clockText(at.time().hour() + at.time().minute() / 60.0, zone) +
                QStringLiteral(" on ") + QLocale::c().toString(day, QStringLiteral("MMMM d, yyyy"));

    // Sun: declination, day length and solar noon for the place.
    const int doy = day.dayOfYear();
    // Peaks near +23.44 around day 172, where (284 + 172) / 365 puts the sine at its top.
    const double declination = 23.44 * std::sin(2 * kPi * (284 + doy) / 365.0);
    const double latRad = c.latitude * kPi / 180, decRad = declination * kPi / 180;
    // -0.83 degrees is the sun's altitude at rise and set; cosH is the cosine of the hour angle at
    // that altitude.
    const double cosH = (std::sin(-0.83 * kPi / 180) - std::sin(latRad) * std::sin(decRad)) /
                        (std::cos(latRad) * std::cos(decRad));
    // The clamp covers polar day and night: a cosH below -1 gives 12 hours either side of noon,
    // above 1 gives none. Dividing by 15 turns degrees into hours.
    const double halfDay = std::acos(qBound(-1.0, cosH, 1.0)) * 180 / kPi / 15;
    const double b = 2 * kPi * (doy - 81) / 364.0;
    const double equationOfTime = 9.87 * std::sin(2 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
    // For Texas (offset -6, longitude -97.7), (-90 + 97.7) / 15 puts noon about half an hour after
    // 12:00 before the equation of time, plus an hour in summer time.
    const double noon =
        12 + (c.utcOffset * 15 - c.longitude) / 15 - equationOfTime / 60 + (dst ? 1 : 0);
    // Longitude 0 marks a station climate, whose sun times centre on 12:00 without the equation of
    // time.
    const double sunrise = c.longitude == 0 ? 12 - halfDay : noon - halfDay;
    const double sunset = c.longitude == 0 ? 12 + halfDay : noon + halfDay;
    o.sunrise = clockText(sunrise, zone);
    o.sunset = clockText(sunset, zone);
    // The moon's age at the moment of the report, back on universal time.
    const int offsetHours = c.utcOffset + (dst ? 1 : 0);
    // Subtracting the place's offset takes the report time back to UTC for the reference new moon.
    const double age = moonAge(at.addSecs(-offsetHours * 3600));
    // The moon rises later day by day: a full moon, 14.77 days old, lags 12 hours and so rises
    // near sunset.
    const double lag = age * 24.0 / 29.530588853;
    o.moonRise = clockText(sunrise + lag, zone);
    o.moonSet = clockText(sunset + lag, zone);
    o.moonPhase = moonPhaseName(age);

    // Temperature: season, time of day, and the weather of the hour.
    const double season = -std::cos(2 * kPi * (doy - 15) / 365.0);
    // 0.85 is the report's :51 as a fraction of the hour.
    const double hourOfDay = at.time().hour() + 0.85;
    // Coldest at 03:00 (-1) and warmest at 15:00 (+1).
    const double daily = -std::cos(2 * kPi * (hourOfDay - 3) / 24.0);
    const bool daytime = hourOfDay > sunrise && hourOfDay < sunset;
    // For Texas in midsummer at 15:51, season and daily are near 1, giving 68 + 16 + 9 = 93, then
    // -5 to +5 for the hour and -3 to +3 fixed for the place.
    o.temperature = static_cast<int>(std::lround(c.meanF + c.swingF * season + 9 * daily)) +
                    dice.between(-5, 5) + placeDice.between(-3, 3);
    // Humidity falls as the day warms, by up to 12 points either way, and is held between 12 and
    // 100.
    const int humidity = qBound(
        12, 55 + placeDice.between(-15, 15) - static_cast<int>(12 * daily) + dice.between(-15, 20),
        100);
    // One roll in six gives calm air; the compass point is drawn only when there is wind.
    const int windSpeed = dice.below(6) == 0 ? 0 : dice.between(3, 24);
    o.wind = windSpeed == 0 ? QStringLiteral("Calm")
                            : QLatin1String(kCompass[dice.below(16)]) + QStringLiteral(" at ") +
                                  QString::number(windSpeed) + QStringLiteral(" mph");
    // From 29.60 to 30.50 in steps of 0.01.
    o.pressure = QString::number(29.60 + dice.between(0, 90) / 100.0, 'f', 2);

    const bool freezing = o.temperature <= 33;
    const int roll = dice.below(100);
    // The checks run in order, so a humid hour can end up foggy or wet before the plain-sky
    // thresholds are tried; a roll of 92 or more gives "Clear".
    if (humidity >= 90 && roll < 40)
        o.sky = QStringLiteral("Fog");
    else if (humidity >= 80 && roll < 55)
        o.sky = freezing ? QStringLiteral("Light Snow")
                         : (o.temperature >= 72 && roll < 20 ? QStringLiteral("Thunderstorm")
                                                             : QStringLiteral("Light Rain"));
    else if (humidity >= 70 && roll < 30)
        o.sky = freezing ? QStringLiteral("Snow") : QStringLiteral("Drizzle");
    else if (roll < 25)
        o.sky = daytime ? QStringLiteral("Sunny") : QStringLiteral("Clear");
    else if (roll < 45)
        o.sky = QStringLiteral("Partly Cloudy");
    else if (roll < 65)
        o.sky = QStringLiteral("Mostly Cloudy");
    else if (roll < 75)
        o.sky = QStringLiteral("Scattered Clouds");
    else if (roll < 85)
        o.sky = QStringLiteral("Overcast");
    else if (roll < 92)
        o.sky = QStringLiteral("Haze");
    else
        o.sky = QStringLiteral("Clear");
    const bool murky = o.sky == QLatin1String("Fog") || o.sky.contains(QLatin1String("Rain")) ||
                       o.sky.contains(QLatin1String("Snow")) || o.sky == QLatin1String("Haze");
    // Only fog, rain, snow or haze cut visibility below 10.
    o.visibility = murky ? QString::number(dice.between(1, 6)) : QStringLiteral("10");

    // Derived rows appear only where the service would print them.
    const double t = o.temperature, rh = humidity;
    // The Rothfusz heat index regression, applied only from 80°F and 40% humidity.
    if (t >= 80 && rh >= 40) {
        const double hi = -42.379 + 2.04901523 * t + 10.14333127 * rh - 0.22475541 * t * rh -
                          0.00683783 * t * t - 0.05481717 * rh * rh + 0.00122874 * t * t * rh +
                          0.00085282 * t * rh * rh - 0.00000199 * t * t * rh * rh;
        o.heatIndex = static_cast<int>(std::lround(hi));
    }
    // Wind chill only at 40°F or below with a wind of at least 5 mph.
    if (t <= 40 && windSpeed >= 5) {
        const double v = windSpeed;
        const double wc = 0.0817 * (3.71 * std::sqrt(v) + 5.81 - 0.25 * v) * (t - 91.4) + 91.4;
        o.windChill = static_cast<int>(std::lround(wc));
    }
    // Now and then a station does not report its humidity.
    if (o.heatIndex || placeDice.below(8) != 0) o.humidity = humidity;
    return o;
}

} // namespace sample
