#pragma once
// Tiles in a row while they fit at their minimum widths, in fewer columns when
// they do not (a narrow window, a large zoom, the assistant panel open), so no
// tile is squeezed below its text and none widens the page past the window.
#include <QWidget>

#include <vector>

class QGridLayout;

namespace hlm::app::ui {

//! How many columns `count` tiles stand in, each at least `tileMinimumWidth` px
//! wide with `spacing` px between them: as many as fit in `availableWidth` (at
//! least one), then as few as keep that many rows (five tiles that fit four to a
//! row stand three and two).
int tileColumns(int count, int availableWidth, int tileMinimumWidth, int spacing);

class TileColumns : public QWidget {
    Q_OBJECT
public:
    //! Takes the tiles as children, in their order; `spacing` [px] between them either way.
    TileColumns(const std::vector<QWidget*>& tiles, int spacing, QWidget* parent = nullptr);

    int columnCount() const { return m_columns; }
    //! As narrow as the widest tile; as tall as the tiles are arranged now.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int widestTile() const;
    void arrangeFor(int width);

    std::vector<QWidget*> m_tiles;
    QGridLayout* m_grid = nullptr;
    int m_spacing = 0;
    int m_columns = 0;
};

}  // namespace hlm::app::ui
