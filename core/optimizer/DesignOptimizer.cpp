#include "core/optimizer/DesignOptimizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include "core/analysis/AnalysisEngine.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/DistinctDesigns.h"
#include "core/optimizer/ParetoMarking.h"
#include "core/optimizer/SweepRefinement.h"
#include "core/physics/LossFlowArea.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"

namespace hlm::optimizer {

using model::OptimizationCandidate;
using model::ValveSubtype;
using model::ValveType;

namespace {

//! The flat-ring subtypes a run can sweep besides the own design, in sweep order.
constexpr std::array<ValveSubtype, 2> kSweepableRingSubtypes{ValveSubtype::RadiusedRing,
                                                             ValveSubtype::ProfiledTaperedSeat};
//! Plate mass window around the reference mass, and how far the own mass may lie from the estimate.
constexpr double kPlateWindowLow = 0.6;
constexpr double kPlateWindowHigh = 1.4;
constexpr double kPlateOwnMassFactor = 3.0;
//! Thickness of a ring, plate or strip element where the stage gives none [m], as the swept rings take it.
constexpr double kDefaultElementThicknessM = 0.003;

using model::isPoppetFamily;

//! Poppet mass range when no poppet mass is entered [g].
struct PoppetMassTable {
    double defaultLoG, defaultHiG;
};

PoppetMassTable poppetMassTable(ValveSubtype subtype) {
    switch (subtype) {
        case ValveSubtype::Spherical: return {10.0, 50.0};
        case ValveSubtype::GuidedStem: return {60.0, 300.0};
        case ValveSubtype::DoubleBeat: return {75.0, 375.0};
        default: return {40.0, 200.0};
    }
}
//! Largest entered poppet mass the sweep centres on [g]; above it the entry is no poppet.
constexpr double kPoppetOwnMassMaxG = 750.0;

std::string pairName(const SweepPair& pair) {
    return util::sprintf("%s / %s", std::string(model::rawValue(pair.valveType)),
                         std::string(model::rawValue(pair.valveSubtype)));
}

//! First range value that is not a finite number, named; empty when all are finite.
std::string nonFiniteRange(const std::array<std::pair<std::string_view, double>, 10>& ranges) {
    for (const auto& [name, value] : ranges)
        if (!std::isfinite(value))
            return util::sprintf("Optimizer range %s is not a finite number (%g); nothing was evaluated.",
                                 std::string(name), value);
    return {};
}

std::string sweepTooLarge(std::string_view what, std::int64_t count) {
    return util::sprintf(
        "The %s sweep would evaluate %d design points, more than the limit of %d; nothing was evaluated. "
        "Reduce the grid steps.",
        std::string(what), count, kMaxSweepPoints);
}

//! A design of refused stage inputs has no figures to improve on: the same
//! check as the single-stage analysis.
std::string stageInputProblem(const model::HLMProject& project) {
    const std::vector<std::string> rejected = analysis::AnalysisEngine::rejectedInputs(project.params, project.gasMixture);
    if (rejected.empty()) return {};
    std::string reasons;
    for (const std::string& r : rejected) reasons += (reasons.empty() ? "" : "; ") + r;
    return "The optimizer did not start: " + reasons + ".";
}

std::string sweepRequestProblem(const SweepRequest& r, const SweepAxes& axes, std::string_view what) {
    if (std::string problem = stageInputProblem(r.project); !problem.empty()) return problem;
    const SweepSettings& set = r.settings;
    std::string problem = nonFiniteRange({{{"liftMin", set.liftMin},
                                           {"liftMax", set.liftMax},
                                           {"springMin", set.springMin},
                                           {"springMax", set.springMax},
                                           {"massMin", set.massMin},
                                           {"massMax", set.massMax},
                                           {"preloadMin", set.preloadMin},
                                           {"preloadMax", set.preloadMax},
                                           {"bChMin", set.bChMin},
                                           {"bChMax", set.bChMax}}});
    if (!problem.empty()) return problem;
    const std::int64_t count = sweepPointCount(axes, set.strategy, r.isCurrentDesign);
    return count > kMaxSweepPoints ? sweepTooLarge(what, count) : std::string{};
}

//! What a sweep works out before its evaluations: its points, its shared inputs and
//! which points are one design (evaluated once; `copies` counts them for the progress).
struct SweepPlan {
    std::vector<DesignPoint> points;
    SharedEvaluationInputs inputs;
    std::vector<std::size_t> first;     //!< each point's first point of the same design
    std::vector<std::size_t> designs;   //!< the point that stands for each distinct design
    std::vector<std::size_t> designOf;  //!< each point's distinct design
    std::vector<std::int64_t> copies;   //!< points that each standing point completes
};

//! A sweep between its evaluations and its last stage.
struct SweepGrid {
    std::vector<std::optional<OptimizationCandidate>> evaluated;  //!< one per distinct design
    std::vector<OptimizationCandidate> list;  //!< storage for the points' candidates and the refined designs
};

SweepPlan planSweep(const SweepRequest& request, const SweepAxes& axes, const SharedEvaluationInputs& stageInputs) {
    SweepPlan plan;
    plan.points = sweepDesignPoints(axes, request.settings.strategy, request.isCurrentDesign);
    if (plan.points.empty()) return plan;
    plan.inputs = sweepSharedInputs(request, axes, stageInputs);
    const std::size_t n = plan.points.size();
    std::vector<DesignKey<5>> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const DesignPoint e = evaluatedDesignPoint(plan.points[i], plan.inputs);
        keys[i] = {e.liftM, e.spring, e.mass, e.preloadN, e.fifth};
    }
    plan.first = firstEqualKeys<5>(keys);
    plan.designOf.resize(n);
    plan.copies.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (plan.first[i] == i) {
            plan.designOf[i] = plan.designs.size();
            plan.designs.push_back(i);
        } else {
            plan.designOf[i] = plan.designOf[plan.first[i]];
        }
        ++plan.copies[plan.first[i]];
    }
    return plan;
}

//! The plan's distinct designs evaluated in parallel; nullopt when a stop was requested.
std::optional<SweepGrid> evaluateSweepGrid(const SweepPlan& plan, RunMonitor& monitor) {
    if (monitor.stopRequested()) return std::nullopt;
    SweepGrid grid;
    // The list of thousands of candidates is built on fresh memory, whose first touches take
    // milliseconds: it is made beside the evaluations instead of holding up every thread
    // after them, with room for the refined designs so that appending them never moves it.
    tbb::task_group building;
    building.run([&] { grid.list.resize(plan.points.size() + kRefinementStarts); });
    grid.evaluated.resize(plan.designs.size());
    tbb::parallel_for(std::size_t{0}, plan.designs.size(), [&](std::size_t k) {
        if (monitor.stopRequested()) return;
        const std::size_t i = plan.designs[k];
        grid.evaluated[k] = evaluateDesignPoint(plan.points[i], plan.inputs);
        monitor.countEvaluations(1);
        monitor.pointsDone(plan.copies[i]);
    });
    building.wait();
    if (monitor.stopRequested()) return std::nullopt;
    return grid;
}

//! Every point given its candidate in the fixed order (equal ones in point order); copies
//! of a design are candidates of their own.
std::vector<OptimizationCandidate> orderedCandidates(const SweepPlan& plan, SweepGrid grid) {
    const auto candidateOf = [&](std::size_t i) -> const OptimizationCandidate& {
        return *grid.evaluated[plan.designOf[i]];
    };
    std::vector<std::size_t> order(plan.points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sweepOrderLess(candidateOf(a), candidateOf(b)); });
    std::vector<OptimizationCandidate>& list = grid.list;
    tbb::parallel_for(std::size_t{0}, order.size(), [&](std::size_t position) {
        const std::size_t i = order[position];
        list[position] = candidateOf(i);
        if (plan.first[i] != i) list[position].id = util::Uuid::random();
    });
    list.resize(plan.points.size());
    return std::move(list);
}

//! One sweep on its own: plan, evaluations, last stage. nullopt when a stop was requested.
std::optional<std::vector<OptimizationCandidate>> runSweep(const SweepRequest& request, const SweepAxes& axes,
                                                           const SharedEvaluationInputs& stageInputs,
                                                           RunMonitor& monitor) {
    if (monitor.stopRequested()) return std::nullopt;
    const SweepPlan plan = planSweep(request, axes, stageInputs);
    if (plan.points.empty()) return std::vector<OptimizationCandidate>{};
    std::optional<SweepGrid> grid = evaluateSweepGrid(plan, monitor);
    if (!grid) return std::nullopt;
    return refineAndRateOrderedCandidates(orderedCandidates(plan, std::move(*grid)), axes, plan.inputs, monitor);
}

//! The stage's part of the shared inputs; nothing is computed for a run without points
//! (an unusable stage has no gas state to work out).
SharedEvaluationInputs stageInputsOfRun(const model::HLMProject& project, std::int64_t plannedPoints) {
    return plannedPoints > 0 ? stageEvaluationInputs(project) : SharedEvaluationInputs{};
}

template <typename F>
auto inArena(int maxConcurrency, F&& body) {
    tbb::task_arena arena(maxConcurrency > 0 ? maxConcurrency : tbb::task_arena::automatic);
    return arena.execute(std::forward<F>(body));
}

OptimizerRunResult stoppedResult(std::int64_t planned, std::int64_t evaluations) {
    OptimizerRunResult r;
    r.stopped = true;
    r.plannedPoints = planned;
    r.evaluations = evaluations;
    return r;
}

}  // namespace

std::vector<SweepPair> sweepTypePairs(const std::set<ValveSubtype>& ringSubtypes, const std::set<ValveType>& valveTypes,
                                      const model::CompressorParams& params) {
    std::vector<SweepPair> pairs;
    for (ValveSubtype st : kSweepableRingSubtypes)
        if (ringSubtypes.contains(st)) pairs.push_back({ValveType::FlatRing, st});

    std::vector<ValveType> types;
    for (ValveType t : valveTypes)
        if (t != ValveType::FlatRing) types.push_back(t);
    std::sort(types.begin(), types.end(),
              [](ValveType a, ValveType b) { return model::rawValue(a) < model::rawValue(b); });
    for (ValveType t : types) pairs.push_back({t, model::defaultSubtype(t)});

    const SweepPair own{params.valveType, params.valveSubtype};
    if (std::find(pairs.begin(), pairs.end(), own) == pairs.end()) pairs.insert(pairs.begin(), own);

    const bool ringValve = own.valveType == ValveType::FlatRing || own.valveType == ValveType::RingSegment;
    const auto hasType = [&pairs](ValveType t) {
        return std::any_of(pairs.begin(), pairs.end(), [t](const SweepPair& p) { return p.valveType == t; });
    };
    if (ringValve && params.pDisGauge - params.pSucGauge < kAlternativesBelowPressureDifferenceBar &&
        std::none_of(kAlternativeDesigns.begin(), kAlternativeDesigns.end(),
                     [&](const SweepPair& p) { return hasType(p.valveType); }))
        pairs.insert(pairs.end(), kAlternativeDesigns.begin(), kAlternativeDesigns.end());
    return pairs;
}

AxisBounds sweepMassRange(const SweepPair& pair, const model::CompressorParams& params,
                          const model::CompressorParams& pairParams, double massMin, double massMax) {
    if (pair.valveType == ValveType::Plate) {
        const double estimateG = pairParams.plateMassEstimateKg() * 1000.0;
        const double ownG = params.valveType == ValveType::Plate ? params.ringMass * 1000.0 : 0.0;
        const bool ownPlausible = estimateG > 0.0 && ownG > 0.0 && ownG <= kPlateOwnMassFactor * estimateG &&
                                  estimateG / kPlateOwnMassFactor <= ownG;
        const double reference = ownPlausible ? ownG : estimateG;
        if (reference <= 0.0) return {massMin, massMax};
        double lower = std::min(std::max(kPlateWindowLow * reference, massMin), massMax);
        lower = std::max(lower, massMin);
        const double upper = std::min(std::max(std::min(kPlateWindowHigh * reference, massMax), lower), massMax);
        return {lower, upper};
    }
    if (isPoppetFamily(pair.valveType)) {
        // Around the entered poppet, however light: a 3 g poppet swept over the
        // table's 40–200 g was optimised into a 160 g one that barely lifted.
        const double ownG = isPoppetFamily(params.valveType) ? params.ringMass * 1000.0 : 0.0;
        if (ownG > 0.0 && ownG <= kPoppetOwnMassMaxG) return {0.5 * ownG, 2.5 * ownG};
        const PoppetMassTable t = poppetMassTable(pair.valveSubtype);
        return {t.defaultLoG, t.defaultHiG};
    }
    return {massMin, massMax};
}

double valveOuterDiameterM(const model::CompressorParams& stage, bool isSuctionEnd) {
    const physics::ValveFlowEngine::SeatDiameters seats = physics::ValveFlowEngine::seatDiameters(stage);
    if (!isSuctionEnd && stage.dischargeValveOD > 0.001) return stage.dischargeValveOD;
    if (stage.valveOD > 0.001) return stage.valveOD;
    return isSuctionEnd ? seats.sucM : seats.disM;
}

std::optional<double> elementMassCeilingG(const model::CompressorParams& pairParams, bool isSuctionEnd) {
    const double density = model::densityKgM3(pairParams.ringMaterial);
    if (isPoppetFamily(pairParams.valveType)) {
        const double ballM = std::numbers::sqrt2 * physics::poppetSeatBoreM(pairParams);
        return density * std::numbers::pi / 6.0 * ballM * ballM * ballM * 1000.0;
    }
    if (!model::isRingPlateFamily(pairParams.valveType)) return std::nullopt;
    const double diameterM = valveOuterDiameterM(pairParams, isSuctionEnd);
    const double thicknessM = pairParams.ringThickness > 0.0 ? pairParams.ringThickness : kDefaultElementThicknessM;
    // A stack of plates weighs as many plates, a carbon-fibre one less than its material's density gives.
    return density * std::numbers::pi / 4.0 * diameterM * diameterM * thicknessM *
           model::elementMassFactor(pairParams.valveSubtype, pairParams.valveType) * 1000.0;
}

SweepRequest sweepRequestFor(const OptimizerRequest& r, const SweepPair& pair, bool isSuctionEnd) {
    SweepRequest s;
    s.project = r.project;
    s.project.params.valveType = pair.valveType;
    s.project.params.valveSubtype = pair.valveSubtype;
    s.settings = r.settings.sweep;
    AxisBounds mass = sweepMassRange(pair, r.project.params, s.project.params, s.settings.massMin,
                                     s.settings.massMax);
    if (const std::optional<double> ceilingG = elementMassCeilingG(s.project.params, isSuctionEnd)) {
        mass.lo = std::min(mass.lo, *ceilingG);
        mass.hi = std::min(mass.hi, *ceilingG);
    }
    s.settings.massMin = mass.lo;
    s.settings.massMax = mass.hi;
    s.valveType = pair.valveType;
    s.valveSubtype = pair.valveSubtype;
    s.isCurrentDesign = pair == SweepPair{r.project.params.valveType, r.project.params.valveSubtype};
    s.isSuctionEnd = isSuctionEnd;
    return s;
}

std::string optimizerRequestProblem(const OptimizerRequest& r) {
    for (const SweepPair& pair : sweepTypePairs(r.settings.ringSubtypes, r.settings.valveTypes, r.project.params)) {
        // Both ends of a pair have the same axes.
        const SweepRequest s = sweepRequestFor(r, pair, true);
        std::string problem = sweepRequestProblem(s, sweepAxes(s), pairName(pair));
        if (!problem.empty()) return problem;
    }
    return {};
}

std::int64_t plannedSweepPoints(const OptimizerRequest& request) {
    std::int64_t points = 0;
    for (const SweepPair& pair :
         sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, request.project.params)) {
        for (const bool suction : {true, false}) {
            const SweepRequest s = sweepRequestFor(request, pair, suction);
            points += sweepPointCount(sweepAxes(s), s.settings.strategy, s.isCurrentDesign);
        }
    }
    return points;
}

namespace {
//! The axes of every valve type the run sweeps a point of (the pair's request as the run builds it).
template <typename Visit>
void forEachSweptType(const OptimizerRequest& request, Visit&& visit) {
    for (const SweepPair& pair :
         sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, request.project.params)) {
        const SweepRequest sweep = sweepRequestFor(request, pair, true);
        const SweepAxes axes = sweepAxes(sweep);
        if (!axes.lowPressureDifference) visit(sweep, axes);
    }
}
}  // namespace

SettingsRead settingsRead(const OptimizerRequest& request) {
    SettingsRead read;
    forEachSweptType(request, [&read](const SweepRequest& sweep, const SweepAxes& axes) {
        read.ranges.lift = read.gridSteps.lift = true;
        read.gridSteps.spring = read.gridSteps.mass = true;
        if (!axes.isCantilever) {
            read.ranges.preload = read.gridSteps.preload = true;
            if (!model::isPoppetFamily(sweep.valveType)) read.ranges.spring = read.ranges.mass = true;
        }
        if (axes.isChannelWidthSwept) read.ranges.channelWidth = read.gridSteps.channelWidth = true;
    });
    return read;
}

namespace {
//! The checks of `made`, in the order they are made.
std::vector<model::FeasibilityCheck> inCheckOrder(const std::set<model::FeasibilityCheck>& made) {
    std::vector<model::FeasibilityCheck> checks;
    for (const model::FeasibilityCheck check : feasibilityChecks())
        if (made.contains(check)) checks.push_back(check);
    return checks;
}
}  // namespace

std::vector<model::FeasibilityCheck> feasibilityChecksOfRun(const OptimizerRequest& request) {
    std::set<model::FeasibilityCheck> made;
    forEachSweptType(request, [&made](const SweepRequest& sweep, const SweepAxes&) {
        for (const model::FeasibilityCheck check : feasibilityChecksMade(sweep.project.params)) made.insert(check);
    });
    return inCheckOrder(made);
}

std::vector<model::FeasibilityCheck> feasibilityChecksOf(const model::CompressorParams& stage,
                                                         std::span<const model::OptimizationCandidate> candidates) {
    std::set<model::FeasibilityCheck> made;
    for (const model::OptimizationCandidate& c : candidates) {
        model::CompressorParams design = stage;
        design.valveType = c.valveType;
        design.valveSubtype = c.valveSubtype;
        for (const model::FeasibilityCheck check : feasibilityChecksMade(design)) made.insert(check);
    }
    return inCheckOrder(made);
}

OptimizerRunResult DesignOptimizer::optimizeValveType(const SweepRequest& request, const OptimizerControl& control) {
    const SweepAxes axes = sweepAxes(request);
    OptimizerRunResult result;
    result.error = sweepRequestProblem(request, axes,
                                       pairName({request.valveType, request.valveSubtype}));
    if (!result.error.empty()) return result;
    result.plannedPoints = sweepPointCount(axes, request.settings.strategy, request.isCurrentDesign);
    return inArena(control.maxConcurrency, [&] {
        RunMonitor monitor(control, result.plannedPoints);
        std::optional<std::vector<OptimizationCandidate>> list =
            runSweep(request, axes, stageInputsOfRun(request.project, result.plannedPoints), monitor);
        if (!list) return stoppedResult(result.plannedPoints, monitor.evaluations());
        OptimizerRunResult done = result;
        done.candidates = std::move(*list);
        done.evaluations = monitor.evaluations();
        return done;
    });
}

OptimizerRunResult DesignOptimizer::optimizeAcrossValveTypes(const OptimizerRequest& request,
                                                             const OptimizerControl& control) {
    OptimizerRunResult result;
    result.error = optimizerRequestProblem(request);
    if (!result.error.empty()) return result;

    // Every pair twice, suction first; the pool keeps this order whatever order the sweeps finish in.
    std::vector<SweepRequest> sweeps;
    for (const SweepPair& pair :
         sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, request.project.params)) {
        sweeps.push_back(sweepRequestFor(request, pair, true));
        sweeps.push_back(sweepRequestFor(request, pair, false));
    }
    std::vector<SweepAxes> axes;
    for (const SweepRequest& s : sweeps) axes.push_back(sweepAxes(s));
    result.plannedPoints = plannedSweepPoints(request);

    return inArena(control.maxConcurrency, [&] {
        RunMonitor monitor(control, result.plannedPoints);
        // Every sweep is of the same stage: its gas states, pulsation factor, material advice
        // and pressure tables are worked out once.
        const SharedEvaluationInputs stageInputs = stageInputsOfRun(request.project, result.plannedPoints);
        // The ranked list is made on fresh memory beside the sweeps (see evaluateSweepGrid), big
        // enough for every point and refined design.
        std::vector<OptimizationCandidate> ranked;
        tbb::task_group building;
        building.run([&] {
            ranked.resize(static_cast<std::size_t>(result.plannedPoints) + sweeps.size() * kRefinementStarts);
        });
        std::vector<SweepPlan> plans(sweeps.size());
        tbb::parallel_for(std::size_t{0}, sweeps.size(),
                          [&](std::size_t i) { plans[i] = planSweep(sweeps[i], axes[i], stageInputs); });
        // The sweeps' evaluations one after the other, each with every thread; the last stage of
        // a sweep (its refinement is a chain of evaluations that few threads can share) runs
        // beside the evaluations of the sweeps after it. Its searches are handed out before the
        // next grid starts, while threads are free to take them: once a grid is under way its
        // threads would reach them only after their shares of it. The grid's waiting thread, and
        // a search waiting for its trial points, take only their own tasks, so neither holds up
        // the other.
        std::vector<std::optional<std::vector<OptimizationCandidate>>> lists(sweeps.size());
        tbb::task_group lastStages;
        monitor.setGridUnderWay(true);
        for (std::size_t i = 0; i < sweeps.size(); ++i) {
            if (plans[i].points.empty()) {
                lists[i].emplace();
                continue;
            }
            std::optional<std::vector<OptimizationCandidate>> ordered =
                tbb::this_task_arena::isolate([&]() -> std::optional<std::vector<OptimizationCandidate>> {
                    std::optional<SweepGrid> grid = evaluateSweepGrid(plans[i], monitor);
                    if (!grid) return std::nullopt;
                    return orderedCandidates(plans[i], std::move(*grid));
                });
            if (!ordered) break;
            auto lastStage = std::make_shared<SweepRefinement>(std::move(*ordered), axes[i], plans[i].inputs);
            const auto finish = [&lists, &monitor, i, lastStage] {
                lists[i] = tbb::this_task_arena::isolate([&] { return lastStage->finish(monitor); });
            };
            if (lastStage->searchCount() == 0) lastStages.run(finish);
            for (std::size_t k = 0; k < lastStage->searchCount(); ++k) {
                lastStages.run([&monitor, k, lastStage, finish] {
                    if (tbb::this_task_arena::isolate([&] { return lastStage->search(k, monitor); })) finish();
                });
            }
        }
        monitor.setGridUnderWay(false);
        lastStages.wait();
        building.wait();
        if (monitor.stopRequested()) return stoppedResult(result.plannedPoints, monitor.evaluations());

        // The pool is marked and ranked through pointers: each candidate (some 300 bytes, and
        // thousands of them) is moved once, into the ranked list.
        std::vector<OptimizationCandidate*> pool;
        for (auto& list : lists)
            if (list)
                for (OptimizationCandidate& c : *list) pool.push_back(&c);
        std::vector<OptimizationCandidate> entered = enteredDesignCandidates(request, stageInputs, monitor);
        for (OptimizationCandidate& c : entered) pool.push_back(&c);
        evaluateAppliedDesign(pool, request, stageInputs, monitor);
        markParetoOptimal(pool);
        std::stable_sort(pool.begin(), pool.end(), [](const OptimizationCandidate* a, const OptimizationCandidate* b) {
            return candidateRankOrder(*a, *b);
        });
        if (ranked.size() < pool.size()) ranked.resize(pool.size());
        tbb::parallel_for(std::size_t{0}, pool.size(), [&](std::size_t k) { ranked[k] = std::move(*pool[k]); });
        ranked.resize(pool.size());
        OptimizerRunResult done = result;
        done.candidates = markKneePoint(std::move(ranked));
        // The stage's part of the inputs is worked out only for a run with points.
        if (result.plannedPoints > 0) done.unsweptEntered = unsweptEnteredDesign(request, stageInputs, monitor);
        done.evaluations = monitor.evaluations();
        return done;
    });
}

}  // namespace hlm::optimizer
