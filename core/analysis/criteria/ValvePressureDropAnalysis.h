#pragma once
// Pressure drop across the open valves, ½ρv²/Cd², against the API 618 limit
// of 3 % of the line pressure.
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"

namespace hlm::analysis {

struct ValvePressureDropResult {
    double dpValveSucBar = 0.0;
    double dpValveDisBar = 0.0;
    double dpRatioSucPct = 0.0;   //!< of the suction pressure [%]
    double dpRatioDisPct = 0.0;   //!< of the discharge pressure [%]
    bool api618PassSuc = false;
    bool api618PassDis = false;
    std::int64_t riskLevel = 0;   //!< 0 both pass, 1 suction fails, 2 discharge fails, 3 both fail

    bool hasData() const { return dpValveSucBar > 0.0 || dpValveDisBar > 0.0; }
    //! The one verdict of the valve pressure drop: both valves within the limit.
    bool pass() const { return api618PassSuc && api618PassDis; }

    bool operator==(const ValvePressureDropResult&) const = default;
};

struct ValvePressureDropAnalysis {
    ValvePressureDropAnalysis() = delete;

    //! API 618 limit of the valve pressure drop [% of line pressure].
    static constexpr double kApi618LimitPct = 3.0;
    //! A drop of `ratioPct` of the line pressure passes API 618 (NaN fails).
    static constexpr bool withinLimit(double ratioPct) { return ratioPct <= kApi618LimitPct; }

    //! @param gasVelSucMpm, gasVelDisMpm head-end gas velocities [m/min]
    //! @param cdSuc, cdDis effective discharge coefficients [-]
    static ValvePressureDropResult analyze(const model::CompressorParams& params, const physics::EOSResult& eosSuc,
                                           const physics::EOSResult& eosDis, double gasVelSucMpm,
                                           double gasVelDisMpm, double cdSuc, double cdDis);
};

}  // namespace hlm::analysis
