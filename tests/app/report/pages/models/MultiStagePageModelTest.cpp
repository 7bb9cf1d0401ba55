// The multi-stage summary page as plain data: stage table cells, grades and
// their colours, the Frenkel advisory, interstage cells and health chips.
#include <gtest/gtest.h>

#include <limits>

#include "app/report/MultiStagePageModel.h"
#include "app/ui/Text.h"
#include "app/report/ReportPiecesModel.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using hlm::test::kNaN;

analysis::StageResult stage(std::int64_t number, double healthTotal) {
    analysis::StageResult s;
    s.stageNumber = number;
    s.params.pSucGauge = 2.0;
    s.params.pDisGauge = 5.0;
    s.flowResult.liftDurPass = true;
    s.flowResult.liftDurPassDis = true;
    s.flowResult.capHE = 12.0;  // a stage that delivers, and so has a score
    s.healthScore = {healthTotal, 0, 0, 0, 0, 0, 0};
    return s;
}

TEST(StageTable, CellsOfOneStage) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::MultiStageResult r;
    r.stages.push_back(stage(1, 101.6));
    r.stages[0].tDisCorrected = 400.0;
    r.stages[0].odeResult.bounceCount = 3;
    r.stages[0].odeResultDis.bounceCount = 7;
    r.stages.push_back(stage(2, 50.0));
    r.stages[1].params.pSucGauge = 0.0;
    r.stages[1].params.pDisGauge = 3.0;
    const auto rows = stageTableRows(r);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("2.00")) << "suction pressure";
    EXPECT_EQ(rows[0].cells[2], QStringLiteral("5.00")) << "discharge pressure";
    EXPECT_EQ(rows[0].cells[3], QStringLiteral("2.50"));
    EXPECT_EQ(rows[0].cells[5], QStringLiteral("126.9"));  // 400 − 273.15 K, at the catalogue's one decimal
    EXPECT_EQ(rows[0].cells[8], QStringLiteral("7")) << "the stage's largest bounce count, as every page judges it";
    EXPECT_EQ(rows[0].cells[9], QStringLiteral("102/120"));
    EXPECT_EQ(rows[0].grade, QStringLiteral("Good"));
    EXPECT_EQ(rows[0].gradeColor, ReportColor::Green);  // the colour's bands (85, 70), not the grade's
    EXPECT_EQ(rows[1].cells[3], QStringLiteral("300.00"));
    EXPECT_EQ(stageTableHeader().size(), 11);
}

TEST(StageTable, GradesAndChipsTurnColourAtEightyFiveAndSeventy) {
    struct Case {
        double total;
        const char* grade;
        ReportColor color;
    };
    const Case cases[] = {
        {102.0, "Excellent", ReportColor::Green}, {97.0, "Good", ReportColor::Green},
        {85.0, "Good", ReportColor::Green},       {84.5, "Good", ReportColor::Orange},
        {84.0, "Good", ReportColor::Orange},      {83.9, "Moderate", ReportColor::Orange},
        {70.0, "Moderate", ReportColor::Orange},  {69.9, "Moderate", ReportColor::Red},
        {60.0, "Moderate", ReportColor::Red},     {59.9, "At Risk", ReportColor::Red},
        {kNaN, "—", ReportColor::Red},  // a total that is no number has no grade
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        analysis::MultiStageResult r;
        r.stages.push_back(stage(1, c.total));
        const StageTableRow row = stageTableRows(r)[0];
        EXPECT_EQ(row.grade, QString::fromUtf8(c.grade));
        EXPECT_EQ(row.gradeColor, c.color);
        EXPECT_EQ(healthChips(r)[0].color, c.color);
    }
}

TEST(FrenkelAdvisory, FlagsAndShowsOnce) {
    struct Case {
        const char* name;
        bool liftDurPass, liftDurPassDis;
        double phiSuc, phiDis;
        bool flagged;
    };
    const Case cases[] = {
        {"all pass", true, true, 0.10, 0.0, false},
        {"suction lift durability fails", false, true, 0.0, 0.0, true},
        {"discharge lift durability fails", true, false, 0.0, 0.0, true},
        {"φ dis 0.099", true, true, 0.0, 0.099, true},
        {"φ suc 0.0999", true, true, 0.0999, 0.2, true},
        {"φ not a number", true, true, kNaN, kNaN, false},
    };
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::MultiStageResult r;
        r.stages.push_back(stage(1, 110.0));
        r.stages[0].flowResult.liftDurPass = c.liftDurPass;
        r.stages[0].flowResult.liftDurPassDis = c.liftDurPassDis;
        r.stages[0].flowResult.frenkelPhiSuc = c.phiSuc;
        r.stages[0].flowResult.frenkelPhiDis = c.phiDis;
        r.stages.push_back(r.stages[0]);
        EXPECT_EQ(showsFrenkelAdvisory(r), c.flagged);
        EXPECT_EQ(stageTableRows(r)[0].grade, c.flagged ? QStringLiteral("Excellent\u00a0⚠") : QStringLiteral("Excellent"));
    }
}

// The grade column prints the grade word the health captions print, English in every language.
TEST(StageTable, GradeIsTheHealthCaptionsWord) {
    analysis::MultiStageResult r;
    r.stages.push_back(stage(1, 110.0));
    r.stages.push_back(stage(2, 90.0));
    for (const auto language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        const auto rows = stageTableRows(r);
        EXPECT_EQ(rows[0].grade, ui::healthGradeWord(r.stages[0].healthScore));
        EXPECT_EQ(rows[1].grade, ui::healthGradeWord(r.stages[1].healthScore));
    }
    const test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(stageTableRows(r)[0].grade, QStringLiteral("Excellent"));
}

// A stage whose valves pass nothing: no grade, no score, no capacity, and the line saying why;
// the train's totals say it delivers nothing, as the Multi-Stage screen's tiles do.
TEST(MultiStageSummary, AStageThatDeliversNothingHasNoFiguresAndTheTrainNoTotals) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::MultiStageResult r;
    r.stages.push_back(stage(1, 101.6));
    r.stages.push_back(stage(2, 79.0));
    r.stages[1].flowResult.capHE = 0.0;
    r.stages[1].tDisCorrected = 404.25;

    const MultiStageSummaryPage page = multiStageSummaryPage({}, r);
    const StageTableRow& row = page.stageRows[1];
    EXPECT_EQ(row.cells[3], QStringLiteral("2.50"));  // the ratio it was given still stands
    for (int c : {5, 6, 7, 8, 9}) EXPECT_EQ(row.cells[c], QStringLiteral("—")) << "cell " << c;
    EXPECT_EQ(row.grade, QStringLiteral("—"));
    EXPECT_EQ(page.chips[1].totalText, QStringLiteral("—"));
    EXPECT_DOUBLE_EQ(page.chips[1].total, 0.0);
    EXPECT_EQ(page.notComputed,
              (std::vector<QString>{
                  "Stage 2 — not computed: no delivery: the valves pass no gas (volumetric efficiency 0)"}));
    // The train's totals name the stage that passes no gas; its pressure ratio comes from the
    // pressures and stands.
    for (const ReportRowText& total : page.blocks[1].rows) {
        if (!total.quantities.empty() && total.quantities.front().id == analysis::QuantityId::TrainPressureRatio) {
            EXPECT_FALSE(total.value.startsWith(QStringLiteral("not computed"))) << total.value.toStdString();
            continue;
        }
        EXPECT_EQ(total.value,
                  QStringLiteral("not computed — stage 2: no delivery: the valves pass no gas (volumetric efficiency 0)"));
    }
    // The stage's own capacity under the name the screen's column carries.
    EXPECT_EQ(page.stageTableHeader[7], QStringLiteral("Cap."));
    EXPECT_EQ(page.stageRows[0].cells[7], QStringLiteral("12.00"));
}

TEST(MultiStageSummary, BlocksCellsAndChips) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::MultiStageResult r;
    for (int i = 1; i <= 5; ++i) r.stages.push_back(stage(i, 60.0));
    // The totals are the sums of the stages' figures: 5 × 162.492 kW and 5 × 2.4692 kW.
    for (analysis::StageResult& s : r.stages) {
        s.flowResult.powerHE = 162.492;
        s.flowResult.vlSucHE = 2.4692;
    }
    r.totalPower = 812.46;
    r.totalValveLoss = 12.346;
    r.totalCapacity = 45.678;
    r.overallCompressionRatio = 3.5;
    // The train's capacity is its first stage's, read from that stage's flow.
    r.stages[0].flowResult.capHE = 40.0;
    r.stages[0].flowResult.capCE = 5.678;
    r.stages[1].params.pSucGauge = 3.14159;
    r.stages[1].params.tSucC = 40.0;
    EXPECT_EQ(multiStageSubtitle(5),
              QStringLiteral("Harlomet Pro v6.0 — 5 stages · PR/AGA-8 · RK4 ODE · 4-DOF · Heat Transfer"));
    const auto [project, performance] = multiStageSummaryBlocks({}, r);
    EXPECT_EQ(project.rows.back().value, QStringLiteral("5"));
    EXPECT_EQ(performance.rows[0].value, QStringLiteral("812.5 kW"));
    EXPECT_EQ(performance.rows[1].value, QStringLiteral("12.35 kW"));
    EXPECT_EQ(performance.rows[3].value, QStringLiteral("45.68 Nm³/min"));
    // A machine with a stage not computed prints no totals, not the zeros the chain leaves.
    analysis::MultiStageResult partial = r;
    partial.stages[3].notComputedReasons = {"inputs refused"};
    const ReportSection partialPerformance = multiStageSummaryBlocks({}, partial)[1];
    // The line pressures' ratio stands beside a stage not computed.
    for (std::size_t i = 0; i < partialPerformance.rows.size(); ++i)
        EXPECT_EQ(partialPerformance.rows[i].value, i == 2 ? QStringLiteral("3.50") : QStringLiteral("—"));

    // What each stage after the first took in, at the catalogue's decimals; none for a stage not computed.
    const auto cells = interstageCells(partial);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].title, QStringLiteral("After Stage 2"));
    EXPECT_EQ(cells[2].title, QStringLiteral("After Stage 4"));
    EXPECT_EQ(cells[0].pressure.value, QStringLiteral("3.14 bar a"));
    EXPECT_EQ(cells[0].pressure.quantities, (analysis::ShownTags{{analysis::QuantityId::SuctionPressure}}));
    EXPECT_EQ(cells[0].temperature.value, QStringLiteral("40.0 °C"));

    const auto chips = healthChips(r);
    ASSERT_EQ(chips.size(), 5u);
    EXPECT_EQ(chips[2].label, QStringLiteral("Stg 3"));
    EXPECT_DOUBLE_EQ(chips[0].total, 60.0);
    EXPECT_EQ(chips[0].totalText, QStringLiteral("60/120"));
}

}  // namespace
}  // namespace hlm::app::report
