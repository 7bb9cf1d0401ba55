// Bounces, impact and the assessment limits asked on every screen and report
// page that shows them: one result, one answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/reference/ComparisonModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/StageVerdicts.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

using results::RowVerdict;

// Pure methane, the gas with the lower discharge temperature limit in the cases below.
const std::vector<model::GasFraction> kNaturalGas{{.componentID = "CH4", .molPercent = 100.0}};
// Pure carbon dioxide, which the temperature case uses to show that the limit follows the gas.
const std::vector<model::GasFraction> kCarbonDioxide{{.componentID = "CO2", .molPercent = 100.0}};

// Gives only Pass or Fail, so a row left at NotAssessed fails a comparison with it.
RowVerdict verdict(bool pass) { return pass ? RowVerdict::Pass : RowVerdict::Fail; }

using test::rowStarting;

// Matches the start of the label, so a caller can leave out whatever follows it. The first match
// wins. A miss records a failure and returns the first row, so `rows` must not be empty.
report::CriterionRow criterionRow(const std::vector<report::CriterionRow>& rows, const QString& start) {
    for (const auto& row : rows)
        if (row.label.startsWith(start)) return row;
    ADD_FAILURE() << "no row " << start.toStdString();
    return rows.front();
}

// Positions in the list that `summaryChecklist` returns. The enum is unscoped so that its names
// serve directly as indexes, and the values must follow the order of that list. The tests below
// also read positions 0 (gas velocity) and 2 (discharge temperature) by bare number.
enum Check { Velocity = 3, Bounces = 4, Flutter = 5, Resonance = 6, Pulsation = 7 };

// Each element is tried at its allowance and one bounce above it: 1 and 2 for the flat ring, 3 and
// 4 for the radiused ring. The worst bounce count sits on a different valve from case to case, so
// a screen that reads the suction run alone would show the wrong count.
TEST(BounceAnswer, EveryScreenAndPageJudgesTheWorstValveByTheElementsAllowance) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::ValveSubtype subtype;
        int suction, discharge, crankDischarge;
        bool pass;
    } const cases[] = {
        {"flat ring, one bounce", model::ValveSubtype::Single, 1, 0, 0, true},
        {"flat ring, two on the discharge valve", model::ValveSubtype::Single, 0, 2, 0, false},
        {"radiused ring at its allowance of three", model::ValveSubtype::RadiusedRing, 3, 1, 0, true},
        {"radiused ring, four at the crank-end discharge", model::ValveSubtype::RadiusedRing, 0, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveSubtype = c.subtype;
        analysis::AnalysisResult r;
        r.odeResult.bounceCount = c.suction;
        r.dischargeOdeResult.bounceCount = c.discharge;
        r.ceDisOdeResult = physics::ODEResult{.bounceCount = c.crankDischarge};
        // The verdict takes the largest count, not the sum. The third case tells them apart: 3 and
        // 1 must count as 3, because 4 would exceed the radiused ring's allowance.
        const analysis::BounceVerdict v = analysis::bounceVerdict(r, c.subtype);
        ASSERT_EQ(v.pass, c.pass);
        // The expected text comes from the verdict's count, so all the screens below are held to
        // one number.
        const QString count = ui::integerText(v.count);

        const results::MetricCardData card = results::metricGrid(r, p, 0.0)[2].cards[1];
        EXPECT_EQ(card.value, count);
        EXPECT_EQ(card.highlight(), !c.pass);
        const results::AssessmentRow row = rowStarting(results::assessmentRows(r, p, kNaturalGas), ui::localizedText(l10n::L10n::bounces));
        EXPECT_EQ(row.verdict, verdict(c.pass));
        // Only the start is compared here; whatever the row adds after the count is left open. The
        // criteria table is later held to the full text.
        EXPECT_TRUE(row.value.startsWith(count + QStringLiteral(" bounces/rev")));
        const results::MetricCardData reportCard = report::reportTab(p, r).cards[3];
        EXPECT_EQ(reportCard.value, count);
        EXPECT_EQ(reportCard.highlight(), !c.pass);
        EXPECT_EQ(report::summaryChecklist(p, kNaturalGas, r)[Bounces].passes, c.pass);
        // The performance page writes the same count with its own unit text, so the expected
        // string is built separately.
        EXPECT_EQ(report::summaryPerformanceRows(p, r)[4].value, count + QStringLiteral(" /rev"));
        const report::CriterionRow criterion = criterionRow(report::api618CriteriaRows(r, p, kNaturalGas, false), "ODE bounce count");
        EXPECT_EQ(criterion.pass, c.pass);
        EXPECT_EQ(criterion.value, row.value);
    }
}

// One result is set just inside the limits, one at or just beyond them, and one holds a hot inert
// gas. Velocity passes at exactly 3.5 m/s, while flutter fails at exactly 0.30, so the two limits
// treat equality differently.
TEST(LimitAnswers, ScreensAndReportTurnAtTheChecklistsLimits) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double cvBandPercent, flutter, velocityMs, tDisC;
        const std::vector<model::GasFraction>* gas;
        bool pass;
    } const cases[] = {
        // Natural gas at pressure ratio 2: 170 °C and 3.5 m/s.
        {"just within every limit", 39.9, 0.29, 3.5, 169.9, &kNaturalGas, true},
        {"at every fail limit (just above 170 °C)", 40.0, 0.30, 3.51, 170.5, &kNaturalGas, false},
        // An inert gas may run to 200 °C; the report's checklist says so as well.
        {"carbon dioxide at 190 °C", 10.0, 0.1, 1.0, 190.0, &kCarbonDioxide, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.pSucGauge = 2.0;
        p.pDisGauge = 4.0;
        analysis::AnalysisResult r;
        r.cvBand.uncertaintyPercent = c.cvBandPercent;
        r.fourDOFResult.flutterRiskIndex = c.flutter;
        // The same in each case, so the resonance margin cannot be what turns a case from pass to
        // fail.
        r.fourDOFResult.resonanceMarginPercent = 50.0;
        r.odeResult.maxVelocity = c.velocityMs;
        // The result holds kelvin while the cases and the limits are in °C: 169.9 °C is stored as
        // 443.05 K.
        r.tDisCorrected = c.tDisC + 273.15;
        const auto rows = results::assessmentRows(r, p, *c.gas);
        const auto criteria = report::api618CriteriaRows(r, p, *c.gas, false);
        const auto checks = report::summaryChecklist(p, *c.gas, r);

        // Cv band: information, no checklist verdict; the Cv tab's caution above a full width of 30 %.
        EXPECT_EQ(rowStarting(rows, ui::localizedText(l10n::L10n::cvUncertainty)).verdict,
                  results::RowVerdict::NotAssessed);
        // The grade has its own threshold and does not follow `c.pass`: the first case passes
        // every check and is still Wide, because 39.9 is above 30.
        EXPECT_EQ(results::cvBandTab(r, p).grade,
                  c.cvBandPercent > 30.0 ? results::CvBandGrade::Wide : results::CvBandGrade::Within);

        // Flutter of a ring valve: checklist row, metric card, 4-DOF card, report checklist and criteria table.
        EXPECT_EQ(rowStarting(rows, ui::localizedText(l10n::L10n::flutterRisk)).verdict, verdict(c.pass));
        EXPECT_EQ(results::metricGrid(r, p, 0.0)[2].cards[2].highlight(), !c.pass);
        // The panel is handed the resonance verdict and the flutter figure as arguments, so both
        // are worked here from the same result as the other screens.
        EXPECT_EQ(results::ringBending(r, {}, analysis::resonanceVerdict(r, p.valveType),
                                       analysis::shownQuantity(analysis::QuantityId::FlutterRisk, r, p))
                      .cards[1].highlight(),
                  !c.pass);
        EXPECT_EQ(checks[Flutter].passes, c.pass);
        EXPECT_EQ(criterionRow(criteria, "4-DOF flutter").pass, c.pass);

        // Element velocity and discharge temperature: checklist rows, report checklist and criteria table.
        EXPECT_EQ(rowStarting(rows, ui::localizedText(l10n::L10n::maxVelocity)).verdict, verdict(c.pass));
        EXPECT_EQ(checks[Velocity].passes, c.pass);
        EXPECT_EQ(criterionRow(criteria, "ODE max ring velocity").pass, c.pass);
        EXPECT_EQ(rowStarting(rows, ui::localizedText(l10n::L10n::dischargeTCorrected)).verdict, verdict(c.pass));
        EXPECT_EQ(checks[2].passes, c.pass);
        EXPECT_EQ(criterionRow(criteria, "Discharge T").pass, c.pass);
        // The limit is asked of the analysis for the case's gas, so the label and the criteria
        // text are checked against the figure that is judged, rounded to whole degrees. A fixed
        // number in either text would fail for one of the two gases.
        const double tLimit = analysis::dischargeTempLimitC(*c.gas);
        EXPECT_EQ(checks[2].label, ui::sprintf("Discharge T < %.0f°C", tLimit));
        EXPECT_TRUE(criterionRow(criteria, "Discharge T").value.endsWith(ui::sprintf("(limit ~%.0f)", tLimit)));
    }
}

// The speed 3.8 m/s lies between the ring limit of 3.5 and the steel limit of 4.0, so it passes
// only where the material's limit is used. The speed 4.1 lies beyond both and must fail
// everywhere.
TEST(LimitAnswers, PoppetVelocityIsJudgedByItsMaterialsLimitEverywhere) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.valveType = model::ValveType::Poppet;
    p.ringMaterial = model::RingMaterial::Steel;  // 4.0 m/s; the ring limit at ratio 2 would be 3.5
    p.pSucGauge = 2.0;
    p.pDisGauge = 4.0;
    for (const double v : {3.8, 4.1}) {
        SCOPED_TRACE(v);
        analysis::AnalysisResult r;
        r.odeResult.maxVelocity = v;
        // Worked from the literal 4.0 and not from the analysis, so a changed limit there shows up
        // as a failure here.
        const bool pass = v <= 4.0;
        EXPECT_EQ(rowStarting(results::assessmentRows(r, p, kNaturalGas), ui::localizedText(l10n::L10n::maxVelocity))
                      .verdict,
                  verdict(pass));
        EXPECT_EQ(report::summaryChecklist(p, kNaturalGas, r)[Velocity].passes, pass);
        // The label is part of the check: the criteria table must name a poppet, and if it still
        // named a ring the lookup would record a missing row.
        EXPECT_EQ(criterionRow(report::api618CriteriaRows(r, p, kNaturalGas, false), "ODE max poppet velocity").pass,
                  pass);
    }
}

// The suction valve stays at 3.4 m/s, within the limit, in all three cases. A screen that judged
// the suction run alone would pass the two cases where a discharge valve is too fast.
TEST(LimitAnswers, ElementVelocityIsTheFastestValveOfTheStage) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double suction, discharge, crankDischarge;
        bool pass;
    } const cases[] = {
        {"every valve within 3.5 m/s", 3.4, 3.5, 3.0, true},
        // A plate valve on demo stage 1: suction 3.52 m/s read ✓ while its discharge valve reached 4.22.
        {"the head-end discharge valve beyond it", 3.4, 4.22, 3.0, false},
        {"the crank-end discharge valve beyond it", 3.4, 3.0, 3.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.pSucGauge = 2.0;
        p.pDisGauge = 4.0;
        analysis::AnalysisResult r;
        r.odeResult.maxVelocity = c.suction;
        r.dischargeOdeResult.maxVelocity = c.discharge;
        r.ceDisOdeResult = physics::ODEResult{.maxVelocity = c.crankDischarge};
        const analysis::ElementVelocityVerdict v = analysis::elementVelocityVerdict(r, p);
        ASSERT_EQ(v.pass, c.pass);
        // Compared exactly, since the worst speed must be one of the three inputs passed on
        // unchanged, with no rounding or averaging.
        EXPECT_EQ(v.worstMs, std::max({c.suction, c.discharge, c.crankDischarge}));
        // Three decimals, so 4.22 is expected as "4.220 m/s" on each screen that shows it.
        const QString worst = ui::sprintf("%.3f m/s", v.worstMs);

        const results::AssessmentRow row =
            rowStarting(results::assessmentRows(r, p, kNaturalGas), ui::localizedText(l10n::L10n::maxVelocity));
        EXPECT_EQ(row.verdict, verdict(c.pass));
        EXPECT_TRUE(row.value.startsWith(worst));
        EXPECT_EQ(report::summaryChecklist(p, kNaturalGas, r)[Velocity].passes, c.pass);
        const report::CriterionRow criterion =
            criterionRow(report::api618CriteriaRows(r, p, kNaturalGas, false), "ODE max ring velocity");
        EXPECT_EQ(criterion.pass, c.pass);
        // The criteria table and the assessment row must carry the same full text, including
        // whatever follows the speed.
        EXPECT_EQ(criterion.value, row.value);
        EXPECT_EQ(report::performancePage(p, r).motion[2].value, worst);
    }
}

// The harder of the two contacts decides. The seat and the guard each exceed the limit in one
// case, so neither can be left out, and the last case shows that exactly 3.1 m/s still passes.
TEST(ImpactAnswer, GuardAndSeatImpactsAreJudgedAndShownAsOne) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double seatMs, guardMs;
        bool pass;
    } const cases[] = {
        // Demo stage 5 as found: seat landings slow, guard contacts far beyond the 3.1 m/s limit.
        {"guard impact beyond the limit", 1.51, 4.6, false},
        {"seat impact beyond the limit", 3.2, 1.0, false},
        {"both at the limit", 3.1, 3.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = model::ValveType::Poppet;
        // Gives the stage one head-end suction valve, the valve whose summary line is read below.
        p.heSuctionValves = 1;
        analysis::AnalysisResult r;
        // The limit is written straight into the result, so the cases do not depend on the stage's
        // material.
        r.impactLimitMs = 3.1;
        // As the solvers record them: the judged maximum, its two parts, the guard upwards and the seat downwards.
        r.odeResult = {.theta = {0.0, 1.0}, .lift = {0.0, 0.0}, .velocity = {0.0, 0.0}, .gasForce = {0.0, 0.0},
                       .springForce = {0.0, 0.0}, .maxImpactVelocity = std::max(c.seatMs, c.guardMs),
                       .maxSeatImpactVelocity = c.seatMs, .maxGuardImpactVelocity = c.guardMs,
                       .impactTrace = {c.guardMs, -c.seatMs}};
        const analysis::ImpactVerdict v = analysis::impactVerdict(r, p);
        EXPECT_EQ(v.pass, c.pass);
        // The verdict must report the larger contact itself: 4.6 in the first case, where the seat
        // alone would give 1.51.
        EXPECT_EQ(v.worstMs, std::max(c.seatMs, c.guardMs));
        const QString worst = ui::sprintf("%.3f", v.worstMs);

        const results::ImpactPanel panel = results::impactBlock(r, p)[0][0];
        // The limit line is drawn at full opacity only on a failure, so comparing the two booleans
        // also catches a line that stands out on a passing result.
        EXPECT_EQ(panel.chart.rules[1].stroke.opacity == 1.0, !c.pass) << "limit line red once exceeded";
        EXPECT_TRUE(results::summaryLines(r, p, analysis::QuantityPlace::HeadEndSuction)[2].text.contains(worst + QStringLiteral(" m/s")));
        const report::DynamicsPageModel page = report::dynamicsPage(p, r);
        // Stops here if the page has no column, because the next line indexes the first one.
        ASSERT_FALSE(page.variantColumns.empty());
        EXPECT_EQ(page.variantColumns[0].rows[2].value, worst + QStringLiteral(" m/s"));
    }
}

// The 4-DOF index and the valve runs' risks are given different values, so the figure on a screen
// tells which source it was read from.
TEST(FlutterAnswer, CardBannerAndReportPageShowTheJudgedRisk) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::ValveType type;
        const char* shown;  // the 4-DOF index of rings and plates, the valve runs' risk of the others
    } const cases[] = {
        {"ring: the 4-DOF index", model::ValveType::FlatRing, "23"},
        // The Features banner printed the poppet's 4-DOF index, 0 %, beside the card's 40 %.
        {"poppet: the valve runs' risk", model::ValveType::Poppet, "40"},
        {"reed: the valve runs' risk", model::ValveType::Reed, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        analysis::AnalysisResult r;
        // For the poppet and the reed the index is zero, so a screen that wrongly reads it would
        // show 0 instead of 40. The ring's 0.234 is shown as the whole percentage 23.
        r.fourDOFResult.flutterRiskIndex = c.type == model::ValveType::FlatRing ? 0.234 : 0.0;
        // The two runs differ so that the larger must be picked: 0.1 and 0.4 give 40, where the
        // suction run alone would give 10 and the sum 50.
        r.odeResult.flutterRisk = 0.1;
        r.dischargeOdeResult.flutterRisk = 0.4;
        // The banner writes the percent sign without a space, while the report page puts one
        // before it; the card shows the bare number.
        const QString percent = QString::fromUtf8(c.shown) + QStringLiteral("%");
        EXPECT_EQ(results::metricGrid(r, p, 0.0)[2].cards[2].value, QString::fromUtf8(c.shown));
        const reference::LiveValue banner = reference::liveValues(r, p)[5];
        EXPECT_EQ(banner.value, percent);
        // The banner must also share the card's label, so that one name does not stand for two
        // different risks.
        EXPECT_EQ(banner.label, results::metricGrid(r, p, 0.0)[2].cards[2].label);
        EXPECT_EQ(report::performancePage(p, r).motion[4].value, QString::fromUtf8(c.shown) + QStringLiteral(" %"));
    }
}

TEST(RingBendingAnswer, APoppetsSpringMassModeNearAHarmonicIsFlaggedNeverJudged) {
    // A poppet has no ring bending: its one mode, the element on its spring, near a harmonic is flagged
    // on the tab's harmonics and the page's near-resonance line, while the resonance margin reads "not
    // applicable" and passes on the tab, and the page and the checklist hold no margin to fail.
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double fSpringHz;  // at 600 rpm: harmonics at 10, 20, … 60 Hz
        bool nearHarmonic;
    } const cases[] = {
        {"every harmonic far from the mode", 100.0, false},
        {"the 4× harmonic near the mode, the 1× far from it", 41.0, true},
        {"the 2× harmonic near the mode", 21.0, true},
    };
    model::CompressorParams poppet;
    poppet.valveType = model::ValveType::Poppet;
    // The mode at 41 Hz lies 1 Hz from the 40 Hz harmonic, and the one at 21 Hz lies 1 Hz from the
    // 20 Hz harmonic. The mode at 100 Hz is well clear of the highest harmonic, 60 Hz.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double massKg = 0.05;
        // Solves f = √(k/m)/2π for the stiffness, so that the modal analysis finds the mode at the
        // chosen frequency. For 100 Hz and 0.05 kg this gives about 19 739 N/m.
        const double k = std::pow(2.0 * std::numbers::pi * c.fSpringHz, 2) * massKg;
        analysis::AnalysisResult r;
        r.modalResult = analysis::ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, massKg, k, 600.0);
        r.fourDOFResult.resonanceMarginPercent = 100.0;  // the ring model's bending modes far from every harmonic
        const analysis::ResonanceVerdict v = analysis::resonanceVerdict(r, poppet.valveType);
        EXPECT_FALSE(v.applies);
        // The same result judged as a ring passes on its 100 % margin, which shows that the valve
        // type alone makes the margin not apply.
        EXPECT_TRUE(analysis::resonanceVerdict(r, model::ValveType::FlatRing).pass) << "a ring's margin is its bending modes'";

        const results::ResonanceSectionModel tab = results::springMassSection(r, poppet, v);
        bool flagged = false;
        for (const results::HarmonicTableRow& row : tab.rows) {
            // Any first status other than "OK" counts as a flag, whatever its wording. The line
            // below then rules out the one text that would amount to a failed verdict.
            flagged = flagged || row.status[0].text != "OK";
            EXPECT_NE(row.status[0].text, "✗ Risk");
        }
        EXPECT_EQ(flagged, c.nearHarmonic);
        // Text and colour are compared together: "not applicable" must be green, so that it does
        // not read as a warning.
        EXPECT_EQ(tab.marginValue, (results::ColoredText{results::resonanceNotApplicableText(), charts::ColorRole::Green}));

        const report::DynamicsPageModel page = report::dynamicsPage(poppet, r);
        ASSERT_TRUE(page.resonance.has_value());
        EXPECT_EQ(page.resonance->nearHarmonics.empty(), !c.nearHarmonic);
        // The tab's label ends in a colon and the report's does not, so one is added before
        // comparing. The strip must hold no margin line at all for a poppet.
        for (const report::ReportRowText& row : page.resonance->strip)
            EXPECT_NE(row.label + QStringLiteral(":"), tab.marginLabel);
        // The check keeps its place in the list with its label and is marked as not applying.
        // Dropping it would shift the checks after it, which these tests read by position.
        const report::SummaryCheck check = report::summaryChecklist(poppet, kNaturalGas, r)[Resonance];
        EXPECT_TRUE(check.label.startsWith(QStringLiteral("Resonance margin")));
        EXPECT_FALSE(check.applies);
    }
}

TEST(RingBendingAnswer, APlateFormulaModeNearAHarmonicCountsForAPlateOnly) {
    // A ring's n = 2 and n = 3 modes are the 4-DOF ring model's; the modal check's plate formula
    // estimates them again (11262 against 3308 Hz on a demo ring), so near a harmonic they flag a
    // plate alone. The spring–mass mode (√(2000/0.05)/2π = 31.8 Hz) stays clear of every harmonic.
    test::LanguageScope english(l10n::AppLanguage::En);
    const double valveOdM = 0.1, liftM = 0.002, massKg = 0.05, springNm = 2000.0;
    // A first run at 600 rpm, made only to read the bending frequency that the second run's speed
    // is then chosen from.
    const analysis::ModalResult base =
        analysis::ModalAnalysis::analyze(model::RingMaterial::Peek, true, valveOdM, liftM, massKg, springNm, 600.0);
    // A bending frequency of zero would give a speed of zero below, and the cases would then test
    // nothing.
    ASSERT_GT(base.fBend1, 0.0);
    // The 6× harmonic 2 % above the oval plate mode.
    const double rpm = 60.0 * 1.02 * base.fBend1 / 6.0;
    struct Case {
        const char* name;
        model::ValveType type;
        bool pass;
    } const cases[] = {
        {"flat ring", model::ValveType::FlatRing, true},
        {"plate", model::ValveType::Plate, false},
    };
    // Both cases get the same modal result, plate formula included; only the valve type differs,
    // so it alone must decide the verdict.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        analysis::AnalysisResult r;
        // Repeats the first run with only the speed changed. The sixth harmonic is then 6 × rpm /
        // 60 = 1.02 times the bending frequency.
        r.modalResult =
            analysis::ModalAnalysis::analyze(model::RingMaterial::Peek, true, valveOdM, liftM, massKg, springNm, rpm);
        // Index 5 is the sixth harmonic, as the list starts at the first. The flag must be set for
        // the ring too, or its pass would not show that the plate mode is being ignored.
        ASSERT_TRUE(r.modalResult.harmonics.at(5).nearBend);
        r.fourDOFResult.resonanceMarginPercent = 100.0;  // the ring model's modes far from every harmonic
        const analysis::ResonanceVerdict v = analysis::resonanceVerdict(r, c.type);
        // The plate is judged by the smaller margin, 2 % from the plate formula against 100 % from
        // the ring model. The ring keeps the 100 %.
        EXPECT_EQ(v.pass, c.pass);
        if (!c.pass) {
            EXPECT_NEAR(v.marginPercent, 2.0, 1e-9);  // |1.02·f − f| / f
            // The critical mode the ring-bending cards name is the one that makes the margin.
            EXPECT_EQ(v.mode, analysis::ResonantMode::PlateOval);
            EXPECT_EQ(results::ringBending(r, p, v, {}).cards.at(3).value, "Oval (n=2, plate formula)");
        }

        const results::ResonanceSectionModel tab = results::springMassSection(r, p, v);
        bool flagged = false;
        for (const results::HarmonicTableRow& row : tab.rows) flagged = flagged || row.status[0].text != "OK";
        // For the ring the table must read "OK" throughout, even though the modal result marks a
        // harmonic as near the bending mode.
        EXPECT_EQ(flagged, !c.pass);
        const report::DynamicsPageModel page = report::dynamicsPage(p, r);
        ASSERT_TRUE(page.resonance.has_value());
        // The report's near-resonance list follows the same rule: empty for the ring, filled for
        // the plate.
        EXPECT_EQ(page.resonance->nearHarmonics.empty(), c.pass);
    }
}

// The score falls only gradually above the limit, so a velocity 2 % too high still scores 19.62 of
// 20. The test makes sure that such a nearly full score is not shown as a pass while the API 618
// row fails.
TEST(GasVelocityAnswer, HealthChipNeverReadsPassBesideAFailedApi618Row) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double suction, discharge;
        double velScore;  // 20 × (2 − max(v_suc/2078, v_dis/2743)), worked by hand
        bool pass;
    } const cases[] = {
        {"both well within", 1500.0, 2000.0, 20.0, true},
        {"both at their limits", 2078.0, 2743.0, 20.0, true},
        // A plate valve on demo stage 1: the chip read a green "20" beside the failed API 618 row.
        {"suction 2117 > 2078", 2117.0, 2000.0, 19.62, false},
        {"discharge 2800 > 2743", 1500.0, 2800.0, 19.58, false},
        {"suction at twice its limit", 4156.0, 2000.0, 0.0, false},
    };
    // The score is held between 0 and 20. For 1500 and 2000 m/min the formula alone would give
    // about 25, so the case has 20; at twice the suction limit it reaches 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        analysis::AnalysisResult r;
        r.flowResult.api618VelSuc = c.suction;
        r.flowResult.api618VelDis = c.discharge;
        // The score is put in by hand next to the velocities instead of being computed from them.
        // Only the first figure changes between cases, so the other parts of the health score
        // cannot affect the outcome.
        r.healthScore = {c.velScore, 20, 20, 20, 20, 20, 25000};
        const analysis::GasVelocityVerdict v = analysis::gasVelocityVerdict(r.flowResult);
        ASSERT_EQ(v.pass, c.pass);

        EXPECT_EQ(rowStarting(results::assessmentRows(r, p, kNaturalGas), ui::localizedText(l10n::L10n::gasVelocity))
                      .verdict,
                  verdict(c.pass));
        EXPECT_EQ(criterionRow(report::api618CriteriaRows(r, p, kNaturalGas, false), "Gas velocity").pass, c.pass);
        EXPECT_EQ(report::summaryChecklist(p, kNaturalGas, r)[0].passes, c.pass);

        const results::ScoreChip chip = results::healthCard(r, p).chips[0];
        // The chip is picked by position, so its label is checked first and the test stops if
        // another chip has taken that place.
        ASSERT_EQ(chip.label, l10n::L10n::gasVelocity);
        // Both colours are checked, since together they also rule out a third one, such as a
        // caution colour on a failing case.
        EXPECT_EQ(chip.color == charts::ColorRole::Green, c.pass);
        EXPECT_EQ(chip.color == charts::ColorRole::Red, !c.pass);
        // The number is the one its colour judges: the score where its own band agrees with the row, else
        // the failing end's velocity, with no score bar under it.
        if (c.pass || c.velScore <= 0.0) {
            // A failing score of zero is still shown as a number, because a red "0" contradicts
            // nothing; only a positive score beside a failure is replaced.
            EXPECT_EQ(chip.valueText, ui::sprintf("%.0f", c.velScore));
        } else {
            // This branch is reached only on a failure, so if the suction end is within 2078 the
            // discharge end must be the one beyond its limit.
            const analysis::QuantityPlace end =
                c.suction > 2078.0 ? analysis::QuantityPlace::Suction : analysis::QuantityPlace::Discharge;
            EXPECT_EQ(chip.valueText, ui::quantityTextWithUnit(analysis::shownQuantity(
                                          {analysis::QuantityId::GasVelocityApi618, end}, r, p)));
            // A bar would show the score that the chip no longer prints, nearly full beside a
            // failing velocity.
            EXPECT_FALSE(chip.showsBar);
        }
    }
    // A velocity that is not a number must fail. Any ordering comparison with NaN is false, so a
    // verdict written as "not above the limit" would let an unknown velocity pass.
    physics::FlowResult unknown;
    unknown.api618VelSuc = std::nan("");
    EXPECT_FALSE(analysis::gasVelocityVerdict(unknown).pass);
}

}  // namespace
}  // namespace hlm::app
