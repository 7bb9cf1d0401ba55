#pragma once
// The first column of a table kept in view while the table scrolls sideways:
// a copy of the left strip of a scroll area's content drawn over the left
// edge of its viewport whenever the content is scrolled away from it, so
// every line keeps its name while the columns beside it move.
#include <functional>

#include "app/ui/ViewportOverlay.h"

class QScrollArea;

namespace hlm::app::ui {

class PinnedColumn : public ViewportOverlay {
    Q_OBJECT
public:
    //! Pins the strip of `scroll`'s content from its left edge to `columnWidth()` [px].
    PinnedColumn(QScrollArea* scroll, std::function<int()> columnWidth);

    //! Places, shows or hides the copy for the current scroll position.
    void place() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<int()> m_columnWidth;
};

}  // namespace hlm::app::ui
