#include "app/store/StageParams.h"

#include <optional>
#include <utility>

#include "core/analysis/MultiStageChain.h"

namespace hlm::app {

std::vector<model::CompressorParams> allStageParams(const model::HLMProject& project) {
    std::vector<model::CompressorParams> stages;
    stages.reserve(project.stageCount());
    stages.push_back(project.params);
    stages.insert(stages.end(), project.additionalStages.begin(), project.additionalStages.end());
    return stages;
}

model::CompressorParams withServiceConditionsOf(model::CompressorParams stage, const model::CompressorParams& first) {
    stage.cylinderSetup = first.cylinderSetup;
    stage.lubricated = first.lubricated;
    stage.operatingMode = first.operatingMode;
    stage.corrosionSeverity = first.corrosionSeverity;
    stage.corrosiveNotes = first.corrosiveNotes;
    stage.liquidsPresent = first.liquidsPresent;
    stage.liquidsNotes = first.liquidsNotes;
    stage.solidsPresent = first.solidsPresent;
    stage.solidsNotes = first.solidsNotes;
    return stage;
}

namespace {

// Stage `index` with the machine data and service conditions it leaves open
// taken from the first stage, which describes the machine.
model::CompressorParams withMachineData(const model::HLMProject& project, std::size_t index) {
    model::CompressorParams p = *project.stage(index);
    if (index == 0) return p;
    const model::CompressorParams& s1 = project.params;
    if (!(p.driverKW > 0.0)) p.driverKW = s1.driverKW;
    if (!(p.rpm > 0.0)) p.rpm = s1.rpm;
    if (!(p.stroke > 0.0)) p.stroke = s1.stroke;
    p = withServiceConditionsOf(std::move(p), s1);
    if (p.eosModel == model::EOSModel::PengRobinson) p.eosModel = s1.eosModel;
    return p;
}

}  // namespace

model::CompressorParams paramsForStage(const model::HLMProject& project, int index) {
    const auto count = static_cast<long long>(project.stageCount());
    if (index < 0 || index >= count) return project.params;
    const auto stageIndex = static_cast<std::size_t>(index);
    model::CompressorParams p = withMachineData(project, stageIndex);

    // A stage sharing a crank throw takes the geometry it leaves open from the
    // stage it is paired with, paired as the multi-stage chain pairs them.
    const analysis::StagePairing pairing = analysis::MultiStageChain::resolvePairing(allStageParams(project));
    if (const std::optional<std::size_t> leader = pairing.leaderOf[stageIndex])
        analysis::MultiStageChain::borrowGeometry(p, withMachineData(project, *leader));
    return p;
}

StageInputs stageInputs(const model::HLMProject& project, int index) {
    return StageInputs{.stage = paramsForStage(project, index), .gasMixture = project.gasMixture};
}

}  // namespace hlm::app
