// gif_cpu SECONDS: shows a looping 12-frame radar GIF in the image window and prints the
// process's CPU use while it plays, then the same window with the animation off, each as a
// percentage of one core over SECONDS of wall time:
//   playing<TAB>P
//   still<TAB>S

#include "context/app_context.h"
#include "imagery/image_window.h"
#include "picture_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace
{
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Percentage of one core spent while the event loop runs for `ms`.
double measure(int ms)
{
    QElapsedTimer wall;
    wall.start();
    const double start = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (cpuSeconds() - start) / (double(wall.nsecsElapsed()) / 1e9);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));

    // A 12-hour loop as the radar servers publish it: 640 x 480, a frame every half second.
    QList<sample::GifFrame> frames;
    for (int step = 0; step < 12; ++step)
        frames << sample::GifFrame{sample::drawArt(sample::Art::Radar, 99, step * 3,
                                                   QSize(640, 480), "US Radar loop",
                                                   QString::number(step)),
                                   50};
    const QString path = dir.filePath("loop.gif");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(sample::encodeGif(frames, true));
    file.close();

    context::AppContext ctx;
    imagery::TfrmImage window(ctx);
    window.showGifControl();
    window.setAnimate(true);
    window.loadGif(path);
    window.fitPictureArea(window.gifSize());
    window.show();
    measure(1000); // settle: first paints, fonts
    const double playing = measure(seconds * 1000);
    window.setAnimate(false);
    const double still = measure(seconds * 1000);
    std::printf("playing\t%.3f\nstill\t%.3f\n", playing, still);
    return 0;
}
