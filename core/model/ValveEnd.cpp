/*
 * Turns a valve end into its three-letter text and back; any value other than Discharge gives
 * "Suc".
 */
#include "core/model/ValveEnd.h"

#include "core/model/EnumText.h"

namespace hlm::model {

std::string_view rawValue(ValveEnd end) { return end == ValveEnd::Discharge ? "Dis" : "Suc"; }

std::optional<ValveEnd> valveEndFromRawValue(std::string_view text) {
    return matchRawValue<ValveEnd>(kAllValveEnds, text);
}

}  // namespace hlm::model
