#pragma once
// One message of the assistant's conversation.
#include <QString>
#include <QUuid>

namespace hlm::app::assistant {

struct ChatMessage {
    enum class Role { User, Assistant };

    QUuid id = QUuid::createUuid();
    Role role = Role::User;
    //! What the model sees when the message is part of a later request's history.
    QString content{};
    //! What the bubble shows.
    QString displayContent{};
    //! True while a running turn still fills this assistant message.
    bool isStreaming = false;
    //! The turn ended in a failure; the text is its error line, never parameters to apply.
    bool isError = false;

    bool operator==(const ChatMessage&) const = default;
};

//! "user" or "assistant", as written in requests.
inline const char* roleName(ChatMessage::Role role) {
    return role == ChatMessage::Role::User ? "user" : "assistant";
}

}  // namespace hlm::app::assistant
