// What the Optimizer page derives from a candidate list: best candidates,
// title and identity, low-ΔP note, verdict, stage pills, result columns,
// candidate cells and the no-feasible advisor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/ui/Text.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/l10n/Language.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/LeverRuns.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/util/Units.h"
#include "support/EnglishLeftOver.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::optview {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveSubtype;
using model::ValveType;
using hlm::test::kNaN;

OptimizationCandidate candidate(double score, bool feasible, ValveEnd end = ValveEnd::Suction, double health = 90.0) {
    OptimizationCandidate c;
    c.score = score;
    c.isFeasible = feasible;
    c.valveEnd = end;
    c.healthScore = health;
    return c;
}

// ---- Best candidate ----

TEST(BestCandidate, FeasibleFirstLowestScoreEarliestOnTies) {
    struct Case {
        const char* name;
        std::vector<OptimizationCandidate> list;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"feasible beats lower infeasible", {candidate(1.0, false), candidate(5.0, true)}, 1},
        {"equal scores: earliest", {candidate(3.0, true), candidate(2.0, true), candidate(2.0, true)}, 1},
        {"none feasible: lowest of all", {candidate(4.0, false), candidate(2.0, false)}, 1},
        {"none feasible: the nearest miss, not the lowest score",
         {[] {
              auto far = candidate(1.0, false);
              far.limitsExceeded = 2;
              far.limitExcess = 3.6;
              return far;
          }(),
          [] {
              auto near = candidate(3.0, false);
              near.limitsExceeded = 1;
              near.limitExcess = 0.2;
              return near;
          }()},
         1},
        {"NaN never wins", {candidate(kNaN, true), candidate(7.0, true)}, 1},
        {"NaN after a choice", {candidate(7.0, true), candidate(kNaN, true)}, 0},
        {"only NaN", {candidate(kNaN, true)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto best = bestCandidate(c.list);
        ASSERT_EQ(best.has_value(), c.expected.has_value());
        if (best) {
            EXPECT_EQ(best->id, c.list[*c.expected].id);
        }
    }
}

// ---- Page frame ----

TEST(PageFrame, TitleIdentityAndStageParams) {
    // A 10 → 40 bar stage of `type`, or one whose pressure rise is `riseBar`.
    const auto stageOf = [](ValveType type, double riseBar = 30.0) {
        model::CompressorParams p;
        p.valveType = type;
        p.pSucGauge = 10.0;
        p.pDisGauge = 10.0 + riseBar;
        return p;
    };
    EXPECT_EQ(optimizerTitle(1, stageOf(ValveType::Poppet)),
              "5-D Optimizer  ·  Stage 2  ·  Lift × Spring × Mass × Preload");
    EXPECT_EQ(optimizerTitle(0, stageOf(ValveType::FlatRing)),
              "5-D Optimizer  ·  Stage 1  ·  Lift × Spring × Mass × Preload × Slot width");
    // Demo stage 1's 1.78 bar rise: no ring is swept, so no slot width either.
    EXPECT_EQ(optimizerTitle(0, stageOf(ValveType::FlatRing, 1.78)),
              "5-D Optimizer  ·  Stage 1  ·  Lift × Spring × Mass × Preload");
    EXPECT_EQ(optimizerTitle(2, stageOf(ValveType::Feather)), "5-D Optimizer  ·  Stage 3  ·  Lift × Thickness × Length");
    EXPECT_EQ(optimizerTitle(2, stageOf(ValveType::Plate)), "5-D Optimizer  ·  Stage 3  ·  Lift × Spring × Mass × Preload");
    EXPECT_EQ(pageIdentity(0, ValveType::FlatRing), "optimizer-0-Flat Ring");
    EXPECT_EQ(pageIdentity(3, ValveType::Channel), "optimizer-3-Channel / Strip");

    model::CompressorParams first;
    first.rpm = 1.0;
    model::CompressorParams second;
    second.rpm = 2.0;
    const std::vector<model::CompressorParams> stages{first, second};
    EXPECT_EQ(selectedStageParams(stages, 1, first).rpm, 2.0);
    EXPECT_EQ(selectedStageParams(stages, 5, first).rpm, 1.0);
    EXPECT_EQ(selectedStageParams(stages, -1, first).rpm, 1.0);
}

TEST(PageFrame, LowDPRingNoteBelowFiveBarOnRingValves) {
    struct Case {
        ValveType type;
        double pSuc;
        double pDis;
        bool shown;
    };
    const Case cases[] = {{ValveType::FlatRing, 10.0, 15.0, false}, {ValveType::FlatRing, 10.0, 14.99, true},
                          {ValveType::RingSegment, 10.0, 13.5, true}, {ValveType::Plate, 10.0, 11.0, false},
                          {ValveType::FlatRing, 10.0, kNaN, false}};
    for (const Case& c : cases) {
        model::CompressorParams p;
        p.valveType = c.type;
        p.pSucGauge = c.pSuc;
        p.pDisGauge = c.pDis;
        EXPECT_EQ(showsLowDPRingNote(p), c.shown) << c.pDis;
    }
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 13.5;
    EXPECT_EQ(lowDPRingNoteTitle(p), "Ring valves excluded at ΔP = 3.50 bar (< 5 bar)");
    p.pDisGauge = 14.999;
    EXPECT_EQ(lowDPRingNoteTitle(p), "Ring valves excluded at ΔP = 5.00 bar (< 5 bar)");
}

TEST(PageFrame, SectionsFollowTheCandidates) {
    model::CompressorParams stage;
    const OptimizerResults none = optimizerResults({}, stage, 0);
    EXPECT_TRUE(none.empty);
    EXPECT_FALSE(none.showsSummary);
    EXPECT_FALSE(none.showsAdvisor);

    // Suction only: summary for suction, advisor with the empty discharge list.
    const std::vector<OptimizationCandidate> sucOnly{candidate(1.0, true), candidate(0.5, true)};
    const OptimizerResults s = optimizerResults(sucOnly, stage, 0);
    EXPECT_TRUE(s.showsSummary);
    EXPECT_EQ(s.bestSuc->id, sucOnly[1].id);
    EXPECT_FALSE(s.bestDis);
    EXPECT_TRUE(s.showsAdvisor);
    EXPECT_TRUE(s.advisorSuction.empty());
    EXPECT_TRUE(s.advisorDischarge.empty());
    EXPECT_EQ(s.verdict.kind, VerdictKind::AllFeasible);
    EXPECT_TRUE(s.dischargeColumn.candidates.empty());

    // All infeasible: both lists reach the advisor.
    const std::vector<OptimizationCandidate> bad{candidate(1.0, false), candidate(2.0, false, ValveEnd::Discharge)};
    const OptimizerResults b = optimizerResults(bad, stage, 0);
    EXPECT_EQ(b.advisorSuction.size(), 1u);
    EXPECT_EQ(b.advisorDischarge.size(), 1u);
    EXPECT_EQ(b.verdict.kind, VerdictKind::NoneFeasible);

    // Both ends with lists of their own (two suction, three discharge candidates):
    // every list, best and column holds its own end's.
    const std::vector<OptimizationCandidate> both{
        candidate(3.0, false), candidate(4.0, false, ValveEnd::Discharge), candidate(1.0, false),
        candidate(2.0, false, ValveEnd::Discharge), candidate(5.0, false, ValveEnd::Discharge)};
    const OptimizerResults e = optimizerResults(both, stage, 0);
    const auto ids = [](const std::vector<OptimizationCandidate>& list) {
        std::vector<util::Uuid> out;
        for (const OptimizationCandidate& c : list) out.push_back(c.id);
        return out;
    };
    EXPECT_EQ(ids(e.suction), (std::vector<util::Uuid>{both[0].id, both[2].id}));
    EXPECT_EQ(ids(e.discharge), (std::vector<util::Uuid>{both[1].id, both[3].id, both[4].id}));
    EXPECT_EQ(e.bestSuc->id, both[2].id);
    EXPECT_EQ(e.bestDis->id, both[3].id);
    EXPECT_EQ(ids(e.advisorSuction), ids(e.suction));
    EXPECT_EQ(ids(e.advisorDischarge), ids(e.discharge));
    EXPECT_EQ(ids(e.suctionColumn.candidates), ids(e.suction));
    EXPECT_EQ(ids(e.dischargeColumn.candidates), ids(e.discharge));
    EXPECT_EQ(e.suctionColumn.best->id, both[2].id);
    EXPECT_EQ(e.dischargeColumn.best->id, both[3].id);
}

// ---- Verdict ----

TEST(Verdict, RowsOfTheVerdictTable) {
    const auto ok = candidate(1.0, true);
    const auto bad = candidate(1.0, false, ValveEnd::Discharge);

    const Verdict all = optimizerVerdict(ok, std::nullopt, false, 0, true);
    EXPECT_EQ(all.title, "★  Stage 1 — Optimal");
    EXPECT_EQ(all.titleColor, ColorRole::Primary);
    EXPECT_EQ(all.label, "Pass");
    EXPECT_EQ(all.color, ColorRole::Green);
    EXPECT_TRUE(all.applyEnabled);
    EXPECT_EQ(all.applyHelp, "Applies each end's best lift and, to the whole stage, the suction optimum's valve type, "
                             "spring, mass, preload, material and swept geometry. Both ends' figures are those "
                             "of the stage with both lifts applied.");
    EXPECT_TRUE(all.explanation.isEmpty());

    const Verdict one = optimizerVerdict(ok, bad, false, 0, true);
    EXPECT_EQ(one.title, "⚠  Stage 1 — Optimal — one end has no feasible design");
    EXPECT_EQ(one.color, ColorRole::Orange);
    EXPECT_EQ(one.label, "Review");
    EXPECT_TRUE(one.applyEnabled);
    EXPECT_EQ(one.applyHelp,
              "Applies the feasible end's lift and its design to the whole stage: valve type, spring, mass, preload "
              "and material change for both ends. Only the infeasible end's lift is kept.");
    // What Apply does to the end without a feasible design, which was judged with the element written to it.
    EXPECT_EQ(one.explanation,
              "One end has no feasible design. Only the end marked feasible may be applied; see the advisor below. "
              "Apply to project writes this design's spring, mass and preload to the other end too, which keeps its "
              "own lift. Judged there with them, the other end passes its impact, contact pressure, seat, spring, "
              "wear, life, noise and seat force balance checks; what its own lift fails, it still "
              "fails.");
    {
        test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_TRUE(optimizerVerdict(ok, bad, false, 0, true)
                        .explanation.endsWith("woran sein eigener Hub scheitert, daran scheitert es weiterhin."));
    }

    const Verdict none = optimizerVerdict(std::nullopt, bad, false, 1, true);
    EXPECT_EQ(none.title, "⚠  Stage 2 — Best available — no feasible design");
    EXPECT_EQ(none.color, ColorRole::Red);
    EXPECT_EQ(none.label, "NOT FEASIBLE");
    EXPECT_FALSE(none.applyEnabled);
    EXPECT_EQ(none.applyHelp, "Disabled: no candidate satisfied every constraint, so there is nothing valid to apply.");
    EXPECT_TRUE(none.explanation.startsWith("No candidate satisfied every constraint."));

    // Candidates of a run whose inputs changed since pass nothing any more.
    const Verdict outdated = outdatedVerdict(all);
    EXPECT_EQ(outdated.label, "Inputs changed since this run — run again");
    EXPECT_EQ(outdated.color, ColorRole::Orange);
    EXPECT_FALSE(outdated.applyEnabled);
    EXPECT_EQ(outdated.applyHelp, "Disabled: the inputs changed since this run, so its verdicts hold for the inputs it "
                                  "ran with. Run the optimizer again to apply a design.");
    EXPECT_EQ(outdated.title, all.title);
}

TEST(Verdict, PointsToTheAdvisorOnlyWhereTheAdvisorListsTheInfeasibleEnd) {
    model::CompressorParams stage;
    // Discharge designs of the suction optimum's subtype all fail; one of another subtype passes, so
    // the discharge end is not in the advisor though its optimum (of the stage's one design) fails.
    auto suction = candidate(1.0, true);
    suction.valveSubtype = ValveSubtype::DualRing;
    auto sameDesign = candidate(1.0, false, ValveEnd::Discharge);
    sameDesign.valveSubtype = ValveSubtype::DualRing;
    auto otherDesign = candidate(0.5, true, ValveEnd::Discharge);
    otherDesign.valveSubtype = ValveSubtype::Single;
    const OptimizerResults fallback = optimizerResults(std::vector{suction, sameDesign, otherDesign}, stage, 0);
    ASSERT_EQ(fallback.bestDis->id, sameDesign.id);
    EXPECT_EQ(fallback.verdict.kind, VerdictKind::OneFeasible);
    EXPECT_TRUE(fallback.advisorDischarge.empty());
    EXPECT_FALSE(fallback.verdict.explanation.contains("advisor")) << fallback.verdict.explanation.toStdString();
    EXPECT_TRUE(fallback.verdict.explanation.contains("keeps its lift"));

    // Without any feasible discharge design the advisor lists them, and the explanation says so.
    const OptimizerResults blocked = optimizerResults(std::vector{suction, sameDesign}, stage, 0);
    EXPECT_EQ(blocked.advisorDischarge.size(), 1u);
    EXPECT_TRUE(blocked.verdict.explanation.contains("see the advisor below"));

    const Verdict none = optimizerVerdict(std::nullopt, sameDesign, false, 0, false);
    EXPECT_FALSE(none.explanation.contains("advisor")) << none.explanation.toStdString();
}

// ---- Stage pills ----

TEST(StagePills, StatesAndBestHealth) {
    auto first = candidate(2.0, true, ValveEnd::Suction, 80.0);
    auto second = candidate(2.0, true, ValveEnd::Discharge, 95.0);
    const std::map<int, CandidateList> all{{0, {first}}, {1, {first, second}}, {2, {}}};
    const auto pills = stagePills(4, 1, all);
    ASSERT_EQ(pills.size(), 4u);
    EXPECT_EQ(pills[0].title, "S1");
    EXPECT_EQ(pills[0].state, PillState::Done);
    EXPECT_EQ(pills[1].state, PillState::Selected);
    EXPECT_EQ(pills[2].state, PillState::Done) << "an empty entry counts as done";
    EXPECT_TRUE(pills[2].enabled);
    EXPECT_EQ(pills[3].state, PillState::Idle);
    EXPECT_FALSE(pills[3].enabled);

    EXPECT_EQ(bestHealthText(1, all)->text, "Best health: 80/120") << "equal scores: the earlier one";
    EXPECT_EQ(bestHealthText(1, all)->quantities, analysis::ShownTags{{analysis::QuantityId::HealthTotal}});
    EXPECT_FALSE(bestHealthText(2, all));
    EXPECT_FALSE(bestHealthText(3, all));
    first.healthScore = 97.4;
    EXPECT_EQ(bestHealthText(0, {{0, {first}}})->text, "Best health: 97/120");
    first.isFeasible = false;
    EXPECT_EQ(bestHealthText(0, {{0, {first}}})->text, "Best health: —") << "a design that is not feasible has no score";
    EXPECT_TRUE(bestHealthText(0, {{0, {first}}})->quantities.empty());
    // The run's two evaluations of the stage Apply writes, the discharge end's listed first: the
    // figure is the suction optimum's, the one the page lists as its best (it read the first, 109).
    auto appliedDis = candidate(1.0, true, ValveEnd::Discharge, 109.0);
    auto appliedSuc = candidate(1.5, true, ValveEnd::Suction, 110.0);
    appliedDis.isAppliedDesign = appliedSuc.isAppliedDesign = true;
    EXPECT_EQ(bestHealthText(0, {{0, {appliedDis, appliedSuc}}})->text, "Best health: 110/120");
}

// ---- Result columns ----

TEST(ResultColumn, HistogramBoundaries) {
    std::vector<OptimizationCandidate> list;
    for (double h : {59.95, 60.0, 83.99, 84.0, 101.99, 102.0, 120.0, -1.0, 120.5, kNaN})
        list.push_back(candidate(1.0, true, ValveEnd::Suction, h));
    const auto bins = healthHistogram(list);
    EXPECT_EQ(bins[0].count, 1);
    EXPECT_EQ(bins[1].count, 2);
    EXPECT_EQ(bins[2].count, 2);
    EXPECT_EQ(bins[3].count, 2);
    EXPECT_EQ(bins[0].label, "At Risk\n<60");
    EXPECT_EQ(bins[3].label, "Excellent\n≥102");
    EXPECT_EQ(bins[2].color, ColorRole::Teal);
}

TEST(ResultColumn, CountsChartsAndTableOfALongList) {
    std::vector<OptimizationCandidate> list;
    for (int i = 0; i < 250; ++i) {
        auto c = candidate(i, i % 2 == 0, ValveEnd::Suction, 40.0 + (i % 80));
        c.liftInch = 0.1 + 1e-3 * i;  // each a design of its own, 0.025 mm apart as the table reads lifts
        c.ringMassG = 100.0;
        c.isParetoOptimal = i < 14;
        list.push_back(c);
    }
    const EndColumn col = endColumn(ValveEnd::Suction, list, bestCandidate(list), {});
    EXPECT_EQ(col.countText, "(250 candidates)");
    int sum = 0;
    for (const auto& b : col.histogram) sum += b.count;
    EXPECT_EQ(sum, 250);
    EXPECT_EQ(col.scatterChart.markers.size(), 200u);
    EXPECT_EQ(col.scatterChart.y.range, (charts::AxisRange{0.0, 120.0}));
    EXPECT_EQ(*col.scatterBadge, "★ lift 2.54 mm  H=40");
    ASSERT_TRUE(col.paretoChart);
    EXPECT_EQ(col.paretoChart->markers.size(), 125u);
    EXPECT_EQ(col.paretoBadge, "7 Pareto ✦") << "feasible and Pareto-optimal only";
    EXPECT_EQ(col.tableCandidates.size(), 15u);
    EXPECT_EQ(col.tableTitle, "Top 15 candidates (sorted by objective)");
    EXPECT_EQ(col.tableCandidates[14].id, list[14].id);
    EXPECT_FALSE(col.showsGroups);
}

TEST(ResultColumn, ParetoMarkerLook) {
    auto knee = candidate(1.0, true);
    knee.isKneePoint = knee.isParetoOptimal = true;
    // The end's colour for a health the total's verdict passes ("Excellent"), orange below it.
    auto good = candidate(1.0, true, ValveEnd::Suction, 102.0);
    auto fair = candidate(1.0, true, ValveEnd::Suction, 101.9);
    auto infeasible = candidate(1.0, false);
    const EndColumn col = endColumn(ValveEnd::Discharge, {knee, good, fair, infeasible}, std::nullopt, {});
    ASSERT_TRUE(col.paretoChart);
    const auto& m = col.paretoChart->markers;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].color, ColorRole::Pink);
    EXPECT_EQ(m[0].shape, charts::MarkerShape::Star);
    EXPECT_EQ(m[0].areaPt2, 60.0);
    EXPECT_EQ(m[1].color, ColorRole::Indigo);
    EXPECT_EQ(m[1].opacity, 0.45);
    EXPECT_EQ(m[2].color, ColorRole::Orange);
    EXPECT_EQ(m[2].opacity, 0.30);
    EXPECT_EQ(col.paretoBadge, "1 Pareto ✦");
    EXPECT_FALSE(col.scatterBadge);

    const EndColumn noFeasible = endColumn(ValveEnd::Suction, {infeasible}, std::nullopt, {});
    EXPECT_FALSE(noFeasible.paretoChart);
    EXPECT_EQ(noFeasible.scatterChart.markers[0].color, ColorRole::Orange);
}

TEST(ResultColumn, GroupsBySubtype) {
    std::vector<OptimizationCandidate> list;
    for (int i = 0; i < 8; ++i) {
        auto c = candidate(i, true, ValveEnd::Suction, 91.0);
        c.valveType = ValveType::Plate;
        c.valveSubtype = ValveSubtype::Single;
        list.push_back(c);
    }
    auto ring = candidate(9.0, true, ValveEnd::Suction, 103.0);
    ring.valveType = ValveType::FlatRing;
    ring.valveSubtype = ValveSubtype::RadiusedRing;
    ring.valveLoss = 1.234;
    list.push_back(ring);

    const auto groups = bestByType(list, {});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].subtype, ValveSubtype::RadiusedRing) << "103 before 91";
    EXPECT_EQ(groups[0].bestText, "Best: 103/120  1.23 kW");
    EXPECT_EQ(groups[0].bestColor, ColorRole::Green);
    EXPECT_EQ(groups[1].bestColor, ColorRole::Orange) << "91 is a caution by the total's verdict";
    EXPECT_EQ(groups[1].candidates.size(), 5u);
    EXPECT_EQ(groups[1].candidates[4].id, list[4].id);
    EXPECT_EQ(groups[1].codeColor, ColorRole::Orange);

    const EndColumn col = endColumn(ValveEnd::Suction, list, std::nullopt, {});
    EXPECT_TRUE(col.showsGroups);
    EXPECT_TRUE(col.showsRingDiagnostic);

    list.back().healthScore = 69.9;
    EXPECT_EQ(bestByType(list, {})[1].bestColor, ColorRole::Red) << "below the checklist's pass points";
    list.back().isFeasible = false;
    list.back().healthScore = 110.0;
    EXPECT_EQ(bestByType(list, {})[0].bestColor, ColorRole::Orange) << "a design that is not feasible is never green";

    list.back().healthScore = kNaN;
    const auto withNaN = bestByType(list, {});
    EXPECT_EQ(withNaN[0].subtype, ValveSubtype::Single) << "a score that is not a number sorts last";
}

// ---- Candidate cells ----

// The impact at which an element of the candidate's type and material lasts `hours`: 8000·(v_ref/v)³ inverted.
double impactForLife(const OptimizationCandidate& c, double hours) {
    return analysis::lifeReferenceVelocityMs(c.valveType, c.recommendedMaterial) * std::cbrt(8000.0 / hours);
}

// The card and the table show the life of the candidate's own end, from that end's impact: an end
// at rest lasts the unlimited 25 000 h.
TEST(CandidateCells, LifeTexts) {
    struct Case {
        double hours;  // 0: the end at rest
        ValveType type;
        const char* row;
        const char* table;
    };
    // The cap is a bound, written as on every surface; the health card marks a figure below it an estimate.
    const Case cases[] = {{0, ValveType::FlatRing, ">25 000 h", ">25 000 h"},
                          {24999, ValveType::FlatRing, "~24 999 h", "24 999 h"},
                          {1000, ValveType::Plate, "~1 000 h", "1 000 h"},
                          {999, ValveType::Plate, "~999 h", "999 h"},
                          {999.4, ValveType::Plate, "~999 h", "999 h"},
                          {5000, ValveType::MushroomDisc, "~5 000 h†", "5 000 h†"},
                          {0, ValveType::Poppet, ">25 000 h†", ">25 000 h†"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        OptimizationCandidate k;
        k.valveType = c.type;
        k.impactVelocityMs = c.hours > 0.0 ? impactForLife(k, c.hours) : 0.0;
        k.estimatedLifeHours = 100.0;  // the stage's, from the harder-hitting end: not this end's
        EXPECT_EQ(bestRowLifeText(k), QString::fromUtf8(c.row));
        EXPECT_EQ(tableLifeText(k), QString::fromUtf8(c.table));
    }
}

TEST(CandidateCells, ColoursAtTheirEdges) {
    // Each colour is the one verdict of its question: bounce and flutter risk red from
    // the 30 % the feasibility holds them to, health by the total's bands (Excellent from
    // 102, caution from 70), life by the service life's (8000 h, 4000 h).
    OptimizationCandidate c;
    c.bounceRisk = 0.29;
    c.flutterRisk = 0.2;
    c.fourDOFFlutter = 0.29;
    c.normLoss = 0.329;
    c.healthScore = 101.6;
    c.impactVelocityMs = impactForLife(c, 8000);
    const model::CompressorParams stage;
    CandidateRow row = candidateRow(c, false, stage);
    using analysis::QuantityId;
    EXPECT_EQ(row.bounce, (CellText{"29", ColorRole::Primary, {{QuantityId::BounceRiskIndex}}}));
    EXPECT_EQ(row.flutter, (CellText{"20", ColorRole::Primary, {{QuantityId::FlutterRisk}}}));
    EXPECT_EQ(row.fourDOF, (CellText{"29", ColorRole::Primary, {{QuantityId::RingModelFlutterRisk}}}));
    EXPECT_EQ(row.lossPercent, (CellText{"33%", ColorRole::Green, {{QuantityId::NormalisedLoss}}}));
    EXPECT_EQ(row.health, (CellText{"102", ColorRole::Orange, {{analysis::QuantityId::HealthTotal}}}))
        << "colour follows the unrounded score";
    EXPECT_EQ(row.life,
              (CellText{"8 000 h", ColorRole::Green, {analysis::candidateTag(analysis::QuantityId::SeatFieldLife, c)}}));
    EXPECT_EQ(row.lift.color, ColorRole::Primary);
    EXPECT_EQ(row.feasibleMark.text, "⚠");

    c.bounceRisk = 0.3;
    c.fourDOFFlutter = 0.3;
    c.normLoss = 0.33;
    c.healthScore = 69.9;
    c.impactVelocityMs = impactForLife(c, 7999);
    c.isFeasible = true;
    row = candidateRow(c, true, stage);
    EXPECT_EQ(row.bounce.color, ColorRole::Red);
    EXPECT_EQ(row.flutter.color, ColorRole::Primary);
    EXPECT_EQ(row.fourDOF.color, ColorRole::Red);
    EXPECT_EQ(row.lossPercent.color, ColorRole::Orange);
    EXPECT_EQ(row.health.color, ColorRole::Red);
    EXPECT_EQ(row.life.color, ColorRole::Orange);
    EXPECT_EQ(row.lift.color, ColorRole::Green);
    EXPECT_EQ(row.feasibleMark.text, "✓");

    c.bounceRisk = 0.0;
    c.flutterRisk = 0.3;  // the judged flutter risk alone turns the cell red
    c.impactVelocityMs = impactForLife(c, 3999);
    row = candidateRow(c, true, stage);
    EXPECT_EQ(row.bounce.color, ColorRole::Primary);
    EXPECT_EQ(row.flutter.color, ColorRole::Red);
    EXPECT_EQ(row.life.color, ColorRole::Red);
    c.normDynamics = 0.66;
    EXPECT_EQ(candidateRow(c, true, stage).dynamicsPercent, (CellText{"66%", ColorRole::Red, {{QuantityId::NormalisedDynamics}}}));
    // The ring model describes rings and plates: a poppet's cell shows no 0 %.
    c.valveType = ValveType::Poppet;
    EXPECT_EQ(candidateRow(c, true, stage).fourDOF.text, "—");
}

TEST(BestRow, ChipsRobustnessAndSubScores) {
    using analysis::QuantityId;
    const model::CompressorParams anyStage;
    const auto spread = [&](double value) {
        OptimizationCandidate c;
        c.robustnessSpread = value;
        return robustnessLine(analysis::candidateQuantity(QuantityId::ScoreRobustnessSpread, c, anyStage));
    };
    EXPECT_FALSE(spread(-1.0)) << "−1: not rated";
    EXPECT_EQ(spread(0.0)->color, ColorRole::Green);
    EXPECT_EQ(spread(0.0)->text,
              "Score robustness: corner spread 0.000  — flat ✓   (Cv±20% · PR −5/+5% · pulsation +10%)");
    EXPECT_EQ(spread(0.0)->quantities, analysis::ShownTags{{QuantityId::ScoreRobustnessSpread}});
    EXPECT_EQ(spread(0.02)->color, ColorRole::Secondary);
    EXPECT_TRUE(spread(0.1)->text.contains("— fragile ⚠"));

    // An objective past its scale fills the bar and no more; the bounce bar is the bounce risk index.
    OptimizationCandidate over;
    over.normLoss = 1.3;
    const SubScoreModel high = subScore("Loss", analysis::candidateQuantity(QuantityId::NormalisedLoss, over, anyStage));
    EXPECT_EQ(high.percent, "—") << "an objective outside 0 … 100 % is not computed";
    over.normLoss = 0.996;
    const SubScoreModel full = subScore("Loss", analysis::candidateQuantity(QuantityId::NormalisedLoss, over, anyStage));
    EXPECT_EQ(full.percent, "100%");
    EXPECT_DOUBLE_EQ(full.fill, 0.996);
    EXPECT_EQ(full.color, ColorRole::Red);
    over.bounceRisk = 0.3;
    const BestRowModel overRow = bestRow(ValveEnd::Suction, over, anyStage);
    EXPECT_EQ(overRow.subScores[1].percent, "30%");
    EXPECT_EQ(overRow.subScores[1].color, ColorRole::Red) << "30 % reaches the optimizer's bounce limit";
    EXPECT_EQ(overRow.subScores[1].quantities, analysis::ShownTags{{QuantityId::BounceRiskIndex}});

    OptimizationCandidate c;
    c.valveType = ValveType::Poppet;
    c.bChMm = 45.0;
    c.springKNm = 0.75;  // a poppet's own spring
    c.isParetoOptimal = c.isKneePoint = true;
    c.materialExcluded = std::vector<model::RingMaterial>{model::RingMaterial::Nylon, model::RingMaterial::Steel};
    c.impactVelocityMs = impactForLife(c, 8000);
    c.isFeasible = true;
    model::CompressorParams stage;
    stage.pSucGauge = 12.0;
    stage.pDisGauge = 35.0;
    const BestRowModel row = bestRow(ValveEnd::Discharge, c, stage);
    EXPECT_EQ(row.endLabel, "Discharge");
    EXPECT_EQ(row.endColor, ColorRole::Indigo);
    EXPECT_FALSE(row.showsNotFeasible);
    auto chip = [&](const QString& label) -> const OptChipModel* {
        for (const auto& k : row.chips)
            if (k.label == label) return &k;
        return nullptr;
    };
    EXPECT_EQ(chip("Slot width"), nullptr);
    ASSERT_NE(chip("Seat θ"), nullptr);
    EXPECT_EQ(chip("Seat θ")->value, "45°");
    ASSERT_NE(chip("Spring (N/mm)"), nullptr);
    EXPECT_EQ(chip("Spring (N/mm)")->value, "0.75 N/mm") << "what Apply writes, not 0.8";
    ASSERT_NE(chip("Excl."), nullptr);
    EXPECT_EQ(chip("Excl.")->value, "Nylon/PA,Steel");
    ASSERT_NE(chip("Est. life†"), nullptr);
    EXPECT_EQ(chip("Est. life†")->color, ColorRole::Green) << "the service life's verdict passes 8000 h";
    EXPECT_FALSE(chip("Est. life†")->help.isEmpty());
    EXPECT_EQ(row.chips[row.chips.size() - 4].value, "Pareto ✦");
    EXPECT_TRUE(row.summary.startsWith("12.0 → 35.0 bar a  ·  Loss 0.00 kW  ·  Bounce 0%"));
    EXPECT_TRUE(row.summary.endsWith("Health score 0/120"));
    {
        // The chips' units follow the language beside the lift's "мм"; the figures keep their point.
        test::LanguageScope russian(l10n::AppLanguage::Ru);
        QStringList values;
        for (const auto& k : bestRow(ValveEnd::Discharge, c, stage).chips) values << k.value;
        EXPECT_TRUE(values.contains("0.75 Н/мм")) << values.join(" | ").toStdString();
        EXPECT_TRUE(values.contains("0.0 г")) << values.join(" | ").toStdString();
        EXPECT_TRUE(values.contains("0.0 Н")) << values.join(" | ").toStdString();
        const QString summary = bestRow(ValveEnd::Discharge, c, stage).summary;
        EXPECT_TRUE(summary.startsWith("12.0 → 35.0 бар а  ·  ")) << summary.toStdString();
        EXPECT_TRUE(summary.contains(" 0.00 кВт  ·  ")) << summary.toStdString();
    }

    c.bChMm = 61.5;
    EXPECT_EQ(bestRow(ValveEnd::Suction, c, stage).chips.size(), row.chips.size() - 1);
    c.valveType = ValveType::RingSegment;
    c.bChMm = 8.0;
    const auto ringRow = bestRow(ValveEnd::Suction, c, stage);
    EXPECT_EQ(ringRow.chips[4].label, "Slot width");
    EXPECT_EQ(ringRow.chips[4].value, "8.0 mm");
}

// The card and the table give one candidate one health, feasible or not (a reed that hits its
// seat too hard scores 87 and is not feasible); a design without a score reads why on both.
TEST(BestRow, GivesTheHealthTheTableGives) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::CompressorParams stage;
    OptimizationCandidate c;
    c.valveType = ValveType::Reed;
    c.healthScore = 87.18;
    c.score = 0.39;
    for (bool feasible : {true, false}) {
        SCOPED_TRACE(feasible);
        c.isFeasible = feasible;
        EXPECT_EQ(candidateRow(c, true, stage).health.text, "87");
        EXPECT_TRUE(bestRow(ValveEnd::Suction, c, stage).summary.endsWith("Health score 87/120"));
    }
    c.score = std::numeric_limits<double>::quiet_NaN();
    c.healthScore = 0.0;
    EXPECT_EQ(candidateRow(c, true, stage).health.text, "—");
    const BestRowModel unscored = bestRow(ValveEnd::Suction, c, stage);
    EXPECT_FALSE(unscored.summaryFigures.back().text.contains("0"));
    EXPECT_EQ(unscored.summaryFigures.back().quantities, analysis::ShownTags{{analysis::QuantityId::HealthTotal}});
}

// Apply keeps the seat's total flow width and refits the ring count to the swept slot width; the
// card shows that count. A 100 mm seat (ri = 0.39 ro) with three 5 mm slots and 2.5 mm lands:
// at 7.5 mm, round(3 × 7.5 / 10) = 2 rings (three fit); at 5 mm the entered 3 stay.
TEST(BestRow, ShowsTheRingCountApplyWrites) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage;
    stage.valveType = ValveType::FlatRing;
    stage.valveOD = 0.1;
    stage.seatChannelWidthM = 0.005;
    stage.nRings = 3;
    OptimizationCandidate c;
    c.valveType = ValveType::FlatRing;
    const auto rings = [&](double slotMm) -> QString {
        c.bChMm = slotMm;
        for (const OptChipModel& chip : bestRow(ValveEnd::Suction, c, stage).chips)
            if (chip.label == "Rings /valve") return chip.value;
        return QStringLiteral("none");
    };
    EXPECT_EQ(rings(7.5), "2");
    EXPECT_EQ(rings(5.0), "3");
    c.valveType = ValveType::Plate;  // no swept slot, no ring count
    EXPECT_EQ(rings(7.5), "none");
}

TEST(BestRow, NamesTheOptimumsValveTypeAndOnlyItsOwnSubtype) {
    test::LanguageScope english(l10n::AppLanguage::En);
    OptimizationCandidate c;
    c.valveType = ValveType::FlatRing;
    c.valveSubtype = ValveSubtype::MultiRadiusedRing;
    const QString ring = optimumValveTypeText(c);
    c.valveSubtype = ValveSubtype::FlatPlate;  // a plate subtype on a ring design
    EXPECT_EQ(optimumValveTypeText(c), ui::toQString(model::localizedName(ValveType::FlatRing)));
    EXPECT_FALSE(optimumValveTypeText(c).contains(QStringLiteral("Plate")));
    EXPECT_TRUE(ring.startsWith(ui::toQString(model::localizedName(ValveType::FlatRing)) + QStringLiteral(" — ")));
    c.valveType = ValveType::Plate;
    EXPECT_TRUE(optimumValveTypeText(c).endsWith(QStringLiteral(" — Flat Plate")));
    const BestRowModel row = bestRow(ValveEnd::Suction, c, model::CompressorParams{});
    const bool named = std::ranges::any_of(row.chips, [&](const OptChipModel& chip) { return chip.value == optimumValveTypeText(c); });
    EXPECT_TRUE(named);
}

// ---- No-feasible advisor ----

// The stage the advisor judges against: 10 → 40 bar, pressure ratio 4.
model::CompressorParams stageOf(model::RingMaterial material) {
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 40.0;
    p.ringMaterial = material;
    return p;
}

std::vector<OptimizationCandidate> passing(int n, ValveEnd end = ValveEnd::Discharge) {
    std::vector<OptimizationCandidate> list;
    for (int i = 0; i < n; ++i) {
        OptimizationCandidate c = candidate(1.0, false, end);
        c.valveType = ValveType::Plate;
        c.gasVelSuc = 1000.0;
        c.impactVelocityMs = 1.0;
        list.push_back(c);
    }
    return list;
}

TEST(Advisor, BlockingConstraintsInOrder) {
    auto list = passing(10);
    for (auto& c : list) c.bounceRisk = 0.3;
    auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Bounce risk (best: 30% — limit 30%)");
    EXPECT_EQ(entries[0].quantities, analysis::ShownTags{{analysis::QuantityId::BounceRiskIndex}});
    // Every spring, preload and mass swept failed it: no range to widen names a value to type.
    EXPECT_TRUE(entries[0].advice.startsWith(ui::localizedText(l10n::L10n::adviceNearestCheckNoLever)));
    EXPECT_EQ(entries[0].lever, AdviceLever::None);
    EXPECT_TRUE(entries[0].noLeverMoves);

    // The judged flutter risk, as the feasibility holds it: a poppet's is its runs', with no 4-DOF index.
    for (auto& c : list) c.flutterRisk = 0.4;
    entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].title.startsWith("Bounce"));
    EXPECT_EQ(entries[1].title.left(36), "Flutter risk (best: 40% — limit 30%)");

    list[3].bounceRisk = 0.29;
    list[3].flutterRisk = 0.29;
    entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "No single constraint blocked all 10 candidates — most blocked by bounce risk ≥ 30%");
    EXPECT_EQ(entries[0].advice,
              "Candidates blocked per constraint: bounce risk ≥ 30% 9/10 · 4-DOF flutter ≥ 30% 9/10. Address the "
              "largest first, then re-run.");
}

TEST(Advisor, TheFirstChecksFailedNameTheLargestAndItsLeadOverTheNext) {
    // Each design fails a check first; no check blocks them all. The count to address first is named with
    // its lead over the next; of equal counts the earlier check in the order the checks are made.
    using Check = model::FeasibilityCheck;
    struct Case {
        std::vector<Check> firstFailed;
        const char* largest;
    } const cases[] = {
        {{Check::ResonanceMargin, Check::SpringFatigue, Check::SpringFatigue, Check::SpringFatigue},
         "Largest: spring fatigue (Goodman) 3/4, 2 more than the next."},
        {{Check::SpringFatigue, Check::ResonanceMargin, Check::ResonanceMargin, Check::SpringFatigue},
         "Largest: resonance margin 2/4, 0 more than the next."},
        {{Check::ChokedFlow, Check::NoDesign, Check::NoDesign}, "Largest: gas delivered 2/3, 1 more than the next."},
    };
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        auto list = passing(static_cast<int>(c.firstFailed.size()), ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].blockingCheck = c.firstFailed[i];
            list[i].score = 1.0 + static_cast<double>(i);
        }
        const std::vector<AdvisorEntry> entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(entries.back().advice.contains(QString::fromUtf8(c.largest))) << entries.back().advice.toStdString();
        EXPECT_TRUE(entries.back().advice.endsWith(QStringLiteral("Address the largest first, then re-run.")));
    }
}

TEST(Advisor, TheCheckThatBlocksEveryCandidateIsNamedInTheInterfaceLanguage) {
    // Every design passes the advisor's own figures and fails the analysis's resonance margin first: the
    // statement names the best margin of the designs (not the nearest design's) against its least and that
    // no field moves it, with the runs at more valves behind it, each with what it gave (twice the valves:
    // the best margin 14.0 %, 11.0 before; three times do not fit the cylinder, so were not run), all in the
    // interface language.
    auto list = passing(3);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].blockingCheck = model::FeasibilityCheck::ResonanceMargin;
        list[i].resonanceMarginPct = 9.0 + static_cast<double>(i);
        list[i].score = 1.0 + static_cast<double>(i);
    }
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.heSuctionValves = stage.heDischargeValves = stage.ceSuctionValves = stage.ceDischargeValves = 2;
    std::vector<OptimizationCandidate> doubled = list;
    for (OptimizationCandidate& c : doubled) c.resonanceMarginPct = *c.resonanceMarginPct + 3.0;
    const std::vector<optimizer::LeverRun> runs{
        {.applied = {.factor = 2}, .stage = optimizer::withValvesTimes(stage, 2), .candidates = doubled},
        {.applied = {.factor = 3, .seatsFit = false}, .stage = optimizer::withValvesTimes(stage, 3)}};
    struct Case {
        l10n::AppLanguage language;
        const char* title;
        const char* statement;  //!< how the advice begins
        const char* tried;
    } const cases[] = {
        {l10n::AppLanguage::En, "No feasible design: every candidate fails resonance margin (11.0 % — min 15.0)",
         "No field the optimizer sweeps or names moves this check:",
         "Tried: 8 + 8 valves: none passes (14.0 % — min 15.0, before 11.0); 12 + 12 valves do not fit the cylinder: "
         "their seats would cover more than the piston;"},
        {l10n::AppLanguage::De,
         "Kein zulässiger Entwurf: jeder Kandidat scheitert an Resonanzabstand (11.0 % — mind. 15.0)",
         "Kein Feld, das der Optimierer variiert oder nennt, bewegt diese Prüfung:",
         "Versucht: 8 + 8 Ventile: keiner besteht (14.0 % — mind. 15.0, zuvor 11.0); 12 + 12 Ventile passen nicht in "
         "den Zylinder: ihre Sitze bedeckten mehr als den Kolben;"},
        {l10n::AppLanguage::Ru,
         "Нет допустимого варианта: каждый кандидат не проходит проверку запас по резонансу (11.0 % — мин. 15.0)",
         "Ни одно поле, которое оптимизатор перебирает или называет, не влияет на эту проверку:",
         "Испробовано: 8 + 8 клапанов: ни один не проходит (14.0 % — мин. 15.0, было 11.0); 12 + 12 клапанов не "
         "помещаются в цилиндр: их сёдла заняли бы больше площади поршня;"},
    };
    for (const Case& c : cases) {
        const test::LanguageScope scope(c.language);
        const auto entries = diagnose(list, stage, {}, runs);
        const auto stop = std::find_if(entries.begin(), entries.end(),
                                       [](const AdvisorEntry& e) { return e.noLeverMoves; });
        ASSERT_NE(stop, entries.end());
        EXPECT_EQ(stop->title, QString::fromUtf8(c.title));
        EXPECT_EQ(stop->quantities, analysis::ShownTags{{analysis::QuantityId::ResonanceMargin}});
        EXPECT_TRUE(stop->advice.startsWith(QString::fromUtf8(c.statement))) << stop->advice.toStdString();
        EXPECT_TRUE(stop->advice.contains(QString::fromUtf8(c.tried))) << stop->advice.toStdString();
        if (c.language != l10n::AppLanguage::En) {
            QStringList shown;
            for (const AdvisorEntry& e : entries) shown << e.title << e.advice;
            EXPECT_EQ(test::englishLeftOver(shown, c.language), QStringList());
        }
    }
    // Where twice the valves let designs of this end pass, that is no statement: the valves are named, with
    // the run that showed it.
    doubled.back().isFeasible = true;
    doubled.back().blockingCheck = model::FeasibilityCheck::None;
    const std::vector<optimizer::LeverRun> passingRun{
        {.applied = {.factor = 2}, .stage = optimizer::withValvesTimes(stage, 2), .candidates = doubled}};
    // Its counts take the forms their numbers give.
    for (const auto& [language, ending] :
         {std::pair{l10n::AppLanguage::En, QStringLiteral(" → 8 + 8 valves: 1 design passes")},
          std::pair{l10n::AppLanguage::Ru, QStringLiteral(" → 8 + 8 клапанов: 1 вариант проходит")}}) {
        const test::LanguageScope scope(language);
        const auto named = diagnose(list, stage, {}, passingRun);
        const auto valves = std::find_if(named.begin(), named.end(),
                                         [](const AdvisorEntry& e) { return e.lever == AdviceLever::ValveCount; });
        ASSERT_NE(valves, named.end());
        EXPECT_FALSE(valves->noLeverMoves);
        ASSERT_TRUE(valves->leverRun.has_value());
        EXPECT_EQ(valves->leverRun->applied.factor, 2);
        EXPECT_TRUE(valves->title.endsWith(ending)) << valves->title.toStdString();
    }
}

TEST(Advisor, AnElementCheckNamesTheFigureThatFailsItAndTheEndItFailsAt) {
    // The element Apply writes serves both ends: a suction design can fail its checks at the discharge.
    // The stop and the design's own tag name the figure its evaluation kept, with that end, and for the
    // seat's force balance which of its two ratios fails.
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    struct Case {
        model::FeasibilityCheck check;
        model::FailingFigure figure;
        const char* title;
        const char* tag;
    } const cases[] = {
        {model::FeasibilityCheck::HertzPressure,
         {{QuantityId::HertzPeakPressure, QuantityPlace::Discharge}, 1500.0, 1200.0},
         "No feasible design: every candidate fails peak Hertz pressure (Discharge, 1500.0 MPa — limit 1200.0)",
         "NOT FEASIBLE: peak Hertz pressure (Discharge, 1500.0 MPa — limit 1200.0)"},
        {model::FeasibilityCheck::SeatForceBalance,
         {{QuantityId::HoldOpenRatio, QuantityPlace::Suction}, 0.55, 1.0},
         "No feasible design: every candidate fails seat force balance (opening, hold-open) (Suction, hold-open "
         "ratio 0.55 — min 1.00)",
         "NOT FEASIBLE: seat force balance (opening, hold-open) (Suction, hold-open ratio 0.55 — min 1.00)"},
        {model::FeasibilityCheck::LiftEfficiency,
         {{QuantityId::LiftEfficiency, QuantityPlace::Suction}, 40.0, 60.0},
         "No feasible design: every candidate fails lift efficiency (40.0 % — min 60.0)",
         "NOT FEASIBLE: lift efficiency (40.0 % — min 60.0)"},
        // Checks the optimizer judges itself, where the catalogue shows the figure that failed.
        {model::FeasibilityCheck::ElementTemperature,
         {{QuantityId::ElementTemperatureMargin}, -12.5, 0.0},
         "No feasible design: every candidate fails element temperature (margin -12.5 K — min 0.0)",
         "NOT FEASIBLE: element temperature (margin -12.5 K — min 0.0)"},
        {model::FeasibilityCheck::ElementChecks,
         {{QuantityId::PoppetStaticContactPressure}, 272.2, 200.0},
         "No feasible design: every candidate fails seat contact, guide wear, spring buckling (contact pressure "
         "closed 272 MPa — limit 200)",
         "NOT FEASIBLE: seat contact, guide wear, spring buckling (contact pressure closed 272 MPa — limit 200)"},
        {model::FeasibilityCheck::ElementChecks,
         {{QuantityId::PoppetGuideWearIndex}, 0.5, 0.2},
         "No feasible design: every candidate fails seat contact, guide wear, spring buckling (guide wear index "
         "0.500 MPa·m/s — limit 0.200)",
         "NOT FEASIBLE: seat contact, guide wear, spring buckling (guide wear index 0.500 MPa·m/s — limit 0.200)"},
        {model::FeasibilityCheck::ElementChecks,
         {{QuantityId::SpringBucklingMargin}, -35.0, 20.0},
         "No feasible design: every candidate fails seat contact, guide wear, spring buckling (buckling margin "
         "-35 % — min 20)",
         "NOT FEASIBLE: seat contact, guide wear, spring buckling (buckling margin -35 % — min 20)"},
        // A poppet's jet within its lock-in band, held to the band's nearer edge: above it, below it.
        {model::FeasibilityCheck::ElementChecks,
         {{QuantityId::PoppetVortexRatio}, 1.1, 1.3},
         "No feasible design: every candidate fails seat contact, guide wear, spring buckling (vortex-to-lateral "
         "frequency ratio 1.10 — min 1.30)",
         "NOT FEASIBLE: seat contact, guide wear, spring buckling (vortex-to-lateral frequency ratio 1.10 — min 1.30)"},
        {model::FeasibilityCheck::ElementChecks,
         {{QuantityId::PoppetVortexRatio}, 0.8, 0.7},
         "No feasible design: every candidate fails seat contact, guide wear, spring buckling (vortex-to-lateral "
         "frequency ratio 0.80 — limit 0.70)",
         "NOT FEASIBLE: seat contact, guide wear, spring buckling (vortex-to-lateral frequency ratio 0.80 — limit 0.70)"},
        // A valve that stays shut with no preload left to sweep below the designs': its seat drive against
        // the crack drop its runs lift the preload from, at the end that stays shut.
        {model::FeasibilityCheck::ValvesOpen,
         {{QuantityId::SeatDrive, QuantityPlace::Discharge}, 1.78, 4.8388},
         "No feasible design: every candidate fails valves open (Discharge, seat drive 1.7800 bar — min 4.8388)",
         "NOT FEASIBLE: valves open (Discharge, seat drive 1.7800 bar — min 4.8388)"},
    };
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto list = passing(3, ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].blockingCheck = c.check;
            list[i].failingFigure = c.figure;
            list[i].score = 1.0 + static_cast<double>(i);
        }
        const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        const auto stop = std::find_if(entries.begin(), entries.end(),
                                       [](const AdvisorEntry& e) { return e.noLeverMoves; });
        ASSERT_NE(stop, entries.end());
        EXPECT_EQ(stop->title.toStdString(), c.title);
        EXPECT_EQ(stop->quantities, analysis::ShownTags{c.figure.tag});
        EXPECT_EQ(blockingCheckText(list.front(), stageOf(model::RingMaterial::Peek)).toStdString(), c.tag);
    }
    // A design blocked by Frenkel's φ names the φ it carries.
    OptimizationCandidate phi = passing(1, ValveEnd::Suction).front();
    phi.blockingCheck = model::FeasibilityCheck::FrenkelPhi;
    phi.frenkelPhi = 0.08;
    EXPECT_EQ(blockingCheckText(phi, stageOf(model::RingMaterial::Peek)).toStdString(),
              "NOT FEASIBLE: Frenkel φ (0.080 — min 0.100)");
}

TEST(Advisor, AValveThatStaysShutNamesItsSeatDriveAndThePreloadMinimumToType) {
    // Plates at 76 and 90 N stay on their seats: 1.0 bar of drive where the nearest lifts from 2.0 bar holds
    // a plate open from 19 N. Plates whose 2.6 bar lifts the preload but which hover, 0.05 mm of the 0.20 mm
    // that opens them, are named by that lift and held open from 49 N. Each language names the figure with
    // its own words and the point, and says which of the two keeps the valve shut.
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto designs = [](bool hovering) {
        auto list = passing(2, ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].blockingCheck = model::FeasibilityCheck::ValvesOpen;
            list[i].score = std::numeric_limits<double>::quiet_NaN();
            list[i].limitExcess = static_cast<double>(i);
            list[i].preloadN = i == 0 ? 76.0 : 90.0;
            const model::FailingFigure drive{.tag = {QuantityId::SeatDrive, QuantityPlace::Suction},
                                             .value = hovering ? 2.6 : 1.0,
                                             .limit = 2.0 * list[i].preloadN / 76.0};
            list[i].failingFigure = drive;
            if (hovering) {
                list[i].failingFigure =
                    model::FailingFigure{.tag = {QuantityId::PeakLift, QuantityPlace::Suction}, .value = 0.05, .limit = 0.2};
                list[i].liftedSeatDrive = drive;
            }
        }
        return list;
    };
    struct Case {
        l10n::AppLanguage language;
        bool hovering;
        const char* title;
    } const cases[] = {
        {l10n::AppLanguage::En, false,
         "Nearest design: valves open (Suction, seat drive 1.0000 bar — min 2.0000) → preload minimum 19 N"},
        {l10n::AppLanguage::De, false,
         "Nächster Entwurf: Ventile öffnen (Saugseite, Antrieb am Sitz 1.0000 bar — mind. 2.0000) → Vorspannungsminimum 19 N"},
        {l10n::AppLanguage::Ru, false,
         "Ближайший вариант: клапаны открываются (Всасывание, напор на седле 1.0000 бар — мин. 2.0000) → минимум "
         "предварительного натяга 19 Н"},
        {l10n::AppLanguage::En, true,
         "Nearest design: valves open (Suction, peak lift 0.05 mm — min 0.20) → preload minimum 49 N"},
        {l10n::AppLanguage::De, true,
         "Nächster Entwurf: Ventile öffnen (Saugseite, größter Hub 0.05 mm — mind. 0.20) → Vorspannungsminimum 49 N"},
        {l10n::AppLanguage::Ru, true,
         "Ближайший вариант: клапаны открываются (Всасывание, наибольший подъём 0.05 мм — мин. 0.20) → минимум "
         "предварительного натяга 49 Н"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const test::LanguageScope language(c.language);
        const auto entries = diagnose(designs(c.hovering), stageOf(model::RingMaterial::Peek));
        const auto named = std::find_if(entries.begin(), entries.end(),
                                        [](const AdvisorEntry& e) { return e.lever == AdviceLever::PreloadMinimum; });
        ASSERT_NE(named, entries.end());
        EXPECT_EQ(named->title.toStdString(), c.title);
        EXPECT_EQ(named->advice, ui::localizedText(c.hovering ? l10n::L10n::adviceHoveringValvePreloadMinimum
                                                              : l10n::L10n::adviceShutValvePreloadMinimum));
        EXPECT_EQ(named->preloadLimitN, c.hovering ? 49.0 : 19.0);
        EXPECT_EQ(named->quantities,
                  (analysis::ShownTags{{c.hovering ? QuantityId::PeakLift : QuantityId::SeatDrive, QuantityPlace::Suction}}));
    }
}

TEST(Advisor, ValveTimingFailedAtTheOtherEndNamesThatEndsLift) {
    // Suction designs that time their own valves and fail the timing at the discharge valves, which
    // keep the stage's discharge lift: the lever is the largest discharge lift at which a discharge
    // design times its own valves.
    const test::LanguageScope english(l10n::AppLanguage::En);
    const auto suctionDesigns = [](double ownCloseLag) {
        auto list = passing(3, ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].blockingCheck = model::FeasibilityCheck::ValveTiming;
            list[i].headEndSuctionTiming = model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = ownCloseLag};
            list[i].headEndDischargeTiming =
                model::PositionTiming{.openLagDeg = 4.0, .closeLagDeg = 17.0 + static_cast<double>(i)};
        }
        return list;
    };
    const auto dischargeDesigns = [](std::vector<double> closeLags) {
        auto list = passing(static_cast<int>(closeLags.size()), ValveEnd::Discharge);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].liftInch = static_cast<double>(i + 1) / util::kMmPerInch;  // 1, 2, 3 mm
            list[i].blockingCheck = model::FeasibilityCheck::ValveTiming;
            list[i].headEndDischargeTiming = model::PositionTiming{.openLagDeg = 4.0, .closeLagDeg = closeLags[i]};
        }
        return list;
    };
    const model::CompressorParams stage = stageOf(model::RingMaterial::Peek);

    auto entries = diagnose(suctionDesigns(3.0), stage, dischargeDesigns({12.0, 14.9, 16.0}));
    ASSERT_EQ(entries.size(), 1U);
    // The lift named with the design it belongs to.
    EXPECT_TRUE(entries[0].title.startsWith(
        QString::fromUtf8("valve timing (HE Dis closing lag 17.0° — limit < 15.0°) → Discharge 2.00 mm (")))
        << entries[0].title.toStdString();
    EXPECT_EQ(entries[0].quantities,
              (analysis::ShownTags{{analysis::QuantityId::ValveCloseLag, analysis::QuantityPlace::HeadEndDischarge},
                                   {analysis::QuantityId::ValveLift, analysis::QuantityPlace::Discharge}}));
    EXPECT_EQ(entries[0].lever, AdviceLever::DischargeLift);
    ASSERT_TRUE(entries[0].liftLimitMm.has_value());
    EXPECT_NEAR(*entries[0].liftLimitMm, 2.0, 1e-9);
    EXPECT_FALSE(entries[0].noLeverMoves);

    // No discharge design times its own valves at any lift swept: no lift moves the check.
    entries = diagnose(suctionDesigns(3.0), stage, dischargeDesigns({15.0, 16.0, 20.0}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_TRUE(entries[0].noLeverMoves);
    EXPECT_EQ(entries[0].lever, AdviceLever::None);
    EXPECT_FALSE(entries[0].liftLimitMm.has_value());

    // Designs the timing blocks at their own valves: the other end's lift does not bring them through.
    entries = diagnose(suctionDesigns(25.0), stage, dischargeDesigns({12.0, 14.9, 16.0}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].lever, AdviceLever::None);
    EXPECT_FALSE(entries[0].title.startsWith(QStringLiteral("valve timing")));
    // The statement names the lag with the valves it is read at.
    EXPECT_TRUE(entries[0].title.contains(QString::fromUtf8("(HE Suc closing lag 25.0° — limit < 15.0°)")))
        << entries[0].title.toStdString();

    // Beside them, designs that time their own valves and fail at the other end's: the lever is named
    // for those, and the lag is theirs (the design failing at its own valves passes at the other end's).
    auto mixed = suctionDesigns(3.0);
    mixed[1].headEndSuctionTiming->closeLagDeg = 25.0;
    mixed[1].headEndDischargeTiming->closeLagDeg = 10.0;
    entries = diagnose(mixed, stage, dischargeDesigns({12.0, 14.9, 16.0}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].lever, AdviceLever::DischargeLift);
    EXPECT_TRUE(entries[0].title.startsWith(QString::fromUtf8("valve timing (HE Dis closing lag 17.0° — limit < 15.0°)")))
        << entries[0].title.toStdString();

    // Apply writes one element to both ends: a discharge lift that times another spring's valves is no
    // lever for these designs.
    auto otherSpring = dischargeDesigns({12.0, 14.9, 16.0});
    for (model::OptimizationCandidate& c : otherSpring) c.springKNm += 10.0;
    entries = diagnose(suctionDesigns(3.0), stage, otherSpring);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_TRUE(entries[0].noLeverMoves);
    EXPECT_EQ(entries[0].lever, AdviceLever::None);
    auto oneOfThem = otherSpring;
    oneOfThem[0].springKNm -= 10.0;  // the 1 mm design has the suction designs' spring
    entries = diagnose(suctionDesigns(3.0), stage, oneOfThem);
    ASSERT_EQ(entries.size(), 1U);
    ASSERT_TRUE(entries[0].liftLimitMm.has_value());
    EXPECT_NEAR(*entries[0].liftLimitMm, 1.0, 1e-9);
}

TEST(Advisor, ImpactAtTheOtherEndNamesThatEndsLift) {
    // Suction plates whose own impact passes (1.0 m/s against the plate's 5.25 at pressure ratio 4) and
    // that the impact check blocks: the element strikes the discharge valves, which keep the stage's
    // discharge lift. The lever is the largest discharge lift at which a discharge design with the same
    // element passes its own impact.
    const test::LanguageScope english(l10n::AppLanguage::En);
    auto suction = passing(2, ValveEnd::Suction);
    for (OptimizationCandidate& c : suction) c.blockingCheck = model::FeasibilityCheck::ImpactVelocity;
    const auto dischargeDesigns = [](std::vector<double> impacts) {
        auto list = passing(static_cast<int>(impacts.size()), ValveEnd::Discharge);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].liftInch = static_cast<double>(i + 1) / util::kMmPerInch;  // 1, 2, 3 mm
            list[i].impactVelocityMs = impacts[i];
            list[i].blockingCheck = model::FeasibilityCheck::ImpactVelocity;
        }
        return list;
    };
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.liftDisInch = 1.4 / util::kMmPerInch;

    auto entries = diagnose(suction, stage, dischargeDesigns({3.0, 5.2, 6.0}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_TRUE(entries[0].title.startsWith(
        QString::fromUtf8("impact velocity (Discharge, at the stage's lift 1.40 mm) → Discharge 2.00 mm (")))
        << entries[0].title.toStdString();
    EXPECT_EQ(entries[0].lever, AdviceLever::DischargeLift);
    ASSERT_TRUE(entries[0].liftLimitMm.has_value());
    EXPECT_NEAR(*entries[0].liftLimitMm, 2.0, 1e-9);

    // Another element at the discharge end: its lift is no lever for these designs.
    auto otherMass = dischargeDesigns({3.0, 5.2, 6.0});
    for (OptimizationCandidate& c : otherMass) c.ringMassG += 5.0;
    entries = diagnose(suction, stage, otherMass);
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const AdvisorEntry& e) { return e.lever == AdviceLever::DischargeLift; }));

    // Designs whose own impact fails, or whose own lift outlasts its durability (a check made after the
    // impact): the other end's lift does not bring them through.
    auto ownFails = suction;
    for (OptimizationCandidate& c : ownFails) c.impactVelocityMs = 6.0;
    entries = diagnose(ownFails, stage, dischargeDesigns({3.0, 5.2, 6.0}));
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const AdvisorEntry& e) { return e.lever == AdviceLever::DischargeLift; }));
    // The nearest design's own lift outlasts its durability; the next, another element, passes: the lift
    // named is the one that brings the second through (2 mm), not the first's (1 mm).
    auto ownLiftFails = suction;
    ownLiftFails[0].score = 0.5;
    ownLiftFails[0].liftInch = 2.0 / util::kMmPerInch;
    ownLiftFails[0].liftDurMaxMm = 0.53;
    ownLiftFails[0].liftDurPass = false;
    ownLiftFails[1].ringMassG += 5.0;
    auto eachElement = dischargeDesigns({3.0, 3.0});
    eachElement[1].ringMassG += 5.0;
    entries = diagnose(ownLiftFails, stage, eachElement);
    const auto lift = std::find_if(entries.begin(), entries.end(),
                                   [](const AdvisorEntry& e) { return e.lever == AdviceLever::DischargeLift; });
    ASSERT_NE(lift, entries.end());
    EXPECT_NEAR(lift->liftLimitMm.value_or(0.0), 2.0, 1e-9);
}

TEST(Advisor, PlatesHeldAboveTheirMassWindowNameTheMassMinimum) {
    // A 100 / 60 mm seat with the 3 mm PEEK plate: 0.5 · 0.003 · π/4 · (0.1² − 0.06²) · 1300 = 9.80 g,
    // a window of 5.88 to 13.72 g. Plates swept at the 30 g mass minimum are not this plate.
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.valveType = ValveType::FlatRing;
    stage.valveOD = 0.1;
    stage.valveID = 0.06;
    stage.ringThickness = 0.003;
    const auto platesOf = [](double massG) {
        auto list = passing(2, ValveEnd::Suction);
        for (OptimizationCandidate& c : list) {
            c.ringMassG = massG;
            c.blockingCheck = model::FeasibilityCheck::HertzPressure;
        }
        return list;
    };
    auto entries = diagnose(platesOf(30.0), stage);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].lever, AdviceLever::MassMinimum);
    EXPECT_EQ(entries[0].title,
              QString::fromUtf8("Plate mass (every plate swept 30.0 g — its own plate's window 5.9–13.7 g) → 5 g"));
    ASSERT_TRUE(entries[0].massLimitG.has_value());
    EXPECT_DOUBLE_EQ(*entries[0].massLimitG, 5.0);

    // Within the window, or with no seat to size the plate by, the mass says nothing new.
    entries = diagnose(platesOf(12.0), stage);
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const AdvisorEntry& e) { return e.lever == AdviceLever::MassMinimum; }));
    entries = diagnose(platesOf(30.0), stageOf(model::RingMaterial::Peek));
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const AdvisorEntry& e) { return e.lever == AdviceLever::MassMinimum; }));
}

TEST(Advisor, TheNearestMissNamesNoLiftMinimumTheRunAlreadyReaches) {
    // The nearest miss fails the lift durability at 1.50 mm (limit 0.53 mm); another design swept at
    // 0.50 mm stays shut. The minimum is already below the limit: lowering it is no lever.
    const test::LanguageScope english(l10n::AppLanguage::En);
    const auto designs = [](double smallestLiftMm) {
        auto list = passing(2, ValveEnd::Suction);
        for (OptimizationCandidate& c : list) c.liftDurMaxMm = 0.53;
        list[0].liftInch = 1.5 / util::kMmPerInch;
        list[0].liftDurPass = false;
        list[0].blockingCheck = model::FeasibilityCheck::LiftDurability;
        list[1].liftInch = smallestLiftMm / util::kMmPerInch;
        list[1].liftDurPass = smallestLiftMm <= 0.53;
        list[1].score = kNaN;
        list[1].blockingCheck = model::FeasibilityCheck::ValvesOpen;
        return list;
    };
    const auto namesLiftMinimum = [](const std::vector<AdvisorEntry>& entries) {
        return std::any_of(entries.begin(), entries.end(),
                           [](const AdvisorEntry& e) { return e.lever == AdviceLever::LiftMinimum; });
    };
    const model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    EXPECT_FALSE(namesLiftMinimum(diagnose(designs(0.50), stage)));
    // Where every lift swept is above the limit, the lower minimum is the lever.
    EXPECT_TRUE(namesLiftMinimum(diagnose(designs(0.60), stage)));
}

TEST(Advisor, GasVelocityLimitsByEnd) {
    struct Case {
        ValveEnd end;
        double velocity;
        bool blocks;
    };
    const Case cases[] = {{ValveEnd::Suction, 2078, false}, {ValveEnd::Suction, 2079, true},
                          {ValveEnd::Discharge, 2743, false}, {ValveEnd::Discharge, 2744, true}};
    for (const Case& c : cases) {
        auto list = passing(1, c.end);
        list[0].gasVelSuc = c.velocity;
        const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        EXPECT_EQ(entries[0].title.startsWith("Gas velocity"), c.blocks) << c.velocity;
    }
    auto list = passing(1, ValveEnd::Suction);
    list[0].gasVelSuc = 2500;
    EXPECT_EQ(diagnose(list, stageOf(model::RingMaterial::Peek))[0].title, "Gas velocity (best: 2500 m/min — API 618 limit 2078)");
}

TEST(Advisor, ImpactVelocityAgainstTheAnalysisLimit) {
    // Pressure ratio 4: the limit is 3.5 m/s times the type factor (plate 1.5, PEEK
    // poppet 1.4, steel poppet 0.8, strips and rings 1.0), as the analysis judges it. The
    // material is the candidate's, the one Apply writes, whatever the stage holds now.
    struct Case {
        ValveType type;
        double velocity;
        model::RingMaterial material;
        bool blocks;
    };
    const Case cases[] = {{ValveType::Plate, 5.25, model::RingMaterial::Peek, false},
                          {ValveType::Plate, 5.26, model::RingMaterial::Peek, true},
                          {ValveType::Poppet, 5.0, model::RingMaterial::Steel, true},
                          {ValveType::Poppet, 4.89, model::RingMaterial::Peek, false},
                          {ValveType::Feather, 3.6, model::RingMaterial::Peek, true}};
    for (const Case& c : cases) {
        auto list = passing(1);
        list[0].valveType = c.type;
        list[0].impactVelocityMs = c.velocity;
        list[0].recommendedMaterial = c.material;
        const model::RingMaterial other =
            c.material == model::RingMaterial::Steel ? model::RingMaterial::Peek : model::RingMaterial::Steel;
        // A strip's impact no swept field moves comes after the valve types not swept yet.
        const auto entries = diagnose(list, stageOf(other));
        EXPECT_EQ(entries.back().title.startsWith("Impact velocity"), c.blocks) << c.velocity;
    }
    auto mixed = passing(2);
    mixed[0].valveType = ValveType::Poppet;
    mixed[0].impactVelocityMs = 6.3;
    mixed[1].valveType = ValveType::FlatRing;
    mixed[1].impactVelocityMs = 3.6;
    mixed[1].liftInch = 1.5 / util::kMmPerInch;  // the design the figure is of, named by its lift
    EXPECT_EQ(diagnose(mixed, stageOf(model::RingMaterial::Peek))[0].title,
              "Impact velocity, seat or guard (nearest its limit of the designs swept: 3.60 m/s (Lift 1.50 mm) — "
              "limit 3.50, the analysis's impact limit at this pressure ratio)");
}

TEST(Advisor, FrenkelChecksAndBreakdownEdges) {
    auto list = passing(2);
    list[0].frenkelM = 1.2;
    list[0].frenkelMLimit = 1.0;
    list[1].frenkelM = 1.1;
    list[1].frenkelMLimit = 0.0;  // not assessed: never blocked
    list[0].frenkelPhi = 0.1;
    list[1].frenkelPhi = 0.0;
    auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "No single constraint blocked all 2 candidates — most blocked by Frenkel M criterion");

    for (auto& c : list) {
        c.liftDurMaxMm = 3.0;
        c.liftDurPass = false;
        c.liftInch = 0.2;
    }
    list[1].liftInch = 0.15;
    list[1].frenkelMLimit = 2.0;  // M 1.1 within its limit
    entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Frenkel lift durability (best lift 3.81 mm — limit 3.00 mm, Fig. VII.71)");

    // As the analysis judges M: a poppet's carries no verdict, nor a reed's (it has no seat channel);
    // a plate's does.
    auto types = passing(3);
    for (auto& c : types) {
        c.frenkelM = 1.2;
        c.frenkelMLimit = 1.0;
    }
    types[0].valveType = ValveType::Poppet;
    types[1].valveType = ValveType::Reed;
    types[2].valveType = ValveType::Plate;
    const auto byType = diagnose(types, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(byType.size(), 1u);
    EXPECT_TRUE(byType[0].advice.contains("Frenkel M criterion 1/3")) << byType[0].advice.toStdString();

    // Lift durability alone gives no breakdown pair.
    list[0].liftDurPass = true;
    list[0].frenkelM = 0.5;
    entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    EXPECT_EQ(entries[0].title, "No single constraint blocked every candidate");

    // Equal counts keep the fixed order.
    auto ties = passing(20);
    for (int i = 0; i < 7; ++i) ties[i].flutterRisk = 0.5;
    for (int i = 7; i < 14; ++i) ties[i].impactVelocityMs = 6.0;
    entries = diagnose(ties, stageOf(model::RingMaterial::Peek));
    EXPECT_EQ(entries[0].title, "No single constraint blocked all 20 candidates — most blocked by 4-DOF flutter ≥ 30%");
    EXPECT_EQ(entries[0].advice,
              "Candidates blocked per constraint: 4-DOF flutter ≥ 30% 7/20 · impact velocity > limit 7/20. Address "
              "the largest first, then re-run.");
}

TEST(Advisor, NamesEachBlockingFigureAtTheCataloguesDecimalsWithItsTag) {
    // One figure, one precision: the advisor once printed M at 3 decimals where every other place prints 4.
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    auto list = passing(2, ValveEnd::Suction);
    for (auto& c : list) {
        c.frenkelMLimit = 0.05;
        c.frenkelPhi = 0.08;
        c.liftInch = 2.0 / util::kMmPerInch;
    }
    list[0].frenkelM = 0.06126;
    list[1].frenkelM = 0.07;
    list[0].frenkelPhi = 0.0625;
    const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Frenkel M criterion (best M=0.0613 — limit 0.0500, Table VII.7)");
    EXPECT_EQ(entries[0].quantities, (analysis::ShownTags{{QuantityId::FrenkelMach, QuantityPlace::Suction}}));
    // φ grows with the lift: 2 mm × 0.10 / 0.08 is the lift the range minimum is raised to.
    EXPECT_EQ(entries[1].title, "Frenkel φ utilisation (best φ=0.080 — minimum 0.10, eq. VII.41; at about 2.50 mm)");
    EXPECT_EQ(entries[1].quantities, (analysis::ShownTags{{QuantityId::FrenkelPhi, QuantityPlace::Suction}}));
    EXPECT_EQ(entries[1].lever, AdviceLever::LiftRangeRaised);
    ASSERT_TRUE(entries[1].liftLimitMm.has_value());
    EXPECT_NEAR(*entries[1].liftLimitMm, 2.5, 1e-12);
}

TEST(Advisor, NamesPerValveFamilyOnlyLeversItsSweepHasOrStatesThatNoneMovesTheCheck) {
    // Every design of one family fails one check. The entry names a field the family's sweep varies
    // with the value to type (the lift range for the lift levers), or states that no field moves the check;
    // where the valves, which no sweep varies, move the check, no run at more valves was made here: the
    // entry gives its check's written advice and names no lever. Ranges to widen name no value: a family whose spring, preload
    // and mass were all swept and failed the check is stated so. A strip sweeps its lift, thickness and
    // length and keeps the stage's preload: spring, preload and mass ranges are no lever of it, and
    // its impact and bounces stay far above their limits with more valves.
    using model::FeasibilityCheck;
    enum class Named { Valves, LiftDown, LiftUp, NoLever };
    struct Case {
        ValveType type;
        FeasibilityCheck check;
        Named named;
    };
    const Case cases[] = {
        {ValveType::FlatRing, FeasibilityCheck::BounceRisk, Named::NoLever},
        {ValveType::FlatRing, FeasibilityCheck::ImpactVelocity, Named::NoLever},
        {ValveType::FlatRing, FeasibilityCheck::FlutterRisk, Named::NoLever},
        {ValveType::FlatRing, FeasibilityCheck::GasVelocity, Named::Valves},
        {ValveType::FlatRing, FeasibilityCheck::FrenkelMach, Named::Valves},
        {ValveType::FlatRing, FeasibilityCheck::LiftDurability, Named::LiftDown},
        {ValveType::FlatRing, FeasibilityCheck::FrenkelPhi, Named::LiftUp},
        {ValveType::FlatRing, FeasibilityCheck::ValvePressureDrop, Named::Valves},
        {ValveType::Plate, FeasibilityCheck::ImpactVelocity, Named::NoLever},
        {ValveType::Channel, FeasibilityCheck::FrenkelPhi, Named::LiftUp},
        {ValveType::Poppet, FeasibilityCheck::BounceRisk, Named::NoLever},
        {ValveType::Poppet, FeasibilityCheck::ImpactVelocity, Named::NoLever},
        {ValveType::Poppet, FeasibilityCheck::FrenkelPhi, Named::LiftUp},
        {ValveType::MushroomDisc, FeasibilityCheck::FrenkelPhi, Named::LiftUp},
        {ValveType::MushroomDisc, FeasibilityCheck::GasVelocity, Named::Valves},
        {ValveType::Reed, FeasibilityCheck::BounceRisk, Named::NoLever},
        {ValveType::Reed, FeasibilityCheck::ImpactVelocity, Named::NoLever},
        {ValveType::Reed, FeasibilityCheck::FlutterRisk, Named::NoLever},
        {ValveType::Reed, FeasibilityCheck::GasVelocity, Named::Valves},
        {ValveType::Feather, FeasibilityCheck::ImpactVelocity, Named::NoLever},
        {ValveType::Feather, FeasibilityCheck::BounceRisk, Named::NoLever},
        {ValveType::Feather, FeasibilityCheck::ValvePressureDrop, Named::Valves},
    };
    const auto failing = [](OptimizationCandidate& c, FeasibilityCheck check) {
        switch (check) {
            case FeasibilityCheck::BounceRisk: c.bounceRisk = 0.5; break;
            case FeasibilityCheck::ImpactVelocity: c.impactVelocityMs = 20.0; break;
            case FeasibilityCheck::FlutterRisk: c.flutterRisk = 0.5; break;
            case FeasibilityCheck::GasVelocity: c.gasVelSuc = 5000.0; break;
            case FeasibilityCheck::FrenkelMach:
                c.frenkelM = 0.3;
                c.frenkelMLimit = 0.2;
                break;
            case FeasibilityCheck::LiftDurability:
                c.liftDurMaxMm = 0.5;
                c.liftDurPass = false;
                break;
            case FeasibilityCheck::FrenkelPhi: c.frenkelPhi = 0.05; break;
            case FeasibilityCheck::ValvePressureDrop: c.valveDropRatioPct = 50.0; break;
            default: break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << model::rawValue(c.type) << " · "
                                        << optimizer::feasibilityCheckName(c.check));
        model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
        stage.valveType = c.type;
        stage.valveSubtype = model::defaultSubtype(c.type);
        stage.rpm = 600.0;
        stage.stroke = 0.1;
        stage.boreDiameter = 0.2;
        auto list = passing(6, ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].valveType = c.type;
            list[i].valveSubtype = stage.valveSubtype;
            list[i].liftInch = (1.0 + 0.25 * static_cast<double>(i)) / util::kMmPerInch;
            list[i].frenkelPhi = 0.2;
            list[i].liftDurPass = true;
            failing(list[i], c.check);
        }
        const std::vector<AdvisorEntry> entries = diagnose(list, stage);
        // A statement that no lever moves the check, or the valves no run showed, come after the valve types
        // this run did not sweep.
        const bool typesNotSwept = (c.named == Named::NoLever || c.named == Named::Valves) &&
                                   c.type != ValveType::Plate && c.type != ValveType::Poppet;
        ASSERT_EQ(entries.size(), typesNotSwept ? 2u : 1u);
        const AdvisorEntry& e = entries.back();
        EXPECT_FALSE(e.quantities.empty());
        if (typesNotSwept) {
            EXPECT_EQ(entries.front().lever, AdviceLever::ValveTypesAdded);
            EXPECT_EQ(entries.front().valveTypes, (std::vector<ValveType>{ValveType::Plate, ValveType::Poppet}));
        }

        // What the family's sweep varies.
        model::HLMProject project;
        project.params = stage;
        const optimizer::SweepAxes axes = optimizer::sweepAxes(
            {.project = project, .valveType = c.type, .valveSubtype = stage.valveSubtype, .isCurrentDesign = true});
        const bool sweepsSpringPreloadMass =
            !axes.isCantilever && axes.preload.lo < axes.preload.hi && axes.mass.lo < axes.mass.hi;
        switch (e.lever) {
            case AdviceLever::PreloadMaximum:
            case AdviceLever::PreloadMinimum:
                EXPECT_TRUE(sweepsSpringPreloadMass);
                EXPECT_TRUE(e.preloadLimitN.has_value());
                break;
            case AdviceLever::LiftMinimum:
            case AdviceLever::LiftRangeRaised:
                EXPECT_LT(axes.lift.lo, axes.lift.hi);
                EXPECT_TRUE(e.liftLimitMm.has_value());
                break;
            case AdviceLever::LiftRange:
                EXPECT_LT(axes.lift.lo, axes.lift.hi);
                EXPECT_TRUE(e.liftLimitMm.has_value() && e.liftMaxMm.has_value());
                break;
            case AdviceLever::SuctionLift:
            case AdviceLever::DischargeLift: EXPECT_TRUE(e.liftLimitMm.has_value()); break;
            case AdviceLever::MassMinimum:
            case AdviceLever::MassMaximum: EXPECT_TRUE(e.massLimitG.has_value()); break;
            case AdviceLever::SpringMinimum:
            case AdviceLever::SpringMaximum: EXPECT_TRUE(e.springLimitNmm.has_value()); break;
            case AdviceLever::RingsPerValve: EXPECT_TRUE(e.ringsPerValve.has_value()); break;
            case AdviceLever::PoppetsPerValve: EXPECT_TRUE(e.poppetsPerValve.has_value()); break;
            case AdviceLever::ValveCount:
            case AdviceLever::OtherEndFirst:
            case AdviceLever::OtherEndDesign:
            case AdviceLever::ValveTypesAdded: break;
            case AdviceLever::None: EXPECT_EQ(e.noLeverMoves, c.named == Named::NoLever); break;
        }
        const AdviceLever expected[] = {AdviceLever::None, AdviceLever::LiftMinimum, AdviceLever::LiftRangeRaised,
                                        AdviceLever::None};
        EXPECT_EQ(e.lever, expected[static_cast<int>(c.named)]);
        EXPECT_EQ(e.noLeverMoves, c.named == Named::NoLever);
    }
}

TEST(Advisor, BreakdownForTwentyCandidatesStaysEnglish) {
    test::LanguageScope russian(l10n::AppLanguage::Ru);
    auto list = passing(20, ValveEnd::Suction);
    for (int i = 0; i < 12; ++i) list[i].bounceRisk = 0.35;
    for (int i = 12; i < 17; ++i) list[i].gasVelSuc = 2100;
    const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "No single constraint blocked all 20 candidates — most blocked by bounce risk ≥ 30%");
    EXPECT_EQ(entries[0].advice,
              "Candidates blocked per constraint: bounce risk ≥ 30% 12/20 · gas velocity > API 618 5/20. Address the "
              "largest first, then re-run.");
    EXPECT_EQ(advisorHeading(ValveEnd::Suction), "Suction — constraint(s) blocking all candidates:");
}

TEST(Advisor, AFigureThatRoundsOntoItsLimitIsGivenTheDigitsThatShowItPast) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double bounceRisk;
        double gasVelocityMMin;  // suction end, API 618 limit 2078 m/min
        const char* title;
    } const cases[] = {
        {"bounce risk just past 30 %", 0.3004, 1000.0, "Bounce risk (best: 30.04% — limit 30.00%)"},
        {"bounce risk on its limit, which fails", 0.3, 1000.0, "Bounce risk (best: 30% — limit 30%)"},
        {"bounce risk well past", 0.35, 1000.0, "Bounce risk (best: 35% — limit 30%)"},
        {"gas velocity a fraction past", 0.0, 2078.4, "Gas velocity (best: 2078.4 m/min — API 618 limit 2078.0)"},
        {"gas velocity a hair past", 0.0, 2078.0004, "Gas velocity (best: 2078.000 m/min — API 618 limit 2078.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = passing(2, ValveEnd::Suction);
        for (auto& candidate : list) {
            candidate.bounceRisk = c.bounceRisk;
            candidate.gasVelSuc = c.gasVelocityMMin;
        }
        const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].title, QString::fromUtf8(c.title));
    }
}

// What the advisor and the summary card compose themselves speaks German and Russian; only the texts
// written in English in every language stay English.
TEST(Advisor, GermanAndRussianAdviceHoldsNoEnglishBeyondTheWrittenTexts) {
    // A seat that sizes a 9.80 g plate.
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.valveOD = 0.1;
    stage.valveID = 0.06;
    std::vector<std::vector<OptimizationCandidate>> lists;
    const auto add = [&lists](int n, ValveEnd end, const auto& failing) {
        auto list = passing(n, end);
        for (std::size_t i = 0; i < list.size(); ++i) failing(list[i], i);
        lists.push_back(std::move(list));
    };
    using Check = model::FeasibilityCheck;
    add(3, ValveEnd::Discharge, [](OptimizationCandidate& c, std::size_t) { c.bounceRisk = 0.3004; });
    add(3, ValveEnd::Discharge, [](OptimizationCandidate& c, std::size_t) { c.flutterRisk = 0.4; });
    add(1, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) { c.gasVelSuc = 2500.0; });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {
        c.valveType = ValveType::FlatRing;  // limit 3.5 m/s at pressure ratio 4
        c.impactVelocityMs = 3.6 + static_cast<double>(i);
        c.liftInch = 1.5 / util::kMmPerInch;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // Frenkel M and φ both
        c.frenkelM = 0.06 + 0.01 * static_cast<double>(i);
        c.frenkelMLimit = 0.05;
        c.frenkelPhi = 0.08;
        c.liftInch = 2.0 / util::kMmPerInch;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // lift durability
        c.liftDurMaxMm = 3.0;
        c.liftDurPass = false;
        c.liftInch = 0.15 + 0.05 * static_cast<double>(i);
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) {  // φ needs a lift the durability forbids
        c.frenkelPhi = 0.05;
        c.liftInch = 1.0 / util::kMmPerInch;
        c.liftDurMaxMm = 1.5;
        c.liftDurPass = true;
    });
    add(3, ValveEnd::Discharge, [](OptimizationCandidate& c, std::size_t i) {
        c.blockingCheck = Check::ValvePressureDrop;
        c.valveDropRatioPct = 4.0 + static_cast<double>(i);
    });
    add(4, ValveEnd::Discharge, [](OptimizationCandidate& c, std::size_t i) {  // two checks that exclude each other
        const bool small = i < 2;
        c.liftDurMaxMm = 1.05;
        c.liftInch = (small ? 1.0 : 1.5) / util::kMmPerInch;
        c.liftDurPass = small;
        c.valveDropRatioPct = small ? 9.2 : 2.5;
        c.blockingCheck = small ? Check::ValvePressureDrop : Check::LiftDurability;
    });
    add(20, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // the breakdown by count
        if (i < 12) c.bounceRisk = 0.35;
        else if (i < 17) c.gasVelSuc = 2100.0;
    });
    add(3, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // the first check each failed
        c.blockingCheck = i == 0 ? Check::ResonanceMargin : Check::SpringFatigue;
        c.resonanceMarginPct = 9.0;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // a stiffer spring keeps the margin
        c.blockingCheck = i == 0 ? Check::ResonanceMargin : Check::SpringFatigue;
        c.resonanceMarginPct = i == 0 ? 9.0 : 18.0;
        c.springKNm = i == 0 ? 20.0 : 25.0;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) {  // every design open too briefly
        c.blockingCheck = Check::OpenFraction;
        c.leastOpenFraction = 0.1;
    });
    add(3, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // a check no field moves
        c.blockingCheck = i == 0 ? Check::SlidingWear : Check::SpringFatigue;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {  // a choked flow: poppets, valves
        c.valveType = i == 0 ? ValveType::Poppet : ValveType::Plate;
        c.blockingCheck = i == 0 ? Check::ChokedFlow : Check::SpringFatigue;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t i) {
        c.blockingCheck = i == 0 ? Check::ChokedFlow : Check::SpringFatigue;
    });
    // Suction designs that time their own valves and fail at the discharge valves, beside discharge designs
    // that time theirs at 1 mm: the lever is that lift.
    add(3, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) {
        c.blockingCheck = Check::ValveTiming;
        c.headEndSuctionTiming = model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = 3.0};
        c.headEndDischargeTiming = model::PositionTiming{.openLagDeg = 4.0, .closeLagDeg = 17.0};
    });
    // Plates held at 30 g, above their seat's window; plates whose element strikes the discharge valves.
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) {
        c.ringMassG = 30.0;
        c.blockingCheck = Check::HertzPressure;
    });
    add(2, ValveEnd::Suction, [](OptimizationCandidate& c, std::size_t) { c.blockingCheck = Check::ImpactVelocity; });
    std::vector<OptimizationCandidate> timedDischarge = passing(2, ValveEnd::Discharge);
    for (std::size_t i = 0; i < timedDischarge.size(); ++i) {
        timedDischarge[i].liftInch = static_cast<double>(i + 1) / util::kMmPerInch;
        timedDischarge[i].blockingCheck = Check::ValveTiming;
        timedDischarge[i].headEndDischargeTiming =
            model::PositionTiming{.openLagDeg = 4.0, .closeLagDeg = i == 0 ? 12.0 : 16.0};
    }
    // A feasible discharge design the stage does not hold yet, beside suction designs nothing moves.
    std::vector<OptimizationCandidate> feasibleDischarge{candidate(1.0, true, ValveEnd::Discharge)};
    feasibleDischarge[0].valveType = ValveType::Poppet;
    feasibleDischarge[0].liftInch = 2.0 / util::kMmPerInch;

    const auto shownTexts = [&] {
        QStringList out;
        for (const auto& list : lists) {
            const bool timing = list.front().blockingCheck == Check::ValveTiming ||
                                list.front().blockingCheck == Check::ImpactVelocity;
            const std::vector<AdvisorEntry> entries = diagnose(list, stage, timing ? timedDischarge : feasibleDischarge);
            EXPECT_FALSE(entries.empty());
            for (const AdvisorEntry& e : entries) out << e.title << e.advice;
        }
        out << advisorHeading(ValveEnd::Suction) << advisorHeading(ValveEnd::Discharge);
        const auto ok = candidate(1.0, true);
        out << bestRow(ValveEnd::Suction, ok, stage).summary;
        const auto bad = candidate(1.0, false, ValveEnd::Discharge);
        for (const bool advisorListsIt : {true, false}) {
            for (const Verdict& v : {optimizerVerdict(ok, std::nullopt, false, 0, advisorListsIt),
                                     optimizerVerdict(ok, bad, false, 0, advisorListsIt),
                                     optimizerVerdict(std::nullopt, bad, false, 1, advisorListsIt),
                                     outdatedVerdict(optimizerVerdict(ok, bad, false, 0, advisorListsIt))})
                out << v.title << v.label << v.explanation << v.applyHelp;
        }
        return out;
    };
    {
        // Each composed text is reached: its English form is on the list.
        const test::LanguageScope english(l10n::AppLanguage::En);
        const QString all = shownTexts().join(QLatin1Char('\n'));
        for (const char* text : {"Flutter risk (best: 40% — limit 30%)", "Bounce risk (best: 30.04% — limit 30.00%)",
                                 "valve ΔP (API 618) (best: 4.00 % — limit 3.00 %)", "mm — limit 1.50 mm)",
                                 "→ Discharge 1.00 mm (", "Lift 1.50 mm) — limit", "design not applied yet",
                                 "keeps its lift", "Both ends' figures", "Only the infeasible end's lift is kept",
                                 "Run the optimizer again", "Plate mass (every plate swept 30.0 g",
                                 "impact velocity (Discharge, at the stage's lift", "→ 2 poppets per valve",
                                 "Largest: ", "resonance margin (9.0 % — min 15.0)",
                                 "open share of the revolution (10.0 % — min 15.0)",
                                 "→ spring rate minimum 25.00 N/mm",
                                 "Add valves (valve count)"}) {
            EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
        }
    }
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        const test::LanguageScope scope(language);
        const QStringList english = test::englishLeftOver(shownTexts(), language);
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Advisor, PointsTheLiftAndTheValvesTheWayThatHelps) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // Every lift swept fails its durability limit, the smallest (3.81 mm) too: a smaller maximum
    // cannot help, a smaller minimum can.
    auto lifts = passing(2);
    for (auto& c : lifts) {
        c.liftDurMaxMm = 3.0;
        c.liftDurPass = false;
    }
    lifts[0].liftInch = 0.2;
    lifts[1].liftInch = 0.15;
    const auto lift = diagnose(lifts, stageOf(model::RingMaterial::Peek));
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_TRUE(lift[0].advice.startsWith("Lower the lift range minimum")) << lift[0].advice.toStdString();
    EXPECT_FALSE(lift[0].advice.contains("maximum"));

    // A smaller lift raises the gas velocity: the advice never asks to lower the lift minimum.
    auto fast = passing(1, ValveEnd::Suction);
    fast[0].gasVelSuc = 2500;
    const auto gas = diagnose(fast, stageOf(model::RingMaterial::Peek));
    EXPECT_TRUE(gas[0].advice.contains("valve count")) << gas[0].advice.toStdString();
    EXPECT_TRUE(gas[0].advice.contains("A smaller lift raises the velocity"));
    EXPECT_FALSE(gas[0].advice.contains("reduce lift range minimum"));
}

TEST(Advisor, NamesTwoChecksNoSweptDesignMeetsTogetherAndTheValveCountAsLever) {
    // As on the demo's third stage: the small lifts fail the valve ΔP (9.2 % against 3 %), the
    // larger ones the lift durability (1.20 mm against 1.05 mm); no design passes both.
    auto list = passing(4);
    for (auto& c : list) c.liftDurMaxMm = 1.05;
    const double liftsMm[] = {1.00, 1.05, 1.20, 1.50};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].liftInch = liftsMm[i] / 25.4;
        list[i].liftDurPass = liftsMm[i] <= 1.05;
        list[i].valveDropRatioPct = liftsMm[i] <= 1.05 ? 9.2 : 2.5;
        list[i].blockingCheck = liftsMm[i] <= 1.05 ? model::FeasibilityCheck::ValvePressureDrop
                                                   : model::FeasibilityCheck::LiftDurability;
    }
    struct Case {
        l10n::AppLanguage language;
        const char* title;
        const char* adviceHolds;
    } const cases[] = {
        {l10n::AppLanguage::En, "No swept design passes both: Frenkel lift durability · valve ΔP (API 618)",
         "valve count"},
        {l10n::AppLanguage::De, "Kein untersuchter Entwurf besteht beide: ", "Ventilanzahl"},
        {l10n::AppLanguage::Ru, "Ни один перебранный вариант не проходит обе проверки: ", "число клапанов"},
    };
    for (const Case& c : cases) {
        const test::LanguageScope scope(c.language);
        const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].title.startsWith(QString::fromUtf8(c.title))) << entries[0].title.toStdString();
        EXPECT_TRUE(entries[0].advice.contains(QString::fromUtf8(c.adviceHolds))) << entries[0].advice.toStdString();
        EXPECT_EQ(entries[0].quantities.size(), 2u) << "both figures named";
    }

    // One design passing both: the two checks do not exclude each other.
    list[2].valveDropRatioPct = 2.5;
    list[2].liftInch = 1.0 / 25.4;
    list[2].liftDurPass = true;
    test::LanguageScope english(l10n::AppLanguage::En);
    EXPECT_FALSE(diagnose(list, stageOf(model::RingMaterial::Peek))[0].title.startsWith("No swept design"));
}

TEST(Advisor, TwoChecksExcludeEachOtherOnlyWhereScoredDesignsPassEach) {
    // Every scored design fails the gas velocity (3000 m/min against the discharge's 2743); the small lifts pass the lift
    // durability, the larger ones fail it. A design whose flow chokes, which has no score, passes the
    // gas velocity and fails the durability: it does not make the two checks a pair no design passes
    // together, as every scored design fails the one.
    test::LanguageScope english(l10n::AppLanguage::En);
    auto list = passing(4);
    for (std::size_t i = 0; i < list.size(); ++i) {
        OptimizationCandidate& c = list[i];
        c.gasVelSuc = 3000.0;
        c.liftDurMaxMm = 1.05;
        c.liftInch = (i < 2 ? 1.00 : 1.20) / 25.4;
        c.liftDurPass = i < 2;
        c.blockingCheck = i < 2 ? model::FeasibilityCheck::GasVelocity : model::FeasibilityCheck::LiftDurability;
    }
    OptimizationCandidate choked = candidate(kNaN, false);
    choked.valveType = ValveType::Plate;
    choked.gasVelSuc = 1000.0;
    choked.liftDurMaxMm = 1.05;
    choked.liftInch = 1.20 / 25.4;
    choked.liftDurPass = false;
    choked.blockingCheck = model::FeasibilityCheck::ChokedFlow;
    list.push_back(choked);
    const QString pair = ui::localizedText(l10n::L10n::checksExcludeEachOther);
    for (const AdvisorEntry& entry : diagnose(list, stageOf(model::RingMaterial::Peek)))
        EXPECT_FALSE(entry.title.startsWith(pair)) << entry.title.toStdString();

    // One scored design that passes the gas velocity and fails the durability makes them a pair.
    list[3].gasVelSuc = 1000.0;
    const std::vector<AdvisorEntry> entries = diagnose(list, stageOf(model::RingMaterial::Peek));
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries[0].title.startsWith(pair)) << entries[0].title.toStdString();
}

TEST(Advisor, AStripsImpactAndBounceTradedAgainstEachOtherHaveNoLeverAShutValveIsNoWayThrough) {
    // As the demo's third stage as a reed valve: the designs that bounce less strike harder (2.71 m/s
    // and 60 % against 3.07 m/s and 30 %); more valves left both failing (2 + 2 and 4 + 4 valves). A
    // design that stays shut strikes nothing and does not bounce; more valves do not open it.
    test::LanguageScope english(l10n::AppLanguage::En);
    const auto pairOf = [](ValveType type) {
        auto list = passing(4, ValveEnd::Suction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            OptimizationCandidate& c = list[i];
            c.valveType = type;
            c.bounceRisk = i < 2 ? 0.6 : 0.2;
            c.impactVelocityMs = i < 2 ? 2.71 : 9.0;
            c.blockingCheck = i < 2 ? model::FeasibilityCheck::BounceRisk : model::FeasibilityCheck::ImpactVelocity;
        }
        OptimizationCandidate shut = candidate(std::numeric_limits<double>::quiet_NaN(), false);
        shut.valveType = type;
        shut.impactVelocityMs = 0.0;
        shut.blockingCheck = model::FeasibilityCheck::ValvesOpen;
        list.push_back(shut);
        return list;
    };
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.valveType = ValveType::Reed;
    // The statement follows the valve types no design swept here was of.
    const auto reed = diagnose(pairOf(ValveType::Reed), stage);
    ASSERT_EQ(reed.size(), 2u);
    EXPECT_EQ(reed[0].lever, AdviceLever::ValveTypesAdded);
    EXPECT_EQ(reed[0].valveTypes, (std::vector<ValveType>{ValveType::Plate, ValveType::Poppet}));
    EXPECT_TRUE(reed[1].noLeverMoves) << reed[1].title.toStdString();
    EXPECT_EQ(reed[1].lever, AdviceLever::None);
    EXPECT_TRUE(reed[1].title.contains("impact velocity · bounce risk index")) << reed[1].title.toStdString();
    EXPECT_EQ(reed[1].quantities.size(), 2u);

    // A plate's element slows with more valves sharing the flow, but no run at more valves was made: its
    // written advice, which names no lever and states nothing.
    stage.valveType = ValveType::Plate;
    const auto plate = diagnose(pairOf(ValveType::Plate), stage);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].lever, AdviceLever::None) << plate[0].title.toStdString();
    EXPECT_FALSE(plate[0].noLeverMoves);
}

TEST(Advisor, AStatementThatNoLeverMovesItsChecksSaysWhatItWasHeldAgainst) {
    // The reed pair above, at the suction end: the statement names the other end's design as it stands and
    // the designs swept at this end, nearest first; no run at more valves was made, and none is named.
    test::LanguageScope english(l10n::AppLanguage::En);
    auto list = passing(4, ValveEnd::Suction);
    for (std::size_t i = 0; i < list.size(); ++i) {
        OptimizationCandidate& c = list[i];
        c.valveType = i == 3 ? ValveType::Feather : ValveType::Reed;
        c.bounceRisk = i < 2 ? 0.6 : 0.2;
        c.impactVelocityMs = i < 2 ? 2.71 : 9.0;
        c.blockingCheck = i < 2 ? model::FeasibilityCheck::BounceRisk : model::FeasibilityCheck::ImpactVelocity;
    }
    model::CompressorParams stage = stageOf(model::RingMaterial::Peek);
    stage.valveType = ValveType::Reed;
    stage.liftDisInch = 1.0 / util::kMmPerInch;
    OptimizationCandidate held = candidate(0.5, true, ValveEnd::Discharge);
    held.valveType = ValveType::Reed;
    held.liftInch = stage.liftDisInch;
    OptimizationCandidate notHeld = held;
    notHeld.valveType = ValveType::Plate;

    struct Case {
        const char* name;
        std::vector<OptimizationCandidate> otherEnd;
        optview::OtherEndTried otherEndTried;
        const char* otherEndText;
    } const cases[] = {
        {"no design of the other end", {}, optview::OtherEndTried::NoneFeasible,
         "the other end's designs, none of them feasible"},
        {"none of them feasible", {candidate(0.5, false, ValveEnd::Discharge)}, optview::OtherEndTried::NoneFeasible,
         "the other end's designs, none of them feasible"},
        {"the stage holds the other end's design", {held}, optview::OtherEndTried::StageHolds,
         "the other end's design, which the stage holds (Reed, 1.00 mm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AdvisorEntry> entries = diagnose(list, stage, c.otherEnd);
        ASSERT_FALSE(entries.empty());
        const AdvisorEntry& statement = entries.back();
        ASSERT_TRUE(statement.noLeverMoves) << statement.title.toStdString();
        ASSERT_TRUE(statement.tried.has_value());
        EXPECT_TRUE(statement.tried->runs.empty()) << "no run at more valves was made";
        EXPECT_EQ(statement.tried->otherEnd, c.otherEndTried);
        EXPECT_EQ(statement.tried->designsSwept,
                  (std::vector<optimizer::SweepPair>{{ValveType::Reed, model::ValveSubtype::Single},
                                                     {ValveType::Feather, model::ValveSubtype::Single}}));
        EXPECT_TRUE(statement.advice.endsWith(
            QStringLiteral("Tried: ") + QString::fromUtf8(c.otherEndText) +
            QStringLiteral("; the valve designs swept at this end: Reed, Feather.")))
            << statement.advice.toStdString();
        EXPECT_NE(entries.front().lever, AdviceLever::OtherEndDesign);
    }
    // A design of the other end not yet in the stage comes first, as the lever to follow; the statement
    // waits for it and names the pair with its figures.
    const std::vector<OptimizationCandidate> toApply{notHeld};
    const std::vector<AdvisorEntry> waiting = diagnose(list, stage, toApply);
    ASSERT_GE(waiting.size(), 2U);
    EXPECT_EQ(waiting.front().lever, AdviceLever::OtherEndDesign);
    const AdvisorEntry& pair = waiting.back();
    EXPECT_FALSE(pair.noLeverMoves);
    EXPECT_FALSE(pair.tried.has_value());
    EXPECT_TRUE(pair.title.contains(QStringLiteral("9.00 m/s — limit 3.50"))) << pair.title.toStdString();
    EXPECT_EQ(pair.advice, ui::localizedText(l10n::L10n::adviceWaitsForOtherEndDesign));
    // Other entries say nothing of levers tried.
    for (const AdvisorEntry& e : waiting)
        EXPECT_EQ(e.tried.has_value(), e.noLeverMoves) << e.title.toStdString();

    test::LanguageScope german(l10n::AppLanguage::De);
    const std::vector<AdvisorEntry> de = diagnose(list, stage);
    ASSERT_FALSE(de.empty());
    EXPECT_TRUE(de.back().advice.contains(QString::fromUtf8(
        "Versucht: die Entwürfe der anderen Seite, keiner davon zulässig; "
        "die an dieser Seite untersuchten Ventilbauarten: ")))
        << de.back().advice.toStdString();
}

// Every scored design fails the valve ΔP, whatever check the evaluation met first: the advice names
// the valve ΔP and its lever (the flow area: the valve count or size, which the optimizer does not
// sweep), never another check, and never that no single constraint blocked them all.
TEST(Advisor, NamesTheValveDropAndItsLeverWhereEveryScoredDesignFailsIt) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const QString dropName = ui::toQString(optimizer::feasibilityCheckName(model::FeasibilityCheck::ValvePressureDrop));
    struct Case {
        const char* name;
        std::vector<model::FeasibilityCheck> blocking;  // per design, the check the evaluation met first
    } const cases[] = {
        {"each blocked by the valve ΔP",
         {model::FeasibilityCheck::ValvePressureDrop, model::FeasibilityCheck::ValvePressureDrop,
          model::FeasibilityCheck::ValvePressureDrop}},
        {"some blocked earlier by the valve timing",
         {model::FeasibilityCheck::ValveTiming, model::FeasibilityCheck::ValvePressureDrop,
          model::FeasibilityCheck::ValvePressureDrop}},
        {"some blocked earlier by the resonance margin and the lift use",
         {model::FeasibilityCheck::ResonanceMargin, model::FeasibilityCheck::LiftEfficiency,
          model::FeasibilityCheck::ValvePressureDrop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = passing(static_cast<int>(c.blocking.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].blockingCheck = c.blocking[i];
            list[i].valveDropRatioPct = 4.0 + static_cast<double>(i);  // against API 618's 3 %
        }
        const auto entries = diagnose(list, stageOf(model::RingMaterial::Peek));
        ASSERT_EQ(entries.size(), 1u);
        const AdvisorEntry& advice = entries.front();
        EXPECT_TRUE(advice.title.contains(dropName)) << advice.title.toStdString();
        EXPECT_TRUE(advice.title.contains(QStringLiteral("4.0"))) << "the best drop: " << advice.title.toStdString();
        const analysis::ShownTags dropTag{
            {analysis::QuantityId::ValvePressureDropRatio, analysis::QuantityPlace::Discharge}};
        EXPECT_EQ(advice.quantities, dropTag);
        EXPECT_TRUE(advice.advice.contains(QStringLiteral("valve count"))) << advice.advice.toStdString();
        for (const model::FeasibilityCheck other : optimizer::feasibilityChecks()) {
            if (other == model::FeasibilityCheck::ValvePressureDrop) continue;
            EXPECT_FALSE((advice.title + advice.advice).contains(ui::toQString(optimizer::feasibilityCheckName(other))))
                << "names " << optimizer::feasibilityCheckName(other);
        }
    }
}

TEST(ResultColumn, ListsEachDesignOnce) {
    // A slot width swept with the ring's own mass held meets one design at every mass step.
    std::vector<OptimizationCandidate> list;
    for (int i = 0; i < 20; ++i) {
        OptimizationCandidate c = candidate(0.1 * (i / 5), true);
        c.liftInch = 0.04 + 0.01 * (i / 5);  // four designs, five copies each
        list.push_back(c);
    }
    const EndColumn col = endColumn(ValveEnd::Suction, list, std::nullopt, {});
    ASSERT_EQ(col.tableCandidates.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(col.tableCandidates[i].id, list[5 * i].id);
    EXPECT_EQ(col.candidates.size(), 20u) << "the charts count every point";
}

TEST(ResultColumn, ALossNeverComputedReadsAsNotComputed) {
    // A conical poppet that passes no gas: no score, and its loss of 0 is no loss.
    OptimizationCandidate none = candidate(kNaN, false);
    none.valveType = ValveType::Poppet;
    none.valveSubtype = ValveSubtype::Conical;
    none.blockingCheck = model::FeasibilityCheck::NoDesign;
    OptimizationCandidate ring = candidate(0.2, true, ValveEnd::Suction, 103.0);
    ring.valveType = ValveType::FlatRing;
    ring.valveSubtype = ValveSubtype::RadiusedRing;
    ring.valveLoss = 1.234;
    const auto groups = bestByType(std::vector{ring, none}, {});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].bestText, "Best: 103/120  1.23 kW");
    EXPECT_FALSE(groups[1].bestText.contains("0.00")) << groups[1].bestText.toStdString();
    EXPECT_TRUE(groups[1].bestFigures[1].text.startsWith("not computed")) << groups[1].bestText.toStdString();
}

// A plot 400 × 200 px at (50, 10), a badge 80 × 20 px, 8 px inside the plot's bottom-trailing corner:
// the corner place is x 362..442, y 182..202.
TEST(ChartBadge, StandsInTheCornerAndClimbsTheTrailingEdgeClearOfThePoints) {
    const QRectF plot(50, 10, 400, 200);
    const QSizeF badge(80, 20);
    struct Case {
        const char* what;
        std::vector<QRectF> points;
        QPointF expected;
    };
    const Case cases[] = {
        {"no points", {}, {362, 182}},
        {"a point elsewhere", {QRectF(100, 190, 8, 8)}, {362, 182}},
        // A point at (400, 196): the badge's bottom a pixel above its top 192.
        {"one covered point", {QRectF(396, 192, 8, 8)}, {362, 171}},
        // The first climb lands on a second point (top 175): above that one too.
        {"a stack of points", {QRectF(396, 192, 8, 8), QRectF(420, 175, 8, 8)}, {362, 154}},
        // A column of points up to the plot's top: no clear place, the corner stays.
        {"no clear place", {QRectF(400, 10, 10, 200)}, {362, 182}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(badgeTopLeft(plot, badge, 8.0, c.points), c.expected);
    }
    // A plot smaller than the badge puts it at the plot's top-leading corner.
    EXPECT_EQ(badgeTopLeft(QRectF(50, 10, 60, 15), badge, 8.0, {}), QPointF(50, 10));
}

}  // namespace
}  // namespace hlm::app::optview
