/*
 * Scores a stage's health in six parts of up to 20 points each: gas velocity, valve loss, bounce,
 * flutter, impact and sealing. computeHealthScore draws on the flow result for the first two, on
 * the valve-motion runs and the flutter index for the next three, and on the line pressures for
 * sealing. Raw scores may leave the range, or be NaN, until clampScore limits them. A valve that
 * stays shut overrides the scores that presume motion or flow. The limits, loss share and opening
 * tests are separate functions, so other judgements can use the same rules.
 */
#include "core/analysis/HealthScoreComputation.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/Materials.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::RingMaterial;
using model::ValveSubtype;
using model::ValveType;

constexpr double kMaxSubScore = 20.0;

// Not finite → 0; otherwise limited to [0, 20].
double clampScore(double score) {
    // Has to come before the clamp: std::clamp hands a NaN back unchanged and would turn an
    // infinite score into a full 20.
    if (!std::isfinite(score)) return 0.0;
    return std::clamp(score, 0.0, kMaxSubScore);
}

// max() that lets a NaN through: std::max(a, NaN) returns a and would hide a
// broken input behind a plausible-looking number.
double maxOrNaN(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

// Plates are not included, so they take neither the sealing deduction nor the low-pressure loss
// penalty.
bool isRingLike(ValveType t) { return t == ValveType::FlatRing || t == ValveType::RingSegment; }

}  // namespace

double impactVelocityLimitMs(ValveType type, RingMaterial material, double pSucBar, double pDisBar) {
    const double ratio = pDisBar / std::max(pSucBar, 0.1);
    const double typeFactor = model::isPoppetFamily(type) ? impactMaterialFactor(material)
                              : type == ValveType::Plate ? 1.5
                                                         : 1.0;
    return (1.0 + 2.5 * std::min(ratio / 3.0, 1.0)) * typeFactor;
}

// The limit itself still passes; a NaN impact does not.
bool impactWithinLimit(double impactMs, double limitMs) { return impactMs <= limitMs; }

double cageImpactFactor(const model::CompressorParams& params) {
    const bool cage = model::isPoppetFamily(params.valveType) && params.nPoppetsPerValve > 1;
    return cage ? kMultiPoppetImpactFactor : 1.0;
}

// The impact score and the life estimate both start from this scaled velocity, so a change to the
// cage factor moves both.
double governingImpactMs(double runImpactMs, const model::CompressorParams& params) {
    return cageImpactFactor(params) * runImpactMs;
}

// Life falls with the cube of the impact velocity: twice the reference velocity leaves an eighth
// of the reference life, half of it gives eight times as much, up to the cap.
double estimatedLifeHours(ValveType type, RingMaterial material, double impactMs) {
    // A standstill returns the cap here, ahead of the division by the velocity.
    if (!(impactMs > 0.001)) return kUnlimitedImpactLifeHours;
    const double ratioToReference = lifeReferenceVelocityMs(type, material) / impactMs;
    return std::min(ValveImpactAnalysis::kFieldLifeAtReferenceHours * ratioToReference * ratioToReference *
                        ratioToReference,
                    kUnlimitedImpactLifeHours);
}

double impactMaterialFactor(RingMaterial m) {
    switch (m) {
        case RingMaterial::Peek: return 1.4;
        case RingMaterial::Nylon: return 1.2;
        case RingMaterial::PeekCF: return 1.3;
        case RingMaterial::Steel: return 0.8;
    }
    // Reached only by a material the switch does not name; it leaves the limit unscaled.
    return 1.0;
}

// The material matters for poppets and mushroom discs alone; a type not listed takes the ring
// reference.
double lifeReferenceVelocityMs(ValveType type, RingMaterial material) {
    switch (type) {
        case ValveType::Channel:
        case ValveType::Reed:
        case ValveType::Feather: return ValveImpactAnalysis::kReferenceVelocityStripMs;
        case ValveType::Poppet:
        case ValveType::MushroomDisc: return referenceImpactVelocityMs(material);
        case ValveType::Plate: return ValveImpactAnalysis::kReferenceVelocityPlateMs;
        default: return ValveImpactAnalysis::kReferenceVelocityRingMs;
    }
}

namespace {

double velocityScore(const physics::FlowResult& flow) {
    const double qSuc = flow.api618VelSuc / kApi618VelocityLimitSucMPerMin;
    const double qDis = flow.api618VelDis / kApi618VelocityLimitDisMPerMin;
    // A NaN on either side must not be hidden by the other side's max.
    if (std::isnan(qSuc) || std::isnan(qDis)) return 0.0;
    const double q = std::max(qSuc, qDis);
    // Falls in a straight line to 0 at twice the limit: 1.25 times the limit scores 15. Beyond
    // twice it turns negative and the caller's clamp makes it 0.
    return q <= 1.0 ? kMaxSubScore : kMaxSubScore * (2.0 - q);
}

double lossScore(const physics::FlowResult& flow, const model::CompressorParams& p, double k, double z) {
    const ValveLossShare loss = valveLossShare(flow, p, k, z);
    // The score reads the loss against at least 1 kW of gas power, so that a small machine's
    // small loss does not cost it the score; the share itself is the ratio of the two powers.
    const double scoredShare = flow.totalValveLoss() / maxOrNaN(loss.referenceKW, 1.0);
    const double lossFraction = lowDPLossPenalty(p.valveType, p.valveSubtype, p.pSucGauge, p.pDisGauge) * scoredShare;
    if (lossFraction <= 0.01) return kMaxSubScore;  // NaN falls through and scores 0
    // Linear from 20 at a 1 % loss to 0 at the allowed share. With 0.30 allowed, a loss fraction
    // of 0.155 scores 0.145 / 0.29 · 20 = 10. The allowed share is never below 0.2, so the divisor
    // stays positive.
    return (loss.allowed - lossFraction) / (loss.allowed - 0.01) * kMaxSubScore;
}

// Only ring and segment valves with one of the two profiled seats can lose points, and only below
// 5 bar of pressure difference; 3 bar gives 5 + 15 · 2/4 = 12.5.
double sealingScore(const model::CompressorParams& p) {
    const bool profiledSeat =
        p.valveSubtype == ValveSubtype::RadiusedRing || p.valveSubtype == ValveSubtype::ProfiledTaperedSeat;
    if (!isRingLike(p.valveType) || !profiledSeat) return kMaxSubScore;
    const double dp = p.pDisGauge - p.pSucGauge;
    if (dp <= 0.0) return 5.0;
    if (dp >= 5.0) return kMaxSubScore;
    // 5 points up to 1 bar, rising linearly to 20 at 5 bar.
    return 5.0 + 15.0 * (std::max(dp, 1.0) - 1.0) / 4.0;
}

}  // namespace

double lowDPLossPenalty(ValveType valveType, ValveSubtype valveSubtype, double pSucBar, double pDisBar) {
    // A wider set than the sealing score's: multi-ring and segment subtypes count here too.
    const bool radiused = valveSubtype == ValveSubtype::RadiusedRing ||
                          valveSubtype == ValveSubtype::MultiRadiusedRing ||
                          valveSubtype == ValveSubtype::ProfiledTaperedSeat ||
                          valveSubtype == ValveSubtype::RadiusedSegment;
    if (!isRingLike(valveType) || !radiused) return 1.0;
    const double dp = pDisBar - pSucBar;
    double s = 0.0;
    if (dp <= 0.0) {
        s = 0.0;
    } else if (dp >= 5.0) {
        return 1.0;
    } else {
        s = (std::max(dp, 1.0) - 1.0) * 0.25;
    }
    // The factor is 1.08 up to 1 bar of difference and falls linearly to 1 at 5 bar; 3 bar gives s
    // = 0.5 and 1.04.
    return 1.0 + 0.08 * (1.0 - s);
}

double governingFlutterRisk(ValveType type, double fourDOFIndex, const physics::ODEResult& suctionRun,
                            const physics::ODEResult& dischargeRun) {
    // Poppets, discs and strips on their own motion; rings and plates on the ring model.
    if (model::isRingPlateFamily(type)) return fourDOFIndex;
    return std::max(suctionRun.flutterRisk, dischargeRun.flutterRisk);
}

ValveLossShare valveLossShare(const physics::FlowResult& flow, const model::CompressorParams& p, double k, double z) {
    const double ps = p.pSucGauge;
    const double pressureRatio = p.pDisGauge / std::max(ps, 0.1);
    // Actual suction volume flow from the normal capacity [m³/s].
    const double qActual = 1.013 / std::max(ps, 0.01) * (flow.capHE + flow.capCE) / 60.0 * util::celsiusToKelvin(p.tSucC) / util::kKelvinAtZeroCelsius;
    // Keeps ke − 1 off zero in the divisions below, while a NaN exponent still reaches the result.
    const double ke = maxOrNaN(k, 1.001);
    // qActual carries no compressibility correction; z enters here instead.
    const double isentropicW =
        ke / (ke - 1.0) * ps * util::kPaPerBar * z * qActual * (std::pow(pressureRatio, (ke - 1.0) / ke) - 1.0);
    // The allowed share shrinks with the logarithm of the pressure ratio: 0.4 at 1, 0.3 at 2 and
    // 0.2 from 4 on.
    ValveLossShare out{.referenceKW = maxOrNaN(flow.totalPower(), isentropicW / 1000.0),
                       .allowed = std::max(0.4 - 0.2 * std::log(std::max(pressureRatio, 1.0)) / std::log(4.0), 0.2)};
    // No gas power, no share.
    out.share = out.referenceKW > 0.0 ? flow.totalValveLoss() / out.referenceKW : std::nan("");
    // Without gas power there is no share to pass.
    out.pass = out.referenceKW > 0.0 && out.share <= out.allowed;
    return out;
}

bool lossModelHoldsAtEnd(const physics::FlowResult& flow, const model::CompressorParams& params, bool headEnd) {
    return physics::lineDropsHold(headEnd ? flow.dPSucHE : flow.dPSucCE, headEnd ? flow.dPDisHE : flow.dPDisCE,
                                  params.pSucGauge, params.pDisGauge);
}

// One end past the range fails the whole stage; a caller that judges the ends apart uses
// lossModelHoldsAtEnd.
bool lossModelHolds(const physics::FlowResult& flow, const model::CompressorParams& params) {
    return lossModelHoldsAtEnd(flow, params, true) && lossModelHoldsAtEnd(flow, params, false);
}

// The peak is in millimetres and the rated lift in metres, hence the 1000. A peak exactly at the
// smallest share counts as open.
bool liftOpensValve(double peakLiftMm, double ratedLiftM) {
    // Written so that a NaN peak counts as shut.
    return peakLiftMm >= kSmallestOpeningShare * ratedLiftM * 1000.0;
}

bool runOpensValve(const physics::ODEResult& run, double ratedLiftM) {
    // A run that was not computed is no evidence of a shut valve, so its peak lift is not read and
    // it counts as open.
    if (!run.notComputedReason.empty()) return true;
    return liftOpensValve(run.peakLiftMm, ratedLiftM);
}

HealthScoreComputation computeHealthScore(const physics::FlowResult& flow, const model::CompressorParams& params,
                                          const physics::ODEResult& odeSuc, const physics::ODEResult& odeDis,
                                          const std::optional<physics::ODEResult>& ceSuc,
                                          const std::optional<physics::ODEResult>& ceDis, double k, double z,
                                          double fourDOFFlutterRisk) {
    const ValveType type = params.valveType;

    // Largest value of a field over the four runs; an absent crank-end run counts 0.
    auto worstOf = [&](double physics::ODEResult::*field) {
        double worst = std::max(odeSuc.*field, odeDis.*field);
        worst = std::max(worst, ceSuc ? (*ceSuc).*field : 0.0);
        return std::max(worst, ceDis ? (*ceDis).*field : 0.0);
    };

    HealthScoreComputation out;
    model::HealthScore& h = out.health;
    h.velScore = clampScore(velocityScore(flow));
    h.velocityFromDrawnFlow = physics::referenceVelocityFromDrawnFlow(type);
    h.lossScore = clampScore(lossScore(flow, params, k, z));
    h.bounceScore = clampScore(kMaxSubScore * (1.0 - worstOf(&physics::ODEResult::bounceRisk)));

    const double g = governingFlutterRisk(type, fourDOFFlutterRisk, odeSuc, odeDis);
    out.governingFlutterRisk = g;
    // A risk of 0.3 scores 14. A NaN risk fails the comparison, goes through the formula and ends
    // at 0.
    h.flutterScore = clampScore(g <= 0.0 ? kMaxSubScore : kMaxSubScore * (1.0 - g));

    out.impactLimitMs = impactVelocityLimitMs(type, model::elementMaterial(params), params.pSucGauge, params.pDisGauge);
    out.worstImpactVelocityMs = governingImpactMs(worstOf(&physics::ODEResult::maxImpactVelocity), params);
    // The floor guards the division only; the reported limit keeps its own value. A NaN limit
    // passes this test unchanged, so the impact score becomes 0.
    const double limit = out.impactLimitMs <= 0.1 ? 0.1 : out.impactLimitMs;
    const double q = out.worstImpactVelocityMs / limit;
    // Full marks up to half the limit, then linear to 0 at the limit: 0.75 of it scores 10. Both
    // branches meet at 20.
    h.impactScore = clampScore(q <= 0.5 ? kMaxSubScore : 40.0 * (1.0 - q));

    h.sealingScore = clampScore(sealingScore(params));

    out.valvesOpen = runOpensValve(odeSuc, params.liftM()) && runOpensValve(odeDis, params.dischargeLiftM()) &&
                     (!ceSuc || runOpensValve(*ceSuc, params.liftM())) &&
                     (!ceDis || runOpensValve(*ceDis, params.dischargeLiftM()));
    // A valve that never moves has no bounce or impact and would otherwise earn full marks and the
    // longest life. Velocity and sealing keep their scores, so at most 40 points remain.
    if (!out.valvesOpen) {
        h.bounceScore = 0.0;
        h.flutterScore = 0.0;
        h.impactScore = 0.0;
        h.lossScore = 0.0;
        h.estimatedLifeHours = 0.0;
        return out;
    }

    h.estimatedLifeHours = estimatedLifeHours(type, model::elementMaterial(params), out.worstImpactVelocityMs);
    return out;
}

}  // namespace hlm::analysis
