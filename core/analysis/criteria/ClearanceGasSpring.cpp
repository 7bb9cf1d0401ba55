#include "core/analysis/criteria/ClearanceGasSpring.h"

#include <algorithm>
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
    const double clearanceM3 =
        std::max(sweptM3 * std::max(params.heClearance, kMinGasSpringClearanceFraction), 1e-9);
    return {
        .seatAreaM2 = seat->areaM2,
        .clearanceVolumeM3 = clearanceM3,
        .exponent = compressionExponent,
        .stiffnessNm =
            compressionExponent * std::max(params.pSucGauge, 0.0) * util::kPaPerBar * seat->areaM2 * seat->areaM2 / clearanceM3,
        .notComputedReason = {},
    };
}

}  // namespace hlm::analysis
