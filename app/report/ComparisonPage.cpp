#include "app/report/ComparisonPage.h"

#include "app/report/ReportPieces.h"

namespace hlm::app::report {

// Placeholder until the page is built: its title and the frame.
ReportPage buildComparisonPage(const ReportPageInput& input) {
    ReportPage page = reportPageSkeleton(input, reportTitleHead(QStringLiteral("Capability Comparison")), 10.0);
    return page;
}

}  // namespace hlm::app::report
