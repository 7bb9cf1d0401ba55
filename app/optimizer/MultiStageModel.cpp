/*
 * Turns the result of a multi-stage chain run into what the page displays: tiles, a stage table, a
 * power chart, interstage rows and lines of text. summarize collects the parts, and each part
 * reads its values from the same result through the shared chain quantity functions, which keeps
 * them in agreement. showsTrainTotal decides for tiles and table alike whether a train total may
 * appear. A stage that was not computed keeps a table row of dashes and is named with its reasons
 * in a line of its own. The slider functions stand apart and only convert between positions and
 * efficiencies.
 */
#include "app/optimizer/MultiStageModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/store/ResultNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app::multistage {

using charts::ColorRole;
using l10n::L10n;

namespace {

//! Velocities from this value on are the flow engine's "not computed" caps [m/min].
constexpr double kVelocityNotShownFromMPerMin = 9999.0;
constexpr int kPowerChartHeightPt = 180;

QString stageLabel(std::int64_t number) {
    return ui::localizedText(L10n::stageN) + QLatin1Char(' ') + ui::integerText(number);
}

TableCell number(const QString& text, bool semibold = false) {
    return {.text = text, .kind = CellKind::Number, .color = ColorRole::Primary, .semibold = semibold};
}

// The kind is a parameter because a dash in a flag or badge column must keep that column's cell
// kind.
TableCell missing(CellKind kind = CellKind::Number) {
    return {.text = ui::missingValue(), .kind = kind, .color = ColorRole::Secondary, .semibold = false};
}

//! A catalogued quantity at the catalogue's decimals, or "—" without a number.
TableCell quantityCell(const analysis::ShownQuantity& q, bool semibold = false) {
    // Either branch makes a fresh cell, so the tags are attached afterwards and a dash carries
    // them as well.
    TableCell cell = q.value ? number(ui::quantityText(q), semibold) : missing();
    cell.quantities = ui::tagOf(q);
    // The reason is filled in only where there is no value and a reason was given; otherwise `why`
    // stays empty.
    if (!q.value && !q.reason.empty()) cell.why = ui::notComputedText(q.reason);
    return cell;
}

}  // namespace

QString stageCapacityNote(const analysis::StageResult& stage) {
    const std::optional<L10n> key = ui::chainStageCapacityEndNoteKey(stage);
    return key ? ui::localizedText(*key) : QString();
}

QString namedStageCapacityNote(const analysis::StageResult& stage) {
    const QString note = stageCapacityNote(stage);
    // Without a note the result is empty, not a stage label followed by a lone dash.
    return note.isEmpty() ? QString() : stageLabel(stage.stageNumber) + QStringLiteral(" — ") + note;
}

QString trainCapacityNote(const analysis::MultiStageResult& result) {
    // The train takes its note from its first stage. The test for an empty chain has to come
    // before front().
    return result.stages.empty() ? QString() : namedStageCapacityNote(result.stages.front());
}

QString capacityHeader() { return ui::localizedText(L10n::capacity) + ui::spacedUnit("Nm³/min"); }

double efficiencyAtSliderPosition(int position) {
    // A position outside the slider's range is pulled to the nearer end before it is scaled.
    return std::clamp(position, kSliderMinimum, kSliderMaximum) * kEfficiencyPerSliderStep;
}

int sliderPositionOf(double efficiency) {
    // The position of the initial efficiency, handed to roundToInt as its fallback for the
    // efficiency below.
    const int fallback = util::roundToInt<int>(kInitialEfficiency / kEfficiencyPerSliderStep, kSliderMaximum);
    // Rounded rather than truncated, because dividing binary fractions can land just below a whole
    // step. The clamp comes last, so the result fits the slider whatever efficiency is passed in.
    return std::clamp(util::roundToInt<int>(efficiency / kEfficiencyPerSliderStep, fallback), kSliderMinimum,
                      kSliderMaximum);
}

int shownSliderPosition(std::optional<double> runEfficiency, double projectEfficiency) {
    // The efficiency of a run takes precedence; the project's counts only where no run efficiency
    // is given.
    return sliderPositionOf(runEfficiency.value_or(projectEfficiency));
}

QString efficiencyReadout(double efficiency) { return ui::sprintf("%.0f%%", efficiency * 100.0); }

QString stageCountText(std::size_t stageCount) {
    return ui::countText(l10n::kStagesWord, static_cast<std::int64_t>(stageCount));
}

bool showsTrainTotals(const analysis::MultiStageResult& result) {
    // An empty chain is ruled out separately, so a result without stages shows no totals.
    return !result.stages.empty() && result.allStagesComputed();
}

bool showsTrainTotal(const analysis::MultiStageResult& result, analysis::QuantityId id) {
    // The pressure ratio is shown even when some stage was not computed; the other totals need
    // every stage, or the exception below.
    if (showsTrainTotals(result) || id == analysis::QuantityId::TrainPressureRatio) return true;
    const analysis::ShownQuantity q = analysis::shownChainQuantity(id, result);
    // In a train with a stage not computed, a total that does have a value stays hidden, as it
    // would pass for the whole train's. A total without a value is let through when its reason is
    // a different one, so that this reason can be displayed.
    return !q.value && q.reason != analysis::kTrainStageNotComputedReason;
}

// A stage is listed for one of two causes, in chain order: it was not computed, and brings its own
// reasons, or it was computed but gas does not pass through it, and gets that single reason. The
// passage is asked only of computed stages.
std::vector<StageNotComputed> stagesNotComputed(const analysis::MultiStageResult& result) {
    std::vector<StageNotComputed> stages;
    for (const analysis::StageResult& stage : result.stages) {
        if (!stage.isComputed())
            stages.push_back({stage.stageNumber, stage.notComputedReasons});
        else if (const analysis::GasPassage passage = analysis::chainStagePassage(stage);
                 passage != analysis::GasPassage::Passes)
            stages.push_back({stage.stageNumber, {std::string(analysis::gasPassageReason(passage))}});
    }
    return stages;
}

std::array<TotalsTile, 5> totalsTiles(const analysis::MultiStageResult& result) {
    // The train's totals as the multi-stage report prints them (showsTrainTotal).
    const bool computed = showsTrainTotals(result);
    // Builds one total's tile. The figure and its tag come from the same quantity, so the tile's
    // tag names what it displays.
    const auto total = [&](L10n caption, analysis::QuantityId id, const QString& unit, ColorRole color) {
        const analysis::ShownQuantity q = analysis::shownChainQuantity(id, result);
        const bool shown = showsTrainTotal(result, id);
        TotalsTile tile{ui::localizedText(caption), shown ? ui::quantityText(q) : ui::missingValue(),
                        q.value ? unit : QString(), color, ui::tagOf(q)};
        // The capacity note needs both a fully computed train and a value; next to a dash it would
        // explain nothing.
        if (id == analysis::QuantityId::TrainCapacity && computed && q.value) tile.note = trainCapacityNote(result);
        return tile;
    };
    using analysis::QuantityId;
    // Counts all stages of the result, including those not computed.
    const auto stageCount = static_cast<std::int64_t>(result.stages.size());
    return {{
        total(L10n::totalCapacity, QuantityId::TrainCapacity, ui::quantityUnit(QuantityId::TrainCapacity), ColorRole::Blue),
        total(L10n::adiabaticPower, QuantityId::TrainShaftPower, ui::quantityUnit(QuantityId::TrainShaftPower),
              ColorRole::Orange),
        total(L10n::totalValveLoss, QuantityId::TrainValveLoss, ui::quantityUnit(QuantityId::TrainValveLoss), ColorRole::Red),
        total(L10n::compressionRatio, QuantityId::TrainPressureRatio, QStringLiteral("×"), ColorRole::Purple),
        {ui::localizedText(L10n::stagePerformance), ui::integerText(stageCount),
         ui::countedWordText(l10n::kStagesWord, stageCount), ColorRole::Green},
    }};
}

bool isShownVelocity(double velocityMPerMin) {
    // Both ends are excluded, so 0 and 9999 give a dash. NaN fails the comparisons and is not
    // shown either.
    return velocityMPerMin > 0.0 && velocityMPerMin < kVelocityNotShownFromMPerMin;
}

// Returns the pair of neighbouring cells a velocity takes up in the table: the figure and its
// mark.
std::array<TableCell, 2> velocityCells(const analysis::ShownQuantity& velocity) {
    const analysis::ShownTags tags = ui::tagOf(velocity);
    if (!velocity.value || !isShownVelocity(*velocity.value)) {
        // Without a usable velocity the mark becomes a dash too, so a missing figure never carries
        // a tick or a cross. The tags stay on the number cell.
        std::array<TableCell, 2> cells{missing(), missing(CellKind::Flag)};
        cells[0].quantities = tags;
        return cells;
    }
    // Only a Fail turns the figure red and the mark into a cross; every other risk level counts as
    // within the limit.
    const bool within = velocity.risk != analysis::Risk::Fail;
    return {{
        {.text = ui::quantityText(velocity),
         .kind = CellKind::Number,
         .color = within ? ColorRole::Primary : ColorRole::Red,
         .semibold = false,
         .quantities = tags},
        {.text = within ? QStringLiteral("✓") : QStringLiteral("✗"),
         .kind = CellKind::Flag,
         .color = within ? ColorRole::Green : ColorRole::Red,
         .semibold = true},
    }};
}

// totalColor needs a number, so a total without one is given red directly. The reason is added
// only when there is no value and a reason exists.
TableCell healthBadge(const analysis::ShownQuantity& total) {
    // The badge uses the health card's colour bands; a total that was not computed says why.
    return {.text = ui::compactQuantityText(total),
            .kind = CellKind::Badge,
            .color = total.value ? results::totalColor(*total.value) : ColorRole::Red,
            .semibold = true,
            .quantities = ui::tagOf(total),
            .why = total.value || total.reason.empty() ? QString() : ui::notComputedText(total.reason)};
}

// Builds the header, one row per stage and the total row. All of them have fourteen columns
// matched by position alone, so a column added or moved must change in the header, in both kinds
// of stage row and in the total row.
StageTable stageTable(const analysis::MultiStageResult& result) {
    StageTable table;
    const QString flowModelNote = ui::localizedText(L10n::flowModelGasNote);
    table.header = {{
        // The column holds stage labels: headed as a stage in every language.
        {ui::localizedText(L10n::stageN), ColorRole::Secondary, 1.0, CellAlignment::Leading},
        {QStringLiteral("P₁") + ui::spacedUnit("bar"), ColorRole::Secondary, 1.0, CellAlignment::Trailing},
        {QStringLiteral("P₂") + ui::spacedUnit("bar"), ColorRole::Secondary, 1.0, CellAlignment::Trailing},
        {QStringLiteral("rc"), ColorRole::Secondary, 1.0, CellAlignment::Trailing},
        {QStringLiteral("T₂ °C"), ColorRole::Secondary, 1.0, CellAlignment::Trailing},
        // Both of the flow model's gas at line p_suc, not the P-V cycle's drawn-in gas.
        {capacityHeader(), ColorRole::Secondary, 1.0, CellAlignment::Trailing, flowModelNote},
        // The cylinders' adiabatic gas power at the shaft (no mechanical loss added), not the isentropic
        // power ṁ·H_s the performance table shows; the tooltip names the flow model it comes from.
        {QStringLiteral("W_shaft") + ui::spacedUnit("kW"), ColorRole::Secondary, 1.0, CellAlignment::Trailing, flowModelNote},
        {ui::localizedText(L10n::valveKW), ColorRole::Secondary, 1.0, CellAlignment::Trailing},
        // The loss model's stage power, the cylinders' adiabatic power and its valve loss: not the
        // indicated power of the P-V cycle, a model of its own.
        {ui::localizedText(L10n::shaftPlusValveKW), ColorRole::Secondary, 1.0, CellAlignment::Trailing,
         ui::localizedText(L10n::stagePowerModelsNote)},
        {ui::localizedText(L10n::sucAbbr) + ui::spacedUnit("m/min"), ColorRole::Blue, 0.8, CellAlignment::Trailing},
        {QStringLiteral("API 618"), ColorRole::Blue, 0.8, CellAlignment::Centre},
        {ui::localizedText(L10n::disAbbr) + ui::spacedUnit("m/min"), ColorRole::Orange, 0.8, CellAlignment::Trailing},
        {QStringLiteral("API 618"), ColorRole::Orange, 0.8, CellAlignment::Centre},
        {ui::localizedText(L10n::healthScore), ColorRole::Secondary, 1.0, CellAlignment::Centre},
    }};

    for (const analysis::StageResult& stage : result.stages) {
        if (!stage.isComputed()) {
            StageTableRow row;
            // Starts with a dash in each column; the lines below then replace the cells that need
            // a label or another kind.
            row.fill(missing());
            row[0] = {.text = stageLabel(stage.stageNumber), .kind = CellKind::Label, .color = ColorRole::Red,
                      .semibold = true};
            // Fixed positions: 10 and 12 are the API 618 marks beside the suction and discharge
            // velocities, 13 is the health score. They have to move with the header's order.
            row[10] = missing(CellKind::Flag);
            row[12] = missing(CellKind::Flag);
            row[13] = missing(CellKind::Badge);
            table.stages.push_back(row);
            continue;
        }
        const auto shown = [&](analysis::QuantityId id, analysis::QuantityPlace place = analysis::QuantityPlace::Stage) {
            // The place defaults to the stage as a whole; the two velocities name their valve end,
            // because the same quantity exists at both.
            return analysis::chainStageQuantity({id, place}, stage);
        };
        const auto suction = velocityCells(shown(analysis::QuantityId::GasVelocityApi618, analysis::QuantityPlace::Suction));
        const auto discharge =
            velocityCells(shown(analysis::QuantityId::GasVelocityApi618, analysis::QuantityPlace::Discharge));
        // Kept in a variable so that the note can be added before the cell goes into the row.
        TableCell capacity = quantityCell(shown(analysis::QuantityId::Capacity));
        capacity.note = stageCapacityNote(stage);
        table.stages.push_back({{
            {.text = stageLabel(stage.stageNumber), .kind = CellKind::Label, .color = ColorRole::Primary,
             .semibold = true},
            // The suction the stage before handed on; the discharge pressure as entered.
            quantityCell(shown(analysis::QuantityId::SuctionPressure)),
            number(ui::formatFixed(2, stage.params.pDisGauge)),
            // The ratio the report pages print, from the one function.
            quantityCell(shown(analysis::QuantityId::PressureRatio)),
            quantityCell(shown(analysis::QuantityId::DischargeTemperature)),
            // The stage's own capacity, as the report's stage rows print it; the train's is its tile's.
            capacity,
            quantityCell(shown(analysis::QuantityId::ShaftPower)),
            quantityCell(shown(analysis::QuantityId::ValveLossTotal)),
            quantityCell(shown(analysis::QuantityId::StagePower), true),
            suction[0],
            suction[1],
            discharge[0],
            discharge[1],
            healthBadge(shown(analysis::QuantityId::HealthTotal)),
        }});
    }

    // The train's totals as the tiles and the report read them (showsTrainTotal).
    const auto total = [&](analysis::QuantityId id) {
        if (showsTrainTotal(result, id)) return quantityCell(analysis::shownChainQuantity(id, result), true);
        TableCell none = missing();
        // The dash still carries the quantity's tag, so the cell stays linked to the total it
        // stands for.
        none.quantities = {{id}};
        return none;
    };
    // Only the pressure ratio, capacity, powers and valve loss have a figure for the train. The
    // pressures, the discharge temperature, the velocities with their marks and the health score
    // belong to single stages and are dashes here.
    table.total = {{
        {.text = QStringLiteral("TOTAL"), .kind = CellKind::Label, .color = ColorRole::Primary, .semibold = true},
        missing(),
        missing(),
        total(analysis::QuantityId::TrainPressureRatio),
        missing(),
        total(analysis::QuantityId::TrainCapacity),
        total(analysis::QuantityId::TrainShaftPower),
        total(analysis::QuantityId::TrainValveLoss),
        total(analysis::QuantityId::TrainTotalPower),
        missing(),
        missing(),
        missing(),
        missing(),
        missing(),
    }};
    return table;
}

QString stackedHeader(const QString& header) {
    // Puts each word on its own line: "API 618" becomes "API" above "618". Empty parts are
    // skipped, so a double space leaves no blank line.
    return header.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

charts::ChartDescription powerChart(const analysis::MultiStageResult& result, const QString& shaftSeriesName,
                                    const QString& valveSeriesName) {
    // The two layers are filled side by side in the loop, and an index stands for the same stage
    // in the categories, in both value lists and in the labels.
    charts::ChartBarLayer shaft{
        .name = shaftSeriesName, .values = {}, .color = ColorRole::Blue, .gradient = true, .topLabels = {}};
    charts::ChartBarLayer valve{
        .name = valveSeriesName, .values = {}, .color = ColorRole::Red, .gradient = true, .topLabels = {}};
    charts::ChartRequest request;
    for (const analysis::StageResult& stage : result.stages) {
        const analysis::ShownQuantity shaftKW = analysis::chainStageQuantity({analysis::QuantityId::ShaftPower}, stage);
        const analysis::ShownQuantity valveKW =
            analysis::chainStageQuantity({analysis::QuantityId::ValveLossTotal}, stage);
        // The stages the power tile adds: a stage whose flow the model does not give (its valves
        // shut, it draws no gas, its flow chokes or its loss model is past its range) has no bar,
        // and the tile names it instead of a sum.
        if (!shaftKW.value) continue;
        // From here on every list gets exactly one entry. The skip above has to stay ahead of the
        // first append, or the bars would shift against their stage names.
        request.categories.push_back(stageLabel(stage.stageNumber));
        shaft.values.push_back(*shaftKW.value);
        shaft.topLabels.push_back(ui::quantityText(shaftKW));
        // A missing valve loss is entered as 0, which keeps the layer as long as the categories.
        // Labels are given to the shaft layer alone.
        valve.values.push_back(valveKW.value.value_or(0.0));
    }
    // Empties both layers, so they must not be read after this line.
    request.barLayers = {std::move(shaft), std::move(valve)};
    // Room above the tallest bar for its label.
    request.y.title = ui::localizedText(L10n::kw);
    request.y.padFraction = 0.15;
    request.heightPt = kPowerChartHeightPt;
    return charts::buildChart(request);
}

QString powerTotalText(const analysis::MultiStageResult& result) {
    // The total is fetched in any case but displayed only when the chain has stages and all of
    // them were computed.
    const analysis::ShownQuantity total = analysis::shownChainQuantity(analysis::QuantityId::TrainTotalPower, result);
    // Why a computed train has no total (it delivers nothing) is said; a stage not computed has its own line.
    return ui::localizedText(L10n::totalFormat) + QLatin1Char(' ') +
           (showsTrainTotals(result) ? ui::quantityTextWithUnit(total) : ui::missingValue());
}

std::vector<QString> notComputedLines(const analysis::MultiStageResult& result) {
    std::vector<QString> lines;
    for (const StageNotComputed& stage : stagesNotComputed(result))
        lines.push_back(notComputedText(stage.stageNumber, stage.reasons));
    return lines;
}

std::vector<InterstageRow> interstageRows(const analysis::MultiStageResult& result) {
    // What each stage after the first took in: the suction the stage before it handed on.
    std::vector<InterstageRow> rows;
    // Starts at the second stage, so a chain with a single stage gives no rows.
    for (std::size_t i = 1; i < result.stages.size(); ++i) {
        const analysis::StageResult& next = result.stages[i];
        // A receiving stage that was not computed gets no row. The labels of later rows are
        // unaffected, because they come from the index and not from the number of rows.
        if (!next.isComputed()) continue;
        const analysis::ShownQuantity p = analysis::chainStageQuantity({analysis::QuantityId::SuctionPressure}, next);
        const analysis::ShownQuantity t = analysis::chainInterstageTemperature(result, i);
        // The zero-based index of the receiving stage equals the one-based number of the stage
        // before it: i = 1 is labelled as stage 1 with an arrow and shows what stage 2 takes in.
        rows.push_back({.label = stageLabel(static_cast<std::int64_t>(i)) + QStringLiteral(" →"),
                        .pressure = ui::compactQuantityText(p),
                        .temperature = ui::compactQuantityText(t),
                        .pressureQuantities = ui::tagOf(p),
                        .temperatureQuantities = ui::tagOf(t)});
    }
    return rows;
}

QString chainRunLine(const analysis::MultiStageResult& result) {
    // Uses the efficiency stored in the result, so the line describes the run on display even if
    // the slider has been moved since.
    return ui::localizedText(L10n::chainRunIntercoolerEfficiency) + QLatin1Char(' ') +
           efficiencyReadout(result.intercoolerEfficiency) + QStringLiteral(". ") +
           ui::localizedText(L10n::stageRunsUseOwnSuction);
}

MultiStageSummary summarize(const analysis::MultiStageResult& result) {
    charts::ChartDescription chart =
        powerChart(result, ui::localizedText(L10n::shaftKW), ui::localizedText(L10n::valveKW));
    // One tag list per bar drawn, not per stage: if one of three stages has no shaft power, there
    // are two. This has to be built before the chart is moved into the summary, because the
    // categories could then be empty.
    const std::vector<analysis::ShownTags> labelQuantities(chart.categories.size(),
                                                           {{analysis::QuantityId::ShaftPower}});
    return {.tiles = totalsTiles(result),
            .table = stageTable(result),
            .powerChart = std::move(chart),
            .powerLabelQuantities = labelQuantities,
            .powerTotal = powerTotalText(result),
            .powerTotalQuantities = {{analysis::QuantityId::TrainTotalPower}},
            .interstage = interstageRows(result),
            .runLine = chainRunLine(result),
            .notComputed = notComputedLines(result)};
}

}  // namespace hlm::app::multistage
