/*
 * Turns a finished low-ΔP verdict into the strings and colour roles that the badge and the card
 * show; no grade is computed here. severityLook is the shared base: the badge takes its label, the
 * header its full look, and the chips just its colour. lowDPFigures takes another route and reads
 * value, unit and grade from the quantity catalogue, so it needs the whole analysis result and the
 * stage parameters instead of the diagnostic. The functions keep no state between calls, so their
 * order does not matter.
 */
#include "app/analysis/performance/LowDPRingModel.h"

#include "app/analysis/frame/HealthCardModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using charts::ColorRole;

SeverityLook severityLook(LowDPSeverity severity) {
    // The verdict's own words are English in every language, as the record's mode texts are.
    const QString label = ui::toQString(analysis::label(severity));
    const QString symbol = ui::toQString(analysis::symbolName(severity));
    switch (severity) {
        case LowDPSeverity::Ok: return {symbol, QStringLiteral("✓"), ColorRole::Green, label};
        case LowDPSeverity::Caution: return {symbol, QStringLiteral("⚠"), ColorRole::Yellow, label};
        case LowDPSeverity::Warning: return {symbol, QStringLiteral("⚠"), ColorRole::Orange, label};
        case LowDPSeverity::Critical: return {symbol, QStringLiteral("✕"), ColorRole::Red, label};
    }
    // Reached when the value matches none of the cases above, such as a cast integer: an empty
    // glyph and the neutral colour instead of a grade nobody gave. With no default in the switch,
    // compilers can still warn when a new severity lacks its case.
    return {symbol, {}, ColorRole::Secondary, label};
}

std::optional<LowDPBadge> lowDPBadge(const analysis::LowDPRingDiagnostic& diag) {
    // A valve that is no ring valve gets no badge whatever its overall grade holds, so a caller
    // needs no showsLowDPCard check first.
    if (!diag.isRingValve || diag.overall == LowDPSeverity::Ok) return std::nullopt;
    // The badge's words are English in every language, its severity word included; its unit is the
    // screen's, as everywhere else. Its ΔP is the card's, at the one precision the catalogue shows
    // the stage's pressure difference with.
    const analysis::QuantityId deltaP = analysis::QuantityId::StagePressureDifference;
    return LowDPBadge{.text = QStringLiteral("Low-ΔP: ") + severityLook(diag.overall).label + QStringLiteral(" (ΔP=") +
                              ui::formatFixed(analysis::quantityInfo(deltaP).decimals, diag.deltaP) +
                              ui::spacedUnit("bar") + u')',
                      .quantities = {{deltaP}}};
}

bool showsLowDPCard(const analysis::LowDPRingDiagnostic& diag) { return diag.isRingValve; }

LowDPCardHeader lowDPCardHeader(const analysis::LowDPRingDiagnostic& diag) {
    const SeverityLook overall = severityLook(diag.overall);
    // The chips go by position: opening force, spring window, flutter. lowDPModeNames lists its
    // names in the same order, so a reorder has to touch both. A Critical flutter grade beside two
    // Ok modes gives green, green, red.
    return {.title = QStringLiteral("Low-ΔP Ring Valve Analysis"),
            .subtitle = ui::sprintf("ΔP = %.2f", diag.deltaP) + ui::spacedUnit("bar") + QStringLiteral("  ·  ") + overall.label,
            .subtitleQuantities = {{analysis::QuantityId::StagePressureDifference}},
            .overall = overall,
            .chips = {{{QStringLiteral("F/mg"), severityLook(diag.openingForce.severity).color},
                       {QStringLiteral("Spring"), severityLook(diag.springWindow.severity).color},
                       {QStringLiteral("Flutter"), severityLook(diag.flutterRisk.severity).color}}}};
}

QString lowDPRecommendation(LowDPSeverity overall) {
    switch (overall) {
        case LowDPSeverity::Ok: return ui::localizedText(l10n::L10n::lowDPRecommendOk);
        case LowDPSeverity::Caution: return ui::localizedText(l10n::L10n::lowDPRecommendCaution);
        case LowDPSeverity::Warning: return ui::localizedText(l10n::L10n::lowDPRecommendWarning);
        case LowDPSeverity::Critical: return ui::localizedText(l10n::L10n::lowDPRecommendCritical);
    }
    return ui::localizedText(l10n::L10n::lowDPRecommendOk);
}

std::array<QString, 3> lowDPModeNames() {
    return {ui::localizedText(l10n::L10n::lowDPOpeningForceMode), ui::localizedText(l10n::L10n::lowDPSpringWindowMode),
            ui::localizedText(l10n::L10n::lowDPFlutterMode)};
}

QString lowDPReferences() {
    return QStringLiteral("Refs: Plastinin, Piston Compressors (2007) §5.1–5.3 · Costagliola (1950), "
                          "The theory of spring-loaded valves · EFRC valve dynamics tutorial · "
                          "Böswirth (2002), valve flutter and late closure");
}

std::vector<LowDPFigure> lowDPFigures(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    const auto figure = [&](QString label, QuantityId id) {
        const analysis::ShownQuantity q = analysis::shownQuantity(id, result, params);
        // A quantity that carries no risk gets the secondary colour, so an ungraded figure does
        // not look like a passed one.
        return LowDPFigure{std::move(label), ui::quantityTextWithUnit(q), q.risk ? riskColor(*q.risk) : ColorRole::Secondary,
                           {q.tag}};
    };
    // The opening-force ratio stands for the whole set: if it does not apply to the valve, the
    // list is empty. Any other reason for a missing value passes this test, and the rows below
    // still appear, with the catalogue's text in the value's place.
    if (analysis::shownQuantity(QuantityId::RingOpeningForceRatio, result, params).notComputed ==
        analysis::NotComputed::DoesNotApply)
        return {};
    return {figure(QStringLiteral("ΔP"), QuantityId::StagePressureDifference),
            figure(QStringLiteral("F/mg"), QuantityId::RingOpeningForceRatio),
            figure(QStringLiteral("Φ window"), QuantityId::SpringTuningWindow),
            figure(QStringLiteral("β"), QuantityId::RingFlutterIndex)};
}

}  // namespace hlm::app::results
