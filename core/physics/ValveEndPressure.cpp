#include "core/physics/ValveEndPressure.h"

#include "core/model/ValveCatalogue.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/StripSolverFrame.h"

#include <tbb/collaborative_call_once.h>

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

//! A table is made once; runs that need it meanwhile help make it instead of waiting.
struct PressureTableCache::Entry {
    ValveEndPressureKey key;
    tbb::collaborative_once_flag made;
    std::shared_ptr<const CylinderPressureTable> table;
};

PressureTableCache::PressureTableCache() = default;
PressureTableCache::~PressureTableCache() = default;

std::shared_ptr<const CylinderPressureTable> PressureTableCache::table(const model::CompressorParams& params,
                                                                       const FlowResult& flow, double crankOffset) {
    const ValveEndPressureKey key = valveEndPressureKey(params, flow, crankOffset);
    Entry* entry = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        for (const std::unique_ptr<Entry>& e : m_entries)
            if (e->key == key) entry = e.get();
        // A sweep has one or two curves; a curve that never compares equal (not a
        // number) takes a place each time, until the places are taken.
        if (!entry && m_entries.size() < kMaxTables) entry = m_entries.emplace_back(std::make_unique<Entry>(key)).get();
    }
    if (!entry) return CylinderPressureTable::make(key.curve, key.stepsPerRev);
    tbb::collaborative_call_once(entry->made,
                                 [&] { entry->table = CylinderPressureTable::make(key.curve, key.stepsPerRev); });
    return entry->table;
}

}  // namespace hlm::physics
