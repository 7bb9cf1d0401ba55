#pragma once
// The application's interface-language setting: stored under "appLanguage"
// and copied into the core's language holder on creation and on every change.
#include <QObject>

#include "core/l10n/Language.h"

namespace hlm::app {

class LanguageState : public QObject {
    Q_OBJECT
public:
    //! The one shared instance, created on first access; reads the stored
    //! setting and writes it into the core holder (nothing is written to the settings).
    static LanguageState& shared();

    l10n::AppLanguage language() const;
    //! Notifies, then writes the core holder and the setting, even when the
    //! language is already current.
    void setLanguage(l10n::AppLanguage language);

    static constexpr const char* kSettingsKey = "appLanguage";

signals:
    void languageWillChange(hlm::l10n::AppLanguage newLanguage);
    void languageChanged(hlm::l10n::AppLanguage language);

private:
    LanguageState();
};

}  // namespace hlm::app
