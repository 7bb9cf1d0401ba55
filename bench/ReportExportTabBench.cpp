// Writing the single-stage PDF report of a ring stage whose compressor ID is
// short, as long as a project file may hold (longer ones are cut on reading),
// and ten times that: the footer of every sheet lays the ID out, on the
// interface thread, so its length must not make an export take seconds. The
// same for a summary and a note as long as a project file may hold.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>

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

//! Exports `request` into a scratch folder once per iteration, waiting for the outcome.
void exportEachIteration(benchmark::State& state, ReportExportRequest request) {
    QTemporaryDir folder;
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

void exportWithIdLength(benchmark::State& state) {
    ReportExportRequest request = solvedRequest();
    request.project.params.compressorID = std::string(static_cast<std::size_t>(state.range(0)), 'K');
    exportEachIteration(state, std::move(request));
}

// A summary and a corrosive note of the given length, words of ten characters: the report
// prints a bounded part of each, so a note a file may hold exports as fast as a page of one.
void exportWithNoteLength(benchmark::State& state) {
    ReportExportRequest request = solvedRequest();
    std::string words;
    while (words.size() < static_cast<std::size_t>(state.range(0))) words += "corrosive ";
    words.resize(static_cast<std::size_t>(state.range(0)));
    request.project.executiveSummary = words;
    request.project.params.corrosiveNotes = words;
    exportEachIteration(state, std::move(request));
}

}  // namespace

BENCHMARK(exportWithIdLength)
    ->Arg(16)
    ->Arg(static_cast<std::int64_t>(hlm::model::kMaxUserNameChars))
    ->Arg(static_cast<std::int64_t>(10 * hlm::model::kMaxUserNameChars))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) { return hlm::bench::runWidgetBenchmarks(argc, argv); }

BENCHMARK(exportWithNoteLength)
    ->Arg(2000)
    ->Arg(static_cast<std::int64_t>(hlm::model::kMaxUserNoteChars))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
