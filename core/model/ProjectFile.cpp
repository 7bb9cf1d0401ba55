#include "core/model/ProjectFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model/EnumText.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Uuid.h"

namespace hlm::model {

namespace {

// std::map-backed objects: members come out in ascending byte order of their keys.
using Json = nlohmann::json;

std::string joinPath(std::string_view prefix, std::string_view name) {
    std::string path;
    path.reserve(prefix.size() + 1 + name.size());
    path.append(prefix);
    if (!prefix.empty()) path.push_back('.');
    path.append(name);
    return path;
}

// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence, or none when the whole text is UTF-8.
std::optional<std::size_t> firstInvalidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return i;
        }
        if (s.size() - i < length) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0u) != 0x80u) return i;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return i;
        if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return i;
        i += length;
    }
    return std::nullopt;
}

bool isValidUtf8(std::string_view s) { return !firstInvalidUtf8(s); }

// A number that nlohmann-json would not write back as it was read (an integer
// beyond 64 bits, a number beyond a double's range or precision, -0, 1E5) is
// kept as its text, in a binary value, which no JSON text yields otherwise:
// members the program knows read it as a number, members it does not know are
// written back digit for digit.
std::optional<std::string_view> exactNumberText(const Json& value) {
    if (!value.is_binary()) return std::nullopt;
    const auto& bytes = value.get_binary();
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Compact JSON text of a value, its kept numbers as they were written.
std::string compactText(const Json& value) {
    if (const auto text = exactNumberText(value)) return std::string(*text);
    if (value.is_object() && !value.empty()) {
        std::string out = "{";
        for (const auto& [key, member] : value.items())
            out.append(Json(key).dump()).append(":").append(compactText(member)).append(",");
        out.back() = '}';
        return out;
    }
    if (value.is_array() && !value.empty()) {
        std::string out = "[";
        for (const Json& element : value) out.append(compactText(element)).append(",");
        out.back() = ']';
        return out;
    }
    return value.dump();
}

// ---------------------------------------------------------------------------
// Writing

// Collects values for the document and keeps the first value that JSON cannot
// hold: nlohmann-json would write NaN and infinities as null, which would turn
// into fallbacks on the next read.
class Writer {
public:
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    Json real(double value, std::string_view prefix, std::string_view name) {
        if (!std::isfinite(value) && !failed())
            m_error = util::format("{} is not a finite number ({})", joinPath(prefix, name), value);
        return value;
    }

    Json element(double value, std::string_view prefix, std::string_view name, std::size_t index) {
        if (!std::isfinite(value) && !failed())
            m_error = util::format("{}[{}] is not a finite number ({})", joinPath(prefix, name), index, value);
        return value;
    }

    Json text(const std::string& value, std::string_view prefix, std::string_view name) {
        if (!isValidUtf8(value) && !failed()) m_error = util::format("{} is not valid UTF-8 text", joinPath(prefix, name));
        return value;
    }

    Json date(util::Date value, std::string_view prefix, std::string_view name) {
        return real(value.secondsSince2001, prefix, name);
    }

    void fail(std::string error) {
        if (!failed()) m_error = std::move(error);
    }

    //! A placeholder text for the document whose place withKeptTexts fills with
    //! `json` as it stands: kept numbers (nlohmann-json writes a binary value as
    //! an object) and foreign members, which stay compact rather than taking one
    //! more step of indentation per level.
    Json keptText(std::string json) {
        if (m_placeholderStem.empty()) m_placeholderStem = "kept-text-" + util::Uuid::random().toString() + "-";
        m_keptTexts.push_back(std::move(json));
        return m_placeholderStem + std::to_string(m_keptTexts.size() - 1);
    }

    //! The written document with each placeholder's quoted text replaced by its kept text.
    std::string withKeptTexts(std::string text) const {
        if (m_keptTexts.empty()) return text;
        const std::string opening = '"' + m_placeholderStem;
        std::string out;
        out.reserve(text.size());
        std::size_t copiedUpTo = 0;
        for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, copiedUpTo)) {
            const std::size_t indexStart = at + opening.size();
            const std::size_t close = text.find('"', indexStart);
            std::size_t index = 0;
            std::from_chars(text.data() + indexStart, text.data() + close, index);
            out.append(text, copiedUpTo, at - copiedUpTo).append(m_keptTexts[index]);
            copiedUpTo = close + 1;
        }
        out.append(text, copiedUpTo);
        return out;
    }

    //! A list longer than the reader reads back would lose its tail on the next open.
    void checkLength(std::string_view path, std::size_t count, std::size_t limit, std::string_view what) {
        if (count > limit && !failed())
            m_error = util::format("{} holds {} entries; a project file holds at most {} {}", path, count, limit, what);
    }

private:
    std::string m_error;
    std::string m_placeholderStem;
    std::vector<std::string> m_keptTexts;
};

// Visitor over the stage record's field table.
struct StageWriter {
    Writer& writer;
    std::string_view prefix;
    Json& out;

    void operator()(std::string_view name, const std::string& value) {
        out[std::string(name)] = writer.text(value, prefix, name);
    }
    void operator()(std::string_view name, const std::int64_t& value) { out[std::string(name)] = value; }
    void operator()(std::string_view name, const double& value) {
        out[std::string(name)] = writer.real(value, prefix, name);
    }
    void operator()(std::string_view name, const bool& value) { out[std::string(name)] = value; }
    // The ring lists are written only when they hold something.
    void operator()(std::string_view name, const std::vector<double>& values) {
        if (values.empty()) return;
        writer.checkLength(joinPath(prefix, name), values.size(), kMaxRingListEntries, "ring entries");
        Json list = Json::array();
        for (std::size_t i = 0; i < values.size(); ++i) list.push_back(writer.element(values[i], prefix, name, i));
        out[std::string(name)] = std::move(list);
    }
    template <StoredEnum E>
    void operator()(std::string_view name, const E& value) {
        out[std::string(name)] = std::string(rawValue(value));
    }
};

// Keys an older version wrote for what are now other fields; read, never written.
constexpr std::string_view kLegacyStageKeys[] = {"bore", "rod", "suctionValves", "dischargeValves",
                                                 "boltCircleDiameter"};

// A key of older files that the stage record no longer holds; read as known, never written.
constexpr std::string_view kDroppedStageKey = "ringMeanDiametersM";

bool isStageKey(std::string_view key) {
    return std::ranges::find(kCompressorParamsFieldNames, key) != kCompressorParamsFieldNames.end() ||
           std::ranges::find(kLegacyStageKeys, key) != std::end(kLegacyStageKeys) || key == kDroppedStageKey;
}

bool isTopLevelKey(std::string_view key) {
    return std::ranges::find(ProjectFile::kTopLevelKeys, key) != std::end(ProjectFile::kTopLevelKeys);
}

constexpr std::string_view kGasFractionKeys[] = {"id", "componentID", "molPercent"};
constexpr std::string_view kRunKeys[] = {"id",          "date",        "stageIndex", "bounceRisk",
                                         "flutterRisk", "healthScore", "valveLoss",  "note",
                                         "bounceRiskWithheld", "flutterRiskWithheld", "healthScoreWithheld"};

//! The members naming why a run's figure was withheld, each with its field.
constexpr std::pair<std::string_view, std::string RunHistoryEntry::*> kRunWithheldMembers[] = {
    {"bounceRiskWithheld", &RunHistoryEntry::bounceRiskWithheld},
    {"flutterRiskWithheld", &RunHistoryEntry::flutterRiskWithheld},
    {"healthScoreWithheld", &RunHistoryEntry::healthScoreWithheld}};

bool isGasFractionKey(std::string_view key) { return std::ranges::find(kGasFractionKeys, key) != std::end(kGasFractionKeys); }

bool isRunKey(std::string_view key) { return std::ranges::find(kRunKeys, key) != std::end(kRunKeys); }

Json parseKeepingNumbers(std::string_view text);

// Writes back the members this program does not know, as their kept text. A
// key it knows is never taken from them: the record's own value stands.
void writeForeignMembers(Writer& writer, const ForeignMembers& members, bool (*isKnownKey)(std::string_view),
                         std::string_view prefix, Json& out) {
    for (const auto& [key, text] : members) {
        if (isKnownKey(key)) continue;
        try {
            parseKeepingNumbers(text);  // only what a reader takes back goes into the file
            out[key] = writer.keptText(text);
        } catch (const Json::exception&) {
            writer.fail(util::format("{} is not a JSON value", joinPath(prefix, key)));
        }
    }
}

std::string indexed(std::string_view name, std::size_t index) { return util::format("{}[{}]", name, index); }

// Puts the kept elements back at their places in `list` (after its end where the list
// has grown shorter), as their kept text.
void writeForeignElements(Writer& writer, const std::vector<ForeignElement>& elements, std::string_view listName,
                          Json& list) {
    for (const ForeignElement& element : elements) {
        try {
            parseKeepingNumbers(element.json);  // only what a reader takes back goes into the file
        } catch (const Json::exception&) {
            writer.fail(util::format("{} is not a JSON value", indexed(listName, element.index)));
            continue;
        }
        const std::size_t at = std::min(element.index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), writer.keptText(element.json));
    }
}

// The members of a file object that none of `isKnownKey` names, as compact JSON text.
ForeignMembers foreignMembersOf(const Json& object, bool (*isKnownKey)(std::string_view)) {
    ForeignMembers members;
    for (const auto& [key, value] : object.items())
        if (!isKnownKey(key)) members.emplace(key, compactText(value));
    return members;
}

Json writeStage(Writer& writer, const CompressorParams& params, std::string_view prefix) {
    Json out = Json::object();
    forEachField(params, StageWriter{writer, prefix, out});
    writeForeignMembers(writer, params.foreignMembers, isStageKey, prefix, out);
    return out;
}

Json writeGasFraction(Writer& writer, const GasFraction& fraction, std::string_view prefix) {
    Json out = Json::object();
    out["id"] = fraction.id.toString();
    out["componentID"] = writer.text(fraction.componentID, prefix, "componentID");
    out["molPercent"] = writer.real(fraction.molPercent, prefix, "molPercent");
    writeForeignMembers(writer, fraction.foreignMembers, isGasFractionKey, prefix, out);
    return out;
}

Json writeRun(Writer& writer, const RunHistoryEntry& run, std::string_view prefix) {
    Json out = Json::object();
    out["id"] = run.id.toString();
    out["date"] = writer.date(run.date, prefix, "date");
    out["stageIndex"] = run.stageIndex;
    out["bounceRisk"] = writer.real(run.bounceRisk, prefix, "bounceRisk");
    out["flutterRisk"] = writer.real(run.flutterRisk, prefix, "flutterRisk");
    out["healthScore"] = writer.real(run.healthScore, prefix, "healthScore");
    out["valveLoss"] = writer.real(run.valveLoss, prefix, "valveLoss");
    out["note"] = writer.text(run.note, prefix, "note");
    for (const auto& [key, field] : kRunWithheldMembers)
        if (!(run.*field).empty()) out[std::string(key)] = writer.text(run.*field, prefix, key);
    writeForeignMembers(writer, run.foreignMembers, isRunKey, prefix, out);
    return out;
}

// ---------------------------------------------------------------------------
// Reading

const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> readValue(const Json& value, std::type_identity<std::string>) {
    if (!value.is_string()) return std::nullopt;
    return value.get_ref<const std::string&>();
}

bool overflowsDouble(std::string_view token);

std::optional<double> readValue(const Json& value, std::type_identity<double>) {
    double number = 0.0;
    if (const auto text = exactNumberText(value)) {
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, number);
        // A number read only in part ("0" of "0,42") is no number of the file.
        if (stop != end) return std::nullopt;
        // Below a double's range (1e-400, 1e-310) the value is read as the
        // parser reads any other number: zero or the nearest subnormal.
        if (error == std::errc::result_out_of_range && !overflowsDouble(*text))
            number = Json::parse(*text).get<double>();
        else if (error != std::errc{})
            return std::nullopt;
    } else if (value.is_number()) {
        number = value.get<double>();
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// A JSON integer in range, or a real with an integral value in range.
std::optional<std::int64_t> readValue(const Json& value, std::type_identity<std::int64_t>) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float() || value.is_binary()) {
        const auto real = readValue(value, std::type_identity<double>{});
        if (!real) return std::nullopt;
        const double number = *real;
        if (std::trunc(number) != number) return std::nullopt;
        // [-2^63, 2^63): both bounds are exact doubles.
        if (number < -9223372036854775808.0 || number >= 9223372036854775808.0) return std::nullopt;
        return util::truncToInt<std::int64_t>(number, 0);
    }
    return std::nullopt;
}

std::optional<bool> readValue(const Json& value, std::type_identity<bool>) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::vector<double>> readValue(const Json& value, std::type_identity<std::vector<double>>) {
    if (!value.is_array()) return std::nullopt;
    std::vector<double> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        const auto number = readValue(element, std::type_identity<double>{});
        if (!number) return std::nullopt;
        list.push_back(*number);
    }
    return list;
}

std::optional<util::Uuid> readValue(const Json& value, std::type_identity<util::Uuid>) {
    if (!value.is_string()) return std::nullopt;
    return util::Uuid::parse(value.get_ref<const std::string&>());
}

std::optional<util::Date> readValue(const Json& value, std::type_identity<util::Date>) {
    const auto seconds = readValue(value, std::type_identity<double>{});
    if (!seconds) return std::nullopt;
    return util::Date{*seconds};
}

template <StoredEnum E>
std::optional<E> readValue(const Json& value, std::type_identity<E>) {
    if (!value.is_string()) return std::nullopt;
    return enumFromRawValue<E>(value.get_ref<const std::string&>());
}

// Reads members of one object and lists those that were there but unreadable.
class Reader {
public:
    Reader(const Json& object, std::vector<std::string>& fallbacks, std::string_view prefix)
        : m_object(object), m_fallbacks(fallbacks), m_prefix(prefix) {}

    //! The member's value, or nothing when it is missing or unreadable.
    template <class T>
    std::optional<T> get(std::string_view key) const {
        const Json* value = member(m_object, key);
        if (value == nullptr) return std::nullopt;
        auto result = readValue(*value, std::type_identity<T>{});
        if (!result) m_fallbacks.push_back(joinPath(m_prefix, key));
        return result;
    }

    //! Assigns the member's value when readable; otherwise the field keeps its fallback.
    template <class T>
    void read(std::string_view key, T& field) const {
        if (auto value = get<T>(key)) field = std::move(*value);
    }

    //! The member's value when it is there and readable, without noting anything.
    template <class T>
    std::optional<T> peek(std::string_view key) const {
        const Json* value = member(m_object, key);
        return value == nullptr ? std::nullopt : readValue(*value, std::type_identity<T>{});
    }

    template <class T>
    bool readable(std::string_view key) const {
        return peek<T>(key).has_value();
    }

    //! Notes a member whose value the reader replaced, with the value the file holds.
    void noteReplaced(std::string_view key, double fileValue) const {
        m_fallbacks.push_back(util::format("{} {}", joinPath(m_prefix, key), fileValue));
    }

    template <class Field>
    void operator()(std::string_view name, Field& field) const {
        read(name, field);
    }

    // A ring list is read up to kMaxRingListEntries; the rest is noted, unread.
    void operator()(std::string_view name, std::vector<double>& field) const {
        const Json* value = member(m_object, name);
        if (value == nullptr) return;
        if (!value->is_array() || value->size() <= kMaxRingListEntries) return read(name, field);
        const Json kept(value->begin(), value->begin() + static_cast<std::ptrdiff_t>(kMaxRingListEntries));
        auto list = readValue(kept, std::type_identity<std::vector<double>>{});
        const std::string path = joinPath(m_prefix, name);
        if (!list) {
            m_fallbacks.push_back(path);
            return;
        }
        field = std::move(*list);
        m_fallbacks.push_back(notReadNote(path, kMaxRingListEntries, value->size() - 1, kMaxRingListEntries, "entries"));
    }

    //! "path[first…last] not read (at most limit what)".
    static std::string notReadNote(std::string_view path, std::size_t first, std::size_t last, std::size_t limit,
                                   std::string_view what) {
        return util::format("{}[{}…{}] not read (at most {} {})", path, first, last, limit, what);
    }

private:
    const Json& m_object;
    std::vector<std::string>& m_fallbacks;
    std::string_view m_prefix;
};

// Older files held a few fields under other keys; those are read, never written.
void readLegacyKeys(const Reader& reader, CompressorParams& params) {
    // Bore and rod were held in millimetres; the new key wins only when above 0.
    const auto fromMillimetres = [&](std::string_view key) {
        const auto millimetres = reader.get<double>(key);
        return millimetres && *millimetres > 0.0 ? *millimetres / 1000.0 : 0.0;
    };
    if (!(params.boreDiameter > 0.0)) params.boreDiameter = fromMillimetres("bore");
    if (!(params.heRodDiameter > 0.0)) params.heRodDiameter = fromMillimetres("rod");
    // A negative diameter is not blank: the file said something the stage no longer holds.
    for (std::string_view key : {"boreDiameter", "bore", "heRodDiameter", "rod"})
        if (const auto value = reader.peek<double>(key); value && *value < 0.0) reader.noteReplaced(key, *value);

    // Valve counts had no head/crank split; the old count goes to the head end.
    if (!reader.readable<std::int64_t>("heSuctionValves"))
        params.heSuctionValves = reader.get<std::int64_t>("suctionValves").value_or(0);
    if (!reader.readable<std::int64_t>("heDischargeValves"))
        params.heDischargeValves = reader.get<std::int64_t>("dischargeValves").value_or(0);

    if (!reader.readable<double>("seatOuterDiameter"))
        params.seatOuterDiameter = reader.get<double>("boltCircleDiameter").value_or(0.0);
}

bool cutToChars(std::string& text, std::size_t maxChars);

//! A text read cut to `maxChars`, the cut noted under `path`.
void boundText(std::string& text, std::size_t maxChars, const std::string& path, std::vector<std::string>& cutTexts) {
    if (cutToChars(text, maxChars)) cutTexts.push_back(util::format("{} (cut at {} characters)", path, maxChars));
}

// nullopt when the value is not an object; the caller applies its fallback.
std::optional<CompressorParams> readStage(const Json& value, std::vector<std::string>& fallbacks,
                                          std::vector<std::string>& cutTexts, std::vector<std::string>& missingMembers,
                                          std::string_view prefix) {
    if (!value.is_object()) return std::nullopt;
    CompressorParams params = compressorParamsDecodeFallback();
    const Reader reader(value, fallbacks, prefix);
    forEachField(params, reader);
    readLegacyKeys(reader, params);
    forEachField(params, [&](std::string_view name, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
            boundText(field, maxStageTextChars(name), joinPath(prefix, name), cutTexts);
    });
    bool anyMember = false;
    forEachField(params, [&](std::string_view name, const auto&) { anyMember = anyMember || member(value, name); });
    for (std::string_view legacy : kLegacyStageKeys) anyMember = anyMember || member(value, legacy);
    if (!anyMember) missingMembers.emplace_back(prefix);
    params.foreignMembers = foreignMembersOf(value, isStageKey);
    return params;
}

std::optional<GasFraction> readGasFraction(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    std::vector<std::string> ignored;
    const Reader reader(value, ignored, "");
    auto id = reader.get<util::Uuid>("id");
    auto componentID = reader.get<std::string>("componentID");
    auto molPercent = reader.get<double>("molPercent");
    if (!id || !componentID || !molPercent) return std::nullopt;
    return GasFraction{.id = *id,
                       .componentID = std::move(*componentID),
                       .molPercent = *molPercent,
                       .foreignMembers = foreignMembersOf(value, isGasFractionKey)};
}

// The text cut to its first `maxChars` characters; true when it was longer.
bool cutToChars(std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;  // a continuation byte
        if (chars++ == maxChars) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

// The reasons for withheld figures are noted under `prefix`; the other members
// only decide whether the entry is read at all.
std::optional<RunHistoryEntry> readRun(const Json& value, std::vector<std::string>& fallbacks,
                                       std::vector<std::string>& cutTexts, std::string_view prefix) {
    if (!value.is_object()) return std::nullopt;
    std::vector<std::string> ignored;
    const Reader reader(value, ignored, "");
    auto id = reader.get<util::Uuid>("id");
    auto date = reader.get<util::Date>("date");
    auto stageIndex = reader.get<std::int64_t>("stageIndex");
    auto bounceRisk = reader.get<double>("bounceRisk");
    auto flutterRisk = reader.get<double>("flutterRisk");
    auto healthScore = reader.get<double>("healthScore");
    auto valveLoss = reader.get<double>("valveLoss");
    auto note = reader.get<std::string>("note");
    if (!id || !date || !stageIndex || !bounceRisk || !flutterRisk || !healthScore || !valveLoss || !note)
        return std::nullopt;
    RunHistoryEntry run{.id = *id,
                        .date = *date,
                        .stageIndex = *stageIndex,
                        .bounceRisk = *bounceRisk,
                        .flutterRisk = *flutterRisk,
                        .healthScore = *healthScore,
                        .valveLoss = *valveLoss,
                        .note = std::move(*note),
                        .foreignMembers = foreignMembersOf(value, isRunKey)};
    // Optional: a run recorded before they were kept, or with every figure shown, has none.
    // A reason that is there but no text, or empty, still withholds its figure.
    const Reader reasons(value, fallbacks, prefix);
    for (const auto& [key, field] : kRunWithheldMembers) {
        if (member(value, key) == nullptr) continue;
        std::optional<std::string> read = reasons.get<std::string>(key);
        if (read && read->empty()) {
            fallbacks.push_back(joinPath(prefix, key));
            read.reset();
        }
        std::string reason = std::move(read).value_or(std::string(kUnreadableWithheldReason));
        boundText(reason, kMaxWithheldReasonChars, joinPath(prefix, key), cutTexts);
        run.*field = std::move(reason);
    }
    return run;
}

// One bad element empties the whole list, as the format prescribes; the first
// `skip` elements are not looked at. False when the member was there and the
// list had to fall back to empty.
template <class T, class ReadElement>
bool readStrictList(const Json* value, std::vector<T>& list, ReadElement readElement, std::size_t skip = 0) {
    list.clear();
    if (value == nullptr) return true;
    if (!value->is_array()) return false;
    const std::size_t begin = std::min(skip, value->size());
    list.reserve(value->size() - begin);
    for (std::size_t i = begin; i < value->size(); ++i) {
        auto entry = readElement((*value)[i]);
        if (!entry) {
            list.clear();
            return false;
        }
        list.push_back(std::move(*entry));
    }
    return true;
}

std::size_t arraySize(const Json* value) { return value != nullptr && value->is_array() ? value->size() : 0; }

// Only digits, sign, point and exponent characters can form a JSON number.
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// Decimal exponent of the leading significant digit of a grammatical JSON
// number; very negative for zero. Saturates far beyond any double's range.
std::int64_t leadingDigitExponent(std::string_view t) {
    constexpr std::int64_t kSaturated = 1'000'000'000;
    std::size_t i = (t.front() == '-') ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    const std::size_t intEnd = i;
    std::size_t fracStart = i, fracEnd = i;
    if (i < t.size() && t[i] == '.') {
        fracStart = ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
        fracEnd = i;
    }
    std::int64_t exponent = 0;
    if (i < t.size()) {  // 'e' or 'E'
        ++i;
        bool negative = false;
        if (t[i] == '+' || t[i] == '-') negative = (t[i++] == '-');
        for (; i < t.size(); ++i) exponent = std::min(kSaturated, exponent * 10 + (t[i] - '0'));
        if (negative) exponent = -exponent;
    }
    for (std::size_t k = intStart; k < intEnd; ++k)
        if (t[k] != '0') return static_cast<std::int64_t>(intEnd - 1 - k) + exponent;
    for (std::size_t k = fracStart; k < fracEnd; ++k)
        if (t[k] != '0') return -static_cast<std::int64_t>(k - fracStart + 1) + exponent;
    return -4 * kSaturated;
}

bool overflowsDouble(std::string_view token) {
    double value = 0.0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc::result_out_of_range && leadingDigitExponent(token) >= 0;
}

// The integer token nlohmann-json reads as 0 and writes back without its sign.
constexpr std::string_view kNegativeZero = "-0";

// nlohmann-json refuses a whole document when one number overflows a double,
// and gives its integers no token. Such a number (and -0) is read as null here
// and given back as its text by its place among the values that are null or a
// number (the reader counts them alike).
struct PreparedText {
    //! The text to parse, when some number had to be replaced.
    std::optional<std::string> patched;
    //! Place among null-or-number values → the replaced number's text, in text order.
    std::vector<std::pair<std::size_t, std::string>> keptAsText;
    //! The most arrays and objects open at one point of the text.
    std::size_t deepestNesting = 0;
};

PreparedText prepareForParsing(std::string_view text) {
    PreparedText prepared;
    std::size_t copiedUpTo = 0;
    std::size_t valueIndex = 0;
    std::size_t nesting = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c == '-' || isDigit(c)) {
            const std::size_t start = i;
            while (i < text.size() && isNumberChar(text[i])) ++i;
            const std::string_view token = text.substr(start, i - start);
            if (isJsonNumber(token) && (overflowsDouble(token) || token == kNegativeZero)) {
                if (!prepared.patched) prepared.patched.emplace();
                prepared.patched->append(text.substr(copiedUpTo, start - copiedUpTo));
                prepared.patched->append("null");
                copiedUpTo = i;
                prepared.keptAsText.emplace_back(valueIndex, token);
            }
            ++valueIndex;
            continue;
        }
        if (c == 'n') ++valueIndex;  // outside a string only the literal null starts with n
        if (c == '[' || c == '{') prepared.deepestNesting = std::max(prepared.deepestNesting, ++nesting);
        if ((c == ']' || c == '}') && nesting > 0) --nesting;
        ++i;
    }
    if (prepared.patched) prepared.patched->append(text.substr(copiedUpTo));
    return prepared;
}

// The number as the file writes it. nlohmann-json's lexer puts the C locale's
// decimal separator into its token where the file has a point (so that strtod
// reads it), "0,42" under a German locale; the one byte of a token that can
// form no JSON number is that separator.
std::string writtenNumber(std::string_view lexerToken) {
    std::string text(lexerToken);
    const auto separator = std::ranges::find_if_not(text, isNumberChar);
    if (separator != text.end()) *separator = '.';
    return text;
}

// The document builder of nlohmann-json, keeping as their text the numbers it
// would not write back as they were read: those read as null above, and reals
// whose shortest form differs from their token (integers beyond 64 bits among them).
//
// It also notes every member whose key its object held before: the document keeps the
// last value only, so an earlier one would be lost without a word on the next save.
class ExactNumberBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    ExactNumberBuilder(Json& root, const PreparedText& prepared) : Base(root, true), m_prepared(prepared) {}

    //! The paths of the members given more than once ("params.rpm"), in document order, each once.
    const std::vector<std::string>& repeatedMembers() const { return m_repeated; }

    bool null() {
        enterValue();
        const auto& keptAsText = m_prepared.keptAsText;
        if (m_nextKept < keptAsText.size() && keptAsText[m_nextKept].first == m_valueIndex++)
            return keep(keptAsText[m_nextKept++].second);
        return Base::null();
    }
    bool boolean(bool value) {
        enterValue();
        return Base::boolean(value);
    }
    bool string(Json::string_t& value) {
        enterValue();
        return Base::string(value);
    }
    bool number_integer(Json::number_integer_t value) {
        enterValue();
        ++m_valueIndex;
        return Base::number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        enterValue();
        ++m_valueIndex;
        return Base::number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const std::string& lexerToken) {
        enterValue();
        ++m_valueIndex;
        const std::string token = writtenNumber(lexerToken);
        return Json(value).dump() == token ? Base::number_float(value, token) : keep(token);
    }
    bool start_object(std::size_t elements) {
        enterValue();
        m_open.push_back({.isObject = true, .keys = {}, .key = {}, .elements = 0});
        return Base::start_object(elements);
    }
    bool start_array(std::size_t elements) {
        enterValue();
        m_open.push_back({.isObject = false, .keys = {}, .key = {}, .elements = 0});
        return Base::start_array(elements);
    }
    bool end_object() {
        m_open.pop_back();
        return Base::end_object();
    }
    bool end_array() {
        m_open.pop_back();
        return Base::end_array();
    }
    bool key(Json::string_t& name) {
        Container& object = m_open.back();
        if (!object.keys.insert(name).second) noteRepeated(name);
        object.key = name;
        return Base::key(name);
    }

private:
    //! An object or array being read: the keys met so far, or the elements counted so far.
    struct Container {
        bool isObject = true;
        std::set<std::string> keys;
        std::string key;  //!< of the member being read
        std::size_t elements = 0;
    };

    bool keep(std::string_view token) {
        Json::binary_t bytes(std::vector<std::uint8_t>(token.begin(), token.end()));
        return Base::binary(bytes);
    }
    void enterValue() {
        if (!m_open.empty() && !m_open.back().isObject) ++m_open.back().elements;
    }
    void noteRepeated(std::string_view name) {
        std::string path;
        for (std::size_t i = 0; i + 1 < m_open.size(); ++i) {
            const Container& c = m_open[i];
            path = c.isObject ? joinPath(path, c.key) : util::format("{}[{}]", path, c.elements - 1);
        }
        path = joinPath(path, name);
        if (std::find(m_repeated.begin(), m_repeated.end(), path) == m_repeated.end()) m_repeated.push_back(path);
    }

    const PreparedText& m_prepared;
    std::size_t m_valueIndex = 0;
    std::size_t m_nextKept = 0;
    std::vector<Container> m_open;
    std::vector<std::string> m_repeated;
};

// Parses JSON text as nlohmann-json does, keeping the numbers it would not
// write back as their text; throws its exceptions. The paths of members given
// more than once go to `repeatedMembers` when one is given.
Json parsePrepared(std::string_view text, const PreparedText& prepared,
                   std::vector<std::string>* repeatedMembers = nullptr) {
    const std::string_view parsed = prepared.patched ? std::string_view(*prepared.patched) : text;
    Json document;
    ExactNumberBuilder builder(document, prepared);
    Json::sax_parse(parsed.begin(), parsed.end(), &builder);
    if (repeatedMembers != nullptr) *repeatedMembers = builder.repeatedMembers();
    return document;
}

Json parseKeepingNumbers(std::string_view text) { return parsePrepared(text, prepareForParsing(text)); }

}  // namespace

// ---------------------------------------------------------------------------

EncodeResult ProjectFile::encode(const HLMProject& project) {
    Writer writer;
    Json root = Json::object();
    root["id"] = project.id.toString();
    root["name"] = writer.text(project.name, "", "name");
    root["createdAt"] = writer.date(project.createdAt, "", "createdAt");
    root["modifiedAt"] = writer.date(project.modifiedAt, "", "modifiedAt");
    root["params"] = writeStage(writer, project.params, "params");

    Json mixture = Json::array();
    for (std::size_t i = 0; i < project.gasMixture.size(); ++i)
        mixture.push_back(writeGasFraction(writer, project.gasMixture[i], indexed("gasMixture", i)));
    writeForeignElements(writer, project.foreignGasMixtureElements, "gasMixture", mixture);
    root["gasMixture"] = std::move(mixture);

    writer.checkLength("runHistory", project.runHistory.size(), kMaxRunHistoryEntries, "runs");
    writer.checkLength("additionalStages", project.additionalStages.size(), kMaxFileStageCount - 1,
                       "additional stages");
    Json runs = Json::array();
    for (std::size_t i = 0; i < project.runHistory.size(); ++i)
        runs.push_back(writeRun(writer, project.runHistory[i], indexed("runHistory", i)));
    root["runHistory"] = std::move(runs);

    Json stages = Json::array();
    for (std::size_t i = 0; i < project.additionalStages.size(); ++i)
        stages.push_back(writeStage(writer, project.additionalStages[i], indexed("additionalStages", i)));
    root["additionalStages"] = std::move(stages);

    root["executiveSummary"] = writer.text(project.executiveSummary, "", "executiveSummary");
    writeForeignMembers(writer, project.foreignMembers, isTopLevelKey, "", root);

    if (writer.failed()) return {.text = {}, .error = writer.error()};
    try {
        std::string text = writer.withKeptTexts(root.dump(2, ' ', false, Json::error_handler_t::strict));
        // A longer document could not be opened again.
        if (text.size() > static_cast<std::uint64_t>(kMaxFileBytes))
            return {.text = {},
                    .error = util::format("the document would hold {} bytes; project files above {} MB are not opened",
                                          text.size(), kMaxFileBytes / (1024 * 1024))};
        return {.text = std::move(text), .error = {}};
    } catch (const Json::exception& e) {
        return {.text = {}, .error = util::format("the JSON writer refused the project: {}", e.what())};
    }
}

DecodeResult ProjectFile::decode(std::string_view bytes) {
    DecodeResult result;
    if (bytes.size() > static_cast<std::uint64_t>(kMaxFileBytes)) {
        result.status = DecodeResult::Status::TooLarge;
        result.error = util::format("The file is larger than {} MB, the most a project file may hold.",
                                    kMaxFileBytes / (1024 * 1024));
        return result;
    }
    if (const auto invalid = firstInvalidUtf8(bytes)) {
        result.status = DecodeResult::Status::NotJson;
        result.error = util::format("The data is not valid UTF-8 text (error at byte {}).", *invalid);
        return result;
    }
    const PreparedText prepared = prepareForParsing(bytes);
    if (prepared.deepestNesting > kMaxNestingDepth) {
        result.status = DecodeResult::Status::TooDeep;
        result.error = util::format("The file nests arrays and objects {} levels deep; a project file may nest at most {}.",
                                    prepared.deepestNesting, kMaxNestingDepth);
        return result;
    }
    Json document;
    std::vector<std::string> repeatedMembers;
    try {
        document = parsePrepared(bytes, prepared, &repeatedMembers);
    } catch (const Json::parse_error& e) {
        result.status = DecodeResult::Status::NotJson;
        result.error = util::format("The data is not valid JSON (error at byte {}).", e.byte);
        return result;
    } catch (const Json::exception&) {
        result.status = DecodeResult::Status::NotJson;
        result.error = "The data is not valid JSON.";
        return result;
    }
    if (!document.is_object()) {
        result.status = DecodeResult::Status::NotAProject;
        result.error = "The data is not a project document: its top level is not a JSON object.";
        return result;
    }

    // Every stage of a file is kept, so a file with more stages than any project
    // holds is refused rather than cut.
    if (const std::size_t stageCount = 1 + arraySize(member(document, "additionalStages"));
        stageCount > kMaxFileStageCount) {
        result.status = DecodeResult::Status::TooLarge;
        result.error = util::format("The file holds {} stages; a project file may hold at most {}.", stageCount,
                                    kMaxFileStageCount);
        return result;
    }

    HLMProject project;  // a new project: its values are the fallbacks of the top level
    std::vector<std::string>& fallbacks = result.fallbacks;
    std::vector<std::string>& cutTexts = result.cutTexts;
    const Reader reader(document, fallbacks, "");
    reader.read("id", project.id);
    reader.read("name", project.name);
    reader.read("createdAt", project.createdAt);
    reader.read("modifiedAt", project.modifiedAt);
    if (const Json* params = member(document, "params")) {
        if (auto stage = readStage(*params, fallbacks, cutTexts, result.missingMembers, "params"))
            project.params = std::move(*stage);
        else
            fallbacks.emplace_back("params");
    }
    if (const Json* mixture = member(document, "gasMixture"); mixture != nullptr && !mixture->is_array()) {
        fallbacks.emplace_back("gasMixture");
    } else if (mixture != nullptr) {
        // An element that is no component (one a later version wrote) leaves the others in
        // the mixture and goes back into the file as it was read.
        for (std::size_t i = 0; i < mixture->size(); ++i) {
            if (auto fraction = readGasFraction((*mixture)[i])) {
                project.gasMixture.push_back(std::move(*fraction));
            } else {
                project.foreignGasMixtureElements.push_back({.index = i, .json = compactText((*mixture)[i])});
                result.keptUnread.push_back(indexed("gasMixture", i));
            }
        }
    }
    // The newest runs are kept.
    const Json* runs = member(document, "runHistory");
    const std::size_t runCount = arraySize(runs);
    const std::size_t runsSkipped = runCount > kMaxRunHistoryEntries ? runCount - kMaxRunHistoryEntries : 0;
    // A run element fails only when a member it needs is unreadable; the notes of the
    // runs read before it go with the emptied list.
    const std::size_t notedBeforeRuns = fallbacks.size();
    const std::size_t cutBeforeRuns = cutTexts.size();
    std::size_t runIndex = runsSkipped;
    const auto readRunElement = [&](const Json& element) {
        return readRun(element, fallbacks, cutTexts, indexed("runHistory", runIndex++));
    };
    if (!readStrictList(runs, project.runHistory, readRunElement, runsSkipped)) {
        fallbacks.resize(notedBeforeRuns);
        cutTexts.resize(cutBeforeRuns);
        fallbacks.emplace_back("runHistory");
    } else if (runsSkipped > 0) {
        fallbacks.push_back(Reader::notReadNote("runHistory", 0, runsSkipped - 1, kMaxRunHistoryEntries, "runs"));
    }
    // A stage element fails only when it is not an object; the notes of the
    // stages read before it go with the emptied list.
    const std::size_t notedBeforeStages = fallbacks.size();
    const std::size_t cutBeforeStages = cutTexts.size();
    const std::size_t missingBeforeStages = result.missingMembers.size();
    std::size_t stageIndex = 0;
    const auto readAdditionalStage = [&](const Json& element) {
        return readStage(element, fallbacks, cutTexts, result.missingMembers, indexed("additionalStages", stageIndex++));
    };
    const Json* stages = member(document, "additionalStages");
    if (!readStrictList(stages, project.additionalStages, readAdditionalStage)) {
        fallbacks.resize(notedBeforeStages);
        cutTexts.resize(cutBeforeStages);
        result.missingMembers.resize(missingBeforeStages);
        fallbacks.emplace_back("additionalStages");
    }
    reader.read("executiveSummary", project.executiveSummary);
    boundText(project.name, kMaxUserNameChars, "name", cutTexts);
    boundText(project.executiveSummary, kMaxUserNoteChars, "executiveSummary", cutTexts);
    project.foreignMembers = foreignMembersOf(document, isTopLevelKey);
    // The value read is the last one given; the earlier ones go with the next save.
    result.repeatedMembers = std::move(repeatedMembers);

    bool anyKey = false;
    for (std::string_view key : kTopLevelKeys) anyKey = anyKey || member(document, key) != nullptr;
    if (anyKey) {
        result.status = DecodeResult::Status::Ok;
        std::vector<std::string> missingKeys;
        for (std::string_view key : kTopLevelKeys)
            if (member(document, key) == nullptr) missingKeys.emplace_back(key);
        result.missingMembers.insert(result.missingMembers.begin(), missingKeys.begin(), missingKeys.end());
    } else {
        result.status = DecodeResult::Status::NotAProject;
        result.error = "The data is not a project document: it holds none of the project's keys.";
    }
    result.project = std::move(project);
    return result;
}

}  // namespace hlm::model
