/*
 * Runs the multi-stage chain on a project, feeds the chain's result into a separate analysis of
 * the stages, and packs both into one export request. The demo variant sends the demo project down
 * the same path and accepts only a five-stage outcome.
 */
#include "DemoChainReport.h"

#include <future>
#include <string_view>
#include <variant>
#include <vector>

#include "app/store/ChainStageAnalyses.h"
#include "app/store/RunServices.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "StageSet.h"

namespace hlm::app::report {

std::optional<ReportExportRequest> chainRequest(model::HLMProject project) {
    ReportExportRequest r;
    r.project = std::move(project);
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(r.project, std::nullopt, [](std::string_view) {});
    const auto* result = std::get_if<analysis::MultiStageResult>(&outcome);
    // The outcome is a variant: any alternative but a result ends here, before stage analyses are
    // started.
    if (result == nullptr) return std::nullopt;
    r.isMultiStage = true;
    r.multiStageResult = *result;
    // Every stage's full analysis on the chain's inputs, as the store's run gives it.
    const std::vector<model::HLMProject> projects =
        chainStageProjects(*result, allStageParams(r.project), r.project.gasMixture);
    EngineRunServices services;
    std::future<std::vector<AnalysisOutcome>> analysed = services.analyzeEach(computedStageProjects(*result, projects));
    r.chainStageAnalyses = chainStageAnalyses(*result, projects, takeDelivered(analysed));
    // Runs on the project as given, not on one of the stage projects built from the chain's
    // result.
    r.analysisResult = analysis::AnalysisEngine::runPipeline(r.project, [](std::string_view) {});
    r.engineerName = "R. Tester";
    return r;
}

std::optional<ReportExportRequest> demoChainRequest() {
    std::optional<ReportExportRequest> r = chainRequest(loadDemo());
    // A request from chainRequest has multiStageResult set, so testing r first is enough before
    // the dereference.
    if (!r || r->multiStageResult->stages.size() != 5) return std::nullopt;
    return r;
}

}  // namespace hlm::app::report
