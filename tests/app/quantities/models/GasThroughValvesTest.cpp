// A figure of the gas through the valves stands only where gas passes them within the loss model's
// range: a shut valve, a stage that draws no gas, a valve flow that chokes on the drop the valve
// sees and a loss above the gas power each read their reason, the Cv band's ends included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "StageSet.h"
#include "app/analysis/engineering/EngineeringSizingModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/editors/ValvePickerModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/MultiStagePageModel.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/CvSensitivity.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using analysis::NotComputed;
using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::ShownQuantity;

void expectReason(const ShownQuantity& q, NotComputed kind, std::string_view reason) {
    SCOPED_TRACE(analysis::quantityKey(q.tag));
    EXPECT_FALSE(q.value);
    EXPECT_FALSE(q.risk);
    EXPECT_EQ(q.notComputed, kind);
    EXPECT_EQ(q.reason, reason);
}

//! The flow figures the issue found standing beside a shut valve or a stage passing no gas.
constexpr std::array kFlowFigures{
    std::pair{QuantityId::Capacity, QuantityPlace::Stage},
    std::pair{QuantityId::VolumetricEfficiency, QuantityPlace::HeadEnd},
    std::pair{QuantityId::SimulatedGasVelocity, QuantityPlace::HeadEndSuction},
    std::pair{QuantityId::GasVelocityApi618, QuantityPlace::Suction},
    std::pair{QuantityId::ValveLossTotal, QuantityPlace::Stage},
    std::pair{QuantityId::ValveLossShare, QuantityPlace::Stage},
    std::pair{QuantityId::ExpansionFactorY, QuantityPlace::Stage},
    std::pair{QuantityId::ValvePressureRatio, QuantityPlace::Stage},
    std::pair{QuantityId::ShaftPower, QuantityPlace::Stage},
};

TEST(GasThroughValves, AValveLiftingLessThanATenthOfItsLiftCountsAsShut) {
    struct Case {
        double peakMm, liftM;
        bool opens;
    };
    // A tenth of a 2.5 mm lift is 0.25 mm; a NaN peak is no opening.
    for (const Case c : {Case{0.0, 0.0025, false}, Case{0.0625, 0.0025, false}, Case{0.2499, 0.0025, false},
                         Case{0.25, 0.0025, true}, Case{2.625, 0.0025, true},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0.0025, false}}) {
        SCOPED_TRACE(c.peakMm);
        EXPECT_EQ(analysis::liftOpensValve(c.peakMm, c.liftM), c.opens);
    }
}

TEST(GasThroughValves, AShutValvePassesNoGas) {
    // Demo stage 1 at a 40 N preload: every run stays on its seat, while the flow engine alone
    // would give 23.27 Nm³/min, 8.43 kW of loss and 1466 m/min.
    const Stage& s = stageNamed(kShutStage);
    ASSERT_GT(s.result.flowResult.totalCapacity(), 20.0);
    for (const auto& [id, place] : kFlowFigures)
        expectReason(shown(s, id, place), NotComputed::ValveDoesNotOpen, analysis::kValveDoesNotOpenReason);
    // The same stage at its own preload opens and shows them.
    const ShownQuantity capacity = shown(stageNamed("demo stage 1"), QuantityId::Capacity);
    ASSERT_TRUE(capacity.value);
    EXPECT_NEAR(*capacity.value, 23.27, 0.01);  // the demo's stated capacity
}

TEST(GasThroughValves, EveryFigureOfTheGasOfAShutStageReadsTheOneReason) {
    // Demo stage 1 at a 40 N preload: a Reynolds number of 5450, a valve-drop η_v penalty of 2.84 %,
    // a pipe velocity of 4.52 m/s and an element velocity stood beside a valve the gas lifts by about 9 N.
    const Stage& s = stageNamed(kShutStage);
    ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::ValveDoesNotOpen);
    using P = QuantityPlace;
    for (const auto& [id, place] :
         {std::pair{QuantityId::GapReynoldsNumber, P::HeadEndSuction},
          std::pair{QuantityId::ValveDropEfficiencyPenalty, P::HeadEnd},
          std::pair{QuantityId::ThreeFactorVolumetricEfficiency, P::Stage}, std::pair{QuantityId::PipeGasVelocity, P::Stage},
          std::pair{QuantityId::ElementVelocity, P::Stage}})
        expectReason(shown(s, id, place), NotComputed::ValveDoesNotOpen, analysis::kValveDoesNotOpenReason);
    // The valve-loss chart draws no bar beside cards that read why.
    for (const charts::ChartBarLayer& layer : results::valveLossChart(s.result, s.params).barLayers)
        for (const double kW : layer.values) EXPECT_EQ(kW, 0.0) << layer.name.toStdString();
}

TEST(GasThroughValves, ATrainWithAShutStageDeliversNothingAndNamesTheStage) {
    // Demo stage 1 at a 60 N preload stays shut: the train read 23.27 Nm³/min on the tile, page 2
    // and the prompt, and its mass balance "held" 23.2743 against 23.2743.
    const model::HLMProject demo = demoWithFirstStageShut();
    const analysis::MultiStageOutcome outcome = demoChainWithFirstStageShut();
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(analysis::chainStagePassage(chain->stages.front()), analysis::GasPassage::ValveDoesNotOpen);
    const std::string reason = analysis::trainStageReason(1, analysis::GasPassage::ValveDoesNotOpen);
    for (const QuantityId id : {QuantityId::TrainCapacity, QuantityId::TrainShaftPower, QuantityId::TrainValveLoss,
                                QuantityId::TrainTotalPower}) {
        const ShownQuantity q = analysis::shownChainQuantity(id, *chain);
        EXPECT_FALSE(q.value) << analysis::quantityKey({id});
        EXPECT_EQ(q.reason, reason) << analysis::quantityKey({id});
    }
    const test::LanguageScope english(l10n::AppLanguage::En);
    EXPECT_EQ(multistage::totalsTiles(*chain).front().value, ui::notComputedText(reason));
    // Its pressure ratio is the pressures' own, 110 / 1.2 bar = 91.67, as for a choked train: on the
    // tile, on the report's page 2 and in the table's TOTAL row, where it read "stage 1: valve does not open".
    EXPECT_NEAR(*analysis::shownChainQuantity(QuantityId::TrainPressureRatio, *chain).value, 110.0 / 1.2, 1e-9);
    EXPECT_EQ(multistage::totalsTiles(*chain).at(3).value, QStringLiteral("91.67"));
    EXPECT_EQ(report::multiStageSummaryBlocks(demo.params, *chain)[1].rows.at(2).value, QStringLiteral("91.67"));
    EXPECT_EQ(multistage::stageTable(*chain).total.at(3).text, QStringLiteral("91.67"));
    const std::optional<analysis::AnalysisResult> none;
    const std::string prompt = app::assistant::buildSystemPrompt({.project = demo, .result = none, .chain = chain});
    EXPECT_NE(prompt.find("Train capacity: " + analysis::notComputedBecause(reason, l10n::AppLanguage::En)),
              std::string::npos)
        << prompt;
    // The balance holds by saying there is none: the train shows no capacity.
    const std::vector<analysis::RelationFinding> balance =
        analysis::trainMassBalanceFindings("demo, stage 1 at 60 N", *chain);
    ASSERT_FALSE(balance.empty());
    for (const analysis::RelationFinding& f : balance) EXPECT_TRUE(f.holds) << analysis::findingText(f);
    EXPECT_FALSE(balance.back().first) << analysis::findingText(balance.back());
    // The shut stage's own capacity reads why on the Multi-Stage table too.
    expectReason(analysis::chainStageQuantity({QuantityId::Capacity}, chain->stages.front()),
                 NotComputed::ValveDoesNotOpen, analysis::kValveDoesNotOpenReason);
}

TEST(GasThroughValves, AChokedStagesLossesAndPowerAreNoBarsAndItsTrainHasNoTotals) {
    // Demo stage 4 as a mushroom disc chokes: the Valve losses chart drew bars beside cards that
    // read not computed, and the health card's reason stretched the page.
    const Stage& s = stageNamed(kChokedStage);
    ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::FlowChoked);
    for (const charts::ChartBarLayer& layer : results::valveLossChart(s.result, s.params).barLayers)
        for (const double kW : layer.values) EXPECT_EQ(kW, 0.0) << layer.name.toStdString();
    // The health card holds the reason as a text that wraps, not as the total's large figure.
    EXPECT_FALSE(results::healthCard(s.result, s.params).totalComputed);
    // In the train (the fifth stage as a mushroom disc chokes) the power chart dropped that stage
    // while the adiabatic power tile added its 21.29 kW. The choked stage's power is no figure of
    // the flow model: the chart draws the four stages that have one, and the tile and the chart's
    // total read the stage that chokes instead of a sum.
    model::HLMProject demo = loadDemo();
    demo.additionalStages.at(3).valveType = model::ValveType::MushroomDisc;
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(demo, std::nullopt, [](std::string_view) {});
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(analysis::chainStagePassage(chain->stages.at(4)), analysis::GasPassage::FlowChoked);
    const charts::ChartDescription chart = multistage::powerChart(*chain, QStringLiteral("shaft"), QStringLiteral("valve"));
    EXPECT_EQ(chart.categories.size(), chain->stages.size() - 1);
    EXPECT_FALSE(analysis::chainStageQuantity({QuantityId::ShaftPower}, chain->stages.at(4)).value);
    const std::string fifthChokes = analysis::trainStageReason(5, analysis::GasPassage::FlowChoked);
    for (const QuantityId id : {QuantityId::TrainShaftPower, QuantityId::TrainValveLoss, QuantityId::TrainTotalPower})
        expectReason(analysis::shownChainQuantity(id, *chain), NotComputed::OutsideFormulaRange, fifthChokes);
    EXPECT_NE(multistage::powerTotalText(*chain).toStdString().find(fifthChokes), std::string::npos);
    // Where every stage passes its gas, the chart's bars add up to the tile.
    const analysis::MultiStageOutcome shipped = analysis::MultiStageChain::runProject(loadDemo(), std::nullopt, [](std::string_view) {});
    const auto* demoChain = std::get_if<analysis::MultiStageResult>(&shipped);
    ASSERT_NE(demoChain, nullptr);
    const charts::ChartDescription demoChart = multistage::powerChart(*demoChain, QStringLiteral("shaft"), QStringLiteral("valve"));
    ASSERT_EQ(demoChart.categories.size(), demoChain->stages.size());
    double chartKW = 0.0;
    for (const double kW : demoChart.barLayers.front().values) chartKW += kW;
    const ShownQuantity tile = analysis::shownChainQuantity(QuantityId::TrainShaftPower, *demoChain);
    ASSERT_TRUE(tile.value);
    EXPECT_NEAR(chartKW, *tile.value, 1e-9);
}

TEST(GasThroughValves, ALossAboveTheGasPowerIsTheRatioOfThePowersNotOfAFloor) {
    // A reed at 725 rpm with a 0.5 g element on a 240 N/m spring against 1.1 bar: its valves lose
    // more than the gas takes up, which the loss score's 1 kW floor hid as a share of about 12 %.
    model::CompressorParams p = test::reedStage();
    p.rpm = 725.0;
    p.ringMass = 0.0005;
    p.springK = 240.0;
    p.pDisGauge = 1.1;
    const Stage s = analysed("reed at 725 rpm", p, loadDemo().gasMixture);
    const analysis::ValveLossShare loss = analysis::valveLossShare(
        s.result.flowResult, s.params, s.result.thermodynamics.isentropicExponent, s.result.eosSuc.Z);
    ASSERT_LT(loss.referenceKW, 1.0);
    EXPECT_NEAR(loss.share, s.result.flowResult.totalValveLoss() / loss.referenceKW, 1e-12);  // the powers' ratio
    EXPECT_GT(loss.share, 1.0);
    // A loss above the gas power is a failing share, not a loss model past its range.
    const ShownQuantity share = shown(s, QuantityId::ValveLossShare);
    ASSERT_TRUE(share.value);
    EXPECT_NEAR(*share.value, 100.0 * loss.share, 1e-9);
    EXPECT_EQ(share.risk, analysis::Risk::Fail);
}

TEST(GasThroughValves, AChokedStageOfATrainThatDrawsNoGasScoresOnlyItsMotion) {
    // The demo's fourth stage as a single spherical poppet draws no gas. Its flow chokes, the cause that
    // comes first, and the chain's stage reads that state as the stage's own analysis does: the loss
    // sub-score and the total read the choke, the scores of the element's motion stand as every choked
    // stage's do.
    const model::HLMProject demo = demoWhoseFourthStageDrawsNoGas();
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    const analysis::StageResult& stage = chain->stages.at(3);
    ASSERT_TRUE(stage.isComputed());
    ASSERT_FALSE(stage.flowResult.delivers());
    ASSERT_EQ(analysis::chainStagePassage(stage), analysis::GasPassage::FlowChoked);
    for (const QuantityId id : {QuantityId::HealthTotal, QuantityId::HealthLossScore}) {
        const ShownQuantity q = analysis::chainStageQuantity({id}, stage);
        EXPECT_FALSE(q.value) << analysis::quantityKey({id});
        EXPECT_EQ(q.reason, analysis::gasPassageReason(analysis::chainStagePassage(stage))) << analysis::quantityKey({id});
    }
    for (const QuantityId id : {QuantityId::HealthVelocityScore, QuantityId::HealthBounceScore,
                                QuantityId::HealthFlutterScore, QuantityId::HealthImpactScore,
                                QuantityId::HealthSealingScore})
        EXPECT_TRUE(analysis::chainStageQuantity({id}, stage).value) << analysis::quantityKey({id});
}

TEST(GasThroughValves, AShutValveLeavesNoFigureOfTheCompression) {
    // Demo stage 1 at a 40 N preload draws no gas: its P-V diagram, drawn as if the valves opened,
    // is no figure of it, nor are the velocity criteria of the gas it does not pass.
    const Stage& s = stageNamed(kShutStage);
    using P = QuantityPlace;
    for (const auto& [id, place] :
         {std::pair{QuantityId::IndicatedWork, P::HeadEnd}, std::pair{QuantityId::IndicatedWork, P::CrankEnd},
          std::pair{QuantityId::IsentropicWork, P::HeadEnd}, std::pair{QuantityId::MeanEffectivePressure, P::CrankEnd},
          std::pair{QuantityId::IsothermalWork, P::Stage}, std::pair{QuantityId::IndicatedPower, P::Stage},
          std::pair{QuantityId::IndicatedEfficiency, P::Stage}, std::pair{QuantityId::IsothermalEfficiency, P::Stage},
          std::pair{QuantityId::CrankEndIndicatedEfficiency, P::Stage}, std::pair{QuantityId::IsentropicPower, P::Stage},
          std::pair{QuantityId::FrenkelMach, P::Suction}, std::pair{QuantityId::PlastininF, P::Stage}})
        expectReason(shown(s, id, place), NotComputed::ValveDoesNotOpen, analysis::kValveDoesNotOpenReason);
    // The P-V cards, the Frenkel M gauges and the report's criteria rows say why.
    const QString why = QString::fromStdString(analysis::notComputedBecause(analysis::kValveDoesNotOpenReason,
                                                                           l10n::AppLanguage::En));
    const results::PVDiagramModel pv = results::pvDiagram(s.result, s.params);
    ASSERT_FALSE(pv.headEndWork.empty());
    for (const results::PVCard& card : pv.headEndWork) EXPECT_EQ(card.value, why) << card.label.toStdString();
    const results::CardBody frenkel = results::frenkelMCard(s.result, s.params);
    const auto* gauges = std::get_if<results::CardGaugePair>(&frenkel.items.front());
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->left.value, why);
    EXPECT_EQ(gauges->right.value, why);
    int rowsGivingTheReason = 0;
    for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(s.result, s.params))
        if (row.value == why) {
            EXPECT_FALSE(row.pass) << row.label.toStdString();
            ++rowsGivingTheReason;
        }
    EXPECT_EQ(rowsGivingTheReason, 5) << "Plastinin F, and Frenkel M and φ at both ends";
    // At its own preload the stage compresses: the head end's indicated efficiency is W_isen / W_ind.
    const Stage& open = stageNamed("demo stage 1");
    const ShownQuantity efficiency = shown(open, QuantityId::IndicatedEfficiency);
    const ShownQuantity isentropic = shown(open, QuantityId::IsentropicWork, P::HeadEnd);
    const ShownQuantity indicated = shown(open, QuantityId::IndicatedWork, P::HeadEnd);
    ASSERT_TRUE(efficiency.value && isentropic.value && indicated.value);
    EXPECT_NEAR(*efficiency.value, 100.0 * *isentropic.value / *indicated.value, 1e-9);
}

//! The demo's first stage turned into `type`, analysed once per test.
Stage demoFirstStageAs(model::ValveType type, std::optional<model::ValveSubtype> subtype = std::nullopt) {
    model::CompressorParams params = *loadDemo().stage(0);
    editors::chooseValveType(params, type);
    if (subtype) params.valveSubtype = *subtype;
    return analysed("demo stage 1 as " + std::string(model::localizedName(type)), params, loadDemo().gasMixture);
}

TEST(GasThroughValves, AStageWhoseSuctionDropExceedsItsLineChokesFirst) {
    // Demo stage 1 as a mushroom disc: the loss model's suction drop of 1.90 bar on a 1.2 bar line
    // would leave the cylinder at −0.70 bar absolute, and the model gives it no delivery. Long before
    // that drop the flow chokes: its peak π/2 × 1.90 = 2.98 bar takes the ratio across the valve to 0,
    // below the critical 0.546. The state names that cause first: the flow model's figures read the
    // choke, and the choke verdict and what it is judged from stand (where the 0.5 bar floor of the
    // efficiency formula once credited it 0.98 Nm³/min). A stage whose flow model delivers nothing is
    // no complete analysis, so it stands outside the stage set: the relations are held here.
    const Stage s = demoFirstStageAs(model::ValveType::MushroomDisc);
    const physics::FlowResult& f = s.result.flowResult;
    EXPECT_NEAR(f.dPSucHE, 1.90, 0.01);
    EXPECT_GT(f.dPSucHE, s.params.pSucGauge);
    EXPECT_EQ(f.totalCapacity(), 0.0);
    EXPECT_FALSE(f.delivers());
    // The conical poppet on the demo's geometry: Y 0.219 and a valve pressure ratio of 0.000 beside a
    // flow model that delivers nothing: gas at Mach 1.1 through a valve whose drop exceeds its line.
    const Stage poppet = demoFirstStageAs(model::ValveType::Poppet, model::ValveSubtype::Conical);
    EXPECT_FALSE(poppet.result.flowResult.delivers());
    for (const Stage* stage : {&s, &poppet}) {
        SCOPED_TRACE(stage->name);
        EXPECT_EQ(analysis::decideGasPassage(stage->result, stage->params).stage, analysis::GasPassage::FlowChoked);
        for (const auto& [id, place] : kFlowFigures) {
            if (analysis::presumesFlowModel(id))
                expectReason(shown(*stage, id, place), NotComputed::OutsideFormulaRange, analysis::kChokedValveFlowReason);
            else
                EXPECT_TRUE(shown(*stage, id, place).value) << analysis::quantityKey({id, place});
        }
        // The ratio across the valve was clamped to 0.0000 from a drop past the line: withheld with it.
        expectReason(shown(*stage, QuantityId::ValvePressureRatio), NotComputed::OutsideFormulaRange,
                     analysis::kChokedValveFlowReason);
        // Nor does it score its loss or a total: a total of 0 "At Risk" was a verdict on a stage that compresses
        // nothing. Its element's motion is scored, as every choked stage's is.
        for (const QuantityId id : {QuantityId::HealthTotal, QuantityId::HealthLossScore})
            expectReason(shown(*stage, id), NotComputed::OutsideFormulaRange, analysis::kChokedValveFlowReason);
        for (const QuantityId id : {QuantityId::HealthVelocityScore, QuantityId::HealthSealingScore})
            EXPECT_TRUE(shown(*stage, id).value) << analysis::quantityKey({id});
        EXPECT_EQ(results::healthCard(stage->result, stage->params).gradeText, QString());
        for (const analysis::QuantityRelation& relation : analysis::quantityRelations()) {
            if (relation.kind != analysis::RelationKind::Existence) continue;
            for (const analysis::RelationFinding& finding : analysis::evaluateRelation(relation, *stage))
                EXPECT_TRUE(finding.holds) << analysis::findingText(finding);
        }
    }
}

TEST(GasThroughValves, TheChokeIsJudgedOnTheDropTheValveSees) {
    struct Case {
        const Stage* stage;
        double ratio, critical;  // across the suction valve with the valve's own drop, and (2/(κ+1))^(κ/(κ−1))
    };
    // Demo stage 3 as a mushroom disc: the loss model's 2.99 bar average peaks at π/2 · 2.99 = 4.70 bar,
    // above the valve's own 3.560 bar: (7.22 − 4.70)/7.22 = 0.347 below 0.5405, where the average left
    // 0.585.
    for (const Case c : {Case{&stageNamed(kOwnDropChokedStage), 0.3469, 0.5405}}) {
        SCOPED_TRACE(c.stage->name);
        const Stage& s = *c.stage;
        EXPECT_NEAR(s.result.portVelocCoeff.actualPRatio, c.ratio, 0.001);
        EXPECT_NEAR(s.result.portVelocCoeff.critPressureRatio, c.critical, 0.001);
        EXPECT_TRUE(s.result.portVelocCoeff.choked);
        for (const QuantityId id : {QuantityId::ValveLossTotal, QuantityId::ValveLossShare, QuantityId::CvBandLossLow,
                                    QuantityId::CvBandLossHigh, QuantityId::HealthTotal, QuantityId::ValvePressureRatio})
            expectReason(shown(s, id), NotComputed::OutsideFormulaRange, analysis::kChokedValveFlowReason);
    }
}

TEST(GasThroughValves, AStripIsNotChokedByADropWorkedAtItsFreeSwing) {
    // The shipped stage's reed (the set's reed tells its ends apart, with other drops). Its API 618 drop
    // is worked at the mean lift it holds while its cylinder drives it open: 0.268 bar, (1.2 − 0.268)/1.2 =
    // 0.777 above the critical 0.546. Averaged with its swing back after the drive reversed, its lift
    // ratio read 0.663, the drop 0.566 bar and the ratio 0.528: a choke from a lift that passes no gas.
    const Stage reed = demoFirstStageAs(model::ValveType::Reed);
    const ShownQuantity ratio = shown(reed, QuantityId::ValvePressureRatio);
    ASSERT_TRUE(ratio.value);
    EXPECT_NEAR(*ratio.value, 0.777, 0.001);
    EXPECT_NEAR(reed.result.portVelocCoeff.critPressureRatio, 0.5464, 0.001);
    EXPECT_FALSE(reed.result.portVelocCoeff.choked);
    for (const QuantityId id : {QuantityId::ValveLossTotal, QuantityId::ValveLossShare, QuantityId::HealthTotal})
        EXPECT_TRUE(shown(reed, id).value) << analysis::quantityKey({id});
}

TEST(GasThroughValves, ALossAboveTheGasPowerIsAVerdictNotAModelPastItsRange) {
    // Demo stage 1 at a pressure ratio of 1.15: its valves lose 139.4 % of its small gas power (a
    // regression value), without a choke, and its drops stay well inside the loss model's range (the
    // suction drop's peak π/2 × 0.119 = 0.187 bar is 15.6 % of the 1.2 bar line, not 40 %). The share
    // is a failing verdict, and the stage's figures stand. (Demo stage 5 as a mushroom disc, which loses
    // 137.9 %, chokes: its suction valve's 22.20 bar average peaks at 34.87 bar, (44.25 − 34.87)/44.25 =
    // 0.212 below the critical 0.4805, and the choke's reason stands first.)
    const Stage& s = stageNamed(kLowRatioStage);
    EXPECT_FALSE(s.result.portVelocCoeff.choked);
    EXPECT_TRUE(stageNamed(kLossAboveGasPowerStage).result.portVelocCoeff.choked);
    EXPECT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::Passes);
    const analysis::ValveLossShare loss = analysis::valveLossShare(
        s.result.flowResult, s.params, s.result.thermodynamics.isentropicExponent, s.result.eosSuc.Z);
    EXPECT_NEAR(loss.share, 1.394, 0.005);
    const ShownQuantity share = shown(s, QuantityId::ValveLossShare);
    ASSERT_TRUE(share.value);
    EXPECT_NEAR(*share.value, 100.0 * loss.share, 1e-9);
    EXPECT_EQ(share.risk, analysis::Risk::Fail);
    for (const QuantityId id : {QuantityId::ValveLossTotal, QuantityId::ValvePressureDrop, QuantityId::Capacity,
                                QuantityId::ShaftPower, QuantityId::HealthLossScore, QuantityId::HealthTotal})
        EXPECT_TRUE(shown(s, id, analysis::quantityPlaces(id).front()).value) << analysis::quantityKey({id});
    // The health card gives a total and a grade.
    const test::LanguageScope english(l10n::AppLanguage::En);
    const results::HealthCardModel card = results::healthCard(s.result, s.params);
    EXPECT_TRUE(card.totalComputed);
    EXPECT_NE(card.gradeText, QString());

    // The Multi-Stage table's badge of that stage (in the train its flow chokes on the fourth stage's
    // discharge): no number, and the reason.
    model::HLMProject demo = loadDemo();
    demo.additionalStages.at(3).valveType = model::ValveType::MushroomDisc;
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(demo, std::nullopt, [](std::string_view) {});
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    const multistage::TableCell badge = multistage::stageTable(*chain).stages.at(4).back();
    EXPECT_EQ(badge.text, ui::missingValue());
    const ShownQuantity total = analysis::chainStageQuantity({QuantityId::HealthTotal}, chain->stages.at(4));
    ASSERT_FALSE(total.value);
    EXPECT_EQ(badge.why.toStdString(), analysis::notComputedBecause(total.reason, l10n::AppLanguage::En));
    EXPECT_EQ(total.reason, analysis::kChokedValveFlowReason);
}

TEST(GasThroughValves, ThePromptGivesTheTrainsCapacityOrTheStageThatLimitsIt) {
    // The demo's five stages pass one mass flow: the train delivers its first stage's 23.27 Nm³/min.
    // With twice its clearance (27 % of the swept volume) the third stage passes 18.3 % less than the
    // first (the run's figure): the train has no capacity, and the prompt names the stage that limits
    // it and by how much. As a mushroom disc its valve flow chokes, and the prompt names that instead.
    const auto promptOf = [](const model::HLMProject& project) {
        const analysis::MultiStageOutcome outcome =
            analysis::MultiStageChain::runProject(project, std::nullopt, [](std::string_view) {});
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        EXPECT_NE(chain, nullptr);
        const std::optional<analysis::AnalysisResult> none;
        return chain ? app::assistant::buildSystemPrompt({.project = project, .result = none, .chain = chain})
                     : std::string();
    };
    EXPECT_NE(promptOf(loadDemo()).find("Stages: 5  |  Train capacity: 23.27 Nm³/min"), std::string::npos);
    model::HLMProject limited = loadDemo();
    limited.additionalStages.at(1).heClearance *= 2.0;
    limited.additionalStages.at(1).ceClearance *= 2.0;
    const std::string prompt = promptOf(limited);
    const std::size_t at = prompt.find("Train capacity: not computed — stage 3");
    ASSERT_NE(at, std::string::npos) << prompt;
    const std::string line = prompt.substr(at, prompt.find('\n', at) - at);
    EXPECT_NE(line.find("limits the train: "), std::string::npos) << line;
    EXPECT_NE(line.find("18.4 % less than stage 1"), std::string::npos) << line;
    model::HLMProject choked = loadDemo();
    editors::chooseValveType(choked.additionalStages.at(1), model::ValveType::MushroomDisc);
    EXPECT_NE(promptOf(choked).find("Train capacity: not computed — " +
                                    analysis::trainStageReason(3, analysis::GasPassage::FlowChoked)),
              std::string::npos);
}

TEST(GasThroughValves, TheCvBandShowsOnlyEndsWithinTheLossModel) {
    // Demo stage 3 as a mushroom disc lost 26.75 kW at −20 % Cv, 36.28 kW nominal and 29.46 kW at
    // +20 %: the narrower valve chokes and draws so much less gas that it loses less. Both ends are
    // past the model: the wider one chokes no more, but its suction drop's peak (about π/2 × 0.416 /
    // 1.2² ≈ 45 % of the line) is past the 40 % the incompressible model holds to. The stage's own
    // valve chokes, so neither is shown.
    const Stage& discStage = stageNamed(kOwnDropChokedStage);
    const analysis::CvSensitivityBand& disc = discStage.result.cvBand;
    EXPECT_LT(disc.lossLow, disc.lossNominal);
    EXPECT_FALSE(disc.lowInModelRange);
    EXPECT_FALSE(disc.highInModelRange);
    EXPECT_FALSE(shown(discStage, QuantityId::CvBandLossLow).value);
    EXPECT_FALSE(shown(discStage, QuantityId::CvUncertainty).value);
    // The demo's ring stage 1 moves one way inside the model: 12.08 > 8.43 > 6.27 kW with its curtain
    // scaled by 0.8 and 1.2 (9.60 and 7.56 kW when only its diameters were, ±11 %).
    const Stage& ring = stageNamed("demo stage 1");
    EXPECT_TRUE(ring.result.cvBand.lowInModelRange && ring.result.cvBand.highInModelRange);
    const ShownQuantity low = shown(ring, QuantityId::CvBandLossLow);
    const ShownQuantity high = shown(ring, QuantityId::CvBandLossHigh);
    ASSERT_TRUE(low.value && high.value);
    EXPECT_NEAR(*low.value, 12.08, 0.01);
    EXPECT_NEAR(*high.value, 6.27, 0.01);
}

TEST(GasThroughValves, ReasonsReadInEveryLanguage) {
    for (const std::string_view reason : {analysis::kLossModelPastRangeReason, analysis::kCvBandOutsideLossModelReason}) {
        EXPECT_NE(analysis::reasonText(reason, l10n::AppLanguage::De), reason);
        EXPECT_NE(analysis::reasonText(reason, l10n::AppLanguage::Ru), reason);
    }
}

}  // namespace
}  // namespace hlm::app
