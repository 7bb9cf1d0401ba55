/*
 * Compares the element's natural frequency on its spring alone with the one it has once the
 * clearance gas stiffens it. Both use the same element mass, so the relative shift depends only on
 * the stiffness ratio.
 */
#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/analysis/criteria/ClearanceGasSpring.h"

#include <cmath>
#include <numbers>

namespace hlm::analysis {

ValveGasLoadingResult ValveGasLoadingAnalysis::analyze(const model::CompressorParams& params, double kIsen) {
    const double k = params.springK;
    const double m = params.ringMass;
    const double bore = params.boreDiameter;
    // Phrased as a negated conjunction so that a NaN input also ends in the empty result.
    if (!(k > 0.1 && m > 0.0 && bore > 0.01 && params.stroke > 0.001 && params.pSucGauge > 0.0 && kIsen > 1.0))
        return {};

    constexpr double twoPi = 2.0 * std::numbers::pi;
    const double fVac = std::sqrt(k / m) / twoPi;
    const ClearanceGasSpring gas = clearanceGasSpring(params, kIsen);
    // kGasNm stays 0 here, so hasData() is false although the spring-only frequency is kept.
    if (!gas.computed()) {
        ValveGasLoadingResult none;
        none.kSpringNm = k;
        none.mRingKg = m;
        none.fNatVacHz = fVac;
        none.kIsen = kIsen;
        none.notComputedReason = gas.notComputedReason;
        return none;
    }
    const double kGas = gas.stiffnessNm;
    // A gas stiffness of 0.44 times the spring rate gives √1.44 = 1.2, a rise of 20 %.
    const double fGas = std::sqrt((k + kGas) / m) / twoPi;
    return {
        .kSpringNm = k,
        .mRingKg = m,
        .fNatVacHz = fVac,
        .aSeatM2 = gas.seatAreaM2,
        .vClearanceM3 = gas.clearanceVolumeM3,
        .kIsen = kIsen,
        .kGasNm = kGas,
        .gasStiffnessRatio = kGas / k,
        .fNatGasHz = fGas,
        .freqShiftUpPct = (fGas - fVac) / fVac * 100.0,
        .notComputedReason = {},
    };
}

}  // namespace hlm::analysis
