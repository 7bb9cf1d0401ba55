// When a valve opens and closes, asked on the timing map and in the
// Performance table: one reading of the lift trace, one grade of its lags.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/ValveTimingModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/ui/NumberFormat.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

// One revolution and a quarter in half-degree steps, as the valve-motion runs record
// them: 2 mm lift from openDeg until closeDeg, driven open there; the open period may run across 0°.
physics::ODEResult liftTrace(double openDeg, double closeDeg) {
    physics::ODEResult r;
    for (int k = 0; k < 900; ++k) {
        const double deg = 0.5 * (k % 720);
        const bool open = openDeg <= closeDeg ? deg >= openDeg && deg < closeDeg : deg >= openDeg || deg < closeDeg;
        r.theta.push_back(deg * std::numbers::pi / 180.0);
        r.lift.push_back(open ? 2.0 : 0.0);
        r.drivenOpen.push_back(open ? 1 : 0);
    }
    r.closeAngleDeg = 359.5;  // the last open sample of the revolution: not the closing
    r.peakLiftMm = 2.0;
    return r;
}

using test::rowStarting;

TEST(ValveTimingAnswer, TimingMapAndPerformanceTableReadAndGradeTheSameAngles) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // 10 % clearance, 10 → 30 bar, n = 1.25: ideal suction opening 224.05°, closing at 360°;
    // discharge opening 106.65°, closing at 180°.
    model::CompressorParams p;
    p.heClearance = 0.1;
    p.stroke = 0.1;
    p.connectingRodLengthMm = 1e12;
    p.polytropicN = 1.25;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    p.heSuctionValves = 2;  // a single-acting head end
    p.heDischargeValves = 2;
    p.ceSuctionValves = 0;
    p.ceDischargeValves = 0;
    struct Case {
        const char* name;
        double sucClose, disClose;
        const char* sucMark;  // grade of the suction closing lag
        const char* disMark;  // grade of the discharge closing lag
    } const cases[] = {
        {"both close within 5°", 2.0, 183.0, " ✓", " ✓"},
        // The suction valve closing 15° after the dead centre: late, whatever the end of the revolution says.
        {"suction closes 15° late", 15.0, 183.0, " ❗", " ✓"},
        {"discharge closes 47° late", 2.0, 227.0, " ✓", " ❗"},
        {"suction closes 10° early", 350.0, 176.0, " ⚠", " ✓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        r.odeResult = liftTrace(225.0, c.sucClose);
        r.dischargeOdeResult = liftTrace(107.0, c.disClose);
        r.valveTiming = analysis::ValveTimingAnalysis::analyze(p, r.odeResult, r.dischargeOdeResult, std::nullopt,
                                                               std::nullopt);
        ASSERT_NEAR(r.valveTiming.heSuc.closeAngleDeg, c.sucClose, 1e-9);
        ASSERT_NEAR(r.valveTiming.heDis.closeAngleDeg, c.disClose, 1e-9);

        const results::TimingMap map = *results::timingMapSection(r, p);
        const std::vector<results::VDARow> rows = results::performanceRows(r, p);
        const results::VDARow& close = rowStarting(rows, QStringLiteral("Valve Close Position"));
        EXPECT_EQ(close.heSuc, ui::formatFixed(1, c.sucClose));
        EXPECT_EQ(close.heDis, ui::formatFixed(1, c.disClose));
        EXPECT_EQ(map.rows[0].close, ui::formatFixed(1, c.sucClose) + QStringLiteral("°"));
        EXPECT_EQ(map.rows[1].close, ui::formatFixed(1, c.disClose) + QStringLiteral("°"));

        // The map grades each lag where it shows it, as the table marks it: the row's band the opening lag.
        const QString sucLag = rowStarting(rows, QStringLiteral("HE suc  close lag")).heSuc;
        const QString disLag = rowStarting(rows, QStringLiteral("HE dis  close lag")).heDis;
        EXPECT_TRUE(sucLag.endsWith(QString::fromUtf8(c.sucMark))) << sucLag.toStdString();
        EXPECT_TRUE(disLag.endsWith(QString::fromUtf8(c.disMark))) << disLag.toStdString();
        EXPECT_TRUE(map.closeLagLine.contains(ui::sprintf("HE suc close lag %+.1f°", r.valveTiming.heSuc.closeLagDeg) +
                                              QString::fromUtf8(c.sucMark)));
        EXPECT_TRUE(map.closeLagLine.contains(ui::sprintf("HE dis close lag %+.1f°", r.valveTiming.heDis.closeLagDeg) +
                                              QString::fromUtf8(c.disMark)));
        const QString sucOpen = rowStarting(rows, QStringLiteral("HE suc  open lag")).heSuc;
        const QString disOpen = rowStarting(rows, QStringLiteral("HE dis  open lag")).heDis;
        EXPECT_TRUE(sucOpen.endsWith(QStringLiteral(" ") + map.rows[0].band.symbol)) << sucOpen.toStdString();
        EXPECT_TRUE(disOpen.endsWith(QStringLiteral(" ") + map.rows[1].band.symbol)) << disOpen.toStdString();
    }
}

TEST(ValveTimingAnswer, EveryPlaceNamesTheCrankEndWhoseRunsAStageWithoutHeadEndValvesShows) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::HLMProject project;
    project.params = test::ringStage();
    project.params.heSuctionValves = project.params.heDischargeValves = 0;
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const model::CompressorParams& p = project.params;

    const auto map = results::timingMapSection(r, p);
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->rows.size(), 2u);
    EXPECT_EQ(map->rows[0].label, QStringLiteral("CE suc"));
    EXPECT_EQ(map->rows[1].label, QStringLiteral("CE dis"));
    const std::vector<results::VDARow> rows = results::performanceRows(r, p);
    EXPECT_TRUE(rowStarting(rows, QStringLiteral("CE suc  open lag")).ceSuc.contains(QLatin1Char('.')));
    EXPECT_TRUE(rowStarting(rows, QStringLiteral("CE dis  close lag")).ceDis.contains(QLatin1Char('.')));
    for (const results::VDARow& vda : rows) EXPECT_FALSE(vda.label.startsWith(QStringLiteral("HE "))) << vda.label.toStdString();
    // The runs' lift use and curtain velocity stand in the crank end's columns, none in the head end's.
    for (const char* label : {"η_lift  suc", "v_curtain  suc"}) {
        const results::VDARow& suction = rowStarting(rows, QString::fromUtf8(label));
        EXPECT_TRUE(results::isMissingMark(suction.heSuc)) << label;
        EXPECT_FALSE(results::isMissingMark(suction.ceSuc)) << label;
    }
    EXPECT_FALSE(results::isMissingMark(rowStarting(rows, QStringLiteral("η_lift  dis")).ceDis));

    const results::ODEDynamicsModel dynamics = results::odeDynamics(r, p);
    ASSERT_TRUE(dynamics.cd.has_value());
    EXPECT_EQ(dynamics.cd->at(0).label, QStringLiteral("CE suc"));
    EXPECT_EQ(dynamics.cd->at(1).label, QStringLiteral("CE dis"));
    ASSERT_TRUE(dynamics.headEndForces.has_value());
    EXPECT_TRUE(dynamics.headEndForces->title.endsWith(QStringLiteral("CE end)"))) << dynamics.headEndForces->title.toStdString();

    const report::PerformancePageModel page = report::performancePage(p, r);
    EXPECT_EQ(page.motion[1].label, QStringLiteral("Driven share  (CE Suc / CE Dis)"));
    EXPECT_EQ(page.motion[5].label, QStringLiteral("Composite motion index  (CE Suc)"));
}

}  // namespace
}  // namespace hlm::app
