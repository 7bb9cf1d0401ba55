/*
 * Lays out the report page that lists the engine's capabilities under a score card.
 * buildComparisonPage fills the page's sections in reading order: card, divider, heading, column
 * titles, then one line per implemented capability. The rows and the score come from the reference
 * table, and the look of a mark comes from comparisonMarkCell. Each piece is a ReportItem that is
 * measured first and painted later, so the heights computed up front have to agree with what the
 * paint code uses.
 */
#include "app/report/ComparisonPage.h"

#include <QPainter>

#include "app/reference/CapabilityTableModel.h"
#include "app/report/ComparisonPageModel.h"
#include "app/report/ParametersPage.h"
#include "app/report/ReportPieces.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

// The category and mark widths are used by both the column titles and the capability lines, so a
// change here moves the two together; the capability column takes the width that is left.
constexpr double kCardWidthPt = 160.0;
constexpr double kCategoryWidthPt = 28.0;
constexpr double kMarkWidthPt = 60.0;

//! "Harlomet Pro v6", the score in teal and its bar, in a card 160 pt wide.
ReportItem scoreCard(int score) {
    const QFont nameFont = reportFont(7.0, QFont::Medium);
    const QFont scoreFont = reportFont(16.0, QFont::DemiBold);
    // From top to bottom: 6 pt padding, the name, a 3 pt gap, the score, a 3 pt gap, the 6 pt bar
    // and 6 pt padding. The paint code below walks the same steps, so a change to one needs the
    // same change in the other or the content leaves the card.
    const double height = 6.0 + QFontMetricsF(nameFont).height() + 3.0 + QFontMetricsF(scoreFont).height() + 3.0 + 6.0 + 6.0;
    // Everything is captured by value because the painting happens after this function has
    // returned.
    return reportDrawing(height, [=](QPainter& p, const QRectF& area) {
        const QRectF card(area.left(), area.top(), kCardWidthPt, height);
        p.setPen(QPen(reportColor(ReportColor::Teal, 0.5), 1.0));
        p.setBrush(reportColor(ReportColor::Teal, 0.06));
        // A 1 pt pen straddles the path it draws, so the half-point inset keeps the whole outline
        // within the card.
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 6.0, 6.0);
        // The padding leaves 160 - 12 = 148 pt for the name, the score and the bar.
        const QRectF inner = card.adjusted(6.0, 6.0, -6.0, -6.0);
        double y = inner.top();
        p.setFont(nameFont);
        p.setPen(reportColor(ReportColor::Primary));
        const double nameHeight = QFontMetricsF(nameFont).height();
        p.drawText(QRectF(inner.left(), y, inner.width(), nameHeight), Qt::AlignCenter, QStringLiteral("Harlomet Pro v6"));
        y += nameHeight + 3.0;
        p.setFont(scoreFont);
        p.setPen(reportColor(ReportColor::Teal));
        const double scoreHeight = QFontMetricsF(scoreFont).height();
        p.drawText(QRectF(inner.left(), y, inner.width(), scoreHeight), Qt::AlignCenter, ui::sprintf("%d", score));
        y += scoreHeight + 3.0;
        // The bar is scaled against 100, so a score of 85 fills 85 % of its width.
        paintReportBar(p, QRectF(inner.left(), y, inner.width(), 6.0), score, 100.0, ReportColor::Teal, 0.15, 2.0);
    });
}

ReportItem capabilityLine(const reference::CapRow& row, bool tinted) {
    const MarkCell mark = comparisonMarkCell(row.hlmPro);
    const ReportItem line = reportColumnRow(
        {{.item = reportText(row.capability, {.font = reportFont(6.5), .color = ReportColor::Secondary})},
         {.item = reportText(row.category, {.font = reportFont(6.0), .color = ReportColor::Secondary,
                                            .alignment = Qt::AlignHCenter, .wrap = false}),
          .fixedWidthPt = kCategoryWidthPt},
         {.item = reportText(mark.text, {.font = reportFont(7.0, QFont::DemiBold), .color = mark.color,
                                         .alignment = Qt::AlignHCenter, .wrap = false}),
          .fixedWidthPt = kMarkWidthPt}},
        0.0, ReportColumnAlignment::Center);
    // The text is laid out 8 pt narrower than the row, 4 pt for each side, so that the tint can
    // extend past it. The paint step below has to use the same inset, or the text would be painted
    // at another width than it was measured for.
    return [line, tinted](double width) {
        ReportBlock block = line(width - 8.0);
        // The extra 2 pt are 1 pt above and 1 pt below the text, matching the offset of 1.0 used
        // when painting.
        const double height = block.heightPt + 2.0;
        return ReportBlock{.heightPt = height,
                           .paint = [block, tinted, height](QPainter& p, const QRectF& area) {
                               // The tint goes down before the text, which would otherwise be
                               // covered by it.
                               if (tinted) p.fillRect(QRectF(area.left(), area.top(), area.width(), height),
                                                      reportColor(ReportColor::Secondary, 0.02));
                               block.paint(p, QRectF(area.left() + 4.0, area.top() + 1.0, area.width() - 8.0,
                                                     block.heightPt));
                           },
                           .spacingBeforePt = 0.0};
    };
}

}  // namespace

ReportPage buildComparisonPage(const ReportPageInput& input) {
    const QFont lineFont = reportFont(kCaption2Pt);
    // The date column is as wide as the measured date plus 1 pt of slack, since its text may not
    // wrap; the title and subtitle share the remaining width.
    const ReportItem title = reportColumnRow(
        {{.item = reportStack({reportText(ui::localizedText(l10n::L10n::comparison), {.font = reportFont(kTitle3Pt, QFont::Bold)}),
                               reportText(QStringLiteral("Every capability implemented in the Harlomet Pro v6 engine."),
                                          {.font = reportFont(kCaptionPt), .color = ReportColor::Secondary})},
                              3.0)},
         {.item = reportText(reportDateLine(), {.font = lineFont, .color = ReportColor::Secondary,
                                                .alignment = Qt::AlignRight, .wrap = false}),
          .fixedWidthPt = reportTextWidth(lineFont, reportDateLine()) + 1.0}},
        8.0, ReportColumnAlignment::Center);
    ReportPage page = reportPageSkeleton(input, reportOwnHead(title), 8.0);
    std::vector<ReportItem>& s = page.sections;
    s.push_back(scoreCard(reference::capabilityScore()));
    s.push_back(reportDivider());
    s.push_back(reportSectionHeading(ui::localizedText(l10n::L10n::capability)));
    s.push_back(reportColumnRow(
        {{.item = reportText(ui::localizedText(l10n::L10n::capability),
                             {.font = reportFont(6.5, QFont::DemiBold), .color = ReportColor::Secondary})},
         {.item = reportText(QStringLiteral("Cat."), {.font = reportFont(6.5, QFont::DemiBold), .color = ReportColor::Secondary,
                                                      .alignment = Qt::AlignHCenter, .wrap = false}),
          .fixedWidthPt = kCategoryWidthPt},
         {.item = reportText(QStringLiteral("Harlomet Pro v6"), {.font = reportFont(6.5, QFont::DemiBold), .color = ReportColor::Teal,
                                                                 .alignment = Qt::AlignHCenter, .wrap = false}),
          .fixedWidthPt = kMarkWidthPt}},
        0.0, ReportColumnAlignment::Center));
    // The counter is read before it is raised, so rows 0, 2, 4 stay plain and rows 1, 3, 5 are
    // tinted.
    std::size_t shown = 0;
    for (const reference::CapRow& row : reference::implementedCapabilityRows())
        s.push_back(capabilityLine(row, shown++ % 2 == 1));
    return page;
}

}  // namespace hlm::app::report
