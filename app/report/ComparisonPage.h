#pragma once
// The capability comparison page.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildComparisonPage(const ReportPageInput& input);

}  // namespace hlm::app::report
