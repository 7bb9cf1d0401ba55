#include "app/analysis/performance/PerformanceTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/charts/ChartRenderer.h"
#include "app/editors/CutFieldCover.h"
#include "app/ui/Fonts.h"
#include "app/ui/PinnedColumn.h"
#include "app/ui/PlainText.h"
#include "app/ui/TableEdgesInSight.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

using charts::ColorRole;
using charts::resolveColor;

namespace {

constexpr double kHorizontalPaddingPt = 8.0;
constexpr double kCellVerticalPaddingPt = 4.0;
constexpr double kHeaderVerticalPaddingPt = 5.0;
constexpr double kSubheaderVerticalPaddingPt = 3.0;
constexpr double kSideDotPt = 6.0;  // not scaled
constexpr double kCornerRadius = 6.0;
constexpr double kBorderWidth = 0.5;

QColor dividerColor() { return resolveColor(ColorRole::Secondary, 0.25); }

QFont cellFont(PerformanceColumn column, double scale) {
    switch (column) {
        case PerformanceColumn::Parameter: return ui::scaledFont(kCellFontPt, scale);
        case PerformanceColumn::Units:
            return ui::scaledFont(kUnitFontPt, scale, QFont::Normal, ui::FontDesign::Monospaced);
        default: return ui::scaledFont(kCellFontPt, scale, QFont::Normal, ui::FontDesign::Monospaced);
    }
}

//! A cell's text as it is laid out: a number keeps its unit and thousands groups on its
//! line ("366 519", "24.44 m/s"), a mark the word before it ("7.0 lim ✓", "366 519 ✓");
//! lines break at the other blanks only.
QString shownCellText(const QString& text) {
    static const QRegularExpression beforeMark(QStringLiteral(" (?=[✓⚠❗])"));
    return ui::withUnitsKeptWhole(text).replace(beforeMark, QStringLiteral("\u00a0"));
}

bool isValueColumn(PerformanceColumn column) {
    return column != PerformanceColumn::Parameter && column != PerformanceColumn::Units;
}

//! The two header lines and the divider under them, drawn over the column edges.
class PerformanceTableHeader : public QWidget {
public:
    //! `inSight`: the part of the table's width shown beside the pinned strip and the covers.
    PerformanceTableHeader(double scale, std::function<PixelSpan()> inSight, QWidget* parent)
        : QWidget(parent), m_scale(scale), m_edges(performanceColumnEdges(scale)),
          m_places(performanceColumnPlaces(m_edges, m_edges.back())), m_inSight(std::move(inSight)) {
        setFixedHeight(line1Height() + line2Height() + 1);
    }

    //! Where the two sides' headings (dot and name) stand now; a side shown too narrowly for its
    //! heading has none.
    std::vector<QRectF> sideHeadingPlaces() const {
        const QFont font = ui::scaledFont(kHeaderFontPt, m_scale, QFont::DemiBold);
        std::vector<QRectF> places;
        for (const auto& [first, last, name] : sides())
            if (const std::optional<QRectF> place = sideHeadingPlace(span(first, last, 0, line1Height()), name, font))
                places.push_back(*place);
        return places;
    }

    void setColumns(const std::array<int, kPerformanceColumnCount + 1>& edges, const PerformanceColumnPlaces& places) {
        m_edges = edges;
        m_places = places;
        setFixedWidth(edges.back());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int pad = ui::scaled(kHorizontalPaddingPt, m_scale);
        const int h1 = line1Height();
        const int h2 = line2Height();

        const QFont line1Font = ui::scaledFont(kHeaderFontPt, m_scale, QFont::DemiBold);
        painter.setFont(line1Font);
        const auto plainCell = [&](QRect rect, const QString& text, Qt::Alignment align) {
            painter.fillRect(rect, resolveColor(ColorRole::Secondary, 0.08));
            painter.setPen(resolveColor(ColorRole::Secondary));
            painter.drawText(rect.adjusted(pad, 0, -pad, 0), static_cast<int>(align | Qt::AlignVCenter), text);
        };
        plainCell(span(PerformanceColumn::Parameter, PerformanceColumn::Parameter, 0, h1),
                  ui::localizedText(l10n::L10n::parameter), Qt::AlignLeft);
        for (const auto& [first, last, name] : sides())
            sideHeading(painter, span(first, last, 0, h1),
                        first == PerformanceColumn::HeSuc ? ColorRole::Blue : ColorRole::Orange, name);
        plainCell(span(PerformanceColumn::Stage, PerformanceColumn::Stage, 0, h1), ui::localizedText(l10n::L10n::stageN),
                  Qt::AlignRight);
        plainCell(span(PerformanceColumn::Units, PerformanceColumn::Units, 0, h1),
                  ui::localizedText(l10n::L10n::units), Qt::AlignRight);

        painter.setFont(ui::scaledFont(kSubheaderFontPt, m_scale, QFont::DemiBold));
        painter.setPen(resolveColor(ColorRole::Secondary));
        const std::pair<PerformanceColumn, ColorRole> ends[] = {{PerformanceColumn::HeSuc, ColorRole::Blue},
                                                                {PerformanceColumn::CeSuc, ColorRole::Blue},
                                                                {PerformanceColumn::HeDis, ColorRole::Orange},
                                                                {PerformanceColumn::CeDis, ColorRole::Orange}};
        for (const auto& [column, color] : ends) {
            const QRect rect = span(column, column, h1, h2);
            painter.fillRect(rect, resolveColor(color, 0.04));
            const bool head = column == PerformanceColumn::HeSuc || column == PerformanceColumn::HeDis;
            painter.drawText(rect.adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter,
                             ui::localizedText(head ? l10n::L10n::headEndAbbr : l10n::L10n::crankEndAbbr));
        }
        painter.setPen(dividerColor());
        painter.drawLine(0, h1 + h2, width(), h1 + h2);
    }

private:
    int line1Height() const {
        const QFontMetrics fm(ui::scaledFont(kHeaderFontPt, m_scale, QFont::DemiBold));
        return fm.height() + 2 * ui::scaled(kHeaderVerticalPaddingPt, m_scale);
    }
    int line2Height() const {
        const QFontMetrics fm(ui::scaledFont(kSubheaderFontPt, m_scale, QFont::DemiBold));
        return fm.height() + 2 * ui::scaled(kSubheaderVerticalPaddingPt, m_scale);
    }

    struct Side {
        PerformanceColumn first;
        PerformanceColumn last;
        QString name;
    };
    static std::array<Side, 2> sides() {
        return {Side{PerformanceColumn::HeSuc, PerformanceColumn::CeSuc, ui::localizedText(l10n::L10n::suction)},
                Side{PerformanceColumn::HeDis, PerformanceColumn::CeDis, ui::localizedText(l10n::L10n::discharge)}};
    }

    //! From the left edge of `first` to the right edge of `last`, which stand side by side.
    QRect span(PerformanceColumn first, PerformanceColumn last, int top, int height) const {
        const auto left = [&](PerformanceColumn c) { return m_places.leftPx[static_cast<std::size_t>(c)]; };
        const auto i = static_cast<std::size_t>(last);
        return QRect(left(first), top, left(last) + m_edges[i + 1] - m_edges[i] - left(first), height);
    }

    //! A side's dot, blank and name over its two columns `rect`, where they stand whole in sight.
    std::optional<QRectF> sideHeadingPlace(const QRect& rect, const QString& name, const QFont& font) const {
        const double total = kSideDotPt + QFontMetrics(font).horizontalAdvance(QStringLiteral(" ") + name);
        const PixelSpan columns{rect.left(), rect.left() + rect.width()};
        const std::optional<double> left = headingLeftPx(columns, m_inSight(), total);
        if (!left) return std::nullopt;
        return QRectF(*left, rect.top(), total, rect.height());
    }

    //! A dot in the side's colour, a blank and the side's name, centred over its two columns, or over
    //! the part of them in sight; none where that part is too narrow (the cover there names the side).
    void sideHeading(QPainter& painter, const QRect& rect, ColorRole role, const QString& name) const {
        const QColor color = resolveColor(role);
        painter.fillRect(rect, resolveColor(role, 0.06));
        const std::optional<QRectF> place = sideHeadingPlace(rect, name, painter.font());
        if (!place) return;
        const double centreY = rect.top() + rect.height() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(place->left(), centreY - kSideDotPt / 2.0, kSideDotPt, kSideDotPt));
        painter.setPen(color);
        painter.drawText(place->adjusted(kSideDotPt, 0.0, 0.0, 0.0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral(" ") + name);
    }

    double m_scale = 1.0;
    std::array<int, kPerformanceColumnCount + 1> m_edges{};
    PerformanceColumnPlaces m_places{};
    std::function<PixelSpan()> m_inSight;
};

//! The rounded frame around header and lines: a hairline border in the secondary colour.
class RoundedFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(resolveColor(ColorRole::Secondary, 0.2), kBorderWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = kBorderWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
    }
};

//! The width each column's heading needs in the current language: its own
//! heading on the first or second line, and a side's whole heading over each of its two columns.
//! Each column is also as wide as the longest word of its `rows` at the zoom's size, since a
//! text wraps between words and never shrinks nor breaks inside a word ("Isentropenexponent",
//! "(P_contact·v_impact,").
std::array<int, kPerformanceColumnCount> columnFloors(double scale, const std::vector<VDARow>& rows) {
    const QFontMetrics line1(ui::scaledFont(kHeaderFontPt, scale, QFont::DemiBold));
    const QFontMetrics line2(ui::scaledFont(kSubheaderFontPt, scale, QFont::DemiBold));
    const int pads = 2 * ui::scaled(kHorizontalPaddingPt, scale) + 1;
    std::array<int, kPerformanceColumnCount> floors{};
    const auto floorOf = [&](PerformanceColumn c) -> int& { return floors[static_cast<std::size_t>(c)]; };
    floorOf(PerformanceColumn::Parameter) = line1.horizontalAdvance(ui::localizedText(l10n::L10n::parameter)) + pads;
    floorOf(PerformanceColumn::Stage) = line1.horizontalAdvance(ui::localizedText(l10n::L10n::stageN)) + pads;
    floorOf(PerformanceColumn::Units) = line1.horizontalAdvance(ui::localizedText(l10n::L10n::units)) + pads;
    for (const auto& [column, key] : {std::pair{PerformanceColumn::HeSuc, l10n::L10n::headEndAbbr},
                                     std::pair{PerformanceColumn::CeSuc, l10n::L10n::crankEndAbbr},
                                     std::pair{PerformanceColumn::HeDis, l10n::L10n::headEndAbbr},
                                     std::pair{PerformanceColumn::CeDis, l10n::L10n::crankEndAbbr}}) {
        floorOf(column) = line2.horizontalAdvance(ui::localizedText(key)) + pads;
    }
    // Each end's column holds its side's whole heading: wherever one column of a side stands whole in
    // sight, its heading stands over it, and no figure reads under the end's name alone ("CE" of which side?).
    for (const auto& [first, key] : {std::pair{PerformanceColumn::HeSuc, l10n::L10n::suction},
                                    std::pair{PerformanceColumn::HeDis, l10n::L10n::discharge}}) {
        const int whole = qCeil(kSideDotPt) + line1.horizontalAdvance(QStringLiteral(" ") + ui::localizedText(key)) + 2;
        const auto second = static_cast<PerformanceColumn>(static_cast<int>(first) + 1);
        floorOf(first) = std::max(floorOf(first), whole);
        floorOf(second) = std::max(floorOf(second), whole);
    }
    for (int c = 0; c < kPerformanceColumnCount; ++c) {
        const auto column = static_cast<PerformanceColumn>(c);
        const QFontMetrics cell(cellFont(column, scale));
        int longest = 0;
        for (const VDARow& row : rows)
            for (const QString& word : shownCellText(cellText(row, column)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                longest = std::max(longest, cell.horizontalAdvance(word));
        floorOf(column) = std::max(floorOf(column), longest + pads);
    }
    return floors;
}

//! An end's column (or the Stage column) as its heading names it: the side over the end, or the stage.
std::pair<QString, QString> columnName(PerformanceColumn column) {
    switch (column) {
        case PerformanceColumn::HeSuc: return {ui::localizedText(l10n::L10n::suction), ui::localizedText(l10n::L10n::headEndAbbr)};
        case PerformanceColumn::CeSuc: return {ui::localizedText(l10n::L10n::suction), ui::localizedText(l10n::L10n::crankEndAbbr)};
        case PerformanceColumn::HeDis: return {ui::localizedText(l10n::L10n::discharge), ui::localizedText(l10n::L10n::headEndAbbr)};
        case PerformanceColumn::CeDis: return {ui::localizedText(l10n::L10n::discharge), ui::localizedText(l10n::L10n::crankEndAbbr)};
        default: return {ui::localizedText(l10n::L10n::stageN), {}};
    }
}

//! The cover over a column of figures that an edge of the view cuts, naming over the heading the
//! column it hides where the name fits ("Suction" over "HE").
class NamedColumnCover : public editors::CutFieldCover {
public:
    NamedColumnCover(QScrollArea* scroll, editors::ViewEdge edge, const PerformanceTableView& view,
                     std::function<std::vector<editors::StageColumnSpan>()> columns, std::function<int()> keptLeft,
                     std::function<int()> headingHeight, double scale)
        : CutFieldCover(scroll, edge, std::move(columns), std::move(keptLeft)), m_view(view),
          m_headingHeight(std::move(headingHeight)), m_scale(scale) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        CutFieldCover::paintEvent(event);
        const std::optional<PerformanceColumn> column = coveredColumn();
        const int top = -m_view.sidewaysScroll()->widget()->y();
        const QRect heading(0, top, width(), m_headingHeight());
        if (!column || !event->rect().intersects(heading)) return;
        const auto [side, end] = columnName(*column);
        const QFont font = ui::scaledFont(kSubheaderFontPt, m_scale, QFont::DemiBold);
        const QFontMetrics metrics(font);
        const int pad = 2;
        if (std::max(metrics.horizontalAdvance(side), metrics.horizontalAdvance(end)) + 2 * pad > width()) return;
        QPainter painter(this);
        painter.fillRect(heading.adjusted(1, 0, -1, 0), palette().color(QPalette::Window));
        painter.setFont(font);
        painter.setPen(resolveColor(ColorRole::Secondary));
        painter.drawText(heading.adjusted(pad, 0, -pad, 0), Qt::AlignCenter, end.isEmpty() ? side : side + u'\n' + end);
    }

private:
    //! The column the cover stands over.
    std::optional<PerformanceColumn> coveredColumn() const {
        const int x = geometry().center().x() + m_view.sidewaysScroll()->horizontalScrollBar()->value();
        for (const PerformanceColumn column : m_view.scrollingColumns()) {
            const int left = m_view.columnPlaces().leftPx[static_cast<std::size_t>(column)];
            if (x >= left && x < left + m_view.table()->columnWidth(static_cast<int>(column))) return column;
        }
        return std::nullopt;
    }

    const PerformanceTableView& m_view;
    std::function<int()> m_headingHeight;
    double m_scale;
};

}  // namespace

// ---- item model -------------------------------------------------------------------------

void PerformanceTableModel::setRows(std::vector<VDARow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PerformanceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PerformanceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPerformanceColumnCount;
}

QVariant PerformanceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size() ||
        index.column() < 0 || index.column() >= kPerformanceColumnCount)
        return {};
    const auto column = static_cast<PerformanceColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return cellText(m_rows[static_cast<std::size_t>(index.row())], column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (column == PerformanceColumn::Parameter ? Qt::AlignLeft : Qt::AlignRight));
        default: return {};
    }
}

// ---- delegate -------------------------------------------------------------------------

PerformanceCellDelegate::PerformanceCellDelegate(double scale, QObject* parent)
    : QStyledItemDelegate(parent), m_scale(scale), m_edges(performanceColumnEdges(scale)) {}

int PerformanceCellDelegate::lineHeight() const {
    const QFontMetrics fm(cellFont(PerformanceColumn::HeSuc, m_scale));
    return fm.height() + 2 * ui::scaled(kCellVerticalPaddingPt, m_scale) + 1;
}

int PerformanceCellDelegate::textWidth(PerformanceColumn column) const {
    const auto c = static_cast<std::size_t>(column);
    return std::max(1, m_edges[c + 1] - m_edges[c] - 2 * ui::scaled(kHorizontalPaddingPt, m_scale));
}

QStringList PerformanceCellDelegate::cellLines(const QModelIndex& index) const {
    const auto column = static_cast<PerformanceColumn>(index.column());
    const QString text = shownCellText(index.data().toString());
    // Between words: each column is as wide as its longest word (columnFloors).
    return ui::laidOutLines(text, cellFont(column, m_scale), textWidth(column));
}

QSize PerformanceCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto column = static_cast<PerformanceColumn>(index.column());
    const QFontMetrics fm(cellFont(column, m_scale));
    const QRect bounds = fm.boundingRect(QRect(0, 0, textWidth(column), 100000), 0, cellLines(index).join(u'\n'));
    return {option.rect.width(),
            std::max(lineHeight(), bounds.height() + 2 * ui::scaled(kCellVerticalPaddingPt, m_scale) + 1)};
}

void PerformanceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto column = static_cast<PerformanceColumn>(index.column());
    const QRect cell = option.rect;
    painter->save();
    if (index.row() % 2 == 1) painter->fillRect(cell, resolveColor(ColorRole::Secondary, 0.03));
    if (const auto background = columnBackground(column))
        painter->fillRect(cell, resolveColor(background->color, background->opacity));

    const QString raw = index.data().toString();
    QStringList lines = cellLines(index);
    for (QString& line : lines) line = line.trimmed();
    const int pad = ui::scaled(kHorizontalPaddingPt, m_scale);
    const QRect textRect = cell.adjusted(pad, 0, -pad, -1);
    QColor color = resolveColor(ColorRole::Secondary);
    if (isValueColumn(column))
        color = isMissingMark(raw) ? resolveColor(ColorRole::Secondary, 0.3) : resolveColor(ColorRole::Primary);
    // Drawn in the lines cellLines breaks it into, so that the height given is the height drawn.
    const int flags = Qt::AlignVCenter | (column == PerformanceColumn::Parameter ? Qt::AlignLeft : Qt::AlignRight);
    painter->setFont(cellFont(column, m_scale));
    painter->setPen(color);
    painter->drawText(textRect, flags, lines.join(u'\n'));
    painter->setPen(dividerColor());
    painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    painter->restore();
}

// ---- view -------------------------------------------------------------------------------

PerformanceTableView::PerformanceTableView(QWidget* parent) : QWidget(parent), m_scale(ui::uiScale(parent)) {
    m_model = new PerformanceTableModel(this);
    m_delegate = new PerformanceCellDelegate(m_scale, this);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);

    m_content = new RoundedFrame();
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_edges = performanceColumnEdges(m_scale, 0, columnFloors(m_scale, {}));
    m_places = performanceColumnPlaces(m_edges, m_edges.back());
    m_header = new PerformanceTableHeader(m_scale, [this] { return headingsInSight(); }, m_content);
    m_header->setFixedWidth(tableWidth());
    column->addWidget(m_header, 0, Qt::AlignLeft);

    m_table = new QTableView(m_content);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(true);
    m_table->viewport()->setAutoFillBackground(false);
    m_table->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    m_table->verticalHeader()->setMinimumSectionSize(1);
    column->addWidget(m_table, 0, Qt::AlignLeft);
    m_scroll->setWidget(m_content);
    m_pinned = new ui::PinnedColumn(m_scroll, [this] { return m_places.pinnedWidthPx; });
    // A right-aligned figure cut at an edge reads as another ("7.70" for 87.70 under the pinned strip).
    const auto figureColumns = [this] {
        const int pad = ui::scaled(kHorizontalPaddingPt, m_scale);
        std::vector<editors::StageColumnSpan> spans;
        for (const PerformanceColumn column : scrollingColumns()) {
            const int left = m_places.leftPx[static_cast<std::size_t>(column)];
            const int right = left + m_table->columnWidth(static_cast<int>(column));
            spans.push_back({.left = left, .right = right, .fieldsLeft = left + pad, .fieldsRight = right - pad});
        }
        return spans;
    };
    // The pinned copy draws its divider one pixel past the strip.
    const auto keptLeft = [this] { return m_places.pinnedWidthPx + 1; };
    const auto headingHeight = [this] { return m_header->height(); };
    for (const editors::ViewEdge edge : {editors::ViewEdge::Left, editors::ViewEdge::Right})
        m_covers[edge == editors::ViewEdge::Left ? 0 : 1] =
            new NamedColumnCover(m_scroll, edge, *this, figureColumns, keptLeft, headingHeight, m_scale);
    m_inSight = new ui::TableEdgesInSight(m_scroll, headingHeight, ui::HeadingStandsIn::Always);
    // The sides' headings stand over the part of their columns in sight, which each scroll step moves.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_header, qOverload<>(&QWidget::update));
    m_roomNote = new QLabel(this);
    m_roomNote->setObjectName(QStringLiteral("roomNote"));
    m_roomNote->setWordWrap(true);
    m_roomNote->setTextFormat(Qt::PlainText);
    m_roomNote->setText(ui::localizedText(l10n::L10n::tableNeedsMoreRoom));
    m_roomNote->hide();
    applyEdges();
    fitHeight();
}

PixelSpan PerformanceTableView::headingsInSight() const {
    // The pinned copy reaches a pixel past the strip, with its divider.
    int left = m_pinned->isVisible() ? m_pinned->geometry().right() + 1 : 0;
    int right = m_scroll->viewport()->width();
    if (m_covers[0]->isVisible()) left = std::max(left, m_covers[0]->geometry().right() + 1);
    if (m_covers[1]->isVisible()) right = std::min(right, m_covers[1]->geometry().left());
    const int scrolled = m_scroll->horizontalScrollBar()->value();
    return {left + scrolled, right + scrolled};
}

std::vector<QRectF> PerformanceTableView::sideHeadingPlaces() const {
    return static_cast<const PerformanceTableHeader*>(m_header)->sideHeadingPlaces();
}

int PerformanceTableView::tableWidth() const { return m_edges.back(); }

std::vector<PerformanceColumn> PerformanceTableView::scrollingColumns() const {
    return {m_places.order.begin() + m_places.pinnedColumns, m_places.order.end()};
}

void PerformanceTableView::applyEdges() {
    for (int c = 0; c < kPerformanceColumnCount; ++c)
        m_table->setColumnWidth(c, m_edges[static_cast<std::size_t>(c) + 1] - m_edges[static_cast<std::size_t>(c)]);
    QHeaderView* columns = m_table->horizontalHeader();
    for (int place = 0; place < kPerformanceColumnCount; ++place)
        columns->moveSection(columns->visualIndex(static_cast<int>(m_places.order[static_cast<std::size_t>(place)])), place);
    m_table->setFixedWidth(tableWidth());
    static_cast<PerformanceTableHeader*>(m_header)->setColumns(m_edges, m_places);
    m_delegate->setEdges(m_edges);
    m_content->setMinimumWidth(tableWidth());
}

void PerformanceTableView::setRows(std::vector<VDARow> rows) {
    if (rows == m_model->rows()) return;
    m_model->setRows(std::move(rows));
    refitEdges();
    m_table->resizeRowsToContents();
    fitHeight();
}

void PerformanceTableView::retranslate() {
    m_roomNote->setText(ui::localizedText(l10n::L10n::tableNeedsMoreRoom));
    refitEdges();
    m_header->update();
}

void PerformanceTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refitEdges();
    ui::announceWidthNeed(this);
}

void PerformanceTableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::announceWidthNeed(this);
}

void PerformanceTableView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ui::announceWidthNeed(this);
}

void PerformanceTableView::refitEdges() {
    // The table takes the width it is given, its headings and words whole; wrapped cells then set
    // each line's height. A word wider than its column takes the other columns' spare room, and
    // past that the table scrolls sideways.
    const auto floors = columnFloors(m_scale, m_model->rows());
    if (floors != m_floors) {
        m_floors = floors;
        m_leastWidth = leastPerformanceTableWidth(m_scale, floors);
        ui::announceWidthNeed(this);
    }
    const auto edges = performanceColumnEdges(m_scale, width(), floors);
    const PerformanceColumnPlaces places = performanceColumnPlaces(edges, width());
    if (edges != m_edges || places != m_places) {
        m_edges = edges;
        m_places = places;
        applyEdges();
        m_table->resizeRowsToContents();
    }
    fitHeight();
}

// The scroll bar is switched here from this view's own width (the scroll area's
// "as needed" kept a bar it had shown while the view was still narrow), and the
// scroll area is placed here so it never waits for a pending layout pass.
void PerformanceTableView::fitHeight() {
    m_table->setFixedHeight(std::max(1, m_table->verticalHeader()->length()));
    const int contentHeight = m_header->height() + m_table->height();
    m_content->setFixedHeight(contentHeight);
    const bool sideways = width() < tableWidth();
    m_scroll->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = sideways ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0;
    // Too narrow to keep its Stage column pinned, the table says so under itself rather than scroll it away unsaid.
    const bool cramped = width() < m_leastWidth;
    const int noteHeight = cramped ? m_roomNote->heightForWidth(width()) : 0;
    if (cramped) m_roomNote->setGeometry(0, contentHeight + bar, width(), noteHeight);
    m_roomNote->setVisible(cramped);
    setFixedHeight(contentHeight + bar + noteHeight);
    m_scroll->setGeometry(0, 0, width(), contentHeight + bar);
    m_pinned->place();
    for (editors::CutFieldCover* cover : m_covers) cover->place();
    m_inSight->place();
    m_header->update();
}

}  // namespace hlm::app::results
