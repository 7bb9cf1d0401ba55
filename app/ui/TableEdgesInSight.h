#pragma once
// A table wider than its view scrolls sideways by a bar under its last line and
// names its columns above its first; a long table puts both many screens apart.
// While the table is scrolled sideways and the screen's view shows its lines but
// not its heading (or not its bar), a copy of the heading stands at the top of
// that view and a second bar, moving the same table, at its bottom: every figure
// is reachable with its column's heading in sight. A table whose columns the
// heading alone names (stages, not kinds of figure) keeps the copy even when it
// fits its width.
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace hlm::app::ui {

//! When the heading's copy stands in: only while the table scrolls sideways, or whenever its heading is out of view.
enum class HeadingStandsIn { WhileSideways, Always };

//! Which of the two stand-ins to show, from where the table stands in the screen's view.
struct EdgesInSight {
    bool heading = false;
    bool bar = false;
    bool operator==(const EdgesInSight&) const = default;
};
//! The table's top at `tableTop` [px] in a view `viewHeight` high (negative: above the view's top), its
//! heading `headingHeight` high over its lines, `tableHeight` high in all with its own bar at the bottom
//! (`barHeight`; 0 when it does not scroll sideways). The heading's copy stands while the heading is
//! above the view's top and some line below it is in view (and, unless `when` is Always, the table
//! scrolls sideways); the bar's while the table's own bar is below the view's bottom and some line
//! above it is in view.
EdgesInSight edgesInSight(int tableTop, int tableHeight, int headingHeight, int barHeight, int viewHeight,
                          HeadingStandsIn when = HeadingStandsIn::WhileSideways);

class TableEdgesInSight : public QObject {
    Q_OBJECT
public:
    //! `table` scrolls its content sideways; `headingHeight` gives the height of the heading at its top [px].
    TableEdgesInSight(QScrollArea* table, std::function<int()> headingHeight,
                      HeadingStandsIn when = HeadingStandsIn::WhileSideways);

    //! Shows, hides and places the stand-ins for where the table stands now.
    void place();

    const QWidget* heading() const { return m_heading; }
    const QScrollBar* bar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    //! Finds the screen's scroll view around the table and moves the stand-ins into its view.
    bool attach();
    //! Gives the second bar the table's own range and place.
    void followTable();

    QScrollArea* m_table;
    std::function<int()> m_headingHeight;
    HeadingStandsIn m_when;
    QPointer<QScrollArea> m_page;
    QPointer<QWidget> m_heading;
    QPointer<QScrollBar> m_bar;
};

}  // namespace hlm::app::ui
