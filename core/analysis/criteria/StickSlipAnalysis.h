#pragma once
// Stick-slip of the element in its guide: the gap between static and kinetic
// friction at sliding speeds below the Stribeck velocity.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct StickSlipResult {
    double muStatic = 0.0;
    double muKinetic = 0.0;
    double muRatio = 0.0;              //!< static over kinetic friction [-]
    double frictionExcessPct = 0.0;    //!< (μs − μk) / μk [%]
    double fFrictionStaticN = 0.0;
    double fFrictionKineticN = 0.0;
    double vSlideMps = 0.0;            //!< sliding speed judged [m/s]
    double vCriticalMps = 0.0;         //!< Stribeck velocity [m/s]
    bool belowStribeck = false;        //!< vSlideMps < vCriticalMps
    bool stickSlipRisk = false;        //!< riskLevel is 2
    std::int64_t riskLevel = 0;

    bool firstDoublePositive() const { return muStatic > 0.0; }

    bool operator==(const StickSlipResult&) const = default;
};

struct StickSlipAnalysis {
    StickSlipAnalysis() = delete;

    //! Stribeck velocity below which friction may stick [m/s].
    static constexpr double kStribeckVelocityMps = 0.005;
    //! Friction ratios from which slow sliding is high risk (2) and a caution (1).
    static constexpr double kHighRiskMuRatio = 1.5;
    static constexpr double kCautionMuRatio = 1.3;

    //! @param normalForceN normal force on the guide (the spring preload) [N]
    //! @param slideSpeedMps mean sliding speed of the ring wear check [m/s]
    static StickSlipResult analyze(const model::CompressorParams& params, double normalForceN,
                                   double slideSpeedMps);
};

}  // namespace hlm::analysis
