// Plastinin's Table 6.1: the band edges belong to the upper band.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/analysis/criteria/PlastininVelocityLimit.h"

namespace hlm::analysis {
namespace {

TEST(PlastininFLimit, BandsBySuctionPressure) {
    struct Case {
        double pSucBar;
        double limit;
        std::string band;
    };
    // Plastinin Table 6.1, pressures in bar (the table is in MPa).
    const std::vector<Case> cases = {
        {0.0, 0.22, "p_suc < 5 bar"},     {4.0, 0.22, "p_suc < 5 bar"},
        {5.0, 0.20, "p_suc 5–15 bar"},    {10.0, 0.20, "p_suc 5–15 bar"},
        {15.0, 0.18, "p_suc 15–50 bar"},  {49.9, 0.18, "p_suc 15–50 bar"},
        {50.0, 0.16, "p_suc 50–150 bar"}, {150.0, 0.14, "p_suc ≥ 150 bar"},
        {std::numeric_limits<double>::quiet_NaN(), 0.14, "p_suc ≥ 150 bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pSucBar);
        const PlastininFLimit f = plastininFLimit(c.pSucBar);
        EXPECT_EQ(f.limit, c.limit);
        EXPECT_EQ(std::string(f.bandLabel), c.band);
    }
}

}  // namespace
}  // namespace hlm::analysis
