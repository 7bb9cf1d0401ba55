#include "app/optimizer/OptimizerResultsModel.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/store/ResultNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/HealthGrades.h"
#include "core/model/HealthScore.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

std::vector<QString> optimizerNotes(const model::CompressorParams& stage, std::span<const model::GasFraction> mixture,
                                    int stageIndex, bool inputsChanged) {
    std::vector<QString> notes;
    const std::vector<std::string> refused = analysis::AnalysisEngine::rejectedInputs(stage, mixture);
    if (!refused.empty()) notes.push_back(notComputedText(stageIndex + 1, refused));
    if (inputsChanged) notes.push_back(ui::localizedText(l10n::L10n::inputsChangedRunAgain));
    return notes;
}

bool stageInputsRefused(const model::CompressorParams& stage, std::span<const model::GasFraction> mixture) {
    return !analysis::AnalysisEngine::rejectedInputs(stage, mixture).empty();
}

using analysis::QuantityId;
using l10n::L10n;
using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveType;

namespace {

constexpr double kLowDPRingNoteBelowBar = 5.0;
constexpr double kMaxHealth = 120.0;
constexpr std::size_t kGroupRows = 5;

bool ringValve(ValveType type) { return type == ValveType::FlatRing || type == ValveType::RingSegment; }

QString stageText(int stageIndex) {
    return ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
           ui::integerText(static_cast<std::int64_t>(stageIndex) + 1);
}

//! The grade of a score, by the health score's own bands; -1 outside 0 … 120.
int gradeIndex(double score) {
    if (!(score >= 0.0 && score <= kMaxHealth)) return -1;
    const std::string_view grade = model::HealthScore{.velScore = score}.grade();
    if (grade == "Excellent") return 3;
    if (grade == "Good") return 2;
    if (grade == "Moderate") return 1;
    return 0;
}

CandidateList ofEnd(std::span<const OptimizationCandidate> list, ValveEnd end) {
    CandidateList out;
    for (const OptimizationCandidate& c : list)
        if (c.valveEnd == end) out.push_back(c);
    return out;
}

// One stage has one valve design: beside a feasible suction optimum, the discharge
// optimum is one of its valve type and subtype, as Apply writes it (pickCandidates).
// All discharge candidates when the suction has none feasible.
CandidateList dischargeOfDesign(const CandidateList& discharge, const std::optional<OptimizationCandidate>& suction) {
    if (!suction || !suction->isFeasible) return discharge;
    CandidateList same;
    for (const OptimizationCandidate& c : discharge)
        if (c.valveType == suction->valveType && c.valveSubtype == suction->valveSubtype) same.push_back(c);
    return same;
}

bool anyFeasible(std::span<const OptimizationCandidate> list) {
    return std::any_of(list.begin(), list.end(), [](const OptimizationCandidate& c) { return c.isFeasible; });
}

charts::ChartDescription histogramChart(const std::array<HistogramBin, 4>& bins) {
    charts::ChartRequest r;
    for (const HistogramBin& b : bins)
        r.bars.push_back({.category = b.label, .value = static_cast<double>(b.count), .color = b.color});
    r.x.title = QString();
    r.y.title = ui::localizedText(L10n::numCandidates);
    r.y.kind = charts::AxisRequest::Kind::FromData;
    r.y.padFraction = 0.0;
    r.y.tickCount = 4;
    r.heightPt = 140;
    return charts::buildChart(r);
}

charts::ChartDescription scatterChart(std::span<const OptimizationCandidate> candidates, ColorRole endColor) {
    charts::ChartRequest r;
    const std::size_t n = std::min(candidates.size(), kScatterPoints);
    for (std::size_t i = 0; i < n; ++i) {
        const OptimizationCandidate& c = candidates[i];
        // A design not scored has no health to plot.
        const analysis::ShownQuantity health =
            analysis::candidateQuantity(QuantityId::HealthTotal, c, model::CompressorParams{});
        if (!health.value) continue;
        r.markers.push_back({.at = {c.liftInch * util::kMmPerInch, *health.value},
                             .color = c.isFeasible ? endColor : ColorRole::Orange,
                             .opacity = c.isFeasible ? 0.65 : 0.35,
                             .areaPt2 = c.ringMassG / 5.0});
    }
    r.x.title = ui::localizedText(L10n::liftMM);
    r.y = {.title = ui::localizedText(L10n::healthScore),
           .kind = charts::AxisRequest::Kind::Fixed,
           .fixed = {0.0, kMaxHealth},
           .tickCount = 5};
    r.heightPt = 180;
    charts::ChartDescription d = charts::buildChart(r);
    d.y.labelFormat = QStringLiteral("%.0f");
    return d;
}

charts::ChartDescription paretoChart(std::span<const OptimizationCandidate> candidates, ColorRole endColor) {
    charts::ChartRequest r;
    for (const OptimizationCandidate& c : candidates) {
        if (!c.isFeasible) continue;
        charts::ChartMarker m{.at = {c.normLoss, c.normDynamics}};
        if (c.isKneePoint) {
            m.color = ColorRole::Pink;
        } else if (c.isParetoOptimal) {
            m.color = ColorRole::Indigo;
            m.opacity = 0.85;
        } else if (analysis::healthTotalRisk(c.healthScore) == analysis::Risk::Pass) {
            m.color = endColor;
            m.opacity = 0.45;
        } else {
            m.color = ColorRole::Orange;
            m.opacity = 0.30;
        }
        m.shape = c.isParetoOptimal ? charts::MarkerShape::Star : charts::MarkerShape::Circle;
        m.areaPt2 = c.isParetoOptimal ? 60.0 : 18.0;
        m.emphasized = c.isParetoOptimal || c.isKneePoint;
        r.markers.push_back(m);
    }
    r.x = {.title = ui::localizedText(L10n::subScoreLoss) + QStringLiteral(" (0=best)"),
           .kind = charts::AxisRequest::Kind::Fixed,
           .fixed = {0.0, 1.0},
           .tickCount = 6};
    r.y = {.title = ui::localizedText(L10n::subScoreDynamics) + QStringLiteral(" (0=best)"),
           .kind = charts::AxisRequest::Kind::Fixed,
           .fixed = {0.0, 1.0},
           .tickCount = 6};
    r.heightPt = 180;
    return charts::buildChart(r);
}

//! `count` and the word it counts, in the form the count takes: "1 design passes", "22 варианта проходят".
QString countedText(const l10n::CountedWord& word, std::int64_t count) {
    return ui::integerText(count) + QStringLiteral(" ") + ui::countedWordText(word, count);
}
}  // namespace

std::optional<OptimizationCandidate> bestCandidate(std::span<const OptimizationCandidate> list) {
    return optimizer::endOptimum(list);
}

model::CompressorParams selectedStageParams(std::span<const model::CompressorParams> stages, int stageIndex,
                                            const model::CompressorParams& firstStage) {
    if (stageIndex >= 0 && static_cast<std::size_t>(stageIndex) < stages.size()) return stages[stageIndex];
    return firstStage;
}

QString optimizerTitle(int stageIndex, const model::CompressorParams& stage) {
    const QString separator = QStringLiteral("  ·  ");
    // A strip is its own spring: its sweep varies the strip's thickness and length and keeps the
    // stage's preload. Only ring valves sweep the seat slot width as a fifth axis, and none below the
    // pressure rise a ring's sweep needs.
    if (model::family(stage.valveType) == model::ValveFamily::Cantilever)
        return ui::localizedText(L10n::optimizer4D) + separator + stageText(stageIndex) + separator +
               ui::localizedText(L10n::liftThicknessLength);
    QString axes = ui::localizedText(L10n::liftSpringMassPreload);
    if (ringValve(stage.valveType) && !showsLowDPRingNote(stage))
        axes += QStringLiteral(" × ") + ui::localizedText(L10n::slotWidth);
    return ui::localizedText(L10n::optimizer4D) + separator + stageText(stageIndex) + separator + axes;
}

QString pageIdentity(int stageIndex, ValveType stageType) {
    return QStringLiteral("optimizer-") + ui::integerText(stageIndex) + QStringLiteral("-") +
           ui::toQString(model::rawValue(stageType));
}

bool showsLowDPRingNote(const model::CompressorParams& stage) {
    return ringValve(stage.valveType) && stage.pDisGauge - stage.pSucGauge < kLowDPRingNoteBelowBar;
}

QString lowDPRingNoteTitle(const model::CompressorParams& stage) {
    return ui::withScreenUnits(ui::sprintf("Ring valves excluded at ΔP = %.2f bar (< 5 bar)", stage.pDisGauge - stage.pSucGauge));
}

QString lowDPRingNoteBody() {
    return ui::withScreenUnits(QStringLiteral(
        "Below ~5 bar ΔP the gas force cannot reliably control a ring/segment element (Böswirth §5.1/5.3: opening "
        "force vs element weight, collapsed spring-tuning window, segment flutter). The optimizer therefore ranks "
        "plate and poppet alternatives for this stage instead — see the Low-ΔP Ring Valve Analysis panel on the "
        "Analysis tab for the mode-by-mode diagnostic of the current design."));
}

Verdict optimizerVerdict(const std::optional<OptimizationCandidate>& bestSuc,
                         const std::optional<OptimizationCandidate>& bestDis, bool resultsEmpty, int stageIndex,
                         bool advisorShowsInfeasibleEnds) {
    std::vector<bool> feasible;
    if (bestSuc) feasible.push_back(bestSuc->isFeasible);
    if (bestDis) feasible.push_back(bestDis->isFeasible);
    const bool all = !feasible.empty() && std::all_of(feasible.begin(), feasible.end(), [](bool f) { return f; });
    const bool none = std::none_of(feasible.begin(), feasible.end(), [](bool f) { return f; });
    const bool any = !none;

    Verdict v;
    if (all) {
        v = {.kind = VerdictKind::AllFeasible,
             .color = ColorRole::Green,
             .label = ui::localizedText(L10n::pass),
             .labelGlyph = QStringLiteral("✓")};
        v.title = QStringLiteral("★  ") + stageText(stageIndex) + QStringLiteral(" — ") +
                  ui::localizedText(L10n::optimalDesign);
        v.titleColor = ColorRole::Primary;
    } else if (none && (!feasible.empty() || !resultsEmpty)) {
        // A run whose every design the analysis gives no score (each chokes, stays shut or draws no
        // gas) has no best to show and nothing feasible either.
        v = {.kind = VerdictKind::NoneFeasible,
             .color = ColorRole::Red,
             .label = ui::localizedText(L10n::notFeasibleTag),
             .labelGlyph = QStringLiteral("⚠")};
        v.title = QStringLiteral("⚠  ") + stageText(stageIndex) + QStringLiteral(" — ") +
                  ui::localizedText(L10n::bestInfeasible);
        v.titleColor = ColorRole::Red;
        v.explanation = QStringLiteral(
            "No candidate satisfied every constraint. The design(s) above are the closest the sweep got — they are "
            "NOT valid selections.");
        if (advisorShowsInfeasibleEnds)
            v.explanation += QStringLiteral(" See the advisor below for which constraint blocked them.");
    } else {
        v = {.kind = VerdictKind::OneFeasible,
             .color = ColorRole::Orange,
             .label = QStringLiteral("Review"),
             .labelGlyph = QStringLiteral("⚠")};
        v.title = QStringLiteral("⚠  ") + stageText(stageIndex) + QStringLiteral(" — ") +
                  ui::localizedText(L10n::partlyFeasible);
        v.titleColor = ColorRole::Orange;
        // Without the advisor, the other end has feasible designs, but none with the valve design the stage shares.
        v.explanation =
            advisorShowsInfeasibleEnds
                ? QStringLiteral("One end has no feasible design. Only the end marked feasible may be applied; see the "
                                 "advisor below.")
                : ui::localizedText(L10n::verdictOtherEndHasOwnDesigns);
        // One element serves both ends: what it does to the end without a feasible design.
        v.explanation += QStringLiteral(" ") + ui::localizedText(L10n::applyWritesElementToOtherEnd);
    }
    v.applyEnabled = resultsEmpty || any;
    if (!v.applyEnabled) {
        v.applyHelp = QStringLiteral(
            "Disabled: no candidate satisfied every constraint, so there is nothing valid to apply.");
    } else if (all) {
        // Both optima shown are the run's evaluation of the stage so applied.
        v.applyHelp = ui::localizedText(L10n::applyHelpBothEnds);
    } else {
        // What the stage takes: one valve design serves both ends.
        v.applyHelp = ui::localizedText(L10n::applyHelpFeasibleEnd);
    }
    return v;
}

Verdict outdatedVerdict(Verdict v) {
    v.color = ColorRole::Orange;
    v.label = ui::localizedText(L10n::inputsChangedRunAgain);
    v.labelGlyph = QStringLiteral("⚠");
    v.applyEnabled = false;
    v.applyHelp = ui::localizedText(L10n::applyHelpInputsChanged);
    return v;
}

std::vector<StagePill> stagePills(int stageCount, int selectedStageIndex, const std::map<int, CandidateList>& allStages) {
    std::vector<StagePill> pills;
    for (int i = 0; i < stageCount; ++i) {
        const bool done = allStages.count(i) > 0;
        pills.push_back({.title = QStringLiteral("S") + ui::integerText(static_cast<std::int64_t>(i) + 1),
                         .state = i == selectedStageIndex ? PillState::Selected
                                                          : (done ? PillState::Done : PillState::Idle),
                         .enabled = done});
    }
    return pills;
}

std::optional<ShownFigure> bestHealthText(int selectedStageIndex, const std::map<int, CandidateList>& allStages) {
    const auto it = allStages.find(selectedStageIndex);
    if (it == allStages.end()) return std::nullopt;
    // The optimum the page lists first: the suction end's, which the stage's design comes from;
    // the discharge end's where no suction design was scored.
    std::optional<OptimizationCandidate> best = bestCandidate(ofEnd(it->second, ValveEnd::Suction));
    if (!best) best = bestCandidate(ofEnd(it->second, ValveEnd::Discharge));
    if (!best) return std::nullopt;
    const QString label = ui::localizedText(L10n::bestHealth) + QStringLiteral(" ");
    // The best of no feasible designs is no design: it shows no score.
    if (!best->isFeasible) return ShownFigure{label + ui::missingValue()};
    // The health total needs no stage: its reading and bands are the stage's own.
    const analysis::ShownQuantity health =
        analysis::candidateQuantity(QuantityId::HealthTotal, *best, model::CompressorParams{});
    const QString score = ui::compactQuantityText(health) + (health.value ? QStringLiteral("/120") : QString());
    return ShownFigure{.text = label + score, .quantities = ui::tagOf(health)};
}

QString unscoredDesignsText(std::span<const OptimizationCandidate> candidates) {
    const auto unscored = std::count_if(candidates.begin(), candidates.end(), [](const OptimizationCandidate& c) {
        return !analysis::candidateQuantity(QuantityId::HealthTotal, c, model::CompressorParams{}).value;
    });
    if (unscored == 0) return {};
    return countedText(l10n::kDesignsNotScoredWord, unscored);
}

std::array<HistogramBin, 4> healthHistogram(std::span<const OptimizationCandidate> candidates) {
    // The grades' own bounds, as the health score has them.
    const auto band = [](L10n grade, const char* bounds, auto... points) {
        return ui::localizedText(grade) + QStringLiteral("\n") + ui::sprintf(bounds, points...);
    };
    std::array<HistogramBin, 4> bins{{
        {band(L10n::atRisk, "<%.0f", model::kModerateFromPoints), 0, ColorRole::Red},
        {band(L10n::moderate, "%.0f–%.0f", model::kModerateFromPoints, model::kGoodFromPoints), 0, ColorRole::Orange},
        {band(L10n::goodHealth, "%.0f–%.0f", model::kGoodFromPoints, model::kExcellentFromPoints), 0, ColorRole::Teal},
        {band(L10n::excellent, "≥%.0f", model::kExcellentFromPoints), 0, ColorRole::Green},
    }};
    // A design not scored has no health to count: it is counted apart (unscoredText), never as 0.
    for (const OptimizationCandidate& c : candidates) {
        const analysis::ShownQuantity health =
            analysis::candidateQuantity(QuantityId::HealthTotal, c, model::CompressorParams{});
        if (!health.value) continue;
        const int g = gradeIndex(*health.value);
        if (g >= 0) ++bins[static_cast<std::size_t>(g)].count;
    }
    return bins;
}

std::vector<TypeGroup> bestByType(std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage) {
    std::vector<TypeGroup> groups;
    for (const OptimizationCandidate& c : candidates) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const TypeGroup& g) { return g.subtype == c.valveSubtype; });
        if (it == groups.end()) {
            groups.push_back({.subtype = c.valveSubtype});
            it = groups.end() - 1;
        }
        if (it->candidates.size() < kGroupRows) it->candidates.push_back(c);
    }
    for (TypeGroup& g : groups) {
        const OptimizationCandidate& first = g.candidates.front();
        g.code = ui::toQString(model::shortCode(g.subtype));
        g.codeColor = first.valveType == ValveType::Poppet  ? ColorRole::Purple
                      : first.valveType == ValveType::Plate ? ColorRole::Orange
                                                            : ColorRole::Teal;
        g.name = QStringLiteral("— ") + ui::toQString(model::localizedName(g.subtype));
        const analysis::ShownQuantity health = analysis::candidateQuantity(QuantityId::HealthTotal, first, stage);
        const analysis::ShownQuantity loss = analysis::candidateQuantity(QuantityId::ValveEndLoss, first, stage);
        const bool scored = first.isFeasible && health.value;
        g.bestFigures = {scored ? ShownFigure{.text = QStringLiteral("Best: ") + ui::quantityText(health) +
                                                      QStringLiteral("/120"),
                                              .quantities = ui::tagOf(health)}
                                : ShownFigure{QStringLiteral("Best: —")},
                         {.text = ui::quantityTextWithUnit(loss), .quantities = ui::tagOf(loss)}};
        g.bestText = g.bestFigures[0].text + QStringLiteral("  ") + g.bestFigures[1].text;
        g.bestColor = first.isFeasible ? results::totalColor(first.healthScore) : ColorRole::Orange;
    }
    // Equal first scores keep the order in which the subtypes first appeared; a
    // score that is not a number sorts last (and keeps the ordering strict).
    auto key = [](const TypeGroup& g) {
        const double h = g.candidates.front().healthScore;
        return std::isnan(h) ? -std::numeric_limits<double>::infinity() : h;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const TypeGroup& a, const TypeGroup& b) { return key(a) > key(b); });
    return groups;
}

EndColumn endColumn(ValveEnd end, CandidateList candidates, const std::optional<OptimizationCandidate>& best,
                    const model::CompressorParams& stage) {
    EndColumn col;
    col.label = endLabel(end);
    col.color = endColor(end);
    col.countText = QStringLiteral("(") +
                    ui::countText(l10n::kColumnCandidatesWord, static_cast<std::int64_t>(candidates.size())) +
                    QStringLiteral(")");
    col.best = best;
    col.histogram = healthHistogram(candidates);
    col.unscoredText = unscoredDesignsText(candidates);
    col.histogramChart = histogramChart(col.histogram);
    col.scatterChart = scatterChart(candidates, col.color);
    if (best) {
        const analysis::ShownQuantity lift = analysis::candidateQuantity(QuantityId::ValveLift, *best, stage);
        const analysis::ShownQuantity health = analysis::candidateQuantity(QuantityId::HealthTotal, *best, stage);
        col.scatterBadge = QStringLiteral("★ lift ") + ui::compactQuantityText(lift) + ui::spacedUnit("mm") + QStringLiteral("  H=") +
                           ui::compactQuantityText(health);
        for (const analysis::ShownQuantity* q : {&lift, &health})
            if (q->value) col.scatterBadgeQuantities.push_back(q->tag);
    }
    if (anyFeasible(candidates)) {
        col.paretoChart = paretoChart(candidates, col.color);
        const auto pareto = std::count_if(candidates.begin(), candidates.end(), [](const OptimizationCandidate& c) {
            return c.isFeasible && c.isParetoOptimal;
        });
        col.paretoBadge = ui::integerText(pareto) + QStringLiteral(" ") + ui::localizedText(L10n::paretoOptimal);
    }
    // Each design once: a sweep meets one design at several of its points.
    CandidateList distinct;
    for (const std::size_t i : shownDistinctIndices(candidates, stage)) distinct.push_back(candidates[i]);
    const std::size_t rows = std::min(distinct.size(), kTopTableRows);
    col.tableCandidates.assign(distinct.begin(), distinct.begin() + static_cast<std::ptrdiff_t>(rows));
    col.tableTitle = topTableTitle(rows);
    col.groups = bestByType(distinct, stage);
    col.showsGroups = col.groups.size() >= 2;
    col.showsRingDiagnostic =
        col.showsGroups && std::any_of(col.groups.begin(), col.groups.end(), [](const TypeGroup& g) {
            return ringValve(g.candidates.front().valveType);
        });
    col.candidates = std::move(candidates);
    return col;
}

QPointF badgeTopLeft(const QRectF& plot, const QSizeF& badge, double insetPx, std::span<const QRectF> points) {
    const QPointF corner(std::max(plot.left(), plot.right() - insetPx - badge.width()),
                         std::max(plot.top(), plot.bottom() - insetPx - badge.height()));
    QRectF place(corner, badge);
    for (;;) {
        // The covered point reaching highest: the badge goes just above it and looks again.
        double coveredTop = place.bottom();
        for (const QRectF& point : points) {
            if (point.intersects(place)) coveredTop = std::min(coveredTop, point.top());
        }
        if (coveredTop == place.bottom()) return place.topLeft();
        place.moveBottom(coveredTop - 1.0);
        if (place.top() < plot.top()) return corner;
    }
}

namespace {

using optimizer::Advice;
using optimizer::AdviceKind;

//! Most digits past the catalogue's decimals that a failing figure is given to stand apart from its limit.
constexpr int kExtraDecimalsApartFromLimit = 3;

//! A figure and its limit as text, at the catalogue's decimals; a figure that fails its limit but rounds
//! onto it is given the digits that part them ("30.04 — limit 30.00"), one that lies on it keeps its own.
struct FigureAndLimit {
    QString figure;  //!< the number, or "not computed — <why>"
    QString limit;   //!< empty where the figure has no limit
};

FigureAndLimit figureAndLimit(const analysis::ShownQuantity& q) {
    const int catalogued = analysis::quantityInfo(q.tag.id).decimals;
    int decimals = catalogued;
    if (q.value && q.limit && *q.value != *q.limit && q.risk == analysis::Risk::Fail)
        while (decimals < catalogued + kExtraDecimalsApartFromLimit &&
               ui::formatFixed(decimals, *q.value) == ui::formatFixed(decimals, *q.limit))
            ++decimals;
    return {.figure = decimals == catalogued || !q.value ? ui::quantityText(q) : ui::formatFixed(decimals, *q.value),
            .limit = q.limit ? ui::formatFixed(decimals, *q.limit) : QString()};
}

//! "<figure> <unit> — limit <limit>" (figureAndLimit), "— min <limit>" for a figure held at least to it, a
//! valve timing lag's "20.0° — limit < 15.0°".
QString figureAgainstLimit(const analysis::ShownQuantity& q) {
    // A lag fails from the limit on: a lag of 15.0° fails a limit of 15.0°.
    if (q.tag.id == QuantityId::ValveOpenLag || q.tag.id == QuantityId::ValveCloseLag)
        return ui::quantityText(q) + QStringLiteral("° — ") + ui::localizedText(L10n::limitMax) + QStringLiteral(" < ") +
               ui::formatFixed(1, analysis::kTimingLagPoorFromDeg) + QStringLiteral("°");
    const analysis::QuantityInfo& info = analysis::quantityInfo(q.tag.id);
    const FigureAndLimit f = figureAndLimit(q);
    QString text = f.figure;
    if (!info.unit.empty()) text += QStringLiteral(" ") + ui::quantityUnit(q.tag.id);
    // A figure judged by bands, or kept against a limit the catalogue does not give it (the seat drive against
    // the crack drop), that fails below its limit is held to a minimum.
    const bool failsBelow = q.risk == analysis::Risk::Fail && q.value && q.limit && *q.value < *q.limit;
    const bool atLeast = info.limitSense == analysis::LimitSense::AtLeast ||
                         (info.limitSense != analysis::LimitSense::AtMost && failsBelow);
    const L10n limitWord = atLeast ? L10n::minimumWord : L10n::limitMax;
    if (q.limit) text += QStringLiteral(" — ") + ui::localizedText(limitWord) + QStringLiteral(" ") + f.limit;
    return text;
}

//! "HE Dis closing lag 17.0° — limit < 15.0°": a valve timing lag with the valves it is read at.
QString lagAgainstLimit(const analysis::ShownQuantity& lag) {
    const QString lagName =
        ui::localizedText(lag.tag.id == QuantityId::ValveOpenLag ? L10n::timingOpeningLag : L10n::timingClosingLag);
    return ui::valvePositionName(lag.tag.place) + QStringLiteral(" ") + lagName + QStringLiteral(" ") +
           figureAgainstLimit(lag);
}

//! A unit symbol in the interface language, after a blank.
QString spacedUnit(const char16_t* symbol) { return QStringLiteral(" ") + ui::unitText(QString::fromUtf16(symbol)); }

QString checkName(model::FeasibilityCheck check) { return ui::toQString(optimizer::feasibilityCheckName(check)); }

//! "Discharge", "Druckseite": a valve end inside advice, in the interface language.
QString endName(ValveEnd end) {
    return ui::localizedText(end == ValveEnd::Suction ? L10n::suction : L10n::discharge);
}

//! The word that says which of a check's figures is named, where its check reads more than one or the
//! figure is not what the check's name says; none where the check's name says it.
std::optional<L10n> figureLabel(QuantityId id) {
    switch (id) {
        case QuantityId::OpeningFactor: return L10n::figureOpeningFactor;
        case QuantityId::HoldOpenRatio: return L10n::figureHoldOpenRatio;
        case QuantityId::PoppetStaticContactPressure: return L10n::figureClosedContactPressure;
        case QuantityId::PoppetImpactContactPressure: return L10n::figureImpactContactPressure;
        case QuantityId::PoppetGuideWearIndex: return L10n::figureGuideWearIndex;
        case QuantityId::SpringBucklingMargin: return L10n::figureBucklingMargin;
        case QuantityId::PoppetVortexRatio: return L10n::figureLockInRatio;
        case QuantityId::PeakLift: return L10n::figurePeakLift;
        case QuantityId::ElementTemperatureMargin: return L10n::figureTemperatureMargin;
        case QuantityId::SeatDrive: return L10n::figureSeatDrive;
        default: return std::nullopt;
    }
}

//! Why a preload minimum is named: a valve that stays shut, its preload above the drive on its seat or its
//! element hovering near the seat, is held open at the minimum lowered; any other check raises it.
L10n preloadMinimumAdvice(const Advice& a) {
    if (a.checks.front() != model::FeasibilityCheck::ValvesOpen) return L10n::advicePreloadMinimumRaise;
    const bool hovering = !a.figures.empty() && a.figures.front().tag.id == QuantityId::PeakLift;
    return hovering ? L10n::adviceHoveringValvePreloadMinimum : L10n::adviceShutValvePreloadMinimum;
}

//! The tags of the figures an entry names.
analysis::ShownTags tagsOf(std::span<const analysis::ShownQuantity> figures) {
    analysis::ShownTags tags;
    for (const analysis::ShownQuantity& q : figures) {
        const analysis::ShownTags one = ui::tagOf(q);
        tags.insert(tags.end(), one.begin(), one.end());
    }
    return tags;
}

//! The entry of a check every design fails: "<label><figure><rest>" tagged with the figure.
AdvisorEntry everyDesignFails(const Advice& a) {
    using model::FeasibilityCheck;
    const analysis::ShownQuantity& q = a.figures.front();
    const QString limit = figureAndLimit(q).limit;
    // The element's dynamics failed at every spring, preload and mass swept, or a strip's, which sweeps
    // none of them: no field moves the check.
    const bool strip = a.tried && !a.tried->designsSwept.empty() &&
                       model::family(a.tried->designsSwept.front().valveType) == model::ValveFamily::Cantilever;
    const QString noFieldMoves = ui::localizedText(strip ? L10n::adviceStripNoLever : L10n::adviceNearestCheckNoLever);
    // A check whose own text names the valves is stated as one no lever moves where the runs at more valves
    // did not move it.
    const auto valvesOr = [&](L10n valves) { return a.noLeverMoves ? noFieldMoves : ui::localizedText(valves); };
    QString label;
    QString rest;
    QString advice;
    switch (a.checks.front()) {
        case FeasibilityCheck::BounceRisk:
            label = QStringLiteral("Bounce risk (best: ");
            rest = QStringLiteral("% — limit ") + limit + QStringLiteral("%)");
            advice = noFieldMoves;
            break;
        case FeasibilityCheck::FlutterRisk:
            label = ui::localizedText(L10n::adviceFlutterRisk) + QStringLiteral(" (") +
                    ui::localizedText(L10n::adviceBestWord) + QStringLiteral(" ");
            rest = QStringLiteral("% — ") + ui::localizedText(L10n::limitMax) + QStringLiteral(" ") + limit +
                   QStringLiteral("%)");
            advice = noFieldMoves;
            break;
        case FeasibilityCheck::GasVelocity:
            label = QStringLiteral("Gas velocity (best: ");
            rest = spacedUnit(u"m/min") + QStringLiteral(" — API 618 limit ") + limit + QStringLiteral(")");
            advice = valvesOr(L10n::adviceGasVelocityValves);
            break;
        case FeasibilityCheck::ImpactVelocity:
            // The design the figure is of, by its lift: the best-ranked design's card shows its own impact.
            label = ui::localizedText(L10n::adviceImpactTitle) + QStringLiteral(" ");
            rest = spacedUnit(u"m/s") + QStringLiteral(" (") + ui::localizedText(L10n::optLift) + QStringLiteral(" ") +
                   ui::quantityText(a.figures.at(1)) + spacedUnit(u"mm") + QStringLiteral(") — ") +
                   ui::localizedText(L10n::limitMax) + QStringLiteral(" ") + limit + QStringLiteral(", ") +
                   ui::localizedText(L10n::adviceImpactLimitSource) + QStringLiteral(")");
            advice = noFieldMoves;
            break;
        case FeasibilityCheck::FrenkelMach:
            label = QStringLiteral("Frenkel M criterion (best M=");
            rest = QStringLiteral(" — limit ") + limit + QStringLiteral(", Table VII.7)");
            advice = valvesOr(L10n::adviceFrenkelMachValves);
            break;
        case FeasibilityCheck::LiftDurability:
            label = QStringLiteral("Frenkel lift durability (best lift ");
            rest = spacedUnit(u"mm") + QStringLiteral(" — limit ") + limit + spacedUnit(u"mm") + QStringLiteral(", Fig. VII.71)");
            advice = a.noLeverMoves ? noFieldMoves : ui::localizedText(L10n::adviceLiftDurabilityLowerMinimum);
            break;
        case FeasibilityCheck::FrenkelPhi:
            label = QStringLiteral("Frenkel φ utilisation (best φ=");
            rest = ui::sprintf(" — minimum %.2f, eq. VII.41", analysis::kAreaUtilisationMin) +
                   (a.liftLimitMm ? QStringLiteral("; ") + ui::localizedText(L10n::adviceAtAboutLift) +
                                        QStringLiteral(" ") + ui::formatFixed(2, *a.liftLimitMm) + spacedUnit(u"mm") +
                                        QStringLiteral(")")
                                  : QStringLiteral(")"));
            // A raised minimum the run showed to sweep nothing new is no lever.
            advice = a.noLeverMoves ? noFieldMoves : ui::localizedText(L10n::adviceAreaUtilisationLift);
            break;
        default:  // the valve pressure drop
            label = checkName(a.checks.front()) + QStringLiteral(" (") + ui::localizedText(L10n::adviceBestWord) +
                    QStringLiteral(" ");
            rest = QStringLiteral(" % — ") + ui::localizedText(L10n::limitMax) + QStringLiteral(" ") + limit +
                   QStringLiteral(" %)");
            advice = valvesOr(L10n::adviceGasVelocityValves);
            break;
    }
    return {.title = label + figureAndLimit(q).figure + rest, .advice = advice, .quantities = ui::tagOf(q)};
}

//! "<title> → Discharge 0.80 mm (<design>)": the other end's lift named as the lever, and what typing it
//! into a stage that holds another valve does.
void nameOtherEndLift(AdvisorEntry& e, const Advice& a, L10n advice, const model::CompressorParams& stage) {
    const OptimizationCandidate& passing = *a.design;
    const analysis::ShownQuantity& lift = a.figures.back();
    e.title += QStringLiteral(" → ") + endName(passing.valveEnd) + QStringLiteral(" ") + ui::quantityText(lift) +
               spacedUnit(u"mm") + QStringLiteral(" (") + valveDesignText(passing.valveType, passing.valveSubtype) +
               QStringLiteral(")");
    e.quantities.push_back(lift.tag);
    e.advice = ui::localizedText(advice);
    if (passing.valveType != stage.valveType)
        e.advice += QStringLiteral(" ") + ui::localizedText(L10n::adviceTimingLiftOfAnotherValve) +
                    QStringLiteral(" ") + ui::toQString(model::localizedName(stage.valveType)) + QStringLiteral(".");
}

//! "bounce risk ≥ 60%" … : a measured check as the blocks per check count it.
QString blockLabel(model::FeasibilityCheck check) {
    using model::FeasibilityCheck;
    switch (check) {
        case FeasibilityCheck::BounceRisk:
            return ui::sprintf("bounce risk ≥ %.0f%%", optimizer::kBounceRiskLimit * 100.0);
        case FeasibilityCheck::FlutterRisk:
            return ui::sprintf("4-DOF flutter ≥ %.0f%%", analysis::kFlutterRiskLimit * 100.0);
        case FeasibilityCheck::GasVelocity: return QStringLiteral("gas velocity > API 618");
        case FeasibilityCheck::ImpactVelocity: return QStringLiteral("impact velocity > limit");
        case FeasibilityCheck::FrenkelMach: return QStringLiteral("Frenkel M criterion");
        default: return QStringLiteral("Frenkel φ utilisation");
    }
}

//! "check 12/40 · check 3/40": counts of `a`, each named by `name`.
template <typename Name>
QString countsText(const Advice& a, Name name) {
    QStringList parts;
    for (const auto& [check, count] : a.counts)
        parts << name(check) + QStringLiteral(" ") + ui::integerText(count) + QStringLiteral("/") +
                     ui::integerText(a.designCount);
    return parts.join(QStringLiteral(" · "));
}

//! "Largest: impact velocity 121/279, 73 more than the next. ": the count that comes first, the earliest of
//! equal counts, and its lead over the next; empty where there are no counts.
QString largestCountText(const Advice& a) {
    if (a.counts.empty()) return {};
    const auto largest = std::max_element(a.counts.begin(), a.counts.end(),
                                          [](const auto& x, const auto& y) { return x.second < y.second; });
    std::int64_t next = 0;
    for (auto it = a.counts.begin(); it != a.counts.end(); ++it)
        if (it != largest) next = std::max(next, it->second);
    return ui::localizedText(L10n::adviceLargestFirstLead) + QStringLiteral(" ") + checkName(largest->first) +
           QStringLiteral(" ") + ui::integerText(largest->second) + QStringLiteral("/") +
           ui::integerText(a.designCount) + QStringLiteral(", ") + ui::integerText(largest->second - next) +
           QStringLiteral(" ") + ui::localizedText(L10n::adviceMoreThanNext) + QStringLiteral(". ");
}

//! "14 designs pass", "none passes (gas velocity 2010 m/min — limit 2078, before 2300)": what a run made
//! with a lever applied gave at the end an advice is about.
QString leverRunOutcomeText(const LeverTried& t, model::FeasibilityCheck check) {
    if (t.feasibleDesigns > 0) return countedText(l10n::kDesignsPassWord, t.feasibleDesigns);
    QString text = ui::localizedText(L10n::adviceNoDesignPasses);
    if (t.figure) {
        text += QStringLiteral(" (") + blockingFigureText(check, *t.figure);
        if (t.was) text += QStringLiteral(", ") + ui::localizedText(L10n::adviceFigureWas) + QStringLiteral(" ") +
                           figureAndLimit(*t.was).figure;
        text += QStringLiteral(")");
    }
    return text;
}

//! "lift range minimum 2.15 mm", "lift range 0.19 — 1.00 mm", "preload minimum 84 N": a range bound with the
//! value named.
QString rangeBoundText(const optimizer::AppliedLever& lever) {
    const double value = lever.boundValue;
    // "<the minimum's or the maximum's title> <value> <unit>".
    const auto named = [&](L10n minimum, L10n maximum, int decimals, const char16_t* unit) {
        const bool isMinimum = lever.bound == AdviceLever::MassMinimum || lever.bound == AdviceLever::SpringMinimum ||
                               lever.bound == AdviceLever::PreloadMinimum;
        return ui::localizedText(isMinimum ? minimum : maximum) + QStringLiteral(" ") +
               ui::formatFixed(decimals, value) + spacedUnit(unit);
    };
    switch (lever.bound) {
        case AdviceLever::MassMinimum:
        case AdviceLever::MassMaximum:
            return named(L10n::adviceMassMinimumTitle, L10n::adviceMassMaximumTitle, 1, u"g");
        case AdviceLever::SpringMinimum:
        case AdviceLever::SpringMaximum:
            return named(L10n::adviceSpringMinimumTitle, L10n::adviceSpringMaximumTitle,
                         model::kCandidateSpringDecimals, u"N/mm");
        case AdviceLever::PreloadMinimum:
        case AdviceLever::PreloadMaximum:
            return named(L10n::advicePreloadMinimumTitle, L10n::advicePreloadMaximumTitle, 0, u"N");
        case AdviceLever::LiftRange:
            return ui::localizedText(L10n::adviceLiftRangeTitle) + QStringLiteral(" ") + ui::formatFixed(2, value) +
                   QStringLiteral(" — ") + ui::formatFixed(2, lever.boundMaxValue) + spacedUnit(u"mm");
        default:
            return ui::localizedText(L10n::adviceLiftMinimumTitle) + QStringLiteral(" ") + ui::formatFixed(2, value) +
                   spacedUnit(u"mm");
    }
}

//! "8 + 8 valves", "Suction lift 1.43 mm", "3 rings per valve", "4 poppets per valve", "valve types added: Plate,
//! Poppet", "Discharge design applied (Plate, 1.81 mm)": the lever a run took, other than a range bound.
QString leverAppliedText(const LeverTried& t, const model::CompressorParams& stage) {
    const optimizer::AppliedLever& lever = t.applied;
    if (lever.liftAt)
        return endName(*lever.liftAt) + QStringLiteral(" ") + ui::localizedText(L10n::adviceLeverRunLift) +
               QStringLiteral(" ") + ui::formatFixed(2, lever.liftMm) + spacedUnit(u"mm");
    if (lever.rings > 0) return countedText(l10n::kRingsPerValveWord, lever.rings);
    if (lever.poppets > 0) return countedText(l10n::kPoppetsPerValveWord, lever.poppets);
    if (!lever.valveTypesAdded.empty()) {
        QStringList names;
        for (const ValveType type : lever.valveTypesAdded) names << ui::toQString(model::localizedName(type));
        return ui::localizedText(L10n::adviceLeverRunValveTypesAdded) + QStringLiteral(" ") +
               names.join(QStringLiteral(", "));
    }
    if (lever.otherEndDesign) {
        const OptimizationCandidate& d = *lever.otherEndDesign;
        return endName(d.valveEnd) + QStringLiteral(" ") + ui::localizedText(L10n::adviceLeverRunOtherEndApplied) +
               QStringLiteral(" (") + valveDesignText(d.valveType, d.valveSubtype) + QStringLiteral(", ") +
               ui::quantityText(analysis::candidateQuantity(QuantityId::ValveLift, d, stage)) + spacedUnit(u"mm") +
               QStringLiteral(")");
    }
    return ui::integerText(t.suctionValves) + QStringLiteral(" + ") + countedText(l10n::kValvesWord, t.dischargeValves);
}

//! "8 + 8 valves: 14 designs pass", "Suction lift 1.43 mm: none passes (…)", "3 rings per valve: none passes (gas velocity 2010 m/min — limit 2078, before
//! 2300)", "24 + 24 valves do not fit the cylinder …": what a run with a lever applied gave at the end an advice
//! is about.
QString leverRunText(const LeverTried& t, model::FeasibilityCheck check, const model::CompressorParams& stage) {
    const optimizer::AppliedLever& lever = t.applied;
    if (lever.bound != AdviceLever::None) {
        const QString text = rangeBoundText(lever);
        if (!lever.changesSweep) return text + QStringLiteral(": ") + ui::localizedText(L10n::adviceBoundSweepsTheSame);
        return text + QStringLiteral(": ") + leverRunOutcomeText(t, check);
    }
    if (!lever.seatsFit)
        return leverAppliedText(t, stage) + QStringLiteral(" ") +
               ui::localizedText(lever.poppets > 0 ? L10n::advicePoppetsDoNotFit : L10n::adviceValvesDoNotFit);
    return leverAppliedText(t, stage) + QStringLiteral(": ") + leverRunOutcomeText(t, check);
}

//! One decision of the advisor in words.
AdvisorEntry advisorEntry(const Advice& decided, const model::CompressorParams& stage) {
    // Where no run at more valves was made, the check's written advice, which points to the valves among its
    // directions: worded as the valves' entry, it names no lever (e.lever below is the decision's own).
    Advice a = decided;
    if (a.writtenAdviceOnly) a.lever = AdviceLever::ValveCount;
    AdvisorEntry e;
    switch (a.kind) {
        case AdviceKind::CheckFailsEveryDesign: e = everyDesignFails(a); break;
        case AdviceKind::PhiAgainstDurability: {
            const FigureAndLimit needed = figureAndLimit(a.figures.at(1));
            e.title = ui::localizedText(L10n::checksExcludeEachOther) + QStringLiteral(": ") + checkName(a.checks[0]) +
                      QStringLiteral(" · ") + checkName(a.checks[1]) + QStringLiteral(" (") +
                      figureAgainstLimit(a.figures[0]) + QStringLiteral("; ") +
                      ui::localizedText(L10n::adviceAtAboutLift) + QStringLiteral(" ") + needed.figure +
                      spacedUnit(u"mm") + QStringLiteral(" — ") + ui::localizedText(L10n::limitMax) +
                      QStringLiteral(" ") + needed.limit + spacedUnit(u"mm") + QStringLiteral(")");
            e.advice = ui::localizedText(L10n::adviceValveCountOrSize);
            e.quantities = tagsOf(a.figures);
            break;
        }
        case AdviceKind::ChecksExcludeEachOther:
            e.title = ui::localizedText(L10n::checksExcludeEachOther) + QStringLiteral(": ") + checkName(a.checks[0]) +
                      QStringLiteral(" · ") + checkName(a.checks[1]);
            // Where the valves are no lever, the title gives the figures against their limits.
            if (a.lever != AdviceLever::ValveCount && !a.figures.empty()) {
                QStringList figures;
                for (const analysis::ShownQuantity& q : a.figures) figures << figureAgainstLimit(q);
                e.title += QStringLiteral(" (") + figures.join(QStringLiteral("; ")) + QStringLiteral(")");
            }
            e.advice = ui::localizedText(a.noLeverMoves ? L10n::adviceNoLeverMovesPair : L10n::adviceValveCountOrSize);
            e.quantities = tagsOf(a.figures);
            break;
        case AdviceKind::OtherEndTiming: {
            const analysis::ShownQuantity& lag = a.figures.front();
            e.title = checkName(a.checks.front()) + QStringLiteral(" (") + lagAgainstLimit(lag) + QStringLiteral(")");
            e.quantities = ui::tagOf(lag);
            if (a.design)
                nameOtherEndLift(e, a, L10n::adviceTimingOtherEndLift, stage);
            else
                e.advice = ui::localizedText(L10n::adviceTimingNoLeverMoves);
            break;
        }
        case AdviceKind::OtherEndNoise:
        case AdviceKind::OtherEndImpact:
            e.title = checkName(a.checks.front()) + QStringLiteral(" (") + endName(a.design->valveEnd) +
                      QStringLiteral(", ") + ui::localizedText(L10n::adviceImpactAtStageLift) + QStringLiteral(" ") +
                      ui::formatFixed(2, a.stageLiftMm) + spacedUnit(u"mm") + QStringLiteral(")");
            if (a.lever == AdviceLever::LiftRange) {
                // "… → lift range 0.60 — 1.00 mm": the other end's lowest lift swept strikes too hard.
                e.title += QStringLiteral(" → ") + ui::localizedText(L10n::adviceLiftRangeTitle) +
                           QStringLiteral(" ") + ui::formatFixed(2, a.liftLimitMm.value_or(0.0)) +
                           QStringLiteral(" — ") + ui::formatFixed(2, a.liftMaxMm.value_or(0.0)) + spacedUnit(u"mm");
                e.advice = ui::localizedText(L10n::adviceNoiseOtherEndLiftRange);
                break;
            }
            nameOtherEndLift(e, a,
                             a.kind == AdviceKind::OtherEndNoise ? L10n::adviceNoiseOtherEndLift
                                                                 : L10n::adviceImpactOtherEndLift,
                             stage);
            break;
        case AdviceKind::EveryDesignBlockedFirstBy:
            e.title = ui::localizedText(L10n::noFeasibleEveryCandidateFails) + QStringLiteral(" ") +
                      checkName(a.checks.front());
            if (!a.figures.empty()) {
                e.title += QStringLiteral(" (") + blockingFigureText(a.checks.front(), a.figures.front()) +
                           QStringLiteral(")");
                e.quantities = ui::tagOf(a.figures.front());
            }
            e.advice = ui::localizedText(a.noLeverMoves ? L10n::adviceNearestCheckNoLever : L10n::widenRangesOfCheck);
            break;
        case AdviceKind::FirstChecksFailed:
            e.title = QStringLiteral("No single constraint blocked every candidate");
            e.advice = ui::localizedText(L10n::adviceFirstCheckFailed) + QStringLiteral(" ") + countsText(a, checkName) +
                       QStringLiteral(". ") + largestCountText(a) + ui::localizedText(L10n::adviceAddressLargestFirst);
            break;
        case AdviceKind::BlocksPerCheck:
            e.title = QStringLiteral("No single constraint blocked all ") + ui::integerText(a.designCount) +
                      QStringLiteral(" candidates — most blocked by ") + blockLabel(a.counts.front().first);
            e.advice = QStringLiteral("Candidates blocked per constraint: ") + countsText(a, blockLabel) +
                       QStringLiteral(". Address the largest first, then re-run.");
            break;
        case AdviceKind::NoCheckBlocksEveryDesign:
            e.title = QStringLiteral("No single constraint blocked every candidate");
            e.advice = QStringLiteral(
                "Each candidate failed a different check, or a run-level gate (valve opening, material "
                "temperature, seat contact) blocked them. Try widening the lift, spring K, preload and "
                "mass ranges.");
            break;
        case AdviceKind::OtherEndNotApplied: {
            const OptimizationCandidate& other = *a.design;
            e.title = endName(other.valveEnd) + QStringLiteral(" ") +
                      ui::localizedText(L10n::adviceOtherEndNotAppliedTitle) + QStringLiteral(" (") +
                      valveDesignText(other.valveType, other.valveSubtype) + QStringLiteral(", ") +
                      ui::quantityText(a.figures.front()) + spacedUnit(u"mm") + QStringLiteral("; ") +
                      ui::localizedText(L10n::adviceOtherEndStageHolds) + QStringLiteral(" ") +
                      ui::toQString(model::localizedName(stage.valveType)) + QStringLiteral(", ") +
                      ui::formatFixed(2, a.stageLiftMm) + spacedUnit(u"mm") + QStringLiteral(")");
            e.advice = ui::localizedText(L10n::adviceOtherEndApplyFirst);
            e.quantities = ui::tagOf(a.figures.front());
            break;
        }
        case AdviceKind::ValveTypesNotSwept: {
            QStringList names;
            for (const ValveType type : a.valveTypes) names << ui::toQString(model::localizedName(type));
            e.title = ui::localizedText(L10n::adviceValveTypesAddedTitle) + QStringLiteral(": ") +
                      names.join(QStringLiteral(", "));
            e.advice = ui::localizedText(L10n::adviceValveTypesAddedSweep);
            break;
        }
        case AdviceKind::NearestDesignCheck: {
            const bool modes = a.checks.front() == model::FeasibilityCheck::ResonanceMargin;
            e.title = checkName(a.checks.front());
            if (!a.figures.empty()) {
                e.title += QStringLiteral(" (") + blockingFigureText(a.checks.front(), a.figures.front()) +
                           QStringLiteral(")");
                e.quantities = ui::tagOf(a.figures.front());
            }
            switch (a.lever) {
                case AdviceLever::ValveCount: e.advice = ui::localizedText(L10n::adviceValveCountOrSize); break;
                case AdviceLever::LiftMinimum:
                    e.advice = ui::localizedText(L10n::adviceLiftDurabilityLowerMinimum);
                    break;
                case AdviceLever::PreloadMaximum:
                case AdviceLever::PreloadMinimum: {
                    // "… → preload maximum 66 N": the lag of the design that opens (or closes) in time beside it.
                    const bool maximum = a.lever == AdviceLever::PreloadMaximum;
                    e.title += QStringLiteral(" → ") +
                               ui::localizedText(maximum ? L10n::advicePreloadMaximumTitle : L10n::advicePreloadMinimumTitle) +
                               QStringLiteral(" ") + ui::formatFixed(0, a.preloadLimitN.value_or(0.0)) +
                               spacedUnit(u"N");
                    e.quantities = tagsOf(a.figures);
                    e.advice = ui::localizedText(maximum ? L10n::advicePreloadMaximumLower : preloadMinimumAdvice(a));
                    break;
                }
                case AdviceLever::LiftRange:
                    // "… → lift range 1.00 — 1.17 mm": the lag of the smaller lift that closes in time beside it.
                    e.title += QStringLiteral(" → ") + ui::localizedText(L10n::adviceLiftRangeTitle) +
                               QStringLiteral(" ") + ui::formatFixed(2, a.liftLimitMm.value_or(0.0)) +
                               QStringLiteral(" — ") + ui::formatFixed(2, a.liftMaxMm.value_or(0.0)) +
                               spacedUnit(u"mm");
                    e.quantities = tagsOf(a.figures);
                    e.advice = ui::localizedText(L10n::adviceLateClosingLiftRange);
                    break;
                case AdviceLever::MassMinimum:
                case AdviceLever::MassMaximum: {
                    // A noise names the plates' window in whole grams, the modes a mass swept at 0.1 g.
                    const bool minimum = a.lever == AdviceLever::MassMinimum;
                    e.title += QStringLiteral(" → ") +
                               ui::localizedText(minimum ? L10n::adviceMassMinimumTitle : L10n::adviceMassMaximumTitle) +
                               QStringLiteral(" ") + ui::formatFixed(modes ? 1 : 0, a.massLimitG.value_or(0.0)) +
                               spacedUnit(u"g");
                    e.advice = ui::localizedText(L10n::adviceNoiseMassMinimum);
                    break;
                }
                case AdviceLever::SpringMinimum:
                case AdviceLever::SpringMaximum:
                    e.title += QStringLiteral(" → ") +
                               ui::localizedText(a.lever == AdviceLever::SpringMinimum ? L10n::adviceSpringMinimumTitle
                                                                                      : L10n::adviceSpringMaximumTitle) +
                               QStringLiteral(" ") +
                               ui::formatFixed(model::kCandidateSpringDecimals, a.springLimitNmm.value_or(0.0)) +
                               spacedUnit(u"N/mm");
                    break;
                case AdviceLever::PoppetsPerValve:
                    // Named with the run that showed it, which names the count.
                    if (!a.leverRun)
                        e.title += QStringLiteral(" → ") +
                                   countedText(l10n::kPoppetsPerValveWord, a.poppetsPerValve.value_or(0));
                    e.advice = ui::localizedText(L10n::adviceChokedFlowPoppets);
                    break;
                default: e.advice = ui::localizedText(L10n::adviceNearestCheckNoLever); break;
            }
            // More valves unchoke a flow as they do any other: said of the flow, not of a pair of checks.
            if (a.checks.front() == model::FeasibilityCheck::ChokedFlow && a.lever == AdviceLever::ValveCount)
                e.advice = ui::localizedText(L10n::adviceChokedFlowValves);
            // The modes' lever names the margin of the design swept at its value beside the nearest design's.
            if (modes && a.lever != AdviceLever::None) {
                e.quantities = tagsOf(a.figures);
                e.advice = ui::localizedText(L10n::adviceResonanceSpringOrMass);
            }
            break;
        }
        case AdviceKind::PlatesAboveMassWindow:
            e.title = ui::localizedText(L10n::advicePlateMassTitle) + QStringLiteral(" (") +
                      ui::localizedText(L10n::advicePlateMassSwept) + QStringLiteral(" ") +
                      ui::formatFixed(1, a.massSweptG) + spacedUnit(u"g") + QStringLiteral(" — ") +
                      ui::localizedText(L10n::advicePlateMassWindow) + QStringLiteral(" ") +
                      ui::formatFixed(1, a.massWindowG[0]) + QStringLiteral("–") +
                      ui::formatFixed(1, a.massWindowG[1]) + spacedUnit(u"g") + QStringLiteral(") → ") +
                      ui::formatFixed(0, a.massLimitG.value_or(0.0)) + spacedUnit(u"g");
            e.advice = ui::localizedText(L10n::advicePlateMassLowerMinimum);
            break;
    }
    // The levers that replace what the kind of advice names: the rings per valve, the other end first.
    if (a.lever == AdviceLever::RingsPerValve && a.ringsPerValve && !a.leverRun) {
        e.title += QStringLiteral(" → ") + countedText(l10n::kRingsPerValveWord, *a.ringsPerValve);
        e.advice = ui::localizedText(L10n::adviceRingsPerValve);
    }
    if (a.lever == AdviceLever::OtherEndFirst) e.advice = ui::localizedText(L10n::adviceOtherEndFirst);
    if (a.waitsForOtherEndDesign) e.advice = ui::localizedText(L10n::adviceWaitsForOtherEndDesign);
    // The valves or the rings named with the run that showed them.
    if (a.leverRun && !a.checks.empty()) {
        // The other end's design and the valve types name their lever in the title already.
        const bool leverTitled = a.kind == AdviceKind::OtherEndNotApplied || a.kind == AdviceKind::ValveTypesNotSwept;
        e.title += QStringLiteral(" → ") + (leverTitled ? leverRunOutcomeText(*a.leverRun, a.checks.front())
                                                        : leverRunText(*a.leverRun, a.checks.front(), stage));
        e.advice = ui::localizedText(a.leverRun->feasibleDesigns > 0 ? L10n::adviceLeverRunPasses
                                                                     : L10n::adviceLeverRunNearer);
    }
    if (a.kind == AdviceKind::PhiAgainstDurability && a.noLeverMoves)
        e.advice = ui::localizedText(L10n::adviceNoLeverMovesPair);
    if (a.ofNearestDesign) e.title = ui::localizedText(L10n::adviceNearestDesign) + QStringLiteral(": ") + e.title;
    e.lever = decided.lever;
    e.leverRun = a.leverRun;
    e.liftLimitMm = a.liftLimitMm;
    e.liftMaxMm = a.liftMaxMm;
    e.noLeverMoves = a.noLeverMoves;
    e.tried = a.tried;
    e.valveTypes = a.valveTypes;
    e.massLimitG = a.massLimitG;
    e.preloadLimitN = a.preloadLimitN;
    e.ringsPerValve = a.ringsPerValve;
    e.poppetsPerValve = a.poppetsPerValve;
    e.springLimitNmm = a.springLimitNmm;
    return e;
}

//! "Tried: 8 + 8 valves: none passes (…); 12 + 12 valves: none passes (…); the other end's design, which the stage holds (Plate, 1.81 mm);
//! the valve designs swept at this end: Multi-radiused ring, Plate." in the interface language.
QString leversTriedText(const LeversTried& tried, model::FeasibilityCheck check,
                        std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage) {
    QStringList runs;
    for (const LeverTried& t : tried.runs) runs << leverRunText(t, check, stage);
    QString other;
    switch (tried.otherEnd) {
        case OtherEndTried::NoneFeasible: other = ui::localizedText(L10n::adviceTriedOtherEndNoneFeasible); break;
        case OtherEndTried::NotApplied: other = ui::localizedText(L10n::adviceTriedOtherEndNotApplied); break;
        // Its run, among those listed, names it.
        case OtherEndTried::InARun: break;
        case OtherEndTried::StageHolds: {
            const OptimizationCandidate held = *optimizer::endOptimum(otherEnd);
            other = ui::localizedText(L10n::adviceTriedOtherEndStageHolds) + QStringLiteral(" (") +
                    valveDesignText(held.valveType, held.valveSubtype) + QStringLiteral(", ") +
                    ui::quantityText(analysis::candidateQuantity(QuantityId::ValveLift, held, stage)) +
                    spacedUnit(u"mm") + QStringLiteral(")");
            break;
        }
    }
    QStringList designs;
    for (const optimizer::SweepPair& d : tried.designsSwept) designs << valveDesignText(d.valveType, d.valveSubtype);
    QStringList rings;
    for (const std::int64_t n : tried.ringCounts) rings << ui::integerText(n);
    const QString ringsText = rings.isEmpty() ? QString()
                                              : ui::localizedText(L10n::adviceTriedRingsPerValve) + QStringLiteral(" ") +
                                                    rings.join(QStringLiteral(", ")) + QStringLiteral("; ");
    // Only the runs with a lever applied that were made, each with what it gave.
    const QString runsText = runs.isEmpty() ? QString() : runs.join(QStringLiteral("; ")) + QStringLiteral("; ");
    const QString otherText = other.isEmpty() ? QString() : other + QStringLiteral("; ");
    return ui::localizedText(L10n::adviceTriedLead) + QStringLiteral(" ") + runsText +
           ringsText + otherText + ui::localizedText(L10n::adviceTriedDesignsSwept) +
           QStringLiteral(" ") + designs.join(QStringLiteral(", ")) + QStringLiteral(".");
}

//! The advisor's decisions on one end in words (diagnose), the other end's candidates beside.
std::vector<AdvisorEntry> worded(std::span<const Advice> advice, const model::CompressorParams& stage,
                                 std::span<const OptimizationCandidate> otherEnd) {
    std::vector<AdvisorEntry> entries;
    for (const Advice& a : advice) {
        AdvisorEntry e = advisorEntry(a, stage);
        // A statement that no lever moves its checks says what it was held against.
        if (e.tried)
            e.advice += QStringLiteral(" ") +
                        leversTriedText(*e.tried, a.checks.empty() ? model::FeasibilityCheck::None : a.checks.front(),
                                        otherEnd, stage);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

QString blockingFigureText(model::FeasibilityCheck check, const analysis::ShownQuantity& q) {
    if (q.tag.id == QuantityId::ValveOpenLag || q.tag.id == QuantityId::ValveCloseLag) return lagAgainstLimit(q);
    QString text = figureAgainstLimit(q);
    if (const std::optional<L10n> label = figureLabel(q.tag.id))
        text = ui::localizedText(*label) + QStringLiteral(" ") + text;
    if (optimizer::judgedAtBothEnds(check) &&
        (q.tag.place == analysis::QuantityPlace::Suction || q.tag.place == analysis::QuantityPlace::Discharge))
        text = endName(q.tag.place == analysis::QuantityPlace::Suction ? ValveEnd::Suction : ValveEnd::Discharge) +
               QStringLiteral(", ") + text;
    return text;
}

std::vector<AdvisorEntry> diagnose(std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage,
                                   std::span<const OptimizationCandidate> otherEnd,
                                   std::span<const optimizer::LeverRun> leverRuns) {
    return worded(optimizer::adviseEnd(candidates, stage, otherEnd, leverRuns), stage, otherEnd);
}

QString blockingCheckText(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    if (c.isFeasible) return {};
    QString text = ui::localizedText(L10n::notFeasibleTag) + QStringLiteral(": ") + checkName(c.blockingCheck);
    if (const std::optional<analysis::ShownQuantity> figure = optimizer::blockingFigure(c, stage))
        text += QStringLiteral(" (") + blockingFigureText(c.blockingCheck, *figure) + QStringLiteral(")");
    return text;
}

QString advisorHeading(ValveEnd end) {
    return endLabel(end) + QStringLiteral(" — constraint(s) blocking all candidates:");
}

OptimizerResults optimizerResults(std::span<const OptimizationCandidate> shown, const model::CompressorParams& stage,
                                  int stageIndex,
                                  const std::optional<optimizer::UnsweptEnteredDesign>& unsweptEntered,
                                  std::span<const optimizer::LeverRun> leverRuns) {
    OptimizerResults r;
    r.stage = stage;
    r.empty = shown.empty();
    r.suction = ofEnd(shown, ValveEnd::Suction);
    r.discharge = ofEnd(shown, ValveEnd::Discharge);
    r.bestSuc = bestCandidate(r.suction);
    r.bestDis = bestCandidate(dischargeOfDesign(r.discharge, r.bestSuc));
    r.showsSummary = r.bestSuc.has_value() || r.bestDis.has_value();
    r.enteredBeside = enteredBesideBest(unsweptEntered, r.bestSuc, r.bestDis, stage);
    const bool sucFeasible = anyFeasible(r.suction);
    const bool disFeasible = anyFeasible(r.discharge);
    r.showsAdvisor = !r.empty && (!sucFeasible || !disFeasible);
    if (!sucFeasible) r.advisorSuction = r.suction;
    if (!disFeasible) r.advisorDischarge = r.discharge;
    if (r.showsAdvisor) {
        std::vector<Advice> suction = optimizer::adviseEnd(r.advisorSuction, stage, r.discharge, leverRuns);
        std::vector<Advice> discharge = optimizer::adviseEnd(r.advisorDischarge, stage, r.suction, leverRuns);
        r.suctionDiagnosis = worded(suction, stage, r.discharge);
        r.dischargeDiagnosis = worded(discharge, stage, r.suction);
    }
    // The advisor lists an end's candidates only where none of them is feasible.
    const auto inAdvisor = [](const std::optional<OptimizationCandidate>& best, bool endFeasible) {
        return !best || best->isFeasible || !endFeasible;
    };
    r.verdict = optimizerVerdict(r.bestSuc, r.bestDis, r.empty, stageIndex,
                                 inAdvisor(r.bestSuc, sucFeasible) && inAdvisor(r.bestDis, disFeasible));
    if (!r.empty) {
        r.suctionColumn = endColumn(ValveEnd::Suction, r.suction, r.bestSuc, stage);
        r.dischargeColumn = endColumn(ValveEnd::Discharge, r.discharge, r.bestDis, stage);
    }
    return r;
}

}  // namespace hlm::app::optview
