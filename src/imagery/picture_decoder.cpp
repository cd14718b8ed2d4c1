#include "imagery/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace imagery
{

PictureType pictureTypeFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gif")) return PictureType::Gif;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return PictureType::Jpeg;
    if (suffix == QLatin1String("bmp")) return PictureType::Bmp;
    return PictureType::Unknown;
}

QString sizeLimitError(qint64 width, qint64 height)
{
    if (width > 0 && height > 0 && width * height <= kMaxPicturePixels) return {};
    return QStringLiteral("Picture too large: %1 x %2 pixels (at most 64 megapixels are shown)")
        .arg(width)
        .arg(height);
}

namespace
{

struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->text);
    std::longjmp(errors->jump, 1);
}

// Our own refusal, on the same path as libjpeg's errors. Formatted into the plain buffer: the
// long jump would skip the destructor of anything else.
[[noreturn]] void jpegRefuse(j_common_ptr cinfo, const char* format, int limit)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->text, sizeof errors->text, format, limit);
    std::longjmp(errors->jump, 1);
}

// Most warnings are not errors: a truncated download still shows what arrived, the decoder
// filling in the rest. A broken progression is: it is how a picture repeats its scans to make
// the decoder work for nothing.
void jpegWarning(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_BOGUS_PROGRESSION) jpegErrorExit(cinfo);
}

// Counts the scans and the coefficients they cover as libjpeg reaches each one, and stops a
// picture that goes past either bound before the scan's data is decoded.
struct JpegWork {
    jpeg_progress_mgr pub;
    int scan = 0;
    qint64 coefficients = 0;
    qint64 budget = 0;
};

void jpegScanMonitor(j_common_ptr common)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* work = reinterpret_cast<JpegWork*>(cinfo->progress);
    if (cinfo->input_scan_number == work->scan) return;
    work->scan = cinfo->input_scan_number;
    if (work->scan > kMaxJpegScans)
        jpegRefuse(common, "JPEG image is not valid: more than %d scans", kMaxJpegScans);
    const int band = cinfo->progressive_mode ? cinfo->Se - cinfo->Ss + 1 : DCTSIZE2;
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info* c = cinfo->cur_comp_info[i];
        work->coefficients += qint64(c->width_in_blocks) * c->height_in_blocks * band;
    }
    if (work->coefficients > work->budget)
        jpegRefuse(common,
                   "JPEG image is not valid: its scans cover the picture more than %d times",
                   kMaxJpegPasses);
}

// The coefficients of the whole picture, each counted once.
qint64 pictureCoefficients(j_decompress_ptr cinfo)
{
    qint64 total = 0;
    for (int i = 0; i < cinfo->num_components; ++i)
        total += qint64(cinfo->comp_info[i].width_in_blocks) *
                 cinfo->comp_info[i].height_in_blocks * DCTSIZE2;
    return total;
}

// Adobe CMYK (stored inverted) to RGB32.
void cmykRow(const JSAMPLE* in, QRgb* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// A picture buffer of many megabytes is faulted in 2 MiB at a time rather than 4 KiB: the page
// faults would otherwise cost a third as much as decoding the picture.
QImage newPicture(int width, int height)
{
    constexpr size_t kHuge = 2 * 1024 * 1024;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (bytes < 2 * kHuge) return QImage(width, height, QImage::Format_RGB32);
    void* buffer = std::aligned_alloc(kHuge, (bytes + kHuge - 1) / kHuge * kHuge);
    if (!buffer) return QImage();
    ::madvise(buffer, (bytes + kHuge - 1) / kHuge * kHuge, MADV_HUGEPAGE);
    return QImage(
        static_cast<uchar*>(buffer), width, height, qsizetype(width) * 4, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, buffer);
}

// The whole libjpeg conversation in one frame that holds nothing with a destructor, so the
// long jump of an error leaves nothing behind. Returns false with errors->text or sizeError set.
bool decodeInto(const unsigned char* data, unsigned long size, JpegErrors* errors, QImage* image,
                QString* sizeError)
{
    jpeg_decompress_struct cinfo;
    JpegWork work;
    cinfo.err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = jpegErrorExit;
    errors->pub.emit_message = jpegWarning;
    errors->text[0] = '\0';
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    *sizeError = sizeLimitError(cinfo.image_width, cinfo.image_height);
    if (!sizeError->isEmpty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg reads the Adobe marker itself; nothing is saved, so a file of a million markers
    // costs no memory.
    const bool adobeInverted = cinfo.saw_Adobe_marker;
    // RGB32 is B, G, R, 0xFF in memory: libjpeg-turbo writes that layout itself, filler included.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    work.pub.progress_monitor = jpegScanMonitor;
    work.scan = 0;
    work.coefficients = 0;
    work.budget = pictureCoefficients(&cinfo) * kMaxJpegPasses;
    cinfo.progress = &work.pub;
    jpeg_start_decompress(&cinfo);
    *image = newPicture(int(cinfo.output_width), int(cinfo.output_height));
    if (image->isNull()) {
        *sizeError = QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                         .arg(cinfo.output_width)
                         .arg(cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The rows are addressed from the picture's first byte: scanLine() would check the
    // picture's sharing again for every row.
    uchar* const pixels = image->bits();
    const size_t stride = size_t(image->bytesPerLine());
    if (cmyk) {
        JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                    JPOOL_IMAGE, cinfo.output_width * 4, 1);
        while (cinfo.output_scanline < cinfo.output_height) {
            QRgb* out = reinterpret_cast<QRgb*>(pixels + cinfo.output_scanline * stride);
            jpeg_read_scanlines(&cinfo, row, 1);
            cmykRow(row[0], out, cinfo.output_width, adobeInverted);
        }
    } else {
        // Straight into the picture's rows, several at a time.
        JSAMPROW rows[16];
        while (cinfo.output_scanline < cinfo.output_height) {
            const JDIMENSION first = cinfo.output_scanline;
            const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - first);
            for (JDIMENSION i = 0; i < n; ++i)
                rows[i] = pixels + (first + i) * stride;
            jpeg_read_scanlines(&cinfo, rows, n);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage decodeJpegData(const QByteArray& data)
{
    if (data.isEmpty()) throw DecodeError{QStringLiteral("Empty input file")};
    JpegErrors errors;
    QImage image;
    QString sizeError;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size()), &errors, &image, &sizeError))
        throw DecodeError{sizeError.isEmpty() ? QString::fromLocal8Bit(errors.text) : sizeError};
    return image;
}

QImage decodeJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DecodeError{
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString())};
    if (file.size() == 0) throw DecodeError{QStringLiteral("Empty input file")};
    // Mapped rather than read: a large picture is decoded straight from the page cache.
    if (uchar* mapped = file.map(0, file.size())) {
        JpegErrors errors;
        QImage image;
        QString sizeError;
        const bool ok = decodeInto(mapped, static_cast<unsigned long>(file.size()), &errors, &image,
                                   &sizeError);
        file.unmap(mapped);
        if (!ok)
            throw DecodeError{sizeError.isEmpty() ? QString::fromLocal8Bit(errors.text)
                                                  : sizeError};
        return image;
    }
    return decodeJpegData(file.readAll());
}

QImage decodeBmp(const QString& path)
{
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) throw DecodeError{QStringLiteral("Bitmap image is not valid")};
    if (const QString e = sizeLimitError(size.width(), size.height()); !e.isEmpty())
        throw DecodeError{e};
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 16);
    QImage image = reader.read();
    if (image.isNull()) throw DecodeError{QStringLiteral("Bitmap image is not valid")};
    return image;
}

QSize checkGif(const QString& path)
{
    // The logical screen the frames are drawn on: the reader allocates it whole.
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(10) : QByteArray();
    if (head.size() < 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        throw DecodeError{QStringLiteral("GIF image is not valid")};
    const int screenWidth = uchar(head[6]) | uchar(head[7]) << 8;
    const int screenHeight = uchar(head[8]) | uchar(head[9]) << 8;
    if (screenWidth > 0 && screenHeight > 0)
        if (const QString e = sizeLimitError(screenWidth, screenHeight); !e.isEmpty())
            throw DecodeError{e};
    QImageReader reader(path, "gif");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        throw DecodeError{QStringLiteral("GIF image is not valid")};
    if (const QString e = sizeLimitError(size.width(), size.height()); !e.isEmpty())
        throw DecodeError{e};
    return size;
}

void Picture::setCurrentFrame(int frame)
{
    if (frame >= 1 && frame <= frameCount()) current = frame - 1;
}

QImage Picture::shownImage() const
{
    if (isNull()) return QImage();
    // The image window holds its picture as a pixmap, premultiplied where it has transparency:
    // this is the picture it holds, a GIF frame then made opaque.
    const QImage held = QPixmap::fromImage(image()).toImage();
    return type == PictureType::Gif ? held.convertToFormat(QImage::Format_RGB32) : held;
}

Picture decodeGif(const QString& path, int maxFrames)
{
    checkGif(path);
    QImageReader reader(path, "gif");
    reader.setDecideFormatFromContent(false);
    Picture picture;
    picture.type = PictureType::Gif;
    qint64 pixels = 0;
    // A frame the reader does not offer is not read: a damaged frame ends the picture there,
    // as Qt's movies end it.
    while (picture.frameCount() < maxFrames && reader.canRead()) {
        QImage frame = reader.read();
        if (frame.isNull()) break;
        pixels += qint64(frame.width()) * frame.height();
        if (pixels > kMaxAnimationPixels && !picture.isNull()) break;
        picture.frames << std::move(frame);
        picture.delays << reader.nextImageDelay();
    }
    if (picture.isNull()) {
        const QString reason = reader.errorString();
        throw DecodeError{reason.isEmpty()
                              ? QStringLiteral("GIF image is not valid")
                              : QStringLiteral("GIF image is not valid (%1)").arg(reason)};
    }
    picture.loopCount = reader.loopCount();
    return picture;
}

Picture decodePicture(const QString& path)
{
    if (pictureTypeFor(path) == PictureType::Gif) return decodeGif(path);
    Picture picture;
    picture.frames << loadStillPicture(path);
    picture.type = pictureTypeFor(path);
    picture.delays << 0;
    return picture;
}

QImage loadStillPicture(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw DecodeError{
            QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path)};
    switch (pictureTypeFor(path)) {
    case PictureType::Jpeg:
        return decodeJpeg(path);
    case PictureType::Bmp:
        return decodeBmp(path);
    case PictureType::Gif: {
        checkGif(path);
        QImageReader reader(path, "gif");
        QImage first = reader.read();
        if (first.isNull()) throw DecodeError{QStringLiteral("GIF image is not valid")};
        return first;
    }
    case PictureType::Unknown:
        break;
    }
    throw DecodeError{
        QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(path).suffix())};
}

} // namespace imagery
