#pragma once

// The main of every benchmark program: text is measured, so Qt's GUI part runs, on
// the offscreen platform; the window benchmarks run a QApplication instead. Memory
// is set up as the program sets it up, unless LC_BENCH_DEFAULT_ALLOCATOR is set (to
// compare with the allocator's own settings).

#include "platform/Allocator.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace bench {

template <class Application = QGuiApplication>
int RunOffscreen(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("LC_BENCH_DEFAULT_ALLOCATOR"))
        allocator::SetUp();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
