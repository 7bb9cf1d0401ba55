/*
 * Works out the stiffness the cylinder gas adds to one valve element from its seat share, the
 * re-expanded clearance volume and the suction pressure. Without a usable exponent or seat area it
 * returns early with a reason, which makes computed() false.
 */
#include "core/analysis/criteria/ClearanceGasSpring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/analysis/criteria/SeatGeometry.h"
#include "core/util/Units.h"

namespace hlm::analysis {

ClearanceGasSpring clearanceGasSpring(const model::CompressorParams& params, double compressionExponent) {
    if (!(compressionExponent > 1.0)) return {.exponent = compressionExponent,
                                              .notComputedReason = kNoCompressionExponentReason};
    const std::optional<GasLoadedSeatArea> seat = gasLoadedSeatArea(params);
    if (!seat) return {.exponent = compressionExponent, .notComputedReason = kNoSeatOuterDiameterReason};

    const double sweptM3 = std::numbers::pi / 4.0 * params.boreDiameter * params.boreDiameter * params.stroke;
    // The 1e-9 m³ floor keeps the division by volume finite when bore or stroke is zero.
    const double clearanceM3 =
        std::max(sweptM3 * std::max(params.heClearance, kMinGasSpringClearanceFraction), 1e-9);
    const double pSuc = std::max(params.pSucGauge, 0.0);
    // From 8 to 1 bar at exponent 1.5 the clearance gas grows 8^(1/1.5) = 4 times; testing pSuc
    // first avoids dividing by zero.
    const double reExpansion =
        pSuc > 0.0 && params.pDisGauge > pSuc ? std::pow(params.pDisGauge / pSuc, 1.0 / compressionExponent) : 1.0;
    const double volumeM3 = clearanceM3 * reExpansion;
    const double elementAreaM2 = seat->elementAreaM2;
    return {
        .seatAreaM2 = elementAreaM2,
        .clearanceVolumeM3 = volumeM3,
        .exponent = compressionExponent,
        .stiffnessNm = compressionExponent * pSuc * util::kPaPerBar * elementAreaM2 * elementAreaM2 / volumeM3,
        .notComputedReason = {},
    };
}

}  // namespace hlm::analysis
