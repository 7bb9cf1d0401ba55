#include "app/analysis/performance/LowDPRingModel.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::results {

using charts::ColorRole;

SeverityLook severityLook(LowDPSeverity severity) {
    const QString label = ui::toQString(analysis::label(severity));
    const QString symbol = ui::toQString(analysis::symbolName(severity));
    switch (severity) {
        case LowDPSeverity::Ok: return {symbol, QStringLiteral("✓"), ColorRole::Green, label};
        case LowDPSeverity::Caution: return {symbol, QStringLiteral("⚠"), ColorRole::Yellow, label};
        case LowDPSeverity::Warning: return {symbol, QStringLiteral("⚠"), ColorRole::Orange, label};
        case LowDPSeverity::Critical: return {symbol, QStringLiteral("✕"), ColorRole::Red, label};
    }
    return {symbol, {}, ColorRole::Secondary, label};
}

std::optional<QString> lowDPBadgeText(const analysis::LowDPRingDiagnostic& diag) {
    if (!diag.isRingValve || diag.overall == LowDPSeverity::Ok) return std::nullopt;
    return QStringLiteral("Low-ΔP: ") + severityLook(diag.overall).label + QStringLiteral(" (") +
           ui::sprintf("ΔP=%.1f bar", diag.deltaP) + QStringLiteral(")");
}

bool showsLowDPCard(const analysis::LowDPRingDiagnostic& diag) { return diag.isRingValve; }

LowDPCardHeader lowDPCardHeader(const analysis::LowDPRingDiagnostic& diag) {
    const SeverityLook overall = severityLook(diag.overall);
    return {.title = QStringLiteral("Low-ΔP Ring Valve Analysis"),
            .subtitle = ui::sprintf("ΔP = %.2f bar", diag.deltaP) + QStringLiteral("  ·  ") + overall.label,
            .overall = overall,
            .chips = {{{QStringLiteral("F/mg"), severityLook(diag.openingForce.severity).color},
                       {QStringLiteral("Spring"), severityLook(diag.springWindow.severity).color},
                       {QStringLiteral("Flutter"), severityLook(diag.flutterRisk.severity).color}}}};
}

QString lowDPReferences() {
    return QStringLiteral("Refs: Plastinin, Piston Compressors (2007) §5.1–5.3 · Costagliola (1950), "
                          "The theory of spring-loaded valves · EFRC valve dynamics tutorial · "
                          "Böswirth (2002), valve flutter and late closure");
}

}  // namespace hlm::app::results
