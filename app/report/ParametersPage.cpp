#include "app/report/ParametersPage.h"

#include "app/report/ReportPieces.h"

namespace hlm::app::report {

// Placeholder until the page is built: its title and the frame.
ReportPage buildParametersPage(const ReportPageInput& input) {
    ReportPage page = reportPageSkeleton(input, reportTitleHead(QStringLiteral("Parameters")), 10.0);
    return page;
}

}  // namespace hlm::app::report
