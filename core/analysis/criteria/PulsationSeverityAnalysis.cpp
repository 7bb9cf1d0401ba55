/*
 * Compares the pressure pulse a piston sends into the suction pipe with a limit that depends on
 * line pressure. analyze() derives areas, piston speed and mean gas speed from the machine
 * geometry, turns the speed into an acoustic pressure, then calls api618LimitPct() for the limit
 * at the same line pressure. Inputs too small to be real give a default result, whose hasData() is
 * false.
 */
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

namespace hlm::analysis {

double PulsationSeverityAnalysis::api618LimitPct(double linePressureBar) {
    if (linePressureBar <= kLowPressureBar) return kLowPressureLimitPct;
    if (linePressureBar >= kHighPressureBar) return kHighPressureLimitPct;
    // Linear between the two bounds: at 26 bar, halfway from 17 to 35, the limit is 7 − 4 · 9/18 =
    // 5 %.
    return kLowPressureLimitPct - (kLowPressureLimitPct - kHighPressureLimitPct) *
                                      (linePressureBar - kLowPressureBar) / (kHighPressureBar - kLowPressureBar);
}

PulsationSeverityResult PulsationSeverityAnalysis::analyze(const model::CompressorParams& params,
                                                           double gasDensityKgM3, double soundSpeedMs) {
    const double bore = params.boreDiameter;
    const double pipe = params.pipeDiameterM;
    // Written as a negated conjunction so that a NaN input also fails it; past this point the
    // divisions by pipeM2 are defined.
    if (!(bore > 0.01 && pipe > 0.01 && params.rpm > 10.0 && params.stroke > 0.001 && gasDensityKgM3 > 0.01 &&
          soundSpeedMs > 10.0))
        return {};

    const double f = params.rpm / 60.0;
    const double boreM2 = std::numbers::pi / 4.0 * bore * bore;
    const double pipeM2 = std::numbers::pi / 4.0 * pipe * pipe;
    // Peak speed of a sinusoidal stroke, 2πf · stroke/2 = πf · stroke: 600 rpm and 0.1 m give 3.14
    // m/s.
    const double pistonPeak = f * std::numbers::pi * params.stroke;
    const double cylinders = static_cast<double>(std::max<std::int64_t>(params.nCylinders, 1));
    // The mean flow sums one swept volume per revolution of each cylinder, while the pulse below
    // takes a single piston.
    const double meanVelocity = f * boreM2 * params.stroke * cylinders / pipeM2;
    // Acoustic pressure of the piston's velocity, carried into the pipe by the area ratio.
    const double pulsePa = gasDensityKgM3 * soundSpeedMs * (boreM2 / pipeM2) * pistonPeak;
    const double ratio = params.pSucGauge > 0.0 ? pulsePa / (params.pSucGauge * util::kPaPerBar) * 100.0 : 0.0;
    const double limit = api618LimitPct(params.pSucGauge);
    return {
        .fExcHz = f,
        .aBoreM2 = boreM2,
        .aPipeM2 = pipeM2,
        .vPistonPeakMs = pistonPeak,
        .vMeanMs = meanVelocity,
        .strouhalSr = meanVelocity > 0.1 ? pipe * f / meanVelocity : 0.0,
        .rhoSucKgM3 = gasDensityKgM3,
        .cSoundMs = soundSpeedMs,
        .deltaPPulsePa = pulsePa,
        .deltaPPulseBar = pulsePa / util::kPaPerBar,
        .pSucBar = params.pSucGauge,
        .pulsationRatioPct = ratio,
        .api618LimitPct = limit,
        .api618Margin = limit - ratio,
    };
}

}  // namespace hlm::analysis
