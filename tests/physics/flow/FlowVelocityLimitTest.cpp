// The velocity limit table of Plastinin's F and Frenkel's M: the band edges belong to the upper band.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/physics/FlowVelocityLimit.h"

namespace hlm::physics {
namespace {

TEST(FlowVelocityLimit, BandsBySuctionPressure) {
    struct Case {
        double pSucBar;
        double limit;
        std::string band;
    };
    // Plastinin Table 6.1 (in MPa there) and Frenkel Table VII.7, pressures in bar.
    const std::vector<Case> cases = {
        {0.0, 0.22, "p_suc < 5 bar"},     {4.99, 0.22, "p_suc < 5 bar"},
        {5.0, 0.20, "p_suc 5–15 bar"},    {14.99, 0.20, "p_suc 5–15 bar"},
        {15.0, 0.18, "p_suc 15–50 bar"},  {49.9, 0.18, "p_suc 15–50 bar"},
        {50.0, 0.16, "p_suc 50–150 bar"}, {149.9, 0.16, "p_suc 50–150 bar"},
        {150.0, 0.14, "p_suc ≥ 150 bar"},
        {std::numeric_limits<double>::quiet_NaN(), 0.14, "p_suc ≥ 150 bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pSucBar);
        const FlowVelocityLimit f = flowVelocityLimit(c.pSucBar);
        EXPECT_EQ(f.limit, c.limit);
        EXPECT_EQ(std::string(f.bandLabel), c.band);
    }
}

}  // namespace
}  // namespace hlm::physics
