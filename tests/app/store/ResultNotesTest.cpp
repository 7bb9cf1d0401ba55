// What a result may not be shown as: refused reports and the notes above a
// result, in the three interface languages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/store/ResultNotes.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

// Feeds hand-built results to reportRefusal and reportNotes and compares the exact wording they
// return. A refusal is an optional text, where no value means the export may go ahead; notes are a
// list that is empty when there is nothing to say. The refusal cases vary the chain result and the
// single-stage result in one request, since either can block a report. The notes cases feed the
// same facts through resultNotes in different languages, then check that a request's own fields
// lead to the same list.
analysis::StageResult notComputed(std::int64_t number, std::string reason) {
    analysis::StageResult s;
    s.stageNumber = number;
    s.notComputedReasons = {std::move(reason)};
    return s;
}

TEST(ReportRefusal, ANotComputedResultIsNeverPrinted) {
    analysis::MultiStageResult computed;
    computed.stages.resize(2);
    analysis::MultiStageResult refused;
    // Both stages carry a reason, but the expected text names stage 1 alone: stage 2 only failed
    // because of it.
    refused.stages = {notComputed(1, "speed (rpm) must be above 0"),
                      notComputed(2, "stage 1, which this stage depends on, was not computed")};
    analysis::AnalysisResult incomplete;
    incomplete.missingInputs = {"speed (rpm) must be above 0", "bore diameter must be above 0"};

    struct Case {
        const char* name;
        std::optional<analysis::MultiStageResult> chain;
        bool isMultiStage;
        analysis::AnalysisResult result;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"computed single stage", std::nullopt, false, {}, std::nullopt},
        {"computed chain", computed, true, {}, std::nullopt},
        {"chain with its first stage refused", refused, true, {},
         "Report not exported: Stage 1 — not computed: speed (rpm) must be above 0"},
        // A one-stage report still carries the chain's result; it may not pass it off either.
        {"refused chain beside a single-stage report", refused, false, {},
         "Report not exported: Stage 1 — not computed: speed (rpm) must be above 0"},
        // A stage that receives no gas is no refused input: the pages say why it has no figures.
        {"chain with a stage that receives no gas",
         analysis::MultiStageResult{.stages = {analysis::StageResult{.stageNumber = 1},
                                               notComputed(2, "stage 1, which this stage takes its suction from, passes no gas"),
                                               notComputed(3, "stage 2, which this stage depends on, was not computed")}},
         true, {}, std::nullopt},
        {"analysis result with refused inputs", std::nullopt, false, incomplete,
         "Report not exported: Stage 3 — not computed: speed (rpm) must be above 0; bore diameter must be above 0"},
    };
    // The stage number in the text has two sources. A refused chain gives its own stageNumber, so
    // those rows expect "Stage 1" although the request's index is 2; a refused analysis result has
    // no number, so index 2, counted from zero, becomes "Stage 3".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportExportRequest request;
        request.multiStageResult = c.chain;
        request.isMultiStage = c.isMultiStage;
        request.analysisResult = c.result;
        request.analysisStageIndex = 2;
        EXPECT_EQ(reportRefusal(request), c.expected);
    }
}

TEST(ResultNotes, ChangedInputsAndNonFiniteValuesAreSaidInEveryLanguage) {
    EXPECT_TRUE(resultNotes(false, {}, {}).empty());
    const std::vector<std::string> fields{"odeResult.lift", "seatWear.wearRateSucMmPerKh"};
    struct Case {
        l10n::AppLanguage language;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {l10n::AppLanguage::En,
         {"Inputs changed since this run — run again",
          "The last run failed; the values below are from the run before it. why",
          "not computed: odeResult.lift, seatWear.wearRateSucMmPerKh"}},
        {l10n::AppLanguage::De,
         {"Eingaben seit diesem Lauf geändert — erneut berechnen",
          "Der letzte Lauf ist fehlgeschlagen; die Werte unten stammen aus dem Lauf davor. why",
          "nicht berechnet: odeResult.lift, seatWear.wearRateSucMmPerKh"}},
        {l10n::AppLanguage::Ru,
         {"Исходные данные изменились после этого расчёта — запустите расчёт снова",
          "Последний расчёт не удался; значения ниже получены в предыдущем расчёте. why",
          "не рассчитано: odeResult.lift, seatWear.wearRateSucMmPerKh"}},
    };
    for (const Case& c : cases) {
        // The scope must be a named object that lives through the comparison, because the notes
        // are worded when resultNotes runs.
        const hlm::test::LanguageScope scope(c.language);
        // The comparison also fixes the order: changed inputs, failed run, values not computed.
        // The "why" passed in is appended as it is, untranslated.
        EXPECT_EQ(resultNotes(true, QStringLiteral("why"), fields), c.expected);
    }
    // The notes are independent of one another: non-finite fields alone give one note, however
    // many fields it lists.
    EXPECT_EQ(resultNotes(false, {}, fields).size(), 1u);

    // A report must carry the same notes as the screen, so the request's three fields have to
    // reach resultNotes unchanged.
    ReportExportRequest request;
    request.inputsChanged = true;
    request.laterRunRefusal = QStringLiteral("Error: diverged");
    request.analysisResult.nonFiniteFields = {"tDis"};
    EXPECT_EQ(reportNotes(request), resultNotes(true, QStringLiteral("Error: diverged"), {"tDis"}));
}

}  // namespace
}  // namespace hlm::app
