/*
 * Splits volumetric efficiency into three multiplied factors: the clearance factor is passed
 * through as given, the heating factor is the ratio of absolute suction temperature to the
 * wall-heated one, and the leakage factor comes from a clamped percentage.
 */
#include "core/analysis/criteria/VEDecompositionAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>

namespace hlm::analysis {

VEDecompositionResult VEDecompositionAnalysis::analyze(const model::CompressorParams& params, double etaV,
                                                       double deltaTWallK, double leakLossPct) {
    const double tSucK = util::celsiusToKelvin(params.tSucC);
    if (!(etaV > 0.0 && tSucK > 100.0)) return {};

    const double heating = std::max(deltaTWallK, 0.0);
    // Suction at 300 K with 30 K of heating gives 300/330 = 0.909, a 9.1 % loss.
    const double lambdaT = tSucK / std::max(tSucK + heating, tSucK);
    const double leak = std::clamp(leakLossPct, 0.0, 99.0);
    const double lambdaG = 1.0 - leak / 100.0;
    return {
        .lambdaV = etaV,
        .lambdaT = lambdaT,
        .lambdaG = lambdaG,
        .lossVPct = (1.0 - etaV) * 100.0,
        .lossTPct = (1.0 - lambdaT) * 100.0,
        .lossGPct = (1.0 - lambdaG) * 100.0,
        .etaV3factor = etaV * lambdaT * lambdaG,
        .etaVClassical = etaV,
        .deltaTWallK = heating,
        .leakLossPct = leak,
    };
}

}  // namespace hlm::analysis
