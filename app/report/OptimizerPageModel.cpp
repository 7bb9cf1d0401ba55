#include "app/report/OptimizerPageModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/store/CandidateApplication.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/model/RingMaterial.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using charts::ColorRole;
using model::OptimizationCandidate;
using ui::integerText;
using ui::sprintf;
using ui::toQString;

namespace {

ReportRowText row(const char* label, QString value) { return {QString::fromUtf8(label), std::move(value)}; }

double liftMm(const OptimizationCandidate& c) { return c.liftInch * util::kMmPerInch; }

bool frenkelShown(const OptimizationCandidate& c) { return c.frenkelM > 0.0 && c.frenkelMLimit > 0.0; }

}  // namespace

namespace {

QString endName(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? QStringLiteral("Suction valve") : QStringLiteral("Discharge valve");
}

}  // namespace

QString optimizerPageTitle(const QString& stageLabel) {
    return stageLabel.isEmpty() ? QStringLiteral("Optimizer Results") : QStringLiteral("Optimizer Results — ") + stageLabel;
}

QString estimatedLifeText(double hours, bool daggerStage) {
    const QString text = hours >= kUnlimitedLifeShownHours ? QStringLiteral(">25 000 h") : sprintf("%.0f h", hours);
    return daggerStage ? text + QStringLiteral("†") : text;
}

QString daggerFootnote() {
    return QStringLiteral(
        "† Est. life uses poppet v_ref calibration values (PEEK 4.0 / PEEK-CF 3.5 / Nylon 3.0 / Steel 2.5 m/s). "
        "These are order-of-magnitude estimates, not validated against OEM cage-valve field data. Do not use for "
        "maintenance interval planning without independent validation.");
}

ReportSection optimalDesignPoint(const OptimizationCandidate& c, bool daggerStage) {
    ReportSection s{QStringLiteral("OPTIMAL DESIGN POINT — ") + endName(c.valveEnd).toUpper(),
                    {row("Lift", sprintf("%.2f mm", liftMm(c))), row("Spring", sprintf("%.1f N/mm", c.springKNm)),
                     row("Preload", sprintf("%.0f N", c.preloadN)), row("Mass", sprintf("%.1f g", c.ringMassG)),
                     row("b_ch", sprintf("%.1f mm", c.bChMm)), row("Valve loss", sprintf("%.3f kW", c.valveLoss)),
                     row("Cv at lift", sprintf("%.4f", c.CvAtLift)),
                     row("Bounces", integerText(c.bounceCount) + QStringLiteral("/rev")),
                     row("Bounce risk", sprintf("%.1f%%", c.bounceRisk * 100.0)),
                     row("Flutter risk", sprintf("%.1f%%", c.flutterRisk * 100.0)),
                     row("Impact vel.", sprintf("%.2f m/s", c.impactVelocityMs)),
                     row(daggerStage ? "Est. life†" : "Est. life", estimatedLifeText(c.estimatedLifeHours, daggerStage)),
                     row("Pulsation", sprintf("×%.4f", c.pulsationFactor)),
                     row("Status", c.isFeasible ? QStringLiteral("Feasible ✓") : QStringLiteral("Infeasible ✗")),
                     // The type Apply writes into the stage: a design of another family says so.
                     row("Valve type", toQString(model::localizedName(c.valveType)))}};
    if (c.isParetoOptimal) s.rows.push_back(row("", QStringLiteral("★ Pareto optimal")));
    return s;
}

std::array<ReportSection, 2> optimumHealthAndScores(const OptimizationCandidate& c) {
    ReportSection health{QStringLiteral("HEALTH & CRITERIA"), {row("Health score", sprintf("%.0f / 120", c.healthScore))}};
    health.rows.push_back(row("Frenkel M", c.frenkelM > 0.0 ? sprintf("%.4f  (lim %.4f)", c.frenkelM, c.frenkelMLimit)
                                                           : ui::missingValue()));
    QString criterion = ui::missingValue();
    if (frenkelShown(c))
        criterion = c.frenkelM > c.frenkelMLimit ? QStringLiteral("Fail ✗") : QStringLiteral("Pass ✓");
    health.rows.push_back(row("M criterion", criterion));
    health.rows.push_back(row("Material", toQString(model::rawValue(c.recommendedMaterial))));
    const std::vector<std::string>& warnings = *c.materialWarnings;
    if (!warnings.empty()) {
        QString text = toQString(warnings[0]);
        if (warnings.size() > 1) text += QStringLiteral("; ") + toQString(warnings[1]);
        health.rows.push_back(row("⚠ Warning", text));
    }
    ReportSection scores{QStringLiteral("NORMALISED SCORES"),
                         {row("Loss norm.", sprintf("%.4f", c.normLoss)), row("Bounce norm.", sprintf("%.4f", c.normBounce)),
                          row("Dynamics norm.", sprintf("%.4f", c.normDynamics)),
                          row("Composite score", sprintf("%.4f", c.score))}};
    return {std::move(health), std::move(scores)};
}

std::size_t optimumIndex(std::span<const OptimizationCandidate> candidates) {
    const std::optional<CandidatePick> pick = pickCandidates(candidates);
    if (!pick) return 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].id == pick->primary.id) return i;
    return 0;
}

std::vector<std::size_t> lossVsLiftSelection(std::span<const OptimizationCandidate> candidates,
                                             std::size_t optimumAt) {
    std::vector<std::size_t> kept;
    if (optimumAt >= candidates.size()) return kept;
    const OptimizationCandidate& optimum = candidates[optimumAt];
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const OptimizationCandidate& c = candidates[i];
        const bool sameFamily = c.valveEnd == optimum.valveEnd &&
                                std::abs(c.springKNm - optimum.springKNm) < kChartSpringRateBandNPerMm;
        if (i == optimumAt || sameFamily) kept.push_back(i);
    }
    // A lift that is not a number must not break the ordering: it sorts last.
    const auto key = [&](std::size_t i) {
        const double lift = candidates[i].liftInch;
        return std::isnan(lift) ? INFINITY : lift;
    };
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return kept;
}

charts::ChartRequest lossVsLiftChart(std::span<const OptimizationCandidate> candidates, std::size_t optimumAt) {
    charts::ChartRequest request;
    request.x = {.title = QStringLiteral("Lift (mm)"), .tickCount = 4};
    request.y = {.title = QStringLiteral("kW"), .tickCount = 4};
    request.heightPt = 130;
    if (optimumAt >= candidates.size()) return request;

    charts::SeriesRequest line{.name = QStringLiteral("Loss"),
                               .stroke = {.color = ColorRole::Blue, .widthPt = 1.5},
                               .inLegend = false,
                               .nonFinite = charts::NonFinitePoints::Drop};
    for (std::size_t i : lossVsLiftSelection(candidates, optimumAt))
        line.points.push_back({liftMm(candidates[i]), candidates[i].valveLoss});
    request.series.push_back(std::move(line));

    const OptimizationCandidate& optimum = candidates[optimumAt];
    const charts::ChartPoint at{liftMm(optimum), optimum.valveLoss};
    // A green point of 80 pt² with a small star centred above it.
    if (std::isfinite(at.x) && std::isfinite(at.y)) {
        request.markers.push_back({.at = at, .color = ColorRole::Green, .areaPt2 = 80.0, .emphasized = true});
        request.annotations.push_back({.at = at,
                                       .text = QStringLiteral("★"),
                                       .color = ColorRole::Green,
                                       .placement = charts::AnnotationPlacement::Above,
                                       .fontPt = 7.0});
    }
    return request;
}

QStringList candidateTableHeader() {
    return {QStringLiteral("End"),         QStringLiteral("Lift\nmm"),    QStringLiteral("Spring\nN/mm"), QStringLiteral("Preload\nN"),
            QStringLiteral("Loss\nkW"),    QStringLiteral("Health\n/120"), QStringLiteral("Bnc\n/rev"),
            QStringLiteral("Bnc\n%"),      QStringLiteral("Frenkel M\nvs limit"), QStringLiteral("Status")};
}

std::vector<CandidateTableRow> candidateTableRows(std::span<const OptimizationCandidate> candidates,
                                                  std::size_t optimumAt) {
    std::vector<CandidateTableRow> rows;
    const std::size_t count = std::min(candidates.size(), kCandidateTableRows);
    for (std::size_t i = 0; i < count; ++i) {
        const OptimizationCandidate& c = candidates[i];
        CandidateTableRow r{.cells = {toQString(model::rawValue(c.valveEnd)), sprintf("%.2f", liftMm(c)), sprintf("%.1f", c.springKNm), sprintf("%.0f", c.preloadN),
                                      sprintf("%.2f", c.valveLoss), sprintf("%.0f", c.healthScore),
                                      integerText(c.bounceCount), sprintf("%.0f%%", c.bounceRisk * 100.0)},
                            .isOptimum = optimumAt < candidates.size() && c.id == candidates[optimumAt].id,
                            .frenkelText = ui::missingValue(),
                            .frenkelColor = ReportColor::Secondary,
                            .isFeasible = c.isFeasible,
                            .isParetoOptimal = c.isParetoOptimal};
        if (frenkelShown(c)) {
            r.frenkelText = sprintf("%.3f/%.3f", c.frenkelM, c.frenkelMLimit);
            r.frenkelColor = c.frenkelM > c.frenkelMLimit ? ReportColor::Red : ReportColor::Primary;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

OptimizerPage optimizerPage(model::ValveType stageValveType, std::span<const OptimizationCandidate> candidates,
                            const QString& stageLabel) {
    const bool dagger = model::isPoppetFamily(stageValveType);
    const std::size_t optimumAt = optimumIndex(candidates);
    OptimizerPage page{.title = optimizerPageTitle(stageLabel),
                       .hasSections = !candidates.empty(),
                       .tableHeading = QStringLiteral("TOP CANDIDATES  (★ = Pareto-optimal, sorted by objective)"),
                       .tableHeader = candidateTableHeader(),
                       .tableRows = candidateTableRows(candidates, optimumAt)};
    if (page.hasSections) {
        page.designPoint = optimalDesignPoint(candidates[optimumAt], dagger);
        // The other end's pick has a box of its own: Apply writes both ends.
        if (const std::optional<CandidatePick> pick = pickCandidates(candidates)) {
            const std::optional<OptimizationCandidate>& other =
                pick->primary.valveEnd == model::ValveEnd::Suction ? pick->discharge : pick->suction;
            if (other) page.otherEndDesignPoint = optimalDesignPoint(*other, dagger);
        }
        page.healthAndScores = optimumHealthAndScores(candidates[optimumAt]);
        page.chart = lossVsLiftChart(candidates, optimumAt);
    }
    if (dagger) page.footnote = daggerFootnote();
    for (const model::ValveEnd end : model::kAllValveEnds) {
        bool present = false;
        bool feasible = false;
        for (const OptimizationCandidate& c : candidates) {
            if (c.valveEnd != end) continue;
            present = true;
            feasible = feasible || c.isFeasible;
        }
        if (!present) continue;
        page.endNotes.push_back(endName(end) + (feasible ? QStringLiteral(": feasible optimum found")
                                                         : QStringLiteral(": no feasible design — the best candidate "
                                                                          "shown fails a limit")));
    }
    return page;
}

}  // namespace hlm::app::report
