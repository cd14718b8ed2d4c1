#pragma once
// The one GIF89a writer for pictures we draw ourselves: the built-in backgrounds (made once by
// tools/backgrounds), the sample and live services' pictures (flags, maps, radar loops) and the
// pictures tests make. Qt reads GIF but cannot write it.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace gif
{

// A still picture.
struct Picture {
    int width = 0;
    int height = 0;
    QList<std::uint32_t> palette; // 0xRRGGBB, 1 to 256 entries
    QByteArray pixels;            // width * height palette indexes, row by row
};

// One frame of an animation: the whole picture area, and how long it stays.
struct Frame {
    QByteArray pixels; // width * height palette indexes, row by row
    int delayCs = 0;   // hundredths of a second before the next frame
};

// Frames of one size and one palette, each with its delay.
struct Animation {
    int width = 0;
    int height = 0;
    QList<std::uint32_t> palette; // 0xRRGGBB, 1 to 256 entries
    QList<Frame> frames;          // at least one
    // How often viewers play it over: 0 for ever, n that many times more; -1 leaves out the
    // looping extension, so it plays once.
    int loopCount = -1;
};

// The whole file: header, global colour table, one LZW-compressed image, trailer. Returns an
// empty array for a picture that does not hold together (size, palette or an index past it).
QByteArray encode(const Picture& picture);
// The same for an animation: each frame after a graphic control block that carries its delay.
QByteArray encode(const Animation& animation);

} // namespace gif
