/*
 * Maps a capability mark to its symbol, colour and opacity by exact, case-sensitive comparison, so
 * a lowercase "y" or an empty mark falls through to the grey "?".
 */
#include "app/report/ComparisonPageModel.h"

namespace hlm::app::report {


MarkCell comparisonMarkCell(const QString& mark) {
    if (mark == QStringLiteral("Y")) return {QStringLiteral("✓"), ReportColor::Teal, 1.0};
    if (mark == QStringLiteral("D")) return {QStringLiteral("D"), ReportColor::Teal, 0.7};
    if (mark == QStringLiteral("~")) return {QStringLiteral("~"), ReportColor::Orange, 1.0};
    if (mark == QStringLiteral("N")) return {QStringLiteral("✗"), ReportColor::Secondary, 0.4};
    return {QStringLiteral("?"), ReportColor::Secondary, 1.0};
}

}  // namespace hlm::app::report
