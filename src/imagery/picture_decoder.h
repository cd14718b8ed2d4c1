#pragma once
// Picture decoding for the image window, printing, the wallpaper bitmap and the terminal modes.
// JPEG goes through libjpeg-turbo directly (its own error texts are what the user sees), BMP and
// GIF (also animated) through Qt's readers. The decoder is chosen by the local file name's
// extension, letter case ignored. A decoded picture is a value, Picture, that the image window
// shows and the wallpaper and terminal modes use as it is.

#include <QImage>
#include <QList>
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

// The frames of an animation are kept decoded, each the size of the whole picture. A loop whose
// frames together go past this many pixels keeps the frames before the one that crosses it.
constexpr qint64 kMaxAnimationPixels = kMaxPicturePixels;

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

// A decoded picture: one frame for JPEG and BMP, every frame of a GIF with the time each one
// stays, and the frame on show.
struct Picture {
    PictureType type = PictureType::Unknown;
    QList<QImage> frames;
    QList<int> delays; // milliseconds each frame stays before the next, one for each frame
    int current = 0;   // the frame on show, counted from 0
    // How often an animation plays over after its first time, as Qt's readers give it: 0 plays
    // once, -1 for ever.
    int loopCount = 0;

    bool isNull() const { return frames.isEmpty(); }
    int frameCount() const { return int(frames.size()); }
    // The frame on show and its size; null when there is no picture.
    QImage image() const { return isNull() ? QImage() : frames[current]; }
    QSize size() const { return image().size(); }
    // Frames are numbered from 1; a picture with fewer frames keeps its frame.
    void setCurrentFrame(int frame);
    // The frame on show as the image window shows it, and as the wallpaper and the terminal mode
    // take it: a GIF frame in RGB32, a still picture as the screen's pixel format holds it.
    QImage shownImage() const;
};

// Decodes a JPEG file or JPEG bytes into an RGB32 image. Raises DecodeError.
QImage decodeJpeg(const QString& path);
QImage decodeJpegData(const QByteArray& data);
// Decodes a BMP file. Raises DecodeError.
QImage decodeBmp(const QString& path);
// Checks that a GIF file can be opened and declares a size within the limit; returns that
// size. Raises DecodeError.
QSize checkGif(const QString& path);
// Decodes every frame of a GIF file (at most `maxFrames`), with their delays and the loop count.
// Raises DecodeError, also for a file with no frame that can be read.
Picture decodeGif(const QString& path, int maxFrames = 1 << 30);
// Any picture by the extension of `path`: a GIF with all its frames, JPEG and BMP as one frame.
// Raises DecodeError, also for an extension that names no picture type this program reads.
Picture decodePicture(const QString& path);
// A still picture (JPEG or BMP) by the extension of `path`. Raises DecodeError, also for an
// extension that names no picture type this program reads.
QImage loadStillPicture(const QString& path);

} // namespace imagery
