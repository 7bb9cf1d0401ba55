/*
 * Converts interface languages to and from their text codes, supplies their own names, and creates
 * on first use the single holder that currentLanguage() reads.
 */
#include "core/l10n/Language.h"
#include "core/model/EnumText.h"

namespace hlm::l10n {

std::string_view rawValue(AppLanguage language) {
    switch (language) {
        case AppLanguage::De: return "de";
        case AppLanguage::Ru: return "ru";
        case AppLanguage::En: break;
    }
    // Also reached by a value cast from outside the enumeration, which therefore reads as English.
    return "en";
}

std::optional<AppLanguage> languageFromRawValue(std::string_view text) {
    return model::matchRawValue<AppLanguage>(kAllLanguages, text);
}

std::string_view displayName(AppLanguage language) {
    switch (language) {
        case AppLanguage::De: return "Deutsch";
        case AppLanguage::Ru: return "Русский";
        case AppLanguage::En: break;
    }
    return "English";
}

LanguageState& LanguageState::shared() {
    static LanguageState state;  // thread-safe one-time initialisation
    return state;
}

}  // namespace hlm::l10n
