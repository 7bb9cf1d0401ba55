#pragma once
// The optimizer page of one stage's candidates.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildOptimizerPage(const ReportPageInput& input);

}  // namespace hlm::app::report
