#pragma once
// What the main window shows of one location's conditions, as plain text values: the main
// window copies them into its labels and the terminal printer prints them, so both show the
// same thing. Also the two values derived here rather than read from the page: heat index and
// wind chill.

#include "conditions/parse_conditions.h"

#include <QString>

#include <array>
#include <functional>

namespace conditions
{

struct ConditionsDisplay {
    QString lblConditions;
    QString lblsky2, lblTemp2, lblHumid2, lblPress2, lblWind2, lblVisible2;
    QString lblSunrise2, lblSunset2, lblMoonRise2, lblMoonSet2;
    // Design captions of the two derived values before the first fetch.
    QString lblWindChill2 = QStringLiteral("n/a");
    QString lblHeatIndex2 = QStringLiteral("n/a");

    bool operator==(const ConditionsDisplay&) const = default;
};

// The twelve caption and value rows, in the window's order: the caption's text, the caption
// label's name, the value label's name and the value. The window, its accessible names and
// the terminal printer all walk this one list.
struct ValueRow {
    const char* caption;
    const char* captionName;
    const char* valueName;
    QString ConditionsDisplay::*value;
};
inline const std::array<ValueRow, 12> kValueRows{{
    {"Sky Conditions:", "lblSky1", "lblsky2", &ConditionsDisplay::lblsky2},
    {"Temperature:", "lblTemperature", "lblTemp2", &ConditionsDisplay::lblTemp2},
    {"Humidity:", "lblHumidity", "lblHumid2", &ConditionsDisplay::lblHumid2},
    {"Pressure:", "lblPressure", "lblPress2", &ConditionsDisplay::lblPress2},
    {"Wind:", "lblWind", "lblWind2", &ConditionsDisplay::lblWind2},
    {"Visibility:", "lblVisible", "lblVisible2", &ConditionsDisplay::lblVisible2},
    {"Sunrise:", "lblSunrise", "lblSunrise2", &ConditionsDisplay::lblSunrise2},
    {"Sunset:", "lblSunset", "lblSunset2", &ConditionsDisplay::lblSunset2},
    {"Moonrise:", "lblMoonrise", "lblMoonRise2", &ConditionsDisplay::lblMoonRise2},
    {"Moonset:", "lblMoonset", "lblMoonSet2", &ConditionsDisplay::lblMoonSet2},
    {"Wind Chill:", "lblWindChill1", "lblWindChill2", &ConditionsDisplay::lblWindChill2},
    {"Heat Index:", "lblHeatIndex1", "lblHeatIndex2", &ConditionsDisplay::lblHeatIndex2},
}};

// Writes a parse into the labels in the parser's order: the twelve value labels are emptied
// first, so a parse that stopped at P2 or P3 leaves them empty; lblConditions is not among
// them and keeps its text when the parse stopped at P2.
void apply_conditions(ConditionsDisplay& d, const TConditions& c);

// Heat index from temp_f and the humidity label, unless the page gave one. `repaint` is called
// while lblHeatIndex2 shows "?", before the value is written.
void compute_heat_index(ConditionsDisplay& d, int temp_f, bool metric,
                        const std::function<void(const ConditionsDisplay&)>& repaint = {});
// Wind chill from temp_f and the wind label.
void compute_wind_chill(ConditionsDisplay& d, int temp_f, bool metric);
// Both, in their order: heat index first.
void compute_derived(ConditionsDisplay& d, int temp_f, bool metric,
                     const std::function<void(const ConditionsDisplay&)>& repaint = {});

// The "Metric" setting is "y".
bool metric_setting();

// The main window's caption after a parse: the location key fetched, or the preset title
// when no key was given.
QString main_caption(const QString& key, const QString& title_key);

} // namespace conditions
