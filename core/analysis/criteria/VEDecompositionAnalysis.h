#pragma once
// Volumetric efficiency split into its clearance, heating and leakage factors,
// η = λV · λT · λG.
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct VEDecompositionResult {
    double lambdaV = 0.0;        //!< clearance (re-expansion) factor [-]
    double lambdaT = 0.0;        //!< suction heating factor [-]
    double lambdaG = 0.0;        //!< leakage factor [-]
    double lossVPct = 0.0;
    double lossTPct = 0.0;
    double lossGPct = 0.0;
    double etaV3factor = 0.0;    //!< λV · λT · λG [-]
    double etaVClassical = 0.0;  //!< clearance efficiency as given [-]
    double deltaTWallK = 0.0;    //!< suction heating used [K]
    double leakLossPct = 0.0;    //!< leakage used, 0 … 99 [%]

    bool firstDoublePositive() const { return lambdaV > 0.0; }

    bool operator==(const VEDecompositionResult&) const = default;
};

struct VEDecompositionAnalysis {
    VEDecompositionAnalysis() = delete;

    //! @param etaV classical clearance efficiency of the head end [-]
    //! @param deltaTWallK gas-to-wall temperature difference [K]
    //! @param leakLossPct head-end leakage as share of the displaced flow [%]
    static VEDecompositionResult analyze(const model::CompressorParams& params, double etaV, double deltaTWallK,
                                         double leakLossPct);
};

}  // namespace hlm::analysis
