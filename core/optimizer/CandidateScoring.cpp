#include "core/optimizer/CandidateScoring.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using model::OptimizerObjective;
using model::ValveFamily;
using model::ValveSubtype;
using model::ValveType;

namespace {

//! Limit ratio from which the spectrum penalty starts, and the span over which it grows to its full value.
constexpr double kPenaltyOnsetRatio = 0.7;
constexpr double kPenaltySpan = 0.3;
constexpr double kFullPenalty = 0.1;
//! Smallest divisor of the desirability ramps.
constexpr double kRampFloor = 1e-12;

using model::isPoppetFamily;

double rampDivisor(double d) { return d <= kRampFloor ? kRampFloor : d; }

//! Smaller-is-better ramp, the form every desirability of the list takes.
double ramp(double x, double good, double middle, double bad) { return desirabilityRamp(x, good, middle, bad); }

double lifeDesirability(double lifeHours) {
    if (lifeHours >= 16000.0) return 1.0;
    if (lifeHours <= 2000.0) return 0.0;
    if (lifeHours < 8000.0) return 0.5 * (lifeHours - 2000.0) / 6000.0;
    return 1.0 - 0.5 * (16000.0 - lifeHours) / 8000.0;
}

}  // namespace

std::span<const model::FeasibilityCheck> feasibilityChecks() {
    using C = model::FeasibilityCheck;
    // The evaluation makes them in this order, step by step: whether the analysis scores the
    // design, what the flow and the motion runs decide, the optimizer's own limits, what needs
    // more of the analysis, then the element, its spring and its wear. Each step names its first
    // failure by this list (DesignPointEvaluation), so that the two orders are one. The first three
    // follow the analysis's order of an end's state: a valve that stays shut, then a flow that chokes,
    // then a delivery the drops take to nothing.
    static constexpr C kChecks[] = {C::ValvesOpen,        C::ChokedFlow,      C::NoDesign,       C::ImpactVelocity,
                                    C::Bounces,           C::ElementVelocity, C::GasVelocity,    C::FrenkelMach,
                                    C::FrenkelPhi,        C::LiftDurability,  C::FlutterRisk,    C::ElementTemperature,
                                    C::BounceRisk,        C::OpenFraction,    C::ElementChecks,  C::ResonanceMargin,
                                    C::ValveTiming,       C::LiftEfficiency,  C::ValvePressureDrop,
                                    C::HertzPressure,     C::ImpactPv,        C::SeatLife,       C::SlidingWear,
                                    C::SpringFatigue,     C::SpringLife,      C::ElementLife,    C::Noise,
                                    C::SeatForceBalance};
    return kChecks;
}

std::vector<model::FeasibilityCheck> feasibilityChecksMade(const model::CompressorParams& design) {
    using C = model::FeasibilityCheck;
    const ValveType type = design.valveType;
    const bool strip = model::hasStripElement(design);
    // Each as the evaluation judges it: where a check's figure does not apply to the design, the
    // check passes it without a verdict.
    const auto made = [&](C check) {
        switch (check) {
            case C::FrenkelMach: return analysis::frenkelMachApplies(type);
            // The flow works φ from a seat's flow area, which a strip has not.
            case C::FrenkelPhi: return !strip;
            // The flow works the lift-durability limit out for ring valves alone.
            case C::LiftDurability: return type == ValveType::FlatRing || type == ValveType::RingSegment;
            case C::ElementChecks: return model::family(type) != ValveFamily::Cantilever;
            case C::HertzPressure: return analysis::ValveImpactAnalysis::modelsSeatContact(design);
            case C::ImpactPv:
            case C::SpringFatigue:
            case C::SpringLife: return !strip;
            case C::SlidingWear: return !strip && !isPoppetFamily(type);
            case C::SeatForceBalance: return model::elementTakesPreload(design);
            default: return true;
        }
    };
    std::vector<C> checks;
    for (const C check : feasibilityChecks())
        if (made(check)) checks.push_back(check);
    return checks;
}

std::string_view feasibilityCheckName(model::FeasibilityCheck check) {
    using C = model::FeasibilityCheck;
    using l10n::L10n;
    const auto name = [check]() -> std::optional<L10n> {
        switch (check) {
            case C::None: return std::nullopt;
            case C::NoDesign: return L10n::checkGasDelivered;
            case C::ValvesOpen: return L10n::checkValvesOpen;
            case C::ChokedFlow: return L10n::checkFlowNotChoked;
            case C::ImpactVelocity: return L10n::checkImpactVelocity;
            case C::Bounces: return L10n::checkBounces;
            case C::ElementVelocity: return L10n::checkElementVelocity;
            case C::GasVelocity: return L10n::checkGasVelocity;
            case C::FlutterRisk: return L10n::checkFlutterRisk;
            case C::FrenkelMach: return L10n::checkFrenkelMach;
            case C::FrenkelPhi: return L10n::checkFrenkelPhi;
            case C::LiftDurability: return L10n::checkLiftDurability;
            case C::ElementTemperature: return L10n::checkElementTemperature;
            case C::BounceRisk: return L10n::checkBounceRisk;
            case C::OpenFraction: return L10n::checkOpenShare;
            case C::ElementChecks: return L10n::checkElementChecks;
            case C::ResonanceMargin: return L10n::checkResonanceMargin;
            case C::ValveTiming: return L10n::checkValveTiming;
            case C::LiftEfficiency: return L10n::checkLiftEfficiency;
            case C::ValvePressureDrop: return L10n::checkValvePressureDrop;
            case C::HertzPressure: return L10n::checkHertzPressure;
            case C::ImpactPv: return L10n::checkImpactPv;
            case C::SeatLife: return L10n::checkSeatLife;
            case C::SlidingWear: return L10n::checkSlidingWear;
            case C::SpringFatigue: return L10n::checkSpringFatigue;
            case C::SpringLife: return L10n::checkSpringLife;
            case C::ElementLife: return L10n::checkElementLife;
            case C::Noise: return L10n::checkNoise;
            case C::SeatForceBalance: return L10n::checkSeatForceBalance;
        }
        return std::nullopt;
    }();
    return name ? l10n::localized(*name) : std::string_view{};
}

bool bounceRiskExceeded(double risk) { return !(risk < kBounceRiskLimit); }

std::int64_t normalisedObjectiveRisk(double value) {
    // Written so that NaN fails.
    if (value < kNormalisedObjectivePassBelow) return 0;
    if (value < kNormalisedObjectiveCautionBelow) return 1;
    return 2;
}

double clampUnit(double x) {
    if (!std::isfinite(x)) return 1.0;
    return std::min(std::max(x, 0.0), 1.0);
}

double desirabilityRamp(double x, double good, double middle, double bad) {
    if (good < bad) {
        if (x <= good) return 1.0;
        if (x >= bad) return 0.0;
        if (x <= middle) return 1.0 - 0.5 * (x - good) / rampDivisor(middle - good);
        return 0.5 * (bad - x) / rampDivisor(bad - middle);
    }
    if (x >= good) return 1.0;
    if (x <= bad) return 0.0;
    if (x >= middle) return 1.0 - 0.5 * (good - x) / rampDivisor(good - middle);
    return 0.5 * (x - bad) / rampDivisor(middle - bad);
}

CandidateScores scoreCandidate(const physics::FlowResult& f, const ScoringInputs& in) {
    CandidateScores out;
    const double pSuc = in.pSucBar;
    const double pDis = in.pDisBar;
    const bool ringPlate = model::isRingPlateFamily(in.valveType);

    // Pressure ratio; a suction pressure at or below 0.1 bar makes it practically 0.
    const double r = pSuc <= 0.1 ? pDis / std::numeric_limits<double>::max() : pDis / pSuc;

    // Velocity against API 618.
    const double velocity = in.isSuctionEnd ? f.api618VelSuc : f.api618VelDis;
    const double qV = velocity / (in.isSuctionEnd ? analysis::kApi618VelocityLimitSucMPerMin : analysis::kApi618VelocityLimitDisMPerMin);

    // Reference power: the flow engine's power or the adiabatic gas power, whichever is larger.
    const double n = std::max(in.isentropicExponent, 1.001);
    const double flowM3s = (f.capHE + f.capCE) / 60.0 * (1.013 / std::max(pSuc, 0.01)) *
                           (util::celsiusToKelvin(in.tSucC) / util::kKelvinAtZeroCelsius) * in.zSuc;
    const double gasPowerKW = std::max(
        1.0, (std::pow(r, (n - 1.0) / n) - 1.0) * n / (n - 1.0) * pSuc * util::kPaPerBar * flowM3s / 1000.0);
    const double referenceKW = std::max({f.powerHE + f.powerCE, gasPowerKW, 1.0});

    // Valve loss.
    const double lambda = (f.vlSucHE + f.vlDisHE + f.vlSucCE + f.vlDisCE) *
                          analysis::lowDPLossPenalty(in.valveType, in.valveSubtype, pSuc, pDis) / referenceKW;
    const double tau = std::max(0.2, 0.4 - 0.2 * std::log(std::max(r, 1.0)) / std::log(4.0));
    out.lossFraction = lambda;
    out.lossThreshold = tau;

    const double bounce = in.bounceRisk;
    const double phi = in.flutterValue;

    // Impact against the analysis's pressure-ratio dependent limit.
    const double impactLimit = analysis::impactVelocityLimitMs(in.valveType, in.material, pSuc, pDis);
    const double rho = in.worstImpactVelocityMs / (impactLimit > 0.1 ? impactLimit : 0.1);

    // The analysis's health score of the design, not a copy of its rules.
    out.health = in.health;
    out.healthScore = in.health.total();
    out.estimatedLifeHours = in.health.estimatedLifeHours;

    out.normLoss = clampUnit(4.0 * lambda);
    const double impactShare = rho / 1.5;
    const double g = std::isfinite(impactShare) && impactShare < 1.0 ? std::max(impactShare, 0.0) : 1.0;
    out.normDynamics = std::min(1.0, 0.4 * bounce + 0.35 * phi + 0.25 * g);

    out.liftPositionTerm =
        in.liftLoM < in.liftHiM ? 0.002 * (in.liftM - in.liftLoM) / (in.liftHiM - in.liftLoM) : 0.0;

    // Frenkel criterion and lift durability of the ring/plate family.
    const double frenkelM = in.isSuctionEnd ? f.frenkelMSuc : f.frenkelMDis;
    const double frenkelLimit = f.frenkelMLimit * f.frenkelKcorr;
    // Judged as the analysis judges it, wherever the flow gave an M and its limit.
    const bool frenkelApplies = analysis::frenkelMachJudged(in.valveType, frenkelM, frenkelLimit);
    const bool bucklingRated = in.springBuckling && in.springBuckling->applicable && !in.springBuckling->absolutelyStable;

    // Limit ratios: how close the design is to each of its limits.
    std::vector<double> ratios;
    ratios.reserve(16);
    ratios.push_back(in.worstImpactVelocityMs / impactLimit);
    ratios.push_back(bounce / kBounceRiskLimit);
    ratios.push_back(phi / analysis::kFlutterRiskLimit);
    ratios.push_back(qV);
    ratios.push_back(in.minOpenFraction > 0.001 ? kMinOpenFraction / in.minOpenFraction : 150.0);
    if (ringPlate) {
        if (frenkelApplies) ratios.push_back(frenkelM / frenkelLimit);
        if (f.liftDurMaxMm > 0.0) ratios.push_back(in.liftM * 1000.0 / f.liftDurMaxMm);
    }
    if (in.seatContact) {
        const auto& sc = *in.seatContact;
        ratios.push_back(sc.allowStaticMPa <= 0.0 ? 0.0 : sc.staticPressureMPa / sc.allowStaticMPa);
        ratios.push_back(sc.allowImpactMPa <= 0.0 ? 0.0 : sc.impactPressureMPa / sc.allowImpactMPa);
    }
    if (bucklingRated) {
        const auto& sb = *in.springBuckling;
        ratios.push_back(sb.criticalDeflMm <= 0.0 ? 0.0 : sb.workingDeflMm / sb.criticalDeflMm);
    }
    if (in.transverseFIV && in.transverseFIV->applicable)
        ratios.push_back(std::max(0.0, 1.0 - std::abs(in.transverseFIV->ratio - 1.0) / 0.6));
    if (in.guideWear && in.guideWear->applicable) ratios.push_back(in.guideWear->pvMPaMs / 0.2);

    double largest = -std::numeric_limits<double>::infinity();
    for (double ratio : ratios)
        if (ratio > largest) largest = ratio;  // a NaN entry never becomes the largest
    out.largestLimitRatio = largest;
    double c = (largest - kPenaltyOnsetRatio) / kPenaltySpan;
    c = std::isnan(c) ? 0.0 : std::min(std::max(c, 0.0), 1.0);
    out.spectrumPenalty = kFullPenalty * c * c;

    double objectiveValue = 0.0;
    switch (in.objective) {
        case OptimizerObjective::Composite: objectiveValue = 0.499 * out.normDynamics + 0.499 * out.normLoss; break;
        case OptimizerObjective::LossOnly: objectiveValue = 0.998 * out.normLoss; break;
        case OptimizerObjective::Bounce: objectiveValue = bounce + phi; break;
        case OptimizerObjective::FullSpectrum:
            objectiveValue =
                0.2934 * (1.0 - out.healthScore / 120.0) + 0.3433 * out.normDynamics + 0.3433 * out.normLoss;
            break;
        case OptimizerObjective::Desirability: {
            std::vector<double> d;
            d.reserve(16);
            d.push_back(ramp(lambda, 0.01, tau / 2.0, tau));
            d.push_back(lifeDesirability(out.estimatedLifeHours));
            d.push_back(ramp(bounce, 0.05, 0.15, kBounceRiskLimit));
            d.push_back(ramp(phi, 0.05, 0.15, analysis::kFlutterRiskLimit));
            d.push_back(ramp(qV, 0.7, 0.9, 1.0));
            d.push_back(ramp(rho, 0.5, 1.0, 1.5));
            if (ringPlate) {
                if (frenkelApplies) d.push_back(ramp(frenkelM / frenkelLimit, 0.6, 0.85, 1.0));
                if (f.liftDurMaxMm > 0.0) d.push_back(ramp(in.liftM * 1000.0 / f.liftDurMaxMm, 0.6, 0.85, 1.0));
                if (f.springGoodmanRatio > 0.0) d.push_back(ramp(f.springGoodmanRatio, 0.5, 0.85, 1.0));
            }
            if (in.seatContact) {
                const auto& sc = *in.seatContact;
                d.push_back(ramp(sc.staticPressureMPa / std::max(sc.allowStaticMPa, 1.0), 0.5, 0.8, 1.0));
                d.push_back(ramp(sc.impactPressureMPa / std::max(sc.allowImpactMPa, 1.0), 0.5, 0.8, 1.0));
            }
            if (bucklingRated) {
                const auto& sb = *in.springBuckling;
                d.push_back(ramp(sb.workingDeflMm / std::max(sb.criticalDeflMm, 0.01), 0.5, 0.8, 1.0));
            }
            double sumLog = 0.0;
            bool anyZero = false;
            for (double value : d) {
                if (value <= 0.0) anyZero = true;
                else sumLog += std::log(value);
            }
            out.desirability = anyZero ? 0.0 : std::exp(sumLog / static_cast<double>(d.size()));
            objectiveValue = 1.0 - out.desirability;
            break;
        }
    }
    out.score = objectiveValue + out.liftPositionTerm +
                (in.objective == OptimizerObjective::Desirability ? 0.0 : out.spectrumPenalty);

    // Feasibility: every limit met, the analysis's verdicts first. A NaN in any compared quantity fails its test.
    using model::FeasibilityCheck;
    const bool hasValves = in.headEndValves > 0 || in.crankEndValves > 0;
    const bool frenkelOk = !frenkelApplies || analysis::frenkelMachWithin(frenkelM, frenkelLimit);
    const bool seatOk = !isPoppetFamily(in.valveType) ||
                        (in.seatContact && in.seatContact->staticPass && in.seatContact->impactPass);
    const bool bucklingOk = model::family(in.valveType) == ValveFamily::Cantilever ||
                            (in.springBuckling && in.springBuckling->pass);
    const bool fivOk = !in.transverseFIV || !in.transverseFIV->applicable || in.transverseFIV->band != "High";
    const bool wearOk = !in.guideWear || !in.guideWear->applicable || in.guideWear->band != "High";
    const std::pair<FeasibilityCheck, bool> checks[] = {
        {FeasibilityCheck::NoDesign, hasValves},
        {FeasibilityCheck::GasVelocity, qV <= 1.0},
        {FeasibilityCheck::ImpactVelocity, analysis::impactWithinLimit(in.endImpactVelocityMs, impactLimit)},
        {FeasibilityCheck::FlutterRisk, !analysis::flutterRiskExceeded(phi)},
        {FeasibilityCheck::FrenkelMach, frenkelOk},
        {FeasibilityCheck::ElementTemperature, in.temperatureWithinLimit},
        {FeasibilityCheck::BounceRisk, !bounceRiskExceeded(bounce)},
        {FeasibilityCheck::OpenFraction, in.minOpenFraction >= kMinOpenFraction},
        {FeasibilityCheck::ElementChecks, seatOk && bucklingOk && fivOk && wearOk},
    };
    // The analysis's verdict first, then the optimizer's own limits in the published order.
    out.blockingCheck = in.analysisBlocking;
    for (const FeasibilityCheck check : feasibilityChecks()) {
        if (out.blockingCheck != FeasibilityCheck::None) break;
        for (const auto& [listed, pass] : checks)
            if (listed == check && !pass) out.blockingCheck = check;
    }
    out.isFeasible = out.blockingCheck == FeasibilityCheck::None;

    // How far the design misses: each limit feasibility judges by a measure, as value over limit;
    // the impact at both ends, as the analysis's verdict judges it (Apply writes one element to both).
    std::vector<double> judged{in.worstImpactVelocityMs / impactLimit, qV, phi / analysis::kFlutterRiskLimit,
                               bounce / kBounceRiskLimit,
                               in.minOpenFraction > 0.001 ? kMinOpenFraction / in.minOpenFraction : 150.0};
    if (frenkelApplies) judged.push_back(frenkelM / frenkelLimit);
    if (f.liftDurMaxMm > 0.0) judged.push_back(in.liftM * 1000.0 / f.liftDurMaxMm);
    if (in.valveDropRatioPct)
        judged.push_back(*in.valveDropRatioPct / analysis::ValvePressureDropAnalysis::kApi618LimitPct);
    if (in.seatContact && in.seatContact->allowStaticMPa > 0.0 && in.seatContact->allowImpactMPa > 0.0) {
        judged.push_back(in.seatContact->staticPressureMPa / in.seatContact->allowStaticMPa);
        judged.push_back(in.seatContact->impactPressureMPa / in.seatContact->allowImpactMPa);
    }
    if (bucklingRated && in.springBuckling->criticalDeflMm > 0.0)
        judged.push_back(in.springBuckling->workingDeflMm / in.springBuckling->criticalDeflMm);
    out.miss = limitMiss(judged);
    return out;
}

}  // namespace hlm::optimizer
