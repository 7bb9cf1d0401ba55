#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ProjectFile.h"
#include "core/util/Format.h"
#include "core/util/Units.h"
#include "support/RealGasEntropy.h"
#include "support/QuietAnalysis.h"

// The demo project as shipped: the first project a new user opens must be a
// consistent series machine whose valves all open fully at the default settings.

namespace hlm::analysis {
namespace {

using hlm::test::kQuiet;

model::HLMProject loadDemo() {
    std::ifstream file(HLM_DEMO_PROJECT_PATH, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const model::DecodeResult decoded = model::ProjectFile::decode(bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_TRUE(decoded.fallbacks.empty());
    return decoded.project.value_or(model::HLMProject{});
}

// Each stage analysed on its own, as the Analysis screen runs it.
struct DemoRuns {
    model::HLMProject project;
    std::vector<AnalysisResult> stages;
};

const DemoRuns& demoRuns() {
    static const DemoRuns runs = [] {
        DemoRuns r{.project = loadDemo(), .stages = {}};
        for (std::size_t i = 0; i < r.project.stageCount(); ++i) {
            model::HLMProject one = r.project;
            one.params = *r.project.stage(i);
            r.stages.push_back(AnalysisEngine::runPipeline(one, kQuiet));
        }
        return r;
    }();
    return runs;
}

TEST(DemoProject, IsAFiveStageMachineAnalysedWithoutGaps) {
    const DemoRuns& runs = demoRuns();
    ASSERT_EQ(runs.stages.size(), 5u);
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        EXPECT_TRUE(runs.stages[i].isComplete());
        EXPECT_TRUE(runs.stages[i].nonFiniteFields.empty());
        EXPECT_EQ(runs.project.stage(i)->odeStepsPerRev, 720) << "the demo runs at the default step count";
    }
}

TEST(DemoProject, StageCapacitiesAgreeWithinThreePercent) {
    // In a series machine every stage passes the gas the first one takes in.
    std::vector<double> capacities;
    for (const AnalysisResult& r : demoRuns().stages) capacities.push_back(r.flowResult.totalCapacity());
    ASSERT_FALSE(capacities.empty());
    const auto [low, high] = std::minmax_element(capacities.begin(), capacities.end());
    EXPECT_GT(*low, 0.0);
    EXPECT_LE(*high / *low - 1.0, 0.03) << "lowest " << *low << ", highest " << *high << " normal m³/min";
}

// Peak lift of a run and the share of its samples held at or above the rated lift.
struct LiftReached {
    double peakMm = 0.0;
    double heldShare = 0.0;
};

LiftReached liftReached(const physics::ODEResult& run, double ratedMm) {
    LiftReached out;
    if (run.lift.empty()) return out;
    out.peakMm = *std::max_element(run.lift.begin(), run.lift.end());
    const auto held = std::count_if(run.lift.begin(), run.lift.end(), [&](double mm) { return mm >= ratedMm; });
    out.heldShare = static_cast<double>(held) / static_cast<double>(run.lift.size());
    return out;
}

TEST(DemoProject, EveryValveOpensToItsGuardAndStaysThere) {
    const DemoRuns& runs = demoRuns();
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        const model::CompressorParams& stage = *runs.project.stage(i);
        const AnalysisResult& r = runs.stages[i];
        const double suctionMm = stage.liftInch * util::kMetresPerInch * 1000.0;
        const double dischargeMm = stage.liftDisInch * util::kMetresPerInch * 1000.0;
        const bool crankEnd = stage.ceSuctionValves > 0 && stage.ceDischargeValves > 0;
        ASSERT_EQ(r.ceOdeResult.has_value(), crankEnd);
        ASSERT_EQ(r.ceDisOdeResult.has_value(), crankEnd);

        struct End {
            const char* name;
            const physics::ODEResult* run;
            double ratedMm;
        };
        std::vector<End> ends{{"head-end suction", &r.odeResult, suctionMm},
                              {"head-end discharge", &r.dischargeOdeResult, dischargeMm}};
        if (crankEnd) {
            ends.push_back({"crank-end suction", &*r.ceOdeResult, suctionMm});
            ends.push_back({"crank-end discharge", &*r.ceDisOdeResult, dischargeMm});
        }
        for (const End& end : ends) {
            SCOPED_TRACE("stage " + std::to_string(i + 1) + ", " + end.name);
            const LiftReached reached = liftReached(*end.run, end.ratedMm);
            // The guard stops the element at 1.05 × rated lift.
            EXPECT_GE(reached.peakMm, 0.99 * end.ratedMm);
            EXPECT_LE(reached.peakMm, 1.05 * end.ratedMm + 1e-6);
            // Held open on the guard for a good part of the stroke, not touched once by a
            // rebound: a tenth of the sampled span (the runs here hold for a fifth or more).
            EXPECT_GE(reached.heldShare, 0.1);
        }
        // No chatter: the bounce sub-score sees at most a few rebounds.
        EXPECT_GE(r.healthScore.bounceScore, 19.0) << "stage " << i + 1;
    }
}

// Stage 1's crank end by hand: λ = 80/450 = 0.1778, its own 14 % clearance (r = 8.143) and the
// compression exponent 1.2889. Re-expansion by (2.98/1.2)^(1/1.2889) = 2.0253 ends at a piston travel
// of 1.0253/7.143 = 0.14354 of the stroke from the crank end's dead centre; on the rod side
// (1 − c)/2 − λ/4·(1 − c²) = 0.14354 gives c = 0.66311, 48.46° (grid 48.45°). The head end's
// kinematics gave 41.25° at this clearance, and 38.05° at the head end's 12 %.
TEST(DemoProject, TheFirstStagesCrankEndOpensAtItsOwnIdealAngle) {
    EXPECT_NEAR(demoRuns().stages.at(0).valveTiming.ceSuc.idealOpenDeg, 48.45, 1e-9);
}

TEST(DemoProject, ImpactJudgesTheGuardContactsAsWellAsTheSeatLandings) {
    const DemoRuns& runs = demoRuns();
    bool guardGoverns = false;
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        const AnalysisResult& r = runs.stages[i];
        const ImpactVerdict v = impactVerdict(r, *runs.project.stage(i));
        for (const physics::ODEResult* run : {&r.odeResult, &r.dischargeOdeResult}) {
            EXPECT_EQ(run->maxImpactVelocity, std::max(run->maxSeatImpactVelocity, run->maxGuardImpactVelocity));
            EXPECT_LE(run->maxImpactVelocity, v.worstMs);
        }
        guardGoverns = guardGoverns || v.guardMs > v.seatMs;
        // The health score's impact sub-score is worked from the same worst impact (20 up to half the limit,
        // falling linearly to 0 at the limit).
        const double q = v.worstMs / r.impactLimitMs;
        EXPECT_NEAR(r.healthScore.impactScore, std::clamp(q <= 0.5 ? 20.0 : 40.0 * (1.0 - q), 0.0, 20.0), 1e-9);
        EXPECT_EQ(v.pass, v.worstMs <= r.impactLimitMs);
    }
    EXPECT_TRUE(guardGoverns) << "the demo's guard contacts are faster than its seat landings somewhere";
}

TEST(DemoProject, IsentropicDischargeTemperaturesConserveEntropy) {
    // Dense CO₂ in stage 5 (44 → 110 bar): Cp/Cv = 1.71 as the exponent of p·vᵏ
    // gave 195.7 °C; the equal-entropy end of the Peng-Robinson isentrope is
    // 132.4 °C (worked by hand). Every stage within 1 K of the isentrope worked here.
    const DemoRuns& runs = demoRuns();
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        const model::CompressorParams& stage = *runs.project.stage(i);
        const double expectedK = test::isentropicEndTemperatureK(
            runs.project.gasMixture, util::celsiusToKelvin(stage.tSucC), stage.pSucGauge * 1e5, stage.pDisGauge * 1e5);
        EXPECT_NEAR(runs.stages[i].thermodynamics.tDisIsentropicK, expectedK, 1.0);
    }
    EXPECT_NEAR(util::kelvinToCelsius(runs.stages[4].thermodynamics.tDisIsentropicK), 132.4, 0.1);
}

TEST(DemoProject, NoStageNeedsLessWorkThanItsIsentrope) {
    // With no exponent given the cylinder follows the gas's isentrope, so the indicated
    // efficiency W_isentropic(line pressures) / W_indicated(with valve losses) is below 1
    // by the valve losses alone (0.85 on stage 1, whose suction valves drop 9 % of the line
    // pressure, up to 0.97); it was 1.003 and 1.046 on stages 4 and
    // 5, where the stored kReal 1.297 stood in for the dense gas's exponent.
    const DemoRuns& runs = demoRuns();
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        const IndicatorDiagramValues& d = runs.stages[i].indicatorDiagrams;
        ASSERT_GT(d.wIndicatedKJ, 0.0);
        EXPECT_GE(d.indicatedEfficiency, 0.8);
        EXPECT_LT(d.indicatedEfficiency, 1.0);
        if (d.wIndicatedKJCE > 0.0) {
            EXPECT_LT(d.wIsentropicKJCE / d.wIndicatedKJCE, 1.0);
        }
    }
}

TEST(DemoProject, TheChainComputesEachStageAsItsOwnRunDoes) {
    // Same record, same exponent, same gas: the reduced chain analysis and the single-stage
    // run give one discharge temperature, one capacity and one loss score (the chain's
    // pulsation and loss score took Cp/Cv, 1.71 on stage 5, where the run takes the isentrope).
    const DemoRuns& runs = demoRuns();
    for (std::size_t i = 0; i < runs.stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        const model::CompressorParams& stage = *runs.project.stage(i);
        const StageResult chained = MultiStageChain::analyzeStage(
            MultiStageChain::stageParams(stage, 0, stage.pSucGauge, stage.tSucC, std::vector{stage}), 1,
            runs.project.gasMixture, kQuiet);
        const AnalysisResult& own = runs.stages[i];
        EXPECT_EQ(chained.params.kReal, own.thermodynamics.compressionExponent);
        EXPECT_DOUBLE_EQ(chained.tDisCorrected, own.tDisCorrected);
        EXPECT_NEAR(chained.flowResult.totalCapacity(), own.flowResult.totalCapacity(), 1e-9);
        EXPECT_NEAR(chained.healthScore.lossScore, own.healthScore.lossScore, 1e-9);
    }
}

TEST(DemoProject, ConicalPoppetsThatPassNoGasGetNoScore) {
    // Stage 1 with conical poppets: the efficiency clamps to 0, no gas is
    // delivered. The stage is analysed like any other, never refused as a
    // missing input: its state withholds its figures, and it has no score.
    model::HLMProject project = demoRuns().project;
    project.params = *project.stage(0);
    project.additionalStages.clear();
    project.params.valveType = model::ValveType::Poppet;
    project.params.valveSubtype = model::ValveSubtype::Conical;
    const AnalysisResult r = AnalysisEngine::runPipeline(project, kQuiet);
    ASSERT_FALSE(r.flowResult.delivers());
    EXPECT_TRUE(r.isComplete());
    EXPECT_TRUE(r.missingInputs.empty());
    EXPECT_TRUE(r.healthScore.deliversNoGas);
    // The record is worked out as the chain works it; the total it would give is withheld.
    EXPECT_FALSE(shownQuantity(QuantityId::HealthTotal, r, project.params).value);
}

// Stage 4 with its valves held shut passes no gas: stage 5 has nothing to draw in, so it gets no
// figures worked from a suction that never arrives.
TEST(DemoProject, TheStageAfterOneThatPassesNoGasIsNotComputed) {
    model::HLMProject project = demoRuns().project;
    // Its valves held shut by the preload: a choked stage (as a single spherical poppet) passes gas and hands on.
    project.additionalStages.at(2).springPreload = 20000.0;
    const MultiStageOutcome outcome = MultiStageChain::runProject(project, std::nullopt, kQuiet);
    const auto* chain = std::get_if<MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);
    ASSERT_TRUE(chain->stages[3].isComputed());
    ASSERT_FALSE(passesGas(chainStagePassage(chain->stages[3])));
    const StageResult& fifth = chain->stages[4];
    EXPECT_EQ(fifth.notComputedReasons, std::vector<std::string>{noSuctionGasReason(4)});
    EXPECT_EQ(fifth.flowResult, physics::FlowResult{});
    EXPECT_EQ(fifth.tDisCorrected, 0.0);
    // Stages 1 to 3 hand on their discharge; stage 4 hands on nothing.
    ASSERT_EQ(chain->interstageConditions.size(), 3u);
    EXPECT_DOUBLE_EQ(chain->interstageConditions[2].pBar,
                     project.additionalStages[1].pDisGauge - MultiStageChain::kDefaultInterstagePressureDropBar);

    // Every figure of stage 5 says why, naming the stage that passes no gas, in each language.
    for (const QuantityId id : {QuantityId::SuctionPressure, QuantityId::SuctionTemperature, QuantityId::PressureRatio,
                                QuantityId::DischargeTemperature, QuantityId::Capacity, QuantityId::HealthTotal}) {
        const ShownQuantity q = chainStageQuantity({id}, fifth);
        EXPECT_FALSE(q.value.has_value()) << quantityKey({id});
        EXPECT_EQ(q.reason, noSuctionGasReason(4)) << quantityKey({id});
    }
    const ShownQuantity t = chainStageQuantity({QuantityId::SuctionTemperature}, fifth);
    EXPECT_EQ(shownText(t, l10n::AppLanguage::En),
              "not computed — stage 4, which this stage takes its suction from, passes no gas");
    EXPECT_EQ(shownText(t, l10n::AppLanguage::De),
              "nicht berechnet — Stufe 4, aus der diese Stufe ansaugt, lässt kein Gas durch");
    EXPECT_EQ(shownText(t, l10n::AppLanguage::Ru),
              "не рассчитано — ступень 4, из которой эта ступень всасывает газ, не пропускает газ");
}

TEST(DemoProject, EachStageTakesInWhatThePreviousStageDelivers) {
    const model::HLMProject& project = demoRuns().project;
    const MultiStageOutcome outcome = MultiStageChain::runProject(project, std::nullopt, kQuiet);
    const auto* chain = std::get_if<MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->interstageConditions.size(), project.stageCount() - 1);
    for (std::size_t i = 1; i < project.stageCount(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        const InterstageCondition& handed = chain->interstageConditions[i - 1];
        EXPECT_NEAR(project.stage(i)->pSucGauge, handed.pBar, 1e-6);
        // Stored to 0.1 K; a small change in the heat-transfer correction moves the
        // intercooler outlet by only 15 % of its shift, so 1 K holds.
        EXPECT_NEAR(project.stage(i)->tSucC, handed.tC, 1.0);
    }
}

TEST(DemoProject, TheTrainPassesOneMassFlowUntilAStageCannot) {
    // As shipped the stages pass one gas within 1.2 % of each other (1.0 % while an end counted the gas its
    // flow model's exponent draws beyond what its cycle draws): one flow.
    const MultiStageOutcome shipped = MultiStageChain::runProject(demoRuns().project, std::nullopt, kQuiet);
    const auto* balanced = std::get_if<MultiStageResult>(&shipped);
    ASSERT_NE(balanced, nullptr);
    const std::optional<TrainBalance> asShipped = trainBalance(*balanced);
    ASSERT_TRUE(asShipped.has_value());
    EXPECT_LT(asShipped->shortfall(), 0.013);
    EXPECT_TRUE(asShipped->balanced());
    const ShownQuantity capacity = shownChainQuantity(QuantityId::TrainCapacity, *balanced);
    ASSERT_TRUE(capacity.value.has_value()) << capacity.reason;
    EXPECT_NEAR(*capacity.value, 23.27, 0.005);

    // Stage 3 at twice its clearance (27 / 31 % of the swept volume) draws less: its η_v falls by the
    // added clearance × (r^(1/κ) − 1) = 0.135 / 0.155 × ((17.9 / 7.22)^(1 / 1.297) − 1 = 1.014), about
    // 0.146 of its η_v near 0.8, so it passes about 18 % less than the 0.760 kg/s stage 1 takes in
    // (the run: 0.621 kg/s, 18.3 %). The train names it instead of claiming 23.27.
    model::HLMProject project = demoRuns().project;
    project.additionalStages.at(1).heClearance *= 2.0;
    project.additionalStages.at(1).ceClearance *= 2.0;
    const MultiStageOutcome outcome = MultiStageChain::runProject(project, std::nullopt, kQuiet);
    const auto* chain = std::get_if<MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    const std::optional<TrainBalance> limited = trainBalance(*chain);
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(limited->limitingStageNumber, 3);
    EXPECT_EQ(limited->largestStageNumber, 1);
    EXPECT_NEAR(limited->limitingKgS, 0.621, 0.005);  // the run's figure
    EXPECT_NEAR(limited->largestKgS, 0.760, 0.001);
    EXPECT_NEAR(limited->shortfall(), 0.18, 0.015);   // by hand, above
    const ShownQuantity train = shownChainQuantity(QuantityId::TrainCapacity, *chain);
    EXPECT_FALSE(train.value.has_value());
    EXPECT_TRUE(train.reason.starts_with("stage 3, which passes the least gas, limits the train: 0.6")) << train.reason;
    EXPECT_TRUE(train.reason.ends_with("less than stage 1 (0.760 kg/s)")) << train.reason;
    EXPECT_TRUE(shownText(train, l10n::AppLanguage::Ru)
                    .starts_with("не рассчитано — ступень 3, которая пропускает меньше всего газа, ограничивает линию"))
        << shownText(train, l10n::AppLanguage::Ru);

    // As a mushroom disc stage 3's valve flow chokes: the flow model gives it no mass flow to balance,
    // and the train's capacity names the stage and why, in every language.
    model::HLMProject disc = demoRuns().project;
    disc.additionalStages.at(1).valveType = model::ValveType::MushroomDisc;
    const MultiStageOutcome chokedOutcome = MultiStageChain::runProject(disc, std::nullopt, kQuiet);
    const auto* choked = std::get_if<MultiStageResult>(&chokedOutcome);
    ASSERT_NE(choked, nullptr);
    // The stages that pass keep one mass flow among themselves: only stage 3 is named.
    ASSERT_TRUE(trainBalance(*choked).has_value());
    EXPECT_TRUE(trainBalance(*choked)->balanced());
    const ShownQuantity chokedTrain = shownChainQuantity(QuantityId::TrainCapacity, *choked);
    EXPECT_FALSE(chokedTrain.value.has_value());
    EXPECT_EQ(chokedTrain.reason, trainStageReason(3, GasPassage::FlowChoked));
    EXPECT_TRUE(shownText(chokedTrain, l10n::AppLanguage::De).find("Ventilströmung ist gesperrt") != std::string::npos)
        << shownText(chokedTrain, l10n::AppLanguage::De);
}

TEST(DemoProject, AValveThatDoesNotOpenFailsAndScoresNoMotion) {
    // Stage 1's ring valves open under their own 2 N. The ring model counts the preload
    // twice, so a ring leaves its seat while F0 < f·2·S·h·Δp/(1 + f): with S = 2π × 48.1 mm
    // (seat 52.5/140 mm), h = 2.5 mm and the suction line drop of about 0.11 bar that is about
    // 8 N (f = 1), where the issue saw every preload from 9 N keep all four valves shut.
    const DemoRuns& runs = demoRuns();
    const model::CompressorParams stage1 = *runs.project.stage(0);
    EXPECT_TRUE(valveOpeningVerdict(runs.stages[0], stage1).pass);

    model::HLMProject heavy = runs.project;
    heavy.params = stage1;
    heavy.params.springPreload = 40.0;
    const AnalysisResult r = AnalysisEngine::runPipeline(heavy, kQuiet);
    const ValveOpeningVerdict opening = valveOpeningVerdict(r, heavy.params);
    ASSERT_FALSE(opening.pass);
    EXPECT_EQ(opening.preloadN, 40.0);
    const double f = r.eulerResult.pulsationFactor > 0.0 ? r.eulerResult.pulsationFactor : 1.0;
    const double hand = f * 2.0 * (2.0 * 3.14159265358979 * 0.048125) * 0.0025 * r.flowResult.dPSucHE * 1e5 / (1.0 + f);
    EXPECT_NEAR(opening.liftablePreloadN, hand, 0.05 * hand);
    EXPECT_GT(opening.liftablePreloadN, 4.0);
    EXPECT_LT(opening.liftablePreloadN, 12.0);
    // Named in the model's terms, with the drive it needs: 40 N·(1 + f)/(f·2·S·h) over the seated ring.
    const double crack = 40.0 * (1.0 + f) / (f * 2.0 * (2.0 * 3.14159265358979 * 0.048125) * 0.0025) / 1e5;
    EXPECT_NEAR(*shownQuantity({QuantityId::CrackPressureDrop, QuantityPlace::Suction}, r, heavy.params).value, crack,
                1e-6 * crack);
    // The line's flow drop of a shut ring is worked at the discharge temperature its state withholds: the
    // reason quotes the preload and the drive it needs, not that drop nor what it lifts.
    EXPECT_EQ(opening.text.rfind(util::sprintf("valve does not open — the valve-motion model's drive, the drop the "
                                               "line's flow would give, lifts less than the preload of 40.0 N (it opens "
                                               "from %.4f bar)",
                                               crack),
                                 0),
              0u)
        << opening.text;
    // No motion scores, no loss score, so "At Risk" at best, and no life.
    EXPECT_EQ(r.healthScore.bounceScore, 0.0);
    EXPECT_EQ(r.healthScore.impactScore, 0.0);
    EXPECT_EQ(r.healthScore.flutterScore, 0.0);
    EXPECT_EQ(r.healthScore.lossScore, 0.0);
    EXPECT_EQ(r.healthScore.grade(), "At Risk");
    EXPECT_EQ(r.healthScore.estimatedLifeHours, 0.0);
}

}  // namespace
}  // namespace hlm::analysis

