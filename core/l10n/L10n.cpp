#include "core/l10n/L10n.h"

#include <array>
#include <string_view>

namespace hlm::l10n {
namespace {

#include "generated/core/l10n/StringTableData.inc"

// A value outside the enumeration (only reachable by a cast) reads as empty
// rather than past the end of a table.
std::string_view lookup(const std::array<std::string_view, kL10nKeyCount>& table, L10n key) {
    const std::size_t index = keyNumber(key);
    return index < table.size() ? table[index] : std::string_view{};
}

}  // namespace

std::string_view englishText(L10n key) { return lookup(kEnglishTexts, key); }
std::string_view germanText(L10n key) { return lookup(kGermanTexts, key); }
std::string_view russianText(L10n key) { return lookup(kRussianTexts, key); }
std::string_view keyName(L10n key) { return lookup(kKeyNames, key); }

std::string_view text(L10n key, AppLanguage language) {
    switch (language) {
        case AppLanguage::De: return germanText(key);
        case AppLanguage::Ru: return russianText(key);
        case AppLanguage::En: break;
    }
    return englishText(key);
}

std::string_view localized(L10n key) { return text(key, currentLanguage()); }

}  // namespace hlm::l10n
