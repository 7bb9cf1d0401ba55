#pragma once
// A grid that scrolls sideways under pinned row names cuts the stage column at
// either edge of its view. A right-aligned number cut there reads as another
// number ("16" for 160, "60" under the names), so the cut column is covered
// instead, with a mark that more lies beyond; a click on the cover scrolls the
// column's fields whole into view.

#include <functional>
#include <optional>
#include <vector>

#include "app/ui/ViewportOverlay.h"

class QScrollArea;

namespace hlm::app::editors {

//! One stage column across the grid and the span its fields take in it [px, the grid's coordinates].
struct StageColumnSpan {
    int left = 0;
    int right = 0;
    int fieldsLeft = 0;
    int fieldsRight = 0;
};

enum class ViewEdge { Left, Right };

//! What covers a cut column: its part in view [left, right) [px, the view's coordinates] and the
//! sideways scroll that brings its fields whole into view (positive: to the right).
struct CutCover {
    int left = 0;
    int right = 0;
    int scrollBy = 0;
    bool operator==(const CutCover&) const = default;
};

//! The cover for the column whose fields `edge` cuts, in a view `viewWidth` wide whose content is
//! scrolled `scroll` px sideways and whose first `keptLeft` px show the pinned row names (the left
//! edge cuts there); none when every field at that edge is whole or out of view.
std::optional<CutCover> cutCover(ViewEdge edge, const std::vector<StageColumnSpan>& columns, int scroll,
                                 int viewWidth, int keptLeft);

//! The sideways scroll that brings a field at [left, right) [px, the view's coordinates] whole into a
//! view `viewWidth` wide beside the pinned row names `keptLeft` wide (positive: to the right); 0 when
//! it stands whole already. A field wider than the room keeps its leading edge in view.
int scrollToShow(int left, int right, int keptLeft, int viewWidth);

//! The sideways scroll, within [0, `maximum`], nearest to `wanted` at which some stage column stands
//! whole beside the pinned row names, its heading over its fields: [left, fieldsRight) within
//! [`keptLeft`, `viewWidth`). `wanted` where it shows one (or where no scroll can); else the first such
//! scroll past it in the direction it moved from `from`, or the nearest one where none lies that way.
int scrollShowingAWholeColumn(const std::vector<StageColumnSpan>& columns, int from, int wanted, int maximum,
                              int viewWidth, int keptLeft);

class CutFieldCover : public ui::ViewportOverlay {
    Q_OBJECT
public:
    //! Covers the column `edge` cuts in `scroll`'s view; `columns` and `keptLeft` as for cutCover.
    CutFieldCover(QScrollArea* scroll, ViewEdge edge, std::function<std::vector<StageColumnSpan>()> columns,
                  std::function<int()> keptLeft);

    //! Places, shows or hides the cover for the current scroll position.
    void place() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ViewEdge m_edge;
    std::function<std::vector<StageColumnSpan>()> m_columns;
    std::function<int()> m_keptLeft;
    int m_scrollBy = 0;
};

}  // namespace hlm::app::editors
