#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/physics/SeatGapLeak.h"

using namespace hlm::physics;

namespace {

// Two valves of Σ D_mean 80 mm: C = 2·π·0.08 m; CO₂-like gas, μ = 1.5e-5 Pa·s, ρ = 5 kg/m³.
constexpr double kPerimeterM = 2.0 * std::numbers::pi * 0.08;
constexpr double kMu = 1.5e-5;
constexpr double kRho = 5.0;

double hagenPoiseuille(double h, double dp) { return kPerimeterM * h * h * h * dp / (12.0 * kMu * kSeatLandWidthM); }
double orifice(double h, double dp) {
    return kSeatGapDischargeCoefficient * kPerimeterM * h * std::sqrt(2.0 * dp / kRho);
}

}  // namespace

TEST(SeatGapLeak, MeetsHagenPoiseuilleAndTheOrificeInTheirLimitsAndBothBetween) {
    struct Case {
        const char* name;
        double gapM, dpPa, expectedM3s, relTol;
    };
    const Case cases[] = {
        // 10 Pa across a 0.01 mm gap: the inertial term b·ΔP/a² is 8e-6, so H-P holds to 1e-5.
        {"creeping laminar flow", 1e-5, 10.0, hagenPoiseuille(1e-5, 10.0), 1e-5},
        // 20 bar across a 0.2 mm gap: the viscous term is a 1e-3 share, the orifice holds to 0.2 %.
        {"fully inertial flow", 2e-4, 2e6, orifice(2e-4, 2e6), 2e-3},
        // 20 bar across 0.01 mm, both terms count. By hand: a = 12·μ·L/(C·h³) = 5.37148e8 Pa·s/m³,
        // b = ρ/(2·Cd²·(C·h)²) = 2.34193e11 Pa·s²/m⁶, Q = (−a + √(a² + 4·b·ΔP))/(2·b) = 1.99248e-3 m³/s,
        // below both H-P (3.723e-3) and the orifice (2.922e-3).
        {"both resistances", 1e-5, 2e6, 1.992482e-3, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeatGapFlow flow = seatGapLeak({.perimeterM = kPerimeterM, .heightM = c.gapM}, c.dpPa, kRho, kMu);
        EXPECT_NEAR(flow.flowM3s / c.expectedM3s, 1.0, c.relTol);
        // Never more than either resistance alone lets through.
        EXPECT_LE(flow.flowM3s, hagenPoiseuille(c.gapM, c.dpPa));
        EXPECT_LE(flow.flowM3s, orifice(c.gapM, c.dpPa));
    }
}

TEST(SeatGapLeak, ReynoldsNumberOnTwiceTheGap) {
    // Re = ρ·(Q/(C·h))·2h/μ = 2·ρ·Q/(μ·C) = 2·5·1.99248e-3/(1.5e-5·0.502655) = 2642.61.
    const SeatGapFlow flow = seatGapLeak({.perimeterM = kPerimeterM, .heightM = 1e-5}, 2e6, kRho, kMu);
    EXPECT_NEAR(flow.reynolds, 2642.61, 0.01);
}

TEST(SeatGapLeak, NoFlowWithoutADrivingPressureOrAPath) {
    const SeatGap gap{.perimeterM = kPerimeterM, .heightM = 1e-5};
    EXPECT_EQ(seatGapLeak(gap, 0.0, kRho, kMu), SeatGapFlow{});
    EXPECT_EQ(seatGapLeak(gap, -1e5, kRho, kMu), SeatGapFlow{});
    EXPECT_EQ(seatGapLeak({.perimeterM = 0.0, .heightM = 1e-5}, 2e6, kRho, kMu), SeatGapFlow{});
    EXPECT_EQ(seatGapLeak(gap, 2e6, 0.0, kMu), SeatGapFlow{});
    EXPECT_EQ(seatGapLeak(gap, std::nan(""), kRho, kMu), SeatGapFlow{});
}
