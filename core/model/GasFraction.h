#pragma once
// One component of a project's gas mixture. Stored as entered: the
// percentages of a mixture need not add up to 100.
#include <string>

#include "core/util/Uuid.h"

namespace hlm::model {

struct GasFraction {
    //! Identity of the entry; a new random one for every new entry.
    util::Uuid id = util::Uuid::random();
    //! Id of a gas-database component, compared exactly.
    std::string componentID;
    //! Mole percentage, 0 to 100 [%].
    double molPercent = 0.0;

    //! molPercent / 100.
    double moleFraction() const { return molPercent / 100.0; }

    bool operator==(const GasFraction&) const = default;
};

}  // namespace hlm::model
