// The per-stage detail page as plain data: title, summary line, the data and
// performance cells, sub-score bars, Frenkel lines and the lift points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "app/report/StageDetailPageModel.h"
#include "app/ui/ModelNotes.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {


TEST(StageDetail, TitleFollowsTheLanguageOnlyInTheStageWord) {
    const struct {
        l10n::AppLanguage language;
        const char* title;
    } cases[] = {{l10n::AppLanguage::En, "Stage 2 of 5 — Detail"},
                 {l10n::AppLanguage::De, "Stufe 2 of 5 — Detail"},
                 {l10n::AppLanguage::Ru, "Ступень 2 of 5 — Detail"}};
    for (const auto& c : cases) {
        const test::LanguageScope scope(c.language);
        EXPECT_EQ(stageDetailTitle(2, 5), QString::fromUtf8(c.title));
    }
}

TEST(StageDetail, SummaryLineShowsNaForAnEndWithoutValves) {
    analysis::StageResult s;
    s.params.heSuctionValves = 2;
    s.params.heDischargeValves = 2;
    s.params.ceSuctionValves = 0;
    s.params.ceDischargeValves = 0;
    s.flowResult.vlSucHE = 1.0;
    s.flowResult.vlSucCE = 0.5;
    s.flowResult.veHE = 0.853;
    s.flowResult.veCE = 0.9;
    s.flowResult.capHE = 12.0;
    // Each figure names its model as the screens do: the loss its area, the power and capacity the flow model's gas.
    const test::LanguageScope english(l10n::AppLanguage::En);
    EXPECT_EQ(stageSummaryLine(s),
              QStringLiteral("Σ loss 1.50 kW  ·  W_ad 0.00 kW  ·  Cap 12.00 Nm³/min  ·  VE HE 85.30%  ·  VE CE n/a  "
                             "(Σ loss: ") +
                  ui::lossModelNote(s.params) + QStringLiteral("; W_ad, Cap: flow model, gas at line p_suc)"));
    // With crank-end valves each end shows its own efficiency.
    s.params.ceDischargeValves = 1;
    EXPECT_TRUE(stageSummaryLine(s).contains(QStringLiteral("VE HE 85.30%  ·  VE CE 90.00%  (")));
    // The line's symbols stay; its units are the interface language's.
    const test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_TRUE(stageSummaryLine(s).startsWith(QStringLiteral("Σ loss 1.50 кВт  ·  W_ad 0.00 кВт  ·  Cap 12.00 Нм³/мин")))
        << stageSummaryLine(s).toStdString();
}

TEST(StageDetail, DataColumnsShowValuesInTheUnitsOfTheirLabels) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    analysis::StageResult s;
    s.params.pSucGauge = 0.0;
    s.params.pDisGauge = 5.0;
    s.tDisCorrected = 273.15;
    s.params.springK = 5000.0;
    s.params.ringMass = 0.025;
    s.params.heSuctionValves = 2;
    s.params.ceSuctionValves = 0;
    s.params.valveOD = 0.150;
    s.params.dischargeValveOD = 0.120;
    s.flowResult.liftSucMm = 2.5;
    s.flowResult.liftDisMm = 2.3;
    s.flowResult.capHE = 12.0;  // a stage that delivers, and so has figures of its compression
    const auto [conditions, gas, valve] = stageDataColumns(s);
    EXPECT_EQ(conditions.rows[2].value, QStringLiteral("500.00"));
    EXPECT_EQ(conditions.rows[4].value, QStringLiteral("0.0 °C"));
    // Each end its own valve size and lift, the discharge valves' too.
    EXPECT_EQ(valve.rows[1].value, QStringLiteral("150 mm"));
    EXPECT_EQ(valve.rows[2].value, QStringLiteral("120 mm"));
    EXPECT_EQ(valve.rows[3].value, QStringLiteral("HE 2 / CE 0"));
    EXPECT_EQ(valve.rows[5].value, QStringLiteral("2.50 mm"));
    EXPECT_EQ(valve.rows[6].value, QStringLiteral("2.30 mm"));
    EXPECT_EQ(valve.rows[7].label, QStringLiteral("Stiffness (N/mm)"));
    EXPECT_EQ(valve.rows[7].value, QStringLiteral("5.00 N/mm"));
    EXPECT_EQ(valve.rows[8].value, QStringLiteral("25.0 g"));
    EXPECT_EQ(gas.rows.size(), 6u);

    // Each side its own pressure and gas state: a row reading the other side shows.
    s.params.pSucGauge = 2.5;
    s.params.pDisGauge = 7.25;
    s.eosSuc = {.Z = 0.971, .rho = 2.25};
    s.eosDis = {.Z = 0.943, .rho = 6.75};
    const auto [sides, sideGas, sideValve] = stageDataColumns(s);
    // The suction handed on is the catalogue's quantity, at its decimals; the discharge as entered.
    EXPECT_EQ(sides.rows[0].value, QStringLiteral("2.50 bar a"));
    EXPECT_EQ(sides.rows[0].quantities, (analysis::ShownTags{{analysis::QuantityId::SuctionPressure}}));
    EXPECT_EQ(sides.rows[1].value, QStringLiteral("7.2500 bar a"));
    EXPECT_EQ(sideGas.rows[0].value, QStringLiteral("0.971000"));
    EXPECT_EQ(sideGas.rows[1].value, QStringLiteral("2.2500 kg/m³"));
    EXPECT_EQ(sideGas.rows[4].value, QStringLiteral("0.943000"));
    EXPECT_EQ(sideGas.rows[5].value, QStringLiteral("6.7500 kg/m³"));
    EXPECT_EQ(sideValve.rows[3].value, QStringLiteral("HE 2 / CE 0"));

    // In Russian the units and the cylinder ends are Russian; the numbers are the same.
    const test::LanguageScope russian(l10n::AppLanguage::Ru);
    const auto [ruConditions, ruGas, ruValve] = stageDataColumns(s);
    EXPECT_EQ(ruConditions.rows[0].value, QStringLiteral("2.50 бар а"));
    EXPECT_EQ(ruConditions.rows[1].value, QStringLiteral("7.2500 бар а"));
    EXPECT_EQ(ruValve.rows[1].value, QStringLiteral("150 мм"));
    EXPECT_EQ(ruValve.rows[3].value, QStringLiteral("СК 2 / СВ 0"));
    EXPECT_EQ(ruValve.rows[7].value, QStringLiteral("5.00 Н/мм"));
    EXPECT_EQ(ruValve.rows[8].value, QStringLiteral("25.0 г"));
}

TEST(StageDetail, PerformanceCellsKeepEachEndAndSideInItsColumn) {
    // Columns: HE suc, HE dis, CE suc, CE dis; every cell a value of its own.
    analysis::StageResult s;
    s.params.heSuctionValves = 1;
    s.params.heDischargeValves = 1;
    s.params.ceSuctionValves = 1;
    s.params.ceDischargeValves = 1;
    physics::FlowResult& f = s.flowResult;
    f = test::distinctEndsFlow();
    f.capHE = 12.0;  // a stage that delivers
    const auto rows = stagePerformanceRows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].values, (QStringList{"1.100", "2.200", "3.300", "4.400", "kW"}));
    EXPECT_EQ(rows[1].values, (QStringList{"0.1100", "0.2200", "0.3300", "0.4400", "bar"}));
    EXPECT_EQ(rows[2].values, (QStringList{"1100", "2200", "3300", "4400", "m/min"}));
}

TEST(StageDetail, GasVelocityDashForNoValvesAndTheCap) {
    analysis::StageResult s;
    s.params.heSuctionValves = 1;
    s.params.heDischargeValves = 1;
    s.params.ceSuctionValves = 0;
    s.params.ceDischargeValves = 1;
    s.flowResult.gasVelSucHE = 99998.6;
    s.flowResult.gasVelDisHE = 99999.0;
    s.flowResult.gasVelSucCE = 500.0;
    s.flowResult.gasVelDisCE = -3.0;
    s.flowResult.vlSucHE = -0.012;
    s.flowResult.capHE = 12.0;  // a stage that delivers
    const auto rows = stagePerformanceRows(s);
    ASSERT_EQ(rows.size(), 3u);
    // A negative loss or velocity is no figure physics allows.
    EXPECT_EQ(rows[0].values[0], QStringLiteral("not computed — a negative power loss"));
    EXPECT_EQ(rows[1].values[2], QStringLiteral("—"));  // no crank-end suction valves
    EXPECT_EQ(rows[2].values, (QStringList{QStringLiteral("99999"), QStringLiteral("—"), QStringLiteral("—"),
                                           QStringLiteral("not computed — a negative velocity"), QStringLiteral("m/min")}));
    EXPECT_EQ(stagePerformanceHeader().size(), 6);
}

TEST(StageDetail, DynamicsRowsUseTheGoverningFlutterRiskAndNoMotionOfAShutValve) {
    analysis::StageResult s;
    s.params.heSuctionValves = s.params.heDischargeValves = 1;
    s.params.liftInch = 0.1;
    s.odeResult.peakLiftMm = s.odeResultDis.peakLiftMm = 2.54;
    s.odeResult.bounceCount = 3;
    s.odeResult.openFraction = 0.45;
    s.odeResult.maxVelocity = 2.5;
    s.odeResult.bounceRisk = 0.75;
    s.odeResult.flutterRisk = 0.9;
    s.governingFlutterRisk = 0.25;
    s.flowResult.capHE = 12.0;  // a stage that delivers
    const auto [motion, risk] = dynamicsBlocks(s);
    EXPECT_EQ(motion[0].value, QStringLiteral("3 /rev"));
    EXPECT_EQ(motion[1].value, QStringLiteral("45.0 %"));
    EXPECT_EQ(motion[2].value, QStringLiteral("2.500 m/s"));
    // One valve's run, so the label says which: the stage's largest velocity may be another valve's.
    EXPECT_TRUE(motion[2].label.endsWith(QStringLiteral("(HE Suc)"))) << motion[2].label.toStdString();
    EXPECT_EQ(risk[0].value, QStringLiteral("0.750"));
    EXPECT_EQ(risk[1].value, QStringLiteral("25 %"));
    // The discharge valve stays below a tenth of its lift: the stage's flutter risk is not computed either.
    s.odeResultDis.peakLiftMm = 0.2;
    const auto [motionShut, riskShut] = dynamicsBlocks(s);
    EXPECT_EQ(motionShut[0].value, QStringLiteral("3 /rev"));
    EXPECT_EQ(riskShut[1].value, QStringLiteral("not computed — valve does not open"));
}

TEST(StageDetail, SubScoreBars) {
    const model::HealthScore h{16.0, 16.01, 19.6, 0.0, 25.0, -1.0, 0.0};
    const auto bars = stageSubScoreBars(h);
    EXPECT_EQ(bars[0].color, ReportColor::Orange);
    EXPECT_EQ(bars[1].color, ReportColor::Orange);  // green above 18, as on the health card
    EXPECT_EQ(bars[2].color, ReportColor::Green);
    EXPECT_EQ(bars[2].scoreText, QStringLiteral("20/20"));
    EXPECT_EQ(bars[3].scoreText, QStringLiteral("0/20"));
    EXPECT_EQ(bars[0].label, QStringLiteral("Gas vel."));
}

TEST(StageDetail, FrenkelLines) {
    physics::FlowResult f;
    f.frenkelMDis = 0.05;
    f.frenkelMLimit = 0.05;
    f.frenkelKcorr = 1.0;
    const model::CompressorParams params;
    model::CompressorParams poppet;
    poppet.valveType = model::ValveType::Poppet;
    auto m = frenkelMLines(test::flowOnly(f), params);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].end, QStringLiteral("Discharge"));
    // The limit at the catalogue's three decimals, read as its own quantity.
    EXPECT_EQ(m[0].text, QStringLiteral("M=0.0500  lim=0.050  Pass ✓"));
    EXPECT_EQ(m[0].quantities, (analysis::ShownTags{{analysis::QuantityId::FrenkelMach, analysis::QuantityPlace::Discharge},
                                                    {analysis::QuantityId::FrenkelMachLimit}}));
    f.frenkelMDis = 0.0501;
    EXPECT_FALSE(frenkelMLines(test::flowOnly(f), params)[0].pass);
    EXPECT_EQ(frenkelMLines(test::flowOnly(f), poppet)[0].text, QStringLiteral("M=0.0501  (info)"));
    EXPECT_TRUE(frenkelMLines(test::flowOnly(f), poppet)[0].pass);

    f.liftSucMm = 2.54;
    f.liftDisMm = 3.2;
    EXPECT_TRUE(liftDurabilityLines(test::flowOnly(f), params).empty());
    f.liftDurPass = true;
    EXPECT_TRUE(liftDurabilityLines(test::flowOnly(f), params).empty());
    // Each valve's own verdict: the suction lift passes, the discharge lift does not.
    f.liftDurMaxMm = 3.0;
    f.liftDurPassDis = false;
    const auto lift = liftDurabilityLines(test::flowOnly(f), params);
    ASSERT_EQ(lift.size(), 2u);
    EXPECT_EQ(lift[0].end, QStringLiteral("Suction"));
    EXPECT_EQ(lift[0].text, QStringLiteral("h=2.54 mm  max=3.00 mm  Pass ✓"));
    EXPECT_TRUE(lift[0].pass);
    EXPECT_EQ(lift[1].text, QStringLiteral("h=3.20 mm  max=3.00 mm  FAIL ✗"));
    EXPECT_FALSE(lift[1].pass);
    EXPECT_EQ(lift[1].quantities, (analysis::ShownTags{{analysis::QuantityId::ValveLift, analysis::QuantityPlace::Discharge},
                                                       {analysis::QuantityId::LiftDurabilityLimit}}));

    f.frenkelPhiSuc = 0.10;
    f.frenkelPhiDis = 0.0999;
    const auto phi = frenkelPhiLines(test::flowOnly(f), params);
    ASSERT_EQ(phi.size(), 2u);
    EXPECT_TRUE(phi[0].pass);
    EXPECT_FALSE(phi[1].pass);
    EXPECT_EQ(phi[1].text, QStringLiteral("φ=0.100  min=0.10  FAIL ✗"));
}

physics::ODEResult revolution(std::size_t samples, std::size_t wrapAt = 0) {
    physics::ODEResult r;
    for (std::size_t i = 0; i < samples; ++i) {
        const std::size_t k = wrapAt > 0 ? i % wrapAt : i;
        r.theta.push_back(2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(samples));
        r.lift.push_back(static_cast<double>(i));
    }
    return r;
}

TEST(StageLiftPoints, WholeRunThinnedLikeTheChartsPage) {
    struct Case {
        std::size_t samples;
        std::size_t points;
    };
    // A rising lift keeps each run's first and highest sample: 90 runs, two samples each.
    const Case cases[] = {{89, 89}, {90, 90}, {179, 179}, {180, 180}, {720, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        EXPECT_EQ(stageLiftPoints(revolution(c.samples), {}).size(), c.points);
    }
    const auto at720 = stageLiftPoints(revolution(720), {});
    EXPECT_DOUBLE_EQ(at720[1].liftMm, 7.0);
    EXPECT_DOUBLE_EQ(at720[2].liftMm, 8.0);
    EXPECT_DOUBLE_EQ(at720.back().liftMm, 719.0);
}

TEST(StageLiftChart, TailPastTheTurnIsDrawnAsItsOwnLine) {
    // 90 samples over most of a turn, then 10 more from 0° again: the suction valve's
    // closing and bounce at 0 … 32.4°, which the chart must keep.
    analysis::StageResult stage;
    stage.odeResult = revolution(100, 90);
    const charts::ChartDescription chart = charts::buildChart(stageLiftChart(stage));
    ASSERT_FALSE(chart.series.empty());
    const auto& runs = chart.series[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 90u);
    ASSERT_EQ(runs[1].size(), 10u);
    EXPECT_DOUBLE_EQ(runs[1].front().x, 0.0);
    EXPECT_NEAR(runs[1].back().x, 32.4, 1e-9);
    EXPECT_DOUBLE_EQ(runs[1].back().y, 99.0);
}

TEST(StageLiftPoints, IdsRunOnAndShortListsAreBounded) {
    const auto both = stageLiftPoints(revolution(10), revolution(5));
    ASSERT_EQ(both.size(), 15u);
    EXPECT_EQ(both[10].id, 10);
    EXPECT_EQ(both[10].valve, QStringLiteral("Discharge"));
    EXPECT_NEAR(both[1].thetaDeg, 36.0, 1e-9);

    const auto dischargeOnly = stageLiftPoints(revolution(1), revolution(4));
    ASSERT_EQ(dischargeOnly.size(), 4u);
    EXPECT_EQ(dischargeOnly[0].id, 0);

    physics::ODEResult shortLift = revolution(10);
    shortLift.lift.resize(6);
    EXPECT_EQ(stageLiftPoints(shortLift, {}).size(), 6u);
    EXPECT_TRUE(stageLiftPoints({}, {}).empty());
}

}  // namespace
}  // namespace hlm::app::report
