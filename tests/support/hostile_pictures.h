#pragma once
// Pictures a hostile server could send, written marker by marker so tests, benchmarks and fuzz
// seeds make them on the spot without an encoder.
//
// The scan bomb is a progressive JPEG that declares a large picture and then repeats one scan
// that costs a few bytes but makes the decoder visit every block of the picture: the first AC
// scan of the only component, all of its blocks skipped by end-of-band runs. Repeating a first
// scan with no point transform is not a broken progression to libjpeg, so only a limit on the
// scans or on the decoding work stops it.

#include <QByteArray>

#include <algorithm>
#include <cstdint>

namespace hostile
{

namespace detail
{

inline void marker(QByteArray& out, uint8_t code, const QByteArray& body)
{
    out += char(0xFF);
    out += char(code);
    const int length = int(body.size()) + 2;
    out += char(length >> 8);
    out += char(length & 0xFF);
    out += body;
}

// Entropy-coded bits, most significant first, with a zero byte stuffed after each 0xFF and
// the last byte padded with ones.
class BitWriter
{
public:
    void put(uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = uint8_t(m_byte << 1 | ((bits >> i) & 1));
            if (++m_used == 8) flush();
        }
    }
    QByteArray finish()
    {
        if (m_used > 0) put(0xFF, 8 - m_used);
        return m_out;
    }

private:
    void flush()
    {
        m_out += char(m_byte);
        if (m_byte == 0xFF) m_out += char(0);
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_out;
    uint8_t m_byte = 0;
    int m_used = 0;
};

} // namespace detail

// The scan that the bomb repeats: an SOS header and its data, which skips `blocks` blocks with
// the longest end-of-band runs the code allows (2^14 + 16383 blocks for 15 bits each).
// `ss`..`se` is the band of coefficients; `ah` and `al` set the successive approximation:
// (0, 0) a first scan, (0, 1) a first scan of all but the lowest bit, (1, 0) the refinement of
// that bit.
inline QByteArray cheapAcScan(int64_t blocks, int ah = 0, int al = 0, int ss = 1, int se = 63)
{
    QByteArray sos;
    sos += char(1);    // one component in the scan
    sos += char(1);    // component 1
    sos += char(0x00); // DC table 0, AC table 0
    sos += char(ss);
    sos += char(se);
    sos += char(ah << 4 | al);
    QByteArray out;
    detail::marker(out, 0xDA, sos);
    detail::BitWriter bits;
    // The last run may reach past the scan's end; the decoder drops what is left of it.
    constexpr int64_t kLongestRun = (1 << 14) + 16383;
    for (int64_t left = blocks; left > 0; left -= kLongestRun) {
        bits.put(0, 1); // the only code of the AC table: EOB14
        bits.put(16383, 14);
    }
    out += bits.finish();
    return out;
}

// Everything before the first scan: a greyscale progressive picture of `width` x `height`, a
// flat quantisation table, and Huffman tables of one code each (DC category 0, AC EOB14).
inline QByteArray progressiveHeader(int width, int height)
{
    QByteArray out("\xFF\xD8", 2);
    QByteArray dqt(1, char(0));
    dqt += QByteArray(64, char(1));
    detail::marker(out, 0xDB, dqt);
    QByteArray sof;
    sof += char(8);
    sof += char(height >> 8);
    sof += char(height & 0xFF);
    sof += char(width >> 8);
    sof += char(width & 0xFF);
    sof += char(1);    // one component
    sof += char(1);    // its id
    sof += char(0x11); // no subsampling
    sof += char(0);    // quantisation table 0
    detail::marker(out, 0xC2, sof);
    auto table = [](uint8_t classAndId, uint8_t symbol) {
        QByteArray t(1, char(classAndId));
        QByteArray counts(16, char(0));
        counts[0] = 1; // one code of length 1
        t += counts;
        t += char(symbol);
        return t;
    };
    detail::marker(out, 0xC4, table(0x00, 0x00) + table(0x10, 0xE0));
    // The DC scan: every block's DC difference is category 0, one bit each; left without data
    // the decoder takes zeros, which is the same picture at a fraction of the bytes.
    QByteArray dc;
    dc += char(1);
    dc += char(1);
    dc += char(0x00);
    dc += char(0);
    dc += char(0);
    dc += char(0);
    detail::marker(out, 0xDA, dc);
    return out;
}

// A scan bomb of about `bytes` bytes (at least one repeated scan) over a picture of `width` x
// `height`, ended by EOI.
inline QByteArray scanBombJpeg(qsizetype bytes, int width = 8192, int height = 8192)
{
    QByteArray out = progressiveHeader(width, height);
    const int64_t blocks = int64_t((width + 7) / 8) * ((height + 7) / 8);
    const QByteArray scan = cheapAcScan(blocks);
    do
        out += scan;
    while (out.size() + scan.size() + 2 <= bytes);
    out += "\xFF\xD9";
    return out;
}

// The same with pairs of a first scan and its refinement, each a valid progression: every
// refinement makes the decoder look at all 63 coefficients of every block.
inline QByteArray refiningScanBombJpeg(qsizetype bytes, int width = 8192, int height = 8192)
{
    QByteArray out = progressiveHeader(width, height);
    const int64_t blocks = int64_t((width + 7) / 8) * ((height + 7) / 8);
    const QByteArray pair = cheapAcScan(blocks, 0, 1) + cheapAcScan(blocks, 1, 0);
    do
        out += pair;
    while (out.size() + pair.size() + 2 <= bytes);
    out += "\xFF\xD9";
    return out;
}

} // namespace hostile
