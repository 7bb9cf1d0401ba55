// The isentropic reference cycle the indicator diagram is drawn against.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/analysis/IndicatorDiagram.h"
#include "support/Numbers.h"

namespace hlm::analysis {
namespace {

using hlm::test::kNaN;

TEST(IsentropicReferenceCycle, MatchesTheHandWorkedCycleAndStaysOnTheIsentropes) {
    // D = S = 0.1 m, clearance 0.1, 1 → 4 bar a, k = 1.4. By hand: V_sw = 0.7854 L,
    // V_c = 0.0785 L, V_1 = 0.8639 L, V_2 = V_1 · 0.25^(1/1.4) = 0.3209 L,
    // V_4 = V_c · 4^(1/1.4) = 0.2114 L (±0.0005 L).
    const double swept = std::numbers::pi / 4.0 * 0.1 * 0.1 * 0.1;
    const double k = 1.4;
    const std::vector<PVPoint> cycle = IndicatorDiagram::isentropicReference(swept, 0.1, 1.0, 4.0, k);
    ASSERT_EQ(cycle.size(), 46u);
    EXPECT_NEAR(cycle[0].vol, 0.8639, 5e-4);
    EXPECT_NEAR(cycle[20].vol, 0.3209, 5e-4);
    EXPECT_NEAR(cycle[20].pres, 4.0, 1e-9);
    EXPECT_EQ(cycle[21].vol, cycle[20].vol);  // discharge starts where compression ends
    EXPECT_NEAR(cycle[22].vol, 0.0785, 5e-4);
    EXPECT_NEAR(cycle[43].vol, 0.2114, 5e-4);
    EXPECT_NEAR(cycle[43].pres, 1.0, 1e-9);
    EXPECT_EQ(cycle[45].vol, cycle[0].vol);  // the loop closes
    EXPECT_EQ(cycle[45].pres, cycle[0].pres);

    // p·V^k is constant along compression (from V_1 at 1 bar) and along
    // re-expansion (from V_c at 4 bar), to rounding.
    const double compression = 1.0 * std::pow(cycle[0].vol, k);
    for (int i = 0; i <= 20; ++i) EXPECT_NEAR(cycle[i].pres * std::pow(cycle[i].vol, k), compression, 1e-12);
    const double reExpansion = 4.0 * std::pow(cycle[22].vol, k);
    for (int i = 23; i <= 43; ++i) EXPECT_NEAR(cycle[i].pres * std::pow(cycle[i].vol, k), reExpansion, 1e-12);
}

TEST(IsentropicReferenceCycle, InputsOutsideTheCycleGiveNoneAndSmallExponentsAreRaised) {
    struct Case {
        const char* name;
        double sweptM3, clearance, pSucBar, pDisBar;
    } const cases[] = {
        {"no swept volume", 0.0, 0.1, 1.0, 4.0},
        {"NaN swept volume", kNaN, 0.1, 1.0, 4.0},
        {"no clearance", 1e-3, 0.0, 1.0, 4.0},
        {"clearance of one", 1e-3, 1.0, 1.0, 4.0},
        {"no suction pressure", 1e-3, 0.1, 0.0, 4.0},
        {"suction at discharge", 1e-3, 0.1, 4.0, 4.0},
        {"NaN discharge", 1e-3, 0.1, 1.0, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IndicatorDiagram::isentropicReference(c.sweptM3, c.clearance, c.pSucBar, c.pDisBar, 1.3).empty());
    }
    const auto floored = IndicatorDiagram::isentropicReference(1e-3, 0.1, 1.0, 4.0, IndicatorDiagram::kSmallestReferenceExponent);
    EXPECT_EQ(IndicatorDiagram::isentropicReference(1e-3, 0.1, 1.0, 4.0, 1.0), floored);
    EXPECT_EQ(IndicatorDiagram::isentropicReference(1e-3, 0.1, 1.0, 4.0, kNaN), floored);
}

}  // namespace
}  // namespace hlm::analysis
