#pragma once
// The comparison page as plain data: the implementation score over the
// capability marks and the look of one mark cell.
#include <QString>

#include <span>

#include "app/report/ReportPiecesModel.h"

namespace hlm::app::report {

//! Score 0 … 100: 2 points for "Y" or "D", 1 for "~", 0 otherwise (exact,
//! case-sensitive texts), over 2 points per mark, truncated; 0 for no marks.
int comparisonScore(std::span<const QString> marks);

//! Rows marked "N" are left out of the page's table.
bool shownOnComparisonPage(const QString& mark);

struct MarkCell {
    QString text;
    ReportColor color = ReportColor::Secondary;
    double opacity = 1.0;

    bool operator==(const MarkCell&) const = default;
};

//! "Y" → teal "✓", "D" → teal "D" at 70 %, "~" → orange "~", "N" → "✗" in the
//! secondary colour at 40 %, anything else → "?".
MarkCell comparisonMarkCell(const QString& mark);

}  // namespace hlm::app::report
