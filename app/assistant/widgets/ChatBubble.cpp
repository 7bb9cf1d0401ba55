#include "app/assistant/widgets/ChatBubble.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/assistant/PanelTexts.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/Text.h"

namespace hlm::app::assistant {

using l10n::L10n;

namespace {

//! A wrapped label that asks for the width of its longest line, so that a
//! bubble is as wide as its text and narrows (and grows in height) only when
//! the panel leaves less. Qt's own hint aims at a pleasant aspect ratio
//! instead and would wrap short replies early.
class BubbleText : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override {
        const QSize wrapped = QLabel::sizeHint();
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& line : text().split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
        // Padding, the label's margin and the text document's margin of 4 on each side.
        const QMargins m = contentsMargins();
        const int natural = widest + m.left() + m.right() + 2 * margin() + 2 * kDocumentMargin + 1;
        return {std::max(wrapped.width(), natural), wrapped.height()};
    }

private:
    static constexpr int kDocumentMargin = 4;
};

}  // namespace

ChatBubble::ChatBubble(const ChatMessage& message, double scale, ApplyAction onApply, QWidget* parent)
    : QWidget(parent), m_onApply(std::move(onApply)) {
    const bool user = message.role == ChatMessage::Role::User;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    const QString purple = ui::colors::css(ui::colors::assistant());

    auto* mark = new QLabel(user ? QStringLiteral("👤") : QStringLiteral("✦"), this);
    mark->setFont(ui::scaledFont(11, scale));
    mark->setStyleSheet(QStringLiteral("color: %1; padding-top: 3px;")
                            .arg(user ? ui::colors::css(ui::colors::secondaryText()) : purple));
    mark->setAlignment(Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    m_text = new BubbleText(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFont(ui::scaledFont(12, scale));
    m_text->setObjectName(QStringLiteral("bubbleText"));
    const QColor back = user ? QColor(175, 82, 222, 38) : ui::colors::cardBackground();
    m_text->setStyleSheet(QStringLiteral("QLabel#bubbleText { background: %1; border-radius: 10px; padding: 7px 10px; }")
                              .arg(ui::colors::css(back)));
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    m_typing = new QLabel(this);
    m_typing->setFont(ui::scaledFont(9, scale));
    m_typing->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::secondaryText())));

    m_apply = new QPushButton(this);
    m_apply->setFont(ui::scaledFont(11, scale, QFont::Medium));
    m_apply->setCursor(Qt::PointingHandCursor);
    m_apply->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 11px;"
                                          " padding: 5px 12px; }")
                               .arg(purple));
    m_outcome = new QLabel(this);
    m_outcome->setTextFormat(Qt::PlainText);
    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outcome->setFont(ui::scaledFont(10, scale));
    m_outcome->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::secondaryText())));
    m_outcome->hide();
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (!m_json || !m_onApply) return;
        m_outcome->setText(ui::visibleLines(m_onApply(*m_json)));
        m_outcome->setVisible(!m_outcome->text().isEmpty());
    });

    // The text sits in a row of its own with a stretch on the far side rather
    // than behind an alignment flag: an aligned item is laid out at its size
    // hint, not at the width its height was computed for, and a wrapped text
    // then loses its last lines. In a row the label's height always follows
    // the width it gets (at every panel width, zoom and language).
    auto* textRow = new QHBoxLayout;
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->setSpacing(0);
    if (user) textRow->addStretch(1);
    textRow->addWidget(m_text);
    if (!user) textRow->addStretch(1);
    const Qt::Alignment side = user ? Qt::AlignRight : Qt::AlignLeft;
    column->addLayout(textRow);
    column->addWidget(m_typing, 0, side);
    column->addWidget(m_apply, 0, side);
    column->addWidget(m_outcome);  // wrapped, so in the column's full width rather than aligned

    if (user) {
        row->addStretch(1);
        row->addLayout(column, 4);
        row->addWidget(mark, 0, Qt::AlignTop);
    } else {
        row->addWidget(mark, 0, Qt::AlignTop);
        row->addLayout(column, 4);
        row->addStretch(1);
    }
    retranslate();
    setMessage(message);
}

void ChatBubble::setMessage(const ChatMessage& message) {
    // Cleaned as the window title is, before the breaks (themselves format characters) go in.
    m_text->setText(withBreaksInLongRuns(ui::visibleLines(bubbleText(message))));
    m_typing->setVisible(message.isStreaming);
    m_json = jsonBlock(message);
    m_apply->setVisible(m_json.has_value() && m_onApply != nullptr);
}

void ChatBubble::retranslate() {
    m_typing->setText(ui::localizedText(L10n::typing));
    m_apply->setText(QStringLiteral("⤓  ") + ui::localizedText(L10n::applyToApp));
}

QString ChatBubble::shownText() const { return m_text->text(); }
bool ChatBubble::showsTyping() const { return !m_typing->isHidden(); }
bool ChatBubble::offersApply() const { return !m_apply->isHidden(); }
QString ChatBubble::applyOutcome() const { return m_outcome->isHidden() ? QString() : m_outcome->text(); }

}  // namespace hlm::app::assistant
