/*
 * Converts colour values to and from their settings text and to and from screen colours, all
 * through the one name table. Writing searches the table by value and falls back to "$" plus hex.
 * Reading tries the names, case-insensitively, then a "$" form of exactly eight hex digits, then a
 * decimal number. On screen, the value's bytes are split into red, green and blue, or a system
 * index is resolved through the application palette.
 */
#include "settings/colour_text.h"

#include "settings/settings_store.h"

#include <QGuiApplication>
#include <QPalette>

namespace settings
{

namespace
{

// One table entry, pairing a name with its value.
struct Named {
    const char* name;
    ColourValue value;
};

// Basic colours as 0x00BBGGRR; system colours as 0x80000000 + the system colour index.
constexpr Named kNamed[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clScrollBar", 0x80000000},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
};

// Maps a system colour index to a palette role; indexes not listed (0, 4, 10, 11, 15, and any
// above 24) fall through to the button colour.
QColor systemColour(int index)
{
    // Only a GUI application has a palette; asking for one in a plain QCoreApplication crashes.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Without a GUI application, the colours come from a default-constructed palette.
    const QPalette pal = gui ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 1:
    case 12:
        return pal.color(QPalette::Window).darker(150);
    case 2:
    case 13:
        return pal.color(QPalette::Highlight);
    case 3:
    case 16:
    case 17:
    case 19:
        return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 5:
        return pal.color(QPalette::Base);
    case 6:
    case 21:
        return pal.color(QPalette::Shadow);
    case 7:
    case 8:
        return pal.color(QPalette::Text);
    case 9:
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 18:
        return pal.color(QPalette::ButtonText);
    case 20:
    case 22:
        return pal.color(QPalette::Light);
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Button);
    }
}

} // namespace

const QStringList& colourNames()
{
    // Built once, on the first call, in table order; C++ runs the initialisation of a
    // function-local static only once, even across threads.
    static const QStringList names = [] {
        QStringList n;
        for (const Named& c : kNamed)
            n << QString::fromLatin1(c.name);
        return n;
    }();
    return names;
}

QString colourToText(ColourValue value)
{
    // Table values are all distinct, so a value has at most one name: 0x0000FF gives "clRed",
    // while 0xABCDEF gives "$00ABCDEF".
    for (const Named& c : kNamed)
        if (c.value == value) return QString::fromLatin1(c.name);
    return QStringLiteral("$%1").arg(value, 8, 16, QChar('0')).toUpper();
}

std::optional<ColourValue> tryTextToColour(const QString& text)
{
    // Names are tried before numbers, so "CLRED" reads as 0x0000FF.
    for (const Named& c : kNamed)
        if (text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.value;
    bool ok = false;
    ColourValue v = 0;
    if (text.startsWith('$')) {
        // Exactly the eight hex digits the form writes.
        const QString hex = text.mid(1);
        // Any other length leaves ok false: "$FF" yields nothing and "$000000FF" yields 0xFF.
        if (hex.size() == 8) v = hex.toUInt(&ok, 16);
    } else if (!text.isEmpty() && (text.at(0).isDigit() || text.at(0) == '-')) {
        const qlonglong d = text.toLongLong(&ok, 10);
        // Signed input wraps to unsigned, so "-1" reads as 0xFFFFFFFF; anything outside the 32-bit
        // signed or unsigned range is rejected.
        ok = ok && d >= INT32_MIN && d <= UINT32_MAX;
        v = static_cast<ColourValue>(d);
    }
    if (!ok) return std::nullopt;
    return v;
}

ColourValue textToColour(const QString& text)
{
    if (auto v = tryTextToColour(text)) return *v;
    throw ConversionError{QStringLiteral("'%1' is not a valid integer value").arg(text)};
}

QColor toQColor(ColourValue value)
{
    // The top bit marks a system colour, whose index is the low byte: 0x80000005 resolves to the
    // palette's Base colour.
    if (value & 0x80000000u) return systemColour(static_cast<int>(value & 0xFF));
    // For example, 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColourValue fromQColor(const QColor& c)
{
    // Alpha is dropped, and a resolved system colour comes back as a plain value.
    return static_cast<ColourValue>(c.red()) | static_cast<ColourValue>(c.green()) << 8 |
           static_cast<ColourValue>(c.blue()) << 16;
}

} // namespace settings
