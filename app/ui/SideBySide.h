#pragma once
// Two panes beside each other while both fit at their minimum widths, one over
// the other when they do not (a narrow window, a large zoom, the assistant
// panel open), so neither widens the page past the window. The line between
// them turns with them.
#include <QWidget>

#include <functional>

class QBoxLayout;
class QFrame;

namespace hlm::app::ui {

//! Whether panes of these minimum widths [px] fit beside each other in
//! `availableWidth` with `gap` between them (the gap holds the dividing line).
bool panesFitSideBySide(int availableWidth, int firstMinimumWidth, int secondMinimumWidth, int gap);

class SideBySide : public QWidget {
    Q_OBJECT
public:
    //! Takes both panes as children; `gap` [px] is the space around the dividing line.
    SideBySide(QWidget* first, QWidget* second, int gap, QWidget* parent = nullptr);

    //! The second pane stands beside the first only with `width()` [px] for it, more than its least
    //! (cards that would stand one to a row there read better under the first pane).
    void setSecondWidthBeside(std::function<int()> width);

    bool isSideBySide() const;
    //! The narrowest it can be (that of the stacked panes), as tall as the panes are arranged.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeFor(int width);

    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QFrame* m_divider = nullptr;
    QBoxLayout* m_layout = nullptr;
    int m_gap = 0;
    std::function<int()> m_secondWidthBeside;
};

}  // namespace hlm::app::ui
