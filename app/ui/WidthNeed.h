#pragma once
// A block that shows none of its figures below some width (a table whose pinned names leave no room
// for a whole column of figures beside them) tells the window so; the window then lets what stands
// beside the screen (the assistant panel) give way rather than leave the block empty.
#include <QEvent>

class QWidget;

namespace hlm::app::ui {

class WidthNeed {
public:
    virtual ~WidthNeed() = default;
    //! The least width [px] of this block at which it shows its pinned columns and one whole column of
    //! figures beside them; 0 where it needs none.
    virtual int leastWidth() const = 0;
};

//! The event a block posts to its window when its least width may have changed (it was shown, hidden,
//! resized or refilled).
QEvent::Type widthNeedEvent();
void announceWidthNeed(QWidget* block);

//! The least width [px] `screen` needs for every shown block of it that has a need: the screen's own
//! width less what each such block gets, plus the block's least width. 0 where none has a need.
int screenLeastWidth(const QWidget& screen);

}  // namespace hlm::app::ui
