#pragma once
// The request of one call to the Messages API: the history window, the user
// turn with its attachments, and the body. Pure functions over values, so the
// client and the tests build exactly the same JSON.
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <span>

#include "app/assistant/ChatMessage.h"

namespace hlm::app::assistant {

//! What goes with the user's text.
struct TurnAttachments {
    std::optional<QByteArray> imageData{};
    QString imageMediaType = QStringLiteral("image/png");  //!< ignored without imageData
    std::optional<QByteArray> pdfData{};
};

//! The last `maxMessages` of `earlier` (oldest first) as {"role", "content"} entries.
nlohmann::json historyWindow(std::span<const ChatMessage> earlier, int maxMessages);

//! The user turn: plain string content without attachments, otherwise the
//! blocks document, image, text (those present, in that order).
nlohmann::json userTurn(const QString& text, const TurnAttachments& attachments);

//! The request body with every member the service expects.
nlohmann::json requestBody(const QString& model, const QString& systemPrompt, const nlohmann::json& tools,
                           const nlohmann::json& messages);

//! Compact JSON in UTF-8; invalid text is replaced, never thrown on.
QByteArray toJsonBytes(const nlohmann::json& value);

}  // namespace hlm::app::assistant
