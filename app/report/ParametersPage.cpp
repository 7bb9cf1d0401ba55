/*
 * Lays out the parameters page and builds the pieces the other report pages reuse. A ReportItem is
 * called with a width and answers with a block that knows its height and how to paint itself, so
 * pieces nest by one item calling another. For the page, the stage records are gathered first,
 * parametersPage then picks the layout and finishes every text, and the items are appended to the
 * page's sections in reading order. The gas table closes the page in both layouts.
 */
#include "app/report/ParametersPage.h"

#include <QPainter>

#include <algorithm>

#include "app/charts/ChartRenderer.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {
constexpr double kSectionGapPt = 20.0;
constexpr double kBarHeightPt = 8.0;
}  // namespace

ReportItem finishedHeading(const QString& text) {
    const ReportItem heading =
        reportText(text, {.font = reportFont(kCaption2Pt, QFont::DemiBold), .color = ReportColor::Secondary});
    // keepWithNext belongs to the block, not to the item, so it has to be set again on each block
    // the heading yields. The heading is captured by value because the returned callable outlives
    // this function.
    return [heading](double width) {
        ReportBlock block = heading(width);
        block.keepWithNext = true;
        return block;
    };
}

ReportItem reportSectionColumn(const ReportSection& section, double spacingPt) {
    std::vector<ReportItem> items;
    // An untitled section starts straight with its rows, with no empty heading taking up space.
    if (!section.title.isEmpty())
        // A heading longer than its column takes a second line, never a cut.
        items.push_back(reportText(section.title, {.font = reportFont(kCaption2Pt, QFont::DemiBold),
                                                   .color = ReportColor::Secondary}));
    for (const ReportRowText& row : section.rows) items.push_back(reportRow(row.label, row.value));
    return reportStack(std::move(items), spacingPt);
}

ReportGrid plainGrid(const QStringList& header, const std::vector<QStringList>& rows, bool labelColumn) {
    ReportGrid grid{.header = {header.begin(), header.end()}};
    for (const QStringList& row : rows) {
        std::vector<ReportGridCell> cells;
        // Each row gives as many cells as it has texts. Nothing is padded or cut to the header's
        // length, so callers must pass rows that match it.
        for (qsizetype c = 0; c < row.size(); ++c)
            cells.push_back({.text = row[c], .color = labelColumn && c == 0 ? ReportColor::Secondary : ReportColor::Primary});
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

ReportItem reportSmallBars(std::vector<SmallBar> bars, double spacingPt) {
    return [bars = std::move(bars), spacingPt](double width) {
        // Without this return the width below would be divided by a bar count of zero.
        if (bars.empty()) return ReportBlock{};
        const QFont font = reportFont(7.0);
        const double line = QFontMetricsF(font).height();
        const double n = static_cast<double>(bars.size());
        // n bars have n - 1 gaps between them: four bars 10 pt apart on 200 pt get (200 - 30) / 4
        // = 42.5 pt each. The floor of 1 pt keeps the width positive when the gaps alone use up
        // the space; the row then runs past the given width.
        const double barWidth = std::max(1.0, (width - spacingPt * (n - 1.0)) / n);
        // A long label takes a second line between words; every bar then sits
        // under the tallest label, so the row stays level. The text under a bar
        // (a score, or why there is none) wraps inside the bar's width too.
        std::vector<ReportBlock> labels;
        std::vector<ReportBlock> texts;
        // Both heights start at one line, so a row of empty or low texts still keeps a full line
        // above and below the bars.
        double labelHeight = line;
        double textHeight = line;
        // The text item is called at once with the bar's width, which gives a measured block to
        // compare heights with and to paint later.
        const auto centred = [&](const QString& text, ReportColor color) {
            return reportText(text, {.font = font, .color = color, .alignment = Qt::AlignHCenter})(barWidth);
        };
        for (const SmallBar& bar : bars) {
            labels.push_back(centred(bar.label, ReportColor::Secondary));
            labelHeight = std::max(labelHeight, labels.back().heightPt);
            texts.push_back(centred(bar.text, ReportColor::Primary));
            textHeight = std::max(textHeight, texts.back().heightPt);
        }
        // The 4 pt are the two 2 pt gaps painted above and below the bar; change them together
        // with the offsets in the paint function, or the height no longer matches the drawing. The
        // captures are copies, as painting happens after this call has returned.
        return ReportBlock{
            .heightPt = labelHeight + kBarHeightPt + textHeight + 4.0,
            .paint = [bars, labels, texts, labelHeight, barWidth, spacingPt](QPainter& p, const QRectF& area) {
                for (std::size_t i = 0; i < bars.size(); ++i) {
                    const double x = area.left() + static_cast<double>(i) * (barWidth + spacingPt);
                    // Labels are aligned at the bottom: one 10 pt high beside a tallest label of
                    // 20 pt starts 10 pt lower, so both end just above their bars.
                    const double labelTop = area.top() + labelHeight - labels[i].heightPt;
                    labels[i].paint(p, QRectF(x, labelTop, barWidth, labels[i].heightPt));
                    const QRectF track(x, area.top() + labelHeight + 2.0, barWidth, kBarHeightPt);
                    // A hidden bar still keeps its place, so its text stays level with the
                    // neighbours' texts.
                    if (bars[i].showsBar)
                        paintReportBar(p, track, bars[i].value, bars[i].maximum, bars[i].color, 0.15, 2.0);
                    texts[i].paint(p, QRectF(x, track.bottom() + 2.0, barWidth, texts[i].heightPt));
                }
            }};
    };
}

ReportItem reportSmallChart(const charts::ChartRequest& request) {
    constexpr double kChartTextScale = 0.6;  // the renderer's 10 pt texts at 6 pt
    // The chart is built once, when the item is made, and painting only draws that stored result.
    return reportDrawing(request.heightPt, [chart = charts::buildChart(request)](QPainter& p, const QRectF& area) {
        charts::paintChart(chart, p, area, kChartTextScale);
    });
}

ReportItem headedBlock(const QString& heading, std::vector<ReportItem> items) {
    // The list is a copy of this function's own, so the insertion leaves the caller's items
    // unchanged.
    items.insert(items.begin(), finishedHeading(heading));
    return reportStack(std::move(items), 4.0);
}

ReportItem reportTitleBlock(const QString& subtitle, const ReportPageInput& input) {
    const QString engineer = QString::fromStdString(input.request.engineerName);
    const QString projectEngineer = QString::fromStdString(input.request.project.params.engineer);
    const QFont lineFont = reportFont(kCaption2Pt);
    // The right column is as wide as the longer of its two lines plus 1 pt to spare, but at most
    // 200 pt: lines of 150 pt give 151, a name of 300 pt gives 200 and leaves the rest to the
    // title.
    const double lineWidth = std::max(reportTextWidth(lineFont, reportDateLine()),
                                      reportTextWidth(lineFont, reportEngineerLine(engineer, projectEngineer))) + 1.0;
    return reportColumnRow(
        {{.item = reportStack({reportText(ui::localizedText(l10n::L10n::reportTitle),
                                          {.font = reportFont(kTitle3Pt, QFont::Bold)}),
                               reportText(subtitle, {.font = reportFont(kCaptionPt), .color = ReportColor::Secondary})},
                              3.0)},
         {.item = reportEngineerDateLine(engineer, projectEngineer), .fixedWidthPt = std::min(lineWidth, 200.0)}},
        16.0, ReportColumnAlignment::Center);
}

ReportPage buildParametersPage(const ReportPageInput& input) {
    // The entered stages, not the chain's working copies: the chain hands each stage the
    // suction of the stage before, which is a result, not a parameter.
    std::vector<model::CompressorParams> stageParams;
    // The run's result supplies only the number of stages; the values come from the project.
    // Without a result the list stays empty, and parametersPage then chooses the single-stage
    // listing.
    if (input.request.isMultiStage && input.request.multiStageResult)
        for (std::size_t i = 0; i < input.request.multiStageResult->stages.size(); ++i)
            stageParams.push_back(paramsForStage(input.request.project, static_cast<int>(i)));
    // The listing and the summary columns read the page's stage: the analysed one in a
    // single-stage report, the first of the chain in a multi-stage one.
    const ParametersPage m = parametersPage(input.project.params, input.project.gasMixture, stageParams);

    ReportPage page = reportPageSkeleton(input, reportOwnHead(reportTitleBlock(m.subtitle, input)), 10.0);
    std::vector<ReportItem>& s = page.sections;
    const auto columns = [](const std::array<ReportSection, 3>& sections) {
        return reportColumns({reportSectionColumn(sections[0], 4.0), reportSectionColumn(sections[1], 4.0),
                              reportSectionColumn(sections[2], 4.0)},
                             kSectionGapPt);
    };
    s.push_back(columns(m.firstGroup));
    s.push_back(reportDivider());
    if (m.layout == ParametersLayout::SingleStage) {
        s.push_back(columns(m.secondGroup));
    } else {
        s.push_back(finishedHeading(m.perStageHeading));
        std::vector<QStringList> rows;
        // The label goes in front of the values, which matches a header that begins with the
        // parameter column and continues with one column per stage.
        for (const GridRow& r : m.perStageRows) rows.push_back(QStringList{r.label} + r.values);
        ReportGrid grid = plainGrid(m.perStageHeader, rows, true);
        grid.fontPt = 7.0;
        grid.rowSpacingPt = 1.5;
        // The grid's items become separate sections, so the heading before them is tied to the
        // first of them and not to the whole table.
        for (ReportItem& item : reportGrid(grid)) s.push_back(std::move(item));
    }
    s.push_back(reportDivider());
    s.push_back(finishedHeading(m.gasHeading));
    // Here the first column holds the component names, which keep the primary colour like the
    // figures.
    ReportGrid gas = plainGrid(m.gasHeader, m.gasRows, false);
    gas.columnSpacingPt = 12.0;
    gas.rowSpacingPt = 2.0;
    for (ReportItem& item : reportGrid(gas)) s.push_back(std::move(item));
    return page;
}

}  // namespace hlm::app::report
