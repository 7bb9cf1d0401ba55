#pragma once
// The gas trapped in the clearance volume acts as a spring on the valve
// element: k_gas = n·p·A²/V. The gas-spring section and the flutter-stability
// section both read this one stiffness.
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! Clearance gas spring of one valve element.
struct ClearanceGasSpring {
    double seatAreaM2 = 0.0;         //!< gas-loaded seat area [m²]
    double clearanceVolumeM3 = 0.0;  //!< head-end clearance volume, at least the floor [m³]
    double exponent = 0.0;           //!< compression exponent of the gas [-]
    double stiffnessNm = 0.0;        //!< k_gas [N/m]
    //! Why the stiffness was not computed; empty when it was.
    std::string notComputedReason{};

    bool computed() const { return notComputedReason.empty(); }

    bool operator==(const ClearanceGasSpring&) const = default;
};

//! Smallest clearance fraction the gas spring is worked with [-]: no
//! process cylinder has less, and a smaller volume would only stiffen the
//! element and hide a flutter risk.
inline constexpr double kMinGasSpringClearanceFraction = 0.03;

//! Why a gas spring with no compression exponent above 1 is not computed.
inline constexpr const char* kNoCompressionExponentReason =
    "not computed — the compression exponent is not above 1";

//! k_gas = n·p_s·A_s²/V with A_s the gas-loaded seat area, V = swept volume ×
//! max(heClearance, kMinGasSpringClearanceFraction) and p_s the suction
//! pressure `pSucGauge` [bar abs].
//! @param compressionExponent the exponent the cylinder follows
//!        (AnalysisEngine::cylinderCompression) [-]
ClearanceGasSpring clearanceGasSpring(const model::CompressorParams& params, double compressionExponent);

}  // namespace hlm::analysis
