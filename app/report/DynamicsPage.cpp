/*
 * Turns the finished dynamics data into a laid-out page: dynamicsPage supplies the rows and
 * verdicts, and the code here settles the order, fonts, spacing and how many rows share a line.
 * Sections go one after another into the list of the page skeleton, so the order of the push_back
 * calls is the order on paper. Seat contact and resonance bring their own divider and heading and
 * vanish together with them, whereas rod load, pulsation and Cv band are added for both valve
 * variants.
 */
#include "app/report/DynamicsPage.h"

#include "app/report/DynamicsPageModel.h"
#include "app/report/ReportPieces.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

// An untitled column, as the ring variant uses, starts straight with its rows; pushing an empty
// title would leave a gap above them.
ReportItem column(const DynamicsColumn& c) {
    std::vector<ReportItem> items;
    if (!c.title.isEmpty()) {
        items.push_back(reportText(c.title, {.font = reportFont(8.0, QFont::DemiBold), .color = ReportColor::Secondary}));
    }
    items.push_back(reportRows(c.rows, 3.0));
    return reportStack(std::move(items), 3.0);
}

// Joins the entries with four spaces, put before each entry once the line has text, so none leads
// or trails. The caption gets its own measured width plus one point and does not wrap; the
// harmonics take the rest of the line.
ReportItem nearResonanceLine(const std::vector<QString>& harmonics) {
    QString line;
    for (const QString& h : harmonics) line += (line.isEmpty() ? QString() : QStringLiteral("    ")) + h;
    const QFont font = reportFont(8.0);
    const QString caption = QStringLiteral("Near-resonance harmonics:");
    return reportColumnRow({{.item = reportText(caption, {.font = font, .color = ReportColor::Secondary, .wrap = false}),
                             .fixedWidthPt = reportTextWidth(font, caption) + 1.0},
                            {.item = reportText(line, {.font = font, .color = ReportColor::Orange})}},
                           8.0, ReportColumnAlignment::Center);
}

}  // namespace

ReportPage buildDynamicsPage(const ReportPageInput& input) {
    using l10n::L10n;
    using ui::localizedText;
    const DynamicsPageModel m = dynamicsPage(input.project.params, input.request.analysisResult);
    ReportPage page = reportPageSkeleton(input, reportHeaderHead(m.title), 10.0);
    // A reference into the page, so each push below lands in the page that is returned.
    std::vector<ReportItem>& s = page.sections;

    // Strips continue on further lines rather than squeeze their rows; rows
    // with long values take fewer places to a line.
    s.push_back(reportSectionHeading(m.variantHeading));
    std::vector<ReportItem> columns;
    for (const DynamicsColumn& c : m.variantColumns) columns.push_back(column(c));
    s.push_back(reportColumns(std::move(columns), 20.0, ReportColumnAlignment::Top));
    if (m.seatContact) {
        s.push_back(reportDivider());
        s.push_back(reportSectionHeading(QStringLiteral("Seat contact — Hertz line contact (per poppet)")));
        s.push_back(reportStrip(m.seatContact->strip, 2));
        s.push_back(reportText(m.seatContact->note, {.font = reportFont(7.0), .color = ReportColor::Secondary}));
    }
    // An empty strip means the model had nothing applicable to say, so it adds no section.
    if (!m.fivStrip.empty()) s.push_back(reportStrip(m.fivStrip, 1));
    if (!m.guideAndCageStrip.empty()) s.push_back(reportStrip(m.guideAndCageStrip, 2));

    if (m.resonance) {
        s.push_back(reportDivider());
        s.push_back(reportSectionHeading(m.resonance->heading));
        s.push_back(reportStrip(m.resonance->strip, 3));
        if (!m.resonance->nearHarmonics.empty()) s.push_back(nearResonanceLine(m.resonance->nearHarmonics));
    }
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(localizedText(L10n::rodReversal)));
    s.push_back(reportStrip(m.rodLoadStrip, 3));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(localizedText(L10n::euler1DPulsation)));
    s.push_back(reportStrip(m.pulsationStrip, 4));
    if (!m.harmonicRiskStrip.empty()) s.push_back(reportStrip(m.harmonicRiskStrip, 4));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(localizedText(L10n::cvBand)));
    s.push_back(reportStrip(m.cvStrip, 4));
    return page;
}

}  // namespace hlm::app::report
