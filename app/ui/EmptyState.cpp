/*
 * Stacks a symbol, a title and a message between two equal stretches, which keep the group centred
 * vertically. The constructor builds the labels and sets the texts; fonts, spacing, colours and
 * the symbol's pixmap come from applyScale, which therefore runs last, once the labels and the
 * layout exist.
 */
#include "app/ui/EmptyState.h"

#include <QVBoxLayout>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PlainText.h"

namespace hlm::app::ui {

EmptyState::EmptyState(const QString& title, const QString& message, const QString& symbol, QWidget* parent)
    : QWidget(parent), m_symbol(symbol) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_icon = new PlainLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);
    m_title = new PlainLabel(title, this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_message = new PlainLabel(message, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // A hidden label takes neither height nor spacing, so a title without a message stays centred;
    // setMessage keeps the same rule.
    m_message->setVisible(!message.isEmpty());
    layout->addWidget(m_message);
    layout->addStretch(1);
    applyScale(uiScale(parent));
}

void EmptyState::setTitle(const QString& title) { m_title->setText(title); }

void EmptyState::setMessage(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QString EmptyState::title() const { return m_title->text(); }
QString EmptyState::message() const { return m_message->text(); }

void EmptyState::applyScale(double scale) {
    // The pixmap has a fixed size and tint, so it is fetched again for each scale.
    m_icon->setPixmap(symbolPixmap(m_symbol, colors::tertiaryText(), scaled(44, scale), devicePixelRatioF()));
    m_title->setFont(scaledFont(17, scale, QFont::DemiBold));
    m_message->setFont(scaledFont(12, scale));
    setTextColor(m_message, colors::secondaryText());
    layout()->setSpacing(scaled(8, scale));
}

}  // namespace hlm::app::ui
