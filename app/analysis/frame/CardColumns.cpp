/*
 * Lays cards out in a grid whose column count follows the width. Adding a card keeps the current
 * count. A resize or a new narrowest width works the count out again from the widest card, and
 * place() then rebuilds the grid if needed.
 */
#include "app/analysis/frame/CardColumns.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

#include "app/ui/MetricCard.h"

namespace hlm::app::results {

int cardColumns(int count, int most, int cardWidth, int room, int gap) {
    // The last card has no gap after it, so the room gains one: three 100 px cards with gaps of 10
    // fit 320, as 330 / 110 = 3.
    const int fitting = cardWidth + gap > 0 ? (room + gap) / (cardWidth + gap) : most;
    const int columns = std::max(1, std::min({most, count, fitting}));
    // No cards still count as one row, which keeps the next division off zero.
    const int rows = (std::max(count, 1) + columns - 1) / columns;
    return std::max(1, (count + rows - 1) / rows);
}

int cardColumnsWidth(int columns, int cardWidth, int gap) {
    return columns > 0 ? columns * cardWidth + (columns - 1) * gap : 0;
}

CardColumns::CardColumns(int most, int gap, QWidget* parent)
    : QWidget(parent), m_most(std::max(most, 1)), m_gap(gap) {
    place(m_most);
}

void CardColumns::addCard(QWidget* card, std::function<int()> wholeWidth) {
    card->setParent(this);
    // An explicit minimum overrides the card's own size hint, which could otherwise stop this
    // widget narrowing enough to drop a column.
    card->setMinimumWidth(10);
    m_cards.push_back({card, std::move(wholeWidth)});
    place(m_columns);
}

void CardColumns::addCard(ui::MetricCard* card) {
    addCard(card, [card] { return card->wholeWidth(); });
}

void CardColumns::setNarrowestCard(int pixels) {
    m_narrowest = pixels;
    place(cardColumns(static_cast<int>(m_cards.size()), m_most, cardWidth(), width(), m_gap));
}

int CardColumns::cardWidth() const {
    int widest = m_narrowest;
    for (const Card& card : m_cards) widest = std::max(widest, card.wholeWidth());
    return widest;
}

void CardColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(cardColumns(static_cast<int>(m_cards.size()), m_most, cardWidth(), event->size().width(), m_gap));
}

void CardColumns::place(int columns) {
    // A card just added is not in the grid yet, so the counts differ and the grid is rebuilt even
    // at the same columns.
    if (columns == m_columns && layout() && layout()->count() == static_cast<int>(m_cards.size())) return;
    m_columns = columns;
    // A fresh grid: one that had more columns keeps their stretch and spacing.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(m_gap);
    grid->setVerticalSpacing(m_gap);
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        grid->addWidget(m_cards[i].widget, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
}

}  // namespace hlm::app::results
