/*
 * Checks that the shared language object, the stored "appLanguage" setting and the core's current
 * language stay in step. Both tests use the one object that shared() returns, and it reads the
 * setting on first access, so the first test must store its value before anything in the process
 * touches it. The second ends by choosing English, as the choice outlives the test.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

#include "app/store/LanguageState.h"
#include "core/l10n/L10n.h"
#include "core/l10n/Language.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"

using hlm::app::LanguageState;
using hlm::l10n::AppLanguage;

TEST(LanguageStateSetting, UnknownStoredValueReadsEnglishAndStaysUntouched) {
    // German is stored as "de", so this value differs from a known one in case alone and still
    // counts as unknown.
    QSettings().setValue("appLanguage", "DE");
    auto& state = LanguageState::shared();  // first access copies the setting into the core
    EXPECT_EQ(state.language(), AppLanguage::En);
    EXPECT_EQ(hlm::l10n::currentLanguage(), AppLanguage::En);
    EXPECT_EQ(QSettings().value("appLanguage").toString(), "DE");
}

TEST(LanguageStateSetting, AssignmentWritesSettingAndCoreEvenWhenUnchanged) {
    auto& state = LanguageState::shared();
    QSignalSpy spy(&state, &LanguageState::languageChanged);
    state.setLanguage(AppLanguage::De);
    EXPECT_EQ(QSettings().value("appLanguage").toString(), "de");
    EXPECT_EQ(hlm::l10n::currentLanguage(), AppLanguage::De);
    EXPECT_EQ(hlm::l10n::pick("Stage", "Stufe", "Ступень"), "Stufe");
    // Display names of the core's enumerations answer in German at the next call.
    EXPECT_EQ(hlm::model::localizedName(hlm::model::RingMaterial::Steel), "Stahl");
    EXPECT_EQ(hlm::model::localizedName(hlm::model::ValveType::Reed),
              hlm::l10n::germanText(hlm::l10n::L10n::vtReed));
    state.setLanguage(AppLanguage::De);
    EXPECT_EQ(spy.count(), 2);
    state.setLanguage(AppLanguage::En);
    EXPECT_EQ(QSettings().value("appLanguage").toString(), "en");
}
