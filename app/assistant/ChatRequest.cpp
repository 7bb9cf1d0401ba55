/*
 * Turns conversation messages, attachments and prompts into the JSON of a streaming model request.
 * Earlier messages and the new user turn become entries of the same role and content shape,
 * requestBody wraps a list of such entries with the model, system prompt and tools, and
 * toJsonBytes serialises the result. Attachments travel inside the JSON as base64, since a JSON
 * string cannot hold raw bytes.
 */
#include "app/assistant/ChatRequest.h"

#include <algorithm>

#include "app/assistant/AssistantConstants.h"

namespace hlm::app::assistant {

using nlohmann::json;

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

std::string base64(const QByteArray& bytes) { return bytes.toBase64().toStdString(); }

}  // namespace

json historyWindow(std::span<const ChatMessage> earlier, int maxMessages) {
    // The inner max turns a negative limit into 0 before the cast, which would otherwise make it a
    // huge unsigned number. With 5 messages and a limit of 3, keep is 3 and the subspan starts at
    // index 2.
    const std::size_t keep = std::min(earlier.size(), static_cast<std::size_t>(std::max(maxMessages, 0)));
    json list = json::array();
    for (const ChatMessage& m : earlier.subspan(earlier.size() - keep)) {
        list.push_back({{"role", roleName(m.role)}, {"content", utf8(m.content)}});
    }
    return list;
}

json userTurn(const QString& text, const TurnAttachments& attachments) {
    if (!attachments.imageData && !attachments.pdfData) return {{"role", "user"}, {"content", utf8(text)}};
    json blocks = json::array();
    if (attachments.pdfData) {
        blocks.push_back({{"type", "document"},
                          {"source",
                           {{"type", "base64"}, {"media_type", "application/pdf"}, {"data", base64(*attachments.pdfData)}}}});
    }
    if (attachments.imageData) {
        blocks.push_back({{"type", "image"},
                          {"source",
                           {{"type", "base64"},
                            {"media_type", utf8(attachments.imageMediaType)},
                            {"data", base64(*attachments.imageData)}}}});
    }
    blocks.push_back({{"type", "text"}, {"text", utf8(text)}});
    return {{"role", "user"}, {"content", blocks}};
}

json requestBody(const QString& model, const QString& systemPrompt, const json& tools, const json& messages) {
    return {
        {"model", utf8(model)},
        {"max_tokens", kMaxTokens},
        {"system", json::array({{{"type", "text"}, {"text", utf8(systemPrompt)}, {"cache_control", {{"type", "ephemeral"}}}}})},
        {"tools", tools},
        {"stream", true},
        {"messages", messages},
    };
}

QByteArray toJsonBytes(const json& value) {
    // The replace handler matters because dump throws on invalid UTF-8 by default.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace hlm::app::assistant
