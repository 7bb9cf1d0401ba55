#pragma once

#include "core/l10n/Language.h"

namespace hlm::test {

//! Switches the core's interface language for one test and restores it after.
struct LanguageScope {
    explicit LanguageScope(l10n::AppLanguage language) : previous(l10n::currentLanguage()) {
        l10n::LanguageState::shared().setLanguage(language);
    }
    ~LanguageScope() { l10n::LanguageState::shared().setLanguage(previous); }
    l10n::AppLanguage previous;
};

}  // namespace hlm::test
