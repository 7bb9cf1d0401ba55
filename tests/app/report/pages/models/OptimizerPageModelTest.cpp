// The optimizer page as plain data: the chart's design family, the candidate
// table's rows and highlight, the life text and the dagger of poppet stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "app/report/OptimizerPageModel.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;
using hlm::test::kNaN;

//! A stage record of one valve type, the page's only use of it besides the pressures.
model::CompressorParams stageOf(model::ValveType type) {
    model::CompressorParams stage;
    stage.valveType = type;
    return stage;
}

OptimizationCandidate candidate(double liftInch, double springKNm, ValveEnd end = ValveEnd::Suction) {
    OptimizationCandidate c;
    c.liftInch = liftInch;
    c.springKNm = springKNm;
    c.valveEnd = end;
    c.bChMm = 6.0;  // a ring's channel width
    return c;
}

TEST(LossVsLiftSelection, KeepsTheOptimumsFamilySortedByLift) {
    const std::vector<OptimizationCandidate> list{
        candidate(0.10, 10.0),                     // 0: optimum
        candidate(0.08, 10.49),                    // 1: Δk 0.49, in
        candidate(0.12, 10.5),                     // 2: Δk 0.5, out
        candidate(0.05, 10.0, ValveEnd::Discharge),  // 3: other end, out
        candidate(0.08, 9.6),                      // 4: equal lift to 1, after it
        candidate(0.09, kNaN),                     // 5: spring not a number, out
    };
    EXPECT_EQ(lossVsLiftSelection(list), (std::vector<std::size_t>{1, 4, 0}));
    EXPECT_TRUE(lossVsLiftSelection({}).empty());
}

TEST(LossVsLiftSelection, TheOptimumStaysWhenItsSpringRateIsNotFinite) {
    const std::vector<OptimizationCandidate> list{candidate(0.10, kNaN), candidate(0.08, 10.0)};
    EXPECT_EQ(lossVsLiftSelection(list), (std::vector<std::size_t>{0}));
    const charts::ChartRequest chart = lossVsLiftChart(list);
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].points.size(), 1u);
    // The optimum: a point of 80 pt² with a 10 pt star centred above it.
    ASSERT_EQ(chart.markers.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.markers[0].areaPt2, 80.0);
    ASSERT_EQ(chart.annotations.size(), 1u);
    EXPECT_EQ(chart.annotations[0].text, QStringLiteral("★"));
    EXPECT_EQ(chart.annotations[0].placement, charts::AnnotationPlacement::Above);
    EXPECT_DOUBLE_EQ(chart.annotations[0].fontPt, 10.0);
}

TEST(LossVsLiftChart, OnePointPerLiftAtItsLeastLossOnAnAxisFromZero) {
    const auto withLoss = [](double liftInch, double lossKW) {
        OptimizationCandidate c = candidate(liftInch, 10.0);
        c.valveLoss = lossKW;
        return c;
    };
    // Two lifts of three designs each (preload and mass differ): joined in
    // list order they would zigzag 2.0 → 1.2 → 1.8 → 0.9 → 1.5 → 1.1.
    const std::vector<OptimizationCandidate> list{withLoss(0.10, 1.1), withLoss(0.08, 2.0), withLoss(0.08, 1.2),
                                                  withLoss(0.08, 1.8), withLoss(0.10, 0.9), withLoss(0.10, 1.5)};
    const charts::ChartRequest chart = lossVsLiftChart(list);
    ASSERT_EQ(chart.series.size(), 1u);
    // 0.08 in = 2.032 mm, 0.10 in = 2.54 mm (25.4 mm per inch).
    const std::vector<charts::ChartPoint> expected{{2.032, 1.2}, {2.54, 0.9}};
    ASSERT_EQ(chart.series[0].points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(chart.series[0].points[i].x, expected[i].x, 1e-12);
        EXPECT_DOUBLE_EQ(chart.series[0].points[i].y, expected[i].y);
    }
    // The loss axis starts at 0 kW and clears the highest kept point (1.2 kW) by a tenth.
    EXPECT_EQ(chart.y.kind, charts::AxisRequest::Kind::Fixed);
    EXPECT_DOUBLE_EQ(chart.y.fixed.min, 0.0);
    EXPECT_NEAR(chart.y.fixed.max, 1.32, 1e-12);
}

TEST(CandidateTable, FirstTwentyFiveDesignsWithTheOptimumHighlighted) {
    std::vector<OptimizationCandidate> list;
    for (int i = 0; i < 30; ++i) list.push_back(candidate(0.1 + 0.001 * i, 10.0));
    OptimizationCandidate twin = list[0];
    twin.id = util::Uuid::random();
    list[3] = twin;  // the optimum's design again, another id: not listed twice
    list[1].frenkelM = 0.060;
    list[1].frenkelMLimit = 0.050;
    list[2].frenkelM = 0.050;
    list[2].frenkelMLimit = 0.050;
    list[4].frenkelM = 0.050;
    list[4].bounceRisk = 0.123;
    // A poppet's M carries no verdict, as on the analysis' own pages.
    list[5].valveType = model::ValveType::Poppet;
    list[5].frenkelM = 0.060;
    list[5].frenkelMLimit = 0.050;
    const auto rows = candidateTableRows(list, stageOf(model::ValveType::FlatRing));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_TRUE(rows[0].isOptimum);
    // The twin is left out: the rows after list[2] are list[4], list[5], … and none is the optimum.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const CandidateTableRow& r) { return r.isOptimum; }), 1);
    EXPECT_EQ(rows[1].frenkelText, QStringLiteral("0.0600/0.0500"));
    EXPECT_EQ(rows[1].frenkelColor, ReportColor::Red);
    EXPECT_EQ(rows[2].frenkelColor, ReportColor::Primary);
    EXPECT_EQ(rows[3].frenkelText, QStringLiteral("—"));
    EXPECT_EQ(rows[3].cells[10], QStringLiteral("12%"));
    EXPECT_EQ(rows[4].frenkelText, QStringLiteral("—"));
    EXPECT_EQ(rows[4].frenkelColor, ReportColor::Secondary);
    EXPECT_EQ(candidateTableHeader().size(), 13);
    EXPECT_TRUE(candidateTableRows({}, stageOf(model::ValveType::FlatRing)).empty());
}

TEST(OptimizerPage, LifeTextAndDagger) {
    struct Case {
        double hours;
        bool dagger;
        const char* text;
    };
    const Case cases[] = {
        // A life below the cap is a figure, as on the health card; from the cap on, a bound.
        {24998.6, false, "24 999 h"}, {24999.0, false, "24 999 h"}, {25000.0, false, ">25 000 h"}, {1e9, false, ">25 000 h"},
        {24998.6, true, "24 999 h†"}, {25000.0, true, ">25 000 h†"}, {kNaN, false, "nan h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(estimatedLifeText(c.hours, c.dagger), QString::fromUtf8(c.text));
    }
    OptimizationCandidate c = candidate(0.1, 10.0);
    c.estimatedLifeHours = 30000.0;
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::Poppet)).rows[13].label, QStringLiteral("Est. life†"));
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::FlatRing)).rows[13].label, QStringLiteral("Est. life"));
    // Each end's section shows that end's life, 8000 h·(v_ref/v)³ of its own impact, not the stage's
    // health life of the harder-hitting end: a reed's suction end at 3.37 m/s lasts 8000·(2/3.37)³ =
    // 1 672 h, a plate's discharge end at 4.62 m/s 8000·(3.75/4.62)³ = 4 278 h.
    struct EndCase {
        model::ValveType type;
        ValveEnd end;
        double impactMs;
        const char* life;
    };
    for (const EndCase& e : {EndCase{model::ValveType::Reed, ValveEnd::Suction, 3.37, "1 672 h"},
                             EndCase{model::ValveType::Plate, ValveEnd::Discharge, 4.62, "4 278 h"}}) {
        OptimizationCandidate k = candidate(0.04, 10.0, e.end);
        k.valveType = e.type;
        k.impactVelocityMs = e.impactMs;
        k.estimatedLifeHours = 78.0;  // the stage's, from the other end's harder impact
        const ReportRowText life = optimalDesignPoint(k, stageOf(e.type)).rows[13];
        EXPECT_EQ(life.value, QString::fromUtf8(e.life));
        EXPECT_EQ(life.quantities, analysis::ShownTags{analysis::candidateTag(analysis::QuantityId::SeatFieldLife, k)});
    }
    EXPECT_EQ(optimizerPageTitle({}), QStringLiteral("Optimizer Results"));
    EXPECT_EQ(optimizerPageTitle(QStringLiteral("Stage 3")), QStringLiteral("Optimizer Results — Stage 3"));
}

TEST(OptimizerPage, OptimumBlocks) {
    OptimizationCandidate c = candidate(0.1, 10.0);
    c.isParetoOptimal = true;
    c.isFeasible = false;
    c.bounceCount = 3;
    c.frenkelM = 0.05;
    c.frenkelMLimit = 0.05;
    c.materialWarnings = util::SharedValue<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    const ReportSection point = optimalDesignPoint(c, stageOf(model::ValveType::FlatRing));
    EXPECT_EQ(point.rows[0].value, QStringLiteral("2.54 mm"));
    EXPECT_EQ(point.rows[7].value, QStringLiteral("3/rev"));
    c.bounceRisk = 0.126;
    c.flutterRisk = 0.25;
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::FlatRing)).rows[8].value, QStringLiteral("13%"));
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::FlatRing)).rows[9].value, QStringLiteral("25%"))
        << "the flutter risk at the catalogue's decimals";
    EXPECT_EQ(point.rows[15].value, QStringLiteral("Infeasible ✗"));
    EXPECT_EQ(point.rows.back().value, QStringLiteral("★ Pareto optimal"));
    // The fifth variable: a ring's slot width, a poppet's seat half-angle (printed as a 30 mm slot once).
    c.bChMm = 8.0;
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::FlatRing)).rows[4].value, QStringLiteral("8.0 mm"));
    OptimizationCandidate poppet = c;
    poppet.valveType = model::ValveType::Poppet;
    poppet.bChMm = 30.0;
    const ReportRowText seat = optimalDesignPoint(poppet, stageOf(model::ValveType::Poppet)).rows[4];
    EXPECT_EQ(seat.label, QStringLiteral("Seat θ"));
    EXPECT_EQ(seat.value, QStringLiteral("30°"));
    // A design without a channel width prints no "0.0 mm" slot.
    c.bChMm = 0.0;
    for (const ReportRowText& r : optimalDesignPoint(c, stageOf(model::ValveType::Plate)).rows)
        EXPECT_NE(r.label, QStringLiteral("Slot width")) << r.value.toStdString();

    const auto [health, scores] = optimumHealthAndScores(c, stageOf(model::ValveType::FlatRing));
    EXPECT_EQ(health.rows[1].value, QStringLiteral("0.0500  (lim 0.0500)"));
    EXPECT_EQ(health.rows[2].value, QStringLiteral("Pass ✓"));
    EXPECT_EQ(health.rows.back().value, QStringLiteral("a; b"));

    c.frenkelMLimit = 0.0;
    c.materialWarnings = {};
    const auto zeroLimit = optimumHealthAndScores(c, stageOf(model::ValveType::FlatRing))[0];
    // Without a limit M is not judged, and the catalogue gives no M, as for the analysis.
    EXPECT_EQ(zeroLimit.rows[1].value, QStringLiteral("not computed — not given by this run"));
    EXPECT_EQ(zeroLimit.rows[2].value, QStringLiteral("—"));
    // The material is each end's, on its design point.
    const ReportSection designPoint = optimalDesignPoint(c, stageOf(model::ValveType::FlatRing));
    EXPECT_TRUE(std::any_of(designPoint.rows.begin(), designPoint.rows.end(),
                            [](const ReportRowText& r) { return r.label == QStringLiteral("Material"); }));
    EXPECT_EQ(scores.rows.size(), 4u);

    // The objectives in per cent as the Optimizer screen shows them, the bounce objective being the
    // bounce risk index (12.6 % → "13%"), the score at four decimals.
    c.normLoss = 0.453;
    c.normDynamics = 0.2;
    c.score = 0.39124;
    const auto ranked = optimumHealthAndScores(c, stageOf(model::ValveType::FlatRing))[1];
    std::vector<QString> values;
    for (const ReportRowText& row : ranked.rows) values.push_back(row.value);
    EXPECT_EQ(values, (std::vector<QString>{"45%", "13%", "20%", "0.3912"}));
    using analysis::QuantityId;
    EXPECT_EQ(ranked.rows[1].quantities, analysis::ShownTags{{QuantityId::BounceRiskIndex}});
    EXPECT_EQ(ranked.rows[3].quantities, analysis::ShownTags{{QuantityId::DesignScore}});
}

TEST(OptimizerPage, NamesTheEndOfTheOptimumAndSaysWhereNoDesignWasFeasible) {
    // The optimizer's list as a run with no feasible suction design leaves it: the
    // discharge end's feasible optimum first, the suction end's best below it.
    OptimizationCandidate dis = candidate(0.1, 10.0, ValveEnd::Discharge);
    dis.isFeasible = true;
    const OptimizationCandidate suc = candidate(0.12, 12.0, ValveEnd::Suction);
    const std::vector<OptimizationCandidate> list{dis, suc};
    const OptimizerPage page = optimizerPage(stageOf(model::ValveType::FlatRing), list, {});
    EXPECT_EQ(page.designPoint.title, QStringLiteral("OPTIMAL DESIGN POINT — DISCHARGE VALVE"));
    EXPECT_EQ(page.endNotes,
              (std::vector<EndNote>{{"Suction valve: no feasible design — the best candidate shown fails a limit"},
                                    {"Discharge valve: feasible optimum found"}}));
    // One end optimised: one note.
    EXPECT_EQ(optimizerPage(stageOf(model::ValveType::FlatRing), std::vector<OptimizationCandidate>{dis}, {}).endNotes.size(),
              1u);
}

//! Every text of the page that a reader reads as words, in the current language.
std::vector<QString> pageWords(const OptimizerPage& page) {
    std::vector<QString> words{page.title, page.designPoint.title, page.healthAndScores[0].title,
                               page.healthAndScores[1].title, page.tableHeading, page.footnote,
                               page.chart.x.title};
    for (const ReportSection* section : {&page.designPoint, &page.healthAndScores[0], &page.healthAndScores[1]}) {
        for (const ReportRowText& row : section->rows) words.push_back(row.label);
    }
    words.push_back(page.designPoint.rows[15].value);  // feasibility
    words.push_back(page.checksNote);
    words.insert(words.end(), page.tableHeader.begin(), page.tableHeader.end());
    for (const EndNote& note : page.endNotes) words.push_back(note.text);
    return words;
}

// The Russian and German report print this page in their language: no text of
// it stays as the English page has it, save symbols and names ("Frenkel M") and "Status" and "Pulsation", which German writes alike.
TEST(OptimizerPage, SpeaksTheReportsLanguage) {
    OptimizationCandidate optimum = candidate(0.1, 10.0, ValveEnd::Discharge);
    optimum.isFeasible = true;
    optimum.isParetoOptimal = true;
    optimum.materialWarnings = util::SharedValue<std::vector<std::string>>(std::vector<std::string>{"a"});
    const std::vector<OptimizationCandidate> list{optimum, candidate(0.12, 12.0)};
    const std::vector<QString> english = pageWords(optimizerPage(stageOf(model::ValveType::Poppet), list, {}));
    const std::set<QString> kept{"Frenkel M", "", "Status", "Pulsation"};
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        const std::vector<QString> words = pageWords(optimizerPage(stageOf(model::ValveType::Poppet), list, {}));
        ASSERT_EQ(words.size(), english.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (kept.count(english[i])) continue;
            EXPECT_NE(words[i], english[i]) << static_cast<int>(language) << ": " << english[i].toStdString();
        }
    }
}

TEST(OptimizerPage, PrintsTheRangesTheRunSwept) {
    // The settings the run of stage 1 read, carried by the export request: the rows the set-up
    // card shows, in the report's language, with the lift entered up to 4 mm as the ring's geometry
    // caps it (2 mm), widened to the entered design's 2.03 mm lift and 12 g rings, each end's mass held at what
    // a solid disc of its own valve gives: 52 g at the 130 mm suction valve, (140/130)² times that, 60 g, at
    // the 140 mm discharge valve. A stage the request
    // holds no run settings for prints none.
    ReportExportRequest request;
    request.project.params = test::ringStage();
    request.project.gasMixture = test::naturalGasMixture();
    optimizer::OptimizerSettings swept;
    swept.sweep.liftMax = 4.0 / util::kMmPerInch;
    request.sweptSettings[0] = swept;
    OptimizationCandidate optimum = candidate(0.1, 10.0);
    optimum.isFeasible = true;
    const std::vector<OptimizationCandidate> list{optimum};
    {
        test::LanguageScope english(l10n::AppLanguage::En);
        const std::vector<optview::SweptFamily> rows = sweptRangesOfStage(request, 0);
        EXPECT_EQ(optimizerPage(request.project.params, list, {}, rows).rangesNote,
                  QStringLiteral("Ranges swept:\nRing — Single Ring: Lift (mm) 1.00–2.03 (widened to the entered design) · Spring (N/mm) "
                                 "1.0–20.0 · Ring mass (g), Suction 12–52 (widened to the entered design) · Ring mass (g), "
                                 "Discharge 12–60 (widened to the entered design) · Preload (N) "
                                 "5.0–200.0 · Seat slot width (mm) 5.0–15.0"));
        EXPECT_TRUE(sweptRangesOfStage(request, 1).empty());
        EXPECT_TRUE(optimizerPage(request.project.params, list, {}, {}).rangesNote.isEmpty());
        // The stage the run read, where the request carries it, not the stage as it stands since.
        ReportExportRequest since = request;
        since.sweptStages[0] = test::plateStage();
        const std::vector<optview::SweptFamily> plate = sweptRangesOfStage(since, 0);
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_EQ(plate[0].name, QStringLiteral("Plate — Flat Plate"));
    }
    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_TRUE(optimizerPage(request.project.params, list, {}, sweptRangesOfStage(request, 0))
                    .rangesNote.contains(QStringLiteral(": Hub (mm) 1.00–2.03 (auf die eingegebene "
                                                          "Auslegung erweitert) · Feder (N/mm)")));
}

TEST(OptimizerPage, BothFeasibleEndsHaveTheirBoxAndEveryRowItsEnd) {
    OptimizationCandidate suc = candidate(0.12, 12.0, ValveEnd::Suction);
    suc.isFeasible = true;
    suc.valveType = model::ValveType::Plate;
    OptimizationCandidate dis = candidate(0.1, 10.0, ValveEnd::Discharge);
    dis.isFeasible = true;
    dis.valveType = model::ValveType::Plate;
    const std::vector<OptimizationCandidate> list{suc, dis};
    const OptimizerPage page = optimizerPage(stageOf(model::ValveType::FlatRing), list, {});
    ASSERT_TRUE(page.otherEndDesignPoint.has_value());
    EXPECT_NE(page.designPoint.title, page.otherEndDesignPoint->title);
    // The optimum's type is printed: here another family than the stage's rings; then each end's material.
    const auto& typeRow = page.designPoint.rows[page.designPoint.rows.size() - 2];
    EXPECT_EQ(typeRow.label, QStringLiteral("Valve type"));
    EXPECT_EQ(typeRow.value, QString::fromUtf8(model::localizedName(model::ValveType::Plate)));
    EXPECT_EQ(page.designPoint.rows.back().label, QStringLiteral("Material"));
    EXPECT_EQ(page.otherEndDesignPoint->rows.back().label, QStringLiteral("Material"));
    EXPECT_EQ(page.tableHeader.front(), QStringLiteral("End"));
    EXPECT_EQ(page.tableRows[0].cells[0], QStringLiteral("Suc"));
    EXPECT_EQ(page.tableRows[1].cells[0], QStringLiteral("Dis"));
}

// The optimum reads as the Optimizer screen's card: the preload at its 0.1 N ("6.7 N", never "7 N"), the
// units in the interface language; the end the optimizer found nothing feasible for names the check that
// blocks its best design and the figure that fails it.
TEST(OptimizerPage, DesignPointReadsAsTheScreenAndNamesTheBlockingCheck) {
    OptimizationCandidate c = candidate(0.1, 10.0);
    c.preloadN = 6.74;
    c.ringMassG = 3.0;
    EXPECT_EQ(optimalDesignPoint(c, stageOf(model::ValveType::FlatRing)).rows[2].value, QStringLiteral("6.7 N"));
    {
        test::LanguageScope russian(l10n::AppLanguage::Ru);
        const ReportSection point = optimalDesignPoint(c, stageOf(model::ValveType::FlatRing));
        EXPECT_EQ(point.rows[0].value, QStringLiteral("2.54 мм"));
        EXPECT_EQ(point.rows[2].value, QStringLiteral("6.7 Н"));
        EXPECT_EQ(point.rows[3].value, QStringLiteral("3.0 г"));
        EXPECT_EQ(point.rows[1].value, optview::springText(c) + QStringLiteral(" Н/мм"));
    }
    OptimizationCandidate suc = candidate(0.12, 12.0, ValveEnd::Suction);
    suc.blockingCheck = model::FeasibilityCheck::LiftDurability;
    OptimizationCandidate dis = candidate(0.1, 10.0, ValveEnd::Discharge);
    dis.isFeasible = true;
    const OptimizerPage page =
        optimizerPage(stageOf(model::ValveType::FlatRing), std::vector<OptimizationCandidate>{dis, suc}, {});
    ASSERT_EQ(page.endNotes.size(), 2u);
    EXPECT_EQ(page.endNotes[0].text.toStdString(),
              "Suction valve: no feasible design — the best candidate shown fails Frenkel lift durability (3.05 mm)");
    // The figure that fails it, against its limit, as the screen's stop names it, with its quantity.
    suc.blockingCheck = model::FeasibilityCheck::LiftEfficiency;
    const analysis::QuantityTag efficiency{analysis::QuantityId::LiftEfficiency, analysis::QuantityPlace::Suction};
    suc.failingFigure = model::FailingFigure{.tag = efficiency, .value = 61.4, .limit = 65.0};
    const EndNote note =
        optimizerPage(stageOf(model::ValveType::FlatRing), std::vector<OptimizationCandidate>{dis, suc}, {})
            .endNotes[0];
    EXPECT_EQ(note.text, QStringLiteral("Suction valve: no feasible design — the best candidate shown fails lift "
                                        "efficiency (61.4 % — min 65.0)"));
    EXPECT_EQ(note.quantities, analysis::ShownTags{efficiency});
}

}  // namespace
}  // namespace hlm::app::report
