/*
 * Turns one gas record into label text, a hash and JSON, and reads the JSON back. The writer and
 * the reader share seven key strings, so a key renamed in one only makes every written object read
 * back as absent.
 */
#include "core/physics/GasComponent.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace hlm::physics {

std::string GasComponent::displayFormula() const {
    // U+2080..U+2089 are E2 82 80..89 in UTF-8.
    std::string out;
    // A digit grows to three bytes, the worst case, so the loop never has to reallocate.
    out.reserve(id.size() * 3);
    for (const char ch : id) {
        if (ch >= '0' && ch <= '9') {
            out += '\xE2';
            out += '\x82';
            // For '2' the last byte is 0x80 + 2 = 0x82, giving E2 82 82, the subscript two.
            out += static_cast<char>(0x80 + (ch - '0'));
        } else {
            out += ch;
        }
    }
    return out;
}

std::string GasComponent::pickerLabel() const {
    return displayFormula() + "  \u2014  " + name;
}

std::size_t GasComponentHash::operator()(const GasComponent& component) const noexcept {
    return std::hash<std::string>{}(component.id);
}

nlohmann::json toJson(const GasComponent& component) {
    return nlohmann::json{{"id", component.id},       {"name", component.name},
                          {"Tc", component.Tc},       {"Pc", component.Pc},
                          {"omega", component.omega}, {"MW", component.MW},
                          {"Cp0", component.Cp0}};
}

std::optional<GasComponent> gasComponentFromJson(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    // The returned pointer looks into `object`; the string is copied only when the record is
    // built.
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = object.find(key);
        return (it != object.end() && it->is_string()) ? it->get_ptr<const std::string*>() : nullptr;
    };
    // Integers pass as well as decimals, and no range is checked: a zero or negative value is
    // accepted.
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    const std::string* id = text("id");
    const std::string* name = text("name");
    const auto Tc = number("Tc");
    const auto Pc = number("Pc");
    const auto omega = number("omega");
    const auto MW = number("MW");
    const auto Cp0 = number("Cp0");
    if (!id || !name || !Tc || !Pc || !omega || !MW || !Cp0) return std::nullopt;
    return GasComponent{.id = *id, .name = *name, .Tc = *Tc, .Pc = *Pc, .omega = *omega,
                        .MW = *MW, .Cp0 = *Cp0};
}

}  // namespace hlm::physics
