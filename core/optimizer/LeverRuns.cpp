#include "core/optimizer/LeverRuns.h"

#include <algorithm>
#include <numbers>

#include "core/model/CompressorParamsBounds.h"
#include "core/physics/ValveFlowEngine.h"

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

std::vector<LeverRun> leverRuns(const OptimizerRequest& request, std::span<const model::OptimizationCandidate> run,
                                const OptimizerControl& control) {
    std::vector<LeverRun> runs;
    // The run's sweep of the stage with a lever applied; false where it was stopped or refused.
    const auto sweep = [&](LeverRun& lever) {
        OptimizerRequest applied = request;
        applied.project.params = lever.stage;
        OptimizerRunResult result = DesignOptimizer::optimizeAcrossValveTypes(applied, control);
        if (result.stopped || !result.error.empty()) return false;
        lever.candidates = std::move(result.candidates);
        return true;
    };
    if (run.empty() || (anyFeasibleAt(run, model::ValveEnd::Suction) && anyFeasibleAt(run, model::ValveEnd::Discharge)))
        return runs;
    for (const std::int64_t factor : kValveCountFactors) {
        LeverRun more{.factor = factor, .stage = withValvesTimes(request.project.params, factor)};
        more.fitsCylinder = valvesFitCylinder(more.stage);
        if (!more.fitsCylinder) {
            runs.push_back(std::move(more));
            break;
        }
        if (!sweep(more)) return runs;
        runs.push_back(std::move(more));
    }
    const model::CompressorParams& stage = request.project.params;
    const std::int64_t moreRings = std::max<std::int64_t>(stage.nRings, 1) + 1;
    // Whether the seat holds it, the run's own ring geometry answers.
    if (physics::ValveFlowEngine::flowAreaOnMeanDiameters(stage.valveType) && moreRings <= model::kMaxRingCount) {
        LeverRun rings{.rings = moreRings, .stage = stage};
        rings.stage.nRings = moreRings;
        if (sweep(rings)) runs.push_back(std::move(rings));
    }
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
