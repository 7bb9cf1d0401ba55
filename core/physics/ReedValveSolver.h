#pragma once
// Motion of a reed valve: a thin strip clamped at one end whose free end the
// cylinder gas lifts off the seat; its own bending stiffness (a cantilever
// loaded at the tip) returns it. One degree of freedom, the tip lift.
#include <memory>
#include <optional>

#include "core/model/CompressorParams.h"
#include "core/physics/FeatherODEResult.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"
#include "core/physics/StripSolverFrame.h"

namespace hlm::physics {

struct ReedValveSolver {
    //! One run for one valve of one cylinder end.
    //! liftM: rated lift [m]; crankOffset [rad] enters only the cylinder pressure
    //! (0 head end, π crank end). rpm, stiffness or mass not positive and finite
    //! give a result of zeros whose logMessage names the refused input.
    //! A motion too stiff or not finite to integrate is not computed (notComputedReason);
    //! `pressure`: StripSolverFrame::pressureTable of the stage end, when shared.
    static FeatherODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                                  double liftM, double crankOffset,
                                  const std::shared_ptr<const CylinderPressureTable>& pressure = {});

    //! The stiffness and mass `solve` integrates: the stage's springK and ringMass where
    //! positive, else those of the N strips as tip-loaded cantilevers (3EI/L³ · N, 33/140 of the mass).
    static StripSpring spring(const model::CompressorParams& params);
    //! The strip (the stage's width, modulus and count; the length and thickness worked out)
    //! whose spring() without a springK or ringMass is `target`: how Apply writes back a design
    //! the optimizer reported by its stiffness and mass. None where no such strip exists.
    static std::optional<StripGeometry> stripFor(const model::CompressorParams& params, const StripSpring& target);
};

}  // namespace hlm::physics
