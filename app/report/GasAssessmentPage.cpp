/*
 * Lays out the gas properties, the mixture table and the criteria checklist as one report page.
 * gasAssessmentPageFor prepares the texts and verdicts; the code here turns them into report
 * items, which are functions that take a width and return a drawable block. Sections are appended
 * in print order, and reportCriterionRow, which draws one check, sets its own spacing so that the
 * checklist reads as a table.
 */
#include "app/report/GasAssessmentPage.h"

#include "app/report/GasAssessmentPageModel.h"
#include "app/report/ParametersPage.h"
#include "app/report/ReportPieces.h"

namespace hlm::app::report {

namespace {
// Fixed for every row, so the labels start at the same place whichever mark stands before them.
constexpr double kMarkWidthPt = 12.0;
}  // namespace

// The assessed flag outranks the verdict: a row with assessed false prints a grey-toned "–" and a
// value in the normal colour even though its pass is false. Red, for mark and value alike, is kept
// for rows that were judged and failed.
ReportItem reportCriterionRow(const CriterionRow& row) {
    const QString markText = !row.assessed ? QStringLiteral("–") : row.pass ? QStringLiteral("✓") : QStringLiteral("✗");
    const ReportColor markColor = !row.assessed ? ReportColor::Secondary
                                  : row.pass    ? ReportColor::Green
                                                : ReportColor::Red;
    const ReportItem mark = reportText(markText,
                                       {.font = reportFont(8.0, QFont::Bold),
                                        .color = markColor,
                                        .alignment = Qt::AlignHCenter,
                                        .wrap = false});
    const ReportItem label = reportText(row.label, {.font = reportFont(8.0)});
    const ReportItem value = reportText(row.value, {.font = reportFont(8.0, QFont::Normal, ReportFontDesign::Monospaced),
                                                    .color = row.pass || !row.assessed ? ReportColor::Primary
                                                                                       : ReportColor::Red,
                                                    .alignment = Qt::AlignRight});
    // Only the mark has a fixed width; label and value share what remains by weight, with slightly
    // more for the value.
    const ReportItem line = reportColumnRow(
        {{.item = mark, .fixedWidthPt = kMarkWidthPt}, {.item = label, .weight = 1.0}, {.item = value, .weight = 1.1}},
        6.0, ReportColumnAlignment::Center);
    const ReportItem spaced = reportStack({reportSpace(1.0), line, reportSpace(1.0)}, 0.0);
    // The checklist's rows follow each other as a table's do, not a page's spaced sections, so a
    // stage's checklist stays on its sheet instead of leaving its last rows alone on the next.
    return [spaced](double width) {
        // The item is captured by value because the returned function runs after this one has
        // ended. The block is built first and its spacing set afterwards, so the 2 points replace
        // whatever the stack chose.
        ReportBlock block = spaced(width);
        block.spacingBeforePt = 2.0;
        return block;
    };
}

ReportPage buildGasAssessmentPage(const ReportPageInput& input) {
    const GasAssessmentPage m = gasAssessmentPageFor(input.request, input.entry, input.project);
    ReportPage page = reportPageSkeleton(input, m.showsPageLabel ? reportHeaderHead(m.title) : reportTitleHead(m.title),
                                         10.0);
    std::vector<ReportItem>& s = page.sections;
    if (!m.runCaption.isEmpty())
        s.push_back(reportText(m.runCaption, {.font = reportFont(8.0), .color = ReportColor::Secondary}));
    s.push_back(finishedHeading(m.gasPropertiesHeading));
    // Draws one gas state as a title over its rows; suction and discharge both go through it, so
    // the two columns look alike.
    const auto block = [](const ReportSection& state) {
        return reportStack({reportText(state.title, {.font = reportFont(8.0, QFont::DemiBold), .wrap = false}),
                            reportSectionColumn({{}, state.rows}, 3.0)},
                           3.0);
    };
    s.push_back(reportColumns({block(m.suction), block(m.discharge)}, 30.0, ReportColumnAlignment::Center));
    s.push_back(reportSpace(4.0));
    s.push_back(finishedHeading(m.mixtureHeading));
    // The spacings must be set before reportGrid is called, as it builds the items from the grid
    // it is given.
    ReportGrid gas = plainGrid(m.mixtureHeader, m.mixtureRows, false);
    gas.columnSpacingPt = 12.0;
    gas.rowSpacingPt = 2.0;
    // A grid yields several items, and each is pushed as a section of its own rather than as one
    // large block.
    for (ReportItem& item : reportGrid(gas)) s.push_back(std::move(item));
    s.push_back(reportDivider());
    s.push_back(finishedHeading(m.criteriaHeading));
    if (!m.notAssessed.isEmpty())
        s.push_back(reportText(m.notAssessed, {.font = reportFont(8.0), .color = ReportColor::Orange}));
    // Rows print in the order of the model, with no sorting by verdict.
    for (const CriterionRow& row : m.criteria) s.push_back(reportCriterionRow(row));
    return page;
}

}  // namespace hlm::app::report
