/*
 * Runs whole valve-stage analyses on fixture stages and checks the result records, from input
 * screening to health score. The pipeline tests copy a fixture, change a few fields, run it
 * quietly and compare the outcome with values worked again in the test from other fields of the
 * same record. The indicator-diagram tests skip the pipeline and call the diagram directly with
 * round numbers, so its work figures can be held against a closed form. The last test goes through
 * the engine objects and their futures, and requires the same records as sequential calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/IndicatorDiagram.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

// Wraps a single stage in a project with the natural gas fixture mixture; whatever else the
// project holds keeps its default. The mixture has to be set, because a project without usable gas
// data is reported as having missing inputs.
model::HLMProject projectFor(const model::CompressorParams& stage) {
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    return project;
}

using test::analyzeQuietly;

bool isFiniteValue(double v) { return std::isfinite(v); }

}  // namespace

// The bounds here are wide on purpose of covering unlike valve families: they catch a criterion
// that was skipped or went non-finite, not a shift in a figure. SCOPED_TRACE names the family,
// since one loop body serves them all.
TEST(AnalysisPipeline, EveryFixtureFamilyGivesACompleteFiniteResult) {
    for (const auto& [name, stage] : test::allFamilyStages()) {
        SCOPED_TRACE(name);
        const auto r = analyzeQuietly(stage);
        EXPECT_TRUE(r.missingInputs.empty());
        EXPECT_TRUE(r.nonFiniteFields.empty()) << (r.nonFiniteFields.empty() ? "" : r.nonFiniteFields.front());
        EXPECT_TRUE(r.eosSuc.isValid);
        EXPECT_GT(r.healthScore.total(), 0.0);
        EXPECT_LE(r.healthScore.total(), 120.0);
        EXPECT_GT(r.tDisCorrected, stage.tSucK());
        EXPECT_EQ(r.rodLoad.points.size(), 361u);
        EXPECT_EQ(r.acousticResult.harmonics.size(), 6u);
        EXPECT_FALSE(r.materialAdvice.empty());
        EXPECT_TRUE(r.housingAdvice.has_value());
        EXPECT_TRUE(isFiniteValue(r.indicatorDiagrams.indicatedPowerKW) && isFiniteValue(r.thermodynamics.polytropicPowerKW) && isFiniteValue(r.cvBand.uncertaintyPercent));

        // The two flags are tested separately because a family may be neither: it then has to lack
        // both poppet records and also keep the initial ring and plate records.
        const bool ringPlate = model::isRingPlateFamily(stage.valveType);
        const bool poppet = model::family(stage.valveType) == model::ValveFamily::Poppet;
        EXPECT_EQ(r.poppetSeatContact.has_value(), poppet);
        EXPECT_EQ(r.poppetMaldistribution.has_value(), poppet);
        if (ringPlate) {
            EXPECT_FALSE(r.ringBendingStress.modelLabel.empty());
            EXPECT_FALSE(r.multiRingResult.thetaDegrees.empty());
        } else {
            // The ring/plate-only criteria keep their initial records.
            EXPECT_EQ(r.ringBendingStress, RingBendingStressResult{});
            // Comparing with a default-constructed record would still pass if the default itself
            // changed, so the non-zero starting value is pinned here as well.
            EXPECT_EQ(r.ringBendingStress.roarkBeta, 0.75);
            EXPECT_EQ(r.ringBendingFatigue, RingBendingFatigueResult{});
            EXPECT_EQ(r.closedPeriodLeak, ClosedPeriodLeakResult{});
            EXPECT_EQ(r.thermalStress, ThermalStressResult{});
            EXPECT_EQ(r.wearRate, RingWearRateResult{});
            EXPECT_EQ(r.stickSlip, StickSlipResult{});
            EXPECT_EQ(r.ringPlateFreq, RingPlateFreqResult{});
            EXPECT_EQ(r.costagliola, CostagliolaResult{});
            EXPECT_EQ(r.materialValues.thermalStressMPa, 0.0);
            EXPECT_TRUE(r.multiRingResult.rings.empty());
            // This margin starts at 100, not 0, so a skipped criterion does not read as a stage
            // sitting on its resonance.
            EXPECT_EQ(r.fourDOFResult.resonanceMarginPercent, 100.0);
        }
    }
}

// The expected count is exact: a single defect in an otherwise complete stage must add one entry,
// without a chain of follow-on complaints. The run still returns a record instead of throwing.
TEST(AnalysisPipeline, MissingEssentialInputsAreListedNotHidden) {
    struct Case {
        const char* name;
        model::CompressorParams stage;
        std::vector<model::GasFraction> mixture;
        std::size_t expectedMissing;
    };
    auto zeroRpm = test::ringStage();
    zeroRpm.rpm = 0.0;
    auto reversed = test::ringStage();
    // Equal pressures are the boundary case: a ratio of exactly 1 leaves nothing to compress and
    // is already reported as a missing input.
    reversed.pDisGauge = reversed.pSucGauge;
    const Case cases[] = {
        {"all defaults", model::CompressorParams{}, {}, 6},
        {"zero rpm", zeroRpm, test::naturalGasMixture(), 1},
        {"discharge not above suction", reversed, test::naturalGasMixture(), 1},
        {"unknown gas", test::ringStage(), {model::GasFraction{.componentID = "XYZ", .molPercent = 100.0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::HLMProject project;
        project.params = c.stage;
        project.gasMixture = c.mixture;
        const auto r = AnalysisEngine::runPipeline(project, [](std::string_view) {});
        EXPECT_EQ(r.missingInputs.size(), c.expectedMissing);
        EXPECT_FALSE(r.isComplete());
        // An incomplete run must still give finite figures, so a zero speed or an empty mixture
        // may not leak a NaN or an infinity into the score or the temperatures.
        EXPECT_TRUE(isFiniteValue(r.healthScore.total()));
        EXPECT_TRUE(isFiniteValue(r.tDis) && isFiniteValue(r.tDisCorrected));
    }
}

// With n given, the discharge temperature is T·r^((n−1)/n), here the exponent 0.3/1.3 = 0.2308,
// and the corrected value must equal it exactly. The ratio divides the stored pressures as they
// are, with no atmospheric pressure added. The heat transfer coefficient is still worked out; it
// just does not alter the temperature.
TEST(AnalysisPipeline, FixedPolytropicExponentSkipsTheHeatTransferCorrection) {
    auto stage = test::ringStage();
    stage.polytropicN = 1.3;
    const auto r = analyzeQuietly(stage);
    EXPECT_EQ(r.tDisCorrected, r.tDis);
    EXPECT_NEAR(r.tDis, stage.tSucK() * std::pow(stage.pDisGauge / stage.pSucGauge, 0.3 / 1.3), 1e-9);
    EXPECT_GT(r.heatTransfer.hCoeff, 0.0);
}

// A lift of 0 counts as not given. Both lifts are cleared so that neither valve side can supply
// the other's; the result is 2 mm in inches, about 0.0787.
TEST(AnalysisPipeline, LiftIsCompletedFromTheValveDiameter) {
    auto stage = test::ringStage();
    stage.liftInch = 0.0;
    stage.liftDisInch = 0.0;
    stage.valveOD = 0.1;  // 1 % of 100 mm is 1 mm, raised to 2 mm
    const auto r = analyzeQuietly(stage);
    EXPECT_NEAR(r.cvBand.liftInch, 2.0 / 25.4, 1e-12);
}

// The crank-end runs are optionals, and stay empty when either end lacks valves. Code that reads
// them must test for a value first, even for a stage whose crank end does have valves.
TEST(AnalysisPipeline, CrankEndRunsOnlyWithValvesAtBothEnds) {
    auto headOnly = test::ringStage();
    headOnly.ceSuctionValves = headOnly.ceDischargeValves = 0;
    EXPECT_FALSE(analyzeQuietly(headOnly).ceOdeResult.has_value());
    auto crankOnly = test::ringStage();
    crankOnly.heSuctionValves = crankOnly.heDischargeValves = 0;
    crankOnly.ceSuctionValves = crankOnly.ceDischargeValves = 2;
    EXPECT_FALSE(analyzeQuietly(crankOnly).ceDisOdeResult.has_value());
    auto both = test::ringStage();
    both.heSuctionValves = both.heDischargeValves = 2;
    both.ceSuctionValves = both.ceDischargeValves = 2;
    EXPECT_TRUE(analyzeQuietly(both).ceOdeResult.has_value());
}

TEST(AnalysisPipeline, AStageWithValvesOnItsCrankEndAloneJudgesThoseValves) {
    // The head end has no valves, so no gas velocity: the port and API 618 drop checks read the crank end's.
    auto crankOnly = test::ringStage();
    // The crank-end valves come from the fixture. The ASSERT below stops the test if they give no
    // velocity, because the later comparisons would then hold trivially as 0 = 0.
    crankOnly.heSuctionValves = crankOnly.heDischargeValves = 0;
    const AnalysisResult r = analyzeQuietly(crankOnly);
    const physics::FlowResult& f = r.flowResult;
    ASSERT_GT(f.gasVelSucCE, 0.0);
    EXPECT_EQ(f.gasVelSucHE, 0.0);
    // The flow record holds gas velocity per minute, so 60 turns it into m/s.
    EXPECT_DOUBLE_EQ(r.portVelocCoeff.vCurtainSucMps, f.gasVelSucCE / 60.0);
    EXPECT_DOUBLE_EQ(r.portVelocCoeff.vCurtainDisMps, f.gasVelDisCE / 60.0);
    // ½ρv²/Cd² of the crank-end suction valve at the lift its element holds (at least its motion's
    // mean open lift), over the suction pressure.
    const double v = f.gasVelSucCE / 60.0;
    // The lift ratio scales Cd and so enters the drop squared: a valve held at half lift drops
    // four times as much as at full lift. Leaving it out would understate the loss of a partly
    // open valve.
    const double liftRatio = r.valvePressureDrop.liftRatioSuc;
    EXPECT_GE(liftRatio, std::min(r.cdODE.etaLiftSuc, 1.0));
    EXPECT_LE(liftRatio, 1.0);
    const double cd = r.cdODE.cdInputSuc * liftRatio;
    const double dropBar = 0.5 * r.eosSuc.rho * v * v / (cd * cd) / 1e5;
    EXPECT_NEAR(r.valvePressureDrop.dpValveSucBar, dropBar, 1e-9 * dropBar);
    // A drop across the suction valve never exceeds the suction pressure itself.
    EXPECT_LT(r.valvePressureDrop.dpRatioSucPct, 100.0);
}

// An end's impact is its faster valve's, head end or crank end: the shorter of the two ends'
// field lives is then the health score's life, which takes the worst of the four runs.
TEST(AnalysisPipeline, EachEndsImpactIsItsFasterValveAndTheShorterLifeIsTheHealthScores) {
    auto both = test::ringStage();
    both.heSuctionValves = both.heDischargeValves = 2;
    both.ceSuctionValves = both.ceDischargeValves = 2;
    auto slowHeadEnd = both;
    slowHeadEnd.ceClearance = 0.5 * both.heClearance;  // the crank end breathes harder
    for (const model::CompressorParams& stage : {both, slowHeadEnd, test::ringStage()}) {
        const AnalysisResult r = analyzeQuietly(stage);
        // A missing crank-end run counts as 0 m/s, so the head end alone decides; the third stage
        // in the list is the unmodified fixture.
        const auto faster = [](const physics::ODEResult& he, const std::optional<physics::ODEResult>& ce) {
            return std::max(he.maxImpactVelocity, ce ? ce->maxImpactVelocity : 0.0);
        };
        EXPECT_DOUBLE_EQ(r.impactAnalysis.impactVelSucMs, faster(r.odeResult, r.ceOdeResult));
        EXPECT_DOUBLE_EQ(r.impactAnalysis.impactVelDisMs, faster(r.dischargeOdeResult, r.ceDisOdeResult));
        const double life = r.healthScore.estimatedLifeHours;
        // A life of 0 stands for no life at all, and the tolerance below scales with it, so a
        // positive value is required before comparing.
        ASSERT_GT(life, 0.0);
        EXPECT_NEAR(std::min(r.impactAnalysis.fieldLifeSucHours, r.impactAnalysis.fieldLifeDisHours), life, 1e-9 * life);
    }
}

// Criteria that do not apply leave these starting values in the record, so changing one changes
// what such a stage reports.
TEST(AnalysisResultRecord, InitialValues) {
    const AnalysisResult r;
    EXPECT_EQ(r.acousticResult.nearestMarginPct, 100.0);
    EXPECT_EQ(r.ringBendingStress.roarkBeta, 0.75);
    EXPECT_FALSE(r.jointRodLoad.has_value());
}

TEST(IndicatorDiagramWork, MatchesTheClosedFormOfTheIdealCycle) {
    // Work = m/(m−1)·P1·(V1−V4)·((P2/P1)^((m−1)/m) − 1) for the ideal cycle.
    const double swept = 0.01, clearance = 0.0015, p1 = 10.0, p2 = 30.0, m = 1.3;
    // The first pressure pair is the cylinder's, the last pair the lines'. Passing the same values
    // twice means no valve losses. By the formula V4 = 1.5 l × 3^(1/1.3) = 3.492 l, and the work
    // is about 10.01 kJ.
    const auto end = IndicatorDiagram::analyze(swept, clearance, p1, p2, m, 1.3, p1, p2);
    const double v1 = swept + clearance;
    const auto closedForm = [&](double pa, double pb) {
        const double v4 = clearance * std::pow(pb / pa, 1.0 / m);
        return m / (m - 1.0) * pa * 1e5 * (v1 - v4) * (std::pow(pb / pa, (m - 1.0) / m) - 1.0) / 1000.0;
    };
    EXPECT_NEAR(end.wIndicatedKJ, closedForm(p1, p2), 1e-9 * closedForm(p1, p2));
    // The diagram is a fixed-length trace: it starts at p1, has reached p2 by index 25, and ends
    // at the full volume, 11.5 in litres although the inputs are in m³.
    EXPECT_EQ(end.points.size(), 56u);
    EXPECT_DOUBLE_EQ(end.points.front().pres, p1);
    EXPECT_NEAR(end.points[25].pres, p2, 1e-9);
    EXPECT_DOUBLE_EQ(end.points.back().vol, v1 * 1000.0);
}

TEST(IndicatorDiagramWork, IsentropicWorkIsTheLinePressuresSoValveLossesLowerTheEfficiency) {
    // Line 10 → 30 bar; valve drops of 0.3 and 0.9 bar put the cylinder at 9.7 → 30.9 bar.
    // Worked by hand with m = k = 1.3: V4 = 1.5 l × (30.9/9.7)^(1/1.3) = 3.65728 l; the drawn-in
    // gas 9.7e5 Pa × 7.84272 l; indicated 4.3333 × 7607.4 J × ((30.9/9.7)^0.23077 − 1) = 10.1050 kJ;
    // isentropic between the lines 4.3333 × 7607.4 J × (3^0.23077 − 1) = 9.5126 kJ; η = 0.94137.
    const auto end = IndicatorDiagram::analyze(0.01, 0.0015, 9.7, 30.9, 1.3, 1.3, 10.0, 30.0);
    EXPECT_NEAR(end.wIsentropicKJ, 9.51257, 1e-4);
    EXPECT_NEAR(end.wIndicatedKJ, 10.10500, 1e-4);
    EXPECT_NEAR(end.wIsentropicKJ / end.wIndicatedKJ, 0.941373, 1e-5);
    // Isothermal between the same lines, 7607.4 J × ln 3 = 8.3576 kJ: below the isentropic work,
    // so the isothermal efficiency never passes the indicated one.
    EXPECT_NEAR(end.wIsothermalKJ, 8.35761, 1e-4);
    // Without valve drops the two works are one: η = 1, never above.
    const auto lossless = IndicatorDiagram::analyze(0.01, 0.0015, 10.0, 30.0, 1.3, 1.3, 10.0, 30.0);
    // Equal exponents and equal pressure pairs reduce both works to the same expression, which is
    // why the tolerance can be this tight.
    EXPECT_NEAR(lossless.wIsentropicKJ / lossless.wIndicatedKJ, 1.0, 1e-12);
}

TEST(AnalysisPipeline, ClearanceOfZeroLeavesThatEndEmpty) {
    auto stage = test::ringStage();
    stage.ceClearance = 0.0;
    const auto r = analyzeQuietly(stage);
    EXPECT_TRUE(r.indicatorDiagrams.pvPointsCE.empty());
    EXPECT_EQ(r.indicatorDiagrams.wIndicatedKJCE, 0.0);
    EXPECT_EQ(r.indicatorDiagrams.pvPointsHE.size(), 56u);
    // With the crank end empty, power comes from the head end's work per revolution alone: 10 kJ
    // at 600 rpm gives 100 kW per cylinder. A cylinder count of 0 is taken as one.
    EXPECT_NEAR(r.indicatorDiagrams.indicatedPowerKW, stage.rpm * r.indicatorDiagrams.wIndicatedKJ * std::max<std::int64_t>(stage.nCylinders, 1) / 60.0, 1e-9);
}

// Records are compared with ==, not within a tolerance, so any state shared between engines or
// carried from one job to the next shows up as a difference.
TEST(AnalysisEngineService, ConcurrentEnginesAgreeWithSequentialRuns) {
    const auto ring = projectFor(test::ringStage());
    const auto poppet = projectFor(test::poppetStage());
    const auto sequentialRing = AnalysisEngine::runPipeline(ring, [](std::string_view) {});
    const auto sequentialPoppet = AnalysisEngine::runPipeline(poppet, [](std::string_view) {});

    AnalysisEngine a;
    AnalysisEngine b;
    auto fa = a.analyze(ring);
    auto fb = b.analyze(poppet);
    // The second job goes to an engine that already has one, before any get(), so jobs may
    // overlap. Its poppet result must show no trace of the ring stage queued ahead of it.
    auto fa2 = a.analyze(poppet);
    const auto ra = fa.get();
    const auto rb = fb.get();
    const auto ra2 = fa2.get();
    EXPECT_EQ(ra.flowResult, sequentialRing.flowResult);
    EXPECT_EQ(ra.odeResult, sequentialRing.odeResult);
    EXPECT_EQ(ra.healthScore, sequentialRing.healthScore);
    EXPECT_EQ(rb.flowResult, sequentialPoppet.flowResult);
    EXPECT_EQ(rb.dischargeOdeResult, sequentialPoppet.dischargeOdeResult);
    EXPECT_EQ(rb.healthScore, sequentialPoppet.healthScore);
    EXPECT_EQ(ra2.healthScore, sequentialPoppet.healthScore);
}
