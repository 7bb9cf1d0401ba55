/*
 * Builds the small widgets that result tabs are put together from. RebuiltTab holds one content
 * widget in a permanent outer layout and swaps it on each freshContent() call, while the free
 * functions return widgets parented to whatever the caller passes. Those that take `s` apply it to
 * their fonts or cards; margins and spacings are used as given.
 */
#include "app/analysis/frame/TabSections.h"

#include "app/analysis/frame/CardColumns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/FaintLine.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

RebuiltTab::RebuiltTab(QWidget* parent) : ResultTab(parent) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
}

// Call it once at the start of a refresh. It replaces the content widget, so pointers into the
// earlier content, including one from content(), must not be kept across refreshes.
QVBoxLayout* RebuiltTab::freshContent() {
    if (m_content) ui::discardLater(m_stack, m_content);
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_stack->addWidget(m_content);
    return column;
}

QGroupBox* titledSection(const QString& title, QWidget* parent) {
    // QGroupBox reads "&" in a title as a shortcut marker, hence the escaping.
    auto* box = new QGroupBox(ui::escapeMnemonics(title), parent);
    // The layout installs itself on the box, and callers reach it through layout().
    new QVBoxLayout(box);
    return box;
}

QWidget* cardGrid(std::span<const MetricCardData> cards, int columns, double s, QWidget* parent) {
    auto* holder = new CardColumns(columns, 10, parent);
    for (const MetricCardData& c : cards) {
        auto* card = new ui::MetricCard(c.label, c.value, c.unit, c.color, holder);
        // The scale comes from the caller and is set before the card joins the grid.
        card->applyScale(s);
        holder->addCard(card);
    }
    return holder;
}

QWidget* verdictLine(const QString& caption, const QString& verdict, charts::ColorRole verdictColor, double s,
                     QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A caption with figures ("ρ = 2.0699 кг/м³") wraps between them, never between a number and its unit.
    auto* left = new ui::PlainLabel(ui::withUnitsKeptWhole(caption), row);
    left->setFont(ui::scaledFont(11, s));
    left->setWordWrap(true);
    ui::setTextColor(left, ui::colors::secondaryText());
    auto* right = new ui::PlainLabel(verdict, row);
    right->setFont(ui::scaledFont(11, s, QFont::Medium));
    ui::setTextColor(right, charts::resolveColor(verdictColor));
    // The caption takes all spare width and wraps, while the verdict keeps the width it asks for.
    layout->addWidget(left, 1);
    layout->addWidget(right, 0, Qt::AlignRight);
    return row;
}

QWidget* divider(int padPt, QWidget* parent) {
    // The holder carries the padding, so the line itself needs no margins.
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, padPt, 0, padPt);
    layout->addWidget(ui::faintLine(QFrame::HLine, holder));
    return holder;
}

QWidget* quietNote(const QString& text, double sizePt, double s, QWidget* parent) {
    auto* note = new ui::PlainLabel(text, parent);
    note->setWordWrap(true);
    note->setFont(ui::scaledFont(sizePt, s));
    ui::setTextColor(note, ui::colors::secondaryText());
    return note;
}

}  // namespace hlm::app::results
