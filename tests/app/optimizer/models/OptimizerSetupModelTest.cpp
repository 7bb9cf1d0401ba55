// The optimizer set-up card as plain values: recommended ranges, entry rules,
// grid readout, steppers, sweep estimate, run titles and the range check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "app/optimizer/OptimizerSetupModel.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignOptimizer.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "core/l10n/Language.h"
#include "core/util/Units.h"
#include "support/DemoProject.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::optview {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SpringRateBand, BandsByPressureRiseWithStrictEdges) {
    struct Case {
        double dp;
        RecommendedRange expected;
    };
    const Case cases[] = {{4.99, {1, 10}}, {5.0, {5, 30}},     {19.99, {5, 30}}, {20.0, {15, 80}}, {25.0, {15, 80}},
                          {60.0, {40, 150}}, {130.0, {80, 250}}, {-3.0, {1, 10}}, {kNaN, {80, 250}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dp);
        EXPECT_EQ(optimizer::springRateBand(c.dp), c.expected);
    }
    model::CompressorParams stage;
    stage.pSucGauge = 10.0;
    stage.pDisGauge = 35.0;
    const ShownFigure shown = springRecommendation(stage);
    EXPECT_EQ(shown.text, "ΔP rule: 15–80 N/mm");
    EXPECT_EQ(shown.quantities, (analysis::ShownTags{{analysis::QuantityId::SpringRateBandLow},
                                                     {analysis::QuantityId::SpringRateBandHigh}}));
}

TEST(InertiaPreloadBand, BoeswirthBandFromTheMeanMassOfTheRange) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage;
    stage.stroke = 0.1;
    stage.rpm = 600.0;
    // Hand: a = 0.05 · (20π)² = 197.39 m/s², m = 0.515 kg, F = 101.66 N → 51 … 407 N.
    const optimizer::SweepSettings initial;
    EXPECT_EQ(optimizer::inertiaPreloadBand(stage, initial.massMin, initial.massMax), (RecommendedRange{51, 407}));
    const ShownFigure shown = boeswirthRecommendation(stage, initial);
    EXPECT_EQ(shown.text, "Böswirth, mean mass of the range: 51–407 N");
    EXPECT_EQ(shown.quantities, (analysis::ShownTags{{analysis::QuantityId::InertiaPreloadLow},
                                                     {analysis::QuantityId::InertiaPreloadHigh}}));
    // The line follows the range the engineer sets: 2 to 18 g, m = 0.010 kg, F = 1.97 N → 1 … 8 N.
    optimizer::SweepSettings light = initial;
    light.massMin = 2.0;
    light.massMax = 18.0;
    EXPECT_EQ(boeswirthRecommendation(stage, light).text, "Böswirth, mean mass of the range: 1–8 N");
    {
        // The unit as every other Russian row writes it.
        const test::LanguageScope russian(l10n::AppLanguage::Ru);
        EXPECT_TRUE(boeswirthRecommendation(stage, light).text.endsWith(QStringLiteral("1–8 Н")));
        EXPECT_TRUE(springRecommendation(stage).text.endsWith(QStringLiteral(" Н/мм")));
    }

    for (double rpm : {0.0, kNaN}) {
        stage.rpm = rpm;
        EXPECT_EQ(optimizer::inertiaPreloadBand(stage, 30.0, 1000.0), (RecommendedRange{1, 4})) << rpm;
    }
}

TEST(FrenkelPreloadWindow, TextsAndTheRangeUseWrites) {
    const auto both = frenkelPreloadWindow(120.4, 289.0, 98.5, 236.4);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->text, "Frenkel, all valves of an end: suc 120.4–289.0 N  ·  dis 98.5–236.4 N");
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    EXPECT_EQ(both->quantities, (analysis::ShownTags{{QuantityId::FrenkelSpringForceLight, QuantityPlace::Suction},
                                                     {QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Suction},
                                                     {QuantityId::FrenkelSpringForceLight, QuantityPlace::Discharge},
                                                     {QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Discharge}}));
    // 0.8 × 98.5 = 78.8 → 79; 1.2 × 289.0 = 346.8 → 347.
    EXPECT_EQ(frenkelPreloadRange(*both), (RecommendedRange{79, 347}));

    const auto dischargeOnly = frenkelPreloadWindow(0.0, 0.0, 98.5, 236.4);
    ASSERT_TRUE(dischargeOnly);
    EXPECT_EQ(dischargeOnly->text, "Frenkel, all valves of an end: 98.5–236.4 N");
    EXPECT_EQ(dischargeOnly->quantities.front().place, QuantityPlace::Discharge);
    EXPECT_EQ(frenkelPreloadWindow(2.5, 10.0, 0.0, 0.0)->text, "Frenkel, all valves of an end: 2.5–10.0 N");
    EXPECT_FALSE(frenkelPreloadWindow(0.0, 50.0, -1.0, 60.0));
    // Absurd values must not stop the program.
    EXPECT_EQ(frenkelPreloadWindow(kInf, kInf, 0.0, 0.0)->text, "Frenkel, all valves of an end: —–— N");
    // Each end's word and the unit in the screen's language.
    const test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_TRUE(frenkelPreloadWindow(120.4, 289.0, 98.5, 236.4)->text.endsWith(
        QStringLiteral("Saug 120.4–289.0 N  ·  Druck 98.5–236.4 N")));
}

// The window is the catalogue's Frenkel spring forces of the analysed stage. Once it read the flow's raw forces:
// demo stage 1 at 60 N, whose valves stay shut, showed a window worked from the flow section at the discharge
// state its analysis withholds.
TEST(FrenkelPreloadWindow, OnlyFromAnAnalysisOfTheOptimizersStageAsTheCatalogueShowsIt) {
    model::HLMProject demo = test::shippedDemoProject();
    const analysis::AnalysisResult open = analysis::AnalysisEngine::runPipeline(demo, [](std::string_view) {});
    const auto force = [&](analysis::QuantityId id, analysis::QuantityPlace end) {
        return *analysis::shownQuantity({id, end}, open, demo.params).value;
    };
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    EXPECT_EQ(optimizerStageFrenkelWindow(&open, demo.params, 2, 2),
              frenkelPreloadWindow(force(QuantityId::FrenkelSpringForceLight, QuantityPlace::Suction),
                                   force(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Suction),
                                   force(QuantityId::FrenkelSpringForceLight, QuantityPlace::Discharge),
                                   force(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Discharge)));
    EXPECT_FALSE(optimizerStageFrenkelWindow(&open, demo.params, 4, 2)) << "the last analysed stage is another one";
    EXPECT_FALSE(optimizerStageFrenkelWindow(nullptr, demo.params, 2, 2));
    demo.params.springPreload = 60.0;
    const analysis::AnalysisResult shut = analysis::AnalysisEngine::runPipeline(demo, [](std::string_view) {});
    ASSERT_FALSE(analysis::valvesOpenAt(shut, demo.params, QuantityPlace::Stage));
    ASSERT_TRUE(shut.flowResult.frenkelSpringFSucLo > 0.0);
    EXPECT_FALSE(optimizerStageFrenkelWindow(&shut, demo.params, 2, 2));
}

TEST(RangeRows, PreloadEntryRulesAndMassLabel) {
    EXPECT_EQ(preloadMinEntry(0.5), 1.0);
    EXPECT_EQ(preloadMinEntry(12.0), 12.0);
    EXPECT_EQ(preloadMaxEntry(3.0, 5.0), 5.0);
    EXPECT_EQ(preloadMaxEntry(30.0, 5.0), 30.0);
    EXPECT_EQ(massRowLabel(model::ValveType::Plate), "Plate mass (g)");
    EXPECT_EQ(massRowLabel(model::ValveType::FlatRing), "Ring mass (g)");
}

TEST(RangeRows, AStripOrPoppetStageShowsTheRangesItsSweepReads) {
    // The store's ranges (spring 1–20 N/mm, mass 30–1000 g) are not what a reed sweeps: its rows
    // show the strip, 0.6 … 1.6 t0 (within 0.1 … 0.6 mm) and 0.75 … 1.35 L0 around the strip written
    // (25 × 0.25 mm where none is), widened to the strip the rate and mass entered make.
    test::LanguageScope english(l10n::AppLanguage::En);
    const optimizer::OptimizerSettings setup;
    model::HLMProject project;
    project.gasMixture = test::naturalGasMixture();
    model::CompressorParams ownStrip = test::reedStage();  // 25 × 12 × 0.25 mm, nothing entered over it
    ownStrip.springK = 0.0;
    ownStrip.ringMass = 0.0;
    model::CompressorParams noStrip = test::reedStage();  // 900 N/m and 3 g entered, no strip:
    noStrip.reedLengthM = noStrip.reedWidthM = noStrip.reedThicknessM = 0.0;  // 1.244 × 108.6 mm
    noStrip.nStrips = 1;
    noStrip.springK = 900.0;
    noStrip.ringMass = 0.003;
    struct Case {
        const char* name;
        model::CompressorParams stage;
        std::array<SweptRangeRow, 2> rows;
    } const cases[] = {
        {"strip entered", ownStrip,
         {SweptRangeRow{"Strip thickness a (mm)", "0.15", "0.40"}, SweptRangeRow{"Strip length L (mm)", "18.8", "33.8"}}},
        {"the fixture's 25 × 0.25 mm strip under 800 N/m and 2 g: 0.627 × 71.8 mm", test::reedStage(),
         {SweptRangeRow{"Strip thickness a (mm)", "0.15", "0.63"}, SweptRangeRow{"Strip length L (mm)", "18.8", "71.8"}}},
        {"rate and mass entered", noStrip,
         {SweptRangeRow{"Strip thickness a (mm)", "0.15", "1.24"}, SweptRangeRow{"Strip length L (mm)", "18.8", "108.6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto swept = sweptRangeRows(setup, project, c.stage);
        ASSERT_TRUE(swept);
        EXPECT_EQ(swept->rows, c.rows);
        EXPECT_FALSE(swept->readsPreload);
    }
    // A poppet sweeps around its own element, not the store's ring ranges: the conical subtype's
    // 12–280 N/mm for a 0.9 N/mm spring (below 10 N/mm none is centred on), shown widened to that
    // spring, and 0.5 … 2.5 × its 3 g; the store's preloads, and no slot.
    const auto poppet = sweptRangeRows(setup, project, test::poppetStage());
    ASSERT_TRUE(poppet);
    EXPECT_EQ(poppet->rows[0], (SweptRangeRow{"Spring (N/mm)", "0.9", "280.0", true}));
    EXPECT_EQ(poppet->rows[1], (SweptRangeRow{"Poppet mass (g)", "1.5", "7.5"}));
    EXPECT_TRUE(poppet->readsPreload);
    EXPECT_FALSE(sweptRangeRows(setup, project, test::ringStage()));
    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(sweptRangeRows(setup, project, ownStrip)->rows[1].label, "Streifenlänge L (mm)");
}

//! "label min–max" of each row, "+" after one widened to the entered design, readable in a failure.
std::vector<std::string> rowTexts(const std::vector<SweptRangeRow>& rows) {
    std::vector<std::string> out;
    for (const SweptRangeRow& r : rows)
        out.push_back((r.label + " " + r.min + "–" + r.max + (r.holdsEnteredDesign ? "+" : "")).toStdString());
    return out;
}

TEST(RangeRows, TheRangesARunSweepsAreTheRowsTheCardShows) {
    // The bounds the run's own sweep reads (here from a lift range entered up to 4 mm, which each
    // fixture's geometry caps at 2 mm), in the card's unit: a ring's lift and its slot; a poppet's lift from 0.30 mm, its own
    // spring and mass rows and no slot; a plate's mass window and no slot; a strip's rows and
    // neither preload nor slot. Each widened (+) to the entered design where it lies outside: the
    // ring's 2.03 mm suction lift and 12 g, the poppet's 3.05 mm and 0.9 N/mm, the plate's lifts of
    // 2.54 mm (suction) and 0.89 mm (discharge).
    test::LanguageScope english(l10n::AppLanguage::En);
    optimizer::OptimizerSettings setup;
    setup.sweep.liftMax = 4.0 / util::kMmPerInch;
    model::HLMProject project;
    project.gasMixture = test::naturalGasMixture();
    using Texts = std::vector<std::string>;
    EXPECT_EQ(rowTexts(searchRangeRows(setup, project, test::ringStage())),
              (Texts{"Lift (mm) 1.00–2.03+", "Spring (N/mm) 1.0–20.0", "Ring mass (g) 12–52+",
                     "Preload (N) 5.0–200.0", "Seat slot width (mm) 5.0–15.0"}));
    EXPECT_EQ(rowTexts(searchRangeRows(setup, project, test::poppetStage())),
              (Texts{"Lift (mm) 0.30–3.05+", "Spring (N/mm) 0.9–280.0+", "Poppet mass (g) 1.5–7.5",
                     "Preload (N) 5.0–200.0"}));
    // A plate sweeps 0.6 … 1.4 × its own 50 g (near the 49 g its geometry gives), not the store's 30–1000 g.
    EXPECT_EQ(rowTexts(searchRangeRows(setup, project, test::plateStage())),
              (Texts{"Lift (mm) 0.89–2.54+", "Spring (N/mm) 1.0–20.0", "Plate mass (g) 30–70", "Preload (N) 5.0–200.0"}));
    // Beside the mass fields, what the own sweep reads of them where that is not the fields as they
    // stand: the plate's window, the rings' range widened to their 12 g and held at the 51.8 g of a solid
    // 3 mm PEEK disc of their 130 mm valve (π/4 × 0.13² × 0.003 × 1300 kg/m³); a poppet shows its own rows.
    EXPECT_EQ(massFieldsSweptText(setup, project, test::plateStage()), "Ranges swept: 30–70 g");
    EXPECT_EQ(massFieldsSweptText(setup, project, test::ringStage()), "Ranges swept: 12–52 g");
    EXPECT_EQ(massFieldsSweptText(setup, project, test::poppetStage()), std::nullopt);
    optimizer::OptimizerSettings light = setup;
    light.sweep.massMin = 10.0;
    light.sweep.massMax = 50.0;
    EXPECT_EQ(massFieldsSweptText(light, project, test::ringStage()), std::nullopt);
    model::CompressorParams strip = test::reedStage();
    strip.springK = 0.0;
    strip.ringMass = 0.0;
    const std::vector<SweptRangeRow> reed = searchRangeRows(setup, project, strip);
    ASSERT_EQ(reed.size(), 3u);
    EXPECT_EQ(reed[1].label, "Strip thickness a (mm)");
    EXPECT_EQ(reed[2].label, "Strip length L (mm)");
    // One formatting: a 1.5 g bound keeps its tenth wherever it is shown.
    EXPECT_EQ(sweptRangesNote(sweptFamilies(setup, project, test::poppetStage())),
              "Ranges swept:\nPoppet — Conical Poppet: Lift (mm) 0.30–3.05 (widened to the entered design) · Spring (N/mm) "
              "0.9–280.0 (widened to the entered design) · Poppet mass (g) 1.5–7.5 · Preload (N) 5.0–200.0");
}

//! The optimizer's run of `stage`, a stage of `project`, with `setup`, as the program builds its request.
optimizer::OptimizerRunResult runOf(model::HLMProject project, const model::CompressorParams& stage,
                                    const optimizer::OptimizerSettings& setup) {
    project.params = stage;
    return optimizer::DesignOptimizer::optimizeAcrossValveTypes(
        OptimizerRequests::build(setup, std::move(project), false, std::nullopt));
}

TEST(SweptFamilies, TheCardListsEveryDesignTheRunSweepsAndNoneItLeavesOut) {
    // Demo stage 1: a multi-ring valve at ΔP 1.78 bar. Its run sweeps no ring design (the channel
    // width needs 5 bar) but a plate and a poppet alternative, each over its own ranges: the plate
    // a window around the mass its geometry gives within the store's 30–1000 g, the conical poppet
    // its table's 12–280 N/mm and 40–200 g from a lift of 0.30 mm, the mass held at the 175.4 g of the PEEK
    // ball that seats in its 45 mm bore (1300 kg/m³ × π/6 × (√2 × 0.045)³). Every design the run scores lies
    // inside its family's rows, read at the rows' decimals.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::HLMProject demo = test::shippedDemoProject();
    const optimizer::OptimizerSettings setup;
    const model::CompressorParams stage = paramsForStage(demo, 0);
    const std::vector<SweptFamily> families = sweptFamilies(setup, demo, stage);
    ASSERT_EQ(families.size(), 3u);
    EXPECT_EQ(families[0].name, "Ring — Multi-Ring RD (Concentric RD)");
    EXPECT_TRUE(families[0].rows.empty());
    EXPECT_EQ(families[0].notSwept, "Ring valves excluded at ΔP = 1.78 bar (< 5 bar)");
    EXPECT_EQ(families[1].notSwept, "");
    EXPECT_EQ(sweptRangesNote(families),
              "Ranges swept:\n"
              "Ring — Multi-Ring RD (Concentric RD): not swept — Ring valves excluded at ΔP = 1.78 bar (< 5 bar)\n"
              "Plate — Flat Plate: Lift (mm) 1.00–6.00 · Spring (N/mm) 1.0–20.0 · Plate mass (g) 30–56 · "
              "Preload (N) 5.0–200.0\n"
              "Poppet — Conical Poppet: Lift (mm) 0.30–6.00 · Spring (N/mm) 12.0–280.0 · Poppet mass (g) 40–175 · "
              "Preload (N) 5.0–200.0");

    const optimizer::OptimizerRunResult run = runOf(demo, stage, setup);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_FALSE(run.candidates.empty());
    // Bounds of a row widened by half a unit of its last shown decimal.
    const auto inside = [](double value, const SweptRangeRow& row) {
        const qsizetype point = row.min.indexOf(QLatin1Char('.'));
        const double half = 0.5 * std::pow(10.0, -(point < 0 ? 0 : row.min.size() - point - 1));
        return value >= row.min.toDouble() - half && value <= row.max.toDouble() + half;
    };
    for (const model::OptimizationCandidate& c : run.candidates) {
        const QString name = valveDesignText(c.valveType, c.valveSubtype);
        const auto family = std::find_if(families.begin(), families.end(),
                                         [&](const SweptFamily& f) { return f.name == name; });
        ASSERT_NE(family, families.end()) << name.toStdString();
        ASSERT_EQ(family->rows.size(), 4u) << name.toStdString();
        EXPECT_PRED2(inside, c.liftInch * util::kMmPerInch, family->rows[0]);
        EXPECT_PRED2(inside, c.springKNm, family->rows[1]);
        EXPECT_PRED2(inside, c.ringMassG, family->rows[2]);
        EXPECT_PRED2(inside, c.preloadN, family->rows[3]);
    }
}

TEST(SweptFamilies, EachEndShowsTheMassesItsOwnValveLetsItSweep) {
    // Demo stage 1 with a 60 mm discharge valve beside its 150 mm suction valve: each end's sweep caps the
    // plate's mass by what its own valve holds, a 4 mm PEEK disc of its diameter, 1300 × π/4 × 0.15² × 0.004
    // = 91.892 g at the suction (above the plate's 30–56 g window) and 1300 × π/4 × 0.06² × 0.004 = 14.703 g at
    // the discharge. The line shows the masses each end sweeps; every discharge plate the run judges lies in
    // its own row. Where both valves are alike, one row stands for both.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::HLMProject demo = test::shippedDemoProject();
    const optimizer::OptimizerSettings setup;
    const std::vector<SweptFamily> alike = sweptFamilies(setup, demo, paramsForStage(demo, 0));
    ASSERT_EQ(alike.size(), 3u);
    EXPECT_EQ(alike[1].rows.size(), 4u);
    demo.stage(0)->dischargeValveOD = 0.06;
    const model::CompressorParams stage = paramsForStage(demo, 0);
    const std::vector<SweptFamily> families = sweptFamilies(setup, demo, stage);
    ASSERT_EQ(families.size(), 3u);
    ASSERT_EQ(families[1].name, "Plate — Flat Plate");
    EXPECT_EQ(sweptRangesNote(std::span(families).subspan(1, 1)),
              "Ranges swept:\n"
              "Plate — Flat Plate: Lift (mm) 1.00–6.00 · Spring (N/mm) 1.0–20.0 · Plate mass (g), Suction 30–56 · "
              "Plate mass (g), Discharge 15–15 · Preload (N) 5.0–200.0");
    const optimizer::OptimizerRunResult run = runOf(demo, stage, setup);
    ASSERT_TRUE(run.error.empty()) << run.error;
    std::int64_t plates = 0;
    for (const model::OptimizationCandidate& c : run.candidates) {
        if (c.valveType != model::ValveType::Plate || c.valveEnd != model::ValveEnd::Discharge) continue;
        ++plates;
        EXPECT_NEAR(c.ringMassG, 14.703, 1e-3);
    }
    EXPECT_GT(plates, 0);
}

TEST(SweptFamilies, TheSelectedDesignsAndTheSeatAngleSobolDrawsAreListed) {
    // A ring stage above 5 bar with the plate and poppet chips: its own rings first (with the slot
    // width), then the selected types in stored order. Sobol draws a 45° poppet's seat angle over
    // 30–60°, which its row shows; the grid keeps the stage's angle and shows none.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::HLMProject project;
    project.gasMixture = test::naturalGasMixture();
    optimizer::OptimizerSettings setup;
    setup.valveTypes = {model::ValveType::Plate, model::ValveType::Poppet};
    std::vector<QString> names;
    for (const SweptFamily& f : sweptFamilies(setup, project, test::ringStage())) {
        names.push_back(f.name);
        EXPECT_TRUE(f.notSwept.isEmpty());
    }
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(names[0].startsWith("Ring"));
    EXPECT_EQ(names[1], "Plate — Flat Plate");
    EXPECT_EQ(names[2], "Poppet — Spherical Ball Poppet");
    EXPECT_EQ(sweptFamilies(setup, project, test::ringStage())[0].rows.back().label, "Seat slot width (mm)");
    const auto lastRow = [&](model::OptimizerSearchStrategy strategy) {
        optimizer::OptimizerSettings own;
        own.sweep.strategy = strategy;
        return sweptFamilies(own, project, test::poppetStage()).front().rows.back();
    };
    EXPECT_EQ(lastRow(model::OptimizerSearchStrategy::Sobol), (SweptRangeRow{"Seat θ (°)", "30", "60"}));
    EXPECT_EQ(lastRow(model::OptimizerSearchStrategy::Grid).label, "Preload (N)");
}
TEST(FeasibilityChecks, TheListIsInTheInterfaceLanguage) {
    const QString english = [] {
        test::LanguageScope scope(l10n::AppLanguage::En);
        return feasibilityChecksText({}, {}, test::ringStage());
    }();
    EXPECT_TRUE(english.startsWith("Feasible: the analysis of the stage Apply writes fails none of these checks: "
                                   "valves open · valve flow not choked · gas delivered · impact velocity"))
        << english.toStdString();
    EXPECT_TRUE(english.endsWith("lift efficiency · valve ΔP (API 618) · peak Hertz pressure · impact PV product · "
                                 "seat field life · sliding wear life · spring fatigue (Goodman) · spring life · "
                                 "element life · valve noise · seat force balance (opening, hold-open)"))
        << english.toStdString();
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        test::LanguageScope scope(language);
        const QString text = feasibilityChecksText({}, {}, test::ringStage());
        EXPECT_EQ(text.count(QStringLiteral(" · ")), english.count(QStringLiteral(" · ")));
        // No English name is left but the symbols ("Frenkel M", "Frenkel φ", "API 618").
        for (const char* word : {"gas delivered", "valves open", "impact velocity", "resonance margin", "lift efficiency",
                                 "Feasible", "spring life", "valve noise"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << word;
    }
}

TEST(RangeRows, RangeProblemNamesTheBadRangeInTheInterfaceLanguage) {
    const ValveType ring = ValveType::FlatRing;
    optimizer::SweepSettings ok;
    EXPECT_FALSE(rangeProblem(ok, ring));

    struct Case {
        const char* name;
        void (*spoil)(optimizer::SweepSettings&);
        l10n::AppLanguage language;
        ValveType type;
        const char* expected;
    };
    const Case cases[] = {
        {"lift reversed", [](auto& s) { std::swap(s.liftMin, s.liftMax); }, l10n::AppLanguage::En, ring,
         "Lift (mm): the minimum 6.00 is above the maximum 1.00."},
        {"spring zero", [](auto& s) { s.springMin = 0.0; }, l10n::AppLanguage::En, ring,
         "Spring (N/mm): both bounds must be numbers above 0."},
        {"a plate's mass NaN", [](auto& s) { s.massMax = kNaN; }, l10n::AppLanguage::En, ValveType::Plate,
         "Plate mass (g): both bounds must be numbers above 0."},
        {"preload reversed", [](auto& s) { s.preloadMin = 300.0; }, l10n::AppLanguage::En, ring,
         "Preload (N): the minimum 300.0 is above the maximum 200.0."},
        {"slot infinite", [](auto& s) { s.bChMax = kInf; }, l10n::AppLanguage::En, ring,
         "Seat slot width (mm): both bounds must be numbers above 0."},
        // Figures of a text are written with a point in every language.
        {"German, preload reversed", [](auto& s) { s.preloadMin = 300.0; }, l10n::AppLanguage::De, ring,
         "Vorspannung (N): das Minimum 300.0 liegt über dem Maximum 200.0."},
        {"Russian, spring zero", [](auto& s) { s.springMin = 0.0; }, l10n::AppLanguage::Ru, ring,
         "Пружина (Н/мм): обе границы должны быть числами больше 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::LanguageScope scope(c.language);
        optimizer::SweepSettings s;
        c.spoil(s);
        const auto problem = rangeProblem(s, c.type);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->toStdString(), c.expected);
    }
    optimizer::SweepSettings equal;
    equal.massMin = equal.massMax = 100.0;
    EXPECT_FALSE(rangeProblem(equal, ring)) << "a minimum equal to its maximum is allowed";
}

TEST(GridRow, ReadoutAndPointLimit) {
    optimizer::SweepSettings s;
    EXPECT_EQ(gridPointCount(s), 8750);
    // The points the stage's run evaluates (stageSweepPoints), in full: 540, not "8k".
    EXPECT_EQ(gridReadout(s, 540), "= 540 pts");

    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = 3;
    EXPECT_FALSE(gridOverLimit(s));

    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = 50;
    EXPECT_EQ(gridPointCount(s), 312500000);
    EXPECT_TRUE(gridOverLimit(s));
    EXPECT_EQ(gridReadout(s, 312500000), "= 312500000 pts  — over the 200000-point limit");

    // Counts written elsewhere can be huge; the product saturates instead of overflowing.
    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = 1000000;
    EXPECT_EQ(gridPointCount(s), std::numeric_limits<std::int64_t>::max());
}

TEST(GridRow, SteppersStayWithinThreeToFifty) {
    EXPECT_EQ(stepDown(3), 3);
    EXPECT_EQ(stepDown(7), 6);
    EXPECT_EQ(stepUp(50), 50);
    EXPECT_EQ(stepUp(49), 50);
}

TEST(GridRow, EachFamilyShowsTheSteppersItsOwnSweepReads) {
    // A stepper shows exactly where its step count changes the points the sweep of the stage's own
    // valve type evaluates, and a strip's spring and mass steppers are its thickness and length.
    using model::ValveType;
    constexpr std::array<std::int64_t optimizer::SweepSettings::*, 5> steps{
        &optimizer::SweepSettings::gridLiftSteps, &optimizer::SweepSettings::gridSpringSteps,
        &optimizer::SweepSettings::gridMassSteps, &optimizer::SweepSettings::gridPreloadSteps,
        &optimizer::SweepSettings::gridBChSteps};
    for (const ValveType type : {ValveType::FlatRing, ValveType::RingSegment, ValveType::Plate, ValveType::Channel,
                                 ValveType::Poppet, ValveType::MushroomDisc, ValveType::Reed, ValveType::Feather}) {
        SCOPED_TRACE(std::string(model::rawValue(type)));
        const auto points = [type](const optimizer::SweepSettings& settings) {
            optimizer::SweepRequest r;
            r.project.params.valveType = type;
            r.project.params.pSucGauge = 10.0;  // a ring valve's sweep needs 5 bar of pressure rise
            r.project.params.pDisGauge = 30.0;
            r.project.params.rpm = 600.0;
            r.project.params.stroke = 0.1;
            r.project.params.boreDiameter = 0.2;
            r.settings = settings;
            r.valveType = type;
            r.valveSubtype = model::defaultSubtype(type);
            r.isCurrentDesign = true;
            return optimizer::sweepPointCount(optimizer::sweepAxes(r), model::OptimizerSearchStrategy::Grid, true);
        };
        model::CompressorParams stage;
        stage.valveType = type;
        stage.pSucGauge = 10.0;
        stage.pDisGauge = 30.0;
        const std::array<GridStepper, 5> steppers = gridSteppers({}, {}, stage);
        const optimizer::SweepSettings base;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            optimizer::SweepSettings more = base;
            more.*steps[i] += 2;
            EXPECT_EQ(points(more) != points(base), steppers[i].shown) << steppers[i].label.toStdString();
        }
        EXPECT_EQ(rangeRowsShown({}, {}, stage).shown[4], steppers[4].shown);
        const bool strip = type == ValveType::Reed || type == ValveType::Feather;
        EXPECT_EQ(steppers[1].label, strip ? "Thickness" : "Spring");
        EXPECT_EQ(steppers[2].label, strip ? "Length" : "Mass");
    }
    // A ring stage below 5 bar of pressure rise sweeps no ring, only the plate and poppet beside it: its
    // slot width is read by no sweep, and neither the slot stepper nor the slot row shows.
    model::CompressorParams lowRise;
    lowRise.valveType = ValveType::FlatRing;
    lowRise.pSucGauge = 10.0;
    lowRise.pDisGauge = 13.5;
    const std::array<GridStepper, 5> low = gridSteppers({}, {}, lowRise);
    EXPECT_FALSE(low[4].shown);
    EXPECT_FALSE(rangeRowsShown({}, {}, lowRise).shown[4]);
    EXPECT_TRUE(low[0].shown && low[1].shown && low[2].shown && low[3].shown);
}

// The card shows a row and a stepper for every range and step count the stage's run reads and none
// for the others: a reed alone sweeps its strip and keeps its preload, but with the plate ticked its
// run sweeps the plate over the store's spring, mass and preload ranges, which must then be settable.
TEST(RangeRows, AReedStageShowsTheRangesAPlateTickedBesideItSweeps) {
    model::HLMProject project;
    project.gasMixture = test::naturalGasMixture();
    optimizer::OptimizerSettings reedAlone;
    optimizer::OptimizerSettings withPlate;
    withPlate.valveTypes = {model::ValveType::Plate};
    const model::CompressorParams reed = test::reedStage();
    EXPECT_EQ(rangeRowsShown(reedAlone, project, reed),
              (RangeRowsShown{.shown = {true, true, true, false, false}, .ownFamilyRows = true}));
    EXPECT_EQ(rangeRowsShown(withPlate, project, reed),
              (RangeRowsShown{.shown = {true, true, true, true, false}, .ownFamilyRows = false}));
    const std::array<GridStepper, 5> alone = gridSteppers(reedAlone, project, reed);
    EXPECT_FALSE(alone[3].shown);
    const std::array<GridStepper, 5> both = gridSteppers(withPlate, project, reed);
    EXPECT_TRUE(both[3].shown);
    EXPECT_EQ(both[1].label, "Thickness · Spring");
    EXPECT_EQ(both[2].label, "Length · Mass");
    // A poppet's own spring rates and masses are not the store's; a plate ticked beside it reads them.
    EXPECT_TRUE(rangeRowsShown(reedAlone, project, test::poppetStage()).ownFamilyRows);
    EXPECT_FALSE(rangeRowsShown(withPlate, project, test::poppetStage()).ownFamilyRows);
}

// The feasible list names the checks made for the designs the run sweeps: a reed's strip has no coil
// spring, no seat channel for Frenkel's M and φ and no lift held to Frenkel's durable lift, so none of
// them is named; a ring run names every check.
TEST(FeasibilityChecks, TheListNamesTheChecksMadeForTheRunsDesigns) {
    test::LanguageScope scope(l10n::AppLanguage::En);
    model::HLMProject project;
    project.gasMixture = test::naturalGasMixture();
    const QString reed = feasibilityChecksText({}, project, test::reedStage());
    for (const char* absent : {"spring fatigue", "spring life", "Frenkel", "spring buckling", "sliding wear",
                               "seat force balance"})
        EXPECT_FALSE(reed.contains(QString::fromUtf8(absent))) << absent;
    for (const char* present : {"impact velocity", "flutter risk", "valve ΔP (API 618)"})
        EXPECT_TRUE(reed.contains(QString::fromUtf8(present))) << present;
    optimizer::OptimizerSettings withPlate;
    withPlate.valveTypes = {model::ValveType::Plate};
    const QString reedAndPlate = feasibilityChecksText(withPlate, project, test::reedStage());
    EXPECT_TRUE(reedAndPlate.contains("spring fatigue"));
    EXPECT_TRUE(reedAndPlate.contains("Frenkel M"));
    EXPECT_EQ(feasibilityChecksText({}, project, test::ringStage()).count(QStringLiteral(" · ")) + 1,
              static_cast<qsizetype>(optimizer::feasibilityChecks().size()));
}

TEST(SweepRow, EstimateByChipsSelected) {
    using model::ValveSubtype;
    using model::ValveType;
    EXPECT_FALSE(sweepEstimate({}, {}));
    EXPECT_EQ(*sweepEstimate({}, {ValveType::Plate}), "(1 types × ~2k)");
    EXPECT_EQ(*sweepEstimate({}, {ValveType::Plate, ValveType::Poppet}), "(2 types × ~5k)");
    EXPECT_EQ(*sweepEstimate({ValveSubtype::RadiusedRing}, {}), "(1 types × ~12k)");
    EXPECT_EQ(*sweepEstimate({ValveSubtype::RadiusedRing}, {ValveType::Plate}), "(2 types × ~25k)");
    EXPECT_EQ(*sweepEstimate({ValveSubtype::RadiusedRing, ValveSubtype::ProfiledTaperedSeat},
                             {ValveType::Plate, ValveType::Poppet}),
              "(4 types × ~50k)");
}

TEST(RunRow, TitlesFollowTheLanguage) {
    EXPECT_EQ(runStageTitle(0), "▶  Stage 1");
    EXPECT_EQ(runAllTitle(), "▶▶  Run All Stages");
    EXPECT_EQ(progressText(320, 8750, std::nullopt, 1), "320 / 8750");
    EXPECT_EQ(progressText(32, 100, 1, 5), "Stage 2 / 5  ·  32 / 100");
    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(runStageTitle(0), "▶  Stufe 1");
}

}  // namespace
}  // namespace hlm::app::optview
