#include "gif_writer.h"

#include <QHash>

namespace gif
{

namespace
{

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
        m_block.append(b);
        if (m_block.size() == 255) flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty()) return;
        m_out.append(static_cast<char>(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }
    QByteArray& m_out;
    QByteArray m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

void put16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

QByteArray encode(const Picture& p)
{
    if (p.width <= 0 || p.height <= 0 || p.width > 0xffff || p.height > 0xffff ||
        p.palette.isEmpty() || p.palette.size() > 256 ||
        p.pixels.size() != qsizetype(p.width) * p.height)
        return {};
    int tableBits = 1;
    while ((1 << tableBits) < p.palette.size())
        ++tableBits;
    for (const char c : p.pixels)
        if (static_cast<unsigned char>(c) >= p.palette.size()) return {};

    QByteArray out("GIF89a");
    put16(out, p.width);
    put16(out, p.height);
    out.append(static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const std::uint32_t rgb = i < p.palette.size() ? p.palette[i] : 0;
        out.append(static_cast<char>((rgb >> 16) & 0xff));
        out.append(static_cast<char>((rgb >> 8) & 0xff));
        out.append(static_cast<char>(rgb & 0xff));
    }
    out.append(',');
    put16(out, 0);
    put16(out, 0);
    put16(out, p.width);
    put16(out, p.height);
    out.append('\0'); // no local table, not interlaced

    const int minCode = qMax(2, tableBits);
    out.append(static_cast<char>(minCode));
    const int clear = 1 << minCode;
    const int end = clear + 1;
    CodeWriter w(out);
    QHash<quint32, int> table; // (prefix code << 8 | next index) -> code
    int next = end + 1;
    int width = minCode + 1;
    w.put(clear, width);
    int prefix = static_cast<unsigned char>(p.pixels[0]);
    for (qsizetype i = 1; i < p.pixels.size(); ++i) {
        const int k = static_cast<unsigned char>(p.pixels[i]);
        const quint32 key = (static_cast<quint32>(prefix) << 8) | static_cast<quint32>(k);
        const auto it = table.constFind(key);
        if (it != table.constEnd()) {
            prefix = *it;
            continue;
        }
        w.put(prefix, width);
        if (next < 4096) {
            table.insert(key, next);
            if (next == (1 << width) && width < 12) ++width;
            ++next;
        } else {
            // The table is full: start again, as every decoder expects after a clear code.
            w.put(clear, width);
            table.clear();
            next = end + 1;
            width = minCode + 1;
        }
        prefix = k;
    }
    w.put(prefix, width);
    w.put(end, width);
    w.finish();
    out.append(';');
    return out;
}

} // namespace gif
