#pragma once
// Costagliola force balance at full lift: the gas force of each valve end's
// pressure drop on the seat area over the spring force that closes the valve.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct CostagliolaResult {
    double sSuc = 0.0;              //!< gas over spring force at full lift, suction [-]
    double sDis = 0.0;              //!< gas over spring force at full lift, discharge [-]
    double fSpringAtLiftN = 0.0;    //!< spring force at full lift [N]
    double fGasSucN = 0.0;          //!< gas force, suction [N]
    double fGasDisN = 0.0;          //!< gas force, discharge [N]
    double aSeatM2 = 0.0;           //!< seat area [m²]
    std::int64_t riskLevelSuc = 0;
    std::int64_t riskLevelDis = 0;
    std::int64_t riskLevel = 0;     //!< the larger end risk

    bool hasData() const { return fSpringAtLiftN > 0.0; }

    bool operator==(const CostagliolaResult&) const = default;
};

struct CostagliolaAnalysis {
    CostagliolaAnalysis() = delete;

    //! Below this force ratio the valve does not stay fully open (risk 2).
    static constexpr double kHighRiskRatio = 1.0;
    //! Below this force ratio the full-lift margin is a caution (risk 1).
    static constexpr double kCautionRatio = 2.0;
    //! Smallest pressure drop the gas force is formed with [bar].
    static constexpr double kMinPressureDropBar = 0.001;

    //! @param preloadN spring preload [N]
    //! @param dpSucBar pressure drop of the suction valves [bar]
    //! @param dpDisBar pressure drop of the discharge valves [bar]
    static CostagliolaResult analyze(const model::CompressorParams& params, double preloadN, double dpSucBar,
                                     double dpDisBar);
};

}  // namespace hlm::analysis
