#include "text/cut.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace text
{

namespace
{

template <typename S> S copyOf(const S& s, int index, int count)
{
    // In 64 bits: an index or count at the ends of int cannot overflow the sum.
    qint64 first = index;
    qint64 n = count;
    if (first < 1) {
        n += first - 1;
        first = 1;
    }
    if (n <= 0 || first > s.size()) return S();
    return s.mid(first - 1, n);
}

inline bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}
inline bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

template <typename S> S trimOf(const S& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

} // namespace

// Pages run to megabytes and parsers search them many times: a memchr for the first byte,
// then a compare, keeps every search one fast linear pass.
int Pos(const QByteArray& sub, const QByteArray& s)
{
    const qsizetype n = sub.size();
    if (n == 0) return 0;
    const char* begin = s.constData();
    const char* end = begin + s.size();
    for (const char* p = begin; end - p >= n; ++p) {
        p = static_cast<const char*>(
            std::memchr(p, sub.at(0), static_cast<size_t>(end - p - n + 1)));
        if (!p) break;
        if (std::memcmp(p + 1, sub.constData() + 1, static_cast<size_t>(n - 1)) == 0)
            return static_cast<int>(p - begin) + 1;
    }
    return 0;
}

int Pos(const QString& sub, const QString& s)
{
    if (sub.isEmpty()) return 0;
    return static_cast<int>(s.indexOf(sub)) + 1;
}

int Pos(char c, const QByteArray& s)
{
    return static_cast<int>(s.indexOf(c)) + 1;
}
int Pos(QChar c, const QString& s)
{
    return static_cast<int>(s.indexOf(c)) + 1;
}

QByteArray Copy(const QByteArray& s, int index, int count)
{
    return copyOf(s, index, count);
}
QString Copy(const QString& s, int index, int count)
{
    return copyOf(s, index, count);
}

QByteArray From(const QByteArray& s, int index)
{
    return copyOf(s, index, INT32_MAX / 2);
}
QString From(const QString& s, int index)
{
    return copyOf(s, index, INT32_MAX / 2);
}

QByteArray Before(const QByteArray& s, int p)
{
    return copyOf(s, 1, p - 1);
}
QString Before(const QString& s, int p)
{
    return copyOf(s, 1, p - 1);
}

QByteArray Trim(const QByteArray& s)
{
    return trimOf(s);
}
QString Trim(const QString& s)
{
    return trimOf(s);
}

QByteArray replace_all(const QByteArray& s, const QByteArray& find, const QByteArray& with)
{
    if (find.isEmpty()) return s;
    QByteArray out;
    out.reserve(s.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = s.indexOf(find, from);
        if (at < 0) break;
        out.append(s.constData() + from, at - from);
        out.append(with);
        from = at + find.size();
    }
    out.append(s.constData() + from, s.size() - from);
    return out;
}

namespace
{

// Windows-1252: Latin-1 except for 0x80..0x9F, which carry typographic characters.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for each character of 0x80..0x9F beyond Latin-1, by code. They all lie in
// U+0100..U+02FF or U+2000..U+21FF, so two small tables answer any character in one look:
// every character costs the same whatever the text holds. 0: no byte stands for it.
struct HighBytes {
    std::array<unsigned char, 0x200> letters{}; // U+0100..U+02FF
    std::array<unsigned char, 0x200> marks{};   // U+2000..U+21FF
};

constexpr HighBytes highBytesByCode()
{
    HighBytes t;
    for (int b = 0; b < 32; ++b) {
        const char16_t u = kHigh[b];
        if (u >= 0x100 && u < 0x300)
            t.letters[u - 0x100] = static_cast<unsigned char>(0x80 + b);
        else if (u >= 0x2000 && u < 0x2200)
            t.marks[u - 0x2000] = static_cast<unsigned char>(0x80 + b);
    }
    return t;
}
constexpr HighBytes kHighByCode = highBytesByCode();

constexpr int tableEntries()
{
    int n = 0;
    for (const unsigned char b : kHighByCode.letters)
        n += b != 0;
    for (const unsigned char b : kHighByCode.marks)
        n += b != 0;
    return n;
}
static_assert(tableEntries() == 27, "every character of 0x80..0x9F beyond Latin-1 has its byte");

} // namespace

QString fromPage(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *d++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toPage(const QString& s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    char* d = out.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            *d++ = static_cast<char>(u);
            continue;
        }
        unsigned char b = 0;
        if (u >= 0x100 && u < 0x300)
            b = kHighByCode.letters[u - 0x100];
        else if (u >= 0x2000 && u < 0x2200)
            b = kHighByCode.marks[u - 0x2000];
        *d++ = b ? static_cast<char>(b) : '?';
    }
    return out;
}

} // namespace text
