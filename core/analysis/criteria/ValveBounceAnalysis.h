#pragma once
// Rebounds of the element after a seat impact: rebound height against the
// closing force, the decaying bounce sequence and the extra wear cycles.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct ValveBounceResult {
    double eRestitution = 0.0;           //!< coefficient of restitution used [-]
    double vReboundSucMps = 0.0;         //!< first rebound velocity, suction [m/s]
    double vReboundDisMps = 0.0;         //!< first rebound velocity, discharge [m/s]
    double h1ReboundSucMm = 0.0;         //!< first rebound height, at most the suction lift [mm]
    double h1ReboundDisMm = 0.0;         //!< first rebound height, at most the discharge lift [mm]
    std::int64_t nBouncesSuc = 0;        //!< bounces of one closing, suction
    std::int64_t nBouncesDis = 0;        //!< bounces of one closing, discharge
    double tTotalBounceSucMs = 0.0;      //!< total bounce time, suction [ms]
    double tTotalBounceDisMs = 0.0;      //!< total bounce time, discharge [ms]
    double extraWearCyclesPerHr = 0.0;   //!< additional seat contacts per hour
    std::int64_t riskLevel = 0;          //!< 0 acceptable, 1 caution, 2 high risk

    bool firstDoublePositive() const { return eRestitution > 0.0; }

    bool operator==(const ValveBounceResult&) const = default;
};

struct ValveBounceAnalysis {
    ValveBounceAnalysis() = delete;

    //! Rebound height below which the element counts as resting [m].
    static constexpr double kRestHeightM = 1e-5;
    //! Most bounces counted per closing.
    static constexpr std::int64_t kMaxBounces = 50;
    //! Bounce counts from which the risk is caution (1) and high (2).
    static constexpr std::int64_t kCautionBounces = 2;
    static constexpr std::int64_t kHighRiskBounces = 5;

    //! @param closingForceN force returning the element to the seat (the spring preload) [N]
    static ValveBounceResult analyze(const model::CompressorParams& params, double impactVelSucMs,
                                     double impactVelDisMs, double closingForceN);
};

}  // namespace hlm::analysis
