#pragma once
// Sun and moon for a place and a date, from libnova: the times of rise and set on that date in
// the place's zone, and the moon's phase.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace live
{

struct RiseSet {
    std::optional<QDateTime> rise; // absent: no rise on that date (polar day or night, or the
    std::optional<QDateTime> set;  // moon's daily lag skipping a date)
};

// The rise and set of the sun, and of the moon, on the local `date` of `zone` at the place
// (degrees north, degrees east). Times are in `zone`.
RiseSet sunTimes(double latitude, double longitude, const QDate& date, const QTimeZone& zone);
RiseSet moonTimes(double latitude, double longitude, const QDate& date, const QTimeZone& zone);

// "New", "Waxing Crescent", "First Quarter", "Waxing Gibbous", "Full", "Waning Gibbous",
// "Last Quarter", "Waning Crescent": the moon at the moment `at`.
QString moonPhaseName(const QDateTime& at);

} // namespace live
