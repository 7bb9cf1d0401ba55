#include "core/physics/ValveEndPressure.h"

#include "core/model/ValveCatalogue.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/StripSolverFrame.h"

namespace hlm::physics {

ValveEndPressureKey valveEndPressureKey(const model::CompressorParams& params, const FlowResult& flow,
                                        double crankOffset) {
    switch (model::solverKind(params.valveType)) {
        case model::DynamicsSolverKind::Reed:
        case model::DynamicsSolverKind::Feather:
            return {.curve = StripSolverFrame::pressureCurve(params, flow, crankOffset),
                    .stepsPerRev = StripSolverFrame::stepsPerRev(params.odeStepsPerRev)};
        case model::DynamicsSolverKind::Poppet:
        case model::DynamicsSolverKind::Rk4RingPlate: break;
    }
    return {.curve = RK4ODESolver::pressureCurve(params, flow, crankOffset),
            .stepsPerRev = RK4ODESolver::boundedStepsPerRev(params.odeStepsPerRev)};
}

std::shared_ptr<const CylinderPressureTable> valveEndPressureTable(const model::CompressorParams& params,
                                                                   const FlowResult& flow, double crankOffset) {
    const ValveEndPressureKey key = valveEndPressureKey(params, flow, crankOffset);
    return CylinderPressureTable::make(key.curve, key.stepsPerRev);
}

std::shared_ptr<const CylinderPressureTable> PressureTableCache::table(const model::CompressorParams& params,
                                                                       const FlowResult& flow, double crankOffset) {
    const ValveEndPressureKey key = valveEndPressureKey(params, flow, crankOffset);
    const std::lock_guard lock(m_mutex);
    for (const auto& t : m_tables)
        if (t->curve() == key.curve && t->stepsPerRev() == key.stepsPerRev) return t;
    auto made = CylinderPressureTable::make(key.curve, key.stepsPerRev);
    // A sweep has one or two curves; a curve that never compares equal (not a number) is not kept.
    if (m_tables.size() < kMaxTables) m_tables.push_back(made);
    return made;
}

}  // namespace hlm::physics
