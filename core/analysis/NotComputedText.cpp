#include "core/analysis/NotComputedText.h"

#include "core/l10n/L10n.h"

namespace hlm::analysis {
namespace {

constexpr std::string_view kEnglishPrefix = "not computed — ";

}  // namespace

std::string_view reasonText(std::string_view reason, l10n::AppLanguage language) {
    // The reasons are the keys named why…: a reason added to the core needs only its key.
    for (std::size_t number = 0; number < l10n::kL10nKeyCount; ++number) {
        const l10n::L10n key = *l10n::keyFromNumber(number);
        if (l10n::keyName(key).starts_with("why") && l10n::englishText(key) == reason)
            return l10n::text(key, language);
    }
    return reason;
}

std::string notComputedBecause(std::string_view reason, l10n::AppLanguage language) {
    return std::string(l10n::text(l10n::L10n::notComputed, language)) + " — " +
           std::string(reasonText(reason, language));
}

std::string localizedNotComputed(std::string_view text, l10n::AppLanguage language) {
    if (!text.starts_with(kEnglishPrefix)) return std::string(text);
    return notComputedBecause(text.substr(kEnglishPrefix.size()), language);
}

}  // namespace hlm::analysis
