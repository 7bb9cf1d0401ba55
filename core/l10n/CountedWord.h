#pragma once
// A word counted by a number, in the grammatical number the count takes in each
// interface language: "1 stage", "3 Stufen", "21 ступень", "22 ступени", "11 ступеней".
#include "core/l10n/L10n.h"
#include "core/l10n/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hlm::l10n {

//! The forms a word takes after a count. English and German know one and many; Russian
//! also a few-form (2–4, 22–24, …) and puts 21, 31, … with one.
enum class PluralForm : std::uint8_t { One, Few, Many };

//! The form `count` takes in `language`. English and German: One for 1 alone, else Many.
//! Russian, on the last digits of |count|: One where n mod 10 = 1, Few where n mod 10 is
//! 2–4, save that 11–14 (n mod 100) take Many; every other count takes Many.
PluralForm pluralForm(std::int64_t count, AppLanguage language);

//! A counted word: the string table's key for each form.
struct CountedWord {
    L10n one;
    L10n few;
    L10n many;
};

//! "stage" / "stages" ("ступень", "ступени", "ступеней").
inline constexpr CountedWord kStagesWord{L10n::stagesUnitOne, L10n::stagesUnitFew, L10n::stagesUnit};
//! "stage optimized ✓" / "stages optimized ✓": the status after all stages were optimized.
inline constexpr CountedWord kStagesOptimizedWord{L10n::allStagesOptimizedOne, L10n::allStagesOptimizedFew,
                                                  L10n::allStagesOptimized};
//! "candidate" / "candidates" ("вариант", "варианта", "вариантов"): the status after an optimizer run, and
//! the count above each end's column of the optimizer's results.
inline constexpr CountedWord kStatusCandidatesWord{L10n::candidatesOne, L10n::candidatesFew, L10n::statusCandidates};
inline constexpr CountedWord kColumnCandidatesWord{L10n::candidatesOne, L10n::candidatesFew, L10n::optimizerStageOf};

//! "design passes" / "designs pass" ("вариант проходит", "варианта проходят", "вариантов проходят"): what a
//! run with a lever applied gave.
inline constexpr CountedWord kDesignsPassWord{L10n::adviceDesignPassesOne, L10n::adviceDesignsPassFew,
                                              L10n::adviceDesignsPass};
//! "valve" / "valves" after a count of valves, or after "3 + 3", which takes the form of its last count.
inline constexpr CountedWord kValvesWord{L10n::adviceValvesWordOne, L10n::adviceValvesWordFew, L10n::adviceValvesWord};
//! "ring per valve" / "rings per valve" ("кольцо", "кольца", "колец на клапан").
inline constexpr CountedWord kRingsPerValveWord{L10n::adviceRingsPerValveOne, L10n::adviceRingsPerValveFew,
                                                L10n::adviceRingsPerValveTitle};
//! "poppet per valve" / "poppets per valve" ("тарелка", "тарелки", "тарелок на клапан").
inline constexpr CountedWord kPoppetsPerValveWord{L10n::advicePoppetsPerValveOne, L10n::advicePoppetsPerValveFew,
                                                  L10n::advicePoppetsPerValveTitle};

//! "design not scored: its valves …" / "designs not scored: their valves …".
inline constexpr CountedWord kDesignsNotScoredWord{L10n::optimizerDesignNotScoredOne, L10n::optimizerDesignsNotScoredFew,
                                                   L10n::optimizerDesignsNotScored};
//! "run" / "runs" ("расчёт", "расчёта", "расчётов"): the runs a remaining-life trend is counted over.
inline constexpr CountedWord kRunsWord{L10n::runCountOne, L10n::runCountFew, L10n::runCountMany};
//! "entry" / "entries" ("запись", "записи", "записей"): the lines of the run history.
inline constexpr CountedWord kHistoryEntriesWord{L10n::historyEntryOne, L10n::historyEntryFew, L10n::historyEntryMany};

//! The word's text in the form `count` takes in `language`.
std::string_view countedWordText(const CountedWord& word, std::int64_t count, AppLanguage language);

//! The count in plain decimal, a blank and the word in its form: "1 ступень".
std::string countText(const CountedWord& word, std::int64_t count, AppLanguage language);

}  // namespace hlm::l10n
