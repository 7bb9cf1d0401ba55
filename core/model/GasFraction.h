#pragma once
// One component of a project's gas mixture. Stored as entered: the
// percentages of a mixture need not add up to 100.
#include <cmath>
#include <span>
#include <string>

#include "core/model/ForeignMembers.h"
#include "core/util/Uuid.h"

namespace hlm::model {

struct GasFraction {
    //! Identity of the entry; a new random one for every new entry.
    util::Uuid id = util::Uuid::random();
    //! Id of a gas-database component, compared exactly.
    std::string componentID;
    //! Mole percentage, 0 to 100 [%].
    double molPercent = 0.0;
    //! Members of the entry's object in the file other than the three above.
    ForeignMembers foreignMembers;

    //! molPercent / 100.
    double moleFraction() const { return molPercent / 100.0; }

    bool operator==(const GasFraction&) const = default;
};

//! Sum of the entries' mole percentages [%].
inline double molPercentSum(std::span<const GasFraction> mixture) {
    double sum = 0.0;
    for (const GasFraction& entry : mixture) sum += entry.molPercent;
    return sum;
}

//! A mixture whose percentages sum to within half a percent of 100 counts as
//! complete; anything else is shown as a slip to the user.
inline bool sumsToHundred(double molPercentSum) { return std::fabs(molPercentSum - 100.0) < 0.5; }

}  // namespace hlm::model
