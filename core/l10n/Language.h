#pragma once
// The interface language and the core's one shared language holder. The
// application's language setting writes it; display names and the string
// table lookup read it afresh at every call (no copy is kept anywhere).
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hlm::l10n {

enum class AppLanguage : std::uint8_t { En = 0, De = 1, Ru = 2 };

inline constexpr std::array<AppLanguage, 3> kAllLanguages{AppLanguage::En, AppLanguage::De, AppLanguage::Ru};

//! "en", "de" or "ru".
std::string_view rawValue(AppLanguage language);
//! The case whose raw value equals the text exactly (case-sensitive, no trimming).
std::optional<AppLanguage> languageFromRawValue(std::string_view text);
//! Each language's own name: "English", "Deutsch", "Русский".
std::string_view displayName(AppLanguage language);

//! The core's shared language holder; starts as English, read without locking
//! (an atomic byte, so engines on other threads may read it safely too).
class LanguageState {
public:
    static LanguageState& shared();

    AppLanguage language() const { return m_language.load(std::memory_order_relaxed); }
    void setLanguage(AppLanguage language) { m_language.store(language, std::memory_order_relaxed); }

private:
    LanguageState() = default;
    std::atomic<AppLanguage> m_language{AppLanguage::En};
};

//! Shorthand for LanguageState::shared().language().
inline AppLanguage currentLanguage() { return LanguageState::shared().language(); }

//! Picks the text of the current language from three alternatives.
inline std::string_view pick(std::string_view en, std::string_view de, std::string_view ru) {
    switch (currentLanguage()) {
        case AppLanguage::De: return de;
        case AppLanguage::Ru: return ru;
        case AppLanguage::En: break;
    }
    return en;
}

}  // namespace hlm::l10n
