// A whole conditions fetch, as a preset click makes it, against the bundled sample service on
// 127.0.0.1: request, download, parse, derived values, labels, presets, caption and moon
// picture in the real main window (offscreen). The reference is a bare QTcpSocket GET of the
// same page from the same service, curl's share of the work. Each iteration runs both, in
// alternating order; the figures are the medians over the iterations. run.sh prints them.

#include "../window_bench_main.h"
#include "app/form1.h"
#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "sample_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

const QString kKey = QStringLiteral("Boston, MA");
const QByteArray kPath = "/US/MA/Boston.html";

struct Fixture {
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard{&dialogs};
    sample::SampleServiceThread service;
    context::AppContext ctx;
    std::unique_ptr<app::TForm1> form;

    Fixture()
    {
        net::Endpoints::instance().setAll(service.baseUrl());
        form = std::make_unique<app::TForm1>(ctx);
        form->show();
        // No start-up fetch or refresh while measuring.
        form->timer_startup->stop();
        form->Timer1->stop();
        QApplication::processEvents();
    }
};

// Made in main, after the application object, and gone before it.
Fixture* g_fixture = nullptr;

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// One preset-click fetch, request to labels. Empty on success, else what went wrong.
QString fetchToLabels(app::TForm1& form)
{
    const auto outcome = form.Get_the_Stats(kKey);
    if (outcome != conditions::RequestOutcome::Shown) return QStringLiteral("fetch failed");
    if (form.panel->lblTemp2->text().isEmpty()) return QStringLiteral("no temperature shown");
    return {};
}

// The same page with a bare socket: connect, send the request, read until the server closes.
qint64 bareGet(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return -1;
    socket.write("GET " + kPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    qint64 bytes = 0;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        bytes += socket.readAll().size();
    return bytes + socket.readAll().size();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_ConditionsFetchToLabels(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    if (const QString error = fetchToLabels(*f.form); !error.isEmpty()) { // warm-up
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString url = f.service.baseUrl() + QString::fromLatin1(kPath);
    std::vector<double> fetch, client, bare;
    int round = 0;
    for (auto _ : state) {
        double fetchMs = 0, clientMs = 0, bareMs = 0;
        for (int turn = 0; turn < 3; ++turn) {
            QElapsedTimer t;
            t.start();
            switch ((turn + round) % 3) {
            case 0:
                if (const QString error = fetchToLabels(*f.form); !error.isEmpty()) {
                    state.SkipWithError(qPrintable(error));
                    return;
                }
                fetchMs = msSince(t);
                break;
            case 1:
                f.form->ctx.client().Get(url);
                clientMs = msSince(t);
                break;
            default:
                if (bareGet(f.service.port()) <= 0) {
                    state.SkipWithError("bare GET failed");
                    return;
                }
                bareMs = msSince(t);
            }
        }
        ++round;
        fetch.push_back(fetchMs);
        client.push_back(clientMs);
        bare.push_back(bareMs);
        state.SetIterationTime(fetchMs / 1000);
    }
    const double fetchMedian = median(fetch), bareMedian = median(bare);
    state.counters["fetch_median_ms"] = fetchMedian;
    state.counters["client_get_median_ms"] = median(client);
    state.counters["bare_get_median_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? fetchMedian / bareMedian : 0;
}
BENCHMARK(BM_ConditionsFetchToLabels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(101);

} // namespace

int main(int argc, char** argv)
{
    // The real window paints on the display, offscreen where there is none.
    return runWindowBenchmarks(argc, argv, &g_fixture);
}
