// Hostile downloads against plain ones of the same size, each through the path the program
// takes, timed as CPU time of the interface thread (the loopback server runs on a thread of
// its own and is not counted):
//
// - pictures: do_image from the request to the picture in the image window (or the refusal in
//   the error box), for JPEGs that repeat one cheap scan over a picture of 8192 x 8192, for
//   plain JPEGs of noise padded to the same size, and for a plain JPEG of one colour at
//   8192 x 8192 (about as many bytes as the smallest bomb);
// - text: the earthquake bulletin from the forecast window's command to its text on show, for
//   4 MiB of byte 0x80 and for 4 MiB of ASCII.

#include "../window_bench_main.h"

#include "context/app_context.h"
#include "hostile_pictures.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "picture_files.h"
#include "platform/dialogs.h"
#include "reports/report_window.h"
#include "sample_fixture.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRandomGenerator>

namespace
{

constexpr qsizetype kSizes[] = {306 * 1024, 461 * 1024, net::THttpClient::kMaxFileBody};

// A genuine picture of noise, as large as fits in `bytes` (up to 8192 x 8192), padded after its
// end marker to exactly `bytes` like a reply the size rules accept.
QByteArray plainJpegOfSize(qsizetype bytes)
{
    auto noise = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        QRandomGenerator random(17);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                row[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
        return image;
    };
    const double perPixel = double(sample::encodeJpeg(noise(256, 256), 90).size()) / (256 * 256);
    const double side = std::min(8192.0, std::sqrt(double(bytes) * 0.9 / perPixel));
    QByteArray jpeg = sample::encodeJpeg(noise(int(side), int(side)), 90);
    jpeg.append(QByteArray(std::max<qsizetype>(0, bytes - jpeg.size()), '\0'));
    return jpeg;
}

QByteArray bulletin(char fill)
{
    const QByteArray line = QByteArray(78, fill) + "\r\n";
    return "<html><body><pre>\r\nCurrent Time: Sat Dec 12 10:30:00 UTC 2026\r\n\r\n" +
           line.repeated((4 << 20) / int(line.size())) +
           "</pre><p>Click on an earthquake below to see its map.</p>"
           "<p>Explanation of earthquake parameters.</p></body></html>";
}

struct Fixture {
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard{&dialogs};
    SampleBehindLoopback sample;
    context::AppContext ctx;
    QHash<QByteArray, QByteArray> bodies;

    Fixture()
    {
        for (const qsizetype size : kSizes) {
            bodies.insert("/bomb-" + QByteArray::number(size) + ".jpg",
                          hostile::scanBombJpeg(size));
            bodies.insert("/plain-" + QByteArray::number(size) + ".jpg", plainJpegOfSize(size));
        }
        QImage flat(8192, 8192, QImage::Format_RGB32);
        flat.fill(0xff3366cc);
        bodies.insert("/flat-0.jpg", sample::encodeJpeg(flat, 75));
        bodies.insert("/neis/bulletin/high.html", bulletin(char(0x80)));
        bodies.insert("/neis/bulletin/ascii.html", bulletin('x'));
        sample.server.setHandler([this](const QByteArray& target, const QByteArray&) {
            QByteArray path = target;
            if (path == "/neis/bulletin/bulletin.html") path = bulletinPath;
            const auto it = bodies.constFind(path);
            if (it != bodies.constEnd())
                return LoopbackHttpServer::Reply::ok(*it, true, "application/octet-stream");
            return LoopbackHttpServer::Reply::raw(sample.pages.respond(target));
        });
        ctx.state.loc_city = "Boston";
        ctx.state.loc_region = "MA";
        ctx.state.auto_fetch = true; // into the window without showing it, as the timers do
        auto& forecast = ctx.window<reports::TfrmForecast>();
        ctx.commands().add("report:ebw", [&forecast] { forecast.showReport("ebw"); });
    }
    QByteArray bulletinPath; // read on the server's thread between requests only
};

Fixture* fixture = nullptr;

void picture(benchmark::State& state, const char* kind)
{
    Fixture& f = *fixture;
    const QByteArray name = kind + QByteArray("-") + QByteArray::number(state.range(0)) + ".jpg";
    state.counters["bytes"] = double(f.bodies.value("/" + name).size());
    for (auto _ : state) {
        f.dialogs.log.clear();
        const QString file = QString::fromLatin1(name);
        const bool shown = imagery::do_image(f.ctx, {.url = f.sample.server.url("/" + file),
                                                     .title = QString(),
                                                     .file = file,
                                                     .target = imagery::windowTarget(f.ctx)})
                               .ok;
        imagery::delete_local_image(f.ctx);
        if (shown != (QByteArrayView(kind) != "bomb")) {
            state.SkipWithError(qPrintable(f.dialogs.log.join(" | ")));
            break;
        }
    }
}

void bulletinShown(benchmark::State& state, const char* path)
{
    Fixture& f = *fixture;
    f.bulletinPath = path;
    auto& w = f.ctx.window<reports::TfrmForecast>();
    for (auto _ : state) {
        // The window fetches when it becomes active, from the event loop.
        f.ctx.commands().run("report:ebw");
        QElapsedTimer waited;
        waited.start();
        while (!w.findChild<QPlainTextEdit*>("RichEdit1")
                    ->toPlainText()
                    .endsWith(QLatin1String("Thanks for using Skyglass...")) &&
               waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (w.findChild<QPlainTextEdit*>("RichEdit1")->toPlainText().size() < 4000000) {
            state.SkipWithError("bulletin not shown");
            break;
        }
        state.PauseTiming();
        w.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const qsizetype size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

BENCHMARK_CAPTURE(picture, bomb, "bomb")->Apply(sizes);
BENCHMARK_CAPTURE(picture, plain, "plain")->Apply(sizes);
BENCHMARK_CAPTURE(picture, flat, "flat")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(bulletinShown, high, "/neis/bulletin/high.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(bulletinShown, ascii, "/neis/bulletin/ascii.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    return runWindowBenchmarks<Fixture>(argc, argv, &fixture);
}
