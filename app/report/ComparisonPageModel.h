#pragma once
// The comparison page as plain data: the look of one mark cell (the rows and
// the score are the capability table's, app/reference/CapabilityTableModel.h).
#include <QString>

#include "app/report/ReportPiecesModel.h"

namespace hlm::app::report {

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
