#pragma once
// Leakage through the closed discharge valve: laminar (Hagen–Poiseuille) flow
// through the residual seat gap while the valve is closed, and
// the volumetric efficiency it costs.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::analysis {

struct ClosedPeriodLeakResult {
    double qLeakHPm3s = 0.0;     //!< leak flow through the gap [m³/s]
    double closedFracDis = 0.0;  //!< share of the revolution the discharge valve is closed [-]
    double tClosedS = 0.0;       //!< closed time per revolution [s]
    double vLeakPerRevM3 = 0.0;  //!< leak volume per revolution [m³]
    double deltaEtaVPct = 0.0;   //!< volumetric efficiency lost [%]
    double reynolds = 0.0;       //!< gap Reynolds number [-]
    double hGapMm = 0.0;         //!< gap height used [mm]
    double deltaPSealBar = 0.0;  //!< pressure difference across the seal [bar]
    double muPas = 0.0;          //!< gas viscosity used [Pa·s]
    double cSeatM = 0.0;         //!< leak perimeter [m]
    double lLandM = 0.0;         //!< seal land length [m]
    bool hpLaminar = false;      //!< Reynolds number below kLaminarReynolds

    bool hasData() const { return qLeakHPm3s > 0.0 || hGapMm > 0.0; }

    bool operator==(const ClosedPeriodLeakResult&) const = default;
};

struct ClosedPeriodLeakAnalysis {
    ClosedPeriodLeakAnalysis() = delete;

    //! Seal land length [m].
    static constexpr double kLandLengthM = 0.0015;
    //! Gap height used when none is entered [m].
    static constexpr double kDefaultGapM = 1e-5;
    //! Viscosity used when none is entered [Pa·s].
    static constexpr double kDefaultViscosityPas = 1.2e-5;
    //! Upper Reynolds number of laminar gap flow.
    static constexpr double kLaminarReynolds = 2300.0;
    //! Loss of volumetric efficiency above which the closed-seat leakage is flagged [percentage points].
    static constexpr double kPenaltyLimitPct = 0.5;

    //! Reads rho of the discharge state and openFraction of the discharge valve motion.
    static ClosedPeriodLeakResult analyze(const model::CompressorParams& params, const physics::EOSResult& eosDis,
                                          const physics::ODEResult& odeDis);
};

}  // namespace hlm::analysis
