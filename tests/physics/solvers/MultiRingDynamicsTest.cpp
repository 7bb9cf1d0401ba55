#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/physics/MultiRingDynamics.h"
#include "SolverTestSupport.h"
#include "support/Fixtures.h"

namespace {

using hlm::physics::MultiRingDynamics;
using hlm::physics::MultiRingResult;
using hlm::physics::RingResult;
using hlm::test::handFlow;

// Three-ring valve with a light preload, so that the rings open in the suction stroke.
hlm::model::CompressorParams openingRings() {
    auto p = hlm::test::ringStage();
    p.springPreload = 5.0;
    return p;
}

MultiRingResult simulate(const hlm::model::CompressorParams& p, std::int64_t rings = 3) {
    return MultiRingDynamics::simulate(rings, p, handFlow(p), p.liftM(), p.springK, 1.0);
}

void expectConsistent(const MultiRingResult& r, double liftM) {
    for (const RingResult& ring : r.rings) {
        ASSERT_EQ(ring.liftTrace.size(), r.thetaDegrees.size());
        EXPECT_TRUE(hlm::test::allFinite(ring.liftTrace));
        for (double x : ring.liftTrace) {
            EXPECT_GE(x, 0.0);
            EXPECT_LE(x, 1050.0 * liftM + 1e-12);
        }
        EXPECT_TRUE(std::isfinite(ring.maxVelocity));
    }
    EXPECT_EQ(r.aggregateAreaTrace.size(), r.thetaDegrees.size());
    EXPECT_TRUE(hlm::test::allFinite(r.aggregateAreaTrace));
}

TEST(MultiRingDynamics, StepsPerRevolutionLimitedTo360) {
    auto p = openingRings();
    p.odeStepsPerRev = 720;
    const auto r = simulate(p);
    ASSERT_EQ(r.thetaDegrees.size(), 360u);
    for (std::size_t j = 0; j < 360; ++j) EXPECT_NEAR(r.thetaDegrees[j], static_cast<double>(j), 1e-9);
    ASSERT_EQ(r.rings.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.rings[i].id, i);
    expectConsistent(r, p.liftM());
    // The rings open during the suction stroke and their flow area shows it.
    const auto& trace = r.rings[0].liftTrace;
    EXPECT_GT(*std::max_element(trace.begin(), trace.end()), 0.5 * 1000 * p.liftM());
    EXPECT_GT(*std::max_element(r.aggregateAreaTrace.begin(), r.aggregateAreaTrace.end()), 0.0);
}

TEST(MultiRingDynamics, BounceCountAtTheStepCapAgreesWithCoarserGrids) {
    // A ring at rest on the seat whose face load lets go of it within a step
    // fell through the seat over a whole sub-step and "landed" above the soft
    // landing speed: the channel fixture counted 1,688 bounces at the 360-step
    // cap and 1,396 at 120 steps against 20 at 90. Its real landings count
    // alike on every grid (20 also at 720 to 11,520 steps without the cap).
    auto p = hlm::test::channelStage();
    const auto bouncesAt = [&p](std::int64_t steps) {
        p.odeStepsPerRev = steps;
        return simulate(p, p.nRings).totalBounceCount();
    };
    const int atCap = bouncesAt(MultiRingDynamics::kMaxStepsPerRev);
    EXPECT_GT(atCap, 0);
    EXPECT_LE(atCap, 4 * p.nRings * 2);  // a few landings a ring, not one a sub-step
    for (const std::int64_t steps : {90, 120, 180, 240, 300}) EXPECT_EQ(bouncesAt(steps), atCap) << steps << " steps";
}

TEST(MultiRingDynamics, SeatLandingRules) {
    // Given edge cases: −0.05 m/s stops; −0.5 m/s rebounds at 0.5·e.
    struct Case {
        const char* name;
        double x, v;
        double expectedX, expectedV;
        bool rebounded;
    };
    const double e = 0.6;
    const Case cases[] = {
        {"slow landing stops", -1e-5, -0.05, 0.0, 0.0, false},
        {"exactly 0.1 m/s stops", -1e-5, -0.1, 0.0, 0.0, false},
        {"fast landing rebounds", -1e-5, -0.5, 0.0, 0.5 * e, true},
        {"in flight untouched", 1e-4, -0.5, 1e-4, -0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contact = MultiRingDynamics::seatContact({.x = c.x, .v = c.v}, e);
        EXPECT_EQ(contact.state.x, c.expectedX);
        EXPECT_NEAR(contact.state.v, c.expectedV, 1e-15);
        EXPECT_EQ(contact.rebounded, c.rebounded);
    }
}

TEST(MultiRingDynamics, BouncesCountOnlyInTheSecondRevolution) {
    // A heavy preload presses the resting rings into the seat faster than 0.1 m/s
    // (F0·dt/m = 40 N × 0.168 ms / 12 g = 0.56 m/s), so they rebound at every step.
    auto p = hlm::test::ringStage();
    p.odeStepsPerRev = 360;
    const auto r = simulate(p);
    expectConsistent(r, p.liftM());
    for (const auto& ring : r.rings) {
        // Every counted rebound leaves the ring on the seat at the end of a recorded
        // step; rebounds of the first revolution would push the count beyond that.
        const auto seatedSteps = std::count(ring.liftTrace.begin(), ring.liftTrace.end(), 0.0);
        EXPECT_GT(ring.bounceCount, 0);
        EXPECT_LE(ring.bounceCount, seatedSteps);
        EXPECT_TRUE(ring.isBouncing);
    }
    EXPECT_TRUE(r.anyRingBouncing());
}

TEST(MultiRingDynamics, NoReExpansionBelowSuctionKeepsRingsShut) {
    // Clearance 10 swept volumes: p_d·(V_c/V)^κ ≥ 1.2·(10/11)^1.27 > p_s = 1 bar.
    auto p = openingRings();
    p.pSucGauge = 1.0;
    p.pDisGauge = 1.2;
    p.heClearance = 10.0;
    p.springPreload = 0.0;
    const auto r = simulate(p);
    for (const auto& ring : r.rings) {
        EXPECT_TRUE(std::all_of(ring.liftTrace.begin(), ring.liftTrace.end(), [](double x) { return x == 0.0; }));
        EXPECT_FALSE(ring.isOpen);
        EXPECT_EQ(ring.bounceCount, 0);
    }
}

TEST(MultiRingDynamics, TotalsOverRings) {
    MultiRingResult r;
    for (int bounces : {1, 0, 3}) r.rings.push_back({.isBouncing = bounces > 0, .bounceCount = bounces, .liftTrace = {}});
    EXPECT_EQ(r.totalBounceCount(), 4);
    EXPECT_TRUE(r.anyRingBouncing());
    r.rings = {RingResult{}};
    EXPECT_EQ(r.totalBounceCount(), 0);
    EXPECT_FALSE(r.anyRingBouncing());
}

TEST(MultiRingDynamics, DegenerateInputsRunNoSteps) {
    struct Case {
        const char* name;
        void (*change)(hlm::model::CompressorParams&);
    };
    const Case cases[] = {
        {"rpm 0", [](hlm::model::CompressorParams& p) { p.rpm = 0.0; }},
        {"rpm negative", [](hlm::model::CompressorParams& p) { p.rpm = -100.0; }},
        {"ring mass 0", [](hlm::model::CompressorParams& p) { p.ringMass = 0.0; }},
        {"no steps", [](hlm::model::CompressorParams& p) { p.odeStepsPerRev = 0; }},
        {"suction pressure NaN", [](hlm::model::CompressorParams& p) { p.pSucGauge = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = openingRings();
        c.change(p);
        const auto r = simulate(p);
        EXPECT_TRUE(r.thetaDegrees.empty() && r.aggregateAreaTrace.empty());
        ASSERT_EQ(r.rings.size(), 3u);
        for (const auto& ring : r.rings) {
            EXPECT_TRUE(ring.liftTrace.empty());
            EXPECT_EQ(ring.finalLift, 0.0);
            EXPECT_EQ(ring.maxVelocity, 0.0);
        }
    }
    const auto p = openingRings();
    EXPECT_TRUE(MultiRingDynamics::simulate(3, p, handFlow(p), 0.0, p.springK, 1.0).thetaDegrees.empty());
    EXPECT_TRUE(MultiRingDynamics::simulate(3, p, handFlow(p), p.liftM(), 0.0, 1.0).thetaDegrees.empty());
}

TEST(MultiRingDynamics, RingCountsAreBounded) {
    auto p = openingRings();
    p.odeStepsPerRev = 90;
    const auto none = simulate(p, 0);
    EXPECT_TRUE(none.rings.empty());
    ASSERT_EQ(none.aggregateAreaTrace.size(), 90u);
    EXPECT_TRUE(std::all_of(none.aggregateAreaTrace.begin(), none.aggregateAreaTrace.end(),
                            [](double a) { return a == 0.0; }));
    EXPECT_TRUE(simulate(p, -4).rings.empty());
    EXPECT_EQ(simulate(p, std::int64_t{1} << 40).rings.size(),
              static_cast<std::size_t>(MultiRingDynamics::kMaxRings));
}

}  // namespace
