#include "core/optimizer/AppliedDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>

#include "core/analysis/PoppetSeatAngle.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/optimizer/SweepRefinement.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using model::OptimizationCandidate;
using model::ValveEnd;

namespace {

// Poppets whose subtype seats at 45° are swept over the seat angle instead of the channel width.
bool sweepsSeatAngle(model::ValveType type, model::ValveSubtype subtype) {
    const bool poppetFamily = type == model::ValveType::Poppet || type == model::ValveType::MushroomDisc;
    const bool angledSeat = subtype == model::ValveSubtype::Conical || subtype == model::ValveSubtype::Spherical ||
                            subtype == model::ValveSubtype::GuidedStem || subtype == model::ValveSubtype::DoubleBeat;
    return poppetFamily && angledSeat;
}


template <class Ptr>
struct Picked {
    Ptr suction = nullptr;
    Ptr discharge = nullptr;
    Ptr first = nullptr;  //!< the pool's first candidate
};

template <class Ptr>
Picked<Ptr> pickFrom(std::span<const Ptr> all) {
    std::vector<Ptr> pool;
    // The designs the run evaluated as the stage Apply writes are that stage's pick.
    for (Ptr c : all)
        if (c->isAppliedDesign) pool.push_back(c);
    if (pool.empty()) pool.assign(all.begin(), all.end());
    // Feasible designs only, when there are any.
    if (std::any_of(pool.begin(), pool.end(), [](Ptr c) { return c->isFeasible; }))
        std::erase_if(pool, [](Ptr c) { return !c->isFeasible; });
    Picked<Ptr> pick;
    if (pool.empty()) return pick;
    pick.first = pool.front();
    const auto best = [&pool](auto accept) {
        Ptr found = nullptr;
        for (Ptr c : pool)
            if (accept(*c) && (found == nullptr || candidateRankOrder(*c, *found))) found = c;
        return found;
    };
    pick.suction = best([](const OptimizationCandidate& c) { return c.valveEnd == ValveEnd::Suction; });
    pick.discharge = best([&pick](const OptimizationCandidate& c) {
        if (c.valveEnd != ValveEnd::Discharge) return false;
        // One stage has one valve design: the discharge lift must come from the same one.
        return pick.suction == nullptr ||
               (c.valveType == pick.suction->valveType && c.valveSubtype == pick.suction->valveSubtype);
    });
    return pick;
}

//! One end of the stage Apply writes: `design`'s element, spring, preload, material and swept
//! geometry, the lift `liftInch` at this end and `otherLiftInch` at the other, evaluated and rated.
OptimizationCandidate appliedEnd(const OptimizationCandidate& design, double liftInch, double otherLiftInch,
                                 bool suctionEnd, const OptimizerRequest& request,
                                 const SharedEvaluationInputs& stageInputs, RunMonitor& monitor) {
    const SweepRequest sweep = sweepRequestFor(request, {design.valveType, design.valveSubtype}, suctionEnd);
    const SweepAxes axes = sweepAxes(sweep);
    // Judged in the element material Apply writes for the design.
    SharedEvaluationInputs in =
        withElementMaterial(sweepSharedInputs(sweep, axes, stageInputs), design.recommendedMaterial);
    (suctionEnd ? in.params.liftDisInch : in.params.liftInch) = otherLiftInch;
    DesignPoint point{.liftM = liftInch * util::kMetresPerInch,
                      .spring = design.springKNm * 1000.0,
                      .mass = design.ringMassG,
                      .preloadN = design.preloadN,
                      .fifth = candidateFifthVariable(design, axes)};
    if (in.isCantilever) {
        // A strip's axes are its thickness and length: the strip Apply works back from the
        // stiffness and mass the candidate reports.
        if (const std::optional<physics::StripGeometry> strip = candidateStrip(design, in.params)) {
            point.spring = strip->thicknessM;
            point.mass = strip->lengthM;
        }
    }
    OptimizationCandidate c = evaluateDesignPoint(point, in);
    monitor.countEvaluations(1);
    // Rated as a sweep rates its best designs (strips are not rated).
    if (!in.isCantilever && c.isFeasible) {
        std::array<double, robustnessScenarios.size()> scores{};
        tbb::parallel_for(std::size_t{0}, scores.size(),
                          [&](std::size_t k) { scores[k] = scenarioScore(c, robustnessScenarios[k], axes, in); });
        monitor.countEvaluations(static_cast<std::int64_t>(scores.size()));
        rateRobustness(c, scores);
    }
    c.isAppliedDesign = true;
    return c;
}

//! The stage's design in the optimizer's terms. No slot width: the stage keeps its own rings.
OptimizationCandidate enteredDesign(const model::CompressorParams& stage, const SweepAxes& ownAxes) {
    OptimizationCandidate design;
    design.valveType = stage.valveType;
    design.valveSubtype = stage.valveSubtype;
    const bool strip = model::family(stage.valveType) == model::ValveFamily::Cantilever;
    const physics::StripSpring element =
        strip ? stripSpring(stage.valveType, stage)
              : physics::StripSpring{.stiffnessNm = stage.springK, .massKg = stage.ringMass};
    design.springKNm = element.stiffnessNm / 1000.0;
    design.ringMassG = element.massKg * 1000.0;
    design.preloadN = stage.springPreload;
    design.bChMm = ownAxes.hasSeatAngleAxis ? stage.poppetSeatAngleDeg : 0.0;
    // Its own material: the stage as it stands, which Apply of this design leaves as it is.
    design.recommendedMaterial = stage.ringMaterial;
    return design;
}

}  // namespace

std::optional<physics::StripGeometry> candidateStrip(const OptimizationCandidate& c,
                                                     const model::CompressorParams& stage) {
    const physics::StripSpring reported{.stiffnessNm = c.springKNm * 1000.0, .massKg = c.ringMassG / 1000.0};
    return stripFor(c.valveType, stage, reported);
}

std::optional<CandidatePick> pickCandidates(std::span<const OptimizationCandidate> shown) {
    std::vector<const OptimizationCandidate*> all;
    all.reserve(shown.size());
    for (const OptimizationCandidate& c : shown) all.push_back(&c);
    const Picked<const OptimizationCandidate*> picked = pickFrom<const OptimizationCandidate*>(all);
    if (picked.first == nullptr) return std::nullopt;
    CandidatePick pick;
    if (picked.suction) pick.suction = *picked.suction;
    if (picked.discharge) pick.discharge = *picked.discharge;
    pick.primary = picked.suction ? *picked.suction : (picked.discharge ? *picked.discharge : *picked.first);
    return pick;
}

model::CompressorParams applyCandidatePick(const model::CompressorParams& stored,
                                           const model::CompressorParams& effective, const CandidatePick& pick) {
    model::CompressorParams p = stored;
    const OptimizationCandidate& b = pick.primary;
    if (pick.suction) p.liftInch = pick.suction->liftInch;
    if (pick.discharge) p.liftDisInch = pick.discharge->liftInch;
    p.springK = b.springKNm * 1000.0;
    p.ringMass = b.ringMassG / 1000.0;
    p.springPreload = b.preloadN;
    p.ringMaterial = b.recommendedMaterial;
    if (b.valveType != p.valveType || b.valveSubtype != p.valveSubtype) {
        p.valveType = b.valveType;
        p.valveSubtype = b.valveSubtype;
    }

    // The fifth design variable and the geometry the optimizer derived from the others.
    model::CompressorParams evaluated = effective;
    evaluated.valveType = b.valveType;
    evaluated.valveSubtype = b.valveSubtype;
    if (model::family(b.valveType) == model::ValveFamily::Cantilever) {
        if (const std::optional<physics::StripGeometry> strip = candidateStrip(b, evaluated)) {
            p.reedThicknessM = strip->thicknessM;
            p.reedLengthM = strip->lengthM;
        }
    } else if (sweepsSeatAngle(b.valveType, b.valveSubtype)) {
        // An angle the run kept (every grid run keeps the stage's) stays as entered, automatic included.
        if (b.bChMm != analysis::seatAngleDeg(p)) p.poppetSeatAngleDeg = b.bChMm;
    } else if (const std::optional<std::int64_t> rings = appliedRingCount(b, effective)) {
        // Only the ring count is taken; the mass came with the candidate.
        p.nRings = *rings;
        p.seatChannelWidthM = b.bChMm / 1000.0;
    }
    return p;
}

namespace {
//! The stage's own design at its own lifts: its suction end, then its discharge end.
std::vector<OptimizationCandidate> enteredAtOwnLifts(const OptimizationCandidate& design,
                                                    const OptimizerRequest& request,
                                                    const SharedEvaluationInputs& stageInputs, RunMonitor& monitor) {
    const model::CompressorParams& stage = request.project.params;
    std::vector<OptimizationCandidate> entered(2);
    tbb::parallel_invoke(
        [&] {
            entered[0] = appliedEnd(design, stage.liftM() / util::kMetresPerInch, stage.liftDisInch, true, request,
                                    stageInputs, monitor);
        },
        [&] {
            entered[1] = appliedEnd(design, stage.dischargeLiftM() / util::kMetresPerInch, stage.liftInch, false,
                                    request, stageInputs, monitor);
        });
    for (OptimizationCandidate& c : entered) c.isAppliedDesign = false;
    return entered;
}

//! The sweep of the stage's own valve design, as a run of `request` would make it.
SweepRequest ownDesignSweep(const OptimizerRequest& request) {
    const model::CompressorParams& stage = request.project.params;
    return sweepRequestFor(request, {stage.valveType, stage.valveSubtype}, true);
}
}  // namespace

std::vector<OptimizationCandidate> enteredDesignCandidates(const OptimizerRequest& request,
                                                          const SharedEvaluationInputs& stageInputs,
                                                          RunMonitor& monitor) {
    const model::CompressorParams& stage = request.project.params;
    const SweepRequest sweep = ownDesignSweep(request);
    const SweepAxes axes = sweepAxes(sweep);
    if (sweepPointCount(axes, sweep.settings.strategy, true) == 0) return {};
    const OptimizationCandidate design = enteredDesign(stage, axes);
    std::vector<OptimizationCandidate> entered = enteredAtOwnLifts(design, request, stageInputs, monitor);
    // The entered element may lie outside the swept element ranges, and a lift change alone may be
    // what it needs to pass: it is tried at each lift of the grid and at the largest lift the lift
    // durability allows (the machine's, whatever the element), to 0.01 mm, where the range holds it.
    std::vector<double> liftsM = linspace(axes.liftCount, axes.lift.lo, axes.lift.hi);
    const double durableMm = std::floor(entered[0].liftDurMaxMm * 100.0) / 100.0;
    if (durableMm > 0.0 && durableMm / 1000.0 >= axes.lift.lo && durableMm / 1000.0 <= axes.lift.hi)
        liftsM.push_back(durableMm / 1000.0);
    struct EndLift {
        bool suction = true;
        double liftInch = 0.0;
    };
    std::vector<EndLift> points;
    for (const double liftM : liftsM)
        for (const bool suction : {true, false}) points.push_back({suction, liftM / util::kMetresPerInch});
    entered.resize(2 + points.size());
    tbb::parallel_for(std::size_t{0}, points.size(), [&](std::size_t k) {
        const EndLift& at = points[k];
        entered[2 + k] = appliedEnd(design, at.liftInch, at.suction ? stage.liftDisInch : stage.liftInch, at.suction,
                                    request, stageInputs, monitor);
    });
    for (OptimizationCandidate& c : entered) c.isAppliedDesign = false;
    return entered;
}

std::optional<UnsweptEnteredDesign> unsweptEnteredDesign(const OptimizerRequest& request,
                                                         const SharedEvaluationInputs& stageInputs,
                                                         RunMonitor& monitor) {
    const SweepAxes axes = sweepAxes(ownDesignSweep(request));
    if (!axes.stageUsable || !axes.lowPressureDifference) return std::nullopt;
    std::vector<OptimizationCandidate> entered =
        enteredAtOwnLifts(enteredDesign(request.project.params, axes), request, stageInputs, monitor);
    return UnsweptEnteredDesign{.suction = std::move(entered[0]), .discharge = std::move(entered[1])};
}

bool beatsOnLossAndHealth(const OptimizationCandidate& design, const OptimizationCandidate& best,
                          const model::CompressorParams& stage) {
    using analysis::QuantityId;
    const auto figure = [&stage](QuantityId id, const OptimizationCandidate& c) {
        return analysis::candidateQuantity(id, c, stage).value;
    };
    const std::optional<double> loss = figure(QuantityId::ValveEndLoss, design);
    const std::optional<double> bestLoss = figure(QuantityId::ValveEndLoss, best);
    const std::optional<double> health = figure(QuantityId::HealthTotal, design);
    const std::optional<double> bestHealth = figure(QuantityId::HealthTotal, best);
    // A figure not computed is no ground for either claim.
    if (!loss || !bestLoss || !health || !bestHealth) return false;
    return *loss < *bestLoss && *health > *bestHealth;
}

OwnDesignRanges ownDesignRanges(const OptimizerRequest& request) {
    const model::CompressorParams& stage = request.project.params;
    const SweepRequest sweep = sweepRequestFor(request, {stage.valveType, stage.valveSubtype}, true);
    OwnDesignRanges ranges{.swept = sweepAxes(sweep), .covered = {}};
    ranges.covered = ranges.swept;
    // A run that sweeps no point of the own design lists no entered design either.
    if (sweepPointCount(ranges.swept, sweep.settings.strategy, true) == 0) return ranges;
    SweepAxes& covered = ranges.covered;
    covered.lift = covering(covering(covered.lift, stage.liftM()), stage.dischargeLiftM());
    // A strip's axes hold the entered strip already (sweepAxes); its preload is the stage's.
    if (!covered.isCantilever) {
        const OptimizationCandidate design = enteredDesign(stage, ranges.swept);
        covered.spring = covering(covered.spring, design.springKNm * 1000.0);
        covered.mass = covering(covered.mass, design.ringMassG);
        covered.preload = covering(covered.preload, design.preloadN);
    }
    return ranges;
}

void evaluateAppliedDesign(std::span<OptimizationCandidate* const> pool, const OptimizerRequest& request,
                           const SharedEvaluationInputs& stageInputs, RunMonitor& monitor) {
    const Picked<OptimizationCandidate*> pick = pickFrom<OptimizationCandidate*>(pool);
    if (pick.suction == nullptr || pick.discharge == nullptr || !pick.suction->isFeasible ||
        !pick.discharge->isFeasible)
        return;
    // The stage takes the suction optimum's design at both ends and each optimum's lift.
    const OptimizationCandidate& design = *pick.suction;
    const double sucLift = pick.suction->liftInch;
    const double disLift = pick.discharge->liftInch;
    OptimizationCandidate suction;
    OptimizationCandidate discharge;
    tbb::parallel_invoke(
        [&] { suction = appliedEnd(design, sucLift, disLift, true, request, stageInputs, monitor); },
        [&] { discharge = appliedEnd(design, disLift, sucLift, false, request, stageInputs, monitor); });
    AppliedPair applied = appliedPair(*pick.suction, std::move(suction), std::move(discharge));
    applied.suction.id = pick.suction->id;
    applied.discharge.id = pick.discharge->id;
    *pick.suction = std::move(applied.suction);
    *pick.discharge = std::move(applied.discharge);
}

AppliedPair appliedPair(const OptimizationCandidate& suctionPick, OptimizationCandidate suction,
                        OptimizationCandidate discharge) {
    if (suction.isFeasible && discharge.isFeasible) return {std::move(suction), std::move(discharge)};
    // The stage with both lifts fails a check at one end: Apply takes the suction optimum
    // alone, the stage its candidate describes, and the discharge optimum shows the
    // failing stage its lift would make.
    // Where the stage fails at the suction end only, the discharge end names the check that fails there.
    if (discharge.blockingCheck == model::FeasibilityCheck::None) discharge.blockingCheck = suction.blockingCheck;
    discharge.isFeasible = false;
    OptimizationCandidate alone = suctionPick;
    alone.isAppliedDesign = true;
    return {std::move(alone), std::move(discharge)};
}

}  // namespace hlm::optimizer
