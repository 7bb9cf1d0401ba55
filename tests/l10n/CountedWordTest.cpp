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
        SCOPED_TRACE(c.count);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::En), c.en);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::De), c.de);
        EXPECT_EQ(countText(kStagesWord, c.count, AppLanguage::Ru), c.ru);
    }
}

// The status after all stages were optimized agrees with its count, verb and all.
TEST(CountedWords, OptimizedStagesAgreeWithTheirCount) {
    EXPECT_EQ(countText(kStagesOptimizedWord, 1, AppLanguage::En), "1 stage optimized ✓");
    EXPECT_EQ(countText(kStagesOptimizedWord, 1, AppLanguage::De), "1 Stufe optimiert ✓");
    EXPECT_EQ(countText(kStagesOptimizedWord, 1, AppLanguage::Ru), "1 ступень оптимизирована ✓");
    EXPECT_EQ(countText(kStagesOptimizedWord, 3, AppLanguage::En), "3 stages optimized ✓");
    EXPECT_EQ(countText(kStagesOptimizedWord, 3, AppLanguage::Ru), "3 ступени оптимизированы ✓");
    EXPECT_EQ(countText(kStagesOptimizedWord, 12, AppLanguage::Ru), "12 ступеней оптимизировано ✓");
}

// A count of candidates: the status after a run and each end's column, the same forms.
TEST(CountedWords, CandidateCountsTakeTheFormTheirLanguageGivesThem) {
    for (const CountedWord& word : {kStatusCandidatesWord, kColumnCandidatesWord}) {
        EXPECT_EQ(countText(word, 1, AppLanguage::En), "1 candidate");
        EXPECT_EQ(countText(word, 40, AppLanguage::En), "40 candidates");
        EXPECT_EQ(countText(word, 1, AppLanguage::De), "1 Kandidat");
        EXPECT_EQ(countText(word, 2, AppLanguage::De), "2 Kandidaten");
        EXPECT_EQ(countText(word, 21, AppLanguage::Ru), "21 вариант");
        EXPECT_EQ(countText(word, 3, AppLanguage::Ru), "3 варианта");
        EXPECT_EQ(countText(word, 12, AppLanguage::Ru), "12 вариантов");
        EXPECT_EQ(countText(word, 250, AppLanguage::Ru), "250 вариантов");
    }
}

}  // namespace
