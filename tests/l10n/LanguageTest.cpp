/*
 * Checks the conversion between languages and their stored codes, and that language names stay in
 * their own language while pick() follows the shared language.
 */
#include <gtest/gtest.h>

#include "core/l10n/Language.h"

using namespace hlm::l10n;

TEST(AppLanguageRawValue, ExactMatchOnly) {
    EXPECT_EQ(languageFromRawValue("ru"), AppLanguage::Ru);
    EXPECT_EQ(languageFromRawValue("de"), AppLanguage::De);
    // Wrong case, a trailing blank, an unknown code and an empty string each give no language
    // instead of a default.
    for (const char* bad : {"", "EN", "en ", "DE", "fr"}) EXPECT_FALSE(languageFromRawValue(bad)) << bad;
    for (AppLanguage l : kAllLanguages) EXPECT_EQ(languageFromRawValue(rawValue(l)), l);
}

TEST(AppLanguageDisplayName, SameInEveryInterfaceLanguage) {
    // German is set so that an English or Russian name translated for the interface would show.
    LanguageState::shared().setLanguage(AppLanguage::De);
    EXPECT_EQ(displayName(AppLanguage::En), "English");
    EXPECT_EQ(displayName(AppLanguage::De), "Deutsch");
    EXPECT_EQ(displayName(AppLanguage::Ru), "Русский");
    EXPECT_EQ(pick("a", "b", "c"), "b");
    // Also leaves English behind for later tests, as no scope object is used here.
    LanguageState::shared().setLanguage(AppLanguage::En);
    EXPECT_EQ(pick("a", "b", "c"), "a");
}
