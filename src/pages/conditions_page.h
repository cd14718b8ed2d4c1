#pragma once
// Conditions pages in the layout of the weather-conditions web service: a title naming the
// place, an "Updated:" line, then one table row per observed value in the order the parser
// cuts them. Both servers write them: the sample service with made-up values, the live bridge
// with today's observations.

#include <QByteArray>
#include <QString>
#include <QTime>

#include <optional>

namespace pages
{

// What a conditions path asks for: "US/" + state + "/" + city + ".html",
// "global/stations/" + station + ".html" or "cgi-bin/findweather/getForecast?query=" + code.
struct ConditionsRequest {
    enum class Form { UsCity, Station, PostalCode };
    Form form = Form::UsCity;
    QString region; // state code, for a US city
    QString city;   // as in the path ("_" for blanks), for a US city
    QString code;   // station number or postal code
};

// The request a path (with or without its leading "/") stands for; nullopt for other paths.
std::optional<ConditionsRequest> parseConditionsPath(const QByteArray& path);

// The full name of a US state or territory ("MA" -> "Massachusetts"); empty when unknown.
QString usStateName(const QString& code);

// The place as the page title names it, so that the location key the program builds from the
// page finds the same page again: "Boston, Massachusetts" for US/MA/Boston.html (the city alone
// for an unknown state code), "London, United Kingdom" for station 03772, "Boston,
// Massachusetts" for postal code 02134. Empty for a station number or postal code that names no
// place: the servers answer those with "404 Not Found".
QString defaultPlaceName(const ConditionsRequest& request);

// One observation, as the page shows it.
struct Observation {
    QString updated; // "3:51 PM EST on January 13, 1998"
    int temperature = 0;
    std::optional<int> heatIndex;
    std::optional<int> humidity; // absent: the page has no humidity row
    std::optional<int> windChill;
    QString wind;                               // "NW at 12 mph" or "Calm"
    QString pressure;                           // "30.12"
    QString sky;                                // "Partly Cloudy"
    QString visibility;                         // "10"
    QString sunrise, sunset, moonRise, moonSet; // "6:58 AM EST"
    QString moonPhase;                          // "Waxing Crescent"
    // Where the values came from, shown below the table where the parser does not look;
    // empty: no such line.
    QString source;
    QString servedBy = QStringLiteral("the Skyglass sample service"); // the footer's server
};

// The page for `place` showing `observation`.
QByteArray conditionsPage(const QString& place, const Observation& observation);

// "3:51 PM EST": a time of day as the page writes it; the zone is left out when empty.
QString clockText(const QTime& time, const QString& zone);
// The 16-point compass direction of a bearing in degrees ("N", "NNE", ... "NNW").
QString compassPoint(double degrees);

} // namespace pages
