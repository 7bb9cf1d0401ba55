/*
 * Turns an export request into page descriptions that still have to be laid out on sheets.
 * buildReportPages works on one cleaned copy of the request, takes the page entries from
 * reportPageSequence, and for each entry picks a builder by kind and hands it an input whose
 * project parameters are those of the page's stage. The request's notes then go ahead of whatever
 * sections the builder returned. Inputs refer to the cleaned copy instead of owning it, so they
 * must not outlive the call that made it.
 */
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
#include "app/report/ReportPieces.h"
#include "app/report/StageDetailPage.h"
#include "app/report/SummaryPage.h"
#include "app/store/ResultNotes.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

//! The request with every text a user wrote cleaned as the window title is: a
//! direction mark in a name must not turn a page, or the footer's disclaimer
//! after it, around.
ReportExportRequest withVisibleUserTexts(ReportExportRequest request) {
    const auto line = [](std::string& text) { text = ui::visibleText(ui::toQString(text)).toStdString(); };
    const auto lines = [](std::string& text) { text = ui::visibleLines(ui::toQString(text)).toStdString(); };
    // The project, the chain result and the chain analyses hold separate copies of a stage's
    // parameters, so this runs over all three. A new free-text field of a stage belongs in one of
    // the two lists here, or pages will show it as typed.
    const auto stageTexts = [&](model::CompressorParams& stage) {
        for (std::string* text : {&stage.customer, &stage.compressorID, &stage.manufacturer, &stage.model, &stage.engineer})
            line(*text);
        for (std::string* text : {&stage.corrosiveNotes, &stage.liquidsNotes, &stage.solidsNotes}) lines(*text);
    };
    model::HLMProject& project = request.project;
    for (std::size_t i = 0; i < project.stageCount(); ++i) stageTexts(*project.stage(i));
    // The chain's pages read the records the chain ran on.
    if (request.multiStageResult)
        for (auto& stage : request.multiStageResult->stages) stageTexts(stage.params);
    for (auto& analysis : request.chainStageAnalyses) stageTexts(analysis.params);
    line(project.name);
    lines(project.executiveSummary);
    line(request.engineerName);
    return request;
}

}  // namespace

ReportPageInput reportPageInput(const ReportExportRequest& request, const ReportPageEntry& entry) {
    // The request is held by reference but the project is copied, so putting the stage's
    // parameters in below leaves the request as it was for the next page.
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
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a kind without a builder. A value outside the enumerators ends here and gets the
    // summary page.
    return buildSummaryPage;
}

std::vector<ReportPage> buildReportPages(const ReportExportRequest& written) {
    // A local that ends with this function, while the pages go on to be laid out later: items in a
    // page must copy what they need from it.
    const ReportExportRequest request = withVisibleUserTexts(written);
    std::vector<ReportPage> pages;
    const std::vector<QString> notes = reportNotes(request);
    for (const ReportPageEntry& entry : reportPageSequence(request)) {
        ReportPage page = reportPageBuilder(entry.kind)(reportPageInput(request, entry));
        // Every page says it, since pages are read on their own.
        for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
            // Going backwards and inserting at the front keeps the order: with notes A and B, B
            // goes in first and A then lands above it.
            page.sections.insert(page.sections.begin(),
                                 reportText(*note, {.font = reportFont(8.0, QFont::DemiBold), .color = ReportColor::Red}));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace hlm::app::report
