// A valve whose flow chokes lies outside the incompressible loss model: its drops, losses, loss
// shares and loss sub-score read not computed with the one reason, on the stage's own analysis,
// the health card and the multi-stage chain alike, as does the gas the flow model passes, while the
// choke verdict and the figures it is judged from stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/editors/ValvePickerModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/ui/Text.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ShownQuantities.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

using analysis::NotComputed;
using analysis::QuantityId;
using analysis::QuantityTag;
using analysis::ShownQuantity;

const Stage& chokedStage() {
    const auto found = std::ranges::find(stageSet(), std::string(kChokedStage), &Stage::name);
    EXPECT_NE(found, stageSet().end());
    return *found;
}

void expectChoked(const ShownQuantity& q) {
    SCOPED_TRACE(analysis::quantityKey(q.tag));
    EXPECT_FALSE(q.value);
    EXPECT_EQ(q.notComputed, NotComputed::OutsideFormulaRange);
    EXPECT_EQ(q.reason, analysis::kChokedValveFlowReason);
}

TEST(ChokedValveLoss, TheFixtureStageIsChokedByHand) {
    const Stage& s = chokedStage();
    // Across the suction valve the cylinder holds p − ΔP: 17.85 − 10.33 bar, 0.42 of the line,
    // below the critical ratio (2/(κ+1))^(κ/(κ−1)), 0.53 for the suction state's κ near 1.4.
    const double p = s.params.pSucGauge;
    const double ratio = (p - s.result.flowResult.dPSucHE) / p;
    const double kappa = s.result.eosSuc.CpReal / s.result.eosSuc.CvReal;
    const double critical = std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0));
    EXPECT_NEAR(ratio, 0.42, 0.01);
    EXPECT_NEAR(critical, 0.53, 0.01);
    EXPECT_LT(ratio, critical);
    EXPECT_TRUE(s.result.portVelocCoeff.choked);
    EXPECT_TRUE(s.result.flowResult.delivers());
}

TEST(ChokedValveLoss, EveryFigureOfTheLossModelAndTheScoreBuiltOnItIsNotComputed) {
    const Stage& s = chokedStage();
    for (const QuantityId id :
         {QuantityId::ValvePressureDrop, QuantityId::PeakValvePressureDrop, QuantityId::ValvePressureDropApi618,
          QuantityId::ValvePressureDropRatio, QuantityId::ValveLossPower, QuantityId::ValveEndLoss,
          QuantityId::CylinderEndValveLoss, QuantityId::ValveLossTotal, QuantityId::StagePower,
          QuantityId::ValveLossShare, QuantityId::PositionValveLossShare, QuantityId::PseudoQ,
          QuantityId::PlastininLossDifference, QuantityId::CvBandLossLow, QuantityId::CvBandLossHigh,
          QuantityId::CvUncertainty, QuantityId::HealthLossScore, QuantityId::HealthTotal})
        for (const analysis::QuantityPlace place : analysis::quantityPlaces(id)) {
            const ShownQuantity q = analysis::shownQuantity(QuantityTag{id, place}, s.result, s.params, s.mixture);
            if (q.notComputed != NotComputed::DoesNotApply) expectChoked(q);
        }
    // The score as the health card reads it, from the score alone, says so too, in every language.
    expectChoked(analysis::shownHealthQuantity(QuantityId::HealthTotal, s.result.healthScore));
    expectChoked(analysis::shownHealthQuantity(QuantityId::HealthLossScore, s.result.healthScore));
    const std::string german = analysis::shownText(
        analysis::shownHealthQuantity(QuantityId::HealthTotal, s.result.healthScore), l10n::AppLanguage::De);
    EXPECT_NE(german.find("Ventilströmung ist gesperrt"), std::string::npos) << german;
    // No grade word stands beside the missing total: not on the health card, nor on a checklist row.
    const analysis::ShownQuantity total = analysis::shownQuantity(QuantityId::HealthTotal, s.result, s.params, s.mixture);
    EXPECT_EQ(ui::healthTotalText(total, s.result.healthScore), ui::quantityText(total));
    EXPECT_TRUE(results::healthCard(s.result, s.params).gradeText.isEmpty());
}

// The critical ratio stands, as do the displacement's API 618 gas velocity, the element's motion and the
// scores other than the loss's; what the flow model says passes (capacity, η_v, powers, works and
// efficiencies, the flow's own velocities, the curtain velocity and Mach number worked from them, and the
// Reynolds numbers) reads the choke: past it they outrun the speed of sound (a ball poppet's read 1159.77 m/s,
// Ma 4.219). So does what is worked from the loss model's drop: Torricelli's spouting velocity with the
// curtain velocity over it, the ratio across the valve and the expansion factor (Y = 0.6866 on the choked
// ring worked back to a 9.02 bar drop on a 7.22 bar line).
TEST(ChokedValveLoss, TheChokeVerdictAndWhatItIsJudgedFromStandTheFlowModelsGasDoesNot) {
    const Stage& s = chokedStage();
    ASSERT_TRUE(s.result.portVelocCoeff.choked);
    using analysis::QuantityPlace;
    for (const QuantityTag tag :
         {QuantityTag{QuantityId::CriticalPressureRatio}, QuantityTag{QuantityId::GasVelocityApi618, QuantityPlace::Suction}, QuantityTag{QuantityId::ElementVelocity},
          QuantityTag{QuantityId::HealthVelocityScore}, QuantityTag{QuantityId::EstimatedLife}})
        EXPECT_TRUE(analysis::shownQuantity(tag, s.result, s.params, s.mixture).value) << analysis::quantityKey(tag);
    for (const QuantityTag tag :
         {QuantityTag{QuantityId::Capacity}, QuantityTag{QuantityId::CylinderEndCapacity, QuantityPlace::HeadEnd},
          QuantityTag{QuantityId::VolumetricEfficiency, QuantityPlace::HeadEnd},
          QuantityTag{QuantityId::ThreeFactorVolumetricEfficiency}, QuantityTag{QuantityId::ShaftPower},
          QuantityTag{QuantityId::IsentropicPower}, QuantityTag{QuantityId::IndicatedPower},
          QuantityTag{QuantityId::IndicatedEfficiency},
          QuantityTag{QuantityId::SimulatedGasVelocity, QuantityPlace::HeadEndSuction},
          QuantityTag{QuantityId::CurtainMach, QuantityPlace::HeadEndSuction},
          QuantityTag{QuantityId::CurtainVelocity, QuantityPlace::Suction},
          QuantityTag{QuantityId::GapReynoldsNumber, QuantityPlace::HeadEndSuction},
          QuantityTag{QuantityId::SpoutingVelocity, QuantityPlace::Suction},
          QuantityTag{QuantityId::VelocityCoefficient, QuantityPlace::Suction}, QuantityTag{QuantityId::ValvePressureRatio},
          QuantityTag{QuantityId::ExpansionFactorY}})
        expectChoked(analysis::shownQuantity(tag, s.result, s.params, s.mixture));
}

TEST(ChokedValveLoss, TheDemoRingStagesKeepEveryLossFigure) {
    for (const int number : {1, 2, 3, 4, 5}) {
        const auto found = std::ranges::find(stageSet(), "demo stage " + std::to_string(number), &Stage::name);
        ASSERT_NE(found, stageSet().end());
        const Stage& s = *found;
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(s.result.portVelocCoeff.choked);
        EXPECT_FALSE(s.result.healthScore.valveFlowChoked);
        for (const QuantityId id : {QuantityId::ValveLossTotal, QuantityId::ValveLossShare, QuantityId::HealthTotal})
            EXPECT_NE(analysis::shownQuantity(id, s.result, s.params, s.mixture).notComputed,
                      NotComputed::OutsideFormulaRange);
    }
}

//! The demo's chain with its fourth stage as a mushroom disc, the stage the fixture holds on its own.
analysis::MultiStageOutcome demoChainWithDiscFourthStage() {
    model::HLMProject demo = loadDemo();
    EXPECT_EQ(demo.additionalStages.size(), 4u);
    editors::chooseValveType(demo.additionalStages.at(2), model::ValveType::MushroomDisc);
    return analysis::MultiStageChain::runProject(demo);
}

TEST(ChokedValveLoss, TheChainsStageAndTrainLossTotalsFollow) {
    const analysis::MultiStageOutcome outcome = demoChainWithDiscFourthStage();
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);
    const analysis::StageResult& fourth = chain->stages[3];
    ASSERT_TRUE(fourth.isComputed());
    ASSERT_TRUE(fourth.flowResult.delivers());
    ASSERT_TRUE(fourth.valveFlowChoked);
    for (const QuantityId id : {QuantityId::ValveLossTotal, QuantityId::ValveLossPower, QuantityId::HealthTotal,
                                QuantityId::HealthLossScore})
        expectChoked(analysis::chainStageQuantity({.id = id, .place = analysis::quantityPlaces(id).front()}, fourth));
    // The train's flow and its totals read the stage that chokes; its pressure ratio is the pressures' own.
    const std::string fourthChokes = analysis::trainStageReason(4, analysis::GasPassage::FlowChoked);
    for (const QuantityId id : {QuantityId::TrainCapacity, QuantityId::TrainShaftPower, QuantityId::TrainValveLoss,
                                QuantityId::TrainTotalPower}) {
        const ShownQuantity train = analysis::shownChainQuantity(id, *chain);
        EXPECT_FALSE(train.value) << analysis::quantityKey(train.tag);
        EXPECT_EQ(train.reason, fourthChokes);
    }
    EXPECT_TRUE(analysis::shownChainQuantity(QuantityId::TrainPressureRatio, *chain).value);
    EXPECT_TRUE(analysis::chainStageQuantity({.id = QuantityId::ValveLossTotal}, chain->stages[2]).value);
}

// The choked stage's two "max velocity" figures are two quantities of the element's motion, not of the
// gas: the head-end suction run's peak (the stage page's motion block) and the fastest of all runs
// (the API 618 rows and the performance page, the figure judged). Each label names its valve, so
// one label reads one figure on every surface.
TEST(ChokedValveLoss, EachMaxVelocityNamesTheValveItIsOf) {
    const Stage& s = chokedStage();
    const std::optional<analysis::QuantityPlace> fastest = results::fastestValvePosition(s.result, s.params);
    ASSERT_TRUE(fastest);
    const ShownQuantity worst = analysis::shownQuantity(QuantityId::ElementVelocity, s.result, s.params);
    ASSERT_TRUE(worst.value);
    double largest = 0.0;
    for (const analysis::QuantityPlace position :
         {analysis::QuantityPlace::HeadEndSuction, analysis::QuantityPlace::HeadEndDischarge,
          analysis::QuantityPlace::CrankEndSuction, analysis::QuantityPlace::CrankEndDischarge})
        largest = std::max(largest, analysis::shownQuantity({QuantityId::RunPeakVelocity, position}, s.result, s.params)
                                        .value.value_or(0.0));
    // The judged figure is the named run's own peak and no run's is larger (same numbers, rounding only).
    EXPECT_NEAR(*worst.value, largest, 1e-9 * largest);
    EXPECT_NEAR(*analysis::shownQuantity({QuantityId::RunPeakVelocity, *fastest}, s.result, s.params).value,
                *worst.value, 1e-9 * largest);

    const QString judgedLabel = ui::localizedText(l10n::L10n::maxVelocity) + results::fastestValveSuffix(s.result, s.params);
    ASSERT_TRUE(judgedLabel.endsWith(QStringLiteral(" — ") + ui::valvePositionName(*fastest)));
    const auto showsWorst = [](const analysis::ShownTags& tags) {
        return std::ranges::any_of(tags, [](const QuantityTag& t) { return t.id == QuantityId::ElementVelocity; });
    };
    int performanceRows = 0;
    for (const report::ReportRowText& row : report::performancePage(s.params, s.result).motion)
        if (showsWorst(row.quantities)) {
            ++performanceRows;
            EXPECT_EQ(row.label, judgedLabel);
            EXPECT_EQ(row.value, ui::quantityTextWithUnit(worst));
        }
    EXPECT_EQ(performanceRows, 1);
    int criteriaRows = 0;
    for (const report::CriterionRow& row : report::api618CriteriaRows(s.result, s.params, s.mixture, false))
        if (showsWorst(row.quantities)) {
            ++criteriaRows;
            EXPECT_TRUE(row.label.endsWith(QStringLiteral(" — ") + ui::valvePositionName(*fastest))) << row.label.toStdString();
        }
    EXPECT_EQ(criteriaRows, 1);

    // The chain's stage page shows the head-end suction run's peak under that valve's name.
    const analysis::MultiStageOutcome outcome = demoChainWithDiscFourthStage();
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);
    const analysis::StageResult& fourth = chain->stages[3];
    const QuantityTag headSuction{QuantityId::RunPeakVelocity, analysis::QuantityPlace::HeadEndSuction};
    int stagePageRows = 0;
    for (const std::vector<report::ReportRowText>& block : report::dynamicsBlocks(fourth))
        for (const report::ReportRowText& row : block)
            if (row.quantities == analysis::ShownTags{headSuction}) {
                ++stagePageRows;
                EXPECT_EQ(row.label, ui::localizedText(l10n::L10n::maxVelocity) + QStringLiteral("  (") +
                                         ui::valvePositionName(analysis::QuantityPlace::HeadEndSuction) + u')');
                EXPECT_EQ(row.value, ui::quantityTextWithUnit(analysis::chainStageQuantity(headSuction, fourth)));
            }
    EXPECT_EQ(stagePageRows, 1);
}

}  // namespace
}  // namespace hlm::app
