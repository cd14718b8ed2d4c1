#pragma once
// A small GIF89a writer for pictures we draw ourselves: the built-in backgrounds (made once by
// tools/backgrounds) and the sample service's flags and maps. Qt reads GIF but cannot write it.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace gif
{

struct Picture {
    int width = 0;
    int height = 0;
    QList<std::uint32_t> palette; // 0xRRGGBB, 1 to 256 entries
    QByteArray pixels;            // width * height palette indexes, row by row
};

// The whole file: header, global colour table, one LZW-compressed image, trailer. Returns an
// empty array for a picture that does not hold together (size, palette or an index past it).
QByteArray encode(const Picture& picture);

} // namespace gif
