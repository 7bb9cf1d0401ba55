#pragma once
// Two steps of the analysis pipeline that the optimizer's feasibility repeats on a
// design: the element's modes and the API 618 valve pressure drop, so that both judge
// a design by the same figures.
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/FlowResult.h"

namespace hlm::analysis {

//! The API 618 valve pressure drop of the valves the port check judges, from the effective
//! discharge coefficients of the motion runs (cdODE).
ValvePressureDropResult valvePressureDrop(const model::CompressorParams& completed, const physics::EOSResult& eosSuc,
                                          const physics::EOSResult& eosDis, const physics::FlowResult& flow,
                                          const CdODEResult& cd);

//! The element's modes into `result`: the modal check's and, for a ring or plate, the 4-DOF
//! ring model's (otherwise its resonance margin reads 100 %). `stage` holds the element as entered.
void elementModes(const model::CompressorParams& stage, double liftSucM, AnalysisResult& result);

}  // namespace hlm::analysis
