// Status texts composed from the string table in every interface language.
#include <gtest/gtest.h>

#include "app/store/StatusTexts.h"
#include "core/l10n/Language.h"

namespace hlm::app::status {
namespace {

// Sets the interface language in the shared state for one scope. The destructor puts back English,
// not the language that was set before, so guards do not nest: an inner guard ending would leave
// its outer scope in English.
struct LanguageGuard {
    explicit LanguageGuard(l10n::AppLanguage language) { l10n::LanguageState::shared().setLanguage(language); }
    ~LanguageGuard() { l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En); }
};

TEST(StatusTexts, FileAndExportTextsAreTranslated) {
    struct Case {
        l10n::AppLanguage language;
        const char* pdfUnavailable;
        const char* notAProjectText;
        const char* fallbackWarning;
        const char* notDeletedText;
    };
    // Each row holds the full expected texts for one language; the project name, file names and
    // field name inside them stay the same in every row.
    const Case cases[] = {
        {l10n::AppLanguage::En, "PDF export is not available in this build",
         "Failed to open: a.json — not a Harlomet Pro project document",
         "Opened: K-9 — 1 unreadable field(s) took default values (params.rpm); the first save keeps a .bak copy "
         "of the file",
         "Not deleted: a.hmp no longer holds ONE"},
        {l10n::AppLanguage::De, "PDF-Export ist in dieser Version nicht verfügbar",
         "Fehler beim Öffnen: a.json — kein Projektdokument von Harlomet Pro",
         "Geöffnet: K-9 — 1 unlesbare(s) Feld(er) auf Standardwerte gesetzt (params.rpm); beim ersten Speichern "
         "bleibt eine .bak-Kopie der Datei erhalten",
         "Nicht gelöscht: a.hmp enthält nicht mehr ONE"},
        {l10n::AppLanguage::Ru, "Экспорт в PDF в этой сборке недоступен",
         "Ошибка открытия: a.json — не документ проекта Harlomet Pro",
         "Открыто: K-9 — 1 нечитаемых полей со значениями по умолчанию (params.rpm); при первом сохранении "
         "остаётся копия файла .bak",
         "Не удалено: a.hmp больше не содержит ONE"},
    };
    for (const Case& c : cases) {
        // The same four expectations run for every row, so the language's number in the trace
        // tells which row failed.
        SCOPED_TRACE(static_cast<int>(c.language));
        // The guard needs a name: an unnamed temporary would end at the semicolon, and the texts
        // below would be composed in English.
        const LanguageGuard guard(c.language);
        EXPECT_EQ(pdfExportUnavailable(), QString::fromUtf8(c.pdfUnavailable));
        EXPECT_EQ(notAProject("a.json"), QString::fromUtf8(c.notAProjectText));
        // One entry in the fallback list gives both the count 1 and the bracketed name, appended
        // to the text from opened().
        EXPECT_EQ(withFallbackWarning(opened("K-9"), {.fallbacks = {"params.rpm"}}), QString::fromUtf8(c.fallbackWarning));
        EXPECT_EQ(notDeleted("a.hmp", "ONE"), QString::fromUtf8(c.notDeletedText));
    }
}

}  // namespace
}  // namespace hlm::app::status
