#pragma once
// Picture files made from scratch for the sample service and for tests: GIF (still and
// animated, through the GIF writer of tools/gif-writer), JPEG through libjpeg-turbo, BMP
// through Qt; and our own artwork for the weather pictures, labelled with a few words in a
// small built-in pixel font (so no font or display is needed to draw them).

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace sample
{

struct GifFrame {
    QImage image;
    int delayCs = 50; // hundredths of a second before the next frame
};

// A GIF of one or more frames of the first frame's size, in a fixed 256-colour palette.
// `loop`: add the looping extension so viewers play it over and over.
QByteArray encodeGif(const QList<GifFrame>& frames, bool loop = false);
// A JPEG of `image` at `quality` (1-100).
QByteArray encodeJpeg(const QImage& image, int quality = 85);
QByteArray encodeBmp(const QImage& image);

// Our artwork, by theme.
enum class Art { Radar, Satellite, Contour, Cam, Solar, Plot };
// One picture of `theme`, varied by `seed` (for the sun, its hue in degrees), `step` moving the
// weather along (frames of a loop), with `title` and `stamp` written at the foot.
QImage drawArt(Art theme, quint32 seed, int step, const QSize& size, const QString& title,
               const QString& stamp);
// Writes `text` (letters shown in capitals) at (x, y) in the pixel font, `scale` pixels a dot.
void drawPixelText(QImage& image, int x, int y, const QString& text, QRgb colour, int scale = 1);

} // namespace sample
