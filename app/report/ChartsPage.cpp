/*
 * Assembles the report page with the P-V, valve lift and rod load charts, in that order, each
 * under a heading and with dividers between them. Only the P-V chart may be absent; a note then
 * takes its place.
 */
#include "app/report/ChartsPage.h"

#include "app/report/ChartsPageModel.h"
#include "app/report/ReportPieces.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

constexpr double kPvEmptyBandPt = 140.0;

}  // namespace

ReportPage buildChartsPage(const ReportPageInput& input) {
    using l10n::L10n;
    const ChartsPageCharts charts = chartsPageCharts(input.project.params, input.request.analysisResult);
    ReportPage page = reportPageSkeleton(input, reportHeaderHead(QStringLiteral("Analysis Charts")), 10.0);
    std::vector<ReportItem>& s = page.sections;

    s.push_back(reportSectionHeading(QStringLiteral("P-V diagram")));
    if (charts.pv) {
        s.push_back(reportChart(*charts.pv, charts.pv->heightPt));
    } else {
        const ReportItem text =
            reportText(charts.pvNote, {.font = reportFont(kCaption2Pt), .color = ReportColor::Secondary});
        // The text is laid out once the width is known, then painted centred vertically in a band
        // of fixed height: a 20 pt note starts (140 - 20) / 2 = 60 pt below the top. Both lambdas
        // capture by value because they run after the variables they use have gone out of scope.
        s.push_back([text](double width) {
            const ReportBlock inner = text(width);
            return ReportBlock{.heightPt = kPvEmptyBandPt, .paint = [inner](QPainter& p, const QRectF& area) {
                inner.paint(p, QRectF(area.left(), area.top() + (area.height() - inner.heightPt) / 2.0, area.width(),
                                      inner.heightPt));
            }};
        });
    }
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(ui::localizedText(L10n::valveLiftODE)));
    s.push_back(reportChart(charts.lift, charts.lift.heightPt));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(ui::localizedText(L10n::rodLoadTotal)));
    s.push_back(reportChart(charts.rodLoad, charts.rodLoad.heightPt));
    return page;
}

}  // namespace hlm::app::report
