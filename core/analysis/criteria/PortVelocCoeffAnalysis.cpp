#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/physics/ValveElementLoads.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace hlm::analysis {

namespace {

//! A valve's pressure drop [Pa]; a drop of 0.01 bar or less is taken as the floor.
double valveDropPa(double dropBar) {
    return dropBar <= 0.01 ? PortVelocCoeffAnalysis::kSmallestValveDropPa : dropBar * util::kPaPerBar;
}

}  // namespace

double PortVelocCoeffAnalysis::heldValveDropBar(const model::CompressorParams& params, double peakLiftMm,
                                                double ratedLiftM) {
    const std::optional<GasLoadedSeatArea> seat = gasLoadedSeatArea(params);
    const double peakLiftM = peakLiftMm / 1000.0;
    if (!seat || !(seat->elementAreaM2 > 0.0) || !(peakLiftM < ratedLiftM))
        return std::numeric_limits<double>::infinity();
    return physics::springForceAtLiftN(params, peakLiftM) / seat->elementAreaM2 / util::kPaPerBar;
}

PortVelocCoeffResult PortVelocCoeffAnalysis::analyze(const model::CompressorParams& params,
                                                     const physics::EOSResult& eosSuc,
                                                     const physics::EOSResult& eosDis, double gasVelSucMpm,
                                                     double gasVelDisMpm, ValveDrops dropSuc, ValveDrops dropDis,
                                                     double machSuc, double machDis, double soundSucMps,
                                                     double soundDisMps) {
    const double kappa = eosSuc.CvReal > 0.0 ? eosSuc.CpReal / eosSuc.CvReal : kFallbackKappa;
    const double critRatio = std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0));

    const double dropSucPa = valveDropPa(dropSuc.lossModelBar);
    const double dropDisPa = valveDropPa(dropDis.lossModelBar);
    // The valve chokes on the largest drop it sees: the loss model's peak, not its average over the
    // open period, or the valve's own API 618 drop where that is larger.
    const double seenSucPa = std::max(kPeakToMeanValveDrop * dropSucPa, dropSuc.api618Bar * util::kPaPerBar);
    const double seenDisPa = std::max(kPeakToMeanValveDrop * dropDisPa, dropDis.api618Bar * util::kPaPerBar);
    // Gas cannot leave a valve faster than sound: past it the flow chokes.
    const auto spouting = [](double dropPa, double rho, double sound) {
        const double v = std::sqrt(2.0 * dropPa / std::max(rho, 0.01));
        return sound > 0.0 ? std::min(v, sound) : v;
    };
    const double spoutSuc = spouting(dropSucPa, eosSuc.rho, soundSucMps);
    const double spoutDis = spouting(dropDisPa, eosDis.rho, soundDisMps);
    const double vSuc = gasVelSucMpm / 60.0;
    const double vDis = gasVelDisMpm / 60.0;

    // Across each valve: downstream over upstream pressure, the suction valve
    // from the line into the cylinder, the discharge valve from the cylinder
    // into the line. The valve nearer choking is the one reported.
    const double pSucPa = params.pSucGauge * util::kPaPerBar;
    const double pDisPa = params.pDisGauge * util::kPaPerBar;
    const double ratioSuc = pSucPa > 0.0 ? std::max(pSucPa - seenSucPa, 0.0) / pSucPa : 0.0;
    const double ratioDis = pDisPa > 0.0 ? pDisPa / (pDisPa + seenDisPa) : 0.0;
    const double valveRatio = std::min(ratioSuc, ratioDis);
    // Y = 1 − ΔP/(3κp) of the suction valve (ISA 5.1 form with x_T absorbed in the 3).
    const double expansion = pSucPa > 0.0 ? 1.0 - dropSucPa / (3.0 * kappa * pSucPa) : 0.0;

    const bool choked = valveRatio <= critRatio || machSuc >= kChokedMach || machDis >= kChokedMach;
    // Choking is judged with the pressure ratio too; short of it the faster valve's Mach number is a caution.
    const std::int64_t risk = choked ? 2 : std::min<std::int64_t>(std::max(machRisk(machSuc), machRisk(machDis)), 1);
    return {
        .vCurtainSucMps = vSuc,
        .vCurtainDisMps = vDis,
        .vSpoutingSucMps = spoutSuc,
        .vSpoutingDisMps = spoutDis,
        .alphaVSuc = spoutSuc > 0.0 ? vSuc / spoutSuc : 0.0,
        .alphaVDis = spoutDis > 0.0 ? vDis / spoutDis : 0.0,
        .expansionFactorY = std::clamp(expansion, kSmallestExpansionFactor, 1.0),
        .critPressureRatio = critRatio,
        .actualPRatio = valveRatio,
        .machSuc = machSuc,
        .machDis = machDis,
        .choked = choked,
        .riskLevel = risk,
    };
}

}  // namespace hlm::analysis
