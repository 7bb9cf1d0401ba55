#pragma once
// The dynamics page of the single-stage report.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildDynamicsPage(const ReportPageInput& input);

}  // namespace hlm::app::report
