/*
 * Turns a stage's analysis result into readings of its valve motion: impacts, bounces, timing,
 * lift, flutter and wear. A typical function first asks whether the quantity applies to the valve
 * type, then whether the run gave data, and only then fills in value, risk and limit. The three
 * ways of showing no number differ: an empty Reading means the run has none, applies = false means
 * the valve type has no such quantity, and outsideValidity keeps a number but withholds it with a
 * reason. Small helpers such as openedTimingAt, closedTimingAt and runImpactMs hold the shared
 * guards, so related figures appear and vanish together. Nothing here changes the inputs or keeps
 * state, so the functions can be called in any order.
 */
#include "core/analysis/quantities/Readings.h"
#include "core/model/ElementMaterial.h"
#include "core/optimizer/DesignPointEvaluation.h"

namespace hlm::analysis::readings {

Reading flutterRisk(const Inputs& in, QuantityPlace) { return flutterRiskReading(judgedFlutterRisk(in.r, in.p.valveType)); }

// Count, pass and limit come from one verdict, so the limit shown is the one the count was judged
// by.
Reading bounceCount(const Inputs& in, QuantityPlace) {
    const BounceVerdict v = bounceVerdict(in.r, in.p.valveSubtype);
    return {.value = v.count, .risk = passOrFail(v.pass), .limit = v.limit};
}

Reading impactVelocity(const Inputs& in, QuantityPlace) {
    const ImpactVerdict v = impactVerdict(in.r, in.p);
    return impactReading(v.worstMs, v.limitMs);
}

// A place that isSuction does not accept is read as the discharge end, so the caller has to pass a
// place that belongs to a valve end.
Reading endImpactVelocity(const Inputs& in, QuantityPlace place) {
    const ImpactVerdict v =
        endImpactVerdict(in.r, in.p, isSuction(place) ? model::ValveEnd::Suction : model::ValveEnd::Discharge);
    return impactReading(v.worstMs, v.limitMs);
}

// The lift is read from a completed copy of the record, not from p itself, and turned from metres
// into millimetres: 0.002 m gives 2 mm. The completion runs anew on each call.
double solvedLiftMm(const CompressorParams& p, QuantityPlace place) {
    const CompressorParams solved = AnalysisEngine::completeInputs(p, p.kReal);
    return 1000.0 * (isSuction(place) ? solved.liftM() : solved.dischargeLiftM());
}

// m(e·v)²/2F is a free flight: where it would rise above the lift the element strikes its guard first,
// and the formula gives no height (never the lift in its place).
Reading firstReboundHeight(const Inputs& in, QuantityPlace place) {
    // The formula divides by the preload force, so an element that takes none has no such height
    // at all, which is different from a height the run failed to give.
    if (!model::elementTakesPreload(in.p)) return {.applies = false};  // m(e·v)²/2F_pre
    const ValveBounceResult& b = in.r.valveBounce;
    const double h1 = isSuction(place) ? b.h1ReboundSucMm : b.h1ReboundDisMm;
    const double liftMm = solvedLiftMm(in.p, place);
    // With a lift of 2.0 mm, a rebound of 2.5 mm is marked as outside the formula's range, while
    // 1.5 mm, or exactly 2.0 mm, is shown as it stands. A lift of 0 gives nothing to compare with,
    // so the height then passes unmarked.
    if (liftMm > 0.0 && h1 > liftMm) return {.value = h1, .outsideValidity = kReboundAboveLiftReason};
    return {.value = h1};
}

Reading flutterFrequencyRatio(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    // The cast takes the grade's number as it is, so the grading function's codes must stay in
    // step with the values of Risk.
    return {.value = f.omegaRatio, .risk = static_cast<Risk>(flutterFrequencyRatioRisk(f))};
}

// The line contact of an element that meets its seat with no edge of known size: the strip's own reason.
Reading noSeatContact(const CompressorParams& p) {
    // notApplicable is a view and copies nothing, so the reason has to be text that outlives the
    // Reading.
    return {.applies = false, .notApplicable = ValveImpactAnalysis::noSeatContactReason(p)};
}

Reading hertzImpactForce(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return noSeatContact(in.p);
    // positiveAt hands its optional straight to the value: an end without a positive force still
    // applies but has no number.
    return {.value = positiveAt(place, in.r.impactAnalysis.fImpactSucN, in.r.impactAnalysis.fImpactDisN)};
}

Reading hertzPeakPressure(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return noSeatContact(in.p);
    const std::optional<double> p0 = positiveAt(place, in.r.impactAnalysis.hertzPeakSucMPa, in.r.impactAnalysis.hertzPeakDisMPa);
    // The verdict needs a real number, so an end without contact pressure leaves here, before it
    // could be judged as a pass.
    if (!p0) return {};
    return judgedAtMost(*p0, poppetAllowImpactMPa(model::elementMaterial(in.p)));
}

Reading seatFieldLife(const Inputs& in, QuantityPlace place) {
    const std::optional<double> hours =
        positiveAt(place, in.r.impactAnalysis.fieldLifeSucHours, in.r.impactAnalysis.fieldLifeDisHours);
    if (!hours) return {};
    // The limit is a lower bound here: the life fails by falling below it, not by rising above it.
    return banded(*hours, serviceLifeRisk(*hours), kServiceLifeFailBelowHours);
}

Reading resonanceBandMargin(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    return banded(f.marginToResonancePct, resonanceBandMarginRisk(f), 0.0);
}

Reading gasLoadedNaturalFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.gasLoading.fNatGasHz);
}

Reading springMassFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.flutterStability.fNaturalHz);
}

// Null stands both for a place without timing and for a valve that did not open, so callers need
// only one test.
const ValveEndTiming* openedTimingAt(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = valveTimingAt(in.r, in.p, place);
    return t != nullptr && t->hasOpened() ? t : nullptr;
}

//! The timing of a valve that closed after its drive held it open, whether or not it opened from its seat.
const ValveEndTiming* closedTimingAt(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = valveTimingAt(in.r, in.p, place);
    return t != nullptr && (t->hasOpened() || t->staysOffSeat) ? t : nullptr;
}

//! The opening figure of a valve its drive finds still lifted: withheld with why, not read as none.
std::optional<Reading> offSeatTiming(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = valveTimingAt(in.r, in.p, place);
    if (t == nullptr || !t->staysOffSeat) return std::nullopt;
    // The three opening figures return this Reading unchanged, so the value is the lag even where
    // an angle or a duration was asked for. It is the reason that keeps the number from being
    // shown, so it must stay set.
    return Reading{.value = t->openLagDeg, .outsideValidity = kValveStaysOffSeatReason};
}

Reading valveCloseAngle(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = closedTimingAt(in, place);
    // Written as a negated comparison so that NaN is turned away together with the −1 mark. An
    // angle of exactly 0 is a valid closing.
    if (t == nullptr || !(t->closeAngleDeg >= 0.0)) return {};
    return {.value = t->closeAngleDeg};
}

Reading valveOpenLag(const Inputs& in, QuantityPlace place) {
    // This has to come before openedTimingAt: a valve that stays off its seat without opening
    // would get an empty reading there, and the reason would be lost.
    if (const std::optional<Reading> off = offSeatTiming(in, place)) return *off;
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return {.value = t->openLagDeg, .risk = riskOf(timingLagGrade(t->openLagDeg))};
}

Reading valveCloseLag(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = closedTimingAt(in, place);
    if (t == nullptr || !(t->closeAngleDeg >= 0.0)) return {};
    return {.value = t->closeLagDeg, .risk = riskOf(timingLagGrade(t->closeLagDeg))};
}

Reading reducedVelocity(const Inputs& in, QuantityPlace place) {
    // Asked before the data, so that a strip gets its own reason instead of an empty reading.
    if (model::hasStripElement(in.p)) return {.applies = false, .notApplicable = kStripHasNoReducedVelocityReason};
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

Reading liftEfficiency(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    const double eta = isSuction(place) ? cd.etaLiftSuc : cd.etaLiftDis;
    // The verdict is taken on the fraction, while value and limit are both scaled to percent: 0.85
    // shows as 85. Scaling only one of them would break the comparison on screen.
    return banded(100.0 * eta, liftEfficiencyRisk(eta), 100.0 * kLiftEfficiencyFailBelow);
}

Reading bounceRiskIndex(const Inputs& in, QuantityPlace) {
    // Starts empty rather than at 0, so that a stage without runs gives no reading instead of a
    // perfect one. The first run found is compared with itself: 0.2, no run, then 0.5 gives 0.2,
    // 0.2, 0.5.
    std::optional<double> worst;
    for (const QuantityPlace position : kPositionPlaces)
        if (const physics::ODEResult* run = valveRunAt(in.r, in.p, position))
            worst = std::max(worst.value_or(run->bounceRisk), run->bounceRisk);
    if (!worst) return {};
    return bounceRiskReading(*worst);
}

// The runs judged as the optimizer judges a design's: only where the cycle drives the position open long enough.
Reading leastOpenFraction(const Inputs& in, QuantityPlace) {
    const std::optional<double> least = optimizer::judgedLeastOpenFraction(in.r, in.r.valveTiming);
    if (!least) return {};
    return leastOpenFractionReading(*least);
}

// As valveOpeningVerdict judges the end: each run computed opens once its largest lift reaches the share of
// the rated lift; the end's least lift is the one that fails first.
Reading peakLift(const Inputs& in, QuantityPlace place) {
    const bool suction = isSuction(place);
    const double ratedLiftM = suction ? in.p.liftM() : in.p.dischargeLiftM();
    // Bound by reference, so the pointer taken from it in the loop points into the analysis result
    // and not into a copy.
    const std::optional<physics::ODEResult>& crankEnd = suction ? in.r.ceOdeResult : in.r.ceDisOdeResult;
    std::optional<double> least;
    // The crank end joins as a null pointer where it has no run, and a run that carries a reason
    // for not being computed is skipped, so its lift cannot pass for the least. Lifts of 1.8 and
    // 1.2 mm give 1.2 mm.
    for (const physics::ODEResult* run : {suction ? &in.r.odeResult : &in.r.dischargeOdeResult,
                                          crankEnd ? &*crankEnd : nullptr})
        if (run != nullptr && run->notComputedReason.empty())
            least = std::min(least.value_or(run->peakLiftMm), run->peakLiftMm);
    if (!least) return {};
    // The units differ: the run's lift is in millimetres and the rated lift in metres, and
    // liftOpensValve takes them so. Only the limit is converted, to match the value shown.
    return {.value = *least,
            .risk = passOrFail(liftOpensValve(*least, ratedLiftM)),
            .limit = kSmallestOpeningShare * ratedLiftM * 1000.0};
}

// Judged on the fraction and shown in percent, so 0.4 reads as 40. A fraction exactly at the
// minimum passes.
Reading leastOpenFractionReading(double fraction) {
    return {.value = 100.0 * fraction,
            .risk = passOrFail(fraction >= optimizer::kMinOpenFraction),
            .limit = 100.0 * optimizer::kMinOpenFraction};
}

Reading ringModelFlutterRisk(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    // Goes through the same flutterRiskReading as flutterRisk, so the figures of both models are
    // judged alike.
    return flutterRiskReading(in.r.fourDOFResult.flutterRiskIndex);
}

Reading stressWaveImpactStress(const Inputs& in, QuantityPlace) {
    // Worked from the same worst velocity that impactVelocity shows, so the stress and the speed
    // describe one impact.
    return impactStressReading(in.r.flowResult, impactVerdict(in.r, in.p).worstMs, in.p);
}

Reading hertzHalfWidth(const Inputs& in, QuantityPlace place) {
    if (!ValveImpactAnalysis::modelsSeatContact(in.p)) return noSeatContact(in.p);
    return {.value = positiveAt(place, in.r.impactAnalysis.hertzHalfWidthSucMm, in.r.impactAnalysis.hertzHalfWidthDisMm)};
}

Reading impactEnduranceStress(const Inputs& in, QuantityPlace) { return positiveValue(in.r.impactAnalysis.snEnduranceMPa); }

Reading impactFatigueLife(const Inputs& in, QuantityPlace place) {
    return {.value = positiveAt(place, in.r.impactAnalysis.snLifeSucHours, in.r.impactAnalysis.snLifeDisHours)};
}

Reading extraWearCycles(const Inputs& in, QuantityPlace) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};  // m(e·v)²/2F_pre
    const ValveBounceResult& b = in.r.valveBounce;
    // A restitution that is not above 0 counts as no estimate. With a valid one, a result of 0
    // extra cycles is still shown.
    if (!(b.eRestitution > 0.0)) return {};
    return {.value = b.extraWearCyclesPerHr};
}

Reading seatImpactEnergyPerRev(const Inputs& in, QuantityPlace place) {
    const SeatWearResult& w = in.r.seatWear;
    if (!(w.energyPerRevSucJ > 0.0)) return {};
    return {.value = isSuction(place) ? w.energyPerRevSucJ : w.energyPerRevDisJ};
}

Reading effectiveDischargeCoefficient(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    return {.value = isSuction(place) ? cd.cdEffSuc : cd.cdEffDis};
}

// Reads the same two life fields as impactFatigueLife, so a change of source in one has to be made
// in the other.
Reading impactFatigueLifeBound(const Inputs& in, QuantityPlace place) {
    const ValveImpactResult& i = in.r.impactAnalysis;
    return positiveValue(isSuction(place) ? i.snLifeSucHours : i.snLifeDisHours);
}

Reading slideVelocity(const Inputs& in, QuantityPlace place) {
    Reading v = stickSlipFigure<&StickSlipResult::vSlideMps>(in, place);
    // The verdict is added only to a reading that has a value, so one that does not apply or has
    // no data carries neither risk nor limit.
    if (v.value) {
        v.risk = in.r.stickSlip.belowStribeck ? Risk::Caution : Risk::Pass;
        v.limit = in.r.stickSlip.vCriticalMps;
    }
    return v;
}

std::optional<double> runImpactMs(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    // The same bound as kNoImpactVelocityMs in the header, so the two should be changed together.
    // The negated test also drops NaN.
    if (run == nullptr || !(run->maxImpactVelocity > 0.001)) return std::nullopt;
    return run->maxImpactVelocity;
}

// The energy comes in joules and is multiplied by 1000, so 0.04 J shows as 40 mJ.
Reading impactKineticEnergy(const Inputs& in, QuantityPlace place) {
    const std::optional<double> v = runImpactMs(in, place);
    if (!v) return {};
    // The moving mass the run carried: the entered one, else the valve type's default the analysis took.
    return {.value = 1000.0 * impactKineticEnergyJ(analysedInputs(in.p, in.r).ringMass, *v)};
}

Reading seatImpactStress(const Inputs& in, QuantityPlace place) {
    const std::optional<double> v = runImpactMs(in, place);
    if (!v) return {};
    const double sigma = thinPlateImpactStressMPa(in.p, *v);
    const double allowable = model::allowableStressMPa(model::elementMaterial(in.p));
    return {.value = sigma, .risk = static_cast<Risk>(shareOfLimitRisk(sigma, allowable)), .limit = allowable};
}

// A strip is pressed on its seat by no preload; a material without a practical PV limit passes.
Reading impactPvProduct(const Inputs& in, QuantityPlace place) {
    if (model::hasStripElement(in.p)) return {.applies = false};
    const MaterialValues& m = in.r.materialValues;
    const double pv = isSuction(place) ? m.pvSucMPaMs : m.pvDisMPaMs;
    // Tested before the material's limit is looked up: otherwise an end without a PV value would
    // show a pass for a material that has no limit.
    if (!(pv > 0.0)) return {};
    const std::optional<double> limit = model::practicalPvLimitMPaMs(model::elementMaterial(in.p));
    if (!limit) return {.value = pv, .risk = Risk::Pass};
    return {.value = pv, .risk = static_cast<Risk>(shareOfLimitRisk(pv, *limit)), .limit = *limit};
}

Reading pvContactPressure(const Inputs& in, QuantityPlace) {
    if (model::hasStripElement(in.p)) return {.applies = false};
    const double pressure = in.r.materialValues.pvContactPressureMPa;
    if (!(pressure > 0.0)) return {};
    return {.value = pressure};
}

// Divides the largest gas force by the largest spring force, each taken from its own trace, so the
// two peaks need not fall at the same moment. Peaks of 120 N and 40 N give 3.
Reading driveSpringForceRatio(const Inputs& in, QuantityPlace place) {
    const std::optional<double> spring = runPeak<&physics::ODEResult::springForce>(in, place);
    const std::optional<double> gas = runPeak<&physics::ODEResult::gasForce>(in, place);
    // An empty trace leaves its peak unset, and a spring peak of 0 cannot be divided by; either
    // way there is no ratio.
    if (!spring || !gas || !(*spring > 0.0)) return {};
    return {.value = *gas / *spring};
}

Reading valveOpenAngle(const Inputs& in, QuantityPlace place) {
    if (const std::optional<Reading> off = offSeatTiming(in, place)) return *off;
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return {.value = t->openAngleDeg};
}

Reading valveOpenDuration(const Inputs& in, QuantityPlace place) {
    if (const std::optional<Reading> off = offSeatTiming(in, place)) return *off;
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr) return {};
    return positiveValue(t->openDurDeg);
}

// Unlike valveOpenAngle, this gives no off-seat reason: a valve held off its seat that did not
// open has an empty reading here. An ideal angle of 0 is valid.
Reading idealOpenAngle(const Inputs& in, QuantityPlace place) {
    const ValveEndTiming* t = openedTimingAt(in, place);
    if (t == nullptr || !(t->idealOpenDeg >= 0.0)) return {};
    return {.value = t->idealOpenDeg};
}

Reading addedMassFraction(const Inputs& in, QuantityPlace) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    // A natural frequency above 0 is the sign that the flutter check had what it needs; without
    // it, a fraction of 0 would look like a result.
    if (!(f.fNaturalHz > 0.0)) return {};
    return {.value = 100.0 * f.addedMassFraction, .risk = static_cast<Risk>(addedMassRisk(f.addedMassFraction))};
}

// The guards match those of reducedVelocity, so both figures are present or absent together. The
// share carries no verdict of its own: half the critical value simply reads 50.
Reading reducedVelocityOnsetShare(const Inputs& in, QuantityPlace place) {
    if (model::hasStripElement(in.p)) return {.applies = false, .notApplicable = kStripHasNoReducedVelocityReason};
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    const double vr = isSuction(place) ? f.reducedVelSuc : f.reducedVelDis;
    if (!f.notComputedReason.empty() || !(vr > 0.0)) return {};
    return {.value = 100.0 * vr / ValveFlutterStabilityResult::kCriticalVr};
}

Reading poppetImpactContactPressure(const Inputs& in, QuantityPlace) {
    // The record's presence alone decides whether the quantity applies, and it must be tested
    // before the optional is dereferenced.
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.impactPressureMPa, .risk = passOrFail(c.impactPass), .limit = c.allowImpactMPa};
}

Reading cageWorstImpact(const Inputs& in, QuantityPlace) {
    const std::optional<PoppetMaldistributionResult>& m = in.r.poppetMaldistribution;
    // A missing record and one marked as not applicable are treated alike; the order matters,
    // since the flag can be read only from a record that exists.
    if (!m || !m->applicable) return {.applies = false};
    return {.value = m->worstImpactMs, .risk = passOrFail(m->pass), .limit = m->limitMs};
}

}  // namespace hlm::analysis::readings

namespace hlm::analysis {


}  // namespace hlm::analysis
