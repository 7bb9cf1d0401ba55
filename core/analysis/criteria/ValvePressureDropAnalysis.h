#pragma once
// Pressure drop across the open valves, ½ρv²/Cd², against the API 618 limit
// of 3 % of the line pressure.
#include <cstdint>

#include "core/analysis/criteria/CdODEAnalysis.h"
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
    //! The lift each drop is worked at, over the rated lift (atHeldLift); 0 where no motion gave one [-]
    double liftRatioSuc = 0.0;
    double liftRatioDis = 0.0;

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

    //! The drops at the lift each element holds: the motion's mean open lift (the η of `cd`), or, where
    //! the drop ½ρv²/(Cd·h/h_rated)² there is more than the element's spring resists over its gas-loaded
    //! area (PortVelocCoeffAnalysis::heldValveDropBar), the lift where drop and spring balance, at most
    //! the rated lift: a drop the element cannot resist would push it further open. A strip (reed,
    //! feather), held by its own bending rather than a coil spring, keeps its motion's lift.
    static ValvePressureDropResult atHeldLift(const model::CompressorParams& params, const physics::EOSResult& eosSuc,
                                              const physics::EOSResult& eosDis, double gasVelSucMpm,
                                              double gasVelDisMpm, const CdODEResult& cd);

    //! The lift ratio, from `motionRatio` up to 1, at which the drop of `velocityMpm` through a valve of
    //! full-lift coefficient `cdFullLift` is no more than the element holds there (see atHeldLift) [-].
    static double heldLiftRatio(const model::CompressorParams& params, double velocityMpm, double rho,
                                double cdFullLift, double motionRatio, double ratedLiftM);
};

}  // namespace hlm::analysis
