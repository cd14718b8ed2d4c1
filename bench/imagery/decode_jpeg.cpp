// decode_jpeg FILE: decodes FILE the way the image window does and exits (0 on success).

#include "imagery/picture_decoder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_jpeg FILE\n");
        return 64;
    }
    try {
        const QImage picture = imagery::decodeJpeg(QString::fromLocal8Bit(argv[1]));
        return picture.width() > 0 ? 0 : 1;
    } catch (const imagery::DecodeError& e) {
        std::fprintf(stderr, "%s\n", e.message.toLocal8Bit().constData());
        return 1;
    }
}
