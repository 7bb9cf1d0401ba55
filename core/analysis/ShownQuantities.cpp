#include "core/analysis/ShownQuantities.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "core/analysis/Materials.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/HealthGrades.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/physics/FlowVelocityLimit.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignRecommendations.h"
#include "core/optimizer/OptimizerSettings.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using P = QuantityPlace;

constexpr std::array<QuantityPlace, 1> kStagePlaces{P::Stage};
constexpr std::array<QuantityPlace, 2> kEndPlaces{P::Suction, P::Discharge};
constexpr std::array<QuantityPlace, 4> kPositionPlaces{P::HeadEndSuction, P::CrankEndSuction, P::HeadEndDischarge,
                                                       P::CrankEndDischarge};
constexpr std::array<QuantityPlace, 2> kCylinderEndPlaces{P::HeadEnd, P::CrankEnd};
constexpr std::array<QuantityPlace, 6> kHarmonicPlaces{P::Harmonic1, P::Harmonic2, P::Harmonic3,
                                                       P::Harmonic4, P::Harmonic5, P::Harmonic6};

//! What one catalogue function reads: a value (absent when the run has none),
//! whether the quantity applies here at all, and its verdict.
struct Reading {
    std::optional<double> value;
    bool applies = true;
    std::optional<Risk> risk;
    std::optional<double> limit;
    //! Set where this run lies outside the range the value's formula holds in: not computed for that reason.
    std::string_view outsideValidity;
};

struct Inputs {
    const AnalysisResult& r;
    const CompressorParams& p;
    std::span<const model::GasFraction> mixture;
};

Risk passOrFail(bool pass) { return pass ? Risk::Pass : Risk::Fail; }

// A figure the run gives only as a positive number: none where it is 0 or not a number.
Reading positiveValue(double value) {
    if (!(value > 0.0)) return {};
    return {.value = value};
}

Reading judgedAtMost(double value, double limit) {
    // Written so that NaN fails.
    return {.value = value, .risk = passOrFail(value <= limit), .limit = limit};
}

//! @name Readings of a value and its verdict, shared by the analysis and an optimizer candidate
//! @{
Reading impactReading(double worstMs, double limitMs) {
    return {.value = worstMs, .risk = passOrFail(impactWithinLimit(worstMs, limitMs)), .limit = limitMs};
}

Reading flutterRiskReading(double risk) {
    return {.value = 100.0 * risk, .risk = passOrFail(!flutterRiskExceeded(risk)), .limit = 100.0 * kFlutterRiskLimit};
}

Reading frenkelMachReading(model::ValveType type, double m, double limit) {
    if (!frenkelMachApplies(type)) return {.value = m};  // shown for a poppet, without a verdict
    if (!frenkelMachJudged(type, m, limit)) return {};
    return {.value = m, .risk = passOrFail(frenkelMachWithin(m, limit)), .limit = limit};
}

Reading frenkelPhiReading(double phi) {
    const AreaUtilisation use = areaUtilisation(phi);
    if (use == AreaUtilisation::NotAssessed) return {.applies = false};
    return {.value = phi, .risk = passOrFail(use == AreaUtilisation::Good), .limit = kAreaUtilisationMin};
}

// Judged where Frenkel's lift-durability chart gives a limit, shown without a verdict elsewhere.
Reading valveLiftReading(double liftMm, double durabilityLimitMm, bool withinDurability) {
    if (!(durabilityLimitMm > 0.0)) return {.value = liftMm};
    return {.value = liftMm, .risk = passOrFail(withinDurability), .limit = durabilityLimitMm};
}

Reading healthTotalReading(double total) { return {.value = total, .risk = healthTotalRisk(total)}; }

// Held to the optimizer's limit, the one a feasible design must stay below.
Reading bounceRiskReading(double risk) {
    return {.value = 100.0 * risk,
            .risk = passOrFail(!optimizer::bounceRiskExceeded(risk)),
            .limit = 100.0 * optimizer::kBounceRiskLimit};
}

// The impact-fatigue life of the seat life's formula, judged by the seat life's bands.
Reading estimatedLifeReading(double hours) {
    return {.value = hours, .risk = static_cast<Risk>(serviceLifeRisk(hours)), .limit = kServiceLifeFailBelowHours};
}
//! @}

bool isSuction(QuantityPlace place) {
    return place == P::Suction || place == P::HeadEndSuction || place == P::CrankEndSuction;
}

// A figure of a check that reports whether it has data, times `Scale`; none without data.
template <auto Part, auto Field, double Scale = 1.0>
Reading checkFigure(const Inputs& in, QuantityPlace) {
    const auto& check = in.r.*Part;
    if (!check.hasData()) return {};
    return {.value = Scale * (check.*Field)};
}

//! A figure of a check at each valve end that reports whether it has data, times `Scale`.
template <auto Part, auto Suction, auto Discharge, double Scale = 1.0>
Reading checkEndFigure(const Inputs& in, QuantityPlace place) {
    const auto& check = in.r.*Part;
    if (!check.hasData()) return {};
    return {.value = Scale * (check.*(isSuction(place) ? Suction : Discharge))};
}

bool isCrankEnd(QuantityPlace place) {
    return place == P::CrankEndSuction || place == P::CrankEndDischarge || place == P::CrankEnd;
}

//! Whether the stage has valves at this place (the crank end of a single-acting cylinder has none).
bool hasValves(const CompressorParams& p, QuantityPlace place) {
    switch (place) {
        case P::HeadEndSuction: return p.heSuctionValves > 0;
        case P::CrankEndSuction: return p.ceSuctionValves > 0;
        case P::HeadEndDischarge: return p.heDischargeValves > 0;
        case P::CrankEndDischarge: return p.ceDischargeValves > 0;
        case P::HeadEnd: return p.heSuctionValves > 0 || p.heDischargeValves > 0;
        case P::CrankEnd: return p.ceSuctionValves > 0 || p.ceDischargeValves > 0;
        default: return true;
    }
}

//! The value of the four valve positions, in place order.
double atPosition(QuantityPlace place, double heSuc, double ceSuc, double heDis, double ceDis) {
    switch (place) {
        case P::HeadEndSuction: return heSuc;
        case P::CrankEndSuction: return ceSuc;
        case P::HeadEndDischarge: return heDis;
        default: return ceDis;
    }
}

Reading gasVelocityApi618(const Inputs& in, QuantityPlace place) {
    const bool suction = isSuction(place);
    const GasVelocityVerdict v = gasVelocityVerdict(in.r.flowResult);
    return judgedAtMost(suction ? v.suctionMPerMin : v.dischargeMPerMin,
                        gasVelocityLimitMPerMin(suction ? model::ValveEnd::Suction : model::ValveEnd::Discharge));
}

Reading simulatedGasVelocity(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.gasVelSucHE, f.gasVelSucCE, f.gasVelDisHE, f.gasVelDisCE)};
}

Reading valvePressureDrop(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.dPSucHE, f.dPSucCE, f.dPDisHE, f.dPDisCE)};
}

Reading valveLossPower(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE)};
}

Reading valveLossTotal(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalValveLoss()}; }

Reading capacity(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalCapacity()}; }

Reading flutterRisk(const Inputs& in, QuantityPlace) { return flutterRiskReading(judgedFlutterRisk(in.r, in.p.valveType)); }

// The 1-D model's factor carries no verdict: pulsation is judged by its API 618 ratio.
Reading pulsationFactor(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pulsationFactor}; }

Reading api618Pulsation(const Inputs& in, QuantityPlace) {
    const PulsationSeverityResult& s = in.r.pulsationSeverity;
    if (!s.hasData()) return {.applies = false};
    return {.value = s.pulsationRatioPct, .risk = passOrFail(s.pass()), .limit = s.api618LimitPct};
}

Reading valvePressureDropRatio(const Inputs& in, QuantityPlace place) {
    const ValvePressureDropResult& d = in.r.valvePressureDrop;
    if (!d.hasData()) return {.applies = false};
    const bool suction = isSuction(place);
    return {.value = suction ? d.dpRatioSucPct : d.dpRatioDisPct,
            .risk = passOrFail(suction ? d.api618PassSuc : d.api618PassDis),
            .limit = ValvePressureDropAnalysis::kApi618LimitPct};
}

Reading resonanceMargin(const Inputs& in, QuantityPlace) {
    const ResonanceVerdict v = resonanceVerdict(in.r, in.p.valveType);
    if (!v.applies) return {.applies = false};
    return {.value = v.marginPercent, .risk = passOrFail(v.pass), .limit = v.limitPercent};
}

Reading frenkelMach(const Inputs& in, QuantityPlace place) {
    const FrenkelMachVerdict v = frenkelMachVerdict(in.r.flowResult, in.p.valveType);
    const double m = isSuction(place) ? in.r.flowResult.frenkelMSuc : in.r.flowResult.frenkelMDis;
    return frenkelMachReading(in.p.valveType, m, v.limit);
}

// The band's half-width, whichever way round the loss moved; none where scaling
// the valve leaves the flow area as it was.
Reading cvUncertainty(const Inputs& in, QuantityPlace) {
    if (!CvSensitivity::bandVariesFlowArea(in.p)) return {};
    const double width = std::abs(in.r.cvBand.uncertaintyPercent);
    return {.value = 0.5 * width, .risk = passOrFail(cvUncertaintyPasses(width)), .limit = 0.5 * kCvUncertaintyLimitPercent};
}

Reading suctionZ(const Inputs& in, QuantityPlace) { return {.value = in.r.eosSuc.Z}; }

Reading spoutingVelocity(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    return {.value = isSuction(place) ? pc.vSpoutingSucMps : pc.vSpoutingDisMps};
}

Reading expansionFactorY(const Inputs& in, QuantityPlace) { return {.value = in.r.portVelocCoeff.expansionFactorY}; }

Reading volumetricEfficiency(const Inputs& in, QuantityPlace place) {
    return {.value = 100.0 * (isCrankEnd(place) ? in.r.flowResult.veCE : in.r.flowResult.veHE)};
}

Reading bounceCount(const Inputs& in, QuantityPlace) {
    const BounceVerdict v = bounceVerdict(in.r, in.p.valveSubtype);
    return {.value = v.count, .risk = passOrFail(v.pass), .limit = v.limit};
}

Reading impactVelocity(const Inputs& in, QuantityPlace) {
    const ImpactVerdict v = impactVerdict(in.r, in.p);
    return impactReading(v.worstMs, v.limitMs);
}

Reading elementVelocity(const Inputs& in, QuantityPlace) {
    const ElementVelocityVerdict v = elementVelocityVerdict(in.r, in.p);
    return {.value = v.worstMs, .risk = passOrFail(v.pass), .limit = v.limitMs};
}

Reading firstReboundHeight(const Inputs& in, QuantityPlace place) {
    const ValveBounceResult& b = in.r.valveBounce;
    return {.value = isSuction(place) ? b.h1ReboundSucMm : b.h1ReboundDisMm};
}

// A score whose loss sub-score is not scored has no total either.
Reading healthTotal(const Inputs& in, QuantityPlace) {
    Reading total = healthTotalReading(in.r.healthScore.total());
    if (in.r.healthScore.valveFlowChoked) total.outsideValidity = kChokedValveFlowReason;
    return total;
}

template <double model::HealthScore::*Score>
Reading healthSubScore(const Inputs& in, QuantityPlace) {
    const double score = in.r.healthScore.*Score;
    Reading sub{.value = score, .risk = healthSubScoreRisk(score)};
    if constexpr (Score == &model::HealthScore::lossScore)
        if (in.r.healthScore.valveFlowChoked) sub.outsideValidity = kChokedValveFlowReason;
    return sub;
}

Reading dischargeTemperature(const Inputs& in, QuantityPlace) {
    // Without a gas the limit is that of natural gas, as the checks have it; the limit itself fails.
    const double tC = util::kelvinToCelsius(in.r.tDisCorrected);
    const double limit = dischargeTempLimitC(in.mixture);
    return {.value = tC, .risk = passOrFail(tC < limit), .limit = limit};
}

Reading dischargeTemperatureBeforeCorrection(const Inputs& in, QuantityPlace) {
    return {.value = util::kelvinToCelsius(in.r.tDis)};
}

//! A cycle efficiency [%] in three bands: a pass from `passFrom`, a caution from `cautionFrom` [-].
Reading cycleEfficiency(double efficiency, double passFrom, double cautionFrom) {
    const Risk risk = efficiency >= passFrom ? Risk::Pass : efficiency >= cautionFrom ? Risk::Caution : Risk::Fail;
    return {.value = 100.0 * efficiency, .risk = risk, .limit = 100.0 * cautionFrom};
}

// Valve losses of a sound design cost the indicated cycle at most a few per cent.
constexpr double kIndicatedEfficiencyPassFrom = 0.97;
constexpr double kIndicatedEfficiencyCautionFrom = 0.90;

Reading indicatedEfficiency(const Inputs& in, QuantityPlace) {
    return cycleEfficiency(in.r.indicatorDiagrams.indicatedEfficiency, kIndicatedEfficiencyPassFrom,
                           kIndicatedEfficiencyCautionFrom);
}

// None below a thousandth of a kJ: the crank end then does no work to measure against.
Reading crankEndIndicatedEfficiency(const Inputs& in, QuantityPlace) {
    const IndicatorDiagramValues& pv = in.r.indicatorDiagrams;
    if (!(pv.wIndicatedKJCE > 0.001)) return {};
    return cycleEfficiency(pv.wIsentropicKJCE / pv.wIndicatedKJCE, kIndicatedEfficiencyPassFrom,
                           kIndicatedEfficiencyCautionFrom);
}

// The isothermal cycle lies further below the indicated one than the isentropic does.
Reading isothermalEfficiency(const Inputs& in, QuantityPlace) {
    return cycleEfficiency(in.r.indicatorDiagrams.isothermalEfficiency, 0.80, 0.70);
}

//! The rod load a figure is read from: the stage's own, or the joint load of a tandem cylinder the stage
//! shares (none where it shares none).
using RodLoadOf = const RodLoadResult* (*)(const AnalysisResult&);
const RodLoadResult* stageRodLoad(const AnalysisResult& r) { return &r.rodLoad; }
const RodLoadResult* jointRodLoad(const AnalysisResult& r) { return r.jointRodLoad ? &*r.jointRodLoad : nullptr; }

//! `figure` of the rod load `Load` reads, none where there is no such load.
template <RodLoadOf Load>
Reading rodLoadFigure(const Inputs& in, std::optional<double> (*figure)(const RodLoadResult&)) {
    const RodLoadResult* load = Load(in.r);
    if (!load) return {};
    return {.value = figure(*load)};
}

template <RodLoadOf Load>
Reading rodLoadMaxTension(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return l.maxTension; });
}

// The rod's compression is the negative side of fTotal; every place shows its size.
template <RodLoadOf Load>
Reading rodLoadMaxCompression(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return std::abs(l.maxCompression); });
}

// The one gas force against the spring: the valve's flow drop on the seat area,
// as the spring-force and hold-open cards state it. Without a seat outer
// diameter there is none.
Reading seatGasForce(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = isSuction(place) ? f.fGasSucN : f.fGasDisN};
}

// The drop the seat gas force and the opening factor use: the loss model's
// average drop of the worse cylinder end, not the API 618 drop ½ρv²/Cd².
Reading seatPressureDrop(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = isSuction(place) ? f.dpSucBar : f.dpDisBar};
}

//! A ratio of the seat's static force balance at a valve end, judged by its own risk bands.
template <double SpringForceResult::*Suction, double SpringForceResult::*Discharge, auto RiskOf>
Reading springForceRatio(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    const double ratio = f.*(isSuction(place) ? Suction : Discharge);
    return {.value = ratio, .risk = static_cast<Risk>(RiskOf(ratio)), .limit = SpringForceAnalysis::kHoldOpenRatio};
}

constexpr auto holdOpenRatio = springForceRatio<&SpringForceResult::sfHoldOpenSuc, &SpringForceResult::sfHoldOpenDis,
                                                SpringForceAnalysis::holdOpenRisk>;
constexpr auto openingFactor =
    springForceRatio<&SpringForceResult::sfOpenSuc, &SpringForceResult::sfOpenDis, SpringForceAnalysis::openingRisk>;

//! A statistic of the valve-motion run at a valve position; the position has valves (shownQuantity checks).
template <auto Field, double Scale = 1.0>
Reading runStatistic(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    if (run == nullptr) return {};
    return {.value = Scale * static_cast<double>(run->*Field)};
}

//! Whether the valves a motion quantity at `place` describes leave their seats: every
//! valve of the stage for a stage-wide figure, every valve of that end for an end's.
bool valvesOpenAt(const Inputs& in, QuantityPlace place) {
    if (place == P::Stage) return valveOpeningVerdict(in.r, in.p).pass;
    const auto opens = [&](QuantityPlace position) {
        const physics::ODEResult* run = valveRunAt(in.r, in.p, position);
        return run == nullptr || runOpensValve(*run, isSuction(position) ? in.p.liftM() : in.p.dischargeLiftM());
    };
    if (place == P::Suction) return opens(P::HeadEndSuction) && opens(P::CrankEndSuction);
    if (place == P::Discharge) return opens(P::HeadEndDischarge) && opens(P::CrankEndDischarge);
    return opens(place);
}

}  // namespace

bool valvesOpenAt(const AnalysisResult& result, const CompressorParams& params, QuantityPlace place) {
    return valvesOpenAt(Inputs{.r = result, .p = params}, place);
}

namespace {

Reading shaftPower(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalPower()}; }

// The stage's two catalogued powers added, each as shown: none while either is not computed.
Reading stagePower(const Inputs& in, QuantityPlace) {
    const ShownQuantity shaft = shownQuantity(QuantityId::ShaftPower, in.r, in.p, in.mixture);
    const ShownQuantity loss = shownQuantity(QuantityId::ValveLossTotal, in.r, in.p, in.mixture);
    if (!shaft.value || !loss.value) return {};
    return {.value = *shaft.value + *loss.value};
}

// The port check's curtain velocity: that of the valved end its α_v is worked from.
Reading curtainVelocity(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& p = in.r.portVelocCoeff;
    if (!(p.alphaVSuc > 0.0) && !(p.alphaVDis > 0.0)) return {};
    return {.value = isSuction(place) ? p.vCurtainSucMps : p.vCurtainDisMps};
}

Reading cvAtLift(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.CvAtLift}; }

// The flow gives the suction lift's Cv alone; the discharge valves' follows the same curve at
// their own lift (the suction lift where none is entered), read at the same reference lift.
Reading dischargeCvAtLift(const Inputs& in, QuantityPlace) {
    return {.value = model::cvAtRelativeLift(in.p.valveSubtype, in.p.valveType,
                                             in.p.dischargeLiftM() / model::kCvReferenceLiftM)};
}

// The valve's loss squared over its end's loss and power, lowered as the end's
// volumetric efficiency rises above 85 %; a sum or power of 0 counts as a tiny one.
Reading pseudoQ(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const bool crankEnd = isCrankEnd(place);
    const double loss = atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE);
    const double ve = crankEnd ? f.veCE : f.veHE;
    const double endLoss = std::max(crankEnd ? f.vlSucCE + f.vlDisCE : f.vlSucHE + f.vlDisHE, 1e-12);
    const double endPower = std::max(crankEnd ? f.powerCE : f.powerHE, 1e-12);
    return {.value = loss * loss * (1.0 - (ve - 0.85) * 2.09) * 156.2 / (endLoss * endPower)};
}

// Strips (reed, feather) have no seat channel to judge; on every other type a run that gave
// no F gave no value, which is not the valve type's doing.
Reading plastininF(const Inputs& in, QuantityPlace) {
    if (model::family(in.p.valveType) == model::ValveFamily::Cantilever) return {.applies = false};
    const double f = in.r.flowResult.plastininF;
    if (!(f > 0.0)) return {};
    return judgedAtMost(f, physics::flowVelocityLimit(in.p.pSucGauge).limit);
}

Reading frenkelPhi(const Inputs& in, QuantityPlace place) {
    return frenkelPhiReading(isSuction(place) ? in.r.flowResult.frenkelPhiSuc : in.r.flowResult.frenkelPhiDis);
}

// A reed or feather bends as a cantilever, not as a ring between seat lands.
bool bendsBetweenLands(const CompressorParams& p) { return model::family(p.valveType) != model::ValveFamily::Cantilever; }

Reading structuralBendingStress(const Inputs& in, QuantityPlace place) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    const bool suction = isSuction(place);
    const double sigma = suction ? f.structBendingStressSucMPa : f.structBendingStressDisMPa;
    return {.value = sigma, .risk = passOrFail(suction ? f.structPassSuc : f.structPassDis), .limit = f.structAllowMPa};
}

Reading structuralMinThickness(const Inputs& in, QuantityPlace place) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    const double tMin = isSuction(place) ? in.r.flowResult.structTminSucMm : in.r.flowResult.structTminDisMm;
    // An end whose drop needs no thickness at all has nothing to judge.
    if (!(tMin > 0.0)) return {.value = tMin};
    return judgedAtMost(tMin, 1000.0 * in.p.ringThickness);
}

//! A reading of a value with a three-band verdict; `limit` is the bound of the failing band.
Reading banded(double value, std::int64_t risk, double limit) {
    return {.value = value, .risk = static_cast<Risk>(risk), .limit = limit};
}

Reading springGoodmanFactor(const Inputs& in, QuantityPlace place) {
    const SpringFatigueResult& s = in.r.springFatigue;
    const bool suction = isSuction(place);
    const double n = suction ? s.goodmanSFSuc : s.goodmanSFDis;
    if (!(s.springIndex > 0.0) || !(n > 0.0)) return {};
    return banded(n, springGoodmanRisk(n), SpringFatigueAnalysis::kGoodmanFailBelowSF);
}

Reading springLife(const Inputs& in, QuantityPlace place) {
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    const double hours = isSuction(place) ? s.springLifeSucHours : s.springLifeDisHours;
    return banded(hours, serviceLifeRisk(hours), kServiceLifeFailBelowHours);
}

// One reference (the larger of the flow engine's and the isentropic gas power) and
// one limit falling with the pressure ratio, as the loss sub-score has them.
Reading valveLossShareOfStage(const Inputs& in, QuantityPlace) {
    const ValveLossShare loss =
        valveLossShare(in.r.flowResult, in.p, in.r.thermodynamics.isentropicExponent, in.r.eosSuc.Z);
    if (!(loss.referenceKW > 0.0)) return {};  // no gas power, no share
    return {.value = 100.0 * loss.share, .risk = passOrFail(loss.pass), .limit = 100.0 * loss.allowed};
}

// The ring or plate's Kirchhoff check; a poppet or a reed is no clamped plate.
Reading plateFrequencyRatio(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingPlateFreqResult& f = in.r.ringPlateFreq;
    if (!f.firstDoublePositive()) return {};
    return {.value = f.ratio,
            .risk = static_cast<Risk>(plateFrequencyRatioRisk(f.ratio)),
            .limit = RingPlateFreqAnalysis::kHighRiskRatio};
}

// Shown as the 1× ratio, judged by the worst of the 1×, 2× and 3× harmonics.
Reading flutterFrequencyRatio(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    return {.value = f.omegaRatio, .risk = static_cast<Risk>(flutterFrequencyRatioRisk(f))};
}

//! The value of one valve end where it is above 0: an end without impacts has no contact, life or wear to show.
std::optional<double> positiveAt(QuantityPlace place, double suction, double discharge) {
    const double value = isSuction(place) ? suction : discharge;
    if (!(value > 0.0)) return std::nullopt;
    return value;
}

// The line contact's figures are the element's only where it describes how the element meets its seat.
Reading hertzImpactForce(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return {.applies = false};
    return {.value = positiveAt(place, in.r.impactAnalysis.fImpactSucN, in.r.impactAnalysis.fImpactDisN)};
}

// Judged against the element material's allowable impact contact pressure; above it the seat contact fails.
Reading hertzPeakPressure(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return {.applies = false};
    const std::optional<double> p0 = positiveAt(place, in.r.impactAnalysis.hertzPeakSucMPa, in.r.impactAnalysis.hertzPeakDisMPa);
    if (!p0) return {};
    return judgedAtMost(*p0, poppetAllowImpactMPa(in.p.ringMaterial));
}

Reading seatFieldLife(const Inputs& in, QuantityPlace place) {
    const std::optional<double> hours =
        positiveAt(place, in.r.impactAnalysis.fieldLifeSucHours, in.r.impactAnalysis.fieldLifeDisHours);
    if (!hours) return {};
    return banded(*hours, serviceLifeRisk(*hours), kServiceLifeFailBelowHours);
}

// The seat land worn is a ring's or plate's, as wide as its wall: a strip has no such land, and a
// poppet's seat wear is judged by its own seat contact check.
Reading seatErosionRate(const Inputs& in, QuantityPlace place) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const SeatWearResult& w = in.r.seatWear;
    const std::optional<double> rate = positiveAt(place, w.wearRateSucMmPerKh, w.wearRateDisMmPerKh);
    if (!rate) return {};
    return banded(*rate, seatErosionRisk(*rate), SeatWearAnalysis::kErosionFailAboveMmPerKh);
}

Reading seatMaintenanceInterval(const Inputs& in, QuantityPlace place) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const SeatWearResult& w = in.r.seatWear;
    const std::optional<double> hours = positiveAt(place, w.maintIntervalSucHours, w.maintIntervalDisHours);
    if (!hours) return {};
    return banded(*hours, serviceLifeRisk(*hours), kServiceLifeFailBelowHours);
}

// The engine bends rings and plates only.
Reading bendingStressRatio(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    return banded(b.stressRatio, bendingStressRatioRisk(b.stressRatio), RingBendingStressAnalysis::kOverstressRatio);
}

// An element that breaks statically has no fatigue life: the places say so in words.
Reading bendingFatigueLife(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    if (f.failsStatically || !(f.lifetimeHours > 0.0)) return {};
    return banded(f.lifetimeHours, bendingFatigueLifeRisk(f.lifetimeHours), kServiceLifeTargetHours);
}

Reading soundPressureLevel(const Inputs& in, QuantityPlace) {
    const ValveNoiseResult& n = in.r.valveNoise;
    if (!n.hasData()) return {};
    return banded(n.lp1mCombineddB, soundLevelRisk(n.lp1mCombineddB), ValveNoiseAnalysis::kHighRiskLevelDb);
}

Reading coilClashFactor(const Inputs& in, QuantityPlace) {
    const SpringCoilClashResult& c = in.r.springCoilClash;
    if (!(c.hSolidMm > 0.0)) return {};
    return banded(c.sfClash, coilClashRisk(c.sfClash), SpringCoilClashAnalysis::kClashSF);
}

Reading resonanceBandMargin(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    return banded(f.marginToResonancePct, resonanceBandMarginRisk(f), 0.0);
}

Reading elementTemperatureMargin(const Inputs& in, QuantityPlace) {
    const DischargeTempMarginResult& m = in.r.dischargeTempMargin;
    if (!m.hasData()) return {};
    return banded(m.marginK, elementTemperatureMarginRisk(m.marginK), 0.0);
}

Reading thermalStressFactor(const Inputs& in, QuantityPlace) {
    const ThermalStressResult& t = in.r.thermalStress;
    if (!t.hasData()) return {};
    return banded(t.sfCombined, thermalStressRisk(t.sfCombined), ThermalStressAnalysis::kHighRiskSF);
}

Reading gasLoadedNaturalFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.gasLoading.fNatGasHz);
}

//! A figure of the Cv band: none where scaling the valve leaves the flow area as it was.
template <double CvSensitivityBand::*Field>
Reading cvBandFigure(const Inputs& in, QuantityPlace) {
    if (!CvSensitivity::bandVariesFlowArea(in.p)) return {};
    return {.value = in.r.cvBand.*Field};
}

Reading pressureRatio(const Inputs& in, QuantityPlace) {
    return {.value = displayPressureRatio(in.p.pSucGauge, in.p.pDisGauge)};
}

// The engine bends rings and plates only; the verdict is that of the stress ratio.
Reading bendingStress(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    return banded(b.sigmaBendMPa, bendingStressRatioRisk(b.stressRatio),
                  RingBendingStressAnalysis::kOverstressRatio * b.sigmaAllowMPa);
}

// An element that breaks statically has no equivalent amplitude and so no factor.
Reading bendingFatigueSafetyFactor(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    if (f.failsStatically || !f.hasData()) return {};
    return {.value = f.fatigueSF,
            .risk = static_cast<Risk>(bendingFatigueSafetyRisk(f.fatigueSF)),
            .limit = RingBendingFatigueAnalysis::kFatigueSafetyFactorMin};
}

// The flutter check's mode, whose mass falls back on the element's estimate where none is entered.
Reading springMassFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.flutterStability.fNaturalHz);
}

Risk riskOf(TimingGrade grade) {
    switch (grade) {
        case TimingGrade::Good: return Risk::Pass;
        case TimingGrade::Fair: return Risk::Caution;
        case TimingGrade::Poor: break;
    }
    return Risk::Fail;
}

//! The timing of a valve that opened, or none.
const ValveEndTiming* openedTimingAt(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = valveTimingAt(in.r, in.p, place);
    return t != nullptr && t->hasOpened() ? t : nullptr;
}

// A valve that opened and was seen to close; −1 marks no closing found.
Reading valveCloseAngle(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr || !(t->closeAngleDeg >= 0.0)) return {};
    return {.value = t->closeAngleDeg};
}

// Each lag graded by itself, the one rule of the timing map and the Performance table.
Reading valveOpenLag(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return {.value = t->openLagDeg, .risk = riskOf(timingLagGrade(t->openLagDeg))};
}

// No closing lag without a closing angle to measure it from.
Reading valveCloseLag(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr || !(t->closeAngleDeg >= 0.0)) return {};
    return {.value = t->closeLagDeg, .risk = riskOf(timingLagGrade(t->closeLagDeg))};
}

// Without a gas spring there is no reduced velocity; the places name what is missing.
Reading reducedVelocity(const Inputs& in, QuantityPlace place) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    const double vr = isSuction(place) ? f.reducedVelSuc : f.reducedVelDis;
    if (!f.notComputedReason.empty() || !(vr > 0.0)) return {};
    return banded(vr, reducedVelocityRisk(vr, f.guidedElement), ValveFlutterStabilityResult::kCriticalVr);
}

Reading gasStiffnessRatio(const Inputs& in, QuantityPlace) {
    const ValveGasLoadingResult& g = in.r.gasLoading;
    if (!g.hasData()) return {};
    return banded(g.gasStiffnessRatio, gasStiffnessRatioRisk(g.gasStiffnessRatio),
                  ValveGasLoadingAnalysis::kLargeStiffnessRatio);
}

Reading gasFrequencyUpshift(const Inputs& in, QuantityPlace) {
    const ValveGasLoadingResult& g = in.r.gasLoading;
    if (!g.hasData()) return {};
    return banded(g.freqShiftUpPct, frequencyUpshiftRisk(g.freqShiftUpPct), ValveGasLoadingAnalysis::kLargeUpshiftPercent);
}

Reading curtainMach(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double mach = atPosition(place, f.machSucHE, f.machSucCE, f.machDisHE, f.machDisCE);
    if (!(mach > 0.0)) return {};
    return banded(mach, machRisk(mach), PortVelocCoeffAnalysis::kChokedMach);
}

Reading velocityCoefficient(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& p = in.r.portVelocCoeff;
    const double alpha = isSuction(place) ? p.alphaVSuc : p.alphaVDis;
    if (!(alpha > 0.0)) return {};
    return banded(alpha, velocityCoefficientRisk(alpha), PortVelocCoeffAnalysis::kMaxVelocityCoefficient);
}

Reading liftEfficiency(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    const double eta = isSuction(place) ? cd.etaLiftSuc : cd.etaLiftDis;
    return banded(100.0 * eta, liftEfficiencyRisk(eta), 100.0 * kLiftEfficiencyFailBelow);
}

// 100 % stands for no resonance to be near.
Reading acousticHarmonicMargin(const Inputs& in, QuantityPlace) {
    const double margin = in.r.acousticResult.nearestMarginPct;
    if (!(margin < 100.0)) return {};
    return banded(margin, acousticMarginRisk(margin), 100.0 * AcousticAnalysis::kNearFraction);
}

// At the stage's worst impact.
Reading estimatedLife(const Inputs& in, QuantityPlace) { return estimatedLifeReading(in.r.healthScore.estimatedLifeHours); }

// The cavity's check needs bore, stroke and clearance; without a cavity there is no resonance to show.
Reading helmholtzFrequency(const Inputs& in, QuantityPlace) {
    const HelmholtzResonResult& h = in.r.helmholtzReson;
    if (!h.firstDoublePositive()) return {};
    return {.value = h.fHelmholtzHz, .risk = static_cast<Risk>(h.riskLevel)};
}

template <double HelmholtzResonResult::*Ratio>
Reading helmholtzRatio(const Inputs& in, QuantityPlace) {
    const HelmholtzResonResult& h = in.r.helmholtzReson;
    if (!h.firstDoublePositive()) return {};
    const double ratio = h.*Ratio;
    return {.value = ratio, .risk = static_cast<Risk>(helmholtzRatioRisk(ratio))};
}

// The drop itself carries no verdict: API 618 judges its share of the line pressure (valvePressureDropRatio).
Reading valvePressureDropApi618(const Inputs& in, QuantityPlace place) {
    const ValvePressureDropResult& d = in.r.valvePressureDrop;
    if (!d.hasData()) return {.applies = false};
    return {.value = isSuction(place) ? d.dpValveSucBar : d.dpValveDisBar};
}

Reading heatCapacityRatio(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eosSuc.kReal);
}

Reading isentropicExponent(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.thermodynamics.isentropicExponent);
}

Reading springIndex(const Inputs& in, QuantityPlace) {
    const double c = in.r.springFatigue.springIndex;
    if (!(c > 0.0)) return {};
    return {.value = c, .risk = static_cast<Risk>(springIndexRisk(c))};
}

//! An acoustic resonance at one end: a caution where a running-speed harmonic lies near it.
template <double AcousticResult::*Suction, double AcousticResult::*Discharge, bool AcousticHarmonicCheck::*NearSuction,
          bool AcousticHarmonicCheck::*NearDischarge>
Reading acousticResonance(const Inputs& in, QuantityPlace place) {
    const AcousticResult& a = in.r.acousticResult;
    const bool suction = isSuction(place);
    const double hz = a.*(suction ? Suction : Discharge);
    if (!(hz > 0.0)) return {};
    const bool near = std::ranges::any_of(
        a.harmonics, [&](const AcousticHarmonicCheck& h) { return h.*(suction ? NearSuction : NearDischarge); });
    return {.value = hz, .risk = near ? Risk::Caution : Risk::Pass};
}

// Each valve's lift against the one durability limit of the machine, judged where
// Frenkel's chart applies (ring valves of a running machine) and shown without a verdict elsewhere.
Reading valveLift(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const bool suction = isSuction(place);
    return valveLiftReading(suction ? f.liftSucMm : f.liftDisMm, f.liftDurMaxMm, suction ? f.liftDurPass : f.liftDurPassDis);
}

Reading valveEndLoss(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = isSuction(place) ? f.vlSucHE + f.vlSucCE : f.vlDisHE + f.vlDisCE};
}

// The ring or plate's clamped-plate check; a poppet or a reed is no clamped plate.
Reading plateNaturalFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    return positiveValue(in.r.ringPlateFreq.fNaturalHz);
}

// The 1-D model's discharge factor, like the suction one, carries no verdict.
Reading dischargePulsationFactor(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pulsationFactorDis}; }

Reading eulerWaveSpeed(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eulerResult.speedOfSound);
}

Reading dischargeZ(const Inputs& in, QuantityPlace) { return {.value = in.r.eosDis.Z}; }

Reading dischargeHeatCapacityRatio(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eosDis.kReal);
}

Reading heatTransferCorrection(const Inputs& in, QuantityPlace) { return {.value = in.r.heatTransfer.deltaT_HE}; }

// A mode of the 4-DOF ring model by its number; a plate has its rigid mode alone, a poppet or a reed none.
template <int ModeId>
Reading ringModeFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const auto& modes = in.r.fourDOFResult.modes;
    const auto mode = std::ranges::find(modes, ModeId, &physics::RingMode::id);
    if (mode == modes.end()) return {};
    return positiveValue(mode->frequency);
}

template <double ModalResult::*Frequency>
Reading plateBendingFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.modalResult.*Frequency);
}

template <RodLoadOf Load>
Reading rodLoadTotal(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return l.combinedLoad; });
}

// A rod load that keeps one sign has no reversal and so no angle.
template <RodLoadOf Load>
Reading rodReversalAngle(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) { return l.reversalAngle; });
}

Reading cylinderEndCapacity(const Inputs& in, QuantityPlace place) {
    return {.value = isCrankEnd(place) ? in.r.flowResult.capCE : in.r.flowResult.capHE};
}

Reading closedSeatLeakLoss(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const ClosedPeriodLeakResult& leak = in.r.closedPeriodLeak;
    if (!leak.hasData()) return {};
    const double loss = leak.deltaEtaVPct;
    constexpr double limit = ClosedPeriodLeakAnalysis::kPenaltyLimitPct;
    return {.value = loss, .risk = loss > limit ? Risk::Caution : Risk::Pass, .limit = limit};
}

// The runs of every valve position the stage has valves at.
Reading bounceRiskIndex(const Inputs& in, QuantityPlace) {
    std::optional<double> worst;
    for (const QuantityPlace position : kPositionPlaces)
        if (const physics::ODEResult* run = valveRunAt(in.r, in.p, position))
            worst = std::max(worst.value_or(run->bounceRisk), run->bounceRisk);
    if (!worst) return {};
    return bounceRiskReading(*worst);
}

// The ring model describes rings and plates only.
Reading ringModelFlutterRisk(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    return flutterRiskReading(in.r.fourDOFResult.flutterRiskIndex);
}

// A figure of the optimizer's ranking of a candidate, which no analysis of a stage gives.
Reading rankingFigure(const Inputs&, QuantityPlace) { return {}; }

// A figure of the recorded runs of a stage (remainingLifeQuantity reads it), which no analysis gives.
Reading runHistoryFigure(const Inputs&, QuantityPlace) { return {}; }

Reading suctionPressure(const Inputs& in, QuantityPlace) { return {.value = in.p.pSucGauge}; }

Reading suctionTemperature(const Inputs& in, QuantityPlace) { return {.value = in.p.tSucC}; }
// ---- Figures of the valve-engineering cards -------------------------------------------

// Plastinin's and Frenkel's figures are read for seat-channel valves; a strip has no channel.
bool hasSeatChannel(const CompressorParams& p) { return model::family(p.valveType) != model::ValveFamily::Cantilever; }

Reading plastininAlpha(const Inputs& in, QuantityPlace) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    return positiveValue(in.r.flowResult.plastininAlpha);
}

Reading liftDurabilityLimit(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.liftDurMaxMm); }

// The band's limit holds whatever F the run gave: it depends on the suction pressure alone.
Reading plastininFLimitOfBand(const Inputs& in, QuantityPlace) { return {.value = physics::flowVelocityLimit(in.p.pSucGauge).limit}; }

// The room left below the limit carries F's own verdict, not a second one.
Reading plastininFMargin(const Inputs& in, QuantityPlace place) {
    const Reading f = plastininF(in, place);
    if (!f.applies || !f.value || !f.limit) return {.applies = f.applies};
    return {.value = *f.limit - *f.value, .risk = f.risk, .limit = 0.0};
}

Reading frenkelMachTableLimit(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.frenkelMLimit); }

Reading frenkelKCorrection(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.frenkelKcorr); }

// The correction is √(1.4/κ_s): the exponent it was worked from is 1.4 over its square.
Reading frenkelCorrectionExponent(const Inputs& in, QuantityPlace) {
    const double kcorr = in.r.flowResult.frenkelKcorr;
    if (!(kcorr > 0.0)) return {};
    return {.value = 1.4 / (kcorr * kcorr)};
}

Reading frenkelMachLimit(const Inputs& in, QuantityPlace) {
    return positiveValue(frenkelMachVerdict(in.r.flowResult, in.p.valveType).limit);
}

// M's own verdict on the room below the limit; shown without one where M is not judged.
Reading frenkelMachMargin(const Inputs& in, QuantityPlace place) {
    const double m = isSuction(place) ? in.r.flowResult.frenkelMSuc : in.r.flowResult.frenkelMDis;
    if (!(m > 0.0)) return {};
    const double limit = frenkelMachVerdict(in.r.flowResult, in.p.valveType).limit;
    const Reading mach = frenkelMachReading(in.p.valveType, m, limit);
    if (!mach.value) return {};
    return {.value = limit - m, .risk = mach.risk, .limit = mach.risk ? std::optional<double>(0.0) : std::nullopt};
}

Reading frenkelSpringForceLight(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = positiveAt(place, f.frenkelSpringFSucLo, f.frenkelSpringFDisLo)};
}

Reading frenkelSpringForceHeavy(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    // The heavy-duty force of an end is shown beside its light-duty one only.
    if (!positiveAt(place, f.frenkelSpringFSucLo, f.frenkelSpringFDisLo)) return {};
    return {.value = isSuction(place) ? f.frenkelSpringFSucHi : f.frenkelSpringFDisHi};
}

// One allowable for the static bending under the valve drop and the ring bending checks: the material's.
Reading structuralAllowableStress(const Inputs& in, QuantityPlace) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    return positiveValue(model::allowableStressMPa(in.p.ringMaterial));
}

//! Impact velocities up to this count as no impact [m/s].
constexpr double kNoImpactVelocityMs = 0.001;

// The stress wave is an upper bound; a thin plate sees about a quarter of it, and that
// quarter is what the allowable judges.
Reading impactStressReading(const physics::FlowResult& flow, double worstImpactMs, const CompressorParams& p) {
    if (!bendsBetweenLands(p)) return {.applies = false};
    if (!(worstImpactMs > kNoImpactVelocityMs)) return {};
    const double thinMPa = thinPlateImpactStressMPa(p.ringMaterial, worstImpactMs);
    return {.value = stressWaveImpactStressMPa(p.ringMaterial, worstImpactMs),
            .risk = passOrFail(shareOfLimitRisk(thinMPa, flow.structAllowMPa) != 2)};
}

Reading stressWaveImpactStress(const Inputs& in, QuantityPlace) {
    return impactStressReading(in.r.flowResult, impactVerdict(in.r, in.p).worstMs, in.p);
}

Reading hertzHalfWidth(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return {.applies = false};
    return {.value = positiveAt(place, in.r.impactAnalysis.hertzHalfWidthSucMm, in.r.impactAnalysis.hertzHalfWidthDisMm)};
}

Reading impactEnduranceStress(const Inputs& in, QuantityPlace) { return positiveValue(in.r.impactAnalysis.snEnduranceMPa); }

Reading impactFatigueLife(const Inputs& in, QuantityPlace place) {
    return {.value = positiveAt(place, in.r.impactAnalysis.snLifeSucHours, in.r.impactAnalysis.snLifeDisHours)};
}

//! A figure of the ring or plate bending check, which the engine makes for rings and plates only.
template <double RingBendingStressResult::*Field, double Scale = 1.0>
Reading bendingFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    return {.value = Scale * (b.*Field)};
}

Reading bendingSlenderness(const Inputs& in, QuantityPlace place) {
    Reading r = bendingFigure<&RingBendingStressResult::spanToThickness>(in, place);
    if (!r.value) return r;
    r.risk = passOrFail(bendingSlendernessRisk(*r.value) == 0);
    r.limit = RingBendingStressAnalysis::kBendingCriticalSlenderness;
    return r;
}

//! A figure of the bending fatigue check: none where the element breaks statically.
template <double RingBendingFatigueResult::*Field>
Reading bendingFatigueFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    if (f.failsStatically || !f.hasData()) return {};
    return {.value = f.*Field};
}

Reading bendingCyclesToFailure(const Inputs& in, QuantityPlace place) {
    Reading r = bendingFatigueFigure<&RingBendingFatigueResult::nFCycles>(in, place);
    if (!r.value) return r;
    r.risk = passOrFail(bendingEnduranceRisk(*r.value) == 0);
    r.limit = RingBendingFatigueAnalysis::kEnduranceCycles;
    return r;
}

// The combined stress fails where its safety factor lies in the failing band.
Reading combinedStress(const Inputs& in, QuantityPlace) {
    const ThermalStressResult& t = in.r.thermalStress;
    if (!t.hasData()) return {};
    return {.value = t.sigmaCombinedMPa, .risk = passOrFail(thermalStressRisk(t.sfCombined) != 2), .limit = t.sigmaFlexMPa};
}

Reading springWireStrength(const Inputs& in, QuantityPlace) {
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return positiveValue(s.sutMPa);
}

Reading springShearAmplitude(const Inputs& in, QuantityPlace place) {
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = isSuction(place) ? s.shearAmpSucMPa : s.shearAmpDisMPa};
}

Reading springSeatArea(const Inputs& in, QuantityPlace) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = f.aSeatM2 * 1e4};
}

Reading springForceAtFullLift(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!(f.fPreN > 0.0)) return {};
    return {.value = isSuction(place) ? f.fAtOpenSucN : f.fAtOpenDisN};
}

Reading crackPressureDrop(const Inputs& in, QuantityPlace) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = f.crackDPBar};
}

template <double SpringCoilClashResult::*Field>
Reading coilFigure(const Inputs& in, QuantityPlace) {
    const SpringCoilClashResult& c = in.r.springCoilClash;
    if (!(c.hSolidMm > 0.0)) return {};
    return {.value = c.*Field};
}

// The coils must not touch at full lift: a margin above 0 passes.
Reading coilClashMargin(const Inputs& in, QuantityPlace place) {
    Reading r = coilFigure<&SpringCoilClashResult::clashMarginMm>(in, place);
    if (!r.value) return r;
    r.risk = passOrFail(*r.value > 0.0);
    r.limit = 0.0;
    return r;
}

//! A figure of one end of the restitution estimate.
template <auto Suction, auto Discharge>
Reading bounceEstimate(const Inputs& in, QuantityPlace place) {
    const ValveBounceResult& b = in.r.valveBounce;
    if (!(b.eRestitution > 0.0)) return {};
    return {.value = static_cast<double>(isSuction(place) ? b.*Suction : b.*Discharge)};
}

Reading extraWearCycles(const Inputs& in, QuantityPlace) {
    const ValveBounceResult& b = in.r.valveBounce;
    if (!(b.eRestitution > 0.0)) return {};
    return {.value = b.extraWearCyclesPerHr};
}

Reading seatImpactEnergyPerRev(const Inputs& in, QuantityPlace place) {
    const SeatWearResult& w = in.r.seatWear;
    if (!(w.energyPerRevSucJ > 0.0)) return {};
    return {.value = isSuction(place) ? w.energyPerRevSucJ : w.energyPerRevDisJ};
}

//! A figure of the sliding wear check of rings and plates.
template <double RingWearRateResult::*Field>
Reading slidingWearFigure(const Inputs& in, QuantityPlace) {
    if (isPoppetFamily(in.p.valveType)) return {.applies = false};
    const RingWearRateResult& w = in.r.wearRate;
    if (!w.hasData()) return {};
    return {.value = w.*Field};
}

Reading pvProduct(const Inputs& in, QuantityPlace place) {
    Reading r = slidingWearFigure<&RingWearRateResult::pvProductMPaMs>(in, place);
    if (!r.value) return r;
    r.risk = passOrFail(!in.r.wearRate.pvExceeded);
    r.limit = in.r.wearRate.pvLimitMPaMs;
    return r;
}

Reading slidingWearLife(const Inputs& in, QuantityPlace place) {
    Reading r = slidingWearFigure<&RingWearRateResult::replacementHours>(in, place);
    if (!r.value) return r;
    r.risk = static_cast<Risk>(std::clamp<std::int64_t>(in.r.wearRate.riskLevel, 0, 2));
    return r;
}

//! A figure of the stick-slip check of rings and plates.
template <double StickSlipResult::*Field>
Reading stickSlipFigure(const Inputs& in, QuantityPlace) {
    if (isPoppetFamily(in.p.valveType)) return {.applies = false};
    const StickSlipResult& s = in.r.stickSlip;
    if (!(s.muStatic > 0.0)) return {};
    return {.value = s.*Field};
}

// The ratio alone is no risk: friction sticks only below the Stribeck speed; the check's verdict weighs both.
Reading frictionRatio(const Inputs& in, QuantityPlace place) {
    Reading r = stickSlipFigure<&StickSlipResult::muRatio>(in, place);
    if (!r.value) return r;
    r.risk = static_cast<Risk>(std::clamp<std::int64_t>(in.r.stickSlip.riskLevel, 0, 2));
    r.limit = StickSlipAnalysis::kHighRiskMuRatio;
    return r;
}

Reading soundPowerLevelCombined(const Inputs& in, QuantityPlace) {
    const ValveNoiseResult& n = in.r.valveNoise;
    if (!n.hasData()) return {};
    return {.value = n.lwCombineddB};
}

Reading strengthRetention(const Inputs& in, QuantityPlace place) {
    Reading r = checkFigure<&AnalysisResult::dischargeTempMargin, &DischargeTempMarginResult::strengthRetentionPct>(in, place);
    if (!r.value) return r;
    r.risk = *r.value < DischargeTempMarginResult::kRetentionFailBelowPct      ? Risk::Fail
             : *r.value < DischargeTempMarginResult::kRetentionCautionBelowPct ? Risk::Caution
                                                                               : Risk::Pass;
    r.limit = DischargeTempMarginResult::kRetentionFailBelowPct;
    return r;
}

//! A figure of the closed seat's leak, in the unit the catalogue shows it in.
template <double ClosedPeriodLeakResult::*Field, double Scale = 1.0>
Reading leakFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const ClosedPeriodLeakResult& leak = in.r.closedPeriodLeak;
    if (!leak.hasData()) return {};
    return {.value = Scale * (leak.*Field)};
}

// Table 6.2 is read only for a θ inside its rows.
Reading plastininLossCoefficient(const Inputs& in, QuantityPlace place) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    if (!f.plastininS0InRange) return {};
    return {.value = isSuction(place) ? f.plastininISuc : f.plastininIDis};
}

Reading plastininValveLoss(const Inputs& in, QuantityPlace) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    return positiveValue(in.r.flowResult.plastininDeltaN);
}

// The textbook's loss against the loss model's total, as both are shown.
Reading plastininLossDifference(const Inputs& in, QuantityPlace place) {
    const Reading textbook = plastininValveLoss(in, place);
    if (!textbook.value) return {.applies = textbook.applies};
    return {.value = std::abs(*textbook.value - in.r.flowResult.totalValveLoss())};
}

//! @name Figures of the Performance table
//! @{
//! A figure of one part of the result, times `Scale`, that the run gives only as a positive number.
template <auto Part, auto Field, double Scale = 1.0>
Reading positiveFigure(const Inputs& in, QuantityPlace) {
    return positiveValue(Scale * ((in.r.*Part).*Field));
}

//! A figure of the flow result at a cylinder end, times `Scale`.
template <double physics::FlowResult::*HeadEnd, double physics::FlowResult::*CrankEnd, double Scale = 1.0>
Reading flowAtCylinderEnd(const Inputs& in, QuantityPlace place) {
    return {.value = Scale * (in.r.flowResult.*(isCrankEnd(place) ? CrankEnd : HeadEnd))};
}

//! A figure of the flow result at a valve position that the run gives only as a positive number.
template <double physics::FlowResult::*HeSuc, double physics::FlowResult::*CeSuc, double physics::FlowResult::*HeDis,
          double physics::FlowResult::*CeDis>
Reading positiveFlowAtPosition(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return positiveValue(atPosition(place, f.*HeSuc, f.*CeSuc, f.*HeDis, f.*CeDis));
}

// Each valve's loss over the power of the whole stage, as ValveLossShare takes all of them.
Reading positionValveLossShare(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double power = f.totalPower();
    if (!(power > 0.0)) return {};
    return {.value = 100.0 * atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE) / power};
}

// The loss model gives the average drop; a sine-shaped drop peaks at π/2 times its average.
Reading peakValvePressureDrop(const Inputs& in, QuantityPlace place) {
    const Reading average = valvePressureDrop(in, place);
    return {.value = *average.value * std::numbers::pi / 2.0};
}

Reading cylinderEndValveLoss(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = isCrankEnd(place) ? f.vlSucCE + f.vlDisCE : f.vlSucHE + f.vlDisHE};
}

Reading valveDropEfficiencyPenalty(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = 100.0 * (isCrankEnd(place) ? f.idealVeCE - f.veCE : f.idealVeHE - f.veHE)};
}

// Below 100 K the run gave no isentropic temperature.
Reading isentropicDischargeTemperature(const Inputs& in, QuantityPlace) {
    const double tK = in.r.thermodynamics.tDisIsentropicK;
    if (!(tK > 100.0)) return {};
    return {.value = util::kelvinToCelsius(tK)};
}

// A property of the element material, shown whether or not the margin was worked.
Reading elementServiceTemperature(const Inputs& in, QuantityPlace) { return {.value = maxServiceTempC(in.p.ringMaterial)}; }

Reading correctedElementTemperatureMargin(const Inputs& in, QuantityPlace) {
    const DischargeTempMarginResult& m = in.r.dischargeTempMargin;
    if (!m.hasData()) return {};
    return banded(m.marginCorrectedK, elementTemperatureMarginRisk(m.marginCorrectedK), 0.0);
}

template <double IndicatorDiagramValues::*HeadEnd, double IndicatorDiagramValues::*CrankEnd>
Reading cycleWork(const Inputs& in, QuantityPlace place) {
    return positiveValue(in.r.indicatorDiagrams.*(isCrankEnd(place) ? CrankEnd : HeadEnd));
}

Reading meanEffectivePressure(const Inputs& in, QuantityPlace place) {
    const IndicatorDiagramValues& pv = in.r.indicatorDiagrams;
    return positiveValue(isCrankEnd(place) ? pv.meanEffPressKPaCE : pv.meanEffPressKPaHE);
}

template <double FlutterFreqRatioResult::*Ratio>
Reading harmonicFrequencyRatio(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    const double ratio = f.*Ratio;
    return banded(ratio, harmonicRatioRisk(ratio), 1.0);
}

// Below 1 m/s the run gave no speed of sound.
Reading soundSpeed(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double c = isSuction(place) ? f.cSoundSucMs : f.cSoundDisMs;
    if (!(c > 1.0)) return {};
    return {.value = c};
}

Reading gapReynoldsNumber(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double re = atPosition(place, f.reSucHE, f.reSucCE, f.reDisHE, f.reDisCE);
    if (!(re > 0.0)) return {};
    return banded(re, gapReynoldsRisk(re), physics::kLaminarGapReynolds);
}

Reading springSurgeMargin(const Inputs& in, QuantityPlace) {
    const physics::FlowResult& f = in.r.flowResult;
    if (!(f.springSurgeHz > 0.0)) return {};
    return {.value = f.springSurgeMarginPct, .risk = static_cast<Risk>(springSurgeMarginRisk(f.springSurgeMarginPct))};
}

Reading springGoodmanUtilisation(const Inputs& in, QuantityPlace) {
    const double u = in.r.flowResult.springGoodmanRatio;
    if (!(u > 0.0)) return {};
    return banded(u, springGoodmanRatioRisk(u), 1.0);
}

Reading effectiveDischargeCoefficient(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    return {.value = isSuction(place) ? cd.cdEffSuc : cd.cdEffDis};
}

template <double PulsationSeverityResult::*Field>
Reading pulsationFigure(const Inputs& in, QuantityPlace) {
    const PulsationSeverityResult& s = in.r.pulsationSeverity;
    if (!s.hasData()) return {.applies = false};
    return {.value = s.*Field};
}

// The margin is the ratio's verdict read the other way round: it carries the same verdict.
Reading api618PulsationMargin(const Inputs& in, QuantityPlace place) {
    Reading margin = pulsationFigure<&PulsationSeverityResult::api618Margin>(in, place);
    if (margin.value) margin.risk = passOrFail(in.r.pulsationSeverity.pass());
    return margin;
}

// A ring or plate's strip frequency; a poppet or a reed is no strip.
Reading frenkelStripFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    return positiveValue(in.r.ringPlateFreq.fFrenkelHz);
}

// Choked where the ratio falls to the critical one or the curtain reaches the choking Mach number:
// the port check's one verdict on choking, held by the ratio it names.
Reading valvePressureRatio(const Inputs& in, QuantityPlace) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    if (!(pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0)) return {};
    return {.value = pc.actualPRatio, .risk = passOrFail(!pc.choked), .limit = pc.critPressureRatio};
}

Reading criticalPressureRatio(const Inputs& in, QuantityPlace) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    if (!(pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0)) return {};
    return positiveValue(pc.critPressureRatio);
}
// The ring valve's figures at the stage's pressures, as the Performance tab's card evaluates them; the four
// grades of a mode become three verdicts, its warning a caution.
template <double LowDPRingDiagnostic::*Figure, LowDPRingDiagnostic::ModeResult LowDPRingDiagnostic::*Mode>
Reading lowDPRingFigure(const Inputs& in, QuantityPlace) {
    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(in.p, in.p.pSucGauge, in.p.pDisGauge);
    if (!d.isRingValve) return {.applies = false};
    using S = LowDPRingDiagnostic::Severity;
    const S grade = (d.*Mode).severity;
    const Risk risk = grade == S::Ok ? Risk::Pass : grade == S::Critical ? Risk::Fail : Risk::Caution;
    return {.value = d.*Figure, .risk = risk};
}

Reading stagePressureDifference(const Inputs& in, QuantityPlace) {
    return {.value = std::max(in.p.pDisGauge - in.p.pSucGauge, 0.0)};
}
// The creep figures belong to rings and plates whose preload presses the face; a poppet's seat contact is its own check.
template <double physics::FlowResult::*Field>
Reading creepFigure(const Inputs& in, QuantityPlace) {
    if (model::isPoppetFamily(in.p.valveType)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    if (!(f.ringContactStressMPa > 0.0)) return {};
    return {.value = f.*Field};
}

Reading creepPreloadLoss(const Inputs& in, QuantityPlace place) {
    Reading loss = creepFigure<&physics::FlowResult::ringPreloadLossPct>(in, place);
    if (loss.value) loss.risk = static_cast<Risk>(creepPreloadLossRisk(*loss.value));
    return loss;
}

Reading impactFatigueLifeBound(const Inputs& in, QuantityPlace place) {
    const ValveImpactResult& i = in.r.impactAnalysis;
    return positiveValue(isSuction(place) ? i.snLifeSucHours : i.snLifeDisHours);
}

// The utilisation is the safety factor's inverse and carries its verdict.
Reading combinedStressUtilisation(const Inputs& in, QuantityPlace place) {
    Reading u = checkFigure<&AnalysisResult::thermalStress, &ThermalStressResult::utilisationPct>(in, place);
    if (u.value) u.risk = static_cast<Risk>(thermalStressRisk(in.r.thermalStress.sfCombined));
    return u;
}

// Below the Stribeck velocity the friction may stick and slip: a caution.
Reading slideVelocity(const Inputs& in, QuantityPlace place) {
    Reading v = stickSlipFigure<&StickSlipResult::vSlideMps>(in, place);
    if (v.value) {
        v.risk = in.r.stickSlip.belowStribeck ? Risk::Caution : Risk::Pass;
        v.limit = in.r.stickSlip.vCriticalMps;
    }
    return v;
}

// A dew point of exactly 0 °C is the mark of none entered.
Reading waterDewPoint(const Inputs& in, QuantityPlace) {
    const MaterialValues& m = in.r.materialValues;
    if (m.dewPointDisC == 0.0) return {};
    return {.value = m.dewPointDisC};
}

// Water condenses on a wall colder than its dew point; within 10 K of it is a caution.
Reading liquidSlugMargin(const Inputs& in, QuantityPlace) {
    const MaterialValues& m = in.r.materialValues;
    if (m.dewPointDisC == 0.0) return {};
    const double k = m.dewPointMarginK;
    constexpr double kCautionWithinK = 10.0;
    return {.value = k, .risk = k > 0.0 ? Risk::Fail : k > -kCautionWithinK ? Risk::Caution : Risk::Pass, .limit = 0.0};
}

Reading superheatMargin(const Inputs& in, QuantityPlace) {
    const CondensateDropoutResult& c = in.r.condensateDropout;
    if (!c.hasData()) return {};
    const double k = c.superheatMarginK;
    const Risk risk = k >= CondensateDropoutResult::kSafeSuperheatK      ? Risk::Pass
                      : k < CondensateDropoutResult::kCautionSuperheatK ? Risk::Fail
                                                                          : Risk::Caution;
    return {.value = k, .risk = risk, .limit = CondensateDropoutResult::kCautionSuperheatK};
}

//! A figure of the condensate check that fails above 0: any liquid, any heating still needed.
template <double CondensateDropoutResult::*Field>
Reading condensateShortfall(const Inputs& in, QuantityPlace) {
    const CondensateDropoutResult& c = in.r.condensateDropout;
    if (!c.hasData()) return {};
    const double value = c.*Field;
    return {.value = value, .risk = passOrFail(!(value > 0.0)), .limit = 0.0};
}

//! A figure of the rod load's reversal: none for a load that keeps one sign, nor without the reversal's record.
template <double RodLoadReversalResult::*Field>
Reading reversalFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.rodLoad.hasReversal || !in.r.rodReversal.hasReversal()) return {};
    return {.value = in.r.rodReversal.*Field};
}

// Short of the API 618 minimum the reversal may not lift the pin's oil film: a caution, severity and margin
// alike; the margin is the severity less that minimum, so its limit is 0.
template <double RodLoadReversalResult::*Field>
Reading judgedReversal(const Inputs& in, QuantityPlace place) {
    Reading r = reversalFigure<Field>(in, place);
    if (!r.value) return r;
    r.risk = in.r.rodReversal.api618ReversalPass ? Risk::Pass : Risk::Caution;
    r.limit = Field == &RodLoadReversalResult::reversalSeverityPct ? RodLoadReversalResult::kApi618MinPct : 0.0;
    return r;
}

template <double VEDecompositionResult::*Field, double Scale = 1.0>
Reading volumetricFactor(const Inputs& in, QuantityPlace) {
    const VEDecompositionResult& ve = in.r.veDecomposition;
    if (!(ve.lambdaV > 0.0)) return {};
    return {.value = Scale * (ve.*Field)};
}

Reading crankRodRatio(const Inputs& in, QuantityPlace) { return positiveValue(in.p.crankRodRatio()); }

// Strips (reed, feather) have no seat channel and so no Φ.
Reading plastininPhi(const Inputs& in, QuantityPlace place) {
    if (model::family(in.p.valveType) == model::ValveFamily::Cantilever) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    return positiveValue(1e4 * (isSuction(place) ? f.plastininPhiSuc : f.plastininPhiDis));
}

// Against the discharge temperature before the heat-transfer correction, which a datasheet states.
Reading declaredDischargeTemperatureDeviation(const Inputs& in, QuantityPlace) {
    if (!(in.p.declaredDisTempC > 0.1)) return {};
    const double delta = in.p.declaredDisTempC - util::kelvinToCelsius(in.r.tDis);
    return {.value = delta, .risk = static_cast<Risk>(declaredDischargeTempRisk(delta))};
}
// The run's largest impact, where it struck at all.
std::optional<double> runImpactMs(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    if (run == nullptr || !(run->maxImpactVelocity > 0.001)) return std::nullopt;
    return run->maxImpactVelocity;
}

Reading impactKineticEnergy(const Inputs& in, QuantityPlace place) {
    const std::optional<double> v = runImpactMs(in, place);
    if (!v) return {};
    return {.value = 1000.0 * impactKineticEnergyJ(in.p.ringMass, *v)};
}

// An upper bound held against the material's allowance.
Reading seatImpactStress(const Inputs& in, QuantityPlace place) {
    const std::optional<double> v = runImpactMs(in, place);
    if (!v) return {};
    const double sigma = thinPlateImpactStressMPa(in.p.ringMaterial, *v);
    const double allowable = model::allowableStressMPa(in.p.ringMaterial);
    return {.value = sigma, .risk = static_cast<Risk>(shareOfLimitRisk(sigma, allowable)), .limit = allowable};
}

Reading impactPvProduct(const Inputs& in, QuantityPlace place) {
    const MaterialValues& m = in.r.materialValues;
    const double pv = isSuction(place) ? m.pvSucMPaMs : m.pvDisMPaMs;
    if (!(pv > 0.0)) return {};
    return {.value = pv, .risk = static_cast<Risk>(shareOfLimitRisk(pv, m.pvLimitMPaMs)), .limit = m.pvLimitMPaMs};
}

template <double SpringFatigueResult::*Suction, double SpringFatigueResult::*Discharge>
Reading springShear(const Inputs& in, QuantityPlace place) {
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = s.*(isSuction(place) ? Suction : Discharge)};
}

Reading wahlFactor(const Inputs& in, QuantityPlace) {
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = s.wahlFactor};
}

SpringBucklingResult springBuckling(const CompressorParams& p) {
    return SpringBuckling::analyze(p.springFreeHeightMm, p.springMeanCoilDiameterMm, p.springK, p.springPreload,
                                   p.liftInch * util::kMetresPerInch);
}

// The deflections matter only where the spring is slender enough to buckle at all.
Reading springSlenderness(const Inputs& in, QuantityPlace) {
    const SpringBucklingResult b = springBuckling(in.p);
    if (!b.applicable) return {};
    return {.value = b.slenderness};
}

template <double SpringBucklingResult::*Field, bool Judged>
Reading springBucklingDeflection(const Inputs& in, QuantityPlace) {
    const SpringBucklingResult b = springBuckling(in.p);
    if (!b.applicable || b.absolutelyStable) return {};
    if constexpr (Judged) return {.value = b.*Field, .risk = static_cast<Risk>(springBucklingRisk(b)), .limit = b.workingDeflMm};
    return {.value = b.*Field};
}

// Judged as the critical deflection is: a fail where the spring buckles, a caution below the least margin.
Reading springBucklingMargin(const Inputs& in, QuantityPlace) {
    const SpringBucklingResult b = springBuckling(in.p);
    if (!b.applicable || b.absolutelyStable) return {};
    return {.value = b.marginPct, .risk = static_cast<Risk>(springBucklingRisk(b)), .limit = kSpringBucklingMarginMinPercent};
}

//! The largest of a run's force trace, where the run has one.
template <std::vector<double> physics::ODEResult::*Trace>
std::optional<double> runPeak(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    if (run == nullptr || (run->*Trace).empty()) return std::nullopt;
    return *std::ranges::max_element(run->*Trace);
}

template <std::vector<double> physics::ODEResult::*Trace>
Reading runPeakForce(const Inputs& in, QuantityPlace place) {
    const std::optional<double> peak = runPeak<Trace>(in, place);
    if (!peak) return {};
    return {.value = *peak};
}

Reading driveSpringForceRatio(const Inputs& in, QuantityPlace place) {
    const std::optional<double> spring = runPeak<&physics::ODEResult::springForce>(in, place);
    const std::optional<double> gas = runPeak<&physics::ODEResult::gasForce>(in, place);
    if (!spring || !gas || !(*spring > 0.0)) return {};
    return {.value = *gas / *spring};
}
//! @}

// The mode the modal check's resonance margin is judged on: none where no mass or rate was entered.
Reading modalSpringFrequency(const Inputs& in, QuantityPlace) {
    const ModalResult& m = in.r.modalResult;
    if (!m.springModeChecked) return {};
    return positiveValue(m.fSpring);
}

template <RodLoadOf Load>
Reading rodLoadCompressionShare(const Inputs& in, QuantityPlace) {
    const RodLoadResult* load = Load(in.r);
    if (!load || !(load->combinedLoad > 0.0)) return {};
    return {.value = load->reversalMarginPercent};
}

// The ring or plate's own figures; a poppet or a reed is no clamped plate.
template <double RingPlateFreqResult::*Field, double Scale = 1.0>
Reading ringPlateFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    if (!in.r.ringPlateFreq.firstDoublePositive()) return {};
    return positiveValue(Scale * in.r.ringPlateFreq.*Field);
}

// The cavity's figures where the check found a cavity.
template <double HelmholtzResonResult::*Field, double Scale = 1.0>
Reading cavityFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.helmholtzReson.firstDoublePositive()) return {};
    return {.value = Scale * in.r.helmholtzReson.*Field};
}

template <double physics::HeatTransferResult::*Field, double Scale = 1.0>
Reading heatTransferFigure(const Inputs& in, QuantityPlace) {
    return {.value = Scale * in.r.heatTransfer.*Field};
}

Reading valveOpenAngle(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return {.value = t->openAngleDeg};
}

Reading valveOpenDuration(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return positiveValue(t->openDurDeg);
}

// −1 marks a cycle whose pressures never open the valve.
Reading idealOpenAngle(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr || !(t->idealOpenDeg >= 0.0)) return {};
    return {.value = t->idealOpenDeg};
}

//! A figure of the effective-Cd check at one valve end.
template <double CdODEResult::*Suction, double CdODEResult::*Discharge>
Reading cdFigure(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    return {.value = cd.*(isSuction(place) ? Suction : Discharge)};
}

//! A figure of the flutter check, which needs a spring rate and an element mass.
template <double ValveFlutterStabilityResult::*Field>
Reading flutterFigure(const Inputs& in, QuantityPlace) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    if (!(f.fNaturalHz > 0.0)) return {};
    return {.value = f.*Field};
}

Reading addedMassFraction(const Inputs& in, QuantityPlace) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    if (!(f.fNaturalHz > 0.0)) return {};
    return {.value = 100.0 * f.addedMassFraction, .risk = static_cast<Risk>(addedMassRisk(f.addedMassFraction))};
}

// As the reduced velocity itself: none without a gas spring.
Reading reducedVelocityOnsetShare(const Inputs& in, QuantityPlace place) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    const double vr = isSuction(place) ? f.reducedVelSuc : f.reducedVelDis;
    if (!f.notComputedReason.empty() || !(vr > 0.0)) return {};
    return {.value = 100.0 * vr / ValveFlutterStabilityResult::kCriticalVr};
}

template <double ValveGasLoadingResult::*Field>
Reading gasLoadingFigure(const Inputs& in, QuantityPlace) {
    const ValveGasLoadingResult& g = in.r.gasLoading;
    if (!g.hasData()) return {};
    return positiveValue(g.*Field);
}

//! A figure of the poppet's seat contact; other valve types have none.
template <double PoppetSeatContactResult::*Field>
Reading seatContactFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    return {.value = (*in.r.poppetSeatContact).*Field};
}

Reading poppetStaticContactPressure(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.staticPressureMPa, .risk = passOrFail(c.staticPass), .limit = c.allowStaticMPa};
}

Reading poppetImpactContactPressure(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.impactPressureMPa, .risk = passOrFail(c.impactPass), .limit = c.allowImpactMPa};
}

//! The risk of a poppet check's band: "Low" passes, "Moderate" is a caution, "High" fails.
Risk poppetBandRisk(std::string_view band) {
    if (band == "Low") return Risk::Pass;
    if (band == "Moderate") return Risk::Caution;
    return Risk::Fail;
}

Reading poppetWearIndex(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.wearIndexMPaMs, .risk = poppetBandRisk(c.wearLevel()), .limit = PoppetSeatContactResult::kWearIndexHigh};
}

//! A figure of a poppet screening that applies to this stage; the band's verdict where `Banded`.
template <auto Record, auto Field, bool Banded = false>
Reading poppetScreening(const Inputs& in, QuantityPlace) {
    const auto& record = in.r.*Record;
    if (!record || !record->applicable) return {.applies = false};
    if constexpr (Banded) return {.value = (*record).*Field, .risk = poppetBandRisk(record->band)};
    return {.value = (*record).*Field};
}

Reading cageWorstImpact(const Inputs& in, QuantityPlace) {
    const std::optional<PoppetMaldistributionResult>& m = in.r.poppetMaldistribution;
    if (!m || !m->applicable) return {.applies = false};
    return {.value = m->worstImpactMs, .risk = passOrFail(m->pass), .limit = m->limitMs};
}

// The modal check's ratio, shown only where the resonance verdict counts the element's mode; a caution
// within the near band around 1, as the resonance check flags a harmonic near a mode.
Reading modalFrequencyRatio(const Inputs& in, QuantityPlace) {
    if (!resonanceVerdict(in.r, in.p.valveType).applies) return {.applies = false};
    const ModalResult& m = in.r.modalResult;
    if (!(m.fSpring > 0.0)) return {};
    const bool near = std::abs(m.freqRatio - 1.0) < ModalAnalysis::kNearFraction;
    return {.value = m.freqRatio, .risk = near ? Risk::Caution : Risk::Pass};
}

Reading runningFrequency(const Inputs& in, QuantityPlace) { return positiveValue(in.r.modalResult.fExc); }

Reading harmonicFrequency(const Inputs& in, QuantityPlace place) {
    return positiveValue(harmonicNumber(place) * in.r.modalResult.fExc);
}

// The modal check's row of the harmonic; none where the run checked no modes.
const HarmonicCheck* harmonicCheck(const Inputs& in, QuantityPlace place) {
    for (const HarmonicCheck& h : in.r.modalResult.harmonics)
        if (h.n == harmonicNumber(place)) return &h;
    return nullptr;
}

// Without an entered element mass the modal check has no spring–mass mode to be near: its
// distance of 100 % stands for "not checked".
Reading harmonicSpringDistance(const Inputs& in, QuantityPlace place) {
    const HarmonicCheck* h = harmonicCheck(in, place);
    if (!h || !in.r.modalResult.springModeChecked || !(in.r.modalResult.fSpring > 0.0)) return {};
    return {.value = h->springDistancePct};
}

// A poppet has no plate bending modes; a ring or plate without them has no distance either.
Reading harmonicBendDistance(const Inputs& in, QuantityPlace place) {
    if (model::isPoppetFamily(in.p.valveType)) return {.applies = false};
    const HarmonicCheck* h = harmonicCheck(in, place);
    if (!h || !(in.r.modalResult.fBend1 > 0.0 || in.r.modalResult.fBend2 > 0.0)) return {};
    return {.value = h->bendDistancePct};
}

Reading heatTransferCoefficient(const Inputs& in, QuantityPlace) { return positiveValue(in.r.heatTransfer.hCoeff); }

Reading pulsationPressureAmplitude(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pressureAmplitude}; }

//! A property of the gas state at one end: the suction state or the discharge state.
template <double physics::EOSResult::*Field>
Reading gasStateProperty(const Inputs& in, QuantityPlace place) {
    return positiveValue((isSuction(place) ? in.r.eosSuc : in.r.eosDis).*Field);
}

// The sum the flow engine works each end's flow area on, from the stage's geometry alone.
Reading ringMeanDiameterSum(const Inputs& in, QuantityPlace place) {
    using physics::ValveFlowEngine;
    if (!ValveFlowEngine::flowAreaOnMeanDiameters(in.p.valveType)) return {.applies = false};
    const ValveFlowEngine::SeatDiameters seats = ValveFlowEngine::seatDiameters(in.p);
    const double seat = isSuction(place) ? seats.sucM : seats.disM;
    return {.value = 1000.0 * ValveFlowEngine::meanDiameterSum(in.p, seat).sumM};
}

// The set-up's spring-rate recommendation reads the stage record alone.
template <double optimizer::RecommendedRange::*End>
Reading springRateBandEnd(const Inputs& in, QuantityPlace) {
    return {.value = optimizer::springRateBand(in.p.pDisGauge - in.p.pSucGauge).*End};
}

// Read here at the set-up's initial mass range; the set-up card reads it at its current
// range through shownInertiaPreloadQuantity.
template <double optimizer::RecommendedRange::*End>
Reading inertiaPreloadEnd(const Inputs& in, QuantityPlace) {
    const optimizer::SweepSettings initial;
    return {.value = optimizer::inertiaPreloadBand(in.p, initial.massMin, initial.massMax).*End};
}

// The ranking's score of one material; an excluded material has none.
template <model::RingMaterial Material>
Reading materialSuitabilityScore(const Inputs& in, QuantityPlace) {
    for (const MaterialSuitabilityEngine::Result& advice : in.r.materialAdvice)
        if (advice.material == Material) return advice.isExcluded ? Reading{.applies = false} : Reading{.value = advice.score};
    return {};
}

Reading poppetGuideWearIndex(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetGuideWear || !in.r.poppetGuideWear->applicable) return {.applies = false};
    const PoppetGuideWearResult& g = *in.r.poppetGuideWear;
    return {.value = g.pvMPaMs, .risk = poppetBandRisk(g.band), .limit = PoppetGuideWear::kPvHigh};
}

//! @name Envelopes
//! @{
constexpr Envelope notNegative(std::string_view reason) { return {.lower = 0.0, .reason = reason}; }

constexpr Envelope efficiencyPercent{.lower = 0.0, .lowerOpen = true, .upper = 100.0,
                                     .reason = "an efficiency outside (0, 100] %"};

constexpr Envelope aboveAbsoluteZero{.lower = -util::kKelvinAtZeroCelsius, .lowerOpen = true,
                                      .reason = "a temperature below absolute zero"};

constexpr Envelope crankAngle{.lower = 0.0, .upper = 360.0, .reason = "an angle outside 0 … 360°"};

constexpr Envelope lagAngle{.lower = -180.0, .upper = 180.0, .reason = "a lag outside −180 … 180°"};

constexpr Envelope subScore{.lower = 0.0, .upper = 20.0, .reason = "a sub-score outside 0 … 20 points"};

constexpr Envelope riskPercent{.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"};

constexpr Envelope objectivePercent{.lower = 0.0, .upper = 100.0, .reason = "an objective outside 0 … 100 %"};

double liftMmAt(const CompressorParams& p, QuantityPlace place) {
    return 1000.0 * (isSuction(place) ? p.liftM() : p.dischargeLiftM());
}
//! @}

struct Entry {
    QuantityInfo info;
    Reading (*read)(const Inputs&, QuantityPlace);
};

using Id = QuantityId;
using K = PlaceKind;
using L = LimitSense;

// One entry per quantity, in the order of QuantityId.
constexpr Envelope suitabilityScore{.lower = 0.0, .upper = 100.0, .reason = "a suitability score outside 0 … 100 points"};

constexpr std::array<Entry, static_cast<std::size_t>(Id::Count)> kCatalogue{{
    {{Id::GasVelocityApi618, "gasVelocityApi618", K::PerValveEnd, "m/min", 0, notNegative("a negative velocity"), L::AtMost}, gasVelocityApi618},
    {{Id::SimulatedGasVelocity, "simulatedGasVelocity", K::PerPosition, "m/min", 0, notNegative("a negative velocity"), L::None}, simulatedGasVelocity},
    {{Id::ValvePressureDrop, "valvePressureDrop", K::PerPosition, "bar", 4, notNegative("a negative pressure drop"), L::None}, valvePressureDrop},
    {{Id::ValveLossPower, "valveLossPower", K::PerPosition, "kW", 3, notNegative("a negative power loss"), L::None}, valveLossPower},
    {{Id::ValveLossTotal, "valveLossTotal", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, valveLossTotal},
    {{Id::Capacity, "capacity", K::Stage, "Nm³/min", 2, notNegative("a negative capacity"), L::None}, capacity},
    {{Id::SpoutingVelocity, "spoutingVelocity", K::PerValveEnd, "m/s", 2, notNegative("a negative velocity"), L::None}, spoutingVelocity},
    {{Id::ExpansionFactorY, "expansionFactorY", K::Stage, "", 4, {.lower = 0.0, .lowerOpen = true, .upper = 1.0, .reason = "an expansion factor outside (0, 1]"}, L::None}, expansionFactorY},
    {{Id::VolumetricEfficiency, "volumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, volumetricEfficiency},
    {{Id::ValvePressureDropRatio, "valvePressureDropRatio", K::PerValveEnd, "%", 2, {.lower = 0.0, .upper = 100.0, .reason = "a drop above the line pressure"}, L::AtMost}, valvePressureDropRatio},
    {{Id::BounceCount, "bounceCount", K::Stage, "/rev", 0, notNegative("a negative count"), L::AtMost}, bounceCount},
    {{Id::ImpactVelocity, "impactVelocity", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::AtMost}, impactVelocity},
    {{Id::ElementVelocity, "elementVelocity", K::Stage, "m/s", 3, notNegative("a negative velocity"), L::AtMost}, elementVelocity},
    {{Id::FirstReboundHeight, "firstReboundHeight", K::PerValveEnd, "mm", 3, {.lower = 0.0, .reason = "rebound above lift", .upperOf = liftMmAt}, L::None}, firstReboundHeight},
    {{Id::FlutterRisk, "flutterRisk", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"}, L::AtMost}, flutterRisk},
    {{Id::ResonanceMargin, "resonanceMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::AtLeast}, resonanceMargin},
    {{Id::FrenkelMach, "frenkelMach", K::PerValveEnd, "", 4, notNegative("a negative Mach number"), L::AtMost}, frenkelMach},
    {{Id::PulsationFactor, "pulsationFactor", K::Stage, "×", 4, notNegative("a negative factor"), L::None}, pulsationFactor},
    {{Id::CvUncertainty, "cvUncertainty", K::Stage, "%", 1, notNegative("a negative band"), L::AtMost}, cvUncertainty},
    {{Id::SuctionZ, "suctionZ", K::Stage, "", 6, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, suctionZ},
    {{Id::Api618Pulsation, "api618Pulsation", K::Stage, "%", 2, notNegative("a negative ratio"), L::AtMost}, api618Pulsation},
    {{Id::HealthTotal, "healthTotal", K::Stage, "/120", 0, {.lower = 0.0, .upper = 120.0, .reason = "a total outside 0 … 120 points"}, L::Bands}, healthTotal},
    {{Id::HealthVelocityScore, "healthVelocityScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::velScore>},
    {{Id::HealthLossScore, "healthLossScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::lossScore>},
    {{Id::HealthBounceScore, "healthBounceScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::bounceScore>},
    {{Id::HealthFlutterScore, "healthFlutterScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::flutterScore>},
    {{Id::HealthImpactScore, "healthImpactScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::impactScore>},
    {{Id::HealthSealingScore, "healthSealingScore", K::Stage, "/20", 0, subScore, L::Bands}, healthSubScore<&model::HealthScore::sealingScore>},
    {{Id::DischargeTemperature, "dischargeTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::AtMost}, dischargeTemperature},
    {{Id::DischargeTemperatureBeforeCorrection, "dischargeTemperatureBeforeCorrection", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, dischargeTemperatureBeforeCorrection},
    {{Id::IndicatedEfficiency, "indicatedEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, indicatedEfficiency},
    {{Id::IsothermalEfficiency, "isothermalEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, isothermalEfficiency},
    {{Id::RodLoadMaxTension, "rodLoadMaxTension", K::Stage, "N", 0, {}, L::None}, rodLoadMaxTension<stageRodLoad>},
    {{Id::RodLoadMaxCompression, "rodLoadMaxCompression", K::Stage, "N", 0, notNegative("a negative magnitude"), L::None}, rodLoadMaxCompression<stageRodLoad>},
    {{Id::SeatGasForce, "seatGasForce", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, seatGasForce},
    {{Id::HoldOpenRatio, "holdOpenRatio", K::PerValveEnd, "", 2, notNegative("a negative ratio"), L::AtLeast}, holdOpenRatio},
    {{Id::RunBounceCount, "runBounceCount", K::PerPosition, "/rev", 0, notNegative("a negative count"), L::None}, runStatistic<&physics::ODEResult::bounceCount>},
    {{Id::RunPeakVelocity, "runPeakVelocity", K::PerPosition, "m/s", 3, notNegative("a negative velocity"), L::None}, runStatistic<&physics::ODEResult::maxVelocity>},
    {{Id::RunImpactVelocity, "runImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, runStatistic<&physics::ODEResult::maxImpactVelocity>},
    {{Id::RunOpenFraction, "runOpenFraction", K::PerPosition, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, runStatistic<&physics::ODEResult::openFraction, 100.0>},
    {{Id::RunFlutterRisk, "runFlutterRisk", K::PerPosition, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"}, L::None}, runStatistic<&physics::ODEResult::flutterRisk, 100.0>},
    {{Id::RunBounceRisk, "runBounceRisk", K::PerPosition, "", 3, {.lower = 0.0, .upper = 1.0, .reason = "a risk index outside 0 … 1"}, L::None}, runStatistic<&physics::ODEResult::bounceRisk>},
    {{Id::RunCompositeIndex, "runCompositeIndex", K::PerPosition, "", 3, {.lower = 0.0, .upper = 1.0, .reason = "a risk index outside 0 … 1"}, L::None}, runStatistic<&physics::ODEResult::composite>},
    {{Id::ShaftPower, "shaftPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, shaftPower},
    {{Id::CvAtLift, "cvAtLift", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvAtLift},
    {{Id::PseudoQ, "pseudoQ", K::PerPosition, "%", 2, {}, L::None}, pseudoQ},
    {{Id::PlastininF, "plastininF", K::Stage, "", 4, notNegative("a negative criterion"), L::AtMost}, plastininF},
    {{Id::FrenkelPhi, "frenkelPhi", K::PerValveEnd, "", 3, notNegative("a negative area share"), L::AtLeast}, frenkelPhi},
    {{Id::StructuralBendingStress, "structuralBendingStress", K::PerValveEnd, "MPa", 2, notNegative("a negative stress"), L::AtMost}, structuralBendingStress},
    {{Id::StructuralMinThickness, "structuralMinThickness", K::PerValveEnd, "mm", 2, notNegative("a negative thickness"), L::AtMost}, structuralMinThickness},
    {{Id::SpringGoodmanFactor, "springGoodmanFactor", K::PerValveEnd, "", 2, notNegative("a negative safety factor"), L::Bands}, springGoodmanFactor},
    {{Id::SpringLife, "springLife", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::Bands}, springLife},
    {{Id::ValveLossShare, "valveLossShare", K::Stage, "%", 2, notNegative("a negative loss share"), L::AtMost}, valveLossShareOfStage},
    {{Id::PlateFrequencyRatio, "plateFrequencyRatio", K::Stage, "×", 2, notNegative("a negative frequency ratio"), L::Bands}, plateFrequencyRatio},
    {{Id::FlutterFrequencyRatio, "flutterFrequencyRatio", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, flutterFrequencyRatio},
    {{Id::HertzImpactForce, "hertzImpactForce", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, hertzImpactForce},
    {{Id::HertzPeakPressure, "hertzPeakPressure", K::PerValveEnd, "MPa", 1, notNegative("a negative pressure"), L::AtMost}, hertzPeakPressure},
    {{Id::SeatFieldLife, "seatFieldLife", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::Bands}, seatFieldLife},
    {{Id::SeatErosionRate, "seatErosionRate", K::PerValveEnd, "mm/kh", 4, notNegative("a negative wear rate"), L::Bands}, seatErosionRate},
    {{Id::SeatMaintenanceInterval, "seatMaintenanceInterval", K::PerValveEnd, "h", 0, notNegative("a negative interval"), L::Bands}, seatMaintenanceInterval},
    {{Id::BendingStressRatio, "bendingStressRatio", K::Stage, "", 3, notNegative("a negative stress ratio"), L::Bands}, bendingStressRatio},
    {{Id::BendingFatigueLife, "bendingFatigueLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, bendingFatigueLife},
    {{Id::SoundPressureLevel, "soundPressureLevel", K::Stage, "dB(A)", 1, {}, L::Bands}, soundPressureLevel},
    {{Id::CoilClashFactor, "coilClashFactor", K::Stage, "", 3, notNegative("a negative height ratio"), L::Bands}, coilClashFactor},
    {{Id::ResonanceBandMargin, "resonanceBandMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, resonanceBandMargin},
    {{Id::ElementTemperatureMargin, "elementTemperatureMargin", K::Stage, "K", 1, {}, L::Bands}, elementTemperatureMargin},
    {{Id::ThermalStressFactor, "thermalStressFactor", K::Stage, "", 2, notNegative("a negative safety factor"), L::Bands}, thermalStressFactor},
    {{Id::GasLoadedNaturalFrequency, "gasLoadedNaturalFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, gasLoadedNaturalFrequency},
    {{Id::CvBandLossLow, "cvBandLossLow", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, cvBandFigure<&CvSensitivityBand::lossLow>},
    {{Id::CvBandLossHigh, "cvBandLossHigh", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, cvBandFigure<&CvSensitivityBand::lossHigh>},
    {{Id::PressureRatio, "pressureRatio", K::Stage, "", 2, notNegative("a negative pressure ratio"), L::None}, pressureRatio},
    {{Id::TrainCapacity, "trainCapacity", K::Stage, "Nm³/min", 2, notNegative("a negative capacity"), L::None}, capacity},
    {{Id::ValveCloseAngle, "valveCloseAngle", K::PerPosition, "°", 1, crankAngle, L::None}, valveCloseAngle},
    {{Id::ValveOpenLag, "valveOpenLag", K::PerPosition, "°", 1, lagAngle, L::Bands}, valveOpenLag},
    {{Id::ValveCloseLag, "valveCloseLag", K::PerPosition, "°", 1, lagAngle, L::Bands}, valveCloseLag},
    {{Id::SeatPressureDrop, "seatPressureDrop", K::PerValveEnd, "bar", 3, notNegative("a negative pressure drop"), L::None}, seatPressureDrop},
    {{Id::BendingStress, "bendingStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::Bands}, bendingStress},
    {{Id::BendingFatigueSafetyFactor, "bendingFatigueSafetyFactor", K::Stage, "", 2, notNegative("a negative safety factor"), L::AtLeast}, bendingFatigueSafetyFactor},
    {{Id::SpringMassFrequency, "springMassFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, springMassFrequency},
    {{Id::ReducedVelocity, "reducedVelocity", K::PerValveEnd, "", 2, notNegative("a negative reduced velocity"), L::Bands}, reducedVelocity},
    {{Id::GasStiffnessRatio, "gasStiffnessRatio", K::Stage, "×", 3, notNegative("a negative stiffness ratio"), L::Bands}, gasStiffnessRatio},
    {{Id::GasFrequencyUpshift, "gasFrequencyUpshift", K::Stage, "%", 1, notNegative("a gas spring that lowers the frequency"), L::Bands}, gasFrequencyUpshift},
    {{Id::CurtainMach, "curtainMach", K::PerPosition, "", 3, notNegative("a negative Mach number"), L::Bands}, curtainMach},
    {{Id::VelocityCoefficient, "velocityCoefficient", K::PerValveEnd, "", 3, notNegative("a negative velocity ratio"), L::Bands}, velocityCoefficient},
    {{Id::LiftEfficiency, "liftEfficiency", K::PerValveEnd, "%", 1, notNegative("a negative lift"), L::Bands}, liftEfficiency},
    {{Id::AcousticHarmonicMargin, "acousticHarmonicMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, acousticHarmonicMargin},
    {{Id::EstimatedLife, "estimatedLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, estimatedLife},
    {{Id::HelmholtzFrequency, "helmholtzFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::Bands}, helmholtzFrequency},
    {{Id::HelmholtzRatio1x, "helmholtzRatio1x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, helmholtzRatio<&HelmholtzResonResult::ratio1x>},
    {{Id::HelmholtzRatio2x, "helmholtzRatio2x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, helmholtzRatio<&HelmholtzResonResult::ratio2x>},
    {{Id::HelmholtzRatio3x, "helmholtzRatio3x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, helmholtzRatio<&HelmholtzResonResult::ratio3x>},
    {{Id::ValvePressureDropApi618, "valvePressureDropApi618", K::PerValveEnd, "bar", 4, notNegative("a negative pressure drop"), L::None}, valvePressureDropApi618},
    {{Id::HeatCapacityRatio, "heatCapacityRatio", K::Stage, "", 4, {.lower = 1.0, .reason = "a heat capacity ratio below 1"}, L::None}, heatCapacityRatio},
    {{Id::SpringIndex, "springIndex", K::Stage, "", 2, {.lower = 1.0, .lowerOpen = true, .reason = "a coil no wider than its wire"}, L::Bands}, springIndex},
    {{Id::TrainShaftPower, "trainShaftPower", K::Stage, "kW", 1, notNegative("a negative power"), L::None}, shaftPower},
    {{Id::TrainValveLoss, "trainValveLoss", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, valveLossTotal},
    {{Id::TrainPressureRatio, "trainPressureRatio", K::Stage, "", 2, notNegative("a negative pressure ratio"), L::None}, pressureRatio},
    {{Id::PortHelmholtzFrequency, "portHelmholtzFrequency", K::PerValveEnd, "Hz", 1, notNegative("a negative frequency"), L::Bands},
     acousticResonance<&AcousticResult::fHelmholtzSuc, &AcousticResult::fHelmholtzDis, &AcousticHarmonicCheck::nearHelmholtzSuc,
                       &AcousticHarmonicCheck::nearHelmholtzDis>},
    {{Id::QuarterWaveFrequency, "quarterWaveFrequency", K::PerValveEnd, "Hz", 1, notNegative("a negative frequency"), L::Bands},
     acousticResonance<&AcousticResult::fQuarterWaveSuc, &AcousticResult::fQuarterWaveDis, &AcousticHarmonicCheck::nearQWSuc,
                       &AcousticHarmonicCheck::nearQWDis>},
    {{Id::ValveLift, "valveLift", K::PerValveEnd, "mm", 2, notNegative("a negative lift"), L::AtMost}, valveLift},
    {{Id::StagePower, "stagePower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, stagePower},
    {{Id::TrainTotalPower, "trainTotalPower", K::Stage, "kW", 1, notNegative("a negative power"), L::None}, stagePower},
    {{Id::CurtainVelocity, "curtainVelocity", K::PerValveEnd, "m/s", 2, notNegative("a negative velocity"), L::None}, curtainVelocity},
    {{Id::OpeningFactor, "openingFactor", K::PerValveEnd, "", 2, notNegative("a negative ratio"), L::AtLeast}, openingFactor},
    {{Id::IsentropicExponent, "isentropicExponent", K::Stage, "", 4, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, isentropicExponent},
    {{Id::PlateNaturalFrequency, "plateNaturalFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, plateNaturalFrequency},
    {{Id::DischargePulsationFactor, "dischargePulsationFactor", K::Stage, "×", 4, notNegative("a negative factor"), L::None}, dischargePulsationFactor},
    {{Id::EulerWaveSpeed, "eulerWaveSpeed", K::Stage, "m/s", 1, notNegative("a negative wave speed"), L::None}, eulerWaveSpeed},
    {{Id::DischargeZ, "dischargeZ", K::Stage, "", 6, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, dischargeZ},
    {{Id::DischargeHeatCapacityRatio, "dischargeHeatCapacityRatio", K::Stage, "", 4, {.lower = 1.0, .reason = "a heat capacity ratio below 1"}, L::None}, dischargeHeatCapacityRatio},
    {{Id::HeatTransferCorrection, "heatTransferCorrection", K::Stage, "K", 3, {}, L::None}, heatTransferCorrection},
    {{Id::RingRigidModeFrequency, "ringRigidModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, ringModeFrequency<1>},
    {{Id::RingOvalModeFrequency, "ringOvalModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, ringModeFrequency<2>},
    {{Id::RingTriangularModeFrequency, "ringTriangularModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, ringModeFrequency<3>},
    {{Id::RingSquareModeFrequency, "ringSquareModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, ringModeFrequency<4>},
    {{Id::PlateOvalBendingFrequency, "plateOvalBendingFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, plateBendingFrequency<&ModalResult::fBend1>},
    {{Id::PlateTriangularBendingFrequency, "plateTriangularBendingFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, plateBendingFrequency<&ModalResult::fBend2>},
    {{Id::RodLoadTotal, "rodLoadTotal", K::Stage, "N", 0, notNegative("a negative combined load"), L::None}, rodLoadTotal<stageRodLoad>},
    {{Id::RodReversalAngle, "rodReversalAngle", K::Stage, "°", 0, crankAngle, L::None}, rodReversalAngle<stageRodLoad>},
    {{Id::CylinderEndCapacity, "cylinderEndCapacity", K::PerCylinderEnd, "Nm³/min", 3, notNegative("a negative capacity"), L::None}, cylinderEndCapacity},
    {{Id::ValveEndLoss, "valveEndLoss", K::PerValveEnd, "kW", 2, notNegative("a negative power loss"), L::None}, valveEndLoss},
    {{Id::ClosedSeatLeakLoss, "closedSeatLeakLoss", K::Stage, "% pts", 4, notNegative("a negative efficiency loss"), L::AtMost}, closedSeatLeakLoss},
    {{Id::BounceRiskIndex, "bounceRiskIndex", K::Stage, "%", 0, riskPercent, L::AtMost}, bounceRiskIndex},
    {{Id::RingModelFlutterRisk, "ringModelFlutterRisk", K::Stage, "%", 0, riskPercent, L::AtMost}, ringModelFlutterRisk},
    {{Id::NormalisedLoss, "normalisedLoss", K::Stage, "%", 0, objectivePercent, L::Bands}, rankingFigure},
    {{Id::NormalisedDynamics, "normalisedDynamics", K::Stage, "%", 0, objectivePercent, L::Bands}, rankingFigure},
    {{Id::DesignScore, "designScore", K::Stage, "", 4, {}, L::None}, rankingFigure},
    {{Id::ScoreRobustnessSpread, "scoreRobustnessSpread", K::Stage, "", 3, notNegative("a negative spread"), L::Bands}, rankingFigure},
    {{Id::SuctionPressure, "suctionPressure", K::Stage, "bar", 2, notNegative("a negative pressure"), L::None}, suctionPressure},
    {{Id::SuctionTemperature, "suctionTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, suctionTemperature},
    {{Id::PlastininAlpha, "plastininAlpha", K::Stage, "", 3, notNegative("a negative flow coefficient"), L::None}, plastininAlpha},
    {{Id::LiftDurabilityLimit, "liftDurabilityLimit", K::Stage, "mm", 2, notNegative("a negative lift"), L::None}, liftDurabilityLimit},
    {{Id::PlastininFLimit, "plastininFLimit", K::Stage, "", 2, notNegative("a negative criterion"), L::None}, plastininFLimitOfBand},
    {{Id::PlastininFMargin, "plastininFMargin", K::Stage, "", 4, {}, L::AtLeast}, plastininFMargin},
    {{Id::FrenkelMachTableLimit, "frenkelMachTableLimit", K::Stage, "", 2, notNegative("a negative Mach number"), L::None}, frenkelMachTableLimit},
    {{Id::FrenkelKCorrection, "frenkelKCorrection", K::Stage, "", 3, notNegative("a negative factor"), L::None}, frenkelKCorrection},
    {{Id::FrenkelCorrectionExponent, "frenkelCorrectionExponent", K::Stage, "", 3, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, frenkelCorrectionExponent},
    {{Id::FrenkelMachLimit, "frenkelMachLimit", K::Stage, "", 3, notNegative("a negative Mach number"), L::None}, frenkelMachLimit},
    {{Id::FrenkelMachMargin, "frenkelMachMargin", K::PerValveEnd, "", 4, {}, L::AtLeast}, frenkelMachMargin},
    {{Id::FrenkelSpringForceLight, "frenkelSpringForceLight", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, frenkelSpringForceLight},
    {{Id::FrenkelSpringForceHeavy, "frenkelSpringForceHeavy", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, frenkelSpringForceHeavy},
    {{Id::StructuralAllowableStress, "structuralAllowableStress", K::Stage, "MPa", 1, notNegative("a negative stress"), L::None}, structuralAllowableStress},
    {{Id::StressWaveImpactStress, "stressWaveImpactStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::Bands}, stressWaveImpactStress},
    {{Id::HertzHalfWidth, "hertzHalfWidth", K::PerValveEnd, "mm", 4, {}, L::None}, hertzHalfWidth},
    {{Id::ImpactEnduranceStress, "impactEnduranceStress", K::Stage, "MPa", 1, notNegative("a negative stress"), L::None}, impactEnduranceStress},
    {{Id::ImpactFatigueLife, "impactFatigueLife", K::PerValveEnd, "h", 0, {}, L::None}, impactFatigueLife},
    {{Id::BendingSpan, "bendingSpan", K::Stage, "mm", 2, notNegative("a negative thickness"), L::None}, bendingFigure<&RingBendingStressResult::spanM, 1000.0>},
    {{Id::BendingSlenderness, "bendingSlenderness", K::Stage, "", 1, notNegative("a negative ratio"), L::AtMost}, bendingSlenderness},
    {{Id::BendingStressAmplitude, "bendingStressAmplitude", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, bendingFatigueFigure<&RingBendingFatigueResult::sigmaAMPa>},
    {{Id::BendingEquivalentAmplitude, "bendingEquivalentAmplitude", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, bendingFatigueFigure<&RingBendingFatigueResult::sigmaAEqMPa>},
    {{Id::BendingCyclesToFailure, "bendingCyclesToFailure", K::Stage, "cycles", 0, notNegative("a negative count"), L::AtLeast}, bendingCyclesToFailure},
    {{Id::CombinedStress, "combinedStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::AtMost}, combinedStress},
    {{Id::SpringWireStrength, "springWireStrength", K::Stage, "MPa", 0, notNegative("a negative stress"), L::None}, springWireStrength},
    {{Id::SpringShearAmplitude, "springShearAmplitude", K::PerValveEnd, "MPa", 1, notNegative("a negative stress"), L::None}, springShearAmplitude},
    {{Id::SpringSeatArea, "springSeatArea", K::Stage, "cm²", 2, {}, L::None}, springSeatArea},
    {{Id::SpringForceAtFullLift, "springForceAtFullLift", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, springForceAtFullLift},
    {{Id::CrackPressureDrop, "crackPressureDrop", K::Stage, "bar", 4, notNegative("a negative pressure drop"), L::None}, crackPressureDrop},
    {{Id::CoilSolidHeight, "coilSolidHeight", K::Stage, "mm", 2, {}, L::None}, coilFigure<&SpringCoilClashResult::hSolidMm>},
    {{Id::CoilWorkingHeight, "coilWorkingHeight", K::Stage, "mm", 2, {}, L::None}, coilFigure<&SpringCoilClashResult::hWorkingMm>},
    {{Id::CoilClashMargin, "coilClashMargin", K::Stage, "mm", 2, {}, L::AtLeast}, coilClashMargin},
    {{Id::ReboundVelocity, "reboundVelocity", K::PerValveEnd, "m/s", 3, notNegative("a negative velocity"), L::None}, bounceEstimate<&ValveBounceResult::vReboundSucMps, &ValveBounceResult::vReboundDisMps>},
    {{Id::ReboundsPerClosing, "reboundsPerClosing", K::PerValveEnd, "", 0, notNegative("a negative count"), L::None}, bounceEstimate<&ValveBounceResult::nBouncesSuc, &ValveBounceResult::nBouncesDis>},
    {{Id::BounceDuration, "bounceDuration", K::PerValveEnd, "ms", 3, {}, L::None}, bounceEstimate<&ValveBounceResult::tTotalBounceSucMs, &ValveBounceResult::tTotalBounceDisMs>},
    {{Id::ExtraWearCycles, "extraWearCycles", K::Stage, "cycles/hr", 0, notNegative("a negative count"), L::None}, extraWearCycles},
    {{Id::SeatImpactEnergyPerRev, "seatImpactEnergyPerRev", K::PerValveEnd, "J", 4, {}, L::None}, seatImpactEnergyPerRev},
    {{Id::RingContactPressure, "ringContactPressure", K::Stage, "MPa", 2, notNegative("a negative pressure"), L::None}, slidingWearFigure<&RingWearRateResult::contactPressureMPa>},
    {{Id::PvProduct, "pvProduct", K::Stage, "MPa·m/s", 4, notNegative("a negative ratio"), L::AtMost}, pvProduct},
    {{Id::WearVolumePerRev, "wearVolumePerRev", K::Stage, "mm³/rev", 4, {}, L::None}, slidingWearFigure<&RingWearRateResult::volWearPerRevMm3>},
    {{Id::WearVolumePerYear, "wearVolumePerYear", K::Stage, "mm³/yr", 2, {}, L::None}, slidingWearFigure<&RingWearRateResult::volWearAnnualMm3>},
    {{Id::WearDepthRate, "wearDepthRate", K::Stage, "mm/yr", 4, notNegative("a negative wear rate"), L::None}, slidingWearFigure<&RingWearRateResult::depthWearMmPerYear>},
    {{Id::WearDepthLimit, "wearDepthLimit", K::Stage, "mm", 2, notNegative("a negative thickness"), L::None}, slidingWearFigure<&RingWearRateResult::wearLimitMm>},
    {{Id::SlidingWearLife, "slidingWearLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, slidingWearLife},
    {{Id::FrictionRatio, "frictionRatio", K::Stage, "", 2, notNegative("a negative ratio"), L::Bands}, frictionRatio},
    {{Id::StaticFrictionForce, "staticFrictionForce", K::Stage, "N", 1, notNegative("a negative force"), L::None}, stickSlipFigure<&StickSlipResult::fFrictionStaticN>},
    {{Id::KineticFrictionForce, "kineticFrictionForce", K::Stage, "N", 1, notNegative("a negative force"), L::None}, stickSlipFigure<&StickSlipResult::fFrictionKineticN>},
    {{Id::StribeckVelocity, "stribeckVelocity", K::Stage, "m/s", 4, notNegative("a negative velocity"), L::None}, stickSlipFigure<&StickSlipResult::vCriticalMps>},
    {{Id::SoundPowerLevel, "soundPowerLevel", K::PerValveEnd, "dB", 1, {}, L::None}, checkEndFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::lwSucdB, &ValveNoiseResult::lwDisdB>},
    {{Id::SoundPowerLevelCombined, "soundPowerLevelCombined", K::Stage, "dB", 1, {}, L::None}, soundPowerLevelCombined},
    {{Id::ElementServiceTemperature, "elementServiceTemperature", K::Stage, "°C", 0, aboveAbsoluteZero, L::None}, elementServiceTemperature},
    {{Id::StrengthRetention, "strengthRetention", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::Bands}, strengthRetention},
    {{Id::LeakFlowRate, "leakFlowRate", K::Stage, "cm³/s", 3, notNegative("a negative flow"), L::None}, leakFigure<&ClosedPeriodLeakResult::qLeakHPm3s, 1e6>},
    {{Id::DischargeClosedFraction, "dischargeClosedFraction", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, leakFigure<&ClosedPeriodLeakResult::closedFracDis, 100.0>},
    {{Id::LeakVolumePerRev, "leakVolumePerRev", K::Stage, "cm³", 4, notNegative("a negative flow"), L::None}, leakFigure<&ClosedPeriodLeakResult::vLeakPerRevM3, 1e6>},
    {{Id::PlastininLossCoefficient, "plastininLossCoefficient", K::PerValveEnd, "", 4, {}, L::None}, plastininLossCoefficient},
    {{Id::PlastininValveLoss, "plastininValveLoss", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, plastininValveLoss},
    {{Id::PlastininLossDifference, "plastininLossDifference", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, plastininLossDifference},
    {{Id::PositionValveLossShare, "positionValveLossShare", K::PerPosition, "%", 2, notNegative("a negative loss share"), L::None}, positionValveLossShare},
    {{Id::PeakValvePressureDrop, "peakValvePressureDrop", K::PerPosition, "bar", 2, notNegative("a negative pressure drop"), L::None}, peakValvePressureDrop},
    {{Id::IdealVolumetricEfficiency, "idealVolumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, flowAtCylinderEnd<&physics::FlowResult::idealVeHE, &physics::FlowResult::idealVeCE, 100.0>},
    {{Id::ClassicalVolumetricEfficiency, "classicalVolumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, flowAtCylinderEnd<&physics::FlowResult::veHEClassical, &physics::FlowResult::veCEClassical, 100.0>},
    {{Id::ValveDropEfficiencyPenalty, "valveDropEfficiencyPenalty", K::PerCylinderEnd, "% pts", 2, {}, L::None}, valveDropEfficiencyPenalty},
    {{Id::OpenSeatLeakFlow, "openSeatLeakFlow", K::PerPosition, "L/s", 3, notNegative("a negative flow"), L::None}, positiveFlowAtPosition<&physics::FlowResult::leakQSucHELs, &physics::FlowResult::leakQSucCELs, &physics::FlowResult::leakQDisHELs, &physics::FlowResult::leakQDisCELs>},
    {{Id::BlowByEfficiencyLoss, "blowByEfficiencyLoss", K::PerCylinderEnd, "% pts", 3, notNegative("a negative efficiency loss"), L::None}, flowAtCylinderEnd<&physics::FlowResult::leakDEtaVHE, &physics::FlowResult::leakDEtaVCE>},
    {{Id::ClosedSeatReynolds, "closedSeatReynolds", K::Stage, "", 1, notNegative("a negative ratio"), L::None}, leakFigure<&ClosedPeriodLeakResult::reynolds>},
    {{Id::CylinderEndValveLoss, "cylinderEndValveLoss", K::PerCylinderEnd, "kW", 2, notNegative("a negative power loss"), L::None}, cylinderEndValveLoss},
    {{Id::CylinderEndPower, "cylinderEndPower", K::PerCylinderEnd, "kW", 2, notNegative("a negative power"), L::None}, flowAtCylinderEnd<&physics::FlowResult::powerHE, &physics::FlowResult::powerCE>},
    {{Id::IsentropicDischargeTemperature, "isentropicDischargeTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, isentropicDischargeTemperature},
    {{Id::CorrectedElementTemperatureMargin, "correctedElementTemperatureMargin", K::Stage, "K", 1, {}, L::Bands}, correctedElementTemperatureMargin},
    {{Id::AverageZ, "averageZ", K::Stage, "", 5, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::zAvg>},
    {{Id::IsentropicHead, "isentropicHead", K::Stage, "kJ/kg", 2, notNegative("a negative head"), L::None}, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::isentropicHeadKJ_kg>},
    {{Id::PolytropicHead, "polytropicHead", K::Stage, "kJ/kg", 2, notNegative("a negative head"), L::None}, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::polytropicHeadKJ_kg>},
    {{Id::IsentropicPower, "isentropicPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::isentropicPowerKW>},
    {{Id::PolytropicPower, "polytropicPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::polytropicPowerKW>},
    {{Id::IndicatedWork, "indicatedWork", K::PerCylinderEnd, "kJ/cyc", 3, notNegative("a negative work"), L::None}, cycleWork<&IndicatorDiagramValues::wIndicatedKJ, &IndicatorDiagramValues::wIndicatedKJCE>},
    {{Id::IsentropicWork, "isentropicWork", K::PerCylinderEnd, "kJ/cyc", 3, notNegative("a negative work"), L::None}, cycleWork<&IndicatorDiagramValues::wIsentropicKJ, &IndicatorDiagramValues::wIsentropicKJCE>},
    {{Id::IsothermalWork, "isothermalWork", K::Stage, "kJ/cyc", 3, notNegative("a negative work"), L::None}, positiveFigure<&AnalysisResult::indicatorDiagrams, &IndicatorDiagramValues::wIsothermalKJ>},
    {{Id::MeanEffectivePressure, "meanEffectivePressure", K::PerCylinderEnd, "kPa", 1, notNegative("a negative pressure"), L::None}, meanEffectivePressure},
    {{Id::IndicatedPower, "indicatedPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, positiveFigure<&AnalysisResult::indicatorDiagrams, &IndicatorDiagramValues::indicatedPowerKW>},
    {{Id::EffectiveNaturalFrequency, "effectiveNaturalFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, positiveFigure<&AnalysisResult::flutterStability, &ValveFlutterStabilityResult::fNaturalEffHz>},
    {{Id::LogDecrement, "logDecrement", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, positiveFigure<&AnalysisResult::flutterStability, &ValveFlutterStabilityResult::logDecrement>},
    {{Id::GasSpringStiffness, "gasSpringStiffness", K::Stage, "N/m", 0, notNegative("a negative stiffness"), L::None}, positiveFigure<&AnalysisResult::gasLoading, &ValveGasLoadingResult::kGasNm>},
    {{Id::FlutterFrequencyRatio2x, "flutterFrequencyRatio2x", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, harmonicFrequencyRatio<&FlutterFreqRatioResult::harmonic2Ratio>},
    {{Id::FlutterFrequencyRatio3x, "flutterFrequencyRatio3x", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, harmonicFrequencyRatio<&FlutterFreqRatioResult::harmonic3Ratio>},
    {{Id::SoundSpeed, "soundSpeed", K::PerValveEnd, "m/s", 1, notNegative("a negative velocity"), L::None}, soundSpeed},
    {{Id::GapReynoldsNumber, "gapReynoldsNumber", K::PerPosition, "", 0, {.lower = 0.0, .upper = 1e9, .reason = "a Reynolds number beyond any valve flow"}, L::Bands}, gapReynoldsNumber},
    {{Id::SpringSurgeFrequency, "springSurgeFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, positiveFigure<&AnalysisResult::flowResult, &physics::FlowResult::springSurgeHz>},
    {{Id::SpringSurgeMargin, "springSurgeMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, springSurgeMargin},
    {{Id::SpringGoodmanUtilisation, "springGoodmanUtilisation", K::Stage, "", 3, notNegative("a negative ratio"), L::Bands}, springGoodmanUtilisation},
    {{Id::EffectiveDischargeCoefficient, "effectiveDischargeCoefficient", K::PerValveEnd, "", 3, notNegative("a negative flow coefficient"), L::None}, effectiveDischargeCoefficient},
    {{Id::RunningFrequency, "runningFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, runningFrequency},
    {{Id::PipeGasVelocity, "pipeGasVelocity", K::Stage, "m/s", 2, notNegative("a negative velocity"), L::None}, pulsationFigure<&PulsationSeverityResult::vMeanMs>},
    {{Id::StrouhalNumber, "strouhalNumber", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, pulsationFigure<&PulsationSeverityResult::strouhalSr>},
    {{Id::PulsationPressure, "pulsationPressure", K::Stage, "bar", 4, notNegative("a negative pressure"), L::None}, pulsationFigure<&PulsationSeverityResult::deltaPPulseBar>},
    {{Id::Api618PulsationMargin, "api618PulsationMargin", K::Stage, "% pts", 2, {}, L::AtLeast}, api618PulsationMargin},
    {{Id::FrenkelStripFrequency, "frenkelStripFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, frenkelStripFrequency},
    {{Id::ValvePressureRatio, "valvePressureRatio", K::Stage, "", 4, notNegative("a negative pressure ratio"), L::Bands}, valvePressureRatio},
    {{Id::CriticalPressureRatio, "criticalPressureRatio", K::Stage, "", 4, {.lower = 0.0, .upper = 1.0, .reason = "a critical pressure ratio outside 0 … 1"}, L::None}, criticalPressureRatio},
    {{Id::CrankEndIndicatedEfficiency, "crankEndIndicatedEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, crankEndIndicatedEfficiency},
    {{Id::StagePressureDifference, "stagePressureDifference", K::Stage, "bar", 2, notNegative("a negative pressure drop"), L::None}, stagePressureDifference},
    {{Id::RingOpeningForceRatio, "ringOpeningForceRatio", K::Stage, "", 1, notNegative("a negative ratio"), L::Bands}, lowDPRingFigure<&LowDPRingDiagnostic::openingForceRatio, &LowDPRingDiagnostic::openingForce>},
    {{Id::SpringTuningWindow, "springTuningWindow", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::Bands}, lowDPRingFigure<&LowDPRingDiagnostic::springWindowPct, &LowDPRingDiagnostic::springWindow>},
    {{Id::RingFlutterIndex, "ringFlutterIndex", K::Stage, "", 4, notNegative("a negative ratio"), L::Bands}, lowDPRingFigure<&LowDPRingDiagnostic::flutterBeta, &LowDPRingDiagnostic::flutterRisk>},
    {{Id::RingContactStress, "ringContactStress", K::Stage, "MPa", 4, notNegative("a negative stress"), L::None}, creepFigure<&physics::FlowResult::ringContactStressMPa>},
    {{Id::CreepStrain, "creepStrain", K::Stage, "%", 2, notNegative("a negative strain"), L::None}, creepFigure<&physics::FlowResult::ringCreepStrainPct>},
    {{Id::CreepDeflection, "creepDeflection", K::Stage, "mm", 3, {}, L::None}, creepFigure<&physics::FlowResult::ringCreepDeflMm>},
    {{Id::CreepPreloadLoss, "creepPreloadLoss", K::Stage, "%", 1, {}, L::Bands}, creepPreloadLoss},
    {{Id::ResidualPreload, "residualPreload", K::Stage, "N", 1, {}, L::None}, creepFigure<&physics::FlowResult::ringResidualPreloadN>},
    {{Id::ImpactFatigueLifeBound, "impactFatigueLifeBound", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::None}, impactFatigueLifeBound},
    {{Id::RadiationEfficiency, "radiationEfficiency", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, checkFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::etaRad>},
    {{Id::NoiseImpactEnergy, "noiseImpactEnergy", K::PerValveEnd, "mJ", 3, notNegative("a negative energy"), L::None}, checkEndFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::impactEnergyJSuc, &ValveNoiseResult::impactEnergyJDis, 1000.0>},
    {{Id::ElementThermalStress, "elementThermalStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, checkFigure<&AnalysisResult::thermalStress, &ThermalStressResult::sigmaThermalMPa>},
    {{Id::CombinedStressUtilisation, "combinedStressUtilisation", K::Stage, "%", 1, notNegative("a negative ratio"), L::Bands}, combinedStressUtilisation},
    {{Id::StaticFriction, "staticFriction", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, stickSlipFigure<&StickSlipResult::muStatic>},
    {{Id::KineticFriction, "kineticFriction", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, stickSlipFigure<&StickSlipResult::muKinetic>},
    {{Id::SlideVelocity, "slideVelocity", K::Stage, "m/s", 4, notNegative("a negative velocity"), L::Bands}, slideVelocity},
    {{Id::CavityVolume, "cavityVolume", K::Stage, "cm³", 2, notNegative("a negative volume"), L::None}, cavityFigure<&HelmholtzResonResult::vCavityM3, 1.0e6>},
    {{Id::CavityNeckArea, "cavityNeckArea", K::Stage, "cm²", 2, notNegative("a negative area"), L::None}, cavityFigure<&HelmholtzResonResult::aNeckM2, 1.0e4>},
    {{Id::CavityNeckLength, "cavityNeckLength", K::Stage, "mm", 2, notNegative("a negative length"), L::None}, cavityFigure<&HelmholtzResonResult::lEffM, 1000.0>},
    {{Id::WaterDewPoint, "waterDewPoint", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, waterDewPoint},
    {{Id::LiquidSlugMargin, "liquidSlugMargin", K::Stage, "K", 1, {}, L::Bands}, liquidSlugMargin},
    {{Id::SuperheatMargin, "superheatMargin", K::Stage, "K", 1, {}, L::Bands}, superheatMargin},
    {{Id::DewPointSlope, "dewPointSlope", K::Stage, "bar/K", 4, {}, L::None}, checkFigure<&AnalysisResult::condensateDropout, &CondensateDropoutResult::ccDpDtBarK>},
    {{Id::LiquidFraction, "liquidFraction", K::Stage, "%", 4, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::AtMost}, condensateShortfall<&CondensateDropoutResult::liquidFracEstPct>},
    {{Id::AdditionalSuperheat, "additionalSuperheat", K::Stage, "K", 1, notNegative("a negative margin"), L::AtMost}, condensateShortfall<&CondensateDropoutResult::tSafetyNeededK>},
    {{Id::MaterialThermalStress, "materialThermalStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, positiveFigure<&AnalysisResult::materialValues, &MaterialValues::thermalStressMPa>},
    {{Id::MaterialThermalStressRatio, "materialThermalStressRatio", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, positiveFigure<&AnalysisResult::materialValues, &MaterialValues::thermalStressRatio>},
    {{Id::ReversalDuration, "reversalDuration", K::Stage, "°", 0, crankAngle, L::None}, reversalFigure<&RodLoadReversalResult::reversalDurationDeg>},
    {{Id::ReversalSeverity, "reversalSeverity", K::Stage, "%", 2, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::AtLeast}, judgedReversal<&RodLoadReversalResult::reversalSeverityPct>},
    {{Id::ReversalMargin, "reversalMargin", K::Stage, "% pts", 2, {}, L::AtLeast}, judgedReversal<&RodLoadReversalResult::reversalMarginPct>},
    {{Id::ReversalPressureDrop, "reversalPressureDrop", K::Stage, "bar", 3, {}, L::None}, reversalFigure<&RodLoadReversalResult::deltaPAtReversalBar>},
    {{Id::ClearanceFactor, "clearanceFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, volumetricFactor<&VEDecompositionResult::lambdaV>},
    {{Id::SuperheatFactor, "superheatFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, volumetricFactor<&VEDecompositionResult::lambdaT>},
    {{Id::LeakageFactor, "leakageFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, volumetricFactor<&VEDecompositionResult::lambdaG>},
    {{Id::ThreeFactorVolumetricEfficiency, "threeFactorVolumetricEfficiency", K::Stage, "%", 2, efficiencyPercent, L::None}, volumetricFactor<&VEDecompositionResult::etaV3factor, 100.0>},
    {{Id::CrankRodRatio, "crankRodRatio", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, crankRodRatio},
    {{Id::PlastininPhi, "plastininPhi", K::PerValveEnd, "cm²", 2, notNegative("a negative area"), L::None}, plastininPhi},
    {{Id::DeclaredDischargeTemperatureDeviation, "declaredDischargeTemperatureDeviation", K::Stage, "K", 0, {}, L::Bands}, declaredDischargeTemperatureDeviation},
    {{Id::ImpactKineticEnergy, "impactKineticEnergy", K::PerPosition, "mJ", 3, notNegative("a negative energy"), L::None}, impactKineticEnergy},
    {{Id::SeatImpactStress, "seatImpactStress", K::PerPosition, "MPa", 2, notNegative("a negative stress"), L::Bands}, seatImpactStress},
    {{Id::ImpactPvProduct, "impactPvProduct", K::PerValveEnd, "MPa·m/s", 4, notNegative("a negative ratio"), L::Bands}, impactPvProduct},
    {{Id::WahlFactor, "wahlFactor", K::Stage, "", 3, notNegative("a negative factor"), L::None}, wahlFactor},
    {{Id::SpringShearMean, "springShearMean", K::PerValveEnd, "MPa", 1, {}, L::None}, springShear<&SpringFatigueResult::shearMeanSucMPa, &SpringFatigueResult::shearMeanDisMPa>},
    {{Id::SpringSlenderness, "springSlenderness", K::Stage, "", 2, notNegative("a negative ratio"), L::None}, springSlenderness},
    {{Id::SpringWorkingDeflection, "springWorkingDeflection", K::Stage, "mm", 1, {}, L::None}, springBucklingDeflection<&SpringBucklingResult::workingDeflMm, false>},
    {{Id::SpringCriticalDeflection, "springCriticalDeflection", K::Stage, "mm", 1, {}, L::Bands}, springBucklingDeflection<&SpringBucklingResult::criticalDeflMm, true>},
    {{Id::PeakDriveForce, "peakDriveForce", K::PerPosition, "N", 1, {}, L::None}, runPeakForce<&physics::ODEResult::gasForce>},
    {{Id::PeakSpringForce, "peakSpringForce", K::PerPosition, "N", 1, {}, L::None}, runPeakForce<&physics::ODEResult::springForce>},
    {{Id::DriveSpringForceRatio, "driveSpringForceRatio", K::PerPosition, "×", 2, {}, L::None}, driveSpringForceRatio},
    {{Id::ModalSpringFrequency, "modalSpringFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, modalSpringFrequency},
    {{Id::RunSeatImpactVelocity, "runSeatImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, runStatistic<&physics::ODEResult::maxSeatImpactVelocity>},
    {{Id::RunGuardImpactVelocity, "runGuardImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, runStatistic<&physics::ODEResult::maxGuardImpactVelocity>},
    {{Id::RodLoadCompressionShare, "rodLoadCompressionShare", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, rodLoadCompressionShare<stageRodLoad>},
    {{Id::RodPeakReversedLoad, "rodPeakReversedLoad", K::Stage, "kN", 2, notNegative("a negative magnitude"), L::None}, reversalFigure<&RodLoadReversalResult::peakReversalKN>},
    {{Id::RodGasForceAtReversal, "rodGasForceAtReversal", K::Stage, "kN", 2, {}, L::None}, reversalFigure<&RodLoadReversalResult::fGasAtReversalKN>},
    {{Id::RodInertiaForceAtReversal, "rodInertiaForceAtReversal", K::Stage, "kN", 2, {}, L::None}, reversalFigure<&RodLoadReversalResult::fInertiaAtReversalKN>},
    {{Id::PlateFlexuralRigidity, "plateFlexuralRigidity", K::Stage, "N·m", 4, notNegative("a negative stiffness"), L::None}, ringPlateFigure<&RingPlateFreqResult::dPlateNm>},
    {{Id::PlateEffectiveRadius, "plateEffectiveRadius", K::Stage, "mm", 1, notNegative("a negative length"), L::None}, ringPlateFigure<&RingPlateFreqResult::rEffM, 1000.0>},
    {{Id::Api618PulsationLimit, "api618PulsationLimit", K::Stage, "%", 1, notNegative("a negative ratio"), L::None}, pulsationFigure<&PulsationSeverityResult::api618LimitPct>},
    {{Id::WallHeatPerRevolution, "wallHeatPerRevolution", K::Stage, "J/rev", 2, {}, L::None}, heatTransferFigure<&physics::HeatTransferResult::qWallHE>},
    {{Id::HeatTransferVeCorrection, "heatTransferVeCorrection", K::Stage, "%", 4, {}, L::None}, heatTransferFigure<&physics::HeatTransferResult::veCorrection_HE, 100.0>},
    {{Id::CvBandLow, "cvBandLow", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandFigure<&CvSensitivityBand::cvLow>},
    {{Id::CvBandNominal, "cvBandNominal", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandFigure<&CvSensitivityBand::cvNominal>},
    {{Id::CvBandHigh, "cvBandHigh", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandFigure<&CvSensitivityBand::cvHigh>},
    {{Id::ValveOpenAngle, "valveOpenAngle", K::PerPosition, "°", 1, crankAngle, L::None}, valveOpenAngle},
    {{Id::ValveOpenDuration, "valveOpenDuration", K::PerPosition, "°", 1, crankAngle, L::None}, valveOpenDuration},
    {{Id::IdealOpenAngle, "idealOpenAngle", K::PerPosition, "°", 1, crankAngle, L::None}, idealOpenAngle},
    {{Id::InputCd, "inputCd", K::PerValveEnd, "", 3, notNegative("a negative flow coefficient"), L::None}, cdFigure<&CdODEResult::cdInputSuc, &CdODEResult::cdInputDis>},
    {{Id::MeanOpenLift, "meanOpenLift", K::PerValveEnd, "mm", 2, notNegative("a negative lift"), L::None}, cdFigure<&CdODEResult::meanLiftOpenSucMm, &CdODEResult::meanLiftOpenDisMm>},
    {{Id::AddedMassFraction, "addedMassFraction", K::Stage, "%", 1, notNegative("a negative ratio"), L::Bands}, addedMassFraction},
    {{Id::ReducedVelocityOnsetShare, "reducedVelocityOnsetShare", K::PerValveEnd, "%", 0, notNegative("a negative reduced velocity"), L::None}, reducedVelocityOnsetShare},
    {{Id::GasSpringExponent, "gasSpringExponent", K::Stage, "", 4, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, gasLoadingFigure<&ValveGasLoadingResult::kIsen>},
    {{Id::PoppetStaticContactPressure, "poppetStaticContactPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, poppetStaticContactPressure},
    {{Id::PoppetImpactContactPressure, "poppetImpactContactPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, poppetImpactContactPressure},
    {{Id::PoppetWearIndex, "poppetWearIndex", K::Stage, "MPa·m/s", 2, notNegative("a negative wear rate"), L::Bands}, poppetWearIndex},
    {{Id::PoppetStaticSeatForce, "poppetStaticSeatForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, seatContactFigure<&PoppetSeatContactResult::staticForceN>},
    {{Id::PoppetImpactSeatForce, "poppetImpactSeatForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, seatContactFigure<&PoppetSeatContactResult::impactForceN>},
    {{Id::PoppetContactHalfWidth, "poppetContactHalfWidth", K::Stage, "mm", 3, notNegative("a negative length"), L::None}, seatContactFigure<&PoppetSeatContactResult::contactHalfWidthMm>},
    {{Id::PoppetVortexFrequency, "poppetVortexFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::fVortexHz>},
    {{Id::PoppetLateralFrequency, "poppetLateralFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::fLateralHz>},
    {{Id::PoppetVortexRatio, "poppetVortexRatio", K::Stage, "", 2, notNegative("a negative frequency ratio"), L::Bands}, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::ratio, true>},
    {{Id::GuideBearingPressure, "guideBearingPressure", K::Stage, "MPa", 2, notNegative("a negative pressure"), L::None}, poppetScreening<&AnalysisResult::poppetGuideWear, &PoppetGuideWearResult::bearingPressureMPa>},
    {{Id::GuideSlideSpeed, "guideSlideSpeed", K::Stage, "m/s", 2, notNegative("a negative velocity"), L::None}, poppetScreening<&AnalysisResult::poppetGuideWear, &PoppetGuideWearResult::slideSpeedMs>},
    {{Id::CageNominalImpact, "cageNominalImpact", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::None}, poppetScreening<&AnalysisResult::poppetMaldistribution, &PoppetMaldistributionResult::nominalImpactMs>},
    {{Id::CageWorstImpact, "cageWorstImpact", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::AtMost}, cageWorstImpact},
    {{Id::ModalFrequencyRatio, "modalFrequencyRatio", K::Stage, "", 4, notNegative("a negative frequency ratio"), L::Bands}, modalFrequencyRatio},
    {{Id::HeatTransferCoefficient, "heatTransferCoefficient", K::Stage, "W/m²K", 1, notNegative("a negative heat transfer coefficient"), L::None}, heatTransferCoefficient},
    {{Id::PulsationPressureAmplitude, "pulsationPressureAmplitude", K::Stage, "bar", 4, notNegative("a negative pressure"), L::None}, pulsationPressureAmplitude},
    {{Id::GasDensity, "gasDensity", K::PerValveEnd, "kg/m³", 4, notNegative("a negative density"), L::None}, gasStateProperty<&physics::EOSResult::rho>},
    {{Id::GasMolarMass, "gasMolarMass", K::PerValveEnd, "g/mol", 4, notNegative("a negative molar mass"), L::None}, gasStateProperty<&physics::EOSResult::MW>},
    {{Id::IdealGasHeatCapacity, "idealGasHeatCapacity", K::PerValveEnd, "J/(mol·K)", 3, notNegative("a negative heat capacity"), L::None}, gasStateProperty<&physics::EOSResult::Cp0>},
    {{Id::RingMeanDiameterSum, "ringMeanDiameterSum", K::PerValveEnd, "mm", 0, {.lower = 0.0, .lowerOpen = true, .reason = "a diameter sum not above 0"}, L::None}, ringMeanDiameterSum},
    {{Id::PoppetGuideWearIndex, "poppetGuideWearIndex", K::Stage, "MPa·m/s", 3, notNegative("a negative wear index"), L::Bands}, poppetGuideWearIndex},
    {{Id::JointRodLoadMaxTension, "jointRodLoadMaxTension", K::Stage, "N", 0, {}, L::None}, rodLoadMaxTension<jointRodLoad>},
    {{Id::JointRodLoadMaxCompression, "jointRodLoadMaxCompression", K::Stage, "N", 0, notNegative("a negative magnitude"), L::None}, rodLoadMaxCompression<jointRodLoad>},
    {{Id::JointRodLoadTotal, "jointRodLoadTotal", K::Stage, "N", 0, notNegative("a negative combined load"), L::None}, rodLoadTotal<jointRodLoad>},
    {{Id::JointRodReversalAngle, "jointRodReversalAngle", K::Stage, "°", 0, crankAngle, L::None}, rodReversalAngle<jointRodLoad>},
    {{Id::JointRodLoadCompressionShare, "jointRodLoadCompressionShare", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, rodLoadCompressionShare<jointRodLoad>},
    {{Id::SpringBucklingMargin, "springBucklingMargin", K::Stage, "%", 0, {}, L::Bands}, springBucklingMargin},
    {{Id::SpringRateBandLow, "springRateBandLow", K::Stage, "N/mm", 0, notNegative("a negative band"), L::None}, springRateBandEnd<&optimizer::RecommendedRange::lo>},
    {{Id::SpringRateBandHigh, "springRateBandHigh", K::Stage, "N/mm", 0, notNegative("a negative band"), L::None}, springRateBandEnd<&optimizer::RecommendedRange::hi>},
    {{Id::InertiaPreloadLow, "inertiaPreloadLow", K::Stage, "N", 0, notNegative("a negative force"), L::None}, inertiaPreloadEnd<&optimizer::RecommendedRange::lo>},
    {{Id::InertiaPreloadHigh, "inertiaPreloadHigh", K::Stage, "N", 0, notNegative("a negative force"), L::None}, inertiaPreloadEnd<&optimizer::RecommendedRange::hi>},
    {{Id::HarmonicFrequency, "harmonicFrequency", K::PerHarmonic, "Hz", 2, notNegative("a negative frequency"), L::None}, harmonicFrequency},
    {{Id::HarmonicSpringDistance, "harmonicSpringDistance", K::PerHarmonic, "%", 0, notNegative("a negative margin"), L::None}, harmonicSpringDistance},
    {{Id::HarmonicBendDistance, "harmonicBendDistance", K::PerHarmonic, "%", 0, notNegative("a negative margin"), L::None}, harmonicBendDistance},
    {{Id::PeekSuitabilityScore, "peekSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, materialSuitabilityScore<model::RingMaterial::Peek>},
    {{Id::NylonSuitabilityScore, "nylonSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, materialSuitabilityScore<model::RingMaterial::Nylon>},
    {{Id::PeekCfSuitabilityScore, "peekCfSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, materialSuitabilityScore<model::RingMaterial::PeekCF>},
    {{Id::SteelSuitabilityScore, "steelSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, materialSuitabilityScore<model::RingMaterial::Steel>},
    {{Id::BounceRemainingLife, "bounceRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, runHistoryFigure},
    {{Id::FlutterRemainingLife, "flutterRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, runHistoryFigure},
    {{Id::HealthRemainingLife, "healthRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, runHistoryFigure},
    {{Id::RemainingLifeRunCount, "remainingLifeRunCount", K::Stage, "runs", 0, notNegative("a negative count"), L::None}, runHistoryFigure},
    {{Id::DischargeCvAtLift, "dischargeCvAtLift", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, dischargeCvAtLift},
}};

constexpr bool catalogueInOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].info.id) != i) return false;
    return true;
}
static_assert(catalogueInOrder(), "the catalogue lists the quantities in the order of QuantityId");

const Entry& entry(QuantityId id) { return kCatalogue.at(static_cast<std::size_t>(id)); }

std::string_view placeKey(QuantityPlace place) {
    switch (place) {
        case P::Stage: return "";
        case P::Suction: return "suction";
        case P::Discharge: return "discharge";
        case P::HeadEndSuction: return "heSuc";
        case P::CrankEndSuction: return "ceSuc";
        case P::HeadEndDischarge: return "heDis";
        case P::CrankEndDischarge: return "ceDis";
        case P::HeadEnd: return "he";
        case P::CrankEnd: return "ce";
        case P::Harmonic1: return "h1";
        case P::Harmonic2: return "h2";
        case P::Harmonic3: return "h3";
        case P::Harmonic4: return "h4";
        case P::Harmonic5: return "h5";
        case P::Harmonic6: return "h6";
    }
    return "";
}

bool hasPlace(QuantityId id, QuantityPlace place) {
    for (const QuantityPlace p : quantityPlaces(id))
        if (p == place) return true;
    return false;
}

ShownQuantity notComputed(QuantityTag tag, NotComputed why, std::string_view reason) {
    return {.tag = tag, .value = std::nullopt, .notComputed = why, .reason = std::string(reason)};
}

//! A reading of a quantity that applies here: none without a finite value or outside its envelope.
ShownQuantity shownReading(QuantityTag tag, const Reading& reading, const CompressorParams& params) {
    if (!reading.value || !std::isfinite(*reading.value))
        return notComputed(tag, NotComputed::Absent, "not given by this run");
    if (!reading.outsideValidity.empty())
        return notComputed(tag, NotComputed::OutsideFormulaRange, reading.outsideValidity);
    const Envelope& envelope = entry(tag.id).info.envelope;
    if (!withinEnvelope(envelope, *reading.value, params, tag.place))
        return notComputed(tag, NotComputed::OutsideEnvelope, envelope.reason);
    return {.tag = tag, .value = reading.value, .risk = reading.risk, .limit = reading.limit};
}

bool everyStageDelivers(const MultiStageResult& chain) {
    return std::ranges::all_of(chain.stages, [](const StageResult& stage) { return stage.flowResult.delivers(); });
}

//! A total of the train: the sum of one quantity over its stages, or the chain's own
//! figure; none while a stage is not computed or delivers nothing, as such a machine has no totals.
ShownQuantity trainTotal(QuantityTag tag, const MultiStageResult& chain) {
    if (chain.stages.empty() || !chain.allStagesComputed())
        return notComputed(tag, NotComputed::Absent, "a stage of the train was not computed");
    if (!everyStageDelivers(chain)) return notComputed(tag, NotComputed::Absent, kTrainNoDeliveryReason);
    double total = 0.0;
    if (tag.id == Id::TrainPressureRatio) {
        total = chain.overallCompressionRatio;
    } else {
        const QuantityId perStage = tag.id == Id::TrainShaftPower   ? Id::ShaftPower
                                    : tag.id == Id::TrainTotalPower ? Id::StagePower
                                                                    : Id::ValveLossTotal;
        for (const StageResult& stage : chain.stages) {
            const ShownQuantity q = chainStageQuantity({.id = perStage}, stage);
            if (!q.value) return notComputed(tag, q.notComputed, q.reason);
            total += *q.value;
        }
    }
    if (!std::isfinite(total)) return notComputed(tag, NotComputed::Absent, "not given by this run");
    const Envelope& envelope = entry(tag.id).info.envelope;
    if (!withinEnvelope(envelope, total, CompressorParams{}, tag.place))
        return notComputed(tag, NotComputed::OutsideEnvelope, envelope.reason);
    return {.tag = tag, .value = total};
}

}  // namespace

const QuantityInfo& quantityInfo(QuantityId id) {
    return entry(id).info;
}

std::span<const QuantityPlace> quantityPlaces(QuantityId id) {
    switch (entry(id).info.places) {
        case K::Stage: return kStagePlaces;
        case K::PerValveEnd: return kEndPlaces;
        case K::PerPosition: return kPositionPlaces;
        case K::PerCylinderEnd: return kCylinderEndPlaces;
        case K::PerHarmonic: return kHarmonicPlaces;
    }
    return kStagePlaces;
}

QuantityPlace harmonicPlace(long long n) {
    return n >= 1 && n <= static_cast<long long>(kHarmonicPlaces.size()) ? kHarmonicPlaces[static_cast<std::size_t>(n - 1)]
                                                                         : P::Stage;
}

int harmonicNumber(QuantityPlace place) {
    for (std::size_t i = 0; i < kHarmonicPlaces.size(); ++i)
        if (kHarmonicPlaces[i] == place) return static_cast<int>(i) + 1;
    return 0;
}

std::string quantityKey(QuantityTag tag) {
    const std::string_view place = placeKey(tag.place);
    std::string key(quantityInfo(tag.id).key);
    if (!place.empty()) key += "." + std::string(place);
    return key;
}

bool isMotionQuantity(QuantityId id) {
    switch (id) {
        case Id::BounceCount:
        case Id::ImpactVelocity:
        case Id::ElementVelocity:
        case Id::FirstReboundHeight:
        case Id::FlutterRisk:
        case Id::RunBounceCount:
        case Id::RunPeakVelocity:
        case Id::RunImpactVelocity:
        case Id::RunOpenFraction:
        case Id::RunFlutterRisk:
        case Id::RunBounceRisk:
        case Id::RunCompositeIndex:
        case Id::BounceRiskIndex:
        case Id::RunSeatImpactVelocity:
        case Id::RunGuardImpactVelocity:
        case Id::ValveCloseAngle:
        case Id::ValveOpenAngle:
        case Id::ValveOpenDuration:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::EstimatedLife:
        // ½ρv²/Cd² with the Cd the valve's lift gives: a valve that stays shut has none.
        case Id::ValvePressureDropRatio:
        case Id::ValvePressureDropApi618:
        // A force balance on the loss model's drop of an open valve: where the runs keep the valve
        // on its seat, it neither opens the valve nor holds it open.
        case Id::HoldOpenRatio:
        case Id::OpeningFactor:
        // Figures of the runs' impacts and forces.
        case Id::ImpactKineticEnergy:
        case Id::SeatImpactStress:
        case Id::PeakDriveForce:
        case Id::PeakSpringForce:
        case Id::DriveSpringForceRatio: return true;
        default: return false;
    }
}

const physics::ODEResult* valveRunAt(const AnalysisResult& r, const CompressorParams& p, QuantityPlace position) {
    if (!hasValves(p, position)) return nullptr;
    const bool headEnd = hasValves(p, P::HeadEnd);
    switch (position) {
        case P::HeadEndSuction: return &r.odeResult;
        case P::HeadEndDischarge: return &r.dischargeOdeResult;
        case P::CrankEndSuction:
            if (!headEnd) return &r.odeResult;
            return r.ceOdeResult ? &*r.ceOdeResult : nullptr;
        case P::CrankEndDischarge:
            if (!headEnd) return &r.dischargeOdeResult;
            return r.ceDisOdeResult ? &*r.ceDisOdeResult : nullptr;
        default: return nullptr;
    }
}

const ValveEndTiming* valveTimingAt(const AnalysisResult& r, const CompressorParams& p, QuantityPlace position) {
    const physics::ODEResult* run = valveRunAt(r, p, position);
    if (run == nullptr) return nullptr;
    if (run == &r.odeResult) return &r.valveTiming.heSuc;
    if (run == &r.dischargeOdeResult) return &r.valveTiming.heDis;
    return isSuction(position) ? &r.valveTiming.ceSuc : &r.valveTiming.ceDis;
}

QuantityPlace headRunPosition(const CompressorParams& p, bool suction) {
    const bool headEnd = hasValves(p, P::HeadEnd);
    if (suction) return headEnd ? P::HeadEndSuction : P::CrankEndSuction;
    return headEnd ? P::HeadEndDischarge : P::CrankEndDischarge;
}

bool withinEnvelope(const Envelope& e, double value, const CompressorParams& params, QuantityPlace place) {
    if (e.reason.empty()) return true;
    const double upper = e.upperOf != nullptr ? e.upperOf(params, place) : e.upper;
    const bool aboveLower = e.lowerOpen ? value > e.lower : value >= e.lower;
    const bool belowUpper = e.upperOpen ? value < upper : value <= upper;
    return aboveLower && belowUpper;
}

bool restsOnIncompressibleLoss(QuantityId id) {
    switch (id) {
        case Id::ValvePressureDrop:
        case Id::PeakValvePressureDrop:
        case Id::ValvePressureDropApi618:
        case Id::ValvePressureDropRatio:
        case Id::ValveLossPower:
        case Id::ValveEndLoss:
        case Id::CylinderEndValveLoss:
        case Id::ValveLossTotal:
        case Id::StagePower:
        case Id::ValveLossShare:
        case Id::PositionValveLossShare:
        case Id::PseudoQ:
        case Id::PlastininLossDifference:
        case Id::CvBandLossLow:
        case Id::CvBandLossHigh:
        case Id::CvUncertainty: return true;
        default: return false;
    }
}

ShownQuantity shownQuantity(QuantityTag tag, const AnalysisResult& result, const CompressorParams& params,
                            std::span<const model::GasFraction> mixture) {
    if (tag.id >= QuantityId::Count || !hasPlace(tag.id, tag.place) || !hasValves(params, tag.place))
        return notComputed(tag, NotComputed::DoesNotApply, "no valves at this place");
    const Entry& e = entry(tag.id);
    const Inputs in{.r = result, .p = params, .mixture = mixture};
    const Reading reading = e.read(in, tag.place);
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    if (result.portVelocCoeff.choked && restsOnIncompressibleLoss(tag.id))
        return notComputed(tag, NotComputed::OutsideFormulaRange, kChokedValveFlowReason);
    if (isMotionQuantity(tag.id) && !valvesOpenAt(in, tag.place)) {
        // The limit stays: a check still names what it would judge against.
        ShownQuantity shut = notComputed(tag, NotComputed::ValveDoesNotOpen, kValveDoesNotOpenReason);
        shut.limit = reading.limit;
        return shut;
    }
    return shownReading(tag, reading, params);
}

ShownQuantity shownQuantity(QuantityId id, const AnalysisResult& result, const CompressorParams& params,
                            std::span<const model::GasFraction> mixture) {
    return shownQuantity(QuantityTag{.id = id, .place = quantityPlaces(id).front()}, result, params, mixture);
}

ShownQuantity shownHealthQuantity(QuantityId id, const model::HealthScore& score) {
    AnalysisResult result;
    result.healthScore = score;
    return shownQuantity(id, result, CompressorParams{});
}

ShownQuantity shownFlowQuantity(QuantityTag tag, const physics::FlowResult& flow, const CompressorParams& params) {
    AnalysisResult result;
    result.flowResult = flow;
    return shownQuantity(tag, result, params);
}

ShownQuantity shownImpactStressQuantity(const physics::FlowResult& flow, double worstImpactMs, const CompressorParams& params) {
    const QuantityTag tag{.id = Id::StressWaveImpactStress};
    const Reading reading = impactStressReading(flow, worstImpactMs, params);
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    return shownReading(tag, reading, params);
}

ShownQuantity shownInertiaPreloadQuantity(QuantityId id, const CompressorParams& stage, double massMinG,
                                          double massMaxG) {
    const optimizer::RecommendedRange band = optimizer::inertiaPreloadBand(stage, massMinG, massMaxG);
    return shownReading({.id = id}, {.value = id == Id::InertiaPreloadLow ? band.lo : band.hi}, stage);
}

ShownQuantity remainingLifeQuantity(QuantityId id, const RULEstimate& estimate) {
    const auto life = [](const std::optional<double>& runs) -> Reading {
        if (!runs) return {};
        // Few runs left calls for attention, not yet a failure.
        const double limit = RULEstimator::kAttentionRuns;
        return {.value = *runs, .risk = *runs < limit ? Risk::Caution : Risk::Pass, .limit = limit};
    };
    const QuantityTag tag{.id = id};
    switch (id) {
        case Id::BounceRemainingLife: return shownReading(tag, life(estimate.bounceRUL), {});
        case Id::FlutterRemainingLife: return shownReading(tag, life(estimate.flutterRUL), {});
        case Id::HealthRemainingLife: return shownReading(tag, life(estimate.healthRUL), {});
        case Id::RemainingLifeRunCount:
            return shownReading(tag, {.value = static_cast<double>(estimate.runCount)}, {});
        default: return shownReading(tag, {}, {});
    }
}

ShownQuantity recordedRunQuantity(QuantityId id, const model::RunHistoryEntry& entry) {
    switch (id) {
        case Id::RunBounceRisk:
            return shownReading({.id = id, .place = P::HeadEndSuction}, {.value = entry.bounceRisk}, {});
        case Id::FlutterRisk: return shownReading({.id = id}, flutterRiskReading(entry.flutterRisk), {});
        case Id::HealthTotal: return shownReading({.id = id}, healthTotalReading(entry.healthScore), {});
        default: return shownReading({.id = id}, {}, {});
    }
}

ShownQuantity shownChainQuantity(QuantityId id, const MultiStageResult& chain) {
    const QuantityTag tag{.id = id};
    if (id == Id::TrainShaftPower || id == Id::TrainValveLoss || id == Id::TrainPressureRatio || id == Id::TrainTotalPower)
        return trainTotal(tag, chain);
    if (chain.stages.empty() || !chain.stages.front().isComputed())
        return notComputed(tag, NotComputed::Absent, "the first stage was not computed");
    if (!everyStageDelivers(chain)) return notComputed(tag, NotComputed::Absent, kTrainNoDeliveryReason);
    return chainStageQuantity(tag, chain.stages.front());
}

double displayPressureRatio(double pSucBar, double pDisBar) {
    constexpr double kSmallestSuctionBar = 0.01;
    return pDisBar / (pSucBar <= kSmallestSuctionBar ? kSmallestSuctionBar : pSucBar);
}

AnalysisResult chainStageResult(const StageResult& stage) {
    AnalysisResult r;
    r.flowResult = stage.flowResult;
    r.odeResult = stage.odeResult;
    r.dischargeOdeResult = stage.odeResultDis;
    r.eosSuc = stage.eosSuc;
    r.eosDis = stage.eosDis;
    r.tDis = stage.tDis;
    r.tDisCorrected = stage.tDisCorrected;
    r.ceOdeResult = stage.ceOdeResult;
    r.ceDisOdeResult = stage.ceOdeResultDis;
    r.valveTiming = stage.valveTiming;
    r.eulerResult.pulsationFactor = stage.pulsationFactor;
    r.healthScore = stage.healthScore;
    r.portVelocCoeff.choked = stage.valveFlowChoked;
    r.impactLimitMs = stage.impactLimitMs;
    // The ring model's index where it governs; the catalogue reads the runs for the other types.
    r.fourDOFResult.flutterRiskIndex = stage.governingFlutterRisk;
    return r;
}

bool chainStageCarries(QuantityId id) {
    switch (id) {
        case Id::GasVelocityApi618:
        case Id::SimulatedGasVelocity:
        case Id::ValvePressureDrop:
        case Id::ValveLossPower:
        case Id::ValveLossTotal:
        case Id::Capacity:
        case Id::VolumetricEfficiency:
        case Id::BounceCount:
        case Id::ImpactVelocity:
        case Id::ElementVelocity:
        case Id::FlutterRisk:
        case Id::FrenkelMach:
        case Id::PulsationFactor:
        case Id::SuctionZ:
        case Id::HealthTotal:
        case Id::HealthVelocityScore:
        case Id::HealthLossScore:
        case Id::HealthBounceScore:
        case Id::HealthFlutterScore:
        case Id::HealthImpactScore:
        case Id::HealthSealingScore:
        case Id::DischargeTemperature:
        case Id::DischargeTemperatureBeforeCorrection:
        case Id::RunBounceCount:
        case Id::RunPeakVelocity:
        case Id::RunImpactVelocity:
        case Id::RunOpenFraction:
        case Id::RunFlutterRisk:
        case Id::RunBounceRisk:
        case Id::RunCompositeIndex:
        case Id::ShaftPower:
        case Id::CvAtLift:
        case Id::PseudoQ:
        case Id::PlastininF:
        case Id::FrenkelPhi:
        case Id::StructuralBendingStress:
        case Id::StructuralMinThickness:
        case Id::PressureRatio:
        case Id::TrainCapacity:
        case Id::ValveCloseAngle:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::EstimatedLife:
        case Id::HeatCapacityRatio:
        case Id::ValveLift:
        case Id::StagePower:
        case Id::DischargeZ:
        case Id::DischargeHeatCapacityRatio:
        case Id::CylinderEndCapacity:
        case Id::SuctionPressure:
        case Id::SuctionTemperature:
        case Id::GasDensity:
        case Id::GasMolarMass:
        case Id::IdealGasHeatCapacity: return true;
        default: return false;
    }
}

namespace {

//! The suction state a stage takes in and its entered pressure ratio: figures of the stage
//! whether or not it delivers.
bool takenInByStage(QuantityId id) {
    switch (id) {
        case Id::SuctionPressure:
        case Id::SuctionTemperature:
        case Id::PressureRatio:
        case Id::SuctionZ:
        case Id::HeatCapacityRatio:
        case Id::GasMolarMass: return true;
        default: return false;
    }
}

}  // namespace

ShownQuantity chainStageQuantity(QuantityTag tag, const StageResult& stage, std::span<const model::GasFraction> mixture) {
    if (!stage.isComputed()) {
        // A stage left out for the stage before it says which one: the reason is the stage's own.
        const std::string& first = stage.notComputedReasons.front();
        return notComputed(tag, NotComputed::Absent, namesAStage(first) ? first : "the stage was not computed");
    }
    // The reduced analysis leaves the other parts of the result at their defaults, which are no figures of the stage.
    if (!chainStageCarries(tag.id)) return notComputed(tag, NotComputed::Absent, "not part of the chain's stage analysis");
    // A stage that delivers no gas gets no score, as its own analysis gives it none, and no
    // figure of a compression that does not take place; what it took in still stands.
    if (!stage.flowResult.delivers()) {
        const bool scoreFigure = tag.id == Id::HealthTotal || tag.id == Id::EstimatedLife;
        if (scoreFigure) return notComputed(tag, NotComputed::Absent, AnalysisEngine::kNoDeliveryReason);
        if (!takenInByStage(tag.id)) return notComputed(tag, NotComputed::Absent, kStageNoDeliveryReason);
    }
    return shownQuantity(tag, chainStageResult(stage), stage.params, mixture);
}

std::string shownText(const ShownQuantity& q) { return shownText(q, l10n::currentLanguage()); }

std::string shownText(const ShownQuantity& q, l10n::AppLanguage language) {
    if (!q.value) return notComputedBecause(q.reason, language);
    return util::sprintf("%.*f", quantityInfo(q.tag.id).decimals, *q.value);
}

Risk healthTotalRisk(double total) {
    // The grade's own band: a total graded "Excellent" passes.
    if (total >= model::kExcellentFromPoints) return Risk::Pass;
    if (total >= kHealthScorePassPoints) return Risk::Caution;
    return Risk::Fail;
}

Risk healthSubScoreRisk(double score) {
    if (score > 18.0) return Risk::Pass;
    if (score > 0.0) return Risk::Caution;
    return Risk::Fail;
}

bool candidateCarries(QuantityId id) {
    switch (id) {
        case Id::ValveLift:
        case Id::ValveEndLoss:
        case Id::GasVelocityApi618:
        case Id::FrenkelMach:
        case Id::FrenkelPhi:
        case Id::CvAtLift:
        case Id::PulsationFactor:
        case Id::BounceCount:
        case Id::FlutterRisk:
        case Id::ImpactVelocity:
        case Id::EstimatedLife:
        case Id::HealthTotal:
        case Id::BounceRiskIndex:
        case Id::RingModelFlutterRisk:
        case Id::NormalisedLoss:
        case Id::NormalisedDynamics:
        case Id::DesignScore:
        case Id::ScoreRobustnessSpread: return true;
        default: return false;
    }
}

namespace {

//! A figure the optimizer gives only to a design it scored.
bool needsScore(QuantityId id) {
    switch (id) {
        case Id::HealthTotal:
        case Id::NormalisedLoss:
        case Id::NormalisedDynamics:
        case Id::DesignScore:
        case Id::ScoreRobustnessSpread: return true;
        default: return isMotionQuantity(id);
    }
}

Reading objectiveReading(double value) {
    return {.value = 100.0 * value,
            .risk = static_cast<Risk>(optimizer::normalisedObjectiveRisk(value)),
            .limit = 100.0 * optimizer::kNormalisedObjectiveCautionBelow};
}

}  // namespace

QuantityTag candidateTag(QuantityId id, const model::OptimizationCandidate& c) {
    if (quantityInfo(id).places != PlaceKind::PerValveEnd) return {.id = id};
    return {.id = id, .place = c.valveEnd == model::ValveEnd::Suction ? P::Suction : P::Discharge};
}

ShownQuantity candidateQuantity(QuantityId id, const model::OptimizationCandidate& c, const CompressorParams& stage) {
    const QuantityTag tag = candidateTag(id, c);
    if (!candidateCarries(id)) return notComputed(tag, NotComputed::Absent, "not a figure of an optimizer candidate");
    // The evaluation gives no score, and so no motion, to a design that delivers no gas or stays shut.
    const bool scored = !std::isnan(c.score);
    if (!scored && needsScore(id))
        return notComputed(tag, NotComputed::Absent, "the design was not scored");
    const Reading reading = [&]() -> Reading {
        switch (id) {
            case Id::ValveLift: return valveLiftReading(c.liftInch * util::kMmPerInch, c.liftDurMaxMm, c.liftDurPass);
            case Id::GasVelocityApi618: return judgedAtMost(c.gasVelSuc, gasVelocityLimitMPerMin(c.valveEnd));
            case Id::FrenkelMach: return frenkelMachReading(c.valveType, c.frenkelM, c.frenkelMLimit);
            case Id::FrenkelPhi: return frenkelPhiReading(c.frenkelPhi);
            case Id::CvAtLift: return {.value = c.CvAtLift};
            case Id::PulsationFactor: return {.value = c.pulsationFactor};
            case Id::BounceCount:
                return judgedAtMost(static_cast<double>(c.bounceCount), bounceCountLimit(c.valveSubtype));
            case Id::FlutterRisk: return flutterRiskReading(c.flutterRisk);
            // The limit of the design's type and of the material Apply writes with it, at the stage's pressures.
            case Id::ImpactVelocity:
                return impactReading(c.impactVelocityMs, impactVelocityLimitMs(c.valveType, c.recommendedMaterial,
                                                                               stage.pSucGauge, stage.pDisGauge));
            case Id::EstimatedLife: return estimatedLifeReading(c.estimatedLifeHours);
            case Id::HealthTotal: return healthTotalReading(c.healthScore);
            case Id::BounceRiskIndex: return bounceRiskReading(c.bounceRisk);
            case Id::RingModelFlutterRisk:
                if (!model::isRingPlateFamily(c.valveType)) return {.applies = false};
                return flutterRiskReading(c.fourDOFFlutter);
            case Id::NormalisedLoss: return objectiveReading(c.normLoss);
            case Id::NormalisedDynamics: return objectiveReading(c.normDynamics);
            case Id::DesignScore: return {.value = c.score};
            // The optimizer rates only its best designs; −1 marks one it did not rate.
            case Id::ScoreRobustnessSpread:
                if (!(c.robustnessSpread >= 0.0)) return {};
                return {.value = c.robustnessSpread,
                        .risk = static_cast<Risk>(optimizer::scoreRobustnessRisk(c.robustnessSpread)),
                        .limit = optimizer::kRobustnessFragileFrom};
            default: return {.value = c.valveLoss};  // ValveEndLoss: the loss of the candidate's end
        }
    }();
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    return shownReading(tag, reading, stage);
}

}  // namespace hlm::analysis
