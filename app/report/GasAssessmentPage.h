#pragma once
// The gas properties and API 618 assessment page (numbered head and health row per the entry).
#include "app/report/CriteriaTableModel.h"
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildGasAssessmentPage(const ReportPageInput& input);

//! One criterion: the mark (green ✓ or red ✗) in a 12 pt frame, the label and,
//! at the right, the value (red when it fails).
ReportItem reportCriterionRow(const CriterionRow& row);

}  // namespace hlm::app::report
