#pragma once
// Picture decoding for the image window, printing and the wallpaper bitmap. JPEG goes through
// libjpeg-turbo directly (its own error texts are what the user sees), BMP through Qt's reader,
// GIF (also animated) through QMovie in the image window. The decoder is chosen by the local
// file name's extension, letter case ignored.

#include <QImage>
#include <QString>

namespace imagery
{

// No genuine weather picture comes near this size. A picture that declares more is refused
// before any pixel memory is taken, so a hostile file cannot exhaust memory.
constexpr qint64 kMaxPicturePixels = 64ll * 1024 * 1024;

// A progressive JPEG is sent in scans, each refining some coefficients of the picture; a
// genuine one has a few dozen scans at most and covers each coefficient a few times. A picture
// beyond either bound is refused before the scan that crosses it is decoded: repeated scans
// cost a few bytes each but make the decoder go over the whole picture every time.
constexpr int kMaxJpegScans = 100;
constexpr int kMaxJpegPasses = 8;

enum class PictureType { Gif, Jpeg, Bmp, Unknown };

// By extension: ".gif" GIF, ".jpg"/".jpeg" JPEG, ".bmp" bitmap, letter case ignored.
PictureType pictureTypeFor(const QString& fileName);

// Raised when a picture cannot be decoded; the message is the text the user sees.
struct DecodeError {
    QString message;
};

// The error for a picture that declares `width` x `height` beyond kMaxPicturePixels; empty
// when the size is within the limit.
QString sizeLimitError(qint64 width, qint64 height);

// Decodes a JPEG file or JPEG bytes into an RGB32 image. Raises DecodeError.
QImage decodeJpeg(const QString& path);
QImage decodeJpegData(const QByteArray& data);
// Decodes a BMP file. Raises DecodeError.
QImage decodeBmp(const QString& path);
// Checks that a GIF file can be opened and declares a size within the limit; returns that
// size. Raises DecodeError.
QSize checkGif(const QString& path);
// A still picture (JPEG or BMP) by the extension of `path`. Raises DecodeError, also for an
// extension that names no picture type this program reads.
QImage loadStillPicture(const QString& path);

} // namespace imagery
