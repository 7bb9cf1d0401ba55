// Cylinder pressure over the crank revolution, the cylinder data of a run and the
// pressure tables that the runs of a sweep share.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <tbb/parallel_for.h>

#include "core/physics/CylinderPressure.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/ValveEndPressure.h"
#include "tests/physics/ode/ValveMotionFixtures.h"
#include "support/Numbers.h"

namespace hlm::physics {
namespace {

using hlm::test::kPi;

// Stroke 0.2 m with a 700 mm rod (λ = 1/7); 1.0 l swept over 0.1 l clearance; a head-end valve, so
// that its runs work the head end's chamber.
model::CompressorParams crankStage(double rodMm = 700.0) {
    model::CompressorParams p;
    p.stroke = 0.2;
    p.connectingRodLengthMm = rodMm;
    p.heSuctionValves = 1;
    return p;
}
constexpr double kVMax = 1.1e-3;
constexpr double kVMin = 0.1e-3;
constexpr double kPSuc = 2.0;
constexpr double kPDis = 8.0;
constexpr double kN = 1.3;

double pressureAt(const model::CompressorParams& p, double thetaRad, double offsetRad = 0.0) {
    return cylinderPressureAtAngle(p, thetaRad, offsetRad, kVMax, kVMin, kPSuc, kN, kPDis);
}

TEST(CylinderPressure, MatchesHandValuesAroundTheRevolution) {
    // Worked by hand: at φ = π/2 and 3π/2, V = vMin + swept/2 + swept·λ/4 = 0.635714 l;
    // compression gives 2·(1.1/0.635714)^1.3, re-expansion 8·(0.1/0.635714)^1.3.
    struct Case {
        const char* name;
        double thetaRad;
        double expectedBar;
        double tolerance;
    };
    const Case cases[] = {
        {"bottom dead centre: suction pressure", 0.0, kPSuc, 1e-12},
        {"top dead centre: discharge pressure", kPi, kPDis, 1e-9},
        {"mid compression", kPi / 2.0, 4.079434121335742, 1e-9},
        {"mid re-expansion", 1.5 * kPi, 0.7225192538147274, 1e-9},
    };
    const auto p = crankStage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(pressureAt(p, c.thetaRad), c.expectedBar, c.tolerance);
    }
}

TEST(CylinderPressure, TheCrankEndsChamberLosesTheRodsSwingWhereTheHeadEndsGainsIt) {
    // The runs of a crank end take parameters without head-end valves. By hand, its own φ = π/2 and 3π/2
    // hold V = vMin + swept/2 − swept·λ/4 = 0.1 + 0.5 − 1/28 = 0.564286 l, not the head end's 0.635714 l;
    // its dead centres are the head end's.
    auto p = crankStage();
    p.heSuctionValves = 0;
    p.ceSuctionValves = 1;
    ASSERT_EQ(chamberSide(p), PistonSide::CrankEnd);
    const double vMid = 0.1 + 0.5 - 1.0 / 28.0;
    EXPECT_NEAR(pressureAt(p, kPi / 2.0), kPSuc * std::pow(1.1 / vMid, kN), 1e-9);
    EXPECT_NEAR(pressureAt(p, 1.5 * kPi), kPDis * std::pow(0.1 / vMid, kN), 1e-9);
    EXPECT_NEAR(pressureAt(p, 0.0), kPSuc, 1e-12);
    EXPECT_NEAR(pressureAt(p, kPi), kPDis, 1e-9);
    // The offset of a crank-end run shifts the angle only: at the head end's φ = 0 the crank end's
    // chamber is at its least volume.
    EXPECT_NEAR(pressureAt(p, 0.0, kPi), kPDis, 1e-9);
}

TEST(CylinderPressure, IsNotClippedToTheLinePressures) {
    // The excursions beyond pSuc and pDis are the valves' opening conditions.
    const auto p = crankStage();
    EXPECT_GT(pressureAt(p, kPi - 0.05), kPDis);
    EXPECT_LT(pressureAt(p, 2.0 * kPi - 0.5), kPSuc);
}

TEST(CylinderPressure, RodLengthOfOneMillimetreOrLessMeansThreeAndAHalfStrokes) {
    // Stroke 0.2 m: the default rod is 0.7 m, the same as an explicit 700 mm rod.
    const double reference = pressureAt(crankStage(700.0), 1.0);
    for (double rodMm : {0.0, 1.0, -5.0}) {
        SCOPED_TRACE(rodMm);
        EXPECT_DOUBLE_EQ(pressureAt(crankStage(rodMm), 1.0), reference);
        EXPECT_DOUBLE_EQ(crankGeometry(crankStage(rodMm)).rodLengthM, 0.7);
    }
    EXPECT_NE(pressureAt(crankStage(1.5), 1.0), reference);
}

TEST(CylinderPressure, CrankEndOffsetShiftsTheAngleIntoTheOtherBranch) {
    // Given edge case: θ = 2π − ε with offset π is φ = π − ε, late compression.
    const auto p = crankStage();
    const double eps = 0.05;
    EXPECT_NEAR(pressureAt(p, 2.0 * kPi - eps, kPi), pressureAt(p, kPi - eps), 1e-9);  // angle sum rounding
    EXPECT_GT(pressureAt(p, 2.0 * kPi - eps, kPi), kPDis);
}

TEST(CylinderPressure, ZeroClearanceEmptiesTheReexpansionHalf) {
    // vMin = 0: away from top dead centre the re-expansion branch gives 0 bar,
    // so the suction valve is under opening pressure all through that half.
    const auto p = crankStage();
    for (double theta : {kPi + 0.2, 1.5 * kPi, 2.0 * kPi - 0.2}) {
        SCOPED_TRACE(theta);
        const double bar = cylinderPressureAtAngle(p, theta, 0.0, 1.0e-3, 0.0, kPSuc, kN, kPDis);
        EXPECT_EQ(bar, 0.0);
        EXPECT_TRUE(valveDrivenOpen(false, bar, kPSuc, kPDis));
    }
}

TEST(CylinderPressure, SweptFormEqualsTheVolumeForm) {
    const auto p = crankStage();
    for (double theta : {0.3, 2.0, 4.0, 6.0}) {
        SCOPED_TRACE(theta);
        EXPECT_EQ(cylinderPressureAtAngleSwept(p, theta, 0.0, kVMin, kVMax - kVMin, kPSuc, kVMax, kN, kPDis),
                  pressureAt(p, theta));
    }
}

// The crank stage's curve at clearance volume vMinM3 (swept volume 1.0 l).
PressureCurve crankCurve(double offsetRad, double vMinM3) {
    return {.crank = crankGeometry(crankStage()),
            .offsetRad = offsetRad,
            .vMaxM3 = 1.0e-3 + vMinM3,
            .vMinM3 = vMinM3,
            .pSucBar = kPSuc,
            .exponent = kN,
            .pDisBar = kPDis};
}

TEST(AngleInRevolution, IsFmodBitForBit) {
    // The subtraction below two revolutions must give fmod's value exactly,
    // also next to the revolution boundaries where a rounding would show.
    constexpr double twoPi = 2.0 * kPi;
    const double angles[] = {0.0,
                             1e-300,
                             kPi,
                             std::nextafter(twoPi, 0.0),
                             twoPi,
                             std::nextafter(twoPi, 10.0),
                             twoPi + kPi,
                             3.0 * kPi + 0.123456789,
                             std::nextafter(2.0 * twoPi, 0.0),
                             2.0 * twoPi,
                             7.5 * twoPi,
                             -1.0,
                             std::nan(""),
                             INFINITY};
    for (const double rad : angles) {
        SCOPED_TRACE(testing::Message() << rad);
        const double expected = std::fmod(rad, twoPi);
        const double got = angleInRevolution(rad);
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(got, expected);
    }
}

TEST(CylinderPressureTable, IsExactAtHalfStepsAndWithinItsToleranceBetween) {
    // Both branches and both jumps between them (the dead centres), head and
    // crank end, an odd grid, and a clearance of 1 % whose compression peak is steep.
    const double between[] = {0.01, 0.1, 0.25, 0.3, 0.49, 0.51, 0.77, 0.99};
    for (const double vMinM3 : {0.1e-3, 0.01e-3})
        for (const double offsetRad : {0.0, kPi})
            for (const int steps : {60, 720, 1001}) {
                SCOPED_TRACE(testing::Message() << "clearance " << vMinM3 << ", offset " << offsetRad << ", " << steps);
                const PressureCurve curve = crankCurve(offsetRad, vMinM3);
                const auto table = CylinderPressureTable::make(curve, steps);
                double worst = 0.0;
                for (std::int64_t step = 0; step < steps; ++step) {
                    for (const double fraction : {0.0, 0.5, 1.0}) {
                        const GridPoint point{.step = step, .fraction = fraction};
                        ASSERT_EQ(table->at(point), curve.at(gridAngle(point, steps))) << step << " + " << fraction;
                    }
                    for (const double fraction : between) {
                        const GridPoint point{.step = step, .fraction = fraction};
                        const double direct = curve.at(gridAngle(point, steps));
                        worst = std::max(worst, std::abs(table->at(point) - direct) / std::max(std::abs(direct), kPDis));
                    }
                }
                // The tolerance holds at each cubic's middle, where a cubic's error peaks.
                EXPECT_LE(worst, 2.0 * CylinderPressureTable::kInterpolationTolerance);
                // Later revolutions read the same table.
                EXPECT_EQ(table->at({.step = 3 * steps + 7, .fraction = 0.3}), table->at({.step = 7, .fraction = 0.3}));
            }
}

TEST(CylinderPressureTable, ComputesDirectlyWhereNoCubicFits) {
    // Without clearance the compression pressure grows without bound towards top
    // dead centre (φ = π, step 30 of 60) and the re-expansion is 0 bar after it:
    // the table gives the model's own values there.
    const PressureCurve curve = crankCurve(0.0, 0.0);
    const auto table = CylinderPressureTable::make(curve, 60);
    for (const GridPoint point : {GridPoint{29, 0.9}, GridPoint{29, 0.999}, GridPoint{30, 0.001}, GridPoint{30, 0.3}}) {
        SCOPED_TRACE(testing::Message() << point.step << " + " << point.fraction);
        const double direct = curve.at(gridAngle(point, 60));
        EXPECT_EQ(table->at(point), direct);
    }
    EXPECT_GT(table->at({29, 0.999}), 1e3);
    EXPECT_EQ(table->at({30, 0.3}), 0.0);
}

TEST(SharedPressureTables, RunsAskingTogetherShareOneTableOfEachEnd) {
    // Many design points of a sweep ask at once, at the head and the crank end; each end's
    // table is shared, and equals a table made on its own.
    const model::CompressorParams stage = fixtures::ringValveStage();
    const FlowResult flow = fixtures::valveMotionFlow();
    std::vector<std::shared_ptr<const CylinderPressureTable>> tables(64);
    tbb::parallel_for(std::size_t{0}, tables.size(), [&](std::size_t i) {
        tables[i] = sharedValveEndPressureTable(stage, flow, i % 2 == 0 ? 0.0 : kPi);
    });
    for (std::size_t i = 2; i < tables.size(); ++i) EXPECT_EQ(tables[i], tables[i % 2]) << i;
    EXPECT_NE(tables[0], tables[1]);
    for (const double offsetRad : {0.0, kPi}) {
        const ValveEndPressureKey key = valveEndPressureKey(stage, flow, offsetRad);
        const auto own = CylinderPressureTable::make(key.curve, key.stepsPerRev);
        const auto& shared = tables[offsetRad == 0.0 ? 0 : 1];
        ASSERT_EQ(shared->curve(), own->curve());
        for (std::int64_t step = 0; step < own->stepsPerRev(); ++step)
            for (const double fraction : {0.0, 0.3, 0.5, 0.8})
                ASSERT_EQ(shared->at({.step = step, .fraction = fraction}), own->at({.step = step, .fraction = fraction}));
    }
}

TEST(ValveOpening, DischargeExcursionIsCappedAtTheStagePressureDifference) {
    struct Case {
        const char* name;
        bool isDischarge;
        double pBar;
        bool open;
        double deltaBar;
    };
    // pSuc 2, pDis 8 bar: the stage difference is 6 bar. Worked by hand.
    const Case cases[] = {
        {"discharge below pDis", true, 7.0, false, 0.0},
        {"discharge at pDis is not open", true, 8.0, false, 0.0},
        {"discharge excursion", true, 10.0, true, 2.0},
        {"discharge excursion capped", true, 20.0, true, 6.0},
        {"suction at pSuc is not open", false, 2.0, false, 0.0},
        {"suction excursion is not capped", false, -10.0, true, 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valveDrivenOpen(c.isDischarge, c.pBar, kPSuc, kPDis), c.open);
        EXPECT_DOUBLE_EQ(openValveDeltaPressureBar(c.isDischarge, c.pBar, kPSuc, kPDis), c.deltaBar);
    }
}

TEST(CylinderData, SelectsTheHeadEndWhenItHasAnyValve) {
    FlowResult flow;
    flow.Vdh = 2.0e-3;
    flow.Vdc = 1.5e-3;
    flow.dPSucHE = 0.1;
    flow.dPDisHE = 0.2;
    flow.dPSucCE = 0.3;
    flow.dPDisCE = 0.4;
    flow.capHE = 10.0;  // both ends draw gas: their drops are drops their gas makes
    flow.capCE = 7.5;
    model::CompressorParams p;
    p.heClearance = 0.10;
    p.ceClearance = 0.20;
    p.rpm = 600.0;

    struct Case {
        const char* name;
        std::int64_t heSuc, heDis;
        bool headEnd;
        double sweptM3, clearanceM3, sucDropBar, disDropBar;
    };
    const Case cases[] = {
        {"no head-end valves: crank end", 0, 0, false, 1.5e-3, 0.3e-3, 0.3, 0.4},
        {"one head-end discharge valve", 0, 1, true, 2.0e-3, 0.2e-3, 0.1, 0.2},
        {"head-end suction only", 2, 0, true, 2.0e-3, 0.2e-3, 0.1, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.heSuctionValves = c.heSuc;
        p.heDischargeValves = c.heDis;
        const CylinderData d = cylinderData(p, flow);
        EXPECT_EQ(d.headEnd, c.headEnd);
        EXPECT_DOUBLE_EQ(d.sweptVolumeM3, c.sweptM3);
        EXPECT_DOUBLE_EQ(d.clearanceVolumeM3, c.clearanceM3);
        EXPECT_DOUBLE_EQ(d.maxVolumeM3, c.sweptM3 + c.clearanceM3);
        EXPECT_DOUBLE_EQ(d.suctionLineDropBar, c.sucDropBar);
        EXPECT_DOUBLE_EQ(d.dischargeLineDropBar, c.disDropBar);
        EXPECT_DOUBLE_EQ(d.periodS, 0.1);
    }
}

}  // namespace
}  // namespace hlm::physics
