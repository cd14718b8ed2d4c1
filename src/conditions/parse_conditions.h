#pragma once
// The conditions page parser: cuts the place, the observation time and the observed values
// out of a downloaded conditions page by searching for fixed marker words. Works on the page
// bytes (Windows-1252), so positions and the degree sign are exactly as downloaded; the result
// is a plain value that the main window and the terminal printer both render.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace conditions
{

inline constexpr char kDegree = '\xB0';    // the degree sign in Windows-1252
inline constexpr int kNoTemperature = 999; // temp_f when no temperature has been read

// Parse messages, shown in message boxes in the order raised.
inline const QString kMessageP1 =
    QStringLiteral("Error (P1) occurred parsing data.  Please try again in a few minutes.");
inline const QString kMessageP2 =
    QStringLiteral("Error (P2) occurred parsing data.  Please try again in a few minutes.");
inline const QString kMessageP3 =
    QStringLiteral("Error (P3) occurred parsing data.  Please try again in a few minutes.");
inline const QString kMessageP3a =
    QStringLiteral("Error - P3a parsing data.  Please try again later.");

// The values cut from one page. Text fields hold page bytes exactly as they go into their
// labels (unused when the parse stopped before reaching them).
struct TConditions {
    enum class Stop {
        Complete, // every step ran
        P2,       // no observation time: only the labels were emptied
        P3,       // no temperature: the observation time was set, the values emptied
    };
    Stop stop = Stop::Complete;
    QStringList messages; // texts of the message boxes raised, in order

    std::optional<QByteArray> place; // new page_place; nullopt leaves it unchanged (P1)
    QByteArray updated;              // observation time, trimmed

    QByteArray temperature; // lblTemp2
    QByteArray heatIndex;   // lblHeatIndex2 ("n/a" unless the page gives one)
    QByteArray humidity;    // lblHumid2
    QByteArray wind;        // lblWind2
    QByteArray pressure;    // lblPress2
    QByteArray sky;         // lblsky2
    QByteArray visibility;  // lblVisible2
    QByteArray sunrise;     // lblSunrise2
    QByteArray sunset;      // lblSunset2
    QByteArray moonRise;    // lblMoonRise2
    QByteArray moonSet;     // lblMoonSet2

    // temp_f after the parse: the caller's value when the parse stopped before the temperature.
    int temp_f = kNoTemperature;
    // Tray icon picture (index into IconList) and hint; nullopt leaves the icon unchanged.
    std::optional<int> iconIndex;
    std::optional<QByteArray> trayHint;
};

// Parses one page. `metric` is the "Metric" setting being "y"; `temp_f` the current value.
TConditions parse_conditions(const QByteArray& page, bool metric, int temp_f);

enum class CelsiusMode { None, FC, FX };

// Reads the whole degrees among the first four characters of `v` (a minus sign right before
// the first digit counts) and returns the text to show. FX keeps `v` and sets temp_f; FC sets
// temp_f and converts; None converts and never touches temp_f. No digits gives "n/a" (and
// temp_f 999 in the FC and FX modes).
QByteArray to_celsius(const QByteArray& v, CelsiusMode mode, int& temp_f);

// Maps one character of the markup removal. Returns false when the character is dropped;
// a "#" also skips the next four characters (`p` is the 1-based position of `c`).
inline bool filter_char(char& c, qsizetype& p)
{
    switch (c) {
    case '#':
        p += 4;
        c = kDegree;
        return true;
    case '&':
        return false;
    case '_':
    case '\0':
    case '\r':
    case '\n':
    case '\b':
    case '\t':
    case '\v':
    case '\f':
        c = ' ';
        return true;
    default:
        return true;
    }
}

// Removes every tag and maps entities and control characters to plain text. An unclosed tag
// ends the text. Linear in the length of `w`.
QByteArray strip_markup(const QByteArray& w);

// The tray picture for a sky text: the first keyword of the sky table found in it.
int sky_icon_index(const QByteArray& sky);

} // namespace conditions
