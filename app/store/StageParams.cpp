#include "app/store/StageParams.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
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

namespace {

using model::CompressorParams;

// The fields the shared section of the parameters screen edits on the first
// stage "for all stages", by their names in the record.
template <class Visit>
void forEachSharedField(Visit&& visit) {
    visit("customer", &CompressorParams::customer);
    visit("compressorID", &CompressorParams::compressorID);
    visit("manufacturer", &CompressorParams::manufacturer);
    visit("model", &CompressorParams::model);
    visit("engineer", &CompressorParams::engineer);
    visit("rpm", &CompressorParams::rpm);
    visit("driverKW", &CompressorParams::driverKW);
    visit("cylinderSetup", &CompressorParams::cylinderSetup);
    visit("lubricated", &CompressorParams::lubricated);
    visit("operatingMode", &CompressorParams::operatingMode);
    visit("corrosionSeverity", &CompressorParams::corrosionSeverity);
    visit("corrosiveNotes", &CompressorParams::corrosiveNotes);
    visit("liquidsPresent", &CompressorParams::liquidsPresent);
    visit("liquidsNotes", &CompressorParams::liquidsNotes);
    visit("solidsPresent", &CompressorParams::solidsPresent);
    visit("solidsNotes", &CompressorParams::solidsNotes);
}

template <class T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}

// NaN is no value of its own either way; equal bits are the same value.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

model::CompressorParams withSharedFieldsOf(model::CompressorParams stage, const model::CompressorParams& first) {
    forEachSharedField([&](std::string_view, auto member) { stage.*member = first.*member; });
    return stage;
}

std::vector<std::string> unifySharedFields(model::HLMProject& project) {
    std::vector<std::string> unified;
    for (std::size_t i = 0; i < project.additionalStages.size(); ++i) {
        CompressorParams& stage = project.additionalStages[i];
        forEachSharedField([&](std::string_view name, auto member) {
            auto& own = stage.*member;
            const auto& shared = project.params.*member;
            if (sameValue(own, shared)) return;
            // A driver of 0 is "as stage 1" and stays so: every run reads stage 1's through it,
            // a save writes back the 0 the file held, and a later change of stage 1's reaches
            // it. A speed of 0 takes stage 1's: screens read a stage's own speed.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(own)>, double>) {
                if (own == 0.0) {
                    if (name != "driverKW") own = shared;
                    return;
                }
            }
            unified.push_back("stage " + std::to_string(i + 2) + " " + std::string(name));
            own = shared;
        });
    }
    return unified;
}

namespace {

// Stage `index` with the machine data and service conditions it leaves open
// taken from the first stage, which describes the machine.
model::CompressorParams withMachineData(const model::HLMProject& project, std::size_t index) {
    model::CompressorParams p = *project.stage(index);
    if (index == 0) return p;
    const model::CompressorParams& s1 = project.params;
    if (!(p.stroke > 0.0)) p.stroke = s1.stroke;
    p = withSharedFieldsOf(std::move(p), s1);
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

model::HLMProject withStages(model::HLMProject project, const std::vector<model::CompressorParams>& stages,
                             const std::vector<model::GasFraction>& gasMixture) {
    if (stages.empty()) return project;
    project.params = stages.front();
    project.additionalStages.assign(stages.begin() + 1, stages.end());
    project.gasMixture = gasMixture;
    return project;
}

}  // namespace hlm::app
