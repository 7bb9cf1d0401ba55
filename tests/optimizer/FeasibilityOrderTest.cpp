// The name of the check that blocks a design: the first the order names of two it fails, and
// the one that blocks a pair applied at both ends when one end fails.
#include <gtest/gtest.h>

#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/DesignPointEvaluation.h"

using namespace hlm::optimizer;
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
        {"no design, shut", unscoredCheck, {.isDesign = false, .valvesOpen = false}, FeasibilityCheck::NoDesign},
        {"no design, choked", unscoredCheck, {.isDesign = false, .flowNotChoked = false}, FeasibilityCheck::NoDesign},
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
        // Each step reads only its own checks.
        {"the runs' step past a shut valve", runsCheck, {.valvesOpen = false, .valvePressureDrop = false},
         FeasibilityCheck::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step(c.passes), c.blocking);
    }
}
