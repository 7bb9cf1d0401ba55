// The summary page's checklist, rows and materials section.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using hlm::test::kNaN;

// Pure methane, so the checklist cases share one gas and differ in the result alone.
const std::vector<model::GasFraction> kNaturalGas{{.componentID = "CH4", .molPercent = 100.0}};

//! A radiused ring stage at pressure ratio 2: element velocity limit 3.5 m/s, three bounces allowed.
model::CompressorParams checklistStage() {
    model::CompressorParams p;
    p.valveSubtype = model::ValveSubtype::RadiusedRing;
    // Both pressures are used as absolute bar, as the rows below print them: 4 / 2 gives the ratio
    // 2, and with it the 30 % loss limit that the cases at 29.9 and 30.1 stand on either side of.
    p.pSucGauge = 2.0;
    p.pDisGauge = 4.0;
    return p;
}

// A result that passes every check with room to spare.
analysis::AnalysisResult passingResult() {
    analysis::AnalysisResult r;
    r.flowResult.api618VelSuc = 1500.0;
    r.flowResult.vlSucHE = 1.0;
    // With a gas power of 100 a loss reads directly as a percentage: 29.9 is a share of 0.299. A
    // change here moves the bounds of the loss cases.
    r.flowResult.powerHE = 100.0;
    // The temperature is kept in kelvin, so the cases add 273.15 to a figure in °C.
    r.tDisCorrected = 273.15 + 120.0;
    r.odeResult.maxVelocity = 2.0;
    r.odeResult.bounceCount = 1;
    r.fourDOFResult.flutterRiskIndex = 0.1;
    r.fourDOFResult.resonanceMarginPercent = 40.0;
    r.eulerResult.pulsationFactor = 1.05;
    // The limit travels with the result: the pulsation cases move only the ratio, to 3.0 and 3.01,
    // against the 3.0 set here.
    r.pulsationSeverity = {.aPipeM2 = 0.01, .deltaPPulsePa = 1000.0, .pulsationRatioPct = 1.0, .api618LimitPct = 3.0};
    r.rodLoad.api618Pass = true;
    // The four scores add up to 80, ten above the bound of 70. The health cases replace the whole
    // score, so that their velScore alone makes the total.
    r.healthScore = {.velScore = 20.0, .lossScore = 20.0, .bounceScore = 20.0, .flutterScore = 20.0};
    // The pass flags are stored beside the ratios and do not follow them by themselves; a case
    // that takes a ratio past its limit has to turn the flag as well.
    r.valvePressureDrop = {.dpValveSucBar = 0.02, .dpValveDisBar = 0.04, .dpRatioSucPct = 1.0, .dpRatioDisPct = 1.0,
                           .api618PassSuc = true, .api618PassDis = true};
    return r;
}

TEST(SummaryChecklist, ThresholdsTakeTheirSideOfEachBound) {
    struct Case {
        const char* name;
        // The position in the list that summaryChecklist returns. Inserting or moving a check
        // there shifts these numbers.
        std::size_t item;
        // A plain function pointer takes only lambdas without captures, so a case carries its
        // numbers in its own body.
        void (*set)(analysis::AnalysisResult&);
        bool passes;
    } const cases[] = {
        {"velocity at 2078 passes", 0, [](analysis::AnalysisResult& r) { r.flowResult.api618VelSuc = 2078.0; }, true},
        {"velocity above fails", 0, [](analysis::AnalysisResult& r) { r.flowResult.api618VelSuc = 2078.1; }, false},
        // At pressure ratio 2 a stage may lose 40 % − 20 % · ln 2 / ln 4 = 30 % of its gas power.
        {"loss share 0.299 passes", 1, [](analysis::AnalysisResult& r) { r.flowResult.vlSucHE = 29.9; }, true},
        {"loss share 0.301 fails", 1, [](analysis::AnalysisResult& r) { r.flowResult.vlSucHE = 30.1; }, false},
        {"no gas power fails", 1, [](analysis::AnalysisResult& r) { r.flowResult.powerHE = 0.0; }, false},
        {"no power and no loss fails", 1,
         [](analysis::AnalysisResult& r) {
             // A share of 0 / 0 has no value. The check must fail here too, and not pass because
             // there is no loss to report.
             r.flowResult.powerHE = 0.0;
             r.flowResult.vlSucHE = 0.0;
         },
         false},
        {"170 °C fails", 2, [](analysis::AnalysisResult& r) { r.tDisCorrected = 273.15 + 170.0; }, false},
        {"ring velocity 3.5 passes", 3, [](analysis::AnalysisResult& r) { r.odeResult.maxVelocity = 3.5; }, true},
        {"3 bounces pass", 4, [](analysis::AnalysisResult& r) { r.odeResult.bounceCount = 3; }, true},
        {"4 bounces fail", 4, [](analysis::AnalysisResult& r) { r.odeResult.bounceCount = 4; }, false},
        {"4 discharge bounces fail", 4, [](analysis::AnalysisResult& r) { r.dischargeOdeResult.bounceCount = 4; },
         false},
        {"flutter 0.3 fails", 5, [](analysis::AnalysisResult& r) { r.fourDOFResult.flutterRiskIndex = 0.3; }, false},
        {"margin 15 passes", 6, [](analysis::AnalysisResult& r) { r.fourDOFResult.resonanceMarginPercent = 15.0; },
         true},
        {"pulsation at its API 618 limit passes", 7,
         [](analysis::AnalysisResult& r) { r.pulsationSeverity.pulsationRatioPct = 3.0; }, true},
        {"pulsation past its API 618 limit fails", 7,
         [](analysis::AnalysisResult& r) { r.pulsationSeverity.pulsationRatioPct = 3.01; }, false},
        {"1-D pulsation factor 1.2 is no verdict", 7, [](analysis::AnalysisResult& r) { r.eulerResult.pulsationFactor = 1.2; },
         true},
        {"no reversal pass fails", 8, [](analysis::AnalysisResult& r) { r.rodLoad.api618Pass = false; }, false},
        {"health 70 passes", 9, [](analysis::AnalysisResult& r) { r.healthScore = {.velScore = 70.0}; }, true},
        {"health 69.9 fails", 9, [](analysis::AnalysisResult& r) { r.healthScore = {.velScore = 69.9}; }, false},
        {"valve ΔP at 3 % of the line pressure passes", 11,
         [](analysis::AnalysisResult& r) { r.valvePressureDrop.dpRatioDisPct = 3.0; }, true},
        {"valve ΔP past 3 % at discharge fails", 11,
         [](analysis::AnalysisResult& r) {
             // Only the discharge side goes over, 3.2 against 3; suction keeps its 1.0 and its
             // passing flag. One side is enough to fail the item.
             r.valvePressureDrop.dpRatioDisPct = 3.2;
             r.valvePressureDrop.api618PassDis = false;
         },
         false},
        {"NaN velocity fails", 0, [](analysis::AnalysisResult& r) { r.flowResult.api618VelSuc = kNaN; }, false},
        {"NaN margin fails", 6, [](analysis::AnalysisResult& r) { r.fourDOFResult.resonanceMarginPercent = kNaN; },
         false},
    };
    const model::CompressorParams p = checklistStage();
    const auto baseline = summaryChecklist(p, kNaturalGas, passingResult());
    // The baseline has to pass throughout: a case that expects a failure proves something only if
    // the item passed before its change.
    for (const SummaryCheck& c : baseline) EXPECT_TRUE(c.passes) << c.label.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh result for each case, so that no change carries over into the next.
        analysis::AnalysisResult r = passingResult();
        c.set(r);
        const auto checks = summaryChecklist(p, kNaturalGas, r);
        EXPECT_EQ(checks[c.item].passes, c.passes) << checks[c.item].label.toStdString();
        // The other items must keep their baseline verdict. It catches a check that reads a
        // neighbour's field, as flutter and resonance margin sit in the same fourDOFResult.
        for (std::size_t i = 0; i < checks.size(); ++i) {
            if (i != c.item) {
                EXPECT_EQ(checks[i].passes, baseline[i].passes) << "only item " << c.item << " moves";
            }
        }
    }
}

TEST(SummaryRows, FormatsUnitsAndConversions) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.boreDiameter = 0.3;
    p.customer = "50% Gas & Co %s";  // shown as it stands
    analysis::AnalysisResult r = passingResult();
    // The field carries the full width of the band: 15 / 2 gives the ±7.5% expected below.
    r.cvBand.uncertaintyPercent = -15.0;  // the half-width, whatever the sign the band carries
    r.odeResult.bounceCount = 2;
    r.eosSuc.Z = 0.9;
    r.eosSuc.kReal = 1.3;
    // Printed as 102, but graded from 101.6: hence "Good", where a total of 102.0 would already be
    // "Excellent".
    r.healthScore = {.velScore = 101.6};
    // Each end and side its own value, so that a row reading another end shows.
    p.pSucGauge = 2.5;
    p.pDisGauge = 7.25;
    r.eosDis.Z = 0.8;
    r.eosDis.kReal = 1.2;
    // The four losses add up to 11.0. Leaving one out would give 9.9, 8.8, 7.7 or 6.6, so a
    // missing end shows in the sum.
    r.flowResult.vlSucHE = 1.1;
    r.flowResult.vlDisHE = 2.2;
    r.flowResult.vlSucCE = 3.3;
    r.flowResult.vlDisCE = 4.4;
    // 1.25 + 2.5 gives the 3.75 expected below; either end alone would print another figure.
    r.flowResult.capHE = 1.25;
    r.flowResult.capCE = 2.5;

    const auto project = summaryProjectRows(p);
    EXPECT_EQ(project[0].value, QStringLiteral("50% Gas & Co %s"));
    const auto operating = summaryOperatingRows(p, r);
    EXPECT_EQ(operating[0].value, QStringLiteral("2.500 bar a"));
    EXPECT_EQ(operating[1].value, QStringLiteral("7.250 bar a"));
    EXPECT_EQ(operating[4].value, QStringLiteral("0.900000"));
    // The whole row is compared, with the quantity it is tagged with. The value is the suction
    // state's 1.3, not the 1.2 of discharge.
    EXPECT_EQ(operating[5], (ReportRowText{QStringLiteral("Cp/Cv real"), QStringLiteral("1.3000"),
                                           {{analysis::QuantityId::HeatCapacityRatio}}}));
    // The exponent the stage's isentrope follows, printed beside Cp/Cv with its value.
    EXPECT_EQ(operating[6].label, QStringLiteral("k_isen  (isentrope p_suc → p_dis)"));
    // The bore is held in metres: 0.3 prints as 300 mm.
    EXPECT_EQ(operating[7].value, QStringLiteral("300 mm"));
    const auto performance = summaryPerformanceRows(p, r);
    EXPECT_EQ(performance[0].value, QStringLiteral("11.00 kW")) << "the loss of all four valve ends";
    EXPECT_EQ(performance[1].value, QStringLiteral("3.75 Nm³/min")) << "both cylinder ends";
    EXPECT_EQ(performance[2].value, QStringLiteral("102/120 — Good"));
    EXPECT_EQ(performance[4].value, QStringLiteral("2 /rev"));
    EXPECT_EQ(performance[5].value, QStringLiteral("Pass"));
    EXPECT_EQ(performance[6].value, QStringLiteral("×1.0500"));
    EXPECT_EQ(performance[7].value, QStringLiteral("±7.5%"));
    r.rodLoad.api618Pass = false;
    {
        // The inner braces end the German scope before the Russian one starts. The verdict stays
        // the English word under a German interface.
        test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_EQ(summaryPerformanceRows(p, r)[5].value, QStringLiteral("Review"));
    }
    // In Russian the figures carry Russian units, the checklist's English labels theirs too.
    test::LanguageScope russian(l10n::AppLanguage::Ru);
    // Only the unit changes with the language; the number keeps its decimal point.
    EXPECT_EQ(summaryOperatingRows(p, r)[0].value, QStringLiteral("2.500 бар а"));
    EXPECT_EQ(summaryOperatingRows(p, r)[7].value, QStringLiteral("300 мм"));
    // No gas is given, as only labels are read here. The start and the end of the label are
    // compared, which leaves the limit between them open.
    const auto checks = summaryChecklist(p, {}, r);
    EXPECT_TRUE(checks[3].label.startsWith(QStringLiteral("ODE element velocity in flight ≤ "))) << checks[3].label.toStdString();
    EXPECT_TRUE(checks[3].label.endsWith(QStringLiteral(" м/с"))) << checks[3].label.toStdString();
    EXPECT_TRUE(checks[10].label.endsWith(QStringLiteral(" м/с"))) << checks[10].label.toStdString();
}

TEST(SummarySubScores, FourBarsColouredAsTheHealthCardColoursThem) {
    // The scores cover the colours in turn: 19 is green, 18 already orange, 25 lies outside the 20
    // points a bar can hold, and 0 is red.
    const std::array<SubScoreBar, 4> bars = summarySubScoreBars(model::HealthScore{
        .velScore = 19.0, .lossScore = 18.0, .bounceScore = 25.0, .flutterScore = 0.0, .impactScore = 3.0});
    EXPECT_EQ(bars[0].color, ReportColor::Green);
    EXPECT_EQ(bars[0].scoreText, QStringLiteral("19/20"));
    EXPECT_EQ(bars[1].color, ReportColor::Orange);
    // A score out of range is not clamped to 20/20: the bar turns gray and says why in place of a
    // number.
    EXPECT_EQ(bars[2].scoreText, QStringLiteral("not computed — a sub-score outside 0 … 20 points"));
    EXPECT_EQ(bars[2].color, ReportColor::Gray);
    // Zero is the lower end of the range and counts as a computed score, so it is red and not
    // gray.
    EXPECT_EQ(bars[3].color, ReportColor::Red);
    for (const SubScoreBar& bar : bars)
        EXPECT_NE(bar.quantities[0].id, analysis::QuantityId::HealthImpactScore) << "impact counts in the total only";
}

TEST(SummarySubScores, LabelsReadInTheInterfaceLanguage) {
    struct Case {
        l10n::AppLanguage language;
        // In the order of the bars: velocity, loss, bounces, flutter.
        std::array<const char*, 4> labels;
    };
    const Case cases[] = {
        {l10n::AppLanguage::En, {"Gas velocity", "Valve loss", "ODE bounces/rev", "Flutter risk"}},
        {l10n::AppLanguage::De, {"Gasgeschwindigkeit", "Ventilverlust", "ODE-Preller/Umd.", "Flatterrisiko"}},
        {l10n::AppLanguage::Ru,
         {"Скорость газа", "Потери в клапанах", "Удары ОДУ/об.", "Риск отскока/флаттера пластины/кольца"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(l10n::rawValue(c.language));
        // Set before the bars are built, so that their labels are formed in the language of the
        // case.
        test::LanguageScope scope(c.language);
        // A default score will do, as the labels do not depend on the points.
        const std::array<SubScoreBar, 4> bars = summarySubScoreBars(model::HealthScore{});
        for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].label, QString::fromUtf8(c.labels[i]));
    }
}

TEST(SummaryMaterialsSection, RowsFollowTheAdvice) {
    model::CompressorParams p;
    p.lubricated = true;
    p.liquidsPresent = true;
    p.corrosionSeverity = model::CorrosionSeverity::Mild;
    analysis::AnalysisResult r;
    EXPECT_FALSE(summaryMaterials(p, r).has_value()) << "no housing advice, no section";

    // The first two words come from the defaults of the parameters; the other three follow the
    // fields set above.
    EXPECT_EQ(serviceConditionsLine(p), QStringLiteral("Horizontal · Continuous · lubricated · corrosion Mild · liquids"));

    r.housingAdvice = analysis::MaterialSuitabilityEngine::HousingRecommendation{
        .housing = "Ductile iron", .seatFace = "Stellite", .spring = "17-7PH", .rationale = "Because."};
    // The order matters: the excluded materials are listed in it, and the changes further down
    // address Nylon as 1 and Steel as 3.
    for (const model::RingMaterial m : {model::RingMaterial::Peek, model::RingMaterial::Nylon,
                                        model::RingMaterial::PeekCF, model::RingMaterial::Steel}) {
        analysis::MaterialSuitabilityEngine::Result advice;
        advice.material = m;
        advice.isExcluded = true;
        r.materialAdvice.push_back(advice);
    }
    const std::optional<SummaryMaterials> allExcluded = summaryMaterials(p, r);
    ASSERT_TRUE(allExcluded.has_value());
    ASSERT_EQ(allExcluded->left.size(), 4U) << "no recommended element when every element is excluded";
    // The analysed element leads the column even when the advice excludes every material; it is
    // the stage's own ringMaterial and does not come from the advice.
    EXPECT_EQ(allExcluded->left.front(), (ReportRowText{QStringLiteral("Ring / plate element  (analysed)"),
                                                        QString::fromUtf8(model::rawValue(p.ringMaterial))}));
    // One row only, the excluded materials: without corrosive notes no row is made for them.
    ASSERT_EQ(allExcluded->right.size(), 1U);
    EXPECT_EQ(allExcluded->right[0].value, QStringLiteral("PEEK, Nylon/PA, PEEK-CF, Steel"));

    // Nylon and Steel are now both allowed. The recommended one is Nylon, which comes first in the
    // advice, and both leave the excluded list.
    r.materialAdvice[1].isExcluded = false;
    r.materialAdvice[3].isExcluded = false;
    p.corrosiveNotes = "H2S traces";
    const std::optional<SummaryMaterials> some = summaryMaterials(p, r);
    ASSERT_TRUE(some.has_value());
    ASSERT_GE(some->left.size(), 2U);
    EXPECT_EQ(some->left[1], (ReportRowText{QStringLiteral("Ring / plate element  (recommended)"), QStringLiteral("Nylon/PA")}));
    EXPECT_EQ(some->right[0].value, QStringLiteral("PEEK, PEEK-CF"));
    // The notes entered above add a second row under the excluded materials, with the text
    // unchanged.
    EXPECT_EQ(some->right[1].value, QStringLiteral("H2S traces"));
}

}  // namespace
}  // namespace hlm::app::report
