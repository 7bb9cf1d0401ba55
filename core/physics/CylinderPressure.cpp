#include "core/physics/CylinderPressure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hlm::physics {

namespace {
constexpr double kMinRodLengthM = 1e-9;
constexpr double kVolumeFloorFraction = 1e-9;  // of the branch's reference volume

//! The rod ratio with the sign its term takes in the chamber's volume law.
double signedRodRatio(const CrankGeometry& crank) {
    const double lambda = crank.crankRadiusM / crank.rodLengthM;
    return crank.side == PistonSide::HeadEnd ? lambda : -lambda;
}

double cylinderVolumeM3(const CrankGeometry& crank, double phiRad, double vMaxM3, double vMinM3) {
    return vMinM3 + (vMaxM3 - vMinM3) * sweptShareAtAngle(crank, phiRad);
}

//! Volume below which a branch holds its pressure: the branch's reference volume × the floor fraction.
double volumeFloorM3(bool compression, double vMaxM3, double vMinM3) {
    return (compression ? vMaxM3 : vMinM3) * kVolumeFloorFraction;
}

double branchPressureBar(bool compression, double volumeM3, double vMaxM3, double vMinM3, double pSucBar, double n,
                         double pDisBar) {
    const double floor = volumeFloorM3(compression, vMaxM3, vMinM3);
    const double v = volumeM3 > floor ? volumeM3 : floor;
    return compression ? pSucBar * std::pow(vMaxM3 / v, n) : pDisBar * std::pow(vMinM3 / v, n);
}
}  // namespace

PistonSide chamberSide(const model::CompressorParams& params) {
    // Summed as reals: the counts come from files and could overflow an integer sum.
    return static_cast<double>(params.heSuctionValves) + static_cast<double>(params.heDischargeValves) >= 1.0
               ? PistonSide::HeadEnd
               : PistonSide::CrankEnd;
}

CrankGeometry crankGeometry(const model::CompressorParams& params) {
    double rod = params.connectingRodLengthMm > 1.0 ? params.connectingRodLengthMm / 1000.0 : 3.5 * params.stroke;
    if (!(rod > kMinRodLengthM)) rod = kMinRodLengthM;
    return {.crankRadiusM = params.stroke / 2.0, .rodLengthM = rod, .side = chamberSide(params)};
}

double sweptShareAtAngle(const CrankGeometry& crank, double phiRad) {
    // 1 − cos 2φ = 2 sin²φ: the rod term loses no digits near the dead centres.
    const double sinPhi = std::sin(phiRad);
    return (1.0 + std::cos(phiRad)) / 2.0 + signedRodRatio(crank) * (2.0 * sinPhi * sinPhi) / 8.0;
}

double cylinderPressureAtAngle(const CrankGeometry& crank, double thetaRad, double offsetRad, double vMaxM3,
                               double vMinM3, double pSucBar, double n, double pDisBar) {
    // Callers pass non-negative angles (fmod would keep a negative sign).
    const double phi = angleInRevolution(thetaRad + offsetRad);
    // Compression from bottom dead centre at suction pressure up to top dead
    // centre, re-expansion from there at discharge pressure.
    return branchPressureBar(phi < std::numbers::pi, cylinderVolumeM3(crank, phi, vMaxM3, vMinM3), vMaxM3, vMinM3,
                             pSucBar, n, pDisBar);
}

BranchPressure polytropicBranchAtAngle(const CrankGeometry& crank, double phiRad, bool compression, double vMaxM3,
                                       double vMinM3, double pSucBar, double n, double pDisBar) {
    const double volume = cylinderVolumeM3(crank, phiRad, vMaxM3, vMinM3);
    const double p = branchPressureBar(compression, volume, vMaxM3, vMinM3, pSucBar, n, pDisBar);
    if (!(volume > volumeFloorM3(compression, vMaxM3, vMinM3))) return {.pBar = p, .slopeBarPerRad = 0.0};
    // p ∝ V^−n: dp/dφ = −n p V′ / V.
    const double lambda = signedRodRatio(crank);
    const double swept = vMaxM3 - vMinM3;
    // sin 2φ = 2 sin φ cos φ, from the sine and cosine the volume took.
    const double sinPhi = std::sin(phiRad);
    const double slope = -swept * sinPhi / 2.0 + swept * lambda * (2.0 * sinPhi * std::cos(phiRad)) / 4.0;
    return {.pBar = p, .slopeBarPerRad = -n * p * slope / volume};
}

double cylinderPressureAtAngle(const model::CompressorParams& params, double thetaRad, double offsetRad,
                               double vMaxM3, double vMinM3, double pSucBar, double n, double pDisBar) {
    return cylinderPressureAtAngle(crankGeometry(params), thetaRad, offsetRad, vMaxM3, vMinM3, pSucBar, n,
                                   pDisBar);
}

double cylinderPressureAtAngleSwept(const model::CompressorParams& params, double thetaRad, double offsetRad,
                                    double vClearanceM3, double /*vSweptM3*/, double pSucBar, double vMaxM3,
                                    double n, double pDisBar) {
    // The swept volume is implied by vMax − vClearance; it is taken only for the
    // callers' convenience.
    return cylinderPressureAtAngle(params, thetaRad, offsetRad, vMaxM3, vClearanceM3, pSucBar, n, pDisBar);
}

double openValveDeltaPressureBar(bool isDischarge, double pBar, double pSucBar, double pDisBar) {
    if (isDischarge) return std::min(std::max(pBar - pDisBar, 0.0), std::max(pDisBar - pSucBar, 0.0));
    return std::max(pSucBar - pBar, 0.0);
}

bool lineDropsHold(double suctionDropBar, double dischargeDropBar, double pSucBar, double pDisBar) {
    const double suctionPeak = kPeakToMeanValveDrop * suctionDropBar;
    const double dischargePeak = kPeakToMeanValveDrop * dischargeDropBar;
    const auto within = [](double dropBar, double upstreamBar, double lineBar) {
        return !(lineBar > 0.0) || !(dropBar > kIncompressibleDropShare * upstreamBar);
    };
    return within(suctionPeak, pSucBar, pSucBar) && within(dischargePeak, pDisBar + dischargePeak, pDisBar);
}

CylinderData cylinderData(const model::CompressorParams& params, const FlowResult& flow) {
    CylinderData d;
    d.headEnd = chamberSide(params) == PistonSide::HeadEnd;
    d.sweptVolumeM3 = d.headEnd ? flow.Vdh : flow.Vdc;
    d.clearanceFraction = d.headEnd ? params.heClearance : params.ceClearance;
    d.clearanceVolumeM3 = d.clearanceFraction * d.sweptVolumeM3;
    d.maxVolumeM3 = d.sweptVolumeM3 + d.clearanceVolumeM3;
    d.pSucBar = params.pSucGauge;
    d.pDisBar = params.pDisGauge;
    d.exponentN = params.kReal;
    d.suctionLineDropBar = d.headEnd ? flow.dPSucHE : flow.dPSucCE;
    d.dischargeLineDropBar = d.headEnd ? flow.dPDisHE : flow.dPDisCE;
    // A drop the loss model cannot give drives nothing, nor does the drop of an end that draws no gas
    // (no gas makes it): the end is driven as one whose drops are unknown.
    const double capacity = d.headEnd ? flow.capHE : flow.capCE;
    d.lineDropsHold = !(capacity <= 0.0) &&
                      lineDropsHold(d.suctionLineDropBar, d.dischargeLineDropBar, d.pSucBar, d.pDisBar);
    if (!d.lineDropsHold) {
        d.suctionLineDropBar = 0.0;
        d.dischargeLineDropBar = 0.0;
    }
    d.periodS = 60.0 / params.rpm;
    return d;
}

}  // namespace hlm::physics
