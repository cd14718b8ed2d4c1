// An automatic wallpaper update as the timed refresh makes it, against the bundled sample
// service on 127.0.0.1: fetch of the 1024 x 768 JPEG, decoding into the hidden image window,
// conversion to the bitmap, installation in the data folder and the X11 root window backend.
// The reference is the irreducible part of that work done directly in the same run: a bare
// QTcpSocket GET of the same picture, libjpeg decoding of the bytes and the root window set
// from the decoded picture. Each iteration runs both, in alternating order; the figures are
// the medians. run.sh prints them.

#include "../window_bench_main.h"
#include "context/app_context.h"
#include "imagery/picture_decoder.h"
#include "imagery/wallpaper.h"
#include "net/endpoints.h"
#include "platform/desktop_wallpaper.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "sample_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

const QString kChoice = QStringLiteral("Europe Satellite Image");
const QByteArray kPath = "/graphics/satellite/europe.jpg";

struct Fixture {
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard{&dialogs};
    sample::SampleServiceThread service;
    context::AppContext ctx;

    Fixture()
    {
        net::Endpoints::instance().setAll(service.baseUrl());
        ctx.writeSetting("Settings", "AutoWallpaper", kChoice);
        ctx.writeSetting("Settings", "Wallpaperloc", "1");
    }
};

Fixture* g_fixture = nullptr;

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QByteArray bareGet(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return {};
    socket.write("GET " + kPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

// The irreducible work. Empty on success.
QString directUpdate(quint16 port)
{
    const QByteArray jpeg = bareGet(port);
    if (jpeg.isEmpty()) return QStringLiteral("bare GET failed");
    try {
        const QImage picture = imagery::decodeJpegData(jpeg);
        return platform::setRootWindowPicture(picture, platform::kCentre, 0, 0);
    } catch (const imagery::DecodeError& e) {
        return e.message;
    }
}

void BM_AutoWallpaperUpdate(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (the X11 backend is measured)");
        return;
    }
    if (imagery::auto_wallpaper(f.ctx) != imagery::WallpaperOutcome::Installed) { // warm-up
        state.SkipWithError(qPrintable("not installed: " + f.dialogs.log.join(" | ")));
        return;
    }
    const QSize picture = QImage(platform::dataDir() + "/skyglass.bmp").size();
    std::vector<double> full, direct;
    int round = 0;
    for (auto _ : state) {
        double fullMs = 0, directMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer t;
            t.start();
            if ((turn + round) % 2 == 0) {
                if (imagery::auto_wallpaper(f.ctx) != imagery::WallpaperOutcome::Installed) {
                    state.SkipWithError("an update failed");
                    return;
                }
                fullMs = msSince(t);
            } else {
                if (const QString error = directUpdate(f.service.port()); !error.isEmpty()) {
                    state.SkipWithError(qPrintable(error));
                    return;
                }
                directMs = msSince(t);
            }
        }
        ++round;
        full.push_back(fullMs);
        direct.push_back(directMs);
        state.SetIterationTime(fullMs / 1000);
    }
    state.counters["update_median_ms"] = median(full);
    state.counters["direct_median_ms"] = median(direct);
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
}
BENCHMARK(BM_AutoWallpaperUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

} // namespace

int main(int argc, char** argv)
{
    // The image window is never shown; the X11 backend talks to $DISPLAY itself.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SKYGLASS_WALLPAPER_BACKEND", "x11");
    return runWindowBenchmarks(argc, argv, &g_fixture);
}
