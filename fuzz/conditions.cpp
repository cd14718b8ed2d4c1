// The conditions page parser and the temperature conversion.
//
// Input: the page bytes, parsed once with Fahrenheit and once with metric display.
//
// Every label is "n/a" or text cut out of the page: a piece of the page's plain text from the
// observation line on (one blank-trimmed substring, the same cut of the page for every label).
// Converted temperatures have the one form the conversion writes. The stop points empty what
// they should, and the tray picture and hint follow the sky text.

#include "conditions/parse_conditions.h"
#include "fuzz_check.h"

#include <QRegularExpression>

using namespace conditions;
using Stop = TConditions::Stop;

namespace
{

const QByteArray kNA = QByteArrayLiteral("n/a");

// The plain texts the parser can have cut its values from: the page from one character before
// an "Updated:" on, with the markup removed. Few pages hold many of them; past a bound the
// check is left out rather than made slow.
QList<QByteArray> plainTexts(const QByteArray& page)
{
    QList<QByteArray> texts;
    for (qsizetype at = page.indexOf("Updated:", 1); at > 0;
         at = page.indexOf("Updated:", at + 1)) {
        if (texts.size() == 16) return {};
        texts << strip_markup(page.mid(at - 1));
    }
    return texts;
}

bool isConverted(const QByteArray& v)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]{1,4}\u00B0 C  $"));
    return v == kNA || form.match(QString::fromLatin1(v)).hasMatch();
}

void checkParse(const QByteArray& page, bool metric)
{
    const int before = 57;
    const TConditions c = parse_conditions(page, metric, before);

    FUZZ_CHECK(c.messages.size() <= 3);
    if (c.place) FUZZ_CHECK(page.contains(*c.place));
    if (c.stop == Stop::P2) {
        FUZZ_CHECK(c.messages.last() == kMessageP2);
        FUZZ_CHECK(c.updated.isEmpty() && c.temperature.isEmpty() && c.sky.isEmpty());
        FUZZ_CHECK(c.temp_f == before && !c.iconIndex && !c.trayHint);
        return;
    }
    FUZZ_CHECK(page.contains(c.updated));
    if (c.stop == Stop::P3) {
        FUZZ_CHECK(c.messages.last() == kMessageP3);
        FUZZ_CHECK(c.temperature.isEmpty() && c.humidity.isEmpty() && c.sky.isEmpty());
        FUZZ_CHECK(c.temp_f == before && !c.iconIndex && !c.trayHint);
        return;
    }

    // A temperature was read: at most four digits, or none.
    FUZZ_CHECK(c.temp_f == kNoTemperature || (c.temp_f >= -9999 && c.temp_f <= 9999));
    if (metric) {
        FUZZ_CHECK(isConverted(c.temperature));
        FUZZ_CHECK(isConverted(c.heatIndex));
    } else {
        FUZZ_CHECK(c.temperature.size() <= page.size());
    }

    QList<QByteArray> cut = {c.humidity, c.pressure, c.sky,      c.visibility,
                             c.sunrise,  c.sunset,   c.moonRise, c.moonSet};
    if (!metric) cut << c.temperature << c.heatIndex;
    const QList<QByteArray> texts = plainTexts(page);
    if (!texts.isEmpty()) {
        bool fromOneText = false;
        for (const QByteArray& text : texts) {
            bool all = true;
            for (const QByteArray& value : cut)
                all = all && (value == kNA || text.contains(value));
            fromOneText = fromOneText || all;
        }
        if (!fromOneText)
            for (const QByteArray& value : cut)
                fuzz::show("value", value);
        FUZZ_CHECK(fromOneText);
    }
    FUZZ_CHECK(c.wind.size() <= page.size());

    // Without a sky row the tray is left alone; with one (even one reading "n/a") it follows.
    if (!c.iconIndex) {
        FUZZ_CHECK(c.sky == kNA && !c.trayHint);
    } else {
        FUZZ_CHECK(*c.iconIndex == sky_icon_index(c.sky));
        FUZZ_CHECK(c.trayHint && *c.trayHint == c.sky + " && " + c.temperature);
    }
}

void checkCelsius(const QByteArray& v)
{
    for (const CelsiusMode mode : {CelsiusMode::None, CelsiusMode::FC, CelsiusMode::FX}) {
        int temp_f = 12345;
        const QByteArray out = to_celsius(v, mode, temp_f);
        if (mode == CelsiusMode::None) FUZZ_CHECK(temp_f == 12345);
        if (out == kNA) {
            if (mode != CelsiusMode::None) FUZZ_CHECK(temp_f == kNoTemperature);
            continue;
        }
        if (mode != CelsiusMode::None) FUZZ_CHECK(temp_f >= -999 && temp_f <= 9999);
        if (mode == CelsiusMode::FX)
            FUZZ_CHECK(out == v);
        else
            FUZZ_CHECK(isConverted(out));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray plain = strip_markup(page);
    FUZZ_CHECK(plain.size() <= page.size());
    checkParse(page, false);
    checkParse(page, true);
    checkCelsius(page.left(16));
    return 0;
}
