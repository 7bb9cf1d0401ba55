#pragma once
// Raw rows of the gas database, generated at build time from
// core/physics/data/gas_components.tsv. GasDatabase turns them into records.
#include <span>
#include <string_view>

namespace hlm::physics {

//! One row of the gas-component table exactly as the table states it.
struct GasComponentRow {
    std::string_view id;
    std::string_view name;
    double Tc = 0.0;     //!< critical temperature [K]
    double Pc = 0.0;     //!< critical pressure [Pa]
    double omega = 0.0;  //!< acentric factor [-]
    double MW = 0.0;     //!< molar mass [g/mol]
    double Cp0 = 0.0;    //!< ideal-gas molar heat capacity [J/(mol K)]
};

//! The rows in table order (defined in the generated source).
std::span<const GasComponentRow> gasComponentRows() noexcept;

}  // namespace hlm::physics
