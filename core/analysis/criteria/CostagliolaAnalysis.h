#pragma once
// Costagliola force balance at full lift: the gas force of each valve end's
// pressure drop on the seat area over the spring force that closes the valve,
// graded as pinned open, hovering or chattering. The forces are the spring
// force margin's, so both say the same.
#include <cstdint>
#include <string>

#include "core/analysis/criteria/SpringForceAnalysis.h"

namespace hlm::analysis {

struct CostagliolaResult {
    double sSuc = 0.0;              //!< gas over spring force at full lift, suction [-]
    double sDis = 0.0;              //!< gas over spring force at full lift, discharge [-]
    double fSpringAtLiftN = 0.0;    //!< spring force at full suction lift [N]
    double fSpringAtLiftDisN = 0.0; //!< spring force at full discharge lift [N]
    double fGasSucN = 0.0;          //!< gas force, suction [N]
    double fGasDisN = 0.0;          //!< gas force, discharge [N]
    double aSeatM2 = 0.0;           //!< seat area [m²]
    std::int64_t riskLevelSuc = 0;
    std::int64_t riskLevelDis = 0;
    std::int64_t riskLevel = 0;     //!< the larger end risk
    std::string notComputedReason{};  //!< why no ratio was formed; empty when it was

    bool hasData() const { return fSpringAtLiftN > 0.0; }
    //! The ratios were formed (a seat area is known).
    bool computed() const { return hasData() && aSeatM2 > 0.0; }

    bool operator==(const CostagliolaResult&) const = default;
};

struct CostagliolaAnalysis {
    CostagliolaAnalysis() = delete;

    //! Below this force ratio the valve does not stay fully open (risk 2).
    static constexpr double kHighRiskRatio = SpringForceAnalysis::kHoldOpenRatio;
    //! Below this force ratio the full-lift margin is a caution (risk 1).
    static constexpr double kCautionRatio = SpringForceAnalysis::kPinnedOpenRatio;

    //! Grades the hold-open ratios of the force balance; without a spring the
    //! record is empty, without a seat area it holds the spring forces and why.
    static CostagliolaResult analyze(const SpringForceResult& forces);
};

}  // namespace hlm::analysis
