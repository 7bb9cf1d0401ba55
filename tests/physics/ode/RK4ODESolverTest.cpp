// Ring and plate valve-motion solver: force model, equation of motion, contact
// rules, risk indices, whole runs and refused inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/physics/RK4ODESolver.h"
#include "core/physics/ValveFlowEngine.h"
#include "physics/ode/ValveMotionFixtures.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace hlm::physics {
namespace {

using fixtures::kPlateValveLiftM;
using fixtures::kRingValveLiftM;
using fixtures::plateValveStage;
using fixtures::ringValveStage;
using fixtures::valveMotionFlow;

using hlm::test::kPi;
using hlm::test::kNaN;

ODEResult run(const model::CompressorParams& p, bool isDischarge, double liftM,
              TraceRecording record = TraceRecording::Full, const FlowResult& flow = valveMotionFlow(),
              double pulsationFactor = 1.0) {
    return RK4ODESolver::solve(p, flow, isDischarge, liftM, p.springK, pulsationFactor, 0.0, record);
}

RK4RunConstants constantsOf(const model::CompressorParams& p, bool isDischarge, double liftM,
                            const FlowResult& flow = valveMotionFlow(), double pulsationFactor = 1.0) {
    return RK4ODESolver::constants(p, flow, isDischarge, liftM, p.springK, pulsationFactor, 0.0);
}

// ---------------------------------------------------------------------------
// Constants and force model

TEST(RK4RunConstants, ChoosesTheForceModelAndValveDiameter) {
    // Areas worked by hand: ring channel of the fixture rm = (0.02 + 0.0475)/2,
    // Do = 0.0715, Di = 0.0635 → π/4·0.00108; annulus π/4·0.2325·D², one valve's at any count.
    struct Case {
        const char* name;
        model::CompressorParams params;
        bool isDischarge;
        double areaM2;
        double perimeterM;
        double diameterM;
        double gain;
    };
    auto ring = ringValveStage();
    auto noRings = ring;
    noRings.nRings = 0;
    noRings.heSuctionValves = 4;
    auto narrowChannel = ring;
    narrowChannel.seatChannelWidthM = 0.0001;
    auto noWall = ring;
    noWall.ringWallThicknessM = 0.0;  // falls back to half the channel width
    auto noSeatDiameters = ring;
    noSeatDiameters.seatInnerDiameterM = 0.0;  // 0.1 D
    noSeatDiameters.seatOuterDiameter = 0.0;   // D
    auto tinySeat = ring;
    tinySeat.seatInnerDiameterM = 0.002;
    tinySeat.seatOuterDiameter = 0.004;  // rm 1.5 mm: inner channel diameter below 0
    auto segment = ring;
    segment.valveType = model::ValveType::RingSegment;
    auto channelValve = ring;
    channelValve.valveType = model::ValveType::Channel;
    auto ownDischargeOD = plateValveStage();
    ownDischargeOD.dischargeValveOD = 0.09;
    auto boreFallback = plateValveStage();
    boreFallback.valveOD = 0.0;  // 0.35 × 0.2 m bore
    auto smallBore = boreFallback;
    smallBore.boreDiameter = 0.1;  // 0.035 m, raised to 0.05 m
    auto crankEnd = plateValveStage();
    crankEnd.heSuctionValves = 0;
    crankEnd.heDischargeValves = 0;
    crankEnd.ceSuctionValves = 3;

    const double ringArea = kPi / 4.0 * (0.0715 * 0.0715 - 0.0635 * 0.0635);
    const double ringPerimeter = 2.0 * kPi * 0.03375;
    const double annulus = kPi / 4.0 * 0.2325;
    const Case cases[] = {
        {"ring channel", ring, false, ringArea, ringPerimeter, 0.1, 4.0},
        {"ring segment uses the channel too", segment, false, ringArea, ringPerimeter, 0.1, 4.0},
        {"ring wall from half the channel", noWall, false, ringArea, ringPerimeter, 0.1, 4.0},
        {"seat diameters from D", noSeatDiameters, false,
         kPi / 4.0 * (0.064 * 0.064 - 0.056 * 0.056), 2.0 * kPi * 0.03, 0.1, 4.0},
        {"channel inside out: annulus-shaped area", tinySeat, false, annulus * 0.01, 2.0 * kPi * 0.0015, 0.1, 4.0},
        {"no rings: one valve's annulus of four", noRings, false, annulus * 0.01, 0.0, 0.1, 4.0},
        {"channel width not above 0.1 mm", narrowChannel, false, annulus * 0.01, 0.0, 0.1, 4.0},
        {"channel valve", channelValve, false, annulus * 0.01, 0.0, 0.1, 4.0},
        {"plate, stronger closing damping", plateValveStage(), false, annulus * 0.0144, 0.0, 0.12, 39.0},
        {"discharge valve OD", ownDischargeOD, true, annulus * 0.0081, 0.0, 0.09, 39.0},
        {"discharge falls back to valveOD", plateValveStage(), true, annulus * 0.0144, 0.0, 0.12, 39.0},
        {"no valve OD: 0.35 bore", boreFallback, false, annulus * 0.0049, 0.0, 0.07, 39.0},
        {"no valve OD, small bore: 50 mm", smallBore, false, annulus * 0.0025, 0.0, 0.05, 39.0},
        {"one crank-end valve's annulus of three", crankEnd, false, annulus * 0.0144, 0.0, 0.12, 39.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RK4RunConstants k = constantsOf(c.params, c.isDischarge, kRingValveLiftM);
        EXPECT_NEAR(k.forceAreaM2, c.areaM2, 1e-15);
        EXPECT_NEAR(k.ringPerimeterM, c.perimeterM, 1e-15);
        EXPECT_DOUBLE_EQ(k.valveDiameterM, c.diameterM);
        EXPECT_EQ(k.closingDampingGain, c.gain);
    }
}

TEST(RK4RunConstants, DerivesTimeGridAndHalfPeriod) {
    const RK4RunConstants k = constantsOf(ringValveStage(), false, kRingValveLiftM);
    EXPECT_EQ(k.stepsPerRev, 720);
    EXPECT_DOUBLE_EQ(k.dtS, 0.08 / 720.0);
    // Worked by hand: π / √(2500 / 0.015) / (0.08 / 720) = 69.258 steps (not rounded).
    EXPECT_NEAR(k.halfPeriodSteps, 69.258, 0.001);
    EXPECT_DOUBLE_EQ(k.guardM, 1.05 * kRingValveLiftM);
    EXPECT_DOUBLE_EQ(k.openThresholdM, 0.01 * kRingValveLiftM);
    EXPECT_DOUBLE_EQ(k.lineDropPa, 0.3e5);
    EXPECT_DOUBLE_EQ(k.stageDeltaPa, 7e5);
    EXPECT_EQ(constantsOf(ringValveStage(), true, kRingValveLiftM).lineDropPa, 0.4e5);
}

TEST(RK4ODESolverSteps, StepsPerRevolutionAreBounded) {
    struct Case {
        std::int64_t stored;
        int used;
    };
    const Case cases[] = {{-5, 720}, {0, 720}, {59, 720}, {60, 60}, {1000, 1000},
                          {20000, 20000}, {20001, 20000}, {std::numeric_limits<std::int64_t>::max(), 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(RK4ODESolver::boundedStepsPerRev(c.stored), c.used);
    }
    auto p = ringValveStage();
    p.odeStepsPerRev = 1'000'000'000'000;
    EXPECT_NE(run(p, false, kRingValveLiftM, TraceRecording::None).logMessage.find("nSteps=20000 "), std::string::npos);
}

TEST(RK4GasForce, RingChannelForceFollowsTheLiftDependentArea) {
    // Worked by hand with S = 2π·0.03375 m, lift 2.54 mm, line drop 0.3 bar,
    // F0 = 5 N: F = A(x)·3e4 − 5 with A = 2SL on the seat, 1.25SL at half lift,
    // SL at full lift (and beyond: the lift is limited to the rated lift).
    const RK4RunConstants k = constantsOf(ringValveStage(), false, kRingValveLiftM);
    const double open = 1.5 * kPi;    // re-expansion: p ≈ 1.6 bar < pSuc
    const double closed = 0.5 * kPi;  // compression: p > pSuc
    struct Case {
        const char* name;
        double theta, xM, forceN;
    };
    const Case cases[] = {
        {"on the seat", open, 0.0, 27.317563627478204},
        {"below the seat counts as seated", open, -1e-4, 27.317563627478204},
        {"half lift", open, kRingValveLiftM / 2.0, 15.198477267173882},
        {"full lift", open, kRingValveLiftM, 11.158781813739102},
        {"at the guard", open, 1.05 * kRingValveLiftM, 11.158781813739102},
        {"valve not driven open", closed, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(RK4ODESolver::gasForce(k, k.pressureCurve().at(c.theta), c.xM).forceN, c.forceN, 1e-9);
    }
    auto strongSpring = ringValveStage();
    strongSpring.springPreload = 40.0;  // F0/A above the line drop: no force, never negative
    const RK4RunConstants strong = constantsOf(strongSpring, false, kRingValveLiftM);
    EXPECT_EQ(RK4ODESolver::gasForce(strong, strong.pressureCurve().at(open), 0.0).forceN, 0.0);
}

TEST(RK4GasForce, AnnulusForceIsClippedBetweenLineDropAndStageDifference) {
    // Zero clearance makes the excursions extreme: 0 bar in re-expansion (a 5 bar
    // suction difference) and unbounded near top dead centre. A = π/4·0.2325·0.12², one of the
    // two valves' own annulus, F0 = 30 N deducted as F0/A: f·(A·Δp − F0). Worked by hand.
    auto p = plateValveStage();
    p.heClearance = 0.0;
    // A line drop past the loss model's range (its peak 9.4 bar, beyond two fifths of the 5 bar line):
    // the analysis withholds it, and it drives nothing.
    auto bigLineDrop = valveMotionFlow();
    bigLineDrop.dPSucHE = 6.0;
    struct Case {
        const char* name;
        bool isDischarge;
        double theta;
        FlowResult flow;
        double pulsation;
        double forceN;
    };
    const Case cases[] = {
        {"suction excursion", false, 1.5 * kPi, valveMotionFlow(), 1.0, 1284.7565255273284},
        {"pulsation factor scales the net force", false, 1.5 * kPi, valveMotionFlow(), 1.5, 1927.1347882909924},
        {"line drop past the loss model's range", false, 1.5 * kPi, bigLineDrop, 1.0, 1284.7565255273284},
        {"discharge capped at the stage difference", true, kPi - 1e-3, valveMotionFlow(), 1.0, 1810.6591357382597},
        {"discharge valve closed in re-expansion", true, 1.5 * kPi, valveMotionFlow(), 1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RK4RunConstants k = constantsOf(p, c.isDischarge, kPlateValveLiftM, c.flow, c.pulsation);
        EXPECT_NEAR(RK4ODESolver::gasForce(k, k.pressureCurve().at(c.theta), 0.0).forceN, c.forceN, 1e-9);
    }
}

TEST(RK4Derivative, ClosingDampingGrowsTowardTheSeat) {
    // Valve closed at t = T/4 (compression), so only spring, preload and damping act.
    // Worked by hand: ring c = 0.16·√(2500·0.015) = 0.97980 N s/m, ×5 on the seat;
    // plate c = 0.16·√(9000·0.05) = 3.39411 N s/m, ×40 on the seat.
    struct Case {
        const char* name;
        model::CompressorParams params;
        double liftM, xM, vMs, dvdt;
    };
    const double ringLift = kRingValveLiftM;
    const Case cases[] = {
        {"ring closing on the seat", ringValveStage(), ringLift, 0.0, -1.0, -6.7347009622429495},
        {"ring opening: plain damping", ringValveStage(), ringLift, 0.0, 1.0, -398.6530598075514},
        {"ring closing above half lift: plain damping", ringValveStage(), ringLift, 0.6 * ringLift, -1.0,
         -522.0136068591153},
        {"plate closing on the seat", plateValveStage(), kPlateValveLiftM, 0.0, -1.0, 2115.2900397563426},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RK4RunConstants k = constantsOf(c.params, false, c.liftM);
        const double pBar = k.pressureCurve().at(crankAngleAtTime(0.02, k.periodS));
        const RK4Derivative d = RK4ODESolver::derivative(k, pBar, c.xM, c.vMs);
        EXPECT_EQ(d.dxdt, c.vMs);
        EXPECT_NEAR(d.dvdt, c.dvdt, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Contact rules

TEST(RK4Contact, SeatAndGuardRules) {
    RK4RunConstants k = constantsOf(ringValveStage(), false, kRingValveLiftM);  // nHalf 69, e 0.6
    const std::int64_t step = 2 * 720 + 500;                                     // inside the event span
    const double guard = k.guardM;
    const double faster = std::nextafter(-0.1, -1.0);
    struct Case {
        const char* name;
        double restitution;
        std::int64_t step;
        RK4ContactState before;
        double xNext, vNext;
        RK4Contact expected;
    };
    const RK4ContactState flying{.x = 1e-4, .v = -0.5, .flewOpen = true, .lastBounceStep = -138};
    auto with = [](RK4ContactState s, auto change) {
        change(s);
        return s;
    };
    // A landing ends the flight: flewOpen is false after every seat contact.
    const Case cases[] = {
        {"landing at exactly -0.1 m/s is soft", 0.6, step, flying, -1e-6, -0.1,
         {.state = {.seated = true, .lastBounceStep = -138}, .seatImpact = true}},
        {"slightly faster landing rebounds and counts", 0.6, step, flying, -1e-6, faster,
         {.state = {.v = 0.6 * 0.1, .seated = true, .lastBounceStep = step}, .seatImpact = true, .bounceCounted = true}},
        {"restitution 0 still counts the bounce", 0.0, step, flying, -1e-6, -2.0,
         {.state = {.seated = true, .lastBounceStep = step}, .seatImpact = true, .bounceCounted = true}},
        {"rebound within half a period of the last one is not counted", 0.6, step,
         with(flying, [&](auto& s) { s.lastBounceStep = step - 68; }), -1e-6, -2.0,
         {.state = {.v = 1.2, .seated = true, .lastBounceStep = step - 68}, .seatImpact = true}},
        {"rebound a full half period later counts", 0.6, step,
         with(flying, [&](auto& s) { s.lastBounceStep = step - std::ceil(k.halfPeriodSteps); }), -1e-6, -2.0,
         {.state = {.v = 1.2, .seated = true, .lastBounceStep = step}, .seatImpact = true, .bounceCounted = true}},
        {"rebound from rest on the seat is not counted", 0.6, step,
         with(flying, [](auto& s) { s.seated = true; }), -1e-6, -2.0,
         {.state = {.v = 1.2, .seated = true, .lastBounceStep = -138}}},
        {"a landing after a flight that never reached the guard is a seat impact", 0.6, step, flying, -1e-6, -1.23,
         {.state = {.v = 0.6 * 1.23, .seated = true, .lastBounceStep = step}, .seatImpact = true, .bounceCounted = true}},
        {"a hop that never rose above the open threshold is no impact", 0.6, step,
         with(flying, [](auto& s) { s.flewOpen = false; }), -1e-6, -2.0,
         {.state = {.v = 1.2, .seated = true, .lastBounceStep = step}, .bounceCounted = true}},
        {"nothing is counted before the event span", 0.6, 2 * 720 - 1, flying, -1e-6, -2.0,
         {.state = {.v = 1.2, .seated = true, .lastBounceStep = -138}}},
        {"new guard contact, no rebound", 0.6, step, flying, 1.1 * kRingValveLiftM, 0.8,
         {.state = {.x = guard, .atGuard = true, .flewOpen = true, .lastBounceStep = -138}, .guardContact = true}},
        {"a guard contact is a flight", 0.6, step, with(flying, [](auto& s) { s.flewOpen = false; }),
         1.1 * kRingValveLiftM, 0.8,
         {.state = {.x = guard, .atGuard = true, .flewOpen = true, .lastBounceStep = -138}, .guardContact = true}},
        {"held at the guard: one contact, velocity clipped", 0.6, step,
         with(flying, [&](auto& s) { s.x = guard; s.v = 0.0; s.atGuard = true; }), 1.06 * kRingValveLiftM, 0.3,
         {.state = {.x = guard, .atGuard = true, .flewOpen = true, .lastBounceStep = -138}}},
        {"held at the guard keeps a closing velocity", 0.6, step,
         with(flying, [&](auto& s) { s.x = guard; s.atGuard = true; }), 1.06 * kRingValveLiftM, -0.2,
         {.state = {.x = guard, .v = -0.2, .atGuard = true, .flewOpen = true, .lastBounceStep = -138}}},
        {"a guard contact before the event span is a flight but no counted contact", 0.6, 100,
         with(flying, [](auto& s) { s.flewOpen = false; }), 1.1 * kRingValveLiftM, 0.8,
         {.state = {.x = guard, .atGuard = true, .flewOpen = true, .lastBounceStep = -138}}},
        {"free flight clears both contact flags", 0.6, step,
         with(flying, [&](auto& s) { s.seated = true; }), 2e-4, 0.7,
         {.state = {.x = 2e-4, .v = 0.7, .flewOpen = true, .lastBounceStep = -138}}},
        // The landing of a lift that rose above the open threshold but stayed
        // below the guard is a seat impact: leaving the seat that far arms it.
        {"a rise above the open threshold is a flight", 0.6, step,
         with(flying, [](auto& s) { s.seated = true; s.flewOpen = false; }), 2.0 * k.openThresholdM, 0.7,
         {.state = {.x = 2.0 * k.openThresholdM, .v = 0.7, .flewOpen = true, .lastBounceStep = -138}}},
        {"a rise below the open threshold is no flight", 0.6, step,
         with(flying, [](auto& s) { s.seated = true; s.flewOpen = false; }), 0.5 * k.openThresholdM, 0.7,
         {.state = {.x = 0.5 * k.openThresholdM, .v = 0.7, .lastBounceStep = -138}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        k.restitution = c.restitution;
        const RK4Contact got = RK4ODESolver::resolveContact(k, c.before, c.step, c.xNext, c.vNext);
        EXPECT_EQ(got.guardContact, c.expected.guardContact);
        EXPECT_EQ(got.seatImpact, c.expected.seatImpact);
        EXPECT_EQ(got.bounceCounted, c.expected.bounceCounted);
        EXPECT_EQ(got.state.x, c.expected.state.x);
        EXPECT_NEAR(got.state.v, c.expected.state.v, 1e-15);
        EXPECT_EQ(got.state.seated, c.expected.state.seated);
        EXPECT_EQ(got.state.atGuard, c.expected.state.atGuard);
        EXPECT_EQ(got.state.flewOpen, c.expected.state.flewOpen);
        EXPECT_EQ(got.state.lastBounceStep, c.expected.state.lastBounceStep);
    }
}

TEST(RK4ODESolverContact, ReboundThatCannotLeaveTheSeatIsARest) {
    // Rise of a rebound v against the seat-holding acceleration a: v² / (2 |a|),
    // worked by hand against a 10 µm open threshold (1 % of a 1 mm lift).
    struct Case {
        const char* name;
        double reboundMs, holdAccelMs2;
        bool rests;
    };
    const Case cases[] = {
        {"hop of 0.066 m/s under 4000 m/s² rises 0.54 µm", 0.066, -4000.0, true},
        {"rebound of 1.34 m/s under 4000 m/s² rises 0.22 mm", 1.34, -4000.0, false},
        {"just above: 0.2829 m/s rises 10.004 µm", 0.2829, -4000.0, false},
        {"just below: 0.2828 m/s rises 9.997 µm", 0.2828, -4000.0, true},
        {"gas lifting the element: no hold", 0.01, 50.0, false},
        {"no net force: no hold", 0.01, 0.0, false},
        {"hold not a number", 0.01, kNaN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RK4ODESolver::reboundStaysOnSeat(c.reboundMs, c.holdAccelMs2, 10e-6), c.rests);
    }

    // In the contact rules: a landing at 0.5 m/s (e = 0.35: 0.175 m/s back, a rise
    // of 3.8 µm under 4000 m/s²) rests on a 1 mm-lift element; unheld it bounces.
    RK4FrameConstants k;
    k.stepsPerRev = 720;
    k.liftM = 1e-3;
    k.guardM = 1.05e-3;
    k.openThresholdM = 1e-5;
    k.restitution = 0.35;
    k.halfPeriodSteps = 2.0;
    const RK4ContactState flying{.x = 2e-4, .v = -0.5, .flewOpen = true, .lastBounceStep = -10.0};
    const RK4Contact held = RK4ODESolver::resolveContact(k, flying, 1500.0, -1e-6, -0.5, -4000.0);
    EXPECT_EQ(held.state.v, 0.0);
    EXPECT_FALSE(held.bounceCounted);
    EXPECT_TRUE(held.seatImpact);
    const RK4Contact free = RK4ODESolver::resolveContact(k, flying, 1500.0, -1e-6, -0.5, 10.0);
    EXPECT_NEAR(free.state.v, 0.175, 1e-15);
    EXPECT_TRUE(free.bounceCounted);
    // A bounce in the quarter revolution after the statistics revolution is not counted again.
    EXPECT_FALSE(RK4ODESolver::resolveContact(k, flying, 2200.0, -1e-6, -0.5, 10.0).bounceCounted);
}

TEST(SubSteppedStepContact, LandingOfASubStepFromTheSeatIsNoFasterThanItsLaunch) {
    // A 0.168 ms sub-step under the seat-holding −12,000 m/s² of a 12 N preload on
    // 1 g ends 2.0 m/s faster than it began; the seat stops the element at once.
    struct Case {
        const char* name;
        ValveState beyond, start;
        double landingMs;
    };
    const Case cases[] = {
        {"at rest on the seat: never left, no landing", {-1.65e-4, -1.665}, {0.0, 0.0}, 0.0},
        {"hop launched at 1 m/s lands at 1 m/s", {-2.5e-6, -1.02}, {0.0, 1.0}, -1.0},
        {"hop slower than its launch keeps its speed", {-1e-7, -0.4}, {0.0, 1.0}, -0.4},
        {"flight from above the seat keeps its crossing speed", {-2.8e-4, -1.134}, {2.4e-5, -0.857}, -1.134},
        {"stop contact unchanged", {1.1e-3, 0.8}, {0.0, 1.0}, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ValveState got = SubSteppedStep::landingOfHop(c.beyond, c.start);
        EXPECT_EQ(got.x, c.beyond.x);
        EXPECT_EQ(got.v, c.landingMs);
    }
}

TEST(FlightReversals, CountsTheTurnsOfEachFlight) {
    // Rated lift 1 mm: the swing is 0.05 mm, the stop at 1.05 mm. Lifts in mm,
    // at rest at each point (no turn inside a piece).
    struct Case {
        const char* name;
        std::vector<double> liftsMm;
        int reversals;
    };
    const Case cases[] = {
        {"out of the seat and back: its top", {0.0, 0.3, 0.0}, 1},
        {"seat to stop and back: none", {0.0, 0.5, 1.05, 0.5, 0.0}, 0},
        {"out of the stop and back: its bottom", {0.0, 1.05, 0.6, 1.05, 0.5, 0.0}, 1},
        {"flutter within a flight", {0.0, 0.6, 0.3, 0.7, 0.0}, 3},
        {"a ripple below the swing", {0.0, 0.5, 0.47, 0.6, 0.0}, 1},
        {"grazing the seat", {0.0, 0.5, 0.02, 0.5, 0.0}, 2},
        {"landing on the seat", {0.0, 0.5, 0.0, 0.5, 0.0}, 2},
        {"a hop within the swing of the seat", {0.0, 0.04, 0.0, 0.04, 0.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightReversals reversals(0.001, 0.00105);
        FlightReversals uncounted(0.001, 0.00105);
        for (std::size_t i = 1; i < c.liftsMm.size(); ++i) {
            const ValveState before{.x = c.liftsMm[i - 1] / 1000.0};
            const ValveState after{.x = c.liftsMm[i] / 1000.0};
            reversals.see(before, after, 1e-4, true);
            uncounted.see(before, after, 1e-4, false);
        }
        EXPECT_EQ(reversals.count(), c.reversals);
        EXPECT_EQ(uncounted.count(), 0);
    }
}

TEST(FlightReversals, FindsTheTurnsInsideAPiece) {
    // Pieces of 0.4 ms at ±1 m/s from 0.3 mm back to 0.3 mm: the cubic Hermite
    // turns 0.1 mm beyond (h/4 × v), twice the swing of a 1 mm lift. Read at
    // the piece ends only, the flight would have one turn (its top at 0.3 mm).
    FlightReversals reversals(0.001, 0.00105);
    const ValveState rising{.x = 0.0003, .v = 1.0};
    const ValveState falling{.x = 0.0003, .v = -1.0};
    reversals.see({}, rising, 1e-4, true);
    reversals.see(rising, falling, 4e-4, true);  // top at 0.4 mm, 0.1 mm above
    reversals.see(falling, rising, 4e-4, true);  // bottom at 0.2 mm, 0.1 mm below
    reversals.see(rising, {}, 1e-4, true);       // back to the seat: the last top
    EXPECT_EQ(reversals.count(), 3);
    EXPECT_NEAR(SubSteppedStep::pieceTurnLift(rising, falling, 4e-4).value_or(0.0), 0.0004, 1e-12);
    EXPECT_NEAR(SubSteppedStep::pieceTurnLift(falling, rising, 4e-4).value_or(0.0), 0.0002, 1e-12);
    EXPECT_FALSE(SubSteppedStep::pieceTurnLift(rising, rising, 4e-4).has_value());
}

TEST(RK4ODESolverRun, CountedRevolutionContinuesTheMotionAcrossTheWrap) {
    // The ring suction valve is still open at 0°: the counted revolution starts
    // from the settled motion (no reset onto the seat), so the sample at 0° after
    // the wrap repeats the first one, and the valve's closing is counted once.
    const ODEResult r = run(ringValveStage(), false, kRingValveLiftM);
    ASSERT_GT(r.lift.front(), 0.01 * kRingValveLiftM * 1000.0);
    std::size_t wrapAt = 0;
    for (std::size_t j = 1; j < r.theta.size() && wrapAt == 0; ++j)
        if (r.theta[j] < r.theta[j - 1] - kPi) wrapAt = j;
    ASSERT_GT(wrapAt, 0u);
    EXPECT_NEAR(r.lift[wrapAt], r.lift.front(), 0.01 * kRingValveLiftM * 1000.0);
    EXPECT_NEAR(r.velocity[wrapAt], r.velocity.front(), 0.02 * r.maxVelocity);
    EXPECT_EQ(r.bounceCount, 1);
}

// ---------------------------------------------------------------------------
// Risk indices

TEST(RK4RiskIndices, BounceFlutterAndComposite) {
    // 750 rpm: shaft orders 12.5, 25, 37.5, 50 Hz; mass 0.01 kg. Spring rates put
    // fn at 50 Hz (on the fourth order), 65 Hz (30 % off it) and 300 Hz (far away).
    // Worked by hand.
    const double k50 = 0.01 * std::pow(100.0 * kPi, 2);
    const double k65 = 0.01 * std::pow(130.0 * kPi, 2);
    const double k300 = 0.01 * std::pow(600.0 * kPi, 2);
    struct Case {
        const char* name;
        int bounces, signChanges;
        double openFraction, springK;
        double bounceRisk, flutterRisk, composite;
    };
    const Case cases[] = {
        {"215 bounces stay below 1", 215, 0, 1.0, k300, 215.0 / 216.0, 0.0, 0.4 * 215.0 / 216.0},
        {"216 bounces reach 1", 216, 0, 1.0, k300, 1.0, 0.0, 0.4},
        {"more bounces stay at 1", 500, 0, 1.0, k300, 1.0, 0.0, 0.4},
        {"two sign changes are no crossing", 0, 2, 0.0, k300, 0.0, 0.0, 0.25},
        {"twelve sign changes: crossing 0.5", 0, 12, 0.4, k300, 0.0, 0.5, 0.35 * 0.5 + 0.25 * 0.6},
        {"crossing index capped at 1", 0, 40, 1.0, k300, 0.0, 1.0, 0.35},
        {"resonance on the fourth order", 0, 0, 1.0, k50, 0.0, 0.5, 0.35 * 0.5},
        {"30 % off the fourth order", 0, 0, 1.0, k65, 0.0, 0.25, 0.35 * 0.25},
        {"crossing beats half the resonance", 108, 16, 0.5, k65, 0.5, 0.7, 0.4 * 0.5 + 0.35 * 0.7 + 0.125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RK4RiskIndices r =
            RK4ODESolver::riskIndices(c.bounces, c.signChanges, c.openFraction, c.springK, 0.01, 750.0, 720);
        EXPECT_NEAR(r.bounceRisk, c.bounceRisk, 1e-12);
        EXPECT_NEAR(r.flutterRisk, c.flutterRisk, 1e-9);
        EXPECT_NEAR(r.composite, c.composite, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Whole runs

TEST(RK4ODESolverRun, FixtureRunsKeepTheirReviewedValues) {
    // Regression values of the sub-stepped integration (contacts at their
    // crossing, open time of the integrated motion, reversals of the flight's
    // turns, the motion continued into the counted revolution); the counts
    // agree with a run at 16 times the steps (see the convergence test).
    struct Case {
        const char* name;
        model::CompressorParams params;
        bool isDischarge;
        double liftM;
        int bounces;
        double openFraction;
        double seatImpactMs;
        double closeAngleDeg;
        double maxDeltaPressureBar;
        std::size_t samples;
        const char* log;
    };
    // The log rounds the open fraction to whole percent as the cards round it. The open time counts only
    // while the cylinder drives the valve: the ring suction stays lifted to 359.5° but is driven for 38 %,
    // and the discharge valves close, as the close angle reads, where the drive ends at 179.5° (the ring's
    // swings on to 226°, the plate's to 197.5°). Each plate element is driven over its own annulus, twice
    // the area of the two valves' shared one it had: it opens sooner and faster (open 38 and 21 %).
    const Case cases[] = {
        {"ring suction", ringValveStage(), false, kRingValveLiftM, 1, 0.38449971240112035, 1.3945539111112863,
         359.5, 4.1504283056648825, 901,
         "RK4 build11 SUC nSteps=720 bounces=1 openFrac=38pct crossings=4 maxVel=1.5666m/s "
         "openImpact=1.5374m/s seatImpact=1.3946m/s"},
        {"ring discharge", ringValveStage(), true, kRingValveLiftM, 1, 0.21147935738156554, 1.443756157623391, 179.5,
         7.0, 901,
         "RK4 build11 DIS nSteps=720 bounces=1 openFrac=21pct crossings=2 maxVel=2.1782m/s "
         "openImpact=2.1782m/s seatImpact=1.4438m/s"},
        {"plate suction", plateValveStage(), false, kPlateValveLiftM, 1, 0.3817214457295795, 0.51201942176982229,
         359.5, 4.1504283056648825, 901,
         "RK4 build11 SUC nSteps=720 bounces=1 openFrac=38pct crossings=0 maxVel=4.6479m/s "
         "openImpact=4.6479m/s seatImpact=0.5120m/s"},
        {"plate discharge", plateValveStage(), true, kPlateValveLiftM, 1, 0.2100415232839252, 0.51201942176982229,
         179.5, 7.0, 901,
         "RK4 build11 DIS nSteps=720 bounces=1 openFrac=21pct crossings=0 maxVel=6.1869m/s "
         "openImpact=6.1869m/s seatImpact=0.5120m/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ODEResult r = run(c.params, c.isDischarge, c.liftM);
        EXPECT_EQ(r.bounceCount, c.bounces);
        EXPECT_NEAR(r.openFraction, c.openFraction, 1e-9);  // the pressure between table points is interpolated
        EXPECT_NEAR(r.maxSeatImpactVelocity, c.seatImpactMs, 1e-9);
        // The guard contact (the log's openImpact) counts as much as the seat landing.
        EXPECT_GT(r.maxGuardImpactVelocity, 0.0);
        EXPECT_EQ(r.maxImpactVelocity, std::max(r.maxSeatImpactVelocity, r.maxGuardImpactVelocity));
        EXPECT_NEAR(r.closeAngleDeg, c.closeAngleDeg, 1e-9);
        EXPECT_NEAR(r.maxDeltaPressureBar, c.maxDeltaPressureBar, 1e-9);
        EXPECT_EQ(r.theta.size(), c.samples);
        EXPECT_TRUE(r.notComputedReason.empty());
        EXPECT_EQ(r.logMessage, c.log);

        // Invariants of every recorded run.
        for (const auto* list : {&r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
            EXPECT_EQ(list->size(), r.theta.size());
        for (double liftMm : r.lift) EXPECT_LE(liftMm, 1.05 * c.liftM * 1000.0 + 1e-12);
        EXPECT_GE(r.openFraction, 0.0);
        EXPECT_LE(r.openFraction, 1.0);

        // Recording off gives the same statistics without lists.
        const ODEResult quiet = run(c.params, c.isDischarge, c.liftM, TraceRecording::None);
        EXPECT_TRUE(quiet.theta.empty() && quiet.impactTrace.empty());
        EXPECT_EQ(quiet.bounceCount, r.bounceCount);
        EXPECT_EQ(quiet.maxImpactVelocity, r.maxImpactVelocity);
        EXPECT_EQ(quiet.maxVelocity, r.maxVelocity);
        EXPECT_EQ(quiet.openFraction, r.openFraction);
        EXPECT_EQ(quiet.logMessage, r.logMessage);  // guard maximum included
    }
}

TEST(RK4ODESolverRun, SharedStagesKeepTheRunInvariants) {
    // The canonical ring, plate and channel stages with the flow engine's result,
    // both valve ends of both cylinder ends, recording every list, the readings alone and none.
    for (const auto& [name, stage] : {std::pair{"ring", test::ringStage()}, std::pair{"plate", test::plateStage()},
                                      std::pair{"channel", test::channelStage()}}) {
        const FlowResult flow = ValveFlowEngine::compute(stage, test::suctionState(stage), test::dischargeState(stage),
                                                         stage.liftM(), stage.dischargeLiftM(), 1.0,
                                                         [](std::string_view) {});
        auto crankEnd = stage;
        crankEnd.heSuctionValves = 0;
        crankEnd.heDischargeValves = 0;
        for (const auto& [end, params, offset] :
             {std::tuple{"head end", stage, 0.0}, std::tuple{"crank end", crankEnd, kPi}}) {
            for (bool isDischarge : {false, true}) {
                SCOPED_TRACE(std::string(name) + " " + end + (isDischarge ? " discharge" : " suction"));
                const double liftM = isDischarge ? stage.dischargeLiftM() : stage.liftM();
                const ODEResult r = RK4ODESolver::solve(params, flow, isDischarge, liftM, stage.springK, 1.0, offset,
                                                        TraceRecording::Full);
                const ODEResult quiet = RK4ODESolver::solve(params, flow, isDischarge, liftM, stage.springK, 1.0,
                                                            offset, TraceRecording::None);
                ASSERT_GE(r.theta.size(), 900u);
                for (const auto* list : {&r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
                    EXPECT_EQ(list->size(), r.theta.size());
                for (double liftMm : r.lift) EXPECT_LE(liftMm, 1.05 * liftM * 1000.0 + 1e-12);
                EXPECT_GE(r.openFraction, 0.0);
                EXPECT_LE(r.openFraction, 1.0);
                EXPECT_TRUE(std::isfinite(r.composite) && std::isfinite(r.maxVelocity));
                EXPECT_EQ(quiet.bounceCount, r.bounceCount);
                EXPECT_EQ(quiet.maxImpactVelocity, r.maxImpactVelocity);
                EXPECT_EQ(quiet.openFraction, r.openFraction);
                // The optimizer's recording: the same run, lists and statistics, less the chart curves.
                ODEResult readings = RK4ODESolver::solve(params, flow, isDischarge, liftM, stage.springK, 1.0, offset,
                                                         TraceRecording::Readings);
                EXPECT_TRUE(readings.velocity.empty() && readings.gasForce.empty() && readings.springForce.empty());
                readings.velocity = r.velocity;
                readings.gasForce = r.gasForce;
                readings.springForce = r.springForce;
                EXPECT_EQ(readings, r);
                // A valve that opens and rebounds from the seat struck it, whether or not its flight
                // reached the guard (the ring stage's suction valve stops short of it at 1.47 mm).
                if (r.bounceCount > 0) {
                    EXPECT_GT(r.maxSeatImpactVelocity, 0.0);
                    EXPECT_LE(r.maxSeatImpactVelocity, r.maxVelocity);
                }
            }
        }
    }
}

TEST(RK4ODESolverRun, ARunReadsNothingOfTheRunsBeforeItOnItsThread) {
    // The step loop keeps its record of a run's revolutions on the thread, for the next run to reuse
    // the memory: runs of the ring and plate stages, both ends, give the same in either order.
    const std::vector<std::pair<model::CompressorParams, double>> stages = {
        {ringValveStage(), kRingValveLiftM}, {plateValveStage(), kPlateValveLiftM}};
    std::vector<ODEResult> forward;
    for (const auto& [stage, liftM] : stages)
        for (bool isDischarge : {false, true}) forward.push_back(run(stage, isDischarge, liftM));
    std::vector<ODEResult> backward;
    for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage)
        for (bool isDischarge : {true, false}) backward.push_back(run(stage->first, isDischarge, stage->second));
    std::reverse(backward.begin(), backward.end());
    ASSERT_EQ(backward.size(), forward.size());
    for (std::size_t k = 0; k < forward.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(forward[k].openFraction, 0.0);
        EXPECT_EQ(backward[k], forward[k]);
    }
}

TEST(RK4ODESolverRun, RecordsOneAndAQuarterRevolutionsWrappingAtThreeN) {
    const ODEResult r = run(ringValveStage(), false, kRingValveLiftM);
    // 900 samples (steps 2N … 3N + N/4 − 1) plus one per counted bounce; no seat
    // impact of this run follows a guard mark in the same step.
    ASSERT_EQ(r.theta.size(), 900u + static_cast<std::size_t>(r.bounceCount));
    EXPECT_EQ(r.theta.front(), 0.0);
    std::size_t wraps = 0;
    std::size_t wrapAt = 0;
    for (std::size_t j = 1; j < r.theta.size(); ++j) {
        if (r.theta[j] < r.theta[j - 1] - kPi) {
            ++wraps;
            wrapAt = j;
        }
    }
    ASSERT_EQ(wraps, 1u);
    // 750 rpm: the angle of step 3N comes out as about 1e-15 rad.
    EXPECT_LT(r.theta[wrapAt], 1e-12);
    EXPECT_GT(r.theta[wrapAt - 1], 2.0 * kPi * 719.0 / 720.0 - 1e-9);
    EXPECT_LT(r.theta.back(), kPi / 2.0);
    // Each counted bounce left one extra sample with its rebound speed, lift 0, force F0.
    int marked = 0;
    for (std::size_t j = 0; j < r.theta.size(); ++j) {
        if (r.impactTrace[j] < 0.0) {
            EXPECT_LE(-r.impactTrace[j], r.maxSeatImpactVelocity);
        }
        if (r.impactTrace[j] > 0.0 && r.lift[j] == 0.0 && r.springForce[j] == 5.0) {
            ++marked;
            EXPECT_EQ(r.velocity[j], r.impactTrace[j]);
        }
    }
    EXPECT_EQ(marked, r.bounceCount);
}

TEST(RK4ODESolverRun, ClosedValveHeldByItsPreloadRestsOnTheSeat) {
    // A closed valve (no gas force: pulsation factor 0) pressed on the seat by its
    // preload, without damping. A single step per recorded step made it land at
    // F0·dt/m = 0.22 m/s every second step (numerical chatter); resting through
    // the step, it stays put: no bounce, no impact, no extra sample, at any
    // natural period (nHalf = π √(m/k) / dt, not rounded).
    auto p = ringValveStage();
    p.ringMass = 0.01;
    p.springPreload = 20.0;
    p.dampingRatio = 0.0;
    for (const double springK : {1000.0, 2.0e4, 8.0e4, 9.0e5}) {
        SCOPED_TRACE(springK);
        p.springK = springK;
        EXPECT_NEAR(constantsOf(p, true, kRingValveLiftM).halfPeriodSteps,
                    std::max(kPi * std::sqrt(0.01 / springK) / (0.08 / 720.0), 2.0), 1e-9);
        for (const TraceRecording record : {TraceRecording::Full, TraceRecording::None}) {
            const ODEResult r = RK4ODESolver::solve(p, valveMotionFlow(), true, kRingValveLiftM, springK, 0.0, 0.0,
                                                    record);
            EXPECT_EQ(r.bounceCount, 0);
            EXPECT_EQ(r.theta.size(), record == TraceRecording::Full ? 900u : 0u);
            EXPECT_EQ(r.bounceRisk, 0.0);
            EXPECT_EQ(r.maxImpactVelocity, 0.0);
            EXPECT_EQ(r.maxVelocity, 0.0);
            EXPECT_EQ(r.openFraction, 0.0);
        }
    }
}

TEST(RK4ODESolverRun, RestitutionZeroLandingRestsWithoutABounce) {
    // With e = 0 the hard landing (1.4438 m/s) leaves the seat by no distance:
    // the element rests there, the impact counts, no bounce and no extra sample.
    auto p = ringValveStage();
    p.restitutionCoeff = 0.0;
    const ODEResult r = run(p, true, kRingValveLiftM);
    EXPECT_EQ(r.bounceCount, 0);
    EXPECT_NEAR(r.maxSeatImpactVelocity, 1.443756157623391, 1e-9);
    EXPECT_EQ(r.theta.size(), 900u);
}

TEST(RK4ODESolverRun, RefusedInputsGiveZerosAndSayWhy) {
    struct Case {
        const char* name;
        double rpm, springK, ringMass, liftM;
        double vdh;
        const char* reason;
    };
    const Case cases[] = {
        {"zero speed", 0.0, 2500.0, 0.015, kRingValveLiftM, 4.7e-3, "rpm"},
        {"negative speed", -750.0, 2500.0, 0.015, kRingValveLiftM, 4.7e-3, "rpm"},
        {"speed NaN", kNaN, 2500.0, 0.015, kRingValveLiftM, 4.7e-3, "rpm"},
        {"zero spring rate", 750.0, 0.0, 0.015, kRingValveLiftM, 4.7e-3, "spring rate"},
        {"infinite spring rate", 750.0, std::numeric_limits<double>::infinity(), 0.015, kRingValveLiftM, 4.7e-3, "spring rate"},
        {"zero mass", 750.0, 2500.0, 0.0, kRingValveLiftM, 4.7e-3, "ringMass"},
        {"negative mass", 750.0, 2500.0, -1.0, kRingValveLiftM, 4.7e-3, "ringMass"},
        {"zero lift", 750.0, 2500.0, 0.015, 0.0, 4.7e-3, "lift"},
        {"lift NaN", 750.0, 2500.0, 0.015, kNaN, 4.7e-3, "lift"},
        {"swept volume NaN", 750.0, 2500.0, 0.015, kRingValveLiftM, kNaN, "not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = ringValveStage();
        p.rpm = c.rpm;
        p.ringMass = c.ringMass;
        auto flow = valveMotionFlow();
        flow.Vdh = c.vdh;
        for (const TraceRecording record : {TraceRecording::Full, TraceRecording::None}) {
            const ODEResult r = RK4ODESolver::solve(p, flow, false, c.liftM, c.springK, 1.0, 0.0, record);
            ODEResult zeros;
            zeros.logMessage = r.logMessage;
            zeros.notComputedReason = r.notComputedReason;
            EXPECT_EQ(r, zeros);
            EXPECT_NE(r.notComputedReason.find(c.reason), std::string::npos) << r.notComputedReason;
            EXPECT_EQ(r.logMessage.rfind("RK4 build11 SUC", 0), 0u);
            EXPECT_NE(r.logMessage.find(c.reason), std::string::npos) << r.logMessage;
        }
    }
}

TEST(RK4ODESolverRun, MotionTooStiffForTheSubStepBoundIsNotComputed) {
    // Damped at 10⁴ × critical (×5 closing): rate × step ≈ 5e4 · ω · dt ≫ the bound.
    auto p = ringValveStage();
    p.dampingRatio = 1e4;
    for (const TraceRecording record : {TraceRecording::Full, TraceRecording::None}) {
        const ODEResult r = run(p, false, kRingValveLiftM, record);
        EXPECT_NE(r.notComputedReason.find("too stiff"), std::string::npos) << r.notComputedReason;
        EXPECT_EQ(r.logMessage, "RK4 build11 SUC not computed: " + r.notComputedReason);
        ODEResult zeros;
        zeros.logMessage = r.logMessage;
        zeros.notComputedReason = r.notComputedReason;
        EXPECT_EQ(r, zeros);
    }
}

TEST(RK4ODESolverRun, ExtremeButPositiveInputsStayDefined) {
    // Not physical, but accepted: the run must finish with consistent lists and
    // counts, or, where the motion is too stiff to integrate within the sub-step
    // bound, end as not computed with empty lists and its reason (the sanitizer
    // build checks that no conversion or index goes wrong).
    struct Case {
        const char* name;
        double rpm, springK, ringMass, liftM;
        std::int64_t steps;
    };
    const Case cases[] = {
        {"stiff spring: half period below one step", 750.0, 1e300, 0.015, kRingValveLiftM, 720},
        {"soft spring: half period beyond the run", 750.0, 1e-300, 0.015, kRingValveLiftM, 720},
        {"feather-light element", 750.0, 2500.0, 1e-300, kRingValveLiftM, 720},
        {"enormous speed", 1e300, 2500.0, 0.015, kRingValveLiftM, 720},
        {"creeping speed", 1e-300, 2500.0, 0.015, kRingValveLiftM, 720},
        {"huge lift", 750.0, 2500.0, 0.015, 1e300, 720},
        {"most negative step count", 750.0, 2500.0, 0.015, kRingValveLiftM, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = ringValveStage();
        p.rpm = c.rpm;
        p.ringMass = c.ringMass;
        p.odeStepsPerRev = c.steps;
        for (const TraceRecording record : {TraceRecording::Full, TraceRecording::None}) {
            const ODEResult r = RK4ODESolver::solve(p, valveMotionFlow(), false, c.liftM, c.springK, 1.0, 0.0, record);
            EXPECT_EQ(r.lift.size(), r.theta.size());
            EXPECT_EQ(r.impactTrace.size(), r.theta.size());
            EXPECT_GE(r.bounceCount, 0);
            EXPECT_LE(r.bounceCount, 540);  // at most one per nHalf ≥ 2 steps of the 1080-step event span
            EXPECT_TRUE(std::isfinite(r.maxVelocity) && std::isfinite(r.maxImpactVelocity));
            if (r.notComputedReason.empty()) {
                EXPECT_EQ(r.logMessage.rfind("RK4 build11 SUC nSteps=720 ", 0), 0u) << r.logMessage;
            } else {
                EXPECT_TRUE(r.theta.empty());
                EXPECT_EQ(r.logMessage.rfind("RK4 build11 SUC not computed: ", 0), 0u) << r.logMessage;
            }
        }
    }
}

TEST(RK4ODESolverRun, EachValveEndFollowsItsOwnLineDropLiftAndSpring) {
    // Suction and discharge runs of one stage differ by the cylinder pressures that drive them
    // open, and each end's run moves with its own line drop, lift and spring only. The ring
    // model takes its force from the end's line drop; the plate model clips the cylinder
    // excursion between that line drop and the stage difference.
    using Summary = std::tuple<double, double, double, double>;
    const auto summary = [](const ODEResult& r) {
        return Summary{r.openFraction, r.maxVelocity, r.maxImpactVelocity, r.closeAngleDeg};
    };
    struct EndInputs {
        double lineDropBar, liftFactor, springFactor;
    };
    struct Case {
        const char* name;
        EndInputs suction, discharge;
    };
    const EndInputs base{0.3, 1.0, 1.0};
    const Case cases[] = {
        {"discharge line drop 0.5 bar", base, {0.5, 1.0, 1.0}},
        {"suction line drop 0.5 bar", {0.5, 1.0, 1.0}, base},
        {"discharge lift 80 %", base, {0.3, 0.8, 1.0}},
        {"suction lift 80 %", {0.3, 0.8, 1.0}, base},
        {"discharge spring 150 %", base, {0.3, 1.0, 1.5}},
        {"suction spring 150 %", {0.3, 1.0, 1.5}, base},
    };
    for (const auto& [family, stage, liftM] : {std::tuple{"ring", ringValveStage(), kRingValveLiftM},
                                              std::tuple{"plate", plateValveStage(), kPlateValveLiftM}}) {
        const auto runEnd = [&](bool isDischarge, const EndInputs& own, const EndInputs& other) {
            FlowResult flow = valveMotionFlow();
            flow.dPSucHE = isDischarge ? other.lineDropBar : own.lineDropBar;
            flow.dPDisHE = isDischarge ? own.lineDropBar : other.lineDropBar;
            return summary(RK4ODESolver::solve(stage, flow, isDischarge, liftM * own.liftFactor,
                                               stage.springK * own.springFactor, 1.0, 0.0, TraceRecording::None));
        };
        const Summary baseSuction = runEnd(false, base, base);
        const Summary baseDischarge = runEnd(true, base, base);
        {
            SCOPED_TRACE(std::string(family) + ", equal line drops, lifts and springs");
            EXPECT_NE(baseSuction, baseDischarge);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family) + ", " + c.name);
            const Summary suction = runEnd(false, c.suction, c.discharge);
            const Summary discharge = runEnd(true, c.discharge, c.suction);
            const bool suctionChanged = c.suction.lineDropBar != base.lineDropBar ||
                                        c.suction.liftFactor != 1.0 || c.suction.springFactor != 1.0;
            EXPECT_EQ(suction == baseSuction, !suctionChanged);
            EXPECT_EQ(discharge == baseDischarge, suctionChanged);
            EXPECT_NE(suction, discharge);
        }
    }
}

}  // namespace
}  // namespace hlm::physics
