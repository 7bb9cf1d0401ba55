#pragma once
// The multi-stage summary page.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildMultiStageSummaryPage(const ReportPageInput& input);

}  // namespace hlm::app::report
