#include "app/editors/TypedNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/l10n/L10n.h"
#include "core/util/Format.h"

namespace hlm::app::editors {

namespace {

constexpr std::string_view kDash = "—";
constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";  // U+2212

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string fixedFormat(int digits) {
    return util::sprintf("%%.%df", std::clamp(digits, 0, 6));
}

}  // namespace

std::optional<double> parseTypedNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    std::string s;
    if (text.starts_with(kUnicodeMinus)) {
        s = "-";
        text.remove_prefix(kUnicodeMinus.size());
    } else if (text.starts_with('+')) {
        text.remove_prefix(1);  // from_chars takes no plus sign
    }
    s.append(text);
    if (s.empty() || s == "-") return std::nullopt;

    const bool hasPoint = s.find('.') != std::string::npos;
    const bool hasComma = s.find(',') != std::string::npos;
    if (hasPoint && hasComma) return std::nullopt;  // "1.234,5" or "1,234.5": no guessing
    std::replace(s.begin(), s.end(), ',', '.');

    // from_chars would also read "inf", "nan" and hex floats; only digits,
    // one point, a sign and an exponent may pass.
    for (char c : s) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }

    double value = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc{} || end != last) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > kMaxTypedMagnitude) return std::nullopt;
    return value;
}

std::string formatFixedDigits(double value, int digits) {
    if (!std::isfinite(value)) return std::string(kDash);
    return util::sprintf(fixedFormat(digits), value);
}

std::string formatTrimmedDigits(double value, int minDigits, int maxDigits) {
    if (!std::isfinite(value)) return std::string(kDash);
    std::string text = formatFixedDigits(value, maxDigits);
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    const std::size_t keep = point + 1 + static_cast<std::size_t>(std::clamp(minDigits, 0, maxDigits));
    while (text.size() > keep && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string formatShortest(double value) {
    if (!std::isfinite(value)) return std::string(kDash);
    return util::format("{}", value);
}

std::string outOfRangeRefusal(std::string_view label, double value, const model::FieldBounds& range) {
    using l10n::L10n;
    using l10n::localized;
    const model::RangeWords words{.from = localized(L10n::rangeFrom),
                                  .above = localized(L10n::rangeAbove),
                                  .to = localized(L10n::rangeTo),
                                  .upTo = localized(L10n::rangeUpTo),
                                  .andBelow = localized(L10n::rangeAndBelow),
                                  .defaultOr = localized(L10n::rangeDefaultOr)};
    return std::string(label) + ": " + formatShortest(value) + " " + std::string(localized(L10n::typedValueNotPossible)) +
           " " + range.text(words) + ".";
}

}  // namespace hlm::app::editors
