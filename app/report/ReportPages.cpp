#include "app/report/ReportPages.h"

#include <utility>

#include "app/report/ChartsPage.h"
#include "app/report/ComparisonPage.h"
#include "app/report/DynamicsPage.h"
#include "app/report/GasAssessmentPage.h"
#include "app/report/MultiStagePage.h"
#include "app/report/OptimizerPage.h"
#include "app/report/ParametersPage.h"
#include "app/report/PerformancePage.h"
#include "app/report/StageDetailPage.h"
#include "app/report/SummaryPage.h"

namespace hlm::app::report {

ReportPageInput reportPageInput(const ReportExportRequest& request, const ReportPageEntry& entry) {
    ReportPageInput input{.request = request, .entry = entry, .project = request.project};
    input.project.params = reportStageParams(request, entry);
    return input;
}

ReportPage reportPageSkeleton(const ReportPageInput& input, ReportHead head, double spacingPt) {
    return ReportPage{.head = std::move(head),
                      .spacingPt = spacingPt,
                      .footerEngineer = QString::fromStdString(input.project.params.engineer),
                      .footerCompressorId = QString::fromStdString(input.project.params.compressorID)};
}

ReportPageBuilder reportPageBuilder(ReportPageKind kind) {
    switch (kind) {
        case ReportPageKind::Parameters: return buildParametersPage;
        case ReportPageKind::Summary: return buildSummaryPage;
        case ReportPageKind::Performance: return buildPerformancePage;
        case ReportPageKind::Charts: return buildChartsPage;
        case ReportPageKind::Dynamics: return buildDynamicsPage;
        case ReportPageKind::GasAssessment: return buildGasAssessmentPage;
        case ReportPageKind::Optimizer: return buildOptimizerPage;
        case ReportPageKind::MultiStageSummary: return buildMultiStageSummaryPage;
        case ReportPageKind::StageDetail: return buildStageDetailPage;
        case ReportPageKind::Comparison: return buildComparisonPage;
    }
    return buildSummaryPage;
}

std::vector<ReportPage> buildReportPages(const ReportExportRequest& request) {
    std::vector<ReportPage> pages;
    for (const ReportPageEntry& entry : reportPageSequence(request)) {
        pages.push_back(reportPageBuilder(entry.kind)(reportPageInput(request, entry)));
    }
    return pages;
}

}  // namespace hlm::app::report
