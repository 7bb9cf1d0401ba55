#include "app/report/GasAssessmentPage.h"

#include "app/report/ReportPieces.h"

namespace hlm::app::report {

// Placeholder until the page is built: its title and the frame.
ReportPage buildGasAssessmentPage(const ReportPageInput& input) {
    ReportPage page = reportPageSkeleton(input, reportTitleHead(QStringLiteral("Gas Properties & API 618 Assessment")), 10.0);
    return page;
}

}  // namespace hlm::app::report
