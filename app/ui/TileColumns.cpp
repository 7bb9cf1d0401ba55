/*
 * Picks a column count from the width at hand and fills a grid with the tiles row by row. Each
 * resize runs arrangeFor, which rebuilds the grid only when the count changes. The parent layout
 * then learns of the new height through updateGeometry.
 */
#include "app/ui/TileColumns.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace hlm::app::ui {

int tileColumns(int count, int availableWidth, int tileMinimumWidth, int spacing) {
    if (count <= 1) return 1;
    const int step = std::max(tileMinimumWidth + spacing, 1);
    // A row of n tiles has n - 1 gaps, hence the one spacing added: five tiles of 140 px, 10 px
    // apart, in 620 px give 630 / 150 = 4 fitting, so 2 rows and 3 columns.
    const int fitting = std::clamp((availableWidth + spacing) / step, 1, count);
    const int rows = (count + fitting - 1) / fitting;
    return (count + rows - 1) / rows;
}

TileColumns::TileColumns(const std::vector<QWidget*>& tiles, int spacing, QWidget* parent)
    : QWidget(parent), m_tiles(tiles), m_spacing(spacing) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(spacing);
    for (QWidget* tile : m_tiles) tile->setParent(this);
    arrangeFor(-1);  // one row until the width is known
}

int TileColumns::widestTile() const {
    int widest = 0;
    for (const QWidget* tile : m_tiles)
        widest = std::max(widest, tile->minimumSizeHint().expandedTo(tile->minimumSize()).width());
    return widest;
}

// The grid's own minimum width spans all present columns and would keep the widget from narrowing
// into fewer.
QSize TileColumns::minimumSizeHint() const { return {widestTile(), m_grid->minimumSize().height()}; }

void TileColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeFor(event->size().width());
}

void TileColumns::arrangeFor(int width) {
    const int count = static_cast<int>(m_tiles.size());
    const int columns = width < 0 ? std::max(count, 1) : tileColumns(count, width, widestTile(), m_spacing);
    // Also ends the round when updateGeometry leads to another resize.
    if (columns == m_columns) return;
    m_columns = columns;
    for (QWidget* tile : m_tiles) m_grid->removeWidget(tile);
    // Emptied columns would otherwise keep their stretch and go on taking width.
    for (int c = 0; c < count; ++c) m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    for (int i = 0; i < count; ++i) m_grid->addWidget(m_tiles[static_cast<std::size_t>(i)], i / columns, i % columns);
    updateGeometry();  // the height needed changes with the arrangement
}

}  // namespace hlm::app::ui
