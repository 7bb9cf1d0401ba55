#pragma once
// The charts page of the single-stage report: P-V, lift, rod load.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildChartsPage(const ReportPageInput& input);

}  // namespace hlm::app::report
