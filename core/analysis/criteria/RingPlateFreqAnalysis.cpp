/*
 * Estimates how far the element's natural frequency lies above the running frequency. The geometry
 * is reduced to one radius and thickness, which with the material's stiffness and density give a
 * clamped-plate frequency and a strip frequency. Only the plate frequency enters the ratio and the
 * risk; the strip frequency is just reported.
 */
#include "core/analysis/criteria/RingPlateFreqAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

RingPlateFreqResult RingPlateFreqAnalysis::analyze(const model::CompressorParams& params) {
    // Only the first ring is judged, at its mean diameter when both are known: 100 mm outer and 80
    // mm inner give 90 mm, a radius of 45 mm.
    double diameter = params.ringOuterDiametersM.empty() ? 0.0 : params.ringOuterDiametersM.front();
    if (!params.ringInnerDiametersM.empty() && diameter > 0.0 && params.ringInnerDiametersM.front() > 0.0)
        diameter = (diameter + params.ringInnerDiametersM.front()) / 2.0;
    // Without ring diameters the plate is as wide as the valve: the bore is no
    // stand-in, a plate of the bore's radius would ring far below its own tone.
    if (diameter <= 0.005) {
        diameter = params.valveOD;
        if (!(diameter > 0.01)) return {};
    }

    const double a = diameter / 2.0;
    const double t = params.ringThickness;
    if (!(t > 0.0001 && a > 0.005)) return {};

    const double e = model::elementYoungsModulusPa(params);
    const double nu = model::poissonRatio(model::elementMaterial(params));
    const double rho = model::elementDensityKgM3(params);
    const double rigidity = e * t * t * t / (12.0 * (1.0 - nu * nu));
    // Rigidity grows with t³ and mass per area with t, so the frequency goes with t/a²: twice the
    // thickness doubles it, twice the radius quarters it.
    const double fn = kClampedPlateCoefficient * std::sqrt(rigidity / (rho * t * a * a * a * a));

    // The strip spans the circumference divided by nRings, with a count below 1 taken as 1.
    const double span = 2.0 * std::numbers::pi * a / static_cast<double>(std::max<std::int64_t>(params.nRings, 1));
    const double frenkel = span > 0.001 ? std::sqrt(e / (3.0 * rho)) * t / (span * span) : 0.0;
    const double fExc = params.rpm / 60.0;
    const double ratio = fExc > 0.0 ? fn / fExc : 0.0;
    const std::int64_t risk = plateFrequencyRatioRisk(ratio);
    return {
        .fNaturalHz = fn,
        .fFrenkelHz = frenkel,
        .fExcHz = fExc,
        .ratio = ratio,
        .dPlateNm = rigidity,
        .rEffM = a,
        .youngGPa = e / 1e9,
        .densityKgM3 = rho,
        .flutterRisk = risk == 2,
        .riskLevel = risk,
    };
}

}  // namespace hlm::analysis
