// The name of the check that blocks a design: the first the order names of two it fails, the end
// each check is read at (the element Apply writes to both ends is judged at both), and the one that
// blocks a pair applied at both ends when one end fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "OptimizerFixtures.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignPointEvaluation.h"

using namespace hlm::optimizer;
using hlm::analysis::AnalysisResult;
using hlm::model::CompressorParams;
using hlm::model::FeasibilityCheck;
using hlm::model::OptimizationCandidate;

TEST(FeasibilityOrder, ThePairAppliedAtBothEndsKeepsTheNameOfTheCheckThatBlocksIt) {
    const auto design = [](bool feasible, FeasibilityCheck blocking, double liftInch) {
        OptimizationCandidate c;
        c.isFeasible = feasible;
        c.blockingCheck = blocking;
        c.liftInch = liftInch;
        return c;
    };
    // The suction optimum as the sweep found it, feasible at its own lift.
    const OptimizationCandidate pick = design(true, FeasibilityCheck::None, 0.08);
    struct Case {
        const char* name;
        OptimizationCandidate suction, discharge;
        bool bothApplied;
        FeasibilityCheck dischargeNames;
    } const cases[] = {
        {"both ends pass", design(true, FeasibilityCheck::None, 0.1), design(true, FeasibilityCheck::None, 0.2), true,
         FeasibilityCheck::None},
        {"the suction end fails only", design(false, FeasibilityCheck::ValveTiming, 0.1),
         design(true, FeasibilityCheck::None, 0.2), false, FeasibilityCheck::ValveTiming},
        {"the discharge end fails only", design(true, FeasibilityCheck::None, 0.1),
         design(false, FeasibilityCheck::ValvePressureDrop, 0.2), false, FeasibilityCheck::ValvePressureDrop},
        {"both ends fail", design(false, FeasibilityCheck::ValveTiming, 0.1),
         design(false, FeasibilityCheck::GasVelocity, 0.2), false, FeasibilityCheck::GasVelocity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppliedPair pair = appliedPair(pick, c.suction, c.discharge);
        // Apply writes both lifts, or the suction optimum alone as the sweep found it.
        EXPECT_EQ(pair.suction.liftInch, c.bothApplied ? 0.1 : 0.08);
        EXPECT_TRUE(pair.suction.isFeasible);
        EXPECT_EQ(pair.suction.isAppliedDesign, !c.bothApplied);
        EXPECT_EQ(pair.discharge.isFeasible, c.bothApplied);
        EXPECT_EQ(pair.discharge.blockingCheck, c.dischargeNames);
        EXPECT_EQ(pair.discharge.liftInch, 0.2);
    }
}

// Each case fails two of the analysis's checks at once; the one the order makes first names the block.
TEST(FeasibilityOrder, OfTwoFailedAnalysisChecksTheOneMadeFirstBlocks) {
    using Passes = AnalysisCheckPasses;
    using Step = FeasibilityCheck (*)(const Passes&);
    struct Case {
        const char* name;
        Step step;
        Passes passes;
        FeasibilityCheck blocking;
    } const cases[] = {
        // As the analysis decides an end's state: shut before choked, both before no gas drawn.
        {"shut, no gas", unscoredCheck, {.isDesign = false, .valvesOpen = false}, FeasibilityCheck::ValvesOpen},
        {"choked, no gas", unscoredCheck, {.isDesign = false, .flowNotChoked = false}, FeasibilityCheck::ChokedFlow},
        {"no gas alone", unscoredCheck, {.isDesign = false}, FeasibilityCheck::NoDesign},
        {"shut, choked", unscoredCheck, {.valvesOpen = false, .flowNotChoked = false}, FeasibilityCheck::ValvesOpen},
        {"choked alone", unscoredCheck, {.flowNotChoked = false}, FeasibilityCheck::ChokedFlow},
        {"impact, bounces", runsCheck, {.impactVelocity = false, .bounces = false}, FeasibilityCheck::ImpactVelocity},
        {"bounces, element speed", runsCheck, {.bounces = false, .elementVelocity = false}, FeasibilityCheck::Bounces},
        {"element speed, gas velocity", runsCheck, {.elementVelocity = false, .gasVelocity = false},
         FeasibilityCheck::ElementVelocity},
        {"gas velocity, Frenkel M", runsCheck, {.gasVelocity = false, .frenkelMach = false},
         FeasibilityCheck::GasVelocity},
        {"Frenkel M, Frenkel phi", runsCheck, {.frenkelMach = false, .frenkelPhi = false},
         FeasibilityCheck::FrenkelMach},
        {"Frenkel phi, lift durability", runsCheck, {.frenkelPhi = false, .liftDurability = false},
         FeasibilityCheck::FrenkelPhi},
        {"lift durability alone", runsCheck, {.liftDurability = false}, FeasibilityCheck::LiftDurability},
        {"resonance, timing", fullAnalysisCheck, {.resonanceMargin = false, .valveTiming = false},
         FeasibilityCheck::ResonanceMargin},
        {"timing, lift use", fullAnalysisCheck, {.valveTiming = false, .liftEfficiency = false},
         FeasibilityCheck::ValveTiming},
        {"lift use, valve drop", fullAnalysisCheck, {.liftEfficiency = false, .valvePressureDrop = false},
         FeasibilityCheck::LiftEfficiency},
        {"valve drop alone", fullAnalysisCheck, {.valvePressureDrop = false}, FeasibilityCheck::ValvePressureDrop},
        {"Hertz, impact PV", elementCheck, {.hertzPressure = false, .impactPv = false}, FeasibilityCheck::HertzPressure},
        {"impact PV, seat life", elementCheck, {.impactPv = false, .seatLife = false}, FeasibilityCheck::ImpactPv},
        {"seat life, sliding wear", elementCheck, {.seatLife = false, .slidingWear = false}, FeasibilityCheck::SeatLife},
        {"sliding wear, Goodman", elementCheck, {.slidingWear = false, .springFatigue = false},
         FeasibilityCheck::SlidingWear},
        {"Goodman, spring life", elementCheck, {.springFatigue = false, .springLife = false},
         FeasibilityCheck::SpringFatigue},
        {"spring life, element life", elementCheck, {.springLife = false, .elementLife = false},
         FeasibilityCheck::SpringLife},
        {"element life, noise", elementCheck, {.elementLife = false, .noise = false}, FeasibilityCheck::ElementLife},
        {"noise, seat forces", elementCheck, {.noise = false, .seatForceBalance = false}, FeasibilityCheck::Noise},
        {"seat forces alone", elementCheck, {.seatForceBalance = false}, FeasibilityCheck::SeatForceBalance},
        // Each step reads only its own checks.
        {"the runs' step past a shut valve", runsCheck, {.valvesOpen = false, .valvePressureDrop = false},
         FeasibilityCheck::None},
        {"the element's step past a valve drop", elementCheck, {.impactVelocity = false, .valvePressureDrop = false},
         FeasibilityCheck::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step(c.passes), c.blocking);
    }
}

// The list the set-up card ("Feasible means: …") and the advice ("First check failed: …") publish is
// the order the evaluation blocks in: of two neighbours of the list that a design fails, the earlier
// is the one named. Every adjacent pair of the list is tried, each check failed where the evaluation
// makes it (the analysis's steps, or the optimizer's own limits in scoreCandidate), the steps chained
// as evaluateDesignPoint chains them.
TEST(FeasibilityOrder, ThePublishedListIsTheOrderTheEvaluationBlocksIn) {
    using Passes = AnalysisCheckPasses;
    using Plant = std::function<void(Passes&, ScoringInputs&)>;
    const std::map<FeasibilityCheck, Plant> failing{
        {FeasibilityCheck::NoDesign, [](Passes& p, ScoringInputs&) { p.isDesign = false; }},
        {FeasibilityCheck::ValvesOpen, [](Passes& p, ScoringInputs&) { p.valvesOpen = false; }},
        {FeasibilityCheck::ChokedFlow, [](Passes& p, ScoringInputs&) { p.flowNotChoked = false; }},
        {FeasibilityCheck::ImpactVelocity, [](Passes& p, ScoringInputs&) { p.impactVelocity = false; }},
        {FeasibilityCheck::Bounces, [](Passes& p, ScoringInputs&) { p.bounces = false; }},
        {FeasibilityCheck::ElementVelocity, [](Passes& p, ScoringInputs&) { p.elementVelocity = false; }},
        {FeasibilityCheck::GasVelocity, [](Passes& p, ScoringInputs&) { p.gasVelocity = false; }},
        {FeasibilityCheck::FrenkelMach, [](Passes& p, ScoringInputs&) { p.frenkelMach = false; }},
        {FeasibilityCheck::FrenkelPhi, [](Passes& p, ScoringInputs&) { p.frenkelPhi = false; }},
        {FeasibilityCheck::LiftDurability, [](Passes& p, ScoringInputs&) { p.liftDurability = false; }},
        {FeasibilityCheck::FlutterRisk, [](Passes&, ScoringInputs& s) { s.flutterValue = 1.0; }},
        {FeasibilityCheck::ElementTemperature, [](Passes&, ScoringInputs& s) { s.temperatureWithinLimit = false; }},
        {FeasibilityCheck::BounceRisk, [](Passes&, ScoringInputs& s) { s.bounceRisk = 0.9; }},
        {FeasibilityCheck::OpenFraction, [](Passes&, ScoringInputs& s) { s.minOpenFraction = 0.01; }},
        {FeasibilityCheck::ElementChecks, [](Passes&, ScoringInputs& s) { s.springBuckling->pass = false; }},
        {FeasibilityCheck::ResonanceMargin, [](Passes& p, ScoringInputs&) { p.resonanceMargin = false; }},
        {FeasibilityCheck::ValveTiming, [](Passes& p, ScoringInputs&) { p.valveTiming = false; }},
        {FeasibilityCheck::LiftEfficiency, [](Passes& p, ScoringInputs&) { p.liftEfficiency = false; }},
        {FeasibilityCheck::ValvePressureDrop, [](Passes& p, ScoringInputs&) { p.valvePressureDrop = false; }},
        {FeasibilityCheck::HertzPressure, [](Passes& p, ScoringInputs&) { p.hertzPressure = false; }},
        {FeasibilityCheck::ImpactPv, [](Passes& p, ScoringInputs&) { p.impactPv = false; }},
        {FeasibilityCheck::SeatLife, [](Passes& p, ScoringInputs&) { p.seatLife = false; }},
        {FeasibilityCheck::SlidingWear, [](Passes& p, ScoringInputs&) { p.slidingWear = false; }},
        {FeasibilityCheck::SpringFatigue, [](Passes& p, ScoringInputs&) { p.springFatigue = false; }},
        {FeasibilityCheck::SpringLife, [](Passes& p, ScoringInputs&) { p.springLife = false; }},
        {FeasibilityCheck::ElementLife, [](Passes& p, ScoringInputs&) { p.elementLife = false; }},
        {FeasibilityCheck::Noise, [](Passes& p, ScoringInputs&) { p.noise = false; }},
        {FeasibilityCheck::SeatForceBalance, [](Passes& p, ScoringInputs&) { p.seatForceBalance = false; }},
    };
    // A quiet flat ring that passes every limit of the optimizer's own, its flow a quiet one.
    const ScoringInputs quiet = hlm::test::quietRing();
    hlm::physics::FlowResult flow;
    flow.powerHE = 100.0;
    const auto blocking = [&](std::initializer_list<FeasibilityCheck> fails) {
        Passes passes;
        ScoringInputs scoring = quiet;
        for (const FeasibilityCheck check : fails) failing.at(check)(passes, scoring);
        // evaluateDesignPoint's steps: whether the analysis scores it, its runs, the scoring with the
        // optimizer's own limits, then the full analysis and the element, each only past the last.
        const FeasibilityCheck unscored = unscoredCheck(passes);
        scoring.analysisBlocking = unscored != FeasibilityCheck::None ? unscored : runsCheck(passes);
        FeasibilityCheck named = scoreCandidate(flow, scoring).blockingCheck;
        if (named == FeasibilityCheck::None) named = fullAnalysisCheck(passes);
        if (named == FeasibilityCheck::None) named = elementCheck(passes);
        return named;
    };
    ASSERT_EQ(blocking({}), FeasibilityCheck::None);

    const std::span<const FeasibilityCheck> published = feasibilityChecks();
    EXPECT_EQ(published.size(), failing.size()) << "a check published without a way to fail it here, or not published";
    for (std::size_t i = 0; i < published.size(); ++i) {
        SCOPED_TRACE(feasibilityCheckName(published[i]));
        ASSERT_TRUE(failing.contains(published[i]));
        EXPECT_EQ(feasibilityCheckName(blocking({published[i]})), feasibilityCheckName(published[i]))
            << "failed alone, it is not the check named";
        if (i + 1 == published.size()) continue;
        SCOPED_TRACE(std::string("and then ") + std::string(feasibilityCheckName(published[i + 1])));
        EXPECT_EQ(feasibilityCheckName(blocking({published[i], published[i + 1]})), feasibilityCheckName(published[i]));
    }
}

// Apply writes one spring, mass and preload to both ends: the impact is judged at both, the
// checks of the flow at the design's own end (the other end keeps its own lift).
TEST(FeasibilityOrder, TheMotionChecksReadTheDesignsEndAndTheImpactAtBoth) {
    const CompressorParams stage = hlm::test::plateStage();
    AnalysisResult r;
    r.impactLimitMs = 3.0;
    using Slip = std::function<void(AnalysisResult&)>;
    struct Case {
        const char* name;
        Slip apply;
        FeasibilityCheck suctionDesign;
        FeasibilityCheck dischargeDesign;
    } const cases[] = {
        {"suction gas velocity", [](AnalysisResult& x) { x.flowResult.api618VelSuc = 1e5; },
         FeasibilityCheck::GasVelocity, FeasibilityCheck::None},
        {"discharge gas velocity", [](AnalysisResult& x) { x.flowResult.api618VelDis = 1e5; }, FeasibilityCheck::None,
         FeasibilityCheck::GasVelocity},
        {"suction area use", [](AnalysisResult& x) { x.flowResult.frenkelPhiSuc = 0.01; }, FeasibilityCheck::FrenkelPhi,
         FeasibilityCheck::None},
        {"discharge lift durability",
         [](AnalysisResult& x) {
             x.flowResult.liftDurMaxMm = 1.0;
             x.flowResult.liftDurPass = true;
             x.flowResult.liftDurPassDis = false;
         },
         FeasibilityCheck::None, FeasibilityCheck::LiftDurability},
        {"suction impact", [](AnalysisResult& x) { x.odeResult.maxSeatImpactVelocity = 5.0; },
         FeasibilityCheck::ImpactVelocity, FeasibilityCheck::ImpactVelocity},
        {"crank-end discharge guard impact",
         [](AnalysisResult& x) {
             x.ceDisOdeResult = hlm::physics::ODEResult{};
             x.ceDisOdeResult->maxGuardImpactVelocity = 5.0;
         },
         FeasibilityCheck::ImpactVelocity, FeasibilityCheck::ImpactVelocity},
    };
    ASSERT_EQ(motionBlockingCheck(r, stage, true), FeasibilityCheck::None);
    ASSERT_EQ(motionBlockingCheck(r, stage, false), FeasibilityCheck::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResult slipped = r;
        c.apply(slipped);
        EXPECT_EQ(motionBlockingCheck(slipped, stage, true), c.suctionDesign);
        EXPECT_EQ(motionBlockingCheck(slipped, stage, false), c.dischargeDesign);
    }
}

// The element's checks are the catalogue's verdicts, at either end: a figure past its limit at one
// end blocks the design, named by the check it belongs to.
TEST(FeasibilityOrder, TheElementChecksReadTheCataloguesVerdictsAtEitherEndAndKeepTheFigureThatFails) {
    // The plate fixture analysed, its element figures then set within every limit, so that each
    // row below is the only failure.
    hlm::model::HLMProject project;
    project.params = hlm::test::quick(hlm::test::plateStage());
    project.gasMixture = hlm::test::naturalGasMixture();
    AnalysisResult passing = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    ASSERT_TRUE(passing.flowResult.delivers());
    auto& impact = passing.impactAnalysis;
    impact.hertzPeakSucMPa = impact.hertzPeakDisMPa = 10.0;
    impact.fieldLifeSucHours = impact.fieldLifeDisHours = 1e5;
    passing.materialValues.pvSucMPaMs = passing.materialValues.pvDisMPaMs = 1e-4;
    passing.wearRate.pvExceeded = false;
    passing.wearRate.riskLevel = 0;
    passing.springFatigue.goodmanSFSuc = passing.springFatigue.goodmanSFDis = 3.0;
    passing.springFatigue.springLifeSucHours = passing.springFatigue.springLifeDisHours = 1e6;
    passing.healthScore.estimatedLifeHours = 1e5;
    passing.valveNoise.lp1mCombineddB = 60.0;
    auto& seat = passing.springForceMargin;
    seat.aSeatM2 = 1e-3;
    seat.fPreN = 10.0;
    seat.sfHoldOpenSuc = seat.sfHoldOpenDis = 3.0;
    seat.dpSucBar = 3.0 * hlm::analysis::endCrackDropBar(passing, hlm::model::ValveEnd::Suction);
    seat.dpDisBar = 3.0 * hlm::analysis::endCrackDropBar(passing, hlm::model::ValveEnd::Discharge);
    const auto judge = [&](const AnalysisResult& r) {
        return elementBlocking(r, project.params, project.gasMixture);
    };
    ASSERT_EQ(judge(passing).check, FeasibilityCheck::None);
    EXPECT_FALSE(judge(passing).figure.has_value());

    using Slip = std::function<void(AnalysisResult&)>;
    using hlm::analysis::QuantityId;
    using Place = hlm::analysis::QuantityPlace;
    struct Case {
        const char* name;
        Slip apply;
        FeasibilityCheck blocking;
        hlm::analysis::QuantityTag figure;  //!< the figure kept, at the place it fails
    } const cases[] = {
        {"discharge Hertz pressure", [](AnalysisResult& r) { r.impactAnalysis.hertzPeakDisMPa = 1e4; },
         FeasibilityCheck::HertzPressure,
         {QuantityId::HertzPeakPressure, Place::Discharge}},
        {"suction impact PV", [](AnalysisResult& r) { r.materialValues.pvSucMPaMs = 1e6; }, FeasibilityCheck::ImpactPv,
         {QuantityId::ImpactPvProduct, Place::Suction}},
        {"discharge seat life", [](AnalysisResult& r) { r.impactAnalysis.fieldLifeDisHours = 10.0; },
         FeasibilityCheck::SeatLife,
         {QuantityId::SeatFieldLife, Place::Discharge}},
        {"sliding PV", [](AnalysisResult& r) { r.wearRate.pvExceeded = true; }, FeasibilityCheck::SlidingWear,
         {QuantityId::PvProduct}},
        {"sliding wear life", [](AnalysisResult& r) { r.wearRate.riskLevel = 2; }, FeasibilityCheck::SlidingWear,
         {QuantityId::SlidingWearLife}},
        {"discharge spring Goodman factor", [](AnalysisResult& r) { r.springFatigue.goodmanSFDis = 0.5; },
         FeasibilityCheck::SpringFatigue,
         {QuantityId::SpringGoodmanFactor, Place::Discharge}},
        {"suction spring life", [](AnalysisResult& r) { r.springFatigue.springLifeSucHours = 10.0; },
         FeasibilityCheck::SpringLife,
         {QuantityId::SpringLife, Place::Suction}},
        {"element life", [](AnalysisResult& r) { r.healthScore.estimatedLifeHours = 10.0; },
         FeasibilityCheck::ElementLife,
         {QuantityId::EstimatedLife}},
        {"noise", [](AnalysisResult& r) { r.valveNoise.lp1mCombineddB = 130.0; }, FeasibilityCheck::Noise,
         {QuantityId::SoundPressureLevel}},
        // The band a ±20 % flow coefficient gives the loss is information: 1/0.8² − 1/1.2² of a 1/Cv²
        // loss whatever the design, so no width of it blocks one.
        {"a Cv band of any width", [](AnalysisResult& r) { r.cvBand.uncertaintyPercent = 86.8; },
         FeasibilityCheck::None, {}},
        // The suction spring at its own full lift.
        {"suction hold-open ratio", [](AnalysisResult& r) { r.springForceMargin.sfHoldOpenSuc = 0.55; },
         FeasibilityCheck::SeatForceBalance, {QuantityId::HoldOpenRatio, Place::Suction}},
        // The discharge runs driven at 0.9 of the drive that lifts their preload.
        {"discharge opening factor",
         [](AnalysisResult& r) {
             const double crack = hlm::analysis::endCrackDropBar(r, hlm::model::ValveEnd::Discharge);
             r.dischargeOdeResult.seatDriveBar = 0.9 * crack;
             if (r.ceDisOdeResult) r.ceDisOdeResult->seatDriveBar = 0.9 * crack;
         },
         FeasibilityCheck::SeatForceBalance, {QuantityId::OpeningFactor, Place::Discharge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResult slipped = passing;
        c.apply(slipped);
        const BlockingVerdict verdict = judge(slipped);
        EXPECT_EQ(verdict.check, c.blocking);
        if (c.blocking == FeasibilityCheck::None) {
            EXPECT_FALSE(verdict.figure.has_value());
            continue;
        }
        // The figure kept is the catalogue's, failing, at the end it fails at.
        ASSERT_TRUE(verdict.figure.has_value());
        EXPECT_EQ(verdict.figure->tag, c.figure);
        const hlm::analysis::ShownQuantity shown =
            hlm::analysis::shownQuantity(c.figure, slipped, project.params, project.gasMixture);
        EXPECT_EQ(shown.risk, hlm::analysis::Risk::Fail);
        ASSERT_TRUE(shown.value.has_value());
        EXPECT_EQ(verdict.figure->value, *shown.value);
        EXPECT_EQ(verdict.figure->limit, shown.limit);
    }
}

// A check is named for a design only where the analysis has a figure of that design to judge it by:
// the figures the element checks read do not apply to the others (a strip's coil spring, a poppet's
// sliding face), and the flow works a durable lift out for a ring valve alone.
TEST(FeasibilityOrder, TheChecksMadeForAFamilyAreThoseWhoseFiguresApplyToIt) {
    using hlm::analysis::NotComputed;
    using hlm::analysis::QuantityId;
    const std::pair<FeasibilityCheck, QuantityId> figures[] = {
        {FeasibilityCheck::HertzPressure, QuantityId::HertzPeakPressure},
        {FeasibilityCheck::ImpactPv, QuantityId::ImpactPvProduct},
        {FeasibilityCheck::SlidingWear, QuantityId::PvProduct},
        {FeasibilityCheck::SpringFatigue, QuantityId::SpringGoodmanFactor},
        {FeasibilityCheck::SpringLife, QuantityId::SpringLife},
        {FeasibilityCheck::SeatForceBalance, QuantityId::OpeningFactor},
    };
    for (const hlm::test::NamedStage& family : hlm::test::allFamilyStages()) {
        SCOPED_TRACE(family.name);
        const std::vector<FeasibilityCheck> made = feasibilityChecksMade(family.params);
        const auto isMade = [&made](FeasibilityCheck check) {
            return std::find(made.begin(), made.end(), check) != made.end();
        };
        for (const auto& [check, id] : figures) {
            SCOPED_TRACE(feasibilityCheckName(check));
            const bool applies =
                hlm::analysis::shownQuantity(id, AnalysisResult{}, family.params).notComputed != NotComputed::DoesNotApply;
            EXPECT_EQ(isMade(check), applies);
        }
        hlm::model::HLMProject project;
        project.params = family.params;
        project.gasMixture = hlm::test::naturalGasMixture();
        const AnalysisResult analysed = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
        EXPECT_EQ(isMade(FeasibilityCheck::LiftDurability), analysed.flowResult.liftDurMaxMm > 0.0);
        // Frenkel's M and φ are checks of a design exactly where the Analysis screen gives them a verdict: a
        // poppet's M is shown without one, a strip has neither.
        for (const auto& [check, id] : {std::pair{FeasibilityCheck::FrenkelMach, QuantityId::FrenkelMach},
                                        std::pair{FeasibilityCheck::FrenkelPhi, QuantityId::FrenkelPhi}}) {
            SCOPED_TRACE(feasibilityCheckName(check));
            const hlm::analysis::ShownQuantity shown = hlm::analysis::shownQuantity(
                {id, hlm::analysis::QuantityPlace::Suction}, analysed, family.params, project.gasMixture);
            EXPECT_EQ(isMade(check), shown.risk.has_value());
        }
    }
}
