/*
 * Adds the thermal stress of a restrained element to its bending stress and compares the sum with
 * the material's strength. All constants come from the element material, and the resulting safety
 * factor sets the risk level.
 */
#include "core/analysis/criteria/ThermalStressAnalysis.h"

#include <algorithm>

#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

ThermalStressResult ThermalStressAnalysis::analyze(const model::CompressorParams& params, double deltaTK,
                                                   double sigmaBendMPa) {
    const model::RingMaterial material = model::elementMaterial(params);
    const double e = model::youngsModulusPa(material);
    const double nu = model::poissonRatio(material);
    const double alpha = model::thermalExpansionPerK(material);
    const double flexMPa = model::strengthPa(material) / 1e6;
    // The element's constants stand without a wall temperature difference; its stresses do not.
    if (!(deltaTK > 0.0))
        return {.eModulusPa = e, .alphaCTE = alpha, .poissonNu = nu, .sigmaBendMPa = std::max(sigmaBendMPa, 0.0),
                .sigmaFlexMPa = flexMPa};

    // Restrained biaxial expansion: σ = ΔT α E / (1 − ν).
    const double thermal = deltaTK * alpha * e / std::max(1.0 - nu, 0.01) / 1e6;
    // A negative bending stress counts as zero, so it cannot offset the thermal part.
    const double bend = std::max(sigmaBendMPa, 0.0);
    const double combined = bend + thermal;
    // The floor only prevents division by zero. With 6 MPa thermal, 14 MPa bending and 100 MPa
    // strength, the factor is 5, the utilisation 20 % and the thermal share 30 %.
    const double sf = flexMPa / std::max(combined, 1e-9);
    return {
        .deltaTK = deltaTK,
        .eModulusPa = e,
        .alphaCTE = alpha,
        .poissonNu = nu,
        .sigmaThermalMPa = thermal,
        .sigmaBendMPa = bend,
        .sigmaCombinedMPa = combined,
        .sigmaFlexMPa = flexMPa,
        .sfCombined = sf,
        .utilisationPct = combined / flexMPa * 100.0,
        .thermalFracPct = combined > 0.0 ? thermal / combined * 100.0 : 0.0,
        .riskLevel = thermalStressRisk(sf),
    };
}

}  // namespace hlm::analysis
