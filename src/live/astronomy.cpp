#include "live/astronomy.h"

#include <libnova/julian_day.h>
#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <QString>

#include <cmath>
#include <optional>

namespace live
{

namespace
{

double julianDay(const QDateTime& t)
{
    return 2440587.5 + double(t.toMSecsSinceEpoch()) / 86400000.0;
}

QDateTime fromJulianDay(double jd, const QTimeZone& zone)
{
    const qint64 ms = qint64((jd - 2440587.5) * 86400000.0 + 0.5);
    return QDateTime::fromMSecsSinceEpoch(ms, zone);
}

using RstFunction = int (*)(double, struct ln_lnlat_posn*, struct ln_rst_time*);
using PositionFunction = void (*)(double, struct ln_equ_posn*);

struct Body {
    RstFunction rst;
    PositionFunction position;
    double horizon; // altitude of the centre at rise and set, degrees
};

const Body kSun{ln_get_solar_rst, ln_get_solar_equ_coords, LN_SOLAR_STANDART_HORIZON};
const Body kMoon{ln_get_lunar_rst, ln_get_lunar_equ_coords, LN_LUNAR_STANDART_HORIZON};

// Altitude above the body's rise-and-set horizon. libnova gives the sun's and moon's places
// for the J2000 equinox; they are brought to the equinox of the date that the sidereal time of
// the horizon conversion belongs to (left out, the sun rises and sets two minutes early in 2026).
double altitude(const Body& body, ln_lnlat_posn& observer, double jd)
{
    ln_equ_posn j2000, ofDate;
    body.position(jd, &j2000);
    ln_get_equ_prec(&j2000, jd, &ofDate);
    ln_hrz_posn hrz;
    ln_get_hrz_from_equ(&ofDate, &observer, jd, &hrz);
    return hrz.alt - body.horizon;
}

// libnova's rise and set come from interpolating three positions a day, which for the fast
// moon can be half an hour out: the crossing of the horizon in the same direction nearest the
// estimate is found again from the body's places, to a second.
double refined(const Body& body, ln_lnlat_posn& observer, double estimate, bool rising)
{
    constexpr double kStep = 10.0 / (24 * 60);
    constexpr int kSteps = 9; // an hour and a half either side
    std::optional<double> best;
    double before = altitude(body, observer, estimate - kSteps * kStep);
    for (int i = -kSteps + 1; i <= kSteps; ++i) {
        const double t = estimate + i * kStep;
        const double now = altitude(body, observer, t);
        const bool crosses = rising ? (before < 0 && now >= 0) : (before >= 0 && now < 0);
        if (crosses && (!best || std::abs(t - estimate) < std::abs(*best - estimate))) best = t;
        before = now;
    }
    if (!best) return estimate;
    double lo = *best - kStep, hi = *best;
    double fLo = altitude(body, observer, lo);
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        const double fMid = altitude(body, observer, mid);
        if ((fMid < 0) == (fLo < 0)) {
            lo = mid;
            fLo = fMid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) / 2;
}

// libnova answers for the universal day around a Julian day; the local date of a place far
// from Greenwich spans two of them, so the events of the neighbouring days are asked for too
// and those that fall on the local date are kept.
RiseSet eventsOn(const Body& body, double latitude, double longitude, const QDate& date,
                 const QTimeZone& zone)
{
    ln_lnlat_posn observer;
    observer.lat = latitude;
    observer.lng = longitude; // libnova counts longitude east positive
    const QDateTime noon(date, QTime(12, 0), zone);
    RiseSet out;
    for (int day = -1; day <= 1; ++day) {
        ln_rst_time times;
        if (body.rst(julianDay(noon.addDays(day)), &observer, &times) != 0) continue;
        const QDateTime rise = fromJulianDay(refined(body, observer, times.rise, true), zone);
        const QDateTime set = fromJulianDay(refined(body, observer, times.set, false), zone);
        if (rise.date() == date && !out.rise) out.rise = rise;
        if (set.date() == date && !out.set) out.set = set;
    }
    return out;
}

} // namespace

RiseSet sunTimes(double latitude, double longitude, const QDate& date, const QTimeZone& zone)
{
    return eventsOn(kSun, latitude, longitude, date, zone);
}

RiseSet moonTimes(double latitude, double longitude, const QDate& date, const QTimeZone& zone)
{
    return eventsOn(kMoon, latitude, longitude, date, zone);
}

QString moonPhaseName(const QDateTime& at)
{
    const double jd = julianDay(at);
    const double lit = ln_get_lunar_disk(jd);
    const bool waxing = ln_get_lunar_disk(jd + 0.25) > lit;
    if (lit < 0.03) return QStringLiteral("New");
    if (lit > 0.97) return QStringLiteral("Full");
    if (lit > 0.45 && lit < 0.55)
        return waxing ? QStringLiteral("First Quarter") : QStringLiteral("Last Quarter");
    if (lit < 0.5)
        return waxing ? QStringLiteral("Waxing Crescent") : QStringLiteral("Waning Crescent");
    return waxing ? QStringLiteral("Waxing Gibbous") : QStringLiteral("Waning Gibbous");
}

} // namespace live
