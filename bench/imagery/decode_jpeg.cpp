// decode_jpeg FILE: decodes FILE the way the image window does and exits (0 on success).
// decode_jpeg --make FILE: writes the 4000 x 3000 test picture (our satellite artwork with fine
// grain, so it compresses like a photograph rather than a flat drawing).

#include "imagery/picture_decoder.h"
#include "picture_files.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--make") {
        QImage art = sample::drawArt(sample::Art::Satellite, 7, 0, QSize(4000, 3000), "Benchmark", "00:00");
        quint32 x = 12345;
        for (int y = 0; y < art.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(art.scanLine(y));
            for (int i = 0; i < art.width(); ++i) {
                x = x * 1664525u + 1013904223u;
                const int n = int(x >> 28) - 8;
                const QRgb c = row[i];
                row[i] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
            }
        }
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(sample::encodeJpeg(art, 90));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_jpeg FILE | decode_jpeg --make FILE\n");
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
