// BMP decoding as the image window and the wallpaper call it: a downloaded file named ".bmp"
// in, a picture or a DecodeError out.
//
// Input: the file's bytes.
//
// A decoded picture is never empty and stays within the size cap; a refusal always carries a
// message for the user.

#include "fuzz_check.h"
#include "imagery/picture_decoder.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("usercam.BMP"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    try {
        const QImage image = imagery::loadStillPicture(path);
        FUZZ_CHECK(!image.isNull());
        FUZZ_CHECK(qint64(image.width()) * image.height() <= imagery::kMaxPicturePixels);
    } catch (const imagery::DecodeError& e) {
        FUZZ_CHECK(!e.message.isEmpty());
    }
    return 0;
}
