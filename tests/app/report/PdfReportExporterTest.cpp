// Writing the PDF report: the demo project's single-stage report read back
// with poppler's tools, the page images for a look by eye, and a folder that
// cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "app/report/PdfReportExporter.h"
#include "app/report/ReportLayout.h"
#include "app/report/ReportPages.h"
#include "app/store/ProjectStore.h"
#include "core/model/ProjectFile.h"
#include "support/LanguageScope.h"
#include "support/TextRecorder.h"
#include "support/DemoFile.h"

namespace hlm::app::report {
namespace {

using hlm::test::demoPath;

//! The demo project with its first stage analysed, as the store hands it to an exporter.
std::optional<ReportExportRequest> demoRequest() {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    store.runAnalysisAndRecord(0);
    if (!QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000)) return std::nullopt;
    ReportExportRequest request;
    request.project = store.currentProject();
    request.project.executiveSummary = "Suction valves run close to their bounce limit.\nReview the spring preload.";
    request.analysisResult = *store.analysisResult();
    request.analysisStageIndex = store.analysisStageIndex();
    request.engineerName = "R. Tester";
    return request;
}

const ReportExportRequest& sharedDemoRequest() {
    static const std::optional<ReportExportRequest> request = demoRequest();
    if (!request) throw std::runtime_error("the demo analysis did not finish");
    return *request;
}

struct Export {
    std::optional<ReportExportOutcome> outcome;
    QStringList opened;
};

Export exportTo(const ReportExportRequest& base, const QString& path) {
    ReportExportRequest request = base;
    request.destinationPath = path;
    Export result;
    PdfReportExporter exporter;
    exporter.setFileOpener([&](const QString& p) { result.opened << p; });
    exporter.exportReport(request, [&](const ReportExportOutcome& o) { result.outcome = o; });
    if (!QTest::qWaitFor([&] { return result.outcome.has_value(); }, 60000)) ADD_FAILURE() << "the export did not end";
    return result;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

TEST(PdfReportExporter, DemoSingleStageReportIsAVectorA4DocumentWithItsTexts) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    // Kept under the build folder, with its page images, for a look by eye; one
    // per desktop locale, as ctest runs this test under decimal-comma locales too.
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString desktop = QLocale().name() == QStringLiteral("C") ? QString() : QStringLiteral("-") + QLocale().name();
    const QString path = folder + QStringLiteral("/report-demo%1.pdf").arg(desktop);
    QFile::remove(path);
    const Export done = exportTo(sharedDemoRequest(), path);
    ASSERT_TRUE(done.outcome.has_value());
    EXPECT_TRUE(done.outcome->succeeded()) << done.outcome->error.toStdString();
    EXPECT_EQ(done.opened, QStringList{path});

    const std::vector<ReportSheet> sheets = paginateReport(buildReportPages(sharedDemoRequest()));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(sheets.size()))))
        << info.toStdString();
    EXPECT_GE(sheets.size(), 6U);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595 x 842 pts")))) << info.toStdString();

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char* expected : {"Compressor Valve Assessment Report", "Page 1 of", "Performance & ODE Dynamics",
                                 "Analysis Charts", "Engineer: R. Tester", "Health score", "/120 —",
                                 "EXECUTIVE SUMMARY", "Review the spring preload.",
                                 "Validate with calibrated Cv flow-bench data per API 618."}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // A point before the decimals whatever the desktop's locale: the atmospheric pressure, 1.01325 bar a.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\.013\\d* bar a")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d,\\d+ bar a")))) << text.toStdString();
    // Every sheet is labelled from the document's real order.
    for (std::size_t n = 1; n <= sheets.size(); ++n) {
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(n).arg(sheets.size()))) << n;
    }
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"), path,
                                     folder + QStringLiteral("/report-demo%1").arg(desktop)});
}

// The performance page in German and Russian, where its columns are narrowest:
// a number stays on the line of its unit, a valve count's total on the line of
// its word, and a unit is never split. Pages rendered for a look by eye.
TEST(PdfReportExporter, PerformancePageKeepsEachNumberWithItsUnitInGermanAndRussian) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    static const QRegularExpression parted(QStringLiteral("\\d\\n\\s*%|\\(total\\n|\\p{L}/\\n"));
    for (const auto& [language, name] : {std::pair{l10n::AppLanguage::De, "de"}, std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        SCOPED_TRACE(name);
        const test::LanguageScope scope(language);
        const QString path = folder + QStringLiteral("/report-demo-%1.pdf").arg(QLatin1String(name));
        QFile::remove(path);
        const Export done = exportTo(sharedDemoRequest(), path);
        ASSERT_TRUE(done.outcome.has_value());
        ASSERT_TRUE(done.outcome->succeeded()) << done.outcome->error.toStdString();
        const QString page = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                                              QStringLiteral("3"), path, QStringLiteral("-")});
        ASSERT_TRUE(page.contains(QStringLiteral("Performance & ODE Dynamics")));
        const QRegularExpressionMatch split = parted.match(page);
        EXPECT_FALSE(split.hasMatch()) << "parted at \"" << split.captured().toStdString() << "\" in\n" << page.toStdString();
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3"),
                                         QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"), path,
                                         folder + QStringLiteral("/report-demo-%1").arg(QLatin1String(name))});
    }
}

// A 200,000-character summary and corrosive note, within what a file may hold: each block of
// the report stays within a sheet (the summary was one block shrunk to about 0.3 pt), the
// document keeps a bounded length, and the part not printed is named.
TEST(PdfReportExporter, LongNotesPrintWithinASheetBoundedAndNamed) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    ReportExportRequest request = sharedDemoRequest();
    std::string words;
    while (words.size() < model::kMaxUserNoteChars) words += "corrosive ";
    words.resize(model::kMaxUserNoteChars);
    request.project.executiveSummary = words;
    request.project.params.corrosiveNotes = words;
    const std::vector<ReportPage> pages = buildReportPages(request);
    const std::vector<ReportSheet> sheets = paginateReport(pages);
    const std::size_t usual = paginateReport(buildReportPages(sharedDemoRequest())).size();
    EXPECT_LE(sheets.size(), usual + 8) << "the summary prints pages, not the whole note";
    constexpr double kSheetRoomPt = kPageHeightPt - 2.0 * kPageMarginPt - 100.0;
    for (const ReportPage& page : pages)
        for (const ReportItem& section : page.sections) EXPECT_LE(section(kContentWidthPt).heightPt, kSheetRoomPt);
    QString printed;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        test::TextRecorder recorder;
        QPainter painter(&recorder);
        paintReportSheet(painter, sheets[i], static_cast<int>(i) + 1, static_cast<int>(sheets.size()));
        painter.end();
        printed += recorder.lines().join(u' ') + u' ';
    }
    EXPECT_EQ(printed.count(QStringLiteral("180000")), 1) << "the summary's part not printed is named";
    EXPECT_EQ(printed.count(QStringLiteral("198000")), 1) << "the note's part not printed is named";
}

TEST(PdfReportExporter, MultiStageReportWritesEverySheetOfItsSequence) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReportExportRequest request;
    request.isMultiStage = true;
    request.multiStageResult = analysis::MultiStageResult{};
    request.multiStageResult->stages.resize(3);
    request.stageCandidates[0] = {model::OptimizationCandidate{}};
    request.stageCandidates[2] = {model::OptimizationCandidate{}};
    const QString path = dir.filePath(QStringLiteral("HMP_K_AllStages.pdf"));
    const Export done = exportTo(request, path);
    ASSERT_TRUE(done.outcome.has_value());
    EXPECT_TRUE(done.outcome->succeeded()) << done.outcome->error.toStdString();
    const std::size_t sheets = paginateReport(buildReportPages(request)).size();
    EXPECT_GE(sheets, 8U);
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(
        QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(sheets))));
}

TEST(PdfReportExporter, UnwritableDestinationReportsTheErrorAndOpensNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // The superuser writes into read-only folders; a folder that is a file stops everyone.
    const bool readOnlyHolds = !QFileInfo(readOnly).isWritable();
    struct Case {
        const char* name;
        QString path;
        bool applies;
    } const cases[] = {
        {"read-only folder", readOnly + QStringLiteral("/report.pdf"), readOnlyHolds},
        {"folder that is a file", file.fileName() + QStringLiteral("/report.pdf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.applies) continue;
        const Export done = exportTo(ReportExportRequest{}, c.path);
        ASSERT_TRUE(done.outcome.has_value());
        EXPECT_FALSE(done.outcome->succeeded());
        EXPECT_FALSE(done.outcome->error.isEmpty());
        EXPECT_TRUE(done.opened.isEmpty());
        EXPECT_FALSE(QFile::exists(c.path));
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PdfReportExporter, ASecondExportWhileOneRunsIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfReportExporter exporter;
    exporter.setFileOpener([](const QString&) {});
    std::optional<ReportExportOutcome> first;
    std::optional<ReportExportOutcome> second;
    ReportExportRequest request;
    request.destinationPath = dir.filePath(QStringLiteral("a.pdf"));
    exporter.exportReport(request, [&](const ReportExportOutcome& o) { first = o; });
    request.destinationPath = dir.filePath(QStringLiteral("b.pdf"));
    exporter.exportReport(request, [&](const ReportExportOutcome& o) { second = o; });
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->succeeded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 60000));
    EXPECT_TRUE(first->succeeded());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.pdf"))));
}

}  // namespace
}  // namespace hlm::app::report
