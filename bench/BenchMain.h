#pragma once

// The main of every benchmark program: text is measured, so Qt's GUI part runs, on
// the offscreen platform; the window benchmarks run a QApplication instead.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace bench {

template <class Application = QGuiApplication>
int RunOffscreen(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
