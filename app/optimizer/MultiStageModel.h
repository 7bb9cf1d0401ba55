#pragma once
// The Multi-Stage tab as plain data: the header's efficiency readout and stage
// count, the five totals tiles, the stage table with its API 618 flags and
// health badges, the stacked power chart with its legend total, and the
// interstage rows. Built once per published result and language; the widgets
// only lay it out. Keyed texts are read in the current interface language.
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "app/charts/ColorRole.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::analysis {
struct MultiStageResult;
struct StageResult;
}

namespace hlm::app::multistage {

//! @name Header
//! @{
//! The slider moves in steps of 0.05 between 0.5 and 1.0; its integer positions
//! are the efficiency in twentieths.
inline constexpr int kSliderMinimum = 10;
inline constexpr int kSliderMaximum = 20;
inline constexpr double kEfficiencyPerSliderStep = 0.05;
//! The slider's efficiency for a setting that is not a number.
inline constexpr double kInitialEfficiency = 1.0;

//! The efficiency at a slider position (positions outside the range are limited to it).
double efficiencyAtSliderPosition(int position);
//! The nearest slider position of an efficiency (limited to the range; NaN gives the initial one).
int sliderPositionOf(double efficiency);
//! Where the slider stands when the tab shows a result or none: at the run's
//! efficiency, else at the project's `intercoolerEfficiency`, which a run from
//! the Parameters or Analysis screen takes, so both run buttons start alike.
int shownSliderPosition(std::optional<double> runEfficiency, double projectEfficiency);
//! "%.0f%%" of the efficiency × 100: "100%", "95%", "50%".
QString efficiencyReadout(double efficiency);
//! The stage count, a blank and the word for stages in the form the count takes: "1 stage", "3 stages".
QString stageCountText(std::size_t stageCount);
//! @}

//! @name Totals tiles
//! @{
struct TotalsTile {
    QString caption;
    QString value;
    QString unit;
    charts::ColorRole color = charts::ColorRole::Blue;
    analysis::ShownTags quantities{};  //!< the catalogued quantity the tile shows (widgets ignore it)
    QString note;  //!< under the unit: what the total leaves out (trainCapacityNote); empty: none

    bool operator==(const TotalsTile&) const = default;
};

//! Whether the train's totals stand, as a figure or as why there is none: every stage of a train of
//! at least one was computed. Otherwise the totals show "—" and the stages' own lines say why.
bool showsTrainTotals(const analysis::MultiStageResult& result);
//! Whether the train's total `id` shows its figure or why it has none, rather than "—": the
//! tiles, the report page and the assistant's summary read this one gate. The line pressures'
//! ratio always stands; a train whose stage passes no gas says which.
bool showsTrainTotal(const analysis::MultiStageResult& result, analysis::QuantityId id);

//! A stage without figures of its own in the chain: not computed, or computed but passing no gas.
struct StageNotComputed {
    std::int64_t stageNumber = 0;
    std::vector<std::string> reasons;  //!< the core's own words
};
//! Each stage of the chain that shows no figures, in stage order, with why.
std::vector<StageNotComputed> stagesNotComputed(const analysis::MultiStageResult& result);

//! Capacity, adiabatic power, valve loss, overall ratio and the number of stages.
std::array<TotalsTile, 5> totalsTiles(const analysis::MultiStageResult& result);
//! @}

//! @name Stage table
//! @{
inline constexpr std::size_t kStageTableColumns = 14;

enum class CellAlignment { Leading, Trailing, Centre };

struct ColumnHeader {
    QString text;
    charts::ColorRole color = charts::ColorRole::Secondary;
    double opacity = 1.0;
    CellAlignment alignment = CellAlignment::Trailing;
    QString note;  //!< the model the column's figures come from, where two models answer alike; the tooltip

    bool operator==(const ColumnHeader&) const = default;
};

//! How a cell is drawn: the stage label, a number, a verdict flag or the health badge.
enum class CellKind { Label, Number, Flag, Badge };

struct TableCell {
    QString text;
    CellKind kind = CellKind::Number;
    charts::ColorRole color = charts::ColorRole::Primary;
    bool semibold = false;
    analysis::ShownTags quantities{};  //!< the catalogued quantity the cell shows (widgets ignore it)
    QString why;                       //!< "not computed — why" of a cell without its number; the cell's tooltip
    QString note;  //!< under the number: what it leaves out (stageCapacityNote); empty: none

    bool operator==(const TableCell&) const = default;
};

using StageTableRow = std::array<TableCell, kStageTableColumns>;

struct StageTable {
    std::array<ColumnHeader, kStageTableColumns> header;
    std::vector<StageTableRow> stages;  //!< one per stage, in chain order
    StageTableRow total;

    bool operator==(const StageTable&) const = default;
};

//! The stage capacity column's head, on the screen and the report page alike: "Capacity Nm³/min".
QString capacityHeader();

//! A velocity is shown when it lies between 0 and 9999 m/min (both excluded).
bool isShownVelocity(double velocityMPerMin);

//! The catalogued API 618 velocity of one end and its flag: passing "%.0f" and a
//! green "✓", failing red and a red "✗", not shown "—" twice in the secondary colour.
std::array<TableCell, 2> velocityCells(const analysis::ShownQuantity& velocity);

//! The catalogued health total on its badge colour: the total's verdict bands
//! (healthTotalRisk); red and "—" without a number.
TableCell healthBadge(const analysis::ShownQuantity& total);

//! The note beside a chain stage's capacity (ui::capacityEndNote): the cylinder end that draws no
//! gas, judged at its own drops in the stage's own result; empty where both ends draw gas.
QString stageCapacityNote(const analysis::StageResult& stage);

//! stageCapacityNote naming its stage: "Stage 1 — crank end draws no gas"; empty: none.
QString namedStageCapacityNote(const analysis::StageResult& stage);

//! The note beside the train's capacity, which is what its first stage draws in: that stage's
//! namedStageCapacityNote.
QString trainCapacityNote(const analysis::MultiStageResult& result);

StageTable stageTable(const analysis::MultiStageResult& result);

//! A header as drawn: each word on a line of its own ("P₁ bar" over two lines),
//! so a column is as wide as its longest word or number, not its whole header.
QString stackedHeader(const QString& header);

//! @}

//! @name Power distribution
//! @{
//! Stacked bars per computed stage: the catalogued shaft power (blue) under the valve loss
//! (red), 180 points high; the series take the given names. Only the shaft power carries
//! a number (MultiStageSummary::powerLabelQuantities), set above the stack so the thin loss bar does not cover it.
charts::ChartDescription powerChart(const analysis::MultiStageResult& result, const QString& shaftSeriesName,
                                    const QString& valveSeriesName);
//! The text of `totalFormat`, a blank and the train's power with its valve loss
//! (trainTotalPower) with its unit; "—" while a stage is not computed.
QString powerTotalText(const analysis::MultiStageResult& result);
//! @}

//! @name Interstage conditions
//! @{
struct InterstageRow {
    QString label;        //!< "Stage 1 →": counted by position, not by stage number
    QString pressure;     //!< the next stage's catalogued suction pressure [bar a]
    QString temperature;  //!< the next stage's catalogued suction temperature [°C]
    analysis::ShownTags pressureQuantities{};     //!< (widgets ignore them)
    analysis::ShownTags temperatureQuantities{};

    bool operator==(const InterstageRow&) const = default;
};

//! One row per computed stage after the first: the suction it took in from the stage before.
std::vector<InterstageRow> interstageRows(const analysis::MultiStageResult& result);
//! @}

//! One line per stage not computed: "Stage 2 — not computed: <reasons joined by "; ">".
//! Such a stage shows "—" in every cell, no bar, and the totals show "—". A stage that
//! delivers no gas has its line too, and "—" wherever a figure of its compression stands;
//! so has a stage whose valve flow chokes or whose loss model is past its range, naming why
//! its figures of the flow model stand as "—".
std::vector<QString> notComputedLines(const analysis::MultiStageResult& result);

//! Which run the multi-stage figures come from: each stage takes in what the one before
//! delivers, at the run's intercooler setting, so they differ from the Analysis screen's
//! stage runs on each stage's own suction conditions. The screen and the report page say it alike.
QString chainRunLine(const analysis::MultiStageResult& result);

//! Everything the result sections show, built in one pass.
struct MultiStageSummary {
    std::array<TotalsTile, 5> tiles;
    StageTable table;
    charts::ChartDescription powerChart;
    //! Per top label of the chart's shaft layer, left to right: the shaft power of its
    //! category's stage (widgets ignore them).
    std::vector<analysis::ShownTags> powerLabelQuantities;
    QString powerTotal;
    analysis::ShownTags powerTotalQuantities{};  //!< the catalogued quantity powerTotal shows (widgets ignore it)
    std::vector<InterstageRow> interstage;  //!< empty: the section is not shown
    //! Which run these numbers come from, so they are not taken for the
    //! Analysis screen's stage runs: the chain and its intercooler setting.
    QString runLine;
    std::vector<QString> notComputed;       //!< notComputedLines; shown above the tiles

    bool operator==(const MultiStageSummary&) const = default;
};

MultiStageSummary summarize(const analysis::MultiStageResult& result);

}  // namespace hlm::app::multistage
