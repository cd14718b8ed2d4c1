// GIF pictures as Skyglass shows them: the image window decodes the file's frames into its
// animation control, counts them and steps to the second one (as the wallpaper loop does), and
// the still picture reader takes the first frame.
//
// Input: the file's bytes.
//
// A picture the window accepts shows a frame within the size cap; a refusal always carries a
// message for the user; the frame on show is one of the file's. The window is real, on the
// offscreen platform.

#include "context/app_context.h"
#include "fuzz_check.h"
#include "imagery/image_window.h"
#include "imagery/picture_decoder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// Fontconfig, loaded for the window's fonts, keeps what it allocates on first use until the
// process ends, with no pointer left to it. Only this library is excused.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace
{
QTemporaryDir* home;
context::AppContext* ctx;
imagery::TfrmImage* window;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    home = new QTemporaryDir;
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(v, home->path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "skyglass-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    ctx = new context::AppContext;
    window = new imagery::TfrmImage(*ctx);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = home->filePath(QStringLiteral("loop.gif"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    window->showGifControl();
    try {
        window->loadGif(path);
        const int frames = window->frameCount();
        window->setCurrentFrame(2);
        const int shown = window->currentFrame();
        FUZZ_CHECK(shown >= 1 && (frames <= 0 || shown <= frames));
        const QImage picture = window->shownPicture();
        FUZZ_CHECK(qint64(picture.width()) * picture.height() <= imagery::kMaxPicturePixels);
        // The decoded frames, one delay each, stay within their bound (a first frame is kept
        // whatever its size under the picture cap).
        const imagery::Picture& gif = window->gif();
        FUZZ_CHECK(gif.frameCount() == frames && gif.delays.size() == gif.frames.size());
        qint64 pixels = 0;
        for (const QImage& frame : gif.frames)
            pixels += qint64(frame.width()) * frame.height();
        FUZZ_CHECK(frames == 1 || pixels <= imagery::kMaxAnimationPixels);
    } catch (const imagery::DecodeError& e) {
        FUZZ_CHECK(!e.message.isEmpty());
    }
    try {
        const QImage still = imagery::loadStillPicture(path);
        FUZZ_CHECK(!still.isNull());
        FUZZ_CHECK(qint64(still.width()) * still.height() <= imagery::kMaxPicturePixels);
    } catch (const imagery::DecodeError& e) {
        FUZZ_CHECK(!e.message.isEmpty());
    }
    return 0;
}
