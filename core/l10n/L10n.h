#pragma once
// The string table: every localised interface text is one key of L10n with one
// constant text in each interface language. The enumeration and the tables are
// generated at build time from core/l10n/data/strings.json.
//
// Texts never begin or end with a blank and hold no placeholders; callers add
// blanks, numbers, units and names themselves ("Restored:" + " " + file name).
#include "core/l10n/Language.h"
#include "generated/core/l10n/L10nKey.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hlm::l10n {

//! The key's text in the current interface language, read afresh at every call
//! (no caching, no fallback); a constant, nothing is allocated.
std::string_view localized(L10n key);

//! The key's text in the given language.
std::string_view text(L10n key, AppLanguage language);

//! The key's English, German and Russian text.
std::string_view englishText(L10n key);
std::string_view germanText(L10n key);
std::string_view russianText(L10n key);

//! The key's name as written in code ("statusSaveFailed"), for diagnostics.
std::string_view keyName(L10n key);

//! The key number, 0 to kL10nKeyCount − 1.
constexpr std::uint16_t keyNumber(L10n key) { return static_cast<std::uint16_t>(key); }

//! The key with the given number; none past the last key.
constexpr std::optional<L10n> keyFromNumber(std::size_t number) {
    if (number >= kL10nKeyCount) return std::nullopt;
    return static_cast<L10n>(number);
}

}  // namespace hlm::l10n
