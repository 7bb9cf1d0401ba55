#pragma once
// The gas in the cylinder acts as a spring on the valve element: lifting by x,
// the element pushes its own seat share A out into the cylinder's gas volume V,
// p rises by n·p·A·x/V and pushes back with A times that: k_gas = n·p·A²/V.
// A is the one element's share of the seat (a valve of four rings has four
// elements on one seat), V the cylinder volume when the suction valve opens,
// the clearance re-expanded to the suction pressure. With the whole seat and
// the bare clearance, a 10 g ring was given 16 × 2 times its gas spring.
// The gas-spring section and the flutter-stability section both read this one
// stiffness.
#include <string>

#include "core/analysis/criteria/SeatGeometry.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! Clearance gas spring of one valve element.
struct ClearanceGasSpring {
    double seatAreaM2 = 0.0;         //!< one element's share of the gas-loaded seat area [m²]
    double clearanceVolumeM3 = 0.0;  //!< cylinder volume at suction opening, from the clearance at least the floor [m³]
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

//! k_gas = n·p_s·A_e²/V with A_e one element's share of the gas-loaded seat area
//! (GasLoadedSeatArea::elementAreaM2),
//! V = V_c·(p_d/p_s)^(1/n) (the clearance V_c = swept volume ×
//! max(heClearance, kMinGasSpringClearanceFraction) re-expanded to suction
//! opening; V_c itself when p_d ≤ p_s) and p_s the suction pressure
//! `pSucGauge` [bar abs].
//! @param compressionExponent the exponent the cylinder follows
//!        (AnalysisEngine::cylinderCompression) [-]
ClearanceGasSpring clearanceGasSpring(const model::CompressorParams& params, double compressionExponent);

}  // namespace hlm::analysis
