#pragma once
// Shared by the desktop wallpaper tests: a small picture whose quarters have four colours, so
// a pixel read back from the desktop tells which part of the picture lies there.

#include <QColor>
#include <QImage>
#include <QString>

inline const QColor kTopLeft(255, 0, 0), kTopRight(0, 255, 0), kBottomLeft(0, 0, 255),
    kBottomRight(255, 255, 0);

// A 100 x 50 picture in four quarters of 50 x 25.
inline QImage quarteredPicture(int w = 100, int h = 50)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y,
                              y < h / 2 ? (x < w / 2 ? kTopLeft : kTopRight)
                                        : (x < w / 2 ? kBottomLeft : kBottomRight));
    return img;
}
