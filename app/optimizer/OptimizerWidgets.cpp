/*
 * Paints and lays out the small widgets of the Optimizer page from finished model values. Panels
 * and bars resolve their colours at each paint, while label texts and colours are set once in the
 * constructors. For the candidate table, the model supplies each cell as lines of coloured
 * segments, SegmentDelegate measures and draws them, and the table turns the resulting column
 * widths into its own minimum width. Sideways scrolling is left to the holder made by pinnedLift,
 * and wheel turns the table cannot use are passed on to its parent.
 */
#include "app/optimizer/OptimizerWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "app/charts/ChartRenderer.h"
#include "app/optimizer/OptimizerCandidateTableModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PinnedColumn.h"
#include "app/ui/PlainText.h"
#include "app/ui/SidewaysScroll.h"
#include "app/ui/UiScale.h"

namespace hlm::app::optview {

namespace {

// Point sizes before scaling; fontOf picks the smaller one for segments marked small.
constexpr double kCellFontPt = 11.0;
constexpr double kSmallCellFontPt = 9.5;
//! Row and header heights of the tables [px]; a group table of n rows is 36 n + 30 high.
constexpr int kRowHeight = 36;
// A lower limit only: CandidateTable makes the header taller when two lines of its font need more.
constexpr int kHeaderHeight = 28;

//! Draws the coloured segments of a cell, line by line.
class SegmentDelegate : public QStyledItemDelegate {
public:
    SegmentDelegate(double scale, QObject* parent) : QStyledItemDelegate(parent), m_scale(scale) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell's background from the style; the text is drawn below, segment by segment.
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        // Cleared after initStyleOption, which fills the text from the model; otherwise the style
        // would draw it underneath the segments.
        base.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);
        const auto lines = index.data(OptimizerCandidateTableModel::CellLinesRole).value<CellLines>();
        if (lines.empty()) return;
        // Only the right-align bit is tested, so a value that also carries a vertical flag still
        // counts. A cell without alignment data is drawn from the left.
        const bool trailing =
            (index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight) == Qt::AlignRight;
        // The view paints other cells with the same painter, so the font and pen set below are put
        // back at the end.
        painter->save();
        const QRect area = option.rect.adjusted(4, 1, -4, -1);
        // A line is as high as its tallest segment, and the block of lines is centred in the cell.
        // A 36 px row leaves an area of 34 px; lines of 14 and 12 px total 26, so the text starts
        // 4 px below the top of the area.
        std::vector<int> heights;
        int total = 0;
        for (const auto& line : lines) {
            int h = 0;
            for (const CellSegment& s : line) h = std::max(h, QFontMetrics(fontOf(s)).height());
            heights.push_back(h);
            total += h;
        }
        int y = area.top() + (area.height() - total) / 2;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The width is needed before drawing, to find where a right-aligned line starts. It
            // includes the 2 px gap after the last segment, so such a line stops 2 px short of the
            // area's edge.
            int width = 0;
            for (const CellSegment& s : lines[i]) width += QFontMetrics(fontOf(s)).horizontalAdvance(s.text) + 2;
            int x = trailing ? area.right() - width : area.left();
            for (const CellSegment& s : lines[i]) {
                const QFont f = fontOf(s);
                painter->setFont(f);
                painter->setPen(charts::resolveColor(s.color));
                const QFontMetrics fm(f);
                // drawText expects the baseline, so each segment is centred in its line by its own
                // font. In a 14 px line, an ascent of 9 and a descent of 3 give (14 + 9 - 3) / 2 =
                // 10, which leaves 1 px above and 1 px below.
                painter->drawText(QPoint(x, y + (heights[i] + fm.ascent() - fm.descent()) / 2), s.text);
                x += fm.horizontalAdvance(s.text) + 2;
            }
            y += heights[i];
        }
        painter->restore();
    }

    // Must measure with the same fonts and gaps as paint, because the columns resize to this hint
    // and text would otherwise be cut. The width is that of the widest line plus 10 px, of which
    // paint uses 8 as side margins. The base class can only raise the height; its width is
    // ignored.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto lines = index.data(OptimizerCandidateTableModel::CellLinesRole).value<CellLines>();
        int w = 0;
        int h = 0;
        for (const auto& line : lines) {
            int lw = 0;
            int lh = 0;
            for (const CellSegment& s : line) {
                lw += QFontMetrics(fontOf(s)).horizontalAdvance(s.text) + 2;
                lh = std::max(lh, QFontMetrics(fontOf(s)).height());
            }
            w = std::max(w, lw);
            h += lh;
        }
        return QSize(w + 10, std::max(h + 2, QStyledItemDelegate::sizeHint(option, index).height()));
    }

private:
    QFont fontOf(const CellSegment& s) const {
        return ui::scaledFont(s.small ? kSmallCellFontPt : kCellFontPt, m_scale, s.bold ? QFont::Bold : QFont::Normal,
                              ui::FontDesign::Monospaced);
    }
    double m_scale;
};

}  // namespace

TintedPanel::TintedPanel(ColorRole color, double fillOpacity, double radius, QWidget* parent)
    : QFrame(parent), m_color(color), m_fillOpacity(fillOpacity), m_radius(radius) {}

// Goes through the tinting constructor and then drops the colour. An empty m_color makes
// paintEvent use the card background, so the role and opacity passed here have no effect, and an
// outline set later is not drawn.
TintedPanel* TintedPanel::material(double radius, QWidget* parent) {
    auto* panel = new TintedPanel(ColorRole::Secondary, 0.0, radius, parent);
    panel->m_color.reset();
    return panel;
}

void TintedPanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the centre of the 1 px outline in the middle of the edge pixels,
    // so it stays sharp and inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    p.fillPath(path, m_color ? charts::resolveColor(*m_color, m_fillOpacity) : ui::colors::cardBackground());
    if (m_color && m_outlineOpacity > 0.0) {
        p.setPen(QPen(charts::resolveColor(*m_color, m_outlineOpacity), 1.0));
        p.drawPath(path);
    }
    QFrame::paintEvent(event);
}

OptChip::OptChip(const OptChipModel& chip, double scale, QWidget* parent) : TintedPanel(chip.color, 0.1, 6, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(1);
    auto* label = new ui::PlainLabel(chip.label, this);
    label->setFont(ui::scaledFont(10, scale));
    ui::setTextColor(label, ui::colors::secondaryText());
    label->setAlignment(Qt::AlignHCenter);
    // With no label text the row is hidden, and the layout gives its space to the value.
    label->setVisible(!chip.label.isEmpty());
    auto* value = new ui::PlainLabel(chip.value, this);
    value->setFont(ui::scaledFont(11, scale, QFont::Bold, ui::FontDesign::Monospaced));
    ui::setTextColor(value, charts::resolveColor(chip.color));
    value->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    column->addWidget(value);
    if (!chip.help.isEmpty()) setToolTip(chip.help);
}

SubScoreBar::SubScoreBar(const SubScoreModel& score, double scale, QWidget* parent)
    : QWidget(parent), m_score(score) {
    auto* column = new QVBoxLayout(this);
    // The bottom margin reserves room for the bar that paintEvent draws there: 6 px of bar and 2
    // px of gap below the texts.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    auto* label = new ui::PlainLabel(score.label, this);
    label->setFont(ui::scaledFont(9, scale));
    ui::setTextColor(label, ui::colors::secondaryText());
    auto* percent = new ui::PlainLabel(score.percent, this);
    percent->setFont(ui::scaledFont(9, scale, QFont::Normal, ui::FontDesign::Monospaced));
    ui::setTextColor(percent, charts::resolveColor(score.color));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(percent);
    column->addLayout(row);
    setMinimumWidth(70);
}

void SubScoreBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, height() - 6, width(), 6);
    QPainterPath t;
    t.addRoundedRect(track, 3, 3);
    p.fillPath(t, charts::resolveColor(ColorRole::Secondary, 0.15));
    // A negative fill counts as zero and leaves the bare track. A fill of 0.25 on a 120 px track
    // draws 30 px.
    const double fill = std::max(m_score.fill, 0.0) * track.width();
    if (fill > 0.0) {
        QPainterPath f;
        f.addRoundedRect(QRectF(track.left(), track.top(), fill, track.height()), 3, 3);
        p.fillPath(f, charts::resolveColor(m_score.color));
    }
}

BadgedChart::BadgedChart(const charts::ChartDescription& chart, const std::optional<QString>& badge,
                         ColorRole badgeColor, double scale, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_chart = new charts::ChartView(chart, this);
    column->addWidget(m_chart);
    // The badge is not added to the layout, so it can float over the chart; placeBadge sizes and
    // positions it by hand. Without a badge the pointer stays null and placeBadge returns at once.
    if (badge) {
        m_badge = new ui::PlainLabel(*badge, this);
        m_badge->setFont(ui::scaledFont(9, scale, QFont::Bold));
        m_badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 5px; "
                                              "padding: 3px 6px; }")
                                   .arg(ui::colors::css(charts::resolveColor(badgeColor, 0.85))));
        m_badge->adjustSize();
        m_badge->raise();
        // The plot area can move without this widget being resized, so the badge follows this
        // signal as well as resizeEvent.
        connect(m_chart, &charts::ChartView::plotRectChanged, this, &BadgedChart::placeBadge);
    }
}

void BadgedChart::placeBadge() {
    if (!m_badge) return;
    m_badge->adjustSize();
    // The chart reports the plot and its markers in its own coordinates, while the badge is moved
    // in this widget's, so both are shifted by the chart's position.
    const QRectF plot = m_chart->plotRect().translated(m_chart->pos());
    std::vector<QRectF> points = m_chart->markerRects();
    for (QRectF& point : points) point.translate(m_chart->pos());
    m_badge->move(badgeTopLeft(plot, m_badge->size(), kBadgeInsetPx, points).toPoint());
}

void BadgedChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBadge();
}

CandidateTable::CandidateTable(std::vector<model::OptimizationCandidate> candidates,
                               const std::optional<model::OptimizationCandidate>& best,
                               const model::CompressorParams& stage, int heightPt, double scale, QWidget* parent)
    : QTableView(parent) {
    m_model = new OptimizerCandidateTableModel(this);
    m_model->setCandidates(std::move(candidates), best, stage);
    setModel(m_model);
    // A view does not take ownership of its delegate, so the table is made its parent.
    setItemDelegate(new SegmentDelegate(scale, this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setSortingEnabled(false);
    verticalHeader()->setVisible(false);
    // Columns as wide as their texts (headers included); "Type" and "Est. life" fixed.
    QHeaderView* header = horizontalHeader();
    header->setFont(ui::scaledFont(9, scale));
    header->setMinimumSectionSize(28);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the general mode above, which sets all columns and would overwrite this one.
    header->setSectionResizeMode(OptimizerCandidateTableModel::Type, QHeaderView::Fixed);
    header->resizeSection(OptimizerCandidateTableModel::Type, ui::scaled(44, scale));
    header->setStretchLastSection(false);
    // Headings take two lines (OptimizerCandidateTableModel::headerData); the rows keep their room below.
    const int headerHeight = std::max(kHeaderHeight, 2 * QFontMetrics(header->font()).height() + 6);
    header->setFixedHeight(headerHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setWordWrap(false);
    // heightPt is reckoned with a header of kHeaderHeight, so any extra header height is added and
    // the rows lose nothing. With a font 15 px high the header needs 2 * 15 + 6 = 36 px, and the
    // table becomes 8 px taller than heightPt.
    setFixedHeight(heightPt + headerHeight - kHeaderHeight);
    // The minimum width already covers all columns, so sideways scrolling belongs to the holder
    // outside.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Columns that follow their contents can change width later; the direct call below covers the
    // widths they have now.
    connect(header, &QHeaderView::sectionResized, this, &CandidateTable::fitWidthToColumns);
    fitWidthToColumns();
}

// Adds the frame on both sides and the vertical scroll bar's width, whether or not the bar is
// showing. Columns of 600 px, a 1 px frame and a 14 px bar give 616.
void CandidateTable::fitWidthToColumns() {
    // Every column whole ("Est. life" and the health column were cut in Russian two zoom steps up).
    setMinimumWidth(horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
}

// The table takes a turn that is at least as much vertical as sideways, and only while its bar can
// still move that way. An ignored event travels on to the parent widget.
void CandidateTable::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.y()) >= std::abs(delta.x()) && ui::wheelMovesBar(*verticalScrollBar(), delta.y())) {
        QTableView::wheelEvent(event);
        return;
    }
    event->ignore();
}

// The pinned width is worked out by a function, not stored, so it can follow a resized column. It
// adds only the frame to the Lift column's width, which is right as long as Lift is the first
// column. The function keeps the table's pointer, so the table must outlive its use.
QWidget* pinnedLift(CandidateTable* table, QWidget* parent) {
    auto* holder = new ui::SidewaysScroll(table, parent);
    new ui::PinnedColumn(holder, [table] {
        return table->frameWidth() + table->columnWidth(OptimizerCandidateTableModel::Lift);
    });
    return holder;
}

}  // namespace hlm::app::optview
