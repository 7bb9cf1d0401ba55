#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/physics/PoppetValveSolver.h"
#include "SolverTestSupport.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace {

using hlm::model::ValveSubtype;
using hlm::physics::PoppetValveSolver;
using hlm::test::handFlow;

using hlm::test::kPi;

hlm::physics::ODEResult solvePoppet(const hlm::model::CompressorParams& p, bool isDischarge,
                              hlm::physics::TraceRecording record = hlm::physics::TraceRecording::Full) {
    return PoppetValveSolver::solve(p, handFlow(p), isDischarge, p.liftM(), 1.0, 0.0, record);
}

TEST(PoppetValveSolver, SeatAreaBySubtype) {
    // Worked by hand from Ds (valveID) and Do (valveOD).
    struct Case {
        const char* name;
        ValveSubtype subtype;
        double valveID, valveOD, areaM2;
    };
    const Case cases[] = {
        {"22 mm conical seat", ValveSubtype::Conical, 0.022, 0.15, kPi / 4 * 0.022 * 0.022},
        {"no port diameter: 60 mm seat", ValveSubtype::Spherical, 0.001, 0.15, kPi / 4 * 0.06 * 0.06},
        {"double beat between the edges", ValveSubtype::DoubleBeat, 0.022, 0.15, kPi / 4 * (0.15 * 0.15 - 0.022 * 0.022)},
        {"double beat, outer edge too small: 1.6 Ds", ValveSubtype::DoubleBeat, 0.022, 1.05 * 0.022,
         kPi / 4 * 1.56 * 0.022 * 0.022},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = hlm::test::poppetStage();
        p.valveSubtype = c.subtype;
        p.valveID = c.valveID;
        p.valveOD = c.valveOD;
        const auto constants = PoppetValveSolver::constants(p, handFlow(p), false, p.liftM(), 1.0, 0.0);
        EXPECT_NEAR(constants.seatAreaM2, c.areaM2, 1e-12);
    }
}

TEST(PoppetValveSolver, StageRunsKeepTheirRecordedValues) {
    // Regression values of the sub-stepped integration (one bounce per end, as a
    // run at 16 times the steps gives): they pin the seat-area force and the
    // subtype's closing damping as the step loop shared with the ring/plate
    // solver integrates them. The discharge maximum is the stage difference,
    // 140 − 60 bar (worked by hand); the discharge closes where its drive ends at
    // 179.5°, the last step before top dead centre (its swing runs on to 200°).
    struct Case {
        const char* name;
        bool isDischarge;
        int bounces;
        double openFraction, seatImpactMs, closeAngleDeg, maxDeltaPressureBar;
        std::size_t samples;
    };
    const Case cases[] = {
        {"suction", false, 1, 0.3594613515940987, 3.1209947921118038, 359.5, 44.898603413107949, 901},
        {"discharge", true, 1, 0.20936979136742598, 3.1209947921118038, 179.5, 80.0, 901},
    };
    const auto p = hlm::test::poppetStage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = solvePoppet(p, c.isDischarge);
        EXPECT_EQ(r.bounceCount, c.bounces);
        EXPECT_NEAR(r.openFraction, c.openFraction, 1e-12);
        EXPECT_NEAR(r.maxSeatImpactVelocity, c.seatImpactMs, 1e-9);
        EXPECT_EQ(r.maxImpactVelocity, std::max(r.maxSeatImpactVelocity, r.maxGuardImpactVelocity));
        EXPECT_NEAR(r.closeAngleDeg, c.closeAngleDeg, 1e-9);
        EXPECT_NEAR(r.maxDeltaPressureBar, c.maxDeltaPressureBar, 1e-9);
        EXPECT_EQ(r.theta.size(), c.samples);
    }
}

TEST(PoppetValveSolver, DiagnosticNamesSubtypeAndSeatArea) {
    auto p = hlm::test::poppetStage();
    p.valveID = 0.0;
    const auto r = solvePoppet(p, false);
    // Given edge case: a 60 mm seat is 28.27 cm².
    EXPECT_EQ(r.logMessage.rfind("PoppetValveSolver Conical SUC A_seat=28.27cm² k=900N/m m=3.0g f_n=87.2Hz bounces=", 0),
              0u)
        << r.logMessage;
    EXPECT_NE(r.logMessage.find("openFrac="), std::string::npos);
    EXPECT_EQ(r.logMessage.back(), '%');
    hlm::test::expectWellFormed(r);
}

TEST(PoppetValveSolver, MushroomDiscsRunAsConicalPoppets) {
    // Same closing-damping gain (11) and full seat circle: only the word in the text differs.
    auto conical = hlm::test::mushroomDiscStage();
    conical.valveType = hlm::model::ValveType::Poppet;
    conical.valveSubtype = ValveSubtype::Conical;
    auto expected = solvePoppet(conical, false);
    ASSERT_EQ(expected.logMessage.rfind("PoppetValveSolver Conical SUC", 0), 0u);
    for (auto subtype : {ValveSubtype::DiscStandard, ValveSubtype::NozzleDisc, ValveSubtype::SnapDisc}) {
        SCOPED_TRACE(static_cast<int>(subtype));
        auto disc = hlm::test::mushroomDiscStage();
        disc.valveSubtype = subtype;
        auto r = solvePoppet(disc, false);
        EXPECT_EQ(r.logMessage.rfind("PoppetValveSolver Poppet SUC", 0), 0u) << r.logMessage;
        r.logMessage = expected.logMessage;
        EXPECT_EQ(r, expected);
    }
    // A spherical poppet damps less at the seat (gain 4): its run differs.
    conical.valveSubtype = ValveSubtype::Spherical;
    EXPECT_NE(solvePoppet(conical, false).velocity, expected.velocity);
}

TEST(PoppetValveSolver, DischargeNeverDrivenOpenStaysSeated) {
    auto p = hlm::test::poppetStage();
    p.pDisGauge = 1000.0;
    const auto r = solvePoppet(p, true);
    // The preload may chatter it on the seat (F0·dt/m is above 0.1 m/s), but never beyond 1 % lift.
    EXPECT_LE(*std::max_element(r.lift.begin(), r.lift.end()), 10.0 * p.liftM());
    EXPECT_EQ(r.openFraction, 0.0);
    EXPECT_EQ(r.closeAngleDeg, 0.0);
    EXPECT_EQ(r.maxDeltaPressureBar, 0.0);
    EXPECT_NEAR(r.composite - 0.4 * r.bounceRisk - 0.35 * r.flutterRisk, 0.25, 1e-12);
}

TEST(PoppetValveSolver, RecordingOffKeepsTheEvents) {
    const auto p = hlm::test::poppetStage();
    for (bool isDischarge : {false, true}) {
        SCOPED_TRACE(isDischarge);
        const auto on = solvePoppet(p, isDischarge, hlm::physics::TraceRecording::Full);
        const auto off = solvePoppet(p, isDischarge, hlm::physics::TraceRecording::None);
        EXPECT_TRUE(off.theta.empty() && off.impactTrace.empty());
        EXPECT_GE(on.theta.size(), 900u);  // 1.25 revolutions of 720 steps plus impact samples
        EXPECT_EQ(off.bounceCount, on.bounceCount);
        EXPECT_EQ(off.maxImpactVelocity, on.maxImpactVelocity);
        EXPECT_EQ(off.maxVelocity, on.maxVelocity);
        EXPECT_EQ(off.maxDeltaPressureBar, on.maxDeltaPressureBar);
        EXPECT_EQ(off.closeAngleDeg, on.closeAngleDeg);
        // Extra impact samples among the first N may shift the open fraction slightly.
        EXPECT_NEAR(off.openFraction, on.openFraction, 0.03);
        // The optimizer's recording: the same run, lists and statistics, less the chart curves.
        auto readings = solvePoppet(p, isDischarge, hlm::physics::TraceRecording::Readings);
        EXPECT_TRUE(readings.velocity.empty() && readings.gasForce.empty() && readings.springForce.empty());
        readings.velocity = on.velocity;
        readings.gasForce = on.gasForce;
        readings.springForce = on.springForce;
        EXPECT_EQ(readings, on);
        EXPECT_GT(on.openFraction, 0.1);
        hlm::test::expectWellFormed(on);
        hlm::test::expectWellFormed(off);
    }
}

TEST(PoppetValveSolver, GuardHoldsWithoutRebound) {
    const auto p = hlm::test::poppetStage();
    const auto r = solvePoppet(p, false);
    const double guardMm = 1050.0 * p.liftM();
    EXPECT_NEAR(*std::max_element(r.lift.begin(), r.lift.end()), guardMm, 1e-9);
    for (std::size_t i = 0; i < r.lift.size(); ++i) {
        if (r.lift[i] == guardMm) {
            EXPECT_LE(r.velocity[i], 0.0) << i;
        }
    }
}

}  // namespace
