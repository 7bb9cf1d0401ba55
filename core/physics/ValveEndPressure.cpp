/*
 * Finds the cylinder pressure table for one stage end and shares it between runs. The valve type
 * decides which solver supplies the pressure curve and the step count; the two form the key under
 * which a finished table is looked up or a new one made.
 */
#include "core/physics/ValveEndPressure.h"

#include "core/model/ValveCatalogue.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/StripSolverFrame.h"

#include "core/util/RecentResults.h"

namespace hlm::physics {

ValveEndPressureKey valveEndPressureKey(const model::CompressorParams& params, const FlowResult& flow,
                                        double crankOffset) {
    // The key must use the same curve and step bound as the solver that will read the table, so a
    // new solver kind needs its own case here.
    switch (model::solverKind(params.valveType)) {
        case model::DynamicsSolverKind::Reed:
        case model::DynamicsSolverKind::Feather:
            return {.curve = StripSolverFrame::pressureCurve(params, flow, crankOffset),
                    .stepsPerRev = StripSolverFrame::stepsPerRev(params.odeStepsPerRev)};
        case model::DynamicsSolverKind::Poppet:
        case model::DynamicsSolverKind::Rk4RingPlate: break;
    }
    // Poppets and ring plates leave the switch by break and share this solver's curve and grid.
    return {.curve = RK4ODESolver::pressureCurve(params, flow, crankOffset),
            .stepsPerRev = RK4ODESolver::boundedStepsPerRev(params.odeStepsPerRev)};
}

std::shared_ptr<const CylinderPressureTable> sharedPressureTable(const PressureCurve& curve, int stepsPerRev) {
    // A stage has two tables for its valve ends and one for its ring model; room for
    // the stages an engineer moves between.
    static util::RecentResults<ValveEndPressureKey, CylinderPressureTable, 24> recent;
    // Curve and step count are compared together, so the same curve on another grid gets a table
    // of its own.
    return recent.get({.curve = curve, .stepsPerRev = stepsPerRev},
                      [&] { return CylinderPressureTable::make(curve, stepsPerRev); });
}

std::shared_ptr<const CylinderPressureTable> sharedValveEndPressureTable(const model::CompressorParams& params,
                                                                         const FlowResult& flow, double crankOffset) {
    const ValveEndPressureKey key = valveEndPressureKey(params, flow, crankOffset);
    return sharedPressureTable(key.curve, key.stepsPerRev);
}

}  // namespace hlm::physics
