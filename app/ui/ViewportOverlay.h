#pragma once
// A widget drawn over a scroll area's viewport that places itself anew
// whenever the view scrolls, or the viewport or its content changes size or
// moves: a pinned copy of a column, a cover over a cut field.
#include <QWidget>

class QScrollArea;

namespace hlm::app::ui {

class ViewportOverlay : public QWidget {
    Q_OBJECT
public:
    //! Places, shows or hides the overlay for the view's current scroll position and size.
    virtual void place() = 0;

protected:
    explicit ViewportOverlay(QScrollArea* scroll);
    QScrollArea* scrollArea() const { return m_scroll; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_scroll;
};

}  // namespace hlm::app::ui
