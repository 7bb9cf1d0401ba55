#include "core/analysis/ShownQuantities.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/HealthGrades.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/PlastininVelocityLimit.h"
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

// The impact-fatigue life of the seat life's formula, judged by the seat life's bands.
Reading estimatedLifeReading(double hours) {
    return {.value = hours, .risk = static_cast<Risk>(serviceLifeRisk(hours)), .limit = kServiceLifeFailBelowHours};
}
//! @}

bool isSuction(QuantityPlace place) {
    return place == P::Suction || place == P::HeadEndSuction || place == P::CrankEndSuction;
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

Reading healthTotal(const Inputs& in, QuantityPlace) { return healthTotalReading(in.r.healthScore.total()); }

template <double model::HealthScore::*Score>
Reading healthSubScore(const Inputs& in, QuantityPlace) {
    const double score = in.r.healthScore.*Score;
    return {.value = score, .risk = healthSubScoreRisk(score)};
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

Reading indicatedEfficiency(const Inputs& in, QuantityPlace) {
    return {.value = 100.0 * in.r.indicatorDiagrams.indicatedEfficiency};
}

Reading isothermalEfficiency(const Inputs& in, QuantityPlace) {
    return {.value = 100.0 * in.r.indicatorDiagrams.isothermalEfficiency};
}

Reading rodLoadMaxTension(const Inputs& in, QuantityPlace) { return {.value = in.r.rodLoad.maxTension}; }

// The rod's compression is the negative side of fTotal; every place shows its size.
Reading rodLoadMaxCompression(const Inputs& in, QuantityPlace) { return {.value = std::abs(in.r.rodLoad.maxCompression)}; }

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
    return judgedAtMost(f, plastininFLimit(in.p.pSucGauge).limit);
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

Reading hertzImpactForce(const Inputs& in, QuantityPlace place) {
    return {.value = positiveAt(place, in.r.impactAnalysis.fImpactSucN, in.r.impactAnalysis.fImpactDisN)};
}

// Judged against the element material's allowable impact contact pressure; above it the seat contact fails.
Reading hertzPeakPressure(const Inputs& in, QuantityPlace place) {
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

Reading seatErosionRate(const Inputs& in, QuantityPlace place) {
    const SeatWearResult& w = in.r.seatWear;
    const std::optional<double> rate = positiveAt(place, w.wearRateSucMmPerKh, w.wearRateDisMmPerKh);
    if (!rate) return {};
    return banded(*rate, seatErosionRisk(*rate), SeatWearAnalysis::kErosionFailAboveMmPerKh);
}

Reading seatMaintenanceInterval(const Inputs& in, QuantityPlace place) {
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

template <double CvSensitivityBand::*Loss>
Reading cvBandLoss(const Inputs& in, QuantityPlace) {
    if (!CvSensitivity::bandVariesFlowArea(in.p)) return {};
    return {.value = in.r.cvBand.*Loss};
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

Reading rodLoadTotal(const Inputs& in, QuantityPlace) { return {.value = in.r.rodLoad.combinedLoad}; }

// A rod load that keeps one sign has no reversal and so no angle.
Reading rodReversalAngle(const Inputs& in, QuantityPlace) { return {.value = in.r.rodLoad.reversalAngle}; }

Reading cylinderEndCapacity(const Inputs& in, QuantityPlace place) {
    return {.value = isCrankEnd(place) ? in.r.flowResult.capCE : in.r.flowResult.capHE};
}

// The Hagen–Poiseuille leak holds for laminar gap flow only: at a turbulent Reynolds number it
// overstates the leak many times over, so no number is shown there.
Reading closedSeatLeakLoss(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const ClosedPeriodLeakResult& leak = in.r.closedPeriodLeak;
    if (!leak.hasData()) return {};
    const double loss = leak.deltaEtaVPct;
    if (leak.reynolds > 0.0 && !leak.hpLaminar)
        return {.value = loss, .outsideValidity = "turbulent gap flow, where the laminar leak formula does not hold"};
    constexpr double limit = ClosedPeriodLeakAnalysis::kPenaltyLimitPct;
    return {.value = loss, .risk = loss > limit ? Risk::Caution : Risk::Pass, .limit = limit};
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

Reading heatTransferCoefficient(const Inputs& in, QuantityPlace) { return positiveValue(in.r.heatTransfer.hCoeff); }

// Heat flows either way through the wall: the sign says which.
Reading wallHeatHeadEnd(const Inputs& in, QuantityPlace) { return {.value = in.r.heatTransfer.qWallHE}; }

Reading pulsationPressureAmplitude(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pressureAmplitude}; }

//! A property of the gas state at one end: the suction state or the discharge state.
template <double physics::EOSResult::*Field>
Reading gasStateProperty(const Inputs& in, QuantityPlace place) {
    return positiveValue((isSuction(place) ? in.r.eosSuc : in.r.eosDis).*Field);
}

template <double CvSensitivityBand::*Cv>
Reading cvBandCoefficient(const Inputs& in, QuantityPlace) {
    if (!CvSensitivity::bandVariesFlowArea(in.p)) return {};
    return positiveValue(in.r.cvBand.*Cv);
}

// The sum the flow engine works each end's flow area on, from the stage's geometry alone.
Reading ringMeanDiameterSum(const Inputs& in, QuantityPlace place) {
    using physics::ValveFlowEngine;
    if (!ValveFlowEngine::flowAreaOnMeanDiameters(in.p.valveType)) return {.applies = false};
    const ValveFlowEngine::SeatDiameters seats = ValveFlowEngine::seatDiameters(in.p);
    const double seat = isSuction(place) ? seats.sucM : seats.disM;
    return {.value = 1000.0 * ValveFlowEngine::meanDiameterSum(in.p, seat).sumM};
}

//! The risk of a poppet check's band: "Low" passes, "Moderate" is a caution, "High" fails.
Risk poppetBandRisk(std::string_view band) {
    if (band == "Low") return Risk::Pass;
    if (band == "Moderate") return Risk::Caution;
    return Risk::Fail;
}

//! A figure of the poppet's seat contact; none for a valve type without it.
template <auto Figure>
Reading poppetSeatContact(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    return Figure(*in.r.poppetSeatContact);
}

Reading seatStaticPressure(const PoppetSeatContactResult& c) {
    return {.value = c.staticPressureMPa, .risk = passOrFail(c.staticPass), .limit = c.allowStaticMPa};
}
Reading seatImpactPressure(const PoppetSeatContactResult& c) {
    return {.value = c.impactPressureMPa, .risk = passOrFail(c.impactPass), .limit = c.allowImpactMPa};
}
Reading seatWearIndex(const PoppetSeatContactResult& c) {
    return {.value = c.wearIndexMPaMs, .risk = poppetBandRisk(c.wearLevel()), .limit = PoppetSeatContactResult::kWearIndexHigh};
}
Reading seatStaticForce(const PoppetSeatContactResult& c) { return {.value = c.staticForceN}; }
Reading seatImpactForce(const PoppetSeatContactResult& c) { return {.value = c.impactForceN}; }

//! A figure of the poppet's jet lock-in check, where it applies.
template <double PoppetFIVResult::*Field, bool Judged = false>
Reading poppetVortex(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetFIV || !in.r.poppetFIV->applicable) return {.applies = false};
    const PoppetFIVResult& f = *in.r.poppetFIV;
    if (!Judged) return {.value = f.*Field};
    return {.value = f.*Field, .risk = poppetBandRisk(f.band)};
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
    {{Id::IndicatedEfficiency, "indicatedEfficiency", K::Stage, "%", 1, efficiencyPercent, L::None}, indicatedEfficiency},
    {{Id::IsothermalEfficiency, "isothermalEfficiency", K::Stage, "%", 1, efficiencyPercent, L::None}, isothermalEfficiency},
    {{Id::RodLoadMaxTension, "rodLoadMaxTension", K::Stage, "N", 0, {}, L::None}, rodLoadMaxTension},
    {{Id::RodLoadMaxCompression, "rodLoadMaxCompression", K::Stage, "N", 0, notNegative("a negative magnitude"), L::None}, rodLoadMaxCompression},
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
    {{Id::CvBandLossLow, "cvBandLossLow", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, cvBandLoss<&CvSensitivityBand::lossLow>},
    {{Id::CvBandLossNominal, "cvBandLossNominal", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, cvBandLoss<&CvSensitivityBand::lossNominal>},
    {{Id::CvBandLossHigh, "cvBandLossHigh", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, cvBandLoss<&CvSensitivityBand::lossHigh>},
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
    {{Id::RodLoadTotal, "rodLoadTotal", K::Stage, "N", 0, notNegative("a negative combined load"), L::None}, rodLoadTotal},
    {{Id::RodReversalAngle, "rodReversalAngle", K::Stage, "°", 0, crankAngle, L::None}, rodReversalAngle},
    {{Id::CylinderEndCapacity, "cylinderEndCapacity", K::PerCylinderEnd, "Nm³/min", 3, notNegative("a negative capacity"), L::None}, cylinderEndCapacity},
    {{Id::ValveEndLoss, "valveEndLoss", K::PerValveEnd, "kW", 2, notNegative("a negative power loss"), L::None}, valveEndLoss},
    {{Id::ClosedSeatLeakLoss, "closedSeatLeakLoss", K::Stage, "% pts", 4, notNegative("a negative efficiency loss"), L::AtMost}, closedSeatLeakLoss},
    {{Id::ModalFrequencyRatio, "modalFrequencyRatio", K::Stage, "", 4, notNegative("a negative frequency ratio"), L::Bands}, modalFrequencyRatio},
    {{Id::RunningFrequency, "runningFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, runningFrequency},
    {{Id::HeatTransferCoefficient, "heatTransferCoefficient", K::Stage, "W/m²K", 1, notNegative("a negative heat transfer coefficient"), L::None}, heatTransferCoefficient},
    {{Id::WallHeatHeadEnd, "wallHeatHeadEnd", K::Stage, "J/rev", 2, {}, L::None}, wallHeatHeadEnd},
    {{Id::PulsationPressureAmplitude, "pulsationPressureAmplitude", K::Stage, "bar", 4, notNegative("a negative pressure"), L::None}, pulsationPressureAmplitude},
    {{Id::GasDensity, "gasDensity", K::PerValveEnd, "kg/m³", 4, notNegative("a negative density"), L::None}, gasStateProperty<&physics::EOSResult::rho>},
    {{Id::GasMolarMass, "gasMolarMass", K::PerValveEnd, "g/mol", 4, notNegative("a negative molar mass"), L::None}, gasStateProperty<&physics::EOSResult::MW>},
    {{Id::IdealGasHeatCapacity, "idealGasHeatCapacity", K::PerValveEnd, "J/(mol·K)", 3, notNegative("a negative heat capacity"), L::None}, gasStateProperty<&physics::EOSResult::Cp0>},
    {{Id::CvBandLow, "cvBandLow", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandCoefficient<&CvSensitivityBand::cvLow>},
    {{Id::CvBandNominal, "cvBandNominal", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandCoefficient<&CvSensitivityBand::cvNominal>},
    {{Id::CvBandHigh, "cvBandHigh", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, cvBandCoefficient<&CvSensitivityBand::cvHigh>},
    {{Id::RingMeanDiameterSum, "ringMeanDiameterSum", K::PerValveEnd, "mm", 0, {.lower = 0.0, .lowerOpen = true, .reason = "a diameter sum not above 0"}, L::None}, ringMeanDiameterSum},
    {{Id::PoppetSeatStaticPressure, "poppetSeatStaticPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, poppetSeatContact<seatStaticPressure>},
    {{Id::PoppetSeatImpactPressure, "poppetSeatImpactPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, poppetSeatContact<seatImpactPressure>},
    {{Id::PoppetSeatWearIndex, "poppetSeatWearIndex", K::Stage, "MPa·m/s", 2, notNegative("a negative wear index"), L::Bands}, poppetSeatContact<seatWearIndex>},
    {{Id::PoppetSeatStaticForce, "poppetSeatStaticForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, poppetSeatContact<seatStaticForce>},
    {{Id::PoppetSeatImpactForce, "poppetSeatImpactForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, poppetSeatContact<seatImpactForce>},
    {{Id::PoppetVortexFrequency, "poppetVortexFrequency", K::Stage, "Hz", 0, notNegative("a negative frequency"), L::None}, poppetVortex<&PoppetFIVResult::fVortexHz>},
    {{Id::PoppetLateralFrequency, "poppetLateralFrequency", K::Stage, "Hz", 0, notNegative("a negative frequency"), L::None}, poppetVortex<&PoppetFIVResult::fLateralHz>},
    {{Id::PoppetVortexRatio, "poppetVortexRatio", K::Stage, "", 2, notNegative("a negative frequency ratio"), L::Bands}, poppetVortex<&PoppetFIVResult::ratio, true>},
    {{Id::PoppetGuideWearIndex, "poppetGuideWearIndex", K::Stage, "MPa·m/s", 3, notNegative("a negative wear index"), L::Bands}, poppetGuideWearIndex},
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

//! A total of the train: the sum of one quantity over its stages, or the chain's own
//! figure; none while a stage is not computed, as a machine with such a stage has no totals.
ShownQuantity trainTotal(QuantityTag tag, const MultiStageResult& chain) {
    if (chain.stages.empty() || !chain.allStagesComputed())
        return notComputed(tag, NotComputed::Absent, "a stage of the train was not computed");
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
    }
    return kStagePlaces;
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
        case Id::ValveCloseAngle:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::EstimatedLife:
        // ½ρv²/Cd² with the Cd the valve's lift gives: a valve that stays shut has none.
        case Id::ValvePressureDropRatio:
        case Id::ValvePressureDropApi618:
        // A force balance on the loss model's drop of an open valve: where the runs keep the valve
        // on its seat, it neither opens the valve nor holds it open.
        case Id::HoldOpenRatio:
        case Id::OpeningFactor: return true;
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

ShownQuantity shownQuantity(QuantityTag tag, const AnalysisResult& result, const CompressorParams& params,
                            std::span<const model::GasFraction> mixture) {
    if (tag.id >= QuantityId::Count || !hasPlace(tag.id, tag.place) || !hasValves(params, tag.place))
        return notComputed(tag, NotComputed::DoesNotApply, "no valves at this place");
    const Entry& e = entry(tag.id);
    const Inputs in{.r = result, .p = params, .mixture = mixture};
    const Reading reading = e.read(in, tag.place);
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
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

ShownQuantity shownChainQuantity(QuantityId id, const MultiStageResult& chain) {
    const QuantityTag tag{.id = id};
    if (id == Id::TrainShaftPower || id == Id::TrainValveLoss || id == Id::TrainPressureRatio || id == Id::TrainTotalPower)
        return trainTotal(tag, chain);
    if (chain.stages.empty() || !chain.stages.front().isComputed())
        return notComputed(tag, NotComputed::Absent, "the first stage was not computed");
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
        case Id::GasDensity:
        case Id::GasMolarMass:
        case Id::IdealGasHeatCapacity: return true;
        default: return false;
    }
}

ShownQuantity chainStageQuantity(QuantityTag tag, const StageResult& stage, std::span<const model::GasFraction> mixture) {
    if (!stage.isComputed()) return notComputed(tag, NotComputed::Absent, "the stage was not computed");
    // The reduced analysis leaves the other parts of the result at their defaults, which are no figures of the stage.
    if (!chainStageCarries(tag.id)) return notComputed(tag, NotComputed::Absent, "not part of the chain's stage analysis");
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
        case Id::HealthTotal: return true;
        default: return false;
    }
}

QuantityTag candidateTag(QuantityId id, const model::OptimizationCandidate& c) {
    if (quantityInfo(id).places != PlaceKind::PerValveEnd) return {.id = id};
    return {.id = id, .place = c.valveEnd == model::ValveEnd::Suction ? P::Suction : P::Discharge};
}

ShownQuantity candidateQuantity(QuantityId id, const model::OptimizationCandidate& c, const CompressorParams& stage) {
    const QuantityTag tag = candidateTag(id, c);
    if (!candidateCarries(id)) return notComputed(tag, NotComputed::Absent, "not a figure of an optimizer candidate");
    // The evaluation gives no score, and so no motion, to a design that delivers no gas or stays shut.
    const bool scored = !std::isnan(c.score);
    if (!scored && (id == Id::HealthTotal || isMotionQuantity(id)))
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
            default: return {.value = c.valveLoss};  // ValveEndLoss: the loss of the candidate's end
        }
    }();
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    return shownReading(tag, reading, stage);
}

}  // namespace hlm::analysis
