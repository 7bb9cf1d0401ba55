#pragma once
// The cylinder pressure table that the valve-motion runs of one stage end share:
// its suction and discharge runs, and every design point of a sweep on the stage.
#include <memory>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"

namespace hlm::physics {

//! What a table is made for: the pressure model and the grid.
struct ValveEndPressureKey {
    PressureCurve curve;
    int stepsPerRev = 720;

    bool operator==(const ValveEndPressureKey&) const = default;
};

//! Key of the solver of params.valveType on the end that params and crankOffset
//! select (crank-end data when the stage has no head-end valve).
ValveEndPressureKey valveEndPressureKey(const model::CompressorParams& params, const FlowResult& flow,
                                        double crankOffset);

//! The table of valveEndPressureKey from the tables made last, which are kept and
//! found again by their key: the runs of a stage's analysis and its re-runs after a
//! valve edit, and every design point of an optimizer run, share them. Safe to call
//! from several threads; a run that asks for a table being made helps make it.
std::shared_ptr<const CylinderPressureTable> sharedValveEndPressureTable(const model::CompressorParams& params,
                                                                         const FlowResult& flow, double crankOffset);

//! A table of curve on a grid of stepsPerRev, from the same kept tables.
std::shared_ptr<const CylinderPressureTable> sharedPressureTable(const PressureCurve& curve, int stepsPerRev);

}  // namespace hlm::physics
