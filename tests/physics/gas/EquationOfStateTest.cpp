#include "physics/gas/GasFixtures.h"

#include "core/physics/AGA8EOS.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/GasDatabase.h"
#include "core/physics/PengRobinsonEOS.h"
#include "core/util/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hlm::physics {
namespace {

using hlm::testing::mixtureOf;
using hlm::testing::naturalGas;

constexpr double kBar = 1e5;

// Reference states worked independently of this code: a throwaway script that
// finds the largest Peng-Robinson volume root by bisection on p(V) (same
// rounded constants 0.45724/0.07780, R = 8314, no interaction coefficients),
// Cp from a central difference of H_ideal + H_residual at constant p, Cv from a
// central difference of U_residual at constant V plus (Cp0 − 8.314), and c from
// a central difference of p(V) with κ = Cp/Cv.
struct ReferenceState {
    const char* name;
    std::vector<model::GasFraction> mixture;
    double T;
    double p;
    double Z;
    double rho;
    double Cp;
    double Cv;
    double c;
};

std::vector<ReferenceState> referenceStates() {
    return {
        {"N2 300 K 1 bar", mixtureOf({{"N2", 100.0}}), 300.0, 1.0 * kBar, 0.9995689, 1.12365,
         29.1529, 20.7954, 353.141},
        {"CH4 300 K 100 bar", mixtureOf({{"CH4", 100.0}}), 300.0, 100.0 * kBar, 0.8339251, 77.13070,
         48.0054, 28.6109, 441.291},
        {"CO2 300 K 100 bar", mixtureOf({{"CO2", 100.0}}), 300.0, 100.0 * kBar, 0.2323193,
         759.51217, 150.5498, 38.8365, 381.545},
        {"natural gas 300 K 100 bar", naturalGas(), 300.0, 100.0 * kBar, 0.7975883, 90.00200,
         52.7347, 30.3539, 409.357},
    };
}

TEST(PengRobinsonEOS, NitrogenNearAmbientIsNearlyIdeal) {
    const EOSResult r = PengRobinsonEOS::compute(mixtureOf({{"N2", 100.0}}), 300.0, 1.0 * kBar);
    ASSERT_TRUE(r.isValid);
    EXPECT_TRUE(r.note.empty());
    EXPECT_NEAR(r.Z, 0.99957, 1e-5);       // independent root, above
    EXPECT_DOUBLE_EQ(r.MW, 28.014);        // table value
    EXPECT_NEAR(r.kReal, 1.402, 0.001);    // 29.15/20.80, independent script
    EXPECT_NEAR(r.CpReal, 29.15, 0.02);    // ideal 29.1 plus a small departure
    EXPECT_NEAR(r.Cp0, 29.1, 1e-12);
}

TEST(PengRobinsonEOS, MatchesIndependentlyWorkedStates) {
    for (const ReferenceState& c : referenceStates()) {
        SCOPED_TRACE(c.name);
        const EOSResult r = PengRobinsonEOS::compute(c.mixture, c.T, c.p);
        ASSERT_TRUE(r.isValid);
        // The root is exact in both, so 1e-5 relative; heat capacities carry the
        // finite-difference error of the script, so 0.05 %.
        EXPECT_NEAR(r.Z, c.Z, 1e-5 * c.Z);
        EXPECT_NEAR(r.rho, c.rho, 1e-5 * c.rho);
        EXPECT_NEAR(r.CpReal, c.Cp, 5e-4 * c.Cp);
        EXPECT_NEAR(r.CvReal, c.Cv, 5e-4 * c.Cv);
        const double kappa = r.CpReal / r.CvReal;
        EXPECT_NEAR(realGasSpeedOfSound(r, c.T, c.p, kappa, r.MW), c.c, 5e-4 * c.c);
        // Residual Cv is positive for a real gas: Cv exceeds the ideal value.
        EXPECT_GT(r.CvReal, r.Cp0 - 8.314);
    }
}

TEST(PengRobinsonEOS, TemperatureDerivativesMatchFiniteDifferences) {
    // aMix(T) is exposed by the result, so its derivatives can be checked
    // against central differences of the model itself (a mixture exercises the
    // cross terms of the mixing rule).
    const auto gas = naturalGas();
    const double T = 320.0;
    const double h = 0.01;
    const EOSResult mid = PengRobinsonEOS::compute(gas, T, 50.0 * kBar);
    const EOSResult lo = PengRobinsonEOS::compute(gas, T - h, 50.0 * kBar);
    const EOSResult hi = PengRobinsonEOS::compute(gas, T + h, 50.0 * kBar);
    EXPECT_NEAR(mid.dAdT, (hi.aMix - lo.aMix) / (2 * h), 1e-6 * std::abs(mid.dAdT));
    EXPECT_NEAR(mid.d2AdT, (hi.dAdT - lo.dAdT) / (2 * h), 1e-5 * std::abs(mid.d2AdT));
}

TEST(PengRobinsonEOS, ThreeRealRootsTakeTheVapourLikeRoot) {
    // Propane at 300 K, 8 bar: the independent script finds three volume roots,
    // Z = 0.0278882, 0.0972278 and 0.8568219.
    const auto propane = mixtureOf({{"C3H8", 100.0}});
    const EOSResult r = PengRobinsonEOS::compute(propane, 300.0, 8.0 * kBar);
    const CubicRoots roots = PengRobinsonEOS::cubicRoots(r.A, r.B);
    ASSERT_EQ(roots.count, 3);
    std::vector<double> sorted(roots.roots.begin(), roots.roots.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[0], 0.0278882, 1e-6);
    EXPECT_NEAR(sorted[1], 0.0972278, 1e-6);
    EXPECT_NEAR(sorted[2], 0.8568219, 1e-6);
    EXPECT_NEAR(r.Z, 0.8568219, 1e-6);
}

TEST(PengRobinsonEOS, RootSelectionAndFloor) {
    const struct {
        const char* name;
        CubicRoots roots;
        double B;
        double Z;
    } cases[] = {
        {"largest above B", {{0.05, 0.3, 0.9}, 3}, 0.04, 0.9},
        {"none above B takes the largest", {{-0.2, 0.01, 0.02}, 3}, 0.5, 0.1},
        {"a root of 0.05 reads 0.1", {{0.05, 0.0, 0.0}, 1}, 0.01, 0.1},
        {"single root", {{0.42, 0.0, 0.0}, 1}, 0.1, 0.42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(PengRobinsonEOS::selectZ(c.roots, c.B), c.Z);
    }
}

// Propane at 30 °C by hand: Tc 369.83 K, pc 42.48 bar, ω 0.1523 give A/B = 8.012 above Ωa/Ωb = 5.877
// (below the critical temperature). Equal fugacities of the liquid and vapour roots put the vapour
// pressure at 10.80 bar (handbooks: 10.8 bar). At 10 bar the roots 0.0349 and 0.8211 have ln φ −0.107
// and −0.167: the vapour is stable; at 12 bar 0.0418 and 0.7768 have −0.282 and −0.203: the liquid
// is; at 20 bar the one root 0.0691 lies below Zc/Ωb·B = 0.1766: liquid beyond the vapour spinodal.
// Natural gas and carbon dioxide above their critical temperature are gases however dense.
TEST(PengRobinsonEOS, PhaseIsLiquidAboveTheVapourPressureBelowTheCriticalTemperature) {
    struct Case {
        const char* name;
        std::vector<model::GasFraction> gas;
        double temperatureK;
        double pressureBar;
        FluidPhase phase;
    };
    const std::vector<Case> cases{
        {"propane at 30 °C, 5 bar", testing::mixtureOf({{"C3H8", 100.0}}), 303.15, 5.0, FluidPhase::Gas},
        {"propane at 30 °C, 10.7 bar", testing::mixtureOf({{"C3H8", 100.0}}), 303.15, 10.7, FluidPhase::Gas},
        {"propane at 30 °C, 10.9 bar", testing::mixtureOf({{"C3H8", 100.0}}), 303.15, 10.9, FluidPhase::Liquid},
        {"propane at 30 °C, 20 bar", testing::mixtureOf({{"C3H8", 100.0}}), 303.15, 20.0, FluidPhase::Liquid},
        {"propane at 100 °C, 20 bar", testing::mixtureOf({{"C3H8", 100.0}}), 373.15, 20.0, FluidPhase::Gas},
        {"natural gas at 30 °C, 200 bar", testing::naturalGas(), 303.15, 200.0, FluidPhase::Gas},
        {"carbon dioxide at 48 °C, 110 bar", testing::mixtureOf({{"CO2", 100.0}}), 321.15, 110.0, FluidPhase::Gas},
        {"carbon dioxide at 20 °C, 60 bar", testing::mixtureOf({{"CO2", 100.0}}), 293.15, 60.0, FluidPhase::Liquid},
        {"hydrogen at 20 °C, 100 bar", testing::mixtureOf({{"H2", 100.0}}), 293.15, 100.0, FluidPhase::Gas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EOSResult state = PengRobinsonEOS::compute(c.gas, c.temperatureK, c.pressureBar * 1e5);
        ASSERT_TRUE(state.isValid);
        EXPECT_EQ(PengRobinsonEOS::phase(state.A, state.B), c.phase);
    }
}

TEST(PengRobinsonEOS, OutOfBandHeatCapacityRatioFallsBackToIdealRatio) {
    // CO2 at 300 K and 100 bar is liquid-like: Cp/Cv ≈ 3.9 (reference above),
    // beyond 2.5, so kReal is the ideal-gas ratio 37.1/(37.1 − 8.314).
    const EOSResult r = PengRobinsonEOS::compute(mixtureOf({{"CO2", 100.0}}), 300.0, 100.0 * kBar);
    ASSERT_TRUE(r.isValid);
    EXPECT_GT(r.CpReal / r.CvReal, 2.5);
    EXPECT_NEAR(r.kReal, 37.1 / (37.1 - 8.314), 1e-12);
}

TEST(PengRobinsonEOS, SpeedOfSoundInDenseStatesUsesTheRealGasRatio) {
    // Where kReal falls back to the ideal ratio (CO2 at 300 K, 100 bar), the speed
    // of sound still takes Cp/Cv of the equation of state: the reference state
    // above gives Cp/Cv = 150.5498 / 38.8365 and c = 381.545 m/s; with the ideal
    // ratio 1.288 it would be 381.545 · √(1.288 / 3.876) ≈ 220 m/s.
    const EOSResult r = PengRobinsonEOS::compute(mixtureOf({{"CO2", 100.0}}), 300.0, 100.0 * kBar);
    ASSERT_TRUE(r.isValid);
    EXPECT_NEAR(soundHeatCapacityRatio(r), 150.5498 / 38.8365, 0.002 * 150.5498 / 38.8365);
    EXPECT_NEAR(realGasSpeedOfSound(r, 300.0, 100.0 * kBar), 381.545, 0.002 * 381.545);
    // A state without usable heat capacities keeps kReal.
    EXPECT_EQ(soundHeatCapacityRatio(EOSResult{.kReal = 1.3, .CpReal = 30.0, .CvReal = 0.0}), 1.3);
}

TEST(PengRobinsonEOS, MixturePercentagesAreReadAsProportions) {
    const EOSResult a = PengRobinsonEOS::compute(mixtureOf({{"CH4", 60.0}, {"C2H6", 20.0}}), 300.0,
                                                 20.0 * kBar);
    const EOSResult b = PengRobinsonEOS::compute(mixtureOf({{"CH4", 75.0}, {"C2H6", 25.0}}), 300.0,
                                                 20.0 * kBar);
    EXPECT_NEAR(a.Z, b.Z, 1e-14);
    EXPECT_NEAR(a.MW, 0.75 * 16.043 + 0.25 * 30.07, 1e-12);
}

TEST(EquationsOfState, MixturesWithoutUsableCompositionGiveTheFailureState) {
    const struct {
        const char* name;
        std::vector<model::GasFraction> mixture;
        double T;
        double p;
    } cases[] = {
        {"empty", {}, 300.0, 10.0 * kBar},
        {"percentages sum to 0", mixtureOf({{"CH4", 0.0}}), 300.0, 10.0 * kBar},
        {"only unknown ids", mixtureOf({{"XYZ", 50.0}, {"co2", 50.0}}), 300.0, 10.0 * kBar},
        {"zero temperature", mixtureOf({{"CH4", 100.0}}), 0.0, 10.0 * kBar},
        {"NaN temperature", mixtureOf({{"CH4", 100.0}}), std::nan(""), 10.0 * kBar},
        {"negative pressure", mixtureOf({{"CH4", 100.0}}), 300.0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const EOSResult& r : {PengRobinsonEOS::compute(c.mixture, c.T, c.p),
                                   AGA8EOS::compute(c.mixture, c.T, c.p)}) {
            EXPECT_FALSE(r.isValid);
            EXPECT_FALSE(r.note.empty());
            EXPECT_EQ(r.Z, 1.0);
            EXPECT_EQ(r.MW, 44.0);
            EXPECT_EQ(r.kReal, 1.297);
            EXPECT_EQ(r.Cp0, 37.0);
            EXPECT_EQ(r.CvReal, 28.5);
            EXPECT_EQ(r.aMix, 0.0);
            EXPECT_EQ(r.d2AdT, 0.0);
            EXPECT_TRUE(std::isfinite(r.rho));
        }
    }
}

TEST(EquationsOfState, FailureStateDensityUsesItsOwnMolarMass) {
    // Ideal CO2 placeholder: rho = p·44/(8314·T) = 1e6·44/(8314·300) = 17.641 kg/m³.
    const EOSResult r = PengRobinsonEOS::compute({}, 300.0, 10.0 * kBar);
    EXPECT_NEAR(r.rho, 17.6409, 1e-4);
    EXPECT_EQ(AGA8EOS::compute({}, 300.0, 10.0 * kBar), r);
}

TEST(AGA8EOS, CompressibilityFollowsTheVirialCorrelation) {
    // Worked by hand (calculator) from Z = 1 + Pr(B0 + ωB1)/Tr + Pr²C/Tr².
    const struct {
        const char* name;
        std::vector<model::GasFraction> mixture;
        double T;
        double p;
        double Z;
    } cases[] = {
        {"N2 300 K 1 bar", mixtureOf({{"N2", 100.0}}), 300.0, 1.0 * kBar, 0.99978451},
        {"CH4 300 K 10 bar", mixtureOf({{"CH4", 100.0}}), 300.0, 10.0 * kBar, 0.98358803},
        // Pseudo-critical mixing of 0.75 CH4 + 0.25 C2H6: Tpc 219.25 K, Ppc 46.6725 bar.
        {"60/20 CH4-C2H6 300 K 20 bar", mixtureOf({{"CH4", 60.0}, {"C2H6", 20.0}}), 300.0,
         20.0 * kBar, 0.94719671},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EOSResult r = AGA8EOS::compute(c.mixture, c.T, c.p);
        ASSERT_TRUE(r.isValid);
        EXPECT_TRUE(r.note.empty());
        EXPECT_NEAR(r.Z, c.Z, 1e-7);
        EXPECT_NEAR(r.rho, c.p * r.MW / (r.Z * 8314.0 * c.T), 1e-9 * r.rho);
        // Mixture parameters come from Peng-Robinson at the same point.
        const EOSResult pr = PengRobinsonEOS::compute(c.mixture, c.T, c.p);
        EXPECT_EQ(r.aMix, pr.aMix);
        EXPECT_EQ(r.bMix, pr.bMix);
        EXPECT_EQ(r.d2AdT, pr.d2AdT);
    }
}

TEST(AGA8EOS, ReducedTemperatureBelowHalfIsClampedOnlyInB1AndC) {
    // n-heptane at Tr = 0.4, Pr = 0.01 (216.08 K, 27400 Pa), worked by hand:
    // B0 with Tr 0.4 = −1.745170, B1 and C with 0.5 = −3.022218 and −0.2752,
    // Z = 1 + 0.01(−1.745170 + 0.3495·(−3.022218))/0.4 + 1e-4·(−0.2752)/0.16 = 0.929792.
    const VirialCompressibility v = AGA8EOS::virialZ(0.4, 0.01, 0.3495);
    EXPECT_NEAR(v.B0, -1.7451695, 1e-6);
    EXPECT_NEAR(v.B1, -3.0222179, 1e-6);
    EXPECT_NEAR(v.C, -0.2752, 1e-12);
    EXPECT_NEAR(v.Z, 0.9297921, 1e-6);
    const EOSResult r = AGA8EOS::compute(mixtureOf({{"nC7", 100.0}}), 0.4 * 540.2, 27400.0);
    ASSERT_TRUE(r.isValid);
    EXPECT_NEAR(r.Z, 0.9297921, 1e-6);
}

TEST(AGA8EOS, DenseStateBeyondTheVirialRangeReportsPengRobinsonWithNote) {
    // n-heptane at 300 K, 10 bar: the virial Z is −0.176 (hand calculation), far
    // below the 0.1 floor.
    const auto heptane = mixtureOf({{"nC7", 100.0}});
    EXPECT_LT(AGA8EOS::virialZ(300.0 / 540.2, 10.0 * kBar / 2740000.0, 0.3495).Z, 0.1);
    const EOSResult r = AGA8EOS::compute(heptane, 300.0, 10.0 * kBar);
    EOSResult pr = PengRobinsonEOS::compute(heptane, 300.0, 10.0 * kBar);
    EXPECT_TRUE(r.isValid);
    EXPECT_EQ(r.note, kVirialOutOfRangeNote);
    pr.note = kVirialOutOfRangeNote;
    EXPECT_EQ(r, pr);
}

TEST(EOSFactory, DispatchesOnTheModel) {
    const auto gas = naturalGas();
    EXPECT_EQ(EOSFactory::compute(model::EOSModel::Aga8, gas, 300.0, 20.0 * kBar),
              AGA8EOS::compute(gas, 300.0, 20.0 * kBar));
    EXPECT_EQ(EOSFactory::compute(model::EOSModel::PengRobinson, gas, 300.0, 20.0 * kBar),
              PengRobinsonEOS::compute(gas, 300.0, 20.0 * kBar));
    EXPECT_NE(AGA8EOS::compute(gas, 300.0, 20.0 * kBar).Z,
              PengRobinsonEOS::compute(gas, 300.0, 20.0 * kBar).Z);
}

TEST(EquationsOfState, EveryPureComponentGivesFiniteStatesOrInvalid) {
    const double temperatures[] = {250.0, 300.0, 350.0, 400.0, 450.0};
    const double pressuresBar[] = {1.0, 10.0, 50.0, 100.0, 200.0, 300.0};
    for (const GasComponent& component : GasDatabase::all()) {
        const auto pure = mixtureOf({{component.id.c_str(), 100.0}});
        for (const double T : temperatures) {
            for (const double pBar : pressuresBar) {
                for (const bool aga : {false, true}) {
                    const EOSResult r = aga ? AGA8EOS::compute(pure, T, pBar * kBar)
                                            : PengRobinsonEOS::compute(pure, T, pBar * kBar);
                    if (!r.isValid) continue;
                    SCOPED_TRACE(util::sprintf("%s %s %.0f K %.0f bar", component.id,
                                               aga ? "AGA-8" : "PR", T, pBar));
                    for (const double v : {r.Z, r.rho, r.MW, r.kReal, r.Cp0, r.CpReal, r.CvReal,
                                           r.aMix, r.bMix, r.A, r.B, r.dAdT, r.d2AdT}) {
                        ASSERT_TRUE(std::isfinite(v));
                    }
                    EXPECT_GE(r.Z, 0.1);
                    EXPECT_GT(r.rho, 0.0);
                    EXPECT_GT(r.kReal, 1.0);
                    EXPECT_GE(r.CpReal, r.CvReal);
                }
            }
        }
    }
}

}  // namespace
}  // namespace hlm::physics
