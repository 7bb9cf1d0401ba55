#pragma once
// The project document: one compressor with its stages, the gas mixture all
// stages share, the recorded analysis runs and the report's summary. A
// default-constructed record is a new project.
#include <cstddef>
#include <string>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/ForeignMembers.h"
#include "core/model/GasFraction.h"
#include "core/model/RunHistoryEntry.h"
#include "core/util/Date.h"
#include "core/util/Uuid.h"

namespace hlm::model {

struct HLMProject {
    //! Identity of the project, also its file name in the projects folder.
    util::Uuid id = util::Uuid::random();
    std::string name = "New Project";
    util::Date createdAt = util::Date::now();
    //! Time of the last save; the store stamps it when saving.
    util::Date modifiedAt = createdAt;
    //! Parameters of stage 1.
    CompressorParams params;
    //! The gas mixture, shared by all stages, in the user's order.
    std::vector<GasFraction> gasMixture;
    //! Elements of the file's gas mixture that are no readable component, in
    //! ascending place; not part of the mixture, written back where they stood.
    std::vector<ForeignElement> foreignGasMixtureElements;
    //! Recorded analysis runs, oldest first.
    std::vector<RunHistoryEntry> runHistory;
    //! Parameters of stages 2 to n, in stage order.
    std::vector<CompressorParams> additionalStages;
    //! Executive summary of the report.
    std::string executiveSummary;
    //! Top-level members of the file other than the nine above.
    ForeignMembers foreignMembers;

    bool operator==(const HLMProject&) const;

    // Defined once in HLMProject.cpp rather than generated inline in every file
    // that copies a project (each copy carries every stage's record).
    HLMProject();
    HLMProject(const HLMProject&);
    HLMProject(HLMProject&&) noexcept;
    HLMProject& operator=(const HLMProject&);
    HLMProject& operator=(HLMProject&&) noexcept;
    ~HLMProject();

    //! Appends a recorded run, dropping the oldest beyond kMaxRunHistoryEntries.
    void recordRun(RunHistoryEntry entry);

    //! @name Stages
    //! The stages are params followed by additionalStages; stage indices used
    //! elsewhere (linkedStageIndex, RunHistoryEntry::stageIndex) count from 0.
    //! @{
    //! 1 + the number of additional stages.
    std::size_t stageCount() const;
    //! The stage at a 0-based index, or nullptr when there is none.
    const CompressorParams* stage(std::size_t index) const;
    CompressorParams* stage(std::size_t index);
    //! @}
};

}  // namespace hlm::model
