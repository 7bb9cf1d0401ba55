#pragma once
// The main of a benchmark program that builds widgets: a QApplication first,
// on the offscreen platform unless another is asked for.
#include <benchmark/benchmark.h>

#include <QApplication>

namespace hlm::bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace hlm::bench
