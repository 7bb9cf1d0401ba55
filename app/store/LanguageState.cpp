/*
 * Keeps the interface language in QSettings and mirrors it into the core's holder; no copy is held
 * here, so language() goes back to the settings on every call.
 */
#include "app/store/LanguageState.h"

#include <QSettings>

#include "app/ui/Text.h"

namespace hlm::app {

namespace {
l10n::AppLanguage storedLanguage() {
    const QString raw = QSettings().value(LanguageState::kSettingsKey).toString();
    return l10n::languageFromRawValue(raw.toStdString()).value_or(l10n::AppLanguage::En);
}
}  // namespace

LanguageState& LanguageState::shared() {
    static LanguageState* state = new LanguageState;  // lives for the whole process
    return *state;
}

LanguageState::LanguageState() { l10n::LanguageState::shared().setLanguage(storedLanguage()); }

l10n::AppLanguage LanguageState::language() const { return storedLanguage(); }

void LanguageState::setLanguage(l10n::AppLanguage language) {
    // Directly connected listeners still read the old language here; by languageChanged the holder
    // and the setting both carry the new one.
    emit languageWillChange(language);
    l10n::LanguageState::shared().setLanguage(language);
    QSettings().setValue(kSettingsKey, ui::toQString(l10n::rawValue(language)));
    emit languageChanged(language);
}

}  // namespace hlm::app
