// Loading the location catalogue (reading the compiled-in files and building the tree and
// the lookup tables), and resolving the key of every station-list row.
//
//   bench_locations --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include "locations/catalogue.h"
#include "platform/dialogs.h"

#include <benchmark/benchmark.h>

namespace
{

// No message is expected; any that comes is counted, not shown.
struct SilentDialogs : platform::Dialogs {
    int shown = 0;
    void message(const QString&) override { ++shown; }
    void error(const QString&) override { ++shown; }
    bool askYesNo(const QString&) override { return false; }
    void beep() override { ++shown; }
    void pause(int) override {}
};

// The key of every station row: city, country and " (O)"; the lists searched by city alone
// are reached through a region key of their area.
QStringList everyStationKey()
{
    const auto& c = locations::Catalogue::builtIn();
    const QHash<QString, QString> viaArea = {{"Africa", "Kenya"},
                                             {"Australia", "Australia"},
                                             {"Canada", "Canada"},
                                             {"Central America", "Mexico"}};
    QStringList keys;
    for (const auto& row : c.stationRows()) {
        const QString country =
            row.regionKey.isEmpty() ? viaArea.value(row.area) : row.regionKey.chopped(4);
        keys << row.city + QStringLiteral(", ") + country + QStringLiteral(" (O)");
    }
    return keys;
}

void BM_LoadCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        QString error;
        const auto c = locations::Catalogue::loadBuiltIn(&error);
        benchmark::DoNotOptimize(c.tree().size());
        if (!error.isEmpty()) state.SkipWithError("catalogue damaged");
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

void BM_ResolveEveryStationKey(benchmark::State& state)
{
    SilentDialogs silent;
    platform::ScopedDialogs guard(&silent);
    const QStringList keys = everyStationKey();
    for (auto _ : state) {
        int resolved = 0;
        for (const QString& key : keys)
            resolved += locations::resolveLocationKey(key).ok();
        benchmark::DoNotOptimize(resolved);
        if (resolved != keys.size()) state.SkipWithError("a key did not resolve");
    }
    if (silent.shown) state.SkipWithError("a lookup showed a message");
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_ResolveEveryStationKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
