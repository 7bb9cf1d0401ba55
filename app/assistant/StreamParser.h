#pragma once
// Reading the Messages API's server-sent-event stream: bytes into lines (a
// line may be split across reads, also inside a UTF-8 character; CRLF ends a
// line like LF), and each "data: " line into its effect on the response.
// Pure, so the client and the tests share it.
#include <QByteArray>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hlm::app::assistant {

//! Cuts a byte stream into lines without their line ends.
class StreamLineSplitter {
public:
    //! The complete lines in `chunk` together with what came before.
    std::vector<QByteArray> feed(const QByteArray& chunk);
    //! The rest after the stream ended (a last line without a line end), if any.
    std::optional<QByteArray> finish();
    //! A line grew beyond the bound: the stream is broken.
    bool overflowed() const { return m_overflowed; }

private:
    QByteArray m_pending;
    bool m_overflowed = false;
};

//! A tool call collected from the stream.
struct ToolUseBlock {
    std::string id;
    std::string name;
    std::string inputJson;  //!< the concatenated partial_json pieces
};

//! What one response has delivered so far.
struct ResponseState {
    std::string responseText;
    std::map<std::int64_t, ToolUseBlock> toolBlocks;  //!< by content-block index
    std::optional<std::string> stopReason;
    std::int64_t outputTokens = 0;  //!< the last value reported
    bool messageStopped = false;    //!< the "message_stop" event arrived
    bool sawDone = false;           //!< the "[DONE]" line arrived
};

//! The effect of one line beyond the response state.
struct StreamLineEffect {
    enum class Kind { None, Text, Done, ServiceError };
    Kind kind = Kind::None;
    std::string text{};              //!< the text delta, or the service error's message
    std::int64_t inputTokens = 0;    //!< input plus cache-creation tokens to add
    std::int64_t cachedTokens = 0;   //!< cache-read tokens to add
};

//! Applies one stream line (without its line end) to `state`.
StreamLineEffect readStreamLine(std::string_view line, ResponseState& state);

//! Why a response that has ended holds less than the whole reply ("it reached
//! the length limit, stop reason max_tokens"; "the connection closed before the
//! reply ended": none of a stop reason, "message_stop" or "[DONE]" arrived).
//! None when the reply is whole.
std::optional<std::string> cutOffReason(const ResponseState& state);

//! `body` as one short line of plain text: markup and the text of scripts and
//! style sheets left out, character references read as their characters
//! ("&amp;" as "&", "&#233;" as "é"), white space runs made single blanks, cut
//! with "…" after kMaxErrorLineBytes (an HTML error page reads as its words).
std::string plainErrorLine(std::string_view body);

//! The description of a refused request: "HTTP 429: " and the service's own
//! message from its JSON error body (the body when it has none), as a
//! plainErrorLine, and the wait the Retry-After header asks for (" — try again in 20 s").
std::string httpErrorDescription(int status, std::string_view body, std::string_view retryAfter);

//! One tool call ready to run: the parsed input (an empty object when the
//! collected text is empty, does not parse or is no object).
struct ToolCall {
    std::string id;
    std::string name;
    nlohmann::json input;
    //! Why the collected text was not read ("it is not valid JSON at byte 12 …");
    //! empty when it was read or empty. Such a call is answered, never run.
    std::string inputError;
};

//! The collected tool calls in ascending content-block index.
std::vector<ToolCall> toolCalls(const ResponseState& state);

//! The assistant entry a tool round appends to the request's messages.
nlohmann::json assistantToolUseEntry(const std::string& responseText, const std::vector<ToolCall>& calls);

//! Adds without overflow; reported counts come from outside.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace hlm::app::assistant
