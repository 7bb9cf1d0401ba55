// Engineering questions the core once answered with two or more functions, asked
// on every screen and report page that shows them: one figure, one verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <variant>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/PortVelocityModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/engineering/EngineeringSizingModel.h"
#include "app/analysis/engineering/EngineeringSpringModel.h"
#include "app/analysis/engineering/EngineeringStrengthModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/CvSensitivity.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/model/HLMProject.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

using results::RowVerdict;

const std::vector<model::GasFraction> kMethane{{.componentID = "CH4", .molPercent = 100.0}};

using test::rowStarting;

TEST(ValvePressureDropAnswer, TheApi618ChecklistAndReportJudgeTheDropTheDynamicsCardShows) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.pSucGauge = 0.5;
    p.pDisGauge = 2.0;
    physics::EOSResult suction, discharge;
    suction.rho = 5.0;
    discharge.rho = 10.0;
    // By hand, ½ρv²/Cd²: suction 600 m/min = 10 m/s, ρ 5, Cd 0.5 → 1000 Pa = 2.00 % of 0.5 bar;
    // discharge 20 m/s, ρ 10, Cd 0.5 → 8000 Pa = 4.00 % of 2.0 bar, above the 3 % limit.
    analysis::AnalysisResult r;
    r.valvePressureDrop = analysis::ValvePressureDropAnalysis::analyze(p, suction, discharge, 600.0, 1200.0, 0.5, 0.5);
    const analysis::ValvePressureDropResult& drop = r.valvePressureDrop;
    EXPECT_NEAR(drop.dpValveSucBar, 0.01, 1e-12);
    EXPECT_NEAR(drop.dpValveDisBar, 0.08, 1e-12);
    EXPECT_NEAR(drop.dpRatioSucPct, 2.0, 1e-9);
    EXPECT_NEAR(drop.dpRatioDisPct, 4.0, 1e-9);
    ASSERT_FALSE(drop.pass());

    // The card that read "❗ Discharge valve > 3%" stood beside a checklist and report without the row.
    const auto card = results::valvePressureDropSection(r, p);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->verdict.color, charts::ColorRole::Red);
    const results::AssessmentRow row =
        rowStarting(results::assessmentRows(r, p, kMethane), QStringLiteral("Valve pressure drop"));
    EXPECT_EQ(row.verdict, RowVerdict::Fail);
    EXPECT_EQ(row.value, QStringLiteral("2.00% / 4.00%  (limit 3%)"));
    const report::CriterionRow criterion =
        rowStarting(report::api618CriteriaRows(r, p, kMethane, false), QStringLiteral("Valve pressure drop"));
    EXPECT_FALSE(criterion.pass);
    EXPECT_EQ(criterion.value, row.value);

    // Without a drop the row is not assessed, and the report leaves it out.
    const analysis::AnalysisResult none;
    EXPECT_EQ(rowStarting(results::assessmentRows(none, p, kMethane), QStringLiteral("Valve pressure drop")).verdict,
              RowVerdict::NotAssessed);
    for (const report::CriterionRow& c : report::api618CriteriaRows(none, p, kMethane, false))
        EXPECT_FALSE(c.label.startsWith(QStringLiteral("Valve pressure drop")));
}

TEST(PulsationAnswer, Api618PulsationIsTheRatioToTheStandardsLimitEverywhere) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    p.pipeDiameterM = 0.1;
    p.rpm = 600.0;
    p.stroke = 0.1;
    p.nCylinders = 1;
    p.pSucGauge = 35.0;
    analysis::AnalysisResult r;
    // By hand: ρ·c·(A_bore/A_pipe)·v_piston = 30 · 300 · 4 · (10 Hz · π · 0.1 m) = 113 097 Pa,
    // 3.231 % of 35 bar, above the standard's 3.0 % at 35 bar.
    r.flowResult.cSoundSucMs = 300.0;  // the suction state's speed of sound the check was worked with
    r.pulsationSeverity = analysis::PulsationSeverityAnalysis::analyze(p, 30.0, 300.0);
    EXPECT_NEAR(r.pulsationSeverity.pulsationRatioPct, 3.2313, 5e-4);
    EXPECT_DOUBLE_EQ(r.pulsationSeverity.api618LimitPct, 3.0);
    ASSERT_FALSE(r.pulsationSeverity.pass());
    // Demo stage 5 read "1.0138 ✓ (limit 1.20)" on the checklist beside "3.12 % > 3.0 % ❗" on the tab.
    r.eulerResult.pulsationFactor = 1.0138;
    r.eulerResult.pulsationFactorDis = 1.5;

    const results::AssessmentRow row =
        rowStarting(results::assessmentRows(r, p, kMethane), QStringLiteral("Pulsation (API 618)"));
    EXPECT_EQ(row.verdict, RowVerdict::Fail);
    EXPECT_EQ(row.value, QStringLiteral("3.23%  (limit 3.0%)"));
    const report::CriterionRow criterion =
        rowStarting(report::api618CriteriaRows(r, p, kMethane, false), QStringLiteral("Pulsation (API 618)"));
    EXPECT_FALSE(criterion.pass);
    EXPECT_EQ(criterion.value, row.value);
    EXPECT_FALSE(report::summaryChecklist(p, kMethane, r)[7].passes);
    const results::PulsationModel tab = results::pulsationTab(r, {});
    ASSERT_TRUE(tab.severity.has_value());
    EXPECT_EQ(tab.severity->verdictColor, charts::ColorRole::Red);

    // The 1-D model's factor is shown under its own name, with no verdict of its own.
    for (const results::MetricCardData& card : tab.eulerCards) EXPECT_FALSE(card.highlight());
    EXPECT_FALSE(report::reportTab(p, r).cards[5].highlight());
    for (const report::CriterionRow& c : report::api618CriteriaRows(r, p, kMethane, false))
        EXPECT_FALSE(c.label.contains(QStringLiteral("Euler")));
    // One speed of sound per name: the model's wave speed is named apart on the tab and the page.
    EXPECT_EQ(tab.eulerCards[0].label, results::eulerWaveSpeedLabel());
    EXPECT_EQ(report::dynamicsPage(p, r).pulsationStrip[0].label, tab.eulerCards[0].label);
    EXPECT_TRUE(tab.severity->gasLine.contains(QStringLiteral("c real gas = 300.0 m/s")));

    // Without a pipe there is no pulsation verdict: not assessed, and no report row.
    p.pipeDiameterM = 0.0;
    r.flowResult.cSoundSucMs = 300.0;
    r.pulsationSeverity = analysis::PulsationSeverityAnalysis::analyze(p, 30.0, 300.0);
    results::AssessmentRow none =
        rowStarting(results::assessmentRows(r, p, kMethane), QStringLiteral("Pulsation (API 618)"));
    EXPECT_EQ(none.verdict, RowVerdict::NotAssessed);
    EXPECT_EQ(none.value, QStringLiteral("—  (pipe not entered)"));
    EXPECT_FALSE(report::summaryChecklist(p, kMethane, r)[7].applies);
    // A reed's flow works out no speed of sound: with the pipe entered the row does not ask for it.
    p.pipeDiameterM = 0.1;
    r.flowResult.cSoundSucMs = 0.0;
    r.pulsationSeverity = analysis::PulsationSeverityAnalysis::analyze(p, 30.0, 0.0);
    none = rowStarting(results::assessmentRows(r, p, kMethane), QStringLiteral("Pulsation (API 618)"));
    EXPECT_EQ(none.verdict, RowVerdict::NotAssessed);
    EXPECT_EQ(none.value, QStringLiteral("—  (the valve flow gives no real-gas speed of sound for reed and feather valves)"));
}

// A 50 g element on a spring tuned to 45 Hz at 600 rpm: its spring–mass mode lies 5 Hz from the 4× and
// 5× harmonics, 11.1 % of its frequency (demo stage 1's 45.02 Hz).
constexpr double kElementKg = 0.05;
constexpr double kRpm = 600.0;
const double kSpringRate = std::pow(2.0 * std::numbers::pi * 45.0, 2) * kElementKg;

TEST(ResonanceAnswer, TheRingsRigidModeIsFlaggedOnItsOwnRowAndNeverMakesTheMargin) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;  // a flat ring
    analysis::AnalysisResult r;
    // The element on a spring tuned to 41 Hz: by hand |4 × 10 − 41| / 41 = 2.44 % from the 4× harmonic.
    const double springRate = std::pow(2.0 * std::numbers::pi * 41.0, 2) * kElementKg;
    // PEEK ring 80 mm inner diameter, 3 mm thick: by hand R = 36 mm, Ω = √(E·t²/(12·ρ·R⁴)) = 1186.7 rad/s
    // and f₂ = 0.8541·Ω = 1013.59 Hz, (1013.59 − 60) / 1013.59 = 94.08 % from the 6× harmonic.
    r.fourDOFResult =
        physics::FourDOFRingModel::analyze(model::RingMaterial::Peek, false, 0.1, 0.08, 0.003, kElementKg, springRate, kRpm);
    r.modalResult = analysis::ModalAnalysis::analyze(model::RingMaterial::Peek, true, 0.1, 0.002, kElementKg, springRate, kRpm);
    ASSERT_EQ(r.fourDOFResult.modes.size(), 4u);
    EXPECT_NEAR(r.fourDOFResult.modes[0].frequency, 41.0, 1e-9);
    EXPECT_NEAR(r.fourDOFResult.modes[1].frequency, 1013.59, 0.01);
    EXPECT_NEAR(r.fourDOFResult.resonanceMarginPercent, 94.08, 0.005);
    EXPECT_TRUE(r.fourDOFResult.modes[0].isFlutterRisk) << "within 10 % of a harmonic";

    // The margin and critical mode are the bending modes': the stage passes.
    const analysis::ResonanceVerdict v = analysis::resonanceVerdict(r, p.valveType);
    ASSERT_TRUE(v.applies);
    EXPECT_NEAR(v.marginPercent, 94.08, 0.005);
    EXPECT_EQ(v.mode, analysis::ResonantMode::RingBending);
    EXPECT_TRUE(v.pass);
    const results::AssessmentRow margin =
        rowStarting(results::assessmentRows(r, p, kMethane), results::resonanceMarginLabel());
    EXPECT_EQ(margin.verdict, RowVerdict::Pass);
    EXPECT_EQ(margin.value, QStringLiteral("94.1% (min 15%)"));
    EXPECT_TRUE(report::summaryChecklist(p, kMethane, r)[6].passes);

    // The rigid mode's closeness is its own flagged row on the tab, the checklist and the page alike.
    const analysis::ShownQuantity rigid =
        analysis::shownQuantity(analysis::QuantityId::RingRigidModeHarmonicDistance, r, p);
    ASSERT_TRUE(rigid.value.has_value());
    EXPECT_NEAR(*rigid.value, 2.439, 0.0005);
    EXPECT_EQ(rigid.risk, analysis::Risk::Caution);
    const QString flagged = QStringLiteral("2.4 %  ⚠ flutter flag (< 10 %)");
    const results::AssessmentRow rigidRow =
        rowStarting(results::assessmentRows(r, p, kMethane), results::rigidModeLabel());
    EXPECT_EQ(rigidRow.value, flagged);
    EXPECT_EQ(rigidRow.verdict, RowVerdict::NotAssessed) << "a flag, not the margin's verdict";

    const results::RingBendingModel ring = results::ringBending(r, p, v, {});
    EXPECT_EQ(ring.cards[2].value, QStringLiteral("94.1"));
    EXPECT_FALSE(ring.cards[2].highlight());
    EXPECT_EQ(ring.cards[3].value, QStringLiteral("Oval (n=2)"));
    EXPECT_EQ(ring.cards[4].label, results::rigidModeLabel());
    EXPECT_EQ(ring.cards[4].value, flagged);
    EXPECT_EQ(ring.cards[4].color, charts::ColorRole::Orange);
    // The mode list flags the rigid mode as its own row does: "⚠ Risk" in orange, never the margin's "✗".
    EXPECT_EQ(ring.modes[0].verdict, (results::ColoredText{QStringLiteral("⚠ Risk"), charts::ColorRole::Orange}));

    // The modal check's harmonic near the spring is flagged there too, not failed.
    const results::ResonanceSectionModel harmonics = results::springMassSection(r, p, v);
    EXPECT_EQ(harmonics.marginValue.text, QStringLiteral("94.1%"));
    EXPECT_EQ(harmonics.rows.at(3).status[0].text, QStringLiteral("⚠ Check"));

    // The margin's ✓ stands above that nearer ⚠ explained: wherever it is shown, its label says which modes
    // it covers (it once read "nearest mode" over a spring–mass mode 2.4 % from a harmonic).
    const QString coveredModes =
        QStringLiteral("Resonance margin  (nearest bending mode, 1×–6×; spring–mass mode flagged apart)");
    EXPECT_EQ(results::resonanceMarginLabel(), coveredModes);
    EXPECT_EQ(ring.cards[2].label, coveredModes);
    EXPECT_EQ(harmonics.marginLabel, coveredModes + QStringLiteral(":"));
    EXPECT_EQ(report::summaryChecklist(p, kMethane, r)[6].label, QStringLiteral("Resonance margin (bending modes) ≥ 15%"));

    const report::DynamicsPageModel page = report::dynamicsPage(p, r);
    ASSERT_TRUE(page.resonance.has_value());
    EXPECT_EQ(page.variantColumns.at(0).rows.at(2), page.resonance->strip.back());
    EXPECT_EQ(page.variantColumns.at(0).rows.at(4).label, results::rigidModeLabel());
    EXPECT_EQ(page.variantColumns.at(0).rows.at(4).value, flagged);
    EXPECT_TRUE(page.resonance->nearHarmonics.empty()) << "no harmonic near a mode the margin judges";
}

TEST(ResonanceAnswer, ACheckThatDoesNotApplyIsNeverAPass) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::ValveType type;
        double springRate;
        bool applies;
    } const cases[] = {
        // The PDF checklist printed "✓ ≥ 15 %" for both, from the ring model's 100 % of a valve it never ran on.
        {"poppet without a spring rate", model::ValveType::Poppet, 0.0, false},
        {"reed", model::ValveType::Reed, 0.0, false},
        // Its spring-mass mode 11.1 % from the 4× harmonic is flagged by the harmonics, not judged as a margin.
        {"poppet on its spring", model::ValveType::Poppet, kSpringRate, false},
        {"flat ring", model::ValveType::FlatRing, kSpringRate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        analysis::AnalysisResult r;
        r.fourDOFResult.resonanceMarginPercent = 100.0;  // as the engine leaves it for these types
        r.modalResult = analysis::ModalAnalysis::analyze(model::RingMaterial::Steel, false, 0.05, 0.002, kElementKg,
                                                         c.springRate, kRpm);
        const analysis::ResonanceVerdict v = analysis::resonanceVerdict(r, c.type);
        ASSERT_EQ(v.applies, c.applies);
        EXPECT_EQ(v.pass, c.applies) << "not applicable, or the ring model's 100 %";

        const results::AssessmentRow row =
            rowStarting(results::assessmentRows(r, p, kMethane), results::resonanceMarginLabel());
        EXPECT_EQ(row.verdict, c.applies ? RowVerdict::Pass : RowVerdict::NotAssessed);
        if (!c.applies) {
            EXPECT_EQ(row.value, QStringLiteral("—  (ring bending N/A for this valve type)"));
        }
        const report::SummaryCheck check = report::summaryChecklist(p, kMethane, r)[6];
        EXPECT_EQ(check.applies, c.applies);
        bool reported = false;
        for (const report::CriterionRow& criterion : report::api618CriteriaRows(r, p, kMethane, false))
            reported = reported || criterion.label == results::resonanceMarginLabel();
        EXPECT_EQ(reported, c.applies);
    }
    // A reed has no ring-bending section reading "f_n 0.00 Hz, margin 100.0 %".
    for (const results::FourDOFSection section : results::fourDOFSections({}, model::ValveType::Reed))
        EXPECT_NE(section, results::FourDOFSection::RingBending);
}

TEST(FrenkelMachAnswer, APoppetsMachNumberCarriesNoVerdictAnywhere) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::ValveType type;
        bool judged;
    } const cases[] = {
        {"flat ring: M 0.30 over its limit 0.20 fails", model::ValveType::FlatRing, true},
        // A poppet read "–" on the API 618 tab, "✗ Exceeds limit" on the card and "✓" in the report.
        {"poppet: the ring criterion is informational", model::ValveType::Poppet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        analysis::AnalysisResult r;
        r.flowResult.frenkelMSuc = 0.30;
        r.flowResult.frenkelMDis = 0.10;
        r.flowResult.frenkelMLimit = 0.20;
        r.flowResult.frenkelKcorr = 1.0;
        const analysis::FrenkelMachVerdict v = analysis::frenkelMachVerdict(r.flowResult, c.type);
        EXPECT_EQ(v.applies, c.judged);
        EXPECT_FALSE(v.suctionPass);
        EXPECT_EQ(v.dischargePass, c.judged);

        const std::vector<results::AssessmentRow> rows = results::assessmentRows(r, p, kMethane);
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Frenkel M  Suction")).verdict,
                  c.judged ? RowVerdict::Fail : RowVerdict::NotAssessed);
        // The discharge's 0.10 within the limit passes on its own row, whatever the suction's verdict.
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Frenkel M  Discharge")).verdict,
                  c.judged ? RowVerdict::Pass : RowVerdict::NotAssessed);
        bool reported = false, reportedPass = true;
        for (const report::CriterionRow& criterion : report::valveEngineeringCriteriaRows(r, p))
            if (criterion.label.startsWith(QStringLiteral("Frenkel M  suction"))) {
                reported = true;
                reportedPass = criterion.pass;
            }
        EXPECT_EQ(reported, c.judged);
        EXPECT_FALSE(reportedPass && reported);

        const results::CardBody card = results::frenkelMCard(r, p);
        const auto& gauges = std::get<results::CardGaugePair>(card.items.at(c.judged ? 0 : 1));
        EXPECT_EQ(gauges.left.verdict.startsWith(QStringLiteral("✗")), c.judged);
        EXPECT_EQ(gauges.left.value, QStringLiteral("0.3000"));
        const results::CardRow margin = card.rows().at(3);
        EXPECT_EQ(margin.mark, c.judged ? results::RowMark::Fail : results::RowMark::None);
    }
}

TEST(LiftDurabilityAnswer, TheDischargeLiftIsHeldToTheLimitWhereverTheSuctionLiftIs) {
    // A 1.00 mm suction lift within the 1.22 mm limit and a 2.30 mm discharge lift beyond it: the discharge
    // lift was judged nowhere, so every place passed the stage.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p = test::ringStage();
    analysis::AnalysisResult r;
    r.flowResult.liftDurMaxMm = 1.22;
    r.flowResult.liftSucMm = 1.0;
    r.flowResult.liftDisMm = 2.3;
    r.flowResult.liftDurPass = true;
    r.flowResult.liftDurPassDis = false;
    const QString text = QStringLiteral("h_suc=1.00 mm / h_dis=2.30 mm  (max 1.22 mm, Frenkel Fig. VII.71)");
    const analysis::ShownTags bothEnds{{analysis::QuantityId::ValveLift, analysis::QuantityPlace::Suction},
                                       {analysis::QuantityId::ValveLift, analysis::QuantityPlace::Discharge}};

    const results::AssessmentRow row =
        rowStarting(results::assessmentRows(r, p, kMethane), QStringLiteral("Frenkel lift durability"));
    EXPECT_EQ(row.verdict, RowVerdict::Fail);
    EXPECT_EQ(row.value, text);
    EXPECT_EQ(row.quantities, bothEnds);

    const report::CriterionRow criterion =
        rowStarting(report::valveEngineeringCriteriaRows(r, p), QStringLiteral("Frenkel lift durability"));
    EXPECT_FALSE(criterion.pass);
    EXPECT_EQ(criterion.value, text);

    const results::CardBody card = results::equivalentAreaCard(r, p);
    const results::CardRow suction = rowStarting(card.rows(), QStringLiteral("h_suc"));
    const results::CardRow discharge = rowStarting(card.rows(), QStringLiteral("h_dis"));
    EXPECT_EQ(suction.mark, results::RowMark::Pass);
    EXPECT_EQ(discharge.mark, results::RowMark::Exceeded);
    EXPECT_EQ(discharge.value, QStringLiteral("2.30"));
    EXPECT_EQ(discharge.unit, QStringLiteral("mm  ✗ exceeds durability limit"));

    const std::vector<report::FrenkelLine> lines = report::liftDurabilityLines(r, p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].pass);
    EXPECT_FALSE(lines[1].pass);
    EXPECT_TRUE(report::frenkelFlag(r.flowResult));  // the multi-stage advisory
}

TEST(ReedBendingAnswer, AReedsBendingIsNotEvaluatedOnAnyCardOrPage) {
    // The ring-bending card said "not evaluated" while the structural card and the report judged
    // σ 1.94 MPa ✓, bent on the 1.0 mm ring thickness instead of the 0.25 mm strip.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage = test::reedStage();
    stage.seatChannelWidthM = 0.004;
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    EXPECT_EQ(r.flowResult.structBendingStressSucMPa, 0.0);
    EXPECT_EQ(r.flowResult.structBendingStressDisMPa, 0.0);

    const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, stage);
    for (const results::EngineeringSlot slot :
         {results::EngineeringSlot::RingBendingStress, results::EngineeringSlot::RingStructural}) {
        const results::EngineeringCard* card = tab.card(slot);
        if (card == nullptr) continue;
        ASSERT_TRUE(card->body.hint.has_value());
        EXPECT_TRUE(card->body.hint->contains(results::notEvaluatedForType()));
    }
    for (const report::CriterionRow& criterion : report::valveEngineeringCriteriaRows(r, stage))
        EXPECT_FALSE(criterion.label.startsWith(QStringLiteral("Ring bending")));
}

TEST(PoppetImpactAnswer, ACagesOuterRowIsJudgedByOneRuleAndOneLimit) {
    // The charts and health judged 3.535 m/s against 4.3 while the cage card judged 1.15 × that
    // against 4.0, and the optimizer scaled its score and life by 1.15 where the analysis did not.
    struct Case {
        const char* name;
        std::int64_t poppets;
        double governingMs, lifeHours;
        bool pass;
    } const cases[] = {
        // Steel poppet at pressure ratio 4: limit (1 + 2.5) × 0.8 = 2.8 m/s, life 8000 h at 2.5 m/s.
        {"single poppet: the run's own impact", 1, 2.5, 8000.0, true},
        // 1.15 × 2.5 = 2.875 > 2.8; life 8000 × (2.5 / 2.875)³ = 5260.1 h (by hand).
        {"cage of eight: the outer row's", 8, 2.875, 5260.13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = model::ValveType::Poppet;
        p.ringMaterial = model::RingMaterial::Steel;
        p.nPoppetsPerValve = c.poppets;
        p.pSucGauge = 10.0;
        p.pDisGauge = 40.0;
        EXPECT_NEAR(analysis::governingImpactMs(2.5, p), c.governingMs, 1e-12);

        analysis::AnalysisResult r;
        r.odeResult.maxImpactVelocity = 2.5;
        r.odeResult.maxSeatImpactVelocity = 2.5;
        r.odeResult.maxGuardImpactVelocity = 1.0;
        const analysis::HealthScoreComputation health =
            analysis::computeHealthScore({}, p, r.odeResult, r.dischargeOdeResult, {}, {}, 1.3, 1.0, 0.0);
        EXPECT_NEAR(health.impactLimitMs, 2.8, 1e-12);
        EXPECT_NEAR(health.worstImpactVelocityMs, c.governingMs, 1e-12);
        EXPECT_NEAR(health.health.estimatedLifeHours, c.lifeHours, 0.01);
        // The optimizer's life is the same function of the same impact.
        EXPECT_EQ(analysis::estimatedLifeHours(p.valveType, p.ringMaterial, c.governingMs),
                  health.health.estimatedLifeHours);

        r.impactLimitMs = health.impactLimitMs;
        const analysis::ImpactVerdict v = analysis::impactVerdict(r, p);
        EXPECT_NEAR(v.worstMs, c.governingMs, 1e-12);
        EXPECT_EQ(v.limitMs, health.impactLimitMs);
        EXPECT_EQ(v.pass, c.pass);
        const analysis::PoppetMaldistributionResult cage = analysis::PoppetMaldistribution::analyze(p, 2.5, v.limitMs);
        EXPECT_EQ(cage.worstImpactMs, v.worstMs);
        EXPECT_EQ(cage.pass, v.pass);
        // The report's row shows the judged impact under a label that says it is the outer row's,
        // beside the runs' own 2.500 m/s on the motion rows.
        const report::CriterionRow row =
            rowStarting(report::api618CriteriaRows(r, p, kMethane, false), QStringLiteral("ODE impact velocity"));
        EXPECT_TRUE(row.value.startsWith(ui::sprintf("%.2f m/s", c.governingMs))) << row.value.toStdString();
        EXPECT_EQ(row.label.contains(QStringLiteral("× 1.15 outer cage row")), c.poppets > 1) << row.label.toStdString();
    }
    // The impact card's field life is the same life of the same outer-row impact.
    const model::CompressorParams cage = test::poppetStage();
    ASSERT_GT(cage.nPoppetsPerValve, 1);
    const analysis::ValveImpactResult impact = analysis::ValveImpactAnalysis::analyze(cage, 2.5, 2.5);
    EXPECT_EQ(impact.fieldLifeSucHours,
              analysis::estimatedLifeHours(cage.valveType, cage.ringMaterial, analysis::governingImpactMs(2.5, cage)));
    EXPECT_LT(impact.fieldLifeSucHours, analysis::estimatedLifeHours(cage.valveType, cage.ringMaterial, 2.5));
}

TEST(ExponentAnswer, TheChipIsCpCvAndTheIsentropesExponentIsKIsenEverywhere) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // Demo stage 5: Cp/Cv at suction 1.714, the stage's isentrope 1.397. The header chip "k" is the
    // suction state's Cp/Cv beside the "Cp/Cv real" card; every place showing the isentrope's exponent
    // names it k_isen, so that no "k" reads two numbers.
    analysis::AnalysisResult r;
    r.eosSuc.kReal = 1.714;
    r.thermodynamics.isentropicExponent = 1.397;
    r.tDis = util::celsiusToKelvin(105.3);
    r.tDisCorrected = r.tDis;
    r.dischargeTempMargin = analysis::DischargeTempMarginAnalysis::analyze(model::RingMaterial::Peek, r.tDis, r.tDis);
    model::CompressorParams p;

    // The chip is the suction state's Cp/Cv; the isentrope's exponent is k_isen wherever it is shown.
    EXPECT_EQ(results::headerPills(r, p)[3].label, QStringLiteral("k=1.7140"));
    const results::MetricCardData card = results::metricGrid(r, p, 0.0)[0].cards[3];
    EXPECT_TRUE(card.label.startsWith(QStringLiteral("Cp/Cv")));
    EXPECT_EQ(card.value, QStringLiteral("1.7140"));
    const auto rowValue = [](const std::vector<report::ReportRowText>& rows, const QString& label) {
        for (const report::ReportRowText& row : rows)
            if (row.label == label) return row.value;
        ADD_FAILURE() << "no row " << label.toStdString();
        return QString();
    };
    for (const auto& rows : {report::reportTab(p, r).operatingConditions, report::summaryOperatingRows(p, r)}) {
        // The header chip's precision: one exponent, one text.
        EXPECT_EQ(rowValue(rows, QStringLiteral("k_isen  (isentrope p_suc → p_dis)")), QStringLiteral("1.3970"));
        for (const report::ReportRowText& row : rows) {
            if (row.value == QStringLiteral("1.7140")) {
                EXPECT_TRUE(row.label.startsWith(QStringLiteral("Cp/Cv")));
            }
        }
    }

    struct Case {
        const char* name;
        double polytropicN;
        const char* table;
        const char* tile;
    } const cases[] = {
        {"isentropic path", 0.0, "T_dis  isentropic  (k_isen)", "T_dis  (isentropic)"},
        {"polytropic path given", 1.3, "T_dis  polytropic  (entered n)", "T_dis  (polytropic)"},
    };
    // The table names k_isen by its symbol and shows the isentrope's exponent in a row of its own, not Cp/Cv.
    EXPECT_EQ(rowStarting(results::performanceRows(r, p), QStringLiteral("k_isen  isentropic exponent")).stage,
              QStringLiteral("1.3970"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.polytropicN = c.polytropicN;
        const results::VDARow tableRow = rowStarting(results::performanceRows(r, p), QStringLiteral("T_dis  "));
        EXPECT_EQ(tableRow.label, QString::fromUtf8(c.table));
        const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, p);
        const results::EngineeringCard* margin = tab.card(results::EngineeringSlot::DischargeTempMargin);
        ASSERT_NE(margin, nullptr);
        const auto& tiles = std::get<results::CardTiles>(margin->body.items.at(0)).tiles;
        EXPECT_EQ(tiles[0].label, QString::fromUtf8(c.tile));
        EXPECT_EQ(tiles[0].value, QStringLiteral("105.3"));
    }
}

TEST(CvBandAnswer, APoppetsBandVariesItsFlowArea) {
    // The band reran the flow with valveOD scaled, which a poppet's flow area does not use: the same
    // 8.34 kW at −20 %, nominal and +20 % read "Cv uncertainty ± 0.0 % ✓".
    const model::CompressorParams p = test::poppetStage();
    const physics::EOSResult suction = test::suctionState(p);
    const physics::EOSResult discharge = test::dischargeState(p);
    const analysis::CvSensitivityBand band =
        analysis::CvSensitivity::analyze(p, suction, discharge, p.liftM(), 1.0, [](std::string_view) {});
    ASSERT_GT(band.lossNominal, 0.0);
    EXPECT_GT(band.lossLow, band.lossNominal);
    EXPECT_LT(band.lossHigh, band.lossNominal);
    // By hand at a fixed flow, loss ∝ 1/A²: (1/1.2² − 1/0.8²) = −86.8 % of nominal; the valve loss's
    // feedback on the volumetric efficiency and the curtain's h·s·c term move it a little.
    EXPECT_NEAR(band.uncertaintyPercent, -86.8, 10.0);
}

TEST(CatalogueAnswer, TheCatalogueJudgesEachQuestionByItsOneVerdict) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    model::CompressorParams ring;
    model::CompressorParams poppet;
    poppet.valveType = model::ValveType::Poppet;
    analysis::AnalysisResult r;
    r.valvePressureDrop = {.dpValveSucBar = 0.01, .dpValveDisBar = 0.08, .dpRatioSucPct = 2.0, .dpRatioDisPct = 4.0,
                           .api618PassSuc = true, .api618PassDis = false, .riskLevel = 2};
    r.pulsationSeverity = {.aPipeM2 = 0.01, .deltaPPulsePa = 1000.0, .pulsationRatioPct = 3.12, .api618LimitPct = 3.0};
    r.eulerResult.pulsationFactor = 1.0138;
    r.fourDOFResult.resonanceMarginPercent = 100.0 / 9.0;
    r.flowResult.frenkelMSuc = 0.3;
    r.flowResult.frenkelMLimit = 0.2;
    r.flowResult.frenkelKcorr = 1.0;
    struct Case {
        const char* name;
        QuantityId id;
        QuantityPlace place;
        const model::CompressorParams* stage;
        double value;
        std::optional<analysis::Risk> risk;
    } const cases[] = {
        {"valve drop, discharge over 3 %", QuantityId::ValvePressureDropRatio, QuantityPlace::Discharge, &ring, 4.0,
         analysis::Risk::Fail},
        {"API 618 pulsation 3.12 % > 3.0 %", QuantityId::Api618Pulsation, QuantityPlace::Stage, &ring, 3.12,
         analysis::Risk::Fail},
        {"1-D pulsation factor: no verdict", QuantityId::PulsationFactor, QuantityPlace::Stage, &ring, 1.0138,
         std::nullopt},
        {"resonance margin 11.1 %", QuantityId::ResonanceMargin, QuantityPlace::Stage, &ring, 100.0 / 9.0,
         analysis::Risk::Fail},
        {"ring Frenkel M over its limit", QuantityId::FrenkelMach, QuantityPlace::Suction, &ring, 0.3,
         analysis::Risk::Fail},
        {"poppet Frenkel M: shown, no verdict", QuantityId::FrenkelMach, QuantityPlace::Suction, &poppet, 0.3,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const analysis::ShownQuantity q = analysis::shownQuantity({c.id, c.place}, r, *c.stage);
        ASSERT_TRUE(q.value.has_value());
        EXPECT_NEAR(*q.value, c.value, 1e-12);
        EXPECT_EQ(q.risk, c.risk);
    }
    // A poppet without a spring-mass mode has no resonance at all: not computed, not a pass.
    const analysis::ShownQuantity none = analysis::shownQuantity(QuantityId::ResonanceMargin, r, poppet);
    EXPECT_EQ(none.notComputed, analysis::NotComputed::DoesNotApply);
    EXPECT_FALSE(none.risk.has_value());
}

TEST(SpringGoodmanAnswer, TheTablesUtilisationAndTheCardsFactorShareOneBand) {
    // A suction spring at Goodman utilisation 0.84, n_f = 1/0.84 = 1.19: short of the 1.20 target, above
    // the Goodman line. The card showed the caution band while the table passed it up to 0.85.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::CompressorParams stage = test::ringStage();
    analysis::AnalysisResult r;
    r.flowResult.springGoodmanRatio = 0.84;
    r.springFatigue.springIndex = 6.0;
    r.springFatigue.goodmanSFSuc = 1.0 / 0.84;
    r.springFatigue.goodmanSFDis = 1.0 / 0.84;
    const std::vector<results::VDARow> rows = results::performanceRows(r, stage);
    EXPECT_TRUE(rowStarting(rows, QStringLiteral("Spring  Goodman")).stage.endsWith(QStringLiteral(" ⚠")));
    EXPECT_TRUE(rowStarting(rows, QStringLiteral("Goodman n_f  suc")).stage.endsWith(QStringLiteral(" ⚠")));
    const results::CardRow card =
        rowStarting(results::springFatigueCard(r, stage).rows(), QStringLiteral("Goodman n_f  suc"));
    EXPECT_EQ(card.mark, results::RowMark::None);  // the caution band has no mark on a card
}

TEST(BendingFatigueAnswer, ASafetyFactorOfOneReachesTheAnchorCyclesNotAnUnlimitedLife) {
    // Fatigue SF 1.2 with b = 10 gives N_f = 1.2¹⁰ · 10⁷ = 6.19e7 cycles, 1720 h at 600 rpm: the factor
    // passes (the amplitude is within the allowable of 10⁷ cycles) while the life and the cycles fail.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage = test::ringStage();
    stage.ringMaterial = model::RingMaterial::Peek;
    analysis::AnalysisResult r;
    r.ringBendingFatigue = {.basquinB = 10.0, .nFCycles = 6.19e7, .cyclesPerHour = 36000.0, .lifetimeHours = 1720.0,
                            .fatigueSF = 1.2};
    const std::vector<results::CardRow> card = results::ringBendingFatigueCard(r, stage).rows();
    const results::CardRow sf = rowStarting(card, QStringLiteral("Fatigue SF"));
    EXPECT_EQ(sf.value, QStringLiteral("1.20"));
    EXPECT_EQ(sf.mark, results::RowMark::Pass);
    EXPECT_FALSE(sf.unit.contains(QStringLiteral("unlimited")));
    EXPECT_EQ(rowStarting(card, QStringLiteral("Cycles to failure")).mark, results::RowMark::Fail);
    EXPECT_EQ(rowStarting(card, QStringLiteral("Predicted bending fatigue life")).mark, results::RowMark::Fail);
    const results::VDARow table = rowStarting(results::performanceRows(r, stage), QStringLiteral("Fatigue SF"));
    EXPECT_EQ(table.stage, QStringLiteral("1.20 ✓"));
    EXPECT_EQ(table.quantity, analysis::QuantityId::BendingFatigueSafetyFactor);
}

}  // namespace
}  // namespace hlm::app
