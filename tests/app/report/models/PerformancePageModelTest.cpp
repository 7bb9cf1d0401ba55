// The performance page's conversions and the rows that come and go.
#include <gtest/gtest.h>

#include "app/report/PerformancePageModel.h"
#include "core/l10n/Language.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

TEST(PerformancePage, ConvertsAndFormatsAsPrinted) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.springK = 45000.0;
    p.ringMass = 0.012;
    p.liftInch = 0.1;
    p.valveOD = 0.152;
    p.heSuctionValves = 2;
    p.ceSuctionValves = 2;
    p.heDischargeValves = 2;
    analysis::AnalysisResult r;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 2.54;  // both head-end valves open fully
    r.flowResult.liftSucMm = 2.54;
    r.flowResult.liftDisMm = 2.30;
    r.flowResult.veHE = 0.877;
    r.flowResult.vlSucHE = 1.23456;
    r.odeResult.openFraction = 0.457;
    r.dischargeOdeResult.openFraction = 0.269;
    r.odeResult.bounceRisk = 0.12;
    r.dischargeOdeResult.bounceRisk = 0.45;
    r.tDis = 400.0;

    const PerformancePageModel m = performancePage(p, r);
    EXPECT_EQ(m.table[0].values[0], QStringLiteral("1.235"));
    // A crank end with valves and no delivery: an efficiency of 0 is not one that physics allows.
    EXPECT_EQ(m.table[3].values,
              (std::array<QString, 4>{QStringLiteral("87.70"), QStringLiteral("n/a"),
                                      QStringLiteral("not computed — an efficiency outside (0, 100] %"),
                                      QStringLiteral("n/a")}));
    EXPECT_EQ(m.table[3].unit, QStringLiteral("%"));
    // Every label says what its value is, in the label's unit.
    // The runs of one valve are named: on a plate at demo stage 1 the suction valve's 44.6 % open
    // read as the stage's while the Dynamics tab showed the discharge valve closed 73 % of the time.
    EXPECT_EQ(m.motion[1].label, QStringLiteral("Driven share  (HE Suc / HE Dis)"));
    EXPECT_EQ(m.motion[1].value, QStringLiteral("45.7 % / 26.9 %"));
    EXPECT_EQ(m.motion[3].label, QStringLiteral("Bounce risk  (HE Suc / HE Dis)"));
    EXPECT_EQ(m.motion[3].value, QStringLiteral("0.120 / 0.450"));
    EXPECT_EQ(m.motion[5].label, QStringLiteral("Composite motion index  (HE Suc)"));
    {
        test::LanguageScope german(l10n::AppLanguage::De);
        const PerformancePageModel de = performancePage(p, r);
        EXPECT_EQ(de.motion[1].label, QStringLiteral("Angetriebener Anteil  (DS Saug / DS Druck)"));
        EXPECT_EQ(de.motion[3].label, QStringLiteral("Prellrisiko  (DS Saug / DS Druck)"));
    }
    {
        // The valve counts and the units beside the figures in Russian, as the page's other rows name the ends.
        test::LanguageScope russian(l10n::AppLanguage::Ru);
        const PerformancePageModel ru = performancePage(p, r);
        EXPECT_EQ(ru.configuration[1].value, QStringLiteral("152 мм"));
        EXPECT_EQ(ru.configuration[3].value, QStringLiteral("СК 2 / СВ 2  (всего 4)"));
        EXPECT_EQ(ru.springAndElement[0].value, QStringLiteral("45.0 Н/мм"));
    }
    EXPECT_EQ(m.springAndElement[0], (ReportRowText{QStringLiteral("Stiffness (N/mm)"), QStringLiteral("45.0 N/mm")}));
    EXPECT_EQ(m.springAndElement[2], (ReportRowText{QStringLiteral("Ring mass (g)"), QStringLiteral("12.0 g")}));
    EXPECT_EQ(m.springAndElement[5].value, QStringLiteral("2.54 mm"));
    // Each end's own lift: the page printed the suction lift alone under "Lift".
    EXPECT_EQ(m.springAndElement[6].label, QStringLiteral("Dis. lift (mm)"));
    EXPECT_EQ(m.springAndElement[6].value, QStringLiteral("2.30 mm"));
    EXPECT_EQ(m.configuration[1].value, QStringLiteral("152 mm"));
    EXPECT_EQ(m.configuration[3].value, QStringLiteral("HE 2 / CE 2  (total 4)"));
    EXPECT_EQ(m.heatTransfer[3].value, QStringLiteral("126.9 °C"));
}

TEST(PerformancePage, EachEndAndSideKeepsItsOwnValue) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.valveOD = 0.152;
    p.dischargeValveOD = 0.14;
    p.heSuctionValves = 1;
    p.ceSuctionValves = 2;
    p.heDischargeValves = 3;
    p.ceDischargeValves = 4;
    analysis::AnalysisResult r;
    physics::FlowResult& f = r.flowResult;
    f = test::distinctEndsFlow();
    f.veHE = 0.877;
    f.veCE = 0.912;

    const PerformancePageModel m = performancePage(p, r);
    using Cells = std::array<QString, 4>;
    EXPECT_EQ(m.table[0].values, (Cells{"1.100", "2.200", "3.300", "4.400"}));
    EXPECT_EQ(m.table[1].values, (Cells{"0.1100", "0.2200", "0.3300", "0.4400"}));
    EXPECT_EQ(m.table[2].values, (Cells{"1100", "2200", "3300", "4400"}));
    EXPECT_EQ(m.table[3].values, (Cells{"87.70", "n/a", "91.20", "n/a"}));
    EXPECT_EQ(m.configuration[1].value, QStringLiteral("152 mm"));
    EXPECT_EQ(m.configuration[2].value, QStringLiteral("140 mm"));
    EXPECT_EQ(m.configuration[3].value, QStringLiteral("HE 1 / CE 2  (total 3)"));
    EXPECT_EQ(m.configuration[4].value, QStringLiteral("HE 3 / CE 4  (total 7)"));
}

TEST(PerformancePage, ShowsTheFlutterRiskAndBounceCountTheScreenJudges) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams ring;  // a ring valve: the 4-DOF index governs
    analysis::AnalysisResult r;
    r.odeResult.flutterRisk = 0.468;
    r.fourDOFResult.flutterRiskIndex = 0.0;
    r.dischargeOdeResult.bounceCount = 2;
    EXPECT_EQ(performancePage(ring, r).motion[4].value, QStringLiteral("0 %"));
    EXPECT_EQ(performancePage(ring, r).motion[0].value, QStringLiteral("2 /rev"));
    model::CompressorParams poppet;
    poppet.valveType = model::ValveType::Poppet;  // judged on its own motion
    EXPECT_EQ(performancePage(poppet, r).motion[4].value, QStringLiteral("47 %"));
}

TEST(PerformancePage, MeanDiameterRowsOnlyWithTheirTexts) {
    model::CompressorParams p;
    analysis::AnalysisResult r;
    EXPECT_EQ(performancePage(p, r).configuration.size(), 7U);
    r.flowResult.sumDmeanSucInfo = "suc info";
    r.flowResult.sumDmeanDisInfo = "dis info";
    const PerformancePageModel m = performancePage(p, r);
    ASSERT_EQ(m.configuration.size(), 9U);
    EXPECT_EQ(m.configuration[5].value, QStringLiteral("suc info"));
    EXPECT_EQ(m.configuration[6].value, QStringLiteral("dis info"));
}

TEST(PerformancePage, MeanDiameterNotesKeepTheirValuesWithTheirWords) {
    model::CompressorParams p;
    analysis::AnalysisResult r;
    r.flowResult.sumDmeanSucInfo = "412 mm  (Case 1: D_inner = 52 mm)";
    r.flowResult.sumDmeanDisInfo = "462 mm  (Case 2: b = 6 mm, t = 4 mm)";
    const PerformancePageModel m = performancePage(p, r);
    ASSERT_EQ(m.configuration.size(), 9U);
    // A line may break only at the ordinary spaces left: before the bracket and after "Case", "1:" or ",".
    EXPECT_EQ(m.configuration[5].value, QStringLiteral("412\u00a0mm  (Case 1: D_inner\u00a0=\u00a052\u00a0mm)"));
    EXPECT_EQ(m.configuration[6].value,
              QStringLiteral("462\u00a0mm  (Case 2: b\u00a0=\u00a06\u00a0mm, t\u00a0=\u00a04\u00a0mm)"));
}

}  // namespace
}  // namespace hlm::app::report
