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
    //! @name Why the run's analysis showed no bounce risk, flutter risk or health total
    //! The catalogue's reason, in English, where it withheld the figure (a valve that stays shut, a
    //! choked flow); empty where it showed it. The figure above keeps the value the run gave all the
    //! same. Written only when not empty: a file without them, or an older one, shows every figure.
    //! @{
    std::string bounceRiskWithheld;
    std::string flutterRiskWithheld;
    std::string healthScoreWithheld;
    //! @}
    //! Members of the entry's object in the file other than the eleven above.
    ForeignMembers foreignMembers;

    bool operator==(const RunHistoryEntry&) const = default;
};

}  // namespace hlm::model
