#pragma once
// The advisor of an end with no feasible design: from the run's candidates of that
// end, the other end's and the stage, which check blocked the designs, which
// field of the design moves it (the lever), what the nearest design misses by,
// and where no lever moves a check, what that statement was held against. It
// decides; the screens word and format what it decided. Pure.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/AdviceLever.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/OptimizerRun.h"

namespace hlm::optimizer {

//! Where a statement that no lever moves its checks stands, the other end's design.
enum class OtherEndTried : std::uint8_t {
    NoneFeasible,  //!< no design of the other end is feasible
    StageHolds,    //!< the stage holds the other end's best design already
    NotApplied,    //!< the other end's feasible design, not yet in the stage, is named before the statement
    InARun,        //!< the other end's feasible design, not yet in the stage, was applied in a run listed
};

//! What a run with a lever applied gave at one end: the counts it took, and where it was made, this end's feasible
//! designs and the figure the advice names, the best of this end's designs, beside the run's own.
struct LeverTried {
    AppliedLever applied{};            //!< the lever the run applied
    std::int64_t suctionValves = 0;    //!< the stage's suction valves at that count
    std::int64_t dischargeValves = 0;  //!< its discharge valves
    std::int64_t feasibleDesigns = 0;
    std::optional<analysis::ShownQuantity> figure{};  //!< the figure named, best over this end's designs there
    std::optional<analysis::ShownQuantity> was{};     //!< the same figure, best over this end's designs of the run
    bool operator==(const LeverTried&) const = default;
};

//! What a statement that no lever moves its checks was held against: the runs with a lever applied made
//! beside the run, the other end's design, and the valve designs swept at this end.
struct LeversTried {
    std::vector<LeverTried> runs{};
    OtherEndTried otherEnd = OtherEndTried::NoneFeasible;
    std::vector<SweepPair> designsSwept{};  //!< in the order of their nearest designs
    //! The rings per valve weighed above the stage's, as many as its seat holds (ring valves only)
    std::vector<std::int64_t> ringCounts{};
    bool operator==(const LeversTried&) const = default;
};

//! Least lift step the advisor names [mm], as a user types a range.
inline constexpr double kAdvisedLiftStepMm = analysis::kAreaUtilisationLiftStepMm;

//! What one advice is about; it fixes which of the fields of Advice are set.
enum class AdviceKind : std::uint8_t {
    //! every design fails `checks[0]`; `figures[0]` the best design's figure (and for the impact,
    //! `figures[1]` that design's lift)
    CheckFailsEveryDesign,
    //! every design fails Frenkel's φ and the lift that reaches its minimum fails the durability:
    //! `figures` the best φ and the lift needed (its limit the durable lift)
    PhiAgainstDurability,
    //! every scored design fails one of `checks` (two) and each is passed by some; `figures` each
    //! check's figure nearest its limit
    ChecksExcludeEachOther,
    //! the valve timing of the other end's valves blocks this end's designs: `figures[0]` its lag nearest
    //! the limit; `design` the other end's design whose lift is the lever
    OtherEndTiming,
    //! the other end's valves strike at the stage's lift there (`stageLiftMm`); `design` the other end's
    //! design whose lift is the lever
    OtherEndImpact,
    //! the valve noise, which adds both ends' impacts, where a design's own end's impact passes it and the
    //! same element striking the other end at the stage's lift there (`stageLiftMm`) breaks it: `design` the
    //! other end's design of that element whose lift is the lever
    OtherEndNoise,
    //! every design is blocked first by `checks[0]`; where no field the run swept moves it (`noLeverMoves`),
    //! `figures` the nearest design's figure against its limit (none where the check reads no catalogued one)
    EveryDesignBlockedFirstBy,
    //! the designs blocked first per check (`counts`, in the checks' order) of `designCount`
    FirstChecksFailed,
    //! the designs blocked per measured check (`counts`, most first) of `designCount`
    BlocksPerCheck,
    //! no check blocked every design, none failed a measured check either
    NoCheckBlocksEveryDesign,
    //! the other end's feasible design `design`, not in the stage yet (it holds `stageLiftMm`)
    OtherEndNotApplied,
    //! the alternative valve types (`valveTypes`), none of which this end swept
    ValveTypesNotSwept,
    //! the plates were held at a mass (`massSweptG`) above their own window (`massWindowG`)
    PlatesAboveMassWindow,
    //! the nearest design's blocking check `checks[0]`, its figure against its limit (`figures`, none where
    //! the check reads no catalogued figure) and the lever that moves it; beside the counts where no other
    //! advice names one. A valve timing failed by a late opening names the preload maximum where designs
    //! swept at a lower preload open in time (`figures[1]` the opening lag of the one nearest in preload), a
    //! late closing the lift range where a smaller lift of its element closes in time and strikes softer,
    //! else the preload minimum where designs swept at a higher preload close in time (`figures[1]` the
    //! closing lag of the one read); a valve noise the mass minimum where the plates' window reaches below the masses swept;
    //! a choked flow the poppets per valve (a poppet) or the valves; a resonance margin the spring rate or mass
//! range where a design swept at another rate or mass alone keeps its margin (`figures[1]` that design's
//! margin). A check no field moves is stated as such
    //! (`noLeverMoves`), as is one of the element's dynamics that the spring, mass and preload swept brought no
    //! design through: ranges to widen name no value to type
    NearestDesignCheck,
};

//! One decision of the advisor about one end.
struct Advice {
    AdviceKind kind = AdviceKind::NoCheckBlocksEveryDesign;
    AdviceLever lever = AdviceLever::None;
    //! The advice states checks that no field the optimizer sweeps or names can move; `figures` hold
    //! them at the nearest design
    bool noLeverMoves = false;
    //! A statement held back: the other end's design, named first, is applied before it is said that no
    //! lever moves these checks
    bool waitsForOtherEndDesign = false;
    //! The advice is the nearest design's own, given beside the counts of a run where no check blocked all
    bool ofNearestDesign = false;
    std::vector<model::FeasibilityCheck> checks{};
    //! The catalogued figures the advice names, in the order it names them
    std::vector<analysis::ShownQuantity> figures{};
    //! Where the lever is the lift minimum or a stage's own lift, the largest lift that passes, or
    //! where the minimum is raised, the lift it is raised to [mm]
    std::optional<double> liftLimitMm{};
    //! Where the lever is the lift range, its maximum [mm]
    std::optional<double> liftMaxMm{};
    //! Where the lever is the mass minimum or maximum, the mass to move it to [g]
    std::optional<double> massLimitG{};
    //! Where the lever is the rings per valve, the count to set
    std::optional<std::int64_t> ringsPerValve{};
    //! Where the lever is the preload maximum or minimum, the preload to lower or raise it to [N]
    std::optional<double> preloadLimitN{};
    //! Where the lever is the poppets per valve, the count to set
    std::optional<std::int64_t> poppetsPerValve{};
    //! Where the lever is the spring rate minimum or maximum, the rate to raise or lower it to [N/mm]
    std::optional<double> springLimitNmm{};
    //! The other end's design the advice names (its lift, or the design to apply)
    std::optional<model::OptimizationCandidate> design{};
    //! The stage's own lift at the other end [mm], where the advice names it
    double stageLiftMm = 0.0;
    std::vector<std::pair<model::FeasibilityCheck, std::int64_t>> counts{};
    std::int64_t designCount = 0;
    //! Where the lever is valve types to add, those to select for the sweep
    std::vector<model::ValveType> valveTypes{};
    double massSweptG = 0.0;
    std::array<double, 2> massWindowG{};
    //! Where the advice states that no lever moves its checks, what it was held against
    std::optional<LeversTried> tried{};
    //! Where the lever is the valves or the rings per valve, the run with it applied that showed it: its end
    //! passes there, or (the valves) the figure named lies nearer its limit
    std::optional<LeverTried> leverRun{};
    //! The valves were the lever the checks point to, but no run at more valves was made: the advice gives
    //! the directions its check is known to move with, and claims nothing
    bool writtenAdviceOnly = false;

    bool operator==(const Advice&) const = default;
};

//! The candidate the run marked as its end of the applied stage; else the feasible candidate with
//! the lowest score, else the nearest miss; the earliest of equal ranks; a score that is not a number
//! never wins. None for an empty list or when no score is a number.
std::optional<model::OptimizationCandidate> endOptimum(std::span<const model::OptimizationCandidate> list);

//! The catalogued figure, against its limit, of the check that blocks `c`: for the valve timing the lag of
//! its own valves furthest from the ideal angle, else the figure the check reads. None where nothing
//! blocks it or the check reads no catalogued figure (a choked flow, the element's own checks).
std::optional<analysis::ShownQuantity> blockingFigure(const model::OptimizationCandidate& c,
                                                      const model::CompressorParams& stage);

//! Whether `check` is judged at both valve ends, the element Apply writes serving both: a figure of it is
//! named with the end it is read at.
bool judgedAtBothEnds(model::FeasibilityCheck check);

//! Whether the optimizer sweeps a spring rate, a preload and a mass for `type`: a strip's sweep
//! varies its thickness and length instead and keeps the stage's preload.
bool sweepsSpringPreloadAndMass(model::ValveType type);

//! The advice on one end's candidates (none feasible), with the other end's candidates of the same run:
//! the checks that blocked every candidate in their fixed order; else, where every scored design fails
//! one of two measured checks and each is passed by some, the pair (a ring valve's φ with the rings per
//! valve its seat holds as the lever); else the valve timing or the impact at the other end's valves with
//! that end's lift as the lever; else the blocks per check beside the nearest design's own advice, or
//! its check with figure, limit and lever. The plates' mass window comes first where they were all held above it;
//! where nothing names a lever, the alternative valve types not swept and the other end's design not yet
//! applied come first. A statement that no lever moves its checks is made only once the levers it could be
//! held against were tried together: where the other end's feasible design is not in the stage yet, it
//! waits for that design; where no design of the other end is feasible while that end's advice names a
//! lever, the other end's advice comes first. Every statement carries what it was held against.
//! The valves are named only where one of `leverRuns` (the runs with a lever applied made beside the run)
//! shows this end passing there, or the figure named nearer its limit, without taking the other end's last
//! feasible design: then with that run. Where such runs were made and none shows that, the check is stated
//! as one no lever moves, with the runs; where none were made, the advice claims nothing of the valves. A
//! statement that no lever moves a check is turned into the lever of a run at which this end passes.
//! The other end's lift is named only where the run with it applied (one of `leverRuns`) brought this end
//! a feasible design, or more designs through the check named, or as many with its figure nearer its limit
//! and no fewer reaching it; and where the other end had a feasible design, its best there is the one the
//! stage then holds (else following it would be undone by applying that end's design). Otherwise the check
//! is stated as one no lever moves, with the runs behind it. Where no runs were made beside the run at all,
//! the lift stands as the run's designs show it. A range bound is named only where the run with it applied
//! changed this end's nearest design or its figure; else the check is stated as one no lever moves. The lift
//! range's window is held to the run of the one window both ends name. The poppets per valve, the valve types
//! added and the other end's design are held as the other end's lift is: the poppets not backed give way to
//! more valves where a run at more valves brought designs through, else the check is stated; the other end's
//! design and the valve types not backed are not named, and the statements they came before list their
//! runs. Any of these without a run made stands as the run's designs show it: the runs beside the run
//! (leverRuns) make one for each.
std::vector<Advice> adviseEnd(std::span<const model::OptimizationCandidate> candidates,
                              const model::CompressorParams& stage,
                              std::span<const model::OptimizationCandidate> otherEnd = {},
                              std::span<const LeverRun> leverRuns = {});

//! A stage's own lift at one end that the advice of the other end names [mm].
struct OtherEndLift {
    model::ValveEnd end = model::ValveEnd::Suction;
    double liftMm = 0.0;
    bool operator==(const OtherEndLift&) const = default;
};

//! A bound of the sweep's ranges that an advice names, with its value as named (lifts in mm, masses in g,
//! spring rates in N/mm, preloads in N).
struct RangeBoundNamed {
    AdviceLever lever = AdviceLever::None;
    double value = 0.0;
    double maxValue = 0.0;  //!< the lift range's maximum where the lever is its window [mm]; else 0
    bool operator==(const RangeBoundNamed&) const = default;
};

//! The range bound `a` names, with its value; none where its lever is no range bound or names none.
std::optional<RangeBoundNamed> rangeBoundOf(const Advice& a);

//! The levers that the advice on each end of `run` (a whole run's candidates) without a feasible design, held
//! to `leverRuns` (none: before any run), names without a run with them applied to back them: the runs beside
//! the run that the advice then rests on. Each once, in the order named; the lift range's window one for both
//! ends (oneLiftRangeWindow).
struct LeversNamed {
    std::vector<OtherEndLift> lifts{};     //!< the stage's own lifts named for the other end's checks
    std::vector<RangeBoundNamed> bounds{};
    std::vector<std::int64_t> poppets{};   //!< the poppets per valve named
    std::vector<model::ValveType> valveTypes{};  //!< the valve types named to add beside those swept
    bool otherEndDesign = false;           //!< the feasible end's design, not in the stage yet, is named
    bool operator==(const LeversNamed&) const = default;
};
LeversNamed leversNamed(std::span<const model::OptimizationCandidate> run, const model::CompressorParams& stage,
                        std::span<const LeverRun> leverRuns = {});

//! Both ends' advice of one run (adviseEnd of each, before runs back it), with one lift range where both name
//! it: the lift range is one field of the set-up, swept at both ends, so each names the window from the lower
//! of their lowest lifts to the higher of their highest. That window is the one run beside the run.
void oneLiftRangeWindow(std::vector<Advice>& suction, std::vector<Advice>& discharge);

}  // namespace hlm::optimizer
