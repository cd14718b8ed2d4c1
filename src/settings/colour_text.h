#pragma once
// The colour text form settings store colours in: one of the 41 toolkit colour names
// ("clBlack" ... "clWhite", "clScrollBar" ... "clInfoBk"), or "$" + eight hexadecimal digits
// of the 32-bit value 0x00BBGGRR (red in the lowest byte). Reading also accepts decimal.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace settings
{

// The 32-bit colour value: 0x00BBGGRR for plain colours, 0x800000NN for system colour NN.
using ColourValue = quint32;

// The 41 names in their fixed order: the 16 basic colours, then the 25 system colours.
const QStringList& colourNames();

// A name when the value has one, else "$" + eight upper-case hex digits.
QString colourToText(ColourValue value);
// The value of a colour text; throws ConversionError ("'$FF' is not a valid integer value").
ColourValue textToColour(const QString& text);
std::optional<ColourValue> tryTextToColour(const QString& text);

// Screen colours, system colours resolved through the application palette.
QColor toQColor(ColourValue value);
ColourValue fromQColor(const QColor& c);

} // namespace settings
