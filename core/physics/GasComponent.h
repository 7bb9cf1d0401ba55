#pragma once
// One pure gas of the database: critical data, acentric factor, molar mass and
// ideal-gas heat capacity.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace hlm::physics {

struct GasComponent {
    std::string id;      //!< key, a short formula-like code, compared case-sensitively
    std::string name;    //!< English display name
    double Tc = 0.0;     //!< critical temperature [K]
    double Pc = 0.0;     //!< critical pressure [Pa]
    double omega = 0.0;  //!< acentric factor [-]
    double MW = 0.0;     //!< molar mass [g/mol] = [kg/kmol]
    double Cp0 = 0.0;    //!< ideal-gas molar heat capacity at constant pressure [J/(mol K)]

    //! The id with every ASCII digit written as its Unicode subscript (C2H6 -> C₂H₆).
    std::string displayFormula() const;
    //! displayFormula, "  —  ", then the name.
    std::string pickerLabel() const;

    //! Components are the same gas when their ids match; the data ride along.
    bool operator==(const GasComponent& other) const { return id == other.id; }
};

//! Hash on the id alone, consistent with operator==.
struct GasComponentHash {
    std::size_t operator()(const GasComponent& component) const noexcept;
};

//! JSON object with exactly the keys "id", "name", "Tc", "Pc", "omega", "MW", "Cp0".
nlohmann::json toJson(const GasComponent& component);
//! Reads the object above; absent when any key is missing or has the wrong type.
std::optional<GasComponent> gasComponentFromJson(const nlohmann::json& object);

}  // namespace hlm::physics
