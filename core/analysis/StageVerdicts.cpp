/*
 * Compares computed stage figures with their limits and returns verdicts or risk grades. Verdict
 * functions take the worst figure over the valve-motion runs, where the two head-end runs are
 * always present and the two crank-end runs are optional, and return it with its limit and a pass
 * flag. Grade functions return 0, 1 or 2, a larger number being worse, and many share two
 * threshold helpers whose comparisons send NaN to 2. No state is kept between calls; some
 * functions build on others, as motionTimingVerdict does on liftEfficiencyRisk.
 */
#include "core/analysis/StageVerdicts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/l10n/L10n.h"
#include "core/physics/SeatGapLeak.h"
#include "core/util/Format.h"

namespace hlm::analysis {

namespace {

// The largest value of one statistic over the stage's valve-motion runs.
template <typename T>
T largestOfRuns(const AnalysisResult& r, T physics::ODEResult::*field) {
    // The member pointer selects the statistic, so one template serves counts and velocities
    // alike. With head-end values 1 and 3 and a crank-end value of 2, the result is 3.
    T out = std::max(r.odeResult.*field, r.dischargeOdeResult.*field);
    if (r.ceOdeResult) out = std::max(out, (*r.ceOdeResult).*field);
    if (r.ceDisOdeResult) out = std::max(out, (*r.ceDisOdeResult).*field);
    return out;
}

// The largest value of one statistic over one valve end's runs, head and crank end.
template <typename T>
T largestOfEndRuns(const AnalysisResult& r, T physics::ODEResult::*field, model::ValveEnd end) {
    const bool suction = end == model::ValveEnd::Suction;
    const std::optional<physics::ODEResult>& crankEnd = suction ? r.ceOdeResult : r.ceDisOdeResult;
    const T head = (suction ? r.odeResult : r.dischargeOdeResult).*field;
    return crankEnd ? std::max(head, (*crankEnd).*field) : head;
}

// Seat and guard impact share one limit, so the larger of the two decides; both are kept in the
// verdict for display.
ImpactVerdict judgedImpact(double seatMs, double guardMs, double limitMs) {
    ImpactVerdict v{.seatMs = seatMs, .guardMs = guardMs, .worstMs = std::max(seatMs, guardMs), .limitMs = limitMs};
    v.pass = impactWithinLimit(v.worstMs, v.limitMs);
    return v;
}

}  // namespace

double endCrackDropBar(const AnalysisResult& r, model::ValveEnd end) {
    return largestOfEndRuns(r, &physics::ODEResult::crackDropBar, end);
}

double endSeatDriveBar(const AnalysisResult& r, model::ValveEnd end) {
    return largestOfEndRuns(r, &physics::ODEResult::seatDriveBar, end);
}

// The comparison is strict because std::max in endSeatDriveBar also keeps the head-end value on a
// tie. With 0.12 bar at both ends, value and kind both come from the head end.
bool endDriveIsLineDrop(const AnalysisResult& r, model::ValveEnd end) {
    const bool suction = end == model::ValveEnd::Suction;
    const physics::ODEResult& head = suction ? r.odeResult : r.dischargeOdeResult;
    const std::optional<physics::ODEResult>& crankEnd = suction ? r.ceOdeResult : r.ceDisOdeResult;
    // The kind of the run whose drive endSeatDriveBar shows.
    return crankEnd && crankEnd->seatDriveBar > head.seatDriveBar ? crankEnd->lineDropDrive : head.lineDropDrive;
}

ValveOpeningVerdict runOpeningVerdict(const physics::ODEResult& run, double ratedLiftM) {
    // A run that opens its valve returns the default verdict, which stands for a pass and carries
    // no figures of the run.
    if (runOpensValve(run, ratedLiftM)) return {};
    ValveOpeningVerdict v{.pass = false,
                          .preloadN = run.preloadN,
                          .liftablePreloadN = run.liftablePreloadN,
                          .seatDriveBar = run.seatDriveBar,
                          .crackDropBar = run.crackDropBar,
                          .cylinderDrive = !run.lineDropDrive,
                          .peakLiftMm = run.peakLiftMm};
    // The text is formed last because valveOpeningText reads the fields set above. The same
    // verdict can be passed to it again for another language.
    v.text = valveOpeningText(v, l10n::AppLanguage::En);
    return v;
}

ValveOpeningVerdict valveOpeningVerdict(const AnalysisResult& r, const model::CompressorParams& p) {
    // Each run is paired with the rated lift of its own valve end. Pointers avoid copying whole
    // motion results and let an absent crank-end run be a null entry that the loop skips.
    for (const auto& [run, liftM] : {std::pair{&r.odeResult, p.liftM()}, std::pair{&r.dischargeOdeResult, p.dischargeLiftM()},
                                     std::pair{r.ceOdeResult ? &*r.ceOdeResult : nullptr, p.liftM()},
                                     std::pair{r.ceDisOdeResult ? &*r.ceDisOdeResult : nullptr, p.dischargeLiftM()}}) {
        if (run == nullptr) continue;
        // The first failing run ends the search, so when several valves stay shut the verdict
        // describes the earliest in the order head suction, head discharge, crank suction, crank
        // discharge.
        if (ValveOpeningVerdict v = runOpeningVerdict(*run, liftM); !v.pass) return v;
    }
    return {};
}

// Picks one of four sentences: the kind of drive chooses the pair, and preload against liftable
// preload chooses within it. A passing verdict gives an empty string.
std::string valveOpeningText(const ValveOpeningVerdict& v, l10n::AppLanguage language) {
    if (v.pass) return {};
    using l10n::L10n;
    const auto words = [language](L10n key) { return std::string(l10n::text(key, language)); };
    // The preload is the reason only when it outweighs the drop; a valve the drop
    // could lift that still barely moves is named by its lift.
    // Named in the model's own terms: its drive on the seat, and what that lifts against the preload.
    // The line's flow drop of a valve that stays shut is worked from the discharge temperature its state
    // withholds: neither that drive nor the motion it gives is quoted, only the preload and the drive it needs.
    const std::string opensFrom =
        " (" + words(L10n::shutValveOpensFrom) + util::sprintf(" %.4f ", v.crackDropBar) + words(L10n::barUnit) + ")";
    // The share is a fraction and is printed as a percentage, so 0.1 would appear as 10 %.
    const std::string share = util::sprintf(" %.0f %% ", kSmallestOpeningShare * 100.0) + words(L10n::shutValveOfItsLift);
    if (!v.cylinderDrive) {
        if (v.preloadN > v.liftablePreloadN)
            return words(L10n::shutValvePreloadHead) + " " + words(L10n::driveLineFlowWouldGive) + ", " +
                   words(L10n::shutValveLineDropBelowPreload) + util::sprintf(" %.1f N", v.preloadN) + opensFrom;
        return words(L10n::shutValveLiftsUnder) + share;
    }
    // With a preload of 12.0 N and a drive that lifts 8.5 N, the preload is named as the cause;
    // with a preload of 8.0 N the peak lift is quoted instead.
    if (v.preloadN > v.liftablePreloadN)
        return words(L10n::shutValveCylinderDriveHead) + util::sprintf(" %.4f ", v.seatDriveBar) +
               words(L10n::shutValvePreloadAboveDrop) + util::sprintf(" %.1f N, ", v.liftablePreloadN) +
               words(L10n::shutValveBelowPreload) + util::sprintf(" %.1f N", v.preloadN) + opensFrom;
    return words(L10n::shutValveLiftHead) + util::sprintf(" %.2f mm, ", v.peakLiftMm) + words(L10n::shutValveLessThan) + share;
}

MotionTimingVerdict motionTimingVerdict(const ValveTimingResult& timing, const CdODEResult& cd) {
    const auto timed = [](const ValveEndTiming& t) {
        // A valve that stays off its seat fails at once, whatever its lags are.
        if (t.staysOffSeat) return false;
        // A valve that has not opened has no lag to grade and passes here; valveOpeningVerdict is
        // where its failure to open is judged. For an opened valve the worse of the two lag grades
        // counts, and only Poor fails.
        return !t.hasOpened() || worseGrade(timingLagGrade(t.openLagDeg), timingLagGrade(t.closeLagDeg)) !=
                                     TimingGrade::Poor;
    };
    // Grades 0 and 1 both count as used, so a lift efficiency in the caution band still passes.
    // Without lift data the side passes as well.
    const auto used = [](double eta) { return liftEfficiencyRisk(eta) < 2; };
    const bool sucUsed = !cd.hasData() || used(cd.etaLiftSuc);
    const bool disUsed = !cd.hasData() || used(cd.etaLiftDis);
    return {.timingPass = timed(timing.heSuc) && timed(timing.heDis) && timed(timing.ceSuc) && timed(timing.ceDis),
            .liftEfficiencyPass = sucUsed && disUsed,
            .liftEfficiencySucPass = sucUsed,
            .liftEfficiencyDisPass = disUsed};
}

int largestBounceCount(const AnalysisResult& r) { return largestOfRuns(r, &physics::ODEResult::bounceCount); }

BounceVerdict bounceVerdict(const AnalysisResult& r, model::ValveSubtype subtype) {
    BounceVerdict v{.count = largestBounceCount(r), .limit = bounceCountLimit(subtype)};
    // A count equal to the limit still passes.
    v.pass = v.count <= v.limit;
    return v;
}

double judgedFlutterRisk(const AnalysisResult& r, model::ValveType type) {
    return governingFlutterRisk(type, r.fourDOFResult.flutterRiskIndex, r.odeResult, r.dischargeOdeResult);
}

// For ring and plate valves, starts from the ring model's margin and lets a plate's harmonics
// replace it when they lie nearer. pass also requires applies, so a false pass alone does not say
// that a margin is too small; read applies first.
ResonanceVerdict resonanceVerdict(const AnalysisResult& r, model::ValveType type) {
    ResonanceVerdict v{.limitPercent = kResonanceMarginMinPercent};
    const analysis::ModalResult& modal = r.modalResult;
    // A nearer mode takes the margin; on a tie the earlier one keeps it.
    const auto nearer = [&v](double marginPercent, ResonantMode mode) {
        // The negated comparison also rejects a NaN margin. A NaN already held is kept too, and
        // the final comparison then fails.
        if (!(marginPercent < v.marginPercent)) return;
        v.marginPercent = marginPercent;
        v.mode = mode;
    };
    if (model::isRingPlateFamily(type)) {
        const physics::FourDOFResult& ring = r.fourDOFResult;
        v.applies = true;
        // The margin is the bending modes': the ring model's critical mode, and a plate's own
        // plate-formula modes. The rigid mode on its spring is flagged by its own row
        // (RingRigidModeHarmonicDistance) and never makes the margin.
        v.marginPercent = ring.resonanceMarginPercent;
        if (ring.criticalMode) v.mode = ResonantMode::RingBending;
        // The frequency is a divisor below, so it must be positive before any harmonic is looked
        // at.
        if (plateFormulaModesJudged(type) && modal.fBend1 > 0.0) {
            for (const HarmonicCheck& h : modal.harmonics) {
                // The harmonic stores only its distance, so the mode is recovered by working out
                // the distance to fBend1 again. For 190 Hz against 200 Hz that is 5 %: a stored 5
                // % names the oval mode, a stored 2 % must come from the triangular one.
                const bool oval = std::abs(h.fExcN - modal.fBend1) / modal.fBend1 * 100.0 <= h.bendDistancePct;
                nearer(h.bendDistancePct, oval ? ResonantMode::PlateOval : ResonantMode::PlateTriangular);
            }
        }
    }
    // A poppet, disc or strip has no ring bending: its spring–mass mode near a harmonic is flagged by
    // the harmonics, never judged as a margin.
    v.pass = v.applies && v.marginPercent >= v.limitPercent;
    return v;
}

bool plateFormulaModesJudged(model::ValveType type) { return type == model::ValveType::Plate; }

// The near flag counts only for types whose plate-formula modes are judged; for the rest it is
// ignored, in step with resonanceVerdict.
bool harmonicNearJudgedMode(const HarmonicCheck& h, model::ValveType type) {
    return plateFormulaModesJudged(type) && h.nearBend;
}

FrenkelMachVerdict frenkelMachVerdict(const physics::FlowResult& flow, model::ValveType type) {
    // The correction factor scales the limit and not the Mach numbers: a limit of 0.20 with a
    // factor of 0.9 is judged as 0.18.
    FrenkelMachVerdict v{.applies = frenkelMachApplies(type), .limit = flow.frenkelMLimit * flow.frenkelKcorr};
    // A side that is not judged also has its pass flag false, so a reader must check the judged
    // flag before taking that as a failure.
    v.suctionJudged = frenkelMachJudged(type, flow.frenkelMSuc, v.limit);
    v.dischargeJudged = frenkelMachJudged(type, flow.frenkelMDis, v.limit);
    v.suctionPass = v.suctionJudged && frenkelMachWithin(flow.frenkelMSuc, v.limit);
    v.dischargePass = v.dischargeJudged && frenkelMachWithin(flow.frenkelMDis, v.limit);
    return v;
}

// Poppets are limited by their material alone, the other valve types by the suction and discharge
// pressures.
double valveVelocityLimitMs(const model::CompressorParams& p) {
    if (model::isPoppetFamily(p.valveType)) return poppetVelocityLimitMs(p.ringMaterial);
    return elementVelocityLimitMs(p.pSucGauge, p.pDisGauge);
}

ElementVelocityVerdict elementVelocityVerdict(const AnalysisResult& r, const model::CompressorParams& p) {
    ElementVelocityVerdict v{.worstMs = largestOfRuns(r, &physics::ODEResult::maxVelocity),
                             .limitMs = valveVelocityLimitMs(p)};
    v.pass = v.worstMs <= v.limitMs;
    return v;
}

ImpactVerdict impactVerdict(const AnalysisResult& r, const model::CompressorParams& params) {
    // The maximum over the runs is taken first and governingImpactMs is applied to it, separately
    // for seat and guard. The limit is the one stored in the result, not worked out again here.
    return judgedImpact(governingImpactMs(largestOfRuns(r, &physics::ODEResult::maxSeatImpactVelocity), params),
                        governingImpactMs(largestOfRuns(r, &physics::ODEResult::maxGuardImpactVelocity), params),
                        r.impactLimitMs);
}

// Repeats the judgement of impactVerdict for the runs of one valve end, against the same stored
// limit, so the two ends can be told apart.
ImpactVerdict endImpactVerdict(const AnalysisResult& r, const model::CompressorParams& params, model::ValveEnd end) {
    return judgedImpact(
        governingImpactMs(largestOfEndRuns(r, &physics::ODEResult::maxSeatImpactVelocity, end), params),
        governingImpactMs(largestOfEndRuns(r, &physics::ODEResult::maxGuardImpactVelocity, end), params),
        r.impactLimitMs);
}

double gasVelocityLimitMPerMin(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? kApi618VelocityLimitSucMPerMin : kApi618VelocityLimitDisMPerMin;
}

GasVelocityVerdict gasVelocityVerdict(const physics::FlowResult& flow) {
    GasVelocityVerdict v{.suctionMPerMin = flow.api618VelSuc, .dischargeMPerMin = flow.api618VelDis};
    // Written so that NaN fails.
    v.pass = v.suctionMPerMin <= gasVelocityLimitMPerMin(model::ValveEnd::Suction) &&
             v.dischargeMPerMin <= gasVelocityLimitMPerMin(model::ValveEnd::Discharge);
    return v;
}

std::int64_t plateFrequencyRatioRisk(double ratio) {
    // Written so that NaN fails.
    if (ratio >= RingPlateFreqAnalysis::kCautionRatio) return 0;
    if (ratio >= RingPlateFreqAnalysis::kHighRiskRatio) return 1;
    return 2;
}

// Being in the resonance band gives 2, being in the caution band on either side gives 1. If the
// bounds were 0.8, 0.9, 1.1 and 1.2, a ratio of 0.85 would give 1, 1.0 would give 2 and 1.3 would
// give 0.
std::int64_t harmonicRatioRisk(double ratio) {
    using F = FlutterFreqRatioAnalysis;
    // The infinite and NaN cases are caught first, since the band comparisons below would let them
    // through as 0.
    if (!std::isfinite(ratio) || (ratio >= F::kResonanceLow && ratio <= F::kResonanceHigh)) return 2;
    const bool below = ratio >= F::kCautionLow && ratio < F::kResonanceLow;
    const bool above = ratio > F::kResonanceHigh && ratio <= F::kCautionHigh;
    return below || above ? 1 : 0;
}

std::int64_t flutterFrequencyRatioRisk(const FlutterFreqRatioResult& r) {
    if (!r.hasData()) return 0;
    // The worst of the three ratios decides, so one harmonic in resonance is enough for 2.
    return std::max({harmonicRatioRisk(r.omegaRatio), harmonicRatioRisk(r.harmonic2Ratio),
                     harmonicRatioRisk(r.harmonic3Ratio)});
}

namespace {

//! 0 while `value` reaches `passFrom`, 1 while it reaches `cautionFrom`, else 2 (NaN too).
std::int64_t riskAtLeast(double value, double passFrom, double cautionFrom) {
    if (value >= passFrom) return 0;
    if (value >= cautionFrom) return 1;
    return 2;
}

//! 0 up to `passTo`, 1 up to `cautionTo`, else 2 (NaN too); `inclusive` says whether a bound itself is in the better band.
std::int64_t riskAtMost(double value, double passTo, double cautionTo, bool inclusive) {
    // With bounds 5 and 10, a value of exactly 5 gives 0 when inclusive and 1 when not; a value of
    // 10 gives 1 or 2 in the same way.
    if (inclusive ? value <= passTo : value < passTo) return 0;
    if (inclusive ? value <= cautionTo : value < cautionTo) return 1;
    return 2;
}

// An infinite second bound removes the failing band for numbers, while NaN still fails the
// comparison with infinity and ends at 2.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

//! 0 up to `passTo`, else 1; not a number 2.
std::int64_t cautionAbove(double value, double passTo) { return riskAtMost(value, passTo, kNoBound, true); }

//! 0 from `passFrom`, else 1; not a number 2.
std::int64_t cautionBelow(double value, double passFrom) { return riskAtLeast(value, passFrom, -kNoBound); }

}  // namespace

std::int64_t serviceLifeRisk(double hours) {
    return riskAtLeast(hours, kServiceLifeTargetHours, kServiceLifeFailBelowHours);
}

std::int64_t springGoodmanRisk(double safetyFactor) {
    return riskAtLeast(safetyFactor, SpringFatigueAnalysis::kGoodmanPassSF, SpringFatigueAnalysis::kGoodmanFailBelowSF);
}

std::int64_t seatErosionRisk(double mmPerKh) {
    return riskAtMost(mmPerKh, SeatWearAnalysis::kErosionTargetMmPerKh, SeatWearAnalysis::kErosionFailAboveMmPerKh,
                      true);
}

// The caution band reaches down to the general service life target, so a bending life below that
// target is graded 2.
std::int64_t bendingFatigueLifeRisk(double hours) {
    return riskAtLeast(hours, RingBendingFatigueAnalysis::kLifeTargetHours, kServiceLifeTargetHours);
}

std::int64_t bendingStressRatioRisk(double ratio) {
    return riskAtMost(ratio, RingBendingStressAnalysis::kMarginalStressRatio, RingBendingStressAnalysis::kOverstressRatio,
                      false);
}

std::int64_t soundLevelRisk(double levelDb) {
    return riskAtMost(levelDb, ValveNoiseAnalysis::kCautionLevelDb, ValveNoiseAnalysis::kHighRiskLevelDb, false);
}

std::int64_t coilClashRisk(double safetyFactor) {
    // The bounds themselves fall in the worse band.
    if (safetyFactor > SpringCoilClashAnalysis::kCautionSF) return 0;
    if (safetyFactor > SpringCoilClashAnalysis::kClashSF) return 1;
    return 2;
}

std::int64_t elementTemperatureMarginRisk(double marginK) {
    // The negated form puts a margin of exactly zero and a NaN into the worst grade together.
    if (!(marginK > 0.0)) return 2;
    return marginK < DischargeTempMarginResult::cautionMarginK ? 1 : 0;
}

std::int64_t thermalStressRisk(double safetyFactor) {
    return riskAtLeast(safetyFactor, ThermalStressAnalysis::kCautionSF, ThermalStressAnalysis::kHighRiskSF);
}

// Being inside the first resonance band overrides the margin, and a margin that is not finite is
// treated the same way. Without data the grade is 0.
std::int64_t resonanceBandMarginRisk(const FlutterFreqRatioResult& r) {
    if (!r.hasData()) return 0;
    if (r.inResonance1 || !std::isfinite(r.marginToResonancePct)) return 2;
    return r.marginToResonancePct >= FlutterFreqRatioAnalysis::kNearBandMarginPercent ? 0 : 1;
}

// The cantilever family is tested first and left out entirely; poppets get a figure without a
// judgement, and whatever remains is judged.
FrenkelMachScope frenkelMachScope(model::ValveType type) {
    if (model::family(type) == model::ValveFamily::Cantilever) return FrenkelMachScope::DoesNotApply;
    if (model::isPoppetFamily(type)) return FrenkelMachScope::ShownOnly;
    return FrenkelMachScope::Judged;
}

bool frenkelMachApplies(model::ValveType type) { return frenkelMachScope(type) == FrenkelMachScope::Judged; }

bool frenkelMachWithin(double m, double limit) { return m <= limit; }

// Zero, negative or NaN inputs mean there is nothing to compare, so the side counts as not judged
// instead of passing with a Mach number of 0.
bool frenkelMachJudged(model::ValveType type, double m, double limit) {
    return frenkelMachApplies(type) && limit > 0.0 && m > 0.0;
}

// This grade and the next two have no caution band: a figure meets its bound or gets 2, and NaN
// gets 2.
std::int64_t bendingSlendernessRisk(double spanToThickness) {
    return spanToThickness <= RingBendingStressAnalysis::kBendingCriticalSlenderness ? 0 : 2;
}

std::int64_t bendingEnduranceRisk(double cyclesToFailure) {
    return cyclesToFailure >= RingBendingFatigueAnalysis::kEnduranceCycles ? 0 : 2;
}

std::int64_t bendingFatigueSafetyRisk(double safetyFactor) {
    return safetyFactor >= RingBendingFatigueAnalysis::kFatigueSafetyFactorMin ? 0 : 2;
}

// An index outside the range, on either side, is only a caution; 2 is kept for a value that is not
// finite.
std::int64_t springIndexRisk(double index) {
    if (!std::isfinite(index)) return 2;
    return index >= SpringFatigueAnalysis::kSpringIndexMin && index <= SpringFatigueAnalysis::kSpringIndexMax ? 0 : 1;
}

// Utilisation is the reciprocal of the safety factor, so the bounds are inverted and the
// comparison turns round. A pass factor of 2 becomes a bound of 0.5, and a utilisation of 0.4, a
// factor of 2.5, gives 0. Both bounds are inclusive, to agree with springGoodmanRisk.
std::int64_t springGoodmanRatioRisk(double utilisation) {
    return riskAtMost(utilisation, 1.0 / SpringFatigueAnalysis::kGoodmanPassSF,
                      1.0 / SpringFatigueAnalysis::kGoodmanFailBelowSF, true);
}

// A finite margin never gives more than 1, even when it is negative.
std::int64_t springSurgeMarginRisk(double marginPercent) {
    if (!std::isfinite(marginPercent)) return 2;
    return marginPercent < kSpringSurgeMarginMinPercent ? 1 : 0;
}

// The stability exits come before the pass flag, so a spring the check does not apply to is never
// graded as failing. A passing spring with a thin margin gets 1.
std::int64_t springBucklingRisk(const SpringBucklingResult& b) {
    if (!b.applicable || b.absolutelyStable) return 0;
    if (!b.pass) return 2;
    return b.marginPct >= kSpringBucklingMarginMinPercent ? 0 : 1;
}

std::int64_t creepPreloadLossRisk(double lossPercent) {
    return riskAtMost(lossPercent, kPreloadLossCautionPercent, kPreloadLossFailPercent, false);
}

std::int64_t shareOfLimitRisk(double value, double limit) {
    // Guards the division: a limit that is zero, negative or NaN gives the worst grade before any
    // share is formed.
    if (!(limit > 0.0)) return 2;
    return riskAtMost(value / limit, kCautionShareOfLimit, 1.0, true);
}

// The bounds are tested in rising order and each belongs to the better band, so exactly 1.0 is
// still within the limit. NaN fails every test and ends as OverLimit.
FrenkelMachBand frenkelMachBand(double machOverLimit) {
    if (machOverLimit <= kFrenkelWellSizedShare) return FrenkelMachBand::WellSized;
    if (machOverLimit <= 1.0) return FrenkelMachBand::WithinLimit;
    if (machOverLimit <= kFrenkelSlightlyOverShare) return FrenkelMachBand::SlightlyOver;
    return FrenkelMachBand::OverLimit;
}

// For a guided element the worst grade is lowered to 1, but only for a real number; a NaN stays at
// 2 because nothing is known about it.
std::int64_t reducedVelocityRisk(double reducedVelocity, bool guidedElement) {
    using R = ValveFlutterStabilityResult;
    const std::int64_t risk = riskAtMost(reducedVelocity, R::kStableVr, R::kCriticalVr, false);
    // A guided element rests on the guard at full lift and has no galloping freedom.
    return risk == 2 && guidedElement && !std::isnan(reducedVelocity) ? 1 : risk;
}

std::int64_t addedMassRisk(double addedMassFraction) {
    return cautionAbove(addedMassFraction, ValveFlutterStabilityResult::kLargeAddedMassFraction);
}

std::int64_t gasStiffnessRatioRisk(double ratio) {
    return cautionAbove(ratio, ValveGasLoadingAnalysis::kLargeStiffnessRatio);
}

std::int64_t frequencyUpshiftRisk(double percent) {
    return cautionAbove(percent, ValveGasLoadingAnalysis::kLargeUpshiftPercent);
}

// A Mach number equal to a bound falls in the worse band.
std::int64_t machRisk(double mach) {
    return riskAtMost(mach, PortVelocCoeffAnalysis::kCautionMach, PortVelocCoeffAnalysis::kChokedMach, false);
}

std::int64_t velocityCoefficientRisk(double alpha) {
    return riskAtMost(alpha, PortVelocCoeffAnalysis::kCautionVelocityCoefficient,
                      PortVelocCoeffAnalysis::kMaxVelocityCoefficient, true);
}

std::int64_t gapReynoldsRisk(double reynolds) {
    return cautionBelow(reynolds, physics::kLaminarGapReynolds);
}

// The constant is a fraction and the margin a percentage, hence the factor: a fraction of 0.1 asks
// for a margin of at least 10 %.
std::int64_t acousticMarginRisk(double marginPercent) {
    return cautionBelow(marginPercent, 100.0 * AcousticAnalysis::kNearFraction);
}

std::int64_t helmholtzRatioRisk(double ratio) {
    // Distance from 1 counts equally on both sides, so ratios of 0.95 and 1.05 both have a
    // detuning of 0.05.
    const double detuning = std::abs(ratio - 1.0);
    if (!(detuning > HelmholtzResonAnalysis::kResonantDetuning)) return 2;  // a NaN too
    return detuning <= HelmholtzResonAnalysis::kNearDetuning ? 1 : 0;
}

std::int64_t liftEfficiencyRisk(double efficiency) {
    return riskAtLeast(efficiency, kLiftEfficiencyPassFrom, kLiftEfficiencyFailBelow);
}

// The sign is dropped, so a declared temperature 12 K too high and one 12 K too low are graded
// alike. A large difference is a caution at most; NaN gives 2.
std::int64_t declaredDischargeTempRisk(double differenceK) {
    return cautionAbove(std::abs(differenceK), DischargeTempMarginResult::kDeclaredToleranceK);
}

}  // namespace hlm::analysis
