/*
 * Turns the byte stream of a model's reply into lines, reads each line as a server-sent event, and
 * gathers the reply in a ResponseState. Bytes go through StreamLineSplitter::feed, with finish for
 * a last line without an end. readStreamLine then returns what a line means at once, and adds
 * text, tool input and stop signs to the state. Once the stream has ended, cutOffReason, toolCalls
 * and assistantToolUseEntry work on what was gathered, so they need every line read first. Error
 * bodies are reduced to one plain line, whether they come inside the stream or as an HTTP status.
 */
#include "app/assistant/StreamParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>
#include <limits>

#include "app/assistant/AssistantConstants.h"
#include "core/util/Format.h"

namespace hlm::app::assistant {

using nlohmann::json;

// Returns the lines completed by this chunk and keeps the open rest in m_pending. After "data:
// a\r\nda" it returns "data: a" and holds "da"; a following "ta\n" is searched from offset 2 and
// completes "data". Overflow is final: from then on each call returns nothing.
std::vector<QByteArray> StreamLineSplitter::feed(const QByteArray& chunk) {
    std::vector<QByteArray> lines;
    if (m_overflowed) return lines;
    // The bytes held from before hold no line end; only the new ones are searched.
    const qsizetype searchFrom = m_pending.size();
    m_pending.append(chunk);
    // Every line is bounded, the complete ones of this read as much as the one
    // still open: a huge line that arrives whole in one read is as broken as
    // one that never ends.
    const auto tooLong = [](qsizetype bytes) { return static_cast<std::size_t>(bytes) > kMaxStreamLineBytes; };
    bool overflowed = false;
    qsizetype start = 0;
    for (qsizetype end = m_pending.indexOf('\n', searchFrom); end >= 0; end = m_pending.indexOf('\n', start)) {
        QByteArray line = m_pending.mid(start, end - start);
        // The carriage return is taken off before the length check, so a CRLF line is measured by
        // its content alone.
        if (line.endsWith('\r')) line.chop(1);
        if (tooLong(line.size())) {
            overflowed = true;
            break;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // The consumed bytes are removed once, after the loop, because start and end are offsets into
    // the unshortened buffer.
    m_pending.remove(0, start);
    if (overflowed || tooLong(m_pending.size())) {
        m_overflowed = true;
        m_pending.clear();
        // Lines completed earlier in the same read are dropped too, so a call that overflows hands
        // out nothing; the caller has to look at the overflow state to tell this from a read
        // without a line end.
        lines.clear();
    }
    return lines;
}

// To be called after the last feed: what is still held is a line the stream ended without closing.
// A second call finds nothing, and so does a call after an overflow, which emptied the buffer.
std::optional<QByteArray> StreamLineSplitter::finish() {
    if (m_pending.isEmpty()) return std::nullopt;
    QByteArray rest = std::move(m_pending);
    // A moved-from QByteArray has no promised content, so it is emptied explicitly.
    m_pending.clear();
    if (rest.endsWith('\r')) rest.chop(1);
    return rest;
}

// Adds two token counts and stops at the largest 64-bit value. The test is made by subtraction, as
// a + b itself would already be undefined on overflow: with a = top - 5 and b = 10, a > top - 10
// holds and top is returned. Only the upper end is guarded, which suits the counts passed here,
// none below 0.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    if (b > 0 && a > top - b) return top;
    return a + b;
}

namespace {

//! A reported count: a non-negative JSON integer, anything else 0.
std::int64_t count(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    // The parser stores non-negative integers as unsigned, so this is the usual path. A value
    // above the signed range becomes the signed maximum instead of wrapping to a negative count.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer()) return std::max<std::int64_t>(it->get<std::int64_t>(), 0);
    return 0;
}

// Finds a member only when it has exactly the type asked for, so a missing key and a value of
// another type both give null and the callers need one check. The pointer refers into `object` and
// must not outlive it.
const json* member(const json& object, const char* key, json::value_t type) {
    const auto it = object.find(key);
    return it != object.end() && it->type() == type ? &*it : nullptr;
}

const std::string* text(const json& object, const char* key) {
    const json* m = member(object, key, json::value_t::string);
    return m ? m->get_ptr<const std::string*>() : nullptr;
}

std::optional<std::int64_t> blockIndex(const json& object) {
    const auto it = object.find("index");
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // is_number_integer also holds for unsigned values, so an index beyond the signed range is
    // turned away here before the conversion could change it into another block's index.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return it->get<std::int64_t>();
}

//! An HTML character reference read from the text: what it stands for (empty for
//! white space and controls) and how many bytes it takes.
struct CharacterReference {
    std::string text;
    std::size_t length = 0;
};

// Encodes one code point as one to four UTF-8 bytes, the lead byte carrying the top bits and each
// further byte six more. 233 (0xE9) gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. The caller
// has already excluded surrogates and values above 0x10FFFF.
std::string utf8Of(char32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

//! The reference starting at `at` ("&amp;", "&#233;", "&#x41;"); none when the text
//! there is no reference this reader knows, which then stands as written.
std::optional<CharacterReference> characterReferenceAt(std::string_view body, std::size_t at) {
    constexpr std::size_t kLongestReference = 10;  // "&#x10FFFF;"
    const std::size_t end = body.find(';', at);
    if (end == std::string_view::npos || end - at > kLongestReference) return std::nullopt;
    // The name lies between the ampersand and the semicolon, while length counts both. For
    // "&#233;" the name is "#233" and the length 6.
    const std::string_view name = body.substr(at + 1, end - at - 1);
    const std::size_t length = end - at + 1;
    constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", ""}};
    for (const auto& [entity, text] : kNamed)
        if (name == entity) return CharacterReference{.text = std::string(text), .length = length};
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t codePoint = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, hex ? 16 : 10);
    // The whole of the digits must be consumed: "&#12a;" stops at the "a" and stands as written,
    // as does a number too large for 32 bits.
    if (digits.empty() || error != std::errc{} || ptr != digits.data() + digits.size()) return std::nullopt;
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
    const bool control = codePoint <= 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    return CharacterReference{.text = control ? std::string() : utf8Of(codePoint), .length = length};
}

}  // namespace

// Reads one line without its line end. A line that is no data line, is not a JSON object or has an
// unknown type gives a default effect and leaves the state as it was, so the stream goes on.
StreamLineEffect readStreamLine(std::string_view line, ResponseState& state) {
    constexpr std::string_view prefix = "data: ";
    if (!line.starts_with(prefix)) return {};
    const std::string_view payload = line.substr(prefix.size());
    // The end mark is not JSON, so it has to be compared before the payload is parsed.
    if (payload == "[DONE]") {
        state.sawDone = true;
        return {.kind = StreamLineEffect::Kind::Done};
    }
    const json event = json::parse(payload, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return {};
    const std::string* type = text(event, "type");
    if (type == nullptr) return {};

    if (*type == "message_start") {
        const json* message = member(event, "message", json::value_t::object);
        const json* usage = message ? member(*message, "usage", json::value_t::object) : nullptr;
        if (usage == nullptr) return {};
        // Tokens written to the cache count as input, those read from it are kept apart: input 10,
        // creation 200 and read 3000 give inputTokens 210 and cachedTokens 3000.
        return {.inputTokens = saturatingAdd(count(*usage, "input_tokens"), count(*usage, "cache_creation_input_tokens")),
                .cachedTokens = count(*usage, "cache_read_input_tokens")};
    }
    if (*type == "content_block_start") {
        const auto index = blockIndex(event);
        const json* block = member(event, "content_block", json::value_t::object);
        if (!index || block == nullptr) return {};
        const std::string* blockType = text(*block, "type");
        const std::string* id = text(*block, "id");
        const std::string* name = text(*block, "name");
        // Only tool blocks are registered, under the index their later deltas carry. A start that
        // repeats an index replaces the block and begins its input anew.
        if (blockType && *blockType == "tool_use" && id && name) state.toolBlocks[*index] = {*id, *name, {}};
        return {};
    }
    if (*type == "content_block_delta") {
        const auto index = blockIndex(event);
        const json* delta = member(event, "delta", json::value_t::object);
        if (!index || delta == nullptr) return {};
        if (const std::string* piece = text(*delta, "text")) {
            // Text is both gathered for the whole reply and returned as a piece, so the caller can
            // show it as it arrives.
            state.responseText += *piece;
            return {.kind = StreamLineEffect::Kind::Text, .text = *piece};
        }
        if (const std::string* piece = text(*delta, "partial_json")) {
            const auto block = state.toolBlocks.find(*index);
            // Input pieces for an index without a registered tool block are ignored, and a block's
            // input never grows past kMaxStreamLineBytes. The pieces are fragments of JSON, so
            // nothing is parsed until toolCalls.
            if (block != state.toolBlocks.end() && block->second.inputJson.size() + piece->size() <= kMaxStreamLineBytes) {
                block->second.inputJson += *piece;
            }
        }
        return {};
    }
    if (*type == "message_delta") {
        if (const json* delta = member(event, "delta", json::value_t::object)) {
            if (const std::string* reason = text(*delta, "stop_reason")) state.stopReason = *reason;
        }
        if (const json* usage = member(event, "usage", json::value_t::object)) {
            // contains comes first because operator[] on a const object requires the key. Without
            // a whole number the earlier count stays, where count alone would have set it to 0; a
            // new number replaces the old one and is not added.
            if (usage->contains("output_tokens") && (*usage)["output_tokens"].is_number_integer()) {
                state.outputTokens = count(*usage, "output_tokens");
            }
        }
        return {};
    }
    if (*type == "message_stop") {
        state.messageStopped = true;
        return {};
    }
    if (*type == "error") {
        // The service gave up inside a stream that began well: the turn fails.
        std::string message = "The service reported an error.";
        if (const json* error = member(event, "error", json::value_t::object)) {
            // Plain text, as an HTTP error's message is: the service's markup is dropped.
            if (const std::string* m = text(*error, "message"); m && !m->empty()) message = plainErrorLine(*m);
        }
        return {.kind = StreamLineEffect::Kind::ServiceError, .text = message};
    }
    return {};
}

std::optional<std::string> cutOffReason(const ResponseState& state) {
    if (state.stopReason == "max_tokens" || state.stopReason == "model_context_window_exceeded")
        return "it reached the length limit, stop reason " + *state.stopReason;
    // Any one of the three end signs is enough for the reply to count as ended.
    if (!state.stopReason && !state.messageStopped && !state.sawDone)
        return std::string("the connection closed before the reply ended");
    return std::nullopt;
}

std::string plainErrorLine(std::string_view body) {
    // Markup is dropped with the text of scripts and style sheets; what is left
    // reads as one line, its white space runs made single blanks.
    std::string line;
    // Set when a separator is due but not yet written. append writes it only before further text,
    // so none stands at the start or end: "<p>Bad</p>  gateway" becomes "Bad gateway".
    bool blank = false;
    std::size_t i = 0;
    const auto startsAt = [&](std::size_t at, std::string_view tag) {
        if (body.size() - at < tag.size()) return false;
        return std::equal(tag.begin(), tag.end(), body.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
    };
    const auto append = [&](std::string_view piece) {
        if (blank) line.push_back(' ');
        blank = false;
        line += piece;
    };
    while (i < body.size() && line.size() < kMaxErrorLineBytes) {
        const char c = body[i];
        if (c == '&') {
            // The decoded character goes straight to the line and is not read again, so
            // "&lt;b&gt;" shows as "<b>" and is not dropped as a tag. An unknown reference falls
            // through, and its ampersand is kept as an ordinary character.
            if (const std::optional<CharacterReference> reference = characterReferenceAt(body, i)) {
                // A character written as a reference reads as that character; one that
                // is white space or a control separates words as a blank would.
                if (reference->text.empty())
                    blank = !line.empty();
                else
                    append(reference->text);
                i += reference->length;
                continue;
            }
        }
        if (c == '<') {
            for (const std::string_view element : {std::string_view("script"), std::string_view("style")}) {
                if (!startsAt(i + 1, element)) continue;
                const std::string closing = "</" + std::string(element);
                std::size_t end = i;
                while (end < body.size() && !startsAt(end, closing)) ++end;
                i = end;
            }
            const std::size_t close = body.find('>', i);
            // A tag that is never closed takes the rest of the body with it.
            i = close == std::string_view::npos ? body.size() : close + 1;
            blank = !line.empty();
            continue;
        }
        if (static_cast<unsigned char>(c) <= ' ')
            blank = !line.empty();
        else
            append(std::string_view(&c, 1));
        ++i;
    }
    if (line.size() < kMaxErrorLineBytes) return line;
    // Cut before a character's continuation bytes, so the line stays UTF-8.
    std::size_t cut = kMaxErrorLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) --cut;
    // A character that straddles the limit goes as a whole, since cut has moved back to its lead
    // byte. The ellipsis comes on top of the limit.
    line.resize(cut);
    return line + "…";
}

std::string httpErrorDescription(int status, std::string_view body, std::string_view retryAfter) {
    std::string description = "HTTP " + std::to_string(status) + ": ";
    const json parsed = json::parse(body, nullptr, false);
    // Takes the message from the body's "error" object where there is one; any other body, such as
    // a proxy's HTML page, is itself reduced to a line.
    const json* error = !parsed.is_discarded() && parsed.is_object() ? member(parsed, "error", json::value_t::object)
                                                                     : nullptr;
    const std::string* message = error ? text(*error, "message") : nullptr;
    description += plainErrorLine(message && !message->empty() ? std::string_view(*message) : body);
    // Seconds as the service sends them; an HTTP date is shown as given, cut to a line's worth.
    constexpr std::size_t kMaxRetryAfterChars = 64;
    const std::string_view wait = retryAfter.substr(0, kMaxRetryAfterChars);
    const bool printable = std::all_of(wait.begin(), wait.end(), [](char c) { return c >= ' ' && c <= '~'; });
    // The header is left out when it holds control or non-ASCII characters. "30" reads as "try
    // again in 30 s", while anything not purely digits follows "try again after".
    if (!wait.empty() && printable) {
        const bool seconds = std::all_of(wait.begin(), wait.end(), [](char c) { return c >= '0' && c <= '9'; });
        description += seconds ? " — try again in " + std::string(wait) + " s"
                               : " — try again after " + std::string(wait);
    }
    return description;
}

// Parses each gathered input once the stream is over. Input that fails still yields a call, with
// an empty object and the reason in inputError, so that every tool block has its entry.
std::vector<ToolCall> toolCalls(const ResponseState& state) {
    std::vector<ToolCall> calls;
    for (const auto& [index, block] : state.toolBlocks) {
        ToolCall call{.id = block.id, .name = block.name, .input = json::object(), .inputError = {}};
        // A tool called without arguments may send no input pieces; it keeps the empty object and
        // is no error.
        if (!block.inputJson.empty()) {
            try {
                json input = json::parse(block.inputJson);
                // Valid JSON of another kind is refused by its type: "[1]" gives "it is a JSON
                // array, not an object".
                if (input.is_object())
                    call.input = std::move(input);
                else
                    call.inputError = util::format("it is a JSON {}, not an object", input.type_name());
            } catch (const json::parse_error& e) {
                call.inputError = util::format(
                    "it is not valid JSON (error at byte {}; NaN and Infinity are not JSON numbers)", e.byte);
            } catch (const json::exception&) {  // the parser's only other refusal: a number overflowing a double
                call.inputError = "it holds a number beyond a double's range (such as 1e999)";
            }
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

// Builds the assistant message that repeats the reply in the conversation, text first and then the
// calls under their ids, by which tool results are matched. A call whose input failed appears with
// the empty object.
json assistantToolUseEntry(const std::string& responseText, const std::vector<ToolCall>& calls) {
    json content = json::array();
    // A reply made only of tool calls gets no text block.
    if (!responseText.empty()) content.push_back({{"type", "text"}, {"text", responseText}});
    for (const ToolCall& call : calls) {
        content.push_back({{"type", "tool_use"}, {"id", call.id}, {"name", call.name}, {"input", call.input}});
    }
    return {{"role", "assistant"}, {"content", content}};
}

}  // namespace hlm::app::assistant
