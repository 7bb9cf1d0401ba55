#pragma once
// Stiffening of the valve element by the gas trapped in the clearance volume:
// k_gas = n p A² / V (clearanceGasSpring) adds to the spring rate and raises
// the natural frequency.
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct ValveGasLoadingResult {
    double kSpringNm = 0.0;         //!< spring rate [N/m]
    double mRingKg = 0.0;           //!< element mass [kg]
    double fNatVacHz = 0.0;         //!< natural frequency on the spring alone [Hz]
    double aSeatM2 = 0.0;           //!< seat area [m²]
    double vClearanceM3 = 0.0;      //!< clearance volume [m³]
    double kIsen = 0.0;             //!< compression exponent the gas spring used [-]
    double kGasNm = 0.0;            //!< gas-spring stiffness [N/m]
    double gasStiffnessRatio = 0.0; //!< gas over spring stiffness [-]
    double fNatGasHz = 0.0;         //!< natural frequency with the gas spring [Hz]
    double freqShiftUpPct = 0.0;    //!< rise of the natural frequency [%]
    //! Why the gas spring was not computed; empty when it was.
    std::string notComputedReason;

    bool hasData() const { return fNatVacHz > 0.0 && kGasNm > 0.0; }

    bool operator==(const ValveGasLoadingResult&) const = default;
};

struct ValveGasLoadingAnalysis {
    ValveGasLoadingAnalysis() = delete;

    //! Gas over spring stiffness, and rise of the natural frequency [%], above which the gas spring
    //! governs the element's dynamics rather than the mechanical spring.
    static constexpr double kLargeStiffnessRatio = 0.5;
    static constexpr double kLargeUpshiftPercent = 20.0;

    //! @param kIsen the exponent the cylinder follows (AnalysisEngine::cylinderCompression) [-]
    static ValveGasLoadingResult analyze(const model::CompressorParams& params, double kIsen);
};

}  // namespace hlm::analysis
