// parse_conditions on large pages, against a plain memchr pass over the same bytes.
//
//   bench_conditions --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include "conditions/parse_conditions.h"
#include "conditions_rows.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

// A conditions page of about `size` bytes: the usual head and value rows, with filler markup
// (tags, entities, text) both between the observation line and the values and after them,
// so the markup removal and the marker searches see the whole size. It has no heat index and
// no wind chill row, so those two searches run through the whole text.
QByteArray bigPage(qsizetype size)
{
    const QByteArray filler =
        "<tr><td class=\"fc\">Tonight</td>\n<td>Partly cloudy. Lows in the upper 20s. North "
        "winds 5 to 10&nbsp;mph. Chance of snow 20&#37;. R&amp;D &#176; &lt;x&gt;</td></tr>\n";
    QByteArray half;
    half.reserve(size / 2 + filler.size());
    while (half.size() < size / 2 - 1200)
        half += filler;
    QByteArray page =
        "<html><head><title>Weather Underground: Boston, Massachusetts Forecast</title></head>\n"
        "<body>\n<h1>Boston Weather</h1>\n<p>Conditions at Logan Airport</p>\n"
        "<p>Updated: <b>3:51 PM EST on January 5, 1998</b></p>\n<table>\n";
    page.reserve(size + 4096);
    page += half;
    page += kConditionsRows;
    page += half;
    page += "</table>\n</body></html>\n";
    return page;
}

void BM_parse_conditions(benchmark::State& state)
{
    const QByteArray page = bigPage(state.range(0) << 20);
    for (auto _ : state) {
        conditions::TConditions c = conditions::parse_conditions(page, false, 999);
        benchmark::DoNotOptimize(c);
        if (c.stop != conditions::TConditions::Stop::Complete || c.sky != "Mostly Cloudy")
            state.SkipWithError("page did not parse");
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_parse_conditions)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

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

} // namespace

BENCHMARK_MAIN();
