// Download figures of THttpClient against curl fetching the same URL from the same loopback
// server, plus the CPU an idle wait costs and how late a 10 ms GUI-thread timer gets during a
// large download. The machine may be shared, so each repetition runs THttpClient and curl
// back to back (in alternating order) and reports their ratio; the medians over the
// repetitions are the figures. scripts/bench-net.sh runs it and prints a summary.

#include "loopback_http_server.h"
#include "net/http_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

using net::THttpClient;
using Reply = LoopbackHttpServer::Reply;

namespace
{

constexpr qint64 kFileBytes = 200'000'000;
constexpr qint64 kMemoryBytes = 50'000'000;
constexpr int kRepetitions = 9;

void addRoutes(LoopbackHttpServer& server)
{
    server.on("/file.bin", Reply::generated(kFileBytes));
    server.on("/memory.bin", Reply::generated(kMemoryBytes));
    server.on("/silent", Reply::silence());
}

// The server runs in a process of its own (this program with --serve), so the client under
// test and curl share the machine with it in the same way.
struct Fixture {
    QProcess process;
    quint16 port = 0;
    QTemporaryDir dir;
    Fixture()
    {
        process.start(QCoreApplication::applicationFilePath(), {"--serve"});
        process.waitForReadyRead(10000);
        port = process.readLine().trimmed().toUShort();
    }
    ~Fixture()
    {
        process.kill();
        process.waitForFinished();
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(port) + path;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// curl's own transfer time, so its process start-up is not counted against it.
double curlSeconds(const QString& url, const QString& output)
{
    QProcess curl;
    curl.start("curl", {"-s", "-o", output, "-w", "%{time_total}", url});
    curl.waitForFinished(-1);
    if (output != QLatin1String("/dev/null")) QFile::remove(output);
    return curl.readAllStandardOutput().toDouble();
}

double skyglassSeconds(THttpClient& client, const QString& url, qint64 bytes, bool& ok)
{
    QElapsedTimer t;
    t.start();
    client.Get(url);
    const double seconds = t.nsecsElapsed() / 1e9;
    ok = client.BytesReceived == bytes;
    return seconds;
}

// One repetition: THttpClient and curl fetch the same body; the iteration time is
// THttpClient's, the counters hold both throughputs and their ratio.
void versusCurl(benchmark::State& state, bool toFile, const QString& curlOutput)
{
    Fixture& f = fixture();
    const qint64 bytes = toFile ? kFileBytes : kMemoryBytes;
    const QString url = f.url(toFile ? "/file.bin" : "/memory.bin");
    static int turn = 0;
    for (auto _ : state) {
        THttpClient client;
        client.InputFileMode = toFile;
        client.setBodyFile(f.dir.filePath("skyglass.bin"));
        bool ok = true;
        double ours = 0, theirs = 0;
        if (turn++ % 2 == 0) {
            ours = skyglassSeconds(client, url, bytes, ok);
            theirs = curlSeconds(url, curlOutput);
        } else {
            theirs = curlSeconds(url, curlOutput);
            ours = skyglassSeconds(client, url, bytes, ok);
        }
        if (!ok || theirs <= 0) state.SkipWithError("incomplete transfer");
        state.SetIterationTime(ours);
        state.counters["skyglass_MBps"] = bytes / ours / 1e6;
        state.counters["curl_MBps"] = bytes / theirs / 1e6;
        state.counters["ratio"] = theirs / ours;
        QFile::remove(f.dir.filePath("skyglass.bin"));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_File200MB(benchmark::State& s)
{
    versusCurl(s, true, fixture().dir.filePath("curl.bin"));
}
// curl has no "into memory": /dev/null drops the bytes; /dev/shm keeps them in fresh pages of
// memory as Body does.
void BM_Memory50MB_CurlToNull(benchmark::State& s)
{
    versusCurl(s, false, "/dev/null");
}
void BM_Memory50MB_CurlToShm(benchmark::State& s)
{
    versusCurl(s, false, "/dev/shm/skyglass-bench-curl.bin");
}

// A Get held by a server that never answers, aborted after 5 s: CPU time used meanwhile.
void BM_SilentWait5s(benchmark::State& state)
{
    Fixture& f = fixture();
    THttpClient client;
    for (auto _ : state) {
        QTimer::singleShot(5000, &client, [&] { client.Abort(); });
        const double before = processCpuMs();
        QElapsedTimer t;
        t.start();
        try {
            client.Get(f.url("/silent"));
        } catch (const net::HttpError&) {
        }
        const double cpu = processCpuMs() - before;
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["cpu_ms"] = cpu;
        state.counters["cpu_percent"] = 100.0 * cpu / (t.nsecsElapsed() / 1e6);
    }
}

// A 10 ms timer on the calling (GUI) thread during a 200 MB download: the longest gap.
void BM_TimerGapDuring200MB(benchmark::State& state)
{
    Fixture& f = fixture();
    THttpClient client;
    client.InputFileMode = true;
    client.setBodyFile(f.dir.filePath("gap.bin"));
    for (auto _ : state) {
        QTimer tick;
        tick.setInterval(10);
        tick.setTimerType(Qt::PreciseTimer);
        QElapsedTimer since;
        qint64 longest = 0;
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (since.isValid()) longest = qMax(longest, since.nsecsElapsed());
            since.start();
            ++ticks;
        });
        tick.start();
        QElapsedTimer t;
        t.start();
        client.Get(f.url("/file.bin"));
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["longest_gap_ms"] = longest / 1e6;
        state.counters["ticks"] = ticks;
        QFile::remove(f.dir.filePath("gap.bin"));
    }
}

} // namespace

#define SKYGLASS_BENCH_NET(fn, reps)                                                               \
    BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(reps)
SKYGLASS_BENCH_NET(BM_File200MB, kRepetitions);
SKYGLASS_BENCH_NET(BM_Memory50MB_CurlToNull, kRepetitions);
SKYGLASS_BENCH_NET(BM_Memory50MB_CurlToShm, kRepetitions);
SKYGLASS_BENCH_NET(BM_SilentWait5s, 3);
SKYGLASS_BENCH_NET(BM_TimerGapDuring200MB, 5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--serve") {
        LoopbackHttpServer server;
        addRoutes(server);
        std::printf("%u\n", unsigned(server.port()));
        std::fflush(stdout);
        return app.exec();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
