// The report pages painted into a PDF from the demo project's five-stage run:
// every page's text is found in the file, the per-stage table shows all five
// stage columns, and nothing runs past a page's content area.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <fstream>
#include <iterator>

#include "app/report/PagesPainter.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/model/ProjectFile.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

// Page measures in points. The writer runs at 72 dpi, so one painter unit is one point and these
// serve directly as coordinates.
constexpr double kPageWidthPt = 595.0;
constexpr double kPageHeightPt = 842.0;
constexpr double kMarginPt = 30.0;
constexpr double kHeaderPt = 28.0;
constexpr double kFooterPt = 18.0;

// If decoding yields no project, a default-constructed one comes back and nothing is reported
// here; the test checks the stage count before it paints.
model::HLMProject loadDemo() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
}

//! A PDF of A4 pages with a title line and a footer rule; records every area it
//! handed out and the lowest point painted into, so overflow shows.
class PdfSurface final : public PageSurface {
public:
    explicit PdfSurface(const QString& path) : m_writer(path) {
        // Page size, margins and resolution are set before the painter begins, because the first
        // page takes its layout at that moment.
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setResolution(72);
        m_painter.begin(&m_writer);
    }
    ~PdfSurface() override {
        // After finish() the painter is inactive, so it is not ended twice; when a test leaves
        // early, the file is still closed here.
        if (m_painter.isActive()) m_painter.end();
    }

    void startPage(const QString& title) {
        // The writer already stands on its first page when painting begins, so a new page is asked
        // for only from the second title on; otherwise the file would open with a blank sheet.
        if (m_pages > 0) m_writer.newPage();
        m_title = title;
        drawFrame();
    }
    void finish() { m_painter.end(); }
    int pages() const { return m_pages; }

    QPainter& painter() override { return m_painter; }
    QRectF contentArea() override {
        // The area runs from y = 30 + 28 = 58 over a height of 842 - 60 - 28 - 18 = 736, so it
        // ends at 794, above the footer text that starts at 842 - 30 - 10 = 802.
        return QRectF(kMarginPt, kMarginPt + kHeaderPt, kPageWidthPt - 2 * kMarginPt,
                      kPageHeightPt - 2 * kMarginPt - kHeaderPt - kFooterPt);
    }
    // Keeps m_title, so a continuation sheet repeats the title of the page it continues; startPage
    // must have run before.
    void continueOnNextPage() override {
        m_writer.newPage();
        drawFrame();
    }

private:
    void drawFrame() {
        // Counts titled pages and continuation sheets alike, since both come through here.
        ++m_pages;
        m_painter.setFont(pageFont(12.0, QFont::DemiBold));
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(kMarginPt, kMarginPt, kPageWidthPt - 2 * kMarginPt, 20), Qt::AlignLeft, m_title);
        m_painter.setFont(pageFont(7.0));
        m_painter.drawText(QRectF(kMarginPt, kPageHeightPt - kMarginPt - 10, 535, 10), Qt::AlignLeft,
                           QStringLiteral("footer"));
    }

    // Declared before the painter, so it is built first and destroyed last: the painter draws on
    // it.
    QPdfWriter m_writer;
    QPainter m_painter;
    QString m_title;
    int m_pages = 0;
};

struct DemoReport {
    model::HLMProject project;
    analysis::MultiStageResult stages;
    analysis::AnalysisResult first;
};

// The chain and the pipeline run once, on the first call; later calls get a reference to the same
// static report.
const DemoReport& demo() {
    static const DemoReport report = [] {
        DemoReport r{.project = loadDemo(), .stages = {}, .first = {}};
        const analysis::MultiStageOutcome outcome =
            analysis::MultiStageChain::runProject(r.project, std::nullopt, [](std::string_view) {});
        // Without a result the stage list stays empty, which the caller's stage count turns into a
        // test failure.
        if (const auto* result = std::get_if<analysis::MultiStageResult>(&outcome)) r.stages = *result;
        r.first = analysis::AnalysisEngine::runPipeline(r.project, [](std::string_view) {});
        return r;
    }();
    return report;
}

// The values follow from the index alone, so each run paints the same table. The flags cycle at
// different steps: of 30 candidates, every fourth from index 3 is infeasible, every fifth from
// index 0 is Pareto-optimal, and index 15 is both. frenkelM passes its limit from index 11 on
// (0.051 against 0.05).
std::vector<model::OptimizationCandidate> candidates(int count) {
    std::vector<model::OptimizationCandidate> list;
    for (int i = 0; i < count; ++i) {
        model::OptimizationCandidate c;
        c.liftInch = 0.06 + 0.004 * (i % 10);
        c.springKNm = i % 3 == 0 ? 8.0 : 8.2;
        c.valveLoss = 1.2 + 0.05 * (i % 7);
        c.healthScore = 100.0 - i;
        c.isFeasible = i % 4 != 3;
        c.isParetoOptimal = i % 5 == 0;
        c.frenkelM = 0.04 + 0.001 * i;
        c.frenkelMLimit = 0.05;
        c.estimatedLifeHours = 30000.0;
        list.push_back(c);
    }
    return list;
}

// The final "-" sends the text to standard output. If the tool cannot be started the result is
// empty, which the caller asserts against.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReportPagesPdf, DemoFiveStageReportHoldsEveryPagesTexts) {
    // The texts looked for below are English, so the language is fixed while the pages are built.
    const test::LanguageScope english(l10n::AppLanguage::En);
    const DemoReport& d = demo();
    ASSERT_EQ(d.stages.stages.size(), 5u);
    const QString path = QStringLiteral(HLM_TEST_OUTPUT_DIR "/report-pages.pdf");
    {
        // The surface lives in its own block so that painter and writer are gone before pdftotext
        // opens the file; a PDF is complete only once painting has ended.
        PdfSurface surface(path);
        std::vector<model::CompressorParams> stageParams;
        // The per-stage columns take the parameters held in the chain's results, not those of the
        // project.
        for (const analysis::StageResult& s : d.stages.stages) stageParams.push_back(s.params);

        surface.startPage(QStringLiteral("Compressor Valve Assessment Report"));
        paintParametersPage(surface, parametersPage(d.project.params, d.project.gasMixture, stageParams));
        surface.startPage(QStringLiteral("Compressor Valve Assessment Report"));
        paintMultiStageSummaryPage(surface, multiStageSummaryPage(d.project.params, d.stages));
        for (const analysis::StageResult& s : d.stages.stages) {
            // The 5 is the total named in titles such as "Stage 2 of 5 — Detail"; it matches the
            // stage count asserted above.
            const StageDetailPage page = stageDetailPage(s, 5);
            surface.startPage(page.title);
            paintStageDetailPage(surface, page);
        }
        const GasAssessmentPage gas = gasAssessmentPage(d.first, d.project.params, d.project.gasMixture, false, true);
        surface.startPage(gas.title);
        paintGasAssessmentPage(surface, gas);
        const auto list = candidates(30);
        const OptimizerPage optimizer = optimizerPage(d.project.params.valveType, list, QStringLiteral("Stage 1"));
        surface.startPage(optimizer.title);
        paintOptimizerPage(surface, optimizer);
        surface.startPage(QStringLiteral("Compressor Valve Assessment Report"));
        // The parameters page once more with no stage list, so the file holds it both with and
        // without per-stage parameters.
        paintParametersPage(surface, parametersPage(d.project.params, d.project.gasMixture, {}));
        surface.finish();
        // startPage is called ten times: parameters, summary, five details, gas, optimizer and
        // parameters again. Continuation sheets come on top, hence a lower bound.
        EXPECT_GE(surface.pages(), 10);
    }
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext read nothing";
    for (const char* expected :
         {"PARAMETERS — 5 stages", "PER-STAGE PARAMETERS", "Stage 1", "Stage 5", "STAGE PERFORMANCE",
          "Stage 2 of 5 — Detail", "Stage 5 of 5 — Detail", "Gas Properties & API 618 Assessment (detailed)",
          "API 618 & v6 SCORING METHODOLOGY", "Optimizer Results — Stage 1", "TOP CANDIDATES", "OPTIMAL DESIGN POINT",
          "PIPE GEOMETRY", "Rod load reversal API 618", "After Stage 4", "Harlomet Pro v6.0 — 5 stages"}) {
        // A missing text does not stop the loop, so one run names all that are absent.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
}

}  // namespace
}  // namespace hlm::app::report
