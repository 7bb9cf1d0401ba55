// The Analysis screen's frame as data: health card, metric grid, tab titles,
// header pills, stage buttons and the number format of the result screens.
#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/AnalysisTabModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/ui/NumberFormat.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using charts::ColorRole;
using hlm::test::kNaN;
//! No chip's quantity judged: each chip takes its band's colour.
constexpr ChipVerdicts kUnjudged{};

using test::LanguageScope;

model::HealthScore scoresSummingTo(double total) {
    const double each = total / 6.0;
    return {each, each, each, each, each, each, 20000.0};
}

TEST(HealthCardModel, GradeAndColourBands) {
    struct Case {
        double total;
        const char* grade;
        ColorRole color;
    };
    // The colour turns where the grade turns to "Excellent" and at the checklist's pass points.
    const std::vector<Case> cases = {
        {120.0, "Excellent", ColorRole::Green}, {102.5, "Excellent", ColorRole::Green},
        {102.0, "Excellent", ColorRole::Green}, {84.0, "Good", ColorRole::Orange},
        {59.9, "At Risk", ColorRole::Red},
        // No number, no verdict: the total reads "not computed" in the quiet colour, with no grade.
        {kNaN, "", ColorRole::Secondary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        model::HealthScore h = scoresSummingTo(c.total);
        if (c.total == 102.0) h = {17, 17, 17, 17, 17, 17, 0};  // exactly 102.0 as the sum
        if (c.total == 84.0) h = {14, 14, 14, 14, 14, 14, 0};
        const HealthCardModel card = healthCard(h, false, kUnjudged);
        EXPECT_EQ(card.gradeText, QString::fromUtf8(c.grade));
        EXPECT_EQ(card.totalColor, c.color);
    }
    EXPECT_EQ(healthCard({20, 20, 20, 20, 20, 20, 0}, false, kUnjudged).totalText, "120");
}

// The card says the grade as the Report tab and the printed report say it: the grade is
// one fixed English word in every interface language.
TEST(HealthCardModel, GradeIsOneEnglishWordInEveryLanguage) {
    struct Case {
        l10n::AppLanguage language;
        const char* excellent;
        const char* atRisk;
    };
    const Case cases[] = {{l10n::AppLanguage::En, "Excellent", "At Risk"},
                          {l10n::AppLanguage::De, "Excellent", "At Risk"},
                          {l10n::AppLanguage::Ru, "Excellent", "At Risk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const test::LanguageScope scope(c.language);
        EXPECT_EQ(healthCard({20, 20, 20, 20, 20, 10, 0}, false, kUnjudged).gradeText, QString::fromUtf8(c.excellent));
        EXPECT_EQ(healthCard({5, 5, 5, 5, 5, 5, 0}, false, kUnjudged).gradeText, QString::fromUtf8(c.atRisk));
    }
}

TEST(HealthCardModel, SubScoreChips) {
    const HealthCardModel card = healthCard({0.0, 0.4, 18.0, 18.01, 20.0, kNaN, 0.0}, false, kUnjudged);
    // A score of 0 is a score: the red empty bar stands under it.
    EXPECT_EQ(card.chips[0], (ScoreChip{l10n::L10n::gasVelocity, "0", ColorRole::Red, false, 0.0, true,
                                        {{analysis::QuantityId::HealthVelocityScore}}}));
    EXPECT_EQ(card.chips[1].valueText, "0");
    EXPECT_EQ(card.chips[1].color, ColorRole::Orange);
    EXPECT_TRUE(card.chips[1].showsGauge);
    EXPECT_EQ(card.chips[2].color, ColorRole::Orange);
    EXPECT_EQ(card.chips[3].color, ColorRole::Green);
    EXPECT_EQ(card.chips[4].gaugeValue, 20.0);
    EXPECT_FALSE(card.chips[5].showsGauge);  // a score that is not a number has no gauge, nor any bar
    EXPECT_FALSE(card.chips[5].showsBar);
    EXPECT_EQ(card.chips[5].label, l10n::L10n::sealingScore);
}

// A choked ball poppet read "Bounce risk 20" (score 19.81, the best) in red with a full red bar: the
// colour was the bounce count's verdict (2 > 1). Where that verdict is worse than the score's band the chip
// shows the count it judges, red and with no bar; where it is not, the score in its band's colour.
TEST(HealthCardModel, AChipsColourAndBarFollowTheFigureItShows) {
    using analysis::QuantityId;
    const model::HealthScore health{20, 20, 19.81, 20, 20, 20, 25000};
    struct Case {
        const char* name;
        double bounces;
        analysis::Risk risk;
        QString text;
        ColorRole color;
        bool bar;
    };
    for (const Case& c : {Case{"two bounces, the count fails", 2.0, analysis::Risk::Fail, "2 /rev", ColorRole::Red, false},
                          Case{"no bounce, the count passes", 0.0, analysis::Risk::Pass, "20", ColorRole::Green, true}}) {
        SCOPED_TRACE(c.name);
        ChipVerdicts verdicts{};
        verdicts[2] = analysis::ShownQuantity{.tag = {QuantityId::BounceCount}, .value = c.bounces, .risk = c.risk};
        const ScoreChip chip = healthCard(health, true, verdicts).chips[2];
        EXPECT_EQ(chip.valueText, c.text) << chip.valueText.toStdString();
        EXPECT_EQ(chip.color, c.color);
        EXPECT_EQ(chip.showsBar, c.bar);
        EXPECT_EQ(chip.showsGauge, c.bar);
    }
}

TEST(HealthCardModel, LifeTextColourAndBar) {
    struct Case {
        double hours;
        bool poppet;
        const char* text;
        ColorRole color;
        double bar;
    };
    // The colour is the service life's one verdict, the seat field life's: green from the 8000 h
    // target, orange from 4000 h, red below; the gauge is full at 16000 h.
    const std::vector<Case> cases = {
        {30000, false, ">25 000 h", ColorRole::Green, 16000},   {24999, false, "~24 999 h", ColorRole::Green, 16000},
        {12340, false, "~12 340 h", ColorRole::Green, 12340},  {8000, true, "~8 000 h†", ColorRole::Green, 8000},
        {7999, false, "~7 999 h", ColorRole::Orange, 7999},    {4000, false, "~4 000 h", ColorRole::Orange, 4000},
        {3999, false, "~3 999 h", ColorRole::Red, 3999},       {999, false, "~999 h", ColorRole::Red, 999},
        {1000, false, "~1 000 h", ColorRole::Red, 1000},       {30000, true, ">25 000 h†", ColorRole::Green, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        model::HealthScore h;
        h.estimatedLifeHours = c.hours;
        const HealthCardModel card = healthCard(h, c.poppet, kUnjudged);
        EXPECT_EQ(card.lifeText, QString::fromUtf8(c.text));
        EXPECT_EQ(card.lifeColor, c.color);
        EXPECT_EQ(card.lifeBarValue, c.bar);
        EXPECT_EQ(card.lifeTitle, c.poppet ? QStringLiteral("Est. life†") : QStringLiteral("Est. life"));
        EXPECT_EQ(card.lifeToolTip.startsWith(QStringLiteral("†")), c.poppet);
    }
}

TEST(HealthCardModel, LifeToolTipSpeaksTheInterfaceLanguage) {
    // The tooltip states the formula's constants, 8 000 h at v_ref and the 25 000 h cap, in each language,
    // their thousands set apart as the card's life is written.
    model::HealthScore h;
    for (const auto& [language, formula] :
         {std::pair{l10n::AppLanguage::En, "Estimated life = impact-fatigue life L = 8 000 × (v_ref/v_impact)³"},
          std::pair{l10n::AppLanguage::De, "Geschätzte Lebensdauer = Schlagermüdungslebensdauer L = 8 000 × (v_ref/v_impact)³"},
          std::pair{l10n::AppLanguage::Ru, "Оценка ресурса = ресурс по ударной усталости L = 8 000 × (v_ref/v_impact)³"}}) {
        SCOPED_TRACE(l10n::rawValue(language));
        const LanguageScope scope(language);
        const QString ring = healthCard(h, false, kUnjudged).lifeToolTip;
        EXPECT_TRUE(ring.startsWith(QString::fromUtf8(formula))) << ring.toStdString();
        EXPECT_TRUE(ring.contains(QStringLiteral(" 25 000 "))) << ring.toStdString();
        const QString poppet = healthCard(h, true, kUnjudged).lifeToolTip;
        EXPECT_TRUE(poppet.startsWith(QStringLiteral("† ")));
        if (language != l10n::AppLanguage::En) {
            EXPECT_FALSE(ring.contains(QStringLiteral("worst impact"))) << ring.toStdString();
            EXPECT_FALSE(poppet.contains(QStringLiteral("calibration"))) << poppet.toStdString();
        }
    }
}

analysis::AnalysisResult gridResult() {
    analysis::AnalysisResult r;
    r.odeResult.bounceCount = 0;
    r.dischargeOdeResult.bounceCount = 2;
    r.ceDisOdeResult = physics::ODEResult{};
    r.ceDisOdeResult->bounceCount = 1;
    r.flowResult.powerHE = 150.0;
    r.flowResult.powerCE = 50.0;
    r.cvBand.uncertaintyPercent = 20.0;
    r.tDisCorrected = 373.15;
    return r;
}

//! A flat ring valve: one bounce per revolution allowed, flutter from the 4-DOF model.
const model::CompressorParams kFlat{};

TEST(MetricGridModel, BounceFlutterAndRodCards) {
    analysis::AnalysisResult r = gridResult();
    EXPECT_EQ(analysis::largestBounceCount(r), 2);
    auto grid = metricGrid(r, kFlat, 0.0);
    EXPECT_EQ(grid[2].cards[1], (MetricCardData{grid[2].cards[1].label, "2", "/rev", ColorRole::Red, {{analysis::QuantityId::BounceCount}}}));
    // A radiused ring takes up to three bounces per revolution.
    model::CompressorParams radiused;
    radiused.valveSubtype = model::ValveSubtype::RadiusedRing;
    EXPECT_FALSE(metricGrid(r, radiused, 0.0)[2].cards[1].highlight());
    EXPECT_EQ(grid[1].cards[3].value, "±10.0");
    EXPECT_EQ(grid[1].cards[3].unit, "%");
    r.cvBand.uncertaintyPercent = -16.0;  // the band's sign says which way the loss moved, not its width
    EXPECT_EQ(metricGrid(r, kFlat, 0.0)[1].cards[3].value, "±8.0");
    EXPECT_EQ(grid[0].cards[0].value, "100.0");
    EXPECT_EQ(grid[0].cards[3].label, "Cp/Cv real (PR dep.)");

    r.odeResult.bounceCount = r.dischargeOdeResult.bounceCount = 0;
    r.ceDisOdeResult.reset();
    EXPECT_FALSE(metricGrid(r, kFlat, 0.0)[2].cards[1].highlight());

    // The flutter card and the API 618 row flag the same index from 0.30 on.
    struct Flutter {
        double index;
        const char* text;
        bool highlight;
    };
    for (const Flutter& f : {Flutter{0.29, "29", false}, Flutter{0.30, "30", true}, Flutter{0.31, "31", true}}) {
        SCOPED_TRACE(f.index);
        r.fourDOFResult.flutterRiskIndex = f.index;
        const MetricCardData card = metricGrid(r, kFlat, 0.0)[2].cards[2];
        EXPECT_EQ(card.value, f.text);
        EXPECT_EQ(card.highlight(), f.highlight);
    }

    r.rodLoad.hasReversal = true;
    r.rodLoad.api618Pass = false;
    r.rodReversal.reversalDurationDeg = 40.0;
    r.rodReversal.reversalSeverityPct = 1.25;
    EXPECT_EQ(metricGrid(r, kFlat, 0.0)[2].cards[3],
              (MetricCardData{metricGrid(r, kFlat, 0.0)[2].cards[3].label, "Weak 1.25 % (< 3 %)", {}, ColorRole::Red,
                              {{analysis::QuantityId::ReversalSeverity}}}));
    r.rodLoad.api618Pass = true;
    EXPECT_EQ(metricGrid(r, kFlat, 0.0)[2].cards[3].value, "Yes");
    EXPECT_FALSE(metricGrid(r, kFlat, 0.0)[2].cards[3].highlight());
    r.rodLoad = {};
    EXPECT_EQ(metricGrid(r, kFlat, 0.0)[2].cards[3].value, "None");
    EXPECT_TRUE(metricGrid(r, kFlat, 0.0)[2].cards[3].highlight());
}

TEST(MetricGridModel, ThermodynamicAndValveCardsReadTheirOwnFields) {
    // Head-end values beside different crank-end ones: the cards show the head end
    // or the sum of all four valve groups.
    analysis::AnalysisResult r = gridResult();
    r.heatTransfer.deltaT_HE = 3.21;
    r.heatTransfer.deltaT_CE = 3.05;
    r.eosSuc.Z = 0.98765;
    r.eosSuc.kReal = 1.2845;
    r.eosDis.Z = 0.95;
    r.eosDis.kReal = 1.25;
    r.flowResult.vlSucHE = 1.0;
    r.flowResult.vlDisHE = 2.0;
    r.flowResult.vlSucCE = 3.0;
    r.flowResult.vlDisCE = 4.5;
    r.flowResult.capHE = 10.0;
    r.flowResult.capCE = 5.25;
    const auto grid = metricGrid(r, kFlat, 0.0);
    EXPECT_EQ(grid[0].cards[1].value, "3.210");
    EXPECT_EQ(grid[0].cards[2].value, "0.987650");
    EXPECT_EQ(grid[0].cards[3].value, "1.2845");
    EXPECT_EQ(grid[1].cards[0].value, "10.50");
    EXPECT_EQ(grid[1].cards[2].value, "15.25");
}

TEST(MetricGridModel, DriverPowerCard) {
    // The power at the catalogue's two decimals, as the Performance table prints it.
    const auto power = [](double kW) {
        return hlm::analysis::ShownQuantity{.tag = {hlm::analysis::QuantityId::ShaftPower}, .value = kW};
    };
    const hlm::analysis::ShownTags tag{{hlm::analysis::QuantityId::ShaftPower}};
    EXPECT_EQ(powerCard(power(200.0), 250.0),
              (MetricCardData{"Adiabatic power / driver  (flow model, gas at line p_suc)",
                              "200.00 kW  (80% of 250 kW driver)", {}, ColorRole::Primary, tag}));
    EXPECT_EQ(powerCard(power(260.0), 250.0).value, "260.00 kW  (104% of 250 kW driver)");
    EXPECT_EQ(powerCard(power(260.0), 250.0).color, ColorRole::Red);  // past the driver: a failure
    EXPECT_EQ(powerCard(power(260.0), 0.0), (MetricCardData{"Adiabatic power  (flow model, gas at line p_suc)", "260.00",
                                                            "kW", ColorRole::Primary, tag}));
    // The grid takes the sum of both ends.
    EXPECT_EQ(metricGrid(gridResult(), kFlat, 250.0)[2].cards[0].value, "200.00 kW  (80% of 250 kW driver)");
    // Both units are the interface language's.
    const LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_EQ(powerCard(power(200.0), 250.0).value, QString::fromUtf8("200.00 кВт  (80% от 250 кВт привода)"));
}

// The capacity and the power come from the flow model, not from the P-V cycle's drawn-in gas (its
// figures are lower on the demo): both cards say so, in each language.
TEST(MetricGridModel, CapacityAndPowerCardsNameTheirModel) {
    struct Case {
        l10n::AppLanguage language;
        const char* capacity;
        const char* power;
    };
    const Case cases[] = {
        {l10n::AppLanguage::En, "Capacity  (flow model, gas at line p_suc)",
         "Adiabatic power  (flow model, gas at line p_suc)"},
        {l10n::AppLanguage::De, "  (Strömungsmodell, Gas bei p_suc der Leitung)",
         "  (Strömungsmodell, Gas bei p_suc der Leitung)"},
        {l10n::AppLanguage::Ru, "  (модель потока, газ при p_suc линии)", "  (модель потока, газ при p_suc линии)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const LanguageScope language(c.language);
        const auto grid = metricGrid(gridResult(), kFlat, 0.0);
        EXPECT_TRUE(grid[1].cards[2].label.endsWith(QString::fromUtf8(c.capacity))) << grid[1].cards[2].label.toStdString();
        EXPECT_TRUE(grid[2].cards[0].label.endsWith(QString::fromUtf8(c.power))) << grid[2].cards[0].label.toStdString();
    }
}

TEST(AnalysisTabModel, IdentifiersOrderAndTitles) {
    EXPECT_EQ(kAllAnalysisTabs.front(), AnalysisTab::Performance);
    EXPECT_EQ(kAllAnalysisTabs.back(), AnalysisTab::Assessment);
    EXPECT_EQ(analysisTabFromRawValue("P-V"), AnalysisTab::PvDiagram);
    for (const char* wrong : {"performance", "PV", ""}) EXPECT_FALSE(analysisTabFromRawValue(wrong).has_value());
    for (AnalysisTab tab : kAllAnalysisTabs) EXPECT_EQ(analysisTabFromRawValue(rawValue(tab)), tab);

    const std::vector<const char*> english = {"Performance",  "P-V Diagram",    "Valve Dynamics", "Ring Bending",
                                              "Pulsation",    "Heat Transfer",  "Rod Load",       "Cv Sensitivity",
                                              "RUL (Remaining Useful Life)", "Valve Engineering", "API 618"};
    for (std::size_t i = 0; i < kAllAnalysisTabs.size(); ++i)
        EXPECT_EQ(title(kAllAnalysisTabs[i]), QString::fromUtf8(english[i]));
    EXPECT_EQ(tabBarTitle(AnalysisTab::FourDOF, model::ValveType::Poppet), "Poppet Dynamics");
    EXPECT_EQ(tabBarTitle(AnalysisTab::FourDOF, model::ValveType::MushroomDisc), "Poppet Dynamics");
    EXPECT_EQ(tabBarTitle(AnalysisTab::FourDOF, model::ValveType::Plate), "Ring Bending");

    // The five literal titles stay English in every language; the keyed ones follow it.
    const LanguageScope russian(l10n::AppLanguage::Ru);
    int translated = 0;
    for (std::size_t i = 0; i < kAllAnalysisTabs.size(); ++i)
        if (title(kAllAnalysisTabs[i]) != QString::fromUtf8(english[i])) ++translated;
    EXPECT_EQ(translated, 5);
    EXPECT_EQ(title(AnalysisTab::Assessment), "API 618");
}

TEST(AnalysisHeaderModel, TitleRunButtonAndStageButtons) {
    model::CompressorParams one;
    one.stage = 3;
    const std::vector<model::CompressorParams> single{one};
    EXPECT_EQ(screenTitle(single, 0, one), QStringLiteral("Analysis v6 — Stage 3"));
    EXPECT_TRUE(stageButtons(single, 0).empty());
    EXPECT_EQ(runButtonTitle(single.size()), "Run Analysis");

    std::vector<model::CompressorParams> three(3);
    three[1].pSucGauge = 15.0;
    three[1].pDisGauge = 42.0;
    EXPECT_EQ(screenTitle(three, 1, three[0]), QStringLiteral("Analysis v6 — Stage 2"));
    EXPECT_EQ(runButtonTitle(three.size()), "Run All Stages");
    const auto buttons = stageButtons(three, 1);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1], (StageButtonData{QStringLiteral("Stage 2  15→42 bar"), true}));
    EXPECT_FALSE(buttons[0].selected);
    {
        const LanguageScope russian(l10n::AppLanguage::Ru);
        EXPECT_EQ(stageButtons(three, 1)[1].label, QString::fromUtf8("Ступень 2  15→42 бар"));
    }

    // An index past the stages falls back to the first stage's record.
    three[0].boreDiameter = 0.3;
    EXPECT_EQ(selectedStageParams(three, 7, three[0]).boreDiameter, 0.3);
    EXPECT_EQ(selectedStageParams(three, 1, three[0]).pSucGauge, 15.0);

    // A result of another stage says whose it is; a one-stage project has no other stage.
    EXPECT_EQ(otherStageResultNote(0, 1, three.size()),
              "Shown: the result of Stage 1 — the selected stage has no result yet — run it");
    EXPECT_TRUE(otherStageResultNote(1, 1, three.size()).isEmpty());
    EXPECT_TRUE(otherStageResultNote(0, 1, single.size()).isEmpty());
}

TEST(AnalysisHeaderModel, PolytropicPillOnlyInsideItsRange) {
    analysis::AnalysisResult r;
    r.eosSuc.Z = 0.98765432;
    r.eosSuc.kReal = 1.296;  // Cp/Cv: the k the header names, not the isentrope's exponent
    r.thermodynamics.isentropicExponent = 1.28;
    r.eulerResult.pulsationFactor = 1.0456;
    model::CompressorParams p;
    struct Case {
        double n;
        bool pill;
    };
    for (const Case& c : {Case{1.0, false}, Case{3.0, false}, Case{0.0, false}, Case{1.3, true}}) {
        SCOPED_TRACE(c.n);
        p.polytropicN = c.n;
        const auto pills = headerPills(r, p);
        ASSERT_EQ(pills.size(), c.pill ? 6u : 5u);
        // The first pill names the run: the stage on its own suction, not the chain's hand-over.
        EXPECT_EQ(pills[0].label, ui::sprintf("Stage run · suction %.1f °C", p.tSucC));
        // Z and the factor at the catalogue's decimals, as the metric grid and the report show them.
        EXPECT_EQ(pills[2], (StatusPillData{"Z=0.987654", ColorRole::Teal, {{analysis::QuantityId::SuctionZ}}}));
        EXPECT_EQ(pills[3].label, "k=1.2960");
        EXPECT_EQ(pills.back(), (StatusPillData{QStringLiteral("Puls×1.0456"), ColorRole::Orange,
                                                {{analysis::QuantityId::PulsationFactor}}}));
        if (c.pill) {
            EXPECT_EQ(pills[4], (StatusPillData{"n=1.300 (poly)", ColorRole::Purple}));
        }
    }
}

// The run caption comes from the string table in every language, and its number keeps the point.
TEST(StageRunCaption, IsTranslatedAndKeepsThePointDecimal) {
    model::CompressorParams p;
    p.tSucC = 120.44;
    const struct {
        l10n::AppLanguage language;
        const char* caption;
    } cases[] = {{l10n::AppLanguage::En, "Stage run · suction 120.4 °C"},
                 {l10n::AppLanguage::De, "Stufenlauf · Ansaugung 120.4 °C"},
                 {l10n::AppLanguage::Ru, "Расчёт ступени · всасывание 120.4 °C"}};
    for (const auto& c : cases) {
        const test::LanguageScope scope(c.language);
        EXPECT_EQ(stageRunCaption(p), QString::fromUtf8(c.caption));
    }
}

TEST(FormatFixed, RoundingSignsAndNoLocale) {
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {2, kNaN, "—"},
        {1, std::numeric_limits<double>::infinity(), "—"},
        {0, -std::numeric_limits<double>::infinity(), "—"},
        {2, 3.14159, "3.14"},
        {3, 0.5, "0.500"},
        {1, -0.04, "-0.0"},
        {2, 1.005, "1.00"},  // the double nearest 1.005 lies below it
        {1, 1234567.25, "1234567.2"},
    };
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::formatFixed(c.decimals, c.value), QString::fromUtf8(c.text));
    }
    QLocale::setDefault(previous);
    EXPECT_EQ(ui::formatFixed(1, 93.42, QStringLiteral("%")), "93.4 %");
    EXPECT_EQ(ui::formatFixed(1, kNaN, QStringLiteral("%")), "—");
}

}  // namespace
}  // namespace hlm::app::results
