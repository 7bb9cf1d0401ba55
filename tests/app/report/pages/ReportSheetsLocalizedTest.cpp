// Every sheet of the PDF report painted in German and Russian: the single-stage
// report of every stage of the stage set (with the optimizer page of the runs
// that have candidates) and the demo's five-stage report with its optimizer and
// comparison pages. No text that the string table gives a German or Russian form
// stands there in English, once the texts the pages print in English in every
// language and the project's own texts are set aside.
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
#include "app/report/ReportSequenceModel.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"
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
std::optional<ReportExportRequest> demoMultiStageRequest() {
    std::optional<ReportExportRequest> r = demoChainRequest();
    if (!r) return std::nullopt;
    r->stageCandidates = {{2, optimizerRuns()[0].candidates}, {3, optimizerRuns()[1].candidates}};
    r->includeComparison = true;
    return r;
}

//! The reports the check paints.
std::vector<ReportExportRequest> reports() {
    std::vector<ReportExportRequest> out;
    for (const Stage& stage : stageSet()) {
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = stage.mixture;
        out.push_back(singleStageRequest(project, stage.result, {}));
    }
    for (const OptimizerRun& run : optimizerRuns()) {
        const Stage stage = analysed(run.name, run.project.params, run.project.gasMixture);
        out.push_back(singleStageRequest(run.project, stage.result, run.candidates));
    }
    if (std::optional<ReportExportRequest> multi = demoMultiStageRequest()) out.push_back(std::move(*multi));
    return out;
}

//! The texts the user typed into the reports' projects: shown as typed in every language.
QStringList projectTexts(const std::vector<ReportExportRequest>& requests) {
    QStringList out;
    for (const ReportExportRequest& request : requests)
        for (const model::CompressorParams& params : allStageParams(request.project))
            model::forEachField(params, [&](std::string_view, const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    if (!value.empty()) out << ui::toQString(value);
            });
    return out;
}

//! A text as a pattern that matches it as whole words, whatever white space or line break the
//! page put between its words.
QRegularExpression wholeWords(const QString& text) {
    const QString simple = text.simplified();
    QStringList words;
    for (const QString& word : simple.split(QLatin1Char(' ')))
        words << QRegularExpression::escape(word).replace(QStringLiteral("\\-"), QStringLiteral("-\\s*"));
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    return QRegularExpression((isWord(simple.front()) ? QStringLiteral("(?<!\\w)") : QString()) +
                                  words.join(QStringLiteral("\\s+")) +
                                  (isWord(simple.back()) ? QStringLiteral("(?!\\w)") : QString()),
                              QRegularExpression::UseUnicodePropertiesOption);
}

//! A text the pages print in English in every language, and why.
struct FixedEnglish {
    const char* text;
    const char* why;
};

// Longer texts stand before the shorter ones they hold, so that each is set aside whole.
constexpr FixedEnglish kFixedEnglish[] = {
    // Titles and method lines.
    {"Performance & ODE Dynamics", "performance page title"},
    {"Analysis Charts", "charts page title"},
    {"Dynamics — 4-DOF · Rod Load · Pulsation · Cv Band", "dynamics page title, ring variant"},
    {"Dynamics — Poppet ODE · Rod Load · Pulsation · Cv Band", "dynamics page title, poppet variant"},
    {"Harlomet Pro v6.0 — PR/AGA-8 · Euler Pulsation · RK4 ODE · 4-DOF · Heat Transfer · Rod Load",
     "summary page method line"},
    {"stages · PR/AGA-8 · RK4 ODE · 4-DOF · Heat Transfer", "multi-stage summary method line"},
    {"Engineer:", "page header's engineer line"},
    {"Frenkel lift-durability or φ-utilisation limit exceeded on this stage — advisory design check, see stage "
     "detail. Health score reflects dynamic performance only.",
     "Frenkel advisory line"},
    // The summary page.
    {"Excellent", "health grade word"},
    {"Moderate", "health grade word, also the wear band's"},
    {"At Risk", "health grade word"},
    {"Good", "health grade word"},
    {"Gas velocity API 618", "summary checklist label"},
    {"Valve loss ≤", "summary checklist label, before its allowance"},
    {"% adiabatic power", "summary checklist label, after its allowance"},
    {"Discharge T <", "summary checklist label, before its limit"},
    {"ODE element velocity in flight ≤", "summary checklist label, before its limit"},
    {"ODE bounces ≤", "summary checklist label, before its element's limit"},
    {"ODE impact ≤", "summary checklist label, before its limit"},
    {"Flutter risk < 30%", "summary checklist label"},
    {"Resonance margin ≥ 15%", "summary checklist label"},
    {"Pulsation API 618", "summary checklist label"},
    {"Rod load reversal API 618 §3.9", "summary checklist and criteria table label"},
    {"Health score ≥ 70/120", "summary checklist label"},
    {"Gas vel.", "stage page sub-score bar label"},
    {"Impact", "stage page sub-score bar label"},
    {"Sealing", "stage page sub-score bar label"},
    {"corrosion None", "service line: the severity's stored English name"},
    {"Ring / plate element", "materials row label"},
    {"Excluded elements", "materials row label"},
    {"Nylon/PA", "ring material's stored English name"},
    {"PEEK-CF", "ring material's stored English name"},
    {"Steel", "ring material's stored English name"},
    // The performance page.
    {"Valve loss (kW)", "performance table literal label"},
    // The charts, here and on the stage pages.
    {"Pressure (bar a)", "P-V chart axis title"},
    {"Volume (L)", "P-V chart axis title"},
    {"Crank angle (°, 0 = head-end BDC)", "lift chart axis title"},
    {"Crank angle (°, 0 = head-end TDC)", "rod-load chart axis title"},
    {"Lift (mm)", "lift chart axis title"},
    {"Rod load (kN)", "rod-load chart axis title"},
    // The dynamics page.
    {"Suction valve", "poppet column title"},
    {"Discharge valve", "poppet column title"},
    {"Resonance flutter risk", "poppet column label"},
    {"Bounces / rev", "poppet column label"},
    {"Max impact velocity", "poppet column label"},
    {"Max poppet velocity", "poppet column label"},
    {"Open fraction", "poppet column label"},
    {"Poppets per valve", "cage column label"},
    {"Poppet material", "cage column label"},
    {"f_exc  (1×RPM)", "resonance strip label"},
    {"Rigid mode to nearest harmonic  (4-DOF, not the margin)", "four-mode column literal label"},
    {"Spring-mass", "the ring model's own name of its rigid mode"},
    {"High", "the core's band word: harmonic risk, wear, FIV"},
    {"Low", "the core's band word: wear, FIV"},
    {"Poppet: D_seat", "the valve-flow engine's own note on a poppet's seat"},
    // The gas and API 618 assessment page: its criteria tables' labels and value texts are literals
    // but for the keyed labels.
    {"mol%", "gas mixture header"},
    {"Z-factor dis", "gas state row label"},
    {"Density dis", "gas state row label"},
    {"Cp/Cv real gas", "gas state row label"},
    {"/ adiabatic", "criteria label, after the keyed valve loss"},
    {"Flutter risk (ODE)", "criteria label"},
    {"4-DOF flutter risk", "criteria label"},
    {"ODE bounce count", "criteria label"},
    {"bounces/rev", "criteria value text"},
    {"Pulsation (API 618)", "criteria label, before its ratio's symbol"},
    {"Valve pressure drop", "criteria label, before its ratio's symbol"},
    {"(API 618)", "criteria label, after the keyed gas velocity"},
    {"Plastinin Tbl 6.1", "criteria value text"},
    {"Frenkel M  suction  (eq. VI.20)", "criteria label"},
    {"Frenkel M  discharge  (eq. VI.20)", "criteria label"},
    {"Frenkel lift durability  (Fig. VII.71)", "criteria label"},
    {"Frenkel", "criteria value text: the lift durability's source"},
    {"Ring bending  suction", "criteria label"},
    {"Ring bending  discharge", "criteria label"},
    {"(limit", "criteria value text"},
    {"(allowed", "criteria value text"},
    {"(allow", "criteria value text"},
    {"(threshold", "criteria value text"},
    {"Pass ✓", "stage page verdict"},
    {"min=", "stage page Frenkel φ line"},
    // The parameters page's per-stage table: its row labels.
    {"Bore (mm)", "per-stage row label"},
    {"Stroke (mm)", "per-stage row label"},
    {"Cylinders", "per-stage row label"},
    {"Suc P (bar a)", "per-stage row label"},
    {"Dis P (bar a)", "per-stage row label"},
    {"Suc T (°C)", "per-stage row label"},
    {"Valve type", "per-stage row label"},
    {"Subtype", "per-stage row label"},
    {"Lift suc/dis (mm)", "per-stage row label"},
    {"Ring mass (g)", "per-stage row label"},
    {"Stiffness (N/mm)", "per-stage row label"},
    {"Preload (N)", "per-stage row label"},
    {"Thickness (mm)", "per-stage row label"},
    {"Material", "per-stage row label"},
    // The multi-stage summary and stage pages.
    {"After Stage", "interstage cell title"},
    {"Health/120", "stage table header"},
    {"Dis. T", "stage page data label"},
    // The optimizer page: none of its labels follows the language.
    {"Feasible: the analysis of the stage Apply writes fails none of", "optimizer page checks note"},
    {"resonance margin", "optimizer page checks note: the optimizer's own names of its checks"},
    // Chart series names, after the labels that begin with them.
    {"Suction", "lift chart series name"},
    {"Discharge", "lift chart series name"},
    // Units: the pages print them alike in every language.
    {"Nm³/min", "unit"},
    {"m/min", "unit"},
    {"m/s", "unit"},
    {"bar a", "unit"},
    {"N/mm", "unit"},
    {"W/m²K", "unit"},
};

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
    for (const FixedEnglish& fixed : kFixedEnglish) shown.replace(wholeWords(QString::fromUtf8(fixed.text)), QStringLiteral("\n"));
    for (const QString& typed : userTexts) shown.replace(wholeWords(typed), QStringLiteral("\n"));
    setAsideTableForms(shown, language);

    QStringList english;
    for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) {
        const l10n::L10n key = *l10n::keyFromNumber(n);
        const std::string_view englishText = l10n::englishText(key);
        if (englishText == l10n::text(key, language) || englishText.size() < 3) continue;
        QStringList places;
        QRegularExpressionMatchIterator it = wholeWords(ui::toQString(englishText)).globalMatch(shown);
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

}  // namespace
}  // namespace hlm::app::report
