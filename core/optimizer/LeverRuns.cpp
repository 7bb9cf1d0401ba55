#include "core/optimizer/LeverRuns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/model/CompressorParamsBounds.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/EndAdvisor.h"
#include "core/physics/LossFlowArea.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

namespace {

//! Most valves at one position the runs take: the stored bound of a count.
constexpr std::int64_t kMaxValvesAtPosition = 1000;

bool anyFeasibleAt(std::span<const model::OptimizationCandidate> run, model::ValveEnd end) {
    return std::any_of(run.begin(), run.end(),
                       [end](const model::OptimizationCandidate& c) { return c.valveEnd == end && c.isFeasible; });
}

}  // namespace

model::CompressorParams withValvesTimes(const model::CompressorParams& stage, std::int64_t factor) {
    model::CompressorParams more = stage;
    for (std::int64_t* n :
         {&more.heSuctionValves, &more.heDischargeValves, &more.ceSuctionValves, &more.ceDischargeValves})
        *n = *n > kMaxValvesAtPosition / factor ? kMaxValvesAtPosition : *n * factor;
    return more;
}

model::CompressorParams withLiftAt(const model::CompressorParams& stage, model::ValveEnd end, double liftMm) {
    model::CompressorParams lifted = stage;
    // A discharge lift left to follow the suction's keeps its value when the suction's is set.
    if (!(lifted.liftDisInch > 0.0)) lifted.liftDisInch = lifted.liftInch;
    (end == model::ValveEnd::Suction ? lifted.liftInch : lifted.liftDisInch) = liftMm / util::kMmPerInch;
    return lifted;
}

SweepSettings withRangeBound(SweepSettings settings, const RangeBoundNamed& bound) {
    switch (bound.lever) {
        // A lift minimum lowered to a limit is typed rounded down to 0.05 mm.
        case AdviceLever::LiftMinimum: settings.liftMin = std::floor(bound.value / 0.05) * 0.05 / util::kMmPerInch; break;
        case AdviceLever::LiftRangeRaised: settings.liftMin = bound.value / util::kMmPerInch; break;
        case AdviceLever::LiftRange:
            settings.liftMin = bound.value / util::kMmPerInch;
            settings.liftMax = bound.maxValue / util::kMmPerInch;
            break;
        case AdviceLever::MassMinimum: settings.massMin = bound.value; break;
        case AdviceLever::MassMaximum: settings.massMax = bound.value; break;
        // Spring rates are named in N/mm and swept in N/m.
        case AdviceLever::SpringMinimum: settings.springMin = bound.value * 1000.0; break;
        case AdviceLever::SpringMaximum: settings.springMax = bound.value * 1000.0; break;
        case AdviceLever::PreloadMinimum: settings.preloadMin = bound.value; break;
        case AdviceLever::PreloadMaximum: settings.preloadMax = bound.value; break;
        default: break;
    }
    return settings;
}

bool sweepsOtherwise(const OptimizerRequest& request, const OptimizerRequest& changed) {
    const model::CompressorParams& stage = request.project.params;
    for (const SweepPair& pair : sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, stage))
        for (const bool suction : {true, false})
            if (sweepAxes(sweepRequestFor(request, pair, suction)) != sweepAxes(sweepRequestFor(changed, pair, suction)))
                return true;
    return false;
}

bool valvesFitCylinder(const model::CompressorParams& stage) {
    const physics::ValveFlowEngine::SeatDiameters seats = physics::ValveFlowEngine::seatDiameters(stage);
    // The valve's own outer diameter where entered, else its seat's.
    const double sucM = stage.valveOD > 0.0 ? stage.valveOD : seats.sucM;
    const double disM = stage.dischargeValveOD > 0.0 ? stage.dischargeValveOD : stage.valveOD > 0.0 ? stage.valveOD
                                                                                                      : seats.disM;
    if (!(stage.boreDiameter > 0.0) || !(sucM > 0.0) || !(disM > 0.0)) return true;
    const auto area = [](double d) { return std::numbers::pi / 4.0 * d * d; };
    const double pistonM2 = area(stage.boreDiameter);
    const auto fits = [&](std::int64_t valves, double diameterM) {
        return static_cast<double>(valves) * area(diameterM) <= pistonM2;
    };
    return fits(stage.heSuctionValves, sucM) && fits(stage.ceSuctionValves, sucM) &&
           fits(stage.heDischargeValves, disM) && fits(stage.ceDischargeValves, disM);
}

bool poppetsFitValves(const model::CompressorParams& stage) {
    if (!model::isPoppetFamily(stage.valveType)) return true;
    const double boreM = physics::poppetSeatBoreM(stage);
    const auto poppets = static_cast<double>(std::max<std::int64_t>(stage.nPoppetsPerValve, 1));
    return std::ranges::all_of(std::array{true, false}, [&](bool suction) {
        const double faceM = valveOuterDiameterM(stage, suction);
        return !(faceM > 0.0) || poppets * boreM * boreM <= faceM * faceM;
    });
}

std::vector<LeverRun> leverRuns(const OptimizerRequest& request, std::span<const model::OptimizationCandidate> run,
                                const OptimizerControl& control) {
    std::vector<LeverRun> runs;
    // The run's sweep of the stage with a lever applied, set up by `settings`; false where it was stopped or
    // refused.
    const auto sweep = [&](LeverRun& lever, const OptimizerSettings& settings) {
        OptimizerRequest applied = request;
        applied.project.params = lever.stage;
        applied.settings = settings;
        OptimizerRunResult result = DesignOptimizer::optimizeAcrossValveTypes(applied, control);
        if (result.stopped || !result.error.empty()) return false;
        lever.candidates = std::move(result.candidates);
        return true;
    };
    if (run.empty() || (anyFeasibleAt(run, model::ValveEnd::Suction) && anyFeasibleAt(run, model::ValveEnd::Discharge)))
        return runs;
    for (const std::int64_t factor : kValveCountFactors) {
        LeverRun more{.applied = {.factor = factor}, .stage = withValvesTimes(request.project.params, factor)};
        more.applied.seatsFit = valvesFitCylinder(more.stage);
        if (!more.applied.seatsFit) {
            runs.push_back(std::move(more));
            break;
        }
        if (!sweep(more, request.settings)) return runs;
        runs.push_back(std::move(more));
    }
    const model::CompressorParams& stage = request.project.params;
    const std::int64_t moreRings = std::max<std::int64_t>(stage.nRings, 1) + 1;
    // Whether the seat holds it, the run's own ring geometry answers.
    if (physics::ValveFlowEngine::flowAreaOnMeanDiameters(stage.valveType) && moreRings <= model::kMaxRingCount) {
        LeverRun rings{.applied = {.rings = moreRings}, .stage = stage};
        rings.stage.nRings = moreRings;
        if (!sweep(rings, request.settings)) return runs;
        runs.push_back(std::move(rings));
    }
    // The runs at the levers `named`; false where one was stopped or refused.
    const auto runNamed = [&](const LeversNamed& named) {
        for (const OtherEndLift& lift : named.lifts) {
            LeverRun lifted{.applied = {.liftAt = lift.end, .liftMm = lift.liftMm},
                            .stage = withLiftAt(stage, lift.end, lift.liftMm)};
            if (!sweep(lifted, request.settings)) return false;
            runs.push_back(std::move(lifted));
        }
        for (const RangeBoundNamed& bound : named.bounds) {
            LeverRun bounded{
                .applied = {.bound = bound.lever, .boundValue = bound.value, .boundMaxValue = bound.maxValue},
                .stage = stage};
            OptimizerRequest typed = request;
            typed.settings.sweep = withRangeBound(request.settings.sweep, bound);
            // Ranges the sweep reads as the run read them make the same run: none is made.
            bounded.applied.changesSweep = sweepsOtherwise(request, typed);
            if (bounded.applied.changesSweep && !sweep(bounded, typed.settings)) return false;
            runs.push_back(std::move(bounded));
        }
        for (const std::int64_t poppets : named.poppets) {
            if (poppets > model::kMaxPoppetsPerValve) continue;
            LeverRun more{.applied = {.poppets = poppets}, .stage = stage};
            more.stage.nPoppetsPerValve = poppets;
            // A count whose poppets do not fit their valve is recorded as such, not run.
            more.applied.seatsFit = poppetsFitValves(more.stage);
            if (more.applied.seatsFit && !sweep(more, request.settings)) return false;
            runs.push_back(std::move(more));
        }
        if (!named.valveTypes.empty()) {
            LeverRun added{.applied = {.valveTypesAdded = named.valveTypes}, .stage = stage};
            OptimizerSettings ticked = request.settings;
            ticked.valveTypes.insert(named.valveTypes.begin(), named.valveTypes.end());
            if (!sweep(added, ticked)) return false;
            runs.push_back(std::move(added));
        }
        // The feasible end's design applied alone, as Apply writes it.
        if (const std::optional<CandidatePick> pick = pickCandidates(run); named.otherEndDesign && pick) {
            LeverRun designed{.applied = {.otherEndDesign = pick->suction ? pick->suction : pick->discharge},
                              .stage = applyCandidatePick(stage, stage, *pick)};
            if (!sweep(designed, request.settings)) return false;
            runs.push_back(std::move(designed));
        }
        return true;
    };
    if (!runNamed(leversNamed(run, stage))) return runs;
    // The other end's design and the valve types come before a statement that no lever moves a check: named
    // where the runs above held back the levers named first, they are run then.
    LeversNamed then = leversNamed(run, stage, runs);
    runNamed({.valveTypes = std::move(then.valveTypes), .otherEndDesign = then.otherEndDesign});
    return runs;
}

OptimizerRunResult optimizeWithLeverRuns(const OptimizerRequest& request, const OptimizerControl& control) {
    OptimizerRunResult result = DesignOptimizer::optimizeAcrossValveTypes(request, control);
    if (result.stopped || !result.error.empty()) return result;
    result.leverRuns = leverRuns(request, result.candidates, control);
    // A stop during them stops the run: nothing partial is shown.
    if (control.stopToken.stop_requested()) {
        result.stopped = true;
        result.candidates.clear();
        result.leverRuns.clear();
    }
    return result;
}

}  // namespace hlm::optimizer
