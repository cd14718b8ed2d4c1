#pragma once
// The notification-area icon's picture: the sky picture of the last conditions page, the
// warning picture while a warning is raised and, when the user asks for it, the temperature
// drawn over the sky picture or on its own. A picture with the temperature is drawn afresh for
// every size a panel asks for (16 to 64 pixels, and twice that on high-density screens), so the
// figures stay sharp instead of being a scaled bitmap.

#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

namespace app
{

// What the icon shows besides the sky picture.
enum class TrayTemperature {
    Off,     // the sky picture alone, as without the option
    WithSky, // the temperature over the sky picture
    Alone,   // the temperature without the sky picture
};

// The option in the settings file, section "Settings": "TrayTemperature" is "y" while the
// temperature is shown; "TrayTemperatureStyle" is "alone" for the temperature on its own and
// "sky" (or anything else) for the temperature over the sky picture.
inline const QString kTrayTemperatureKey = QStringLiteral("TrayTemperature");
inline const QString kTrayTemperatureStyleKey = QStringLiteral("TrayTemperatureStyle");
// Reads the two stored values; a missing or damaged value counts as off and "sky".
TrayTemperature trayTemperatureFrom(const QString& shown, const QString& style);

// A temperature as the conditions panel shows it, in whole degrees.
struct TemperatureReading {
    int degrees = 0;
    QChar unit; // 'F', 'C', or null when the text names none
};
// Reads the temperature label's text ("45°F ", "-12° C  ", "71.6°F"): the number must start
// within the first four characters (after leading blanks), as the parser reads it, and is
// rounded to a whole degree. "n/a", an empty label or any text without a number give nothing.
std::optional<TemperatureReading> readTemperature(const QString& label);

struct TrayPicture {
    int picture = -1;    // index into IconList; -1 is the application icon
    QString temperature; // the temperature label's text
    TrayTemperature mode = TrayTemperature::Off;

    bool operator==(const TrayPicture&) const = default;
    // The temperature is drawn: the option is on, the panel shows a temperature and no warning
    // is raised (the warning picture is shown on its own).
    bool showsTemperature() const;
};

// The figures drawn: the whole degrees with a degree sign, or without it when `withSign` is
// false. A minus sign is drawn as the typographic minus, which is wider than a hyphen.
QString trayTemperatureText(int degrees, bool withSign);

// The figures drawn at `pixels` x `pixels`: the degree sign goes where it would make a figure of
// three or more characters too small to read. Empty when no temperature is drawn.
QString trayFigures(const TrayPicture& picture, int pixels);
// The picture at `pixels` x `pixels` device pixels.
QImage renderTrayPicture(const TrayPicture& picture, int pixels);
// The icon to hand to the notification area: the plain picture of IconList (theme icons
// included) when no temperature is drawn, else an icon that draws itself at each size.
QIcon trayIcon(const TrayPicture& picture);

// What a screen reader says for the icon: the sky, the temperature with its unit, and a raised
// warning first.
QString trayDescription(const QString& sky, const QString& temperatureLabel, bool warning);

} // namespace app
