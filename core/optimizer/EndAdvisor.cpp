#include "core/optimizer/EndAdvisor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using analysis::QuantityId;
using analysis::Risk;
using analysis::ShownQuantity;
using model::FeasibilityCheck;
using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveType;

std::optional<OptimizationCandidate> endOptimum(std::span<const OptimizationCandidate> list) {
    // The run's evaluation of the stage Apply writes (or, for a discharge lift it does not
    // take, would write) stands for its end's optimum.
    for (const OptimizationCandidate& c : list)
        if (c.isAppliedDesign) return c;
    // Else the first in rank order: the best feasible design, or the nearest miss.
    const OptimizationCandidate* best = nullptr;
    for (const OptimizationCandidate& c : list) {
        if (std::isnan(c.score)) continue;
        if (best == nullptr || candidateRankOrder(c, *best)) best = &c;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

bool sweepsSpringPreloadAndMass(ValveType type) { return model::family(type) != model::ValveFamily::Cantilever; }

namespace {

//! Whether more valves of the same size move a check the advisor measures: they share the flow, so
//! the velocities, the drops and the element's drive fall. Frenkel's φ is one valve's flow area over
//! the seat it closes and the durable lift follows the speed and the discharge pressure: neither
//! moves. A strip's bounces stay with more valves, and its impact, though it falls, stays far above
//! its limit (a feather at 110 bar: 11.3 m/s with one valve, 9.4 with two, limit 3.1).
bool movesWithValveCount(FeasibilityCheck check, ValveType type) {
    if (model::family(type) == model::ValveFamily::Cantilever &&
        (check == FeasibilityCheck::ImpactVelocity || check == FeasibilityCheck::BounceRisk ||
         check == FeasibilityCheck::Bounces || check == FeasibilityCheck::FlutterRisk))
        return false;
    return check != FeasibilityCheck::FrenkelPhi && check != FeasibilityCheck::LiftDurability;
}

//! Most rings per valve the advisor weighs above the stage's.
constexpr std::int64_t kRingsWeighedAbove = 3;

//! The rings per valve a ring valve's seat could hold beside the stage's, and the fewest of them at which
//! Frenkel's φ reaches its minimum.
struct RingsWeighed {
    std::vector<std::int64_t> counts{};        //!< the counts above the stage's that the seat holds
    std::optional<std::int64_t> reaching{};   //!< the fewest of them at which φ reaches its minimum
};

//! For `designs` (scored designs of one end, the stage's own ring valve): the rings per valve above the
//! stage's that its seat holds, up to kRingsWeighedAbove more (each ring takes a channel and a wall, b + t,
//! of the seat's radius, down to its inner diameter where one is entered; without a channel and a wall the
//! room is not known and none is weighed), and the fewest at which the largest φ of `designs` reaches its
//! minimum. φ is one valve's flow area, α·π·ΣD_mean·h, over its seat: at the same lift and channel it
//! grows with the sum of the mean ring diameters, worked as the analysis works it for that count.
RingsWeighed ringsWeighed(std::span<const OptimizationCandidate* const> designs, const model::CompressorParams& stage) {
    using physics::ValveFlowEngine;
    RingsWeighed weighed;
    // The largest φ as the catalogue shows it: a figure withheld is weighed by nobody.
    const OptimizationCandidate* best = nullptr;
    double phi = 0.0;
    for (const OptimizationCandidate* d : designs) {
        const ShownQuantity q = analysis::candidateQuantity(QuantityId::FrenkelPhi, *d, stage);
        if (q.value && *q.value > phi) {
            phi = *q.value;
            best = d;
        }
    }
    if (best == nullptr) return weighed;
    const OptimizationCandidate& c = *best;
    if (c.valveType != stage.valveType || !ValveFlowEngine::flowAreaOnMeanDiameters(c.valveType)) return weighed;
    model::CompressorParams p = stage;
    if (c.bChMm > 0.0) p.seatChannelWidthM = c.bChMm / 1000.0;  // the channel the design swept
    const ValveFlowEngine::SeatDiameters seats = ValveFlowEngine::seatDiameters(p);
    const double seatM = c.valveEnd == ValveEnd::Suction ? seats.sucM : seats.disM;
    const double channelM = p.seatChannelWidthM;
    const double wallM = p.ringWallThicknessM;
    if (!(channelM > 1e-4 && wallM > 1e-4)) return weighed;
    const double innerM = p.seatInnerDiameterM > 0.1 * seatM && p.seatInnerDiameterM < seatM ? p.seatInnerDiameterM
                                                                                              : 0.001;
    const std::int64_t own = std::max<std::int64_t>(p.nRings, 1);
    const double ownSumM = ValveFlowEngine::meanDiameterSum(p, seatM).sumM;
    for (std::int64_t k = own + 1; k <= own + kRingsWeighedAbove && k <= model::kMaxRingCount; ++k) {
        const double innermostM = seatM + 2.0 * channelM - 2.0 * static_cast<double>(k) * (channelM + wallM);
        if (innermostM < innerM) break;
        weighed.counts.push_back(k);
        model::CompressorParams more = p;
        more.nRings = k;
        const double sumM = ValveFlowEngine::meanDiameterSum(more, seatM).sumM;
        if (!weighed.reaching && ownSumM > 0.0 && phi * sumM / ownSumM >= analysis::kAreaUtilisationMin)
            weighed.reaching = k;
    }
    return weighed;
}

//! `a` with the rings per valve as its lever where they bring φ of `designs` to its minimum; else `a` as it
//! is, with the ring counts it was weighed against.
Advice withRingsWhereTheyReachPhi(Advice a, std::span<const OptimizationCandidate* const> designs,
                                  const model::CompressorParams& stage) {
    const RingsWeighed rings = ringsWeighed(designs, stage);
    if (rings.reaching) {
        a.lever = AdviceLever::RingsPerValve;
        a.ringsPerValve = rings.reaching;
        a.noLeverMoves = false;
        return a;
    }
    a.tried = LeversTried{.ringCounts = rings.counts};
    return a;
}

//! The stage's own lift at `end` [mm].
double stageLiftMmAt(ValveEnd end, const model::CompressorParams& stage) {
    return (end == ValveEnd::Suction ? stage.liftInch * util::kMetresPerInch : stage.dischargeLiftM()) * 1000.0;
}

//! Of the failing figures `figureOf` gives for `designs`, the one nearest its limit (by the share of the
//! limit it lies beyond); none where no design carries a failing figure with a limit.
template <typename Designs, typename FigureOf>
std::optional<ShownQuantity> failingNearestLimit(const Designs& designs, FigureOf figureOf) {
    std::optional<ShownQuantity> best;
    double bestBeyond = std::numeric_limits<double>::infinity();
    for (const auto& c : designs) {
        std::optional<ShownQuantity> q = figureOf(c);
        if (!q || q->risk != Risk::Fail || !q->value || !q->limit || *q->limit == 0.0) continue;
        const double beyond = std::abs(*q->value - *q->limit) / std::abs(*q->limit);
        if (beyond < bestBeyond) {
            bestBeyond = beyond;
            best = std::move(q);
        }
    }
    return best;
}

//! The figure `id` of the design among `designs` that fails it nearest its limit, as the catalogue shows
//! it; the first design's where none carries both.
ShownQuantity nearestFailing(QuantityId id, std::span<const OptimizationCandidate* const> designs,
                             const model::CompressorParams& stage) {
    const std::optional<ShownQuantity> best = failingNearestLimit(designs, [&](const OptimizationCandidate* c) {
        return std::optional(analysis::candidateQuantity(id, *c, stage));
    });
    return best ? *best : analysis::candidateQuantity(id, *designs.front(), stage);
}

//! Where one end has no feasible design and the other end's best is feasible but not yet in the
//! stage: this end's designs were judged with the other end as the stage holds it (its own lift),
//! so the other end's design, applied alone, comes before any statement that nothing moves a check.
std::optional<Advice> otherEndNotApplied(std::span<const OptimizationCandidate> otherEnd,
                                         const model::CompressorParams& stage) {
    const std::optional<OptimizationCandidate> other = endOptimum(otherEnd);
    if (!other || !other->isFeasible) return std::nullopt;
    const double stageLiftMm = stageLiftMmAt(other->valveEnd, stage);
    const bool sameDesign = other->valveType == stage.valveType &&
                            std::abs(other->liftInch * util::kMmPerInch - stageLiftMm) < kAdvisedLiftStepMm;
    if (sameDesign) return std::nullopt;
    return Advice{.kind = AdviceKind::OtherEndNotApplied,
                  .lever = AdviceLever::OtherEndDesign,
                  .figures = {analysis::candidateQuantity(QuantityId::ValveLift, *other, stage)},
                  .design = other,
                  .stageLiftMm = stageLiftMm};
}

//! The valve positions of one end, where the valve timing judges each position's lags.
std::array<analysis::QuantityPlace, 2> positionsOf(ValveEnd end) {
    using P = analysis::QuantityPlace;
    if (end == ValveEnd::Suction) return {P::HeadEndSuction, P::CrankEndSuction};
    return {P::HeadEndDischarge, P::CrankEndDischarge};
}

//! The lag of `c` at `end`'s valves furthest from its ideal angle, as the catalogue shows it; none where
//! the candidate carries no lag there.
std::optional<ShownQuantity> worstLagAt(const OptimizationCandidate& c, ValveEnd end,
                                        const model::CompressorParams& stage) {
    std::optional<ShownQuantity> worst;
    for (const analysis::QuantityPlace place : positionsOf(end)) {
        for (const QuantityId id : {QuantityId::ValveOpenLag, QuantityId::ValveCloseLag}) {
            ShownQuantity q = analysis::candidateQuantity({.id = id, .place = place}, c, stage);
            if (q.value && (!worst || std::abs(*q.value) > std::abs(*worst->value))) worst = std::move(q);
        }
    }
    return worst;
}

//! Whether `a` and `b` are one element: the valve, spring, mass, preload and swept seat that Apply writes
//! to both ends of the stage (the lifts aside).
bool sameElement(const OptimizationCandidate& a, const OptimizationCandidate& b) {
    return a.valveType == b.valveType && a.valveSubtype == b.valveSubtype && a.springKNm == b.springKNm &&
           a.ringMassG == b.ringMassG && a.preloadN == b.preloadN && a.bChMm == b.bChMm;
}

//! Whether the valves of `end` pass their timing in the stage `c` was judged as.
bool passesTimingAt(const OptimizationCandidate& c, ValveEnd end, const model::CompressorParams& stage) {
    const std::optional<ShownQuantity> lag = worstLagAt(c, end, stage);
    return lag && lag->risk != Risk::Fail;
}

//! The design of `otherEnd` with the element of one of `blocked` that `passesOwnEnd`, at the largest lift;
//! none where no such design does. Apply writes one element to both ends: a lift that serves another
//! element does not serve these.
template <typename Passes>
const OptimizationCandidate* largestLiftOfSameElement(std::span<const OptimizationCandidate* const> blocked,
                                                      std::span<const OptimizationCandidate> otherEnd,
                                                      Passes passesOwnEnd) {
    const OptimizationCandidate* passing = nullptr;
    for (const OptimizationCandidate& c : otherEnd) {
        const bool ofBlocked = std::any_of(blocked.begin(), blocked.end(),
                                           [&c](const OptimizationCandidate* b) { return sameElement(*b, c); });
        if (ofBlocked && passesOwnEnd(c) && (passing == nullptr || c.liftInch > passing->liftInch)) passing = &c;
    }
    return passing;
}

//! Whether the stage holds the lift of `passing`, a design of the other end, already as the lift is shown
//! (two decimals): this end's designs were judged with it, and a lever that sets it changes nothing, whatever
//! the design's valve type.
bool stageHoldsLift(const OptimizationCandidate& passing, const model::CompressorParams& stage) {
    const auto shownMm = [](double mm) { return std::round(mm * 100.0); };
    return shownMm(passing.liftInch * util::kMmPerInch) == shownMm(stageLiftMmAt(passing.valveEnd, stage));
}

//! `a` with the lift of `passing`, a design of the other end, as its lever.
Advice withOtherEndLift(Advice a, const OptimizationCandidate& passing, const model::CompressorParams& stage) {
    // The lift named is the other end's design's own, as its column shows it.
    const ShownQuantity lift = analysis::candidateQuantity(QuantityId::ValveLift, passing, stage);
    a.figures.push_back(lift);
    a.design = passing;
    a.lever = passing.valveEnd == ValveEnd::Suction ? AdviceLever::SuctionLift : AdviceLever::DischargeLift;
    a.liftLimitMm = lift.value;
    return a;
}

//! Where the nearest miss is blocked by the valve timing and every design of this end that the timing
//! blocks while its own valves pass it fails it at the other end's valves (there is at least one): a
//! design of one end keeps the other end's own lift, and no spring, mass or preload swept times those
//! valves there. The lever is the other end's lift: the largest at which a design of that end
//! (`otherEnd`) with the element of one of these designs passes its own valves' timing (Apply writes one
//! element to both ends: a lift that times another element's valves does not time these); where none
//! does, or the stage holds that lift already, no lift swept at either end moves the check. A design whose own valves fail their timing is not
//! brought through by the other end's lift and is left out.
std::optional<Advice> otherEndTiming(std::span<const OptimizationCandidate> candidates,
                                     std::span<const OptimizationCandidate> otherEnd,
                                     const model::CompressorParams& stage) {
    const auto nearest = std::min_element(candidates.begin(), candidates.end(), candidateRankOrder);
    if (nearest == candidates.end() || nearest->blockingCheck != FeasibilityCheck::ValveTiming) return std::nullopt;
    const ValveEnd end = nearest->valveEnd;
    const ValveEnd other = end == ValveEnd::Suction ? ValveEnd::Discharge : ValveEnd::Suction;
    // The other end's lag nearest its limit over the designs the timing blocks there alone.
    std::optional<ShownQuantity> best;
    std::vector<const OptimizationCandidate*> blocked;
    for (const OptimizationCandidate& c : candidates) {
        if (c.blockingCheck != FeasibilityCheck::ValveTiming || !passesTimingAt(c, end, stage)) continue;
        std::optional<ShownQuantity> lag = worstLagAt(c, other, stage);
        if (!lag || lag->risk != Risk::Fail) return std::nullopt;
        if (!best || std::abs(*lag->value) < std::abs(*best->value)) best = std::move(lag);
        blocked.push_back(&c);
    }
    if (blocked.empty()) return std::nullopt;
    const OptimizationCandidate* passing = largestLiftOfSameElement(
        blocked, otherEnd, [&](const OptimizationCandidate& c) { return passesTimingAt(c, other, stage); });
    Advice a{.kind = AdviceKind::OtherEndTiming, .checks = {FeasibilityCheck::ValveTiming}, .figures = {*best}};
    if (passing == nullptr || stageHoldsLift(*passing, stage)) {
        a.noLeverMoves = true;
        return a;
    }
    return withOtherEndLift(std::move(a), *passing, stage);
}

//! The figures of a design's own end that the runs' checks after the impact judge.
constexpr QuantityId kOwnEndFigures[] = {QuantityId::GasVelocityApi618, QuantityId::FrenkelMach,
                                         QuantityId::FrenkelPhi, QuantityId::ValveLift};

//! Where designs are blocked by the impact check while their own valves pass it, and their own end's
//! figures pass the checks made after it, the other end's valves fail it: a design of one end keeps the
//! other end's own lift, and the element Apply writes to both ends strikes there. The lever is the other
//! end's lift: for the nearest of these designs whose element passes its own impact at the other end,
//! the largest such lift of a design of that end (`otherEnd`). `ofNearestMiss`: only where the nearest
//! miss is one of them. Where none is, the other advice stands.
std::optional<Advice> otherEndImpact(std::span<const OptimizationCandidate> candidates,
                                     std::span<const OptimizationCandidate> otherEnd,
                                     const model::CompressorParams& stage, bool ofNearestMiss) {
    const auto passesOwnImpact = [&stage](const OptimizationCandidate& c) {
        return analysis::candidateQuantity(QuantityId::EndImpactVelocity, c, stage).risk != Risk::Fail;
    };
    // The checks made after the impact that the design's own figures already answer: a design that fails
    // one of them is not brought through by the other end's lift.
    const auto passesOwnFigures = [&stage](const OptimizationCandidate& c) {
        return std::none_of(std::begin(kOwnEndFigures), std::end(kOwnEndFigures), [&](QuantityId id) {
            return analysis::candidateQuantity(id, c, stage).risk == Risk::Fail;
        });
    };
    const auto blockedAtOtherEnd = [&](const OptimizationCandidate& c) {
        return c.blockingCheck == FeasibilityCheck::ImpactVelocity && passesOwnImpact(c) && passesOwnFigures(c);
    };
    const auto nearest = std::min_element(candidates.begin(), candidates.end(), candidateRankOrder);
    if (ofNearestMiss && (nearest == candidates.end() || !blockedAtOtherEnd(*nearest))) return std::nullopt;
    std::vector<const OptimizationCandidate*> blocked;
    for (const OptimizationCandidate& c : candidates)
        if (blockedAtOtherEnd(c)) blocked.push_back(&c);
    std::stable_sort(blocked.begin(), blocked.end(),
                     [](const auto* a, const auto* b) { return candidateRankOrder(*a, *b); });
    // The nearest of these designs whose element passes its own impact at some lift of the other end.
    const OptimizationCandidate* passing = nullptr;
    for (std::size_t i = 0; i < blocked.size() && passing == nullptr; ++i)
        passing = largestLiftOfSameElement(std::span(&blocked[i], 1), otherEnd, passesOwnImpact);
    if (passing == nullptr || stageHoldsLift(*passing, stage)) return std::nullopt;
    Advice a{.kind = AdviceKind::OtherEndImpact,
             .checks = {FeasibilityCheck::ImpactVelocity},
             .stageLiftMm = stageLiftMmAt(passing->valveEnd, stage)};
    return withOtherEndLift(std::move(a), *passing, stage);
}

//! The sound pressure level at 1 m [dB] of the element of `c` striking at `ownMs` at its own end and at
//! `otherMs` at the other, by the analysis's own noise model.
double elementSoundLevelDb(const OptimizationCandidate& c, double ownMs, double otherMs,
                           const model::CompressorParams& stage) {
    model::CompressorParams p = stage;
    p.valveType = c.valveType;
    p.valveSubtype = c.valveSubtype;
    p.ringMass = c.ringMassG / 1000.0;
    p.ringMaterial = c.recommendedMaterial;
    const bool suction = c.valveEnd == ValveEnd::Suction;
    return analysis::ValveNoiseAnalysis::analyze(p, suction ? ownMs : otherMs, suction ? otherMs : ownMs)
        .lp1mCombineddB;
}

//! Whether a sound level passes as the catalogue judges it.
bool soundLevelPasses(double levelDb) { return analysis::soundLevelRisk(levelDb) < 2; }

//! The mass window of the plate `plate` stands for (0.6 to 1.4 times the stage's plate, or the plate its
//! seat gives), before the mass range's bounds clip it [g]; none where it has no plate to stand around.
std::optional<AxisBounds> plateMassWindow(const OptimizationCandidate& plate, const model::CompressorParams& stage) {
    model::CompressorParams pairParams = stage;
    pairParams.valveType = plate.valveType;
    pairParams.valveSubtype = plate.valveSubtype;
    const AxisBounds window = sweepMassRange({plate.valveType, plate.valveSubtype}, stage, pairParams, 0.0,
                                             std::numeric_limits<double>::infinity());
    if (!(window.lo > 0.0) || !std::isfinite(window.hi)) return std::nullopt;
    return window;
}

//! Where the nearest design, a plate, fails the valve noise and the plates of `candidates` were all held
//! above the lower end of their own mass window (the mass range's minimum clipped it): an impact's energy,
//! and its sound, grow with the element's mass, so the window's lower end, in whole grams, is the minimum
//! to type. Sets `a.massLimitG`.
bool nameMassMinimumForNoise(Advice& a, const OptimizationCandidate& nearest,
                             std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage) {
    if (nearest.valveType != ValveType::Plate) return false;
    const std::optional<AxisBounds> window = plateMassWindow(nearest, stage);
    if (!window) return false;
    double lightestG = std::numeric_limits<double>::infinity();
    for (const OptimizationCandidate& c : candidates)
        if (c.valveType == ValveType::Plate) lightestG = std::min(lightestG, c.ringMassG);
    // The masses are the run's own (the card prints them at 0.1 g): below them by more than that.
    const double limitG = std::max(1.0, std::floor(window->lo));
    if (!(window->lo < lightestG - 0.05) || !(limitG < lightestG)) return false;
    a.lever = AdviceLever::MassMinimum;
    a.massLimitG = limitG;
    a.massSweptG = lightestG;
    a.massWindowG = {window->lo, window->hi};
    return true;
}

//! The other end's impact [m/s] up to which `design`'s element, striking at its own impact at its end,
//! passes the valve noise; none where its own impact alone breaks it.
std::optional<double> otherEndImpactThatPasses(const OptimizationCandidate& design,
                                               const model::CompressorParams& stage) {
    const auto passesWith = [&](double otherMs) {
        return soundLevelPasses(elementSoundLevelDb(design, design.impactVelocityMs, otherMs, stage));
    };
    if (!passesWith(0.0)) return std::nullopt;
    // The sound grows with the impact: halve the bracket to 1 mm/s.
    double lo = 0.0;
    double hi = 1.0;
    while (passesWith(hi) && hi < 1e3) hi *= 2.0;
    while (hi - lo > 1e-3) (passesWith(0.5 * (lo + hi)) ? lo : hi) = 0.5 * (lo + hi);
    return lo;
}

//! Whether the other end's design `c` fails none of its own checks before the valve noise: a timing failed
//! only at this end's valves is this end's own (its design sets the lift there), not that design's.
bool passesBeforeNoise(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    return c.blockingCheck == FeasibilityCheck::None || c.blockingCheck == FeasibilityCheck::Noise ||
           (c.blockingCheck == FeasibilityCheck::ValveTiming && passesTimingAt(c, c.valveEnd, stage));
}

//! Where the noise-blocked `design` would pass with a softer strike at the other end, while the lowest
//! lift the run swept there with its element that passes that end's own checks strikes too hard: the
//! lift range to sweep next, narrower than the run's and reaching below its lowest lift. It runs from the
//! lift at which a strike falling in proportion to the lift would pass up to `design`'s own lift: a search
//! window, not a bound (a strike under a steady push falls only with the square root of the lift, and one
//! the spring drives home hardly with the lift at all), so the next run's designs there answer whether a
//! lift passes, and a run that swept this range already is not sent back to it. None where
//! a lower lift there fails that end's own checks already, or the range is the one the run swept
//! (`sweptMm`, its lowest and highest lift).
std::optional<Advice> liftRangeForOtherEndNoise(const OptimizationCandidate& design,
                                                std::span<const OptimizationCandidate> otherEnd,
                                                std::array<double, 2> sweptMm, const model::CompressorParams& stage) {
    const std::optional<double> passingMs = otherEndImpactThatPasses(design, stage);
    if (!passingMs) return std::nullopt;
    const OptimizationCandidate* lowest = nullptr;
    for (const OptimizationCandidate& c : otherEnd)
        if (sameElement(design, c) && !std::isnan(c.score) && (lowest == nullptr || c.liftInch < lowest->liftInch))
            lowest = &c;
    if (lowest == nullptr || !passesBeforeNoise(*lowest, stage) || !(lowest->impactVelocityMs > *passingMs))
        return std::nullopt;
    const double ownMm = design.liftInch * util::kMmPerInch;
    const double lowMm = lowest->liftInch * util::kMmPerInch;
    // Lifts shown at 0.01 mm: the range's ends are typed to that digit.
    const double fromMm = std::floor(lowMm * *passingMs / lowest->impactVelocityMs * 100.0) / 100.0;
    const double toMm = std::max(ownMm, lowMm);
    if (!(fromMm > 0.0) || (std::abs(fromMm - sweptMm[0]) < 0.01 && std::abs(toMm - sweptMm[1]) < 0.01))
        return std::nullopt;
    Advice a{.kind = AdviceKind::OtherEndNoise,
             .lever = AdviceLever::LiftRange,
             .checks = {FeasibilityCheck::Noise},
             .liftLimitMm = fromMm,
             .liftMaxMm = toMm,
             .design = *lowest,
             .stageLiftMm = stageLiftMmAt(lowest->valveEnd, stage)};
    return a;
}

//! Where designs are blocked by the valve noise, which adds the impacts of both ends, while their own end's
//! impact alone passes it: the other end's share, struck at the stage's own lift there, breaks the limit.
//! The lever is the other end's lift, read from that end's designs (`otherEnd`) with the element of the
//! nearest such design that it brings through: the largest lift at which one of them strikes softly enough
//! that the two impacts together pass. A lift below those swept there is not named: how its impact falls
//! the run does not show. `ofNearestMiss`: only where the nearest miss is blocked by the noise. Where no
//! lift below the stage's passes, the lift range to sweep next (liftRangeForOtherEndNoise), if any.
std::optional<Advice> otherEndNoise(std::span<const OptimizationCandidate> candidates,
                                    std::span<const OptimizationCandidate> otherEnd,
                                    const model::CompressorParams& stage, bool ofNearestMiss) {
    const auto nearest = std::min_element(candidates.begin(), candidates.end(), candidateRankOrder);
    if (ofNearestMiss && (nearest == candidates.end() || nearest->blockingCheck != FeasibilityCheck::Noise))
        return std::nullopt;
    // A plate swept heavier than its own window weighs its sound too: its mass comes first.
    if (Advice mass; nearest != candidates.end() && nearest->blockingCheck == FeasibilityCheck::Noise &&
                     nameMassMinimumForNoise(mass, *nearest, candidates, stage))
        return std::nullopt;
    std::vector<const OptimizationCandidate*> blocked;
    for (const OptimizationCandidate& c : candidates)
        if (c.blockingCheck == FeasibilityCheck::Noise && sweepsSpringPreloadAndMass(c.valveType) &&
            soundLevelPasses(elementSoundLevelDb(c, c.impactVelocityMs, 0.0, stage)))
            blocked.push_back(&c);
    std::stable_sort(blocked.begin(), blocked.end(),
                     [](const auto* a, const auto* b) { return candidateRankOrder(*a, *b); });
    for (const OptimizationCandidate* design : blocked) {
        const ValveEnd other = design->valveEnd == ValveEnd::Suction ? ValveEnd::Discharge : ValveEnd::Suction;
        const double stageLiftMm = stageLiftMmAt(other, stage);
        // The largest lift below the stage's at which the same element's two impacts together pass.
        const OptimizationCandidate* passing = nullptr;
        for (const OptimizationCandidate& c : otherEnd) {
            // A lift at which that end's own design fails a check before the noise brings nothing through.
            if (!sameElement(*design, c) || std::isnan(c.score) || !passesBeforeNoise(c, stage) ||
                !(c.liftInch * util::kMmPerInch < stageLiftMm - 1e-9) || stageHoldsLift(c, stage) ||
                !soundLevelPasses(elementSoundLevelDb(*design, design->impactVelocityMs, c.impactVelocityMs, stage)))
                continue;
            if (passing == nullptr || c.liftInch > passing->liftInch) passing = &c;
        }
        if (passing == nullptr) continue;
        Advice a{.kind = AdviceKind::OtherEndNoise, .checks = {FeasibilityCheck::Noise}, .stageLiftMm = stageLiftMm};
        return withOtherEndLift(std::move(a), *passing, stage);
    }
    // No lift the run swept at the other end brings one through: a narrower, lower range to sweep next.
    std::array<double, 2> sweptMm{std::numeric_limits<double>::infinity(), 0.0};
    for (const OptimizationCandidate& c : otherEnd) {
        const double liftMm = c.liftInch * util::kMmPerInch;
        sweptMm = {std::min(sweptMm[0], liftMm), std::max(sweptMm[1], liftMm)};
    }
    for (const OptimizationCandidate* design : blocked)
        if (std::optional<Advice> range = liftRangeForOtherEndNoise(*design, otherEnd, sweptMm, stage)) return range;
    return std::nullopt;
}

//! The catalogued figure a check reads and the lever that moves it where a design fails it alone: the
//! flow's figures with the valves, the durable lift with the lift minimum. The element's dynamics move with
//! the spring, mass and preload swept: where those ranges brought no design through, widening them names no
//! value to type, and the check is stated as one no field moves unless a figure of the run names one.
struct CheckFigure {
    FeasibilityCheck check;
    QuantityId figure;
    AdviceLever lever;
};
constexpr CheckFigure kCheckFigures[] = {
    {FeasibilityCheck::ImpactVelocity, QuantityId::EndImpactVelocity, AdviceLever::None},
    {FeasibilityCheck::Bounces, QuantityId::BounceCount, AdviceLever::None},
    {FeasibilityCheck::ElementVelocity, QuantityId::ElementVelocity, AdviceLever::None},
    {FeasibilityCheck::GasVelocity, QuantityId::GasVelocityApi618, AdviceLever::ValveCount},
    {FeasibilityCheck::FlutterRisk, QuantityId::FlutterRisk, AdviceLever::None},
    {FeasibilityCheck::FrenkelMach, QuantityId::FrenkelMach, AdviceLever::ValveCount},
    {FeasibilityCheck::LiftDurability, QuantityId::ValveLift, AdviceLever::LiftMinimum},
    // A larger lift widens one valve's flow area over its seat, but the lifts were swept already: the designs
    // at the larger lifts failed another check first.
    {FeasibilityCheck::FrenkelPhi, QuantityId::FrenkelPhi, AdviceLever::None},
    {FeasibilityCheck::BounceRisk, QuantityId::BounceRiskIndex, AdviceLever::None},
    // The open share follows the element's drive against its spring and preload, all swept.
    {FeasibilityCheck::OpenFraction, QuantityId::LeastOpenFraction, AdviceLever::None},
    {FeasibilityCheck::ResonanceMargin, QuantityId::ResonanceMargin, AdviceLever::None},
    {FeasibilityCheck::ValvePressureDrop, QuantityId::ValvePressureDropRatio, AdviceLever::ValveCount},
    {FeasibilityCheck::HertzPressure, QuantityId::HertzPeakPressure, AdviceLever::None},
    {FeasibilityCheck::SpringLife, QuantityId::SpringLife, AdviceLever::None},
    {FeasibilityCheck::ElementLife, QuantityId::EstimatedLife, AdviceLever::None},
    // The wear follows the preload and the lift swept, both judged already; no other field moves it.
    {FeasibilityCheck::SlidingWear, QuantityId::SlidingWearLife, AdviceLever::None},
    // The impact's sound follows its velocity, which the element's spring, mass and preload move; a plate's
    // mass window can name the mass minimum.
    {FeasibilityCheck::Noise, QuantityId::SoundPressureLevel, AdviceLever::None},
};

//! A design that times its valves in time, and its lag at the valves the nearest design's lag was read at.
struct InTime {
    const OptimizationCandidate* design;
    ShownQuantity lag;
};

//! Of `candidates` that `admits` (designs beside the nearest along one swept field), the one nearest to
//! it by `distance` whose lag at `lag`'s valves passes, smaller than `lag`, with its own valves in time.
template <typename Admits, typename Distance>
std::optional<InTime> nearestInTime(const ShownQuantity& lag, std::span<const OptimizationCandidate> candidates,
                                    const model::CompressorParams& stage, Admits admits, Distance distance) {
    std::optional<InTime> inTime;
    for (const OptimizationCandidate& c : candidates) {
        if (!admits(c) || (inTime && distance(c) >= distance(*inTime->design))) continue;
        ShownQuantity q = analysis::candidateQuantity(lag.tag, c, stage);
        if (!q.value || q.risk == Risk::Fail || !passesTimingAt(c, c.valveEnd, stage)) continue;
        inTime = InTime{&c, std::move(q)};
    }
    if (!inTime || !(*lag.value > *inTime->lag.value)) return std::nullopt;
    return inTime;
}

//! Where the lag, `inTimeDeg` at `inTimeAt` and `lateDeg` at `lateAt` of one swept field, reaches its limit,
//! taken to follow the field linearly between the two.
double whereLagReachesLimit(double inTimeAt, double inTimeDeg, double lateAt, double lateDeg) {
    return inTimeAt + (analysis::kTimingLagPoorFromDeg - inTimeDeg) / (lateDeg - inTimeDeg) * (lateAt - inTimeAt);
}

//! Whether `lag` (the nearest design's worst lag at its own valves) fails as a lag that comes late.
bool failsLate(const ShownQuantity& lag) { return lag.value && *lag.value > 0.0 && lag.risk == Risk::Fail; }

//! Where `lag` (the nearest design's worst lag at its own valves) comes too late, the preload bound that
//! brings the sweep's preloads where the valves time in: a valve opens once the cylinder's pressure
//! difference overcomes its preload, so a lower preload opens it earlier (the maximum lowered); once its
//! drive reverses the spring's preload returns the element to its seat, so a higher preload lands it sooner
//! (the minimum raised). Read from `candidates`: of the nearest design's valve design, the one nearest in
//! preload on that side whose lag at the same valves passes; the bound named is the preload where the lag
//! reaches its limit between the two, in whole newtons towards the nearest's. None where no such design
//! times in or the bound would not lie beyond it. Sets `a.preloadLimitN` and that design's lag as
//! `a.figures[1]`.
bool namePreloadBound(Advice& a, const ShownQuantity& lag, const OptimizationCandidate& nearest,
                      std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage) {
    const bool opening = lag.tag.id == QuantityId::ValveOpenLag;
    if (!failsLate(lag) || (!opening && lag.tag.id != QuantityId::ValveCloseLag)) return false;
    // The side of the nearest design's preload that times the valves in: lower for an opening.
    const double side = opening ? -1.0 : 1.0;
    const std::optional<InTime> inTime = nearestInTime(
        lag, candidates, stage,
        [&](const OptimizationCandidate& c) {
            return c.valveType == nearest.valveType && c.valveSubtype == nearest.valveSubtype &&
                   c.valveEnd == nearest.valveEnd && side * (c.preloadN - nearest.preloadN) > 0.0;
        },
        [&](const OptimizationCandidate& c) { return side * (c.preloadN - nearest.preloadN); });
    if (!inTime) return false;
    const double atLimitN =
        whereLagReachesLimit(inTime->design->preloadN, *inTime->lag.value, nearest.preloadN, *lag.value);
    const double preloadN = opening ? std::floor(atLimitN) : std::ceil(atLimitN);
    if (!(side * (inTime->design->preloadN - preloadN) > 0.0)) return false;
    a.lever = opening ? AdviceLever::PreloadMaximum : AdviceLever::PreloadMinimum;
    a.preloadLimitN = preloadN;
    a.figures.push_back(inTime->lag);
    return true;
}

//! Where `lag` (the nearest design's worst lag at its own valves) is a closing that comes too late, the lift
//! range that brings the sweep's lifts where the valves close in time: an element with less travel lands
//! back on its seat sooner after its drive reverses, and strikes it slower, where a higher preload that
//! lands it sooner strikes it harder. Read from `candidates`: of the nearest design's element at its end,
//! the one at the largest lift below the nearest's that closes in time and strikes softer; the range named
//! runs from the smallest lift swept there to the lift where the lag reaches its limit between the two, at
//! 0.01 mm. None where no smaller lift closes in time more softly. Sets `a.liftLimitMm`, `a.liftMaxMm` and
//! that design's lag as `a.figures[1]`.
bool nameLiftRangeForLateClosing(Advice& a, const ShownQuantity& lag, const OptimizationCandidate& nearest,
                                 std::span<const OptimizationCandidate> candidates,
                                 const model::CompressorParams& stage) {
    if (!failsLate(lag) || lag.tag.id != QuantityId::ValveCloseLag) return false;
    const auto ofElement = [&](const OptimizationCandidate& c) {
        return sameElement(c, nearest) && c.valveEnd == nearest.valveEnd;
    };
    const std::optional<InTime> inTime = nearestInTime(
        lag, candidates, stage,
        [&](const OptimizationCandidate& c) {
            return ofElement(c) && c.liftInch < nearest.liftInch && c.impactVelocityMs < nearest.impactVelocityMs;
        },
        [&](const OptimizationCandidate& c) { return nearest.liftInch - c.liftInch; });
    if (!inTime) return false;
    double smallestMm = inTime->design->liftInch * util::kMmPerInch;
    for (const OptimizationCandidate& c : candidates)
        if (ofElement(c)) smallestMm = std::min(smallestMm, c.liftInch * util::kMmPerInch);
    // Lifts shown at 0.01 mm: the range's ends are typed to that digit, its maximum below the limit.
    const double toMm = std::floor(whereLagReachesLimit(inTime->design->liftInch * util::kMmPerInch,
                                                        *inTime->lag.value, nearest.liftInch * util::kMmPerInch,
                                                        *lag.value) * 100.0) / 100.0;
    const double fromMm = std::round(smallestMm * 100.0) / 100.0;
    if (!(toMm > fromMm)) return false;
    a.lever = AdviceLever::LiftRange;
    a.liftLimitMm = fromMm;
    a.liftMaxMm = toMm;
    a.figures.push_back(inTime->lag);
    return true;
}

//! Where a valve of the nearest design's stage stays shut because every preload swept outweighs the drive on
//! its seat, or the drive lifts it too little to lift the element (`drive`, that end's seat drive held to its
//! crack pressure drop): the design's element, its preload with it, is the stage's at both ends, and the
//! crack drop grows with the preload alone, so the opening factor (the one over the other) grows as the
//! preload falls. A drive that only just lifts the preload leaves the element hovering near its seat; the
//! preload range minimum is named lowered to the preload at which the factor reaches the ratio from which the
//! element is pinned open, in whole newtons. Where the catalogue shows no drive (a ring channel's is the drop
//! its line's flow makes, and a valve that stays shut passes no flow), no figure places the preload that opens
//! it: the minimum is named lowered to the least preload a sweep runs. None where the element sweeps no
//! preload, or the preload named is one the run swept already for its valve at its end, or below that least.
//! Sets the lever and `a.preloadLimitN`.
bool namePreloadForShutValve(Advice& a, const std::optional<model::FailingFigure>& drive,
                             const OptimizationCandidate& nearest, std::span<const OptimizationCandidate> candidates) {
    if (!sweepsSpringPreloadAndMass(nearest.valveType)) return false;
    double preloadN = kLeastSweptPreloadN;
    if (drive) {
        if (drive->tag.id != QuantityId::SeatDrive || !drive->limit || !(*drive->limit > 0.0)) return false;
        preloadN = std::floor(nearest.preloadN * drive->value / *drive->limit /
                              analysis::SpringForceAnalysis::kPinnedOpenRatio);
    }
    double smallestSweptN = nearest.preloadN;
    for (const OptimizationCandidate& c : candidates)
        if (c.valveType == nearest.valveType && c.valveSubtype == nearest.valveSubtype && c.valveEnd == nearest.valveEnd)
            smallestSweptN = std::min(smallestSweptN, c.preloadN);
    if (!(preloadN >= kLeastSweptPreloadN && preloadN < smallestSweptN)) return false;
    a.lever = AdviceLever::PreloadMinimum;
    a.preloadLimitN = preloadN;
    return true;
}

//! Where the nearest design's flow chokes: a wider flow area through each valve unchokes it. A poppet valve
//! widens it with its poppets, twice the stage's as twice the valves would; any other valve with more valves.
void nameFlowAreaForChoking(Advice& a, const OptimizationCandidate& nearest, const model::CompressorParams& stage) {
    if (model::isPoppetFamily(nearest.valveType)) {
        a.lever = AdviceLever::PoppetsPerValve;
        a.poppetsPerValve = 2 * std::max<std::int64_t>(stage.nPoppetsPerValve, 1);
        return;
    }
    a.lever = AdviceLever::ValveCount;
}

//! Where the nearest design fails the resonance margin: its element's modes move with its spring rate and
//! its mass. Of the designs swept with its valve, end, lift, preload and seat, those that differ from it in
//! the spring rate alone (else in the mass alone) and keep their margin: the one nearest to it in that field
//! names the bound that moves the range past the nearest design's value, the minimum raised to it where it
//! lies above, the maximum lowered where below. None where no such design keeps its margin. Sets the lever,
//! `a.springLimitNmm` or `a.massLimitG`, and that design's margin as `a.figures[1]`.
bool nameSpringOrMassForModes(Advice& a, const OptimizationCandidate& nearest,
                              std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage) {
    if (!sweepsSpringPreloadAndMass(nearest.valveType)) return false;
    const auto sameBut = [&](const OptimizationCandidate& c) {
        return c.valveType == nearest.valveType && c.valveSubtype == nearest.valveSubtype &&
               c.valveEnd == nearest.valveEnd && c.liftInch == nearest.liftInch && c.preloadN == nearest.preloadN &&
               c.bChMm == nearest.bChMm;
    };
    for (const bool spring : {true, false}) {
        const auto field = [spring](const OptimizationCandidate& c) { return spring ? c.springKNm : c.ringMassG; };
        const OptimizationCandidate* clear = nullptr;
        std::optional<ShownQuantity> margin;
        for (const OptimizationCandidate& c : candidates) {
            const bool otherFieldHeld = spring ? c.ringMassG == nearest.ringMassG : c.springKNm == nearest.springKNm;
            if (!sameBut(c) || !otherFieldHeld || field(c) == field(nearest)) continue;
            if (clear != nullptr && std::abs(field(c) - field(nearest)) >= std::abs(field(*clear) - field(nearest)))
                continue;
            ShownQuantity q = analysis::candidateQuantity(QuantityId::ResonanceMargin, c, stage);
            if (!q.value || q.risk == Risk::Fail) continue;
            clear = &c;
            margin = std::move(q);
        }
        if (clear == nullptr) continue;
        const bool above = field(*clear) > field(nearest);
        if (spring) {
            a.lever = above ? AdviceLever::SpringMinimum : AdviceLever::SpringMaximum;
            a.springLimitNmm = clear->springKNm;
        } else {
            a.lever = above ? AdviceLever::MassMinimum : AdviceLever::MassMaximum;
            a.massLimitG = clear->ringMassG;
        }
        a.figures.push_back(*margin);
        return true;
    }
    return false;
}

//! The nearest design's own check, its figure against its limit and its lever, where nothing else names
//! one: the valve timing reads the lag of its own valves furthest from the ideal angle, and a late opening
//! names the preload maximum where the run's designs show a lower preload opens in time; a late closing the
//! lift range where they show a smaller lift of its element closes in time and strikes softer, else the
//! preload minimum where they show a higher preload closes in time; a resonance margin the spring rate or
//! mass range where they show another rate or mass alone keeps the margin; a valve that stays shut the
//! preload minimum its seat's drive holds fully open (namePreloadForShutValve). Else a check of the element's dynamics
//! is stated as one no field moves: the spring, mass and preload swept brought no design through it, and
//! ranges to widen name no value to type. A check with no catalogued figure is named with none; a lift
//! minimum the run's lifts already reach below the limit (`smallestLiftMm`) is no lever.
Advice nearestDesignCheck(const OptimizationCandidate& nearest, std::span<const OptimizationCandidate> candidates,
                          const model::CompressorParams& stage, double smallestLiftMm) {
    Advice a{.kind = AdviceKind::NearestDesignCheck, .checks = {nearest.blockingCheck}};
    const std::optional<ShownQuantity> figure = blockingFigure(nearest, stage);
    if (figure) a.figures = {*figure};
    const auto row = std::find_if(std::begin(kCheckFigures), std::end(kCheckFigures),
                                  [&](const CheckFigure& f) { return f.check == nearest.blockingCheck; });
    if (nearest.blockingCheck == FeasibilityCheck::ValveTiming) {
        if (figure && sweepsSpringPreloadAndMass(nearest.valveType) &&
            !nameLiftRangeForLateClosing(a, *figure, nearest, candidates, stage))
            namePreloadBound(a, *figure, nearest, candidates, stage);
    } else if (row != std::end(kCheckFigures)) {
        a.lever = row->lever;
        if (a.lever == AdviceLever::LiftMinimum) a.liftLimitMm = analysis::candidateQuantity(row->figure, nearest, stage).limit;
        if (nearest.blockingCheck == FeasibilityCheck::Noise) nameMassMinimumForNoise(a, nearest, candidates, stage);
        if (nearest.blockingCheck == FeasibilityCheck::ResonanceMargin && figure)
            nameSpringOrMassForModes(a, nearest, candidates, stage);
    }
    if (a.lever == AdviceLever::LiftMinimum && !(a.liftLimitMm && smallestLiftMm > *a.liftLimitMm)) {
        a.lever = AdviceLever::None;
        a.liftLimitMm.reset();
    }
    if (nearest.blockingCheck == FeasibilityCheck::ChokedFlow) nameFlowAreaForChoking(a, nearest, stage);
    // A valve whose drive lifts its preload but hardly its element: the preload is read from that drive.
    const std::optional<model::FailingFigure>& drive =
        nearest.failingFigure && nearest.failingFigure->tag.id == QuantityId::PeakLift ? nearest.liftedSeatDrive
                                                                                       : nearest.failingFigure;
    if (nearest.blockingCheck == FeasibilityCheck::ValvesOpen && nearest.failingFigure)
        namePreloadForShutValve(a, drive, nearest, candidates);
    // Nothing the run swept or the advisor names moves this check: said so, with what it was held against.
    a.noLeverMoves = a.lever == AdviceLever::None;
    // A statement about the check holds for every design it blocks: the figure named is the best of them,
    // read at the end that blocks each (the element serves both), not the nearest design's alone.
    if (a.noLeverMoves && figure) {
        const auto ofCheck = [&](const OptimizationCandidate& c) {
            return c.blockingCheck == nearest.blockingCheck ? blockingFigure(c, stage) : std::nullopt;
        };
        if (std::optional<ShownQuantity> best = failingNearestLimit(candidates, ofCheck)) a.figures = {std::move(*best)};
    }
    a.ofNearestDesign = true;
    return a;
}

//! Where every design fails Frenkel's φ and a raised lift minimum would change nothing the next run sweeps:
//! the lift `neededMm` that reaches φ's minimum lies within the lifts the run swept already, or the design
//! is a poppet, whose sweep starts at the smaller of the minimum and 0.3 mm whatever is typed. The designs
//! swept at that lift or above fail another check first: the two checks exclude each other (φ needs a
//! larger lift, that check a smaller), with more valves as the lever where they move that check, else
//! stated as moving neither (for a ring valve, the rings per valve where they reach φ). None where the
//! minimum raised is a lever, or no design swept at that lift or above shows the other check.
std::optional<Advice> phiLiftSweptAlready(const OptimizationCandidate& best, const ShownQuantity& phi,
                                          std::optional<double> neededMm,
                                          std::span<const OptimizationCandidate> candidates,
                                          const model::CompressorParams& stage) {
    if (!neededMm) return std::nullopt;
    double largestMm = 0.0;
    for (const OptimizationCandidate& c : candidates) largestMm = std::max(largestMm, c.liftInch * util::kMmPerInch);
    // The lifts swept are those of the run's designs, shown at 0.01 mm.
    const bool swept = *neededMm <= largestMm + 0.005;
    if (!swept && !model::isPoppetFamily(best.valveType)) return std::nullopt;
    // The nearest design at the lift needed or above: what blocks it there.
    const OptimizationCandidate* above = nullptr;
    for (const OptimizationCandidate& c : candidates)
        if (c.liftInch * util::kMmPerInch >= *neededMm - 0.005 && c.blockingCheck != FeasibilityCheck::FrenkelPhi &&
            c.blockingCheck != FeasibilityCheck::None && (above == nullptr || candidateRankOrder(c, *above)))
            above = &c;
    if (above == nullptr) return std::nullopt;
    Advice pair{.kind = AdviceKind::ChecksExcludeEachOther, .checks = {FeasibilityCheck::FrenkelPhi, above->blockingCheck}};
    pair.figures = {phi};
    if (std::optional<ShownQuantity> figure = blockingFigure(*above, stage)) pair.figures.push_back(*figure);
    if (movesWithValveCount(above->blockingCheck, above->valveType)) {
        pair.lever = AdviceLever::ValveCount;
        return pair;
    }
    pair.noLeverMoves = true;
    const std::vector<const OptimizationCandidate*> scored{&best};
    return withRingsWhereTheyReachPhi(std::move(pair), scored, stage);
}

//! The advice of one end as its candidates stand, before the other end's design is considered.
std::vector<Advice> ownAdvice(std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage,
                              std::span<const OptimizationCandidate> otherEnd) {
    std::vector<Advice> out;
    if (candidates.empty()) return out;
    const auto n = static_cast<std::int64_t>(candidates.size());
    // A design the analysis gives no score (a choked flow, a valve that stays shut, no gas) has no
    // figure that stands: where no candidate has one, the checks that failed first say why.
    const bool noneScored = std::all_of(candidates.begin(), candidates.end(),
                                        [](const OptimizationCandidate& c) { return std::isnan(c.score); });
    const auto shown = [&](QuantityId id, const OptimizationCandidate& c) {
        return analysis::candidateQuantity(id, c, stage);
    };
    // Blocked by the one verdict the feasibility applies, the catalogue's where the figure is catalogued.
    const auto blockedCount = [&](QuantityId id) {
        if (noneScored) return std::int64_t{0};
        return static_cast<std::int64_t>(std::count_if(candidates.begin(), candidates.end(), [&](const auto& c) {
            return shown(id, c).risk == Risk::Fail;
        }));
    };
    // The candidate whose value comes first by `before`: the earliest of equal values.
    const auto firstBy = [&](auto value, auto before) -> const OptimizationCandidate& {
        const OptimizationCandidate* best = &candidates.front();
        for (const OptimizationCandidate& c : candidates)
            if (before(value(c), value(*best))) best = &c;
        return *best;
    };
    const auto lower = [](double a, double b) { return a < b; };
    const auto failsEvery = [](FeasibilityCheck check, std::vector<ShownQuantity> figures, AdviceLever lever) {
        return Advice{.kind = AdviceKind::CheckFailsEveryDesign,
                      .lever = lever,
                      .checks = {check},
                      .figures = std::move(figures)};
    };
    // A check all designs fail at every lift, spring, mass and preload swept (a strip sweeps none but its
    // lift): ranges to widen name no value to type, so no field the optimizer sweeps or names moves it.
    const auto noFieldMoves = [&](FeasibilityCheck check, std::vector<ShownQuantity> figures) {
        Advice none = failsEvery(check, std::move(figures), AdviceLever::None);
        none.noLeverMoves = true;
        return none;
    };

    const std::int64_t bounce = blockedCount(QuantityId::BounceRiskIndex);
    const std::int64_t flutter = blockedCount(QuantityId::FlutterRisk);
    const std::int64_t gas = blockedCount(QuantityId::GasVelocityApi618);
    const std::int64_t travel = blockedCount(QuantityId::EndImpactVelocity);
    const std::int64_t frenkelM = blockedCount(QuantityId::FrenkelMach);
    const std::int64_t liftDur = blockedCount(QuantityId::ValveLift);
    const std::int64_t phi = blockedCount(QuantityId::FrenkelPhi);
    const std::int64_t drop = blockedCount(QuantityId::ValvePressureDropRatio);

    if (bounce == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.bounceRisk; }, lower);
        out.push_back(noFieldMoves(FeasibilityCheck::BounceRisk, {shown(QuantityId::BounceRiskIndex, best)}));
    }
    if (flutter == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.flutterRisk; }, lower);
        out.push_back(
            noFieldMoves(FeasibilityCheck::FlutterRisk, {shown(QuantityId::FlutterRisk, best)}));
    }
    if (gas == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.gasVelSuc; }, lower);
        // A smaller lift narrows the flow area and raises the velocity: the lever is the valves.
        out.push_back(failsEvery(FeasibilityCheck::GasVelocity, {shown(QuantityId::GasVelocityApi618, best)},
                                 AdviceLever::ValveCount));
    }
    if (travel == n) {
        // The design nearest its own limit, each judged against the limit of its type and material.
        const auto overLimit = [&](const OptimizationCandidate& c) {
            const ShownQuantity q = shown(QuantityId::EndImpactVelocity, c);
            return q.value && q.limit ? *q.value - *q.limit : std::numeric_limits<double>::infinity();
        };
        const OptimizationCandidate& best = firstBy(overLimit, lower);
        // The design the figure is of, by its lift: the best-ranked design's card shows its own impact.
        out.push_back(noFieldMoves(FeasibilityCheck::ImpactVelocity,
                                   {shown(QuantityId::EndImpactVelocity, best), shown(QuantityId::ValveLift, best)}));
    }
    if (frenkelM == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.frenkelM; }, lower);
        out.push_back(failsEvery(FeasibilityCheck::FrenkelMach, {shown(QuantityId::FrenkelMach, best)},
                                 AdviceLever::ValveCount));
    }
    if (liftDur == n) {
        const ShownQuantity q =
            shown(QuantityId::ValveLift, firstBy([](const OptimizationCandidate& c) { return c.liftInch; }, lower));
        // Every lift swept fails, the smallest too: only a lower minimum reaches the limit.
        Advice lowerMinimum = failsEvery(FeasibilityCheck::LiftDurability, {q}, AdviceLever::LiftMinimum);
        lowerMinimum.liftLimitMm = q.limit;
        out.push_back(std::move(lowerMinimum));
    }
    if (phi == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.frenkelPhi; },
                                                    [](double a, double b) { return a > b; });
        const ShownQuantity q = shown(QuantityId::FrenkelPhi, best);
        // The best design's lift scaled to the minimum.
        const std::optional<double> neededMm =
            analysis::liftReachingAreaUtilisationMm(q.value.value_or(0.0), best.liftInch * util::kMmPerInch);
        // A lift the durability forbids is no lever: the lift alone cannot bring both through.
        const ShownQuantity lift = shown(QuantityId::ValveLift, best);
        if (neededMm && !analysis::largerLiftReachesAreaUtilisation(neededMm, lift.limit)) {
            // The lift asked for is one the durability fails.
            ShownQuantity needed = lift;
            needed.value = neededMm;
            needed.risk = Risk::Fail;
            // Where the rings per valve bring φ up at a lift the durability passes, they are the lever.
            std::vector<const OptimizationCandidate*> durable;
            for (const OptimizationCandidate& c : candidates)
                if (!std::isnan(c.score) && shown(QuantityId::ValveLift, c).risk != Risk::Fail) durable.push_back(&c);
            Advice pair = withRingsWhereTheyReachPhi(
                {.kind = AdviceKind::PhiAgainstDurability,
                 .lever = AdviceLever::ValveCount,
                 .checks = {FeasibilityCheck::FrenkelPhi, FeasibilityCheck::LiftDurability},
                 .figures = {q, needed}},
                durable, stage);
            pair.tried.reset();
            out.push_back(std::move(pair));
        } else if (std::optional<Advice> swept = phiLiftSweptAlready(best, q, neededMm, candidates, stage)) {
            out.push_back(std::move(*swept));
        } else {
            Advice raise = failsEvery(FeasibilityCheck::FrenkelPhi, {q}, AdviceLever::LiftRangeRaised);
            raise.liftLimitMm = neededMm;
            out.push_back(std::move(raise));
        }
    }
    if (drop == n) {
        // Every design fails it, whichever check its evaluation met first. The drop falls with the
        // flow area, as the gas velocity does: the valves, which no sweep moves, are the lever.
        const auto dropPct = [](const OptimizationCandidate& c) {
            return c.valveDropRatioPct.value_or(std::numeric_limits<double>::infinity());
        };
        out.push_back(failsEvery(FeasibilityCheck::ValvePressureDrop,
                                 {shown(QuantityId::ValvePressureDropRatio, firstBy(dropPct, lower))},
                                 AdviceLever::ValveCount));
    }
    if (!out.empty()) return out;

    // Two checks the swept fields trade against each other (a lift small enough for one is too
    // small for the other): every scored design fails one of them, each is passed by some, and
    // one of them is the check that blocks the nearest miss.
    const std::pair<FeasibilityCheck, QuantityId> measured[] = {
        {FeasibilityCheck::ImpactVelocity, QuantityId::EndImpactVelocity},
        {FeasibilityCheck::GasVelocity, QuantityId::GasVelocityApi618},
        {FeasibilityCheck::FlutterRisk, QuantityId::FlutterRisk},
        {FeasibilityCheck::FrenkelMach, QuantityId::FrenkelMach},
        {FeasibilityCheck::FrenkelPhi, QuantityId::FrenkelPhi},
        {FeasibilityCheck::LiftDurability, QuantityId::ValveLift},
        {FeasibilityCheck::BounceRisk, QuantityId::BounceRiskIndex},
        {FeasibilityCheck::ValvePressureDrop, QuantityId::ValvePressureDropRatio},
    };
    std::vector<const OptimizationCandidate*> scored;
    for (const OptimizationCandidate& c : candidates)
        if (!std::isnan(c.score)) scored.push_back(&c);
    const auto nearestScored = std::min_element(scored.begin(), scored.end(), [](const auto* x, const auto* y) {
        return candidateRankOrder(*x, *y);
    });
    for (std::size_t a = 0; a < std::size(measured) && !scored.empty(); ++a) {
        for (std::size_t b = a + 1; b < std::size(measured); ++b) {
            const FeasibilityCheck blocking = (*nearestScored)->blockingCheck;
            if (measured[a].first != blocking && measured[b].first != blocking) continue;
            bool passesA = false;
            bool passesB = false;
            bool passesBoth = false;
            for (const OptimizationCandidate* c : scored) {
                const bool okA = shown(measured[a].second, *c).risk != Risk::Fail;
                const bool okB = shown(measured[b].second, *c).risk != Risk::Fail;
                passesA = passesA || okA;
                passesB = passesB || okB;
                passesBoth = passesBoth || (okA && okB);
            }
            if (passesBoth || !passesA || !passesB) continue;
            // Each check's figure where it fails nearest its limit: the nearest miss passes one of them.
            Advice pair{.kind = AdviceKind::ChecksExcludeEachOther,
                        .checks = {measured[a].first, measured[b].first},
                        .figures = {nearestFailing(measured[a].second, scored, stage),
                                    nearestFailing(measured[b].second, scored, stage)}};
            // A pair neither of which more valves move has no lever, unless a design whose flow
            // chokes passes both: more valves unchoke it. A valve that stays shut passes an impact
            // and a bounce check idly, and more valves, each driven less, do not open it.
            const bool unscoredPassesBoth = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                return c.blockingCheck == FeasibilityCheck::ChokedFlow &&
                       shown(measured[a].second, c).risk != Risk::Fail &&
                       shown(measured[b].second, c).risk != Risk::Fail;
            });
            if (movesWithValveCount(measured[a].first, (*nearestScored)->valveType) ||
                movesWithValveCount(measured[b].first, (*nearestScored)->valveType) || unscoredPassesBoth) {
                pair.lever = AdviceLever::ValveCount;
                return {std::move(pair)};
            }
            pair.noLeverMoves = true;
            // Frenkel's φ moves with the rings per valve: weighed on the designs the other check passes.
            const std::size_t phiAt = measured[a].first == FeasibilityCheck::FrenkelPhi   ? a
                                      : measured[b].first == FeasibilityCheck::FrenkelPhi ? b
                                                                                         : std::size(measured);
            if (phiAt == std::size(measured)) return {std::move(pair)};
            const QuantityId other = measured[phiAt == a ? b : a].second;
            std::vector<const OptimizationCandidate*> passingOther;
            for (const OptimizationCandidate* c : scored)
                if (shown(other, *c).risk != Risk::Fail) passingOther.push_back(c);
            return {withRingsWhereTheyReachPhi(std::move(pair), passingOther, stage)};
        }
    }

    if (std::optional<Advice> timing = otherEndTiming(candidates, otherEnd, stage)) return {std::move(*timing)};
    if (std::optional<Advice> impact = otherEndImpact(candidates, otherEnd, stage, true)) return {std::move(*impact)};
    if (std::optional<Advice> noise = otherEndNoise(candidates, otherEnd, stage, true)) return {std::move(*noise)};

    // Where no check blocks every design, the nearest miss's own advice names its check and lever.
    const auto withNearestMiss = [&](Advice counts) {
        const auto nearest = std::min_element(candidates.begin(), candidates.end(), candidateRankOrder);
        if (n >= 2 && nearest->blockingCheck != FeasibilityCheck::None) {
            std::vector<Advice> own = ownAdvice(std::span(&*nearest, 1), stage, otherEnd);
            // The nearest design alone knows no other lift: a minimum the run's lifts already reach
            // below the limit is no lever.
            const double smallestLiftMm =
                std::min_element(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
                    return x.liftInch < y.liftInch;
                })->liftInch * util::kMmPerInch;
            const auto named = std::find_if(own.begin(), own.end(), [&](const Advice& a) {
                const bool minimumReached =
                    a.lever == AdviceLever::LiftMinimum && a.liftLimitMm && smallestLiftMm <= *a.liftLimitMm;
                return (a.lever != AdviceLever::None || a.noLeverMoves) && !minimumReached;
            });
            if (named != own.end()) {
                Advice a = std::move(*named);
                a.ofNearestDesign = true;
                return std::vector<Advice>{std::move(a), std::move(counts)};
            }
            // The nearest miss names nothing to change: the nearest design that the other end's
            // lift brings through its impact check does.
            if (std::optional<Advice> impact = otherEndImpact(candidates, otherEnd, stage, false))
                return std::vector<Advice>{std::move(*impact), std::move(counts)};
            if (std::optional<Advice> noise = otherEndNoise(candidates, otherEnd, stage, false))
                return std::vector<Advice>{std::move(*noise), std::move(counts)};
            // Else the nearest design's own check, figure and limit, and what moves that check.
            return std::vector<Advice>{nearestDesignCheck(*nearest, candidates, stage, smallestLiftMm), std::move(counts)};
        }
        return std::vector<Advice>{std::move(counts)};
    };

    // The first check each candidate failed, the analysis's verdicts among them: the checks the
    // optimizer's feasibility judged, named so that the best design's blocking check is among them.
    std::map<FeasibilityCheck, std::int64_t> firstFailed;
    for (const OptimizationCandidate& c : candidates)
        if (c.blockingCheck != FeasibilityCheck::None) ++firstFailed[c.blockingCheck];
    if (firstFailed.size() == 1 && firstFailed.begin()->second == n) {
        Advice every{.kind = AdviceKind::EveryDesignBlockedFirstBy, .checks = {firstFailed.begin()->first}};
        // Every design struck: where some strike only the other end's seat, that end's lift is the lever.
        if (firstFailed.begin()->first == FeasibilityCheck::ImpactVelocity)
            if (std::optional<Advice> impact = otherEndImpact(candidates, otherEnd, stage, false))
                return {std::move(*impact), std::move(every)};
        // Every design too loud: the other end's lift where a design's own impact passes, else the plates' mass.
        if (firstFailed.begin()->first == FeasibilityCheck::Noise) {
            if (std::optional<Advice> noise = otherEndNoise(candidates, otherEnd, stage, false))
                return {std::move(*noise), std::move(every)};
        }
        // The masses the run swept are those of all its designs: one design alone does not show them. The
        // nearest design's check names the value to type beside the count, or this check is stated as one
        // no field the run swept moves, with the nearest design's figure against its limit (a check that
        // reads no catalogued figure is not stated so: there is nothing to hold the statement to).
        if (n >= 2) {
            const auto nearest = std::min_element(candidates.begin(), candidates.end(), candidateRankOrder);
            Advice own = nearestDesignCheck(*nearest, candidates, stage, std::numeric_limits<double>::infinity());
            if (!own.noLeverMoves) return {std::move(own), std::move(every)};
            if (!own.figures.empty()) {
                every.figures = std::move(own.figures);
                every.noLeverMoves = true;
            }
        }
        return {std::move(every)};
    }
    if (!firstFailed.empty()) {
        Advice counts{.kind = AdviceKind::FirstChecksFailed, .designCount = n};
        for (const FeasibilityCheck check : feasibilityChecks())
            if (const auto it = firstFailed.find(check); it != firstFailed.end())
                counts.counts.emplace_back(check, it->second);
        return withNearestMiss(std::move(counts));
    }

    Advice tallies{.kind = AdviceKind::BlocksPerCheck, .designCount = n};
    for (const auto& [check, count] : {std::pair{FeasibilityCheck::BounceRisk, bounce},
                                       {FeasibilityCheck::FlutterRisk, flutter},
                                       {FeasibilityCheck::GasVelocity, gas},
                                       {FeasibilityCheck::ImpactVelocity, travel},
                                       {FeasibilityCheck::FrenkelMach, frenkelM},
                                       {FeasibilityCheck::FrenkelPhi, phi}})
        if (count > 0) tallies.counts.emplace_back(check, count);
    std::stable_sort(tallies.counts.begin(), tallies.counts.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    if (tallies.counts.empty()) return withNearestMiss({.kind = AdviceKind::NoCheckBlocksEveryDesign, .designCount = n});
    return withNearestMiss(std::move(tallies));
}

//! What a statement about `candidates` (one end's designs) that no lever moves its checks is held against.
//! `otherEndInARun`: the other end's design, not in the stage yet, was applied in a run beside the run.
LeversTried leversTried(std::span<const OptimizationCandidate> candidates,
                        std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage,
                        bool otherEndInARun) {
    LeversTried tried;
    if (otherEndNotApplied(otherEnd, stage)) {
        tried.otherEnd = otherEndInARun ? OtherEndTried::InARun : OtherEndTried::NotApplied;
    } else {
        const std::optional<OptimizationCandidate> other = endOptimum(otherEnd);
        tried.otherEnd = other && other->isFeasible ? OtherEndTried::StageHolds : OtherEndTried::NoneFeasible;
    }
    std::vector<const OptimizationCandidate*> ranked;
    for (const OptimizationCandidate& c : candidates) ranked.push_back(&c);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto* a, const auto* b) { return candidateRankOrder(*a, *b); });
    for (const OptimizationCandidate* c : ranked) {
        const SweepPair design{c->valveType, c->valveSubtype};
        if (std::find(tried.designsSwept.begin(), tried.designsSwept.end(), design) == tried.designsSwept.end())
            tried.designsSwept.push_back(design);
    }
    return tried;
}

//! Where `candidates` (one end's designs, none feasible) hold none of the alternative designs, the
//! advice naming their valve types to select for the next run.
std::optional<Advice> alternativesNotSwept(std::span<const OptimizationCandidate> candidates) {
    const bool anySwept = std::any_of(candidates.begin(), candidates.end(), [](const OptimizationCandidate& c) {
        return std::any_of(kAlternativeDesigns.begin(), kAlternativeDesigns.end(),
                           [&c](const SweepPair& p) { return p.valveType == c.valveType; });
    });
    if (anySwept) return std::nullopt;
    Advice a{.kind = AdviceKind::ValveTypesNotSwept, .lever = AdviceLever::ValveTypesAdded};
    for (const SweepPair& p : kAlternativeDesigns) a.valveTypes.push_back(p.valveType);
    return a;
}

//! Where every plate of `candidates` weighs more than the mass window of its own plate allows (0.6 to
//! 1.4 times the stage's plate, or the plate its seat gives), the sweep held them all at the mass range's
//! minimum: a plate of that mass is not the plate the seat carries. The advice names the window's lower
//! end, in whole grams, as the minimum to type.
std::optional<Advice> platesAboveMassWindow(std::span<const OptimizationCandidate> candidates,
                                            const model::CompressorParams& stage) {
    const auto plate = std::find_if(candidates.begin(), candidates.end(),
                                    [](const OptimizationCandidate& c) { return c.valveType == ValveType::Plate; });
    if (plate == candidates.end()) return std::nullopt;
    const std::optional<AxisBounds> bounds = plateMassWindow(*plate, stage);
    if (!bounds) return std::nullopt;
    const AxisBounds window = *bounds;
    // The masses are the run's own (the card prints them at 0.1 g): above the window by more than that.
    const bool allAbove = std::all_of(candidates.begin(), candidates.end(), [&](const OptimizationCandidate& c) {
        return c.valveType != ValveType::Plate || c.ringMassG > window.hi + 0.05;
    });
    if (!allAbove) return std::nullopt;
    return Advice{.kind = AdviceKind::PlatesAboveMassWindow,
                  .lever = AdviceLever::MassMinimum,
                  .massLimitG = std::max(1.0, std::floor(window.lo)),
                  .massSweptG = plate->ringMassG,
                  .massWindowG = {window.lo, window.hi}};
}


//! How far a figure lies from passing: below zero where it passes, else the share of its limit it lies beyond;
//! none where it has no value or limit.
std::optional<double> shareBeyondLimit(const ShownQuantity& q) {
    if (!q.value) return std::nullopt;
    if (q.risk != Risk::Fail) return -1.0;
    if (!q.limit || *q.limit == 0.0) return std::nullopt;
    return std::abs(*q.value - *q.limit) / std::abs(*q.limit);
}

//! The figure `tag` best over the designs of `end` among `designs` (judged in `stage`): one that passes, else
//! the one nearest its limit; the earliest of equal ones. None where no design carries it.
std::optional<ShownQuantity> bestFigureAt(analysis::QuantityTag tag, ValveEnd end,
                                          std::span<const OptimizationCandidate> designs,
                                          const model::CompressorParams& stage) {
    std::optional<ShownQuantity> best;
    double bestShare = std::numeric_limits<double>::infinity();
    for (const OptimizationCandidate& c : designs) {
        if (c.valveEnd != end) continue;
        ShownQuantity q = analysis::candidateQuantity(tag, c, stage);
        const std::optional<double> share = shareBeyondLimit(q);
        if (share && *share < bestShare) {
            bestShare = *share;
            best = std::move(q);
        }
    }
    return best;
}

std::int64_t countAt(ValveEnd end, std::span<const OptimizationCandidate> designs, bool feasibleOnly) {
    return std::count_if(designs.begin(), designs.end(), [&](const OptimizationCandidate& c) {
        return c.valveEnd == end && (feasibleOnly ? c.isFeasible : !std::isnan(c.score));
    });
}

//! Where a design stands in the feasibility's order: the position of the check that blocks it, past the last
//! where it is feasible.
std::size_t reach(const OptimizationCandidate& c) {
    const std::span<const FeasibilityCheck> order = feasibilityChecks();
    if (c.isFeasible) return order.size();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), c.blockingCheck) - order.begin());
}

//! How far the designs of `end` among `designs` get with `check`: how many reach it (pass every check before
//! it) and how many pass it too.
struct CheckReach {
    std::int64_t reaching = 0;
    std::int64_t through = 0;
};
CheckReach reachOf(FeasibilityCheck check, ValveEnd end, std::span<const OptimizationCandidate> designs) {
    const std::span<const FeasibilityCheck> order = feasibilityChecks();
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), check) - order.begin());
    CheckReach r;
    for (const OptimizationCandidate& c : designs) {
        if (c.valveEnd != end) continue;
        r.reaching += reach(c) >= at ? 1 : 0;
        r.through += reach(c) > at ? 1 : 0;
    }
    return r;
}

//! The figure of `check` nearest its limit over the designs of `end` among `designs` that it blocks, read
//! where it failed (`lag`: the lag the advice names, at the valves it names); none where it blocks none.
std::optional<ShownQuantity> checkFigureAt(FeasibilityCheck check, std::optional<analysis::QuantityTag> lag,
                                           ValveEnd end, std::span<const OptimizationCandidate> designs,
                                           const model::CompressorParams& stage) {
    return failingNearestLimit(designs, [&](const OptimizationCandidate& c) -> std::optional<ShownQuantity> {
        if (c.valveEnd != end || c.blockingCheck != check) return std::nullopt;
        if (lag) return analysis::candidateQuantity(*lag, c, stage);
        return blockingFigure(c, stage);
    });
}

//! The nearest design of `end` among `designs` (rank order), as the fields that tell designs apart, and the
//! figure of the check that blocks it; none where the end has no design.
struct NearestDesign {
    ValveType type{};
    model::ValveSubtype subtype{};
    double liftInch = 0.0;
    double springKNm = 0.0;
    double massG = 0.0;
    double preloadN = 0.0;
    double bChMm = 0.0;
    FeasibilityCheck blocking = FeasibilityCheck::None;
    bool operator==(const NearestDesign&) const = default;
};
std::pair<std::optional<NearestDesign>, std::optional<ShownQuantity>> nearestAt(
    ValveEnd end, std::span<const OptimizationCandidate> designs, const model::CompressorParams& stage) {
    const OptimizationCandidate* nearest = nullptr;
    for (const OptimizationCandidate& c : designs)
        if (c.valveEnd == end && (nearest == nullptr || candidateRankOrder(c, *nearest))) nearest = &c;
    if (nearest == nullptr) return {};
    const OptimizationCandidate& c = *nearest;
    return {NearestDesign{c.valveType, c.valveSubtype, c.liftInch, c.springKNm, c.ringMassG, c.preloadN, c.bChMm,
                          c.blockingCheck},
            blockingFigure(c, stage)};
}

//! `a`'s value of its range bound set to `value` (and, for the lift range's window, its maximum to `maxValue`).
void setRangeBoundValue(Advice& a, double value, double maxValue) {
    switch (a.lever) {
        case AdviceLever::LiftMinimum:
        case AdviceLever::LiftRangeRaised: a.liftLimitMm = value; break;
        case AdviceLever::LiftRange:
            a.liftLimitMm = value;
            a.liftMaxMm = maxValue;
            break;
        case AdviceLever::MassMinimum:
        case AdviceLever::MassMaximum: a.massLimitG = value; break;
        case AdviceLever::SpringMinimum:
        case AdviceLever::SpringMaximum: a.springLimitNmm = value; break;
        case AdviceLever::PreloadMinimum:
        case AdviceLever::PreloadMaximum: a.preloadLimitN = value; break;
        default: break;
    }
}

//! Whether the other end (`other`) of a run with its own lift set keeps what the run beside it had: where
//! that end had a feasible design, its best there is feasible and the one the lifted stage holds.
bool keepsOtherEndAtLift(ValveEnd other, bool otherFeasible, const LeverRun& run) {
    if (!otherFeasible) return true;
    std::vector<OptimizationCandidate> ofOther;
    for (const OptimizationCandidate& c : run.candidates)
        if (c.valveEnd == other) ofOther.push_back(c);
    const std::optional<OptimizationCandidate> best = endOptimum(ofOther);
    return best && best->isFeasible && !otherEndNotApplied(ofOther, run.stage);
}

//! What each run with a lever applied gave at `end`, for an advice on `check` naming `figures` (its first is
//! weighed): whether it passes there, and whether the figure lies nearer its limit (a figure none of the
//! designs carries: more designs scored); either counts only where the other end keeps a feasible design
//! wherever the run's own other end (`otherEnd`) had one. A run held to its check (heldToItsCheck) weighs the
//! check's own figure where it failed, and backs its lever (`backs`) as adviseEnd says, a run at a range bound
//! where it changed this end's nearest design or its figure; a run at this end's own lift, which its designs do
//! not keep, is left out.
struct LeversWeighed {
    std::vector<LeverTried> tried{};
    //! per run tried: a run held to its check, or at a range bound, that backs its lever
    std::vector<bool> backs{};
    std::optional<std::size_t> nearerWithValves{};  //!< the smallest valve count that brings the figure nearer
    std::optional<std::size_t> passing{};           //!< the first run at which this end passes
};
//! Whether the run with a lever applied (`applied`, its figure and the run's in `t`) brought `end`'s designs on
//! at `check`: more of them through it, or as many with its figure nearer its limit and no fewer reaching it.
//! Ground lost elsewhere is no progress.
bool advancesCheck(FeasibilityCheck check, ValveEnd end, std::span<const OptimizationCandidate> candidates,
                   std::span<const OptimizationCandidate> applied, const LeverTried& t) {
    const CheckReach was = reachOf(check, end, candidates);
    const CheckReach now = reachOf(check, end, applied);
    const std::optional<double> nowShare = t.figure ? shareBeyondLimit(*t.figure) : std::nullopt;
    const std::optional<double> wasShare = t.was ? shareBeyondLimit(*t.was) : std::nullopt;
    const bool nearer = nowShare && (!wasShare || *nowShare < *wasShare - 1e-9);
    return now.through > was.through || (now.through == was.through && now.reaching >= was.reaching && nearer);
}

//! Whether `run` applies a lever held to the check it is named for (advancesCheck): the other end's lift, the
//! lift range's window, the poppets per valve, valve types added or the other end's design.
bool heldToItsCheck(const AppliedLever& lever) {
    return lever.liftAt || lever.bound == AdviceLever::LiftRange || lever.poppets > 0 ||
           !lever.valveTypesAdded.empty() || lever.otherEndDesign;
}

LeversWeighed weighLeverRuns(ValveEnd end, FeasibilityCheck check, std::span<const analysis::ShownQuantity> figures,
                             std::span<const OptimizationCandidate> candidates,
                             std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage,
                             std::span<const LeverRun> runs) {
    LeversWeighed weighed;
    const ValveEnd other = end == ValveEnd::Suction ? ValveEnd::Discharge : ValveEnd::Suction;
    const bool otherFeasible = countAt(other, otherEnd, true) > 0;
    // The lag the advice names is read at the valves it names; other checks where each design failed them.
    std::optional<analysis::QuantityTag> lag;
    if (check == FeasibilityCheck::ValveTiming && !figures.empty()) lag = figures.front().tag;
    for (const LeverRun& run : runs) {
        const AppliedLever& applied = run.applied;
        if (applied.liftAt == end) continue;
        LeverTried t{.applied = applied,
                     .suctionValves = run.stage.totalSuctionValves(),
                     .dischargeValves = run.stage.totalDischargeValves()};
        bool backs = false;
        if (heldToItsCheck(applied)) {
            // Held to the check it is named for: a design it adds that an earlier check blocks is no progress on
            // that check, and a lift, a window or a design applied that undoes the other end's is none either.
            if (applied.changesSweep && applied.seatsFit) {
                t.feasibleDesigns = countAt(end, run.candidates, true);
                t.figure = checkFigureAt(check, lag, end, run.candidates, run.stage);
                t.was = checkFigureAt(check, lag, end, candidates, stage);
                const bool keepsOtherEnd =
                    applied.liftAt || applied.otherEndDesign
                        ? keepsOtherEndAtLift(other, otherFeasible || applied.otherEndDesign, run)
                        : !otherFeasible || countAt(other, run.candidates, true) > 0;
                backs = keepsOtherEnd &&
                        (t.feasibleDesigns > 0 || advancesCheck(check, end, candidates, run.candidates, t));
                if (keepsOtherEnd && t.feasibleDesigns > 0 && !weighed.passing) weighed.passing = weighed.tried.size();
            }
        } else if (applied.bound != AdviceLever::None) {
            // A bound backs itself where its run changed the nearest design of this end or of the other (whose
            // design this end's designs are judged with), or its figure, or the figure named at its best.
            if (applied.changesSweep) {
                t.feasibleDesigns = countAt(end, run.candidates, true);
                t.figure = nearestAt(end, run.candidates, run.stage).second;
                t.was = nearestAt(end, candidates, stage).second;
                const auto bestNamed = [&](std::span<const OptimizationCandidate> designs) {
                    return figures.empty() ? std::nullopt : bestFigureAt(figures.front().tag, end, designs, stage);
                };
                backs = t.feasibleDesigns > 0 ||
                        nearestAt(end, run.candidates, run.stage) != nearestAt(end, candidates, stage) ||
                        nearestAt(other, run.candidates, run.stage) != nearestAt(other, otherEnd, stage) ||
                        bestNamed(run.candidates) != bestNamed(candidates);
                if (t.feasibleDesigns > 0 && !weighed.passing) weighed.passing = weighed.tried.size();
            }
        } else if (applied.seatsFit) {
            // More valves or more rings per valve: the figure named at its best over this end's designs.
            t.feasibleDesigns = countAt(end, run.candidates, true);
            bool nearer = false;
            if (!figures.empty()) {
                t.figure = bestFigureAt(figures.front().tag, end, run.candidates, run.stage);
                t.was = bestFigureAt(figures.front().tag, end, candidates, stage);
                const std::optional<double> now = t.figure ? shareBeyondLimit(*t.figure) : std::nullopt;
                const std::optional<double> before = t.was ? shareBeyondLimit(*t.was) : std::nullopt;
                nearer = now && (!before || *now < *before - 1e-9);
            } else {
                nearer = countAt(end, run.candidates, false) > countAt(end, candidates, false);
            }
            const bool keepsOtherEnd = !otherFeasible || countAt(other, run.candidates, true) > 0;
            if (keepsOtherEnd && t.feasibleDesigns > 0 && !weighed.passing) weighed.passing = weighed.tried.size();
            if (keepsOtherEnd && applied.rings == 0 && (t.feasibleDesigns > 0 || nearer) && !weighed.nearerWithValves)
                weighed.nearerWithValves = weighed.tried.size();
        }
        weighed.tried.push_back(std::move(t));
        weighed.backs.push_back(backs);
    }
    return weighed;
}

//! The lever that `run` (a run at which an end passes) applies.
void nameLeverOf(Advice& a, const LeverTried& run) {
    const AppliedLever& applied = run.applied;
    a.noLeverMoves = false;
    a.tried.reset();
    a.leverRun = run;
    if (applied.bound != AdviceLever::None) {
        a.lever = applied.bound;
        setRangeBoundValue(a, applied.boundValue, applied.boundMaxValue);
        return;
    }
    if (applied.liftAt) {
        a.lever = *applied.liftAt == ValveEnd::Suction ? AdviceLever::SuctionLift : AdviceLever::DischargeLift;
        a.liftLimitMm = applied.liftMm;
        return;
    }
    if (applied.poppets > 0) {
        a.lever = AdviceLever::PoppetsPerValve;
        a.poppetsPerValve = applied.poppets;
        return;
    }
    if (!applied.valveTypesAdded.empty()) {
        a.lever = AdviceLever::ValveTypesAdded;
        a.valveTypes = applied.valveTypesAdded;
        return;
    }
    if (applied.otherEndDesign) {
        a.lever = AdviceLever::OtherEndDesign;
        a.design = applied.otherEndDesign;
        return;
    }
    a.lever = applied.rings > 0 ? AdviceLever::RingsPerValve : AdviceLever::ValveCount;
    if (applied.rings > 0) a.ringsPerValve = applied.rings;
}

//! `a`, which names the other end's lift, held to the run with that lift applied: kept with that run where
//! it backs the lift, else the check stated as one no lever moves (its figure nearest its limit over this
//! end's designs it blocks), for holdToLeverRuns to hold to the runs.
void holdLiftToItsRun(Advice& a, const LeversWeighed& weighed) {
    const ValveEnd liftAt = a.lever == AdviceLever::SuctionLift ? ValveEnd::Suction : ValveEnd::Discharge;
    for (std::size_t i = 0; i < weighed.tried.size(); ++i) {
        const LeverTried& t = weighed.tried[i];
        if (t.applied.liftAt != liftAt || !a.liftLimitMm || std::abs(t.applied.liftMm - *a.liftLimitMm) > 1e-9)
            continue;
        if (weighed.backs[i]) {
            a.leverRun = t;
            return;
        }
        if (t.was) a.figures = {*t.was};
    }
    // The check as the nearest design's: its figure against its limit, no lift named.
    a.kind = AdviceKind::NearestDesignCheck;
    a.lever = AdviceLever::None;
    a.liftLimitMm.reset();
    a.design.reset();
    a.noLeverMoves = true;
}

//! `a` held to the runs with a lever applied: the valves named only with the run at more valves that shows
//! them moving its figure, else stated as a check no lever moves with the runs behind it (none made: the
//! advice claims nothing of the valves); the other end's lift only where its run backs it (holdLiftToItsRun);
//! a statement that no lever moves its checks turned into the lever of a run at which this end passes.
void holdToLeverRuns(Advice& a, ValveEnd end, std::span<const OptimizationCandidate> candidates,
                     std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage,
                     std::span<const LeverRun> runs) {
    const bool namesValves = a.lever == AdviceLever::ValveCount;
    const bool namesLift = a.lever == AdviceLever::SuctionLift || a.lever == AdviceLever::DischargeLift;
    const bool namesPoppets = a.lever == AdviceLever::PoppetsPerValve;
    // The plates' own mass window is no figure's lever: it keeps the sweep to plates their seat carries.
    const bool namesBound = isRangeBound(a.lever) && a.kind != AdviceKind::PlatesAboveMassWindow;
    if (!namesValves && !namesLift && !namesPoppets && !namesBound && !a.noLeverMoves) return;
    if (runs.empty()) {
        if (namesValves) {
            a.lever = AdviceLever::None;
            a.writtenAdviceOnly = true;
        }
        return;
    }
    const FeasibilityCheck check = a.checks.empty() ? FeasibilityCheck::None : a.checks.front();
    LeversWeighed weighed = weighLeverRuns(end, check, a.figures, candidates, otherEnd, stage, runs);
    if (namesLift) {
        holdLiftToItsRun(a, weighed);
        if (a.leverRun) return;
    }
    if (namesPoppets) {
        // Named with the run at that count where it brought this end on; else the check stands as one no lever
        // moves, with the runs behind it.
        const auto run = std::find_if(weighed.tried.begin(), weighed.tried.end(),
                                      [&](const LeverTried& t) { return t.applied.poppets == a.poppetsPerValve; });
        if (run != weighed.tried.end() && weighed.backs[static_cast<std::size_t>(run - weighed.tried.begin())]) {
            a.leverRun = *run;
            return;
        }
        a.lever = AdviceLever::None;
        a.poppetsPerValve.reset();
        a.noLeverMoves = true;
        // More valves widen the flow area as more poppets do.
        if (weighed.nearerWithValves) {
            nameLeverOf(a, weighed.tried[*weighed.nearerWithValves]);
            return;
        }
    }
    if (namesBound) {
        const std::optional<RangeBoundNamed> bound = rangeBoundOf(a);
        // Both ends' windows are run as one, from the lower of their lowest lifts to the higher of their highest.
        const auto ofBound = [&](const LeverTried& t) {
            if (!bound || t.applied.bound != a.lever) return false;
            if (a.lever == AdviceLever::LiftRange)
                return t.applied.boundValue <= bound->value + 1e-9 &&
                       t.applied.boundMaxValue >= bound->maxValue - 1e-9;
            return std::abs(t.applied.boundValue - bound->value) < 1e-9;
        };
        const auto run = std::find_if(weighed.tried.begin(), weighed.tried.end(), ofBound);
        // A bound no run was made for stands as the run's designs show it.
        if (run == weighed.tried.end()) return;
        if (weighed.backs[static_cast<std::size_t>(run - weighed.tried.begin())]) {
            setRangeBoundValue(a, run->applied.boundValue, run->applied.boundMaxValue);
            return;
        }
        if (a.lever == AdviceLever::LiftRange) {
            // The window named for the other end's strike or a late closing: the check as the nearest design's,
            // its figure nearest its limit over the designs it blocks, no window named.
            if (run->was) a.figures = {*run->was};
            a.kind = AdviceKind::NearestDesignCheck;
            a.design.reset();
        }
        a.liftLimitMm.reset();
        a.liftMaxMm.reset();
        a.massLimitG.reset();
        a.springLimitNmm.reset();
        a.preloadLimitN.reset();
        a.lever = AdviceLever::None;
        a.noLeverMoves = true;
    }
    const std::optional<std::size_t> backing =
        namesValves && weighed.nearerWithValves ? weighed.nearerWithValves : weighed.passing;
    if (backing) {
        nameLeverOf(a, weighed.tried[*backing]);
        return;
    }
    if (namesValves) {
        a.lever = AdviceLever::None;
        a.noLeverMoves = true;
    }
    if (!a.tried) a.tried = LeversTried{};
    a.tried->runs = std::move(weighed.tried);
}

//! `a`, the other end's design to apply or the valve types to add, which come before the statements of
//! `advice` that no lever moves their checks, held to the run with it applied (one of `runs`): kept with that
//! run where it brought this end's designs on at the first statement's check, none where it did not. Where no
//! such run was made it stands as the run's designs show it: the runs beside the run then make it.
std::optional<Advice> heldToItsRun(Advice a, std::span<const Advice> advice, ValveEnd end,
                                   std::span<const OptimizationCandidate> candidates,
                                   std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage,
                                   std::span<const LeverRun> runs) {
    const auto statement =
        std::find_if(advice.begin(), advice.end(), [](const Advice& s) { return s.noLeverMoves && !s.checks.empty(); });
    const FeasibilityCheck check = statement == advice.end() ? FeasibilityCheck::None : statement->checks.front();
    const std::span<const ShownQuantity> figures =
        statement == advice.end() ? std::span<const ShownQuantity>{} : std::span(statement->figures);
    const LeversWeighed weighed = weighLeverRuns(end, check, figures, candidates, otherEnd, stage, runs);
    for (std::size_t i = 0; i < weighed.tried.size(); ++i) {
        const LeverTried& t = weighed.tried[i];
        const bool ofLever = a.lever == AdviceLever::OtherEndDesign ? t.applied.otherEndDesign.has_value()
                                                                      : t.applied.valveTypesAdded == a.valveTypes;
        if (!ofLever) continue;
        if (!weighed.backs[i]) return std::nullopt;
        if (check != FeasibilityCheck::None) a.checks = {check};
        a.leverRun = t;
        return a;
    }
    return a;
}

}  // namespace

bool judgedAtBothEnds(FeasibilityCheck check) {
    switch (check) {
        case FeasibilityCheck::ImpactVelocity:
        case FeasibilityCheck::HertzPressure:
        case FeasibilityCheck::ImpactPv:
        case FeasibilityCheck::SeatLife:
        case FeasibilityCheck::SpringFatigue:
        case FeasibilityCheck::SpringLife:
        case FeasibilityCheck::SeatForceBalance:
        case FeasibilityCheck::ValvesOpen: return true;
        default: return false;
    }
}

std::optional<ShownQuantity> blockingFigure(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    if (c.blockingCheck == FeasibilityCheck::ValveTiming) return worstLagAt(c, c.valveEnd, stage);
    if (c.failingFigure) return analysis::candidateQuantity(c.failingFigure->tag, c, stage);
    const auto row = std::find_if(std::begin(kCheckFigures), std::end(kCheckFigures),
                                  [&](const CheckFigure& f) { return f.check == c.blockingCheck; });
    if (row == std::end(kCheckFigures)) return std::nullopt;
    // The sliding wear fails on its PV product or on its life: the figure named is the one that fails.
    if (c.blockingCheck == FeasibilityCheck::SlidingWear) {
        ShownQuantity pv = analysis::candidateQuantity(QuantityId::PvProduct, c, stage);
        if (pv.value && pv.risk == Risk::Fail) return pv;
    }
    ShownQuantity q = analysis::candidateQuantity(row->figure, c, stage);
    if (!q.value) return std::nullopt;
    return q;
}

std::vector<Advice> adviseEnd(std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage,
                              std::span<const OptimizationCandidate> otherEnd,
                              std::span<const LeverRun> leverRuns) {
    std::vector<Advice> advice = ownAdvice(candidates, stage, otherEnd);
    // Plates held at a mass their seat cannot carry say nothing of the plate: the mass first.
    if (std::optional<Advice> mass = platesAboveMassWindow(candidates, stage))
        advice.insert(advice.begin(), std::move(*mass));
    // The valves are a lever only where a run at more valves showed it.
    if (!candidates.empty())
        for (Advice& a : advice)
            holdToLeverRuns(a, candidates.front().valveEnd, candidates, otherEnd, stage, leverRuns);
    // A statement that no lever moves its checks says what it was held against; it is made only once
    // the other end's design was tried with it: applied in the next run, or in a run beside this one.
    const ValveEnd end = candidates.empty() ? ValveEnd::Suction : candidates.front().valveEnd;
    const std::optional<Advice> notApplied = otherEndNotApplied(otherEnd, stage);
    const std::optional<Advice> apply =
        notApplied ? heldToItsRun(*notApplied, advice, end, candidates, otherEnd, stage, leverRuns) : std::nullopt;
    const bool appliedInARun = notApplied && !apply;
    const bool otherEndNamesLever = !apply && !otherEnd.empty() && [&] {
        const std::optional<OptimizationCandidate> other = endOptimum(otherEnd);
        if (other && other->isFeasible) return false;
        std::vector<Advice> own = ownAdvice(otherEnd, stage, candidates);
        for (Advice& a : own)
            holdToLeverRuns(a, otherEnd.front().valveEnd, otherEnd, candidates, stage, leverRuns);
        return platesAboveMassWindow(otherEnd, stage).has_value() ||
               std::any_of(own.begin(), own.end(), [](const Advice& a) { return a.lever != AdviceLever::None; });
    }();
    for (Advice& a : advice) {
        if (!a.noLeverMoves) continue;
        if (apply) {
            a.noLeverMoves = false;
            a.waitsForOtherEndDesign = true;
            a.tried.reset();
            continue;
        }
        if (otherEndNamesLever) {
            a.noLeverMoves = false;
            a.lever = AdviceLever::OtherEndFirst;
            a.tried.reset();
            continue;
        }
        LeversTried tried = leversTried(candidates, otherEnd, stage, appliedInARun);
        if (a.tried) {
            tried.ringCounts = a.tried->ringCounts;
            tried.runs = a.tried->runs;
        }
        a.tried = std::move(tried);
    }
    const bool namesLever = std::any_of(advice.begin(), advice.end(), [](const Advice& a) {
        return a.lever != AdviceLever::None && a.lever != AdviceLever::OtherEndFirst;
    });
    const bool waits = std::any_of(advice.begin(), advice.end(), [](const Advice& a) {
        return a.waitsForOtherEndDesign || a.lever == AdviceLever::OtherEndFirst;
    });
    if (namesLever || advice.empty()) return advice;
    // Nothing here names a lever. Before it is said that nothing moves a check, the valve types the
    // optimizer offers beside a ring are swept too where this end swept none of them (a ring whose φ
    // and durable lift exclude each other is not the only valve for the stage), and before that the
    // other end's design, where the stage does not hold it yet, is applied and the run repeated. Where
    // the other end's advice comes first, that is all this end says.
    if (waits && !apply) return advice;
    // The valve types come after the other end's design: whether a field of the designs swept moves
    // these checks is known only once the stage holds it.
    if (apply) {
        advice.insert(advice.begin(), *apply);
        return advice;
    }
    if (std::optional<Advice> add = alternativesNotSwept(candidates))
        if (std::optional<Advice> held = heldToItsRun(std::move(*add), advice, end, candidates, otherEnd, stage, leverRuns))
            advice.insert(advice.begin(), std::move(*held));
    return advice;
}

std::optional<RangeBoundNamed> rangeBoundOf(const Advice& a) {
    const auto named = [&a](const std::optional<double>& value) -> std::optional<RangeBoundNamed> {
        if (!value) return std::nullopt;
        return RangeBoundNamed{a.lever, *value};
    };
    switch (a.lever) {
        case AdviceLever::LiftMinimum:
        case AdviceLever::LiftRangeRaised: return named(a.liftLimitMm);
        case AdviceLever::LiftRange:
            if (!a.liftLimitMm || !a.liftMaxMm) return std::nullopt;
            return RangeBoundNamed{a.lever, *a.liftLimitMm, *a.liftMaxMm};
        case AdviceLever::MassMinimum:
        case AdviceLever::MassMaximum: return named(a.massLimitG);
        case AdviceLever::SpringMinimum:
        case AdviceLever::SpringMaximum: return named(a.springLimitNmm);
        case AdviceLever::PreloadMinimum:
        case AdviceLever::PreloadMaximum: return named(a.preloadLimitN);
        default: return std::nullopt;
    }
}

namespace {

//! The advice, held to `leverRuns` (none: before any run beside the run backs it), on each end of `run` (a whole
//! run's candidates) without a feasible design (an end with one is given none), with one lift range window for
//! both.
std::vector<Advice> adviceBeforeLeverRuns(std::span<const OptimizationCandidate> run,
                                          const model::CompressorParams& stage, std::span<const LeverRun> leverRuns) {
    std::array<std::vector<OptimizationCandidate>, 2> ends;
    for (const OptimizationCandidate& c : run) ends[c.valveEnd == ValveEnd::Suction ? 0 : 1].push_back(c);
    std::array<std::vector<Advice>, 2> advice;
    for (std::size_t i = 0; i < ends.size(); ++i)
        if (countAt(i == 0 ? ValveEnd::Suction : ValveEnd::Discharge, ends[i], true) == 0)
            advice[i] = adviseEnd(ends[i], stage, ends[1 - i], leverRuns);
    oneLiftRangeWindow(advice[0], advice[1]);
    advice[0].insert(advice[0].end(), std::make_move_iterator(advice[1].begin()),
                     std::make_move_iterator(advice[1].end()));
    return std::move(advice[0]);
}

//! Each of `named` once, in the order first named.
template <typename T>
std::vector<T> eachOnce(std::vector<T> named) {
    std::vector<T> once;
    for (T& t : named)
        if (std::find(once.begin(), once.end(), t) == once.end()) once.push_back(std::move(t));
    return once;
}

}  // namespace

LeversNamed leversNamed(std::span<const OptimizationCandidate> run, const model::CompressorParams& stage,
                        std::span<const LeverRun> leverRuns) {
    LeversNamed named;
    for (const Advice& a : adviceBeforeLeverRuns(run, stage, leverRuns)) {
        // Named with a run already.
        if (a.leverRun) continue;
        if ((a.lever == AdviceLever::SuctionLift || a.lever == AdviceLever::DischargeLift) && a.liftLimitMm)
            named.lifts.push_back({a.lever == AdviceLever::SuctionLift ? ValveEnd::Suction : ValveEnd::Discharge,
                                   *a.liftLimitMm});
        if (std::optional<RangeBoundNamed> bound = rangeBoundOf(a)) named.bounds.push_back(*bound);
        if (a.lever == AdviceLever::PoppetsPerValve && a.poppetsPerValve) named.poppets.push_back(*a.poppetsPerValve);
        if (a.lever == AdviceLever::ValveTypesAdded && named.valveTypes.empty()) named.valveTypes = a.valveTypes;
        named.otherEndDesign = named.otherEndDesign || a.lever == AdviceLever::OtherEndDesign;
    }
    named.lifts = eachOnce(std::move(named.lifts));
    named.bounds = eachOnce(std::move(named.bounds));
    named.poppets = eachOnce(std::move(named.poppets));
    return named;
}

void oneLiftRangeWindow(std::vector<Advice>& suction, std::vector<Advice>& discharge) {
    const auto window = [](std::vector<Advice>& advice) {
        const auto it = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return a.lever == AdviceLever::LiftRange && a.liftLimitMm && a.liftMaxMm;
        });
        return it == advice.end() ? nullptr : &*it;
    };
    Advice* a = window(suction);
    Advice* b = window(discharge);
    if (a == nullptr || b == nullptr) return;
    const double fromMm = std::min(*a->liftLimitMm, *b->liftLimitMm);
    const double toMm = std::max(*a->liftMaxMm, *b->liftMaxMm);
    for (Advice* named : {a, b}) {
        named->liftLimitMm = fromMm;
        named->liftMaxMm = toMm;
    }
}

}  // namespace hlm::optimizer
