// make_bench_pictures FILE: writes the 4000 x 3000 JPEG the decoding benchmark reads: our
// satellite artwork with fine grain, so it compresses like a photograph rather than a drawing.

#include "picture_files.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_pictures FILE\n");
        return 64;
    }
    QImage art =
        sample::drawArt(sample::Art::Satellite, 7, 0, QSize(4000, 3000), "Benchmark", "00:00");
    quint32 x = 12345;
    for (int y = 0; y < art.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(art.scanLine(y));
        for (int i = 0; i < art.width(); ++i) {
            x = x * 1664525u + 1013904223u;
            const int n = int(x >> 28) - 8;
            const QRgb c = row[i];
            row[i] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                          qBound(0, qBlue(c) + n, 255));
        }
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(sample::encodeJpeg(art, 90));
    return 0;
}
