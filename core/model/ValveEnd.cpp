#include "core/model/ValveEnd.h"

namespace hlm::model {

std::string_view rawValue(ValveEnd end) { return end == ValveEnd::Discharge ? "Dis" : "Suc"; }

std::optional<ValveEnd> valveEndFromRawValue(std::string_view text) {
    if (text == "Suc") return ValveEnd::Suction;
    if (text == "Dis") return ValveEnd::Discharge;
    return std::nullopt;
}

}  // namespace hlm::model
