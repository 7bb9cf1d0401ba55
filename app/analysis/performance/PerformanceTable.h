#pragma once
// The engineering results table of the Performance tab: a two-line header
// over seven columns, one line per row of performanceRows with alternate
// shading, a divider under every line and dimmed missing marks. The rows are
// built once per refresh and handed to the item model; the table fills the
// width it is given (its columns narrow down to their narrowest widths, then
// to their longest words, never below) and its cells wrap at word boundaries at
// the zoom's size, no word broken. Narrower still, the view scrolls sideways with the Parameter column and
// the Units column beside it (and the Stage column, room allowing) pinned at its left edge; an end's column
// that an edge of the view cuts is covered and named, so no figure is ever drawn in part. It never scrolls
// vertically (the screen's scroll view does that), and keeps its heading (whether it scrolls sideways or
// not) and its sideways bar in sight of that view (TableEdgesInSight).
#include <QAbstractTableModel>
#include <QRectF>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <vector>

#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/ui/WidthNeed.h"

class QLabel;
class QScrollArea;
class QTableView;

namespace hlm::app::ui {
class PinnedColumn;
class TableEdgesInSight;
}  // namespace hlm::app::ui
namespace hlm::app::editors {
class CutFieldCover;
}

namespace hlm::app::results {

class PerformanceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<VDARow> rows);
    const std::vector<VDARow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<VDARow> m_rows;
};

//! Draws one cell: line shading, column background, the text at the zoom's size
//! wrapped at word boundaries and the divider under the line.
class PerformanceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PerformanceCellDelegate(double scale, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    //! Height of one line at the delegate's scale, divider included [px].
    int lineHeight() const;
    //! The lines the cell at `index` is drawn in at the current column widths.
    QStringList cellLines(const QModelIndex& index) const;
    //! The column edges the view lays the table out with.
    void setEdges(const std::array<int, kPerformanceColumnCount + 1>& edges) { m_edges = edges; }

private:
    int textWidth(PerformanceColumn column) const;

    double m_scale = 1.0;
    std::array<int, kPerformanceColumnCount + 1> m_edges{};
};

class PerformanceTableView : public QWidget, public ui::WidthNeed {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    explicit PerformanceTableView(QWidget* parent = nullptr);

    void setRows(std::vector<VDARow> rows);
    //! Relabels the header in the current language.
    void retranslate();

    const PerformanceTableModel& model() const { return *m_model; }
    const PerformanceCellDelegate& delegate() const { return *m_delegate; }
    const QTableView* table() const { return m_table; }
    //! Width of the drawn table: the view's width, at least 480 × scale [px] and its columns' longest words.
    int tableWidth() const;
    //! Where the columns stand now (the Units column beside the Parameter column while the table scrolls).
    const PerformanceColumnPlaces& columnPlaces() const { return m_places; }
    //! The Parameter column held at the left edge while the table is scrolled sideways.
    const ui::PinnedColumn* pinnedColumn() const { return m_pinned; }
    //! The heading kept in sight of the screen's view over deep lines, and the sideways bar while the table
    //! scrolls sideways.
    const ui::TableEdgesInSight* edgesInSight() const { return m_inSight; }
    //! The covers over an end's column cut by the pinned strip (first) or by the view's right edge.
    std::array<const editors::CutFieldCover*, 2> cutColumnCovers() const { return {m_covers[0], m_covers[1]}; }
    //! The scroll area the columns move in sideways.
    const QScrollArea* sidewaysScroll() const { return m_scroll; }
    //! The columns that scroll beside the pinned strip, from left to right.
    std::vector<PerformanceColumn> scrollingColumns() const;
    //! Where the sides' headings stand in the table [px]: each whole in sight or left out.
    std::vector<QRectF> sideHeadingPlaces() const;
    //! The least width at which the Units and Stage columns stay pinned beside the labels with an end's
    //! column whole beside them (leastPerformanceTableWidth).
    int leastWidth() const override { return m_leastWidth; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    //! The part of the table's width shown beside the pinned strip and the covers, in the table [px].
    PixelSpan headingsInSight() const;
    void fitHeight();
    void applyEdges();
    //! Column edges for the current width and the headings' language.
    void refitEdges();

    double m_scale = 1.0;
    std::array<int, kPerformanceColumnCount + 1> m_edges{};
    std::array<int, kPerformanceColumnCount> m_floors{};
    int m_leastWidth = 0;
    //! Under the table, where it is narrower than its least width: it says it needs more room.
    QLabel* m_roomNote = nullptr;
    PerformanceColumnPlaces m_places{};
    PerformanceTableModel* m_model = nullptr;
    PerformanceCellDelegate* m_delegate = nullptr;
    QWidget* m_header = nullptr;
    QTableView* m_table = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_scroll = nullptr;
    ui::PinnedColumn* m_pinned = nullptr;
    ui::TableEdgesInSight* m_inSight = nullptr;
    std::array<editors::CutFieldCover*, 2> m_covers{};
};

}  // namespace hlm::app::results
