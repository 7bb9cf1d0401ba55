#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>

namespace hlm::analysis {

PortVelocCoeffResult PortVelocCoeffAnalysis::analyze(const model::CompressorParams& params,
                                                     const physics::EOSResult& eosSuc,
                                                     const physics::EOSResult& eosDis, double gasVelSucMpm,
                                                     double gasVelDisMpm, double machSuc, double machDis,
                                                     double soundSucMps, double soundDisMps) {
    const double kappa = eosSuc.CvReal > 0.0 ? eosSuc.CpReal / eosSuc.CvReal : kFallbackKappa;
    const double actualRatio = params.pDisGauge / params.pSucGauge;
    const double critRatio = std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0));

    const double stageDpBar = params.pDisGauge - params.pSucGauge;
    const double twoDeltaPPa = stageDpBar <= 0.01 ? 2000.0 : 2.0 * stageDpBar * util::kPaPerBar;
    // Gas cannot leave a valve faster than sound: past it the flow chokes.
    const auto spouting = [twoDeltaPPa](double rho, double sound) {
        const double v = std::sqrt(twoDeltaPPa / std::max(rho, 0.01));
        return sound > 0.0 ? std::min(v, sound) : v;
    };
    const double spoutSuc = spouting(eosSuc.rho, soundSucMps);
    const double spoutDis = spouting(eosDis.rho, soundDisMps);
    const double vSuc = gasVelSucMpm / 60.0;
    const double vDis = gasVelDisMpm / 60.0;

    const bool choked = actualRatio <= critRatio || machSuc >= kChokedMach || machDis >= kChokedMach;
    const std::int64_t risk = choked ? 2 : (std::max(machSuc, machDis) >= kCautionMach ? 1 : 0);
    return {
        .vCurtainSucMps = vSuc,
        .vCurtainDisMps = vDis,
        .vSpoutingSucMps = spoutSuc,
        .vSpoutingDisMps = spoutDis,
        .alphaVSuc = spoutSuc > 0.0 ? vSuc / spoutSuc : 0.0,
        .alphaVDis = spoutDis > 0.0 ? vDis / spoutDis : 0.0,
        .expansionFactorY = std::max(1.0 - (1.0 - actualRatio) / (3.0 * kappa), 0.0),
        .critPressureRatio = critRatio,
        .actualPRatio = actualRatio,
        .machSuc = machSuc,
        .machDis = machDis,
        .choked = choked,
        .riskLevel = risk,
    };
}

}  // namespace hlm::analysis
