#pragma once
// How a project's list of mixture entries becomes the mole fractions that both
// equations of state use, and the mole-fraction sums they take over them.
#include "core/model/GasFraction.h"
#include "core/physics/GasComponent.h"

#include <optional>
#include <span>
#include <vector>

namespace hlm::physics {

//! One kept entry: a database component and its mole fraction.
struct MixtureEntry {
    const GasComponent* component = nullptr;  //!< points into GasDatabase (never null when kept)
    double moleFraction = 0.0;                //!< molPercent / sum of all percentages [-]

    bool operator==(const MixtureEntry&) const = default;
};

//! Linear mole-fraction averages over the kept entries.
struct MixtureSums {
    double MW = 0.0;     //!< molar mass [kg/kmol]
    double Cp0 = 0.0;    //!< ideal-gas molar heat capacity [J/(mol K)]
    double Tpc = 0.0;    //!< pseudo-critical temperature [K]
    double Ppc = 0.0;    //!< pseudo-critical pressure [Pa]
    double omega = 0.0;  //!< acentric factor [-]

    bool operator==(const MixtureSums&) const = default;
};

struct GasMixture {
    //! The kept entries in list order, each x = molPercent / S with S the sum over
    //! every entry (known id or not). Entries with an unknown id are dropped and
    //! their share is lost, not redistributed; a repeated id counts twice.
    //! Absent when the list is empty or S is not above 0 (no composition).
    static std::optional<std::vector<MixtureEntry>> compose(
        std::span<const model::GasFraction> mixture);

    //! MW, Cp0, Tpc, Ppc and omega as sums of x_i times the component value.
    static MixtureSums sums(std::span<const MixtureEntry> entries) noexcept;
};

//! The database component an entry names (exact id), or nullptr.
const GasComponent* component(const model::GasFraction& entry) noexcept;

}  // namespace hlm::physics
