// The P-V tab's reference cycle and cards, the API 618 checklist and the
// low-ΔP ring-valve presentation, as plain data.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/performance/LowDPRingModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using analysis::QuantityId;

using charts::ColorRole;
using model::ValveSubtype;
using model::ValveType;
using hlm::test::kNaN;

//! The worked example: D = S = 0.1 m, clearance 0.1, 1 → 4 bar a, k = 1.4.
model::CompressorParams referenceStage() {
    model::CompressorParams p;
    p.boreDiameter = 0.1;
    p.stroke = 0.1;
    p.heClearance = 0.1;
    p.ceClearance = 0.1;
    p.pSucGauge = 1.0;
    p.pDisGauge = 4.0;
    return p;
}

analysis::AnalysisResult referenceResult() {
    analysis::AnalysisResult r;
    r.thermodynamics.isentropicExponent = 1.4;
    r.eosSuc.kReal = 1.71;  // Cp/Cv of a dense gas: not the isentrope's exponent, never drawn
    r.indicatorDiagrams.pvPointsHE = {{0.9, 1.0}, {0.3, 4.2}};
    return r;
}

std::vector<PVPt> seriesOf(const std::vector<PVPt>& points, const char* name) {
    std::vector<PVPt> out;
    for (const PVPt& p : points)
        if (p.series == QString::fromUtf8(name)) out.push_back(p);
    return out;
}

TEST(PVReferenceCycle, MatchesTheWorkedExample) {
    const std::vector<PVPt> points = pvReferenceCycleHE(referenceResult(), referenceStage());
    const std::vector<PVPt> reference = seriesOf(points, kReferenceHE);
    ASSERT_EQ(reference.size(), 46u);
    ASSERT_EQ(seriesOf(points, kActualHE).size(), 2u);
    EXPECT_EQ(points.front().series, QString::fromUtf8(kActualHE));  // the computed cycle comes first
    // Hand calculation: V_sw = 0.785 L, V_c = 0.079 L, V_1 = 0.864 L, V_2 = 0.321 L, V_4 = 0.211 L.
    EXPECT_NEAR(reference[0].vol, 0.864, 1e-3);
    EXPECT_NEAR(reference[0].pres, 1.0, 1e-12);
    EXPECT_NEAR(reference[10].vol, 0.592, 1e-3);
    EXPECT_NEAR(reference[10].pres, 1.696, 1e-3);
    EXPECT_NEAR(reference[20].vol, 0.321, 1e-3);
    EXPECT_NEAR(reference[20].pres, 4.000, 1e-3);
    EXPECT_EQ(reference[21].vol, reference[20].vol);  // discharge starts where compression ends
    EXPECT_NEAR(reference[22].vol, 0.0785, 1e-4);
    EXPECT_NEAR(reference[43].vol, 0.211, 1e-3);
    EXPECT_NEAR(reference[45].vol, reference[0].vol, 1e-12);  // the loop closes
}

TEST(PVReferenceCycle, GuardsLeaveTheReferenceOutOrRepairTheExponent) {
    struct Case {
        std::string name;
        void (*change)(analysis::AnalysisResult&, model::CompressorParams&);
        std::size_t referencePoints;
    };
    const std::vector<Case> cases = {
        {"k = 1.0 drawn with 1.001", [](auto& r, auto&) { r.thermodynamics.isentropicExponent = 1.0; }, 46},
        {"NaN exponent", [](auto& r, auto&) { r.thermodynamics.isentropicExponent = kNaN; }, 46},
        {"no clearance", [](auto&, auto& p) { p.heClearance = 0.0; }, 0},
        {"clearance 1", [](auto&, auto& p) { p.heClearance = 1.0; }, 0},
        {"suction = discharge", [](auto&, auto& p) { p.pDisGauge = p.pSucGauge; }, 0},
        {"no bore", [](auto&, auto& p) { p.boreDiameter = 0.0; }, 0},
        {"NaN stroke", [](auto&, auto& p) { p.stroke = kNaN; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r = referenceResult();
        model::CompressorParams p = referenceStage();
        c.change(r, p);
        const std::vector<PVPt> reference = seriesOf(pvReferenceCycleHE(r, p), kReferenceHE);
        EXPECT_EQ(reference.size(), c.referencePoints);
        for (const PVPt& pt : reference) EXPECT_TRUE(std::isfinite(pt.vol) && std::isfinite(pt.pres));
    }
}

TEST(PVReferenceCycle, CrankEndUsesTheAnnulusAndShiftedPressures) {
    analysis::AnalysisResult r = referenceResult();
    r.indicatorDiagrams.pvPointsCE = {{0.5, 1.0}};
    r.flowResult.dPSucCE = 0.95;  // 1 − 0.95 = 0.05 bar: the cylinder's own, with no floor
    r.flowResult.dPDisCE = 0.2;
    model::CompressorParams p = referenceStage();
    p.pDisGauge = p.pSucGauge;  // no head-end reference, but the shifted crank-end pressures differ
    p.ceRodDiameter = 0.05;
    EXPECT_TRUE(seriesOf(pvReferenceCycleHE(r, p), kReferenceHE).empty());
    const auto ce = seriesOf(pvReferenceCycleCE(r, p), kReferenceCE);
    ASSERT_EQ(ce.size(), 46u);
    EXPECT_NEAR(ce[0].pres, 0.05, 1e-12);
    EXPECT_NEAR(ce[20].pres, 1.2, 1e-9);
    // Annulus: 0.1 · (0.01 − 0.0025) · π/4 m³ = 0.589 L swept, plus 10 % clearance.
    EXPECT_NEAR(ce[0].vol, 0.589 * 1.1, 1e-3);
    p.ceRodDiameter = p.boreDiameter;
    EXPECT_TRUE(seriesOf(pvReferenceCycleCE(r, p), kReferenceCE).empty());
}

TEST(PVDiagramModel, SectionsAndCards) {
    analysis::AnalysisResult r = referenceResult();
    model::CompressorParams p = referenceStage();
    p.polytropicN = 1.0;
    p.kReal = 1.297;  // stored, not locked: no exponent the engine used
    r.thermodynamics.compressionExponent = 1.3;
    r.thermodynamics.isentropicExponent = 1.28;
    p.nCylinders = 0;
    r.indicatorDiagrams.wIndicatedKJ = 0.2;
    r.indicatorDiagrams.wIsentropicKJ = 0.19;
    r.indicatorDiagrams.indicatedEfficiency = 0.97;
    r.indicatorDiagrams.isothermalEfficiency = 0.0;
    r.indicatorDiagrams.indicatedPowerKW = 12.5;
    PVDiagramModel m = pvDiagram(r, p);
    ASSERT_EQ(m.headEndWork.size(), 5u);
    // The works name their exponents by symbol, the figures being the table's rows.
    // Each names the cycle's own drawn-in gas, which the flow model's capacity and power do not use.
    EXPECT_EQ(m.headEndWork[0].label, "W_ind  (n = k; P-V cycle, gas at cylinder p_suc − Δp)");
    EXPECT_EQ(m.headEndWork[1].label, "W_isen  (k_isen, line p, gas drawn into the P-V cycle)");
    p.polytropicN = 1.3;
    EXPECT_EQ(pvDiagram(r, p).headEndWork[0].label, "W_ind  (entered n; P-V cycle, gas at cylinder p_suc − Δp)");
    {
        const test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_EQ(pvDiagram(r, p).headEndWork[0].label, "W_ind  (entered n; P-V-Zyklus, Gas bei p_suc − Δp im Zylinder)");
    }
    p.polytropicN = 1.0;
    EXPECT_EQ(m.headEndWork[3], (PVCard{"η_indicated", "97.0 %", ColorRole::Green, {{QuantityId::IndicatedEfficiency}}}));
    EXPECT_EQ(m.headEndWork[4], (PVCard{"η_isothermal", "—", ColorRole::Red, {{QuantityId::IsothermalEfficiency}}}));
    EXPECT_EQ(m.headEndPressures[1], (PVCard{"P_ind  ×1 cyl  (P-V cycle, gas at cylinder p_suc − Δp)", "12.50 kW", ColorRole::Blue, {{QuantityId::IndicatedPower}}}));
    // Beside it the cycle's loss as a share of the loss model's, named by both models.
    EXPECT_EQ(m.headEndPressures[2].label, "Cycle loss / valve loss  (P-V cycle / loss model)");
    EXPECT_EQ(m.headEndPressures[2].quantities, (analysis::ShownTags{{QuantityId::CycleValveLossShare}}));
    ASSERT_TRUE(m.headEndChart.has_value());
    EXPECT_TRUE(m.headEndChart->legendVisible);
    EXPECT_EQ(m.headEndChart->series[1].stroke.dashPt, (std::vector<double>{5.0, 4.0}));
    EXPECT_FALSE(m.crankEndChart.has_value());
    EXPECT_TRUE(m.crankEndWork.empty());

    r.indicatorDiagrams.indicatedEfficiency = 0.899;
    r.indicatorDiagrams.indicatedPowerKW = 0.0;
    m = pvDiagram(r, p);
    EXPECT_EQ(m.headEndWork[3].color, ColorRole::Red);
    EXPECT_EQ(m.headEndPressures.size(), 3u);  // no power card

    r.indicatorDiagrams.wIndicatedKJ = 0.0;
    r.indicatorDiagrams.wIndicatedKJCE = 0.0005;
    m = pvDiagram(r, p);
    EXPECT_EQ(m.headEndNote, "Head end is not active on this stage — only the crank end develops a cycle.");
    ASSERT_EQ(m.crankEndWork.size(), 6u);
    EXPECT_EQ(m.crankEndWork[2],
              (PVCard{"η_indicated CE", "—", ColorRole::Red, {{QuantityId::CrankEndIndicatedEfficiency}}}));

    m = pvDiagram(analysis::AnalysisResult{}, model::CompressorParams{});
    EXPECT_EQ(m.headEndNote, "Enter bore, stroke and clearance to generate the P-V diagram.");
    EXPECT_FALSE(m.headEndChart.has_value());
}

// The cards of both cylinder ends, each end and valve side with values of its
// own (the shared distinct-ends flow), so that a card reading another end shows.
TEST(PVDiagramModel, EachEndsCardsReadTheirOwnEnd) {
    analysis::AnalysisResult r = referenceResult();
    r.flowResult = test::distinctEndsFlow();
    r.indicatorDiagrams.wIndicatedKJ = 0.2;
    r.indicatorDiagrams.wIsentropicKJ = 0.19;
    r.indicatorDiagrams.meanEffPressKPaHE = 150.5;
    r.indicatorDiagrams.meanEffPressKPaCE = 140.4;
    r.indicatorDiagrams.wIndicatedKJCE = 0.25;
    r.indicatorDiagrams.wIsentropicKJCE = 0.2;
    model::CompressorParams p = referenceStage();
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 1;
    // A 2 bar line keeps the crank end's 0.33 bar suction drop (peak 0.52 bar) inside the loss model's range.
    p.pSucGauge = 2.0;
    const PVDiagramModel m = pvDiagram(r, p);
    using P = analysis::QuantityPlace;
    EXPECT_EQ(m.headEndPressures,
              (std::vector<PVCard>{{"MEP  (HE)", "150.5 kPa", ColorRole::Primary, {{QuantityId::MeanEffectivePressure, P::HeadEnd}}},
                                   {"MEP  (CE)", "140.4 kPa", ColorRole::Primary, {{QuantityId::MeanEffectivePressure, P::CrankEnd}}},
                                   {"ΔP_suc valve", "0.1100 bar", ColorRole::Secondary, {{QuantityId::ValvePressureDrop, P::HeadEndSuction}}},
                                   {"ΔP_dis valve", "0.2200 bar", ColorRole::Secondary, {{QuantityId::ValvePressureDrop, P::HeadEndDischarge}}}}));
    ASSERT_EQ(m.crankEndWork.size(), 6u);
    EXPECT_EQ(m.headEndWork[0].value, "0.200 kJ/cyc");
    EXPECT_EQ(m.crankEndWork[0].value, "0.250 kJ/cyc");
    EXPECT_EQ(m.crankEndWork[1].value, "0.200 kJ/cyc");
    // 0.2 / 0.25 kJ: 80 %, below the 90 % caution bound of the crank end's indicated efficiency.
    EXPECT_EQ(m.crankEndWork[2].value, "80.0 %");
    EXPECT_EQ(m.crankEndWork[2].color, ColorRole::Red);
    EXPECT_EQ(m.crankEndWork[3].value, "140.4 kPa");
    EXPECT_EQ(m.crankEndWork[4],
              (PVCard{"ΔP_suc CE", "0.3300 bar", ColorRole::Secondary, {{QuantityId::ValvePressureDrop, P::CrankEndSuction}}}));
    EXPECT_EQ(m.crankEndWork[5],
              (PVCard{"ΔP_dis CE", "0.4400 bar", ColorRole::Secondary, {{QuantityId::ValvePressureDrop, P::CrankEndDischarge}}}));
}

// ---- API 618 ----

analysis::AnalysisResult passingResult() {
    analysis::AnalysisResult r;
    r.flowResult.api618VelSuc = 1500;
    r.flowResult.api618VelDis = 2000;
    r.flowResult.vlSucHE = 5;
    r.flowResult.powerHE = 100;
    r.tDisCorrected = 373.15;
    r.tDis = 374.15;
    r.dischargeTempMargin = {.tDisPolytropicC = 101.0, .tDisCorrectedC = 100.0, .tMaxC = 240.0, .marginK = 139.0};
    r.odeResult.maxVelocity = 2.0;
    r.fourDOFResult.resonanceMarginPercent = 40;
    r.pulsationSeverity = {.aPipeM2 = 0.01, .deltaPPulsePa = 1000.0, .pulsationRatioPct = 1.0, .api618LimitPct = 3.0};
    r.rodLoad.hasReversal = true;
    r.rodLoad.api618Pass = true;
    r.cvBand.uncertaintyPercent = 10;
    r.healthScore = {15, 15, 15, 15, 15, 15, 20000};
    return r;
}

model::CompressorParams assessedStage() {
    model::CompressorParams p;
    p.pSucGauge = 4.0;
    p.pDisGauge = 12.0;
    return p;
}

TEST(AssessmentModel, TwentyThreeRowsForEveryValveType) {
    const std::vector<ValveType> types = {ValveType::FlatRing, ValveType::Poppet,       ValveType::Plate,
                                          ValveType::RingSegment, ValveType::Channel, ValveType::MushroomDisc,
                                          ValveType::Reed,     ValveType::Feather};
    std::vector<QString> firstLabels;
    for (ValveType type : types) {
        model::CompressorParams p = assessedStage();
        p.valveType = type;
        const auto rows = assessmentRows(passingResult(), p, {});
        ASSERT_EQ(rows.size(), kAssessmentRowCount);
        EXPECT_EQ(rows[14].label, "Spring buckling  (EN 13906-1)");
        EXPECT_EQ(rows[19].label, "Frenkel φ  Discharge  (eq. VII.41)");
        EXPECT_EQ(rows[20].label, "Valve pressure drop  ΔP_valve / p_line  (ΔP_valve = ½ρv²/Cd²)");
        // The impact the health card's chip scores is judged here as on the printed criteria page.
        EXPECT_TRUE(rows[21].label.startsWith("ODE impact velocity (seat or guard)")) << rows[21].label.toStdString();
        EXPECT_EQ(rows[21].quantities, (analysis::ShownTags{{analysis::QuantityId::ImpactVelocity}}));
    }
    // A reed valve takes the larger ODE flutter risk and has no ring-bending margin.
    model::CompressorParams reed = assessedStage();
    reed.valveType = ValveType::Reed;
    analysis::AnalysisResult r = passingResult();
    r.odeResult.flutterRisk = 0.1;
    r.dischargeOdeResult.flutterRisk = 0.35;
    const auto rows = assessmentRows(r, reed, {});
    EXPECT_EQ(rows[7].label, "Flutter risk (ODE)");
    EXPECT_EQ(rows[7].value, "35% (threshold 30%)");
    EXPECT_EQ(rows[7].verdict, RowVerdict::Fail);
    // Not applicable to a reed, feather or poppet, and so neither passed nor failed.
    EXPECT_EQ(rows[8].value, QStringLiteral("—  (ring bending N/A for this valve type)"));
    EXPECT_EQ(rows[8].verdict, RowVerdict::NotAssessed);
}

// The design criteria are worked at one cylinder end (the head end's flow, or the crank end's without
// head-end valves): on a cylinder with both ends their rows say which, and the gas velocities that take
// the larger end say so too. A single-ended cylinder needs no name.
TEST(AssessmentModel, RowsOfOneCylinderEndNameItWhereTheCylinderHasBoth) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        std::int64_t heValves, ceValves;
        const char* criteriaEnd;
        const char* velocities;
    } const cases[] = {
        {"head end only", 1, 0, "", ""},
        {"crank end only", 0, 1, "", ""},
        {"both ends: the head end's criteria", 1, 1, " — HE", " — max(HE, CE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = assessedStage();
        p.heSuctionValves = p.heDischargeValves = c.heValves;
        p.ceSuctionValves = p.ceDischargeValves = c.ceValves;
        const auto rows = assessmentRows(passingResult(), p, {});
        const QString end = QString::fromUtf8(c.criteriaEnd);
        EXPECT_EQ(rows[0].label, "Gas velocity (API 618)" + QString::fromUtf8(c.velocities));
        EXPECT_EQ(rows[13].label, "F Plastinin (vel. crit.)" + end);
        EXPECT_EQ(rows[15].label, "Frenkel M  Suction  (eq. VI.20)" + end);
        EXPECT_EQ(rows[16].label, "Frenkel M  Discharge  (eq. VI.20)" + end);
        EXPECT_EQ(rows[18].label, "Frenkel φ  Suction  (eq. VII.41)" + end);
        EXPECT_EQ(rows[19].label, "Frenkel φ  Discharge  (eq. VII.41)" + end);
        EXPECT_EQ(rows[20].label, "Valve pressure drop  ΔP_valve / p_line  (ΔP_valve = ½ρv²/Cd²)" + end);
    }
}

TEST(AssessmentModel, VerdictsAtTheirLimits) {
    analysis::AnalysisResult r = passingResult();
    model::CompressorParams p = assessedStage();
    auto rows = assessmentRows(r, p, {});
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].verdict, RowVerdict::Pass);
    }
    EXPECT_EQ(rows[11].verdict, RowVerdict::NotAssessed);  // the Cv band: information
    EXPECT_EQ(rows[1].value, "5.00 % (allowed 24%)");  // at pressure ratio 3: 40 % − 20 % · ln 3 / ln 4
    // The share counts every valve end's loss over both ends' power: (1.1 + 2.2 + 3.3 + 4.4) / (100 + 120).
    analysis::AnalysisResult fourEnds = r;
    fourEnds.flowResult.vlSucHE = 1.1;
    fourEnds.flowResult.vlDisHE = 2.2;
    fourEnds.flowResult.vlSucCE = 3.3;
    fourEnds.flowResult.vlDisCE = 4.4;
    fourEnds.flowResult.powerHE = 100.0;
    fourEnds.flowResult.powerCE = 120.0;
    EXPECT_EQ(assessmentRows(fourEnds, p, {})[1].value, "5.00 % (allowed 24%)");
    EXPECT_EQ(rows[4].label, "Element material T limit (PEEK)");
    EXPECT_EQ(rows[4].value, "T_dis 101.0 °C uncorrected, 139.0 K below 240 °C");

    // Health 69.6 shows 70 of 120 and fails: the test uses the unrounded sum.
    r.healthScore = {11.6, 11.6, 11.6, 11.6, 11.6, 11.6, 0};
    EXPECT_EQ(assessmentRows(r, p, {})[12], (AssessmentRow{"Health score", "70/120 — Moderate", RowVerdict::Fail,
                                                           {{analysis::QuantityId::HealthTotal}}}));

    // Two bounces pass a radiused ring and fail a plain one.
    r.odeResult.bounceCount = 2;
    p.valveSubtype = ValveSubtype::RadiusedRing;
    EXPECT_EQ(assessmentRows(r, p, {})[6],
              (AssessmentRow{"ODE bounces/rev", "2 bounces/rev (limit 3)", RowVerdict::Pass,
                             {{analysis::QuantityId::BounceCount}}}));
    p.valveSubtype = ValveSubtype::Single;
    EXPECT_EQ(assessmentRows(r, p, {})[6].verdict, RowVerdict::Fail);

    // A reversal that API 618 does not accept is shown as too weak, never with a pass mark.
    r.rodLoad.api618Pass = false;
    EXPECT_EQ(assessmentRows(r, p, {})[10],
              (AssessmentRow{"Rod reversal API618", "Weak reversal ✗", RowVerdict::Fail}));

    // A band of −50 % is 50 % wide, whatever its sign: shown, and judged by no mark.
    r.cvBand.uncertaintyPercent = -50.0;
    EXPECT_EQ(assessmentRows(r, p, {})[11], (AssessmentRow{"Cv uncertainty", "±25.0%", RowVerdict::NotAssessed,
                                                           {{analysis::QuantityId::CvUncertainty}}}));

    // Flutter index exactly at the limit fails (ring valve: the 4-DOF index).
    r.fourDOFResult.flutterRiskIndex = 0.30;
    EXPECT_EQ(assessmentRows(r, p, {})[7].verdict, RowVerdict::Fail);
}

// The row judges the element card's margin, taken on the temperature before the heat-transfer
// correction: a corrected 239 °C under a 240 °C limit still fails when the uncorrected one is 241 °C.
TEST(AssessmentModel, ElementTemperatureRowJudgesTheCardsMargin) {
    struct Case {
        double tDisC;
        double correctedC;
        RowVerdict verdict;
    };
    const Case cases[] = {
        {210.0, 209.0, RowVerdict::Pass},  // margin 30 K: clear of the caution band
        {210.1, 209.1, RowVerdict::Pass},  // margin 29.9 K: a caution, which passes
        {239.9, 239.0, RowVerdict::Pass},  // margin 0.1 K
        {240.0, 239.0, RowVerdict::Fail},  // margin 0: at the limit
        {241.0, 239.0, RowVerdict::Fail},  // corrected below the limit, uncorrected above it
    };
    const model::CompressorParams p = assessedStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tDisC);
        analysis::AnalysisResult r = passingResult();
        r.tDis = c.tDisC + 273.15;
        r.tDisCorrected = c.correctedC + 273.15;
        r.dischargeTempMargin = {.tDisPolytropicC = c.tDisC, .tDisCorrectedC = c.correctedC, .tMaxC = 240.0,
                                 .marginK = 240.0 - c.tDisC};
        const AssessmentRow row = assessmentRows(r, p, {})[4];
        EXPECT_EQ(row.verdict, c.verdict) << row.value.toStdString();
        EXPECT_EQ(row.quantities, (analysis::ShownTags{{analysis::QuantityId::DischargeTemperatureBeforeCorrection},
                                                       {analysis::QuantityId::ElementTemperatureMargin}}));
    }
    analysis::AnalysisResult none = passingResult();
    none.dischargeTempMargin = {};
    EXPECT_EQ(assessmentRows(none, p, {})[4].verdict, RowVerdict::NotAssessed);
}

// The grade is the health card's word, the same English word in a German window.
TEST(AssessmentModel, HealthGradeIsTheHealthCardsWord) {
    analysis::AnalysisResult r = passingResult();
    r.healthScore = {17, 17, 17, 17, 17, 17, 0};  // 102: "Excellent"
    const test::LanguageScope german(l10n::AppLanguage::De);
    const QString value = assessmentRows(r, assessedStage(), {})[12].value;
    EXPECT_TRUE(value.endsWith(ui::healthGradeWord(r.healthScore))) << value.toStdString();
    EXPECT_TRUE(value.endsWith(QStringLiteral("Excellent"))) << value.toStdString();
}

TEST(AssessmentModel, SpringBucklingRowReadsTheCataloguesFigures) {
    // H = 60 mm, D = 10 mm: λ = 0.5·H/D = 3.0, above the stable √6.767 = 2.60, so
    // y_cr = H·0.8195·(1 − √(1 − 6.767/λ²)) = 24.68 mm. Working deflection F_pre/k + lift with
    // k = 1000 N/m and a 0.1 in (2.54 mm) lift; margin (y_cr − s)/y_cr worked by hand.
    using analysis::QuantityId;
    const analysis::ShownTags deflections{{QuantityId::SpringWorkingDeflection},
                                          {QuantityId::SpringCriticalDeflection},
                                          {QuantityId::SpringBucklingMargin}};
    struct Case {
        const char* name;
        double freeHeightMm, preloadN;
        const char* value;
        RowVerdict verdict;
        analysis::ShownTags tags;
    } const cases[] = {
        {"no geometry", 0.0, 10.0, "—  (spring geometry not entered)", RowVerdict::NotAssessed, {}},
        {"short spring cannot buckle", 20.0, 10.0, "λ=1.00 — absolutely stable", RowVerdict::Pass,
         {{QuantityId::SpringSlenderness}, {QuantityId::SpringWorkingDeflection}, {QuantityId::SpringCriticalDeflection},
          {QuantityId::SpringBucklingMargin}}},
        {"49 % margin", 60.0, 10.0, "s=12.5 mm vs y_cr=24.7 mm (margin 49%)", RowVerdict::Pass, deflections},
        {"9 % margin: a caution still passes", 60.0, 20.0, "s=22.5 mm vs y_cr=24.7 mm (margin 9%)", RowVerdict::Pass,
         deflections},
        {"buckles", 60.0, 25.0, "s=27.5 mm vs y_cr=24.7 mm (margin -12%)", RowVerdict::Fail, deflections},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = assessedStage();
        p.springFreeHeightMm = c.freeHeightMm;
        p.springMeanCoilDiameterMm = 10.0;
        p.springK = 1000.0;
        p.springPreload = c.preloadN;
        p.liftInch = 0.1;
        const AssessmentRow row = assessmentRows(passingResult(), p, {})[14];
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.verdict, c.verdict);
        EXPECT_EQ(row.quantities, c.tags);
    }
}

TEST(AssessmentModel, MissingValuesAreNotPasses) {
    analysis::AnalysisResult r = passingResult();
    r.flowResult.powerHE = 0.0;  // 5 / 0: no share to judge
    r.pulsationSeverity.pulsationRatioPct = kNaN;
    const auto rows = assessmentRows(r, assessedStage(), {});
    EXPECT_EQ(rows[1].value, "not computed — not given by this run");
    EXPECT_EQ(rows[1].verdict, RowVerdict::NotAssessed);
    EXPECT_EQ(rows[9].verdict, RowVerdict::NotAssessed);
    // The flow is solved in closed form: the residual row says why it can never judge.
    EXPECT_EQ(rows[2], (AssessmentRow{"Coupling convergence residual",
                                      "not assessed — the valve flow is solved in closed form, without a coupling iteration",
                                      RowVerdict::NotAssessed}));
    // A ring without F: the run gave none, which is no matter of the valve type.
    EXPECT_EQ(rows[13].value, "not computed — not given by this run");
    EXPECT_EQ(rows[13].verdict, RowVerdict::NotAssessed);
    EXPECT_EQ(rows[14].value, "—  (spring geometry not entered)");
    for (std::size_t i = 14; i < 21; ++i) {  // the design criteria
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].verdict, RowVerdict::NotAssessed);
        EXPECT_TRUE(rows[i].value.startsWith(QStringLiteral("—")));
    }
}

TEST(AssessmentModel, PlastininRowNamesWhyAStripHasNoF) {
    // Strips have no seat channel: whatever the run holds, F is not theirs to judge.
    for (const model::ValveType type : {model::ValveType::Reed, model::ValveType::Feather}) {
        SCOPED_TRACE(model::rawValue(type));
        analysis::AnalysisResult r = passingResult();
        r.flowResult.plastininF = 0.0;
        model::CompressorParams p = assessedStage();
        p.valveType = type;
        EXPECT_EQ(assessmentRows(r, p, {})[13],
                  (AssessmentRow{"F Plastinin (vel. crit.)", "—  (not evaluated for this valve type)",
                                 RowVerdict::NotAssessed}));
        test::LanguageScope russian(l10n::AppLanguage::Ru);
        EXPECT_EQ(assessmentRows(r, p, {})[13].value, "—  (для этого типа клапана не оценивается)");
    }
}

TEST(AssessmentModel, DesignCriteriaRows) {
    analysis::AnalysisResult r = passingResult();
    r.flowResult.plastininF = 0.20;
    r.flowResult.frenkelMSuc = 0.25;
    r.flowResult.frenkelMLimit = 0.22;
    r.flowResult.frenkelKcorr = 1.0;
    r.flowResult.frenkelPhiSuc = 0.08;
    r.flowResult.liftDurMaxMm = 3.0;
    r.flowResult.liftDurPass = true;
    r.flowResult.liftDurPassDis = true;
    r.flowResult.liftSucMm = 2.54;
    r.flowResult.liftDisMm = 2.2;
    model::CompressorParams p = assessedStage();
    p.liftInch = 0.1;
    p.pSucGauge = 10.0;  // 1.0 MPa: the 0.20 band, which F = 0.20 meets
    auto rows = assessmentRows(r, p, {});
    EXPECT_EQ(rows[13], (AssessmentRow{"F Plastinin (vel. crit.)", "F=0.2000  (limit 0.20, Plastinin Tbl 6.1)",
                                       RowVerdict::Pass, {{analysis::QuantityId::PlastininF}}}));
    // κ_s = 1.4 / kcorr² = 1.4 for a correction of 1.
    EXPECT_EQ(rows[15].value, "M=0.2500  (κ_s=1.400: limit 0.220 = 0.22×√(1.4/κ_s), Tbl VII.7)");
    EXPECT_EQ(rows[15].verdict, RowVerdict::Fail);
    EXPECT_EQ(rows[17], (AssessmentRow{"Frenkel lift durability  (Fig. VII.71)",
                                       "h_suc=2.54 mm / h_dis=2.20 mm  (max 3.00 mm, Frenkel Fig. VII.71)",
                                       RowVerdict::Pass,
                                       {{analysis::QuantityId::ValveLift, analysis::QuantityPlace::Suction},
                                        {analysis::QuantityId::ValveLift, analysis::QuantityPlace::Discharge}}}));
    EXPECT_EQ(rows[18], (AssessmentRow{"Frenkel φ  Suction  (eq. VII.41)",
                                       "φ=0.080  (min 0.10, Fig. VII.73)  low — more rings per valve on a ring valve: "
                                       "the larger lift φ needs lies above the durable lift (φ is worked per valve: "
                                       "more valves leave it)",
                                       RowVerdict::Fail,
                                       {{analysis::QuantityId::FrenkelPhi, analysis::QuantityPlace::Suction}}}));
    {
        // The remark is the valve engineering card's, in the interface language with the rest of the row,
        // and so is the word for the book's figure.
        const test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_EQ(assessmentRows(r, p, {})[18].label, "Frenkel φ  Saugseite  (Gl. VII.41)");
        EXPECT_EQ(assessmentRows(r, p, {})[18].value,
                  "φ=0.080  (mind. 0.10, Abb. VII.73)  niedrig — bei einem Ringventil mehr Ringe je Ventil: der "
                  "größere Hub, den φ braucht, liegt über dem dauerfesten Hub (φ gilt je Ventil: mehr Ventile ändern es "
                  "nicht)");
    }
    p.pSucGauge = 15.0;  // the 0.18 band
    EXPECT_EQ(assessmentRows(r, p, {})[13].verdict, RowVerdict::Fail);

    // A poppet's Mach number is informational: shown, not judged.
    p.valveType = ValveType::Poppet;
    rows = assessmentRows(r, p, {});
    EXPECT_EQ(rows[15].value, "M=0.2500  (ring criterion — informational for poppet)");
    EXPECT_EQ(rows[15].verdict, RowVerdict::NotAssessed);
}

TEST(AssessmentModel, DischargeTemperatureAndVelocityLimits) {
    auto mix = [](std::vector<std::pair<std::string, double>> entries) {
        std::vector<model::GasFraction> m;
        for (auto& [id, pct] : entries) m.push_back({.componentID = id, .molPercent = pct});
        return m;
    };
    struct Case {
        std::string name;
        std::vector<model::GasFraction> mixture;
        double limit;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 170},
        {"sums to 0", mix({{"N2", 0.0}}), 170},
        {"85 % N2", mix({{"N2", 85}, {"CH4", 15}}), 200},
        {"80 % CO2 is not above 0.8", mix({{"CO2", 80}, {"CH4", 20}}), 170},
        {"share of the sum", mix({{"N2", 42.5}, {"CH4", 7.5}}), 200},
        {"case matters", mix({{"co2", 90}, {"CH4", 10}}), 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dischargeTempLimitC(c.mixture), c.limit);
    }
    EXPECT_EQ(elementVelocityLimitMs(12.0, 100.0), 8.0);
    EXPECT_NEAR(elementVelocityLimitMs(0.0, 1.0), 3.5 * std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(elementVelocityLimitMs(2.0, 8.0), 3.5 * std::sqrt(2.0), 1e-12);
}

// ---- Low-ΔP ----

// The card's figures are the catalogue's, each coloured by its mode's grade; a plate has no card.
TEST(LowDPRingModel, FiguresAreTheCataloguesAtTheStagePressures) {
    model::CompressorParams p = referenceStage();
    p.valveType = model::ValveType::FlatRing;
    p.pSucGauge = 1.0;
    p.pDisGauge = 1.5;
    const analysis::AnalysisResult r;
    const std::vector<LowDPFigure> figures = lowDPFigures(r, p);
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0], (LowDPFigure{"ΔP", "0.50 bar", ColorRole::Secondary, {{QuantityId::StagePressureDifference}}}));
    const analysis::LowDPRingDiagnostic d = analysis::LowDPRingDiagnostic::evaluate(p, p.pSucGauge, p.pDisGauge);
    const std::pair<QuantityId, LowDPSeverity> graded[] = {
        {QuantityId::RingOpeningForceRatio, d.openingForce.severity},
        {QuantityId::SpringTuningWindow, d.springWindow.severity},
        {QuantityId::RingFlutterIndex, d.flutterRisk.severity},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [id, severity] = graded[i];
        EXPECT_EQ(figures[i + 1].quantities, (analysis::ShownTags{{id}}));
        const ColorRole expected = severity == LowDPSeverity::Ok         ? ColorRole::Green
                                   : severity == LowDPSeverity::Critical ? ColorRole::Red
                                                                         : ColorRole::Orange;
        EXPECT_EQ(figures[i + 1].color, expected) << figures[i + 1].label.toStdString();
    }
    // 0.5 bar is a tenth of the full 5-bar window.
    EXPECT_EQ(figures[2].value, "10 %");
    p.valveType = model::ValveType::Plate;
    EXPECT_TRUE(lowDPFigures(r, p).empty());
}

TEST(LowDPRingModel, SeverityLooksAndTexts) {
    using S = LowDPSeverity;
    EXPECT_EQ(severityLook(S::Ok).color, ColorRole::Green);
    EXPECT_EQ(severityLook(S::Caution), (SeverityLook{"exclamationmark.triangle", "⚠", ColorRole::Yellow, "Caution"}));
    EXPECT_EQ(severityLook(S::Warning).color, ColorRole::Orange);
    EXPECT_EQ(severityLook(S::Critical).label, "Critical");

    analysis::LowDPRingDiagnostic d;
    d.isRingValve = true;
    d.deltaP = 0.42;
    d.overall = S::Warning;
    d.openingForce.severity = S::Critical;
    // The badge's ΔP at the card's precision: one figure, one precision.
    EXPECT_EQ(lowDPBadge(d), (LowDPBadge{"Low-ΔP: Warning (ΔP=0.42 bar)", {{analysis::QuantityId::StagePressureDifference}}}));
    const LowDPCardHeader header = lowDPCardHeader(d);
    EXPECT_EQ(header.subtitle, QStringLiteral("ΔP = 0.42 bar  ·  Warning"));
    EXPECT_EQ(header.overall.color, ColorRole::Orange);
    // Chips follow each mode's own severity, not the overall one.
    EXPECT_EQ(header.chips[0], (ModeChip{"F/mg", ColorRole::Red}));
    EXPECT_EQ(header.chips[1], (ModeChip{"Spring", ColorRole::Green}));

    d.overall = S::Ok;
    d.deltaP = 0.0;
    EXPECT_FALSE(lowDPBadge(d).has_value());
    EXPECT_TRUE(showsLowDPCard(d));
    EXPECT_EQ(lowDPCardHeader(d).subtitle, QStringLiteral("ΔP = 0.00 bar  ·  OK"));

    d.isRingValve = false;
    d.overall = S::Critical;
    EXPECT_FALSE(lowDPBadge(d).has_value());
    EXPECT_FALSE(showsLowDPCard(d));
}

TEST(LowDPRingModel, CardTextsReadInTheInterfaceLanguage) {
    using S = LowDPSeverity;
    analysis::LowDPRingDiagnostic d;
    d.isRingValve = true;
    d.deltaP = 0.42;
    d.overall = S::Critical;
    const test::LanguageScope german(l10n::AppLanguage::De);
    // The header's own words, the verdict's included, are English in every language.
    const LowDPCardHeader header = lowDPCardHeader(d);
    EXPECT_EQ(header.title, QStringLiteral("Low-ΔP Ring Valve Analysis"));
    EXPECT_EQ(header.subtitle, QStringLiteral("ΔP = 0.42 bar  ·  Critical"));
    EXPECT_EQ(header.chips[1].text, QStringLiteral("Spring"));
    EXPECT_EQ(header.chips[2].text, QStringLiteral("Flutter"));
    EXPECT_EQ(lowDPBadge(d)->text, QStringLiteral("Low-ΔP: Critical (ΔP=0.42 bar)"));
    EXPECT_EQ(lowDPModeNames()[1], QStringLiteral("Abstimmfenster der Feder"));
    // One sentence per grade, none of them the English one; the pressure difference stays the header's.
    for (S grade : {S::Ok, S::Caution, S::Warning, S::Critical}) {
        const QString text = lowDPRecommendation(grade);
        EXPECT_FALSE(text.contains(QStringLiteral("Ring valve"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d")))) << text.toStdString();
    }
}

}  // namespace
}  // namespace hlm::app::results
