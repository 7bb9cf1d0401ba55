#pragma once
// The optimizer's set-up card as values: the recommended spring-rate and
// preload ranges, the entry rules of the preload fields, the grid readout and
// its step counters, the sweep estimate, the run buttons' titles and the check
// of the ranges before a run. Widget-free; the card only lays these out.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/HLMProject.h"
#include "core/model/ValveCatalogue.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/DesignRecommendations.h"
#include "core/optimizer/OptimizerSettings.h"
#include "core/analysis/AnalysisResult.h"

namespace hlm::app::optview {

using optimizer::RecommendedRange;

//! @name Recommendations
//! @{
//! "ΔP rule: 5–30 N/mm": the spring rate the pressure-rise rule recommends, read from the catalogue.
ShownFigure springRecommendation(const model::CompressorParams& stage);
//! "Böswirth, mean mass of the range: 51–407 N": the preload from the inertia force of the
//! mean element mass of the sweep's mass range at the stage's crank, read from the catalogue.
ShownFigure boeswirthRecommendation(const model::CompressorParams& stage, const optimizer::SweepSettings& sweep);

//! Frenkel's spring-force window of the last analysis (eq. VII.50'), the force of all the
//! valves of an end together: unrounded bounds [N], its text and the quantities it shows.
struct FrenkelWindow {
    double lo = 0.0;
    double hi = 0.0;
    QString text;  //!< "Frenkel, all valves of an end: suc 120–289 N  ·  dis 99–236 N" or the one-end form
    analysis::ShownTags quantities;
    bool operator==(const FrenkelWindow&) const = default;
};
//! None when neither lower bound is above 0.
std::optional<FrenkelWindow> frenkelPreloadWindow(double sucLoN, double sucHiN, double disLoN, double disHiN);
//! The window of the optimizer's stage: the catalogue's Frenkel spring forces of the analysis of
//! `analysedStage`, only when the analysis ran that stage (none without an analysis, for another stage,
//! or where both ends' forces are withheld).
std::optional<FrenkelWindow> optimizerStageFrenkelWindow(const analysis::AnalysisResult* analysed,
                                                          const model::CompressorParams& analysedStage,
                                                          int analysedStageIndex, int optimizerStageIndex);
//! The preload range "↑ Use" writes for the window: 0.8 × lo and 1.2 × hi, rounded.
RecommendedRange frenkelPreloadRange(const FrenkelWindow& window);

//! @}

//! @name Range rows
//! @{
//! The search ranges of the store's settings, in the order the set-up card lists them.
enum class SearchRange : std::uint8_t { Lift, Spring, Mass, Preload, SlotWidth };
inline constexpr std::array kSearchRanges{SearchRange::Lift, SearchRange::Spring, SearchRange::Mass,
                                          SearchRange::Preload, SearchRange::SlotWidth};
//! How one range shows and stores its two store fields.
struct RangeFields {
    double optimizer::SweepSettings::*min;
    double optimizer::SweepSettings::*max;
    int decimals;
    double displayPerStored;  //!< shown value = stored × this
};
RangeFields rangeFields(SearchRange range);
//! The range's title in the current language; the mass row's follows the valve type.
QString rangeTitleText(SearchRange range, model::ValveType valveType);
//! "Plate mass (g)" for a plate valve, "Ring mass (g)" otherwise (current language).
QString massRowLabel(model::ValveType type);
//! A range row the selected stage's sweep reads in place of the store's ranges: shown, not edited.
struct SweptRangeRow {
    QString label;  //!< "Strip thickness a (mm)", "Spring (N/mm)", … (current language)
    QString min;    //!< in the row's unit
    QString max;
    bool holdsEnteredDesign = false;  //!< widened from the swept bounds to hold the entered design
    bool operator==(const SweptRangeRow&) const = default;
};
//! The spring and mass rows of a sweep whose family does not read the store's ranges, and which
//! other ranges it reads.
struct SweptRanges {
    std::array<SweptRangeRow, 2> rows;  //!< the spring axis, then the mass axis
    bool readsPreload = false;          //!< the store's preload range is swept too
    bool operator==(const SweptRanges&) const = default;
};
//! What the selected stage's own family sweeps where that is not the store's ranges: a strip is
//! its own spring, so a reed or feather sweep reads none of the spring-rate, mass, preload and
//! slot-width ranges but sweeps the strip thickness and length it works out from `stage` (the
//! selected stage's effective record); a poppet or mushroom disc sweeps spring rates and masses
//! around its own element and the store's preloads, and no slot. None for a ring or plate family.
std::optional<SweptRanges> sweptRangeRows(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                          const model::CompressorParams& stage);
//! The ranges a run of `stage` (its effective record) sweeps with `setup` for its own valve type: the
//! bounds of the sweep's axes (the lift as capped for the stage, a plate's mass window, the slot width
//! only where it is swept), widened where the entered design, which the run lists beside the sweep,
//! lies outside them, in the card's units, and in place of the spring and mass ranges the rows of
//! sweptRangeRows where its family sweeps its own.
std::vector<SweptRangeRow> searchRangeRows(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                           const model::CompressorParams& stage);
//! Beside the element-mass fields, the masses the stage's own sweep reads where they are not the two
//! fields as they stand (a plate's window around its own mass, a range widened to the entered design):
//! "Ranges swept: 30–56 g". None where they are, and for a family whose rows show its own ranges.
std::optional<QString> massFieldsSweptText(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                           const model::CompressorParams& stage);
//! One valve design a run sweeps, with the ranges it sweeps it over, or why it sweeps none of it.
struct SweptFamily {
    QString name;                     //!< "Plate — Flat Plate" (current language)
    std::vector<SweptRangeRow> rows;  //!< in the card's units; empty when none is swept
    QString notSwept;                 //!< "Ring valves excluded at ΔP = 1.78 bar (< 5 bar)"; empty when swept
    bool operator==(const SweptFamily&) const = default;
};
//! Every valve design `request` sweeps, in the run's order, each over the ranges its own sweep reads
//! (the own design's widened to the entered design, as searchRangeRows); a ring valve below the
//! pressure rise its sweep needs is listed with why it is left out, a stage the run cannot sweep
//! lists nothing. The card and the report read the run's own request, so that neither can show a
//! range the run does not sweep.
std::vector<SweptFamily> sweptFamilies(const optimizer::OptimizerRequest& request);
//! sweptFamilies of the request the store builds for a run of `stage` (its effective record).
std::vector<SweptFamily> sweptFamilies(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                       const model::CompressorParams& stage);
//! "Ranges swept:" and a line per design, "Plate — Flat Plate: Lift (mm) 0.30–3.05 (widened to the
//! entered design) · …" or "Flat Ring — Single: not swept — Ring valves excluded …"; empty for none.
QString sweptRangesNote(std::span<const SweptFamily> families);
//! What the preload minimum field stores for an entry [N]: at least 1 N.
double preloadMinEntry(double enteredN);
//! What the preload maximum field stores: at least the current minimum.
double preloadMaxEntry(double enteredN, double preloadMinN);
//! Why the ranges cannot be run (a bound not finite or not above 0, or a minimum above its maximum),
//! named by the range's title for a stage of `valveType` and in display units, in the current language
//! ("Spring (N/mm): the minimum 30.0 is above the maximum 20.0."); none when they can.
std::optional<QString> rangeProblem(const optimizer::SweepSettings& sweep, model::ValveType valveType);
//! The same for one range.
std::optional<QString> rangeProblem(const optimizer::SweepSettings& sweep, SearchRange range,
                                    model::ValveType valveType);
//! Why a field refuses to store `stored` (in the store's units, after its entry rule) as its range's
//! minimum, or its maximum where `isMax`: it would put the minimum above the maximum, which no run can
//! sweep ("Spring (N/mm): the minimum 30.0 is above the maximum 20.0. Not taken."). None where it takes
//! it; a range already crossed (from a file) takes either field, so that it can be mended one field at a
//! time.
std::optional<QString> rangeEntryRefusal(const optimizer::SweepSettings& sweep, SearchRange range, bool isMax,
                                         double stored, model::ValveType valveType);
//! Why the optimizer would refuse the run (its own message, such as a sweep above
//! its point limit), asked before starting: the requests are built as the store
//! builds them for each of `stages` (effective records). None when it would run.
std::optional<QString> runRefusal(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                  std::span<const model::CompressorParams> stages, bool allStages);
//! @}

//! @name Grid row
//! @{
inline constexpr std::int64_t kLeastGridSteps = 3;
inline constexpr std::int64_t kMostGridSteps = 50;
//! The full grid's point count, saturating instead of overflowing.
std::int64_t gridPointCount(const optimizer::SweepSettings& sweep);
//! The sweep points a run of `stage` (its effective record) evaluates with `setup`, every valve type
//! and both ends, its request built as the store builds it.
std::int64_t stageSweepPoints(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage);
//! "= 540 pts": the points of the stage's run (stageSweepPoints); adds that the grid is over the
//! optimizer's point limit when it is.
QString gridReadout(const optimizer::SweepSettings& sweep, std::int64_t stagePoints);
bool gridOverLimit(const optimizer::SweepSettings& sweep);
std::int64_t stepDown(std::int64_t steps);  //!< one less, not below 3
std::int64_t stepUp(std::int64_t steps);    //!< one more, not above 50
//! One stepper of the grid row: the axis whose step count it sets.
struct GridStepper {
    QString label;      //!< "Lift", "Spring", …, or a strip's "Thickness" and "Length"
    bool shown = true;  //!< the sweep of the stage's own valve type varies the axis
    bool operator==(const GridStepper&) const = default;
};
//! The steppers of gridLiftSteps, gridSpringSteps, gridMassSteps, gridPreloadSteps and gridBChSteps, in
//! that order, as the sweeps of a run of `stage` (its effective record) read them: a stepper for every
//! step count some swept design reads. A reed's or feather's spring and mass axes carry its strip's
//! thickness and length (named beside the spring and mass where the run sweeps those too) and it keeps
//! the stage's preload; only a ring valve sweeps the slot width, and none below the pressure rise a
//! ring's sweep needs.
std::array<GridStepper, 5> gridSteppers(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                        const model::CompressorParams& stage);
//! The card's range rows for a run of `stage` (its effective record).
struct RangeRowsShown {
    //! In kSearchRanges order: a row for every range some design the run sweeps reads, none for the others.
    std::array<bool, 5> shown{};
    //! The spring and mass rows show the stage's own family's swept ranges (sweptRangeRows), which are
    //! not set there; only where no design of the run reads the store's spring-rate and mass ranges,
    //! whose fields stand there otherwise.
    bool ownFamilyRows = false;
    bool operator==(const RangeRowsShown&) const = default;
};
RangeRowsShown rangeRowsShown(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage);
//! @}

//! "Feasible: the analysis of the stage Apply writes fails none of these checks: gas delivered · valves
//! open · …", every check that judges a design a run of `stage` (its effective record) sweeps, in the
//! order they are made (current language): a reed run names no spring or lift-durability check.
QString feasibilityChecksText(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage);
//! The same lead before `checks` (optimizer::feasibilityChecksOf a run's listed designs, …).
QString feasibilityChecksText(std::span<const model::FeasibilityCheck> checks);

//! @name Sweep and run rows
//! @{
//! "(2 types × ~25k)"; none when nothing is selected.
std::optional<QString> sweepEstimate(const std::set<model::ValveSubtype>& ringSubtypes,
                                     const std::set<model::ValveType>& valveTypes);
QString runStageTitle(int stageIndex);  //!< "▶  Stage 1"
QString runAllTitle();                  //!< "▶▶  Run All Stages"
//! The progress readout of a running optimizer: "Stage 2 of 5  ·  1234 / 8750".
QString progressText(std::int64_t done, std::int64_t total, std::optional<int> stageIndex, int stageCount);
//! @}

}  // namespace hlm::app::optview
