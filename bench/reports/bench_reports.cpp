// The report processing on large pages (the markup cleaner and the county cut), and a large
// report shown in the forecast window, each against a floor measured in the same run.
//
//   bench_reports --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include "context/app_context.h"
#include "reports/report_text.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/xcast.h"
#include "text/cut.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

// A zone forecast page of about `size` bytes: zone groups of upper-case text with markup and
// entities, each ended by "$$"; the county asked for is in the last group only.
QByteArray bigPage(qsizetype size)
{
    const QByteArray group =
        "<p><b>MAZ015-016-122200-</b>\r\nESSEX-MIDDLESEX-\r\nINCLUDING THE CITIES "
        "OF...LOWELL...LAWRENCE\r\n"
        "1030 AM EST SAT DEC 12 2026\r\n\r\n.TODAY...MOSTLY CLOUDY. HIGHS 40&#176; TO "
        "45.&nbsp;NORTHWEST "
        "WINDS 10 TO 15 MPH.\r\n.TONIGHT...PARTLY CLOUDY. LOWS 25 TO 30.\r\n|\r\n$$\r\n</p>\r\n";
    QByteArray page =
        "<html><head><title>Massachusetts Zone Forecasts</title></head><body><pre>\r\n";
    page.reserve(size + 1024);
    while (page.size() < size - 600)
        page += group;
    page += "MAZ020-122200-\r\nSUFFOLK-\r\n.TODAY...SUNNY.\r\n$$\r\n</pre></body></html>\r\n";
    return page;
}

void BM_parse_level2(benchmark::State& state)
{
    const QByteArray page = bigPage(state.range(0) << 20);
    for (auto _ : state) {
        QByteArray cleaned = reports::parse_level2(page);
        benchmark::DoNotOptimize(cleaned);
        if (cleaned.contains('<')) state.SkipWithError("markup left");
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_parse_level2)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The county extraction as the forecast chain runs it on a cleaned page: the county search,
// the cleaner over the page again, the section into the text area and the caption.
void BM_extract_county(benchmark::State& state)
{
    context::AppContext ctx;
    ctx.state.loc_region = QStringLiteral("MA");
    reports::TextReportView view;
    view.county = QStringLiteral("suffolk");
    const QByteArray cleaned = reports::parse_level2(bigPage(state.range(0) << 20));
    for (auto _ : state) {
        QByteArray page = cleaned;
        view.body.clear();
        reports::extract_county(ctx, view, QStringLiteral("t"), page);
        if (!view.captionText.contains("SUFFOLK")) state.SkipWithError("county not found");
    }
    state.SetBytesProcessed(state.iterations() * cleaned.size());
}
BENCHMARK(BM_extract_county)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The floor: one memchr pass over the same bytes, for a byte the page does not hold.
void BM_memchr(benchmark::State& state)
{
    const QByteArray page = bigPage(state.range(0) << 20);
    for (auto _ : state) {
        const void* hit = std::memchr(page.constData(), '\x01', page.size());
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_memchr)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// A 1 MiB report into the forecast window's text area, laid out and painted.
QString bigReport()
{
    static const QString text =
        text::fromPage(reports::parse_text(reports::parse_level2(bigPage(1 << 20))));
    return text;
}

void BM_forecast_window_shows(benchmark::State& state)
{
    context::AppContext ctx;
    reports::TfrmForecast& w = ctx.window<reports::TfrmForecast>();
    w.show();
    const QString report = bigReport();
    for (auto _ : state) {
        w.setText(report);
        w.findChild<QPlainTextEdit*>("RichEdit1")->repaint();
        QApplication::processEvents();
    }
    w.hide();
}
BENCHMARK(BM_forecast_window_shows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: a bare QPlainTextEdit of the same size given the same text.
void BM_bare_plain_text_edit(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.resize(481, 271);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.show();
    const QString report = reports::displayText(bigReport());
    for (auto _ : state) {
        edit.setPlainText(report);
        edit.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_bare_plain_text_edit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
