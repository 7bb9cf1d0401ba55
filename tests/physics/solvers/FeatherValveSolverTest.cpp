#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/physics/FeatherValveSolver.h"
#include "core/physics/StripSolverFrame.h"
#include "SolverTestSupport.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace {

using hlm::physics::FeatherODEResult;
using hlm::physics::FeatherValveSolver;
using hlm::test::handFlow;

using hlm::test::kPi;

// Feather stage on the fallback strip, without preload.
hlm::model::CompressorParams fallbackFeather() {
    auto p = hlm::test::withStripFallbacks(hlm::test::featherStage());
    p.springPreload = 0.0;
    return p;
}

// A discharge valve that never opens: the cylinder never reaches 1000 bar.
hlm::model::CompressorParams closedDischarge(double preloadN) {
    auto p = fallbackFeather();
    p.pDisGauge = 1000.0;
    p.springPreload = preloadN;
    return p;
}

FeatherODEResult solveFeather(const hlm::model::CompressorParams& p, bool isDischarge) {
    return FeatherValveSolver::solve(p, handFlow(p), isDischarge, p.liftM(), 0.0);
}

TEST(FeatherValveSolver, FallbackStripMatchesGivenDiagnostic) {
    const auto r = solveFeather(fallbackFeather(), false);
    // Given edge case (k = 384·E·I/(5·L³), m = 0.396 of the strip mass).
    EXPECT_NE(r.logMessage.find("k_eq=7415.9N/m m_eq=0.5821g f_n=568.1Hz L=38.0mm B=19.4mm a=0.254mm"),
              std::string::npos)
        << r.logMessage;
    EXPECT_EQ(r.logMessage.rfind("Feather SUC nSteps=720 bounces=", 0), 0u) << r.logMessage;
    EXPECT_NEAR(r.beamStiffnessNm, 7415.9, 0.05);
    EXPECT_NEAR(r.equivMassG, 0.58212, 5e-5);
    // maxEffectiveFlowArea = lift × 1.28 × L × N (worked by hand).
    EXPECT_NEAR(r.maxEffectiveFlowAreaM2, 0.05 * 0.0254 * 1.28 * 0.038, 1e-15);
    hlm::test::expectWellFormed(r);
    EXPECT_EQ(r.toODEResult().impactTrace, r.impactTrace);
}

TEST(FeatherValveSolver, MoreStripsAddMassButNotStiffness) {
    auto p = fallbackFeather();
    const auto one = solveFeather(p, false);
    p.nStrips = 2;
    const auto two = solveFeather(p, false);
    EXPECT_EQ(two.beamStiffnessNm, one.beamStiffnessNm);
    EXPECT_NEAR(two.equivMassG, 2 * one.equivMassG, 1e-12);
    EXPECT_NEAR(two.naturalFrequencyHz, one.naturalFrequencyHz / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(two.maxEffectiveFlowAreaM2, 2 * one.maxEffectiveFlowAreaM2, 1e-15);
    // Without preload the gas force depends on the angle only: it doubles sample by sample.
    ASSERT_EQ(two.gasForce.size(), one.gasForce.size());
    for (std::size_t i = 0; i < one.gasForce.size(); ++i)
        EXPECT_NEAR(two.gasForce[i], 2 * one.gasForce[i], 1e-9 * (1 + one.gasForce[i]));
}

TEST(FeatherValveSolver, TheStripBehindAStiffnessAndMassIsTheOneThatGivesThem) {
    // Three 38 × 19.4 × 0.254 mm strips: 384EI/(5L³) = 7.41587 kN/m of one strip and 0.396 of the
    // 3 strips' 4.410 g = 1.74624 g. Worked back, they give the strip again (relative 1e-9).
    auto p = fallbackFeather();
    p.nStrips = 3;
    const hlm::physics::StripSpring spring = FeatherValveSolver::spring(p);
    EXPECT_NEAR(spring.stiffnessNm, 7415.87, 0.01);
    EXPECT_NEAR(spring.massKg, 1.74624e-3, 1e-8);
    const auto strip = FeatherValveSolver::stripFor(p, spring);
    ASSERT_TRUE(strip.has_value());
    EXPECT_NEAR(strip->thicknessM, 0.000254, 1e-9 * 0.000254);
    EXPECT_NEAR(strip->lengthM, 0.038, 1e-9 * 0.038);
    // No strip has no stiffness or a negative mass.
    EXPECT_FALSE(FeatherValveSolver::stripFor(p, {.stiffnessNm = 0.0, .massKg = 1e-3}));
    EXPECT_FALSE(FeatherValveSolver::stripFor(p, {.stiffnessNm = -7000.0, .massKg = -1e-3}));
}

TEST(FeatherValveSolver, PreloadPressesClosedStripIntoTheSeat) {
    {
        SCOPED_TRACE("no preload: rests");
        const auto r = solveFeather(closedDischarge(0.0), true);
        EXPECT_TRUE(std::all_of(r.lift.begin(), r.lift.end(), [](double x) { return x == 0.0; }));
        EXPECT_TRUE(std::all_of(r.velocity.begin(), r.velocity.end(), [](double v) { return v == 0.0; }));
        EXPECT_EQ(r.maxImpactVelocity, 0.0);
        EXPECT_EQ(r.bounceCount, 0);
        EXPECT_EQ(r.openFraction, 0.0);
        // Never open: the open-fraction term contributes its full 0.25.
        EXPECT_NEAR(r.composite - 0.35 * r.flutterRisk, 0.25, 1e-12);
    }
    // A preload pressing the closed strip into the seat holds it there: it rests
    // through every step (a single step per recorded step made it land at about
    // P·dt/m each step, and rebound from 1 N on: numerical chatter).
    for (const double preloadN : {0.1, 1.0}) {
        SCOPED_TRACE(preloadN);
        const auto r = solveFeather(closedDischarge(preloadN), true);
        EXPECT_TRUE(std::all_of(r.lift.begin(), r.lift.end(), [](double x) { return x == 0.0; }));
        EXPECT_EQ(r.maxImpactVelocity, 0.0);
        EXPECT_EQ(r.bounceCount, 0);
        EXPECT_EQ(r.openFraction, 0.0);
        hlm::test::expectWellFormed(r);
    }
}

TEST(FeatherValveSolver, FlutterRiskFromCrossingsAndHarmonics) {
    // Worked by hand; 1500 rpm gives harmonics at 25, 50, 75, 100 Hz.
    struct Case {
        const char* name;
        int crossings;
        double fnHz;
        double expected;
    };
    const Case cases[] = {
        {"few crossings, far from harmonics", 2, 600.0, 0.0},
        {"on the second harmonic", 0, 50.0, 0.5},
        {"halfway into the harmonic band", 0, 100.0 * 1.3, 0.5 * (0.5 - 0.3) / 0.4},
        {"12 crossings", 12, 600.0, 0.5},
        {"crossings saturate", 40, 600.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FeatherValveSolver::flutterRisk(c.crossings, c.fnHz, 1500.0), c.expected, 1e-12);
    }
}

TEST(FeatherValveSolver, StopImpactsCountInTheImpactMaximum) {
    const auto p = hlm::test::featherStage();
    const auto r = solveFeather(p, true);
    const double stopImpact = *std::max_element(r.impactTrace.begin(), r.impactTrace.end());
    const double seatImpact = -*std::min_element(r.impactTrace.begin(), r.impactTrace.end());
    // The strip slams the stop harder than the seat, and the stop breaks strips as well.
    EXPECT_GT(stopImpact, seatImpact);
    EXPECT_EQ(r.maxGuardImpactVelocity, stopImpact);
    EXPECT_GE(r.maxSeatImpactVelocity, seatImpact);
    EXPECT_EQ(r.maxImpactVelocity, std::max(r.maxSeatImpactVelocity, r.maxGuardImpactVelocity));
    EXPECT_NEAR(*std::max_element(r.lift.begin(), r.lift.end()), 1050.0 * p.liftM(), 1e-9);
}

}  // namespace
