#include "app/report/MultiStagePage.h"

#include "app/report/ReportPieces.h"

namespace hlm::app::report {

// Placeholder until the page is built: its title and the frame.
ReportPage buildMultiStageSummaryPage(const ReportPageInput& input) {
    ReportPage page = reportPageSkeleton(input, reportTitleHead(QStringLiteral("Multi-Stage Summary")), 10.0);
    return page;
}

}  // namespace hlm::app::report
