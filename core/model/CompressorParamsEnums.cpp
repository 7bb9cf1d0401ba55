/*
 * Turns the three service enumerations into their stored texts and back. The texts are spelled out
 * only in the rawValue overloads. Reading one back compares it with rawValue of each case in the
 * header's arrays, so the two directions agree for every case listed there.
 */
#include "core/model/CompressorParamsEnums.h"

#include "core/model/EnumText.h"

namespace hlm::model {

std::string_view rawValue(CylinderSetup setup) {
    switch (setup) {
        case CylinderSetup::Vertical: return "Vertical";
        case CylinderSetup::LShape: return "L-shape";
        case CylinderSetup::WShape: return "W-shape";
        case CylinderSetup::VShape: return "V-shape";
        // Horizontal shares the final return with any value outside the enumeration, so a stray 7
        // also gives "Horizontal" rather than an empty text.
        case CylinderSetup::Horizontal: break;
    }
    return "Horizontal";
}

std::string_view rawValue(OperatingMode mode) {
    return mode == OperatingMode::Intermittent ? "Intermittent" : "Continuous";
}

std::string_view rawValue(CorrosionSeverity severity) {
    switch (severity) {
        case CorrosionSeverity::Mild: return "Mild";
        case CorrosionSeverity::Severe: return "Severe";
        case CorrosionSeverity::None: break;
    }
    return "None";
}

std::optional<CylinderSetup> cylinderSetupFromRawValue(std::string_view text) {
    return matchRawValue<CylinderSetup>(kAllCylinderSetups, text);
}

std::optional<OperatingMode> operatingModeFromRawValue(std::string_view text) {
    return matchRawValue<OperatingMode>(kAllOperatingModes, text);
}

std::optional<CorrosionSeverity> corrosionSeverityFromRawValue(std::string_view text) {
    return matchRawValue<CorrosionSeverity>(kAllCorrosionSeverities, text);
}

}  // namespace hlm::model
