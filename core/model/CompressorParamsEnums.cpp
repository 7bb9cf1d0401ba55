#include "core/model/CompressorParamsEnums.h"

#include "core/l10n/L10n.h"
#include "core/model/EnumText.h"

namespace hlm::model {

std::string_view rawValue(CylinderSetup setup) {
    switch (setup) {
        case CylinderSetup::Vertical: return "Vertical";
        case CylinderSetup::LShape: return "L-shape";
        case CylinderSetup::WShape: return "W-shape";
        case CylinderSetup::VShape: return "V-shape";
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

std::string_view localizedName(CylinderSetup setup) {
    using l10n::L10n;
    switch (setup) {
        case CylinderSetup::Vertical: return l10n::localized(L10n::setupVertical);
        case CylinderSetup::LShape: return l10n::localized(L10n::setupLShape);
        case CylinderSetup::WShape: return l10n::localized(L10n::setupWShape);
        case CylinderSetup::VShape: return l10n::localized(L10n::setupVShape);
        case CylinderSetup::Horizontal: break;
    }
    return l10n::localized(L10n::setupHorizontal);
}

std::string_view localizedName(OperatingMode mode) {
    return l10n::localized(mode == OperatingMode::Intermittent ? l10n::L10n::modeIntermittent
                                                               : l10n::L10n::modeContinuous);
}

std::string_view localizedName(CorrosionSeverity severity) {
    using l10n::L10n;
    switch (severity) {
        case CorrosionSeverity::Mild: return l10n::localized(L10n::corrosionMild);
        case CorrosionSeverity::Severe: return l10n::localized(L10n::corrosionSevere);
        case CorrosionSeverity::None: break;
    }
    return l10n::localized(L10n::corrosionNone);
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
