// Which blocks each page shows: the layout choice, optional blocks and the
// order of the criteria rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/optimizer/MultiStageModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/StageDetailPageModel.h"
#include "core/analysis/AnalysisResult.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

using model::ValveType;

TEST(ParametersPageComposition, OneStageRecordStillListsTheProjectsFirstStage) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams project;
    project.boreDiameter = 0.25;
    model::CompressorParams other;
    other.boreDiameter = 0.1;
    const std::vector<model::CompressorParams> one{other};
    const ParametersPage single = parametersPage(project, {}, one);
    EXPECT_EQ(single.layout, ParametersLayout::SingleStage);
    EXPECT_EQ(single.firstGroup[1].rows[0].value, QStringLiteral("250 mm"));
    EXPECT_TRUE(single.perStageRows.empty());

    const std::vector<model::CompressorParams> two{other, other};
    const ParametersPage perStage = parametersPage(project, {}, two);
    EXPECT_EQ(perStage.layout, ParametersLayout::PerStage);
    EXPECT_EQ(perStage.perStageRows[0].values, (QStringList{QStringLiteral("100"), QStringLiteral("100")}));
    EXPECT_EQ(perStage.firstGroup[1].title, QStringLiteral("MACHINE"));
}

TEST(StageDetailComposition, FrenkelBlocksOnlyForComputedValues) {
    struct Case {
        const char* name;
        double mSuc, mDis, liftMax, phiSuc, phiDis;
        bool m, lift, phi;
    };
    const Case cases[] = {
        {"nothing computed", 0, 0, 0, 0, 0, false, false, false},
        {"discharge M only", 0, 0.05, 0, 0, 0, true, false, false},
        {"lift limit only", 0, 0, 3.0, 0, 0, false, true, false},
        {"suction φ only", 0, 0, 0, 0.2, 0, false, false, true},
        {"negative values", -1, -1, -1, -1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::StageResult s;
        s.flowResult.frenkelMSuc = c.mSuc;
        s.flowResult.frenkelMDis = c.mDis;
        s.flowResult.frenkelMLimit = 0.06;  // an M is judged only against a limit
        s.flowResult.frenkelKcorr = 1.0;
        s.flowResult.liftDurMaxMm = c.liftMax;
        s.flowResult.liftDurPass = true;
        s.flowResult.frenkelPhiSuc = c.phiSuc;
        s.flowResult.frenkelPhiDis = c.phiDis;
        const StageDetailPage page = stageDetailPage(s, 3);
        EXPECT_EQ(page.frenkelM.has_value(), c.m);
        EXPECT_EQ(page.liftDurability.has_value(), c.lift);
        EXPECT_EQ(page.frenkelPhi.has_value(), c.phi);
    }
    analysis::StageResult poppet;
    poppet.params.valveType = ValveType::MushroomDisc;
    poppet.flowResult.frenkelMSuc = 0.2;
    EXPECT_EQ(stageDetailPage(poppet, 3).frenkelM->heading,
              QStringLiteral("FRENKEL M  (ring criterion — informational for poppet)"));
}

TEST(MultiStageComposition, InterstageGroupAndAdvisoryOnlyWhenThereIsSomething) {
    analysis::MultiStageResult r;
    r.stages.resize(2);
    for (auto& s : r.stages) s.flowResult.liftDurPass = s.flowResult.liftDurPassDis = true;
    r.stages[1].notComputedReasons = {"inputs refused"};  // nothing taken in after stage 1
    r.stages[1].flowResult = {};  // and no flow to flag
    MultiStageSummaryPage page = multiStageSummaryPage({}, r);
    EXPECT_TRUE(page.interstageHeading.isEmpty());
    EXPECT_TRUE(page.frenkelAdvisory.isEmpty());
    r.stages[1].notComputedReasons.clear();
    r.stages[1].flowResult.liftDurPassDis = true;
    r.stages[1].flowResult.liftDurPass = false;
    page = multiStageSummaryPage({}, r);
    EXPECT_FALSE(page.interstageHeading.isEmpty());
    EXPECT_EQ(page.frenkelAdvisory, frenkelAdvisoryText());
    // Its stages sucked what the one before delivered: the page says so, as the screen does,
    // so that a figure beside the stage's own analysis report is not read as a contradiction.
    const test::LanguageScope english(l10n::AppLanguage::En);
    r.intercoolerEfficiency = 0.85;
    page = multiStageSummaryPage({}, r);
    EXPECT_TRUE(page.chainRunNote.startsWith(QStringLiteral("Chain run: each stage takes in what the stage before delivers")));
    EXPECT_EQ(page.chainRunNote, multistage::summarize(r).runLine);
    // The capacity and the adiabatic power are the flow model's, as the screen's column notes say: named
    // beside the totals and under the table, so they are not taken for the P-V cycle's.
    const QString flowModel = QStringLiteral("flow model, gas at line p_suc");
    EXPECT_EQ(page.capacityModelNote, QStringLiteral("Cap.: ") + flowModel);
    const multistage::StageTable screen = multistage::summarize(r).table;
    const auto capacityColumn = std::ranges::find_if(
        screen.header, [](const auto& cell) { return cell.text.startsWith(QStringLiteral("Capacity")); });
    ASSERT_NE(capacityColumn, screen.header.end());
    EXPECT_EQ(capacityColumn->note, flowModel);
    const auto namesItsModel = [&](const ReportRowText& row) { return row.label.endsWith(u'(' + flowModel + u')'); };
    EXPECT_EQ(page.blocks[1].rows[0].label, QStringLiteral("Adiabatic power  (") + flowModel + u')');
    EXPECT_EQ(std::ranges::count_if(page.blocks[1].rows, namesItsModel), 2);
}

TEST(OptimizerComposition, FootnoteOnlyForThePoppetFamilyAndNoSectionsWithoutCandidates) {
    const std::vector<model::OptimizationCandidate> one(1);
    for (ValveType type : model::kAllValveTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        model::CompressorParams stage;
        stage.valveType = type;
        const OptimizerPage page = optimizerPage(stage, one, {});
        const bool poppet = type == ValveType::Poppet || type == ValveType::MushroomDisc;
        EXPECT_EQ(!page.footnote.isEmpty(), poppet);
        const auto life = std::ranges::find_if(page.designPoint.rows, [](const ReportRowText& row) {
            return row.label.startsWith(QStringLiteral("Est. life"));
        });
        ASSERT_NE(life, page.designPoint.rows.end());
        EXPECT_EQ(life->value.endsWith(QStringLiteral("†")), poppet);
    }
    const OptimizerPage empty = optimizerPage(model::CompressorParams{}, {}, QStringLiteral("Stage 2"));
    EXPECT_FALSE(empty.hasSections);
    EXPECT_TRUE(empty.tableRows.empty());
    EXPECT_EQ(empty.tableHeader.size(), 13);  // the mass column beside the spring's, the slot and type beside the preload's
    EXPECT_TRUE(empty.checksNote.isEmpty());
    EXPECT_TRUE(optimizerPage(model::CompressorParams{}, one, {}).checksNote.contains(QStringLiteral("valve ΔP (API 618)")));
    EXPECT_EQ(empty.title, QStringLiteral("Optimizer Results — Stage 2"));
}

TEST(GasAssessmentComposition, CriteriaRowsApiFirstThenValveEngineering) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::AnalysisResult r;
    r.flowResult.plastininF = 0.1;
    model::CompressorParams p;
    p.valveType = ValveType::FlatRing;
    const GasAssessmentPage page = gasAssessmentPage(r, p, {}, false, true);
    // Ten API 618 rows without health (no pulsation row without a pipe, no valve-drop row without
    // a drop), one Plastinin row.
    ASSERT_EQ(page.criteria.size(), 11u);
    EXPECT_EQ(page.criteria[9].label, QStringLiteral("Rod load reversal API 618 §3.9"));
    EXPECT_EQ(page.criteria[10].label, QStringLiteral("F Plastinin (vel. crit.)"));
    EXPECT_FALSE(page.showsPageLabel);
    EXPECT_EQ(page.mixtureHeader.size(), 6);
}

}  // namespace
}  // namespace hlm::app::report
