#pragma once
// Rows of metric cards that take a further row rather than break a caption
// inside a word or shrink a value: the column count follows the width.
#include <QWidget>

#include <functional>
#include <vector>

namespace hlm::app::ui {
class MetricCard;
}

namespace hlm::app::results {

//! The columns `count` cards take in `room` [px] with `gap` [px] between two: as many as hold a card of
//! `cardWidth` [px], at most `most`, and then no more than the fewest rows need, so the rows come out
//! as even as they go (six cards with room for four stand three and three). At least one.
int cardColumns(int count, int most, int cardWidth, int room, int gap);
//! The room [px] `columns` cards of `cardWidth` [px] take side by side, `gap` [px] between two: the least
//! in which cardColumns gives them that many columns.
int cardColumnsWidth(int columns, int cardWidth, int gap);

//! Owns nothing but the grid: the cards are its children, placed at the column count their width allows.
class CardColumns : public QWidget {
    Q_OBJECT
public:
    //! `most` columns at the widest; `gap` [px] between cards both ways.
    CardColumns(int most, int gap, QWidget* parent = nullptr);

    //! Adds a card (made a child of this) in the next place; `wholeWidth` gives the narrowest [px] it
    //! reads whole at (no word of it broken, no figure shrunk).
    void addCard(QWidget* card, std::function<int()> wholeWidth);
    //! Adds a metric card, whole at its own MetricCard::wholeWidth.
    void addCard(ui::MetricCard* card);
    //! Every card keeps at least `pixels` wide (besides its own whole width): cards of several grids that
    //! share it stand in the same columns.
    void setNarrowestCard(int pixels);
    //! The narrowest a card may be: the widest whole width of its cards, or the shared one if wider.
    int cardWidth() const;
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int columns);

    struct Card {
        QWidget* widget;
        std::function<int()> wholeWidth;
    };
    std::vector<Card> m_cards;
    int m_most;
    int m_gap;
    int m_narrowest = 0;
    int m_columns = 0;
};

}  // namespace hlm::app::results
