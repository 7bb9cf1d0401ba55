#pragma once
// Effective discharge coefficient of each valve: the coefficient of its loss
// factor, 1/√ζ, scaled by how far the computed lift history actually opens
// against the rated lift.
#include "core/physics/ODEResult.h"

namespace hlm::analysis {

struct CdODEResult {
    double zetaSuc = 0.0;            //!< loss coefficient, suction [-]
    double zetaDis = 0.0;            //!< loss coefficient, discharge [-]
    double cdInputSuc = 0.0;         //!< 1/√ζ, suction [-]
    double cdInputDis = 0.0;         //!< 1/√ζ, discharge [-]
    double etaLiftSuc = 0.0;         //!< mean open over rated lift, at most kMaxLiftRatio [-]
    double etaLiftDis = 0.0;
    double cdEffSuc = 0.0;           //!< cdInputSuc × min(η, 1) [-]
    double cdEffDis = 0.0;
    double meanLiftOpenSucMm = 0.0;  //!< mean open lift of the first revolution [mm]
    double meanLiftOpenDisMm = 0.0;
    double ratedLiftSucMm = 0.0;
    double ratedLiftDisMm = 0.0;

    bool hasData() const { return cdInputSuc > 0.0 && etaLiftSuc > 0.0; }

    bool operator==(const CdODEResult&) const = default;
};

struct CdODEAnalysis {
    CdODEAnalysis() = delete;

    //! Largest lift ratio reported; the coefficient itself uses at most 1.
    static constexpr double kMaxLiftRatio = 1.5;

    //! @param odeSuc, odeDis head-end suction and discharge valve motion
    //! @param ratedLiftSucM, ratedLiftDisM rated lifts [m]
    //! @param zetaSuc, zetaDis loss coefficients of the suction and discharge valves [-]
    static CdODEResult analyze(const physics::ODEResult& odeSuc, const physics::ODEResult& odeDis,
                               double ratedLiftSucM, double ratedLiftDisM, double zetaSuc, double zetaDis);
};

}  // namespace hlm::analysis
