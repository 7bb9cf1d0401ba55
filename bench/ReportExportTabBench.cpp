// Writing the single-stage PDF report of a ring stage whose compressor ID is
// short, as long as a project file may hold (longer ones are cut on reading),
// and ten times that: the footer of every sheet lays the ID out, on the
// interface thread, so its length must not make an export take seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include "app/report/PdfReportExporter.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/model/ProjectFile.h"
#include "support/Fixtures.h"
#include "WidgetBenchMain.h"

namespace {

using hlm::app::ReportExportOutcome;
using hlm::app::ReportExportRequest;

const ReportExportRequest& solvedRequest() {
    static const ReportExportRequest request = [] {
        ReportExportRequest r;
        r.project.params = hlm::test::ringStage();
        r.project.gasMixture = hlm::test::naturalGasMixture();
        r.analysisResult = hlm::analysis::AnalysisEngine::runPipeline(r.project, [](std::string_view) {});
        r.engineerName = "R. Tester";
        return r;
    }();
    return request;
}

void exportWithIdLength(benchmark::State& state) {
    QTemporaryDir folder;
    ReportExportRequest request = solvedRequest();
    request.project.params.compressorID = std::string(static_cast<std::size_t>(state.range(0)), 'K');
    request.destinationPath = folder.filePath(QStringLiteral("report.pdf"));
    hlm::app::report::PdfReportExporter exporter;
    exporter.setFileOpener([](const QString&) {});
    for (auto _ : state) {
        std::optional<ReportExportOutcome> outcome;
        exporter.exportReport(request, [&](const ReportExportOutcome& o) { outcome = o; });
        while (!outcome) QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!outcome->succeeded()) state.SkipWithError(outcome->error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(exportWithIdLength)
    ->Arg(16)
    ->Arg(static_cast<std::int64_t>(hlm::model::kMaxUserNameChars))
    ->Arg(static_cast<std::int64_t>(10 * hlm::model::kMaxUserNameChars))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) { return hlm::bench::runWidgetBenchmarks(argc, argv); }
