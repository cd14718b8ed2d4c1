/*
 * Parses the three forms of conditions path and derives the place name the page title uses. It
 * then renders an Observation as a Latin-1 HTML conditions page. parseConditionsPath yields the
 * request that defaultPlaceName names, and that name goes with an Observation into conditionsPage.
 * Small helpers format clock times and 16-point compass directions.
 */
#include "pages/conditions_page.h"

#include "pages/place_names.h"

#include <QLocale>
#include <QUrlQuery>

#include <cmath>

namespace pages
{

namespace
{

// The states and territories the conditions paths name.
struct StateName {
    const char* code;
    const char* name;
};

// Searched in order, case-insensitively, by usStateName; a code that is not listed gives an empty
// name.
constexpr StateName kStateNames[] = {
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
    {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
    {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"},
    {"PR", "Puerto Rico"},    {"VI", "Virgin Islands"},
};

// Sixteen points, 22.5 degrees apart, starting at north and turning clockwise.
const char* const kCompass[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

} // namespace

std::optional<ConditionsRequest> parseConditionsPath(const QByteArray& rawPath)
{
    // Latin-1 keeps every byte as one character, so percent escapes survive until the city is
    // decoded.
    QString path = QString::fromLatin1(rawPath);
    // Only one leading slash is dropped.
    if (path.startsWith('/')) path.remove(0, 1);
    ConditionsRequest r;
    const QString queryPrefix = QStringLiteral("cgi-bin/findweather/getForecast?query=");
    if (path.startsWith(queryPrefix)) {
        r.form = ConditionsRequest::Form::PostalCode;
        // The rest after query= is cut to its first five characters, so query=021345 gives 02134
        // and query=02 gives 02; an empty rest yields nullopt.
        r.code = path.mid(queryPrefix.size()).left(5);
        return r.code.isEmpty() ? std::nullopt : std::optional(r);
    }
    // The other two forms need the .html suffix, which chopped(5) then removes exactly.
    if (!path.endsWith(QLatin1String(".html"))) return std::nullopt;
    const QStringList parts = path.chopped(5).split('/');
    // US/MA/Boston.html splits into US, MA and Boston; the state part is not checked, and only the
    // city must be non-empty.
    if (parts.size() == 3 && parts[0] == QLatin1String("US") && !parts[2].isEmpty()) {
        r.form = ConditionsRequest::Form::UsCity;
        r.region = parts[1];
        // Only the city is percent-decoded, so US/NY/New%20York.html gives New York.
        r.city = QUrl::fromPercentEncoding(parts[2].toLatin1());
        return r;
    }
    // A station path needs exactly global/stations/code.html; a deeper path has more than three
    // parts and is rejected.
    if (parts.size() == 3 && parts[0] == QLatin1String("global") &&
        parts[1] == QLatin1String("stations") && !parts[2].isEmpty()) {
        r.form = ConditionsRequest::Form::Station;
        r.code = parts[2];
        return r;
    }
    return std::nullopt;
}

QString usStateName(const QString& code)
{
    for (const StateName& s : kStateNames)
        if (code.compare(QLatin1String(s.code), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.name);
    return {};
}

QString defaultPlaceName(const ConditionsRequest& r)
{
    switch (r.form) {
    case ConditionsRequest::Form::UsCity: {
        QString city = r.city;
        // Underscores stand for blanks, so US/NY/New_York.html becomes New York, New York.
        city.replace('_', ' ');
        const QString state = usStateName(r.region);
        // A state code not in the table leaves the city alone, without a comma.
        return state.isEmpty() ? city : city + QStringLiteral(", ") + state;
    }
    case ConditionsRequest::Form::Station:
        return stationPlaceName(r.code);
    case ConditionsRequest::Form::PostalCode:
        if (const auto p = postalPlace(r.code))
            return p->city + QStringLiteral(", ") + usStateName(p->stateCode);
        return {};
    }
    // Reached only for a form value outside the enum.
    return {};
}

QByteArray conditionsPage(const QString& place, const Observation& o)
{
    auto row = [](const char* label, const QString& value) {
        return QStringLiteral("<tr><td>%1</td>\n<td>%2</td></tr>\n")
            .arg(QLatin1String(label), value);
    };
    // &#176; is the degree sign, so 72 renders as <b>72</b>°F.
    auto degrees = [](int f) { return QStringLiteral("<b>%1</b>&#176;F").arg(f); };

    QString html;
    html +=
        QStringLiteral("<html>\n<head>\n<title>Weather Underground: %1 Forecast</title>\n</head>\n")
            .arg(place);
    html += QStringLiteral("<body bgcolor=\"#FFFFFF\">\n<h1>Weather Underground</h1>\n");
    html += QStringLiteral("<h2>Current Conditions at %1</h2>\n").arg(place);
    html += QStringLiteral("<p>Updated: <b>%1</b></p>\n").arg(o.updated);
    html += QStringLiteral("<table border=1 cellpadding=3>\n");
    html += row("Temperature", degrees(o.temperature));
    // Absent optional values leave out their whole row, so the row count varies with the
    // observation.
    if (o.heatIndex) html += row("HeatIndex", degrees(*o.heatIndex));
    if (o.humidity) html += row("Humidity", QStringLiteral("<b>%1%</b>").arg(*o.humidity));
    if (o.windChill) html += row("Windchill", degrees(*o.windChill));
    // Any text other than exactly Calm is split on blanks: NW at 12 mph gives word 0, NW, and word
    // 2, 12.
    html += row("Wind", o.wind == QLatin1String("Calm")
                            ? QStringLiteral("<b>Calm</b>")
                            : QStringLiteral("<b>%1</b> at <b>%2</b> mph")
                                  .arg(o.wind.section(' ', 0, 0), o.wind.section(' ', 2, 2)));
    // A value the source did not give is shown as "n/a", without a unit.
    auto measured = [](const QString& value, const char* unit) {
        return value == QLatin1String("n/a")
                   ? QStringLiteral("<b>n/a</b>")
                   : QStringLiteral("<b>%1</b> %2").arg(value, QLatin1String(unit));
    };
    html += row("Pressure", measured(o.pressure, "in"));
    html += row("Conditions", QStringLiteral("<b>%1</b>").arg(o.sky));
    html += row("Visibility", measured(o.visibility, "miles"));
    html += row("Sunrise", QStringLiteral("<b>%1</b>").arg(o.sunrise));
    html += row("Sunset", QStringLiteral("<b>%1</b>").arg(o.sunset));
    html += row("Moon Rise", QStringLiteral("<b>%1</b>").arg(o.moonRise));
    html += row("Moon Set", QStringLiteral("<b>%1</b>").arg(o.moonSet));
    html += row("Moon Phase", QStringLiteral("<b>%1</b>").arg(o.moonPhase));
    html += QStringLiteral("</table>\n");
    // The source line is escaped and placed after the table.
    if (!o.source.isEmpty())
        html += QStringLiteral("<p><small>%1</small></p>\n").arg(o.source.toHtmlEscaped());
    html += QStringLiteral("<p><a href=\"/\">Home</a> | Served by %1.</p>\n</body>\n</html>\n")
                .arg(o.servedBy);
    // toLatin1 turns characters outside Latin-1 into question marks.
    return html.toLatin1();
}

QString clockText(const QTime& time, const QString& zone)
{
    // The C locale keeps AM and PM in English whatever the system locale; h has no leading zero,
    // so 9:05 in the morning gives 9:05 AM.
    const QString t = QLocale::c().toString(time, QStringLiteral("h:mm AP"));
    return zone.isEmpty() ? t : t + QLatin1Char(' ') + zone;
}

QString compassPoint(double degrees)
{
    // The double fmod folds any bearing into 0 to 360: -30 gives -30, then 330, then 330.
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    // Rounds to the nearest sector and wraps 16 to 0. Thus 350 / 22.5 = 15.56 rounds to 16, which
    // maps to N; 10 gives 0.44, N; 12 gives 0.53, NNE.
    return QLatin1String(kCompass[static_cast<int>(std::lround(turned / 22.5)) % 16]);
}

} // namespace pages
