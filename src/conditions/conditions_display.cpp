#include "conditions/conditions_display.h"

#include "settings/settings_store.h"
#include "text/cut.h"

#include <algorithm>
#include <cmath>

namespace conditions
{

namespace
{

const QString kNA = QStringLiteral("n/a");

// A computed Fahrenheit value as the labels show it, converted when metric.
QString degreesText(double value, bool metric)
{
    // Round to nearest, halves to even; "+ 0.0" turns a negative zero into "0".
    const double rounded = std::nearbyint(value) + 0.0;
    QByteArray v = QByteArray::number(rounded, 'f', 0) + kDegree + " F";
    if (metric) {
        int unchanged = 0;
        v = to_celsius(v, CelsiusMode::None, unchanged);
    }
    return text::fromPage(v);
}

} // namespace

void apply_conditions(ConditionsDisplay& d, const TConditions& c)
{
    for (const ValueRow& row : kValueRows)
        (d.*row.value).clear();
    if (c.stop == TConditions::Stop::P2) return;
    d.lblConditions = QStringLiteral("Conditions at ") + text::fromPage(c.updated);
    if (c.stop == TConditions::Stop::P3) return;
    d.lblTemp2 = text::fromPage(c.temperature);
    d.lblHeatIndex2 = text::fromPage(c.heatIndex);
    d.lblHumid2 = text::fromPage(c.humidity);
    d.lblWind2 = text::fromPage(c.wind);
    d.lblPress2 = text::fromPage(c.pressure);
    d.lblsky2 = text::fromPage(c.sky);
    d.lblVisible2 = text::fromPage(c.visibility);
    d.lblSunrise2 = text::fromPage(c.sunrise);
    d.lblSunset2 = text::fromPage(c.sunset);
    d.lblMoonRise2 = text::fromPage(c.moonRise);
    d.lblMoonSet2 = text::fromPage(c.moonSet);
}

void compute_heat_index(ConditionsDisplay& d, int temp_f, bool metric,
                        const std::function<void(const ConditionsDisplay&)>& repaint)
{
    if (d.lblHeatIndex2.size() >= 2 && d.lblHeatIndex2 != kNA) return; // the page gave it
    d.lblHeatIndex2 = QStringLiteral("?");
    if (repaint) repaint(d);
    if (temp_f == kNoTemperature) {
        d.lblHeatIndex2 = kNA;
        return;
    }
    // Relative humidity: the digits that start the first three characters.
    const QString head = text::Copy(text::Trim(d.lblHumid2), 1, 3);
    int rh = 0;
    for (const QChar ch : head) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) break;
        rh = rh * 10 + (ch.unicode() - '0');
    }
    const double t = temp_f;
    if (t < 60) {
        d.lblHeatIndex2 = kNA;
        return;
    }
    const double r = std::clamp(rh, 0, 100);
    double hi = -42.379 + 2.04901523 * t + 10.14333127 * r - 0.22475541 * t * r -
                0.00683783 * t * t - 0.05481717 * r * r + 0.00122874 * t * t * r +
                0.00085282 * t * r * r - 0.00000199 * t * t * r * r;
    if (hi < 0) hi = 0;
    d.lblHeatIndex2 = degreesText(hi, metric);
}

void compute_wind_chill(ConditionsDisplay& d, int temp_f, bool metric)
{
    if (temp_f == kNoTemperature) {
        d.lblWindChill2 = d.lblTemp2;
        return;
    }
    // Wind speed: every digit of the first characters, joined; a long text (with a gust
    // figure further on) is read in its first 16 characters only.
    const QString& s = d.lblWind2;
    const int n = s.size() > 20 ? 16 : static_cast<int>(s.size());
    QString digits;
    for (int i = 0; i < n; ++i)
        if (s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9')) digits += s.at(i);
    // (A second look at the first 14 characters would find nothing new: they are among those.)
    if (digits.isEmpty()) {
        d.lblWindChill2 = kNA;
        return;
    }
    // Up to 20 digits: read as a double so that no figure overflows.
    const double v = digits.toDouble();
    if (v < 5) {
        d.lblWindChill2 = d.lblTemp2; // calm air
        return;
    }
    const double r = std::nearbyint(std::sqrt(v));
    const double wc = 0.0817 * (3.71 * r + 5.81 - 0.25 * v) * (temp_f - 91.4) + 91.4;
    d.lblWindChill2 = degreesText(wc, metric);
}

void compute_derived(ConditionsDisplay& d, int temp_f, bool metric,
                     const std::function<void(const ConditionsDisplay&)>& repaint)
{
    compute_heat_index(d, temp_f, metric, repaint);
    compute_wind_chill(d, temp_f, metric);
}

bool metric_setting()
{
    return settings::read_flag(QStringLiteral("Settings"), QStringLiteral("Metric"));
}

QString main_caption(const QString& key, const QString& title_key)
{
    return QStringLiteral("Skyglass - ") + (key.size() >= 2 ? key : title_key);
}

} // namespace conditions
