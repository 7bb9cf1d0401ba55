#pragma once
// One message of the conversation: the user's on the right, the assistant's on
// the left, "typing…" while a reply streams and "Apply to app" under a finished
// reply that carries parameter JSON. Text is always plain text.
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "app/assistant/ChatMessage.h"

class QLabel;
class QPushButton;

namespace hlm::app::assistant {

class ChatBubble : public QWidget {
    Q_OBJECT
public:
    //! `onApply` receives the JSON text when the user presses "Apply to app".
    ChatBubble(const ChatMessage& message, double scale, std::function<void(const QString&)> onApply,
               QWidget* parent = nullptr);

    //! Shows the message's current text and state.
    void setMessage(const ChatMessage& message);
    void retranslate();

    QString shownText() const;
    bool showsTyping() const;
    bool offersApply() const;
    QPushButton* applyButton() const { return m_apply; }
    //! The label that holds the message text.
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
    QLabel* m_typing = nullptr;
    QPushButton* m_apply = nullptr;
    std::optional<QString> m_json;
    std::function<void(const QString&)> m_onApply;
};

}  // namespace hlm::app::assistant
