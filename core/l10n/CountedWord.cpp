/*
 * Picks the form of a word that agrees with a count and joins the two into one text, with Russian
 * rules for Russian and a plain one-or-many split otherwise.
 */
#include "core/l10n/CountedWord.h"

#include "core/util/Format.h"

namespace hlm::l10n {

PluralForm pluralForm(std::int64_t count, AppLanguage language) {
    // The magnitude as unsigned, so that the most negative count has one too.
    const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    if (language != AppLanguage::Ru) return n == 1 ? PluralForm::One : PluralForm::Many;
    const std::uint64_t lastTwo = n % 100;
    // Has to come before the last-digit tests: 12 and 111 take Many, though their last digits
    // alone would give Few and One.
    if (lastTwo >= 11 && lastTwo <= 14) return PluralForm::Many;
    const std::uint64_t last = n % 10;
    if (last == 1) return PluralForm::One;
    if (last >= 2 && last <= 4) return PluralForm::Few;
    return PluralForm::Many;
}

std::string_view countedWordText(const CountedWord& word, std::int64_t count, AppLanguage language) {
    switch (pluralForm(count, language)) {
        case PluralForm::One: return text(word.one, language);
        case PluralForm::Few: return text(word.few, language);
        // Leaves the switch so that the final return serves Many and every path returns a text.
        case PluralForm::Many: break;
    }
    return text(word.many, language);
}

std::string countText(const CountedWord& word, std::int64_t count, AppLanguage language) {
    return util::format("{} {}", count, countedWordText(word, count, language));
}

}  // namespace hlm::l10n
