#include "core/physics/EulerPulsationSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hlm::physics {
namespace {

constexpr double kGamma = 1.4;
constexpr double kP0 = 1e5;
// Air-like gas with c = √(γ p0/ρ0) = 340 m/s exactly.
constexpr double kRho340 = kGamma * kP0 / (340.0 * 340.0);

void expectNeutral(const EulerPipeSolution& s, double p0Pa) {
    EXPECT_EQ(s.pulsationFactor, 1.0);
    EXPECT_EQ(s.amplitudeBar, 0.0);
    EXPECT_EQ(s.profileBar, std::vector<double>(50, 0.0));
    EXPECT_EQ(s.timeSeriesBar, std::vector<double>(50, p0Pa / 1e5));
}

TEST(EulerPulsationSolver, InvalidInputsGiveTheNeutralResult) {
    const struct {
        const char* name;
        double pipe;
        std::optional<PipeSegment> bottle;
        double p0;
        double rho0;
        double gamma;
        double rpm;
    } cases[] = {
        {"pipe of 5 mm", 0.005, std::nullopt, kP0, kRho340, kGamma, 1500.0},
        {"zero speed", 3.0, std::nullopt, kP0, kRho340, kGamma, 0.0},
        {"zero density", 3.0, std::nullopt, kP0, 0.0, kGamma, 1500.0},
        {"gamma of 1", 3.0, std::nullopt, kP0, kRho340, 1.0, 1500.0},
        {"NaN pressure", 3.0, std::nullopt, std::nan(""), kRho340, kGamma, 1500.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EulerPipeSolution s = EulerPulsationSolver::solve(c.pipe, c.bottle, true, c.p0,
                                                                c.rho0, c.gamma, c.rpm, 0.1, 0.25);
        if (std::isfinite(c.p0)) {
            expectNeutral(s, c.p0);
        } else {
            EXPECT_EQ(s.pulsationFactor, 1.0);
            EXPECT_EQ(s.timeSeriesBar, std::vector<double>(50, 0.0));
        }
    }
    // A bottle lengthens a too-short pipe into a valid duct.
    const EulerPipeSolution withBottle = EulerPulsationSolver::solve(
        0.005, PipeSegment{.length = 1.0, .diameter = 0.3, .name = "b"}, true, kP0, kRho340,
        kGamma, 1500.0, 0.1, 0.25);
    EXPECT_GT(withBottle.stepsPerRevolution, 0);
}

TEST(EulerPulsationSolver, RecordsOneRevolutionOfNSteps) {
    // Worked by hand: dx = 3/49 m, dt = 0.4·dx/(340 + 0.001) = 7.2029e-5 s,
    // one revolution at 1500 rpm = 0.04 s -> N = trunc(555.3) = 555.
    const EulerPipeSolution s = EulerPulsationSolver::solve(3.0, std::nullopt, true, kP0, kRho340,
                                                            kGamma, 1500.0, 0.1, 0.25);
    EXPECT_EQ(s.stepsPerRevolution, 555);
    EXPECT_EQ(s.timeSeriesBar.size(), 555u);
    EXPECT_EQ(s.profileBar.size(), 50u);
    EXPECT_FALSE(s.stepBoundApplied);

    // A 50 m duct at 3000 rpm needs only 16 steps a revolution: raised to 100.
    const EulerPipeSolution coarse = EulerPulsationSolver::solve(
        50.0, std::nullopt, true, kP0, kRho340, kGamma, 3000.0, 0.1, 0.25);
    EXPECT_EQ(coarse.timeSeriesBar.size(), 100u);
}

TEST(EulerPulsationSolver, QuietLineStaysAtStaticPressure) {
    const EulerPipeSolution s = EulerPulsationSolver::solve(3.0, std::nullopt, true, kP0, kRho340,
                                                            kGamma, 1500.0, 0.0, 0.25);
    EXPECT_NEAR(s.pulsationFactor, 1.0, 1e-12);
    EXPECT_NEAR(s.amplitudeBar, 0.0, 1e-12);
    for (const double p : s.profileBar) EXPECT_NEAR(p, 0.0, 1e-12);
    for (const double p : s.timeSeriesBar) EXPECT_NEAR(p, 1.0, 1e-12);
}

TEST(EulerPulsationSolver, SmallDrivesBehaveAsLinearAcoustics) {
    // At these amplitudes (≈ 1 % of p0) the response is linear: doubling the
    // stroke doubles the amplitude, the two sides mirror each other about p0,
    // and the mean stays at p0.
    const auto run = [](double stroke, bool suction) {
        return EulerPulsationSolver::solve(3.0, std::nullopt, suction, kP0, kRho340, kGamma, 600.0,
                                           stroke, 0.0);
    };
    const EulerPipeSolution small = run(0.05, true);
    const EulerPipeSolution large = run(0.10, true);
    const EulerPipeSolution discharge = run(0.10, false);
    ASSERT_GT(small.amplitudeBar, 0.0);
    EXPECT_NEAR(large.amplitudeBar / small.amplitudeBar, 2.0, 0.02);
    EXPECT_NEAR(discharge.amplitudeBar, large.amplitudeBar, 0.01 * large.amplitudeBar);
    ASSERT_EQ(discharge.timeSeriesBar.size(), large.timeSeriesBar.size());
    for (std::size_t i = 0; i < large.timeSeriesBar.size(); i += 97) {
        EXPECT_NEAR(large.timeSeriesBar[i] - 1.0, -(discharge.timeSeriesBar[i] - 1.0),
                    0.02 * large.amplitudeBar);
    }
    const double mean = std::accumulate(large.timeSeriesBar.begin(), large.timeSeriesBar.end(), 0.0)
                        / static_cast<double>(large.timeSeriesBar.size());
    EXPECT_NEAR(mean, 1.0, 0.05 * large.amplitudeBar);
    EXPECT_NEAR(large.pulsationFactor,
                *std::max_element(large.timeSeriesBar.begin(), large.timeSeriesBar.end()) / mean,
                1e-12);
}

TEST(EulerPulsationSolver, RodRatioAddsHalfItsValueAsSecondHarmonicOfThePistonSpeed) {
    // The piston speed is A·(sin θ + λ/2·sin 2θ). In the linear range the far-end amplitude
    // follows the peak of that waveform, so λ = 0.5 raises it by max(sin θ + 0.25 sin 2θ):
    // at cos θ = (√3 − 1)/2 this is 0.9306049 × (1 + 0.5 × 0.3660254) = 1.1009174 (by hand).
    // With λ in place of λ/2 it would be 1.2990381. Tolerance 0.5 %: the numerical
    // scheme keeps the ratio to about 0.02 % at this grid.
    const auto amplitude = [](double rodRatio) {
        return EulerPulsationSolver::solve(3.0, std::nullopt, true, kP0, kRho340, kGamma, 600.0, 0.05, rodRatio)
            .amplitudeBar;
    };
    const double plain = amplitude(0.0);
    ASSERT_GT(plain, 0.0);
    EXPECT_NEAR(amplitude(0.5) / plain, 1.1009174, 0.005 * 1.1009174);
}

TEST(EulerPulsationSolver, ShortHydrogenDuctAtLowSpeedIsBoundedAndSaysSo) {
    // Hydrogen at 300 K, 10 bar: ρ = 1e6·2.016/(8314·300) = 0.8083 kg/m³,
    // c ≈ 1318 m/s; a 0.5 m duct at 100 rpm would need about 190 000 steps per
    // revolution, three revolutions far above the bound.
    const double rhoH2 = 1e6 * 2.016 / (8314.0 * 300.0);
    const EulerPulsationResult r =
        EulerPulsationSolver::solvePipe(0.5, 1e6, rhoH2, 1.405, 100.0, 0.1, 0.25, true);
    EXPECT_EQ(r.timeSeriesP.size(), static_cast<std::size_t>(kMaxPulsationTimeSteps / 3));
    EXPECT_EQ(r.networkDescription, "Suction pipe (suction run limited to 200000 time steps)");
    EXPECT_TRUE(std::isfinite(r.pulsationFactor));
    EXPECT_GE(r.pulsationFactor, 1.0);
    EXPECT_TRUE(std::all_of(r.timeSeriesP.begin(), r.timeSeriesP.end(),
                            [](double p) { return std::isfinite(p) && p > 0.0; }));
}

TEST(EulerPulsationSolver, ResonancesOfTheSuctionSystem) {
    // Given edge case: 3 m at 340 m/s -> k·340/6 Hz.
    const PulsationNetwork net = PulsationNetwork::makeDefault(3.0, 0.1, 0.0, 0.0);
    const EulerPulsationResult r =
        EulerPulsationSolver::analyze(net, 1.0, 3.0, kGamma, kRho340, 1500.0, 0.1, 0.25);
    EXPECT_NEAR(r.speedOfSound, 340.0, 1e-9);
    const double expected[] = {56.67, 113.33, 170.0, 226.67, 283.33};
    ASSERT_EQ(r.resonantFrequencies.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(r.resonantFrequencies[k], expected[k], 0.005);

    // A bottle adds its length; a 0.05 m system is taken as 0.1 m.
    EXPECT_NEAR(EulerPulsationSolver::resonantFrequencies(340.0, 0.05)[0], 1700.0, 1e-9);
    const PulsationNetwork bottled = PulsationNetwork::makeDefault(3.0, 0.1, 1.0, 0.0);
    const EulerPulsationResult rb =
        EulerPulsationSolver::analyze(bottled, 1.0, 3.0, kGamma, kRho340, 1500.0, 0.1, 0.25);
    EXPECT_NEAR(rb.resonantFrequencies[0], 340.0 / 8.0, 1e-9);
}

TEST(EulerPulsationSolver, RatesHarmonicsByTwelvePercentSeparation) {
    // Given edge case: 1500 rpm against 40..200 Hz, only 75 Hz (5/80 from 80 Hz) is High.
    const double resonances[] = {40.0, 80.0, 120.0, 160.0, 200.0};
    const auto risks = EulerPulsationSolver::rateHarmonics(1500.0, resonances);
    ASSERT_EQ(risks.size(), 4u);
    const HarmonicRisk expected[] = {
        {.n = 1, .f = 25.0, .risk = "OK"},
        {.n = 2, .f = 50.0, .risk = "OK"},
        {.n = 3, .f = 75.0, .risk = "High"},
        {.n = 4, .f = 100.0, .risk = "OK"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].n);
        EXPECT_EQ(risks[i], expected[i]);
    }
    // Resonances of 1 Hz or less are compared in absolute hertz: 0.6 Hz is 0.1 Hz
    // (but 20 %) from 0.5 Hz and rates High; 0.65 Hz is 0.15 Hz away and rates OK.
    // At the limit: 88 Hz is exactly 12 % from 100 Hz and rates OK; 88.1 Hz (11.9 %) rates High.
    const double hundred[] = {100.0};
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(5280.0, hundred)[0].risk, "OK");
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(5286.0, hundred)[0].risk, "High");
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(6720.0, hundred)[0].risk, "OK");    // 112 Hz, 12 % above
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(6714.0, hundred)[0].risk, "High");  // 111.9 Hz
    const double slow[] = {0.5};
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(36.0, slow)[0].risk, "High");
    EXPECT_EQ(EulerPulsationSolver::rateHarmonics(39.0, slow)[0].risk, "OK");
}

TEST(EulerPulsationSolver, DescribesTheNetworkInOrder) {
    const struct {
        const char* name;
        PulsationNetwork network;
        const char* description;
    } cases[] = {
        {"both bottles", PulsationNetwork::makeDefault(3.0, 0.1, 1.0, 1.0),
         "Suction pipe + Suction bottle + Discharge pipe + Discharge bottle"},
        {"suction bottle only", PulsationNetwork::makeDefault(3.0, 0.1, 1.0, 0.0),
         "Suction pipe + Suction bottle + Discharge pipe"},
        {"no bottles", PulsationNetwork::makeDefault(3.0, 0.1, 0.0, 0.0),
         "Suction pipe + Discharge pipe"},
        {"empty name left out",
         PulsationNetwork{.suctionPipe = {.length = 3.0, .diameter = 0.1, .name = ""},
                          .dischargePipe = {.length = 2.4, .diameter = 0.1, .name = "D"},
                          .suctionBottle = std::nullopt,
                          .dischargeBottle = std::nullopt},
         "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EulerPulsationResult r =
            EulerPulsationSolver::analyze(c.network, 1.0, 3.0, kGamma, kRho340, 600.0, 0.1, 0.25);
        EXPECT_EQ(r.networkDescription, c.description);
    }
}

TEST(PulsationNetwork, DefaultNetworkScalesDischargePipeAndBottles) {
    const PulsationNetwork n = PulsationNetwork::makeDefault(5.0, 0.2, 1.5, 0.0);
    EXPECT_EQ(n.suctionPipe, (PipeSegment{.length = 5.0, .diameter = 0.2, .name = "Suction pipe"}));
    EXPECT_EQ(n.dischargePipe,
              (PipeSegment{.length = 4.0, .diameter = 0.2, .name = "Discharge pipe"}));
    ASSERT_TRUE(n.suctionBottle.has_value());
    EXPECT_EQ(*n.suctionBottle,
              (PipeSegment{.length = 1.5, .diameter = 0.5, .name = "Suction bottle"}));
    EXPECT_FALSE(n.dischargeBottle.has_value());
}

TEST(EulerPulsationSolver, AnalyzeRunsDischargeAtScaledDensity) {
    // The discharge run equals a direct run at p_d and ρ_s·p_d/p_s.
    const PulsationNetwork net = PulsationNetwork::makeDefault(4.0, 0.1, 0.0, 0.0);
    const EulerPulsationResult r =
        EulerPulsationSolver::analyze(net, 2.0, 6.0, 1.3, 2.5, 900.0, 0.15, 0.2);
    const EulerPipeSolution dis = EulerPulsationSolver::solve(3.2, std::nullopt, false, 6e5, 7.5,
                                                              1.3, 900.0, 0.15, 0.2);
    EXPECT_EQ(r.pulsationFactorDis, dis.pulsationFactor);
    EXPECT_EQ(r.timeSeriesPDis, dis.timeSeriesBar);
    EXPECT_EQ(r.amplitudeVsPosition.size(), 50u);
    EXPECT_GT(r.pulsationFactor, 1.0);
}

}  // namespace
}  // namespace hlm::physics
