#pragma once
// The parameter records of a project's stages as every run of the store sees
// them: a further stage inherits the machine data it leaves open from the first
// stage and from the stage it shares a crank throw with, and always takes the
// first stage's shared fields (one crankshaft, one speed). Only the shared
// fields are ever written back into the project (unifySharedFields).
#include <string>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"

namespace hlm::app {

//! params followed by additionalStages, in stage order (at least one entry).
std::vector<model::CompressorParams> allStageParams(const model::HLMProject& project);

//! `stage` with the fields the parameters screen shows once for the whole
//! machine (project information, speed, driver power, service conditions)
//! taken from `first`, which holds them.
model::CompressorParams withSharedFieldsOf(model::CompressorParams stage, const model::CompressorParams& first);

//! Gives every further stage the first stage's shared fields, and names each one
//! that held a value of its own ("stage 3 rpm"). A speed or driver power of 0 in a
//! further stage means "as stage 1" and is not named: the driver's 0 is kept as it
//! is, the speed takes stage 1's.
std::vector<std::string> unifySharedFields(model::HLMProject& project);

//! The effective record of stage `index` (0 = params); an index outside the
//! stages gives params unchanged.
model::CompressorParams paramsForStage(const model::HLMProject& project, int index);

//! `project` with `stages` (effective records in stage order, as allStageParams gives them) and
//! `gasMixture` in place of its own: the project as a run that computed from them saw it. No
//! stages leave the project's own.
model::HLMProject withStages(model::HLMProject project, const std::vector<model::CompressorParams>& stages,
                             const std::vector<model::GasFraction>& gasMixture);

//! The stage inputs a result was computed from: the stage's effective record and the gas mixture.
struct StageInputs {
    model::CompressorParams stage;
    std::vector<model::GasFraction> gasMixture;
    bool operator==(const StageInputs&) const = default;
};

//! The inputs a run of stage `index` computes from now.
StageInputs stageInputs(const model::HLMProject& project, int index);

}  // namespace hlm::app
