#pragma once
// Result of the reed and feather solvers: the valve-motion result of one valve
// end followed by the strip's beam quantities. Callers that only need the
// motion keep the ODEResult part (toODEResult, or plain slicing).
#include "core/physics/ODEResult.h"

namespace hlm::physics {

struct FeatherODEResult : ODEResult {
    double maxEffectiveFlowAreaM2 = 0.0;  //!< effective flow area at rated lift [m²]
    double naturalFrequencyHz = 0.0;      //!< f_n of the strip on its own stiffness [Hz]
    double beamStiffnessNm = 0.0;         //!< stiffness k used by the run [N/m]
    double equivMassG = 0.0;              //!< moving mass m used by the run [g]

    bool operator==(const FeatherODEResult&) const = default;

    //! The sixteen valve-motion fields, without the beam quantities.
    ODEResult toODEResult() const { return static_cast<const ODEResult&>(*this); }
};

}  // namespace hlm::physics
