// The location chooser in the real program (offscreen, or on the display when there is one):
// - its first opening, from the menu command "Choose Location..." to the first paint of the
//   tree, in a fresh program each time; the reference is the same program's time from the
//   "About Skyglass" command to the about box's first paint, measured in the same iterations
//   in alternating order;
// - Find over every node for a name the tree does not hold, against a bare case-insensitive
//   comparison of the same texts.
// The figures are medians over the iterations; run.sh prints them.

#include "../window_bench_main.h"
#include "app/form1.h"
#include "app/skyglass_app.h"
#include "locations/catalogue.h"
#include "locations/location_form.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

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

// Notes the first paint of a window (by object name), or of its tree when it has one.
class PaintWatch : public QObject
{
public:
    PaintWatch(const QString& window, bool treeOnly) : m_window(window), m_treeOnly(treeOnly)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

    // Runs the event loop until the paint; false after 5 s without it.
    bool wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window()->objectName() == m_window &&
                (!m_treeOnly || qobject_cast<QTreeView*>(w->parentWidget())))
                painted = true;
        }
        return false;
    }

private:
    QString m_window;
    bool m_treeOnly;
};

// A fresh program with its main window painted, nothing fetched.
std::unique_ptr<app::SkyglassApp> freshProgram()
{
    auto sg = std::make_unique<app::SkyglassApp>();
    PaintWatch main("Form1", false);
    sg->start();
    sg->Form1()->timer_startup->stop();
    sg->Form1()->Timer1->stop();
    main.wait();
    QCoreApplication::processEvents();
    return sg;
}

// Milliseconds from the command to the first paint of `window`; negative when it never came.
double commandToPaint(app::SkyglassApp& sg, const QString& command, const QString& window,
                      bool treeOnly)
{
    PaintWatch watch(window, treeOnly);
    QElapsedTimer t;
    t.start();
    sg.context().commands().run(command);
    return watch.wait() ? msSince(t) : -1;
}

void BM_ChooserFirstOpening(benchmark::State& state)
{
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard(&dialogs);
    locations::Catalogue::builtIn(); // loaded by the first conditions request of any run
    std::vector<double> chooser, about;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sg = freshProgram();
        double chooserMs = 0, aboutMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + round) % 2 == 0)
                chooserMs = commandToPaint(*sg, "window:chooser", "frmLocation", true);
            else
                aboutMs = commandToPaint(*sg, "main:about", "frmAbout", false);
        }
        ++round;
        if (chooserMs < 0 || aboutMs < 0) {
            state.SkipWithError("a window was never painted");
            return;
        }
        chooser.push_back(chooserMs);
        about.push_back(aboutMs);
        state.SetIterationTime(chooserMs / 1000);
        sg.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["chooser_median_ms"] = median(chooser);
    state.counters["about_median_ms"] = median(about);
}
BENCHMARK(BM_ChooserFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

void BM_FindAbsent(benchmark::State& state)
{
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard(&dialogs);
    auto sg = freshProgram();
    sg->context().commands().run("window:chooser");
    auto* chooser = sg->context().existingWindow<locations::TfrmLocation>();
    chooser->findChild<QLineEdit*>("txtSearchfor")->setText("Atlantis");
    const QList<locations::TreeNode>& tree = locations::Catalogue::builtIn().tree();
    const QString wanted = chooser->findChild<QLineEdit*>("txtSearchfor")->text();

    std::vector<double> find, bare;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        chooser->btnSearchGoClick();
        const double findMs = msSince(t);
        t.restart();
        int hits = 0;
        for (qsizetype i = 1; i < tree.size(); ++i)
            hits += tree[i].text.compare(wanted, Qt::CaseInsensitive) == 0;
        benchmark::DoNotOptimize(hits);
        bare.push_back(msSince(t));
        find.push_back(findMs);
        dialogs.log.clear();
        state.SetIterationTime(findMs / 1000);
    }
    if (chooser->searchPosition() != 0) state.SkipWithError("found a place that is not there");
    state.counters["find_median_ms"] = median(find);
    state.counters["bare_median_ms"] = median(bare);
}
BENCHMARK(BM_FindAbsent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(201);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
