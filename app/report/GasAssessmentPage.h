#pragma once
// The gas properties and API 618 assessment page (numbered head and health row per the entry).
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildGasAssessmentPage(const ReportPageInput& input);

}  // namespace hlm::app::report
