/*
 * Turns raw figures into Readings: a value with, where it is judged, a risk and the limit it was
 * held against. An empty Reading says that the quantity applies but has no value here, while
 * applies = false says that it has no meaning for this valve. Verdicts are mostly taken by shared
 * predicates, and these helpers only pair them with the number and scale shown. The place helpers
 * map a valve position or cylinder end to the matching field or argument.
 */
#include "core/analysis/quantities/Readings.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis::readings {

Risk passOrFail(bool pass) { return pass ? Risk::Pass : Risk::Fail; }

// Zero, negative and NaN inputs all fail the comparison and give an empty reading.
Reading positiveValue(double value) {
    if (!(value > 0.0)) return {};
    return {.value = value};
}

// A value equal to the limit passes.
Reading judgedAtMost(double value, double limit) {
    // Written so that NaN fails.
    return {.value = value, .risk = passOrFail(value <= limit), .limit = limit};
}

Reading impactReading(double worstMs, double limitMs) {
    return {.value = worstMs, .risk = passOrFail(impactWithinLimit(worstMs, limitMs)), .limit = limitMs};
}

// The verdict is taken on the fraction; only the shown value and limit are scaled to percent, so a
// risk of 0.25 reads 25.
Reading flutterRiskReading(double risk) {
    return {.value = 100.0 * risk, .risk = passOrFail(!flutterRiskExceeded(risk)), .limit = 100.0 * kFlutterRiskLimit};
}

Reading frenkelMachReading(model::ValveType type, double m, double limit) {
    switch (frenkelMachScope(type)) {
        case FrenkelMachScope::DoesNotApply: return {.applies = false, .notApplicable = kStripHasNoSeatChannelReason};
        case FrenkelMachScope::ShownOnly: return {.value = m};
        case FrenkelMachScope::Judged: break;
    }
    // A Mach number or limit that cannot be judged leaves the reading empty, neither passed nor
    // failed.
    if (!frenkelMachJudged(type, m, limit)) return {};
    return {.value = m, .risk = passOrFail(frenkelMachWithin(m, limit)), .limit = limit};
}

// Once assessed, every utilisation other than Good fails.
Reading frenkelPhiReading(double phi) {
    const AreaUtilisation use = areaUtilisation(phi);
    if (use == AreaUtilisation::NotAssessed) return {.applies = false};
    return {.value = phi, .risk = passOrFail(use == AreaUtilisation::Good), .limit = kAreaUtilisationMin};
}

// The verdict comes from the caller and is not rechecked here, so it must belong to the same lift
// and limit. Without a positive limit the lift is shown unjudged.
Reading valveLiftReading(double liftMm, double durabilityLimitMm, bool withinDurability) {
    if (!(durabilityLimitMm > 0.0)) return {.value = liftMm};
    return {.value = liftMm, .risk = passOrFail(withinDurability), .limit = durabilityLimitMm};
}

Reading healthTotalReading(double total) { return {.value = total, .risk = healthTotalRisk(total)}; }

// Returns the first reason that withholds a score, or an empty view when none does. The order
// decides which cause is named when several flags are set.
std::string_view whyNoHealthScore(const model::HealthScore& score, bool scoresTheFlowModel) {
    if (score.valvesDoNotOpen) return kValveDoesNotOpenReason;
    // A flow that chokes is the cause a delivery the loss model's drops take to nothing comes from, and the
    // state the gate decides for the stage: it withholds what is scored on the flow or loss model, as it
    // withholds their figures, and no score of the element's motion, which every choked stage shows alike.
    if (score.valveFlowChoked) return scoresTheFlowModel ? kChokedValveFlowReason : std::string_view();
    if (score.deliversNoGas) return kStageNoDeliveryReason;
    if (!scoresTheFlowModel) return {};
    // An end that draws no gas has no flow for the loss or velocity parts to judge: the stage's score would
    // pass on the other end alone.
    if (score.endDrawsNoGas) return kStageNoDeliveryReason;
    if (score.lossModelPastRange) return kLossModelPastRangeReason;
    return {};
}

Reading bounceRiskReading(double risk) {
    return {.value = 100.0 * risk,
            .risk = passOrFail(!optimizer::bounceRiskExceeded(risk)),
            .limit = 100.0 * optimizer::kBounceRiskLimit};
}

Reading estimatedLifeReading(double hours) {
    return {.value = hours, .risk = static_cast<Risk>(serviceLifeRisk(hours)), .limit = kServiceLifeFailBelowHours};
}

// Callers treat every place that is not a suction one as discharge, including a place that names
// no side.
bool isSuction(QuantityPlace place) {
    return place == P::Suction || place == P::HeadEndSuction || place == P::CrankEndSuction;
}

bool isCrankEnd(QuantityPlace place) {
    return place == P::CrankEndSuction || place == P::CrankEndDischarge || place == P::CrankEnd;
}

// An end counts as having valves when either its suction or its discharge side has some; a place
// that names no end or position is not restricted.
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

// Every place but the first three gets the crank-end discharge value, so the figure only means
// something for one of the four valve positions.
double atPosition(QuantityPlace place, double heSuc, double ceSuc, double heDis, double ceDis) {
    switch (place) {
        case P::HeadEndSuction: return heSuc;
        case P::CrankEndSuction: return ceSuc;
        case P::HeadEndDischarge: return heDis;
        default: return ceDis;
    }
}

// The limit shown is the lower bound, under which the verdict is Fail. With passFrom 0.85 and
// cautionFrom 0.75, an efficiency of 0.80 reads 80 with Caution against 75.
Reading cycleEfficiency(double efficiency, double passFrom, double cautionFrom) {
    const Risk risk = efficiency >= passFrom ? Risk::Pass : efficiency >= cautionFrom ? Risk::Caution : Risk::Fail;
    return {.value = 100.0 * efficiency, .risk = risk, .limit = 100.0 * cautionFrom};
}

// The cast relies on the risk code using the same numbering as Risk.
Reading banded(double value, std::int64_t risk, double limit) {
    return {.value = value, .risk = static_cast<Risk>(risk), .limit = limit};
}

std::optional<double> positiveAt(QuantityPlace place, double suction, double discharge) {
    const double value = isSuction(place) ? suction : discharge;
    if (!(value > 0.0)) return std::nullopt;
    return value;
}

Risk riskOf(TimingGrade grade) {
    switch (grade) {
        case TimingGrade::Good: return Risk::Pass;
        case TimingGrade::Fair: return Risk::Caution;
        case TimingGrade::Poor: break;
    }
    return Risk::Fail;
}

// Two stresses are at work: the stress-wave figure is shown, but the verdict compares the
// thin-plate figure with the allowable stress. No limit is attached, since the number shown is not
// the one judged. Only risk code 2 fails.
Reading impactStressReading(const physics::FlowResult& flow, double worstImpactMs, const CompressorParams& p) {
    if (!bendsBetweenLands(p)) return {.applies = false};
    if (!(worstImpactMs > kNoImpactVelocityMs)) return {};
    const double thinMPa = thinPlateImpactStressMPa(p, worstImpactMs);
    return {.value = stressWaveImpactStressMPa(p, worstImpactMs),
            .risk = passOrFail(shareOfLimitRisk(thinMPa, flow.structAllowMPa) != 2)};
}

}  // namespace hlm::analysis::readings
