#pragma once
// Today's observation of a place, in the values a conditions page shows: from an airport's
// decoded METAR (Aviation Weather Center data API, JSON) or from a model's current values at
// the place (Open-Meteo forecast API, JSON), with the sun and moon of the place's date.

#include "live/stations.h"
#include "pages/conditions_page.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace live
{

// The address below the metar base for a station's latest report.
QString metarPath(const QString& icao);
// The address below the model base for the current values at a place.
QString modelPath(const Station& station);

// The observation in a METAR reply; nullopt (and `error` set) for a reply that is not the
// documented JSON array, holds no report of the station, or whose report is older than
// `staleAfterSeconds` at `now`.
std::optional<pages::Observation> observationFromMetar(const QByteArray& json,
                                                       const Station& station, const QDateTime& now,
                                                       QString* error);
// The observation in a model reply; nullopt (and `error` set) for anything else.
std::optional<pages::Observation> observationFromModel(const QByteArray& json,
                                                       const Station& station, QString* error);

// Sunrise, sunset, moon rise, moon set and the moon's phase of the place on the date of `now`
// in its zone.
void addSunAndMoon(pages::Observation& o, const Station& station, const QDateTime& now);

// Sky words the program's pictures know, from METAR present weather ("-SHRA BR") and cloud
// layers (the most covering one), or from a WMO weather code of the model.
QString skyFromMetar(const QString& presentWeather, const QStringList& cloudCovers);
QString skyFromWeatherCode(int code);

// "3:51 PM EST on January 13, 1998": a moment in the place's zone, as the pages write it.
QString updatedText(const QDateTime& at, const QTimeZone& zone);

// A METAR older than this at the time of asking stands for nothing; the model takes over.
constexpr int kStaleAfterSeconds = 3 * 3600;

} // namespace live
