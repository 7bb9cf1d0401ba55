// The demo project's five-stage report with optimizer results, written by the
// exporter and read back with poppler's tools: every page's title, the stage
// columns of all five stages, and page images under the build folder for a
// look by eye.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <optional>

#include "app/report/PdfReportExporter.h"
#include "app/report/ReportLayout.h"
#include "app/report/ReportPages.h"
#include "app/store/ResultNotes.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/NotComputedText.h"
#include "support/LanguageScope.h"
#include "DemoChainReport.h"
#include "StageSet.h"

namespace hlm::app::report {
namespace {

//! A ranked candidate list around a design point, as the optimizer hands it over.
std::vector<model::OptimizationCandidate> candidates(int count, double springKNm) {
    std::vector<model::OptimizationCandidate> list;
    for (int i = 0; i < count; ++i) {
        model::OptimizationCandidate c;
        c.liftInch = 0.06 + 0.004 * (i % 10);
        c.springKNm = i % 3 == 0 ? springKNm : springKNm + 0.3;
        c.preloadN = 40.0 + i;
        c.ringMassG = 12.0;
        c.valveLoss = 1.2 + 0.05 * (i % 7);
        c.healthScore = 100.0 - i;
        c.bounceCount = i % 3;
        c.bounceRisk = 0.01 * i;
        c.isFeasible = i % 4 != 3;
        c.isParetoOptimal = i % 5 == 0;
        c.frenkelM = 0.04 + 0.001 * i;
        c.frenkelMLimit = 0.05;
        c.estimatedLifeHours = 20000.0 + 500.0 * i;
        c.materialWarnings = util::SharedValue<std::vector<std::string>>(std::vector<std::string>{"CO2 above 150 °C"});
        list.push_back(c);
    }
    return list;
}

std::optional<ReportExportRequest> demoMultiStageRequest() {
    std::optional<ReportExportRequest> r = demoChainRequest();
    if (!r) return std::nullopt;
    r->stageCandidates = {{0, candidates(30, 8.0)}, {2, candidates(8, 12.0)}};
    r->includeComparison = true;
    return r;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

//! Writes the request's report to `path`; empty text when it could not be read back.
QString exportAndRead(ReportExportRequest request, const QString& path) {
    QFile::remove(path);
    request.destinationPath = path;
    std::optional<ReportExportOutcome> outcome;
    PdfReportExporter exporter;
    exporter.setFileOpener([](const QString&) {});
    exporter.exportReport(request, [&](const ReportExportOutcome& o) { outcome = o; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 120000) || !outcome->succeeded()) return {};
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

TEST(MultiStageReportExport, SingleStageReportListsTheAnalysedStageAndItsOptimizerPage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const test::LanguageScope english(l10n::AppLanguage::En);
    ReportExportRequest request;
    request.project = loadDemo();
    request.analysisResult = analysis::AnalysisEngine::runPipeline(request.project, [](std::string_view) {});
    request.candidates = candidates(30, 8.0);
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/demo-single-stage-report.pdf");
    const QString text = exportAndRead(request, path);
    ASSERT_FALSE(text.isEmpty());
    for (const char* expected :
         {"PARAMETERS — Compressor Parameters", "PIPE GEOMETRY", "ΣD_mean", "VALVE CONFIGURATION",
          "Gas Properties & API 618 Assessment", "Health score", "Optimizer Results", "Est. life"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("(detailed)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Optimizer Results —")));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), path,
                                     folder + QStringLiteral("/demo-single-stage")});
}

TEST(MultiStageReportExport, DemoFiveStageReportHoldsEveryPageAndAllStageColumns) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const test::LanguageScope english(l10n::AppLanguage::En);
    std::optional<ReportExportRequest> request = demoMultiStageRequest();
    ASSERT_TRUE(request.has_value()) << "the demo's multi-stage run did not give five stages";
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/demo-5-stage-report.pdf");
    QFile::remove(path);
    for (const QString& old : QDir(folder).entryList({QStringLiteral("demo-5-stage-*.png")})) QFile::remove(folder + u'/' + old);
    request->destinationPath = path;

    std::optional<ReportExportOutcome> outcome;
    PdfReportExporter exporter;
    exporter.setFileOpener([](const QString&) {});
    exporter.exportReport(*request, [&](const ReportExportOutcome& o) { outcome = o; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 120000));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo could not read the file";
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts"))) << info.toStdString();

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char* expected :
         {"PARAMETERS — 5 stages", "PER-STAGE PARAMETERS", "Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5",
          "Harlomet Pro v6.0 — 5 stages", "STAGE PERFORMANCE", "After Stage 4", "Stage 1 of 5 — Detail",
          "Stage 5 of 5 — Detail", "Gas Properties & API 618 Assessment (detailed)", "API 618 & v6 SCORING METHODOLOGY",
          "Rod load reversal API 618 §3.9", "Gas Properties & API 618 Assessment (detailed) — Stage 1",
          "Gas Properties & API 618 Assessment (detailed) — Stage 5",
          "Stage 3 · Full analysis of this stage with the suction pressure and temperature the chain gave it.",
          "Optimizer Results — Stage 1",
          "Optimizer Results — Stage 3", "TOP CANDIDATES",
          "OPTIMAL DESIGN POINT", "LOSS vs LIFT", "FRENKEL",
          "Every capability implemented in the Harlomet Pro v6 engine.", "Cat."}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Every stage is judged: five API 618 pages, each with its own rod-load verdict, none left unassessed.
    EXPECT_EQ(text.count(QStringLiteral("Rod load reversal API 618 §3.9")), 5);
    EXPECT_FALSE(text.contains(QStringLiteral("Not assessed against API 618")));
    // A row of the per-stage table carries one value per stage: five bores.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto bore = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.trimmed().startsWith(QStringLiteral("Bore (mm)")) && l.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 7;
    });
    EXPECT_NE(bore, lines.end()) << "no per-stage bore row with five stage values";

    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), path,
                                     folder + QStringLiteral("/demo-5-stage")});
}

// A train with a stage that passes no gas has its report: the stages after it are no refused input.
// The three trains, written in each language; each stage after the shut one says why it has
// no figures, naming the stage that passes none. Before, "Report not exported: Stage 2 — …".
TEST(MultiStageReportExport, ATrainWithAStageThatPassesNoGasHasItsReport) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    struct Case {
        const char* name;
        std::size_t stageIndex;
        model::ValveType type;
        model::ValveSubtype subtype;
        double preloadN;
    };
    const model::HLMProject demo = loadDemo();
    const Case cases[] = {
        {"stage-1-preload-60", 0, demo.params.valveType, demo.params.valveSubtype, 60.0},
        {"stage-1-feather-3000", 0, model::ValveType::Feather, model::ValveSubtype::FeatherStandard, 3000.0},
        {"stage-3-mushroom-3000", 2, model::ValveType::MushroomDisc, model::ValveSubtype::DiscStandard, 3000.0},
    };
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::HLMProject project = demo;
        model::CompressorParams& stage = *project.stage(c.stageIndex);
        stage.valveType = c.type;
        stage.valveSubtype = c.subtype;
        stage.springPreload = c.preloadN;
        std::optional<ReportExportRequest> request = chainRequest(project);
        ASSERT_TRUE(request.has_value());
        const analysis::MultiStageResult& chain = *request->multiStageResult;
        const analysis::StageResult* notComputed = chain.firstStageNotComputed();
        ASSERT_NE(notComputed, nullptr) << "the train holds a stage that passes no gas";
        const std::int64_t shut = notComputed->stageNumber - 1;
        EXPECT_EQ(notComputed->notComputedReasons, std::vector<std::string>{analysis::noSuctionGasReason(shut)});
        EXPECT_FALSE(reportRefusal(*request)) << reportRefusal(*request)->toStdString();

        for (const auto& [language, reason] :
             {std::pair{l10n::AppLanguage::En, "which this stage takes its suction from, passes no gas"},
              std::pair{l10n::AppLanguage::De, "aus der diese Stufe ansaugt, lässt kein Gas durch"},
              std::pair{l10n::AppLanguage::Ru, "из которой эта ступень всасывает газ, не пропускает газ"}}) {
            const test::LanguageScope scope(language);
            const QString name = QString::fromUtf8(c.name) + u'-' + QString::fromStdString(std::string(rawValue(language)));
            const QString path = folder + QStringLiteral("/no-gas-") + name + QStringLiteral(".pdf");
            const QString text = exportAndRead(*request, path);
            ASSERT_FALSE(text.isEmpty()) << "the report was not written";
            EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(reason))) << rawValue(language);
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path,
                                             folder + QStringLiteral("/no-gas-") + name});
        }
    }
}

// The German report: each stage's API 618 page is named and captioned in German,
// its numbers with a point; pages rendered for a look by eye.
TEST(MultiStageReportExport, GermanReportNamesEveryStagesAssessment) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const test::LanguageScope german(l10n::AppLanguage::De);
    std::optional<ReportExportRequest> request = demoMultiStageRequest();
    ASSERT_TRUE(request.has_value());
    request->includeComparison = false;
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& old : QDir(folder).entryList({QStringLiteral("demo-5-stage-de-*.png")})) QFile::remove(folder + u'/' + old);
    const QString path = folder + QStringLiteral("/demo-5-stage-report-de.pdf");
    const QString text = exportAndRead(*request, path);
    ASSERT_FALSE(text.isEmpty());
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_TRUE(text.contains(QStringLiteral("Gas Properties & API 618 Assessment (detailed) — Stufe %1").arg(stage)))
            << stage;
        EXPECT_TRUE(text.contains(QStringLiteral("Stufe %1 · Vollständige Analyse dieser Stufe").arg(stage))) << stage;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Zwischenkühler-Wirkungsgrad")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nicht nach API 618 bewertet")));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), path,
                                     folder + QStringLiteral("/demo-5-stage-de")});
}

// Longer German and Russian labels wrap, yet no page spills onto a further sheet: each
// language lays the demo's report out on as many sheets as English (without the comparison
// page), every stage's detail page and every stage's gas assessment on one.
TEST(MultiStageReportExport, EveryLanguageTakesTheSheetsEnglishTakes) {
    std::optional<ReportExportRequest> request = demoMultiStageRequest();
    ASSERT_TRUE(request.has_value());
    request->includeComparison = false;
    std::size_t sheets[3] = {};
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const test::LanguageScope scope(language);
        const std::vector<ReportSheet> laidOut = paginateReport(buildReportPages(*request));
        sheets[static_cast<int>(language)] = laidOut.size();
        const auto detailSheets = std::count_if(laidOut.begin(), laidOut.end(), [](const ReportSheet& sheet) {
            return sheet.head.title.endsWith(QStringLiteral(" — Detail"));
        });
        EXPECT_EQ(detailSheets, 5) << rawValue(language);
        // Each stage's gas properties and checklist on one sheet: no last rows left alone on a further one.
        const auto assessmentSheets = std::count_if(laidOut.begin(), laidOut.end(), [](const ReportSheet& sheet) {
            return sheet.head.title.startsWith(QStringLiteral("Gas Properties & API 618 Assessment"));
        });
        EXPECT_EQ(assessmentSheets, 5) << rawValue(language);
    }
    EXPECT_EQ(sheets[1], sheets[0]);
    EXPECT_EQ(sheets[2], sheets[0]);
}

//! A word of the PDF's text layer with its box [pt].
struct PdfWord {
    QString text;
    QRectF box;
};

//! Every word of the file with its box, as poppler reads them.
std::vector<PdfWord> pdfWords(const QString& path) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The German and Russian reports print their long words whole at a size that
// reads: the health label ("Gesundheitswert", "Оценка состояния") neither
// broken inside a word nor shrunk to a few points, the sub-score labels not
// cut short, the optimizer page in the report's language and no text beyond
// the page's right margin. Pages rendered for a look by eye.
TEST(MultiStageReportExport, GermanAndRussianReportsKeepWordsWholeAndLegible) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    struct Case {
        l10n::AppLanguage language;
        const char* name;
        std::vector<const char*> whole;   //!< words that must stand whole
        std::vector<const char*> broken;  //!< what a broken or cut label leaves
    };
    const Case cases[] = {
        {l10n::AppLanguage::De, "de", {"Gesundheitswert", "Optimierungsergebnisse", "AUSLEGUNGSPUNKT"},
         {"Gesundheitswe", "Optimizer", "DESIGN", "CANDIDATES"}},
        {l10n::AppLanguage::Ru, "ru", {"состояния", "клапанах", "Результаты", "ОПТИМАЛЬНАЯ"},
         {"состояни", "клапа…", "Optimizer", "DESIGN", "CANDIDATES"}},
    };
    // The smallest text the pages print: 6 pt footnotes and chart ticks; a
    // word box is about 1.15 times the font size high.
    constexpr double kLegibleWordHeightPt = 6.0;
    constexpr double kRightMarginPt = 595.0 - 30.0 + 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::LanguageScope scope(c.language);
        std::optional<ReportExportRequest> request = demoMultiStageRequest();
        ASSERT_TRUE(request.has_value());
        request->includeComparison = false;
        const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/demo-5-stage-legible-%1.pdf").arg(QLatin1String(c.name));
        ASSERT_FALSE(exportAndRead(*request, path).isEmpty());
        const std::vector<PdfWord> words = pdfWords(path);
        ASSERT_FALSE(words.empty());
        for (const char* expected : c.whole) {
            const auto found = std::find_if(words.begin(), words.end(),
                                            [&](const PdfWord& w) { return w.text == QString::fromUtf8(expected); });
            EXPECT_NE(found, words.end()) << expected;
        }
        for (const char* fragment : c.broken) {
            const bool present = std::any_of(words.begin(), words.end(),
                                             [&](const PdfWord& w) { return w.text == QString::fromUtf8(fragment); });
            EXPECT_FALSE(present) << fragment;
        }
        for (const PdfWord& w : words) {
            if (w.text.trimmed().isEmpty()) continue;
            EXPECT_GE(w.box.height(), kLegibleWordHeightPt) << w.text.toStdString();
            EXPECT_LE(w.box.right(), kRightMarginPt) << w.text.toStdString();
        }
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path,
                                         folder + QStringLiteral("/demo-5-stage-legible-%1").arg(QLatin1String(c.name))});
    }
}

}  // namespace
}  // namespace hlm::app::report
