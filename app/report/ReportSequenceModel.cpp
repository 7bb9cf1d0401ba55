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

void appendSingleStagePages(const ReportExportRequest& request, std::vector<ReportPageEntry>& pages) {
    const int stage = request.analysisStageIndex;
    for (const ReportPageKind kind : {ReportPageKind::Parameters, ReportPageKind::Summary,
                                      ReportPageKind::Performance, ReportPageKind::Charts,
                                      ReportPageKind::Dynamics}) {
        pages.push_back(entry(kind, stage));
    }
    ReportPageEntry assessment = entry(ReportPageKind::GasAssessment, stage);
    assessment.showPageNumber = true;
    pages.push_back(assessment);
    if (!request.candidates.empty()) pages.push_back(entry(ReportPageKind::Optimizer, stage));
}

void appendMultiStagePages(const ReportExportRequest& request, std::vector<ReportPageEntry>& pages) {
    // These two show the whole chain; their footer names the first stage.
    pages.push_back(entry(ReportPageKind::Parameters, 0));
    pages.push_back(entry(ReportPageKind::MultiStageSummary, 0));
    const std::size_t stageCount = request.multiStageResult->stages.size();
    for (std::size_t i = 0; i < stageCount; ++i) {
        pages.push_back(entry(ReportPageKind::StageDetail, static_cast<int>(i)));
    }
    // The chain holds no stage's full checks: the page shows the analysed stage's, and says which.
    ReportPageEntry assessment = entry(ReportPageKind::GasAssessment, request.analysisStageIndex);
    assessment.hideHealthRow = true;
    assessment.stageLabel = ui::localizedText(l10n::L10n::stageN) + u' ' + ui::integerText(request.analysisStageIndex + 1);
    pages.push_back(assessment);
    // std::map keeps the stage indices ascending.
    for (const auto& [index, candidates] : request.stageCandidates) {
        if (candidates.empty()) continue;
        ReportPageEntry optimizer = entry(ReportPageKind::Optimizer, index);
        optimizer.stageLabel = ui::localizedText(l10n::L10n::stageN) + u' ' + ui::integerText(index + 1);
        pages.push_back(optimizer);
    }
}

}  // namespace

std::vector<ReportPageEntry> reportPageSequence(const ReportExportRequest& request) {
    std::vector<ReportPageEntry> pages;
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
    if (entry.kind == ReportPageKind::StageDetail && request.multiStageResult && entry.stageIndex >= 0 &&
        static_cast<std::size_t>(entry.stageIndex) < request.multiStageResult->stages.size()) {
        return request.multiStageResult->stages[static_cast<std::size_t>(entry.stageIndex)].params;
    }
    return paramsForStage(request.project, entry.stageIndex);
}

}  // namespace hlm::app::report
