#pragma once
// What the Optimizer page derives from the store: the selected stage's
// parameters, its title and identity, the candidates and best candidate of
// each valve end, the verdict of the summary card, the stage pills, the data
// of both result columns (histogram, charts, top table, groups by subtype) and
// the no-feasible advisor. The page builds one OptimizerResults per published
// candidate list; nothing here is recomputed while drawing. Widget-free.
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "app/charts/ColorRole.h"
#include "app/optimizer/EnteredDesignModel.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "core/analysis/QuantityTag.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/EndAdvisor.h"

namespace hlm::app::optview {

//! The notes above the optimizer's results: the stage's refused inputs ("Stage N —
//! not computed: <reasons>", the optimizer does not start on them) and the
//! changed-inputs note when the shown candidates were computed for other inputs.
std::vector<QString> optimizerNotes(const model::CompressorParams& stage, std::span<const model::GasFraction> mixture,
                                    int stageIndex, bool inputsChanged);
//! Whether the optimizer refuses the stage's inputs (its candidates are then not shown).
bool stageInputsRefused(const model::CompressorParams& stage, std::span<const model::GasFraction> mixture);

using charts::ColorRole;
using CandidateList = std::vector<model::OptimizationCandidate>;

//! @name Page frame
//! @{
//! The candidate the run marked as its end of the applied stage; else the feasible
//! candidate with the lowest score, else the lowest score of all; the earliest
//! of equal scores; a score that is not a number never wins. None for an empty
//! list or when no score is a number.
std::optional<model::OptimizationCandidate> bestCandidate(std::span<const model::OptimizationCandidate> list);
//! Entry `stageIndex` of the stages, or the first stage when there is none.
model::CompressorParams selectedStageParams(std::span<const model::CompressorParams> stages, int stageIndex,
                                            const model::CompressorParams& firstStage);
//! "5-D Optimizer  ·  Stage 2  ·  Lift × Spring × Mass × Preload × Slot width", the axes the sweep of
//! the stage's own valve type varies ("Lift × Thickness × Length" for a reed or feather; no slot width
//! where a ring stage's pressure rise is below what a ring's sweep needs)
QString optimizerTitle(int stageIndex, const model::CompressorParams& stage);
//! "optimizer-0-Flat Ring": a change rebuilds the page and scrolls it to the top.
QString pageIdentity(int stageIndex, model::ValveType stageType);
//! A ring-valve stage whose pressure rise is below 5 bar.
bool showsLowDPRingNote(const model::CompressorParams& stage);
//! "Ring valves excluded at ΔP = 3.50 bar (< 5 bar)"
QString lowDPRingNoteTitle(const model::CompressorParams& stage);
QString lowDPRingNoteBody();
//! @}

//! @name Summary card
//! @{
enum class VerdictKind { AllFeasible, NoneFeasible, OneFeasible };

struct Verdict {
    VerdictKind kind = VerdictKind::AllFeasible;
    QString title;        //!< "★  Stage 1 — Optimal"
    ColorRole titleColor = ColorRole::Primary;
    ColorRole color = ColorRole::Green;
    QString label;        //!< "Pass", "NOT FEASIBLE", "Review"
    QString labelGlyph;   //!< stands for the label's symbol
    QString explanation;  //!< empty when both ends are feasible
    bool applyEnabled = true;
    QString applyHelp;
    bool operator==(const Verdict&) const = default;
};

//! `advisorShowsInfeasibleEnds`: the no-feasible advisor lists the candidates of every end whose
//! best is not feasible (it lists an end only where none of its candidates is); the explanation
//! points to the advisor only then.
Verdict optimizerVerdict(const std::optional<model::OptimizationCandidate>& bestSuc,
                         const std::optional<model::OptimizationCandidate>& bestDis, bool resultsEmpty,
                         int stageIndex, bool advisorShowsInfeasibleEnds);
//! The verdict of candidates whose stage inputs changed since their run: it no
//! longer reads as a pass, and Apply is disabled until the optimizer runs again.
Verdict outdatedVerdict(Verdict verdict);
//! @}

//! @name Stage pills
//! @{
enum class PillState { Selected, Done, Idle };
struct StagePill {
    QString title;  //!< "S1"
    PillState state = PillState::Idle;
    bool enabled = false;  //!< only stages with an entry can be chosen
    bool operator==(const StagePill&) const = default;
};
std::vector<StagePill> stagePills(int stageCount, int selectedStageIndex,
                                  const std::map<int, CandidateList>& allStages);
//! "Best health: 97/120" of the selected stage's best candidate, its catalogued health total;
//! "Best health: —" for a best that is not feasible; none without one.
std::optional<ShownFigure> bestHealthText(int selectedStageIndex, const std::map<int, CandidateList>& allStages);
//! @}

//! @name Result columns
//! @{
struct HistogramBin {
    QString label;
    int count = 0;
    ColorRole color = ColorRole::Red;
    bool operator==(const HistogramBin&) const = default;
};
//! At Risk, Moderate, Good, Excellent, of the catalogued health totals; a design not scored (its
//! health not computed) or a score outside 0 … 120 counts nowhere.
std::array<HistogramBin, 4> healthHistogram(std::span<const model::OptimizationCandidate> candidates);
//! "220 designs not scored: their valves pass no gas, …", the designs the histogram and the health
//! plot leave out; empty where every design is scored.
QString unscoredDesignsText(std::span<const model::OptimizationCandidate> candidates);

//! The candidates of one subtype, at most five, in received order.
struct TypeGroup {
    model::ValveSubtype subtype = model::ValveSubtype::Single;
    CandidateList candidates;
    QString code;      //!< short code
    ColorRole codeColor = ColorRole::Teal;
    QString name;      //!< "— " and the localised name
    //! "Best: 97/120" (the first candidate's health total, "Best: —" where it is not feasible)
    //! and its end loss "1.23 kW", each with its catalogued quantity.
    std::vector<ShownFigure> bestFigures;
    QString bestText;  //!< the best figures joined by two blanks: "Best: 97/120  1.23 kW"
    ColorRole bestColor = ColorRole::Green;  //!< the health total's colour
    bool operator==(const TypeGroup&) const = default;
};
//! Groups by subtype in order of the first candidates' health, highest first (stable on ties).
std::vector<TypeGroup> bestByType(std::span<const model::OptimizationCandidate> candidates,
                                  const model::CompressorParams& stage);

inline constexpr std::size_t kTopTableRows = 15;
inline constexpr std::size_t kScatterPoints = 200;

struct EndColumn {
    QString label;
    ColorRole color = ColorRole::Cyan;
    QString countText;  //!< "(214 candidates)"
    CandidateList candidates;
    std::optional<model::OptimizationCandidate> best;
    std::array<HistogramBin, 4> histogram;
    QString unscoredText;  //!< the designs not scored, counted apart (unscoredDesignsText)
    charts::ChartDescription histogramChart;
    charts::ChartDescription scatterChart;
    std::optional<QString> scatterBadge;  //!< "★ lift 2.50 mm  H=97"
    analysis::ShownTags scatterBadgeQuantities{};  //!< the lift and health total of the badge (widgets ignore them)
    std::optional<charts::ChartDescription> paretoChart;  //!< only with a feasible candidate
    QString paretoBadge;  //!< "7 Pareto ✦"
    CandidateList tableCandidates;
    QString tableTitle;
    std::vector<TypeGroup> groups;
    bool showsGroups = false;         //!< two groups or more
    bool showsRingDiagnostic = false;  //!< a group starts with a ring valve
};

EndColumn endColumn(model::ValveEnd end, CandidateList candidates,
                    const std::optional<model::OptimizationCandidate>& best, const model::CompressorParams& stage);

//! Where a chart's badge (`badge` wide and high) stands: in the bottom-trailing
//! corner of the plot area `plot`, `insetPx` inside it, so that it covers
//! neither an axis nor its tick labels, whatever their size; at the plot's
//! top-leading corner when the plot is smaller than the badge. Where it would
//! cover a data point (`points`, their drawn boxes) it climbs the trailing edge
//! to the lowest place clear of them; with none clear it keeps the corner.
QPointF badgeTopLeft(const QRectF& plot, const QSizeF& badge, double insetPx, std::span<const QRectF> points);
//! @}

//! @name No-feasible advisor
//! @{
//! What an advisor entry names to change, what a statement that no lever moves a check was held
//! against: the core advisor's decisions, which the entries word.
using AdviceLever = optimizer::AdviceLever;
using OtherEndTried = optimizer::OtherEndTried;
using LeversTried = optimizer::LeversTried;
using LeverTried = optimizer::LeverTried;
struct AdvisorEntry {
    QString title;
    QString advice;
    analysis::ShownTags quantities{};  //!< the catalogued figure the title names first, if any (widgets ignore it)
    AdviceLever lever = AdviceLever::None;
    //! Where the lever is the lift minimum or a stage's own lift, the largest lift that passes, or
    //! where the minimum is raised, the lift it is raised to [mm]
    std::optional<double> liftLimitMm{};
    //! Where the lever is the lift range, its maximum [mm]
    std::optional<double> liftMaxMm{};
    //! The entry states checks that no field the optimizer sweeps or names can move; `quantities`
    //! holds their figures at the nearest design, which the title gives with their limits
    bool noLeverMoves = false;
    //! Where the entry states that no lever moves its checks, what it was held against (the advice ends
    //! with it in words)
    std::optional<LeversTried> tried{};
    //! Where the lever is valve types to add, those to select for the sweep
    std::vector<model::ValveType> valveTypes{};
    //! Where the lever is the mass minimum or maximum, the mass to move it to [g]
    std::optional<double> massLimitG{};
    //! Where the lever is the rings per valve, the count to set
    std::optional<std::int64_t> ringsPerValve{};
    //! Where the lever is the preload maximum, the preload to lower it to [N]
    std::optional<double> preloadLimitN{};
    //! Where the lever is the poppets per valve, the count to set
    std::optional<std::int64_t> poppetsPerValve{};
    //! Where the lever is the spring rate minimum or maximum, the rate to move it to [N/mm]
    std::optional<double> springLimitNmm{};
    //! Where the lever is the valves, the run at more valves that showed it (its factor the one to apply)
    std::optional<LeverTried> leverRun{};
    bool operator==(const AdvisorEntry&) const = default;
};
//! The core advisor's decisions on one end's (non-empty) list of candidates (optimizer::adviseEnd),
//! worded in the interface language: each catalogued figure at the catalogue's decimals (a failing
//! figure that rounds onto its limit with the digits that part them), every statement that no lever
//! moves its checks ending with what it was held against.
std::vector<AdvisorEntry> diagnose(std::span<const model::OptimizationCandidate> candidates,
                                   const model::CompressorParams& stage,
                                   std::span<const model::OptimizationCandidate> otherEnd = {},
                                   std::span<const optimizer::LeverRun> leverRuns = {});
//! "Suction — constraint(s) blocking all candidates:"
QString advisorHeading(model::ValveEnd end);
//! The figure that blocks a design against its limit, named by the end it is read at where `check` is
//! judged at both ends, and by a word for which figure it is where the check reads more than one or its
//! name says another: "Discharge, hold-open ratio 0.55 — min 1.00" (current language).
QString blockingFigureText(model::FeasibilityCheck check, const analysis::ShownQuantity& q);
//! "NOT FEASIBLE: Frenkel lift durability (2.20 mm — limit 1.22)": the check that blocks `c`, with its figure
//! against its limit where the check reads a catalogued one (current language); empty for a feasible design.
QString blockingCheckText(const model::OptimizationCandidate& c, const model::CompressorParams& stage);
//! @}

//! Everything the page shows for one published candidate list.
struct OptimizerResults {
    model::CompressorParams stage;
    CandidateList suction;
    CandidateList discharge;
    std::optional<model::OptimizationCandidate> bestSuc;
    std::optional<model::OptimizationCandidate> bestDis;
    bool empty = true;
    bool showsSummary = false;
    bool showsAdvisor = false;
    CandidateList advisorSuction;   //!< empty when the end has a feasible candidate
    CandidateList advisorDischarge;
    std::vector<AdvisorEntry> suctionDiagnosis;
    std::vector<AdvisorEntry> dischargeDiagnosis;
    Verdict verdict;
    //! The stage's entered design, where the run swept none of its valve type and it beats an end's best
    std::vector<EnteredBeside> enteredBeside;
    EndColumn suctionColumn;
    EndColumn dischargeColumn;
};

//! `unsweptEntered`: the stage's entered design as the run evaluated it apart, where it swept none of its
//! valve type; `leverRuns`: the runs with a lever applied made beside it, which the advice rests on.
OptimizerResults optimizerResults(std::span<const model::OptimizationCandidate> shown,
                                  const model::CompressorParams& stage, int stageIndex,
                                  const std::optional<optimizer::UnsweptEnteredDesign>& unsweptEntered = std::nullopt,
                                  std::span<const optimizer::LeverRun> leverRuns = {});

}  // namespace hlm::app::optview
