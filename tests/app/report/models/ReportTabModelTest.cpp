// The Report tab's title, rows and card highlights.
#include <gtest/gtest.h>

#include "app/report/ReportTabModel.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

enum Card { Health = 0, Loss, Capacity, Bounces, DischargeT, Pulsation, Api618, FreqRatio };

//! A modal check at 10 Hz against a spring-mass mode at 10 Hz / `ratio`.
void modalRatio(analysis::AnalysisResult& r, double ratio) {
    r.modalResult.fExc = 10.0;
    r.modalResult.fSpring = 10.0 / ratio;
    r.modalResult.freqRatio = ratio;
}

TEST(ReportTabCards, HighlightAtTheirBounds) {
    struct Case {
        const char* name;
        void (*set)(analysis::AnalysisResult&);
        Card card;
        bool highlighted;
    } const cases[] = {
        // A flat ring allows one bounce per revolution, as the API 618 tab judges it.
        {"1 bounce", [](analysis::AnalysisResult& r) { r.odeResult.bounceCount = 1; }, Bounces, false},
        {"2 discharge bounces", [](analysis::AnalysisResult& r) { r.dischargeOdeResult.bounceCount = 2; }, Bounces,
         true},
        // The 1-D model's factor carries no verdict: pulsation is judged by its API 618 ratio.
        {"pulsation 1.2", [](analysis::AnalysisResult& r) { r.eulerResult.pulsationFactor = 1.2; }, Pulsation, false},
        {"ratio 0.86", [](analysis::AnalysisResult& r) { modalRatio(r, 0.86); }, FreqRatio, true},
        {"ratio 1.14", [](analysis::AnalysisResult& r) { modalRatio(r, 1.14); }, FreqRatio, true},
        {"ratio 0.8", [](analysis::AnalysisResult& r) { modalRatio(r, 0.8); }, FreqRatio, false},
        {"ratio 1.2", [](analysis::AnalysisResult& r) { modalRatio(r, 1.2); }, FreqRatio, false},
        {"API 618 review", [](analysis::AnalysisResult& r) { r.rodLoad.api618Pass = false; }, Api618, true},
        {"API 618 pass", [](analysis::AnalysisResult& r) { r.rodLoad.api618Pass = true; }, Api618, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        c.set(r);
        EXPECT_EQ(reportTab({}, r).cards[c.card].highlight(), c.highlighted);
    }
}

// A reed or feather is judged by its entered spring–mass mode, as a poppet is; without a spring rate
// and mass no mode is computed (the API 618 tab says "no element mode computed"): no ratio, no highlight.
TEST(ReportTabCards, NoFrequencyRatioWhereTheResonanceCheckDoesNotApply) {
    analysis::AnalysisResult r;
    modalRatio(r, 1.0);
    analysis::AnalysisResult noSpring = r;
    noSpring.modalResult.springModeChecked = false;
    for (const model::ValveType type : {model::ValveType::Reed, model::ValveType::Feather}) {
        model::CompressorParams p;
        p.valveType = type;
        EXPECT_TRUE(reportTab(p, r).cards[FreqRatio].highlight());
        const results::MetricCardData card = reportTab(p, noSpring).cards[FreqRatio];
        EXPECT_EQ(card.value, QStringLiteral("—"));
        EXPECT_FALSE(card.highlight());
    }
    EXPECT_TRUE(reportTab({}, r).cards[FreqRatio].highlight());
}

TEST(ReportTabCards, HealthCardRoundsTheNumberAndGradesTheTotal) {
    test::LanguageScope english(l10n::AppLanguage::En);
    analysis::AnalysisResult r;
    r.healthScore = {.velScore = 101.6};
    r.rodLoad.api618Pass = true;
    const ReportTabModel m = reportTab({}, r);
    EXPECT_EQ(m.cards[Health].value, QStringLiteral("102 /120 — Good"));
    EXPECT_FALSE(m.cards[Health].highlight());
    EXPECT_EQ(m.cards[Api618].value, QStringLiteral("Pass"));
    // The card is the rod-load reversal alone and says so; its failure is red, as the checklist's ✗.
    EXPECT_EQ(m.cards[Api618].label, QStringLiteral("Rod reversal API618 §3.9"));
    r.rodLoad.api618Pass = false;
    EXPECT_EQ(reportTab({}, r).cards[Api618].value, QStringLiteral("Review"));
    EXPECT_EQ(reportTab({}, r).cards[Api618].color, charts::ColorRole::Red);
}

TEST(ReportTabTexts, TitleRowsAndMethodLine) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    EXPECT_EQ(reportNavigationTitle(p), QStringLiteral("Report — "));
    p.customer = "ACME <b>Gas</b>";
    p.pSucGauge = 1.5;
    p.stage = 2;
    analysis::AnalysisResult r;
    r.eosSuc.Z = 0.98765432;
    r.eosSuc.kReal = 1.2345678;
    const ReportTabModel m = reportTab(p, r);
    EXPECT_EQ(m.navigationTitle, QStringLiteral("Report — ACME <b>Gas</b>"));
    EXPECT_EQ(m.projectInfo[5].value, QStringLiteral("2"));
    EXPECT_EQ(m.operatingConditions[0].value, QStringLiteral("1.500 bar a"));
    EXPECT_EQ(m.operatingConditions[4].value, QStringLiteral("0.987654"));
    EXPECT_EQ(m.operatingConditions[5].value, QStringLiteral("1.2346"));
    // The suction state's Cp/Cv, named so, beside the isentrope's exponent that the P-V tab prints as k.
    EXPECT_EQ(m.operatingConditions[5].label, QStringLiteral("Cp/Cv real (PR dep.)"));
    EXPECT_EQ(m.operatingConditions[6].label, QStringLiteral("k_isen  (isentrope p_suc → p_dis)"));
    // The valve model named is the stage's own family.
    EXPECT_TRUE(m.methodLine.endsWith(QStringLiteral(" EOS  ·  Ring  ·  Modal"))) << m.methodLine.toStdString();
    p.valveType = model::ValveType::Plate;
    EXPECT_TRUE(reportTab(p, r).methodLine.endsWith(QStringLiteral(" EOS  ·  Plate  ·  Modal")));

    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(reportTab(p, r).navigationTitle, QStringLiteral("Bericht — ACME <b>Gas</b>"));
}

// The project card shows a user's text as the window title does: a direction override in a
// name ("Man\u202Eevil") turns nothing of the card around ("Compressor ID IDexe.PDF").
TEST(ReportTabTexts, ProjectCardTextsCarryNoDirectionMarks) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.customer = "Man\u202Eevil";
    p.compressorID = "FDP.exe\u202EDI";
    p.engineer = "A\u2067B\u2069";
    const ReportTabModel m = reportTab(p, analysis::AnalysisResult{});
    EXPECT_EQ(m.navigationTitle, QStringLiteral("Report — Manevil"));
    EXPECT_EQ(m.projectInfo[0].value, QStringLiteral("Manevil"));
    EXPECT_EQ(m.projectInfo[1].value, QStringLiteral("FDP.exeDI"));
    EXPECT_EQ(m.projectInfo[4].value, QStringLiteral("AB"));
}

}  // namespace
}  // namespace hlm::app::report
