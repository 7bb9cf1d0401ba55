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

}  // namespace

std::optional<OptimizationCandidate> bestCandidate(std::span<const OptimizationCandidate> list) {
    // The run's evaluation of the stage Apply writes (or, for a discharge lift it does not
    // take, would write) stands for its end's optimum.
    for (const OptimizationCandidate& c : list)
        if (c.isAppliedDesign) return c;
    // Else the first in rank order: the best feasible design, or the nearest miss.
    const OptimizationCandidate* best = nullptr;
    for (const OptimizationCandidate& c : list) {
        if (std::isnan(c.score)) continue;
        if (best == nullptr || optimizer::candidateRankOrder(c, *best)) best = &c;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

model::CompressorParams selectedStageParams(std::span<const model::CompressorParams> stages, int stageIndex,
                                            const model::CompressorParams& firstStage) {
    if (stageIndex >= 0 && static_cast<std::size_t>(stageIndex) < stages.size()) return stages[stageIndex];
    return firstStage;
}

QString optimizerTitle(int stageIndex, ValveType stageType) {
    const QString separator = QStringLiteral("  ·  ");
    // A strip is its own spring: its sweep varies the strip's thickness and length and keeps the
    // stage's preload. Only ring valves sweep the seat slot width as a fifth axis.
    if (model::family(stageType) == model::ValveFamily::Cantilever)
        return ui::localizedText(L10n::optimizer4D) + separator + stageText(stageIndex) + separator +
               ui::localizedText(L10n::liftThicknessLength);
    QString axes = ui::localizedText(L10n::liftSpringMassPreload);
    if (ringValve(stageType)) axes += QStringLiteral(" × ") + ui::localizedText(L10n::slotWidth);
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
    return ui::sprintf("Ring valves excluded at ΔP = %.2f bar (< 5 bar)", stage.pDisGauge - stage.pSucGauge);
}

QString lowDPRingNoteBody() {
    return QStringLiteral(
        "Below ~5 bar ΔP the gas force cannot reliably control a ring/segment element (Böswirth §5.1/5.3: opening "
        "force vs element weight, collapsed spring-tuning window, segment flutter). The optimizer therefore ranks "
        "plate and poppet alternatives for this stage instead — see the Low-ΔP Ring Valve Analysis panel on the "
        "Analysis tab for the mode-by-mode diagnostic of the current design.");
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
    return ui::integerText(unscored) + QLatin1Char(' ') + ui::localizedText(L10n::optimizerDesignsNotScored);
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
    col.countText = QStringLiteral("(") + ui::integerText(static_cast<std::int64_t>(candidates.size())) +
                    QStringLiteral(" ") + ui::localizedText(L10n::optimizerStageOf) + QStringLiteral(")");
    col.best = best;
    col.histogram = healthHistogram(candidates);
    col.unscoredText = unscoredDesignsText(candidates);
    col.histogramChart = histogramChart(col.histogram);
    col.scatterChart = scatterChart(candidates, col.color);
    if (best) {
        const analysis::ShownQuantity lift = analysis::candidateQuantity(QuantityId::ValveLift, *best, stage);
        const analysis::ShownQuantity health = analysis::candidateQuantity(QuantityId::HealthTotal, *best, stage);
        col.scatterBadge = QStringLiteral("★ lift ") + ui::compactQuantityText(lift) + QStringLiteral(" mm  H=") +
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

//! Whether more valves of the same size move a check the advisor measures: they share the flow, so
//! the velocities, the drops and the element's drive fall. Frenkel's φ is one valve's flow area over
//! the seat it closes and the durable lift follows the speed and the discharge pressure: neither
//! moves. A strip's bounces stay with more valves, and its impact, though it falls, stays far above
//! its limit (a feather at 110 bar: 11.3 m/s with one valve, 9.4 with two, limit 3.1).
bool movesWithValveCount(model::FeasibilityCheck check, model::ValveType type) {
    using model::FeasibilityCheck;
    if (model::family(type) == model::ValveFamily::Cantilever &&
        (check == FeasibilityCheck::ImpactVelocity || check == FeasibilityCheck::BounceRisk ||
         check == FeasibilityCheck::Bounces || check == FeasibilityCheck::FlutterRisk))
        return false;
    return check != FeasibilityCheck::FrenkelPhi && check != FeasibilityCheck::LiftDurability;
}

//! Whether the optimizer sweeps a spring rate, a preload and a mass for `type`: a strip's sweep
//! varies its thickness and length instead and keeps the stage's preload.
bool sweepsSpringPreloadAndMass(model::ValveType type) {
    return model::family(type) != model::ValveFamily::Cantilever;
}

//! Least lift step the advisor names [mm], as a user types a range.
constexpr double kAdvisedLiftStepMm = 0.05;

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

//! "<figure> <unit> — limit <limit>" (figureAndLimit), "— min <limit>" for a figure held at least to it.
QString figureAgainstLimit(const analysis::ShownQuantity& q) {
    const analysis::QuantityInfo& info = analysis::quantityInfo(q.tag.id);
    const FigureAndLimit f = figureAndLimit(q);
    QString text = f.figure;
    if (!info.unit.empty()) text += QStringLiteral(" ") + ui::quantityUnit(q.tag.id);
    const L10n limitWord = info.limitSense == analysis::LimitSense::AtLeast ? L10n::minimumWord : L10n::limitMax;
    if (q.limit) text += QStringLiteral(" — ") + ui::localizedText(limitWord) + QStringLiteral(" ") + f.limit;
    return text;
}

//! A unit symbol in the interface language, after a blank.
QString spacedUnit(const char16_t* symbol) { return QStringLiteral(" ") + ui::unitText(QString::fromUtf16(symbol)); }

//! The figure `id` of the design among `designs` that fails it nearest its limit (by the share of
//! the limit it lies beyond), as the catalogue shows it; the first design's where none carries both.
analysis::ShownQuantity nearestFailing(QuantityId id, std::span<const OptimizationCandidate* const> designs,
                                       const model::CompressorParams& stage) {
    std::optional<analysis::ShownQuantity> best;
    double bestBeyond = std::numeric_limits<double>::infinity();
    for (const OptimizationCandidate* c : designs) {
        analysis::ShownQuantity q = analysis::candidateQuantity(id, *c, stage);
        if (q.risk != analysis::Risk::Fail || !q.value || !q.limit || *q.limit == 0.0) continue;
        const double beyond = std::abs(*q.value - *q.limit) / std::abs(*q.limit);
        if (beyond < bestBeyond) {
            bestBeyond = beyond;
            best = std::move(q);
        }
    }
    return best ? *best : analysis::candidateQuantity(id, *designs.front(), stage);
}

//! Where one end has no feasible design and the other end's best is feasible but not yet in the
//! stage: this end's designs were judged with the other end as the stage holds it (its own lift),
//! so the other end's design, applied alone, comes before any statement that nothing moves a check.
std::optional<AdvisorEntry> otherEndNotApplied(std::span<const OptimizationCandidate> otherEnd,
                                               const model::CompressorParams& stage) {
    const std::optional<OptimizationCandidate> other = bestCandidate(otherEnd);
    if (!other || !other->isFeasible) return std::nullopt;
    const bool otherIsSuction = other->valveEnd == ValveEnd::Suction;
    const double stageLiftMm =
        (otherIsSuction ? stage.liftInch * util::kMetresPerInch : stage.dischargeLiftM()) * 1000.0;
    const analysis::ShownQuantity lift = analysis::candidateQuantity(QuantityId::ValveLift, *other, stage);
    const bool sameDesign = other->valveType == stage.valveType &&
                            std::abs(other->liftInch * util::kMmPerInch - stageLiftMm) < kAdvisedLiftStepMm;
    if (sameDesign) return std::nullopt;
    AdvisorEntry e{.title = endLabel(other->valveEnd) + QStringLiteral(" ") +
                            ui::localizedText(L10n::adviceOtherEndNotAppliedTitle) + QStringLiteral(" (") +
                            valveDesignText(other->valveType, other->valveSubtype) + QStringLiteral(", ") +
                            ui::quantityText(lift) + spacedUnit(u"mm") + QStringLiteral("; ") +
                            ui::localizedText(L10n::adviceOtherEndStageHolds) + QStringLiteral(" ") +
                            ui::toQString(model::localizedName(stage.valveType)) + QStringLiteral(", ") +
                            ui::formatFixed(2, stageLiftMm) + spacedUnit(u"mm") + QStringLiteral(")"),
                   .advice = ui::localizedText(L10n::adviceOtherEndApplyFirst),
                   .quantities = ui::tagOf(lift),
                   .lever = AdviceLever::OtherEndDesign};
    return e;
}

//! The valve positions of one end, where the valve timing judges each position's lags.
std::array<analysis::QuantityPlace, 2> positionsOf(ValveEnd end) {
    using P = analysis::QuantityPlace;
    if (end == ValveEnd::Suction) return {P::HeadEndSuction, P::CrankEndSuction};
    return {P::HeadEndDischarge, P::CrankEndDischarge};
}

//! The lag of `c` at `end`'s valves furthest from its ideal angle, as the catalogue shows it; none where
//! the candidate carries no lag there.
std::optional<analysis::ShownQuantity> worstLagAt(const OptimizationCandidate& c, ValveEnd end,
                                                  const model::CompressorParams& stage) {
    std::optional<analysis::ShownQuantity> worst;
    for (const analysis::QuantityPlace place : positionsOf(end)) {
        for (const QuantityId id : {QuantityId::ValveOpenLag, QuantityId::ValveCloseLag}) {
            analysis::ShownQuantity q = analysis::candidateQuantity({.id = id, .place = place}, c, stage);
            if (q.value && (!worst || std::abs(*q.value) > std::abs(*worst->value))) worst = std::move(q);
        }
    }
    return worst;
}

//! Whether `a` and `b` are one element: the valve, spring, mass, preload and swept seat that Apply writes
//! to both ends of the stage (the lifts aside).
bool sameElement(const OptimizationCandidate& a, const OptimizationCandidate& b) {
    return a.valveType == b.valveType && a.valveSubtype == b.valveSubtype && a.springKNm == b.springKNm &&
           a.ringMassG == b.ringMassG && a.preloadN == b.preloadN && a.bChMm == b.bChMm;
}

//! Whether the valves of `end` pass their timing in the stage `c` was judged as.
bool passesTimingAt(const OptimizationCandidate& c, ValveEnd end, const model::CompressorParams& stage) {
    const std::optional<analysis::ShownQuantity> lag = worstLagAt(c, end, stage);
    return lag && lag->risk != analysis::Risk::Fail;
}

//! The design of `otherEnd` with the element of one of `blocked` that `passesOwnEnd`, at the largest lift;
//! none where no such design does. Apply writes one element to both ends: a lift that serves another
//! element does not serve these.
template <typename Passes>
const OptimizationCandidate* largestLiftOfSameElement(std::span<const OptimizationCandidate* const> blocked,
                                                      std::span<const OptimizationCandidate> otherEnd,
                                                      Passes passesOwnEnd) {
    const OptimizationCandidate* passing = nullptr;
    for (const OptimizationCandidate& c : otherEnd) {
        const bool ofBlocked = std::any_of(blocked.begin(), blocked.end(),
                                           [&c](const OptimizationCandidate* b) { return sameElement(*b, c); });
        if (ofBlocked && passesOwnEnd(c) && (passing == nullptr || c.liftInch > passing->liftInch)) passing = &c;
    }
    return passing;
}

//! `e` with the lift of `passing`, a design of the other end, as its lever: the title names the design the
//! lift is of, and the advice (`advice`) says what typing it into a stage that holds another valve does.
AdvisorEntry withOtherEndLift(AdvisorEntry e, const OptimizationCandidate& passing, L10n advice,
                              const model::CompressorParams& stage) {
    const ValveEnd other = passing.valveEnd;
    // The lift named is the other end's design's own, as its column shows it.
    const analysis::ShownQuantity lift = analysis::candidateQuantity(QuantityId::ValveLift, passing, stage);
    e.title += QStringLiteral(" → ") + endLabel(other) + QStringLiteral(" ") + ui::quantityText(lift) +
               spacedUnit(u"mm") + QStringLiteral(" (") + valveDesignText(passing.valveType, passing.valveSubtype) +
               QStringLiteral(")");
    e.quantities.push_back(lift.tag);
    e.advice = ui::localizedText(advice);
    // Typed into a stage that holds another valve, the lift is that valve's: said before it is typed.
    if (passing.valveType != stage.valveType)
        e.advice += QStringLiteral(" ") + ui::localizedText(L10n::adviceTimingLiftOfAnotherValve) +
                    QStringLiteral(" ") + ui::toQString(model::localizedName(stage.valveType)) + QStringLiteral(".");
    e.lever = other == ValveEnd::Suction ? AdviceLever::SuctionLift : AdviceLever::DischargeLift;
    e.liftLimitMm = lift.value;
    return e;
}

//! Where the nearest miss is blocked by the valve timing and every design of this end that the timing
//! blocks while its own valves pass it fails it at the other end's valves (there is at least one): a
//! design of one end keeps the other end's own lift, and no spring, mass or preload swept times those
//! valves there. The lever is the other end's lift: the largest at which a design of that end
//! (`otherEnd`) with the element of one of these designs passes its own valves' timing (Apply writes one
//! element to both ends: a lift that times another element's valves does not time these); where none
//! does, no lift swept at either end moves the check. A design whose own valves fail their timing is not
//! brought through by the other end's lift and is left out.
std::optional<AdvisorEntry> otherEndTiming(std::span<const OptimizationCandidate> candidates,
                                           std::span<const OptimizationCandidate> otherEnd,
                                           const model::CompressorParams& stage) {
    using model::FeasibilityCheck;
    const auto nearest = std::min_element(candidates.begin(), candidates.end(), optimizer::candidateRankOrder);
    if (nearest == candidates.end() || nearest->blockingCheck != FeasibilityCheck::ValveTiming) return std::nullopt;
    const ValveEnd end = nearest->valveEnd;
    const ValveEnd other = end == ValveEnd::Suction ? ValveEnd::Discharge : ValveEnd::Suction;
    // The other end's lag nearest its limit over the designs the timing blocks there alone.
    std::optional<analysis::ShownQuantity> best;
    std::vector<const OptimizationCandidate*> blocked;
    for (const OptimizationCandidate& c : candidates) {
        if (c.blockingCheck != FeasibilityCheck::ValveTiming || !passesTimingAt(c, end, stage)) continue;
        std::optional<analysis::ShownQuantity> lag = worstLagAt(c, other, stage);
        if (!lag || lag->risk != analysis::Risk::Fail) return std::nullopt;
        if (!best || std::abs(*lag->value) < std::abs(*best->value)) best = std::move(lag);
        blocked.push_back(&c);
    }
    if (blocked.empty()) return std::nullopt;
    const OptimizationCandidate* passing = largestLiftOfSameElement(
        blocked, otherEnd, [&](const OptimizationCandidate& c) { return passesTimingAt(c, other, stage); });
    const QString lagName =
        ui::localizedText(best->tag.id == QuantityId::ValveOpenLag ? L10n::timingOpeningLag : L10n::timingClosingLag);
    AdvisorEntry e{.title = ui::toQString(optimizer::feasibilityCheckName(FeasibilityCheck::ValveTiming)) +
                            QStringLiteral(" (") + ui::valvePositionName(best->tag.place) + QStringLiteral(" ") +
                            lagName + QStringLiteral(" ") + ui::quantityText(*best) + QStringLiteral("° — ") +
                            // A lag fails from the limit on: a lag of 15.0° fails a limit of 15.0°.
                            ui::localizedText(L10n::limitMax) + QStringLiteral(" < ") +
                            ui::formatFixed(1, analysis::kTimingLagPoorFromDeg) + QStringLiteral("°)"),
                   .quantities = ui::tagOf(*best)};
    if (passing == nullptr) {
        e.advice = ui::localizedText(L10n::adviceTimingNoLeverMoves);
        e.noLeverMoves = true;
        return e;
    }
    return withOtherEndLift(std::move(e), *passing, L10n::adviceTimingOtherEndLift, stage);
}

//! The figures of a design's own end that the runs' checks after the impact judge.
constexpr QuantityId kOwnEndFigures[] = {QuantityId::GasVelocityApi618, QuantityId::FrenkelMach,
                                         QuantityId::FrenkelPhi, QuantityId::ValveLift};

//! Where designs are blocked by the impact check while their own valves pass it, and their own end's
//! figures pass the checks made after it, the other end's valves fail it: a design of one end keeps the
//! other end's own lift, and the element Apply writes to both ends strikes there. The lever is the other
//! end's lift: for the nearest of these designs whose element passes its own impact at the other end,
//! the largest such lift of a design of that end (`otherEnd`). `ofNearestMiss`: only where the nearest
//! miss is one of them. Where none is, the other entries stand.
std::optional<AdvisorEntry> otherEndImpact(std::span<const OptimizationCandidate> candidates,
                                           std::span<const OptimizationCandidate> otherEnd,
                                           const model::CompressorParams& stage, bool ofNearestMiss) {
    using model::FeasibilityCheck;
    const auto passesOwnImpact = [&stage](const OptimizationCandidate& c) {
        return analysis::candidateQuantity(QuantityId::EndImpactVelocity, c, stage).risk != analysis::Risk::Fail;
    };
    // The checks made after the impact that the design's own figures already answer: a design that fails
    // one of them is not brought through by the other end's lift.
    const auto passesOwnFigures = [&stage](const OptimizationCandidate& c) {
        return std::none_of(std::begin(kOwnEndFigures), std::end(kOwnEndFigures), [&](QuantityId id) {
            return analysis::candidateQuantity(id, c, stage).risk == analysis::Risk::Fail;
        });
    };
    const auto blockedAtOtherEnd = [&](const OptimizationCandidate& c) {
        return c.blockingCheck == FeasibilityCheck::ImpactVelocity && passesOwnImpact(c) && passesOwnFigures(c);
    };
    const auto nearest = std::min_element(candidates.begin(), candidates.end(), optimizer::candidateRankOrder);
    if (ofNearestMiss && (nearest == candidates.end() || !blockedAtOtherEnd(*nearest))) return std::nullopt;
    std::vector<const OptimizationCandidate*> blocked;
    for (const OptimizationCandidate& c : candidates)
        if (blockedAtOtherEnd(c)) blocked.push_back(&c);
    std::stable_sort(blocked.begin(), blocked.end(),
                     [](const auto* a, const auto* b) { return optimizer::candidateRankOrder(*a, *b); });
    // The nearest of these designs whose element passes its own impact at some lift of the other end.
    const OptimizationCandidate* passing = nullptr;
    for (std::size_t i = 0; i < blocked.size() && passing == nullptr; ++i)
        passing = largestLiftOfSameElement(std::span(&blocked[i], 1), otherEnd, passesOwnImpact);
    if (passing == nullptr) return std::nullopt;
    const ValveEnd other = passing->valveEnd;
    const double stageLiftMm =
        (other == ValveEnd::Suction ? stage.liftInch * util::kMetresPerInch : stage.dischargeLiftM()) * 1000.0;
    AdvisorEntry e{.title = ui::toQString(optimizer::feasibilityCheckName(FeasibilityCheck::ImpactVelocity)) +
                            QStringLiteral(" (") + endLabel(other) + QStringLiteral(", ") +
                            ui::localizedText(L10n::adviceImpactAtStageLift) + QStringLiteral(" ") +
                            ui::formatFixed(2, stageLiftMm) + spacedUnit(u"mm") + QStringLiteral(")")};
    return withOtherEndLift(std::move(e), *passing, L10n::adviceImpactOtherEndLift, stage);
}

}  // namespace

namespace {

//! The diagnosis of one end as its candidates stand, before the other end's design is considered.
std::vector<AdvisorEntry> ownDiagnosis(std::span<const OptimizationCandidate> candidates,
                                       const model::CompressorParams& stage,
                                       std::span<const OptimizationCandidate> otherEnd) {
    std::vector<AdvisorEntry> entries;
    if (candidates.empty()) return entries;
    const auto n = static_cast<std::int64_t>(candidates.size());
    // A design the analysis gives no score (a choked flow, a valve that stays shut, no gas) has no
    // figure that stands: where no candidate has one, the checks that failed first say why.
    const bool noneScored =
        std::all_of(candidates.begin(), candidates.end(), [](const OptimizationCandidate& c) { return std::isnan(c.score); });
    auto count = [&](auto blocked) {
        if (noneScored) return std::int64_t{0};
        return static_cast<std::int64_t>(std::count_if(candidates.begin(), candidates.end(), blocked));
    };
    // The candidate whose value comes first by `before`: the earliest of equal values.
    auto firstBy = [&](auto value, auto before) -> const OptimizationCandidate& {
        const OptimizationCandidate* best = &candidates.front();
        for (const OptimizationCandidate& c : candidates)
            if (before(value(c), value(*best))) best = &c;
        return *best;
    };
    auto shown = [&](QuantityId id, const OptimizationCandidate& c) { return analysis::candidateQuantity(id, c, stage); };
    // Blocked by the one verdict the feasibility applies, the catalogue's where the figure is catalogued.
    auto failsVerdict = [&](QuantityId id) {
        return [&, id](const OptimizationCandidate& c) { return shown(id, c).risk == analysis::Risk::Fail; };
    };
    // "<label><value><rest>", tagged with the quantity it names; the value as figureAndLimit gives it.
    auto entry = [](const QString& label, const analysis::ShownQuantity& q, const QString& rest, const QString& advice,
                    AdviceLever lever) {
        return AdvisorEntry{.title = label + figureAndLimit(q).figure + rest,
                            .advice = advice,
                            .quantities = ui::tagOf(q),
                            .lever = lever};
    };
    const auto lower = [](double a, double b) { return a < b; };
    // The entry of a check all designs fail: the swept ranges where the design's type sweeps them, else
    // the statement that no field the optimizer sweeps or names moves it (its title gives figure and limit).
    auto rangesOrNone = [&](const QString& label, const analysis::ShownQuantity& q, const QString& rest,
                            model::ValveType type, L10n advice) {
        if (sweepsSpringPreloadAndMass(type))
            return entry(label, q, rest, ui::localizedText(advice), AdviceLever::SweptRanges);
        AdvisorEntry none = entry(label, q, rest, ui::localizedText(L10n::adviceStripNoLever), AdviceLever::None);
        none.noLeverMoves = true;
        return none;
    };

    const auto bounceBlocked = failsVerdict(QuantityId::BounceRiskIndex);
    const auto flutterBlocked = failsVerdict(QuantityId::FlutterRisk);
    const auto gasBlocked = failsVerdict(QuantityId::GasVelocityApi618);
    const auto travelBlocked = failsVerdict(QuantityId::EndImpactVelocity);
    const auto frenkelMBlocked = failsVerdict(QuantityId::FrenkelMach);
    const auto liftDurBlocked = failsVerdict(QuantityId::ValveLift);
    const auto phiBlocked = failsVerdict(QuantityId::FrenkelPhi);
    const auto dropBlocked = failsVerdict(QuantityId::ValvePressureDropRatio);

    const std::int64_t bounce = count(bounceBlocked);
    const std::int64_t flutter = count(flutterBlocked);
    const std::int64_t gas = count(gasBlocked);
    const std::int64_t travel = count(travelBlocked);
    const std::int64_t frenkelM = count(frenkelMBlocked);
    const std::int64_t liftDur = count(liftDurBlocked);
    const std::int64_t phi = count(phiBlocked);
    const std::int64_t drop = count(dropBlocked);

    if (bounce == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.bounceRisk; }, lower);
        const analysis::ShownQuantity q = shown(QuantityId::BounceRiskIndex, best);
        entries.push_back(rangesOrNone(QStringLiteral("Bounce risk (best: "), q,
                                       QStringLiteral("% — limit ") + figureAndLimit(q).limit + QStringLiteral("%)"),
                                       best.valveType, L10n::adviceBounceSweptRanges));
    }
    if (flutter == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.flutterRisk; }, lower);
        const analysis::ShownQuantity q = shown(QuantityId::FlutterRisk, best);
        entries.push_back(rangesOrNone(ui::localizedText(L10n::adviceFlutterRisk) + QStringLiteral(" (") +
                                           ui::localizedText(L10n::adviceBestWord) + QStringLiteral(" "),
                                       q,
                                       QStringLiteral("% — ") + ui::localizedText(L10n::limitMax) + QStringLiteral(" ") +
                                           figureAndLimit(q).limit + QStringLiteral("%)"),
                                       best.valveType, L10n::adviceFlutterSweptRanges));
    }
    if (gas == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.gasVelSuc; }, lower);
        const analysis::ShownQuantity q = shown(QuantityId::GasVelocityApi618, best);
        // A smaller lift narrows the flow area and raises the velocity: the lever is the valves.
        entries.push_back(entry(QStringLiteral("Gas velocity (best: "), q,
                                QStringLiteral(" m/min — API 618 limit ") + figureAndLimit(q).limit +
                                    QStringLiteral(")"),
                                ui::localizedText(L10n::adviceGasVelocityValves), AdviceLever::ValveCount));
    }
    if (travel == n) {
        // The design nearest its own limit, each judged against the limit of its type and material.
        const auto overLimit = [&](const OptimizationCandidate& c) {
            const analysis::ShownQuantity q = shown(QuantityId::EndImpactVelocity, c);
            return q.value && q.limit ? *q.value - *q.limit : std::numeric_limits<double>::infinity();
        };
        const OptimizationCandidate& best = firstBy(overLimit, lower);
        const analysis::ShownQuantity q = shown(QuantityId::EndImpactVelocity, best);
        // The design the figure is of, by its lift: the best-ranked design's card shows its own impact.
        const analysis::ShownQuantity lift = shown(QuantityId::ValveLift, best);
        entries.push_back(rangesOrNone(ui::localizedText(L10n::adviceImpactTitle) + QStringLiteral(" "), q,
                                       spacedUnit(u"m/s") + QStringLiteral(" (") + ui::localizedText(L10n::optLift) +
                                           QStringLiteral(" ") + ui::quantityText(lift) + spacedUnit(u"mm") +
                                           QStringLiteral(") — ") + ui::localizedText(L10n::limitMax) +
                                           QStringLiteral(" ") + figureAndLimit(q).limit + QStringLiteral(", ") +
                                           ui::localizedText(L10n::adviceImpactLimitSource) + QStringLiteral(")"),
                                       best.valveType, L10n::adviceImpactSweptRanges));
    }
    if (frenkelM == n) {
        const analysis::ShownQuantity q =
            shown(QuantityId::FrenkelMach, firstBy([](const OptimizationCandidate& c) { return c.frenkelM; }, lower));
        entries.push_back(entry(QStringLiteral("Frenkel M criterion (best M="), q,
                                QStringLiteral(" — limit ") + figureAndLimit(q).limit +
                                    QStringLiteral(", Table VII.7)"),
                                ui::localizedText(L10n::adviceFrenkelMachValves), AdviceLever::ValveCount));
    }
    if (liftDur == n) {
        const analysis::ShownQuantity q =
            shown(QuantityId::ValveLift, firstBy([](const OptimizationCandidate& c) { return c.liftInch; }, lower));
        // Every lift swept fails, the smallest too: only a lower minimum reaches the limit.
        AdvisorEntry lower = entry(QStringLiteral("Frenkel lift durability (best lift "), q,
                                   QStringLiteral(" mm — limit ") + figureAndLimit(q).limit +
                                       QStringLiteral(" mm, Fig. VII.71)"),
                                   ui::localizedText(L10n::adviceLiftDurabilityLowerMinimum), AdviceLever::LiftMinimum);
        lower.liftLimitMm = q.limit;
        entries.push_back(std::move(lower));
    }
    if (phi == n) {
        const OptimizationCandidate& best = firstBy([](const OptimizationCandidate& c) { return c.frenkelPhi; },
                                                    [](double a, double b) { return a > b; });
        const analysis::ShownQuantity q = shown(QuantityId::FrenkelPhi, best);
        // φ grows with the lift, about in proportion (a poppet's 4·α·h·sin β/d; a ring's α falls a
        // little as h/b grows): the best design's lift scaled to the minimum, rounded up as typed
        // (less a hair, so that a lift that reaches it exactly is not a step higher).
        const double liftMm = best.liftInch * util::kMmPerInch;
        const double phiValue = q.value.value_or(0.0);
        std::optional<double> neededMm;
        if (phiValue > 0.0 && liftMm > 0.0) {
            const double steps = liftMm * analysis::kAreaUtilisationMin / phiValue / kAdvisedLiftStepMm;
            neededMm = std::ceil(steps - 1e-9) * kAdvisedLiftStepMm;
        }
        // A lift the durability forbids is no lever: the lift alone cannot bring both through. More
        // valves can (on demo stage 4 three times the valves give a feasible design where twice do not).
        const analysis::ShownQuantity lift = shown(QuantityId::ValveLift, best);
        if (neededMm && lift.limit && *neededMm > *lift.limit) {
            // The lift asked for is one the durability fails: printed apart from its limit as such.
            analysis::ShownQuantity needed = lift;
            needed.value = neededMm;
            needed.risk = analysis::Risk::Fail;
            const FigureAndLimit neededText = figureAndLimit(needed);
            analysis::ShownTags tags = ui::tagOf(q);
            const analysis::ShownTags liftTag = ui::tagOf(lift);
            tags.insert(tags.end(), liftTag.begin(), liftTag.end());
            entries.push_back(
                {.title = ui::localizedText(L10n::checksExcludeEachOther) + QStringLiteral(": ") +
                          ui::toQString(optimizer::feasibilityCheckName(model::FeasibilityCheck::FrenkelPhi)) +
                          QStringLiteral(" · ") +
                          ui::toQString(optimizer::feasibilityCheckName(model::FeasibilityCheck::LiftDurability)) +
                          QStringLiteral(" (") + figureAgainstLimit(q) + QStringLiteral("; ") +
                          ui::localizedText(L10n::adviceAtAboutLift) + QStringLiteral(" ") + neededText.figure +
                          spacedUnit(u"mm") + QStringLiteral(" — ") + ui::localizedText(L10n::limitMax) +
                          QStringLiteral(" ") + neededText.limit + spacedUnit(u"mm") + QStringLiteral(")"),
                 .advice = ui::localizedText(L10n::adviceValveCountOrSize),
                 .quantities = std::move(tags),
                 .lever = AdviceLever::ValveCount});
        } else {
            AdvisorEntry raise = entry(QStringLiteral("Frenkel φ utilisation (best φ="), q,
                                       ui::sprintf(" — minimum %.2f, eq. VII.41", analysis::kAreaUtilisationMin) +
                                           (neededMm ? QStringLiteral("; ") + ui::localizedText(L10n::adviceAtAboutLift) +
                                                           QStringLiteral(" ") + ui::formatFixed(2, *neededMm) +
                                                           spacedUnit(u"mm") + QStringLiteral(")")
                                                     : QStringLiteral(")")),
                                       ui::localizedText(L10n::adviceAreaUtilisationLift), AdviceLever::LiftRangeRaised);
            raise.liftLimitMm = neededMm;
            entries.push_back(std::move(raise));
        }
    }
    if (drop == n) {
        // Every design fails it, whichever check its evaluation met first. The drop falls with the
        // flow area, as the gas velocity does: the valves, which no sweep moves, are the lever.
        const auto dropPct = [](const OptimizationCandidate& c) {
            return c.valveDropRatioPct.value_or(std::numeric_limits<double>::infinity());
        };
        const analysis::ShownQuantity q = shown(QuantityId::ValvePressureDropRatio, firstBy(dropPct, lower));
        const QString name = ui::toQString(optimizer::feasibilityCheckName(model::FeasibilityCheck::ValvePressureDrop));
        entries.push_back(entry(name + QStringLiteral(" (") + ui::localizedText(L10n::adviceBestWord) +
                                    QStringLiteral(" "),
                                q,
                                QStringLiteral(" % — ") + ui::localizedText(L10n::limitMax) + QStringLiteral(" ") +
                                    figureAndLimit(q).limit + QStringLiteral(" %)"),
                                ui::localizedText(L10n::adviceGasVelocityValves), AdviceLever::ValveCount));
    }
    if (!entries.empty()) return entries;

    // Two checks the swept fields trade against each other (a lift small enough for one is too
    // small for the other): every scored design fails one of them, each is passed by some, and
    // one of them is the check that blocks the nearest miss.
    using model::FeasibilityCheck;
    const std::pair<FeasibilityCheck, QuantityId> measured[] = {
        {FeasibilityCheck::ImpactVelocity, QuantityId::EndImpactVelocity},
        {FeasibilityCheck::GasVelocity, QuantityId::GasVelocityApi618},
        {FeasibilityCheck::FlutterRisk, QuantityId::FlutterRisk},
        {FeasibilityCheck::FrenkelMach, QuantityId::FrenkelMach},
        {FeasibilityCheck::FrenkelPhi, QuantityId::FrenkelPhi},
        {FeasibilityCheck::LiftDurability, QuantityId::ValveLift},
        {FeasibilityCheck::BounceRisk, QuantityId::BounceRiskIndex},
        {FeasibilityCheck::ValvePressureDrop, QuantityId::ValvePressureDropRatio},
    };
    std::vector<const OptimizationCandidate*> scored;
    for (const OptimizationCandidate& c : candidates)
        if (!std::isnan(c.score)) scored.push_back(&c);
    const auto nearest = std::min_element(scored.begin(), scored.end(), [](const auto* x, const auto* y) {
        return optimizer::candidateRankOrder(*x, *y);
    });
    for (std::size_t a = 0; a < std::size(measured) && !scored.empty(); ++a) {
        for (std::size_t b = a + 1; b < std::size(measured); ++b) {
            const FeasibilityCheck blocking = (*nearest)->blockingCheck;
            if (measured[a].first != blocking && measured[b].first != blocking) continue;
            bool passesA = false;
            bool passesB = false;
            bool passesBoth = false;
            for (const OptimizationCandidate* c : scored) {
                const bool okA = shown(measured[a].second, *c).risk != analysis::Risk::Fail;
                const bool okB = shown(measured[b].second, *c).risk != analysis::Risk::Fail;
                passesA = passesA || okA;
                passesB = passesB || okB;
                passesBoth = passesBoth || (okA && okB);
            }
            if (passesBoth || !passesA || !passesB) continue;
            // Each check's figure where it fails nearest its limit: the nearest miss passes one of them.
            const analysis::ShownQuantity qa = nearestFailing(measured[a].second, scored, stage);
            const analysis::ShownQuantity qb = nearestFailing(measured[b].second, scored, stage);
            analysis::ShownTags tags = ui::tagOf(qa);
            const analysis::ShownTags second = ui::tagOf(qb);
            tags.insert(tags.end(), second.begin(), second.end());
            const QString pair = ui::localizedText(L10n::checksExcludeEachOther) + QStringLiteral(": ") +
                                 ui::toQString(optimizer::feasibilityCheckName(measured[a].first)) +
                                 QStringLiteral(" · ") +
                                 ui::toQString(optimizer::feasibilityCheckName(measured[b].first));
            // A pair neither of which more valves move has no lever, unless a design whose flow
            // chokes passes both: more valves unchoke it. A valve that stays shut passes an impact
            // and a bounce check idly, and more valves, each driven less, do not open it.
            const bool unscoredPassesBoth = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                return c.blockingCheck == FeasibilityCheck::ChokedFlow &&
                       shown(measured[a].second, c).risk != analysis::Risk::Fail &&
                       shown(measured[b].second, c).risk != analysis::Risk::Fail;
            });
            if (!movesWithValveCount(measured[a].first, (*nearest)->valveType) &&
                !movesWithValveCount(measured[b].first, (*nearest)->valveType) && !unscoredPassesBoth) {
                return {{.title = pair + QStringLiteral(" (") + figureAgainstLimit(qa) + QStringLiteral("; ") +
                                  figureAgainstLimit(qb) + QStringLiteral(")"),
                         .advice = ui::localizedText(L10n::adviceNoLeverMovesPair),
                         .quantities = std::move(tags),
                         .noLeverMoves = true}};
            }
            return {{.title = pair,
                     .advice = ui::localizedText(L10n::adviceValveCountOrSize),
                     .quantities = std::move(tags),
                     .lever = AdviceLever::ValveCount}};
        }
    }

    if (std::optional<AdvisorEntry> timing = otherEndTiming(candidates, otherEnd, stage)) return {std::move(*timing)};
    if (std::optional<AdvisorEntry> impact = otherEndImpact(candidates, otherEnd, stage, true))
        return {std::move(*impact)};

    // Where no check blocks every design, the nearest miss's own diagnosis names its check and lever.
    const auto withNearestMiss = [&](AdvisorEntry counts) {
        std::vector<AdvisorEntry> out;
        const auto nearest = std::min_element(candidates.begin(), candidates.end(), optimizer::candidateRankOrder);
        if (n >= 2 && nearest->blockingCheck != model::FeasibilityCheck::None) {
            std::vector<AdvisorEntry> own = ownDiagnosis(std::span(&*nearest, 1), stage, otherEnd);
            // The nearest design alone knows no other lift: a minimum the run's lifts already reach
            // below the limit is no lever.
            const double smallestLiftMm =
                std::min_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
                    return a.liftInch < b.liftInch;
                })->liftInch * util::kMmPerInch;
            const auto named = std::find_if(own.begin(), own.end(), [&](const AdvisorEntry& e) {
                const bool minimumReached =
                    e.lever == AdviceLever::LiftMinimum && e.liftLimitMm && smallestLiftMm <= *e.liftLimitMm;
                return (e.lever != AdviceLever::None || e.noLeverMoves) && !minimumReached;
            });
            if (named != own.end()) {
                AdvisorEntry e = std::move(*named);
                e.title = ui::localizedText(L10n::adviceNearestDesign) + QStringLiteral(": ") + e.title;
                out.push_back(std::move(e));
            } else if (std::optional<AdvisorEntry> impact = otherEndImpact(candidates, otherEnd, stage, false)) {
                // The nearest miss names nothing to change: the nearest design that the other end's
                // lift brings through its impact check does.
                out.push_back(std::move(*impact));
            }
        }
        out.push_back(std::move(counts));
        return out;
    };

    // The first check each candidate failed, the analysis's verdicts among them: the checks the
    // optimizer's feasibility judged, named so that the best design's blocking check is among them.
    std::map<model::FeasibilityCheck, std::int64_t> firstFailed;
    for (const OptimizationCandidate& c : candidates)
        if (c.blockingCheck != model::FeasibilityCheck::None) ++firstFailed[c.blockingCheck];
    if (firstFailed.size() == 1 && firstFailed.begin()->second == n) {
        AdvisorEntry every{ui::localizedText(L10n::noFeasibleEveryCandidateFails) + QStringLiteral(" ") +
                               ui::toQString(optimizer::feasibilityCheckName(firstFailed.begin()->first)),
                           ui::localizedText(L10n::widenRangesOfCheck)};
        // Every design struck: where some strike only the other end's seat, that end's lift is the lever.
        if (firstFailed.begin()->first == model::FeasibilityCheck::ImpactVelocity)
            if (std::optional<AdvisorEntry> impact = otherEndImpact(candidates, otherEnd, stage, false))
                return {std::move(*impact), std::move(every)};
        return {std::move(every)};
    }
    if (!firstFailed.empty()) {
        QStringList parts;
        for (const model::FeasibilityCheck check : optimizer::feasibilityChecks())
            if (const auto it = firstFailed.find(check); it != firstFailed.end())
                parts << ui::toQString(optimizer::feasibilityCheckName(check)) + QStringLiteral(" ") +
                             ui::integerText(it->second) + QStringLiteral("/") + ui::integerText(n);
        return withNearestMiss({QStringLiteral("No single constraint blocked every candidate"),
                                ui::localizedText(L10n::adviceFirstCheckFailed) + QStringLiteral(" ") +
                                    parts.join(QStringLiteral(" · ")) + QStringLiteral(". ") +
                                    ui::localizedText(L10n::adviceAddressLargestFirst)});
    }

    struct Tally {
        QString label;
        std::int64_t count;
    };
    std::vector<Tally> tallies{{ui::sprintf("bounce risk ≥ %.0f%%", optimizer::kBounceRiskLimit * 100.0), bounce},
                               {ui::sprintf("flutter risk ≥ %.0f%%", analysis::kFlutterRiskLimit * 100.0), flutter},
                               {QStringLiteral("gas velocity > API 618"), gas},
                               {QStringLiteral("impact velocity > limit"), travel},
                               {QStringLiteral("Frenkel M criterion"), frenkelM},
                               {QStringLiteral("Frenkel φ utilisation"), phi}};
    std::erase_if(tallies, [](const Tally& t) { return t.count == 0; });
    std::stable_sort(tallies.begin(), tallies.end(), [](const Tally& a, const Tally& b) { return a.count > b.count; });
    if (tallies.empty()) {
        return withNearestMiss(
            {QStringLiteral("No single constraint blocked every candidate"),
             QStringLiteral("Each candidate failed a different check, or a run-level gate (valve opening, material "
                            "temperature, seat contact) blocked them. Try widening the lift, spring K, preload and "
                            "mass ranges.")});
    }
    QStringList parts;
    for (const Tally& t : tallies) {
        parts << t.label + QStringLiteral(" ") + ui::integerText(t.count) + QStringLiteral("/") +
                     ui::integerText(n);
    }
    return withNearestMiss({QStringLiteral("No single constraint blocked all ") + ui::integerText(n) +
                                QStringLiteral(" candidates — most blocked by ") + tallies.front().label,
                            QStringLiteral("Candidates blocked per constraint: ") + parts.join(QStringLiteral(" · ")) +
                                QStringLiteral(". Address the largest first, then re-run.")});
}

}  // namespace

namespace {

//! What a statement about `candidates` (one end's designs) that no lever moves its checks is held against.
LeversTried leversTried(std::span<const OptimizationCandidate> candidates,
                        std::span<const OptimizationCandidate> otherEnd, const model::CompressorParams& stage) {
    LeversTried tried{.valveCountFactors = {kValveCountFactorsTried.begin(), kValveCountFactorsTried.end()}};
    if (otherEndNotApplied(otherEnd, stage)) {
        tried.otherEnd = OtherEndTried::NotApplied;
    } else {
        const std::optional<OptimizationCandidate> other = bestCandidate(otherEnd);
        tried.otherEnd = other && other->isFeasible ? OtherEndTried::StageHolds : OtherEndTried::NoneFeasible;
    }
    std::vector<const OptimizationCandidate*> ranked;
    for (const OptimizationCandidate& c : candidates) ranked.push_back(&c);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto* a, const auto* b) { return optimizer::candidateRankOrder(*a, *b); });
    for (const OptimizationCandidate* c : ranked) {
        const optimizer::SweepPair design{c->valveType, c->valveSubtype};
        if (std::find(tried.designsSwept.begin(), tried.designsSwept.end(), design) == tried.designsSwept.end())
            tried.designsSwept.push_back(design);
    }
    return tried;
}

//! "Tried: the valves at every position ×2, ×3; the other end's design, which the stage holds (Plate, 1.81 mm);
//! the valve designs swept at this end: Multi-radiused ring, Plate." in the interface language.
QString leversTriedText(const LeversTried& tried, std::span<const OptimizationCandidate> otherEnd,
                        const model::CompressorParams& stage) {
    QStringList factors;
    for (const std::int64_t f : tried.valveCountFactors) factors << QStringLiteral("×") + ui::integerText(f);
    QString other;
    switch (tried.otherEnd) {
        case OtherEndTried::NoneFeasible: other = ui::localizedText(L10n::adviceTriedOtherEndNoneFeasible); break;
        case OtherEndTried::NotApplied: other = ui::localizedText(L10n::adviceTriedOtherEndNotApplied); break;
        case OtherEndTried::StageHolds: {
            const OptimizationCandidate held = *bestCandidate(otherEnd);
            other = ui::localizedText(L10n::adviceTriedOtherEndStageHolds) + QStringLiteral(" (") +
                    valveDesignText(held.valveType, held.valveSubtype) + QStringLiteral(", ") +
                    ui::quantityText(analysis::candidateQuantity(QuantityId::ValveLift, held, stage)) +
                    spacedUnit(u"mm") + QStringLiteral(")");
            break;
        }
    }
    QStringList designs;
    for (const optimizer::SweepPair& d : tried.designsSwept) designs << valveDesignText(d.valveType, d.valveSubtype);
    return ui::localizedText(L10n::adviceTriedLead) + QStringLiteral(" ") +
           ui::localizedText(L10n::adviceTriedValveCount) + QStringLiteral(" ") + factors.join(QStringLiteral(", ")) +
           QStringLiteral("; ") + other + QStringLiteral("; ") + ui::localizedText(L10n::adviceTriedDesignsSwept) +
           QStringLiteral(" ") + designs.join(QStringLiteral(", ")) + QStringLiteral(".");
}

//! Where `candidates` (one end's designs, none feasible) hold none of the alternative designs, the
//! entry naming their valve types to select for the next run.
std::optional<AdvisorEntry> alternativesNotSwept(std::span<const OptimizationCandidate> candidates) {
    const bool anySwept = std::any_of(candidates.begin(), candidates.end(), [](const OptimizationCandidate& c) {
        return std::any_of(optimizer::kAlternativeDesigns.begin(), optimizer::kAlternativeDesigns.end(),
                           [&c](const optimizer::SweepPair& p) { return p.valveType == c.valveType; });
    });
    if (anySwept) return std::nullopt;
    AdvisorEntry e{.advice = ui::localizedText(L10n::adviceValveTypesAddedSweep),
                   .lever = AdviceLever::ValveTypesAdded};
    QStringList names;
    for (const optimizer::SweepPair& p : optimizer::kAlternativeDesigns) {
        e.valveTypes.push_back(p.valveType);
        names << ui::toQString(model::localizedName(p.valveType));
    }
    e.title = ui::localizedText(L10n::adviceValveTypesAddedTitle) + QStringLiteral(": ") +
              names.join(QStringLiteral(", "));
    return e;
}

//! Where every plate of `candidates` weighs more than the mass window of its own plate allows (0.6 to
//! 1.4 times the stage's plate, or the plate its seat gives), the sweep held them all at the mass range's
//! minimum: a plate of that mass is not the plate the seat carries. The entry names the window's lower
//! end, in whole grams, as the minimum to type.
std::optional<AdvisorEntry> platesAboveMassWindow(std::span<const OptimizationCandidate> candidates,
                                                  const model::CompressorParams& stage) {
    const auto plate = std::find_if(candidates.begin(), candidates.end(),
                                    [](const OptimizationCandidate& c) { return c.valveType == ValveType::Plate; });
    if (plate == candidates.end()) return std::nullopt;
    model::CompressorParams pairParams = stage;
    pairParams.valveType = plate->valveType;
    pairParams.valveSubtype = plate->valveSubtype;
    const optimizer::AxisBounds window =
        optimizer::sweepMassRange({plate->valveType, plate->valveSubtype}, stage, pairParams, 0.0,
                                  std::numeric_limits<double>::infinity());
    if (!(window.lo > 0.0) || !std::isfinite(window.hi)) return std::nullopt;
    // The masses are the run's own (the card prints them at 0.1 g): above the window by more than that.
    const bool allAbove = std::all_of(candidates.begin(), candidates.end(), [&](const OptimizationCandidate& c) {
        return c.valveType != ValveType::Plate || c.ringMassG > window.hi + 0.05;
    });
    if (!allAbove) return std::nullopt;
    const double minimumG = std::max(1.0, std::floor(window.lo));
    AdvisorEntry e{.title = ui::localizedText(L10n::advicePlateMassTitle) + QStringLiteral(" (") +
                            ui::localizedText(L10n::advicePlateMassSwept) + QStringLiteral(" ") +
                            ui::formatFixed(1, plate->ringMassG) + spacedUnit(u"g") + QStringLiteral(" — ") +
                            ui::localizedText(L10n::advicePlateMassWindow) + QStringLiteral(" ") +
                            ui::formatFixed(1, window.lo) + QStringLiteral("–") + ui::formatFixed(1, window.hi) +
                            spacedUnit(u"g") + QStringLiteral(") → ") + ui::formatFixed(0, minimumG) +
                            spacedUnit(u"g"),
                   .advice = ui::localizedText(L10n::advicePlateMassLowerMinimum),
                   .lever = AdviceLever::MassMinimum,
                   .massLimitG = minimumG};
    return e;
}

}  // namespace

std::vector<AdvisorEntry> diagnose(std::span<const OptimizationCandidate> candidates, const model::CompressorParams& stage,
                                   std::span<const OptimizationCandidate> otherEnd) {
    std::vector<AdvisorEntry> entries = ownDiagnosis(candidates, stage, otherEnd);
    // Plates held at a mass their seat cannot carry say nothing of the plate: the mass first.
    if (std::optional<AdvisorEntry> mass = platesAboveMassWindow(candidates, stage))
        entries.insert(entries.begin(), std::move(*mass));
    // A statement that no lever moves its checks says what it was held against.
    for (AdvisorEntry& e : entries) {
        if (!e.noLeverMoves) continue;
        e.tried = leversTried(candidates, otherEnd, stage);
        e.advice += QStringLiteral(" ") + leversTriedText(*e.tried, otherEnd, stage);
    }
    const bool namesLever = std::any_of(entries.begin(), entries.end(),
                                        [](const AdvisorEntry& e) { return e.lever != AdviceLever::None; });
    if (namesLever || entries.empty()) return entries;
    // Nothing here names a lever. Before it is said that nothing moves a check, the valve types the
    // optimizer offers beside a ring are swept too where this end swept none of them (a ring whose φ
    // and durable lift exclude each other is not the only valve for the stage), and before that the
    // other end's design, where the stage does not hold it yet, is applied and the run repeated.
    if (std::optional<AdvisorEntry> add = alternativesNotSwept(candidates))
        entries.insert(entries.begin(), std::move(*add));
    if (std::optional<AdvisorEntry> apply = otherEndNotApplied(otherEnd, stage))
        entries.insert(entries.begin(), std::move(*apply));
    return entries;
}

QString advisorHeading(ValveEnd end) {
    return endLabel(end) + QStringLiteral(" — constraint(s) blocking all candidates:");
}

OptimizerResults optimizerResults(std::span<const OptimizationCandidate> shown, const model::CompressorParams& stage,
                                  int stageIndex) {
    OptimizerResults r;
    r.stage = stage;
    r.empty = shown.empty();
    r.suction = ofEnd(shown, ValveEnd::Suction);
    r.discharge = ofEnd(shown, ValveEnd::Discharge);
    r.bestSuc = bestCandidate(r.suction);
    r.bestDis = bestCandidate(dischargeOfDesign(r.discharge, r.bestSuc));
    r.showsSummary = r.bestSuc.has_value() || r.bestDis.has_value();
    const bool sucFeasible = anyFeasible(r.suction);
    const bool disFeasible = anyFeasible(r.discharge);
    r.showsAdvisor = !r.empty && (!sucFeasible || !disFeasible);
    if (!sucFeasible) r.advisorSuction = r.suction;
    if (!disFeasible) r.advisorDischarge = r.discharge;
    if (r.showsAdvisor) {
        r.suctionDiagnosis = diagnose(r.advisorSuction, stage, r.discharge);
        r.dischargeDiagnosis = diagnose(r.advisorDischarge, stage, r.suction);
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
