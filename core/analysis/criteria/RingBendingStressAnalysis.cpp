/*
 * Works out the bending stress of the sealing element from the stage pressure difference, one span
 * and the thickness, and relates it to the material's allowable. When an input is missing, the
 * result carries only what was established so far, and its zero stress makes hasData() false.
 */
#include "core/analysis/criteria/RingBendingStressAnalysis.h"

#include <algorithm>

#include "core/analysis/Materials.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

RingBendingStressResult RingBendingStressAnalysis::analyze(const model::CompressorParams& params) {
    const double t = params.ringThickness;
    if (!(t > kMinThicknessM)) return {};

    const double deltaPPa = (params.pDisGauge - params.pSucGauge) * util::kPaPerBar;
    if (!(deltaPPa > kMinDeltaPPa)) return {.thicknessM = t};

    double spanM = 0.0;
    const char* labelFormat = nullptr;
    // The order matters: a channel width above 0.5 mm wins over the plate radii, because a ring
    // bends across its channel and not over its whole radius.
    if (params.seatChannelWidthM > 0.0005) {
        spanM = params.seatChannelWidthM;
        labelFormat = "Ring seat channel  b = %.1f mm  (SS strip, Roark §11)";
    } else if (params.seatOuterDiameter / 2.0 > 0.005) {
        spanM = params.seatOuterDiameter / 2.0;
        labelFormat = "Plate outer radius  a = %.1f mm  (clamped disc, Roark Table 11.2)";
    } else if (params.valveOD > 0.005) {
        spanM = params.valveOD / 2.0;
        labelFormat = "Plate outer radius  a = %.1f mm  (valveOD/2 fallback)";
    } else {
        return {.deltaPPa = deltaPPa, .thicknessM = t};
    }

    // Stress grows with the square of span over thickness: 10 bar over 10 mm at 2 mm thickness
    // gives 0.75 · 1 MPa · 25 = 18.75 MPa.
    const double sigma = kRoarkBeta * deltaPPa * spanM * spanM / (t * t) / 1e6;
    const double allow = model::allowableStressMPa(model::elementMaterial(params));
    return {
        .deltaPPa = deltaPPa,
        .spanM = spanM,
        .thicknessM = t,
        .spanToThickness = spanM / t,
        .roarkBeta = kRoarkBeta,
        .sigmaBendMPa = sigma,
        .sigmaAllowMPa = allow,
        .stressRatio = sigma / std::max(allow, 0.01),
        .modelLabel = util::sprintf(labelFormat, spanM * 1000.0),
    };
}

}  // namespace hlm::analysis
