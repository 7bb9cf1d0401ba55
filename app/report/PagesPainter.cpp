/*
 * Lays out and paints report pages from ready-made page models. Each page function at the end
 * builds one Flow, which keeps the cursor for the next free height, and hands it closures in
 * reading order. Flow runs a closure once with a measuring BlockPainter and once with a drawing
 * one, so a block must report the same height in both passes and have no side effects.
 * BlockPainter turns sections, rows and grids into QPainter calls and returns the height used,
 * which moves the cursor. Grids take their own path, as they may be cut between rows and, for the
 * per-stage table, between columns.
 */
#include "app/report/PagesPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/charts/ChartRenderer.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

using charts::ColorRole;

namespace {

// Added above and below a label/value or criterion row, which is why those rows return their text
// height plus twice this.
constexpr double kRowPadPt = 1.0;
// Taken off the label's share of a row, so an elided label still stops short of its value.
constexpr double kLabelValueGapPt = 6.0;
// Default gap after a block, and the fixed gap after each painted piece of a grid.
constexpr double kBlockSpacingPt = 10.0;
constexpr double kLabelPt = 8.0;
constexpr double kHeadingPt = 8.0;  // the caption-2 style of the headings

// Measures against the painter's own device, because text widths in device units depend on its
// resolution; metrics for another device would not match what drawText produces.
QFontMetricsF metrics(const QFont& font, QPainter& painter) { return QFontMetricsF(font, painter.device()); }

//! The text cut with "…" to `width`, so a long value never runs into its neighbour.
QString fitted(const QString& text, const QFont& font, QPainter& painter, double width) {
    // Callers may end up with no room left for a label, so a negative width is raised to zero
    // before eliding.
    return metrics(font, painter).elidedText(text, Qt::ElideRight, std::max(width, 0.0));
}

// Fills without a pen, so the shape keeps exactly the size of the rectangle and no outline widens
// it.
void fillRounded(QPainter& p, const QRectF& r, double radius, const QColor& color) {
    // Written as a negated comparison so that a NaN width is skipped as well as zero and negative
    // ones. A bar with fraction 0 therefore leaves just its track visible.
    if (!(r.width() > 0.0)) return;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, color);
}

}  // namespace

// Maps a role to fixed RGB values, with no lookup of a screen theme. A role added to the enum
// needs its own case here, as there is no default to fall back on.
QColor pageInk(ColorRole role, double opacity) {
    QColor c;
    switch (role) {
    case ColorRole::Blue: c = QColor(0, 122, 255); break;
    case ColorRole::Orange: c = QColor(230, 126, 0); break;
    case ColorRole::Teal: c = QColor(0, 150, 160); break;
    case ColorRole::Purple: c = QColor(140, 80, 200); break;
    case ColorRole::Pink: c = QColor(220, 60, 120); break;
    case ColorRole::Green: c = QColor(40, 160, 70); break;
    case ColorRole::Yellow: c = QColor(200, 160, 0); break;
    case ColorRole::Red: c = QColor(210, 40, 40); break;
    case ColorRole::Primary: c = QColor(20, 20, 20); break;
    case ColorRole::Secondary: c = QColor(110, 110, 115); break;
    }
    // setAlphaF expects 0 to 1, so an opacity of 1.2 becomes fully opaque and -0.1 fully
    // transparent.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Measuring and drawing both get their fonts from here. Changing the family or weight for one of
// them alone would make the computed widths and heights disagree with the painted text.
QFont pageFont(double pointSize, QFont::Weight weight, bool mono) {
    QFont f(mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pointSize);
    f.setWeight(weight);
    return f;
}

BlockPainter::BlockPainter(QPainter& painter, double left, double width)
    : m_painter(painter), m_left(left), m_width(width) {}

// Copies the drawing flag, so a column made during a measuring pass stays silent; a freshly
// constructed painter would draw by default.
BlockPainter BlockPainter::column(double left, double width) const {
    BlockPainter c(m_painter, left, width);
    c.setDrawing(m_drawing);
    return c;
}

// Without wrapping, the text takes one line and is elided at the block width. With wrapping it is
// never elided, and the height grows with the number of lines.
double BlockPainter::textLine(double top, const QString& text, const QFont& font, ColorRole color, bool wrap) {
    const QFontMetricsF fm = metrics(font, m_painter);
    // The 10000 pt height leaves the wrapped text room to grow downwards; just the resulting
    // height is used, both for the drawing rectangle and the return value.
    const QRectF bounds = wrap ? fm.boundingRect(QRectF(m_left, top, m_width, 10000.0), Qt::TextWordWrap, text)
                               : QRectF(m_left, top, m_width, fm.height());
    if (m_drawing) {
        m_painter.setFont(font);
        m_painter.setPen(pageInk(color));
        if (wrap)
            m_painter.drawText(QRectF(m_left, top, m_width, bounds.height()), Qt::TextWordWrap, text);
        else
            m_painter.drawText(QRectF(m_left, top, m_width, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                               fitted(text, font, m_painter, m_width));
    }
    return bounds.height();
}

double BlockPainter::heading(double top, const QString& text) {
    return textLine(top, text, pageFont(kHeadingPt, QFont::DemiBold), ColorRole::Secondary);
}

double BlockPainter::divider(double top) {
    if (m_drawing) {
        m_painter.setPen(QPen(pageInk(ColorRole::Secondary, 0.35), 0.5));
        m_painter.drawLine(QPointF(m_left, top + 0.5), QPointF(m_left + m_width, top + 0.5));
    }
    return 1.0;
}

double BlockPainter::labelValueRow(double top, double left, double width, const LabelValueRow& row) {
    const QFont labelFont = pageFont(kLabelPt);
    const QFont valueFont = pageFont(kLabelPt, QFont::Normal, true);
    const QFontMetricsF lm = metrics(labelFont, m_painter);
    const QFontMetricsF vm = metrics(valueFont, m_painter);
    // Label and value share the taller of the two font heights, so centring both vertically keeps
    // them level although their fonts differ.
    const double height = std::max(lm.height(), vm.height());
    if (m_drawing) {
        // The value keeps its full width when it can; the label gives way first.
        const double valueWidth = std::min(vm.horizontalAdvance(row.value), width * 0.75);
        // With a width of 200 and a value 60 wide, the label gets 200 - 60 - 6 = 134. A value 180
        // wide is cut to 150, which leaves the label 44. The floor at zero covers very narrow
        // columns.
        const double labelWidth = std::max(width - valueWidth - kLabelValueGapPt, 0.0);
        const QRectF line(left, top + kRowPadPt, width, height);
        m_painter.setFont(labelFont);
        m_painter.setPen(pageInk(ColorRole::Secondary));
        m_painter.drawText(QRectF(line.left(), line.top(), labelWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                           fitted(row.label, labelFont, m_painter, labelWidth));
        m_painter.setFont(valueFont);
        m_painter.setPen(pageInk(ColorRole::Primary));
        m_painter.drawText(QRectF(line.right() - valueWidth, line.top(), valueWidth, height),
                           Qt::AlignRight | Qt::AlignVCenter, fitted(row.value, valueFont, m_painter, valueWidth));
    }
    return height + 2.0 * kRowPadPt;
}

// Stacks an optional title and the rows, with spacingPt between them. It takes left and width as
// arguments instead of using the painter's own, so that several sections can stand side by side on
// one painter.
double BlockPainter::section(double top, double left, double width, const ReportSection& s, double spacingPt) {
    const QFont titleFont = pageFont(kHeadingPt, QFont::DemiBold);
    double y = top;
    // An untitled section starts directly with its first row; no empty line is kept for the title.
    if (!s.title.isEmpty()) {
        const double h = metrics(titleFont, m_painter).height();
        if (m_drawing) {
            m_painter.setFont(titleFont);
            m_painter.setPen(pageInk(ColorRole::Secondary));
            m_painter.drawText(QRectF(left, y, width, h), Qt::AlignLeft | Qt::AlignVCenter,
                               fitted(s.title, titleFont, m_painter, width));
        }
        y += h + spacingPt;
    }
    for (const LabelValueRow& row : s.rows) y += labelValueRow(y, left, width, row) + spacingPt;
    // The loop adds spacing after the last row too, and that is taken off again here. With a title
    // of 10, two rows of 12 and spacing 4, y moves 14 + 16 + 16 = 46 and the result is 42. A
    // section with a title but no rows keeps the spacing below the title.
    return y - top - (s.rows.empty() ? 0.0 : spacingPt);
}

// Each section starts at the same top and the tallest one sets the returned height, so whatever
// follows clears them all.
double BlockPainter::sectionColumns(double top, std::span<const ReportSection> sections, double gapPt) {
    // Guards the division by n below.
    if (sections.empty()) return 0.0;
    const double n = static_cast<double>(sections.size());
    // The gaps come off first and the rest is shared equally. Three sections in 520 pt with a gap
    // of 20 get (520 - 40) / 3 = 160 each and start at offsets 0, 180 and 360.
    const double columnWidth = (m_width - gapPt * (n - 1.0)) / n;
    double height = 0.0;
    for (std::size_t i = 0; i < sections.size(); ++i)
        height = std::max(height, section(top, m_left + static_cast<double>(i) * (columnWidth + gapPt), columnWidth,
                                          sections[i]));
    return height;
}

// Takes the widest entry of each column, header and body alike. The widths come from exactly the
// rows in the spec, so a slice of a table can have narrower columns than the whole table.
std::vector<double> BlockPainter::gridColumnWidths(const GridSpec& spec) const {
    // Measured in semibold even though most cells may be regular: the style of a cell is not
    // consulted here, and a semibold cell must still fit.
    const QFontMetricsF body = metrics(pageFont(spec.fontPt, QFont::DemiBold, true), m_painter);
    const QFontMetricsF head = metrics(pageFont(spec.headerFontPt, QFont::DemiBold, spec.headerMono), m_painter);
    std::size_t columns = static_cast<std::size_t>(spec.header.size());
    // Rows may be longer than the header. Counting the longest one keeps widths[c] valid for every
    // cell in the loops here and in grid().
    for (const QStringList& r : spec.rows) columns = std::max(columns, static_cast<std::size_t>(r.size()));
    std::vector<double> widths(columns, 0.0);
    // A header cell may hold several lines, and just its longest line counts towards the width.
    for (std::size_t c = 0; c < static_cast<std::size_t>(spec.header.size()); ++c)
        for (const QString& line : spec.header[static_cast<qsizetype>(c)].split(QLatin1Char('\n')))
            widths[c] = std::max(widths[c], head.horizontalAdvance(line));
    for (const QStringList& r : spec.rows)
        for (std::size_t c = 0; c < static_cast<std::size_t>(r.size()); ++c)
            widths[c] = std::max(widths[c], body.horizontalAdvance(r[static_cast<qsizetype>(c)]));
    return widths;
}

// Paints the header, a rule and the rows, with columns as wide as their content. Nothing is shrunk
// or elided to the painter's width, so a caller with a wide table has to split it beforehand, as
// splitColumns() does.
double BlockPainter::grid(double top, const GridSpec& spec) {
    const std::vector<double> widths = gridColumnWidths(spec);
    const QFont headFont = pageFont(spec.headerFontPt, QFont::DemiBold, spec.headerMono);
    const QFontMetricsF head = metrics(headFont, m_painter);
    // The header cell with the most line breaks sets the height for the whole header: a cell with
    // one break makes it two lines high, and shorter cells sit on the bottom edge next to the
    // rule.
    qsizetype headerLines = 1;
    for (const QString& h : spec.header) headerLines = std::max(headerLines, h.count(QLatin1Char('\n')) + 1);
    const double headerHeight = spec.header.isEmpty() ? 0.0 : head.height() * static_cast<double>(headerLines);
    const double rowHeight = metrics(pageFont(spec.fontPt, QFont::Normal, true), m_painter).height();
    double tableWidth = 0.0;
    for (double w : widths) tableWidth += w;
    // size() is unsigned, so without the check for empty widths the subtraction would wrap round
    // to a huge number of gaps.
    tableWidth += spec.columnGapPt * static_cast<double>(widths.empty() ? 0 : widths.size() - 1);

    double y = top;
    if (m_drawing && !spec.header.isEmpty()) {
        m_painter.setFont(headFont);
        m_painter.setPen(pageInk(ColorRole::Secondary));
        double x = m_left;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            // Columns beyond the header stay without a caption, but x still moves on past them.
            if (c < static_cast<std::size_t>(spec.header.size()))
                m_painter.drawText(QRectF(x, y, widths[c], headerHeight), Qt::AlignLeft | Qt::AlignBottom,
                                   spec.header[static_cast<qsizetype>(c)]);
            x += widths[c] + spec.columnGapPt;
        }
    }
    // The gaps and the rule are counted even when the header is empty, in step with the drawing
    // below, which paints the rule in that case too.
    y += headerHeight + spec.rowGapPt;
    if (m_drawing) {
        m_painter.setPen(QPen(pageInk(ColorRole::Secondary, 0.35), 0.5));
        // The rule ends with the table, or at the painter's right edge if the table is wider.
        m_painter.drawLine(QPointF(m_left, y + 0.5), QPointF(m_left + std::min(tableWidth, m_width), y + 0.5));
    }
    y += 1.0 + spec.rowGapPt;
    for (std::size_t r = 0; r < spec.rows.size(); ++r) {
        if (m_drawing) {
            double x = m_left;
            for (std::size_t c = 0; c < static_cast<std::size_t>(spec.rows[r].size()); ++c) {
                // The style callback runs just while drawing, never while measuring. Its row index
                // counts from the first row of this spec, which Flow::grid() has to correct for
                // tables that continue on another page.
                const CellStyle style = spec.style ? spec.style(r, c) : CellStyle{};
                m_painter.setFont(pageFont(spec.fontPt, style.semibold ? QFont::DemiBold : QFont::Normal, true));
                m_painter.setPen(pageInk(style.color));
                // The extra 1 pt is slack against rounding, since the column is exactly as wide as
                // its widest text and drawText clips to the rectangle.
                m_painter.drawText(QRectF(x, y, widths[c] + 1.0, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                   spec.rows[r][static_cast<qsizetype>(c)]);
                x += widths[c] + spec.columnGapPt;
            }
        }
        // The gap follows the last row as well, so the returned height ends one rowGapPt below the
        // table.
        y += rowHeight + spec.rowGapPt;
    }
    return y - top;
}

// Lays out a pass mark in a fixed frame, then the label, then the value against the right edge. A
// failed criterion turns both mark and value red, while the label keeps its ink.
double BlockPainter::criterionRow(double top, const CriterionRow& row) {
    constexpr double kMarkFramePt = 12.0;
    const QFont markFont = pageFont(kLabelPt, QFont::Bold);
    const QFont labelFont = pageFont(kLabelPt);
    const QFont valueFont = pageFont(kLabelPt, QFont::Normal, true);
    const double height = std::max(metrics(labelFont, m_painter).height(), metrics(valueFont, m_painter).height());
    if (m_drawing) {
        const double y = top + kRowPadPt;
        m_painter.setFont(markFont);
        m_painter.setPen(pageInk(row.pass ? ColorRole::Green : ColorRole::Red));
        m_painter.drawText(QRectF(m_left, y, kMarkFramePt, height), Qt::AlignCenter,
                           row.pass ? QStringLiteral("✓") : QStringLiteral("✗"));
        // The 4 pt between mark and label is used again for the label's left edge below; the two
        // must change together.
        const double rest = m_width - kMarkFramePt - 4.0;
        // The value may take up to 60 % of the rest. At a width of 316 the rest is 300, so a long
        // value is cut to 180 and the label keeps 300 - 180 - 6 = 114.
        const double valueWidth = std::min(metrics(valueFont, m_painter).horizontalAdvance(row.value), rest * 0.6);
        const double labelWidth = std::max(rest - valueWidth - kLabelValueGapPt, 0.0);
        m_painter.setFont(labelFont);
        m_painter.setPen(pageInk(ColorRole::Primary));
        m_painter.drawText(QRectF(m_left + kMarkFramePt + 4.0, y, labelWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                           fitted(row.label, labelFont, m_painter, labelWidth));
        m_painter.setFont(valueFont);
        m_painter.setPen(pageInk(row.pass ? ColorRole::Primary : ColorRole::Red));
        m_painter.drawText(QRectF(m_left + m_width - valueWidth, y, valueWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                           fitted(row.value, valueFont, m_painter, valueWidth));
    }
    return height + 2.0 * kRowPadPt;
}

// Draws equal columns, each with a label line, a bar and a value line from top to bottom.
double BlockPainter::healthChips(double top, std::span<const HealthChip> chips) {
    if (chips.empty()) return 0.0;
    constexpr double kGapPt = 6.0;
    constexpr double kBarPt = 8.0;
    const QFont font = pageFont(7.0);
    const double line = metrics(font, m_painter).height();
    const double n = static_cast<double>(chips.size());
    // Four chips in 498 pt get (498 - 18) / 4 = 120 each, so each chip starts 126 pt after the one
    // before.
    const double chipWidth = (m_width - kGapPt * (n - 1.0)) / n;
    if (m_drawing)
        for (std::size_t i = 0; i < chips.size(); ++i) {
            const double x = m_left + static_cast<double>(i) * (chipWidth + kGapPt);
            m_painter.setFont(font);
            m_painter.setPen(pageInk(ColorRole::Secondary));
            m_painter.drawText(QRectF(x, top, chipWidth, line), Qt::AlignCenter, chips[i].label);
            const QRectF track(x, top + line + 2.0, chipWidth, kBarPt);
            fillRounded(m_painter, track, 2.0, QColor(128, 128, 128, 38));
            // The fraction scales the track width directly, without a clamp here, so it has to
            // arrive within 0 to 1 for the fill to stay on its track.
            fillRounded(m_painter, QRectF(track.topLeft(), QSizeF(chipWidth * chips[i].fillFraction, kBarPt)), 2.0,
                        pageInk(chips[i].color));
            m_painter.setPen(pageInk(ColorRole::Primary));
            m_painter.drawText(QRectF(x, track.bottom() + 2.0, chipWidth, line), Qt::AlignCenter, chips[i].totalText);
        }
    // Two text lines, the 8 pt bar and the 2 pt gaps above and below it. This must follow the
    // offsets used in the drawing code.
    return 2.0 * line + kBarPt + 4.0;
}

// Converts each bar to a chip so both share one layout; the score text takes the place of the
// chip's total.
double BlockPainter::subScoreBars(double top, std::span<const SubScoreBar> bars) {
    std::vector<HealthChip> chips;
    for (const SubScoreBar& b : bars) chips.push_back({b.label, b.fillFraction, b.color, b.scoreText});
    return healthChips(top, chips);
}

double BlockPainter::healthBar(double top, const model::HealthScore& health) {
    constexpr double kLabelWidthPt = 36.0;
    constexpr double kBarPt = 14.0;
    const double total = health.total();
    // The length is passed explicitly, so the conversion does not depend on a terminating zero.
    const QString grade = QString::fromUtf8(health.grade().data(), static_cast<qsizetype>(health.grade().size()));
    if (m_drawing) {
        const QFont labelFont = pageFont(kHeadingPt);
        m_painter.setFont(labelFont);
        m_painter.setPen(pageInk(ColorRole::Secondary));
        m_painter.drawText(QRectF(m_left, top, kLabelWidthPt, kBarPt + 6.0), Qt::AlignCenter | Qt::TextWordWrap,
                           ui::localizedText(l10n::L10n::healthScore));
        // The track starts after the 36 pt label frame and an 8 pt gap, and takes the rest of the
        // width. Its 3 pt offset centres the 14 pt bar in the block height of 20.
        const QRectF track(m_left + kLabelWidthPt + 8.0, top + 3.0, m_width - kLabelWidthPt - 8.0, kBarPt);
        fillRounded(m_painter, track, 3.0, QColor(128, 128, 128, 51));
        // The score is scaled against 120, the same maximum the text on the bar shows.
        fillRounded(m_painter, QRectF(track.topLeft(), QSizeF(track.width() * barFraction(total, 120.0), kBarPt)), 3.0,
                    pageInk(stageHealthColor(total)));
        m_painter.setFont(pageFont(9.0, QFont::DemiBold));
        m_painter.setPen(Qt::white);
        // The white text is painted last because it lies over both track and fill.
        m_painter.drawText(track.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           ui::sprintf("  %.0f/120 — ", total) + grade);
    }
    return kBarPt + 6.0;
}

// Places cells side by side, each with a title and two label/value rows. The height is computed
// outside the drawing branch, because labelValueRow() is needed in a measuring pass for its
// result.
double BlockPainter::interstageCells(double top, std::span<const InterstageCell> cells) {
    if (cells.empty()) return 0.0;
    constexpr double kGapPt = 16.0;
    const double n = static_cast<double>(cells.size());
    const double cellWidth = (m_width - kGapPt * (n - 1.0)) / n;
    const QFont titleFont = pageFont(7.0, QFont::DemiBold);
    const double titleHeight = metrics(titleFont, m_painter).height();
    double height = 0.0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double x = m_left + static_cast<double>(i) * (cellWidth + kGapPt);
        if (m_drawing) {
            m_painter.setFont(titleFont);
            m_painter.setPen(pageInk(ColorRole::Primary));
            m_painter.drawText(QRectF(x, top, cellWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, cells[i].title);
        }
        double y = top + titleHeight + 2.0;
        y += labelValueRow(y, x, cellWidth, cells[i].pressure) + 2.0;
        y += labelValueRow(y, x, cellWidth, cells[i].temperature);
        height = std::max(height, y - top);
    }
    return height;
}

// Puts the heading on top and the lines next to each other from left to right, each as wide as its
// own text. There is no wrapping to a second row.
double BlockPainter::frenkelBlock(double top, const FrenkelBlock& block) {
    constexpr double kGapPt = 20.0;
    const QFont endFont = pageFont(7.0);
    const QFont lineFont = pageFont(8.0, QFont::Normal, true);
    const double endHeight = metrics(endFont, m_painter).height();
    const double lineHeight = metrics(lineFont, m_painter).height();
    double y = top + heading(top, block.heading) + 4.0;
    double x = m_left;
    for (const FrenkelLine& line : block.lines) {
        const double width = metrics(lineFont, m_painter).horizontalAdvance(line.text);
        double lineTop = y;
        // A line with an end caption carries it above the text and moves down by the caption
        // height plus 1; a line without one stays at the upper position.
        if (!line.end.isEmpty()) {
            if (m_drawing) {
                m_painter.setFont(endFont);
                m_painter.setPen(pageInk(ColorRole::Secondary));
                m_painter.drawText(QRectF(x, y, width, endHeight), Qt::AlignLeft | Qt::AlignVCenter, line.end);
            }
            lineTop += endHeight + 1.0;
        }
        if (m_drawing) {
            m_painter.setFont(lineFont);
            m_painter.setPen(pageInk(line.pass ? ColorRole::Primary : ColorRole::Red));
            // The rectangle stops at the block's right edge, so the last text is clipped there
            // instead of running into the margin.
            m_painter.drawText(QRectF(x, lineTop, std::min(width + 1.0, m_left + m_width - x), lineHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, line.text);
        }
        x += width + kGapPt;
    }
    // One caption is enough to make the block taller, so the returned height covers the lowest
    // text whichever line has it.
    const bool withEnds = std::any_of(block.lines.begin(), block.lines.end(),
                                      [](const FrenkelLine& l) { return !l.end.isEmpty(); });
    return y - top + lineHeight + (withEnds ? endHeight + 1.0 : 0.0);
}

// The height comes from the request alone, so measuring does not need to build the chart.
double BlockPainter::chart(double top, double left, double width, const charts::ChartRequest& request) {
    const double height = request.heightPt;
    if (m_drawing) charts::paintChart(charts::buildChart(request), m_painter, QRectF(left, top, width, height));
    return height;
}

namespace {

//! Places blocks one under the other and opens a new page where one does not fit.
class Flow {
public:
    // Starts at the top of the surface's current page, which must therefore be open already. The
    // surface is held by reference and has to outlive the Flow.
    explicit Flow(PageSurface& surface) : m_surface(surface), m_area(surface.contentArea()), m_y(m_area.top()) {}

    // Made anew on each call from the surface's painter and the current area, so it must be
    // fetched after a page change, not before.
    BlockPainter painter() { return BlockPainter(m_surface.painter(), m_area.left(), m_area.width()); }
    double width() const { return m_area.width(); }

    //! Measures, moves to a new page when the block does not fit (and the page
    //! already holds something), then paints.
    void block(const std::function<double(BlockPainter&, double)>& paint, double spacingAfter = kBlockSpacingPt) {
        BlockPainter measure = painter();
        measure.setDrawing(false);
        const double height = paint(measure, m_y);
        // The second condition stops a block taller than a full page from asking for new pages
        // without end. At the top of a page it is painted anyway and runs over the bottom.
        if (m_y + height > m_area.bottom() && m_y > m_area.top()) newPage();
        // Created after the possible page change, so it uses the new page's area.
        BlockPainter draw = painter();
        m_y += paint(draw, m_y) + spacingAfter;
    }

    //! A grid whose rows continue on following pages under a repeated header.
    void grid(GridSpec spec) {
        BlockPainter measure = painter();
        measure.setDrawing(false);
        // The full row list is kept aside, because spec.rows is refilled with one slice per page.
        std::vector<QStringList> rows = std::move(spec.rows);
        const auto fullStyle = spec.style;
        std::size_t first = 0;
        do {
            spec.rows.clear();
            std::size_t count = 0;
            // Tries the slice with one more row each time until it passes the bottom edge. Trying
            // real slices matters, since the header, rule and gaps count towards the height too.
            while (first + count < rows.size()) {
                spec.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                 rows.begin() + static_cast<std::ptrdiff_t>(first + count + 1));
                if (m_y + measure.grid(m_y, spec) > m_area.bottom()) break;
                ++count;
            }
            // Not even one row fits below the earlier content, so the table starts on a fresh page
            // and no header is left alone at the bottom. The continue goes to the loop condition,
            // which holds as rows are left.
            if (count == 0 && first < rows.size() && m_y > m_area.top()) {
                newPage();
                continue;
            }
            // At the top of a page one row is taken even if it does not fit, otherwise the loop
            // would never advance. A table without rows keeps count 0 and paints just its header
            // and rule.
            count = std::max<std::size_t>(count, first < rows.size() ? 1 : 0);
            spec.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                             rows.begin() + static_cast<std::ptrdiff_t>(first + count));
            const std::size_t offset = first;
            // Shifts the slice's row numbers back to those of the full table. If the first page
            // took 30 rows, row 0 of the next slice asks for the style of row 30. The captured
            // offset lives for this pass alone, which is enough because the draw call below uses
            // the callback within it.
            spec.style = fullStyle ? std::function<CellStyle(std::size_t, std::size_t)>(
                                         [&](std::size_t r, std::size_t c) { return fullStyle(r + offset, c); })
                                   : nullptr;
            BlockPainter draw = painter();
            m_y += draw.grid(m_y, spec) + kBlockSpacingPt;
            first += count;
            if (first < rows.size()) newPage();
        } while (first < rows.size());
    }

private:
    void newPage() {
        m_surface.continueOnNextPage();
        // The area is read again after the change, as the surface may hand out a different one for
        // the new page.
        m_area = m_surface.contentArea();
        m_y = m_area.top();
    }

    PageSurface& m_surface;
    QRectF m_area;
    double m_y;
};

// Puts the label into column 0, which splitColumns() repeats and the style callbacks of these
// tables rely on.
QStringList cellsWithLabel(const GridRow& row) { return QStringList{row.label} + row.values; }

//! The per-stage grid split into column groups that fit the width; the label
//! column repeats in every group.
std::vector<GridSpec> splitColumns(const GridSpec& whole, const std::vector<double>& widths, double width) {
    std::vector<GridSpec> parts;
    std::size_t column = 1;
    // The check for empty parts gives a table with just a label column, or with none, one group of
    // its own.
    while (column < widths.size() || parts.empty()) {
        double used = widths.empty() ? 0.0 : widths[0];
        std::size_t end = column;
        // The first column of a group is taken without a width check, so a column wider than the
        // page still moves the loop forward.
        while (end < widths.size() && (end == column || used + whole.columnGapPt + widths[end] <= width)) {
            used += whole.columnGapPt + widths[end];
            ++end;
        }
        // The style is copied unchanged and then sees the group's own column numbers. It may tell
        // column 0 from the others, but must not depend on any other position in the whole table.
        GridSpec part = whole;
        // value() yields an empty string past the end, so short rows and headers are padded and
        // every group keeps its columns aligned.
        const auto take = [&](const QStringList& cells) {
            QStringList out{cells.value(0)};
            for (std::size_t c = column; c < end; ++c) out << cells.value(static_cast<qsizetype>(c));
            return out;
        };
        part.header = take(whole.header);
        for (QStringList& r : part.rows) r = take(r);
        parts.push_back(std::move(part));
        // No value column was taken, so there is nothing to move on to and the loop would
        // otherwise risk repeating itself.
        if (end == column) break;
        column = end;
    }
    return parts;
}

}  // namespace

void paintParametersPage(PageSurface& surface, const ParametersPage& page) {
    Flow flow(surface);
    flow.block([&](BlockPainter& b, double y) {
        return b.textLine(y, page.subtitle, pageFont(9.0), ColorRole::Secondary);
    });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.sectionColumns(y, page.firstGroup); });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    // A single stage is shown as plain sections; any other layout becomes a table with the heading
    // close above it.
    if (page.layout == ParametersLayout::SingleStage) {
        flow.block([&](BlockPainter& b, double y) { return b.sectionColumns(y, page.secondGroup); });
    } else {
        flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.perStageHeading); }, 4.0);
        GridSpec whole{.header = page.perStageHeader, .fontPt = 7.0, .headerFontPt = 7.0, .headerMono = false,
                       .columnGapPt = 8.0, .rowGapPt = 1.5};
        for (const GridRow& r : page.perStageRows) whole.rows.push_back(cellsWithLabel(r));
        whole.style = [](std::size_t, std::size_t c) {
            return CellStyle{c == 0 ? ColorRole::Secondary : ColorRole::Primary, false};
        };
        // Used just for widths, which draws nothing, so the drawing flag can stay on. The widths
        // come from all rows, so no later page slice needs more room than planned here.
        BlockPainter measure = flow.painter();
        for (GridSpec& part : splitColumns(whole, measure.gridColumnWidths(whole), flow.width())) flow.grid(std::move(part));
    }
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.gasHeading); }, 4.0);
    flow.grid({.header = page.gasHeader, .rows = page.gasRows});
}

void paintGasAssessmentPage(PageSurface& surface, const GasAssessmentPage& page) {
    Flow flow(surface);
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.gasPropertiesHeading); });
    const std::array<ReportSection, 2> states{page.suction, page.discharge};
    flow.block([&](BlockPainter& b, double y) { return b.sectionColumns(y, states, 30.0); });
    // Adds 4 pt of space above the heading by starting lower and counting the same 4 pt in the
    // returned height.
    flow.block([&](BlockPainter& b, double y) { return 4.0 + b.heading(y + 4.0, page.mixtureHeading); }, 4.0);
    flow.grid({.header = page.mixtureHeader, .rows = page.mixtureRows});
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.criteriaHeading); });
    // Each criterion is a block of its own, so a page break can fall between two rows but not
    // inside one.
    for (const CriterionRow& row : page.criteria)
        flow.block([&](BlockPainter& b, double y) { return b.criterionRow(y, row); }, 4.0);
}

void paintOptimizerPage(PageSurface& surface, const OptimizerPage& page) {
    Flow flow(surface);
    if (page.hasSections) {
        // Both value columns and the chart form one block, so they move to a new page together.
        flow.block([&](BlockPainter& b, double y) {
            // Two value columns share what the fixed-width chart leaves.
            constexpr double kChartWidthPt = 185.0;
            constexpr double kGapPt = 12.0;
            // At a width of 500 this gives (500 - 185 - 24) / 2 = 145.5. The second column then
            // starts at 157.5 and the chart at 315, which ends exactly at 500.
            const double valueWidth = (b.width() - kChartWidthPt - 2.0 * kGapPt) / 2.0;
            const double secondLeft = b.left() + valueWidth + kGapPt;
            const double first = b.section(y, b.left(), valueWidth, page.designPoint, 2.0);
            // The running height of the second column, including 4 pt between its two sections;
            // the next section starts at y + second.
            double second = b.section(y, secondLeft, valueWidth, page.healthAndScores[0], 2.0) + 4.0;
            second += b.section(y + second, secondLeft, valueWidth, page.healthAndScores[1], 2.0);
            // The chart gets its own column painter because heading() uses the painter's left and
            // width rather than arguments.
            BlockPainter chartColumn = b.column(secondLeft + valueWidth + kGapPt, kChartWidthPt);
            const double heading = chartColumn.heading(y, QStringLiteral("LOSS vs LIFT")) + 4.0;
            const double chart = chartColumn.chart(y + heading, chartColumn.left(), kChartWidthPt, page.chart);
            return std::max({first, second, heading + chart});
        });
    }
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.tableHeading); }, 4.0);
    GridSpec table{.header = page.tableHeader, .fontPt = 6.5, .headerFontPt = 6.5, .columnGapPt = 6.0, .rowGapPt = 1.0};
    for (const CandidateTableRow& r : page.tableRows) {
        // Appends two columns to a copy of the model's cells: the Frenkel text, then the
        // feasibility mark with a star for Pareto-optimal rows.
        QStringList cells = r.cells;
        cells << r.frenkelText
              << (r.isFeasible ? QStringLiteral("✓") : QStringLiteral("✗")) +
                     (r.isParetoOptimal ? QStringLiteral(" ★") : QString());
        table.rows.push_back(std::move(cells));
    }
    // The column numbers count on seven model cells, which puts the Frenkel text at 7 and the mark
    // at 8. The optimum row is semibold throughout, while its last two columns keep their own
    // colours. The row index fits tableRows because Flow::grid() passes full-table numbers.
    table.style = [&](std::size_t row, std::size_t c) {
        const CandidateTableRow& r = page.tableRows[row];
        if (c < 7) return CellStyle{r.isOptimum ? ColorRole::Green : ColorRole::Primary, r.isOptimum};
        if (c == 7) return CellStyle{r.frenkelColor, r.isOptimum};
        return CellStyle{r.isFeasible ? ColorRole::Green : ColorRole::Red, r.isOptimum};
    };
    flow.grid(std::move(table));
    if (!page.footnote.isEmpty())
        flow.block([&](BlockPainter& b, double y) {
            // Wrapped, since this text may need several lines; the measuring pass finds out how
            // many before a page is chosen.
            return b.textLine(y, page.footnote, pageFont(6.0), ColorRole::Secondary, true);
        });
}

void paintMultiStageSummaryPage(PageSurface& surface, const MultiStageSummaryPage& page) {
    Flow flow(surface);
    flow.block([&](BlockPainter& b, double y) { return b.textLine(y, page.subtitle, pageFont(9.0), ColorRole::Secondary); });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.sectionColumns(y, page.blocks); });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.stageTableHeading); }, 4.0);
    GridSpec table{.header = page.stageTableHeader, .fontPt = 7.5, .headerFontPt = 7.0, .headerMono = false,
                   .columnGapPt = 6.0};
    // The grade goes behind the model's cells. The style below looks for it in column 10, so each
    // row has to bring ten cells.
    for (const StageTableRow& r : page.stageRows) table.rows.push_back(r.cells + QStringList{r.grade});
    table.style = [&](std::size_t row, std::size_t c) {
        return CellStyle{c == 10 ? page.stageRows[row].gradeColor : ColorRole::Primary, false};
    };
    flow.grid(std::move(table));
    if (!page.frenkelAdvisory.isEmpty())
        flow.block([&](BlockPainter& b, double y) {
            return b.textLine(y, page.frenkelAdvisory, pageFont(6.5), ColorRole::Orange, true);
        });
    // The heading decides for the whole part: if it is empty, the divider and the cells are left
    // out too.
    if (!page.interstageHeading.isEmpty()) {
        flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
        flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.interstageHeading); }, 4.0);
        flow.block([&](BlockPainter& b, double y) { return b.interstageCells(y, page.interstage); });
    }
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.healthHeading); }, 4.0);
    flow.block([&](BlockPainter& b, double y) { return b.healthChips(y, page.chips); });
}

void paintStageDetailPage(PageSurface& surface, const StageDetailPage& page) {
    Flow flow(surface);
    flow.block([&](BlockPainter& b, double y) { return b.sectionColumns(y, page.dataColumns, 16.0); });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.performanceHeading); }, 4.0);
    GridSpec grid{.header = page.performanceHeader, .fontPt = 7.5, .headerFontPt = 7.0, .headerMono = false,
                  .columnGapPt = 8.0};
    for (const GridRow& r : page.performanceRows) grid.rows.push_back(cellsWithLabel(r));
    // The label column and column 5 share the muted ink. Adding a column before the fifth value
    // means moving this index.
    grid.style = [](std::size_t, std::size_t c) {
        return CellStyle{c == 0 || c == 5 ? ColorRole::Secondary : ColorRole::Primary, false};
    };
    flow.grid(std::move(grid));
    flow.block([&](BlockPainter& b, double y) {
        return b.textLine(y, page.summaryLine, pageFont(8.0, QFont::Normal, true), ColorRole::Secondary);
    });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.dynamicsHeading); }, 4.0);
    flow.block([&](BlockPainter& b, double y) {
        // The sections get empty titles, so section() puts the rows straight under the heading
        // above.
        const std::array<ReportSection, 2> dyn{ReportSection{{}, page.dynamics[0]}, ReportSection{{}, page.dynamics[1]}};
        return b.sectionColumns(y, dyn, 20.0);
    });
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) { return b.heading(y, page.healthHeading); }, 4.0);
    flow.block([&](BlockPainter& b, double y) { return b.healthBar(y, page.health); });
    flow.block([&](BlockPainter& b, double y) { return b.subScoreBars(y, page.subScoreBars); });
    // Goes over pointers so the optional blocks are not copied. Each present block brings its own
    // divider, so an absent one leaves neither a line nor a gap.
    for (const std::optional<FrenkelBlock>* block : {&page.frenkelM, &page.liftDurability, &page.frenkelPhi})
        if (block->has_value()) {
            flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
            flow.block([&](BlockPainter& b, double y) { return b.frenkelBlock(y, **block); });
        }
    flow.block([&](BlockPainter& b, double y) { return b.divider(y); });
    flow.block([&](BlockPainter& b, double y) {
        return b.heading(y, page.liftChartHeading);
    }, 4.0);
    flow.block([&](BlockPainter& b, double y) { return b.chart(y, b.left(), b.width(), page.liftChart); });
}

}  // namespace hlm::app::report
