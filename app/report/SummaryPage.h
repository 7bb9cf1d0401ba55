#pragma once
// The summary page of the single-stage report.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildSummaryPage(const ReportPageInput& input);

}  // namespace hlm::app::report
