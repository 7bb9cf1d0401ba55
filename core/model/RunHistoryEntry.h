#pragma once
// One analysis run kept in a project: the figures the remaining-life estimate
// and the history views read back later.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/ForeignMembers.h"
#include "core/util/Date.h"
#include "core/util/Uuid.h"

namespace hlm::model {

//! Runs a project keeps: recording one more drops the oldest, and a project
//! file is read up to the newest this many. Years of daily runs, yet a file
//! of a few megabytes.
inline constexpr std::size_t kMaxRunHistoryEntries = 10'000;

struct RunHistoryEntry {
    //! Identity of the entry; a new random one for every new entry.
    util::Uuid id = util::Uuid::random();
    //! When the run was recorded.
    util::Date date = util::Date::now();
    //! Stage analysed; 0 is the first stage (params), k the additional stage k - 1.
    std::int64_t stageIndex = 0;
    //! Bounce risk of the analysed stage, 0 to 1.
    double bounceRisk = 0.0;
    //! Governing flutter risk of the analysed stage.
    double flutterRisk = 0.0;
    //! Health-score total of the run: the sum of the six sub-scores, 0 to 120.
    double healthScore = 0.0;
    //! Total valve loss of the analysed stage (the four valve ends) [kW].
    double valveLoss = 0.0;
    //! Free note.
    std::string note;
    //! Members of the entry's object in the file other than the eight above.
    ForeignMembers foreignMembers;

    bool operator==(const RunHistoryEntry&) const = default;
};

}  // namespace hlm::model
