#include "core/physics/FlowDesignCriteria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/model/ElementMaterial.h"
#include "core/model/RingMaterial.h"
#include "core/model/SpringMaterial.h"
#include "core/physics/FlowVelocityLimit.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/physics/ValveElementLoads.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::physics {

using model::CompressorParams;
using model::ValveType;

namespace {

constexpr double kPi = std::numbers::pi;
//! Gas constant of the ideal-gas speed of sound in the Plastinin criterion [J/(kmol K)].
constexpr double kGasConstantPlastininJPerKmolK = 8314.46;

struct CurvePoint {
    double x, y;
};
//! Plastinin Fig. 6.9: flow coefficient α_ш over h/b.
constexpr std::array<CurvePoint, 10> kAlphaShCurve{{
    {0.00, 1.00}, {0.05, 0.88}, {0.10, 0.80}, {0.15, 0.74}, {0.20, 0.70},
    {0.25, 0.65}, {0.30, 0.61}, {0.40, 0.53}, {0.50, 0.47}, {0.70, 0.45},
}};

//! Frenkel Fig. VII.71: lift-durability constant by discharge pressure [bar].
double liftDurabilityConstant(double pd) {
    if (pd < 10.0) return 3.5;
    if (pd < 30.0) return 2.8;
    if (pd < 100.0) return 2.0;
    return 1.4;
}

//! Frenkel Fig. VII.71: correction of the durable lift for the seat size [mm].
double seatSizeFactor(double seatMm) {
    if (seatMm > 0.0 && seatMm <= 50.0) return 1.3;
    if (seatMm <= 100.0) return 1.2;
    if (seatMm <= 150.0) return 1.1;
    return 1.0;
}

}  // namespace

double ValveFlowEngine::effectiveChannelWidth(const CompressorParams& p, double D) {
    const double count = static_cast<double>(std::max<std::int64_t>(p.nRings, 1));
    const double bp = p.seatChannelWidthM;
    const double t = p.ringWallThicknessM;
    if (bp > 0.0005) return bp;
    if (t > 0.0005) {
        const double dInner = D - 2.0 * count * (bp + t);
        if (0.001 < dInner && dInner < D) return (D - dInner) / (2.0 * count);
    }
    const double dSeatInner = p.seatInnerDiameterM;
    if (0.2 * D < dSeatInner && dSeatInner < D) return (D - dSeatInner) / (2.0 * count);
    return 0.0;
}

double ValveFlowEngine::alphaShCurve(double x) {
    x = std::min(x, 0.7);
    if (x <= 0.0) return 1.0;
    for (std::size_t i = 1; i < kAlphaShCurve.size(); ++i) {
        const CurvePoint hi = kAlphaShCurve[i];
        if (hi.x >= x) {
            const CurvePoint lo = kAlphaShCurve[i - 1];
            return lo.y + (hi.y - lo.y) * (x - lo.x) / (hi.x - lo.x);
        }
    }
    return 0.45;  // NaN compares with no point
}

ValveFlowEngine::LossIntegrals ValveFlowEngine::interpolateT62(std::span<const T62Row> rows, double theta,
                                                               double eps) {
    if (rows.empty()) return {};
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const T62Row& row) { return row.ae >= theta; });
    T62Row row{};
    if (found == rows.begin()) {
        row = rows.front();
    } else if (found == rows.end()) {
        row = rows.back();
    } else {
        const T62Row& hi = *found;
        const T62Row& lo = *(found - 1);
        const double w = (theta - lo.ae) / (hi.ae - lo.ae);
        const auto lerp = [w](double a, double b) { return a + (b - a) * w; };
        row = {theta,          lerp(lo.vs2, hi.vs2), lerp(lo.n2, hi.n2), lerp(lo.vs3, hi.vs3), lerp(lo.n3, hi.n3),
               lerp(lo.vs4, hi.vs4), lerp(lo.n4, hi.n4), lerp(lo.vs5, hi.vs5), lerp(lo.n5, hi.n5)};
    }
    const auto between = [eps](double a, double b, double base) { return a + (b - a) * (eps - base); };
    if (eps <= 2.0) return {row.vs2, row.n2};
    if (eps <= 3.0) return {between(row.vs2, row.vs3, 2.0), between(row.n2, row.n3, 2.0)};
    if (eps <= 4.0) return {between(row.vs3, row.vs4, 3.0), between(row.n3, row.n4, 3.0)};
    if (eps <= 5.0) return {between(row.vs4, row.vs5, 4.0), between(row.n4, row.n5, 4.0)};
    return {row.vs5, row.n5};
}

bool liftWithinDurability(double liftMm, double limitMm) { return !(limitMm > 0.0) || liftMm <= limitMm; }

namespace detail {

void applyDesignCriteria(const CompressorParams& p, const EOSResult& eosSuc, const FlowCriteriaInput& in,
                         FlowResult& r) {
    const ValveType type = p.valveType;
    const bool ringType = type == ValveType::FlatRing || type == ValveType::RingSegment;
    const bool poppetType = type == ValveType::Poppet || type == ValveType::MushroomDisc;
    const bool singlePass = ringType || poppetType;
    const bool cantileverType = type == ValveType::Reed || type == ValveType::Feather;
    const double ps = p.pSucGauge;
    const double pd = p.pDisGauge;
    const double hs = in.liftSucM;
    const double hd = in.liftDisM;
    const double cpOverCvS = eosSuc.kReal;  // the ideal speed of sound of Plastinin's F

    // Cavity of the criteria: the head end when complete, else the crank end.
    const double flowCavity = in.headEndComplete ? in.flowHeM3s : in.flowCeM3s;
    const double nS = static_cast<double>(
        std::max<std::int64_t>(in.headEndComplete ? p.heSuctionValves : p.ceSuctionValves, 1));
    const double nD = static_cast<double>(
        std::max<std::int64_t>(in.headEndComplete ? p.heDischargeValves : p.ceDischargeValves, 1));

    // 1. Channel width.
    const double b = p.seatChannelWidthM > 0.0005
                         ? p.seatChannelWidthM
                         : ValveFlowEngine::effectiveChannelWidth(
                               p, singlePass ? in.seatDiameterSucM : in.portDiameterSucM);
    r.plastininB = b;

    // 2.-8. Flow criteria; strips (reed, feather) have no seat channel to judge.
    if (cantileverType) {
        r.frenkelKcorr = 1.0;
    } else {
        // 3. Flow coefficient and curtain areas of one valve.
        double alpha = 1.0, fSuc = in.flowAreaSucM2, fDis = in.flowAreaDisM2;
        const double alphaFromPorts =
            ValveFlowEngine::alphaShCurve(in.flowAreaSucM2 / std::max(2.0 * in.portAreaSucM2, 1e-12));
        const bool liftOverWidth = b > 0.0005 && hs > 0.0001;
        if (poppetType) {
            alpha = 1.0 / std::sqrt(in.zetaSuc);
        } else if (ringType) {
            alpha = liftOverWidth ? ValveFlowEngine::alphaShCurve(hs / b) : 1.0 / std::sqrt(in.zetaSuc);
            fSuc = 2.0 * kPi * in.meanDiameterSumSucM * hs;
            fDis = 2.0 * kPi * in.meanDiameterSumDisM * hd;
        } else if (type == ValveType::Plate) {
            alpha = liftOverWidth ? ValveFlowEngine::alphaShCurve(hs / b) : alphaFromPorts;
        } else {
            alpha = alphaFromPorts;
        }
        const double phiSuc = alpha * fSuc;
        const double phiDis = alpha * fDis;
        r.plastininAlpha = alpha;
        r.plastininPhiSuc = phiSuc;
        r.plastininPhiDis = phiDis;

        // 4. Velocity criteria, both sides with the suction volume flow.
        const double perCylinder = flowCavity / in.cylinders;
        const double wSuc = perCylinder / std::max(phiSuc * nS, 1e-9);
        const double wDis = perCylinder / std::max(phiDis * nD, 1e-9);
        const double aIdeal = std::sqrt(std::max(
            in.suctionTemperatureK * cpOverCvS * kGasConstantPlastininJPerKmolK / std::max(eosSuc.MW, 1.0), 1.0));
        r.plastininF = wSuc / aIdeal;
        r.frenkelMSuc = r.cSoundSucMs > 0.0 ? wSuc / r.cSoundSucMs : 0.0;
        r.frenkelMDis = r.cSoundDisMs > 0.0 ? wDis / r.cSoundDisMs : 0.0;

        // 5. Mach limit and its correction √(1.4/κ) by the isentropic exponent of
        // the gas at suction, −(v/p)(∂p/∂v)_s, the exponent of M's speed of sound
        // (c² = κ·p/ρ); in a dense gas it lies well below Cp/Cv.
        r.frenkelMLimit = flowVelocityLimit(ps).limit;
        r.frenkelKcorr = std::sqrt(1.4 / std::max(RealGasIsentrope::localVolumeExponent(eosSuc), 1.01));

        // 6. Area utilisation: one valve's flow area against the seat area its element
        // closes (all valves against one seat would pass 1 with a few valves). Rings
        // cover the whole seat face and a plate its ports; a poppet or disc closes its
        // own seat bore, not the valve's pocket around it: against the pocket a lone
        // 30 mm disc in a 92 mm seat reaches 0.10 only at a 14 mm lift; against its
        // bore φ = 4·α·h·sin β/d·(1 − h·sin β·cos β/d).
        const auto seatArea = [&](double portArea, double seatDiameter) {
            if (poppetType) return in.poppetSeatAreaM2;
            if (type == ValveType::Plate) return portArea;
            return kPi / 4.0 * seatDiameter * seatDiameter;
        };
        const double seatAreaSuc = seatArea(in.portAreaSucM2, in.seatDiameterSucM);
        const double seatAreaDis = seatArea(in.portAreaDisM2, in.seatDiameterDisM);
        r.frenkelPhiSuc = seatAreaSuc > 1e-9 ? phiSuc / seatAreaSuc : 0.0;
        r.frenkelPhiDis = seatAreaDis > 1e-9 ? phiDis / seatAreaDis : 0.0;

        // 7. Spring preload window, Frenkel eq. VII.50'.
        if (phiSuc * nS > 1e-9) {
            const double force = 0.55 * ps * util::kPaPerBar * phiSuc * nS;
            r.frenkelSpringFSucLo = 0.05 * force;
            r.frenkelSpringFSucHi = 0.12 * force;
        }
        if (phiDis * nD > 1e-9) {
            const double force = 0.55 * pd * util::kPaPerBar * phiDis * nD;
            r.frenkelSpringFDisLo = 0.05 * force;
            r.frenkelSpringFDisHi = 0.12 * force;
        }

        // 8. Plastinin Table 6.2 and the valve power loss.
        const double theta = (p.springTheta > 0.01 && p.springTheta <= 3.0) ? p.springTheta : 0.2;
        r.plastininS0Pct = theta;
        r.plastininS0InRange = theta >= ValveFlowEngine::kTable62.front().ae &&
                               theta <= ValveFlowEngine::kTable62.back().ae;
        const double eps = std::max(in.pressureRatio, 1.001);
        const ValveFlowEngine::LossIntegrals loss =
            ValveFlowEngine::interpolateT62(ValveFlowEngine::kTable62, std::clamp(theta, 0.2, 3.0), eps);
        if (r.plastininF > 0.0 && r.plastininS0InRange) {
            r.plastininISuc = loss.suction;
            r.plastininIDis = loss.discharge;
            const double strokeRate = in.revPerS * p.stroke;
            const double Acyl = kPi / 4.0 * p.boreDiameter * p.boreDiameter;
            const double Ace = Acyl - kPi / 4.0 * p.ceRodDiameter * p.ceRodDiameter;
            const auto endLossW = [&](double area) {
                return strokeRate * area * (ps * util::kPaPerBar * loss.suction) + strokeRate * area * (pd * util::kPaPerBar * loss.discharge);
            };
            const double lossHe = endLossW(Acyl);
            const double lossCe = (p.ceSuctionValves > 0 || p.ceDischargeValves >= 1) ? endLossW(Ace) : 0.0;
            r.plastininDeltaN = (lossCe + lossHe) / 1000.0;
        }
    }

    // 9. Lift durability, Frenkel Fig. VII.71 (ring valves). The limit is the
    // machine's (discharge pressure, speed, seat size); both valves' lifts are held to it.
    r.liftSucMm = 1000.0 * hs;
    r.liftDisMm = 1000.0 * hd;
    r.liftDurMaxMm = 0.0;
    r.liftDurPass = true;
    r.liftDurPassDis = true;
    if (ringType && p.rpm > 0.0) {
        const double hMaxMm = liftDurabilityConstant(pd) / std::sqrt(std::max(in.revPerS, 0.1)) *
                              seatSizeFactor(1000.0 * in.seatDiameterSucM);
        r.liftDurMaxMm = hMaxMm;
        r.liftDurPass = liftWithinDurability(r.liftSucMm, hMaxMm);
        r.liftDurPassDis = liftWithinDurability(r.liftDisMm, hMaxMm);
    }

    // 10. Static bending of the element between the seat lands (beam clamped both ends).
    r.structAllowMPa = model::allowableStressMPa(model::elementMaterial(p));
    const double allowPa = r.structAllowMPa * 1e6;
    r.structPassSuc = true;
    r.structPassDis = true;
    const double bRaw = p.seatChannelWidthM;
    const double t = p.ringThickness;
    // A strip is no ring between seat lands, nor is the ring thickness its own: its bending is
    // not evaluated here, as on the ring-bending card.
    if (!cantileverType && bRaw > 0.001 && t > 0.0005) {
        const double dpSuc = std::max(r.dPSucHE, r.dPSucCE) * util::kPaPerBar;
        const double dpDis = std::max(r.dPDisHE, r.dPDisCE) * util::kPaPerBar;
        const double sigmaSuc = 0.75 * dpSuc * bRaw * bRaw / (t * t);
        const double sigmaDis = 0.75 * dpDis * bRaw * bRaw / (t * t);
        r.structBendingStressSucMPa = sigmaSuc / 1e6;
        r.structBendingStressDisMPa = sigmaDis / 1e6;
        r.structTminSucMm = 1000.0 * bRaw * std::sqrt(3.0 * dpSuc / std::max(4.0 * allowPa, 1.0));
        r.structTminDisMm = 1000.0 * bRaw * std::sqrt(3.0 * dpDis / std::max(4.0 * allowPa, 1.0));
        r.structPassSuc = sigmaSuc <= allowPa;
        r.structPassDis = sigmaDis <= allowPa;
    }

    // 11. Valve spring: surge frequency (fixed-free coil) and Goodman utilisation.
    if (p.springWireDiameterMm >= 0.1 && p.springMeanCoilDiameterMm >= 1.0 && p.springK > 0.0) {
        const double d = p.springWireDiameterMm / 1000.0;
        const double D = p.springMeanCoilDiameterMm / 1000.0;
        const double springs = std::max(p.numberOfSprings, 1.0);
        const double k1 = p.springK / springs;
        const double G = model::shearModulusPa(p.springMaterial);
        const double rhoWire = model::densityKgM3(p.springMaterial);
        const double activeCoils = G * std::pow(d, 4) / (8.0 * std::pow(D, 3) * std::max(k1, 1.0));
        if (activeCoils > 0.01 && activeCoils < 2000.0) {
            const double mass = std::max(kPi * kPi * rhoWire * D * d * d * activeCoils / 4.0, 1e-12);
            const double f = 0.25 * std::sqrt(k1 / mass);
            r.springSurgeHz = f;
            if (p.rpm > 0.0) {
                const double fRef = f > 1e-9 ? f : 1e-9;
                std::int64_t bestN = 1;
                double best = std::abs(f - in.revPerS) / fRef;
                for (std::int64_t m = 2; m <= 6; ++m) {
                    const double rN = std::abs(f - static_cast<double>(m) * in.revPerS) / fRef;
                    if (rN < best) {
                        best = rN;
                        bestN = m;
                    }
                }
                r.springSurgeNearestN = bestN;
                r.springSurgeMarginPct = 100.0 * best;
            }
            if (const std::optional<SpringShearCycle> cycle = springShearCycle(p, hs)) {
                r.springTauMeanMPa = cycle->meanMPa();
                r.springTauAltMPa = cycle->amplitudeMPa();
                r.springGoodmanRatio = goodmanUtilisation(*cycle, p);
            }
        }
    }

    // 12. Creep of a polymer element under the spring preload.
    const double preload = std::max(p.springPreload, 0.0);
    const std::optional<double> contactStress = elementContactStressMPa(p);
    if (contactStress && preload > 0.0) {
        const double sigmaC = *contactStress;
        const double TdC = in.suctionTemperatureK *
                               std::pow(std::max(in.pressureRatio, 1.0), (in.kappaParams - 1.0) / in.kappaParams) -
                           util::kKelvinAtZeroCelsius;
        const double strain = sigmaC * model::creepRateCoefficient(model::elementMaterial(p)) *
                              std::exp(std::max(TdC - 23.0, 0.0) /
                                       std::max(model::creepReferenceValue(model::elementMaterial(p)), 1.0)) *
                              std::log(std::max(p.serviceHours, 1.0) + 1.0);
        const double lossN = p.springK * t * strain;
        r.ringContactStressMPa = sigmaC;
        r.ringCreepStrainPct = 100.0 * strain;
        r.ringCreepDeflMm = 1000.0 * t * strain;
        r.ringPreloadLossPct = std::min(100.0 * lossN / preload, 100.0);
        r.ringResidualPreloadN = std::max(preload - lossN, 0.0);
    }
}

}  // namespace detail
}  // namespace hlm::physics
