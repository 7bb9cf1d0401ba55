#include "app/report/ComparisonPageModel.h"

#include "core/util/Checked.h"

namespace hlm::app::report {


int comparisonScore(std::span<const QString> marks) {
    if (marks.empty()) return 0;
    int points = 0;
    for (const QString& m : marks) {
        if (m == QStringLiteral("Y") || m == QStringLiteral("D"))
            points += 2;
        else if (m == QStringLiteral("~"))
            points += 1;
    }
    const double score = static_cast<double>(points) / (2.0 * static_cast<double>(marks.size())) * 100.0;
    return util::truncToInt(score, 0);
}

bool shownOnComparisonPage(const QString& mark) { return mark != QStringLiteral("N"); }

MarkCell comparisonMarkCell(const QString& mark) {
    if (mark == QStringLiteral("Y")) return {QStringLiteral("✓"), ReportColor::Teal, 1.0};
    if (mark == QStringLiteral("D")) return {QStringLiteral("D"), ReportColor::Teal, 0.7};
    if (mark == QStringLiteral("~")) return {QStringLiteral("~"), ReportColor::Orange, 1.0};
    if (mark == QStringLiteral("N")) return {QStringLiteral("✗"), ReportColor::Secondary, 0.4};
    return {QStringLiteral("?"), ReportColor::Secondary, 1.0};
}

}  // namespace hlm::app::report
