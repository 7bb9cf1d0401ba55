#include <gtest/gtest.h>

#include "core/physics/ValveElementLoads.h"

using namespace hlm;
using namespace hlm::physics;

namespace {

// Four springs of 3 mm wire on a 24 mm coil sharing 2000 N/m and a 40 N preload.
model::CompressorParams fourSprings() {
    model::CompressorParams p;
    p.springWireDiameterMm = 3.0;
    p.springMeanCoilDiameterMm = 24.0;
    p.numberOfSprings = 4.0;
    p.springK = 2000.0;
    p.springPreload = 40.0;
    return p;
}

}  // namespace

TEST(ValveElementLoads, SpringForceAndWahlShearWorkedByHand) {
    const model::CompressorParams p = fourSprings();
    // F = 40 N + 2000 N/m · 2 mm = 44 N for the valve, 10 → 11 N for each spring.
    EXPECT_DOUBLE_EQ(springForceAtLiftN(p, 0.002), 44.0);
    const std::optional<SpringShearCycle> cycle = springShearCycle(p, 0.002);
    ASSERT_TRUE(cycle.has_value());
    // C = 8: K = 31/28 + 0.615/8 = 1.184018; τ/F = 8·0.024·K/(π·0.003³) = 2.680068 MPa/N.
    EXPECT_NEAR(cycle->wahlFactor, 1.184018, 1e-6);
    EXPECT_NEAR(cycle->minMPa, 26.80068, 1e-5);
    EXPECT_NEAR(cycle->maxMPa, 29.48075, 1e-5);
    EXPECT_NEAR(cycle->meanMPa(), 28.14072, 1e-5);
    EXPECT_NEAR(cycle->amplitudeMPa(), 1.34003, 1e-5);

    // A negative preload is no preload; a coil no wider than its wire is no spring.
    model::CompressorParams slack = p;
    slack.springPreload = -5.0;
    EXPECT_DOUBLE_EQ(springForceAtLiftN(slack, 0.002), 4.0);
    EXPECT_DOUBLE_EQ(springShearCycle(slack, 0.002)->minMPa, 0.0);
    model::CompressorParams solid = p;
    solid.springMeanCoilDiameterMm = 3.0;
    EXPECT_FALSE(springShearCycle(solid, 0.002).has_value());
}
