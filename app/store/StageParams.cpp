#include "app/store/StageParams.h"

namespace hlm::app {

std::vector<model::CompressorParams> allStageParams(const model::HLMProject& project) {
    std::vector<model::CompressorParams> stages;
    stages.reserve(project.stageCount());
    stages.push_back(project.params);
    stages.insert(stages.end(), project.additionalStages.begin(), project.additionalStages.end());
    return stages;
}

model::CompressorParams paramsForStage(const model::HLMProject& project, int index) {
    const auto count = static_cast<long long>(project.stageCount());
    if (index < 0 || index >= count) return project.params;
    const auto stageIndex = static_cast<std::size_t>(index);
    model::CompressorParams p = *project.stage(stageIndex);

    if (index != 0) {
        // Machine data and service conditions belong to the machine, which the
        // first stage describes.
        const model::CompressorParams& s1 = project.params;
        if (!(p.driverKW > 0.0)) p.driverKW = s1.driverKW;
        if (!(p.rpm > 0.0)) p.rpm = s1.rpm;
        if (!(p.stroke > 0.0)) p.stroke = s1.stroke;
        p.cylinderSetup = s1.cylinderSetup;
        p.lubricated = s1.lubricated;
        p.operatingMode = s1.operatingMode;
        p.corrosionSeverity = s1.corrosionSeverity;
        p.corrosiveNotes = s1.corrosiveNotes;
        p.liquidsPresent = s1.liquidsPresent;
        p.liquidsNotes = s1.liquidsNotes;
        p.solidsPresent = s1.solidsPresent;
        p.solidsNotes = s1.solidsNotes;
        if (p.eosModel == model::EOSModel::PengRobinson) p.eosModel = s1.eosModel;
    }

    // A stage sharing a crank throw shares its cylinder geometry unless it says otherwise.
    const std::int64_t linked = project.stage(stageIndex)->linkedStageIndex;
    if (linked >= 0 && linked < count && linked != index) {
        const model::CompressorParams& q = *project.stage(static_cast<std::size_t>(linked));
        auto inherit = [](double& own, double theirs) {
            if (!(own > 0.0)) own = theirs;
        };
        inherit(p.stroke, q.stroke);
        inherit(p.boreDiameter, q.boreDiameter);
        inherit(p.ceRodDiameter, q.ceRodDiameter);
        inherit(p.valveOD, q.valveOD);
        inherit(p.dischargeValveOD, q.dischargeValveOD);
        inherit(p.seatChannelWidthM, q.seatChannelWidthM);
        inherit(p.ringWallThicknessM, q.ringWallThicknessM);
        if (p.nRings == 0) p.nRings = q.nRings;
    }
    return p;
}

StageInputs stageInputs(const model::HLMProject& project, int index) {
    return StageInputs{.stage = paramsForStage(project, index), .gasMixture = project.gasMixture};
}

}  // namespace hlm::app
