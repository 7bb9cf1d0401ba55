// Where gas does not pass as the flow model presumes (a valve that stays shut, a choked flow, a loss
// model past its range), every surface reads the one state through the catalogue: the figures of the
// gas, wear and life of a shut valve, the P-V diagram drawn as if the valves opened, the Multi-Stage
// badge, the Remaining Life tab's message, the report's checklist marks and its loss allowance.
#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <string>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/report/ChartsPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using analysis::GasPassage;
using analysis::QuantityId;
using analysis::QuantityPlace;

//! The demo's third stage under a 200 N preload, which keeps its valves on their seats.
const Stage& demoThirdStageAt200N() {
    static const Stage stage = [] {
        const model::HLMProject demo = loadDemo();
        model::CompressorParams p = *demo.stage(2);
        p.springPreload = 200.0;
        return analysed("demo stage 3 under a 200 N preload", p, demo.gasMixture);
    }();
    return stage;
}

QString why(std::string_view reason) { return ui::notComputedText(reason); }

TEST(GasPassageSurfaces, AShutValveHasNoFigureOfItsGasWearOrLifeAndNoOpenValveCycle) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    using P = QuantityPlace;
    // The figures found standing beside a valve that never leaves its seat: the seat drop (0.1189 /
    // 0.1152 bar at 40 N), the flow force (157.2 N), the reduced velocity (76.7 / 83.3), the share of
    // its onset, the sliding-wear life (12,217 h), the field and impact-fatigue lives (>25 000).
    const std::pair<QuantityId, P> figures[] = {
        {QuantityId::SeatPressureDrop, P::Suction},     {QuantityId::SeatPressureDrop, P::Discharge},
        {QuantityId::SeatGasForce, P::Suction},         {QuantityId::SeatGasForce, P::Discharge},
        {QuantityId::ReducedVelocity, P::Suction},      {QuantityId::ReducedVelocityOnsetShare, P::Discharge},
        {QuantityId::SlidingWearLife, P::Stage},        {QuantityId::WearDepthRate, P::Stage},
        {QuantityId::SeatFieldLife, P::Suction},        {QuantityId::ImpactFatigueLifeBound, P::Discharge},
    };
    for (const Stage* s : {&stageNamed(kShutStage), &demoThirdStageAt200N()}) {
        SCOPED_TRACE(s->name);
        ASSERT_EQ(analysis::decideGasPassage(s->result, s->params).stage, GasPassage::ValveDoesNotOpen);
        for (const auto& [id, place] : figures) {
            const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, s->result, s->params, s->mixture);
            EXPECT_FALSE(q.value) << analysis::quantityKey(q.tag);
            EXPECT_EQ(q.reason, analysis::kValveDoesNotOpenReason) << analysis::quantityKey(q.tag);
        }
        // The P-V diagram of each end is the cycle of valves that open: neither the screen nor the
        // report's chart page draws it, and both say why.
        const results::PVDiagramModel pv = results::pvDiagram(s->result, s->params);
        EXPECT_FALSE(pv.headEndChart);
        EXPECT_EQ(pv.headEndChartNote, why(analysis::kValveDoesNotOpenReason));
        if (!s->result.indicatorDiagrams.pvPointsCE.empty()) {
            EXPECT_FALSE(pv.crankEndChart);
            EXPECT_EQ(pv.crankEndChartNote, why(analysis::kValveDoesNotOpenReason));
        }
        // The engineering cards read those figures through the catalogue: a row showing one gives the reason.
        int rows = 0;
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s->result, s->params).cards)
            for (const results::CardRow& row : card.body.rows())
                for (const auto& [id, place] : figures)
                    if (std::ranges::find(row.quantities, analysis::QuantityTag{id, place}) != row.quantities.end()) {
                        ++rows;
                        EXPECT_TRUE((row.value + row.unit).contains(why(analysis::kValveDoesNotOpenReason)))
                            << card.title.toStdString() << " / " << row.label.toStdString() << ": "
                            << row.value.toStdString();
                    }
        EXPECT_GT(rows, 0);
        const report::ChartsPageCharts page = report::chartsPageCharts(s->params, s->result);
        EXPECT_FALSE(page.pv);
        EXPECT_EQ(page.pvNote, why(analysis::kValveDoesNotOpenReason));
        // The verdict that the valves do not open stays on the health card.
        EXPECT_FALSE(results::healthCard(s->result, s->params).openingText.isEmpty());
    }
    // At its own preload the demo's first stage opens: its figures and its diagram stand.
    const Stage& open = stageNamed("demo stage 1");
    EXPECT_TRUE(analysis::shownQuantity({QuantityId::SeatGasForce, P::Suction}, open.result, open.params).value);
    EXPECT_TRUE(results::pvDiagram(open.result, open.params).headEndChart);
    EXPECT_TRUE(report::chartsPageCharts(open.params, open.result).pv);
    // Nor is the cycle of a flow that chokes drawn, whose indicated work reads why.
    const Stage& choked = stageNamed(kChokedStage);
    const results::PVDiagramModel chokedPv = results::pvDiagram(choked.result, choked.params);
    EXPECT_FALSE(chokedPv.headEndChart);
    EXPECT_FALSE(chokedPv.headEndChartNote.isEmpty());
    EXPECT_FALSE(report::chartsPageCharts(choked.params, choked.result).pv);
}

TEST(GasPassageSurfaces, TheMultiStageBadgeOfAShutStageGivesTheReason) {
    const analysis::MultiStageOutcome outcome = demoChainWithFirstStageShut();
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    const test::LanguageScope english(l10n::AppLanguage::En);
    const multistage::TableCell badge = multistage::stageTable(*chain).stages.at(0).back();
    EXPECT_EQ(badge.text, ui::missingValue());
    EXPECT_EQ(badge.why, why(analysis::kValveDoesNotOpenReason));
}

//! The stages whose flow chokes or whose loss model is past its range, and a shut one.
const char* const kStagesPastTheLossModel[] = {kChokedStage, kOwnDropChokedStage, kLossAboveGasPowerStage, kShutStage};

TEST(GasPassageSurfaces, TheRemainingLifeTabNeverCallsAValveGoodThatItsAnalysisDoesNot) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    // One recorded run of a healthy total: alone, the estimator says "Valve condition looks good".
    const std::vector<model::RunHistoryEntry> history{{.stageIndex = 0, .healthScore = 100.0}};
    const std::optional<analysis::RULEstimate> estimate = analysis::RULEstimator::estimateForStage(history, 0);
    ASSERT_TRUE(estimate);
    ASSERT_NE(estimate->message.find("looks good"), std::string::npos);
    for (const char* name : kStagesPastTheLossModel) {
        SCOPED_TRACE(name);
        const Stage& s = stageNamed(name);
        const analysis::ShownQuantity health = analysis::shownQuantity(QuantityId::HealthTotal, s.result, s.params);
        ASSERT_FALSE(health.value);
        const results::RemainingLifeModel tab =
            results::remainingLifeTab(estimate, history, QLocale::c(), results::LatestAnalysis{s.result, s.params});
        EXPECT_TRUE(tab.warning);
        EXPECT_FALSE(tab.message.contains(QStringLiteral("looks good"))) << tab.message.toStdString();
        EXPECT_TRUE(tab.message.contains(ui::quantityText(health))) << tab.message.toStdString();
    }
    // Demo stage 4 as a mushroom disc, driven by its cylinder alone past its choke, strikes its seat hard
    // enough for a life below half the 8000 h target: a failing life the tab names.
    const Stage& choked = stageNamed(kChokedStage);
    const analysis::ShownQuantity life = analysis::shownQuantity(QuantityId::EstimatedLife, choked.result, choked.params);
    ASSERT_TRUE(life.value);
    EXPECT_LT(*life.value, 4000.0);
    EXPECT_TRUE(results::remainingLifeTab(estimate, history, QLocale::c(), results::LatestAnalysis{choked.result, choked.params})
                    .message.contains(ui::quantityTextWithUnit(life)));
    // A stage its analysis calls good keeps the engine's message.
    const Stage& good = stageNamed("demo stage 1");
    const results::RemainingLifeModel kept =
        results::remainingLifeTab(estimate, history, QLocale::c(), results::LatestAnalysis{good.result, good.params});
    EXPECT_FALSE(kept.warning);
    EXPECT_EQ(kept.message.toStdString(), estimate->message);
}

TEST(GasPassageSurfaces, TheReportMarksEachCriterionAsTheApi618TabDoes) {
    // Demo stage 3 as a mushroom disc: the report marked ✗ the loss share, the valve drop and the
    // health total the API 618 tab marks "–" (not computed where the flow chokes).
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const char* name : kStagesPastTheLossModel) {
        SCOPED_TRACE(name);
        const Stage& s = stageNamed(name);
        const std::vector<results::AssessmentRow> screen = results::assessmentRows(s.result, s.params, s.mixture);
        int compared = 0;
        int notAssessed = 0;
        for (const report::CriterionRow& row : report::api618CriteriaRows(s.result, s.params, s.mixture, false)) {
            if (row.quantities.empty()) continue;
            const auto same = std::ranges::find_if(screen, [&](const results::AssessmentRow& r) {
                return !r.quantities.empty() && r.quantities.front() == row.quantities.front();
            });
            if (same == screen.end()) continue;
            SCOPED_TRACE(row.label.toStdString());
            ++compared;
            notAssessed += row.assessed ? 0 : 1;
            EXPECT_EQ(row.assessed, same->verdict != results::RowVerdict::NotAssessed);
            EXPECT_EQ(row.pass, same->verdict == results::RowVerdict::Pass);
        }
        EXPECT_GE(compared, 8);
        EXPECT_GE(notAssessed, 3) << "the loss share, the valve drop and the health total are not computed";
    }
}

TEST(GasPassageSurfaces, TheSummaryNamesTheRealLossAllowance) {
    // The allowance is 40 % at a pressure ratio of 1, falling with ln r to 20 % at 4:
    // 0.40 − 0.20 · ln r / ln 4. Demo stage 1, 2.98/1.2 bar: 0.40 − 0.20 · 0.9096 / 1.3863 = 26.9 %;
    // stage 3, 17.9/7.22: 0.40 − 0.20 · 0.9079 / 1.3863 = 26.9 %; stage 4, 44.3/17.85: 26.9 %;
    // stage 5, 110/44.25: 26.8 %. Each prints "27%", whether its loss share is a number, is withheld
    // (shut, choked, past the loss model) or the stage draws no gas at all (it printed 0 %).
    model::CompressorParams disc = *loadDemo().stage(0);
    disc.valveType = model::ValveType::MushroomDisc;
    const Stage starved = analysed("demo stage 1 as a mushroom disc", disc, loadDemo().gasMixture);
    ASSERT_FALSE(starved.result.flowResult.delivers());
    for (const Stage* s : {&stageNamed("demo stage 1"), &stageNamed(kShutStage), &starved, &stageNamed(kChokedStage),
                           &stageNamed(kOwnDropChokedStage), &stageNamed(kLossAboveGasPowerStage)}) {
        SCOPED_TRACE(s->name);
        EXPECT_EQ(report::summaryChecklist(s->params, s->mixture, s->result)[1].label.toStdString(),
                  "Valve loss ≤ 27% adiabatic power");
    }
}

}  // namespace
}  // namespace hlm::app
