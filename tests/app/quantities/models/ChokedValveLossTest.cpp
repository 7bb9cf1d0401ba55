// A valve whose flow chokes lies outside the incompressible loss model: its drops, losses, loss
// shares and loss sub-score read not computed with the one reason, on the stage's own analysis,
// the health card and the multi-stage chain alike, while the choke verdict and the velocities stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/editors/ValvePickerModel.h"
#include "app/ui/QuantityText.h"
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

TEST(ChokedValveLoss, TheChokeVerdictTheVelocitiesAndTheOtherScoresStand) {
    const Stage& s = chokedStage();
    const ShownQuantity choke = analysis::shownQuantity(QuantityId::ValvePressureRatio, s.result, s.params);
    ASSERT_TRUE(choke.value);
    EXPECT_EQ(choke.risk, analysis::Risk::Fail);
    for (const QuantityTag tag : {QuantityTag{QuantityId::GasVelocityApi618, analysis::QuantityPlace::Suction},
                                  QuantityTag{QuantityId::SimulatedGasVelocity, analysis::QuantityPlace::HeadEndSuction},
                                  QuantityTag{QuantityId::HealthVelocityScore}, QuantityTag{QuantityId::EstimatedLife},
                                  QuantityTag{QuantityId::Capacity}, QuantityTag{QuantityId::ShaftPower}})
        EXPECT_TRUE(analysis::shownQuantity(tag, s.result, s.params, s.mixture).value) << analysis::quantityKey(tag);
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

TEST(ChokedValveLoss, TheChainsStageAndTrainLossTotalsFollow) {
    model::HLMProject demo = loadDemo();
    ASSERT_EQ(demo.additionalStages.size(), 4u);
    editors::chooseValveType(demo.additionalStages[2], model::ValveType::MushroomDisc);
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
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
    expectChoked(analysis::shownChainQuantity(QuantityId::TrainValveLoss, *chain));
    expectChoked(analysis::shownChainQuantity(QuantityId::TrainTotalPower, *chain));
    EXPECT_TRUE(analysis::shownChainQuantity(QuantityId::TrainShaftPower, *chain).value);
    EXPECT_TRUE(analysis::chainStageQuantity({.id = QuantityId::ValveLossTotal}, chain->stages[2]).value);
}

}  // namespace
}  // namespace hlm::app
