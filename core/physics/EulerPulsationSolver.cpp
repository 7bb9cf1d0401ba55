/*
 * Estimates how strongly the gas pulsates in a compressor's suction and discharge lines by
 * stepping a duct of 50 nodes through time, with the piston at node 0. A run starts from uniform
 * gas at rest, takes three equal blocks of MacCormack steps and condenses the far-node pressures
 * of the last block into a factor, an amplitude and a time series. One entry point wraps a single
 * bare pipe; the other runs both lines in parallel, then derives suction resonances from the speed
 * of sound and rates the running-speed harmonics against them. Unusable input gives a neutral
 * result instead of an error.
 */
#include "core/physics/EulerPulsationSolver.h"

#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <tbb/parallel_invoke.h>

namespace hlm::physics {

namespace {

constexpr std::size_t kNodes = kPulsationNodeCount;
constexpr std::size_t kLast = kNodes - 1;
// Node arrays end on a whole number of four-lane vectors; the nodes past the
// last are carried along and never read.
constexpr std::size_t kLanes = 4;
// Rounds up to the next multiple of four: (50 + 3) / 4 * 4 = 52, so two spare nodes follow node
// 49. The flux loop covers all 52, while the differences and end conditions stop at kLast.
constexpr std::size_t kStoredNodes = (kNodes + kLanes - 1) / kLanes * kLanes;

using NodeArray = std::array<double, kStoredNodes>;

struct Grid {
    NodeArray rho{};
    NodeArray rhoU{};
    NodeArray E{};
};

struct Fluxes {
    NodeArray F{};  // momentum flux ρu² + p
    NodeArray G{};  // energy flux u(E + p)
};

// Takes the kinetic part off the total energy and multiplies the rest by γ − 1. With rho = 1.2,
// rhoU = 12, E = 250000 and γ = 1.4, u is 10 m/s, the kinetic part 60 J/m³ and p = 0.4 * 249940 =
// 99976 Pa. The density floor prevents a division by zero, and because NaN > 0 is false, a NaN
// state also reports 0.
double pressureAt(double rho, double rhoU, double E, double gamma) {
    const double u = rhoU / std::max(rho, 1e-9);
    const double p = (gamma - 1.0) * (E - 0.5 * rho * u * u);
    return p > 0.0 ? p : 0.0;
}

// The grid and the fluxes never overlap: saying so lets the node loop run on
// vector registers, node by node with the same arithmetic. Inlined into each
// build of the step below.
[[gnu::always_inline]] inline void computeFluxes(const Grid& __restrict g, double gamma, Fluxes& __restrict out) {
    for (std::size_t i = 0; i < kStoredNodes; ++i) {
        const double u = g.rhoU[i] / std::max(g.rho[i], 1e-9);
        const double p = pressureAt(g.rho[i], g.rhoU[i], g.E[i], gamma);
        out.F[i] = g.rhoU[i] * u + p;
        out.G[i] = u * (g.E[i] + p);
    }
}

// ThreadSanitizer's runtime is not up yet when the loader picks a clone (the
// program dies before main), so a build under it keeps the baseline alone.
#if defined(__SANITIZE_THREAD__)
#define VECTOR_CLONES
#else
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

//! Scratch of one MacCormack step: the predicted grid and both sets of fluxes.
struct StepWork {
    Grid predicted;
    Fluxes fluxes;
    Fluxes predictedFluxes;
};

//! One MacCormack step of the grid, the piston moving the gas at node 0 at ub [m/s].
//! Built twice, and the processor's own picked at load: on 256-bit registers
//! where it has AVX2, else on 128-bit ones. Neither fuses a multiply and an add,
//! so both give the same bits.
VECTOR_CLONES
void maccormackStep(Grid& __restrict g, double gamma, double lambda, double ub, StepWork& __restrict work) {
    Grid& predicted = work.predicted;
    Fluxes& fluxes = work.fluxes;
    Fluxes& predictedFluxes = work.predictedFluxes;
    g.rhoU[0] = ub * g.rho[0];

    // Predictor: forward differences.
    computeFluxes(g, gamma, fluxes);
    predicted.rho[0] = g.rho[0];
    predicted.rhoU[0] = g.rhoU[0];
    predicted.E[0] = g.E[0];
    // Each node looks one node ahead, so the loop must end before kLast. The floors on density and
    // energy keep both positive when a steep gradient would drive them below zero.
    for (std::size_t i = 1; i < kLast; ++i) {
        predicted.rho[i] = std::max(g.rho[i] - lambda * (g.rhoU[i + 1] - g.rhoU[i]), 1e-6);
        predicted.rhoU[i] = g.rhoU[i] - lambda * (fluxes.F[i + 1] - fluxes.F[i]);
        predicted.E[i] = std::max(g.E[i] - lambda * (fluxes.G[i + 1] - fluxes.G[i]), 0.001);
    }
    // Must follow the loop, because the far end copies the neighbour just predicted.
    predicted.rho[kLast] = predicted.rho[kLast - 1];
    predicted.rhoU[kLast] = predicted.rhoU[kLast - 1];
    predicted.E[kLast] = predicted.E[kLast - 1];
    // The forward differences start at node 1 and never look at node 0. The piston therefore acts
    // on the interior through this predicted momentum, which the corrector reads at i = 1 directly
    // and through both fluxes.
    predicted.rhoU[0] = ub * predicted.rho[0];

    // Corrector: backward differences of the predicted fluxes.
    computeFluxes(predicted, gamma, predictedFluxes);
    // Averages the old value with the predicted one advanced by a backward difference. The forward
    // and backward differences together give second-order accuracy, so the two directions must
    // stay opposite. The loop reads g only at node i and takes its neighbours from the predicted
    // grid, which is why g can be overwritten in place.
    for (std::size_t i = 1; i < kLast; ++i) {
        const double rhoNew = 0.5 * (g.rho[i] + predicted.rho[i]
                                     - lambda * (predicted.rhoU[i] - predicted.rhoU[i - 1]));
        const double rhoUNew = 0.5 * (g.rhoU[i] + predicted.rhoU[i]
                                      - lambda * (predictedFluxes.F[i] - predictedFluxes.F[i - 1]));
        const double ENew = 0.5 * (g.E[i] + predicted.E[i]
                                   - lambda * (predictedFluxes.G[i] - predictedFluxes.G[i - 1]));
        g.rho[i] = std::max(rhoNew, 1e-6);
        g.rhoU[i] = rhoUNew;
        g.E[i] = std::max(ENew, 0.001);
    }

    // Zero-gradient far end; the piston sets the momentum at the driven end,
    // whose density and energy stay at their initial values.
    g.rho[kLast] = g.rho[kLast - 1];
    g.rhoU[kLast] = g.rhoU[kLast - 1];
    g.E[kLast] = g.E[kLast - 1];
    g.rhoU[0] = ub * g.rho[0];
}

// Reports a line without pulsation: factor 1 and amplitude 0 from the defaults, a flat profile and
// a constant pressure of p0, or 0 if p0 is not finite. The time series then has 50 samples rather
// than one per step, and stepsPerRevolution stays 0.
EulerPipeSolution neutralSolution(double p0Pa) {
    EulerPipeSolution s;
    s.profileBar.assign(kNodes, 0.0);
    s.timeSeriesBar.assign(kNodes, std::isfinite(p0Pa) ? p0Pa / util::kPaPerBar : 0.0);
    return s;
}

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

EulerPipeSolution EulerPulsationSolver::solve(double pipeLengthM,
                                              const std::optional<PipeSegment>& bottle,
                                              bool suctionSide, double p0Pa, double rho0,
                                              double gamma, double rpm, double strokeM,
                                              double crankRodRatio) {
    // The bottle only lengthens the duct; no change of cross-section enters the equations.
    const double L = bottle ? pipeLengthM + bottle->length : pipeLengthM;
    // These checks come before any arithmetic, since dx, c and the initial energy divide by or
    // take roots of the values tested here. Stroke and crank-rod ratio need only be finite; a zero
    // stroke simply leaves the piston still.
    if (!allFinite({L, p0Pa, rho0, gamma, rpm, strokeM, crankRodRatio}) || !(L > 0.01)
        || !(rpm > 0.0) || !(rho0 > 0.0) || !(p0Pa > 0.0) || !(gamma > 1.0)) {
        return neutralSolution(p0Pa);
    }

    const double dx = L / static_cast<double>(kLast);
    const double c = std::sqrt(gamma * p0Pa / std::max(rho0, 0.001));
    // The step is set once, from the speed of sound in the initial gas. Flow velocity and heating
    // are not part of it, so the distance between 0.4 and the explicit scheme's limit of 1 has to
    // cover them. For L = 2.45 m and c = 350 m/s, dx is 0.05 m and dt about 57 µs, which makes
    // about 700 steps per revolution at 1500 rev/min.
    const double dt = 0.4 * dx / (c + 0.001);
    const double revolutionS = 1.0 / std::max(rpm / 60.0, 0.001);

    // Steps per revolution; three revolutions are run. A very fast sound speed
    // in a very short duct would need millions of steps: cap the whole run.
    constexpr std::int64_t maxPerRevolution = kMaxPulsationTimeSteps / 3;
    std::int64_t N = util::truncToInt<std::int64_t>(revolutionS / dt, maxPerRevolution + 1);
    // At least 100 samples are recorded, even where a long duct and a high speed would give fewer.
    // dt is not changed to match, so the recorded window is then longer than one revolution.
    N = std::max<std::int64_t>(N, 100);
    EulerPipeSolution s;
    if (N > maxPerRevolution) {
        // The limit is 200000 / 3 = 66666 steps per block, 199998 in all. dt stays as it is, since
        // enlarging it would break the Courant condition, so a limited run covers a shorter time.
        N = maxPerRevolution;
        s.stepBoundApplied = true;
    }
    s.stepsPerRevolution = N;

    Grid g;
    g.rho.fill(rho0);
    g.rhoU.fill(0.0);
    // Gas at rest has no kinetic energy, so p0 / (γ − 1) is the whole energy and pressureAt gives
    // p0 back.
    g.E.fill(p0Pa / std::max(gamma - 1.0, 0.001));

    const double lambda = dt / dx;
    const double omega = 2.0 * std::numbers::pi * rpm / 60.0;
    // Half the stroke times omega, the crank-pin speed: 0.08 m at 1500 rev/min gives 0.08 * π * 25
    // = 6.28 m/s.
    const double pistonAmplitude = strokeM * std::numbers::pi * rpm / 60.0;
    const double side = suctionSide ? 1.0 : -1.0;

    // Kept outside the loop so its arrays are not cleared at every step; each step rewrites nodes
    // 0 to 49 before reading them.
    StepWork work;
    s.timeSeriesBar.reserve(static_cast<std::size_t>(N));

    const std::int64_t totalSteps = 3 * N;
    for (std::int64_t n = 0; n < totalSteps; ++n) {
        const double t = static_cast<double>(n) * dt;
        // Slider-crank velocity to first order in the crank-rod ratio. It is zero at t = 0, so the
        // piston starts without a jump in the gas at rest.
        const double up = pistonAmplitude
                          * (std::sin(omega * t) + crankRodRatio / 2.0 * std::sin(2.0 * omega * t));
        const double ub = side * up;

        maccormackStep(g, gamma, lambda, ub, work);

        // The first two blocks let the start from rest settle. Each sample is taken after its
        // step, giving exactly N samples, so the mean below never divides by zero.
        if (n >= 2 * N) {
            const double p = pressureAt(g.rho[kLast], g.rhoU[kLast], g.E[kLast], gamma);
            s.timeSeriesBar.push_back(p > 0.0 ? p / util::kPaPerBar : 0.0);
        }
    }

    double sum = 0.0;
    double maxP = -INFINITY;
    double minP = INFINITY;
    for (const double p : s.timeSeriesBar) {
        sum += p;
        maxP = std::max(maxP, p);
        minP = std::min(minP, p);
    }
    const double mean = sum / static_cast<double>(s.timeSeriesBar.size());
    // With a maximum of 10.5, a minimum of 9.5 and a mean of 10 bar, the factor is 1.05 and the
    // amplitude 0.5 bar. If all samples are 0, the floors give a factor of 1.
    s.pulsationFactor = std::max(maxP / std::max(mean, 0.001), 1.0);
    s.amplitudeBar = (maxP - minP) / 2.0;

    s.profileBar.resize(kNodes);
    for (std::size_t i = 0; i < kNodes; ++i) {
        const double p = pressureAt(g.rho[i], g.rhoU[i], g.E[i], gamma);
        // A snapshot after the last step, not an average over the revolution. It cannot fall below
        // −p0, because the pressure is held at zero or above.
        s.profileBar[i] = std::max(p, 0.0) / util::kPaPerBar - p0Pa / util::kPaPerBar;
    }
    return s;
}

std::vector<double> EulerPulsationSolver::resonantFrequencies(double speedOfSoundMs,
                                                              double ductLengthM) {
    const double Ls = std::max(ductLengthM, 0.1);
    std::vector<double> out;
    out.reserve(5);
    // For 340 m/s and 3.4 m the series is 50, 100, 150, 200 and 250 Hz.
    for (int k = 1; k <= 5; ++k) out.push_back(k * speedOfSoundMs / (2.0 * Ls));
    return out;
}

std::vector<HarmonicRisk> EulerPulsationSolver::rateHarmonics(double rpm,
                                                              std::span<const double> resonancesHz) {
    std::vector<HarmonicRisk> out;
    out.reserve(4);
    for (int n = 1; n <= 4; ++n) {
        const double fn = n * rpm / 60.0;
        bool high = false;
        for (const double fr : resonancesHz) {
            // The distance is taken relative to the resonance, not the harmonic: one at 50 Hz
            // claims harmonics between 44 and 56 Hz, both limits excluded. Resonances of 1 Hz or
            // less use the plain difference, which also avoids dividing by zero when the speed of
            // sound is 0.
            const double separation = fr > 1.0 ? std::abs(fr - fn) / fr : std::abs(fr - fn);
            if (separation < 0.12) high = true;
        }
        out.push_back({.n = n, .f = fn, .risk = high ? "High" : "OK"});
    }
    return out;
}

namespace {

// The leading space lets callers append the note directly to a description; it is empty when
// neither run was limited.
std::string boundNote(bool suction, bool discharge) {
    if (!suction && !discharge) return {};
    const char* which = suction && discharge ? "suction and discharge runs"
                        : suction            ? "suction run"
                                             : "discharge run";
    return util::sprintf(" (%s limited to %d time steps)", which, kMaxPulsationTimeSteps);
}

}  // namespace

EulerPulsationResult EulerPulsationSolver::solvePipe(double pipeLengthM, double pressurePa,
                                                     double densityKgM3, double gamma, double rpm,
                                                     double strokeM, double crankRodRatio,
                                                     bool suctionSide) {
    EulerPipeSolution run = solve(pipeLengthM, std::nullopt, suctionSide, pressurePa, densityKgM3,
                                  gamma, rpm, strokeM, crankRodRatio);
    EulerPulsationResult r;
    r.pulsationFactor = run.pulsationFactor;
    r.pressureAmplitude = run.amplitudeBar;
    // Computed from the inputs, not the run, so it can be filled in even when the run was neutral.
    const double c2 = gamma * pressurePa / std::max(densityKgM3, 0.001);
    r.speedOfSound = std::isfinite(c2) ? std::sqrt(std::max(c2, 0.0)) : 0.0;
    r.amplitudeVsPosition = std::move(run.profileBar);
    r.timeSeriesP = std::move(run.timeSeriesBar);
    r.networkDescription = std::string(suctionSide ? "Suction pipe" : "Discharge pipe")
                           + boundNote(suctionSide && run.stepBoundApplied,
                                       !suctionSide && run.stepBoundApplied);
    return r;
}

EulerPulsationResult EulerPulsationSolver::analyze(const PulsationNetwork& network,
                                                   double suctionPressureBar,
                                                   double dischargePressureBar, double gamma,
                                                   double suctionDensityKgM3, double rpm,
                                                   double strokeM, double crankRodRatio) {
    EulerPulsationResult r;
    const double c2 = gamma * suctionPressureBar * util::kPaPerBar / std::max(suctionDensityKgM3, 0.001);
    r.speedOfSound = std::isfinite(c2) ? std::sqrt(std::max(c2, 0.0)) : 0.0;

    // The two lines do not interact: they run side by side.
    const double dischargeDensity =
        std::max(dischargePressureBar / suctionPressureBar * suctionDensityKgM3, 0.001);
    EulerPipeSolution suction;
    EulerPipeSolution discharge;
    // Returns only when both runs are finished. Each task writes its own solution and shares just
    // the inputs, so no lock is needed, but the results may be read only after this call.
    tbb::parallel_invoke(
        [&] {
            suction = solve(network.suctionPipe.length, network.suctionBottle, true,
                            suctionPressureBar * util::kPaPerBar, suctionDensityKgM3, gamma, rpm, strokeM,
                            crankRodRatio);
        },
        [&] {
            discharge = solve(network.dischargePipe.length, network.dischargeBottle, false,
                              dischargePressureBar * util::kPaPerBar, dischargeDensity, gamma, rpm, strokeM,
                              crankRodRatio);
        });
    r.pulsationFactor = suction.pulsationFactor;
    r.pressureAmplitude = suction.amplitudeBar;
    r.amplitudeVsPosition = std::move(suction.profileBar);
    r.timeSeriesP = std::move(suction.timeSeriesBar);

    // Of the discharge run, only the factor and the time series are passed on, besides its
    // step-limit flag.
    r.pulsationFactorDis = discharge.pulsationFactor;
    r.timeSeriesPDis = std::move(discharge.timeSeriesBar);

    // Must match the duct length used in solve, so that the resonances belong to the duct that was
    // simulated.
    const double suctionLength =
        network.suctionPipe.length + (network.suctionBottle ? network.suctionBottle->length : 0.0);
    r.resonantFrequencies = resonantFrequencies(r.speedOfSound, suctionLength);
    r.harmonicRisks = rateHarmonics(rpm, r.resonantFrequencies);

    std::string description;
    // Skipping empty names prevents a stray " + " at the start, middle or end.
    const auto append = [&](const std::string& name) {
        if (name.empty()) return;
        if (!description.empty()) description += " + ";
        description += name;
    };
    append(network.suctionPipe.name);
    if (network.suctionBottle) append(network.suctionBottle->name);
    append(network.dischargePipe.name);
    if (network.dischargeBottle) append(network.dischargeBottle->name);
    r.networkDescription =
        description + boundNote(suction.stepBoundApplied, discharge.stepBoundApplied);
    return r;
}

}  // namespace hlm::physics
