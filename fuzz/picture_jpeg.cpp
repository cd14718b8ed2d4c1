// JPEG decoding as the image window, printing and the wallpaper call it: downloaded bytes in, a
// picture or a DecodeError out.
//
// Input: the picture's bytes.
//
// A decoded picture is never empty, stays within the size cap and comes in the one format the
// windows draw; a refusal always carries a message for the user. The fuzzer's time-out stands for
// the decoding-work bound: a few kilobytes must never keep the decoder busy for seconds.

#include "fuzz_check.h"
#include "imagery/picture_decoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QImage image = imagery::decodeJpegData(bytes);
        FUZZ_CHECK(!image.isNull());
        FUZZ_CHECK(qint64(image.width()) * image.height() <= imagery::kMaxPicturePixels);
        FUZZ_CHECK(image.format() == QImage::Format_RGB32);
    } catch (const imagery::DecodeError& e) {
        FUZZ_CHECK(!e.message.isEmpty());
    }
    return 0;
}
