#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "OptimizerFixtures.h"
#include "support/DemoProject.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/util/Units.h"
#include "core/optimizer/SweepRefinement.h"
#include "core/optimizer/ValveTypeSweep.h"

using namespace hlm::optimizer;
using hlm::model::CompressorParams;
using hlm::model::OptimizationCandidate;
using hlm::model::ValveSubtype;
using hlm::model::ValveType;
using hlm::test::quick;
using hlm::test::requestFor;
using hlm::test::withoutId;

namespace {

SharedEvaluationInputs inputsFor(const CompressorParams& stage, bool suction = true, double massMin = 1.0,
                                 double massMax = 1000.0) {
    OptimizerRequest r = requestFor(stage);
    r.settings.sweep.massMin = massMin;
    r.settings.sweep.massMax = massMax;
    const SweepRequest s = sweepRequestFor(r, {stage.valveType, stage.valveSubtype}, suction);
    return sweepSharedInputs(s, sweepAxes(s));
}

//! A stage whose pulsation runs through a suction and a discharge bottle, where a lone pipe
//! gives another pulsation factor than the whole network (1.011535 against 1.011501).
CompressorParams withBottles(CompressorParams stage) {
    stage.pipeLengthM = 4.0;
    stage.pipeDiameterM = 0.1;
    stage.suctionBottleLength = 3.0;
    stage.dischargeBottleLength = 3.0;
    return stage;
}

//! The demo's third stage, whose ends differ (13.5 % head-end, 15.5 % crank-end clearance), with four
//! valves at each position and lifts of 1.05 mm: its own design reaches the valve timing check at
//! either end, the crank end's discharge valves closing 3° before the head end's.
CompressorParams demoStageThreeWithFourValvesAt105Mm() {
    CompressorParams p = quick(*hlm::test::shippedDemoProject().stage(2));
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 4;
    p.liftInch = p.liftDisInch = 1.05 / hlm::util::kMmPerInch;
    return p;
}

//! The project's stage's own element at `preloadN`, evaluated as a design of one end at that end's lift.
OptimizationCandidate ownElementAt(const hlm::model::HLMProject& project, double preloadN, bool suction) {
    const CompressorParams& stage = project.params;
    const DesignPoint point{.liftM = suction ? stage.liftM() : stage.dischargeLiftM(),
                            .spring = stage.springK,
                            .mass = 1000.0 * stage.ringMass,
                            .preloadN = preloadN,
                            .fifth = stage.seatChannelWidthM};
    OptimizerRequest request;
    request.project = project;
    const SweepRequest sweep = sweepRequestFor(request, {stage.valveType, stage.valveSubtype}, suction);
    return evaluateDesignPoint(point, sweepSharedInputs(sweep, sweepAxes(sweep)));
}

DesignPoint ringPoint(double liftMm, double widthMm, double massG = 20.0) {
    return {.liftM = liftMm / 1000.0, .spring = 4000.0, .mass = massG, .preloadN = 40.0, .fifth = widthMm / 1000.0};
}

}  // namespace

TEST(SweptRingGeometry, RingsAndMassAtASweptChannelWidth) {
    // Ring stage: seat 125 mm (within the 130 mm valve), seat bore 50 mm, 6 mm lands, 3 mm PEEK rings.
    // Worked by hand: Ro 62.5 mm, Ri 25 mm, mean radius 43.75 mm.
    const CompressorParams ring = hlm::test::ringStage();
    struct Case {
        const char* name;
        double widthMm, massMinG, massMaxG;
        std::int64_t rings;
        double massG;
    } const cases[] = {
        // 5 mm: trunc(37.5 / 11) = 3 fit, round((4 + 6) × 3 / 11) = 3 keep the flow width;
        // 3 mm × (92.5² − 82.5²) mm² × π/4 × 1300 kg/m³ = 5.3603 g.
        {"5 mm", 5.0, 1.0, 1000.0, 3, 5.3603},
        {"5 mm, mass bounds from 30 g", 5.0, 30.0, 1000.0, 3, 30.0},
        // 15 mm: one ring; 3 mm × (102.5² − 72.5²) mm² × π/4 × 1300 kg/m³ = 16.081 g.
        {"15 mm", 15.0, 1.0, 1000.0, 1, 16.081},
        {"15 mm, capped at 10 g", 15.0, 1.0, 10.0, 1, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SweptRingGeometry g = sweptRingGeometry(ring, c.widthMm / 1000.0, c.massMinG, c.massMaxG);
        EXPECT_EQ(g.nRings, c.rings);
        EXPECT_NEAR(g.massG, c.massG, 0.001);
    }
}

TEST(DesignPointEvaluation, ReportsTheDesignInTheOptimizersUnits) {
    const CompressorParams ring = quick(hlm::test::ringStage());
    const SharedEvaluationInputs in = inputsFor(ring);
    const OptimizationCandidate c = evaluateDesignPoint(ringPoint(2.0, 15.0), in);
    EXPECT_NEAR(c.liftInch, 2.0 / 25.4, 1e-12);
    EXPECT_EQ(c.springKNm, 4.0);
    EXPECT_NEAR(c.ringMassG, 16.081, 0.001);  // the geometric ring mass, not the design's 20 g
    EXPECT_EQ(c.preloadN, 40.0);
    EXPECT_NEAR(c.bChMm, 15.0, 1e-12);
    EXPECT_EQ(c.valveType, ValveType::FlatRing);
    EXPECT_EQ(c.valveEnd, hlm::model::ValveEnd::Suction);
    EXPECT_EQ(c.recommendedMaterial, in.materialAdvice.recommended);
    EXPECT_EQ(c.materialExcluded, in.materialAdvice.excluded);
    // Not rated, not marked.
    EXPECT_EQ(c.robustnessSpread, -1.0);
    EXPECT_FALSE(c.isParetoOptimal);
    EXPECT_FALSE(c.isKneePoint);
    // One 15 mm ring: the crank end's single suction valve drops 10.74 bar of its 20 bar line, a peak
    // of π/2 × 10.74 = 16.87 bar, (20 − 16.87)/20 = 0.156 across it, below the critical ratio. Judged
    // at that end from its own drops, the design chokes and has no score.
    EXPECT_EQ(c.blockingCheck, hlm::model::FeasibilityCheck::ChokedFlow);
    EXPECT_TRUE(std::isnan(c.score));
    EXPECT_GE(c.healthScore, 0.0);
    EXPECT_LE(c.healthScore, 120.0);

    // With a swept width, two designs that differ only in mass are the same design, and the
    // evaluated point says so: the optimizer evaluates such points once.
    EXPECT_EQ(withoutId(evaluateDesignPoint(ringPoint(2.0, 15.0, 500.0), in)), withoutId(c));
    DesignPoint ringMass = ringPoint(2.0, 15.0);
    ringMass.mass = c.ringMassG;
    EXPECT_EQ(evaluatedDesignPoint(ringPoint(2.0, 15.0, 500.0), in), ringMass);
    // Without a swept width the mass is a design variable of its own.
    const SharedEvaluationInputs plate = inputsFor(quick(hlm::test::plateStage()));
    const DesignPoint platePoint{.liftM = 0.002, .spring = 6000.0, .mass = 50.0, .preloadN = 60.0,
                                 .fifth = plate.params.seatChannelWidthM};
    EXPECT_EQ(evaluatedDesignPoint(platePoint, plate), platePoint);
    // The evaluation is a pure function of its inputs.
    EXPECT_EQ(withoutId(evaluateDesignPoint(ringPoint(2.0, 15.0), in)), withoutId(c));
}

TEST(DesignPointEvaluation, TheOtherEndRunsAtTheLiftTheAnalysisGivesItAfterApply) {
    CompressorParams ring = quick(hlm::test::ringStage());
    ring.liftInch = 0.04;  // 1.016 mm
    ring.liftDisInch = 0.0;
    // The flow coefficient is the one at the suction lift: optimising the discharge end
    // keeps the suction valve at the stage's own 1.016 mm, with no floor of its own.
    const OptimizationCandidate dis = evaluateDesignPoint(ringPoint(1.2, 5.0), inputsFor(ring, false));
    const OptimizationCandidate sucAt1p016 = evaluateDesignPoint(ringPoint(1.016, 5.0), inputsFor(ring, true));
    const OptimizationCandidate sucAt1p5 = evaluateDesignPoint(ringPoint(1.5, 5.0), inputsFor(ring, true));
    EXPECT_EQ(dis.CvAtLift, sucAt1p016.CvAtLift);
    EXPECT_NE(dis.CvAtLift, sucAt1p5.CvAtLift);
    EXPECT_EQ(dis.valveEnd, hlm::model::ValveEnd::Discharge);

    // Optimising the suction end: a stage without a discharge lift runs the discharge valve at
    // 0.88 of the design lift, as the analysis completes it once Apply has written the design.
    CompressorParams explicitLift = ring;
    explicitLift.liftDisInch = 0.88 * (0.002 / hlm::util::kMetresPerInch);
    const OptimizationCandidate implicit = evaluateDesignPoint(ringPoint(2.0, 5.0), inputsFor(ring));
    EXPECT_EQ(withoutId(implicit), withoutId(evaluateDesignPoint(ringPoint(2.0, 5.0), inputsFor(explicitLift))));
    explicitLift.liftDisInch = 0.002 / hlm::util::kMetresPerInch;
    EXPECT_NE(withoutId(implicit), withoutId(evaluateDesignPoint(ringPoint(2.0, 5.0), inputsFor(explicitLift))));
}

TEST(DesignPointEvaluation, StripsReportTheStiffnessAndMassTheirSolverIntegrates) {
    // Two steel reeds, 12 mm wide, t = 0.25 mm, L = 25 mm, E = 200 GPa (worked by hand):
    // k = 3 E (w t³ / 12) / L³ × 2 = 1200 N/m; m = 33/140 × 7850 × w t L × 2 = 0.27755 g.
    const CompressorParams reed = quick(hlm::test::reedStage());
    const OptimizationCandidate c = evaluateDesignPoint(
        {.liftM = 0.0015, .spring = 0.00025, .mass = 0.025, .preloadN = 2.0, .fifth = 0.0}, inputsFor(reed, true, 30.0));
    EXPECT_NEAR(c.springKNm, 1.2, 1e-9);
    EXPECT_NEAR(c.ringMassG, 0.27755, 1e-5);
    EXPECT_EQ(c.fourDOFFlutter, 0.0);  // the ring model is not run for a reed

    // A feather reports what its own solver integrates: three steel strips, 19.4 mm wide,
    // t = 0.254 mm, L = 38 mm; one strip on two supports k = 384 E (w t³ / 12) / (5 L³) = 7415.9 N/m,
    // m = 0.396 × 7850 × w t L × 3 = 1.74624 g (worked by hand).
    const CompressorParams feather = quick(hlm::test::featherStage());
    const OptimizationCandidate f = evaluateDesignPoint(
        {.liftM = 0.0013, .spring = 0.000254, .mass = 0.038, .preloadN = 1.5, .fifth = 0.0},
        inputsFor(feather, true, 30.0));
    EXPECT_NEAR(f.springKNm, 7.41587, 1e-5);
    EXPECT_NEAR(f.ringMassG, 1.74624, 1e-5);
}

TEST(DesignPointEvaluation, ConicalPoppetReportsItsSeatAngle) {
    const CompressorParams poppet = quick(hlm::test::poppetStage());
    const SharedEvaluationInputs in = inputsFor(poppet);
    ASSERT_TRUE(in.hasSeatAngleAxis);
    const OptimizationCandidate c = evaluateDesignPoint(
        {.liftM = 0.002, .spring = 20000.0, .mass = 3.0, .preloadN = 6.0, .fifth = 30.0}, in);
    EXPECT_EQ(c.bChMm, 30.0);
    EXPECT_EQ(c.valveSubtype, ValveSubtype::Conical);
    EXPECT_EQ(c.fourDOFFlutter, 0.0);
}

TEST(DesignPointEvaluation, ADesignThatDeliversNoGasHasNoScoreAndRanksLast) {
    // Ring stage at a pressure ratio of 10 with half the swept volume as clearance: the
    // re-expanding gas fills the cylinder, 1 − 0.5 · (10^(1/κ) − 1) < 0 for every κ up to 2,
    // so the valves pass no gas. Its loss of about 0 kW must not read as the best design.
    CompressorParams dead = quick(hlm::test::ringStage());
    dead.pDisGauge = 10.0 * dead.pSucGauge;
    dead.heClearance = 0.5;
    dead.ceClearance = 0.5;
    const OptimizationCandidate none = evaluateDesignPoint(ringPoint(2.0, 15.0), inputsFor(dead));
    EXPECT_FALSE(none.isFeasible);
    EXPECT_TRUE(std::isnan(none.score));
    EXPECT_EQ(none.healthScore, 0.0);

    // With as many crank-end suction valves as at the head end, neither end chokes.
    CompressorParams twoEnds = quick(hlm::test::ringStage());
    twoEnds.ceSuctionValves = twoEnds.heSuctionValves;
    const OptimizationCandidate delivering = evaluateDesignPoint(ringPoint(2.0, 15.0), inputsFor(twoEnds));
    ASSERT_TRUE(std::isfinite(delivering.score));
    EXPECT_GT(delivering.healthScore, 0.0);
    // Also against a delivering design that is itself infeasible, and in either order.
    for (bool feasible : {true, false}) {
        OptimizationCandidate other = delivering;
        other.isFeasible = feasible;
        EXPECT_TRUE(candidateRankOrder(other, none)) << feasible;
        EXPECT_FALSE(candidateRankOrder(none, other)) << feasible;
    }
}

TEST(DesignPointEvaluation, AnElementWithoutPositiveRateAndMassIsNeitherScoredNorFeasible) {
    // A plate of no mass, or on no spring, is no element. (A strip cannot get there: a thickness
    // or length at 0 is read as the solver's default strip.)
    const SharedEvaluationInputs plate = inputsFor(quick(hlm::test::plateStage()), true, 0.0);
    const DesignPoint sound{.liftM = 0.002, .spring = 4000.0, .mass = 20.0, .preloadN = 2.0};
    ASSERT_FALSE(std::isnan(evaluateDesignPoint(sound, plate).score));
    struct Case {
        const char* name;
        double springNm;
        double massG;
    } const cases[] = {{"0 g", 4000.0, 0.0}, {"0 N/m", 0.0, 20.0}, {"−500 N/m", -500.0, 20.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DesignPoint point = sound;
        point.spring = k.springNm;
        point.mass = k.massG;
        const OptimizationCandidate c = evaluateDesignPoint(point, plate);
        EXPECT_TRUE(std::isnan(c.score));
        EXPECT_FALSE(c.isFeasible);
        EXPECT_EQ(c.healthScore, 0.0);
    }
}

TEST(DesignPointEvaluation, ADesignWhoseValveDoesNotOpenHasNoScoreAndIsNeverFeasible) {
    // The ring fixture's rings stay on their seats under 40 N (the ring model counts the
    // preload twice); under 2 N they open. The shut design ranks after every design that opens.
    const CompressorParams ring = quick(hlm::test::ringStage());
    DesignPoint shut = ringPoint(2.0, 5.0);
    DesignPoint open = shut;
    open.preloadN = 2.0;
    const OptimizationCandidate stuck = evaluateDesignPoint(shut, inputsFor(ring));
    const OptimizationCandidate moving = evaluateDesignPoint(open, inputsFor(ring));
    EXPECT_FALSE(stuck.isFeasible);
    EXPECT_TRUE(std::isnan(stuck.score));
    EXPECT_EQ(stuck.healthScore, 0.0);
    EXPECT_FALSE(std::isnan(moving.score));
    EXPECT_GT(moving.healthScore, 0.0);
    std::vector<OptimizationCandidate> list{stuck, moving};
    sortSweepCandidates(list);
    EXPECT_EQ(list.front().id, moving.id);
}

TEST(DesignPointEvaluation, ACandidateShowsWhatTheAnalysisShowsOfItsDesignAfterApply) {
    // A stage's own design, evaluated as a candidate at one end and analysed as the stage
    // Apply writes (the candidate's element mass and, on a swept channel, its ring count):
    // every figure both show is the same quantity by the same function, the impact, the
    // life, the bounces and the timing read from the same valve-motion runs. The other end
    // keeps its own entered lift; the poppet's impact is a cage's; the ring stage runs both
    // cylinder ends; a reed's and a feather's strip is the element its own solver integrates.
    using hlm::analysis::QuantityId;
    using hlm::analysis::QuantityPlace;
    struct Case {
        const char* name;
        CompressorParams stage;
        bool suction;
        bool timed = false;  //!< the design reaches the valve timing check
    } const cases[] = {
        {"plate, suction", hlm::test::plateStage(), true},
        {"ring, suction", quick(hlm::test::ringStage()), true},
        {"ring, discharge", quick(hlm::test::ringStage()), false},
        {"poppet, suction", quick(hlm::test::poppetStage()), true},
        {"reed, suction", quick(hlm::test::reedStage()), true},
        {"feather, suction", quick(hlm::test::featherStage()), true},
        {"plate with pulsation bottles, discharge", withBottles(hlm::test::plateStage()), false},
        // The poppet stage's PEEK-CF is not the material recommended and written; its life is the written one's.
        {"poppet, discharge", quick(hlm::test::poppetStage()), false},
        // Each position's valves open and close at lags of their own.
        {"demo stage 3 with four valves, suction", demoStageThreeWithFourValvesAt105Mm(), true, true},
        {"demo stage 3 with four valves, discharge", demoStageThreeWithFourValvesAt105Mm(), false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CompressorParams& stage = k.stage;
        const SharedEvaluationInputs in = inputsFor(stage, k.suction);
        // A strip's two axes are its thickness and length; Apply writes the stiffness and
        // mass the candidate reports.
        const bool strip = in.isCantilever;
        const DesignPoint own{.liftM = k.suction ? stage.liftM() : stage.dischargeLiftM(),
                              .spring = strip ? stage.reedThicknessM : stage.springK,
                              .mass = strip ? stage.reedLengthM : 1000.0 * stage.ringMass,
                              .preloadN = stage.springPreload,
                              .fifth = in.hasSeatAngleAxis ? stage.poppetSeatAngleDeg : stage.seatChannelWidthM};
        const OptimizationCandidate c = evaluateDesignPoint(own, in);
        hlm::model::HLMProject project;
        project.params = stage;
        (k.suction ? project.params.liftInch : project.params.liftDisInch) = c.liftInch;
        project.params.ringMaterial = c.recommendedMaterial;
        project.params.springK = c.springKNm * 1000.0;
        project.params.ringMass = c.ringMassG / 1000.0;
        if (const auto ring = sweptRingAtPoint(own, in)) project.params.nRings = ring->nRings;
        project.gasMixture = hlm::test::naturalGasMixture();
        const hlm::analysis::AnalysisResult r =
            hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
        ASSERT_TRUE(r.isComplete());
        const auto shown = [&](QuantityId id, QuantityPlace place = QuantityPlace::Stage) {
            const auto q = hlm::analysis::shownQuantity({id, place}, r, project.params, project.gasMixture);
            return q.value.value_or(std::nan(""));
        };
        const QuantityPlace end = k.suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
        // Tolerances: the shown precision of each figure on the candidate's pages.
        // The candidate's own end's impact and valve drop.
        EXPECT_NEAR(c.impactVelocityMs, shown(QuantityId::EndImpactVelocity, end), 0.005);
        const double dropPct = shown(QuantityId::ValvePressureDropRatio, end);
        EXPECT_EQ(c.valveDropRatioPct.has_value(), !std::isnan(dropPct));
        if (c.valveDropRatioPct) {
            EXPECT_NEAR(*c.valveDropRatioPct, dropPct, 0.005);
        }
        // The poppet's life is its material's: the one Apply writes, not the stage's.
        EXPECT_NEAR(c.estimatedLifeHours, shown(QuantityId::EstimatedLife), 0.5);
        EXPECT_NEAR(c.healthScore, shown(QuantityId::HealthTotal), 0.5);
        EXPECT_EQ(static_cast<double>(c.bounceCount), shown(QuantityId::BounceCount));
        EXPECT_NEAR(100.0 * c.flutterRisk, shown(QuantityId::FlutterRisk), 0.05);
        EXPECT_NEAR(c.gasVelSuc, shown(QuantityId::GasVelocityApi618, end), 0.5);
        // A strip's M and area utilisation are not computed; the candidate's 0 shows nowhere.
        if (!strip) {
            EXPECT_NEAR(c.frenkelM, shown(QuantityId::FrenkelMach, end), 5e-4);
            EXPECT_NEAR(c.frenkelPhi, shown(QuantityId::FrenkelPhi, end), 5e-4);
        } else {
            EXPECT_TRUE(std::isnan(shown(QuantityId::FrenkelMach, end)));
        }
        // One function gives both: with bottles a lone pipe's factor differed in the fifth decimal.
        EXPECT_DOUBLE_EQ(c.pulsationFactor, shown(QuantityId::PulsationFactor));
        EXPECT_NEAR(c.CvAtLift, shown(QuantityId::CvAtLift), 5e-5);
        // A crank end without valves has no loss to add.
        const auto crankEndLoss = [&](QuantityPlace place) {
            const double kw = shown(QuantityId::ValveLossPower, place);
            return std::isnan(kw) ? 0.0 : kw;
        };
        EXPECT_NEAR(c.valveLoss,
                    k.suction ? shown(QuantityId::ValveLossPower, QuantityPlace::HeadEndSuction) +
                                    crankEndLoss(QuantityPlace::CrankEndSuction)
                              : shown(QuantityId::ValveLossPower, QuantityPlace::HeadEndDischarge) +
                                    crankEndLoss(QuantityPlace::CrankEndDischarge),
                    0.005);
        // The card's life at its end, from its impact and the material Apply writes, as the analysis
        // works that end's seat life.
        const hlm::analysis::ShownQuantity cardLife =
            hlm::analysis::candidateQuantity({QuantityId::SeatFieldLife, end}, c, stage);
        ASSERT_TRUE(cardLife.value);
        EXPECT_NEAR(*cardLife.value, shown(QuantityId::SeatFieldLife, end), 0.5);
        // A design whose timing or lift use the analysis fails is never feasible.
        EXPECT_TRUE(hlm::analysis::motionTimingVerdict(r.valveTiming, r.cdODE).pass() || !c.isFeasible);
        // The lags each position's valves open and close at, as the analysis shows them after Apply.
        const std::pair<const std::optional<hlm::model::PositionTiming>*, QuantityPlace> positions[] = {
            {&c.headEndSuctionTiming, QuantityPlace::HeadEndSuction},
            {&c.crankEndSuctionTiming, QuantityPlace::CrankEndSuction},
            {&c.headEndDischargeTiming, QuantityPlace::HeadEndDischarge},
            {&c.crankEndDischargeTiming, QuantityPlace::CrankEndDischarge},
        };
        // Recorded for a design that reaches the timing check, for all four positions.
        const bool timed = std::ranges::any_of(positions, [](const auto& p) { return p.first->has_value(); });
        EXPECT_TRUE(timed || !k.timed);
        for (const auto& [timing, place] : positions) {
            if (!timed) break;
            SCOPED_TRACE(hlm::analysis::quantityKey({QuantityId::ValveCloseLag, place}));
            const hlm::analysis::ValveEndTiming* applied = hlm::analysis::valveTimingAt(r, project.params, place);
            ASSERT_EQ(timing->has_value(), applied != nullptr && applied->hasOpened());
            if (!timing->has_value()) continue;
            EXPECT_NEAR((*timing)->openLagDeg, applied->openLagDeg, 0.05);
            ASSERT_EQ((*timing)->closeLagDeg.has_value(), applied->closeAngleDeg >= 0.0);
            if ((*timing)->closeLagDeg) {
                EXPECT_NEAR(*(*timing)->closeLagDeg, applied->closeLagDeg, 0.05);
            }
        }
    }
}

TEST(DesignPointEvaluation, TheOptimizerTheAnalysisAndTheChainJudgeOneChoke) {
    // A reed at 2,175 rpm, 0.5 g on 240 N/m, from a 1.0 bar line to 4 bar: the suction valve's
    // average drop leaves a pressure ratio above the critical one, its peak (π/2 times the average,
    // the drop the program shows) below it. The analysis, the multi-stage chain and the optimizer
    // judge it by one function: choked, and the optimizer gives the design no score.
    CompressorParams stage = hlm::test::reedStage();
    stage.rpm = 2175.0;
    stage.ringMass = 0.0005;
    stage.springK = 240.0;
    stage.pSucGauge = 1.0;
    stage.pDisGauge = 4.0;
    hlm::model::HLMProject project;
    project.params = stage;
    project.gasMixture = hlm::test::naturalGasMixture();
    const hlm::analysis::AnalysisResult r = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const auto& port = r.portVelocCoeff;
    EXPECT_TRUE(port.choked);
    EXPECT_LT(port.actualPRatio, port.critPressureRatio);
    // Across each valve at the drop it sees, the loss model's peak (π/2 times its average, the peak
    // drop shown where the flow does not choke) or a larger API 618 drop: (p_s − ΔP_s)/p_s at
    // suction, p_d/(p_d + ΔP_d) at discharge, the smaller judged.
    const double ps = stage.pSucGauge;
    const double pd = stage.pDisGauge;
    const auto judgedRatio = [&](double sucBar, double disBar) {
        return std::min((ps - sucBar) / ps, pd / (pd + disBar));
    };
    const auto& f = r.flowResult;
    const auto& api = r.valvePressureDrop;
    EXPECT_NEAR(port.actualPRatio,
                judgedRatio(std::max(std::numbers::pi / 2.0 * f.dPSucHE, api.dpValveSucBar),
                            std::max(std::numbers::pi / 2.0 * f.dPDisHE, api.dpValveDisBar)),
                1e-9);
    // By the average drops (and the API 618 ones) it would pass: the rule that missed it.
    EXPECT_GT(judgedRatio(std::max(f.dPSucHE, api.dpValveSucBar), std::max(f.dPDisHE, api.dpValveDisBar)),
              port.critPressureRatio);

    const auto chain = hlm::analysis::MultiStageChain::runProject(project);
    const auto* train = std::get_if<hlm::analysis::MultiStageResult>(&chain);
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->stages.size(), 1u);
    EXPECT_TRUE(train->stages.front().valveFlowChoked);

    // The optimizer sweeps a strip's thickness and length: the strip whose beam is the entered element.
    const SharedEvaluationInputs in = inputsFor(stage, true);
    const std::optional<hlm::physics::StripGeometry> strip =
        stripFor(stage.valveType, in.params, {.stiffnessNm = stage.springK, .massKg = stage.ringMass});
    ASSERT_TRUE(strip.has_value());
    const DesignPoint own{.liftM = stage.liftM(),
                          .spring = strip->thicknessM,
                          .mass = strip->lengthM,
                          .preloadN = stage.springPreload,
                          .fifth = 0.0};
    const OptimizationCandidate c = evaluateDesignPoint(own, in);
    EXPECT_NEAR(c.springKNm, 0.240, 1e-6);
    EXPECT_NEAR(c.ringMassG, 0.5, 1e-6);
    EXPECT_EQ(c.blockingCheck, hlm::model::FeasibilityCheck::ChokedFlow);
    EXPECT_FALSE(c.isFeasible);
    EXPECT_TRUE(std::isnan(c.score));
    EXPECT_EQ(c.healthScore, 0.0);
}

TEST(DesignPointEvaluation, AStripIsJudgedAndAppliedAsSteel) {
    // A reed's or feather's strip is steel whatever ring material the stage holds, as the analysis
    // judges it: the candidates carry steel, and the element-temperature verdict is steel's.
    for (CompressorParams stage : {quick(hlm::test::reedStage()), quick(hlm::test::featherStage())}) {
        SCOPED_TRACE(hlm::model::rawValue(stage.valveType));
        stage.ringMaterial = hlm::model::RingMaterial::Peek;
        const SharedEvaluationInputs in = inputsFor(stage);
        EXPECT_EQ(in.materialAdvice.recommended, hlm::model::RingMaterial::Steel);
        EXPECT_EQ(in.elementTemperature, in.stripElementTemperature);
        const OptimizationCandidate c = evaluateDesignPoint(
            {.liftM = stage.liftM(), .spring = stage.reedThicknessM, .mass = stage.reedLengthM, .preloadN = 1.0}, in);
        EXPECT_EQ(c.recommendedMaterial, hlm::model::RingMaterial::Steel);
    }
    // A ring keeps the material the suitability ranking puts first.
    const SharedEvaluationInputs ring = inputsFor(quick(hlm::test::plateStage()));
    EXPECT_NE(ring.materialAdvice.recommended, hlm::model::RingMaterial::Steel);
}

TEST(DesignPointEvaluation, TheOpenMinimumJudgesEachRunOnItsOwnPositionsIdealShare) {
    // A stage whose head-end discharge is driven open for 13 % of the revolution, below the 15 % minimum
    // no design could meet there, while its crank-end discharge is driven open for 16 %: the head-end run's
    // 10 % is information, the crank-end run's 12 % is held to the minimum. The suction runs, driven open
    // for 30 %, stand at 30 %.
    hlm::analysis::ValveTimingResult ideal;
    const auto drivenFor = [](double openDeg, double closeDeg) {
        return hlm::analysis::ValveEndTiming{.idealOpenDeg = openDeg, .idealCloseDeg = closeDeg};
    };
    ideal.heSuc = drivenFor(252.0, 360.0);  // 30 %
    ideal.ceSuc = drivenFor(72.0, 180.0);   // 30 %
    ideal.heDis = drivenFor(133.2, 180.0);  // 13 %
    ideal.ceDis = drivenFor(302.4, 360.0);  // 16 %
    ASSERT_NEAR(ideal.heDis.idealOpenShare(), 0.13, 1e-12);
    ASSERT_NEAR(ideal.ceDis.idealOpenShare(), 0.16, 1e-12);
    const auto run = [](double openFraction) {
        hlm::physics::ODEResult r;
        r.openFraction = openFraction;
        return r;
    };
    struct Case {
        const char* name;
        double heDisOpen;  //!< the head-end discharge run's open fraction
        double ceDisOpen;  //!< the crank-end discharge run's
        double expected;
    } const cases[] = {
        // Judged by the other position's share, the head end's 10 % would stand and the crank end's be left.
        {"the crank end, driven open long enough, holds its run to the minimum", 0.10, 0.12, 0.12},
        {"the head end's short run stays information", 0.10, 0.40, 0.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hlm::analysis::AnalysisResult runs;
        runs.odeResult = run(0.30);
        runs.ceOdeResult = run(0.30);
        runs.dischargeOdeResult = run(c.heDisOpen);
        runs.ceDisOdeResult = run(c.ceDisOpen);
        const std::optional<double> least = judgedLeastOpenFraction(runs, ideal);
        ASSERT_TRUE(least.has_value());
        EXPECT_DOUBLE_EQ(*least, c.expected);
    }
    // No position driven open long enough: no run is held to the minimum.
    hlm::analysis::ValveTimingResult brief;
    brief.heSuc = brief.ceSuc = brief.heDis = brief.ceDis = drivenFor(133.2, 180.0);
    hlm::analysis::AnalysisResult runs;
    runs.odeResult = runs.dischargeOdeResult = run(0.05);
    EXPECT_FALSE(judgedLeastOpenFraction(runs, brief).has_value());
}

TEST(DesignPointEvaluation, AnOwnCheckThatBlocksKeepsTheCataloguesFigureThatFailsIt) {
    using hlm::analysis::QuantityId;
    using hlm::model::FeasibilityCheck;
    // Demo stage 2's own element at 1 mm at the suction passes the element temperature: a material
    // judged at 327 °C, above PEEK's limit, blocks it there, and the design keeps the margin that failed.
    const CompressorParams demo = quick(*hlm::test::shippedDemoProject().stage(1));
    const DesignPoint own{.liftM = 0.001, .spring = demo.springK, .mass = 1000.0 * demo.ringMass,
                          .preloadN = demo.springPreload, .fifth = demo.seatChannelWidthM};
    SharedEvaluationInputs in = inputsFor(demo);
    const OptimizationCandidate cool = evaluateDesignPoint(own, in);
    EXPECT_NE(cool.blockingCheck, FeasibilityCheck::ElementTemperature);
    in.elementTemperature =
        hlm::analysis::DischargeTempMarginAnalysis::analyze(in.materialAdvice.recommended, 600.0, 600.0);
    ASSERT_LT(in.elementTemperature.marginK, 0.0);
    const OptimizationCandidate hot = evaluateDesignPoint(own, in);
    EXPECT_EQ(hot.blockingCheck, FeasibilityCheck::ElementTemperature);
    ASSERT_TRUE(hot.failingFigure);
    EXPECT_EQ(hot.failingFigure->tag, (hlm::analysis::QuantityTag{.id = QuantityId::ElementTemperatureMargin}));
    EXPECT_EQ(hot.failingFigure->value, in.elementTemperature.marginK);
    EXPECT_EQ(hot.failingFigure->limit, 0.0);

    // A poppet's seat contact, closed against the stage's pressure difference, then, with none across it,
    // struck at 30 m/s, then its guide, its spring and its jet: the figure kept is the catalogue's, as the
    // stage's analysis shows it at the inputs the check judged.
    const CompressorParams poppet = quick(hlm::test::poppetStage());
    hlm::model::HLMProject project;
    project.params = poppet;
    project.gasMixture = hlm::test::naturalGasMixture();
    const hlm::analysis::AnalysisResult analysed =
        hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const SharedEvaluationInputs poppetIn = inputsFor(poppet);
    CompressorParams unloaded = poppet;
    unloaded.pDisGauge = unloaded.pSucGauge;
    unloaded.springPreload = 1.0;
    const hlm::analysis::PoppetSeatContactResult closed = hlm::analysis::PoppetSeatContact::analyze(poppet, 1.0);
    const hlm::analysis::PoppetSeatContactResult struck = hlm::analysis::PoppetSeatContact::analyze(unloaded, 30.0);
    const hlm::analysis::PoppetSeatContactResult sound = hlm::analysis::PoppetSeatContact::analyze(unloaded, 1.0);
    const hlm::analysis::PoppetGuideWearResult worn{.applicable = true, .pvMPaMs = 0.5, .band = "High"};
    const hlm::analysis::PoppetGuideWearResult light{.applicable = true, .pvMPaMs = 0.01, .band = "Low"};
    const auto jet = [](double ratio) {
        return hlm::analysis::PoppetFIVResult{
            .applicable = true, .ratio = ratio, .band = hlm::analysis::PoppetTransverseFIV::bandForRatio(ratio, {})};
    };
    const double suctionLiftM = poppet.liftM();
    const auto checked = [&](hlm::analysis::PoppetSeatContactResult contact, hlm::analysis::PoppetGuideWearResult guide,
                             hlm::analysis::PoppetFIVResult fiv, double liftM) {
        ScoringInputs s;
        s.seatContact = contact;
        s.guideWear = guide;
        s.transverseFIV = fiv;
        s.liftM = liftM;
        return s;
    };
    // A slender spring that buckles at the stage's lift, and a shorter one that buckles only at a discharge
    // design's larger lift, which the check judged.
    CompressorParams slender = poppet;
    slender.springFreeHeightMm = 80.0;
    slender.springMeanCoilDiameterMm = 6.0;
    CompressorParams shorter = slender;
    shorter.springFreeHeightMm = 40.0;
    const double largerLiftM = 2.0 * suctionLiftM;
    struct Case {
        const char* name;
        const CompressorParams* stage;
        ScoringInputs checked;
        std::optional<QuantityId> figure;
        std::optional<double> limit;  //!< where the figure is held to another limit than the catalogue's
    } const cases[] = {
        {"closed", &poppet, checked(closed, worn, jet(1.0), suctionLiftM), QuantityId::PoppetStaticContactPressure, {}},
        {"struck", &poppet, checked(struck, worn, jet(1.0), suctionLiftM), QuantityId::PoppetImpactContactPressure, {}},
        {"guide worn", &poppet, checked(sound, worn, jet(1.0), suctionLiftM), QuantityId::PoppetGuideWearIndex, {}},
        {"spring buckles", &slender, checked(sound, light, jet(1.0), suctionLiftM), QuantityId::SpringBucklingMargin,
         {}},
        {"spring buckles at the design's lift", &shorter, checked(sound, light, jet(0.2), largerLiftM),
         QuantityId::SpringBucklingMargin, {}},
        // The lock-in band 0.70-1.30 on both sides of the ratio: held to its nearer edge.
        {"jet locks in, nearer the top", &poppet, checked(sound, light, jet(1.1), suctionLiftM),
         QuantityId::PoppetVortexRatio, 1.3},
        {"jet locks in, nearer the foot", &poppet, checked(sound, light, jet(0.8), suctionLiftM),
         QuantityId::PoppetVortexRatio, 0.7},
        {"within every allowance", &poppet, checked(sound, light, jet(0.2), suctionLiftM), std::nullopt, {}},
        {"shorter spring at the stage's lift", &shorter, checked(sound, light, jet(0.2), suctionLiftM), std::nullopt,
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hlm::analysis::AnalysisResult judged = analysed;
        const auto kept = ownCheckFailure(FeasibilityCheck::ElementChecks, judged, *k.stage, k.checked, poppetIn);
        ASSERT_EQ(kept.has_value(), k.figure.has_value());
        if (!kept) continue;
        CompressorParams atCheckedLift = *k.stage;
        atCheckedLift.liftInch = k.checked.liftM / hlm::util::kMetresPerInch;
        const hlm::analysis::ShownQuantity shown = hlm::analysis::shownQuantity({*k.figure}, judged, atCheckedLift);
        EXPECT_EQ(kept->tag, shown.tag);
        EXPECT_EQ(kept->value, shown.value);
        EXPECT_EQ(kept->limit, k.limit ? k.limit : shown.limit);
        EXPECT_EQ(shown.risk, hlm::analysis::Risk::Fail);
    }

    // For a check with a figure of its own, none.
    hlm::analysis::AnalysisResult judged = analysed;
    EXPECT_FALSE(ownCheckFailure(FeasibilityCheck::ImpactVelocity, judged, poppet, cases[0].checked, poppetIn));
}

TEST(DesignPointEvaluation, AValveThatStaysShutIsNamedByAFigureItsScreenShows) {
    using hlm::analysis::QuantityId;
    using hlm::analysis::QuantityPlace;
    using hlm::model::FeasibilityCheck;
    // Demo stage 2's ring at 1000 N of preload: no valve leaves its seat. A ring channel's drive is the drop its
    // line's flow makes, and a valve that stays shut passes no flow: the Analysis screen withholds that drive once
    // the design is applied, and a design of either end is named by its own end's peak lift, 0.00 mm, against the
    // share of the lift from which a valve opens, as that screen shows them. (It once named the drive, 0.210 bar at
    // the suction, worked from a flow the valve never passes.) At the stage's 5.5 mm channel width the sweep fits 3
    // rings where the stage holds 4.
    hlm::model::HLMProject project = hlm::test::shippedDemoProject();
    project.params = quick(*project.stage(1));
    CompressorParams& stage = project.params;
    stage.springPreload = 1000.0;
    for (const bool suction : {true, false}) {
        SCOPED_TRACE(suction ? "suction design" : "discharge design");
        const OptimizationCandidate c = ownElementAt(project, stage.springPreload, suction);
        EXPECT_EQ(c.blockingCheck, FeasibilityCheck::ValvesOpen);
        ASSERT_TRUE(c.failingFigure);
        const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
        EXPECT_EQ(c.failingFigure->tag, (hlm::analysis::QuantityTag{.id = QuantityId::PeakLift, .place = end}));
        EXPECT_EQ(c.failingFigure->value, 0.0);
        EXPECT_FALSE(c.liftedSeatDrive);

        hlm::model::HLMProject applied = project;
        const std::optional<std::int64_t> rings = appliedRingCount(c, stage);
        ASSERT_TRUE(rings);
        EXPECT_EQ(*rings, 3);
        applied.params.nRings = *rings;
        applied.params.ringMass = c.ringMassG / 1000.0;
        const hlm::analysis::AnalysisResult shown =
            hlm::analysis::AnalysisEngine::runPipeline(applied, [](std::string_view) {});
        const auto shownAtEnd = [&](QuantityId id) {
            return hlm::analysis::shownQuantity({id, end}, shown, applied.params, project.gasMixture);
        };
        const hlm::analysis::ShownQuantity lift = shownAtEnd(QuantityId::PeakLift);
        EXPECT_EQ(lift.value, c.failingFigure->value);
        EXPECT_EQ(lift.limit, c.failingFigure->limit);
        const hlm::analysis::ShownQuantity drive = shownAtEnd(QuantityId::SeatDrive);
        EXPECT_FALSE(drive.value);
        EXPECT_EQ(drive.reason, hlm::analysis::kValveDoesNotOpenReason);
        EXPECT_TRUE(shownAtEnd(QuantityId::CrackPressureDrop).value);
    }
}

TEST(DesignPointEvaluation, AShutValveDrivenByItsCylinderKeepsItsSeatDriveAgainstTheDropThatLiftsItsPreload) {
    using hlm::analysis::QuantityId;
    using hlm::analysis::QuantityPlace;
    // Demo stage 2 as a plate at 1000 N of preload: no valve leaves its seat. A plate's drive is the closed
    // cylinder's excursion past its line, which the screen shows where its valve stays shut.
    hlm::model::HLMProject project = hlm::test::shippedDemoProject();
    project.params = quick(*project.stage(1));
    CompressorParams& stage = project.params;
    stage.valveType = ValveType::Plate;
    stage.springPreload = 1000.0;
    const hlm::analysis::AnalysisResult analysed =
        hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
        const auto shown = [&](QuantityId id) {
            return hlm::analysis::shownQuantity({id, end}, analysed, stage, project.gasMixture).value;
        };
        ASSERT_TRUE(shown(QuantityId::SeatDrive) && shown(QuantityId::CrackPressureDrop));
        ASSERT_LT(*shown(QuantityId::SeatDrive), *shown(QuantityId::CrackPressureDrop));
    }

    // The figure is the catalogue's of the first end whose drive stays below its crack drop, the design's own
    // first; where both ends' drives reach it, the peak lift of the first end whose element lifts less than its
    // share of the lift, the design's own first; none where every valve opens.
    const auto reaching = [](hlm::analysis::AnalysisResult r, bool suction, double peakLiftMm = 0.0) {
        for (hlm::physics::ODEResult* run : {suction ? &r.odeResult : &r.dischargeOdeResult,
                                             suction ? (r.ceOdeResult ? &*r.ceOdeResult : nullptr)
                                                     : (r.ceDisOdeResult ? &*r.ceDisOdeResult : nullptr)})
            if (run != nullptr) {
                run->seatDriveBar = 2.0 * run->crackDropBar;
                run->peakLiftMm = peakLiftMm;
            }
        return r;
    };
    const double openMm = 1000.0 * std::max(stage.liftM(), stage.dischargeLiftM());
    using Tag = hlm::analysis::QuantityTag;
    struct Case {
        const char* name;
        hlm::analysis::AnalysisResult judged;
        bool suctionDesign;
        std::optional<Tag> named;
    } const cases[] = {
        {"both shut, suction design", analysed, true, Tag{QuantityId::SeatDrive, QuantityPlace::Suction}},
        {"both shut, discharge design", analysed, false, Tag{QuantityId::SeatDrive, QuantityPlace::Discharge}},
        {"suction drive reaches, suction design", reaching(analysed, true), true,
         Tag{QuantityId::SeatDrive, QuantityPlace::Discharge}},
        {"both drives reach, neither element lifts", reaching(reaching(analysed, true), false), false,
         Tag{QuantityId::PeakLift, QuantityPlace::Discharge}},
        {"both drives reach, the suction element lifts", reaching(reaching(analysed, true, openMm), false), true,
         Tag{QuantityId::PeakLift, QuantityPlace::Discharge}},
        {"both open", reaching(reaching(analysed, true, openMm), false, openMm), true, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::optional<hlm::model::FailingFigure> kept =
            shutValveFigure(k.judged, stage, k.suctionDesign, project.gasMixture);
        ASSERT_EQ(kept.has_value(), k.named.has_value());
        if (!kept) continue;
        EXPECT_EQ(kept->tag, *k.named);
        const auto shown = [&](QuantityId id) {
            return hlm::analysis::shownQuantity({id, k.named->place}, k.judged, stage, project.gasMixture);
        };
        if (k.named->id == QuantityId::SeatDrive) {
            EXPECT_EQ(kept->value, shown(QuantityId::SeatDrive).value);
            EXPECT_EQ(kept->limit, shown(QuantityId::CrackPressureDrop).value);
        } else {
            const hlm::analysis::ShownQuantity lift = shown(QuantityId::PeakLift);
            EXPECT_EQ(kept->value, lift.value);
            EXPECT_EQ(kept->limit, lift.limit);
            EXPECT_EQ(lift.risk, hlm::analysis::Risk::Fail);
        }
    }
}

TEST(DesignPointEvaluation, ARingThatHoversKeepsItsPeakLiftAndNoDriveOfAFlowItDoesNotPass) {
    using hlm::analysis::QuantityId;
    using hlm::analysis::QuantityPlace;
    using hlm::model::FeasibilityCheck;
    // Demo stage 1's ring at 13 N hovers, lifting 0.06 mm of its 2.30 at the discharge. A design of either end
    // keeps that peak lift against 10 % of the discharge lift. The drop of its line's flow (0.1965 bar, which would
    // lift the preload from 0.1858 bar) is no drive it keeps: a valve that stays shut passes no flow to make it.
    hlm::model::HLMProject project = hlm::test::shippedDemoProject();
    project.params = quick(*project.stage(0));
    const CompressorParams& stage = project.params;
    ASSERT_EQ(stage.valveType, ValveType::FlatRing);
    for (const bool suction : {true, false}) {
        SCOPED_TRACE(suction ? "suction design" : "discharge design");
        const OptimizationCandidate c = ownElementAt(project, 13.0, suction);
        EXPECT_EQ(c.blockingCheck, FeasibilityCheck::ValvesOpen);
        ASSERT_TRUE(c.failingFigure);
        EXPECT_EQ(c.failingFigure->tag, (hlm::analysis::QuantityTag{QuantityId::PeakLift, QuantityPlace::Discharge}));
        EXPECT_NEAR(c.failingFigure->value, 0.06, 0.01);
        EXPECT_NEAR(*c.failingFigure->limit, 0.1 * 1000.0 * stage.dischargeLiftM(), 1e-9);
        EXPECT_FALSE(c.liftedSeatDrive);
    }
}
