// The colour text form.
//
// Input: a colour text as UTF-8; its first four bytes also make a colour value.
//
// A text that reads as a colour writes back as a name or "$" + eight upper-case hex digits,
// and that text reads as the same value. Every value survives writing and reading. A text
// that does not read raises the standard conversion message. Plain colours survive the trip
// to a screen colour and back; every value gives a valid screen colour.

#include "settings/colour_text.h"
#include "fuzz_check.h"
#include "settings/settings_store.h"

#include <QRegularExpression>

#include <cstring>

using namespace settings;

namespace
{

bool isWrittenForm(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^\\$[0-9A-F]{8}$"));
    return colourNames().contains(text) || hex.match(text).hasMatch();
}

void checkValue(ColourValue value)
{
    const QString text = colourToText(value);
    FUZZ_CHECK(isWrittenForm(text));
    const std::optional<ColourValue> back = tryTextToColour(text);
    if (!back || *back != value) fuzz::show("text", text);
    FUZZ_CHECK(back && *back == value);
    if (!(value & 0x80000000u)) FUZZ_CHECK(fromQColor(toQColor(value)) == (value & 0xFFFFFFu));
    FUZZ_CHECK(toQColor(value).isValid());
}

} // namespace

// A plain application object, as in a process without windows: system colours must still
// resolve.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ColourValue> value = tryTextToColour(text);
    if (value) {
        checkValue(*value);
        FUZZ_CHECK(textToColour(text) == *value);
    } else {
        try {
            textToColour(text);
            FUZZ_CHECK(!"a text that does not read as a colour was accepted");
        } catch (const ConversionError& e) {
            FUZZ_CHECK(e.message == QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
    if (size >= 4) {
        ColourValue raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkValue(raw);
    }
    return 0;
}
