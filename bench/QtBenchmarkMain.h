#pragma once
#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks inside a widget application, on the offscreen platform unless told otherwise.
inline int RunWithQt(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
