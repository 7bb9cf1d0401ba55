#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/criteria/ClearanceGasSpring.h"
#include "core/analysis/criteria/ValveFlutterStability.h"
#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/physics/PoppetValveSolver.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"
#include "support/RealGasEntropy.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

using test::analyzeQuietly;

physics::EOSResult suctionStateWith(double kReal) {
    physics::EOSResult e;
    e.kReal = kReal;
    e.isValid = true;
    return e;
}

std::vector<model::GasFraction> mixtureOf(std::vector<std::pair<const char*, double>> parts) {
    std::vector<model::GasFraction> mix;
    for (const auto& [id, percent] : parts) mix.push_back({.componentID = id, .molPercent = percent});
    return mix;
}

}  // namespace

// ---------------------------------------------------------------------------
// Isentropic exponent

TEST(IsentropicExponent, LockedValueThenStateValueThenIdealGasValue) {
    // Cp0 of CH4 is 35.7 J/(mol K) in the gas table; k_ideal = Cp / (Cp − 8.314), worked by hand.
    const double kMethane = 35.7 / (35.7 - 8.314);
    // Half the mixture unknown: its share stays in the divisor, Cp = 17.85.
    const double kHalfMethane = 17.85 / (17.85 - 8.314);
    struct Case {
        const char* name;
        bool locked;
        double stageK;
        std::vector<model::GasFraction> mixture;
        double stateK;
        double expected;
    };
    const Case cases[] = {
        {"locked inside 1..3 wins over the state", true, 1.4, mixtureOf({{"CH4", 100}}), 1.3, 1.4},
        {"locked 3.5 falls back to the state", true, 3.5, mixtureOf({{"CH4", 100}}), 1.3, 1.3},
        {"locked 3.5 falls back to the ideal value", true, 3.5, mixtureOf({{"CH4", 100}}), 2.6, kMethane},
        {"locked 1.0 is not strictly above 1", true, 1.0, mixtureOf({{"CH4", 100}}), 1.25, 1.25},
        {"unlocked ignores the stage value", false, 1.4, mixtureOf({{"CH4", 100}}), 1.3, 1.3},
        {"state 1.05 is not strictly inside", false, 1.4, mixtureOf({{"CH4", 100}}), 1.05, kMethane},
        {"state 2.5 is not strictly inside", false, 1.4, mixtureOf({{"CH4", 100}}), 2.5, kMethane},
        {"unknown share counts in the divisor", false, 1.4, mixtureOf({{"CH4", 50}, {"XYZ", 50}}), 0.0,
         kHalfMethane},
        {"no known component, state in range", false, 1.4, mixtureOf({{"XYZ", 100}}), 1.297, 1.297},
        {"no known component, state out of range: 0 / 0.01", false, 1.4, mixtureOf({{"XYZ", 100}}), 0.0, 0.0},
        {"a sum below 1 percent is divided by 1", false, 1.4, mixtureOf({{"CH4", 0.5}}), 0.0, kHalfMethane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage;
        stage.kRealLocked = c.locked;
        stage.kReal = c.stageK;
        EXPECT_NEAR(AnalysisEngine::isentropicExponent(stage, c.mixture, suctionStateWith(c.stateK)), c.expected, 1e-12);
    }
}

TEST(IsentropicExponent, PipelineUsesItForTheIsentropicDischargeTemperature) {
    const auto base = test::ringStage();
    const double r = base.pDisGauge / base.pSucGauge;
    const double Ts = base.tSucK();

    auto locked = base;
    locked.kRealLocked = true;
    locked.kReal = 1.4;
    EXPECT_NEAR(analyzeQuietly(locked).thermodynamics.tDisIsentropicK, Ts * std::pow(r, 0.4 / 1.4), 1e-9);

    // A locked 3.5 is out of range: the same result as the unlocked stage, the
    // real-gas isentrope (equal entropy at both ends, worked independently),
    // below the temperature that Cp/Cv as exponent would give.
    locked.kReal = 3.5;
    auto unlocked = locked;
    unlocked.kRealLocked = false;
    const auto rl = analyzeQuietly(locked);
    const auto ru = analyzeQuietly(unlocked);
    EXPECT_DOUBLE_EQ(rl.thermodynamics.tDisIsentropicK, ru.thermodynamics.tDisIsentropicK);
    const auto mixture = test::naturalGasMixture();
    EXPECT_NEAR(rl.thermodynamics.tDisIsentropicK,
                test::isentropicEndTemperatureK(mixture, Ts, base.pSucGauge * 1e5, base.pDisGauge * 1e5), 0.01);
    const double kE = rl.eosSuc.kReal;
    EXPECT_LT(rl.thermodynamics.tDisIsentropicK, Ts * std::pow(r, (kE - 1.0) / kE) - 1.0);
}

TEST(IsentropicExponent, MixtureWithoutKnownComponentTakesTheStateValueOrZero) {
    const auto stage = test::ringStage();
    const auto r = analyzeQuietly(stage, mixtureOf({{"XYZ", 100}}));
    EXPECT_FALSE(r.missingInputs.empty());
    // Cp is 0, so k_ideal = 0 / 0.01 = 0; the state's exponent serves when plausible.
    const double kE = r.eosSuc.kReal;
    const double ratio = stage.pDisGauge / stage.pSucGauge;
    const double expected = kE > 1.05 && kE < 2.5 ? stage.tSucK() * std::pow(ratio, (kE - 1.0) / kE) : 0.0;
    EXPECT_NEAR(r.thermodynamics.tDisIsentropicK, expected, 1e-9);
}

// ---------------------------------------------------------------------------
// Compression exponent of the cylinder

TEST(CylinderCompression, GivenExponentElseTheIsentropeNeverAnUnlockedKReal) {
    // Ring stage 303.15 K, 20 → 50 bar; an isentrope of exponent 1.25 ending at 370 K stands for the gas.
    const CompressionPath isentrope{.exponent = 1.25, .dischargeTemperatureK = 370.0};
    struct Case {
        const char* name;
        double polytropicN;
        bool locked;
        double kReal;
        CompressionPath expected;
    };
    const Case cases[] = {
        // 303.15 × 2.5^(0.2/1.2) = 353.168 K, worked by hand.
        {"a given polytropic exponent", 1.2, false, 1.27, {1.2, 353.1676}},
        {"a given exponent over a locked kReal", 1.2, true, 1.4, {1.2, 353.1676}},
        {"no exponent: the isentrope", 0.0, false, 1.27, isentrope},
        {"an unlocked kReal is no exponent", 0.0, false, 1.7, isentrope},
        {"a locked kReal comes in through the isentrope", 0.0, true, 1.4, isentrope},
        {"polytropic 1.0 is not strictly above 1", 1.0, false, 1.27, isentrope},
        {"polytropic 3.0 is not strictly below 3", 3.0, false, 1.27, isentrope},
        {"polytropic NaN", std::nan(""), false, 1.27, isentrope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage = test::ringStage();
        stage.polytropicN = c.polytropicN;
        stage.kRealLocked = c.locked;
        stage.kReal = c.kReal;
        const CompressionPath got = AnalysisEngine::cylinderCompression(stage, isentrope, 303.15, 20.0, 50.0);
        EXPECT_EQ(got.exponent, c.expected.exponent);
        EXPECT_NEAR(got.dischargeTemperatureK, c.expected.dischargeTemperatureK, 1e-3);
    }
}

TEST(CylinderCompression, NoFamilyStageNeedsLessWorkThanItsIsentrope) {
    // The indicated cycle follows the isentrope when no exponent is given, so the
    // indicated efficiency W_isentropic / W_indicated is below 1 by the valve losses
    // alone: the isentropic work is the one between the line pressures (it was 1.02 to
    // 1.05 on the dense-gas stages, where Cp/Cv stood in for the exponent, and then
    // 1 by construction, when both works ran between the cylinder pressures).
    for (const test::NamedStage& s : test::allFamilyStages()) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.params.polytropicN > 1.0 || s.params.kRealLocked);  // the fixtures give no exponent
        const AnalysisResult r = analyzeQuietly(s.params);
        ASSERT_TRUE(r.isComplete()) << r.missingInputs.front();
        const IndicatorDiagramValues& d = r.indicatorDiagrams;
        ASSERT_GT(d.wIndicatedKJ, 0.0);
        EXPECT_LT(d.indicatedEfficiency, 1.0);
        EXPECT_GT(d.indicatedEfficiency, 0.5);
        if (d.wIndicatedKJCE > 0.0) {
            EXPECT_LT(d.wIsentropicKJCE / d.wIndicatedKJCE, 1.0);
        }
        // The discharge temperature before the wall correction is the isentrope's.
        EXPECT_EQ(r.tDis, r.thermodynamics.tDisIsentropicK);
    }
}

TEST(FamilyFixtures, EveryValveTheFlowCountsGasThroughOpens) {
    // A stage that delivers must have valves that leave their seats: each run of
    // each fixture lifts its element beyond 1 % of the rated lift at some angle.
    for (const test::NamedStage& s : test::allFamilyStages()) {
        SCOPED_TRACE(s.name);
        const AnalysisResult r = analyzeQuietly(s.params);
        ASSERT_TRUE(r.flowResult.delivers());
        std::vector<const physics::ODEResult*> runs{&r.odeResult, &r.dischargeOdeResult};
        if (r.ceOdeResult) runs.push_back(&*r.ceOdeResult);
        if (r.ceDisOdeResult) runs.push_back(&*r.ceDisOdeResult);
        for (const physics::ODEResult* run : runs) {
            EXPECT_GT(run->openFraction, 0.0) << run->logMessage;
        }
    }
}

// ---------------------------------------------------------------------------
// Input completion

TEST(InputCompletion, CountsAndExponent) {
    struct Case {
        const char* name;
        std::int64_t steps, iterations;
        std::int64_t expectedSteps, expectedIterations;
    };
    const Case cases[] = {
        {"coarse grid takes the default", 40, 0, 720, 3},
        {"60 steps stay", 60, 1, 60, 1},
        {"59 steps take the default", 59, -2, 720, 3},
        {"step count bounded", 5'000'000, 5'000, 20'000, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.odeStepsPerRev = c.steps;
        stage.couplingIterations = c.iterations;
        stage.nRings = 1'000'000;
        const auto done = AnalysisEngine::completeInputs(stage, 1.23);
        EXPECT_EQ(done.odeStepsPerRev, c.expectedSteps);
        EXPECT_EQ(done.couplingIterations, c.expectedIterations);
        EXPECT_EQ(done.kReal, 1.23);
        EXPECT_EQ(done.nRings, 200);
    }
}

TEST(InputCompletion, LiftFromTheValveOrBoreDiameter) {
    struct Case {
        const char* name;
        double valveOD, bore, liftDisInch;
        double expectedLiftMm, expectedLiftDisInch;  // worked by hand
    };
    const Case cases[] = {
        {"1 % of 100 mm raised to 2 mm", 0.1, 0.25, 0.0, 2.0, 0.88 * 2.0 / 25.4},
        {"1 % of 300 mm", 0.3, 0.25, 0.0, 3.0, 0.88 * 3.0 / 25.4},
        {"no valve: 35 % of an 800 mm bore", 0.0, 0.8, 0.0, 2.8, 0.88 * 2.8 / 25.4},
        {"discharge lift given stays", 0.1, 0.25, 0.05, 2.0, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.liftInch = 0.0;
        stage.liftDisInch = c.liftDisInch;
        stage.valveOD = c.valveOD;
        stage.boreDiameter = c.bore;
        const auto done = AnalysisEngine::completeInputs(stage, 1.3);
        EXPECT_NEAR(done.liftInch * 25.4, c.expectedLiftMm, 1e-12);
        EXPECT_NEAR(done.liftDisInch, c.expectedLiftDisInch, 1e-12);
    }
    // A lift that was entered is kept.
    EXPECT_EQ(AnalysisEngine::completeInputs(test::ringStage(), 1.3).liftInch, test::ringStage().liftInch);
}

TEST(InputCompletion, ElementDefaultsFollowTheValveType) {
    using model::ValveSubtype;
    using model::ValveType;
    struct Case {
        const char* name;
        ValveType type;
        ValveSubtype subtype;
        double springK, preload, mass, damping, restitution;
    };
    // The generic row covers every type outside poppet, reed and feather, the
    // mushroom disc included although it runs the poppet solver.
    const Case cases[] = {
        {"spherical poppet", ValveType::Poppet, ValveSubtype::Spherical, 50000, 20, 0.02, 0.07, 0.72},
        {"guided-stem poppet", ValveType::Poppet, ValveSubtype::GuidedStem, 100000, 60, 0.12, 0.07, 0.6},
        {"double-beat poppet", ValveType::Poppet, ValveSubtype::DoubleBeat, 120000, 70, 0.15, 0.07, 0.58},
        {"conical poppet", ValveType::Poppet, ValveSubtype::Conical, 80000, 50, 0.08, 0.07, 0.65},
        {"mushroom disc", ValveType::MushroomDisc, ValveSubtype::DiscStandard, 50000, 20, 0.035, 0.08, 0.6},
        {"flat ring", ValveType::FlatRing, ValveSubtype::Single, 50000, 20, 0.035, 0.08, 0.6},
        {"plate", ValveType::Plate, ValveSubtype::FlatPlate, 50000, 20, 0.035, 0.08, 0.6},
        {"channel", ValveType::Channel, ValveSubtype::StripStandard, 50000, 20, 0.035, 0.08, 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.valveType = c.type;
        stage.valveSubtype = c.subtype;
        stage.springK = 0.0;
        stage.springPreload = -5.0;
        stage.ringMass = 0.0;
        stage.dampingRatio = 0.0;
        stage.restitutionCoeff = 0.0;
        const auto done = AnalysisEngine::completeInputs(stage, 1.3);
        EXPECT_EQ(done.springK, c.springK);
        EXPECT_EQ(done.springPreload, c.preload);
        EXPECT_EQ(done.ringMass, c.mass);
        EXPECT_EQ(done.dampingRatio, c.damping);
        EXPECT_EQ(done.restitutionCoeff, c.restitution);
    }
    // Entered values are kept.
    const auto entered = AnalysisEngine::completeInputs(test::ringStage(), 1.3);
    EXPECT_EQ(entered.springK, 4000.0);
    EXPECT_EQ(entered.springPreload, 20.0);
    EXPECT_EQ(entered.ringMass, 0.012);
}

TEST(InputCompletion, StripValvesTakeTheirStripStiffnessAndMass) {
    for (auto stage : {test::reedStage(), test::featherStage()}) {
        const bool reed = stage.valveType == model::ValveType::Reed;
        SCOPED_TRACE(reed ? "reed" : "feather");
        stage.springK = 0.0;
        stage.springPreload = 0.0;
        stage.ringMass = 0.0;
        stage.dampingRatio = 0.0;
        stage.restitutionCoeff = 0.0;
        const auto done = AnalysisEngine::completeInputs(stage, 1.3);
        EXPECT_DOUBLE_EQ(done.springK, reed ? done.reedStiffness() : done.featherStripStiffness());
        EXPECT_GT(done.springK, 0.0);
        EXPECT_EQ(done.springPreload, 0.0);
        EXPECT_DOUBLE_EQ(done.ringMass, reed ? done.reedEffectiveMassKg() : done.featherStripMassKg());
        EXPECT_EQ(done.dampingRatio, reed ? 0.04 : 0.05);
        EXPECT_EQ(done.restitutionCoeff, reed ? 0.3 : 0.35);
    }
}

TEST(InputCompletion, SolversRunWithTheCompletedStepCount) {
    // Each solver records at least 1.25 revolutions of samples (the ring solver
    // adds a few around events). The strip solvers would raise a coarse grid
    // only to 180 steps on their own, so 900 samples show that the pipeline
    // completed 40 to 720.
    struct Case {
        const char* name;
        model::CompressorParams stage;
        std::int64_t steps;
        std::size_t minSamples, maxSamples;
    };
    const Case cases[] = {
        {"feather, 40 steps run as 720", test::featherStage(), 40, 900, 900},
        {"feather, 200 steps stay", test::featherStage(), 200, 250, 250},
        {"ring, 60 steps stay", test::ringStage(), 60, 75, 899},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.stage.odeStepsPerRev = c.steps;
        const auto r = analyzeQuietly(c.stage);
        for (const auto* run : {&r.odeResult, &r.dischargeOdeResult}) {
            EXPECT_GE(run->theta.size(), c.minSamples);
            EXPECT_LE(run->theta.size(), c.maxSamples);
        }
    }
}

// ---------------------------------------------------------------------------
// Valve motion

TEST(ValveMotion, MushroomDiscRunsThePoppetSolverAndChecks) {
    auto stage = test::mushroomDiscStage();
    stage.springK = 0.0;
    stage.springPreload = 0.0;
    stage.ringMass = 0.0;
    const auto r = analyzeQuietly(stage);
    const auto completed = AnalysisEngine::completeInputs(stage, r.thermodynamics.compressionExponent);
    EXPECT_EQ(completed.springK, 50000.0);
    EXPECT_EQ(completed.springPreload, 20.0);
    EXPECT_EQ(completed.ringMass, 0.035);
    const auto direct = physics::PoppetValveSolver::solve(completed, r.flowResult, false, completed.liftInch * 0.0254,
                                                          r.eulerResult.pulsationFactor, 0.0,
                                                          physics::TraceRecording::Full);
    EXPECT_EQ(r.odeResult, direct);
    EXPECT_TRUE(r.poppetSeatContact && r.poppetFIV && r.poppetGuideWear && r.poppetMaldistribution);
}

TEST(ValveMotion, RingPlateRunThatNeverSettlesIsRepeatedWithReducedPreload) {
    struct Case {
        const char* name;
        model::ValveType type;
        int firstBounces;
        std::vector<double> expectedPreloads;
    };
    // 720 steps per revolution: 719 rebounds reach N − 1, 718 do not.
    const Case cases[] = {
        {"reaches N - 1", model::ValveType::FlatRing, 719, {20.0, 6.0}},
        {"above N - 1", model::ValveType::Plate, 900, {20.0, 6.0}},
        {"one short", model::ValveType::FlatRing, 718, {20.0}},
        {"poppet never uses the ring solver", model::ValveType::Poppet, 719, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto completed = test::ringStage();
        completed.valveType = c.type;
        completed.odeStepsPerRev = 720;
        std::vector<double> preloads;
        std::vector<double> springRates;
        auto fake = [&](const model::CompressorParams& p, const physics::FlowResult&, bool, double, double springK,
                        double, double, physics::TraceRecording) {
            preloads.push_back(p.springPreload);
            springRates.push_back(springK);
            physics::ODEResult out;
            out.bounceCount = preloads.size() == 1 ? c.firstBounces : 3;
            return out;
        };
        const auto r = AnalysisEngine::solveValveEnd(completed, physics::FlowResult{}, false, 0.002, 1.0, 0.0, fake);
        ASSERT_EQ(preloads.size(), c.expectedPreloads.size());
        for (std::size_t i = 0; i < preloads.size(); ++i) {
            EXPECT_NEAR(preloads[i], c.expectedPreloads[i], 1e-12);
            EXPECT_EQ(springRates[i], completed.springK);
        }
        // The second run stands whatever it shows.
        if (preloads.size() == 2) {
            EXPECT_EQ(r.bounceCount, 3);
        }
    }
}

// ---------------------------------------------------------------------------
// Pulsation network

TEST(PulsationNetwork, BottlesOnlyWhereTheirLengthIsPositive) {
    auto stage = test::ringStage();
    stage.pipeLengthM = 3.0;
    stage.pipeDiameterM = 0.1;
    stage.suctionBottleLength = 0.0;
    stage.dischargeBottleLength = 0.0;
    EXPECT_EQ(analyzeQuietly(stage).eulerResult.networkDescription.rfind("Suction pipe + Discharge pipe", 0), 0u);
    stage.suctionBottleLength = 1.0;
    stage.dischargeBottleLength = 1.2;
    EXPECT_EQ(analyzeQuietly(stage).eulerResult.networkDescription.rfind(
                  "Suction pipe + Suction bottle + Discharge pipe + Discharge bottle", 0),
              0u);
}

// ---------------------------------------------------------------------------
// Heads and powers

TEST(StageRuns, ARunAfterAnotherStageOrTheSameTakesItsOwnPulsationAndCylinderPressure) {
    // The pulsation and the cylinder pressure tables are kept from run to run:
    // a run must get those of its own stage, and the same values as a first run.
    model::HLMProject project;
    project.params = test::ringStage();
    project.params.pipeLengthM = 4.0;
    project.params.pipeDiameterM = 0.2;
    project.gasMixture = test::naturalGasMixture();
    const AnalysisResult first = AnalysisEngine::runPipeline(project);

    // Each input of the pulsation, changed alone, gives a pulsation of its own.
    const std::vector<std::pair<const char*, void (*)(model::CompressorParams&)>> changes = {
        {"pipe length", [](model::CompressorParams& p) { p.pipeLengthM *= 1.5; }},
        {"suction bottle", [](model::CompressorParams& p) { p.suctionBottleLength = 1.0; }},
        {"suction pressure", [](model::CompressorParams& p) { p.pSucGauge *= 1.1; }},
        {"discharge pressure", [](model::CompressorParams& p) { p.pDisGauge *= 1.1; }},
        {"speed", [](model::CompressorParams& p) { p.rpm *= 1.1; }},
        {"stroke", [](model::CompressorParams& p) { p.stroke *= 1.1; }},
        {"rod length", [](model::CompressorParams& p) { p.connectingRodLengthMm = 5.0 * p.stroke * 1000.0; }},
    };
    for (const auto& [what, change] : changes) {
        model::HLMProject changed = project;
        change(changed.params);
        const AnalysisResult r = AnalysisEngine::runPipeline(changed);
        // The discharge pressure drives the discharge line alone: compare both lines.
        EXPECT_NE(r.eulerResult, first.eulerResult) << what;
    }

    const AnalysisResult again = AnalysisEngine::runPipeline(project);
    EXPECT_EQ(again.eulerResult, first.eulerResult);
    for (const auto& [run, firstRun] : {std::pair{&again.odeResult, &first.odeResult},
                                        std::pair{&again.dischargeOdeResult, &first.dischargeOdeResult}}) {
        EXPECT_EQ(run->lift, firstRun->lift);
        EXPECT_EQ(run->velocity, firstRun->velocity);
        EXPECT_EQ(run->bounceCount, firstRun->bounceCount);
    }
    EXPECT_EQ(again.multiRingResult, first.multiRingResult);
    EXPECT_EQ(again.healthScore.total(), first.healthScore.total());
}

TEST(ThermodynamicValues, HeadsPowersAndIsentropicTemperature) {
    // MW 20, Z 0.95 / 0.97, isentropic k 1.3, n 1.25, 300 K, 10 → 30 bar, 10 normal
    // m³/min: worked by hand from the head and mass-flow formulas. The isentropic
    // head is ∫v dp from the suction state (Zs 0.95), the polytropic one takes zAvg.
    struct Case {
        const char* name;
        double mw, Ts, ps, stateK;
        double isentropicHead, polytropicHead, isentropicPower, polytropicPower;
    };
    const Case cases[] = {
        {"reference", 20.0, 300.0, 10.0, 1.3, 148.14407, 147.09651, 22.031479, 21.875689},
        {"no molar mass: no heads, no powers", 0.0, 300.0, 10.0, 1.3, 0.0, 0.0, 0.0, 0.0},
        {"100 K is too cold", 20.0, 100.0, 10.0, 1.3, 0.0, 0.0, 0.0, 0.0},
        {"pressure ratio 1.001 is too small", 20.0, 300.0, 29.98, 1.3, 0.0, 0.0, 0.0, 0.0},
        {"isentropic exponent 1.001 gives no isentropic head", 20.0, 300.0, 10.0, 1.001, 0.0, 147.09651, 0.0,
         21.875689},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResult r;
        r.eosSuc.MW = c.mw;
        r.eosSuc.Z = 0.95;
        r.eosDis.Z = 0.97;
        r.flowResult.capHE = 6.0;
        r.flowResult.capCE = 4.0;
        const CompressionPath isentrope{.exponent = c.stateK, .dischargeTemperatureK = 412.5};
        auto t = AnalysisEngine::thermodynamicValues(r.eosSuc, r.eosDis, r.flowResult, c.Ts, c.ps, 30.0, isentrope, 1.25);
        EXPECT_DOUBLE_EQ(t.zAvg, 0.96);
        EXPECT_NEAR(t.isentropicHeadKJ_kg, c.isentropicHead, 1e-4);
        EXPECT_NEAR(t.polytropicHeadKJ_kg, c.polytropicHead, 1e-4);
        EXPECT_NEAR(t.isentropicPowerKW, c.isentropicPower, 1e-5);
        EXPECT_NEAR(t.polytropicPowerKW, c.polytropicPower, 1e-5);
        // The isentropic end temperature and both exponents are kept as given.
        EXPECT_EQ(t.tDisIsentropicK, 412.5);
        EXPECT_EQ(t.isentropicExponent, c.stateK);
        EXPECT_EQ(t.compressionExponent, 1.25);
    }
    // A suction pressure of 0.01 bar or less counts as 0.01 bar in the head ratio (hand value).
    AnalysisResult r;
    r.eosSuc.MW = 20.0;
    r.eosSuc.Z = 0.95;
    r.eosDis.Z = 0.97;
    const auto t = AnalysisEngine::thermodynamicValues(r.eosSuc, r.eosDis, r.flowResult, 300.0, 0.005, 30.0,
                                                       {.exponent = 1.3, .dischargeTemperatureK = 0.0}, 1.25);
    EXPECT_NEAR(t.isentropicHeadKJ_kg, 2743.92415, 1e-3);
    EXPECT_EQ(t.isentropicPowerKW, 0.0);  // no capacity, no mass flow
}

// ---------------------------------------------------------------------------
// Indicator diagrams

namespace {
// Closed form of the ideal cycle's work [kJ]: m/(m−1)·P1·(V1−V4)·((P2/P1)^((m−1)/m) − 1).
double idealCycleWorkKJ(double swept, double clearanceFraction, double p1, double p2, double m) {
    const double vc = clearanceFraction * swept;
    const double v1 = swept + vc;
    const double v4 = vc * std::pow(p2 / p1, 1.0 / m);
    return m / (m - 1.0) * p1 * 1e5 * (v1 - v4) * (std::pow(p2 / p1, (m - 1.0) / m) - 1.0) / 1000.0;
}
}  // namespace

TEST(IndicatorDiagrams, CrankEndQualifiesWithoutAHeadEndClearance) {
    auto stage = test::ringStage();  // bore 0.25, stroke 0.14, rod 0.05, 990 rpm
    stage.heClearance = 0.0;
    stage.ceClearance = 0.18;
    AnalysisResult r;
    r.eosSuc.kReal = 1.3;
    r.flowResult.dPSucCE = 0.5;
    r.flowResult.dPDisCE = 1.0;
    auto d = AnalysisEngine::indicatorDiagrams(stage, r.flowResult, 1.3, 20.0, 50.0, 1.27);
    EXPECT_TRUE(d.pvPointsHE.empty());
    EXPECT_EQ(d.wIndicatedKJ, 0.0);
    ASSERT_EQ(d.pvPointsCE.size(), 56u);
    const double sweptCE = 0.14 * std::numbers::pi / 4.0 * (0.25 * 0.25 - 0.05 * 0.05);
    const double w = idealCycleWorkKJ(sweptCE, 0.18, 19.5, 51.0, 1.27);
    EXPECT_NEAR(d.wIndicatedKJCE, w, 1e-9 * w);
    EXPECT_NEAR(d.meanEffPressKPaCE, w / sweptCE, 1e-6);
    EXPECT_NEAR(d.indicatedPowerKW, 990.0 * w * 1.0 / 60.0, 1e-9 * w);
    EXPECT_EQ(d.indicatedEfficiency, 0.0);  // head-end ratios only

    // The same through the whole pipeline.
    const auto run = analyzeQuietly(stage);
    EXPECT_TRUE(run.indicatorDiagrams.pvPointsHE.empty());
    EXPECT_EQ(run.indicatorDiagrams.pvPointsCE.size(), 56u);
    EXPECT_GT(run.indicatorDiagrams.indicatedPowerKW, 0.0);
    EXPECT_NEAR(run.indicatorDiagrams.indicatedPowerKW, stage.rpm * run.indicatorDiagrams.wIndicatedKJCE / 60.0, 1e-9 * run.indicatorDiagrams.indicatedPowerKW);
}

TEST(IndicatorDiagrams, EndsThatDoNotQualifyStayEmpty) {
    struct Case {
        const char* name;
        double bore, stroke, heClearance, ceClearance, rod;
        bool headEnd, crankEnd;
        std::int64_t heSuctionValves = -1, ceDischargeValves = -1;  // -1: the stage's own
    };
    const Case cases[] = {
        {"both ends", 0.25, 0.14, 0.15, 0.18, 0.05, true, true},
        {"crank-end clearance 0", 0.25, 0.14, 0.15, 0.0, 0.05, true, false},
        {"clearance 1 is not below 1", 0.25, 0.14, 1.0, 1.0, 0.05, false, false},
        {"rod as wide as the bore", 0.25, 0.14, 0.15, 0.18, 0.25, true, false},
        {"negative rod", 0.25, 0.14, 0.15, 0.18, -0.01, true, false},
        {"bore of 10 mm", 0.01, 0.14, 0.15, 0.18, 0.0, false, false},
        {"stroke of 10 mm", 0.25, 0.01, 0.15, 0.18, 0.05, false, false},
        // An end that draws in or delivers no gas has no cycle to show.
        {"no head-end suction valve", 0.25, 0.14, 0.15, 0.18, 0.05, false, true, 0, -1},
        {"no crank-end discharge valve", 0.25, 0.14, 0.15, 0.18, 0.05, true, false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.boreDiameter = c.bore;
        stage.stroke = c.stroke;
        stage.heClearance = c.heClearance;
        stage.ceClearance = c.ceClearance;
        stage.ceRodDiameter = c.rod;
        if (c.heSuctionValves >= 0) stage.heSuctionValves = c.heSuctionValves;
        if (c.ceDischargeValves >= 0) stage.ceDischargeValves = c.ceDischargeValves;
        AnalysisResult r;
        r.eosSuc.kReal = 1.3;
        auto d = AnalysisEngine::indicatorDiagrams(stage, r.flowResult, 1.3, 20.0, 50.0, 1.27);
        EXPECT_EQ(d.pvPointsHE.size(), c.headEnd ? 56u : 0u);
        EXPECT_EQ(d.pvPointsCE.size(), c.crankEnd ? 56u : 0u);
        EXPECT_EQ(d.wIndicatedKJCE > 0.0, c.crankEnd);
        EXPECT_EQ(d.indicatedPowerKW > 0.0, c.headEnd || c.crankEnd);
    }
}

TEST(IndicatorDiagrams, TheCycleWorksTheCylindersOwnSuctionPressureHoweverLow) {
    // Head end of the ring fixture at 0.08 → 0.24 bar a, drops 0.005 / 0.01 bar, n 1.27, k 1.3. By hand:
    // V_sw = 0.14 · π/4 · 0.25² = 6.8722 L, V_c = 1.0308 L, V_1 = 7.9031 L; the cylinder draws at
    // p_1 = 0.075 bar and delivers at 0.25 bar: V_4 = V_c · (0.25/0.075)^(1/1.27) = 2.6602 L,
    // W_ind = 1.27/0.27 · 7500 Pa · 5.2429 L · ((0.25/0.075)^(0.27/1.27) − 1) = 0.05395 kJ; the same gas
    // between the line pressures, W_is = 1.3/0.3 · 7500 Pa · 5.2429 L · (3^(0.3/1.3) − 1) = 0.04917 kJ.
    // A cylinder held at 0.1 bar drew more gas than the line gives and worked it past its own indicated work.
    auto stage = test::ringStage();
    stage.pSucGauge = 0.08;
    stage.pDisGauge = 0.24;
    AnalysisResult r;
    r.flowResult.dPSucHE = 0.005;
    r.flowResult.dPDisHE = 0.01;
    r.flowResult.dPSucCE = 0.08;  // the whole line pressure: past the loss model's range, it feeds nothing
    r.flowResult.dPDisCE = 0.01;
    const auto d = AnalysisEngine::indicatorDiagrams(stage, r.flowResult, 1.3, 0.08, 0.24, 1.27);
    ASSERT_EQ(d.pvPointsHE.size(), 56u);
    EXPECT_DOUBLE_EQ(d.pvPointsHE.front().pres, 0.08 - 0.005);
    EXPECT_DOUBLE_EQ(d.pvPointsHE.back().pres, 0.08 - 0.005);
    EXPECT_NEAR(d.wIndicatedKJ, 0.05395, 5e-5);
    EXPECT_NEAR(d.wIsentropicKJ, 0.04917, 5e-5);
    EXPECT_LT(d.wIsentropicKJ, d.wIndicatedKJ);
    // The crank end is cycled between its line pressures, not drawn to vacuum by a drop the analysis withholds.
    ASSERT_FALSE(d.pvPointsCE.empty());
    EXPECT_DOUBLE_EQ(d.pvPointsCE.back().pres, 0.08);
    EXPECT_GT(d.wIndicatedKJCE, 0.0);
    EXPECT_NEAR(d.indicatedPowerKW, 990.0 * (d.wIndicatedKJ + d.wIndicatedKJCE) / 60.0, 1e-12);

    // Reached through the pipeline by a valve far too small for the flow: its drop takes the whole
    // suction pressure, past the loss model's range, and the end is cycled between its line pressures.
    auto tiny = test::ringStage();
    tiny.pSucGauge = 1.0;
    tiny.pDisGauge = 3.0;
    tiny.valveOD = 0.03;
    tiny.valveID = 0.01;
    tiny.liftInch = tiny.liftDisInch = 0.01;
    const auto run = analyzeQuietly(tiny);
    ASSERT_GT(run.flowResult.dPSucHE, tiny.pSucGauge);
    ASSERT_FALSE(run.indicatorDiagrams.pvPointsHE.empty());
    EXPECT_DOUBLE_EQ(run.indicatorDiagrams.pvPointsHE.back().pres, tiny.pSucGauge);
}

// ---------------------------------------------------------------------------
// Material-derived values

TEST(MaterialValues, ImpactStressAndContactPressureOfPeek) {
    // PEEK: E 4.1 GPa, 1300 kg/m³, 160 MPa over a safety factor 3, PV limit 0.06.
    auto stage = test::ringStage();  // 12 g ring, 3 mm thick
    stage.springPreload = 40.0;
    AnalysisResult r;
    r.odeResult.maxImpactVelocity = 2.0;
    r.dischargeOdeResult.maxImpactVelocity = 1.0;
    auto m = AnalysisEngine::materialValues(stage, r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 20.0, 50.0, true);
    // Worked by hand: sqrt(4.1e9 × 1300) = 2.30868e6 Pa s/m.
    EXPECT_NEAR(m.impactStressAllowMPa, 160.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.impactStressSucMPa, 4.6173586, 1e-6);
    EXPECT_NEAR(m.impactStressDisMPa, 2.3086793, 1e-6);
    EXPECT_NEAR(m.impactStressSucRatio, 0.0216439, 1e-7);
    // Contact area 0.012 / (0.003 × 1300) m², so 40 N give 0.013 MPa.
    EXPECT_NEAR(m.pvContactPressureMPa, 0.013, 1e-12);
    EXPECT_NEAR(m.pvSucMPaMs, 0.026, 1e-12);
    EXPECT_NEAR(m.pvDisMPaMs, 0.013, 1e-12);
    EXPECT_EQ(m.pvLimitMPaMs, 0.06);
}

TEST(MaterialValues, RunWithoutImpactsHasNoStressButAnAllowable) {
    AnalysisResult r;  // impact velocities 0
    auto m = AnalysisEngine::materialValues(test::ringStage(), r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 20.0, 50.0, true);
    EXPECT_EQ(m.impactStressSucMPa, 0.0);
    EXPECT_EQ(m.impactStressDisMPa, 0.0);
    EXPECT_EQ(m.impactStressSucRatio, 0.0);
    EXPECT_EQ(m.impactStressDisRatio, 0.0);
    EXPECT_EQ(m.pvSucMPaMs, 0.0);
    EXPECT_EQ(m.pvDisMPaMs, 0.0);
    EXPECT_GT(m.impactStressAllowMPa, 0.0);
    EXPECT_GT(m.pvContactPressureMPa, 0.0);
}

TEST(MaterialValues, ContactPressureNeedsMassThicknessAndDensity) {
    struct Case {
        const char* name;
        double mass, thickness;
    };
    const Case cases[] = {{"ring thickness 0", 0.012, 0.0}, {"thickness 0.01 mm", 0.012, 1e-5},
                          {"mass 1 mg", 1e-6, 0.003}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.ringMass = c.mass;
        stage.ringThickness = c.thickness;
        AnalysisResult r;
        r.odeResult.maxImpactVelocity = 2.0;
        auto m = AnalysisEngine::materialValues(stage, r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 20.0, 50.0, true);
        EXPECT_EQ(m.pvContactPressureMPa, 0.0);
        EXPECT_EQ(m.pvSucMPaMs, 0.0);
        EXPECT_EQ(m.pvDisMPaMs, 0.0);
        EXPECT_EQ(m.pvLimitMPaMs, 0.0);
    }
    // Through the pipeline: a ring of thickness 0 as entered.
    auto stage = test::ringStage();
    stage.ringThickness = 0.0;
    const auto run = analyzeQuietly(stage);
    EXPECT_EQ(run.materialValues.pvContactPressureMPa, 0.0);
    EXPECT_EQ(run.materialValues.pvLimitMPaMs, 0.0);
}

TEST(MaterialValues, DewPointAtDischarge) {
    struct Case {
        const char* name;
        double dewPointSucC;
        double expectedDisC;  // Magnus form, worked by hand
    };
    const Case cases[] = {
        {"not given (-999)", -999.0, 0.0},
        {"-900 is outside", -900.0, 0.0},
        {"150 is outside", 150.0, 0.0},
        {"20 °C at suction, pressure ratio 3", 20.0, 39.0289417},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        stage.gasDewPointSucC = c.dewPointSucC;
        stage.wallTempC = 80.0;
        AnalysisResult r;
        auto m = AnalysisEngine::materialValues(stage, r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 10.0, 30.0, true);
        EXPECT_NEAR(m.dewPointDisC, c.expectedDisC, 1e-6);
        EXPECT_NEAR(m.dewPointMarginK, c.expectedDisC == 0.0 ? 0.0 : c.expectedDisC - 80.0, 1e-6);
    }
    // The default stage through the pipeline leaves both at 0.
    const auto run = analyzeQuietly(test::ringStage());
    EXPECT_EQ(run.materialValues.dewPointDisC, 0.0);
    EXPECT_EQ(run.materialValues.dewPointMarginK, 0.0);
}

TEST(MaterialValues, ThermalStressOnlyForRingAndPlateValves) {
    // PEEK: 4.1e9 × 4.7e-5 / (1 − 0.38) / 1e6 = 0.3108065 MPa per K of rise (hand value).
    AnalysisResult r;
    r.tDis = 403.15;
    auto m = AnalysisEngine::materialValues(test::ringStage(), r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 20.0, 50.0, true);
    EXPECT_NEAR(m.thermalStressMPa, 31.08065, 1e-4);
    EXPECT_NEAR(m.thermalStressAllowMPa, 160.0 / 3.0, 1e-12);
    EXPECT_NEAR(m.thermalStressRatio, 31.08065 / (160.0 / 3.0), 1e-6);
    // A rise of 0.1 K or less gives no stress, but the allowable is still set.
    r = AnalysisResult{};
    r.tDis = 303.2;
    m = AnalysisEngine::materialValues(test::ringStage(), r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity, r.tDis, 303.15, 20.0, 50.0, true);
    EXPECT_EQ(m.thermalStressMPa, 0.0);
    EXPECT_GT(m.thermalStressAllowMPa, 0.0);

    const auto plate = analyzeQuietly(test::plateStage());
    EXPECT_GT(plate.materialValues.thermalStressMPa, 0.0);
    EXPECT_EQ(plate.materialValues.thermalStressAllowMPa, plate.materialValues.impactStressAllowMPa);
    const auto poppet = analyzeQuietly(test::poppetStage());
    EXPECT_EQ(poppet.materialValues.thermalStressMPa, 0.0);
    EXPECT_EQ(poppet.materialValues.thermalStressAllowMPa, 0.0);
    EXPECT_EQ(poppet.materialValues.thermalStressRatio, 0.0);
}

// ---------------------------------------------------------------------------
// Non-finite values

TEST(NonFiniteValues, AreZeroedAndNamedAcrossTheShownRecords) {
    // A suction pressure of 0 drives the discharge temperature, and with it the
    // heat-transfer iteration, to infinity.
    auto stage = test::ringStage();
    stage.pSucGauge = 0.0;
    const auto r = analyzeQuietly(stage);
    EXPECT_FALSE(r.missingInputs.empty());
    auto named = [&](const char* field) {
        return std::find(r.nonFiniteFields.begin(), r.nonFiniteFields.end(), field) != r.nonFiniteFields.end();
    };
    EXPECT_TRUE(named("tDis"));
    EXPECT_TRUE(named("heatTransfer.qWallHE"));
    EXPECT_TRUE(named("heatTransfer.deltaT_HE"));
    for (double v : {r.tDis, r.tDisCorrected, r.heatTransfer.qWallHE, r.heatTransfer.deltaT_HE, r.heatTransfer.qWallCE,
                     r.cvBand.uncertaintyPercent, r.acousticResult.nearestMarginPct, r.modalResult.resonanceMargin,
                     r.rodLoad.maxTension, r.eulerResult.pulsationFactor})
        EXPECT_TRUE(std::isfinite(v));
}

// ---------------------------------------------------------------------------
// What the pipeline hands to the ring models and the checks

TEST(PipelineArguments, RingModelsSeeTheEnteredSpringAndMass) {
    // The ring models take springK and ringMass as entered: with none entered the
    // modal check is not made, although the valve-motion runs use the defaults.
    auto stage = test::ringStage();
    stage.springK = 0.0;
    stage.ringMass = 0.0;
    const auto r = analyzeQuietly(stage);
    EXPECT_FALSE(r.modalResult.springModeChecked);
    EXPECT_EQ(r.modalResult.fSpring, 0.0);
    EXPECT_EQ(r.fourDOFResult.fSpringMass, 0.0);
    EXPECT_GT(r.modalResult.fBend1, 0.0);
    const auto completed = AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN());
    const auto& f = r.flowResult;
    EXPECT_EQ(r.springForceMargin, SpringForceAnalysis::analyze(completed, std::max(f.dPSucHE, f.dPSucCE),
                                                                std::max(f.dPDisHE, f.dPDisCE)));
}

TEST(PipelineArguments, PoppetChecksGetTheGoverningDropAndTheWorstImpact) {
    const auto stage = test::poppetStage();
    const auto r = analyzeQuietly(stage);
    ASSERT_TRUE(r.poppetFIV && r.poppetMaldistribution && r.poppetSeatContact);
    const auto completed = AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN());
    const auto& f = r.flowResult;
    const bool dischargeGoverns = f.dPSucHE < f.dPDisHE;
    EXPECT_EQ(*r.poppetFIV, PoppetTransverseFIV::analyze(completed, dischargeGoverns ? f.dPDisHE : f.dPSucHE,
                                                         dischargeGoverns ? r.eosDis.rho : r.eosSuc.rho));
    double worst = std::max(r.odeResult.maxImpactVelocity, r.dischargeOdeResult.maxImpactVelocity);
    if (r.ceOdeResult) worst = std::max(worst, r.ceOdeResult->maxImpactVelocity);
    if (r.ceDisOdeResult) worst = std::max(worst, r.ceDisOdeResult->maxImpactVelocity);
    // A cage of poppets is judged by its outer row, against the impact verdict's limit.
    EXPECT_EQ(*r.poppetSeatContact, PoppetSeatContact::analyze(completed, governingImpactMs(worst, completed)));
    EXPECT_EQ(r.poppetMaldistribution->limitMs, r.impactLimitMs);
    EXPECT_EQ(*r.poppetMaldistribution, PoppetMaldistribution::analyze(completed, worst, r.impactLimitMs));
    // Poppets have no ring/plate-only records.
    EXPECT_EQ(r.costagliola, CostagliolaResult{});
}

TEST(PipelineArguments, RingCriteriaGetTheLargerDropOfBothEnds) {
    const auto stage = test::ringStage();
    const auto r = analyzeQuietly(stage);
    const auto completed = AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN());
    const auto& f = r.flowResult;
    EXPECT_EQ(r.springForceMargin, SpringForceAnalysis::analyze(completed, std::max(f.dPSucHE, f.dPSucCE),
                                                                std::max(f.dPDisHE, f.dPDisCE)));
    ASSERT_TRUE(r.costagliola.computed());
    EXPECT_EQ(r.costagliola, CostagliolaAnalysis::analyze(r.springForceMargin));
    EXPECT_EQ(r.dischargeTempMargin, DischargeTempMarginAnalysis::analyze(stage.ringMaterial, r.tDis, r.tDisCorrected));
    EXPECT_EQ(r.cdODE, CdODEAnalysis::analyze(r.odeResult, r.dischargeOdeResult, completed.liftInch * 0.0254,
                                              completed.dischargeLiftM(), f.zetaSucHE, f.zetaDisHE));
}

TEST(PipelineArguments, GasSpringSectionsShareTheCylindersExponent) {
    // Both sections take the exponent the cylinder follows: a given polytropicN, else the
    // isentrope of the gas; the suction state's Cp/Cv is neither.
    for (const double polytropicN : {0.0, 1.18}) {
        SCOPED_TRACE(polytropicN);
        auto stage = test::ringStage();
        stage.polytropicN = polytropicN;
        const auto r = analyzeQuietly(stage);
        const double n = r.thermodynamics.compressionExponent;
        if (polytropicN > 0.0) {
            EXPECT_EQ(n, polytropicN);
        }
        const auto completed = AnalysisEngine::completeInputs(stage, n);
        EXPECT_EQ(r.gasLoading.kIsen, n);
        EXPECT_EQ(r.gasLoading, ValveGasLoadingAnalysis::analyze(completed, n));
        EXPECT_EQ(r.flutterStability, ValveFlutterStability::analyze(completed, r.flowResult, r.eosSuc.rho, n));
        ASSERT_TRUE(r.gasLoading.hasData());
        EXPECT_EQ(r.gasLoading.kGasNm, clearanceGasSpring(completed, n).stiffnessNm);
    }
}

// The Goodman check of the flow result and the spring fatigue check judge one spring cycle, the
// creep check and the p·v check press one preload on one face, and the spring force check's full
// lift force is the fatigue cycle's upper force.
TEST(PipelineSteps, SpringAndElementChecksShareTheirLoads) {
    const AnalysisResult r = analyzeQuietly(test::ringStage());
    const physics::FlowResult& f = r.flowResult;
    ASSERT_GT(f.springTauMeanMPa, 0.0);
    EXPECT_DOUBLE_EQ(f.springTauMeanMPa, r.springFatigue.shearMeanSucMPa);
    EXPECT_DOUBLE_EQ(f.springTauAltMPa, r.springFatigue.shearAmpSucMPa);
    EXPECT_NEAR(r.springFatigue.goodmanSFSuc * f.springGoodmanRatio, 1.0, 1e-12);
    ASSERT_GT(f.ringContactStressMPa, 0.0);
    EXPECT_DOUBLE_EQ(f.ringContactStressMPa, r.materialValues.pvContactPressureMPa);
    // F_open = F_pre + k·h: 20 N + 4000 N/m · 0.08 in.
    EXPECT_NEAR(r.springForceMargin.fAtOpenSucN, 20.0 + 4000.0 * 0.08 * 0.0254, 1e-9);
}
