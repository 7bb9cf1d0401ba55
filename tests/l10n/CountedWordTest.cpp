/*
 * Checks that countText joins a number to the word form that English, German and Russian ask for
 * at that count. Both tests walk hand-written tables of counts and complete expected phrases: the
 * first takes one word through many counts, the second takes several words through a few counts
 * each. The expected text contains the number, so its place and the blank after it are pinned too.
 * Each call gets its language as an argument, so the shared interface language plays no part and
 * the tests can run in either order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/l10n/CountedWord.h"

using namespace hlm::l10n;

namespace {

// A count of stages in each language; Russian on the last digit, save 11–14, which take the many-form.
TEST(CountedWords, StageCountsTakeTheFormTheirLanguageGivesThem) {
    struct Case {
        std::int64_t count;
        const char *en, *de, *ru;
    };
    // The counts sit on the edges of the Russian rule. 1, 21 and 101 take "ступень", 2 to 4 and 22
    // take "ступени", and 0, 5 and 25 take "ступеней". 111 ends in 1 but still takes "ступеней",
    // so the exception for 11 to 14 has to look at the last two digits, not at the whole number.
    // English and German use the singular for 1 alone: 0, 21 and 101 are plural there.
    const Case cases[] = {
        {0, "0 stages", "0 Stufen", "0 ступеней"},       {1, "1 stage", "1 Stufe", "1 ступень"},
        {2, "2 stages", "2 Stufen", "2 ступени"},        {3, "3 stages", "3 Stufen", "3 ступени"},
        {4, "4 stages", "4 Stufen", "4 ступени"},        {5, "5 stages", "5 Stufen", "5 ступеней"},
        {11, "11 stages", "11 Stufen", "11 ступеней"},   {12, "12 stages", "12 Stufen", "12 ступеней"},
        {14, "14 stages", "14 Stufen", "14 ступеней"},   {21, "21 stages", "21 Stufen", "21 ступень"},
        {22, "22 stages", "22 Stufen", "22 ступени"},    {25, "25 stages", "25 Stufen", "25 ступеней"},
        {101, "101 stages", "101 Stufen", "101 ступень"}, {111, "111 stages", "111 Stufen", "111 ступеней"},
    };
    for (const Case& c : cases) {
        // Names the count in a failure, since the three expectations below share their source
        // lines among all rows.
        SCOPED_TRACE(c.count);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::En), c.en);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::De), c.de);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::Ru), c.ru);
    }
}

// Words other than the stage count take the same forms: the status after all stages were optimized (its
// verb agreeing too), the candidates counted after an optimizer run and above each end's column, and the
// optimizer's advice.
TEST(CountedWords, OtherCountedWordsTakeTheSameForms) {
    struct Case {
        // A pointer to the word lets one table mix different words; it refers to the constants of
        // the header and owns nothing.
        const CountedWord* word;
        std::int64_t count;
        AppLanguage language;
        const char* text;
    };
    // The form covers the whole phrase, not just the noun. Russian has "1 ступень оптимизирована",
    // "3 ступени оптимизированы" and "12 ступеней оптимизировано", and English goes from "1 design
    // passes" to "14 designs pass". In the texts for designs not scored the possessive changes as
    // well, "its valves" against "their valves". A word with a fixed tail after the noun would
    // fail these rows.
    const Case cases[] = {
        {&kStagesOptimizedWord, 1, AppLanguage::En, "1 stage optimized ✓"},
        {&kStagesOptimizedWord, 1, AppLanguage::De, "1 Stufe optimiert ✓"},
        {&kStagesOptimizedWord, 1, AppLanguage::Ru, "1 ступень оптимизирована ✓"},
        {&kStagesOptimizedWord, 3, AppLanguage::En, "3 stages optimized ✓"},
        {&kStagesOptimizedWord, 3, AppLanguage::Ru, "3 ступени оптимизированы ✓"},
        {&kStagesOptimizedWord, 12, AppLanguage::Ru, "12 ступеней оптимизировано ✓"},
        {&kStatusCandidatesWord, 1, AppLanguage::En, "1 candidate"},
        {&kStatusCandidatesWord, 40, AppLanguage::En, "40 candidates"},
        {&kStatusCandidatesWord, 1, AppLanguage::De, "1 Kandidat"},
        {&kStatusCandidatesWord, 21, AppLanguage::Ru, "21 вариант"},
        {&kStatusCandidatesWord, 3, AppLanguage::Ru, "3 варианта"},
        {&kStatusCandidatesWord, 12, AppLanguage::Ru, "12 вариантов"},
        {&kColumnCandidatesWord, 1, AppLanguage::En, "1 candidate"},
        {&kColumnCandidatesWord, 2, AppLanguage::De, "2 Kandidaten"},
        {&kColumnCandidatesWord, 22, AppLanguage::Ru, "22 варианта"},
        {&kColumnCandidatesWord, 250, AppLanguage::Ru, "250 вариантов"},
        // What a run with a lever applied gave, and the designs a run could not score.
        {&kDesignsPassWord, 1, AppLanguage::En, "1 design passes"},
        {&kDesignsPassWord, 14, AppLanguage::En, "14 designs pass"},
        {&kDesignsPassWord, 1, AppLanguage::De, "1 Entwurf besteht"},
        {&kDesignsPassWord, 2, AppLanguage::De, "2 Entwürfe bestehen"},
        {&kDesignsPassWord, 21, AppLanguage::Ru, "21 вариант проходит"},
        {&kDesignsPassWord, 3, AppLanguage::Ru, "3 варианта проходят"},
        {&kDesignsPassWord, 14, AppLanguage::Ru, "14 вариантов проходят"},
        {&kValvesWord, 1, AppLanguage::En, "1 valve"},
        {&kValvesWord, 6, AppLanguage::De, "6 Ventile"},
        {&kValvesWord, 3, AppLanguage::Ru, "3 клапана"},
        {&kValvesWord, 9, AppLanguage::Ru, "9 клапанов"},
        {&kRingsPerValveWord, 1, AppLanguage::En, "1 ring per valve"},
        {&kRingsPerValveWord, 4, AppLanguage::Ru, "4 кольца на клапан"},
        {&kRingsPerValveWord, 5, AppLanguage::Ru, "5 колец на клапан"},
        {&kPoppetsPerValveWord, 2, AppLanguage::En, "2 poppets per valve"},
        {&kPoppetsPerValveWord, 1, AppLanguage::De, "1 Teller je Ventil"},
        {&kPoppetsPerValveWord, 2, AppLanguage::Ru, "2 тарелки на клапан"},
        {&kPoppetsPerValveWord, 6, AppLanguage::Ru, "6 тарелок на клапан"},
        {&kDesignsNotScoredWord, 1, AppLanguage::En, "1 design not scored: its valves pass no gas, stay shut or choke"},
        {&kDesignsNotScoredWord, 2, AppLanguage::En,
         "2 designs not scored: their valves pass no gas, stay shut or choke"},
        {&kDesignsNotScoredWord, 1, AppLanguage::De,
         "1 Entwurf nicht bewertet: seine Ventile lassen kein Gas durch, bleiben geschlossen oder sind verblockt"},
        {&kDesignsNotScoredWord, 3, AppLanguage::Ru,
         "3 варианта без оценки: клапаны не пропускают газ, остаются закрытыми или запираются"},
    };
    for (const Case& c : cases) {
        // The expected text serves as the row's name: it shows the word, the count and the
        // language at once.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(countText(*c.word, c.count, c.language), c.text);
    }
}

}  // namespace
