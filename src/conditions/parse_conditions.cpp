#include "conditions/parse_conditions.h"

#include "text/cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace conditions
{

using text::Copy;
using text::Pos;
using text::Trim;

namespace
{

// Pos of several markers at once. The text is searched in blocks small enough to stay in the
// processor's cache, each block for every marker not yet found, so a text of megabytes is
// read from memory once rather than once per marker.
template <size_t N>
std::array<int, N> Positions(const std::array<std::string_view, N>& markers, const QByteArray& s)
{
    constexpr qsizetype kBlock = 64 * 1024;
    std::array<int, N> found{};
    const char* begin = s.constData();
    const qsizetype size = s.size();
    size_t left = N;
    for (qsizetype block = 0; block < size && left > 0; block += kBlock) {
        for (size_t i = 0; i < N; ++i) {
            const qsizetype n = static_cast<qsizetype>(markers[i].size());
            if (found[i] || n == 0) continue;
            // Starts within this block; the marker itself may run into the next.
            const qsizetype lastStart = std::min(block + kBlock, size - n + 1);
            for (qsizetype at = block; at < lastStart; ++at) {
                const void* p =
                    std::memchr(begin + at, markers[i][0], static_cast<size_t>(lastStart - at));
                if (!p) break;
                at = static_cast<const char*>(p) - begin;
                if (std::memcmp(begin + at + 1, markers[i].data() + 1,
                                static_cast<size_t>(n - 1)) == 0) {
                    found[i] = static_cast<int>(at) + 1;
                    --left;
                    break;
                }
            }
        }
    }
    return found;
}

// The text of `s` from 1-based `index` to the end, without copying: a view into `s`, which
// must outlive it. Values taken from a view are copied out with `owned`.
QByteArray From(const QByteArray& s, int index)
{
    const qsizetype start = std::clamp<qsizetype>(index - 1, 0, s.size());
    return QByteArray::fromRawData(s.constData() + start, s.size() - start);
}
QByteArray owned(const QByteArray& s)
{
    return QByteArray(s.constData(), s.size());
}

// Trim on a text of its own, without copying it (the plain text of a page may be megabytes).
void trimInPlace(QByteArray& s)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    qsizetype b = 0, e = s.size();
    while (e > 0 && blank(s.at(e - 1)))
        --e;
    while (b < e && blank(s.at(b)))
        ++b;
    s.truncate(e);
    if (b > 0) s.remove(0, b);
}

const QByteArray kNA = QByteArrayLiteral("n/a");

// The characters at which the markup removal has to look closer; every other character is
// copied as it stands.
constexpr std::array<bool, 256> specialCharacters()
{
    std::array<bool, 256> t{};
    for (const unsigned char c :
         {'<', '#', 'n', '&', '_', '\0', '\r', '\n', '\b', '\t', '\v', '\f'})
        t[c] = true;
    return t;
}
constexpr std::array<bool, 256> kSpecial = specialCharacters();

// The characters of `w` from 1-based `from` up to, not including, 1-based `to`; empty when
// the end marker is absent (to = 0) or lies before the start.
QByteArray upTo(const QByteArray& w, int from, int to)
{
    return Copy(w, from, to - from);
}

} // namespace

QByteArray strip_markup(const QByteArray& w)
{
    const char* s = w.constData();
    const qsizetype L = w.size();
    // Every character yields at most one, so the output fits the input's length.
    QByteArray v(L, Qt::Uninitialized);
    char* out = v.data();
    qsizetype p = 0; // 1-based position of the character last looked at
    while (p < L) {
        ++p;
        char c = s[p - 1];
        if (!kSpecial[static_cast<unsigned char>(c)]) {
            *out++ = c;
            continue;
        }
        if (c == '<') {
            // Drop the tag, brackets included; an unclosed tag runs to the end.
            const void* gt = std::memchr(s + p, '>', static_cast<size_t>(L - p));
            p = gt ? static_cast<const char*>(gt) - s + 1 : L;
            continue;
        }
        const bool five = L - p >= 4;
        if (c == '#' && five && std::memcmp(s + p - 1, "#176;", 5) == 0) {
            *out++ = kDegree;
            p += 4;
        } else if (c == 'n' && five && std::memcmp(s + p - 1, "nbsp;", 5) == 0) {
            *out++ = ' ';
            p += 4;
        } else if (filter_char(c, p)) {
            *out++ = c;
        }
    }
    v.truncate(out - v.constData());
    return v;
}

int sky_icon_index(const QByteArray& sky)
{
    static const struct {
        const char* keyword;
        int index;
    } table[] = {
        {"sun", 11},         {"clear", 11},  {"mostly cloud", 3}, {"scattered clouds", 4},
        {"partly cloud", 4}, {"cloud", 12},  {"overcast", 3},     {"haze", 1},
        {"fog", 1},          {"snow", 10},   {"thunderstorm", 2}, {"rain", 9},
        {"mist", 5},         {"drizzle", 5},
    };
    const QByteArray lower = sky.toLower();
    for (const auto& row : table)
        if (lower.contains(row.keyword)) return row.index;
    return 0;
}

QByteArray to_celsius(const QByteArray& v, CelsiusMode mode, int& temp_f)
{
    const QByteArray head = Copy(v, 1, 4);
    int n = 0;
    int firstDigit = 0;
    for (int i = 1; i <= head.size(); ++i) {
        const char c = text::At(head, i);
        if (c >= '0' && c <= '9') {
            n = n * 10 + (c - '0');
            if (!firstDigit) firstDigit = i;
        }
    }
    if (!firstDigit) {
        if (mode != CelsiusMode::None) temp_f = kNoTemperature;
        return kNA;
    }
    if (text::At(head, firstDigit - 1) == '-') n = -n;
    if (mode != CelsiusMode::None) temp_f = n;
    if (mode == CelsiusMode::FX) return v;
    // Round to nearest, halves to even (no halves arise from whole Fahrenheit degrees).
    const int c = static_cast<int>(std::nearbyint((n - 32) * 5.0 / 9.0));
    return QByteArray::number(c) + kDegree + " C  ";
}

TConditions parse_conditions(const QByteArray& page, bool metric, int temp_f)
{
    TConditions r;
    r.temp_f = temp_f;

    // Place name.
    QByteArray w;
    const int u = Pos("Underground:", page);
    if (u == 0) {
        r.messages << kMessageP1;
    } else {
        w = From(page, u + 12);
        // The place ends at whichever of the two markers comes first; a marker the page
        // lacks sets no bound (taken as -1 it would empty a place the title plainly gives).
        const int weather = Pos("Weather", w), forecast = Pos("Forecast</title", w);
        const int e = (weather && forecast ? std::min(weather, forecast) : weather + forecast) - 1;
        r.place = owned(Trim(Copy(w, 1, e)));
    }

    // Observation time.
    int c = Pos("Conditions at", w);
    if (c == 0) c = 9;
    w = From(w, c);
    const int d = Pos("Updated:", w) - 1;
    if (d < 1) {
        r.messages << kMessageP2;
        r.stop = TConditions::Stop::P2;
        return r;
    }
    w = From(w, d);
    const int o = Pos(" on", w);
    r.updated = owned(Trim(o >= 1 ? upTo(w, 14, o) : Copy(w, 14, 13)));

    w = strip_markup(w);
    trimInPlace(w);

    // The markers of the value rows, each looked for once.
    const auto [t, h, humidity, wc, wind, pressure, conditions, visibility, sunrise, sunset,
                moonRise, moonSet, moonPhase] =
        Positions<13>({"Temperature", "HeatIndex", "Humidity", "Windchill", "Wind", "Pressure",
                       "Conditions", "Visibility", "Sunrise", "Sunset", "Moon Rise", "Moon Set",
                       "Moon Phase"},
                      w);

    // Temperature (required).
    if (t == 0) {
        r.messages << kMessageP3;
        r.stop = TConditions::Stop::P3;
        return r;
    }
    const int p = t + 12;
    const QByteArray s = Copy(w, p, 12);
    const int f = Pos('F', s), k = Pos('C', s), g = Pos(kDegree, s);
    QByteArray v;
    if (f > 0) {
        v = Copy(w, p, f + 1);
    } else if (k > 0) {
        v = Copy(w, p, k + 1);
    } else if (g > 0) {
        v = Copy(w, p, g + 1);
    } else {
        r.messages << kMessageP3a;
        v = w;
    }
    r.temperature = to_celsius(v, metric ? CelsiusMode::FC : CelsiusMode::FX, r.temp_f);

    // Heat index, when the page gives one.
    r.heatIndex = kNA;
    if (h > 0) {
        v = upTo(w, h + 10, humidity);
        if (metric) v = to_celsius(v, CelsiusMode::None, r.temp_f);
        r.heatIndex = v;
    }

    r.humidity = humidity > 0 ? Copy(w, humidity + 9, 4) : kNA;

    // Wind: after a wind chill row, the "Wind" that follows it.
    int n;
    if (wc > 0)
        n = Pos("Wind", Copy(w, wc + 12, 70)) + wc + 11;
    else
        n = wind;
    v = n > 0 ? upTo(w, n + 5, pressure) : kNA;
    if (v.size() > 22) v = text::replace_all(v, " mph", "mph");
    r.wind = text::replace_all(v, "Wind", "~");

    r.pressure = pressure > 0 ? upTo(w, pressure + 9, conditions) : kNA;

    // Sky conditions and the tray icon.
    r.sky = kNA;
    if (conditions > 0) {
        int skyEnd = visibility;
        if (skyEnd == 0) {
            int i = 11;
            for (;; ++i) {
                const QByteArray three = Copy(w, conditions + i, 3);
                if (three == " Up" || three == "Add" || i >= 30) break;
            }
            skyEnd = conditions + i;
        }
        r.sky = Trim(upTo(w, conditions + 11, skyEnd));
        r.trayHint = r.sky + " && " + r.temperature;
        r.iconIndex = sky_icon_index(r.sky);
    }

    // The remaining values.
    r.visibility = visibility > 0 ? Copy(w, visibility + 11, 8) : kNA;
    r.sunrise = sunrise > 0 ? upTo(w, sunrise + 7, sunset) : kNA;
    r.sunset = sunset > 0 ? upTo(w, sunset + 6, moonRise) : kNA;
    r.moonRise = moonRise > 0 ? upTo(w, moonRise + 9, moonSet) : kNA;
    r.moonSet = moonSet > 0 ? upTo(w, moonSet + 8, moonPhase) : kNA;
    return r;
}

} // namespace conditions
