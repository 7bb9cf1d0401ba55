#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/StageAnalysis.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/RK4ODESolver.h"
#include "support/Fixtures.h"
#include "support/RealGasEntropy.h"
#include "support/QuietAnalysis.h"

namespace hlm::analysis {
namespace {

using hlm::test::kQuiet;

// The ring stage without pipes (pulsation factor 1), completed as the chain would.
model::CompressorParams completedRingStage() {
    model::CompressorParams p = test::ringStage();
    p.pipeLengthM = 0.0;
    return MultiStageChain::stageParams(p, 0, p.pSucGauge, p.tSucC, std::vector<model::CompressorParams>{p});
}

StageResult analyze(const model::CompressorParams& p) {
    return StageAnalysis::analyze(p, 1, test::naturalGasMixture(), kQuiet);
}

TEST(StageAnalysis, ExponentFollowsTheSingleStageRuleAndDecidesTheCorrection) {
    // 20 → 50 bar from 303.15 K. A given exponent or a locked kReal: T = 303.15 × 2.5^((n − 1)/n)
    // (worked by hand). Otherwise the gas's real-gas isentrope (entropy worked independently in the
    // test support): the stored kReal 1.3 is no exponent unless locked.
    const double isentropeK = test::isentropicEndTemperatureK(test::naturalGasMixture(), 303.15, 20e5, 50e5);
    struct Case {
        const char* name;
        double polytropicN;
        bool locked;
        double expectedN;  // 0: the isentrope's own
        double expectedTDisK;
        bool corrected;
    };
    const Case cases[] = {
        {"user exponent 1.25 suppresses the correction", 1.25, false, 1.25, 364.1209, false},
        {"no exponent given: the isentrope, and the correction runs", 0.0, false, 0.0, isentropeK, true},
        {"a locked kReal 1.3, and the correction runs", 0.0, true, 1.3, 374.5328, true},
        {"exponent 3.2 is out of range: the isentrope, but no correction", 3.2, false, 0.0, isentropeK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = completedRingStage();
        p.kReal = 1.3;
        p.kRealLocked = c.locked;
        p.polytropicN = c.polytropicN;
        p.includeHeatTransfer = true;
        const StageResult r = analyze(p);
        if (c.expectedN > 0.0) {
            EXPECT_EQ(r.params.kReal, c.expectedN);
            EXPECT_NEAR(r.tDis, c.expectedTDisK, 1e-3);
        } else {
            // Natural gas at 20 bar: the volume exponent lies below Cp/Cv and above 1.
            EXPECT_GT(r.params.kReal, 1.0);
            EXPECT_LT(r.params.kReal, r.eosSuc.kReal);
            EXPECT_NEAR(r.tDis, c.expectedTDisK, 0.5);
        }
        if (c.corrected) {
            // Walls at 60 °C take a little heat from gas at about 100 °C (the dense
            // 20-bar charge barely cools): cooler, but above suction + 1 K.
            EXPECT_LT(r.tDisCorrected, r.tDis);
            EXPECT_GE(r.tDisCorrected, 303.15 + 1.0);
        } else {
            EXPECT_EQ(r.tDisCorrected, r.tDis);
        }
        EXPECT_FALSE(r.jointRodLoad);
        EXPECT_EQ(r.pairedStageNumber, -1);
        EXPECT_EQ(r.stageNumber, 1);
    }
}

TEST(StageAnalysis, HeatTransferPassesStopAtTheLimitOrWhenSettled) {
    // Bore 0.2 m, stroke 0.1 m, 600 rpm, 5 → 15 bar, suction 20 °C, walls 60 °C,
    // discharge 400 K; charge cp = 29.1/28 kJ/(kg K). Expected temperatures iterate
    // T = 400 − h·A_w·(T_m − 333.15)/(rpm/60)/C with h = 3.26·B^−0.2·p̄^0.8·T_m^−0.55·(2.28·c_m)^0.8
    // (p̄ in kPa),
    // worked by hand (spreadsheet) pass by pass.
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    p.stroke = 0.1;
    p.rpm = 600.0;
    p.pSucGauge = 5.0;
    p.pDisGauge = 15.0;
    p.tSucC = 20.0;
    p.wallTempC = 60.0;
    p.includeHeatTransfer = true;
    struct Case {
        const char* name;
        double rhoKgM3;
        std::int64_t couplingIterations;
        std::int64_t expectedPasses;
        double expectedK;
    };
    // The Woschni coefficient takes the pressure in kPa: 100^0.8 = 39.8107 times
    // its value with bar. The densities carry that factor, so the heat capacity
    // does as well and the temperatures worked with bar stand.
    constexpr double kKPaFactor = 39.810717055349734;
    const Case cases[] = {
        {"one pass allowed", 0.02 * kKPaFactor, 1, 1, 390.10298},
        {"three passes cap the loop", 0.02 * kKPaFactor, 3, 3, 392.38653},
        {"settles below 0.1 K on the sixth pass", 0.02 * kKPaFactor, 50, 6, 392.75496},
        {"a first change of 0.02 K ends at once", 10.0 * kKPaFactor, 10, 1, 399.98021},
        {"zero iterations still run one pass", 0.02 * kKPaFactor, 0, 1, 390.10298},
        // C ≈ 3e-6 J/K: the formula falls far below suction and is raised to 293.15 + 1 K.
        {"floored at suction plus one kelvin", 1e-6, 1, 1, 294.15},
    };
    const std::vector<model::GasFraction> mixture = test::naturalGasMixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.couplingIterations = c.couplingIterations;
        physics::EOSResult suc;
        suc.CpReal = 29.1;
        suc.MW = 28.0;
        suc.rho = c.rhoKgM3;
        const DischargeTemperatureCorrection t =
            StageAnalysis::correctDischargeTemperature(p, mixture, suc, 400.0, physics::EOSResult{});
        EXPECT_EQ(t.passes, c.expectedPasses);
        EXPECT_NEAR(t.tDisCorrectedK, c.expectedK, 1e-4);
        // The discharge state follows the last corrected temperature.
        const physics::EOSResult expectedDis =
            physics::EOSFactory::compute(p.eosModel, mixture, t.tDisCorrectedK, p.pDisGauge * 1e5);
        EXPECT_EQ(t.eosDis, expectedDis);
    }

    p.couplingIterations = 3;
    physics::EOSResult suc;
    suc.CpReal = 29.1;
    suc.MW = 28.0;
    suc.rho = 0.02;
    physics::EOSResult atTDis;
    atTDis.rho = 42.0;
    p.includeHeatTransfer = false;
    DischargeTemperatureCorrection off = StageAnalysis::correctDischargeTemperature(p, mixture, suc, 400.0, atTDis);
    EXPECT_EQ(off.passes, 0);
    EXPECT_EQ(off.tDisCorrectedK, 400.0);
    EXPECT_EQ(off.eosDis, atTDis);
}

TEST(StageAnalysis, MissingInputsAreCompletedAsTheAnalysisCompletesThem) {
    // No discharge lift, damping or restitution: the chain runs 0.88 of the suction
    // lift and the element defaults, as the stage's own analysis does.
    model::CompressorParams p = completedRingStage();
    p.liftDisInch = 0.0;
    p.dampingRatio = 0.0;
    p.restitutionCoeff = 0.0;
    model::CompressorParams same = p;
    same.liftDisInch = 0.88 * p.liftInch;
    const StageResult a = analyze(p);
    EXPECT_EQ(a.flowResult, analyze(same).flowResult);

    model::HLMProject project;
    project.params = p;
    project.gasMixture = test::naturalGasMixture();
    const AnalysisResult full = AnalysisEngine::runPipeline(project, kQuiet);
    ASSERT_TRUE(full.isComplete());
    EXPECT_EQ(a.odeResult, full.odeResult);
    EXPECT_EQ(a.odeResultDis, full.dischargeOdeResult);
    EXPECT_NEAR(a.healthScore.total(), full.healthScore.total(), 1e-9);
}

TEST(StageAnalysis, UnsettledRingRunIsRepeatedAtThirtyPercentPreload) {
    // The chain runs the analysis's valve-motion runs. Given odeStepsPerRev 0 (not
    // completed), every bounce count reaches their retry mark, while the solver itself
    // still integrates 720 steps per revolution.
    model::CompressorParams p = completedRingStage();
    const StageResult r = analyze(p);
    EXPECT_EQ(r.params.springPreload, p.springPreload);  // the stored record keeps its preload
    p.kReal = r.params.kReal;
    p.odeStepsPerRev = 0;
    const double liftM = p.liftInch * 0.0254;
    const AnalysisEngine::ValveMotionRuns runs = AnalysisEngine::valveMotionRuns(
        p, r.flowResult, liftM, p.dischargeLiftM(), 1.0, physics::TraceRecording::Full);

    model::CompressorParams softer = p;
    softer.springPreload = 0.3 * p.springPreload;
    EXPECT_EQ(runs.suction, physics::RK4ODESolver::solve(softer, r.flowResult, false, liftM, softer.springK, 1.0, 0.0,
                                                         physics::TraceRecording::Full));
    EXPECT_NE(runs.suction, physics::RK4ODESolver::solve(p, r.flowResult, false, liftM, p.springK, 1.0, 0.0,
                                                         physics::TraceRecording::Full));
}

TEST(StageAnalysis, CrankEndRunsNeedValvesAtBothEnds) {
    model::CompressorParams p = completedRingStage();
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    const StageResult r = analyze(p);
    // Scored as if the crank-end runs were absent; without a given exponent the
    // record's kReal is the isentrope's κ, which the score reads.
    const HealthScoreComputation expected =
        computeHealthScore(r.flowResult, r.params, r.odeResult, r.odeResultDis, std::nullopt, std::nullopt,
                           r.params.kReal, r.eosSuc.Z, r.governingFlutterRisk);
    EXPECT_EQ(r.healthScore, expected.health);
}

TEST(StageAnalysis, GoverningFlutterRiskByValveFamily) {
    // Rings: the 4-DOF index at a thickness of four suction lifts (4 × 1.27 mm = 5.08 mm).
    model::CompressorParams ring = completedRingStage();
    ring.liftInch = 0.05;
    const StageResult rr = analyze(ring);
    const double expectedRing = physics::FourDOFRingModel::analyze(ring.ringMaterial, false, ring.valveOD,
                                                                   ring.valveID, 0.00508, ring.ringMass,
                                                                   ring.springK, ring.rpm)
                                    .flutterRiskIndex;
    EXPECT_NEAR(rr.governingFlutterRisk, expectedRing, 1e-12);

    // Strip valves: the larger head-end flutter risk of their own motion.
    for (const model::CompressorParams& strip : {test::featherStage(), test::reedStage()}) {
        SCOPED_TRACE(model::rawValue(strip.valveType));
        model::CompressorParams s = strip;
        s.pipeLengthM = 0.0;
        const StageResult r = analyze(s);
        EXPECT_EQ(r.governingFlutterRisk, std::max(r.odeResult.flutterRisk, r.odeResultDis.flutterRisk));
    }
}

}  // namespace
}  // namespace hlm::analysis
