#pragma once
// The main() of a benchmark that runs real windows: the offscreen platform where there is no
// display, settings in a temporary directory of their own, one QApplication, then the
// benchmarks. A Fixture (made after the application, reached through `global`) holds what the
// benchmarks share, such as a sample service.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

struct NoFixture {
};

template <class Fixture = NoFixture>
int runWindowBenchmarks(int argc, char** argv, Fixture** global = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(name, (home.path() + '/' + name).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto fixture = std::make_unique<Fixture>();
    if (global) *global = fixture.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (global) *global = nullptr;
    return 0;
}
