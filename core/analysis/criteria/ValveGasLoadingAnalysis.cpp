#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hlm::analysis {

ValveGasLoadingResult ValveGasLoadingAnalysis::analyze(const model::CompressorParams& params, double kIsen) {
    const double k = params.springK;
    const double m = params.ringMass;
    const double bore = params.boreDiameter;
    if (!(k > 0.1 && m > 0.0 && bore > 0.01 && params.stroke > 0.001 && params.pSucGauge > 0.0 && kIsen > 1.0))
        return {};

    constexpr double twoPi = 2.0 * std::numbers::pi;
    const double fVac = std::sqrt(k / m) / twoPi;
    const std::optional<GasLoadedSeatArea> seat = gasLoadedSeatArea(params);
    if (!seat) {
        ValveGasLoadingResult none;
        none.kSpringNm = k;
        none.mRingKg = m;
        none.fNatVacHz = fVac;
        none.kIsen = kIsen;
        none.notComputedReason = kNoSeatOuterDiameterReason;
        return none;
    }
    const double seatM2 = seat->areaM2;

    const double clearanceM3 = std::numbers::pi / 4.0 * bore * bore * std::max(params.heClearance, 0.03) * params.stroke;
    const double kGas = kIsen * params.pSucGauge * util::kPaPerBar * seatM2 * seatM2 / std::max(clearanceM3, 1e-9);
    const double fGas = std::sqrt((k + kGas) / m) / twoPi;
    return {
        .kSpringNm = k,
        .mRingKg = m,
        .fNatVacHz = fVac,
        .aSeatM2 = seatM2,
        .vClearanceM3 = clearanceM3,
        .kIsen = kIsen,
        .kGasNm = kGas,
        .gasStiffnessRatio = kGas / k,
        .fNatGasHz = fGas,
        .freqShiftUpPct = (fGas - fVac) / fVac * 100.0,
        .notComputedReason = {},
    };
}

}  // namespace hlm::analysis
