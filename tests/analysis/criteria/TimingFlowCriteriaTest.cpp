#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/analysis/criteria/CdODEAnalysis.h"
#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"
#include "core/analysis/criteria/LiftHistory.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/criteria/VEDecompositionAnalysis.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/analysis/StageVerdicts.h"
#include "core/physics/ValveFlowEngine.h"
#include "support/Fixtures.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// A trace driven open wherever it is lifted.
physics::ODEResult trace(std::vector<double> thetaDeg, std::vector<double> liftMm) {
    physics::ODEResult r;
    for (double d : thetaDeg) r.theta.push_back(d * kDegToRad);
    for (double l : liftMm) r.drivenOpen.push_back(l > 0.0 ? 1 : 0);
    r.lift = std::move(liftMm);
    return r;
}

// One revolution in 1° steps, 2 mm lift where `isOpen(degree)`, driven open there.
template <class IsOpen>
physics::ODEResult openWhere(IsOpen isOpen) {
    physics::ODEResult r;
    for (int d = 0; d < 360; ++d) {
        r.theta.push_back(d * kDegToRad);
        r.lift.push_back(isOpen(d) ? 2.0 : 0.0);
        r.drivenOpen.push_back(isOpen(d) ? 1 : 0);
    }
    return r;
}

// Open from openDeg (inclusive) to closeDeg (exclusive).
physics::ODEResult openBetween(int openDeg, int closeDeg) {
    return openWhere([&](int d) { return openDeg <= closeDeg ? (d >= openDeg && d < closeDeg) : (d >= openDeg || d < closeDeg); });
}

// Head-end valves, 10 % clearance, negligible rod obliquity, n = 1.25, 10 → 30 bar.
model::CompressorParams timingStage() {
    model::CompressorParams p;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    p.heClearance = 0.1;
    p.stroke = 0.1;
    p.connectingRodLengthMm = 1e12;
    p.polytropicN = 1.25;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    return p;
}

physics::EOSResult state(double rho) {
    physics::EOSResult e;
    e.rho = rho;
    e.CpReal = 40.0;
    e.CvReal = 30.0;
    return e;
}

}  // namespace

TEST(LiftHistory, ReadsOnlyTheFirstRevolution) {
    // The angle wraps after 350°; the 5 mm lifts of the second revolution do not count.
    const physics::ODEResult r = trace({0, 90, 180, 270, 350, 10, 100}, {0.0, 0.0, 1.0, 2.0, 0.0, 5.0, 5.0});
    EXPECT_EQ(firstRevolutionMaxLift(r), 2.0);
    EXPECT_EQ(meanOpenLiftRatio(r, 1.0), (OpenLift{.meanMm = 1.5, .ratio = 1.5}));
    EXPECT_NEAR(openCloseAngles(r).openDeg, 180.0, 1e-12);
    EXPECT_NEAR(openCloseAngles(r).closeDeg, 350.0, 1e-12);
}

TEST(LiftHistory, TheValveOpensAfterItsSeatedPeriodNotAtARebound) {
    // 1° samples; lift where open. Demo stage 1's suction valve lands 14° after the
    // dead centre and rebounds until 49°: its opening was read as the rebound's
    // (14.5°, a lag of 156° against the ideal 218°) and its real opening never.
    const struct {
        const char* name;
        physics::ODEResult record;
        OpenCloseAngles expected;
    } cases[] = {
        {"lands at 5°, rebounds from 12° to 30°", openWhere([](int d) { return d >= 200 || d < 5 || (d >= 12 && d < 30); }),
         {.openDeg = 200.0, .closeDeg = 5.0}},
        {"touches the seat from 250° to 253° while open", openWhere([](int d) { return d >= 200 && (d < 250 || d >= 253) && d < 350; }),
         {.openDeg = 200.0, .closeDeg = 250.0}},
        {"open from 10° to 100° only", openWhere([](int d) { return d >= 10 && d < 100; }), {.openDeg = 10.0, .closeDeg = 100.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenCloseAngles got = openCloseAngles(c.record);
        EXPECT_NEAR(got.openDeg, c.expected.openDeg, 1e-9);
        EXPECT_NEAR(got.closeDeg, c.expected.closeDeg, 1e-9);
    }
}

TEST(LiftHistory, ALiftTheCylinderDoesNotDriveIsNoOpening) {
    // A suction reed driven open from 200° to 355°, whose strip swings back after its drive reversed: it
    // stands at 0.7 mm from 60° to 150° in mid-compression and at 1.5 mm from 355° to 40°. Read from its
    // lift alone it opened at 60° (a lag of −86° had the ideal angle been 146°, as a reed at 1.5 × speed did) and
    // averaged the swing into its lift ratio.
    physics::ODEResult r;
    for (int d = 0; d < 360; ++d) {
        const bool driven = d >= 200 && d < 355;
        const bool swing = (d >= 60 && d < 150) || d >= 355 || d < 40;
        r.theta.push_back(d * kDegToRad);
        r.lift.push_back(driven ? 2.0 : swing ? (d >= 60 && d < 150 ? 0.7 : 1.5) : 0.0);
        r.drivenOpen.push_back(driven ? 1 : 0);
        r.lifted.push_back(driven || swing ? 1 : 0);
    }
    // Its strip is back on its seat at 40°: it closes there, 45° after its drive reversed.
    EXPECT_EQ(openCloseAngles(r), (OpenCloseAngles{.openDeg = 200.0, .closeDeg = 40.0}));
    // Only the driven 2 mm: (155 × 2 + 90 × 0.7 + 45 × 1.5) / 290 = 1.30 mm had the swing counted.
    EXPECT_EQ(meanOpenLiftRatio(r, 2.5), (OpenLift{.meanMm = 2.0, .ratio = 0.8}));
    // A trace that swings but is never driven open never opens.
    std::ranges::fill(r.drivenOpen, std::uint8_t{0});
    EXPECT_EQ(openCloseAngles(r), OpenCloseAngles{});
    EXPECT_EQ(meanOpenLiftRatio(r, 2.5), OpenLift{});
}

// One revolution in 1° steps: driven open where `driven(degree)` and lifted, lifted where `lifted(degree)`.
template <class Driven, class Lifted>
physics::ODEResult drivenAndLifted(Driven driven, Lifted lifted) {
    physics::ODEResult r;
    for (int d = 0; d < 360; ++d) {
        r.theta.push_back(d * kDegToRad);
        r.lift.push_back(lifted(d) ? 2.0 : 0.0);
        r.drivenOpen.push_back(driven(d) && lifted(d) ? 1 : 0);
        r.lifted.push_back(lifted(d) ? 1 : 0);
    }
    return r;
}

//! `r` with a seat impact in the step of the sample at `degree`.
physics::ODEResult withSeatImpactAt(physics::ODEResult r, int degree) {
    r.impactTrace.assign(r.theta.size(), 0.0);
    r.impactTrace[static_cast<std::size_t>(degree)] = -1.2;
    return r;
}

// The opening is read from stretches: where the drive lifts the element off its seat, not where one sample
// of a swing crosses the threshold, nor where the drive finds the element still lifted. The closing is the
// element's first landing after its drive reversed, however long after: the rebounds after it are bounces.
TEST(LiftHistory, TheValveOpensWhereItsDriveLiftsItOffItsSeatAndClosesWhereItLands) {
    const auto suctionDrive = [](int d) { return d >= 200; };
    const struct {
        const char* name;
        physics::ODEResult record;
        OpenCloseAngles expected;
        std::size_t openings;
    } cases[] = {
        // Demo stage 1's ring lands 14° after its dead centre: read where its drive reversed it closed on time.
        {"driven from 200°, lifted on to 14°", drivenAndLifted(suctionDrive, [](int d) { return d >= 200 || d < 14; }),
         {.openDeg = 200.0, .closeDeg = 14.0}, 1},
        // Lands at 14° and rebounds from 15° to 33°: it closed at its landing, not where its rebounds end.
        {"lifted on to 14°, rebounding from 15° to 33°",
         drivenAndLifted(suctionDrive, [](int d) { return d >= 200 || d < 14 || (d >= 15 && d < 33); }),
         {.openDeg = 200.0, .closeDeg = 14.0}, 1},
        // A strip that strikes its seat within the step after 11° and is lifted again by the next sample:
        // no sample stands on the seat, the impact says it landed.
        {"lifted on to 30°, striking its seat in the step after 11°",
         withSeatImpactAt(drivenAndLifted(suctionDrive, [](int d) { return d >= 200 || d < 30; }), 11),
         {.openDeg = 200.0, .closeDeg = 11.0}, 1},
        // A reed's swing flickers across the threshold as its drive begins (lifted at 214°, seated at 215°):
        // read sample by sample it opened at 214° and closed at 215°, an open stretch of 1° beside 144°.
        {"a swing lifted to 214°, seated at 215°, driven open from 216° on to 10°",
         drivenAndLifted([](int d) { return d >= 214; }, [](int d) { return (d >= 150 && d < 215) || d >= 216 || d < 10; }),
         {.openDeg = 216.0, .closeDeg = 10.0}, 1},
        // Still lifted from its last swing when its drive begins: read at the drive's start it opened on
        // time. It has no opening of its own, and closes where it lands.
        {"lifted from 100° on through its drive to 20°", drivenAndLifted(suctionDrive, [](int d) { return d >= 100 || d < 20; }),
         {.closeDeg = 20.0, .staysOffSeat = true}, 0},
        {"never back on its seat", drivenAndLifted(suctionDrive, [](int) { return true; }), {.staysOffSeat = true}, 0},
        // Lands while driven and is lifted again: two openings, the first after its rest read.
        {"lands at 250°, lifted again from 253° to 5°",
         drivenAndLifted(suctionDrive, [](int d) { return (d >= 200 && d < 250) || d >= 253 || d < 5; }),
         {.openDeg = 200.0, .closeDeg = 250.0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenCloseAngles got = openCloseAngles(c.record);
        EXPECT_NEAR(got.openDeg, c.expected.openDeg, 1e-9);
        EXPECT_NEAR(got.closeDeg, c.expected.closeDeg, 1e-9);
        EXPECT_EQ(got.staysOffSeat, c.expected.staysOffSeat);
        EXPECT_EQ(openingCount(c.record), c.openings);
    }
}

TEST(LiftHistory, ReadsHowLongTheElementStaysOffItsSeatFromAnAngle) {
    const physics::ODEResult r = drivenAndLifted([](int d) { return d >= 200; }, [](int d) { return d >= 200 || d < 14; });
    EXPECT_NEAR(*liftedOnFromDeg(r, 0.0), 14.0, 1e-9);
    EXPECT_NEAR(*liftedOnFromDeg(r, 359.8), 14.0, 1e-9);  // the nearest sample, 0°
    EXPECT_NEAR(*liftedOnFromDeg(r, 200.0), 174.0, 1e-9);
    EXPECT_EQ(liftedOnFromDeg(r, 100.0), 0.0);
    EXPECT_EQ(liftedOnFromDeg(drivenAndLifted([](int) { return true; }, [](int) { return true; }), 0.0), std::nullopt);
}

TEST(LiftHistory, TooFewSamplesOrNoLiftGiveNoOpening) {
    const physics::ODEResult twoSamples = trace({0, 90}, {1.0, 2.0});
    EXPECT_EQ(openCloseAngles(twoSamples), OpenCloseAngles{});
    EXPECT_EQ(meanOpenLiftRatio(twoSamples, 1.0), OpenLift{});
    const physics::ODEResult closed = trace({0, 90, 180}, {0.0, 0.0, 0.0});
    EXPECT_EQ(openCloseAngles(closed), OpenCloseAngles{});
    EXPECT_EQ(meanOpenLiftRatio(closed, 1.0), OpenLift{});
    EXPECT_EQ(firstRevolutionMaxLift(physics::ODEResult{}), 0.0);
}

TEST(ValveTimingAnalysis, IdealAnglesAndLagsMatchHandCalculation) {
    // Worked by hand: r = 11, g(θ) = 1 + 5(1 + cos θ). Suction opens where g = 3^(1/1.25) = 2.4082,
    // cos θ = −0.71836, θ = 224.08° → first 0.1° step 224.1, less 0.05: 224.05°.
    // Discharge opens where g = 11·(1/3)^0.8 = 4.5677, cos θ = −0.28646, θ = 106.65° → 106.7 − 0.05.
    const ValveTimingResult r = ValveTimingAnalysis::analyze(timingStage(), openBetween(230, 350),
                                                             openBetween(110, 175), std::nullopt, std::nullopt);
    EXPECT_NEAR(r.heSuc.idealOpenDeg, 224.05, 1e-9);
    EXPECT_EQ(r.heSuc.idealCloseDeg, 360.0);
    EXPECT_NEAR(r.heSuc.openAngleDeg, 230.0, 1e-9);
    EXPECT_NEAR(r.heSuc.closeAngleDeg, 350.0, 1e-9);
    EXPECT_NEAR(r.heSuc.openDurDeg, 120.0, 1e-9);
    EXPECT_NEAR(r.heSuc.openLagDeg, 5.95, 1e-9);
    EXPECT_NEAR(r.heSuc.closeLagDeg, -10.0, 1e-9);
    EXPECT_NEAR(r.heDis.idealOpenDeg, 106.65, 1e-9);
    EXPECT_EQ(r.heDis.idealCloseDeg, 180.0);
    EXPECT_NEAR(r.heDis.openLagDeg, 3.35, 1e-9);
    EXPECT_TRUE(r.hasData());
    // No crank end.
    EXPECT_EQ(r.ceSuc, (ValveEndTiming{.openAngleDeg = -1, .closeAngleDeg = -1, .idealOpenDeg = -1, .idealCloseDeg = -1}));
    EXPECT_EQ(r.ceDis, r.ceSuc);
}

TEST(ValveTimingAnalysis, CrankEndAnglesFollowTheCrankEndsClearanceAndWrapAroundTheRevolution) {
    // A 20 % crank-end clearance (r = 6): re-expansion by 3^0.8 = 2.408 ends where 1 + 2.5·(1 + cos θ)
    // reaches it, θ = 244.11° (grid 244.15°), so crank-end suction opens 180° later at 64.15° and closes
    // at 180°; compression to 6·3^−0.8 = 2.491 ends at θ = 113.79° (grid 113.75°), so crank-end
    // discharge opens at 113.75 − 180 + 360 = 293.75°. The head end's 10 % keeps 224.05° and 106.65°.
    model::CompressorParams stage = timingStage();
    stage.ceClearance = 0.2;
    const physics::ODEResult ceDis = openBetween(290, 2);
    const ValveTimingResult r = ValveTimingAnalysis::analyze(stage, openBetween(230, 350), openBetween(110, 175),
                                                             openBetween(50, 170), ceDis);
    EXPECT_NEAR(r.heSuc.idealOpenDeg, 224.05, 1e-9);
    EXPECT_NEAR(r.heDis.idealOpenDeg, 106.65, 1e-9);
    EXPECT_NEAR(r.ceSuc.idealOpenDeg, 64.15, 1e-9);
    EXPECT_EQ(r.ceSuc.idealCloseDeg, 180.0);
    EXPECT_NEAR(r.ceDis.idealOpenDeg, 293.75, 1e-9);
    // Open at 290°, closed at 2°: the open period runs across 0°.
    EXPECT_NEAR(r.ceDis.openDurDeg, 72.0, 1e-9);
    EXPECT_NEAR(r.ceDis.closeLagDeg, 2.0, 1e-9);  // 2 − 360 brought into −180 … 180
}

TEST(ValveTimingAnalysis, TheCrankEndOpensByItsOwnSideOfThePistonWhereTheRodSwings) {
    // A 250 mm rod on a 50 mm crank, λ = 0.2. The piston's travel from an end's dead centre of least
    // volume is (1 − cos φ)/2 ± λ/8·(1 − cos 2φ): + at the head end, − at the crank end, where the rod's
    // swing takes travel away. Crank end, 20 % clearance (r = 6): re-expansion by 3^0.8 = 2.40822 ends
    // at a travel of 1.40822/5 = 0.281645; with c = cos φ, (1 − c)/2 − 0.05·(1 − c²) = 0.281645 gives
    // c = 0.34888, φ = 69.58° (grid 69.55°). Compression to 6/2.40822 = 2.49147 ends where
    // (1 + c)/2 − 0.05·(1 − c²) = 0.298294, c = −0.31322, θ = 108.25° of the crank end, 288.25° of the
    // head end's. The head end's kinematics at the crank end's clearance would give 59.25° and 298.75°.
    model::CompressorParams stage = timingStage();
    stage.connectingRodLengthMm = 250.0;
    stage.ceClearance = 0.2;
    const ValveTimingResult r = ValveTimingAnalysis::analyze(stage, openBetween(230, 350), openBetween(110, 175),
                                                             openBetween(75, 170), openBetween(290, 2));
    EXPECT_NEAR(r.ceSuc.idealOpenDeg, 69.55, 1e-9);
    EXPECT_NEAR(r.ceDis.idealOpenDeg, 288.25, 1e-9);
    EXPECT_NEAR(r.ceSuc.openLagDeg, 75.0 - 69.55, 1e-9);  // the lag is read from the crank end's own angle
    // The head end keeps its own: (1 + c)/2 + 0.05·(1 − c²) at 10 % clearance gives 220.45° and 111.85°.
    EXPECT_NEAR(r.heSuc.idealOpenDeg, 220.45, 1e-9);
    EXPECT_NEAR(r.heDis.idealOpenDeg, 111.85, 1e-9);
}

TEST(ValveTimingAnalysis, ACrankEndOnlyCylindersRunsOpenAtTheCrankEndsClearance) {
    // Without head-end valves the head-end runs stand for the crank end: its 20 % clearance gives the
    // 244.15° and 113.75° worked above, not the head end's 10 % (224.05°, 106.65°).
    model::CompressorParams stage = timingStage();
    stage.ceClearance = 0.2;
    stage.heSuctionValves = 0;
    stage.heDischargeValves = 0;
    stage.ceSuctionValves = 1;
    stage.ceDischargeValves = 1;
    const ValveTimingResult r = ValveTimingAnalysis::analyze(stage, openBetween(230, 350), openBetween(110, 175),
                                                             std::nullopt, std::nullopt);
    EXPECT_NEAR(r.heSuc.idealOpenDeg, 244.15, 1e-9);
    EXPECT_NEAR(r.heDis.idealOpenDeg, 113.75, 1e-9);
}

TEST(ValveTimingAnalysis, LagsAreBroughtIntoPlusMinusHalfARevolution) {
    // Opening at 10° against an ideal 224.05°: −214.05 becomes 145.95.
    const ValveTimingResult r = ValveTimingAnalysis::analyze(timingStage(), openBetween(10, 100),
                                                             openBetween(110, 175), std::nullopt, std::nullopt);
    EXPECT_NEAR(r.heSuc.openLagDeg, 145.95, 1e-9);
}

TEST(ValveTimingAnalysis, AnglesAreReadFromTheLiftAcrossTheEndOfTheRevolution) {
    // A suction valve open from 230° until 15° after the dead centre: it closes at 15°,
    // not at the end of the sampled revolution, whatever the run reports as its close.
    physics::ODEResult suc = openBetween(230, 15);
    suc.closeAngleDeg = 359.0;
    const ValveTimingResult r =
        ValveTimingAnalysis::analyze(timingStage(), suc, openBetween(110, 175), std::nullopt, std::nullopt);
    EXPECT_NEAR(r.heSuc.openAngleDeg, 230.0, 1e-9);
    EXPECT_NEAR(r.heSuc.closeAngleDeg, 15.0, 1e-9);
    EXPECT_NEAR(r.heSuc.openDurDeg, 145.0, 1e-9);
    EXPECT_NEAR(r.heSuc.closeLagDeg, 15.0, 1e-9);  // 15 − 360 brought into −180 … 180
    // A valve open all revolution is never back on its seat: it has no opening or closing of its own.
    const ValveTimingResult always = ValveTimingAnalysis::analyze(timingStage(), openBetween(0, 360),
                                                                  openBetween(110, 175), std::nullopt, std::nullopt);
    EXPECT_TRUE(always.heSuc.staysOffSeat);
    EXPECT_EQ(always.heSuc.openAngleDeg, -1.0);
    EXPECT_EQ(always.heSuc.closeAngleDeg, -1.0);
    EXPECT_EQ(always.heSuc.openDurDeg, 0.0);
    EXPECT_FALSE(motionTimingVerdict(always, CdODEResult{}).timingPass);
}

TEST(ValveTimingAnalysis, TheOpenDurationIsTheClosingLessTheOpening) {
    // Driven open from 230° to its dead centre and still lifted on to 14°: open 144° (14 − 230 + 360),
    // not the 130° its drive holds it open; the discharge, driven from 110° and lifted on to 190°, 80°.
    const ValveTimingResult r = ValveTimingAnalysis::analyze(
        timingStage(), drivenAndLifted([](int d) { return d >= 230; }, [](int d) { return d >= 230 || d < 14; }),
        drivenAndLifted([](int d) { return d >= 110 && d < 180; }, [](int d) { return d >= 110 && d < 190; }),
        std::nullopt, std::nullopt);
    EXPECT_NEAR(r.heSuc.openAngleDeg, 230.0, 1e-9);
    EXPECT_NEAR(r.heSuc.closeAngleDeg, 14.0, 1e-9);
    EXPECT_NEAR(r.heSuc.openDurDeg, 144.0, 1e-9);
    EXPECT_NEAR(r.heDis.openDurDeg, 80.0, 1e-9);
    EXPECT_NEAR(r.heDis.closeLagDeg, 10.0, 1e-9);
}

// Both valves of an end off their seats at once: the discharge lands after its suction opens.
TEST(ValveTimingAnalysis, NamesHowLongTheDischargeIsStillLiftedAfterTheSuctionOpens) {
    const ValveEndTiming discharge{.openAngleDeg = 103.5, .closeAngleDeg = 193.5, .openDurDeg = 90.0};
    const struct {
        double suctionOpensDeg;
        std::optional<double> overlapDeg;
    } cases[] = {{193.0, 0.5}, {193.5, std::nullopt}, {200.0, std::nullopt}, {150.0, 43.5}, {-1.0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suctionOpensDeg);
        const ValveEndTiming suction{.openAngleDeg = c.suctionOpensDeg, .closeAngleDeg = 14.0};
        const std::optional<double> got = dischargeLiftedPastSuctionOpeningDeg(suction, discharge);
        ASSERT_EQ(got.has_value(), c.overlapDeg.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.overlapDeg, 1e-9);
        }
    }
    // A discharge across 0°: open at 290°, landing at 10°; a suction opening at 5° overlaps 5°.
    const ValveEndTiming late{.openAngleDeg = 290.0, .closeAngleDeg = 10.0, .openDurDeg = 80.0};
    EXPECT_NEAR(*dischargeLiftedPastSuctionOpeningDeg({.openAngleDeg = 5.0}, late), 5.0, 1e-9);
}

TEST(ValveTimingAnalysis, NeverOpenedEndAndEqualPressures) {
    const ValveTimingResult closed = ValveTimingAnalysis::analyze(
        timingStage(), openBetween(230, 350), trace({0, 90, 180, 270}, {0, 0, 0, 0}), std::nullopt, std::nullopt);
    EXPECT_EQ(closed.heDis.openAngleDeg, -1.0);
    EXPECT_EQ(closed.heDis.openLagDeg, 0.0);
    EXPECT_EQ(closed.heDis.closeLagDeg, 0.0);
    EXPECT_FALSE(closed.heDis.hasOpened());

    model::CompressorParams p = timingStage();
    p.pDisGauge = p.pSucGauge;
    const ValveTimingResult flat = ValveTimingAnalysis::analyze(p, openBetween(230, 350), openBetween(110, 175),
                                                                openBetween(50, 170), openBetween(290, 2));
    const ValveEndTiming unknown{.openAngleDeg = -1, .closeAngleDeg = -1, .idealOpenDeg = -1, .idealCloseDeg = -1};
    EXPECT_EQ(flat, (ValveTimingResult{unknown, unknown, unknown, unknown}));
    EXPECT_FALSE(flat.hasData());
}

TEST(CdODEAnalysis, EffectiveCoefficientFromTheLiftHistory) {
    // Mean open lift 1.5 mm (worked in LiftHistory above).
    const physics::ODEResult lift = trace({0, 90, 180, 270, 350}, {0.0, 0.0, 1.0, 2.0, 0.0});
    const CdODEResult r = CdODEAnalysis::analyze(lift, lift, 0.0008, 0.003, 0.25, 0.16);
    // Suction: 1.5/0.8 = 1.875 reported as 1.5, the coefficient 1/√0.25 = 2 uses at most 1.
    EXPECT_EQ(r.cdInputSuc, 2.0);
    EXPECT_EQ(r.etaLiftSuc, 1.5);
    EXPECT_EQ(r.cdEffSuc, 2.0);
    EXPECT_NEAR(r.meanLiftOpenSucMm, 1.5, 1e-12);
    EXPECT_NEAR(r.ratedLiftSucMm, 0.8, 1e-12);
    // Discharge: 1.5/3 = 0.5 of 1/√0.16 = 2.5.
    EXPECT_NEAR(r.etaLiftDis, 0.5, 1e-12);
    EXPECT_NEAR(r.cdEffDis, 1.25, 1e-12);
    EXPECT_TRUE(r.hasData());

    EXPECT_EQ(CdODEAnalysis::analyze(lift, lift, 0.0008, 0.003, 0.01, 0.16), CdODEResult{});
    EXPECT_EQ(CdODEAnalysis::analyze(lift, lift, 0.0008, 1e-5, 0.25, 0.16), CdODEResult{});
}

TEST(PortVelocCoeffAnalysis, VelocitiesAndRatiosAcrossEachValve) {
    // Worked by hand with valve drops of 0.5 bar (suction) and 1 bar (discharge) on a 10 → 30 bar stage,
    // κ = 40/30: spouting √(2·5e4/10) = 100 m/s and √(2·1e5/25) = 89.4427 m/s; curtain 30 and 20 m/s;
    // Y = 1 − 5e4/(3·4/3·1e6) = 0.9875; across the valves at their peak drops (π/2 times the average)
    // (10 − 0.7854)/10 = 0.92146 and 30/31.5708 = 0.95025, the smaller reported; critical ratio
    // (2/2.3333)^4 = 0.539775.
    const PortVelocCoeffResult r = PortVelocCoeffAnalysis::analyze(timingStage(), state(10.0), state(25.0), 1800.0,
                                                                   1200.0, {0.5}, {1.0}, 0.2, 0.35, 0.0, 0.0);
    EXPECT_NEAR(r.vSpoutingSucMps, 100.0, 1e-9);
    EXPECT_NEAR(r.vSpoutingDisMps, 89.44272, 1e-5);
    EXPECT_NEAR(r.alphaVSuc, 0.3, 1e-12);
    EXPECT_NEAR(r.alphaVDis, 0.2236068, 1e-7);
    EXPECT_NEAR(r.critPressureRatio, 0.5397751, 1e-7);
    EXPECT_NEAR(r.actualPRatio, 1.0 - 0.05 * std::numbers::pi / 2.0, 1e-12);
    EXPECT_NEAR(r.expansionFactorY, 0.9875, 1e-12);
    EXPECT_FALSE(r.choked);
    EXPECT_EQ(r.riskLevel, 1);  // Mach 0.35 ≥ 0.3

    // A stage pressure ratio of 3 is no choking: only the ratio across a valve is.
    EXPECT_GT(r.actualPRatio, r.critPressureRatio);
}

TEST(PortVelocCoeffAnalysis, ExpansionFactorStaysInItsEnvelope) {
    struct Case {
        double dropSucBar;
        double y;
    };
    // Y = 1 − ΔP/(4e6 Pa): never above 1, never below the floor, however large the drop.
    const std::array<Case, 4> cases{{{0.0, 1.0 - 1000.0 / 4e6}, {1.0, 0.975}, {5.0, 0.875}, {1000.0, 0.01}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropSucBar);
        const PortVelocCoeffResult r = PortVelocCoeffAnalysis::analyze(timingStage(), state(10.0), state(25.0), 60.0,
                                                                       60.0, {c.dropSucBar}, {0.0}, 0.1, 0.1, 0.0, 0.0);
        EXPECT_NEAR(r.expansionFactorY, c.y, 1e-12);
        EXPECT_GT(r.expansionFactorY, 0.0);
        EXPECT_LE(r.expansionFactorY, 1.0);
    }
}

TEST(PortVelocCoeffAnalysis, SpoutingVelocityIsAtMostSonic) {
    // A 20 bar drop: √(4e6/10) = 632.456 m/s at suction is past its 350 m/s speed of sound, so the
    // velocity is the sonic one; √(2·2e5/25) = 126.49 m/s stays under 450 m/s.
    const PortVelocCoeffResult r = PortVelocCoeffAnalysis::analyze(timingStage(), state(10.0), state(25.0), 1800.0,
                                                                   1200.0, {20.0}, {2.0}, 0.2, 0.35, 350.0, 450.0);
    EXPECT_EQ(r.vSpoutingSucMps, 350.0);
    EXPECT_NEAR(r.vSpoutingDisMps, 126.4911, 1e-4);
    EXPECT_NEAR(r.alphaVSuc, 30.0 / 350.0, 1e-12);
}

TEST(PortVelocCoeffAnalysis, ChokingSmallPressureDifferenceAndMissingHeatCapacities) {
    // Half the suction pressure lost across the suction valve on average, at the peak π/2 · 5 bar:
    // 1 − π/4 = 0.2146 ≤ 0.5398 chokes at low Mach.
    const PortVelocCoeffResult across = PortVelocCoeffAnalysis::analyze(timingStage(), state(10.0), state(25.0),
                                                                        60.0, 60.0, {5.0}, {0.1}, 0.1, 0.1, 0.0, 0.0);
    EXPECT_NEAR(across.actualPRatio, 1.0 - std::numbers::pi / 4.0, 1e-12);
    EXPECT_TRUE(across.choked);
    EXPECT_EQ(across.riskLevel, 2);

    model::CompressorParams p = timingStage();
    physics::EOSResult noHeat = state(10.0);
    noHeat.CvReal = 0.0;
    // A drop of 0.01 bar or less: 1000 Pa.
    const PortVelocCoeffResult r =
        PortVelocCoeffAnalysis::analyze(p, noHeat, state(10.0), 60.0, 60.0, {0.01}, {0.0}, 0.1, 0.1, 0.0, 0.0);
    EXPECT_NEAR(r.vSpoutingSucMps, std::sqrt(200.0), 1e-12);
    EXPECT_NEAR(r.critPressureRatio, std::pow(2.0 / 2.3, 1.3 / 0.3), 1e-12);  // κ = 1.3
    EXPECT_EQ(r.riskLevel, 0);

    // The larger Mach number decides: caution from 0.3, choked from 1.0.
    struct Case {
        double machSuc, machDis;
        std::int64_t risk;
    };
    const std::array<Case, 6> cases{{
        {0.299, 0.1, 0},
        {0.3, 0.1, 1},
        {0.1, 0.3, 1},
        {0.999, 0.1, 1},
        {1.0, 0.1, 2},
        {0.1, 1.0, 2},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machSuc << " / " << c.machDis);
        const PortVelocCoeffResult m = PortVelocCoeffAnalysis::analyze(
            timingStage(), state(10.0), state(25.0), 60.0, 60.0, {0.1}, {0.1}, c.machSuc, c.machDis, 0.0, 0.0);
        EXPECT_EQ(m.riskLevel, c.risk);
        EXPECT_EQ(m.choked, c.risk == 2);
    }
}

TEST(PortVelocCoeffAnalysis, ChokesOnTheLargestDropTheValveSees) {
    // The valve sees the loss model's peak, π/2 times its average over the open period, or its own
    // ½ρv²/Cd² drop where that is larger. Across the suction valve (p − ΔP)/p, across the discharge
    // valve p/(p + ΔP), against the critical ratio 0.5397751 of κ = 4/3. Worked by hand.
    struct Case {
        const char* name;
        double pSucBar, pDisBar;
        PortVelocCoeffAnalysis::ValveDrops suc, dis;
        double ratio;
        bool choked;
    } const cases[] = {
        // Peak π/2 · 2.0 = 3.1416 bar: (7.22 − 3.1416)/7.22.
        {"the peak of a 2.0 bar mean leaves the suction valve short of choking", 7.22, 17.9, {2.0, 0.0}, {0.1, 0.0},
         0.5648764, false},
        // The mean alone would leave 0.6399; its peak 4.0841 bar chokes.
        {"the peak of a 2.6 bar mean chokes the suction valve", 7.22, 17.9, {2.6, 0.0}, {0.1, 0.0}, 0.4343393, true},
        {"an API 618 drop above the peak decides", 7.22, 17.9, {2.0, 3.56}, {0.1, 0.0}, 3.66 / 7.22, true},
        {"an API 618 drop below the peak leaves the peak to judge", 7.22, 17.9, {2.0, 1.0}, {0.1, 0.0}, 0.5648764,
         false},
        // A reed at 2,175 rpm on a 1.0 bar line: a 0.321 bar mean (0.679 by the mean) peaks at 0.5042 bar.
        {"a reed's 0.504 bar peak on a 1 bar line", 1.0, 4.0, {0.321, 0.0}, {0.01, 0.0}, 0.4957744, true},
        // 17.9/(17.9 + π/2 · 10) below the critical ratio; by the mean 17.9/27.9 = 0.6416.
        {"the peak of the discharge valve's drop", 17.9, 17.9, {0.1, 0.0}, {10.0, 0.0}, 0.5326119, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = timingStage();
        p.pSucGauge = c.pSucBar;
        p.pDisGauge = c.pDisBar;
        const PortVelocCoeffResult r =
            PortVelocCoeffAnalysis::analyze(p, state(10.0), state(25.0), 60.0, 60.0, c.suc, c.dis, 0.1, 0.1, 0.0, 0.0);
        EXPECT_NEAR(r.actualPRatio, c.ratio, 1e-7);
        EXPECT_EQ(r.choked, c.choked);
        EXPECT_EQ(r.riskLevel, c.choked ? 2 : 0);
        // The spouting velocity stays the one of the loss model's average: √(2ΔP/ρ).
        EXPECT_NEAR(r.vSpoutingSucMps, std::sqrt(2.0 * std::max(c.suc.lossModelBar, 0.01) * 1e5 / 10.0), 1e-9);
    }
}

TEST(ValvePressureDropAnalysis, Api618ThreePercentPerEnd) {
    // Worked by hand: ½·10·30²/0.5² = 18000 Pa = 1.8 % of 10 bar; ½·25·30²/0.5² = 45000 Pa = 1.5 % of 30 bar.
    const ValvePressureDropResult pass =
        ValvePressureDropAnalysis::analyze(timingStage(), state(10.0), state(25.0), 1800.0, 1800.0, 0.5, 0.5);
    EXPECT_NEAR(pass.dpValveSucBar, 0.18, 1e-12);
    EXPECT_NEAR(pass.dpRatioSucPct, 1.8, 1e-12);
    EXPECT_NEAR(pass.dpRatioDisPct, 1.5, 1e-12);
    EXPECT_EQ(pass.riskLevel, 0);

    struct Case {
        const char* name;
        double pSucBar, pDisBar;
        double cdSuc;
        double cdDis;
        std::int64_t risk;
    };
    // Halving Cd quadruples the drop: 7.2 % and 6 %. The same 18000 and 45000 Pa are
    // exactly 3 % of 6 and 15 bar, which still pass.
    const std::array<Case, 6> cases{{
        {"suction fails", 10.0, 30.0, 0.25, 0.5, 1},
        {"discharge fails", 10.0, 30.0, 0.5, 0.25, 2},
        {"both fail", 10.0, 30.0, 0.25, 0.25, 3},
        {"both exactly at 3 %", 6.0, 15.0, 0.5, 0.5, 0},
        {"suction just above 3 %", 5.99, 15.0, 0.5, 0.5, 1},
        {"discharge just above 3 %", 6.0, 14.99, 0.5, 0.5, 2},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = timingStage();
        p.pSucGauge = c.pSucBar;
        p.pDisGauge = c.pDisBar;
        const ValvePressureDropResult r =
            ValvePressureDropAnalysis::analyze(p, state(10.0), state(25.0), 1800.0, 1800.0, c.cdSuc, c.cdDis);
        EXPECT_EQ(r.riskLevel, c.risk);
        EXPECT_EQ(r.api618PassSuc, c.risk % 2 == 0);
        EXPECT_EQ(r.api618PassDis, c.risk < 2);
    }
}

TEST(ClosedPeriodLeakAnalysis, LeakRoundTheDischargeValvesMatchesHandCalculation) {
    model::CompressorParams p = timingStage();
    p.boreDiameter = 0.1;
    p.pDisGauge = 30.0;
    p.gasViscosityMuPas = 1.5e-5;
    p.rpm = 600.0;
    p.heSuctionValves = 2;
    p.heDischargeValves = 2;
    p.ceDischargeValves = 5;  // the crank end's valves do not leak into the head end
    // One ring of 90/70 mm per valve: Σ D_mean = 80 mm.
    p.nRings = 1;
    p.ringOuterDiametersM = {0.09};
    p.ringInnerDiametersM = {0.07};
    physics::ODEResult dis;
    dis.openFraction = 0.3;
    const ClosedPeriodLeakResult r = ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis);
    // Worked by hand: no gap entered → h = 0.01 mm; C = 2·π·0.080 = 0.502655 m; ΔP = 20 bar;
    // viscous a = 12·μ·L/(C·h³) = 5.37148e8 Pa·s/m³, inertial b = ρ/(2·0.65²·(C·h)²) = 2.34193e11 Pa·s²/m⁶;
    // Q = (−a + √(a² + 4·b·ΔP))/(2·b) = 1.99248e-3 m³/s; Re = 2·ρ·Q/(μ·C) = 2642.6; closed 70 % of
    // 0.1 s = 0.07 s; leak 1.39474e-4 m³ against 0.9·π/4·0.1²·0.1 m³ = 19.7315 %.
    EXPECT_NEAR(r.hGapMm, 0.01, 1e-15);
    EXPECT_NEAR(r.cSeatM, 0.502655, 1e-6);
    EXPECT_NEAR(r.qLeakHPm3s, 1.992482e-3, 1e-9);
    EXPECT_NEAR(r.reynolds, 2642.61, 0.01);
    EXPECT_FALSE(r.hpLaminar);
    EXPECT_NEAR(r.closedFracDis, 0.7, 1e-12);
    EXPECT_NEAR(r.tClosedS, 0.07, 1e-12);
    EXPECT_NEAR(r.deltaEtaVPct, 19.7315, 1e-4);
    EXPECT_EQ(r.lLandM, 0.0015);

    // Without head-end valves the crank end's five valves make the perimeter.
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    EXPECT_NEAR(ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis).cSeatM, 5.0 * std::numbers::pi * 0.08, 1e-12);
}

// The seat gap leaks while the element rests on its seat. A discharge driven open from 110° to its dead
// centre at 180° and still lifted on to 194° (as demo stage 1's rings land 13.5-14° late) is on its seat
// 276 of 360°, 76.67 %; read as the complement of its driven share, 1 − 70/360 = 80.56 %.
TEST(ClosedPeriodLeakAnalysis, CountsTheTimeTheElementRestsOnItsSeat) {
    model::CompressorParams p = timingStage();
    p.rpm = 600.0;
    physics::ODEResult dis =
        drivenAndLifted([](int d) { return d >= 110 && d < 180; }, [](int d) { return d >= 110 && d < 194; });
    dis.openFraction = 70.0 / 360.0;
    EXPECT_NEAR(*seatedShare(dis), 276.0 / 360.0, 1e-12);
    const ClosedPeriodLeakResult r = ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis);
    EXPECT_NEAR(r.closedFracDis, 276.0 / 360.0, 1e-12);
    EXPECT_NEAR(r.tClosedS, 0.1 * 276.0 / 360.0, 1e-12);
    // A rebound off the seat is off it too: lifted again from 200° to 210°, it rests 266°.
    dis = drivenAndLifted([](int d) { return d >= 110 && d < 180; },
                          [](int d) { return (d >= 110 && d < 194) || (d >= 200 && d < 210); });
    EXPECT_NEAR(ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis).closedFracDis, 266.0 / 360.0, 1e-12);
    EXPECT_EQ(seatedShare(trace({0, 90}, {0.0, 0.0})), std::nullopt);
}

TEST(ClosedPeriodLeakAnalysis, IsTheFlowEnginesLeakOfTheClosedDischargeValves) {
    // One leak of the closed discharge seats: the closed-period figure [m³/s] and the flow
    // result's head-end discharge leakage [L/s] of a ring stage, with and without an entered gap.
    for (double gapMm : {0.0, 0.02}) {
        SCOPED_TRACE(gapMm);
        model::CompressorParams p = test::ringStage();
        p.valveSeatGapMm = gapMm;
        const physics::EOSResult dis = test::dischargeState(p);
        const physics::FlowResult flow = physics::ValveFlowEngine::compute(
            p, test::suctionState(p), dis, p.liftM(), p.dischargeLiftM(), 1.0, [](std::string_view) {});
        const ClosedPeriodLeakResult leak = ClosedPeriodLeakAnalysis::analyze(p, dis, physics::ODEResult{});
        ASSERT_GT(flow.leakQDisHELs, 0.0);
        EXPECT_NEAR(1000.0 * leak.qLeakHPm3s, flow.leakQDisHELs, 1e-12 * flow.leakQDisHELs);
        EXPECT_EQ(leak.hGapMm, flow.leakSeatGapMm);
    }
}

TEST(ClosedPeriodLeakAnalysis, GuardsOnGapFractionClearanceAndPressure) {
    model::CompressorParams p = timingStage();
    p.boreDiameter = 0.1;
    p.rpm = 600.0;
    p.valveSeatGapMm = 0.00001;  // treated as 0.01 mm, as in the flow engine
    p.heClearance = 0.1;
    p.ceClearance = 0.5;  // no head-end valves: the crank-end clearance sets the swept volume
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    p.ceDischargeValves = 1;
    physics::ODEResult dis;
    dis.openFraction = -0.2;  // counts as never open
    const ClosedPeriodLeakResult r = ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis);
    EXPECT_NEAR(r.hGapMm, 0.01, 1e-15);
    EXPECT_EQ(r.closedFracDis, 1.0);
    p.heDischargeValves = 1;  // one valve at the head end instead: the same perimeter
    EXPECT_NEAR(ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis).deltaEtaVPct / r.deltaEtaVPct, 0.5 / 0.9,
                1e-12);
    dis.openFraction = 1.2;
    EXPECT_EQ(ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis).closedFracDis, 0.0);

    p.pDisGauge = p.pSucGauge;
    const ClosedPeriodLeakResult flat = ClosedPeriodLeakAnalysis::analyze(p, state(5.0), dis);
    EXPECT_EQ(flat.qLeakHPm3s, 0.0);
    EXPECT_EQ(flat.reynolds, 0.0);
    EXPECT_EQ(flat.deltaEtaVPct, 0.0);
    EXPECT_TRUE(flat.hpLaminar);  // Re = 0 is no turbulent flow
    EXPECT_TRUE(flat.hasData());
}

TEST(VEDecompositionAnalysis, ThreeFactorsMatchHandCalculation) {
    model::CompressorParams p;
    p.tSucC = 26.85;  // 300 K
    const VEDecompositionResult r = VEDecompositionAnalysis::analyze(p, 0.85, 30.0, 2.0);
    // Worked by hand: λT = 300/330 = 0.909091, λG = 0.98, η = 0.85·0.909091·0.98 = 0.757273.
    EXPECT_NEAR(r.lambdaT, 0.9090909, 1e-7);
    EXPECT_NEAR(r.lambdaG, 0.98, 1e-12);
    EXPECT_NEAR(r.etaV3factor, 0.7572727, 1e-7);
    EXPECT_NEAR(r.lossVPct, 15.0, 1e-9);

    const VEDecompositionResult clamped = VEDecompositionAnalysis::analyze(p, 0.85, -10.0, 150.0);
    EXPECT_EQ(clamped.lambdaT, 1.0);
    EXPECT_EQ(clamped.leakLossPct, 99.0);
    EXPECT_EQ(VEDecompositionAnalysis::analyze(p, 0.0, 30.0, 2.0), VEDecompositionResult{});
}

TEST(MotionTimingVerdict, FailsOnAPoorLagOfAValveThatOpenedOrALiftBarelyUsed) {
    // Lags below 15° are fair; η_lift fails below 0.65. An end that never opened has no lag to judge.
    const auto timing = [](double heSucOpenLag, double heDisCloseLag, bool dischargeOpened,
                           double ceSucCloseLag = 3.0, std::optional<double> ceDisCloseLag = std::nullopt) {
        ValveTimingResult t;
        t.heSuc = {.openAngleDeg = 200.0, .openLagDeg = heSucOpenLag, .closeLagDeg = 3.0};
        t.heDis = {.openAngleDeg = dischargeOpened ? 100.0 : -1.0, .openLagDeg = 2.0, .closeLagDeg = heDisCloseLag};
        t.ceSuc = {.openAngleDeg = 20.0, .openLagDeg = 1.0, .closeLagDeg = ceSucCloseLag};
        // No crank-end discharge run unless its closing lag is given.
        t.ceDis = ceDisCloseLag ? ValveEndTiming{.openAngleDeg = 280.0, .openLagDeg = 2.0, .closeLagDeg = *ceDisCloseLag}
                                : ValveEndTiming{.openAngleDeg = -1.0};
        return t;
    };
    const auto cd = [](double etaSuc, double etaDis) {
        return CdODEResult{.cdInputSuc = 0.5, .cdInputDis = 0.5, .etaLiftSuc = etaSuc, .etaLiftDis = etaDis};
    };
    const struct {
        const char* name;
        ValveTimingResult timing;
        CdODEResult cd;
        bool timingPass, liftPass;
    } cases[] = {
        {"fair lags, lifts used", timing(14.9, -14.9, true), cd(0.65, 0.9), true, true},
        {"a late suction opening", timing(15.0, 0.0, true), cd(0.9, 0.9), false, true},
        {"an early discharge closing", timing(0.0, -40.0, true), cd(0.9, 0.9), false, true},
        {"the lag of a discharge valve that never opened", timing(0.0, -40.0, false), cd(0.9, 0.9), true, true},
        // The timing map grades the crank-end valves too.
        {"a late crank-end suction closing", timing(0.0, 0.0, true, 15.0), cd(0.9, 0.9), false, true},
        {"a fair crank-end discharge closing", timing(0.0, 0.0, true, 3.0, -14.9), cd(0.9, 0.9), true, true},
        {"an early crank-end discharge closing", timing(0.0, 0.0, true, 3.0, -15.0), cd(0.9, 0.9), false, true},
        // The poppet after Apply: 16 % and 22 % of its lift.
        {"lifts of 16 and 22 %", timing(0.0, 0.0, true), cd(0.16, 0.22), true, false},
        {"a lift efficiency not a number", timing(0.0, 0.0, true), cd(0.9, std::nan("")), true, false},
        // A valve never back on its seat between its openings has no lag to grade, and fails for that.
        {"a discharge valve that stays off its seat",
         [&] {
             ValveTimingResult t = timing(0.0, 0.0, false);
             t.heDis.staysOffSeat = true;
             return t;
         }(),
         cd(0.9, 0.9), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MotionTimingVerdict v = motionTimingVerdict(c.timing, c.cd);
        EXPECT_EQ(v.timingPass, c.timingPass);
        EXPECT_EQ(v.liftEfficiencyPass, c.liftPass);
        EXPECT_EQ(v.pass(), c.timingPass && c.liftPass);
    }
    // Each end's lift use on its own: a design optimised at one end sets that end's lift alone.
    for (const auto& [etaSuc, etaDis] : {std::pair{0.2, 0.9}, std::pair{0.9, 0.2}}) {
        const MotionTimingVerdict v = motionTimingVerdict(timing(0.0, 0.0, true), cd(etaSuc, etaDis));
        EXPECT_EQ(v.liftEfficiencySucPass, etaSuc > 0.65);
        EXPECT_EQ(v.liftEfficiencyDisPass, etaDis > 0.65);
        EXPECT_FALSE(v.liftEfficiencyPass);
    }
}

TEST(ValvePressureDropAnalysis, TheApiDropIsWorkedAtTheLiftWhereDropAndSpringBalance) {
    // The motion holds its valves at 30 % of the rated lift, where ½ρv²/(Cd·r)² pushes harder than the
    // spring resists over the element's seat area A: the element stands where K/r² = (F0 + k·h·r)/A, with
    // K = ½ρv²/Cd², i.e. k·h·r³ + F0·r² = K·A, solved by hand (bisection to 1e-12):
    //  - ring, two rings on a 120/50 mm seat: A = π/4·(0.12² − 0.05²)/2 = 4.67312e-3 m²; 20 m/s,
    //    ρ = 5 kg/m³, Cd 0.7: K = 2040.82 Pa; 8000 N/m × 2.5 mm, F0 = 20 N: 20r³ + 20r² = 9.5370,
    //    r = 0.553951, drop K/r² = 0.0665060 bar;
    //  - single poppet on a 30 mm seat: A = 7.06858e-4 m²; 30 m/s, ρ = 8 kg/m³, Cd 0.8: K = 5625 Pa;
    //    2000 N/m × 4 mm, F0 = 5 N: 8r³ + 5r² = 3.97608, r = 0.629444, drop 0.141974 bar.
    // A lift passed in metres where millimetres are meant would leave only the preload against the drop
    // (r = √(K·A/F0): 0.6905 and 0.8917) and fail both.
    struct Case {
        const char* name;
        model::ValveType type;
        double velocityMs, rho, cd, ratedLiftM, ratio, dropBar;
    };
    const Case cases[] = {
        {"ring", model::ValveType::FlatRing, 20.0, 5.0, 0.7, 0.0025, 0.5539514058098689, 0.06650596236887137},
        {"poppet", model::ValveType::Poppet, 30.0, 8.0, 0.8, 0.004, 0.6294436847073386, 0.14197398275668194},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        p.pSucGauge = 10.0;
        p.pDisGauge = 30.0;
        if (c.type == model::ValveType::Poppet) {
            p.valveSubtype = model::ValveSubtype::Single;
            p.valveID = 0.03;
            p.springPreload = 5.0;
            p.springK = 2000.0;
        } else {
            p.nRings = 2;
            p.seatOuterDiameter = 0.12;
            p.seatInnerDiameterM = 0.05;
            p.springPreload = 20.0;
            p.springK = 8000.0;
        }
        const CdODEResult cd{.cdInputSuc = c.cd, .cdInputDis = c.cd, .etaLiftSuc = 0.3, .etaLiftDis = 0.3,
                             .ratedLiftSucMm = 1000.0 * c.ratedLiftM, .ratedLiftDisMm = 1000.0 * c.ratedLiftM};
        const ValvePressureDropResult r = ValvePressureDropAnalysis::atHeldLift(
            p, state(c.rho), state(c.rho), 60.0 * c.velocityMs, 60.0 * c.velocityMs, cd);
        EXPECT_NEAR(r.liftRatioSuc, c.ratio, 1e-7);
        EXPECT_NEAR(r.dpValveSucBar, c.dropBar, 1e-7);
        EXPECT_NEAR(r.dpRatioSucPct, c.dropBar / 10.0 * 100.0, 1e-6);
    }
}
