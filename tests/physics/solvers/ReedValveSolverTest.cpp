#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/physics/ReedValveSolver.h"
#include "SolverTestSupport.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace {

using hlm::physics::FeatherODEResult;
using hlm::physics::ReedValveSolver;
using hlm::test::handFlow;

using hlm::test::kPi;

hlm::model::CompressorParams fallbackReed() { return hlm::test::withStripFallbacks(hlm::test::reedStage()); }

FeatherODEResult solveReed(const hlm::model::CompressorParams& p, bool isDischarge, double offset = 0.0) {
    return ReedValveSolver::solve(p, handFlow(p), isDischarge, p.liftM(), offset);
}

TEST(ReedValveSolver, FallbackReedMatchesHandValues) {
    // Worked by hand: k = 3·E·w·t³/(12·L³) = 600 N/m, m = 7850·L·w·t·33/140 = 0.1388 g,
    // f_n = √(k/m)/2π = 330.9 Hz.
    const auto r = solveReed(fallbackReed(), false);
    EXPECT_NEAR(r.beamStiffnessNm, 600.0, 1e-9);
    EXPECT_NEAR(r.equivMassG, 0.13877, 5e-5);
    EXPECT_NEAR(r.naturalFrequencyHz, 330.9, 0.05);
    // Integers truncate: the stiffness lands a hair below 600.
    EXPECT_EQ(r.logMessage.rfind("Reed cantilever | k_eq=599 N/m | m=0.139 g | f_n=330 Hz | bounces=", 0), 0u)
        << r.logMessage;
    EXPECT_NE(r.logMessage.find(" m/s | openFrac="), std::string::npos);
    EXPECT_EQ(r.logMessage.back(), '%');
    hlm::test::expectWellFormed(r);
}

TEST(ReedValveSolver, RecordsOneAndAQuarterRevolutions) {
    struct Case {
        const char* name;
        std::int64_t stepsPerRev;
        std::size_t samples;
        double lastTheta;
    };
    // Given edge cases: 60 is raised to 180 steps; the last sample sits at n/4 − 1 steps into the next turn.
    const Case cases[] = {
        {"60 is raised to 180", 60, 225, 2 * kPi * 44 / 180},
        {"720", 720, 900, 2 * kPi * 179 / 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = hlm::test::reedStage();
        p.odeStepsPerRev = c.stepsPerRev;
        const auto r = solveReed(p, false);
        ASSERT_EQ(r.theta.size(), c.samples);
        EXPECT_EQ(r.theta.front(), 0.0);
        EXPECT_NEAR(r.theta.back(), c.lastTheta, 1e-9);
        EXPECT_NEAR(*std::max_element(r.theta.begin(), r.theta.end()), 2 * kPi, 2 * kPi / 150);
        hlm::test::expectWellFormed(r);
    }
}

TEST(ReedValveSolver, StripCountScalesStiffnessMassForceAndArea) {
    auto p = fallbackReed();
    const auto one = solveReed(p, false);
    p.nStrips = 0;  // counts as one reed
    EXPECT_EQ(solveReed(p, false), one);

    p.nStrips = 3;
    const auto three = solveReed(p, false);
    EXPECT_NEAR(three.beamStiffnessNm, 3 * one.beamStiffnessNm, 1e-9);
    EXPECT_NEAR(three.equivMassG, 3 * one.equivMassG, 1e-12);
    EXPECT_NEAR(three.naturalFrequencyHz, one.naturalFrequencyHz, 1e-9);
    EXPECT_NEAR(three.maxEffectiveFlowAreaM2, 3 * one.maxEffectiveFlowAreaM2, 1e-15);
    ASSERT_EQ(three.gasForce.size(), one.gasForce.size());
    double largest = 0.0;
    for (std::size_t i = 0; i < one.gasForce.size(); ++i) {
        EXPECT_NEAR(three.gasForce[i], 3 * one.gasForce[i], 1e-9 * (1 + one.gasForce[i]));
        largest = std::max(largest, one.gasForce[i]);
    }
    EXPECT_GT(largest, 0.0);
}

TEST(ReedValveSolver, StageSpringAndMassReplaceBeamValues) {
    auto p = hlm::test::reedStage();
    p.springK = 800.0;
    p.ringMass = 0.002;
    const auto r = solveReed(p, true);
    EXPECT_EQ(r.beamStiffnessNm, 800.0);
    EXPECT_EQ(r.equivMassG, 2.0);
    EXPECT_NEAR(r.naturalFrequencyHz, std::sqrt(800.0 / 0.002) / (2 * kPi), 1e-9);
}

TEST(ReedValveSolver, CrankEndDataUsedWithoutHeadEndValves) {
    // The same cylinder data offered once as head end, once as crank end. The crank end's run reads the
    // crank end's data only, and its chamber moves by the crank end's volume law: on a rod a million
    // times the crank radius that law is the head end's to 10⁻⁶ of the stroke, and the runs agree.
    auto head = hlm::test::reedStage();
    head.connectingRodLengthMm = 3.0e7;  // λ = 0.03 m / 30 km = 10⁻⁶
    auto crank = head;
    crank.heSuctionValves = 0;
    crank.heDischargeValves = 0;
    crank.ceSuctionValves = 1;
    crank.ceDischargeValves = 1;
    crank.ceClearance = head.heClearance;
    crank.heClearance = 0.5;  // must not be read
    const auto headFlow = handFlow(head);
    hlm::physics::FlowResult crankFlow;
    crankFlow.Vdc = headFlow.Vdh;
    crankFlow.dPSucCE = headFlow.dPSucHE;
    crankFlow.dPDisCE = headFlow.dPDisHE;
    crankFlow.capCE = headFlow.capHE;
    crankFlow.Vdh = 3 * headFlow.Vdh;  // must not be read
    crankFlow.dPSucHE = 0.9;
    auto unread = crank;
    unread.heClearance = 0.05;
    hlm::physics::FlowResult unreadFlow = crankFlow;
    unreadFlow.Vdh = headFlow.Vdh;
    unreadFlow.dPSucHE = headFlow.dPSucHE;
    for (double offset : {0.0, kPi}) {
        for (bool isDischarge : {false, true}) {
            SCOPED_TRACE(offset + (isDischarge ? 10 : 0));
            const auto a = ReedValveSolver::solve(head, headFlow, isDischarge, head.liftM(), offset);
            const auto b = ReedValveSolver::solve(crank, crankFlow, isDischarge, head.liftM(), offset);
            EXPECT_EQ(b, ReedValveSolver::solve(unread, unreadFlow, isDischarge, head.liftM(), offset));
            EXPECT_GT(a.openFraction, 0.0);
            EXPECT_NEAR(b.openFraction, a.openFraction, 2.0 / 720.0);  // within two steps of the grid
            EXPECT_NEAR(b.peakLiftMm, a.peakLiftMm, 1e-3);
            EXPECT_EQ(b.bounceCount, a.bounceCount);
        }
    }
}

TEST(ReedValveSolver, OnlyTheDischargeDifferenceIsCappedAtTheStageDifference) {
    auto p = hlm::test::reedStage();
    p.pSucGauge = 1.0;
    p.pDisGauge = 1.2;
    const auto dis = solveReed(p, true);
    const auto suc = solveReed(p, false);
    EXPECT_GT(dis.maxDeltaPressureBar, 0.0);
    EXPECT_LE(dis.maxDeltaPressureBar, 0.2 + 1e-12);
    EXPECT_GT(suc.maxDeltaPressureBar, 0.2);
}

TEST(ReedValveSolver, OpenValveFeelsAtLeastTheLinePressureDrop) {
    const auto p = hlm::test::reedStage();
    auto flow = handFlow(p);
    flow.dPSucHE = 0.25;  // its peak 0.39 bar within two fifths of the 1 bar line: the loss model holds
    const auto r = ReedValveSolver::solve(p, flow, false, p.liftM(), 0.0);
    // Hand value: N·L·(0.3·w)·Δp_min with two 25 × 12 mm reeds and 0.25 bar.
    const double floorForce = 2 * 0.025 * (0.3 * 0.012) * 0.25e5;
    double smallest = std::numeric_limits<double>::infinity();
    for (double f : r.gasForce)
        if (f > 0.0) smallest = std::min(smallest, f);
    EXPECT_NEAR(smallest, floorForce, 1e-9 * floorForce);
}

TEST(ReedValveSolver, FlutterRatioIsTheFrequencyItselfUpTo60Rpm) {
    // f_n = 1.5 Hz; up to 60 rpm the ratio is f_n (0.5 risk), at 90 rpm f_n/f_r = 1 (2/3 risk).
    auto p = hlm::test::reedStage();
    p.ringMass = 0.001;
    p.springK = 0.001 * std::pow(2 * kPi * 1.5, 2);
    struct Case {
        double rpm, risk;
    };
    for (const Case c : {Case{30, 0.5}, Case{60, 0.5}, Case{90, 2.0 / 3.0}}) {
        SCOPED_TRACE(c.rpm);
        p.rpm = c.rpm;
        const auto r = solveReed(p, false);
        EXPECT_NEAR(r.flutterRisk, c.risk, 1e-9);
        hlm::test::expectWellFormed(r);
    }
}

TEST(ReedValveSolver, StopSitsFivePercentAboveLiftWithoutRebound) {
    const auto p = hlm::test::reedStage();
    const auto r = solveReed(p, false);
    const double stopMm = 1000.0 * 1.05 * p.liftM();
    EXPECT_NEAR(*std::max_element(r.lift.begin(), r.lift.end()), stopMm, 1e-9);
    // Stop impacts are recorded as positive entries and count in the impact maximum.
    const double stopImpact = *std::max_element(r.impactTrace.begin(), r.impactTrace.end());
    EXPECT_GT(stopImpact, 0.0);
    EXPECT_GE(r.maxImpactVelocity, stopImpact);
    for (std::size_t i = 0; i < r.lift.size(); ++i) {
        if (r.lift[i] == stopMm) {
            EXPECT_LE(r.velocity[i], 0.0) << i;
        }
    }
}

}  // namespace
