#pragma once
// What every optimizer operation shares: the caller's controls (stop, progress,
// thread limit), the result record, and the per-run monitor that the worker
// threads report to.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/AdviceLever.h"

namespace hlm::optimizer {

//! Receives (sweep points evaluated, sweep points planned). Called from worker
//! threads, every few points and once more when the last point is done, so it
//! must be thread-safe and cheap (post the numbers, draw nothing).
using ProgressCallback = std::function<void(std::int64_t pointsDone, std::int64_t pointsPlanned)>;

//! How a caller steers one optimizer run.
struct OptimizerControl {
    std::stop_token stopToken{};  //!< a stop request ends the run within one design evaluation
    ProgressCallback progress{};  //!< may be empty
    int maxConcurrency = 0;     //!< threads the run may use; 0 or less: all
};

//! The stage's entered design where a run sweeps no design of its valve type (a ring valve below the
//! pressure rise its sweep needs), evaluated apart at its own lifts as the run evaluates an entered
//! design: shown beside the run's best where it beats it, never ranked and never applied.
struct UnsweptEnteredDesign {
    model::OptimizationCandidate suction;
    model::OptimizationCandidate discharge;

    bool operator==(const UnsweptEnteredDesign&) const = default;
};

//! The lever a run beside a run that left an end without a feasible design applied to the stage: the valves at
//! every position times `factor`, a ring valve's rings per valve set to `rings`, the stage's own lift at one end
//! set to the lift the other end's advice names, a bound of the sweep's ranges the advice names, a poppet
//! valve's poppets per valve set to `poppets`, the valve types the advice names swept beside those selected, or
//! one end's feasible design applied as Apply writes it; and whether that run was made.
struct AppliedLever {
    std::int64_t factor = 1;
    std::int64_t rings = 0;         //!< the rings per valve the run took above the stage's; 0: the stage's
    //! Where set, the end whose own lift the run took as `liftMm` [mm]
    std::optional<model::ValveEnd> liftAt{};
    double liftMm = 0.0;
    //! Where not None, the range bound the run's sweep took as `boundValue` (in the unit the advice names it)
    AdviceLever bound = AdviceLever::None;
    double boundValue = 0.0;
    double boundMaxValue = 0.0;  //!< the lift range's maximum [mm] where the bound is its window
    //! false: with that bound the sweep reads the ranges the run read, and would make the same run; none was made
    bool changesSweep = true;
    std::int64_t poppets = 0;  //!< the poppets per valve the run took; 0: the stage's
    //! Where not empty, the valve types the run swept beside those selected
    std::vector<model::ValveType> valveTypesAdded{};
    //! Where set, the feasible design of one end (its `valveEnd`) that the run's stage holds, applied alone
    std::optional<model::OptimizationCandidate> otherEndDesign{};
    //! false: the seats at that count would not fit, the valves' covering more than the piston or the poppets'
    //! more than their valve's face; the run was not made
    bool seatsFit = true;

    bool operator==(const AppliedLever&) const = default;
};

//! A run of the stage with one lever applied (`applied`). What the advice says of these levers rests on it.
struct LeverRun {
    AppliedLever applied{};
    model::CompressorParams stage;  //!< the stage as that run took it, the lever applied
    std::vector<model::OptimizationCandidate> candidates;  //!< empty where not made

    bool operator==(const LeverRun&) const = default;
};

//! Outcome of one optimizer operation.
struct OptimizerRunResult {
    //! The candidates; empty when stopped or refused.
    std::vector<model::OptimizationCandidate> candidates;
    //! Set by a run across valve types that sweeps none of the stage's own valve type.
    std::optional<UnsweptEnteredDesign> unsweptEntered;
    //! The runs with a lever applied made where an end has no feasible design (optimizeWithLeverRuns)
    std::vector<LeverRun> leverRuns;
    bool stopped = false;        //!< a stop was requested; nothing partial is returned
    std::string error;           //!< why the request was refused before any evaluation; empty otherwise
    std::int64_t plannedPoints = 0;  //!< sweep points of the run (refinement and rating not counted)
    std::int64_t evaluations = 0;    //!< design evaluations made: sweep points (one per distinct design), refinement and rating

    bool operator==(const OptimizerRunResult&) const = default;
};

//! Stop flag, progress and evaluation count of one run, shared by its worker threads.
class RunMonitor {
public:
    //! Progress is reported every this many sweep points.
    static constexpr std::int64_t kProgressStride = 32;

    RunMonitor(const OptimizerControl& control, std::int64_t plannedPoints);

    bool stopRequested() const { return m_stopToken.stop_requested(); }
    //! n sweep points done (a design shared by several points completes them all);
    //! reports progress each time a multiple of kProgressStride is passed, and at the last.
    void pointsDone(std::int64_t n);
    //! n design evaluations made (a sweep's distinct designs count here too).
    void countEvaluations(std::int64_t n) { m_evaluations.fetch_add(n, std::memory_order_relaxed); }
    std::int64_t evaluations() const { return m_evaluations.load(std::memory_order_relaxed); }
    std::int64_t plannedPoints() const { return m_planned; }
    //! Whether a sweep's design points are being evaluated: every thread then has work, and
    //! a refinement makes no evaluations ahead of its steps.
    void setGridUnderWay(bool underWay) { m_gridUnderWay.store(underWay, std::memory_order_relaxed); }
    bool gridUnderWay() const { return m_gridUnderWay.load(std::memory_order_relaxed); }

private:
    std::stop_token m_stopToken;
    ProgressCallback m_progress;
    std::int64_t m_planned = 0;
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_evaluations{0};
    std::atomic<bool> m_gridUnderWay{false};
};

}  // namespace hlm::optimizer
