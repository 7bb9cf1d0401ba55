#pragma once
// The performance page of the single-stage report.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildPerformancePage(const ReportPageInput& input);

}  // namespace hlm::app::report
