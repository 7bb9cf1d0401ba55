// The name of the check that blocks a pair applied at both ends when one end fails.
#include <gtest/gtest.h>

#include "core/optimizer/AppliedDesign.h"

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
