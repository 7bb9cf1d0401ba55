// The Multi-Stage tab's plain data: header readout and stage count, totals
// tiles, the stage table with its API 618 flags and health badges, the power
// chart and its total, and the interstage rows, over hand-built results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/analysis/ShownQuantities.h"
#include "app/ui/QuantityText.h"
#include "app/charts/ChartBuilder.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/ui/Text.h"
#include "core/analysis/MultiStageChain.h"
#include "support/LanguageScope.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace hlm::app::multistage {
namespace {

using charts::ColorRole;
using hlm::test::kNaN;

//! A stage with round figures: shaft power 100 + 50.4 kW, valve losses 1 + 2 + 3 + 4 kW,
//! six sub-scores of 15 (health 90), velocities 1500 / 2000 m/min.
analysis::StageResult stage(std::int64_t number, double pSuc, double pDis, double tDisK) {
    analysis::StageResult s;
    s.stageNumber = number;
    s.params.pSucGauge = pSuc;
    s.params.pDisGauge = pDis;
    s.tDisCorrected = tDisK;
    s.flowResult.powerHE = 100.0;
    s.flowResult.powerCE = 50.4;
    s.flowResult.capHE = 12.0;  // a stage that delivers, and so has a score
    s.flowResult.vlSucHE = 1.0;
    s.flowResult.vlDisHE = 2.0;
    s.flowResult.vlSucCE = 3.0;
    s.flowResult.vlDisCE = 4.0;
    s.flowResult.api618VelSuc = 1500.0;
    s.flowResult.api618VelDis = 2000.0;
    s.healthScore = {.velScore = 15, .lossScore = 15, .bounceScore = 15, .flutterScore = 15, .impactScore = 15,
                     .sealingScore = 15};
    return s;
}

//! Three stages 5 → 15 → 45 → 135 bar a; the totals as the chain would sum them.
analysis::MultiStageResult threeStages() {
    analysis::MultiStageResult r;
    r.stages = {stage(1, 5.0, 15.0, 400.0), stage(2, 14.95, 45.0, 420.15), stage(3, 44.95, 135.0, 420.0)};
    r.stages[0].flowResult.capHE = 12.345;  // the train delivers what its first stage does
    r.totalCapacity = 12.345;
    r.totalPower = 451.2;
    r.totalValveLoss = 30.0;
    r.overallCompressionRatio = 27.0;
    r.interstageConditions = {{.pBar = 14.95, .tC = 30.0}, {.pBar = 44.95, .tC = 31.26}};
    r.stages[1].params.tSucC = 30.0;  // each stage's suction as the stage before handed it on
    r.stages[2].params.tSucC = 31.26;
    return r;
}

TEST(MultiStageHeader, ReadoutSliderAndStageCount) {
    struct Case {
        std::string name;
        int position;
        double efficiency;
        const char* readout;
    };
    const std::vector<Case> cases = {
        {"maximum", 20, 1.0, "100%"},
        {"one step below the maximum", 19, 0.95, "95%"},
        {"minimum", 10, 0.5, "50%"},
        {"below the range is limited", 3, 0.5, "50%"},
        {"above the range is limited", 25, 1.0, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(efficiencyAtSliderPosition(c.position), c.efficiency, 1e-12);
        EXPECT_EQ(efficiencyReadout(efficiencyAtSliderPosition(c.position)), c.readout);
    }
    EXPECT_EQ(sliderPositionOf(kInitialEfficiency), 20);
    EXPECT_EQ(sliderPositionOf(0.74), 15);   // nearest step, 0.75
    EXPECT_EQ(sliderPositionOf(0.2), 10);
    EXPECT_EQ(sliderPositionOf(kNaN), 20);

    EXPECT_EQ(stageCountText(3), "3 stages");
    EXPECT_EQ(stageCountText(1), "1 stage");
    {
        const test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_EQ(stageCountText(3), "3 Stufen");
        EXPECT_EQ(stageCountText(1), "1 Stufe");
    }
    const test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_EQ(stageCountText(1), "1 ступень");
    EXPECT_EQ(stageCountText(3), "3 ступени");
    EXPECT_EQ(stageCountText(5), "5 ступеней");
}

TEST(MultiStageTotals, TilesInOrderWithTheirFormats) {
    const auto tiles = totalsTiles(threeStages());
    const std::vector<TotalsTile> expected = {
        {"Total capacity", "12.35", "Nm³/min", ColorRole::Blue, {{analysis::QuantityId::TrainCapacity}}},
        // The sums of the stages' figures, at the decimals the multi-stage report prints them.
        {"Adiabatic power", "451.2", "kW", ColorRole::Orange, {{analysis::QuantityId::TrainShaftPower}}},
        {"Total valve loss", "30.00", "kW", ColorRole::Red, {{analysis::QuantityId::TrainValveLoss}}},
        {"Compression ratio ε", "27.00", "×", ColorRole::Purple, {{analysis::QuantityId::TrainPressureRatio}}},
        {"Stage Performance", "3", "stages", ColorRole::Green},
    };
    ASSERT_EQ(tiles.size(), expected.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i], expected[i]) << "tile " << i + 1;

    // The stage tile's unit agrees with its count: Russian's form for two to four, and one stage.
    const test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_EQ(totalsTiles(threeStages())[4].unit, "ступени");
    analysis::MultiStageResult oneStage = threeStages();
    oneStage.stages.resize(1);
    const TotalsTile stagesTile = totalsTiles(oneStage)[4];
    EXPECT_EQ(stagesTile.value + ' ' + stagesTile.unit, "1 ступень");
}

TEST(MultiStageTable, VelocityCellsAndFlagsAtTheApiLimits) {
    using analysis::QuantityPlace;
    struct Case {
        std::string name;
        double velocity;
        QuantityPlace end;
        const char* text;
        ColorRole textColor;
        const char* flag;
        ColorRole flagColor;
    };
    const std::vector<Case> cases = {
        {"suction at the limit passes", 2078.0, QuantityPlace::Suction, "2078", ColorRole::Primary, "✓", ColorRole::Green},
        {"suction just above rounds to the limit but fails", 2078.4, QuantityPlace::Suction, "2078", ColorRole::Red, "✗",
         ColorRole::Red},
        {"suction above", 2079.0, QuantityPlace::Suction, "2079", ColorRole::Red, "✗", ColorRole::Red},
        {"discharge at the limit passes", 2743.0, QuantityPlace::Discharge, "2743", ColorRole::Primary, "✓",
         ColorRole::Green},
        {"discharge above", 2743.5, QuantityPlace::Discharge, "2744", ColorRole::Red, "✗", ColorRole::Red},
        {"just below the cap is shown", 9998.9, QuantityPlace::Discharge, "9999", ColorRole::Red, "✗", ColorRole::Red},
        {"zero is not shown", 0.0, QuantityPlace::Suction, "—", ColorRole::Secondary, "—", ColorRole::Secondary},
        {"negative is not shown", -12.0, QuantityPlace::Suction, "—", ColorRole::Secondary, "—", ColorRole::Secondary},
        {"the cap 9999 is not shown", 9999.0, QuantityPlace::Suction, "—", ColorRole::Secondary, "—",
         ColorRole::Secondary},
        {"the engine's cap 99999", 99999.0, QuantityPlace::Discharge, "—", ColorRole::Secondary, "—",
         ColorRole::Secondary},
        {"NaN is not shown", kNaN, QuantityPlace::Suction, "—", ColorRole::Secondary, "—", ColorRole::Secondary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::FlowResult flow;
        flow.api618VelSuc = c.velocity;
        flow.api618VelDis = c.velocity;
        const auto cells = velocityCells(
            analysis::shownQuantity({analysis::QuantityId::GasVelocityApi618, c.end}, test::flowOnly(flow), model::CompressorParams{}));
        EXPECT_EQ(cells[0].text, c.text);
        EXPECT_EQ(cells[0].color, c.textColor);
        EXPECT_EQ(cells[1].text, c.flag);
        EXPECT_EQ(cells[1].color, c.flagColor);
    }
}

TEST(MultiStageTable, HealthBadgeKeepsTheStrictBands) {
    struct Case {
        std::string name;
        double sum;
        const char* text;
        ColorRole color;
    };
    const std::vector<Case> cases = {
        {"102 is Excellent", 102.0, "102", ColorRole::Green},
        {"102.5 is", 102.5, nullptr, ColorRole::Green},
        {"101.6 rounds up but stays orange", 101.6, "102", ColorRole::Orange},
        {"84 is above the pass points", 84.0, "84", ColorRole::Orange},
        {"84.1 is", 84.1, "84", ColorRole::Orange},
        {"120", 120.0, "120", ColorRole::Green},
        {"NaN", kNaN, "—", ColorRole::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TableCell badge =
            healthBadge(analysis::shownHealthQuantity(analysis::QuantityId::HealthTotal, {.velScore = c.sum}));
        EXPECT_EQ(badge.kind, CellKind::Badge);
        EXPECT_EQ(badge.color, c.color);
        if (c.text) {
            EXPECT_EQ(badge.text, c.text);
        }
    }
}

TEST(MultiStageTable, StageRowsAndTotalRow) {
    const analysis::MultiStageResult result = threeStages();
    const StageTable table = stageTable(result);
    ASSERT_EQ(table.stages.size(), 3u);

    auto texts = [](const StageTableRow& row) {
        std::vector<QString> out;
        for (const TableCell& c : row) out.push_back(c.text);
        return out;
    };
    // Stage 2 by hand: rc = 45 / 14.95 = 3.010; T₂ = 420.15 − 273.15 = 147.0 °C; shaft 150.4 kW,
    // valve 10 kW, total 160.4 kW; health 6 × 15 = 90. Each at the decimals every other screen prints it.
    EXPECT_EQ(texts(table.stages[1]),
              (std::vector<QString>{"Stage 2", "14.95", "45.00", "3.01", "147.0", "12.00", "150.40", "10.00", "160.40",
                                    "1500", "✓", "2000", "✓", "90"}));
    EXPECT_TRUE(table.stages[1][8].semibold);  // the stage total
    EXPECT_EQ(table.stages[1][13].color, ColorRole::Orange);
    // Each row its own stage's capacity, as the report's stage rows print it; the train's is its tile.
    EXPECT_EQ(table.stages[0][5].text, "12.35");
    for (const StageTableRow& row : table.stages)
        EXPECT_EQ(row[5].quantities, analysis::ShownTags{{analysis::QuantityId::Capacity}});

    // The train's totals as the tiles print them, its capacity too: one answer; the rest "—" in the
    // secondary colour.
    const QString capacity = totalsTiles(result)[0].value;
    EXPECT_NE(capacity, "—");
    EXPECT_EQ(texts(table.total), (std::vector<QString>{"TOTAL", "—", "—", "27.00", "—", capacity, "451.2", "30.00",
                                                         "481.2", "—", "—", "—", "—", "—"}));
    EXPECT_EQ(table.total[5].quantities, analysis::ShownTags{{analysis::QuantityId::TrainCapacity}});
    for (std::size_t c : {1u, 2u, 4u, 9u, 10u, 11u, 12u, 13u})
        EXPECT_EQ(table.total[c].color, ColorRole::Secondary) << "column " << c + 1;

    // Between the two limits each side is judged against its own: 2100 m/min fails
    // the suction limit 2078, 2400 m/min passes the discharge limit 2743.
    analysis::MultiStageResult between = result;
    between.stages[0].flowResult.api618VelSuc = 2100.0;
    between.stages[0].flowResult.api618VelDis = 2400.0;
    const StageTable betweenTable = stageTable(between);
    EXPECT_EQ(texts(betweenTable.stages[0])[9], "2100");
    EXPECT_EQ(texts(betweenTable.stages[0])[10], "✗");
    EXPECT_EQ(texts(betweenTable.stages[0])[11], "2400");
    EXPECT_EQ(texts(betweenTable.stages[0])[12], "✓");

    // The ratio the report pages print: a suction pressure of 0 is taken as 0.01 bar.
    analysis::MultiStageResult zero = result;
    zero.stages[0].params.pSucGauge = 0.0;
    EXPECT_EQ(stageTable(zero).stages[0][3].text, "1500.00");
}

TEST(MultiStageTable, HeaderColumnsAndTheirStyles) {
    const StageTable table = stageTable(threeStages());
    const std::vector<QString> expected = {"Stage",             "P₁ bar",    "P₂ bar",    "rc",      "T₂ °C",
                                           "Capacity Nm³/min",  "W_shaft kW", "Valve kW", "Total kW", "Suc m/min",
                                           "API 618",           "Dis m/min", "API 618",   "Health score"};
    for (std::size_t c = 0; c < kStageTableColumns; ++c) EXPECT_EQ(table.header[c].text, expected[c]) << c;
    // Capacity and W_shaft are the flow model's, unlike the P-V cycle's indicated power: their tooltips say so;
    // the stage power's names both models and where the distance between them is shown.
    for (std::size_t c = 0; c < kStageTableColumns; ++c) {
        const QString note = c == 5 || c == 6 ? QStringLiteral("flow model, gas at line p_suc")
                             : c == 8         ? ui::localizedText(l10n::L10n::stagePowerModelsNote)
                                              : QString();
        EXPECT_EQ(table.header[c].note, note) << c;
    }
    EXPECT_TRUE(table.header[8].note.contains(QStringLiteral("P-V cycle's indicated power")));
    EXPECT_EQ(table.header[0].alignment, CellAlignment::Leading);
    EXPECT_EQ(table.header[10].alignment, CellAlignment::Centre);
    EXPECT_EQ(table.header[13].alignment, CellAlignment::Centre);
    EXPECT_EQ(table.header[9].color, ColorRole::Blue);
    EXPECT_EQ(table.header[11].color, ColorRole::Orange);
    EXPECT_DOUBLE_EQ(table.header[12].opacity, 0.8);
}

// A header of several words stands on as many lines; one word stays whole.
TEST(MultiStageTable, HeadersStackTheirWords) {
    EXPECT_EQ(stackedHeader(QStringLiteral("Flow Nm³/min")), QStringLiteral("Flow\nNm³/min"));
    EXPECT_EQ(stackedHeader(QStringLiteral("Gesundheitswert")), QStringLiteral("Gesundheitswert"));
}

TEST(MultiStageSummary, SaysItIsTheChainRunAndPutsTheSliderAtItsSetting) {
    analysis::MultiStageResult run;
    run.intercoolerEfficiency = 0.85;
    const struct {
        l10n::AppLanguage language;
        const char* start;
        const char* efficiency;
    } cases[] = {{l10n::AppLanguage::En, "Chain run", "intercooler efficiency 85%. The Analysis"},
                 {l10n::AppLanguage::De, "Kettenlauf", "Zwischenkühler-Wirkungsgrad 85%. Die Stufenläufe"},
                 {l10n::AppLanguage::Ru, "Расчёт цепочки",
                  "КПД промежуточного охладителя 85%. Расчёты ступеней"}};
    for (const auto& c : cases) {
        const test::LanguageScope scope(c.language);
        const QString line = summarize(run).runLine;
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.start))) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.efficiency))) << line.toStdString();
    }
    // The slider stands at the run's setting; before any run at the project's, which a run
    // from the Parameters or Analysis screen takes (it once opened at 100 % beside 85 %).
    struct Slider {
        const char* name;
        std::optional<double> run;
        double project;
        const char* readout;
    } const sliders[] = {{"run at 85 %, project at 70 %", 0.85, 0.70, "85%"},
                         {"no run, project at 85 %", std::nullopt, 0.85, "85%"},
                         {"no run, project below the slider's range", std::nullopt, 0.3, "50%"}};
    for (const Slider& s : sliders) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(efficiencyReadout(efficiencyAtSliderPosition(shownSliderPosition(s.run, s.project))), s.readout);
    }
}

// Without stages the train has no totals, whatever the result holds.
TEST(MultiStageTable, EmptyResultShowsNoTotalsAndOnlyTheTotalRow) {
    analysis::MultiStageResult empty;
    empty.totalPower = 12.0;
    const MultiStageSummary summary = summarize(empty);
    EXPECT_EQ(summary.tiles[4].value, "0");
    EXPECT_EQ(summary.tiles[1].value, "—");
    EXPECT_TRUE(summary.table.stages.empty());
    EXPECT_EQ(summary.table.total[6].text, "—");
    EXPECT_TRUE(summary.interstage.empty());
    EXPECT_TRUE(summary.powerChart.categories.empty());
}

TEST(MultiStagePower, StackedBarsWithShaftLabelsOnly) {
    analysis::MultiStageResult result = threeStages();
    result.stages[2].flowResult.powerHE = 200.4;  // stage 3: shaft 250.8 kW
    const charts::ChartDescription chart = powerChart(result, "Shaft kW", "Valve kW");
    EXPECT_EQ(chart.categories, (std::vector<QString>{"Stage 1", "Stage 2", "Stage 3"}));
    ASSERT_EQ(chart.barLayers.size(), 2u);
    const charts::ChartBarLayer& shaft = chart.barLayers[0];
    const charts::ChartBarLayer& valve = chart.barLayers[1];
    EXPECT_EQ(shaft.name, "Shaft kW");
    EXPECT_EQ(shaft.color, ColorRole::Blue);
    EXPECT_EQ(shaft.values, (std::vector<double>{150.4, 150.4, 250.8}));
    // At the shaft power's two decimals, as the stage table prints it.
    EXPECT_EQ(shaft.topLabels, (std::vector<QString>{"150.40", "150.40", "250.80"}));
    EXPECT_EQ(valve.name, "Valve kW");
    EXPECT_EQ(valve.color, ColorRole::Red);
    EXPECT_EQ(valve.values, (std::vector<double>{10.0, 10.0, 10.0}));
    EXPECT_TRUE(valve.topLabels.empty());
    EXPECT_EQ(chart.heightPt, 180);
    EXPECT_EQ(chart.y.range.min, 0.0);
    EXPECT_GE(chart.y.range.max, 260.8);

    // The legend's total is the TOTAL row's W_shaft + Valve, as that row prints it.
    EXPECT_EQ(powerTotalText(threeStages()), "Total: 481.2 kW");  // 150.4 + 150.4 + 250.8 + 3 × 10.0
}

TEST(MultiStageInterstage, RowsCountedByPosition) {
    analysis::MultiStageResult result = threeStages();
    result.stages[1].stageNumber = 7;  // labels do not read the stage numbers
    const std::vector<InterstageRow> rows = interstageRows(result);
    using analysis::QuantityId;
    const analysis::ShownTags p{{QuantityId::SuctionPressure}};
    const analysis::ShownTags t{{QuantityId::SuctionTemperature}};
    // The next stage's suction at the catalogue's decimals: 14.95 bar, 31.26 °C → 31.3.
    EXPECT_EQ(rows, (std::vector<InterstageRow>{{"Stage 1 →", "14.95", "30.0", p, t}, {"Stage 2 →", "44.95", "31.3", p, t}}));
    // A stage the chain did not compute took nothing in.
    result.stages[2].notComputedReasons = {"speed (rpm) must be above 0"};
    EXPECT_EQ(interstageRows(result).size(), 1u);
}

// As the chain leaves a refused stage 2: stage 3 depends on it, no totals.
TEST(MultiStageNotComputed, RefusedStagesShowNoNumberAnywhere) {
    analysis::MultiStageResult result = threeStages();
    for (std::size_t i : {1u, 2u}) {
        analysis::StageResult s;
        s.stageNumber = static_cast<std::int64_t>(i) + 1;
        s.params = result.stages[i].params;
        s.notComputedReasons = {i == 1 ? "speed (rpm) must be above 0"
                                       : "stage 2, which this stage depends on, was not computed"};
        result.stages[i] = s;
    }
    result.totalCapacity = 0.0;
    result.totalPower = 0.0;
    result.totalValveLoss = 0.0;
    result.interstageConditions.resize(1);

    const MultiStageSummary summary = summarize(result);
    for (std::size_t row : {1u, 2u}) {
        SCOPED_TRACE(row + 1);
        const StageTableRow& cells = summary.table.stages[row];
        EXPECT_EQ(cells[0].text, row == 1 ? "Stage 2" : "Stage 3");
        EXPECT_EQ(cells[0].color, ColorRole::Red);
        for (std::size_t c = 1; c < kStageTableColumns; ++c) EXPECT_EQ(cells[c].text, "—") << "column " << c + 1;
        EXPECT_EQ(cells[13].kind, CellKind::Badge);
    }
    // The computed stage keeps its own figures; the train's capacity is unknown.
    EXPECT_EQ(summary.table.stages[0][1].text, "5.00");
    EXPECT_EQ(summary.table.stages[0][5].text, "12.35");
    for (std::size_t t = 0; t < 3; ++t) EXPECT_EQ(summary.tiles[t].value, "—") << "tile " << t + 1;
    // The line pressures' ratio stands whatever the stages do.
    EXPECT_EQ(summary.tiles[3].value,
              ui::quantityText(analysis::shownChainQuantity(analysis::QuantityId::TrainPressureRatio, result)));
    EXPECT_EQ(summary.tiles[4].value, "3");
    for (std::size_t c : {5u, 6u, 7u, 8u}) EXPECT_EQ(summary.table.total[c].text, "—") << "column " << c + 1;
    EXPECT_EQ(summary.table.total[3].text, summary.tiles[3].value);
    EXPECT_EQ(summary.powerChart.categories, (std::vector<QString>{"Stage 1"}));
    EXPECT_EQ(summary.powerTotal, "Total: —");
    EXPECT_EQ(summary.notComputed,
              (std::vector<QString>{"Stage 2 — not computed: speed (rpm) must be above 0",
                                    "Stage 3 — not computed: stage 2, which this stage depends on, was not computed"}));
    EXPECT_TRUE(summarize(threeStages()).notComputed.empty());
}

// Stage 3 with valves that pass nothing (a single small poppet): no figure of its compression,
// and a train that delivers nothing has no capacity and no power, not the sum with a zero stage.
TEST(MultiStageNotComputed, AStageThatDeliversNothingShowsWhyAndTheTrainHasNoTotals) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::MultiStageResult result = threeStages();
    analysis::StageResult& third = result.stages[2];
    third.flowResult.capHE = 0.0;
    third.flowResult.powerHE = 0.0;
    third.flowResult.powerCE = 0.0;
    third.flowResult.api618VelSuc = 4448.0;

    const MultiStageSummary summary = summarize(result);
    const StageTableRow& row = summary.table.stages[2];
    EXPECT_EQ(row[1].text, "44.95");  // what it took in from stage 2
    EXPECT_EQ(row[3].text, "3.00");
    for (std::size_t c : {4u, 5u, 6u, 7u, 8u, 9u, 11u, 13u}) EXPECT_EQ(row[c].text, "—") << "column " << c + 1;
    EXPECT_EQ(summary.notComputed,
              (std::vector<QString>{
                  "Stage 3 — not computed: no delivery: the valves pass no gas (volumetric efficiency 0)"}));
    // The train's totals of its gas name the stage that passes no gas; its pressure ratio is the pressures'.
    const QString trainNone =
        QStringLiteral("not computed — stage 3: no delivery: the valves pass no gas (volumetric efficiency 0)");
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(summary.tiles[t].value, trainNone) << "tile " << t + 1;
        EXPECT_TRUE(summary.tiles[t].unit.isEmpty()) << "tile " << t + 1;
    }
    EXPECT_EQ(summary.tiles[3].value, QStringLiteral("27.00"));
    EXPECT_EQ(summary.powerTotal, QStringLiteral("Total: ") + trainNone);
    EXPECT_EQ(summary.powerChart.categories, (std::vector<QString>{"Stage 1", "Stage 2"}));
}

// The stage column is headed as a stage ("Stufe", "Ступень"), not as the
// section's "Stage Performance", which the tile of the stage count keeps.
TEST(MultiStageLanguages, StageColumnIsHeadedAsAStage) {
    struct Case {
        l10n::AppLanguage language;
        const char* caption;
        const char* header;
        const char* suctionPressure;  //!< its unit in the language, as every other surface writes it
    };
    for (const Case& c : {Case{l10n::AppLanguage::De, "Stufenleistung", "Stufe", "P₁ bar"},
                          Case{l10n::AppLanguage::Ru, "Характеристики ступеней", "Ступень", "P₁ бар"}}) {
        const test::LanguageScope scope(c.language);
        const MultiStageSummary summary = summarize(threeStages());
        EXPECT_EQ(summary.tiles[4].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(summary.table.header[0].text, QString::fromUtf8(c.header));
        EXPECT_EQ(summary.table.total[0].text, "TOTAL");  // fixed English in every language
        EXPECT_EQ(summary.table.header[1].text, QString::fromUtf8(c.suctionPressure));
    }
}

}  // namespace
}  // namespace hlm::app::multistage
