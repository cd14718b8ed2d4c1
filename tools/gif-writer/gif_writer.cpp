#include "gif_writer.h"

#include <array>

namespace gif
{

namespace
{

constexpr int kMaxCodes = 4096; // codes are at most 12 bits wide

// Packs variable-width codes least significant bit first into 255-byte data sub-blocks.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}
    void put(int code, int width)
    {
        m_bits |= static_cast<std::uint32_t>(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(static_cast<char>(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        if (m_count > 0) byte(static_cast<char>(m_bits & 0xff));
        flushBlock();
        m_out.append('\0'); // block terminator
    }

private:
    void byte(char b)
    {
        m_block[m_used++] = b;
        if (m_used == 255) flushBlock();
    }
    void flushBlock()
    {
        if (m_used == 0) return;
        m_out.append(static_cast<char>(m_used));
        m_out.append(m_block.data(), m_used);
        m_used = 0;
    }
    QByteArray& m_out;
    std::array<char, 255> m_block{};
    int m_used = 0;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// The string table: (prefix code, next index) -> code, open addressing. Twice the codes there
// can be keeps the probes short, and starting over costs clearing 8192 slots.
class StringTable
{
public:
    StringTable() { clear(); }
    void clear() { m_keys.fill(kEmpty); }
    int find(std::uint32_t key) const
    {
        for (std::size_t i = slot(key);; i = (i + 1) & kMask) {
            if (m_keys[i] == key) return m_codes[i];
            if (m_keys[i] == kEmpty) return -1;
        }
    }
    void insert(std::uint32_t key, int code)
    {
        std::size_t i = slot(key);
        while (m_keys[i] != kEmpty)
            i = (i + 1) & kMask;
        m_keys[i] = key;
        m_codes[i] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr std::size_t kSize = 2 * kMaxCodes;
    static constexpr std::size_t kMask = kSize - 1;
    static constexpr std::uint32_t kEmpty = 0xffffffff;
    static std::size_t slot(std::uint32_t key) { return (key * 2654435761u >> 19) & kMask; }
    std::array<std::uint32_t, kSize> m_keys;
    std::array<std::uint16_t, kSize> m_codes{};
};

// The image data of one frame: the minimum code size, then the codes in sub-blocks.
//
// The decoder builds its table one code behind the encoder: it adds the entry for a code when it
// reads the code after it. So the code width grows when the next free code passes 1 << width
// (not when it reaches it), the table is started over with a clear code once its last code is
// taken, and the end code is written at the width the decoder will read it with, after the
// entry it adds for the last code.
void compress(QByteArray& out, const QByteArray& pixels, int minCode)
{
    out.append(static_cast<char>(minCode));
    const int clear = 1 << minCode;
    const int end = clear + 1;
    CodeWriter w(out);
    StringTable table;
    int next = end + 1;
    int width = minCode + 1;
    w.put(clear, width);
    int prefix = static_cast<unsigned char>(pixels[0]);
    // Whether the decoder will add an entry after reading `prefix`: not for the first code
    // after a clear code, nor once the table is full.
    bool addsEntry = false;
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        const int k = static_cast<unsigned char>(pixels[i]);
        const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | std::uint32_t(k);
        if (const int code = table.find(key); code >= 0) {
            prefix = code;
            continue;
        }
        w.put(prefix, width);
        if (next < kMaxCodes) {
            table.insert(key, next);
            ++next;
            if (next > (1 << width) && width < 12) ++width;
            addsEntry = true;
        } else {
            // The table is full: start again, as every decoder expects after a clear code.
            w.put(clear, width);
            table.clear();
            next = end + 1;
            width = minCode + 1;
            addsEntry = false;
        }
        prefix = k;
    }
    w.put(prefix, width);
    if (addsEntry && next < kMaxCodes && next + 1 > (1 << width) && width < 12) ++width;
    w.put(end, width);
    w.finish();
}

void put16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

bool fits(int width, int height, const QList<std::uint32_t>& palette, const QByteArray& pixels)
{
    if (pixels.size() != qsizetype(width) * height) return false;
    for (const char c : pixels)
        if (static_cast<unsigned char>(c) >= palette.size()) return false;
    return true;
}

QByteArray write(const Animation& a, bool timed)
{
    if (a.width <= 0 || a.height <= 0 || a.width > 0xffff || a.height > 0xffff ||
        a.palette.isEmpty() || a.palette.size() > 256 || a.frames.isEmpty() || a.loopCount < -1 ||
        a.loopCount > 0xffff)
        return {};
    for (const Frame& f : a.frames)
        if (!fits(a.width, a.height, a.palette, f.pixels) || f.delayCs < 0 || f.delayCs > 0xffff)
            return {};
    int tableBits = 1;
    while ((1 << tableBits) < a.palette.size())
        ++tableBits;

    QByteArray out("GIF89a");
    put16(out, a.width);
    put16(out, a.height);
    out.append(static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const std::uint32_t rgb = i < a.palette.size() ? a.palette[i] : 0;
        out.append(static_cast<char>((rgb >> 16) & 0xff));
        out.append(static_cast<char>((rgb >> 8) & 0xff));
        out.append(static_cast<char>(rgb & 0xff));
    }
    if (a.loopCount >= 0) {
        out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        put16(out, a.loopCount);
        out.append('\0');
    }
    for (const Frame& f : a.frames) {
        if (timed) {
            out.append("\x21\xf9\x04\x00", 4); // no disposal, no transparency
            put16(out, f.delayCs);
            out.append('\0'); // transparent index, unused
            out.append('\0');
        }
        out.append(',');
        put16(out, 0);
        put16(out, 0);
        put16(out, a.width);
        put16(out, a.height);
        out.append('\0'); // no local table, not interlaced
        compress(out, f.pixels, qMax(2, tableBits));
    }
    out.append(';');
    return out;
}

} // namespace

QByteArray encode(const Picture& p)
{
    return write(Animation{p.width, p.height, p.palette, {Frame{p.pixels, 0}}, -1}, false);
}

QByteArray encode(const Animation& animation)
{
    return write(animation, true);
}

} // namespace gif
