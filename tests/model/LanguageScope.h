#pragma once
// Sets the core's interface language for one test and restores English after it.
#include "core/l10n/Language.h"

namespace hlm::test {

class LanguageScope {
public:
    explicit LanguageScope(l10n::AppLanguage language) { l10n::LanguageState::shared().setLanguage(language); }
    ~LanguageScope() { l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace hlm::test
