/*
 * Turns a stage's optimizer candidates into the texts, rows, tags and chart request of the
 * optimizer page, without drawing anything. optimizerPage drives it: it finds the optimum's index
 * once and hands that index to the table, the design point, the health block and the chart, so
 * that all of them speak of the same design. Figures are mostly read through
 * analysis::candidateQuantity, which supplies the value, limit and risk that the helpers format.
 * The candidate list is only read, and its order decides which designs reach the table.
 */
#include "app/report/OptimizerPageModel.h"
#include "app/optimizer/OptimizerSetupModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/CandidateApplication.h"
#include "app/store/StageParams.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/RingMaterial.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using analysis::QuantityId;
using charts::ColorRole;
using model::OptimizationCandidate;
using ui::integerText;
using ui::sprintf;
using ui::toQString;

namespace {

using l10n::L10n;
using ui::localizedText;

ReportRowText row(L10n label, QString value) { return {localizedText(label), std::move(value)}; }
ReportRowText row(const char* label, QString value) { return {QString::fromUtf8(label), std::move(value)}; }

// Candidates store the lift in inches while the chart's axis is in millimetres: 0.1 in becomes
// 2.54 mm.
double liftMm(const OptimizationCandidate& c) { return c.liftInch * util::kMmPerInch; }

//! A row of a catalogued figure: its text at the catalogue's decimals and `unit`, and its tag.
ReportRowText quantityRow(L10n label, const analysis::ShownQuantity& q, const QString& unit,
                          const QString& before = {}) {
    // The prefix and the unit are added only to a figure that exists. A missing one shows
    // quantityText's own text alone, so no row reads as a placeholder followed by "kW".
    return {.label = localizedText(label),
            .value = q.value ? before + ui::quantityText(q) + unit : ui::quantityText(q),
            .quantities = ui::tagOf(q)};
}

//! A narrow cell of a figure in per cent: "12%", or "—".
QString percentText(const analysis::ShownQuantity& q) {
    return ui::compactQuantityText(q) + (q.value ? QStringLiteral("%") : QString());
}

//! "M/limit" at the catalogue's decimals where M is judged, as the analysis judges it; else none.
std::optional<QString> frenkelOverLimit(const analysis::ShownQuantity& m, const QString& separator) {
    // Needs both the value and the limit; with either absent the caller gets nothing and falls
    // back to its own text. The limit is formatted at the catalogue's decimals for Frenkel M, so
    // both numbers can be compared digit by digit.
    if (!m.value || !m.limit) return std::nullopt;
    return ui::quantityText(m) + separator +
           ui::formatFixed(analysis::quantityInfo(QuantityId::FrenkelMach).decimals, *m.limit);
}

}  // namespace

namespace {

QString endName(model::ValveEnd end) {
    return localizedText(end == model::ValveEnd::Suction ? L10n::suctionValve : L10n::dischargeValve);
}

}  // namespace

QString optimizerPageTitle(const QString& stageLabel) {
    const QString title = localizedText(L10n::optimizerResults);
    return stageLabel.isEmpty() ? title : title + QStringLiteral(" — ") + stageLabel;
}

QString estimatedLifeText(double hours, bool daggerStage) {
    const QString text = ui::toQString(util::cappedWhole(hours, analysis::kUnlimitedImpactLifeHours)) + ui::spacedUnit("h");
    return daggerStage ? text + QStringLiteral("†") : text;
}

QString daggerFootnote() { return localizedText(L10n::optPoppetLifeFootnote); }

// Used for the optimum and again for the other valve end's pick, so it must depend on nothing but
// the candidate and the stage record. The dagger follows the stage's valve type, not the
// candidate's, which keeps it in step with the footnote that optimizerPage adds under the same
// test.
ReportSection optimalDesignPoint(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    const bool daggerStage = model::isPoppetFamily(stage.valveType);
    const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
    // The life of this section's end, from its own impact, as the analysis works each end's.
    const analysis::ShownQuantity lifeQ = shown(QuantityId::SeatFieldLife);
    // Built by hand rather than with quantityRow because the dagger goes on the label as well as
    // on the value. When the life is missing only the label carries it.
    ReportRowText life{.label = localizedText(L10n::optEstimatedLife) + (daggerStage ? QStringLiteral("†") : QString()),
                       .value = lifeQ.value ? estimatedLifeText(*lifeQ.value, daggerStage) : ui::quantityText(lifeQ),
                       .quantities = ui::tagOf(lifeQ)};
    // The rows start with lift, spring, preload and mass. The slot row, which some designs lack,
    // has to be appended next, before the rest of the list goes in, so that it stands beside the
    // other dimensions.
    ReportSection s{localizedText(L10n::optimalDesignPoint) + QStringLiteral(" — ") + endName(c.valveEnd).toUpper(),
                    {quantityRow(L10n::optLift, shown(QuantityId::ValveLift), ui::spacedUnit("mm")),
                     row(L10n::optSpring, optview::springText(c) + ui::spacedUnit("N/mm")),
                     row(L10n::optPreload, optview::preloadText(c) + ui::spacedUnit("N")),
                     row(L10n::optMass, optview::massText(c) + ui::spacedUnit("g"))}};
    // A poppet's swept seat half-angle under its own name, as the screen's card shows it: it is no slot
    // width. A design without a channel width has no slot row, as on the card.
    if (model::candidateSlot(c) == model::CandidateSlot::SeatHalfAngle)
        s.rows.push_back(row("Seat θ", sprintf("%.0f°", c.bChMm)));
    else if (c.bChMm > 0.0)
        s.rows.push_back(row(L10n::slotWidth, reportFigureText(c.bChMm, 1, "mm")));
    // Inserted at the end, after the optional slot row. The pulsation figure takes its "×" in
    // front of the number through quantityRow's last argument, with an empty unit behind it.
    s.rows.insert(s.rows.end(),
                  {quantityRow(L10n::valveLoss, shown(QuantityId::ValveEndLoss), ui::spacedUnit("kW")),
                   quantityRow(L10n::optCvAtLift, shown(QuantityId::CvAtLift), {}),
                   quantityRow(L10n::optBounces, shown(QuantityId::BounceCount), QStringLiteral("/rev")),
                   quantityRow(L10n::optBounceRisk, shown(QuantityId::BounceRiskIndex), QStringLiteral("%")),
                   quantityRow(L10n::optFlutterRisk, shown(QuantityId::FlutterRisk), QStringLiteral("%")),
                   quantityRow(L10n::optImpactVelocity, shown(QuantityId::EndImpactVelocity), ui::spacedUnit("m/s")),
                   quantityRow(L10n::gasVelocity, shown(QuantityId::GasVelocityApi618), ui::spacedUnit("m/min")),
                   quantityRow(L10n::valvePressureDrop, shown(QuantityId::ValvePressureDropRatio), QStringLiteral("%")),
                   std::move(life),
                   quantityRow(L10n::pulsation, shown(QuantityId::PulsationFactor), {}, QStringLiteral("×")),
                   row(L10n::status, c.isFeasible ? localizedText(L10n::optFeasible) + QStringLiteral(" ✓")
                                                  : localizedText(L10n::optInfeasible) + QStringLiteral(" ✗")),
                   // The type Apply writes into the stage: a design of another family says so.
                   row(L10n::valveType, toQString(model::localizedName(c.valveType))),
                   // Each end's design was judged in its own material.
                   row(L10n::material, optview::appliedMaterialText(c, stage))});
    // The empty label leaves the mark in the value column, as the last row below the material.
    if (c.isParetoOptimal) s.rows.push_back(row("", QStringLiteral("★ ") + localizedText(L10n::optParetoOptimal)));
    return s;
}

// Returns health first and scores second; the page lays them out by these indices, so the order is
// part of the contract.
std::array<ReportSection, 2> optimumHealthAndScores(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    ReportSection health{localizedText(L10n::optHealthAndCriteria),
                         {quantityRow(L10n::healthScore, analysis::candidateQuantity(QuantityId::HealthTotal, c, stage),
                                      QStringLiteral(" / 120"))}};
    // The verdict is the catalogue's: judged once the flow gave an M and its limit, never on a poppet.
    const analysis::ShownQuantity m = analysis::candidateQuantity(QuantityId::FrenkelMach, c, stage);
    // The separator opens a bracket which the row below closes, and only when there is a limit.
    // With two decimals, M 0.35 against a limit of 0.5 would read "0.35  (lim 0.50)".
    const std::optional<QString> overLimit = frenkelOverLimit(m, QStringLiteral("  (lim "));
    health.rows.push_back({.label = QStringLiteral("Frenkel M"),
                           .value = overLimit ? *overLimit + QStringLiteral(")") : ui::quantityText(m),
                           .quantities = ui::tagOf(m)});
    // Stays the missing mark while M has no risk, so an unjudged design reads neither as passed
    // nor as failed. Once judged, any risk other than Pass counts as a fail.
    QString criterion = ui::missingValue();
    if (m.risk)
        criterion = *m.risk == analysis::Risk::Pass ? localizedText(L10n::pass) + QStringLiteral(" ✓")
                                                    : localizedText(L10n::optFail) + QStringLiteral(" ✗");
    // Carries the tag of M itself, because the verdict is read from the same quantity as the row
    // above.
    health.rows.push_back({.label = localizedText(L10n::optMCriterion), .value = criterion, .quantities = ui::tagOf(m)});
    const std::vector<std::string>& warnings = *c.materialWarnings;
    if (!warnings.empty()) {
        QString text = toQString(warnings[0]);
        // The row takes the first two warnings at most, joined by "; ". With three warnings the
        // third is not printed.
        if (warnings.size() > 1) text += QStringLiteral("; ") + toQString(warnings[1]);
        health.rows.push_back({QStringLiteral("⚠ ") + localizedText(L10n::optWarning), text});
    }
    // The objectives in per cent, as the Optimizer screen's bars show them; the bounce objective is
    // the bounce risk index itself.
    const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
    // The composite score is the one figure here without a per cent sign: it goes in with an empty
    // unit.
    ReportSection scores{localizedText(L10n::optNormalisedScores),
                         {quantityRow(L10n::optLossNorm, shown(QuantityId::NormalisedLoss), QStringLiteral("%")),
                          quantityRow(L10n::optBounceNorm, shown(QuantityId::BounceRiskIndex), QStringLiteral("%")),
                          quantityRow(L10n::optDynamicsNorm, shown(QuantityId::NormalisedDynamics), QStringLiteral("%")),
                          quantityRow(L10n::optCompositeScore, shown(QuantityId::DesignScore), {})}};
    return {std::move(health), std::move(scores)};
}

std::size_t optimumIndex(std::span<const OptimizationCandidate> candidates) {
    // pickCandidates hands back candidates rather than positions, so the primary is found again by
    // its id; if two shared an id the first would win. The 0 returned for an empty list is no
    // valid index, which is why the code using the result checks it against the list size or
    // checks for candidates first.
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
        // Same valve end and a spring rate strictly inside the band. With the optimum at 3.0 N/mm,
        // a design at 3.4 is kept (0.4 < 0.5) and one at 3.5 is dropped, as 0.5 is not less than
        // 0.5.
        const bool sameFamily = c.valveEnd == optimum.valveEnd &&
                                std::abs(c.springKNm - optimum.springKNm) < kChartSpringRateBandNPerMm;
        // The optimum is named explicitly because the band test alone could lose it: a spring rate
        // that is not a number fails every comparison, even with itself.
        if (i == optimumAt || sameFamily) kept.push_back(i);
    }
    // A lift that is not a number must not break the ordering: it sorts last.
    const auto key = [&](std::size_t i) {
        const double lift = candidates[i].liftInch;
        return std::isnan(lift) ? INFINITY : lift;
    };
    // Sorting brings designs of equal lift next to each other, which lossVsLiftChart relies on
    // when it merges them. The stable sort leaves such designs in list order.
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return kept;
}

charts::ChartRequest lossVsLiftChart(std::span<const OptimizationCandidate> candidates, std::size_t optimumAt) {
    charts::ChartRequest request;
    request.x = {.title = localizedText(L10n::liftMM), .tickCount = 5};
    request.y = {.title = localizedText(L10n::kw), .tickCount = 5};
    request.heightPt = kLossVsLiftChartHeightPt;
    // An index past the end, as with an empty list, returns a request with axes and height but no
    // series or markers.
    if (optimumAt >= candidates.size()) return request;

    charts::SeriesRequest line{.name = QStringLiteral("Loss"),
                               .stroke = {.color = ColorRole::Blue, .widthPt = 1.5},
                               .inLegend = false,
                               .nonFinite = charts::NonFinitePoints::Drop};
    // One point per lift, the family's least loss there: the designs of one
    // lift differ in preload and mass, and joining all of them zigzags.
    for (std::size_t i : lossVsLiftSelection(candidates, optimumAt)) {
        const charts::ChartPoint p{liftMm(candidates[i]), candidates[i].valveLoss};
        // Looking at the last point alone is enough, since the selection is sorted by lift. Three
        // designs at 2 mm with losses of 2.4, 2.1 and 2.6 kW leave one point at 2.1 kW. Equal
        // lifts in inches go through the same conversion, so the exact comparison holds for them;
        // a lift that is not a number equals nothing and starts a point of its own.
        if (!line.points.empty() && line.points.back().x == p.x) {
            // std::fmin returns the other operand when one is not a number, so a missing loss at a
            // lift does not hide a real one: NaN followed by 2.1 gives 2.1.
            line.points.back().y = std::fmin(line.points.back().y, p.y);
        } else {
            line.points.push_back(p);
        }
    }
    // Only finite losses count towards the axis top, which leaves a tenth of headroom: a highest
    // loss of 5 kW gives an axis from 0 to 5.5. If no finite loss is above zero, the y axis keeps
    // the request's default kind, as a range from 0 to 0 would have no height.
    double highest = 0.0;
    for (const charts::ChartPoint& p : line.points)
        if (std::isfinite(p.y)) highest = std::max(highest, p.y);
    request.series.push_back(std::move(line));
    // A loss is never negative: the axis starts at 0 kW.
    if (highest > 0.0) request.y = {.title = request.y.title,
                                    .kind = charts::AxisRequest::Kind::Fixed,
                                    .fixed = {0.0, highest * 1.1},
                                    .tickCount = request.y.tickCount};

    const OptimizationCandidate& optimum = candidates[optimumAt];
    // The mark sits at the optimum's own loss, not at the line's least loss for that lift, so the
    // two can differ where another design of the same lift loses less.
    const charts::ChartPoint at{liftMm(optimum), optimum.valveLoss};
    // A green point of 80 pt² with a star centred above it, at the chart's
    // text size (two thirds of it on the printed page).
    if (std::isfinite(at.x) && std::isfinite(at.y)) {
        request.markers.push_back({.at = at, .color = ColorRole::Green, .areaPt2 = 80.0, .emphasized = true});
        request.annotations.push_back({.at = at,
                                       .text = QStringLiteral("★"),
                                       .color = ColorRole::Green,
                                       .placement = charts::AnnotationPlacement::Above,
                                       .fontPt = 10.0});
    }
    return request;
}

// Thirteen columns whose order is fixed by candidateTableRows: the first eleven match its cells,
// and the last two match the Frenkel M and status fields that the page appends to each row. Moving
// a column here means moving it there too.
QStringList candidateTableHeader() {
    const auto cell = [](L10n name, const char* second) { return localizedText(name) + QStringLiteral("\n") + ui::unitText(QString::fromUtf8(second)); };
    return {localizedText(L10n::optValveEnd),
            cell(L10n::optLift, "mm"),
            cell(L10n::optSpring, "N/mm"),
            cell(L10n::optMass, "g"),
            cell(L10n::optPreload, "N"),
            localizedText(L10n::slotOrSeatAngle).replace(QStringLiteral(" / "), QStringLiteral("\n")),
            localizedText(L10n::valveType),
            cell(L10n::optLoss, "kW"),
            cell(L10n::optHealth, "/120"),
            cell(L10n::optBounceShort, "/rev"),
            cell(L10n::optBounceShort, "%"),
            QStringLiteral("Frenkel M\n") + localizedText(L10n::optVsLimit),
            localizedText(L10n::status)};
}

std::vector<CandidateTableRow> candidateTableRows(std::span<const OptimizationCandidate> candidates,
                                                  const model::CompressorParams& stage, std::size_t optimumAt) {
    std::vector<CandidateTableRow> rows;
    // Each design once: a sweep meets one design at several of its points.
    std::vector<std::size_t> listed = optview::shownDistinctIndices(candidates, stage);
    // Cut after repeated designs are removed, so the limit counts distinct designs: 40 candidates
    // that make 30 designs fill 25 rows, and 40 that make 12 fill 12.
    listed.resize(std::min(listed.size(), kCandidateTableRows));
    for (const std::size_t i : listed) {
        const OptimizationCandidate& c = candidates[i];
        const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
        // A narrow cell: "—" where the candidate has no figure.
        const analysis::ShownQuantity lift = shown(QuantityId::ValveLift);
        const analysis::ShownQuantity loss = shown(QuantityId::ValveEndLoss);
        const analysis::ShownQuantity health = shown(QuantityId::HealthTotal);
        const analysis::ShownQuantity bounces = shown(QuantityId::BounceCount);
        const analysis::ShownQuantity bounceRisk = shown(QuantityId::BounceRiskIndex);
        const QString end = localizedText(c.valveEnd == model::ValveEnd::Suction ? L10n::sucAbbr : L10n::disAbbr);
        // cells and cellQuantities run in parallel, eleven entries each: entry i tags the figure
        // in cell i. Empty tags stand for the valve end, spring, mass, preload, slot and type. A
        // new cell needs its tag at the same position, or the later figures would be tagged as the
        // wrong quantity.
        CandidateTableRow r{.cells = {end, ui::compactQuantityText(lift),
                                      optview::springText(c), optview::massText(c), optview::preloadText(c),
                                      optview::slotText(c),
                                      toQString(model::shortCode(c.valveSubtype)),
                                      ui::compactQuantityText(loss), ui::compactQuantityText(health),
                                      ui::compactQuantityText(bounces), percentText(bounceRisk)},
                            .cellQuantities = {{}, ui::tagOf(lift), {}, {}, {}, {}, {}, ui::tagOf(loss), ui::tagOf(health),
                                               ui::tagOf(bounces), ui::tagOf(bounceRisk)},
                            .isOptimum = optimumAt < candidates.size() && c.id == candidates[optimumAt].id,
                            .frenkelText = ui::missingValue(),
                            .frenkelColor = ReportColor::Secondary,
                            .isFeasible = c.isFeasible,
                            .isParetoOptimal = c.isParetoOptimal};
        const analysis::ShownQuantity m = shown(QuantityId::FrenkelMach);
        // Only a judged M replaces the defaults set above. Otherwise the row keeps the missing
        // mark in the secondary colour and no tag.
        if (const std::optional<QString> overLimit = frenkelOverLimit(m, QStringLiteral("/"))) {
            r.frenkelText = *overLimit;
            r.frenkelColor = m.risk == analysis::Risk::Pass ? ReportColor::Primary : ReportColor::Red;
            r.frenkelQuantities = ui::tagOf(m);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Without the run's settings for this stage there is nothing to report, and the page prints no
// ranges.
std::vector<optview::SweptFamily> sweptRangesOfStage(const ReportExportRequest& request, int stageIndex) {
    const auto it = request.sweptSettings.find(stageIndex);
    if (it == request.sweptSettings.end()) return {};
    // The stage as the run read it: an Apply since moves a plate's mass window, for one.
    const auto swept = request.sweptStages.find(stageIndex);
    // Prefers the stage record kept from the run. The project's present parameters serve only when
    // the request carries no such record.
    return optview::sweptFamilies(it->second, request.project,
                                  swept != request.sweptStages.end() ? swept->second
                                                                     : paramsForStage(request.project, stageIndex));
}

OptimizerPage optimizerPage(const model::CompressorParams& stage, std::span<const OptimizationCandidate> candidates,
                            const QString& stageLabel, std::span<const optview::SweptFamily> sweptRanges) {
    const bool dagger = model::isPoppetFamily(stage.valveType);
    // Found before the page is built, as the table needs it to mark its row. For an empty list it
    // is 0, and the table code and the sections test below both guard against using that.
    const std::size_t optimumAt = optimumIndex(candidates);
    OptimizerPage page{.title = optimizerPageTitle(stageLabel),
                       .hasSections = !candidates.empty(),
                       .tableHeading = localizedText(L10n::optTopCandidates) + QStringLiteral("  ") +
                                       localizedText(L10n::optParetoSortedNote),
                       .tableHeader = candidateTableHeader(),
                       .tableRows = candidateTableRows(candidates, stage, optimumAt)};
    if (page.hasSections) {
        page.designPoint = optimalDesignPoint(candidates[optimumAt], stage);
        // The other end's pick has a box of its own: Apply writes both ends.
        if (const std::optional<CandidatePick> pick = pickCandidates(candidates)) {
            // Takes the end opposite to the primary: a suction optimum is paired with the
            // discharge pick and the reverse. The reference points into pick, which lives until
            // the end of this if block. An end without a pick leaves the second box out.
            const std::optional<OptimizationCandidate>& other =
                pick->primary.valveEnd == model::ValveEnd::Suction ? pick->discharge : pick->suction;
            if (other) page.otherEndDesignPoint = optimalDesignPoint(*other, stage);
        }
        page.healthAndScores = optimumHealthAndScores(candidates[optimumAt], stage);
        page.chart = lossVsLiftChart(candidates, optimumAt);
    }
    // Depends on the stage alone, so the footnote is set even when there are no candidates.
    if (dagger) page.footnote = daggerFootnote();
    // Each end is judged on its own candidates, so one end can report a feasible optimum while the
    // other names the check it fails. Notes come in the order of kAllValveEnds, and an end without
    // candidates gets none.
    for (const model::ValveEnd end : model::kAllValveEnds) {
        std::vector<OptimizationCandidate> ofEnd;
        for (const OptimizationCandidate& c : candidates)
            if (c.valveEnd == end) ofEnd.push_back(c);
        const std::optional<OptimizationCandidate> best = optview::bestCandidate(ofEnd);
        if (ofEnd.empty()) continue;
        EndNote note{.text = endName(end) + QStringLiteral(": ")};
        // Three outcomes, tested in this order: the best design is feasible; it is not, but names
        // the check that blocks it; or there is neither, and a general sentence is used.
        if (best && best->isFeasible) {
            note.text += localizedText(L10n::optFeasibleOptimumFound);
        } else if (best && best->blockingCheck != model::FeasibilityCheck::None) {
            // The check that blocks the best design shown and the figure that fails it, as the Optimizer
            // screen names them.
            note.text += localizedText(L10n::optNoFeasibleDesignFails) + QStringLiteral(" ") +
                         toQString(optimizer::feasibilityCheckName(best->blockingCheck));
            // The failing figure is optional. Without it the note ends at the check's name and
            // carries no tag.
            if (const std::optional<analysis::ShownQuantity> figure = optimizer::blockingFigure(*best, stage)) {
                note.text += QStringLiteral(" (") + optview::blockingFigureText(best->blockingCheck, *figure) +
                             QStringLiteral(")");
                note.quantities = ui::tagOf(*figure);
            }
        } else {
            note.text += localizedText(L10n::optNoFeasibleDesign);
        }
        page.endNotes.push_back(std::move(note));
    }
    // With no candidates both notes stay empty, and an empty note adds no line to the page's small
    // print.
    if (!candidates.empty()) {
        page.checksNote = optview::feasibilityChecksText(optimizer::feasibilityChecksOf(stage, candidates));
        page.rangesNote = optview::sweptRangesNote(sweptRanges);
    }
    return page;
}

}  // namespace hlm::app::report
