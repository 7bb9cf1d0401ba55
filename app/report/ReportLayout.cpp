/*
 * Fits report pages onto A4 sheets by measuring first and painting later. paginateReport turns
 * each page's items into blocks of known height and fills sheets with them; paintReportSheet
 * stacks those blocks between a head and a footer that it builds with the real sheet numbers. Both
 * steps share headBlock, footerBlock and spacingBefore, and the height reserved in the first has
 * to cover what the second paints, so a change to the frame or its gaps must be made in both.
 * reportSheetImage sends the same painting to a bitmap.
 */
#include "app/report/ReportLayout.h"

#include <QPainter>

#include <algorithm>
#include <utility>

#include "app/report/ReportPieces.h"
#include "core/util/Checked.h"

namespace hlm::app::report {

namespace {

constexpr double kContentHeightPt = kPageHeightPt - 2.0 * kPageMarginPt;

// The widest label a sheet can carry; the head row is laid out with it so its
// height does not depend on the numbers that come later.
const QString kLongestPageNumber = QStringLiteral("9999");

ReportBlock headBlock(const ReportHead& head, const QString& page, const QString& total) {
    switch (head.kind) {
        case ReportHead::Kind::Header: return reportPageHeader(head.title, page, total)(kContentWidthPt);
        case ReportHead::Kind::Title: return reportPageTitle(head.title)(kContentWidthPt);
        case ReportHead::Kind::Own: return head.own ? head.own(kContentWidthPt) : ReportBlock{};
    }
    return {};
}

// The footer line; a sheet whose head carries no page label shows it here,
// so every sheet names its place in the document.
ReportBlock footerBlock(const ReportHead& head, const QString& engineer, const QString& compressorId,
                        const QString& page, const QString& total) {
    const ReportItem footer = reportPageFooter(engineer, compressorId);
    if (head.kind == ReportHead::Kind::Header) return footer(kContentWidthPt);
    // The label's column is as wide as its text, so the longest numbers leave the footer text the
    // narrowest column; that is the case frameHeight measures.
    const QString label = reportPageLabel(page, total);
    const QFont font = reportFont(kCaption2Pt);
    return reportColumnRow({{.item = footer},
                            {.item = reportText(label, {.font = font,
                                                        .color = ReportColor::Secondary,
                                                        .alignment = Qt::AlignRight,
                                                        .wrap = false}),
                             .fixedWidthPt = reportTextWidth(font, label) + 1.0}},
                           12.0, ReportColumnAlignment::Center)(kContentWidthPt);
}

// The first block gets no gap above it: heights 20 and 30 at spacing 10 give 60. This must add up
// just as paintStack advances, since the bottom stack is placed by this height.
double stackHeight(const std::vector<ReportBlock>& blocks, double spacingPt) {
    double height = 0.0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        height += (i > 0 ? spacingBefore(blocks[i], spacingPt) : 0.0) + blocks[i].heightPt;
    }
    return height;
}

// Height of what every sheet of a page carries besides its sections: head,
// divider, then divider and footer at the bottom, each `spacing` apart.
double frameHeight(const ReportPage& page) {
    const double head = headBlock(page.head, kLongestPageNumber, kLongestPageNumber).heightPt;
    const double divider = reportDivider()(kContentWidthPt).heightPt;
    const double footer = footerBlock(page.head, page.footerEngineer, page.footerCompressorId, kLongestPageNumber,
                                      kLongestPageNumber)
                              .heightPt;
    // The four gaps are head to divider, divider to sections, sections to lower divider, and lower
    // divider to footer.
    return head + divider + divider + footer + 4.0 * page.spacingPt;
}

// A block taller than a whole sheet is shrunk to fit rather than cut.
ReportBlock fitted(ReportBlock block, double availablePt) {
    if (block.heightPt <= availablePt || block.heightPt <= 0.0) return block;
    // A 900 pt block with 600 pt available gets the factor 2/3. It is painted into an area 900 pt
    // high and 535 / (2/3) = 802.5 pt wide, which the scaling brings back to 600 by 535.
    const double factor = availablePt / block.heightPt;
    auto paint = std::move(block.paint);
    return ReportBlock{.heightPt = availablePt,
                       .paint =
                           [paint, factor](QPainter& p, const QRectF& area) {
                               if (!paint) return;
                               p.save();
                               // Moved before scaling, so the block's corner is not scaled along
                               // with its contents.
                               p.translate(area.topLeft());
                               p.scale(factor, factor);
                               paint(p, QRectF(0.0, 0.0, area.width() / factor, area.height() / factor));
                               p.restore();
                           },
                       .keepWithNext = block.keepWithNext};
}

void paintStack(QPainter& painter, const std::vector<ReportBlock>& blocks, double top, double spacingPt) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0) top += spacingBefore(blocks[i], spacingPt);
        if (blocks[i].paint) blocks[i].paint(painter, QRectF(kPageMarginPt, top, kContentWidthPt, blocks[i].heightPt));
        top += blocks[i].heightPt;
    }
}

}  // namespace

ReportHead reportHeaderHead(const QString& title) { return {.kind = ReportHead::Kind::Header, .title = title}; }

ReportHead reportTitleHead(const QString& title) { return {.kind = ReportHead::Kind::Title, .title = title}; }

ReportHead reportOwnHead(ReportItem block) { return {.kind = ReportHead::Kind::Own, .own = std::move(block)}; }

// Sheets are filled in page order, and each page starts a new one. A page without sections still
// yields one sheet, which carries its head and footer.
std::vector<ReportSheet> paginateReport(const std::vector<ReportPage>& pages) {
    std::vector<ReportSheet> sheets;
    for (const ReportPage& page : pages) {
        const auto newSheet = [&] {
            return ReportSheet{.head = page.head,
                               .spacingPt = page.spacingPt,
                               .footerEngineer = page.footerEngineer,
                               .footerCompressorId = page.footerCompressorId};
        };
        const double available = kContentHeightPt - frameHeight(page);

        std::vector<ReportBlock> footnote;
        for (const ReportItem& item : page.footnote) footnote.push_back(item(kContentWidthPt));
        // The extra spacing is the gap that parts the footnote from the sections; the gap to the
        // lower divider is already in the frame.
        const double footnoteHeight = footnote.empty() ? 0.0 : stackHeight(footnote, page.spacingPt) + page.spacingPt;

        std::vector<ReportBlock> blocks;
        for (const ReportItem& item : page.sections) blocks.push_back(fitted(item(kContentWidthPt), available));

        ReportSheet sheet = newSheet();
        double used = 0.0;  // height of the sheet's blocks with the spacing between them
        // Gives the height the sheet would reach with these blocks added, without adding them. A
        // block that opens an empty sheet counts without a gap.
        const auto heightWith = [&](std::size_t from, std::size_t count) {
            double h = used;
            for (std::size_t i = from; i < from + count && i < blocks.size(); ++i) {
                h += (i > from || !sheet.blocks.empty() ? spacingBefore(blocks[i], page.spacingPt) : 0.0) +
                     blocks[i].heightPt;
            }
            return h;
        };
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // A heading moves with the block it introduces.
            std::size_t group = 1;
            while (i + group - 1 < blocks.size() - 1 && blocks[i + group - 1].keepWithNext) ++group;
            // With 680 available and 640 used, a 20 pt heading and a 30 pt row at spacing 10 come
            // to 710, so both move although the heading alone would fit at 670. A sheet that is
            // still empty is not closed here, so a group taller than a sheet leaves no blank one
            // behind.
            if (!sheet.blocks.empty() && heightWith(i, group) > available) {
                sheets.push_back(std::move(sheet));
                sheet = newSheet();
                used = 0.0;
                // The repeated table header opens the sheet and counts as used height, so the row
                // after it gets its gap as well.
                if (blocks[i].continuedHead) {
                    sheet.blocks.push_back(*blocks[i].continuedHead);
                    used = sheet.blocks.back().heightPt;
                }
            }
            used = heightWith(i, 1);
            sheet.blocks.push_back(blocks[i]);
        }
        // The footnote needs room on the page's last sheet.
        if (!footnote.empty() && !sheet.blocks.empty() && used + footnoteHeight > available) {
            sheets.push_back(std::move(sheet));
            sheet = newSheet();
        }
        sheet.footnote = std::move(footnote);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void paintReportSheet(QPainter& painter, const ReportSheet& sheet, int sheetNumber, int sheetCount) {
    painter.save();
    painter.fillRect(QRectF(0.0, 0.0, kPageWidthPt, kPageHeightPt), Qt::white);
    const double spacing = sheet.spacingPt;
    const ReportBlock divider = reportDivider()(kContentWidthPt);

    // Built here rather than during pagination, since the sheet count is known only after every
    // page is laid out.
    const ReportBlock head =
        headBlock(sheet.head, QString::number(sheetNumber), QString::number(sheetCount));
    std::vector<ReportBlock> top{head, divider};
    top.insert(top.end(), sheet.blocks.begin(), sheet.blocks.end());
    paintStack(painter, top, kPageMarginPt, spacing);

    const ReportBlock footer = footerBlock(sheet.head, sheet.footerEngineer, sheet.footerCompressorId,
                                           QString::number(sheetNumber), QString::number(sheetCount));
    std::vector<ReportBlock> bottom = sheet.footnote;
    bottom.push_back(divider);
    bottom.push_back(footer);
    // Placed from its end upward: a stack 60 pt high starts at 842 - 30 - 60 = 752 and ends on the
    // bottom margin at 812.
    paintStack(painter, bottom, kPageHeightPt - kPageMarginPt - stackHeight(bottom, spacing), spacing);
    painter.restore();
}

QImage reportSheetImage(const ReportSheet& sheet, int sheetNumber, int sheetCount, double pixelsPerPoint) {
    // The upper limit bounds the image at 4760 by 6736 pixels, however large the argument.
    const double scale = std::clamp(pixelsPerPoint, 0.1, 8.0);
    QImage image(util::roundToInt<int>(kPageWidthPt * scale, 1), util::roundToInt<int>(kPageHeightPt * scale, 1),
                 QImage::Format_ARGB32_Premultiplied);
    // Fonts are sized in points on a 72-dpi device and scaled by the painter.
    const int dotsPerMeter = 2835;
    // 72 dots per inch divided by 0.0254 m per inch is 2834.6, rounded up.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintReportSheet(painter, sheet, sheetNumber, sheetCount);
    return image;
}

}  // namespace hlm::app::report
