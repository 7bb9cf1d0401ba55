// Which pages a report holds, in which order, and whose parameters they show.
#include <gtest/gtest.h>

#include "app/report/ReportSequenceModel.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

using Kind = ReportPageKind;

// The vector index runs from 0 while the stage number and the id run from 1, so index 2 holds
// stage 3 with the id "K-3". The parameter test below tells the run's records from the project's
// by these ids.
analysis::MultiStageResult threeStageRun() {
    analysis::MultiStageResult run;
    for (int i = 0; i < 3; ++i) {
        analysis::StageResult stage;
        stage.stageNumber = i + 1;
        stage.params.stage = i + 1;
        stage.params.compressorID = "K-" + std::to_string(i + 1);
        run.stages.push_back(stage);
    }
    return run;
}

std::vector<Kind> kindsOf(const std::vector<ReportPageEntry>& pages) {
    std::vector<Kind> kinds;
    for (const ReportPageEntry& p : pages) kinds.push_back(p.kind);
    return kinds;
}

TEST(ReportPageSequence, SingleStageReportHasSixPagesOrSevenWithCandidates) {
    test::LanguageScope english(l10n::AppLanguage::En);
    ReportExportRequest request;
    // An index other than 0, so that a page falling back to the first stage would show in the loop
    // below.
    request.analysisStageIndex = 1;
    request.stageCandidates[0] = {model::OptimizationCandidate{}};  // per-stage lists stay out

    const std::vector<ReportPageEntry> six = reportPageSequence(request);
    EXPECT_EQ(kindsOf(six), (std::vector<Kind>{Kind::Parameters, Kind::Summary, Kind::Performance, Kind::Charts,
                                               Kind::Dynamics, Kind::GasAssessment}));
    for (const ReportPageEntry& p : six) EXPECT_EQ(p.stageIndex, 1) << "pages show the analysed stage";
    EXPECT_TRUE(six.back().showPageNumber);
    EXPECT_FALSE(six.back().hideHealthRow);

    // Candidates add one page at the end and leave the six before it as they were. With one stage
    // to speak of, the optimizer page carries no stage label.
    request.candidates = {model::OptimizationCandidate{}};
    const std::vector<ReportPageEntry> seven = reportPageSequence(request);
    ASSERT_EQ(seven.size(), 7U);
    EXPECT_EQ(seven.back().kind, Kind::Optimizer);
    EXPECT_TRUE(seven.back().stageLabel.isEmpty());

    // A multi-stage run of one stage is not a multi-stage report.
    request.multiStageResult = threeStageRun();
    request.multiStageResult->stages.resize(1);
    // The flag decides, not the presence of a run: the count stays at six pages plus the optimizer
    // page, whose candidates are still in the request.
    request.isMultiStage = false;
    EXPECT_EQ(reportPageSequence(request).size(), 7U);
}

TEST(ReportPageSequence, MultiStageReportHasDetailPagesAndOptimizerPagesOfStagesWithCandidates) {
    test::LanguageScope english(l10n::AppLanguage::En);
    ReportExportRequest request;
    request.isMultiStage = true;
    request.multiStageResult = threeStageRun();
    request.candidates = {model::OptimizationCandidate{}};  // the single-stage list stays out
    // The lists are filled from the last stage to the first, yet the pages must come in stage
    // order. Stage index 1 has an entry without candidates and gets no page; stage index 0 has two
    // candidates and still gets one page.
    request.stageCandidates[2] = {model::OptimizationCandidate{}};
    request.stageCandidates[1] = {};
    request.stageCandidates[0] = {model::OptimizationCandidate{}, model::OptimizationCandidate{}};

    const std::vector<ReportPageEntry> pages = reportPageSequence(request);
    EXPECT_EQ(kindsOf(pages),
              (std::vector<Kind>{Kind::Parameters, Kind::MultiStageSummary, Kind::StageDetail, Kind::StageDetail,
                                 Kind::StageDetail, Kind::GasAssessment, Kind::GasAssessment, Kind::GasAssessment,
                                 Kind::Optimizer, Kind::Optimizer}));
    EXPECT_EQ(pages[2].stageIndex, 0);
    EXPECT_EQ(pages[4].stageIndex, 2);
    // One API 618 page per stage, each naming its stage, whichever stage was analysed last.
    request.analysisStageIndex = 1;
    // Whole entries are compared, so neither the order nor a label or flag may depend on the
    // analysed stage.
    EXPECT_EQ(reportPageSequence(request), pages);
    for (int i = 0; i < 3; ++i) {
        // The assessment pages start at 5, after the parameters, the summary and three detail
        // pages. Unlike the single-stage report's last page, they show no page number and hide the
        // health row.
        const ReportPageEntry& assessment = pages[static_cast<std::size_t>(5 + i)];
        EXPECT_EQ(assessment.stageIndex, i);
        EXPECT_EQ(assessment.stageLabel, QStringLiteral("Stage %1").arg(i + 1));
        EXPECT_FALSE(assessment.showPageNumber);
        EXPECT_TRUE(assessment.hideHealthRow);
    }
    EXPECT_EQ(pages[8].stageIndex, 0);
    EXPECT_EQ(pages[8].stageLabel, QStringLiteral("Stage 1"));
    // Stage index 2 follows 0 directly, as index 1 was skipped; the label counts from 1, hence
    // "Stage 3".
    EXPECT_EQ(pages[9].stageIndex, 2);
    EXPECT_EQ(pages[9].stageLabel, QStringLiteral("Stage 3"));

    request.includeComparison = true;
    EXPECT_EQ(reportPageSequence(request).back().kind, Kind::Comparison);
}

TEST(ReportPageSequence, PagesReadTheParametersOfTheirStage) {
    ReportExportRequest request;
    // The project holds two stages: its own params are index 0 and additionalStages[0] is index 1.
    // The run holds three, so an index of 2 exists in the run alone.
    request.project.params.boreDiameter = 0.1;
    request.project.additionalStages.resize(1);
    request.project.additionalStages[0].boreDiameter = 0.2;
    request.multiStageResult = threeStageRun();

    const auto paramsOf = [&](Kind kind, int stage) {
        ReportPageEntry entry;
        entry.kind = kind;
        entry.stageIndex = stage;
        return reportStageParams(request, entry);
    };
    // The run has a record for index 1 too, but the summary reads the project's: 0.2 was set there
    // and nowhere in the run.
    EXPECT_EQ(paramsOf(Kind::Summary, 1).boreDiameter, 0.2);
    EXPECT_EQ(paramsOf(Kind::Optimizer, 5).boreDiameter, 0.1) << "a stage outside the project falls back to the first";
    const auto idOf = [&](Kind kind, int stage) { return paramsOf(kind, stage).compressorID; };
    // Index 2 lies past the project's two stages, so "K-3" can come from the run's record only.
    EXPECT_EQ(idOf(Kind::StageDetail, 2), "K-3") << "detail pages show the record the run analysed";
}

}  // namespace
}  // namespace hlm::app::report
