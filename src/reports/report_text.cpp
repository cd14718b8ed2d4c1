#include "reports/report_text.h"

#include "text/cut.h"

#include <array>
#include <cstring>

namespace reports
{

namespace
{

bool startsAt(const char* p, const char* end, const char* word, qsizetype n)
{
    return end - p >= n && std::memcmp(p, word, static_cast<size_t>(n)) == 0;
}

} // namespace

QByteArray parse_level2(const QByteArray& page)
{
    // Bytes that may start something to replace or drop; runs of any other byte are copied
    // whole.
    static const auto special = [] {
        std::array<bool, 256> t{};
        for (const unsigned char c : {'<', '#', 'n', '\r'})
            t[c] = true;
        return t;
    }();
    QByteArray out;
    out.reserve(page.size());
    const char* p = page.constData();
    const char* const end = p + page.size();
    while (p < end) {
        const char* run = p;
        while (p < end && !special[static_cast<unsigned char>(*p)])
            ++p;
        if (p > run) out.append(run, p - run);
        if (p == end) break;
        if (*p == '<') {
            const void* close = std::memchr(p, '>', static_cast<size_t>(end - p));
            p = close ? static_cast<const char*>(close) + 1 : end;
        } else if (startsAt(p, end, "#176;", 5)) {
            out += '\xB0';
            p += 5;
        } else if (startsAt(p, end, "nbsp;", 5)) {
            out += ' ';
            p += 5;
        } else if (startsAt(p, end, "\r\n|\r\n", 5)) {
            out += " |  ";
            p += 5;
        } else {
            out += *p++;
        }
    }
    return text::Trim(out);
}

QByteArray parse_text(const QByteArray& page)
{
    const qsizetype link = page.indexOf("http://");
    const QByteArray kept = link < 0 ? page : page.left(link);
    QByteArray out;
    out.reserve(kept.size() + kept.size() / 32);
    for (const char c : kept) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

QByteArray bulletin_cut(const QByteArray& text)
{
    using text::Pos;
    const int a = Pos(QByteArray("Current Time:"), text);
    const int b = Pos(QByteArray("Click on an earthquake below"), text);
    if (a < 2 || b < 2) return text;
    // The explanation that follows the list; without one nothing follows it. (One standing
    // before the list would repeat the page's text.)
    const qsizetype e = text.indexOf("Explanation of earthquake", b - 1);
    return text::Copy(text, a, b - a) + (e >= 0 ? text.mid(e) : QByteArray());
}

CountyCut cut_county(const QByteArray& page, const QByteArray& countyUpper)
{
    const qsizetype at = countyUpper.isEmpty() ? -1 : page.indexOf(countyUpper);
    if (at < 0) return {false, page};
    // One character before the name, up to the "$$" that ends its segment.
    const qsizetype from = at > 0 ? at - 1 : 0;
    const qsizetype stop = page.indexOf("$$", at);
    return {true, stop < 0 ? page.mid(from) : page.mid(from, stop - from)};
}

QByteArray plain_display_text(const QByteArray& page, const QString& stateCode)
{
    if (page.contains("not currently available"))
        return " Sorry, this " + text::toPage(stateCode) +
               " information is not currently available.";
    return page + "\r\n";
}

WarningTime warning_time(const QByteArray& cleanedPage, int year)
{
    using namespace text;
    WarningTime r;
    if (cleanedPage.size() < 190) return r;
    const int p = Pos(QByteArray::number(year), cleanedPage);
    if (p < 1) {
        r.status = WarningTime::Status::NoYear;
        return r;
    }
    // The 25 characters before the year hold the time line: "\r\n1015 AM EST SAT DEC 12 ".
    const QByteArray w = Copy(cleanedPage, p - 25 < 1 ? 1 : p - 25, 25);
    const int c = Pos('\r', w);
    QByteArray t = Trim(Copy(w, c + 2, 4));
    r.field = t;

    if (t.size() < 4) {
        // An hour below 10: "915" is 09:15.
        bool isNumber = false;
        const int value = t.toInt(&isNumber);
        if (!isNumber) {
            r.status = WarningTime::Status::BadNumber;
            r.badNumber = QStringLiteral("'%1' is not a valid integer value").arg(fromPage(t));
            return r;
        }
        t = QByteArray::number(value).rightJustified(4, '0');
    }
    QByteArray hm = Copy(t, 1, 2) + ':' + Copy(t, 3, 2);
    if (hm.contains('(')) hm = From(hm, 2);

    r.status = WarningTime::Status::Found;
    const qsizetype colon = hm.indexOf(':');
    bool hOk = false, mOk = false;
    int h = hm.left(colon).trimmed().toInt(&hOk);
    const int m = hm.mid(colon + 1).trimmed().toInt(&mOk);
    if (!hOk || !mOk) return r; // a time that does not convert counts as midnight
    // The whole 12-hour clock: 12 AM is midnight, 12 PM noon, 1 to 11 PM add twelve hours.
    if (Pos(QByteArray("PM"), w) >= 2 && h >= 1 && h < 12)
        h += 12;
    else if (Pos(QByteArray("AM"), w) >= 2 && h == 12)
        h = 0;
    if (h >= 0 && h < 24 && m >= 0 && m < 60) r.minutes = h * 60 + m;
    return r;
}

int warning_age(int warningMinutes, int nowMinutes)
{
    const int age = nowMinutes - warningMinutes;
    return age < 0 ? age + 24 * 60 : age;
}

} // namespace reports
