// Every sheet of the PDF report painted in German and Russian: the single-stage
// report of every stage of the stage set (with the optimizer page of the runs
// that have candidates) and the demo's five-stage report with its optimizer and
// comparison pages. No text that the string table gives a German or Russian form
// stands there in English, once the texts the pages print in English in every
// language (core/l10n/data/written_english.json) and the project's own texts are
// set aside; nor does any other English word, nor a unit in English.
#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/report/ReportLayout.h"
#include "app/report/ReportPages.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/ReportSequenceModel.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"
#include "core/physics/GasDatabase.h"
#include "support/EnglishLeftOver.h"
#include "support/EnglishUnits.h"
#include "support/LanguageScope.h"
#include "support/TextRecorder.h"
#include "DemoChainReport.h"
#include "StageSet.h"

namespace hlm::app::report {
namespace {

//! Every text painted on the report's sheets, one painted line a piece.
QStringList paintedTexts(const ReportExportRequest& request) {
    QStringList texts;
    const std::vector<ReportSheet> sheets = paginateReport(buildReportPages(request));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        hlm::test::TextRecorder recorder;
        QPainter painter(&recorder);
        paintReportSheet(painter, sheets[i], static_cast<int>(i) + 1, static_cast<int>(sheets.size()));
        painter.end();
        texts << recorder.texts();
    }
    return texts;
}

ReportExportRequest singleStageRequest(const model::HLMProject& project, const analysis::AnalysisResult& result,
                                       std::vector<model::OptimizationCandidate> candidates) {
    ReportExportRequest request;
    request.project = project;
    request.analysisResult = result;
    request.candidates = std::move(candidates);
    request.engineerName = "R. Tester";
    return request;
}

//! The demo's five-stage report with the optimizer runs of its third and fourth stages and the comparison page.
std::optional<ReportExportRequest> demoMultiStageRequestWithItsRuns() {
    std::optional<ReportExportRequest> r = demoChainRequest();
    if (!r) return std::nullopt;
    r->stageCandidates = {{2, optimizerRuns()[0].candidates}, {3, optimizerRuns()[1].candidates}};
    r->includeComparison = true;
    return r;
}

//! The single-stage report of every stage of the set (every valve family), with no optimizer page.
std::vector<ReportExportRequest> stageSetReports() {
    std::vector<ReportExportRequest> out;
    for (const Stage& stage : stageSet()) {
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = stage.mixture;
        out.push_back(singleStageRequest(project, stage.result, {}));
    }
    return out;
}

//! The reports the check paints.
std::vector<ReportExportRequest> reports() {
    std::vector<ReportExportRequest> out = stageSetReports();
    for (const OptimizerRun& run : optimizerRuns()) {
        const Stage stage = analysed(run.name, run.project.params, run.project.gasMixture);
        out.push_back(singleStageRequest(run.project, stage.result, run.candidates));
    }
    if (std::optional<ReportExportRequest> multi = demoMultiStageRequestWithItsRuns()) out.push_back(std::move(*multi));
    return out;
}

//! The texts the user typed into the reports' projects, the engineer's name and the gas database's
//! names of the mixtures' components: shown as typed or stored in every language.
QStringList projectTexts(const std::vector<ReportExportRequest>& requests) {
    QStringList out;
    for (const ReportExportRequest& request : requests) {
        out << ui::toQString(request.engineerName);
        for (const model::GasFraction& fraction : request.project.gasMixture)
            if (const physics::GasComponent* component = physics::GasDatabase::componentByID(fraction.componentID))
                out << ui::toQString(component->name);
        for (const model::CompressorParams& params : allStageParams(request.project))
            model::forEachField(params, [&](std::string_view, const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    if (!value.empty()) out << ui::toQString(value);
            });
    }
    return out;
}

//! Sets aside, in `shown`, the texts the string table gives in `language`: a German or Russian
//! form that holds an English word (a subtype named "… Poppet", "U/min") is no English left over.
void setAsideTableForms(QString& shown, l10n::AppLanguage language) {
    std::vector<QString> forms;
    for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) {
        const l10n::L10n key = *l10n::keyFromNumber(n);
        if (l10n::text(key, language) != l10n::englishText(key)) forms.push_back(ui::toQString(l10n::text(key, language)));
    }
    std::ranges::sort(forms, std::greater<>{}, &QString::size);
    for (const QString& form : forms)
        if (form.size() >= 3) shown.replace(form, QStringLiteral("\n"));
}

//! Each string-table text with a form of its own in `language` that stands in English in `painted`,
//! once the fixed English, the project's own texts and the table's forms in `language` are set aside:
//! "key \"English\": the painted lines that hold it".
QStringList englishWithAForm(const QStringList& painted, l10n::AppLanguage language, const QStringList& userTexts) {
    QString shown = painted.join(QLatin1Char('\n'));
    for (const test::WrittenEnglish& written : test::writtenEnglishTexts())
        shown.replace(test::wholeWords(written.text), QStringLiteral("\n"));
    for (const QString& typed : userTexts) shown.replace(test::wholeWords(typed), QStringLiteral("\n"));
    setAsideTableForms(shown, language);

    QStringList english;
    for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) {
        const l10n::L10n key = *l10n::keyFromNumber(n);
        const std::string_view englishText = l10n::englishText(key);
        if (englishText == l10n::text(key, language) || englishText.size() < 3) continue;
        QStringList places;
        QRegularExpressionMatchIterator it = test::wholeWords(ui::toQString(englishText)).globalMatch(shown);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype from = std::max<qsizetype>(0, shown.lastIndexOf(QLatin1Char('\n'), m.capturedStart() - 1));
            qsizetype to = shown.indexOf(QLatin1Char('\n'), m.capturedEnd());
            if (to < 0) to = shown.size();
            const QString place = shown.mid(from, to - from).replace(QLatin1Char('\n'), QStringLiteral(" ⏎ "));
            if (!places.contains(place)) places << place;
        }
        if (!places.isEmpty())
            english << QStringLiteral("%1 \"%2\": %3").arg(ui::toQString(l10n::keyName(key)), ui::toQString(englishText),
                                                          places.join(QStringLiteral("  |  ")));
    }
    return english;
}

TEST(ReportSheetsLocalized, GermanAndRussianSheetsShowNoEnglishTextThatHasAForm) {
    const std::vector<ReportExportRequest> requests = reports();
    ASSERT_EQ(requests.size(), stageSet().size() + optimizerRuns().size() + 1);
    // Every kind of page stands in the reports painted.
    std::set<ReportPageKind> kinds;
    for (const ReportExportRequest& request : requests)
        for (const ReportPageEntry& entry : reportPageSequence(request)) kinds.insert(entry.kind);
    for (const ReportPageKind kind :
         {ReportPageKind::Parameters, ReportPageKind::Summary, ReportPageKind::Performance, ReportPageKind::Charts,
          ReportPageKind::Dynamics, ReportPageKind::GasAssessment, ReportPageKind::Optimizer,
          ReportPageKind::MultiStageSummary, ReportPageKind::StageDetail, ReportPageKind::Comparison})
        EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);
    const QStringList userTexts = projectTexts(requests);
    const auto paintedIn = [&](l10n::AppLanguage language) {
        const test::LanguageScope scope(language);
        QStringList painted;
        for (const ReportExportRequest& request : requests) painted << paintedTexts(request);
        return painted;
    };

    // The check itself: the English sheets, read against the German table, show the element-mass
    // labels of the plate and poppet stages and the candidate table's valve ends.
    const QString inEnglish = englishWithAForm(paintedIn(l10n::AppLanguage::En), l10n::AppLanguage::De, userTexts)
                                  .join(QLatin1Char('\n'));
    for (const char* keyed : {"plateMassG \"Plate mass (g)\"", "poppetMassG \"Poppet mass (g)\"", "sucAbbr \"Suc\"",
                              "disAbbr \"Dis\""})
        EXPECT_TRUE(inEnglish.contains(QString::fromUtf8(keyed))) << keyed;

    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        const QStringList english = englishWithAForm(paintedIn(language), language, userTexts);
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
    }
}

// The detector itself: an English word of the string table that the surface's language never uses
// is found, in a label of its own or inside a sentence; the written English texts, symbols and
// the language's own words are not.
// A direction mark in a user's text turns no page around: every page and every
// footer shows the text as it reads, cleaned as the window title is.
TEST(ReportSheetsLocalized, DirectionMarksInUserTextsReachNoSheet) {
    std::optional<ReportExportRequest> request = demoMultiStageRequestWithItsRuns();
    ASSERT_TRUE(request);
    const auto marked = [](model::CompressorParams& stage) {
        stage.compressorID = "ID\u202EFDP.exe";
        stage.customer = "Cu\u202Est";
        stage.engineer = "En\u202Bg";
    };
    for (std::size_t i = 0; i < request->project.stageCount(); ++i) marked(*request->project.stage(i));
    for (auto& stage : request->multiStageResult->stages) marked(stage.params);
    for (auto& analysis : request->chainStageAnalyses) marked(analysis.params);
    request->project.executiveSummary = "Sum\u202Emary\nsecond line";
    request->engineerName = "R.\u202E Tester";
    const QStringList painted = paintedTexts(*request);
    for (const QString& text : painted) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Format; }));
    }
    EXPECT_TRUE(painted.contains(QStringLiteral("IDFDP.exe")));
    for (const ReportPage& page : buildReportPages(*request)) {
        EXPECT_EQ(page.footerCompressorId, QStringLiteral("IDFDP.exe"));
        EXPECT_EQ(page.footerEngineer, QStringLiteral("Eng"));
    }
}

TEST(ReportSheetsLocalized, EnglishLeftOverFindsAnEnglishWordAndSparesWrittenTextsAndSymbols) {
    using l10n::AppLanguage;
    EXPECT_EQ(test::englishLeftOver({QStringLiteral("Stufe 2 suction")}, AppLanguage::De).size(), 1);
    EXPECT_EQ(test::englishLeftOver({QStringLiteral("Druckverlust discharge")}, AppLanguage::De).size(), 1);
    EXPECT_EQ(test::englishLeftOver({QStringLiteral("σ=12.0 MPa"), QStringLiteral("Изгиб кольца suction")}, AppLanguage::Ru).size(), 1);
    EXPECT_TRUE(test::englishLeftOver({QStringLiteral("Ring bending  suction  (Roark §11 Tbl 11.4)"), QStringLiteral("p_suc"),
                                       QStringLiteral("Сталь, AGA-8, CO2")},
                                      AppLanguage::Ru)
                    .isEmpty());
    EXPECT_TRUE(test::englishLeftOver({QStringLiteral("Saugventil"), QStringLiteral("Hub (mm)")}, AppLanguage::De).isEmpty());
    // A written text naming a material stands whatever material it names, and only there.
    EXPECT_TRUE(test::englishLeftOver({QStringLiteral("θ=45°, R_c=1.5 mm, PEEK-CF on hardened steel seat")}, AppLanguage::Ru)
                    .isEmpty());
    // English the English string table need not hold: an abbreviation, a word beside its Russian
    // neighbours, a unit in English on a Russian surface, a word the Russian table left in English
    // ("max"); the acronyms and symbols beside them are not.
    const auto flagged = [](const char* shown, AppLanguage language) {
        QStringList words;
        for (const QString& finding : test::englishLeftOver({QString::fromUtf8(shown)}, language))
            words << finding.section(QStringLiteral("  ⟵  "), 0, 0);
        return words.join(u' ').toStdString();
    };
    EXPECT_EQ(flagged("R_c=1.5 mm, PEEK on hardened steel seat", AppLanguage::Ru), "mm on hardened steel seat");
    EXPECT_EQ(flagged("T_dis before HT corr.", AppLanguage::Ru), "before corr");
    EXPECT_EQ(flagged("T_dis before HT corr.", AppLanguage::De), "before corr");
    EXPECT_EQ(flagged("h_suc=1.20 мм  (max 2.40 мм, Frenkel Fig. VII.71)", AppLanguage::Ru), "max Fig");
    EXPECT_EQ(flagged("HE suc | 0.258 | 2.50 mm | 2.24 мм", AppLanguage::Ru), "HE suc mm");
    EXPECT_EQ(flagged("W_ad kW", AppLanguage::Ru), "kW");
    EXPECT_EQ(flagged("W_ad kW", AppLanguage::De), "");
    EXPECT_EQ(flagged("Re_gap 1200, Re < 2300, ODE, API 618", AppLanguage::Ru), "");
    // A cited author and the functions of a formula are no English; the words around them are.
    EXPECT_EQ(flagged("σ_bending (Roark, при ΔP ступени), A = π·h·sin θ·cos θ", AppLanguage::Ru), "");
    EXPECT_EQ(flagged("Твёрдость H (Vickers), ring hardness", AppLanguage::Ru), "ring hardness");
}

//! The single-stage report of every stage of the set (every valve family) and the demo's five-stage
//! report with its comparison page, none with an optimizer page.
std::vector<ReportExportRequest> reportsWithoutOptimizerPages() {
    std::vector<ReportExportRequest> out = stageSetReports();
    if (std::optional<ReportExportRequest> multi = demoChainRequest()) {
        multi->includeComparison = true;
        out.push_back(std::move(*multi));
    }
    return out;
}

//! The English words left on the sheets of `requests` painted in German and in Russian. The date
//! follows the desktop's locale, not the interface language.
void expectNoEnglishLeftOver(const std::vector<ReportExportRequest>& requests) {
    const QStringList userTexts = projectTexts(requests) << reportDateLine();
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        const test::LanguageScope scope(language);
        QStringList painted;
        for (const ReportExportRequest& request : requests) painted << paintedTexts(request);
        const QStringList english = test::englishLeftOver(painted, language, userTexts);
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
        // A unit is the sheet's language's beside every figure, in a written English text too.
        const QStringList units = test::englishUnits(painted, language);
        EXPECT_TRUE(units.isEmpty()) << units.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ReportSheetsLocalized, GermanAndRussianSheetsHoldNoEnglishBeyondTheWrittenTexts) {
    expectNoEnglishLeftOver(reportsWithoutOptimizerPages());
}

// The optimizer's pages: the single-stage reports of the optimizer runs and the demo's five-stage
// report with the runs of its third and fourth stages.
TEST(ReportSheetsLocalized, OptimizerPagesHoldNoEnglishBeyondTheWrittenTexts) {
    std::vector<ReportExportRequest> requests;
    for (const OptimizerRun& run : optimizerRuns()) {
        const Stage stage = analysed(run.name, run.project.params, run.project.gasMixture);
        requests.push_back(singleStageRequest(run.project, stage.result, run.candidates));
    }
    if (std::optional<ReportExportRequest> multi = demoMultiStageRequestWithItsRuns()) requests.push_back(std::move(*multi));
    expectNoEnglishLeftOver(requests);
}

}  // namespace
}  // namespace hlm::app::report
