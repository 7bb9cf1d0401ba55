// Opening the valve-dynamics tab on a double-acting ring stage solved at the
// largest step count (20,000 per revolution), in each interface language (German
// and Russian write units their own way, which every label's text passes
// through), and resizing it once open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/analysis/dynamics/ODEDynamicsTab.h"
#include "core/analysis/AnalysisEngine.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "WidgetBenchMain.h"

namespace {

using hlm::app::results::ODEDynamicsTab;
using hlm::app::results::TabInputs;

struct Solved {
    hlm::analysis::AnalysisResult result;
    TabInputs inputs;
};

const Solved& solvedAt20000Steps() {
    static const Solved solved = [] {
        hlm::model::HLMProject project;
        project.params = hlm::test::ringStage();
        project.params.odeStepsPerRev = 20000;
        project.gasMixture = hlm::test::naturalGasMixture();
        return Solved{hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {}),
                      TabInputs{project.params, project.gasMixture}};
    }();
    return solved;
}

//! Lays the tab out and paints it once, as showing it on screen does.
void paintOnce(ODEDynamicsTab& tab) {
    QImage image(tab.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    tab.render(&painter);
}

void openTab(benchmark::State& state) {
    const hlm::test::LanguageScope language(hlm::l10n::kAllLanguages.at(static_cast<std::size_t>(state.range(0))));
    const Solved& s = solvedAt20000Steps();
    state.counters["steps"] = static_cast<double>(s.result.odeResult.theta.size());
    for (auto _ : state) {
        ODEDynamicsTab tab;
        tab.refresh(s.result, s.inputs);
        tab.resize(1200, tab.sizeHint().height());
        paintOnce(tab);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void resizeOpenTab(benchmark::State& state) {
    const Solved& s = solvedAt20000Steps();
    ODEDynamicsTab tab;
    tab.refresh(s.result, s.inputs);
    int width = 900;
    for (auto _ : state) {
        width = width == 900 ? 1300 : 900;
        tab.resize(width, tab.sizeHint().height());
        paintOnce(tab);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(openTab)->ArgName("language")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(resizeOpenTab)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return hlm::bench::runWidgetBenchmarks(argc, argv); }
