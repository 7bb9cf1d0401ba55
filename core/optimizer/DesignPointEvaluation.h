#pragma once
// One point of the optimizer's design space turned into one scored candidate:
// the design is written into a copy of the stage, the valve flow and the
// valve-motion runs of its valve type are computed, the checks of its family
// are made and the result is scored. Pure: many threads evaluate points of one
// sweep at once, each with its own copy of nothing but value inputs.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/OptimizerChoices.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveEnd.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/physics/EOSResult.h"
#include "core/physics/StripSolverFrame.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::optimizer {

//! The five design variables of one evaluation.
struct DesignPoint {
    double liftM = 0.0;    //!< lift of the optimised valve end [m]
    double spring = 0.0;   //!< spring rate [N/m]; strip thickness [m] for reed and feather
    double mass = 0.0;     //!< element mass [g]; strip length [m] for reed and feather
    double preloadN = 0.0; //!< spring preload [N]
    double fifth = 0.0;    //!< seat channel width [m], or the poppet seat angle [deg] in seat-angle mode

    bool operator==(const DesignPoint&) const = default;
};

//! The sweep's material advice, the same for every candidate of a sweep.
struct MaterialAdvice {
    model::RingMaterial recommended = model::RingMaterial::Peek;
    util::SharedValue<std::vector<std::string>> warnings;          //!< warnings of the recommended material
    util::SharedValue<std::vector<model::RingMaterial>> excluded;  //!< excluded materials, best first

    bool operator==(const MaterialAdvice&) const = default;
};

//! What a sweep prepares once and hands unchanged to every evaluation.
struct SharedEvaluationInputs {
    model::CompressorParams params;  //!< the stage, valveType and valveSubtype set to the swept pair
    std::vector<model::GasFraction> gasMixture;  //!< to recompute gas states off design and read the catalogue
    physics::EOSResult eosSuc;         //!< suction gas state
    physics::EOSResult eosDis;         //!< discharge gas state at the sweep's discharge temperature
    double dischargeTemperatureK = 0.0;
    double pulsationFactor = 1.0;      //!< the sweep's suction-side pulsation factor [-]
    //! The effective flow area of every valve as a share of its own [-]: 1 at the design point, the
    //! off-design scenario's where its valves pass more or less gas at the same lift and seat
    double flowAreaFactor = 1.0;
    bool isSuctionEnd = true;
    model::ValveEnd valveEnd = model::ValveEnd::Suction;
    double compressionExponent = 1.3;  //!< written into the stage's kReal [-]
    double isentropicExponent = 1.3;   //!< k of the gas power [-]
    bool isCantilever = false;         //!< reed or feather
    bool hasSeatAngleAxis = false;     //!< the fifth variable is the poppet seat angle
    bool isChannelWidthSwept = false;  //!< flat ring or ring segment
    double massMinG = 0.0;             //!< element mass bounds of the sweep [g]
    double massMaxG = 0.0;
    model::ValveType valveType = model::ValveType::FlatRing;
    model::ValveSubtype valveSubtype = model::ValveSubtype::Single;
    //! The element material's temperature margin as the analysis works it (elementTemperatureWithinLimit
    //! judges it); the same for every design, since every design takes the recommended material.
    analysis::DischargeTempMarginResult elementTemperature;
    //! A reed's or feather's strip is steel whatever the ring material: its advice and temperature margin.
    MaterialAdvice stripMaterialAdvice;
    analysis::DischargeTempMarginResult stripElementTemperature;
    double liftLoM = 0.0;              //!< the sweep's lift bounds [m]
    double liftHiM = 0.0;
    model::OptimizerObjective objective = model::OptimizerObjective::Composite;
    MaterialAdvice materialAdvice;

    bool operator==(const SharedEvaluationInputs&) const = default;
};

//! Ring geometry of a flat-ring or ring-segment valve at a swept channel width.
struct SweptRingGeometry {
    std::int64_t nRings = 1;  //!< rings that fit the seat at this width
    double massG = 0.0;       //!< ring mass, limited to the sweep's mass bounds [g]

    bool operator==(const SweptRingGeometry&) const = default;
};

//! Rings and ring mass of `stage` (the sweep's stage record) at channel width bM [m].
SweptRingGeometry sweptRingGeometry(const model::CompressorParams& stage, double bM, double massMinG,
                                    double massMaxG);

//! The rings per valve Apply writes for a flat-ring or ring-segment candidate, whose slot width
//! was swept: the count that keeps `stage`'s total flow width at the candidate's width (`stage` is
//! the effective record the run evaluated). None for any other candidate.
std::optional<std::int64_t> appliedRingCount(const model::OptimizationCandidate& candidate,
                                             const model::CompressorParams& stage);

//! The ring that `point` gives when its fifth variable is a swept channel width; nullopt otherwise.
std::optional<SweptRingGeometry> sweptRingAtPoint(const DesignPoint& point, const SharedEvaluationInputs& inputs);

//! The point as the evaluation reads it: at a swept channel width the element mass is the
//! ring's at that width, whatever the mass axis gave. Points with equal evaluated points
//! give equal candidates (identifiers aside).
DesignPoint evaluatedDesignPoint(const DesignPoint& point, const SharedEvaluationInputs& inputs);

//! The stiffness and mass the solver of a reed or feather `type` integrates for `stage`: its
//! entered spring rate and mass where positive, else the beam of its strip.
physics::StripSpring stripSpring(model::ValveType type, const model::CompressorParams& stage);

//! The strip of `stage`'s width, modulus and count whose beam, as the solver of `type` takes it,
//! is `target`; none where no positive, finite strip gives it.
std::optional<physics::StripGeometry> stripFor(model::ValveType type, const model::CompressorParams& stage,
                                               const physics::StripSpring& target);

//! Which of the analysis's checks a design passes, each as the analysis judges it after Apply;
//! a check not (yet) made passes. The evaluation makes them in three steps, each naming the
//! first it fails in the order optimizer::feasibilityChecks() publishes.
struct AnalysisCheckPasses {
    //! @name Whether the analysis scores the design at all
    //! @{
    bool isDesign = true;  //!< a physical element, gas delivered and a loss that is a number
    bool valvesOpen = true;
    bool flowNotChoked = true;
    //! @}
    //! @name What the flow and the motion runs decide, at the candidate's end (the impact at both)
    //! @{
    bool impactVelocity = true;
    bool bounces = true;
    bool elementVelocity = true;
    bool gasVelocity = true;
    bool frenkelMach = true;
    bool frenkelPhi = true;
    bool liftDurability = true;
    //! @}
    //! @name What needs more of the analysis
    //! @{
    bool resonanceMargin = true;
    bool valveTiming = true;
    bool liftEfficiency = true;
    bool valvePressureDrop = true;
    //! @}
    //! @name The element, its spring and its wear, at both ends (Apply writes one element to both)
    //! @{
    bool hertzPressure = true;
    bool impactPv = true;
    bool seatLife = true;
    bool slidingWear = true;
    bool springFatigue = true;
    bool springLife = true;
    bool elementLife = true;
    bool noise = true;
    bool seatForceBalance = true;
    //! @}

    bool operator==(const AnalysisCheckPasses&) const = default;
};

//! The first failing check of those that decide whether the analysis scores a design; None when it does.
model::FeasibilityCheck unscoredCheck(const AnalysisCheckPasses& passes);
//! The first failing check of those the flow and the motion runs decide; None when all pass.
model::FeasibilityCheck runsCheck(const AnalysisCheckPasses& passes);
//! The first failing check of those that need more of the analysis; None when all pass.
model::FeasibilityCheck fullAnalysisCheck(const AnalysisCheckPasses& passes);
//! The first failing check of the element, its spring and its wear; None when all pass.
model::FeasibilityCheck elementCheck(const AnalysisCheckPasses& passes);

//! A flow-engine sink that drops the diagnostic line, for the many concurrent evaluations.
const physics::FlowDiagnosticSink& silentFlowDiagnostics();

//! What the flow and the motion runs in `r` decide for a design of stage `p` optimised at one
//! end, as the analysis judges it after Apply: the impact at both ends (Apply writes one spring,
//! mass and preload to both), the bounces and element speed over every run, the gas velocity,
//! Frenkel's M and φ and the lift durability at the design's end (the other end's lift is the
//! other end's design's). The first failure, in runsCheck's order; None when all pass.
model::FeasibilityCheck motionBlockingCheck(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                            bool suctionEnd);

//! The analysis's element-temperature verdict of `margin`: the margin does not fail.
bool elementTemperatureWithinLimit(const analysis::DischargeTempMarginResult& margin);

//! A check that blocks a design, and the figure that fails it where the candidate keeps it.
struct BlockingVerdict {
    model::FeasibilityCheck check = model::FeasibilityCheck::None;
    std::optional<model::FailingFigure> figure{};
};

//! The catalogue's figure that failed `check`, one of the optimizer's own checks of a design of stage `p`,
//! where the analysis works that figure from the inputs the check judged (`checked`): the element
//! material's temperature margin (the inputs' `elementTemperature`); a poppet's contact pressure on its
//! seat, closed and at the impact, else its guide's wear index (at the design's own lift); else the
//! spring's buckling margin at the design's own lift; else the poppet's vortex-shedding ratio, held to
//! the nearer edge of its lock-in band. `judged`, the design's analysis, takes those inputs. None for
//! another check, a check that passes, or an element whose figures pass there.
std::optional<model::FailingFigure> ownCheckFailure(model::FeasibilityCheck check, analysis::AnalysisResult& judged,
                                                    const model::CompressorParams& p, const ScoringInputs& checked,
                                                    const SharedEvaluationInputs& in);

//! The catalogue's seat drive at `end` in `judged`, the analysis of a design of stage `p`, held to that
//! end's crack pressure drop (the drive at which its runs lift the preload); none where either is not shown.
std::optional<model::FailingFigure> seatDriveFigure(const analysis::AnalysisResult& judged,
                                                    const model::CompressorParams& p, analysis::QuantityPlace end,
                                                    std::span<const model::GasFraction> mixture);

//! Where a valve of the design's stage `p` stays shut: because its preload outweighs the drive on its seat,
//! that end's seatDriveFigure; else, every drive lifting its preload, because its element lifts too little,
//! the catalogue's peak lift of that end against the share of its lift from which a valve opens. The
//! design's own end first, each way. None where the valves of both ends open.
std::optional<model::FailingFigure> shutValveFigure(const analysis::AnalysisResult& judged,
                                                    const model::CompressorParams& p, bool suctionEnd,
                                                    std::span<const model::GasFraction> mixture);

//! The catalogue's verdicts of the element, its spring and its wear in `r`, read as the screens
//! show them for the stage `applied` (as Apply writes it), at both ends: Hertz pressure, impact PV,
//! seat life, sliding PV and wear life, the spring's Goodman factor and life, element life, noise,
//! the Cv uncertainty band and the seat's force balance (opening and hold-open ratios).
//! The first failure, in elementCheck's order, with its first failing figure (at the first end that
//! fails); None when all pass.
BlockingVerdict elementBlocking(const analysis::AnalysisResult& r, const model::CompressorParams& applied,
                                std::span<const model::GasFraction> mixture);

//! The open minimum's figure: the smallest open fraction of the runs of `runs` (head and crank end, both
//! ends) whose own position the cycle drives open at least the minimum (openFractionJudged of that
//! position's ideal share in `ideal`); none where none is [-].
std::optional<double> judgedLeastOpenFraction(const analysis::AnalysisResult& runs,
                                              const analysis::ValveTimingResult& ideal);

//! Evaluates one design. Never fails: degenerate designs come back scored as the
//! solvers leave them (usually infeasible). `sink` receives the flow engine's line.
model::OptimizationCandidate evaluateDesignPoint(const DesignPoint& point, const SharedEvaluationInputs& inputs,
                                                 const physics::FlowDiagnosticSink& sink = silentFlowDiagnostics());

}  // namespace hlm::optimizer
