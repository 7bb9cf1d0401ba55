#pragma once
// The detail page of one stage of the multi-stage run.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildStageDetailPage(const ReportPageInput& input);

}  // namespace hlm::app::report
