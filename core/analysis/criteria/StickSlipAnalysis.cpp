/*
 * Judges whether the element may stick in its guide, from its material's two friction coefficients
 * and the sliding speed. The normal force scales only the reported friction forces and has no
 * influence on the risk.
 */
#include "core/analysis/criteria/StickSlipAnalysis.h"

#include "core/analysis/Materials.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

StickSlipResult StickSlipAnalysis::analyze(const model::CompressorParams& params, double normalForceN,
                                           double slideSpeedMps) {
    const double muS = staticFriction(model::elementMaterial(params));
    const double muK = kineticFriction(model::elementMaterial(params));
    const double ratio = muS / muK;
    const bool slow = slideSpeedMps < kStribeckVelocityMps;
    // Both conditions must hold: coefficients of 0.20 and 0.12 give a ratio of 1.67, which is risk
    // 2 at 0.004 m/s but 0 at exactly 0.005 m/s.
    const std::int64_t risk = ratio >= kHighRiskMuRatio && slow ? 2 : (ratio >= kCautionMuRatio && slow ? 1 : 0);
    return {
        .muStatic = muS,
        .muKinetic = muK,
        .muRatio = ratio,
        .frictionExcessPct = (muS - muK) / muK * 100.0,
        .fFrictionStaticN = normalForceN * muS,
        .fFrictionKineticN = normalForceN * muK,
        .vSlideMps = slideSpeedMps,
        .vCriticalMps = kStribeckVelocityMps,
        .belowStribeck = slow,
        .stickSlipRisk = risk == 2,
        .riskLevel = risk,
    };
}

}  // namespace hlm::analysis
