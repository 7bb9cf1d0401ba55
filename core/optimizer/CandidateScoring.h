#pragma once
// Scores of one evaluated valve design: the normalised objectives, the
// limit-ratio penalty, the desirabilities, the score under the run's objective
// (lower is better) and the feasibility verdict. The health score and the
// analysis's verdicts of the design come in from the analysis's own rules
// (computeHealthScore and the stage verdicts): the optimizer keeps no copy.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParams.h"
#include "core/model/HealthScore.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/OptimizerChoices.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/physics/FlowResult.h"

namespace hlm::optimizer {

//! Smallest open fraction of a feasible design [-]: the share of the revolution a valve is driven open.
inline constexpr double kMinOpenFraction = 0.15;

//! Whether a valve's open fraction is held to kMinOpenFraction: only where its cycle drives it open at
//! least that long (idealOpenShare, ValveEndTiming). A valve is never driven open longer than its ideal
//! period, so at a pressure ratio where that period is shorter (a discharge above a ratio of about 4.5)
//! no design could meet the minimum; there the open fraction is information, and the valve timing's
//! lags judge how much of that period the valve uses.
constexpr bool openFractionJudged(double idealOpenShare) { return idealOpenShare >= kMinOpenFraction; }

//! What the design-point evaluation hands to the scoring besides the flow result.
struct ScoringInputs {
    bool isSuctionEnd = true;         //!< the suction valve is optimised
    double pSucBar = 0.0;             //!< suction pressure [bar abs]
    double pDisBar = 0.0;             //!< discharge pressure [bar abs]
    double tSucC = 0.0;               //!< suction temperature [°C]
    double zSuc = 1.0;                //!< compressibility factor at suction [-]
    double isentropicExponent = 1.3;  //!< the sweep's k [-]
    model::ValveType valveType = model::ValveType::FlatRing;
    model::ValveSubtype valveSubtype = model::ValveSubtype::Single;
    model::RingMaterial material = model::RingMaterial::Peek;
    double bounceRisk = 0.0;             //!< B: largest bounce risk of all valve-motion runs
    double flutterValue = 0.0;           //!< φ: ring-model index (ring/plate family) or largest run flutter risk
    //! v_imp: governingImpactMs of the largest seat or guard impact of all runs (a poppet cage's outer row) [m/s]
    double worstImpactVelocityMs = 0.0;
    //! governingImpactMs of the largest impact of the optimised end's runs: the impact feasibility judges [m/s]
    double endImpactVelocityMs = 0.0;
    //! o_min: smallest open fraction (driven open, as the runs count it) of the runs openFractionJudged
    //! holds to the minimum; 1 where none is [-]
    double minOpenFraction = 0.0;
    double liftM = 0.0;                  //!< design lift of the optimised end [m]
    double liftLoM = 0.0;                //!< the sweep's lift bounds [m]
    double liftHiM = 0.0;
    std::int64_t headEndValves = 0;   //!< valves of the optimised end at the head end
    std::int64_t crankEndValves = 0;  //!< the same at the crank end
    bool temperatureWithinLimit = true;
    std::optional<analysis::PoppetSeatContactResult> seatContact;  //!< poppet family only
    std::optional<analysis::PoppetFIVResult> transverseFIV;        //!< poppet family only
    std::optional<analysis::PoppetGuideWearResult> guideWear;      //!< poppet family only
    std::optional<analysis::SpringBucklingResult> springBuckling;  //!< all but the cantilever family
    model::OptimizerObjective objective = model::OptimizerObjective::Composite;
    model::HealthScore health;        //!< the analysis's health score of the design
    //! The first of the analysis's verdicts of the design that fails (None: all pass)
    model::FeasibilityCheck analysisBlocking = model::FeasibilityCheck::None;
    //! API 618 valve pressure drop of the optimised end over its line pressure [%]; none without a drop
    std::optional<double> valveDropRatioPct;

    bool operator==(const ScoringInputs&) const = default;
};

//! The scores of one design and the intermediate values that decided them.
struct CandidateScores {
    model::HealthScore health;        //!< the analysis's six sub-scores and life estimate
    double healthScore = 0.0;         //!< sum of the sub-scores [points of 120]
    double estimatedLifeHours = 0.0;  //!< the analysis's life estimate [h]
    double lossFraction = 0.0;        //!< λ: valve loss over the reference power [-]
    double lossThreshold = 0.0;       //!< τ: loss fraction that scores 0 [-]
    double normLoss = 0.0;            //!< clamped 4 λ [0, 1]
    double normDynamics = 0.0;        //!< dynamics index D [0, 1]
    double liftPositionTerm = 0.0;    //!< T: 0 at the lower lift bound, 0.002 at the upper
    double largestLimitRatio = 0.0;   //!< largest entry of the limit-ratio list
    double spectrumPenalty = 0.0;     //!< P [0, 0.1]
    double desirability = 0.0;        //!< G, objective desirability only [0, 1]
    double score = 0.0;               //!< lower is better
    bool isFeasible = false;
    model::FeasibilityCheck blockingCheck = model::FeasibilityCheck::None;  //!< the first check failed
    LimitMiss miss;  //!< how far the design misses the limits its feasibility judges

    bool operator==(const CandidateScores&) const = default;
};

//! @name Scoring rules
//! @{
//! 1 for a non-finite x, else x limited to [0, 1].
double clampUnit(double x);
//! Desirability 1 … 0 with a kink of 0.5 at `middle`; smaller is better when
//! good < bad, larger is better otherwise.
double desirabilityRamp(double x, double good, double middle, double bad);
//! @}

//! @name Verdicts of a design's own figures
//! The flutter index is held to the analysis's kFlutterRiskLimit (flutterRiskExceeded).
//! @{
//! Largest bounce risk index of a feasible design [0 … 1].
inline constexpr double kBounceRiskLimit = 0.3;
//! The one verdict of a design's bounce risk index: exceeded from kBounceRiskLimit (and for a value that is not a number).
bool bounceRiskExceeded(double risk);
//! Bands of a normalised objective (0 best … 1 worst): pass below the first bound, caution below the second.
inline constexpr double kNormalisedObjectivePassBelow = 0.33;
inline constexpr double kNormalisedObjectiveCautionBelow = 0.66;
//! 0 pass, 1 caution, 2 fail (a value that is not a number too).
std::int64_t normalisedObjectiveRisk(double value);
//! @}

//! @name The checks of feasibility
//! @{
//! Every check a feasible design passes, in the order they are made (model::FeasibilityCheck).
std::span<const model::FeasibilityCheck> feasibilityChecks();
//! The checks of feasibilityChecks that judge a design of `design`'s valve type, in the same order:
//! the others find nothing of that design to judge (a strip has no coil spring, no sliding face and
//! no seat channel for Frenkel's M and φ, only a ring valve's lift is held to Frenkel's lift
//! durability, …) and pass it unjudged.
std::vector<model::FeasibilityCheck> feasibilityChecksMade(const model::CompressorParams& design);
//! The check's name as the set-up screen, the advisor and the report name it, in the interface
//! language; empty for None.
std::string_view feasibilityCheckName(model::FeasibilityCheck check);
//! @}

//! Scores one design from its flow result and the inputs above.
CandidateScores scoreCandidate(const physics::FlowResult& flow, const ScoringInputs& in);

}  // namespace hlm::optimizer
