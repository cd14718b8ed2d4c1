// The country browser's Go for the largest page the sample service has (the 1 MiB "World"
// page), as the user sees it: flag and map downloads, the page download into its file, the
// picture tags switched off, the page shown and painted in the HTML view (offscreen), the files
// removed. References from the same run: a bare QTcpSocket GET of the same page (the network
// share alone) and a plain QTextBrowser given the same page text and painted (the toolkit's
// share alone). Each iteration runs all three in turn; the figures are medians. Then hostile
// pages against plain pages of the same size. run.sh prints them.

#include "../window_bench_main.h"
#include "context/app_context.h"
#include "net/endpoints.h"
#include "platform/dialogs.h"
#include "reference/html_view.h"
#include "reference/web_form.h"
#include "sample_service.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace
{

const QByteArray kPath = "/cia/publications/factbook/xx.html";

struct Fixture {
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard{&dialogs};
    sample::SampleServiceThread service;
    context::AppContext ctx;
    reference::TfrmWeb* web = nullptr;
    QTextBrowser plain;

    Fixture()
    {
        net::Endpoints::instance().setAll(service.baseUrl());
        ctx.state.web_mode = "ci";
        web = &ctx.window<reference::TfrmWeb>();
        web->resize(646, 448);
        web->findChild<QComboBox*>("cboChoose")->addItem("xx,World");
        web->findChild<QComboBox*>("cboChoose")->setCurrentIndex(0);
        plain.resize(634, 294);
    }
};

Fixture* g_fixture = nullptr;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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

// Go, until the view has painted the page. Empty on success, else what went wrong.
QString showWorld(reference::TfrmWeb& w)
{
    w.btnGoClick();
    w.findChild<reference::THtmlView*>("HtmlView1")->viewport()->repaint();
    if (w.findChild<QLabel*>("StatusBar1")->text() != QLatin1String("Document Done..."))
        return "Go did not finish: " + w.findChild<QLabel*>("StatusBar1")->text();
    if (w.findChild<reference::THtmlView*>("HtmlView1")->document()->characterCount() < 100000)
        return QStringLiteral("page not shown");
    return {};
}

// Between two timed turns, untimed: both views lay the rest of their page out, and what the
// event loop holds runs. A view lays out what is off the screen in the background, in the next
// turns of the event loop; without this, the Go that follows pays for it while it waits for
// the network, and the plain view, which never waits, does not.
void settle(Fixture& f)
{
    f.plain.document()->size();
    f.web->findChild<reference::THtmlView*>("HtmlView1")->document()->size();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QByteArray bareGet(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return {};
    socket.write("GET " + kPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray bytes;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        bytes += socket.readAll();
    return bytes + socket.readAll();
}

void BM_CountryPageShown(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    if (const QString error = showWorld(*f.web); !error.isEmpty()) { // warm-up
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QByteArray reply = bareGet(f.service.port());
    const QString page = QString::fromLatin1(reply.mid(reply.indexOf("\r\n\r\n") + 4));
    std::vector<double> go, bare, plain, goCpu, plainCpu;
    int round = 0;
    for (auto _ : state) {
        double goMs = 0, bareMs = 0, plainMs = 0, goCpuMs = 0, plainCpuMs = 0;
        for (int turn = 0; turn < 3; ++turn) {
            QElapsedTimer t;
            t.start();
            const double cpuStart = cpuMs();
            switch ((turn + round) % 3) {
            case 0:
                if (const QString error = showWorld(*f.web); !error.isEmpty()) {
                    state.SkipWithError(qPrintable(error));
                    return;
                }
                goMs = msSince(t);
                goCpuMs = cpuMs() - cpuStart;
                break;
            case 1:
                if (bareGet(f.service.port()).size() < 1024 * 1024) {
                    state.SkipWithError("bare GET failed");
                    return;
                }
                bareMs = msSince(t);
                break;
            default:
                f.plain.setHtml(page);
                f.plain.viewport()->repaint();
                plainMs = msSince(t);
                plainCpuMs = cpuMs() - cpuStart;
            }
            settle(f);
        }
        ++round;
        go.push_back(goMs);
        bare.push_back(bareMs);
        plain.push_back(plainMs);
        goCpu.push_back(goCpuMs);
        plainCpu.push_back(plainCpuMs);
        state.SetIterationTime(goMs / 1000);
    }
    state.counters["page_bytes"] = page.size();
    state.counters["go_median_ms"] = median(go);
    state.counters["bare_get_median_ms"] = median(bare);
    state.counters["plain_view_median_ms"] = median(plain);
    // CPU time of the thread that shows the page (the sample service runs on another): what
    // the page costs the interface, whatever else the machine is doing.
    state.counters["go_cpu_median_ms"] = median(goCpu);
    state.counters["plain_view_cpu_median_ms"] = median(plainCpu);
}
BENCHMARK(BM_CountryPageShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

// Hostile pages against plain paragraphs of the same size, each taken the whole way a
// downloaded page goes: read from its file, written out again as safe HTML (or refused), shown
// in the HTML view, laid out to its end and painted. Each iteration shows both in turn; the
// figures are medians.
QByteArray nestedTables(int levels)
{
    return "<html><body>" + QByteArray("<table><tr><td>").repeated(levels) + "deepest cell" +
           QByteArray("</td></tr></table>").repeated(levels) + "</body></html>";
}
// Formatting elements the parser reopens in every new paragraph.
QByteArray reopenedFormatting(int count)
{
    QByteArray page = "<p>";
    for (int i = 0; i < count; ++i)
        page += "<b id=" + QByteArray::number(i) + ">";
    return page + "</p>" + QByteArray("<p>x</p>").repeated(count);
}
// End tags that make the parser search a deep stack of open elements.
QByteArray deepStackSearched(int count)
{
    return QByteArray("<div>").repeated(count) + QByteArray("</li>").repeated(count);
}
QByteArray plainOfSize(qsizetype size)
{
    QByteArray page = "<html><body>";
    while (page.size() < size - 40)
        page += "<p>Plain paragraph of an ordinary page.</p>\n";
    return page + "</body></html>";
}

struct HostilePage {
    const char* name;
    QByteArray page;
    const char* shown; // text the view shows for it
};
const HostilePage& hostilePage(int index)
{
    static const HostilePage pages[] = {
        {"3000 nested tables", nestedTables(3000), "deepest cell"},
        {"300 nested tables", nestedTables(300), "deepest cell"},
        {"3000 formatting elements reopened in 3000 paragraphs", reopenedFormatting(3000),
         "too complex"},
        {"40000 nested divisions, then 40000 stray end tags", deepStackSearched(40000),
         "too complex"},
    };
    return pages[index];
}

// Shows the file and lays the whole document out and paints it; the CPU time it took, in ms
// (what a page costs, whatever else the machine is doing).
double showWholePage(reference::THtmlView& view, const QString& file)
{
    const double start = cpuMs();
    view.LoadFromFile(file);
    view.document()->size(); // the layout to the end, not only what is on the screen
    view.viewport()->repaint();
    const double ms = cpuMs() - start;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_HostilePageShown(benchmark::State& state)
{
    const HostilePage& h = hostilePage(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QByteArray plain = plainOfSize(h.page.size());
    const QString hostileFile = dir.filePath("hostile.html"),
                  plainFile = dir.filePath("plain.html");
    for (const auto& [file, bytes] :
         {std::pair{hostileFile, h.page}, std::pair{plainFile, plain}}) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the pages");
            return;
        }
    }
    reference::THtmlView view;
    view.resize(634, 294);
    view.show();
    showWholePage(view, hostileFile); // warm-up
    if (!view.toPlainText().contains(QLatin1String(h.shown))) {
        state.SkipWithError("the hostile page was not shown as expected");
        return;
    }
    std::vector<double> hostile, flat;
    int round = 0;
    for (auto _ : state) {
        double hostileMs = 0, flatMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + round) % 2 == 0)
                hostileMs = showWholePage(view, hostileFile);
            else
                flatMs = showWholePage(view, plainFile);
        }
        ++round;
        hostile.push_back(hostileMs);
        flat.push_back(flatMs);
        state.SetIterationTime(hostileMs / 1000);
    }
    state.SetLabel(h.name);
    state.counters["page_bytes"] = static_cast<double>(h.page.size());
    state.counters["hostile_median_ms"] = median(hostile);
    state.counters["plain_median_ms"] = median(flat);
}
BENCHMARK(BM_HostilePageShown)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, &g_fixture);
}
