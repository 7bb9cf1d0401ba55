#pragma once
// Motion of a feather (strip) valve: a thin steel strip over a slot in the seat
// plate, bending as a beam supported at both ends under uniform load; the strip
// is its own spring. Same grid, contact rules and result as the reed solver,
// with its own beam constants, preload, seat damping and flutter measure.
#include <memory>
#include <optional>

#include "core/model/CompressorParams.h"
#include "core/physics/FeatherODEResult.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"
#include "core/physics/StripSolverFrame.h"

#include <cstddef>
#include <vector>

namespace hlm::physics {

struct FeatherValveSolver {
    //! One run for one valve of one cylinder end; arguments as ReedValveSolver::solve.
    //! rpm, stiffness or mass not positive and finite give a result of zeros whose
    //! logMessage names the refused input.
    //! A motion too stiff or not finite to integrate is not computed (notComputedReason);
    //! `pressure`: StripSolverFrame::pressureTable of the stage end, when shared.
    static FeatherODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                                  double liftM, double crankOffset,
                                  const std::shared_ptr<const CylinderPressureTable>& pressure = {});

    //! Flutter risk from the sign changes and the distance of f_n [Hz] to the first
    //! four harmonics of the running speed [rev/min]; 0 … 1. The ring/plate
    //! solver's measure, here with the strip's own f_n.
    static double flutterRisk(int signChanges, double naturalFrequencyHz, double rpm);

    //! The stiffness and mass `solve` integrates: the stage's springK and ringMass where
    //! positive, else one strip's as a beam on two supports under uniform load
    //! (384EI/5L³) and 0.396 of the mass of all N strips.
    static StripSpring spring(const model::CompressorParams& params);
    //! The strip (the stage's width, modulus and count; the length and thickness worked out)
    //! whose spring() without a springK or ringMass is `target`: how Apply writes back a design
    //! the optimizer reported by its stiffness and mass. None where no such strip exists.
    static std::optional<StripGeometry> stripFor(const model::CompressorParams& params, const StripSpring& target);
};

}  // namespace hlm::physics
