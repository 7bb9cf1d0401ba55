#pragma once
// The catalogue of shown quantities: every engineering value that a screen, a
// card, a table row or a report page shows more than once has one id here, one
// unit, one number of shown decimals, one function that reads it from the
// analysis result, its one verdict where it is judged and the physical
// envelope it must lie in. Screen and report models ask the catalogue and only
// format what it returns; their rows carry the id so that one test can hold
// every place against every other.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/QuantityTag.h"
#include "core/analysis/StageAnalysis.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/RunHistoryEntry.h"

namespace hlm::analysis {

struct MultiStageResult;
struct RULEstimate;

//! The range physics allows a quantity. A bound may be open or closed, and the
//! upper bound may depend on the stage (a rebound height no higher than the lift).
struct Envelope {
    double lower = -1e300;
    bool lowerOpen = false;
    double upper = 1e300;
    bool upperOpen = false;
    //! Short English reason shown as "not computed — <reason>" (its string-table key why…
    //! gives its other forms); empty: no envelope.
    std::string_view reason;
    //! Stage-dependent upper bound (replaces `upper` when set) [the quantity's unit].
    double (*upperOf)(const model::CompressorParams&, QuantityPlace) = nullptr;

    bool operator==(const Envelope&) const = default;
};

//! How a judged quantity is held to its limit.
enum class LimitSense : std::uint8_t {
    None,     //!< not judged by the catalogue
    AtMost,   //!< passes while value ≤ limit
    AtLeast,  //!< passes while value ≥ limit
    Bands,    //!< a verdict of its own bands (the health score and sub-scores)
};

struct QuantityInfo {
    QuantityId id = QuantityId::Count;
    std::string_view key;   //!< stable key, the place follows after a point
    PlaceKind places = PlaceKind::Stage;
    std::string_view unit;  //!< plain, language-neutral unit text; empty for a ratio or a count
    int decimals = 0;       //!< fraction digits shown
    Envelope envelope;
    LimitSense limitSense = LimitSense::None;
};

//! Why a quantity shows no number.
enum class NotComputed : std::uint8_t {
    No,               //!< it has a value
    Absent,           //!< the run did not produce it (or produced no finite number)
    DoesNotApply,     //!< not a quantity of this valve type or place
    OutsideEnvelope,  //!< the run produced a value physics does not allow
    ValveDoesNotOpen, //!< a figure of valve motion where the valve stays on its seat (runOpensValve)
    OutsideFormulaRange, //!< the run lies outside the range the quantity's formula holds in
};

//! Risk of a verdict: 0 pass, 1 caution, 2 fail.
enum class Risk : std::uint8_t { Pass = 0, Caution = 1, Fail = 2 };

//! One quantity of one stage at one place, as every screen and page shows it.
struct ShownQuantity {
    QuantityTag tag;
    std::optional<double> value;              //!< absent when not computed
    NotComputed notComputed = NotComputed::No;
    std::string reason;                       //!< why there is no value, plain English (reasonText localises it)
    std::optional<Risk> risk;                 //!< none where the quantity is not judged
    std::optional<double> limit;              //!< the limit judged against [the quantity's unit]

    bool operator==(const ShownQuantity&) const = default;
};

//! The catalogue entry of `id`.
const QuantityInfo& quantityInfo(QuantityId id);

//! The places `id` is shown at.
std::span<const QuantityPlace> quantityPlaces(QuantityId id);

//! The place of the running-speed harmonic n (1 … 6); Stage for any other n.
QuantityPlace harmonicPlace(long long n);
//! The harmonic number of a place, 0 for a place that is no harmonic.
int harmonicNumber(QuantityPlace place);

//! "gasVelocityApi618.suction", "healthTotal": unique and stable.
std::string quantityKey(QuantityTag tag);

//! The quantity at its place for this result and stage. `mixture` sets limits
//! that depend on the gas (the discharge temperature: natural gas's without one).
ShownQuantity shownQuantity(QuantityTag tag, const AnalysisResult& result, const model::CompressorParams& params,
                            std::span<const model::GasFraction> mixture = {});
ShownQuantity shownQuantity(QuantityId id, const AnalysisResult& result, const model::CompressorParams& params,
                            std::span<const model::GasFraction> mixture = {});

//! The number `tag` reads from the result before the gate, the envelope and the formula's range: what a
//! surface working the figure beside the catalogue would print. None where the reading gives no finite
//! number. The tests hold every surface to the gate with it; no surface shows it.
std::optional<double> ungatedValue(QuantityTag tag, const AnalysisResult& result, const model::CompressorParams& params,
                                   std::span<const model::GasFraction> mixture = {});

//! A quantity of the health score read from the score alone, for pages that
//! hold a stage's score but not its full result.
ShownQuantity shownHealthQuantity(QuantityId id, const model::HealthScore& score);

//! The catalogue figures `id` is worked from (none for a figure read from the result alone).
std::span<const QuantityId> workedFrom(QuantityId id);

//! What `id` presumes of the gas passage: what it states of the fields it reads itself, raised to
//! the strongest presumption of the figures it is worked from, so that a figure withheld withholds
//! what is worked from it, for the same reason.
PresumedPassage presumedPassage(QuantityId id);

//! What `id` states of the gas passage for the result fields it reads itself, before its sources.
PresumedPassage statedPassage(QuantityId id);

//! A result field (its path, as forEachField names it) the engine works out of a figure the catalogue
//! shows: a figure that reads the field is worked from that figure.
struct ResultFieldSource {
    std::string_view field;
    QuantityId figure = QuantityId::Count;
};
std::span<const ResultFieldSource> resultFieldSources();

//! A figure that stands although a result field it reads belongs to a figure that is withheld, and why.
struct StandingFigure {
    QuantityId id = QuantityId::Count;
    std::string_view why;
};
std::span<const StandingFigure> standingFigures();

//! Whether `tag` is a figure a shut valve's reason names (the crack pressure, and the seat drive where the closed
//! cylinder's excursion gives it): where a valve at its place stays on its seat it says why, so it stands there
//! whatever else is withheld of the gas. A ring channel's drive, the drop its line's flow makes, is no such
//! figure: a shut valve passes no flow to make it.
bool namesWhyAValveStaysShut(QuantityTag tag, const AnalysisResult& result);

//! Whether `id` is a figure of the incompressible valve-loss model (its drops, losses and loss
//! shares, and figures made of them): none is computed where the valve flow is choked
//! (PortVelocCoeffResult::choked), for kChokedValveFlowReason, nor where the model's drops are past
//! its range (lossModelHolds), for kLossModelPastRangeReason.
bool restsOnIncompressibleLoss(QuantityId id);

//! Whether `id` is a figure of the gas the valves pass (capacity, efficiency, velocities and the
//! velocity criteria, drops, losses, expansion and choke figures, the gas power, the P-V cycle's
//! works, powers and efficiencies): none is computed where a valve it describes
//! does not open (runOpensValve; at a cylinder end, its suction or discharge valve; of the stage,
//! any), nor for a stage that delivers no gas (kStageNoDeliveryReason).
bool presumesGasThroughValves(QuantityId id);

//! Whether `id` is a figure of the gas as the flow model passes it or of the loss model (capacity,
//! η_v, powers, works and efficiencies, the flow's velocities and Reynolds numbers, drops and
//! losses): none is computed either where the valve flow chokes or the loss model is past its
//! range. The choke verdict and the figures it is judged from are not among them.
bool presumesFlowModel(QuantityId id);
//! presumesFlowModel at a stage of valve type `type`: the API 618 reference velocity of a type that takes it
//! from the flow each end draws past its drops (physics::referenceVelocityFromDrawnFlow) rests on the flow
//! model too, and so does the health score's velocity part scored on it.
bool presumesFlowModel(QuantityId id, model::ValveType type);

//! Whether the catalogue withholds the figure because no gas passes the valves it describes (a
//! valve stays shut, the stage delivers none): a surface then shows why, where it would leave out
//! a figure the run did not give.
bool withheldForNoGas(const ShownQuantity& quantity);

//! The valves a figure of the gas through them presumes open: the cylinder end whose P-V cycle a
//! stage-wide figure is of (the head end's indicated and isothermal figures, the crank end's
//! indicated efficiency), the whole stage for a position's share of the stage's power, else the
//! figure's own place.
QuantityPlace gasPassagePlace(QuantityId id, QuantityPlace place);

//! Whether `id` is a figure of valve motion: none is computed for a valve that
//! does not open (a stage-wide figure: for a stage with any such valve).
bool isMotionQuantity(QuantityId id);

//! Whether the runs lift the valves at `place` off their seats (true where the place has no
//! run): every valve of the stage for Stage, every valve of that end for Suction or Discharge.
bool valvesOpenAt(const AnalysisResult& result, const model::CompressorParams& params, QuantityPlace place);

//! The valve-motion run of a valve position, or none where the position has no
//! valves. Without head-end valves the head-end runs describe the crank end.
const physics::ODEResult* valveRunAt(const AnalysisResult& result, const model::CompressorParams& params,
                                     QuantityPlace position);

//! The position the head-end suction (or discharge) run describes.
QuantityPlace headRunPosition(const model::CompressorParams& params, bool suction);
//! The stress-wave impact stress at the stage's worst impact velocity, as the catalogue reads
//! it, for the card that holds the flow and that velocity but not the full result.
ShownQuantity shownImpactStressQuantity(const physics::FlowResult& flow, double worstImpactMs,
                                        const model::CompressorParams& params);

//! InertiaPreloadLow or InertiaPreloadHigh of `stage` at the optimizer's element mass range [g],
//! for the set-up card, whose range the engineer edits (the catalogue reads the initial range).
ShownQuantity shownInertiaPreloadQuantity(QuantityId id, const model::CompressorParams& stage, double massMinG,
                                          double massMaxG);

//! A figure of the remaining-life estimate of a stage's recorded runs: a life, absent without a
//! trend towards its limit and a caution below RULEstimator::kAttentionRuns, or the count of runs
//! the estimate rests on. Not computed for any other id.
ShownQuantity remainingLifeQuantity(QuantityId id, const RULEstimate& estimate);

//! A figure of one recorded run as the run history keeps it, read and judged as the catalogue
//! reads the analysis it was recorded from: RunBounceRisk (the head-end suction run's),
//! FlutterRisk and HealthTotal; not computed, with the reason kept, where the catalogue withheld
//! it from that analysis. Not computed for any other id.
ShownQuantity recordedRunQuantity(QuantityId id, const model::RunHistoryEntry& entry);

//! Sets the three figures of `entry` that recordedRunQuantity reads from the analysis they are
//! recorded from, each with the reason the catalogue withholds it there (empty where it shows it).
void recordRunFigures(model::RunHistoryEntry& entry, const AnalysisResult& result,
                      const model::CompressorParams& params);

//! The analysis result one stage of a machine's chain run stands for: its flow,
//! valve motion, gas states, temperatures and score, the parts the chain works
//! out. The multi-stage pages read their stages through the catalogue with it.
AnalysisResult chainStageResult(const StageResult& stage);

//! Whether the chain's stage analysis gives `id` as a single stage's full analysis
//! of the same record gives it: flow, gas states, temperatures, valve motion and
//! timing of every valve end, flutter risk and the health score.
bool chainStageCarries(QuantityId id);

//! Why a strip (reed, feather) shows no figure of a coil spring.
inline constexpr std::string_view kStripHasNoCoilSpringReason = "a strip is its own spring: it has no coil spring";

//! Why a valve its drive finds still lifted from its last swing shows no opening (ValveEndTiming::staysOffSeat).
inline constexpr std::string_view kValveStaysOffSeatReason =
    "the valve is not back on its seat between its openings: its drive finds it still lifted from its last swing, "
    "so it has no opening of its own";

//! Whether `opening` (a valve's opening angle, lag or duration) is withheld because its drive finds the valve
//! still lifted: a timing check it fails, which every surface that holds its opening says.
inline bool withheldAsStillLifted(const ShownQuantity& opening) {
    return !opening.value && opening.reason == kValveStaysOffSeatReason;
}

//! Why a strip (reed, feather) shows no reduced velocity: its characteristic length is a seat channel's width, and
//! a strip's flutter is its motion's (governingFlutterRisk).
inline constexpr std::string_view kStripHasNoReducedVelocityReason =
    "a strip has no seat channel: the reduced velocity V_r is worked from a guided or poppet element's channel "
    "width, and a strip's flutter is judged on its own motion";

//! Why a strip (reed, feather) shows no Frenkel M: it is worked from a seat channel's flow area.
inline constexpr std::string_view kStripHasNoSeatChannelReason =
    "a strip has no seat channel: Frenkel's M is worked from a ring or plate valve's channel flow area";

//! Why a chain stage whose valves pass no gas shows no figure of its compression.
inline constexpr std::string_view kStageNoDeliveryReason =
    "no delivery: the valves pass no gas (volumetric efficiency 0)";
//! Why a train with a stage not computed (its inputs refused) has no totals.
inline constexpr std::string_view kTrainStageNotComputedReason = "a stage of the train was not computed";
//! Why a train with a stage that passes no gas has no capacity and no totals.
inline constexpr std::string_view kTrainNoDeliveryReason =
    "the train does not deliver: a stage's valves pass no gas";

//! A quantity of one stage of a machine's chain run, as the multi-stage screen and
//! pages show it: read from chainStageResult where the chain carries it, else not
//! computed, as for a stage the chain did not compute (with its own reason where that
//! names the stage before it, which passed no gas or was not computed). A stage that
//! delivers no gas shows only the suction state it took in and its pressure ratio.
ShownQuantity chainStageQuantity(QuantityTag tag, const StageResult& stage,
                                 std::span<const model::GasFraction> mixture = {});

//! The temperature stage `index` of the chain took in (SuctionTemperature): the discharge temperature of
//! the stage before it, cooled. Not computed, naming that stage, where the stage before passes no gas,
//! whose discharge temperature is withheld.
ShownQuantity chainInterstageTemperature(const MultiStageResult& chain, std::size_t index);

//! A quantity of the whole train. TrainCapacity is read from the chain's first
//! stage, the one whose flow the train delivers; not computed without it, nor
//! where the stages do not pass one mass flow (trainBalance), the reason naming the
//! stage that limits the train and by how much. The
//! train's power, valve loss, power with valve loss and pressure ratio are its
//! totals, not computed while a stage is not. A train with a stage that delivers
//! no gas delivers nothing: it has neither capacity nor power totals; nor has a train
//! with a stage whose flow chokes or whose loss model is past its range, the reason
//! naming that stage.
ShownQuantity shownChainQuantity(QuantityId id, const MultiStageResult& chain);

//! Discharge over suction pressure, the suction taken as at least 0.01 bar so that
//! a stage without suction pressure shows a number [-].
double displayPressureRatio(double pSucBar, double pDisBar);

//! The timing of the valve at a valve position, read from the run valveRunAt gives;
//! none where the position has no valves.
const ValveEndTiming* valveTimingAt(const AnalysisResult& result, const model::CompressorParams& params,
                                    QuantityPlace position);

//! True inside the envelope (always true without one). `params` give the stage-dependent bound.
bool withinEnvelope(const Envelope& envelope, double value, const model::CompressorParams& params,
                    QuantityPlace place);

//! The value at the catalogue's decimals with a point for the separator, or
//! "not computed — <reason>" in the interface language.
std::string shownText(const ShownQuantity& quantity);
//! shownText in `language`.
std::string shownText(const ShownQuantity& quantity, l10n::AppLanguage language);

//! @name Verdict bands of the health score, read by the health card and every report page
//! @{
//! Total: pass from the "Excellent" grade (102), caution from the pass points of the checklist (70), else fail.
Risk healthTotalRisk(double total);
//! Sub-score: pass above 18 points, caution above 0, else fail.
Risk healthSubScoreRisk(double score);
//! @}

//! @name An optimizer candidate's figures, read and judged as the catalogue reads the analysis
//! A candidate holds the figures of one valve end of the design Apply writes into the stage.
//! @{
//! Whether a candidate carries `id`: its lift, end loss, gas velocity, valve pressure drop, impact
//! and Frenkel figures at its own end; the opening and closing lags at every valve position; Cv,
//! its loss band's half-width, pulsation factor, bounces, bounce risk index, flutter
//! risks, life and health total of the stage; the element's sound level, sliding wear life and sliding
//! PV product where it reached their checks; and the figures the optimizer ranks it by (its
//! objectives, score and robustness).
bool candidateCarries(QuantityId id);
//! The tag of `id` for the candidate: at its valve end for a quantity of each end.
QuantityTag candidateTag(QuantityId id, const model::OptimizationCandidate& candidate);
//! The candidate's value of `id` with the catalogue's envelope, verdict and limit; the stage gives the
//! pressures the impact limit depends on. Not computed where the candidate does not carry `id`.
ShownQuantity candidateQuantity(QuantityId id, const model::OptimizationCandidate& candidate,
                                const model::CompressorParams& stage);
//! candidateQuantity at the place `tag` names: the valve timing's lags at each valve position, both ends, and
//! the figure that failed the design's check (its failingFigure) at the place it failed.
ShownQuantity candidateQuantity(QuantityTag tag, const model::OptimizationCandidate& candidate,
                                const model::CompressorParams& stage);
//! @}

}  // namespace hlm::analysis
