#pragma once
// The parameters page: the analysed stage listed, or every stage of the multi-stage run side by side.
#include "app/report/ReportPages.h"

namespace hlm::app::report {

ReportPage buildParametersPage(const ReportPageInput& input);

}  // namespace hlm::app::report
