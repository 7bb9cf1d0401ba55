/*
 * Arranges the performance page's ready-made texts into report sections, in the order they stand
 * on paper: the valve table, three dynamics columns and the heat-transfer strip.
 * buildPerformancePage gets its values from performancePage and passes the table through
 * performanceGrid, so number formats are settled in the model, while headings, widths and spacing
 * are settled here.
 */
#include "app/report/PerformancePage.h"

#include "app/report/PerformancePageModel.h"
#include "app/report/ReportPieces.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

ReportItem rowStack(const std::vector<ReportRowText>& rows) { return reportRows(rows, 3.0); }

// Cells are added in the order of the header's six columns (label, four valve positions, unit), so
// a column added to the header needs its cell here too.
ReportGrid performanceGrid(const PerformancePageModel& m) {
    ReportGrid grid{.header = {m.tableHeader.begin(), m.tableHeader.end()}};
    for (const PerformanceTableRow& row : m.table) {
        std::vector<ReportGridCell> cells{{.text = row.label, .color = ReportColor::Secondary}};
        for (const QString& v : row.values) cells.push_back({.text = v});
        cells.push_back({.text = row.unit, .color = ReportColor::Secondary});
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace

ReportPage buildPerformancePage(const ReportPageInput& input) {
    using l10n::L10n;
    using ui::localizedText;
    const PerformancePageModel m = performancePage(input.project.params, input.request.analysisResult);
    ReportPage page = reportPageSkeleton(input, reportHeaderHead(QStringLiteral("Performance & ODE Dynamics")), 10.0);
    std::vector<ReportItem>& s = page.sections;

    s.push_back(reportSectionHeading(localizedText(L10n::valvePerformance)));
    // The grid comes as one item per row, so a table too long for the sheet can break between
    // rows.
    for (ReportItem& item : reportGrid(performanceGrid(m))) s.push_back(std::move(item));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(localizedText(L10n::dynamics)));
    // The configuration column carries the longest values.
    s.push_back(reportColumnRow({{.item = rowStack(m.motion)},
                                 {.item = rowStack(m.springAndElement)},
                                 {.item = rowStack(m.configuration), .weight = 1.4}},
                                20.0, ReportColumnAlignment::Center));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(localizedText(L10n::heatTransfer)));
    s.push_back(reportStrip(m.heatTransfer, 3, 16.0));
    return page;
}

}  // namespace hlm::app::report
