#include "core/model/HLMProject.h"

namespace hlm::model {

std::size_t HLMProject::stageCount() const { return 1 + additionalStages.size(); }

const CompressorParams* HLMProject::stage(std::size_t index) const {
    if (index == 0) return &params;
    if (index - 1 < additionalStages.size()) return &additionalStages[index - 1];
    return nullptr;
}

CompressorParams* HLMProject::stage(std::size_t index) {
    const HLMProject& self = *this;
    return const_cast<CompressorParams*>(self.stage(index));
}

}  // namespace hlm::model
