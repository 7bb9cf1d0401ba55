/*
 * Decides which pages a report has and in what order, and which compressor parameters each page is
 * drawn from. reportPageSequence chooses between a single-stage and a chain layout, and each
 * helper appends its entries to the same list, so the order of the push_back calls is the page
 * order. reportStageParams later takes one of those entries and uses its kind and stage index to
 * choose between the chain's results and the project.
 */
#include "app/report/ReportSequenceModel.h"

#include "app/store/StageParams.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

ReportPageEntry entry(ReportPageKind kind, int stageIndex) {
    ReportPageEntry e;
    e.kind = kind;
    e.stageIndex = stageIndex;
    return e;
}

//! "Stage 2" for index 1, in the current language.
QString stageLabel(int index) { return ui::localizedText(l10n::L10n::stageN) + u' ' + ui::integerText(index + 1); }

void appendSingleStagePages(const ReportExportRequest& request, std::vector<ReportPageEntry>& pages) {
    const int stage = request.analysisStageIndex;
    for (const ReportPageKind kind : {ReportPageKind::Parameters, ReportPageKind::Summary,
                                      ReportPageKind::Performance, ReportPageKind::Charts,
                                      ReportPageKind::Dynamics}) {
        pages.push_back(entry(kind, stage));
    }
    ReportPageEntry assessment = entry(ReportPageKind::GasAssessment, stage);
    // Of the entries built here, only this one asks for a page number; the chain's assessments
    // carry a stage label instead.
    assessment.showPageNumber = true;
    pages.push_back(assessment);
    if (!request.candidates.empty()) pages.push_back(entry(ReportPageKind::Optimizer, stage));
}

void appendMultiStagePages(const ReportExportRequest& request, std::vector<ReportPageEntry>& pages) {
    // These two show the whole chain; their footer names the first stage.
    pages.push_back(entry(ReportPageKind::Parameters, 0));
    pages.push_back(entry(ReportPageKind::MultiStageSummary, 0));
    // Dereferenced without a test: the caller has already made sure that a result with at least
    // one stage exists.
    const std::size_t stageCount = request.multiStageResult->stages.size();
    for (std::size_t i = 0; i < stageCount; ++i) {
        pages.push_back(entry(ReportPageKind::StageDetail, static_cast<int>(i)));
    }
    // Every stage is judged on its own full analysis, on the inputs the chain gave it.
    for (std::size_t i = 0; i < stageCount; ++i) {
        ReportPageEntry assessment = entry(ReportPageKind::GasAssessment, static_cast<int>(i));
        assessment.hideHealthRow = true;
        assessment.stageLabel = stageLabel(static_cast<int>(i));
        pages.push_back(assessment);
    }
    // std::map keeps the stage indices ascending.
    for (const auto& [index, candidates] : request.stageCandidates) {
        // A stage may be listed with no candidates; it then gets no optimizer page.
        if (candidates.empty()) continue;
        ReportPageEntry optimizer = entry(ReportPageKind::Optimizer, index);
        optimizer.stageLabel = stageLabel(index);
        pages.push_back(optimizer);
    }
}

}  // namespace

std::vector<ReportPageEntry> reportPageSequence(const ReportExportRequest& request) {
    std::vector<ReportPageEntry> pages;
    // A multi-stage request without a result, or with an empty one, falls back to the single-stage
    // pages. A chain of 3 stages with candidates for one gives 2 + 3 + 3 + 1 = 9 pages before any
    // comparison.
    if (request.isMultiStage && request.multiStageResult && !request.multiStageResult->stages.empty()) {
        appendMultiStagePages(request, pages);
    } else {
        appendSingleStagePages(request, pages);
    }
    if (request.includeComparison) {
        pages.push_back(entry(ReportPageKind::Comparison, request.analysisStageIndex));
    }
    return pages;
}

model::CompressorParams reportStageParams(const ReportExportRequest& request, const ReportPageEntry& entry) {
    // The other kinds, including the chain's own Parameters and Optimizer pages, read the
    // project's parameters.
    const bool chainPage = entry.kind == ReportPageKind::StageDetail ||
                           (entry.kind == ReportPageKind::GasAssessment && request.isMultiStage);
    if (chainPage && request.multiStageResult && entry.stageIndex >= 0 &&
        static_cast<std::size_t>(entry.stageIndex) < request.multiStageResult->stages.size()) {
        if (entry.kind == ReportPageKind::GasAssessment) {
            // If this stage has no analysis, control falls through to the parameters stored with
            // the chain's result.
            if (const ChainStageAnalysis* analysis = chainStageAnalysis(request.chainStageAnalyses, entry.stageIndex))
                return analysis->params;
        }
        return request.multiStageResult->stages[static_cast<std::size_t>(entry.stageIndex)].params;
    }
    // Also reached by a chain page whose result is absent or whose index lies outside its stages.
    return paramsForStage(request.project, entry.stageIndex);
}

}  // namespace hlm::app::report
