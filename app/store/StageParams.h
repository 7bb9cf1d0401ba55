#pragma once
// The parameter records of a project's stages as every run of the store sees
// them: a further stage inherits the machine data it leaves open from the first
// stage and from the stage it shares a crank throw with. Nothing here is
// written back into the project.
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"

namespace hlm::app {

//! params followed by additionalStages, in stage order (at least one entry).
std::vector<model::CompressorParams> allStageParams(const model::HLMProject& project);

//! `stage` under the service conditions of `first`: the editors keep them on the
//! first stage, for the whole machine.
model::CompressorParams withServiceConditionsOf(model::CompressorParams stage, const model::CompressorParams& first);

//! The effective record of stage `index` (0 = params); an index outside the
//! stages gives params unchanged.
model::CompressorParams paramsForStage(const model::HLMProject& project, int index);

//! The stage inputs a result was computed from: the stage's effective record and the gas mixture.
struct StageInputs {
    model::CompressorParams stage;
    std::vector<model::GasFraction> gasMixture;
    bool operator==(const StageInputs&) const = default;
};

//! The inputs a run of stage `index` computes from now.
StageInputs stageInputs(const model::HLMProject& project, int index);

}  // namespace hlm::app
