/*
 * Holds the project's copy operations, the capped run history and the stage lookup that presents
 * params and additionalStages as one sequence.
 */
#include "core/model/HLMProject.h"

#include <cstddef>
#include <utility>

namespace hlm::model {

HLMProject::HLMProject() = default;
HLMProject::HLMProject(const HLMProject&) = default;
HLMProject::HLMProject(HLMProject&&) noexcept = default;
HLMProject& HLMProject::operator=(const HLMProject&) = default;
HLMProject& HLMProject::operator=(HLMProject&&) noexcept = default;
HLMProject::~HLMProject() = default;
bool HLMProject::operator==(const HLMProject&) const = default;

void HLMProject::recordRun(RunHistoryEntry entry) {
    runHistory.push_back(std::move(entry));
    // Trimming after the append keeps the new entry, and a history already over the limit is cut
    // back in one go.
    if (runHistory.size() > kMaxRunHistoryEntries)
        runHistory.erase(runHistory.begin(),
                         runHistory.begin() + static_cast<std::ptrdiff_t>(runHistory.size() - kMaxRunHistoryEntries));
}

std::size_t HLMProject::stageCount() const { return 1 + additionalStages.size(); }

const CompressorParams* HLMProject::stage(std::size_t index) const {
    if (index == 0) return &params;
    // Index 0 has returned above, so the subtraction cannot wrap. With two additional stages,
    // index 2 gives additionalStages[1] and index 3 gives nullptr.
    if (index - 1 < additionalStages.size()) return &additionalStages[index - 1];
    return nullptr;
}

CompressorParams* HLMProject::stage(std::size_t index) {
    const HLMProject& self = *this;
    return const_cast<CompressorParams*>(self.stage(index));
}

}  // namespace hlm::model
