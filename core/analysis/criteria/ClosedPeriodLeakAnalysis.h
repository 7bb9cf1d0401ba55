#pragma once
// Leakage back through the closed discharge valves: gas flowing through the
// residual seat gap round the valves' sealing perimeter while they are shut
// (viscous and inertial gap resistances in series, physics/SeatGapLeak.h), and
// the volumetric efficiency it costs.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/SeatGapLeak.h"

namespace hlm::analysis {

struct ClosedPeriodLeakResult {
    double qLeakHPm3s = 0.0;     //!< leak flow through the gap [m³/s]
    double closedFracDis = 0.0;  //!< share of the revolution the discharge element rests on its seat (seatedShare) [-]
    double tClosedS = 0.0;       //!< closed time per revolution [s]
    double vLeakPerRevM3 = 0.0;  //!< leak volume per revolution [m³]
    double deltaEtaVPct = 0.0;   //!< volumetric efficiency lost [%]
    double reynolds = 0.0;       //!< gap Reynolds number [-]
    double hGapMm = 0.0;         //!< gap height used [mm]
    double deltaPSealBar = 0.0;  //!< pressure difference across the seal [bar]
    double muPas = 0.0;          //!< gas viscosity used [Pa·s]
    double cSeatM = 0.0;         //!< sealing perimeter: discharge valves of the end × π·Σ D_mean [m]
    double lLandM = 0.0;         //!< seal land length [m]
    bool hpLaminar = false;      //!< Reynolds number below physics::kLaminarGapReynolds

    bool hasData() const { return qLeakHPm3s > 0.0 || hGapMm > 0.0; }

    bool operator==(const ClosedPeriodLeakResult&) const = default;
};

struct ClosedPeriodLeakAnalysis {
    ClosedPeriodLeakAnalysis() = delete;

    //! Loss of volumetric efficiency above which the closed-seat leakage is flagged [percentage points].
    static constexpr double kPenaltyLimitPct = 0.5;

    //! Reads rho and MW of the discharge state and openFraction of the discharge valve motion.
    //! The gas viscosity is the flow engine's (ValveFlowEngine::gasViscosity).
    static ClosedPeriodLeakResult analyze(const model::CompressorParams& params, const physics::EOSResult& eosDis,
                                          const physics::ODEResult& odeDis);
};

}  // namespace hlm::analysis
