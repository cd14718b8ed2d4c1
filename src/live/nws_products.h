#pragma once
// The IWIN pages of a state from the National Weather Service API: the warnings page from the
// active alerts (GeoJSON), and the zone forecast from the forecasts of the catalogue's places.

#include "live/stations.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace live
{

// Below the nws base.
QString alertsPath(const QString& stateCode);
QString pointsPath(const Station& station);
// The path of an address the API names in a reply ("https://api.weather.gov/gridpoints/BOX/
// 71,90/forecast" -> "/gridpoints/BOX/71,90/forecast"), so that it is asked of our nws base;
// empty when it is not an http(s) address.
QString apiPath(const QString& address);

// The warnings page of a state from an alerts reply: newest first, each alert's issue time in
// `zone` on its own line before the year, then its area, headline, text and instructions,
// ended by "$$". A state without alerts gets the "not currently available" page. nullopt (and
// `error`) for a reply that is not the documented GeoJSON.
std::optional<QByteArray> warningsPage(const QString& stateCode, const QByteArray& json,
                                       const QTimeZone& zone, const QDateTime& now, QString* error);

// What a points reply names for a place.
struct PointInfo {
    QString forecast; // path of the forecast below the nws base
    QString hourly;   // path of the hourly forecast below the nws base
    QString zoneId;   // "MAZ015"
    QString county;   // path of the county zone below the nws base
};
std::optional<PointInfo> pointInfo(const QByteArray& json, QString* error);
// The name of a county zone reply ("Suffolk"); empty when there is none.
QString countyName(const QByteArray& json);

// One place's part of the zone forecast.
struct ForecastSegment {
    QString zoneId; // "MAZ015"
    QString county; // "Suffolk"
    QStringList cities;
    QByteArray forecastJson;
};
// The zone forecast page of a state: one segment per forecast (places that share one are named
// together), in the layout the county cut reads. nullopt (and `error`) when no segment holds a
// readable forecast.
std::optional<QByteArray> zoneForecastPage(const QString& stateCode,
                                           const QList<ForecastSegment>& segments,
                                           const QTimeZone& zone, const QDateTime& now,
                                           QString* error);

// The short-term forecast page of a state from the hourly forecasts: one ".NOW..." segment per
// forecast with the next three hours from `now`.
std::optional<QByteArray> nowcastPage(const QString& stateCode,
                                      const QList<ForecastSegment>& segments, const QTimeZone& zone,
                                      const QDateTime& now, QString* error);

} // namespace live
