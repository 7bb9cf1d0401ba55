/*
 * Implements the pieces that report pages are composed of. An item is a function that takes a
 * width and returns a block, which is a height plus a painter. Measuring comes first: text is laid
 * out for the given width, and the block's painter later draws that same layout. Stacks, columns,
 * rows and grids call their items with the widths they work out, then place the resulting painters
 * in sub-rectangles of their own area. Painters run after the call that made them has returned, so
 * they capture by value or through shared pointers, and their geometry must match the measured
 * one.
 */
#include "app/report/ReportPieces.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

namespace {

constexpr double kDividerPt = 0.5;
constexpr double kRowMarginPt = 1.0;
constexpr double kRowGapPt = 6.0;
constexpr double kHealthBarHeightPt = 14.0;
constexpr double kHealthBlockGapPt = 8.0;
//! The smallest text a printed page may shrink a label to [pt].
constexpr double kMinimumLegiblePt = 6.5;

// Every report device works at 72 dpi, so one font point is one unit. Text is
// measured against an image of that resolution.
const QPaintDevice& measureDevice() {
    // Built once, on first use. 72 dots per inch over 0.0254 m per inch gives 2834.6 dots per
    // metre, rounded to 2835.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = 2835;  // 72 dpi
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Measuring against this device instead of the screen keeps line breaks and heights independent of
// the display the program runs on.
QFontMetricsF metrics(const QFont& font) { return QFontMetricsF(font, &measureDevice()); }

// A text laid out once for a width; the same layout is measured and painted,
// so what was measured is what is drawn.
struct TextBox {
    // Shared because a layout cannot be copied, while painters that hold a box are stored in
    // std::function and copied along with their blocks.
    std::shared_ptr<QTextLayout> layout;
    double heightPt = 0.0;
};

//! Whether a line ending before `end` parts a term at its hyphen, dash or slash ("N/⏎mm").
bool breaksInsideATerm(const QString& text, qsizetype end) {
    // The test reads two characters before the break and one after it, hence the bounds. For
    // "N/mm" with end 2 the mark is the slash, with "N" before and "m" after, so it is true; for
    // "a - b" the blank beside the dash makes it false.
    if (end < 2 || end >= text.size()) return false;
    const QChar mark = text[end - 1];
    return (mark == u'-' || mark == QChar(0x2013) || mark == u'/') && !text[end - 2].isSpace() && !text[end].isSpace();
}

// Lines break between words, inside a word only when it is wider than the box.
TextBox textBox(const QString& text, const QFont& font, double width, Qt::Alignment alignment, bool wrap) {
    // A wrapped line never parts a number from its unit (a hyphenated or dashed
    // term is kept whole below).
    QString plain = wrap ? ui::withNumbersKeptWithUnits(text) : text;
    // QTextLayout does not break at a newline character, only at the line separator. The swap is
    // one character for one, so positions in the text stay valid.
    plain.replace(u'\n', QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(plain, font, const_cast<QPaintDevice*>(&measureDevice()));
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    double y = 0.0;
    layout->beginLayout();
    // createLine returns an invalid line once the text is used up, which ends the loop. A line's
    // height is known only after its width is set, so the position and the running y come last.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        // A line that would end after the hyphen, dash or slash inside a term ("4-⏎DOF",
        // "1×–⏎6×", "N/⏎mm") or inside a number ("1⏎.20") ends at its last blank instead, where it has one.
        const qsizetype end = line.textStart() + line.textLength();
        if (wrap && (breaksInsideATerm(plain, end) || ui::breaksInsideANumber(plain, end))) {
            // The search runs backwards from the character before the break. A blank at the very
            // start of the line does not count, so a line filled by one long term keeps its break
            // instead of becoming empty. Setting the width a second time breaks the line anew, and
            // the extra 0.5 pt leaves room for rounding at the blank. The next line then starts
            // from the new end.
            const qsizetype blank = plain.lastIndexOf(u' ', end - 1);
            if (blank > line.textStart()) line.setLineWidth(line.cursorToX(static_cast<int>(blank)) + 0.5);
        }
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    layout->endLayout();
    // The font's own height is the lower limit, so an empty text still takes up a line and rows
    // with a blank value do not collapse.
    return {std::move(layout), std::max(y, metrics(font).height())};
}

void paintTextBox(QPainter& p, const TextBox& box, const QPointF& topLeft, ReportColor color) {
    p.save();
    p.setPen(reportColor(color));
    box.layout->draw(&p, topLeft);
    p.restore();
}

ReportItem textLine(const QString& text, const QFont& font, ReportColor color, Qt::Alignment alignment) {
    return reportText(text, ReportTextStyle{.font = font, .color = color, .alignment = alignment, .wrap = false});
}

//! The widest word of `text` [pt]: the narrowest a text wrapped only between words can be.
double widestWord(const QFont& font, const QString& text) {
    // Stays 0 for empty or blank text. Newlines count as white space here, so a forced break
    // separates words just as a blank does.
    double widest = 0.0;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QString wrapping = ui::withUnitsKeptWhole(text);
    for (const QString& word : wrapping.split(space, Qt::SkipEmptyParts))
        widest = std::max(widest, reportTextWidth(font, word));
    return widest;
}

// The widths of columns placed side by side: fixed ones first, the rest by weight.
std::vector<double> columnWidths(const std::vector<ReportColumn>& columns, double width, double spacingPt) {
    // Needs at least one column, since size() - 1 is unsigned and would wrap around;
    // reportColumnRow returns early for an empty list. Example: width 320, spacing 10 and three
    // columns, one fixed at 60 and two with weights 1 and 2, leave 320 - 20 - 60 = 240, shared out
    // as 80 and 160.
    double free = width - spacingPt * static_cast<double>(columns.size() - 1);
    double weights = 0.0;
    for (const ReportColumn& c : columns) {
        // A negative fixed width marks a column that shares the free space by weight; 0 is a real
        // width.
        if (c.fixedWidthPt >= 0.0) {
            free -= c.fixedWidthPt;
        } else {
            weights += std::max(c.weight, 0.0);
        }
    }
    // Fixed columns that use up the row leave the weighted ones a width of 0, not a negative one.
    free = std::max(free, 0.0);
    std::vector<double> out;
    for (const ReportColumn& c : columns) {
        if (c.fixedWidthPt >= 0.0) {
            out.push_back(std::min(c.fixedWidthPt, width));
        } else {
            // With no positive weight at all the division would be by zero, so such columns get no
            // width.
            out.push_back(weights > 0.0 ? free * std::max(c.weight, 0.0) / weights : 0.0);
        }
    }
    return out;
}

}  // namespace

QColor reportColor(ReportColor color, double opacity) {
    QColor c;
    switch (color) {
        case ReportColor::Primary: c = QColor(29, 29, 31); break;
        case ReportColor::Secondary: c = QColor(110, 110, 115); break;
        case ReportColor::Tertiary: c = QColor(150, 150, 155); break;
        case ReportColor::Green: c = QColor(40, 167, 69); break;
        case ReportColor::Orange: c = QColor(245, 140, 0); break;
        case ReportColor::Red: c = QColor(225, 45, 40); break;
        case ReportColor::Teal: c = QColor(40, 160, 180); break;
        case ReportColor::Blue: c = QColor(0, 110, 230); break;
        case ReportColor::Gray: c = QColor(142, 142, 147); break;
        case ReportColor::White: c = QColor(255, 255, 255); break;
    }
    // Clamped because setAlphaF accepts only values from 0 to 1.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QFont reportFont(double sizePt, QFont::Weight weight, ReportFontDesign design, bool italic) {
    QFont font;
    // DejaVu carries the text; Symbola the check, warning and exclamation marks.
    font.setFamilies(design == ReportFontDesign::Monospaced
                         ? QStringList{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Symbola")}
                         : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")});
    font.setStyleHint(design == ReportFontDesign::Monospaced ? QFont::Monospace : QFont::SansSerif);
    font.setPointSizeF(sizePt);
    font.setWeight(weight);
    font.setItalic(italic);
    // The same metrics on the measuring image and on the PDF page.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fl" stays two letters that a search in the PDF finds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double reportTextWidth(const QFont& font, const QString& text) {
    return metrics(font).horizontalAdvance(text);
}

ReportItem reportText(const QString& text, const ReportTextStyle& style) {
    // Text and style are copied into the item, which may be called later and more than once, for
    // instance with different widths. Each call makes a layout of its own, which that block's
    // painter shares.
    return [text, style](double width) {
        const TextBox box = textBox(text, style.font, width, style.alignment, style.wrap);
        return ReportBlock{.heightPt = box.heightPt, .paint = [box, color = style.color](QPainter& p, const QRectF& area) {
            p.save();
            // A line that does not wrap stops at its box.
            p.setClipRect(area.adjusted(-1.0, -1.0, 1.0, 1.0));
            paintTextBox(p, box, area.topLeft(), color);
            p.restore();
        }};
    };
}

ReportItem reportDivider() {
    return [](double) {
        return ReportBlock{.heightPt = kDividerPt, .paint = [](QPainter& p, const QRectF& area) {
            p.fillRect(area, reportColor(ReportColor::Gray, 0.45));
        }};
    };
}

ReportItem reportSpace(double heightPt) {
    // The painter is left empty, so whoever paints a block has to test for one first, as the stack
    // and the column row do. A negative height counts as 0.
    return [heightPt](double) { return ReportBlock{.heightPt = std::max(heightPt, 0.0), .paint = {}}; };
}

ReportItem reportSectionHeading(const QString& text) {
    const ReportItem line = textLine(text.toUpper(), reportFont(kCaption2Pt, QFont::DemiBold), ReportColor::Secondary,
                                     Qt::AlignLeft);
    // The flag belongs to the block and not to the text style, so the text item is wrapped and its
    // block marked. It asks the page layout not to leave a heading alone at the foot of a sheet.
    return [line](double width) {
        ReportBlock block = line(width);
        block.keepWithNext = true;
        return block;
    };
}

ReportItem reportStack(std::vector<ReportItem> items, double spacingPt) {
    // Empty items are skipped and take no gap. The result is a single block: marks its children
    // carry, such as keepWithNext, are not passed on, so rows that should be able to part between
    // sheets must be added to the page one by one.
    return [items = std::move(items), spacingPt](double width) {
        std::vector<ReportBlock> blocks;
        double height = 0.0;
        for (const ReportItem& item : items) {
            if (!item) continue;
            ReportBlock block = item(width);
            // The first block gets no gap above it. The painter repeats this sum with the same
            // spacingBefore call; if the two differed, the drawing would no longer fit the height
            // reported here. Two blocks of 10 and 20 with a gap of 4 give 34.
            if (!blocks.empty()) height += spacingBefore(block, spacingPt);
            height += block.heightPt;
            blocks.push_back(std::move(block));
        }
        return ReportBlock{.heightPt = height, .paint = [blocks, spacingPt](QPainter& p, const QRectF& area) {
            double y = area.top();
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                if (i > 0) y += spacingBefore(blocks[i], spacingPt);
                if (blocks[i].paint) blocks[i].paint(p, QRectF(area.left(), y, area.width(), blocks[i].heightPt));
                y += blocks[i].heightPt;
            }
        }};
    };
}

ReportItem reportColumns(std::vector<ReportItem> columns, double spacingPt, ReportColumnAlignment alignment) {
    std::vector<ReportColumn> equal;
    // Weight and fixed width stay at their defaults for every column, which makes them equally
    // wide.
    for (ReportItem& c : columns) equal.push_back({.item = std::move(c)});
    return reportColumnRow(std::move(equal), spacingPt, alignment);
}

ReportItem reportColumnRow(std::vector<ReportColumn> columns, double spacingPt, ReportColumnAlignment alignment) {
    return [columns = std::move(columns), spacingPt, alignment](double width) {
        if (columns.empty()) return ReportBlock{};
        const std::vector<double> widths = columnWidths(columns, width, spacingPt);
        std::vector<ReportBlock> blocks;
        double height = 0.0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A missing item still yields an empty block, so that the blocks stay in step with the
            // widths and later columns keep their place.
            blocks.push_back(columns[i].item ? columns[i].item(widths[i]) : ReportBlock{});
            height = std::max(height, blocks.back().heightPt);
        }
        return ReportBlock{.heightPt = height, .paint = [blocks, widths, spacingPt, alignment](QPainter& p, const QRectF& area) {
            double x = area.left();
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                // When not aligned to the top, a block is centred by half the height left over: a
                // block of 30 in a row of 40 starts 5 below the top.
                const double y = alignment == ReportColumnAlignment::Top
                                     ? area.top()
                                     : area.top() + (area.height() - blocks[i].heightPt) / 2.0;
                if (blocks[i].paint) blocks[i].paint(p, QRectF(x, y, widths[i], blocks[i].heightPt));
                x += widths[i] + spacingPt;
            }
        }};
    };
}

ReportItem reportDrawing(double heightPt, std::function<void(QPainter&, const QRectF&)> paint) {
    // The height is fixed beforehand whatever the width turns out to be, so the painter has to fit
    // its drawing to the area it is given.
    return [heightPt, paint = std::move(paint)](double) {
        return ReportBlock{.heightPt = heightPt, .paint = paint};
    };
}

ReportItem reportPageHeader(const QString& title, const QString& page, const QString& total) {
    const QString label = reportPageLabel(page, total);
    const QFont labelFont = reportFont(kCaption2Pt);
    // The page label is measured with the font it is drawn in and gets that width plus 1 pt
    // against rounding, since it does not wrap and would be cut at its box. The title gets what
    // remains after the gap.
    return reportColumnRow(
        {{.item = reportText(title, {.font = reportFont(kHeadlinePt, QFont::DemiBold)})},
         {.item = textLine(label, labelFont, ReportColor::Secondary, Qt::AlignRight),
          .fixedWidthPt = reportTextWidth(labelFont, label) + 1.0}},
        kRowGapPt, ReportColumnAlignment::Center);
}

ReportItem reportPageTitle(const QString& title) {
    return reportText(title, {.font = reportFont(kHeadlinePt, QFont::DemiBold)});
}

ReportItem reportPageFooter(const QString& engineer, const QString& compressorId) {
    return reportText(reportFooterText(engineer, compressorId),
                      {.font = reportFont(7.0), .color = ReportColor::Tertiary});
}

ReportItem reportRow(const QString& label, const QString& value) {
    return [label, value](double width) {
        const QFont labelFont = reportFont(8.0);
        const QFont valueFont = reportFont(8.0, QFont::Normal, ReportFontDesign::Monospaced);
        // The split weighs each text's full width against its widest word, measured in the same
        // fonts the boxes below use. Changing a font in one place only would make the split choose
        // widths that no longer suit the text.
        const RowSplit split = reportRowSplit(reportTextWidth(labelFont, label), widestWord(labelFont, label),
                                              reportTextWidth(valueFont, value), widestWord(valueFont, value), kRowGapPt,
                                              width);
        const double valueWidth = split.valuePt;
        const double labelWidth = split.labelPt;
        const TextBox labelBox = textBox(label, labelFont, labelWidth, Qt::AlignLeft, true);
        const TextBox valueBox = textBox(value, valueFont, valueWidth, Qt::AlignRight, true);
        // Stacked, the label stands above the value and their heights add up; side by side the
        // taller one counts. With a label of 10 and a value of 20 the row is 32 or 22 high, the 1
        // pt margin above and below included.
        if (split.stacked) {
            const double height = labelBox.heightPt + valueBox.heightPt;
            return ReportBlock{.heightPt = height + 2.0 * kRowMarginPt,
                               .paint = [=](QPainter& p, const QRectF& area) {
                                   const double top = area.top() + kRowMarginPt;
                                   paintTextBox(p, labelBox, QPointF(area.left(), top), ReportColor::Secondary);
                                   // The box starts its own width left of the right edge and
                                   // aligns its text to the right, so values of successive rows
                                   // end on one line.
                                   paintTextBox(p, valueBox, QPointF(area.right() - valueWidth, top + labelBox.heightPt),
                                                ReportColor::Primary);
                               }};
        }
        const double height = std::max(labelBox.heightPt, valueBox.heightPt);
        return ReportBlock{
            .heightPt = height + 2.0 * kRowMarginPt,
            .paint = [=](QPainter& p, const QRectF& area) {
                const double top = area.top() + kRowMarginPt;
                // The shorter of the two is centred against the taller, so a one-line label sits
                // at the middle of a value that wrapped.
                paintTextBox(p, labelBox, QPointF(area.left(), top + (height - labelBox.heightPt) / 2.0),
                             ReportColor::Secondary);
                paintTextBox(p, valueBox,
                             QPointF(area.right() - valueWidth, top + (height - valueBox.heightPt) / 2.0),
                             ReportColor::Primary);
            }};
    };
}

ReportItem reportRows(const std::vector<ReportRowText>& rows, double spacingPt) {
    std::vector<ReportItem> items;
    for (const ReportRowText& row : rows) items.push_back(reportRow(row.label, row.value));
    return reportStack(std::move(items), spacingPt);
}

ReportItem reportStrip(const std::vector<ReportRowText>& rows, int perLine, double spacingPt) {
    // At least one column, because the loop below advances by this number and would never end with
    // 0.
    const std::size_t columns = static_cast<std::size_t>(std::max(perLine, 1));
    std::vector<ReportItem> lines;
    for (std::size_t first = 0; first < rows.size(); first += columns) {
        std::vector<ReportItem> line;
        for (std::size_t i = first; i < first + columns; ++i) {
            // The last line is filled up with empty items so its columns are as wide as those
            // above. Five rows at three to a line give a line of three and a line of two plus one
            // filler.
            line.push_back(i < rows.size() ? reportRow(rows[i].label, rows[i].value) : reportSpace(0.0));
        }
        lines.push_back(reportColumns(std::move(line), spacingPt, ReportColumnAlignment::Center));
    }
    return reportStack(std::move(lines), 3.0);
}

// Returns the rows as separate items and not as one stack, so the page can break between them.
// They still line up, because they all take their column widths from one shared fit.
std::vector<ReportItem> reportGrid(const ReportGrid& grid) {
    struct Layout {
        // No real width is negative, so the first call always computes the fit.
        double width = -1.0;
        GridFit fit;
    };
    // Keeps the fit of the last width asked for. Rows measured at the same width reuse it; another
    // width replaces it. It is shared by pointer because the row items outlive this function.
    const auto shared = std::make_shared<Layout>();
    const auto cellFont = [fontPt = grid.fontPt](bool semibold, double scale) {
        return reportFont(fontPt * scale, semibold ? QFont::DemiBold : QFont::Normal, ReportFontDesign::Monospaced);
    };
    // The header is treated as the first row, so its words count towards the column widths like
    // any cell's.
    std::vector<std::vector<ReportGridCell>> all;
    if (!grid.header.empty()) {
        std::vector<ReportGridCell> head;
        for (const QString& h : grid.header) head.push_back({.text = h, .color = ReportColor::Secondary, .semibold = true});
        all.push_back(std::move(head));
    }
    all.insert(all.end(), grid.rows.begin(), grid.rows.end());
    // Column widths: the widest cell of each column, narrowed towards its widest
    // word so cells wrap only between words and a number never breaks.
    const auto fitFor = [shared, all, cellFont, spacing = grid.columnSpacingPt](double width) {
        if (shared->width == width) return shared->fit;
        std::size_t count = 0;
        // Rows may differ in length. The longest sets the number of columns, and a shorter row
        // leaves its last ones blank.
        for (const auto& row : all) count = std::max(count, row.size());
        std::vector<double> natural(count, 0.0), minimum(count, 0.0);
        for (const auto& row : all) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                // Measured at full size; whatever font scale the fit arrives at is applied when
                // the cells are laid out. The weight matters here, since semibold text can run
                // wider than normal.
                const QFont font = cellFont(row[c].semibold, 1.0);
                // The natural width is that of the cell on a single line, so a forced break
                // becomes a blank. The minimum below uses the text as it is, where a break parts
                // words.
                QString oneLine = row[c].text;
                oneLine.replace(u'\n', u' ');
                natural[c] = std::max(natural[c], reportTextWidth(font, oneLine) + 1.0);
                minimum[c] = std::max(minimum[c], widestWord(font, row[c].text) + 1.0);
            }
        }
        shared->width = width;
        shared->fit = fitGridColumns(natural, minimum, spacing, width);
        return shared->fit;
    };
    const auto rowItem = [fitFor, cellFont, spacing = grid.columnSpacingPt,
                          rowSpacing = grid.rowSpacingPt](std::vector<ReportGridCell> cells) -> ReportItem {
        return [fitFor, cellFont, spacing, rowSpacing, cells = std::move(cells)](double width) {
            // Taken as a copy, since the shared fit may be replaced by a call with another width
            // before this row is painted.
            const GridFit fit = fitFor(width);
            const std::vector<double>& columns = fit.columns;
            std::vector<TextBox> boxes;
            std::vector<ReportColor> colors;
            double height = 0.0;
            for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
                boxes.push_back(textBox(cells[c].text, cellFont(cells[c].semibold, fit.fontScale), columns[c],
                                        Qt::AlignLeft, true));
                colors.push_back(cells[c].color);
                height = std::max(height, boxes.back().heightPt);
            }
            // The row brings its own gap along, because it reaches the page as an item of its own
            // and not through a stack that knows the grid's spacing.
            return ReportBlock{.heightPt = height,
                               .paint =
                                   [boxes, colors, columns, spacing](QPainter& p, const QRectF& area) {
                                       double x = area.left();
                                       for (std::size_t c = 0; c < boxes.size(); ++c) {
                                           paintTextBox(p, boxes[c], QPointF(x, area.top()), colors[c]);
                                           x += columns[c] + spacing;
                                       }
                                   },
                               .spacingBeforePt = rowSpacing};
        };
    };

    std::vector<ReportItem> items;
    std::size_t first = 0;
    ReportItem header;
    if (!grid.header.empty()) {
        // Header and its rule as one block that stays with the first row.
        const ReportItem headerRow = rowItem(all.front());
        const double rowSpacing = grid.rowSpacingPt;
        header = [headerRow, rowSpacing, fitFor, spacing = grid.columnSpacingPt](double width) {
            const std::vector<double> columns = fitFor(width).columns;
            // The rule ends where the last column does: three columns of 50 with a spacing of 10
            // give 170. Painting limits it to the area, in case the columns are wider.
            const double span = std::accumulate(columns.begin(), columns.end(), 0.0) +
                                spacing * static_cast<double>(columns.empty() ? 0 : columns.size() - 1);
            const ReportBlock head = headerRow(width);
            // Half a row gap lies between the header text and the rule. A header of 12 with a row
            // spacing of 6 gives 12 + 3 + 0.5 = 15.5.
            return ReportBlock{.heightPt = head.heightPt + rowSpacing / 2.0 + kDividerPt,
                               .paint =
                                   [head, rowSpacing, span](QPainter& p, const QRectF& area) {
                                       head.paint(p, QRectF(area.left(), area.top(), area.width(), head.heightPt));
                                       p.fillRect(QRectF(area.left(), area.top() + head.heightPt + rowSpacing / 2.0,
                                                         std::min(span, area.width()), kDividerPt),
                                                  reportColor(ReportColor::Gray, 0.45));
                                   },
                               .keepWithNext = true};
        };
        items.push_back(header);
        first = 1;
    }
    for (std::size_t r = first; r < all.size(); ++r) {
        // Tests whether a header item was made above. Without one the rows need nothing to bring
        // along.
        if (!header) {
            items.push_back(rowItem(all[r]));
            continue;
        }
        // A row that opens a further sheet brings the header along.
        items.push_back([row = rowItem(all[r]), header](double width) {
            ReportBlock block = row(width);
            // Built for the same width as the row, so it gets the same columns and the repeated
            // header stands exactly over them.
            ReportBlock head = header(width);
            // The copy is attached to its row already, so the mark that ties the first header to
            // the next item is dropped.
            head.keepWithNext = false;
            // Held by pointer because a block cannot contain another block by value; copies of the
            // row's block share the one header.
            block.continuedHead = std::make_shared<const ReportBlock>(std::move(head));
            return block;
        });
    }
    return items;
}

ReportItem reportChart(const charts::ChartDescription& chart, double heightPt) {
    // The chart is copied into the painter, so the caller's description may go away before the
    // page is drawn.
    return reportDrawing(heightPt, [chart](QPainter& p, const QRectF& area) {
        // Laid out on a larger canvas and drawn scaled down: a chart of 110 to
        // 140 pt leaves its plot too little room at the chart layer's 10 pt
        // fonts, which come out at about 6.7 pt on the page.
        constexpr double kCanvasFactor = 1.5;
        p.save();
        // Moving comes before scaling, so the offset counts in page points. An area of 300 by 120
        // becomes a canvas of 450 by 180 that shrinks back into exactly that area.
        p.translate(area.topLeft());
        p.scale(1.0 / kCanvasFactor, 1.0 / kCanvasFactor);
        charts::paintChart(chart, p, QRectF(0.0, 0.0, area.width() * kCanvasFactor, area.height() * kCanvasFactor), 1.0,
                           charts::ChartPalette::Light);
        p.restore();
    });
}

ReportItem reportEngineerDateLine(const QString& pageEngineer, const QString& projectEngineer) {
    const QFont font = reportFont(kCaption2Pt);
    return reportStack({textLine(reportDateLine(), font, ReportColor::Secondary, Qt::AlignRight),
                        textLine(reportEngineerLine(pageEngineer, projectEngineer), font, ReportColor::Secondary,
                                 Qt::AlignRight)},
                       2.0);
}

namespace {

//! "Health score" in its frame, then `right` laid out across the rest of the row, both centred on the row.
ReportItem healthScoreRow(double labelWidthPt, ReportItem right) {
    // The text is looked up when the item is made, so a later change of language does not reach a
    // row that already exists.
    const QString text = ui::localizedText(l10n::L10n::healthScore);
    return [text, labelWidthPt, right = std::move(right)](double width) {
        // A word is never broken ("Gesundheitswert", "состояния"): the frame widens
        // to the widest word and the bar gives way; only a word wider than a
        // third of the row takes a smaller font, never below a legible size.
        const double widest = widestWord(reportFont(kCaption2Pt), text) + 1.0;
        // The inner maximum keeps the upper limit from falling below the lower one, which
        // std::clamp requires. In a row of 300 the frame may reach 100: a requested 60 with a
        // widest word of 80 gives 80, while a word of 120 gives 100 and a font scaled by 100/120.
        const double labelWidth = std::clamp(std::max(labelWidthPt, widest), 1.0, std::max(1.0, width / 3.0));
        const double fontPt =
            widest > labelWidth ? std::max(kMinimumLegiblePt, kCaption2Pt * labelWidth / widest) : kCaption2Pt;
        const ReportBlock labelBlock = reportText(text, {.font = reportFont(fontPt),
                                                         .color = ReportColor::Secondary,
                                                         .alignment = Qt::AlignHCenter})(labelWidth);
        // In a very narrow row the frame and the gap can use up the whole width; the right part
        // then gets 0 and not a negative width.
        const double rightWidth = std::max(0.0, width - labelWidth - kHealthBlockGapPt);
        const ReportBlock rightBlock = right(rightWidth);
        const double height = std::max(labelBlock.heightPt, rightBlock.heightPt);
        return ReportBlock{
            .heightPt = height,
            .paint = [=](QPainter& p, const QRectF& area) {
                labelBlock.paint(p, QRectF(area.left(), area.top() + (height - labelBlock.heightPt) / 2.0, labelWidth,
                                           labelBlock.heightPt));
                // The label comes from reportText, which always sets a painter, but the right part
                // is handed in from outside and may have none.
                if (rightBlock.paint) {
                    rightBlock.paint(p, QRectF(area.left() + labelWidth + kHealthBlockGapPt,
                                               area.top() + (height - rightBlock.heightPt) / 2.0, rightWidth,
                                               rightBlock.heightPt));
                }
            }};
    };
}

}  // namespace

ReportItem reportHealthScoreBlock(double labelWidthPt, ReportBarPainter bar) {
    // The bar has a fixed height and draws itself into whatever width the label leaves, so the
    // width passed here is not needed.
    return healthScoreRow(labelWidthPt, [bar = std::move(bar)](double) {
        return ReportBlock{.heightPt = kHealthBarHeightPt, .paint = bar};
    });
}

ReportItem reportHealthScoreBlock(double labelWidthPt, const analysis::ShownQuantity& total,
                                  const model::HealthScore& score, HealthColourBands bands) {
    if (total.value) return reportHealthScoreBlock(labelWidthPt, reportHealthScoreBar(total, score, bands));
    // Why there is no total is a sentence, not a bar's caption: it wraps inside the row.
    return healthScoreRow(labelWidthPt, reportText(reportHealthCaption(total, score).trimmed(),
                                                   {.font = reportFont(9.0, QFont::DemiBold),
                                                    .color = ReportColor::Secondary}));
}

void paintReportBar(QPainter& painter, const QRectF& track, double value, double maximum, ReportColor fill,
                    double trackOpacity, double cornerRadiusPt) {
    // The track is drawn over its full length first and the fill on top of it. Saving and
    // restoring keeps the pen, brush and antialiasing set here from reaching what is painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(reportColor(ReportColor::Gray, trackOpacity));
    painter.drawRoundedRect(track, cornerRadiusPt, cornerRadiusPt);
    const double fillWidth = reportBarFillWidth(track.width(), value, maximum);
    // With no width to fill, only the track shows.
    if (fillWidth > 0.0) {
        painter.setBrush(reportColor(fill));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), fillWidth, track.height()), cornerRadiusPt,
                                cornerRadiusPt);
    }
    painter.restore();
}

ReportBarPainter reportHealthScoreBar(const model::HealthScore& score, HealthColourBands bands) {
    // Derives the total from the score and passes it on, so both forms draw the same bar.
    return reportHealthScoreBar(analysis::shownHealthQuantity(analysis::QuantityId::HealthTotal, score), score, bands);
}

ReportBarPainter reportHealthScoreBar(const analysis::ShownQuantity& total, const model::HealthScore& score,
                                      HealthColourBands bands) {
    return [total, score, bands](QPainter& p, const QRectF& area) {
        // A missing total counts as 0 for both the length and the colour of the fill; the caption
        // still takes the total itself and can tell the two cases apart.
        const double fill = total.value.value_or(0.0);
        paintReportBar(p, area, fill, 120.0, reportHealthColor(fill, bands), 0.2, 3.0);
        // Laid out while painting, because the bar's area is known only then. It does not wrap, so
        // the height stays at one line and the clip below cuts off what runs past the bar.
        const TextBox caption = textBox(reportHealthCaption(total, score), reportFont(9.0, QFont::DemiBold),
                                        area.width(), Qt::AlignLeft, false);
        p.save();
        p.setClipRect(area);
        // White is meant to stand on the coloured fill. Without a total there is none to stand on,
        // so the caption takes the grey of secondary text.
        paintTextBox(p, caption, QPointF(area.left(), area.top() + (area.height() - caption.heightPt) / 2.0),
                     total.value ? ReportColor::White : ReportColor::Secondary);
        p.restore();
    };
}

}  // namespace hlm::app::report
