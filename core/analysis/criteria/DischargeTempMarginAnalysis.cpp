/*
 * Converts both discharge temperatures to °C and sets them against the ring material's service
 * limit. The alert level follows the polytropic margin alone; the corrected temperature only fills
 * its own two fields.
 */
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"

#include <algorithm>

#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/util/Units.h"

namespace hlm::analysis {

DischargeTempMarginResult DischargeTempMarginAnalysis::analyze(model::RingMaterial ringMaterial,
                                                               double tDisPolytropicK, double tDisCorrectedK) {
    // Negated so that a NaN temperature also gives the empty record.
    if (!(tDisPolytropicK > 200.0)) return {};

    const double polyC = util::kelvinToCelsius(tDisPolytropicK);
    const double corrC = util::kelvinToCelsius(tDisCorrectedK);
    const double limitC = maxServiceTempC(ringMaterial);
    // With a limit of 223 °C and gas at 123 °C the margin is 100 K and the retained strength 100 −
    // 50 × 100 / 200 = 75 %.
    const double margin = limitC - polyC;
    // Polymers keep about half their strength at the service limit; linear from room temperature.
    const double retention = std::clamp(100.0 - 50.0 * (polyC - 23.0) / std::max(limitC - 23.0, 1.0), 0.0, 100.0);
    return {
        .tDisPolytropicC = polyC,
        .tDisCorrectedC = corrC,
        .tMaxC = limitC,
        .materialName = std::string(model::rawValue(ringMaterial)),
        .marginK = margin,
        .marginCorrectedK = limitC - corrC,
        .utilizationFrac = polyC / limitC,
        .strengthRetentionPct = retention,
        .alertLevel = elementTemperatureMarginRisk(margin),
    };
}

}  // namespace hlm::analysis
