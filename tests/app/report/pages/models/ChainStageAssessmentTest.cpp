// The multi-stage report's API 618 pages: one per stage, each named, each
// judging that stage's full analysis on the inputs the chain gave it, and a
// stage whose analysis failed says so without a verdict.
#include <gtest/gtest.h>

#include <string_view>
#include <variant>
#include <vector>

#include "app/report/GasAssessmentPageModel.h"
#include "app/report/ReportSequenceModel.h"
#include "app/ui/QuantityText.h"
#include "app/store/ChainStageAnalyses.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/QuietAnalysis.h"

namespace hlm::app::report {
namespace {

using hlm::test::kQuiet;
constexpr double kEta = 0.8;

// Three stages of three valve families, 2 → 6 → 18 → 54 bar, so that each
// stage's verdicts are its own.
std::vector<model::CompressorParams> threeFamilies() {
    std::vector<model::CompressorParams> stages{test::ringStage(), test::plateStage(), test::poppetStage()};
    const double pressures[] = {2.0, 6.0, 18.0, 54.0};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stages[i].compressorID = "K-3";
        stages[i].pSucGauge = pressures[i];
        stages[i].pDisGauge = pressures[i + 1];
        stages[i].tSucC = 25.0;
        // A spring the drops lift: a stage whose valves stay shut hands nothing on.
        stages[i].springPreload = 2.0;
        stages[i].springK = 400.0;
        // One machine, as the store holds it: speed, driver and service conditions are stage 1's.
        stages[i] = withSharedFieldsOf(stages[i], stages.front());
    }
    return stages;
}

model::HLMProject projectOf(const std::vector<model::CompressorParams>& stages) {
    model::HLMProject project;
    project.params = stages.front();
    project.additionalStages.assign(stages.begin() + 1, stages.end());
    project.gasMixture = test::naturalGasMixture();
    return project;
}

//! The request the store hands the exporter after the chain and its stages' analyses.
ReportExportRequest chainRequest(const std::vector<model::CompressorParams>& stages) {
    ReportExportRequest request;
    request.project = projectOf(stages);
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::run(stages, request.project.gasMixture, kEta, 0.05, kQuiet);
    request.multiStageResult = std::get<analysis::MultiStageResult>(outcome);
    request.isMultiStage = true;
    const std::vector<model::HLMProject> projects =
        chainStageProjects(*request.multiStageResult, stages, request.project.gasMixture);
    Delivered<std::vector<AnalysisOutcome>> analysed{.value = std::vector<AnalysisOutcome>{}};
    for (const model::HLMProject& p : computedStageProjects(*request.multiStageResult, projects))
        analysed.value->push_back({.result = analysis::AnalysisEngine::runPipeline(p, kQuiet)});
    request.chainStageAnalyses = chainStageAnalyses(*request.multiStageResult, projects, std::move(analysed));
    return request;
}

std::vector<ReportPageEntry> assessmentEntries(const ReportExportRequest& request) {
    std::vector<ReportPageEntry> entries;
    for (const ReportPageEntry& e : reportPageSequence(request))
        if (e.kind == ReportPageKind::GasAssessment) entries.push_back(e);
    return entries;
}

GasAssessmentPage pageOf(const ReportExportRequest& request, const ReportPageEntry& entry) {
    model::HLMProject pageProject = request.project;
    pageProject.params = reportStageParams(request, entry);
    return gasAssessmentPageFor(request, entry, pageProject);
}

// Each stage's page equals the single-stage assessment of the record the chain
// ran it with, worked out here from the chain's handed-over suction (not from
// the store's helper), so a page that judged another stage, the stored record
// or the reduced chain result would differ.
TEST(ChainStageAssessment, EveryStageIsJudgedOnItsOwnChainInputs) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const std::vector<model::CompressorParams> stages = threeFamilies();
    const ReportExportRequest request = chainRequest(stages);
    const analysis::MultiStageResult& chain = *request.multiStageResult;
    ASSERT_EQ(chain.stages.size(), 3u);
    ASSERT_TRUE(chain.allStagesComputed());
    const std::vector<ReportPageEntry> entries = assessmentEntries(request);
    ASSERT_EQ(entries.size(), 3u);

    std::vector<std::vector<CriterionRow>> rowsByStage;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const auto index = static_cast<std::int64_t>(i);
        const double pBar = i == 0 ? stages[0].pSucGauge : chain.interstageConditions[i - 1].pBar;
        const double tC = i == 0 ? stages[0].tSucC : chain.interstageConditions[i - 1].tC;
        const model::CompressorParams record = analysis::MultiStageChain::stageParams(stages[i], index, pBar, tC, stages);
        model::HLMProject single;
        single.params = record;
        single.gasMixture = test::naturalGasMixture();
        const analysis::AnalysisResult own = analysis::AnalysisEngine::runPipeline(single, kQuiet);
        std::vector<CriterionRow> expected = api618CriteriaRows(own, record, single.gasMixture, true);
        for (CriterionRow& row : valveEngineeringCriteriaRows(own, record)) expected.push_back(row);

        const GasAssessmentPage page = pageOf(request, entries[i]);
        EXPECT_EQ(entries[i].stageIndex, static_cast<int>(i));
        EXPECT_EQ(page.title, QStringLiteral("Gas Properties & API 618 Assessment (detailed) — Stage %1").arg(i + 1));
        EXPECT_TRUE(page.runCaption.startsWith(QStringLiteral("Stage %1 · Full analysis of this stage").arg(i + 1)))
            << page.runCaption.toStdString();
        EXPECT_TRUE(page.runCaption.endsWith(QStringLiteral("intercooler efficiency 80%.")))
            << page.runCaption.toStdString();
        EXPECT_TRUE(page.notAssessed.isEmpty());
        EXPECT_FALSE(page.showsPageLabel);
        EXPECT_EQ(page.criteria, expected);
        // The gas block shows the suction the chain handed over.
        EXPECT_EQ(page.suction.rows[1].value, QString::asprintf("%.4f bar a", pBar));
        rowsByStage.push_back(page.criteria);
    }
    EXPECT_NE(rowsByStage[0], rowsByStage[1]);
    EXPECT_NE(rowsByStage[1], rowsByStage[2]);
}

// The service conditions are the machine's, kept on stage 1 (the editors' shared
// section writes them there): a later stage's page judges under them, as a run
// of that stage on its own does, not under what its stored record still says.
TEST(ChainStageAssessment, LaterStagesAreJudgedUnderTheFirstStagesServiceConditions) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    std::vector<model::CompressorParams> stages = threeFamilies();
    model::CompressorParams& first = stages.front();
    first.corrosionSeverity = model::CorrosionSeverity::Severe;
    first.corrosiveNotes = "H2S 2 %";
    first.lubricated = !stages[1].lubricated;
    first.liquidsPresent = true;
    first.solidsPresent = true;
    const ReportExportRequest request = chainRequest(stages);
    const std::vector<ReportPageEntry> entries = assessmentEntries(request);
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const model::CompressorParams& judged = request.chainStageAnalyses[i].params;
        EXPECT_EQ(judged, withSharedFieldsOf(judged, first));
        EXPECT_EQ(judged.corrosionSeverity, model::CorrosionSeverity::Severe);
        EXPECT_EQ(judged.lubricated, first.lubricated);

        // The page equals the single-stage run of the stage under the same conditions.
        model::HLMProject project = request.project;
        const analysis::StageResult& chainStage = request.multiStageResult->stages[i];
        project.params = withSharedFieldsOf(analysis::MultiStageChain::analysedRecord(chainStage, stages[i]), first);
        const analysis::AnalysisResult own = analysis::AnalysisEngine::runPipeline(project, kQuiet);
        ASSERT_TRUE(request.chainStageAnalyses[i].result.has_value());
        EXPECT_EQ(request.chainStageAnalyses[i].result->materialAdvice, own.materialAdvice);
        std::vector<CriterionRow> expected = api618CriteriaRows(own, project.params, project.gasMixture, true);
        for (CriterionRow& row : valveEngineeringCriteriaRows(own, project.params)) expected.push_back(row);
        EXPECT_EQ(pageOf(request, entries[i]).criteria, expected);
    }
}

// A stage whose analysis threw or refused its inputs, or that the run holds no
// analysis of, is named as not assessed with why, gives no verdict, and keeps
// the chain's gas states; the other stages keep theirs.
TEST(ChainStageAssessment, StageNotAssessedSaysWhyAndGivesNoVerdict) {
    const std::vector<model::CompressorParams> stages = threeFamilies();
    ReportExportRequest request = chainRequest(stages);
    request.chainStageAnalyses[1].result.reset();
    request.chainStageAnalyses[1].notAssessedReasons = {"solver diverged"};
    request.chainStageAnalyses.pop_back();  // stage 3 has none
    const struct {
        l10n::AppLanguage language;
        int stageIndex;
        const char* notAssessed;
    } cases[] = {
        {l10n::AppLanguage::En, 1, "Not assessed against API 618: solver diverged"},
        {l10n::AppLanguage::En, 2,
         "Not assessed against API 618: the multi-stage run holds no full analysis of this stage; run the "
         "multi-stage analysis again"},
        {l10n::AppLanguage::De, 1, "Nicht nach API 618 bewertet: solver diverged"},
        {l10n::AppLanguage::En, 0, ""},
    };
    for (const auto& c : cases) {
        const test::LanguageScope scope(c.language);
        SCOPED_TRACE(c.notAssessed);
        const ReportPageEntry entry = assessmentEntries(request)[static_cast<std::size_t>(c.stageIndex)];
        const GasAssessmentPage page = pageOf(request, entry);
        EXPECT_EQ(page.notAssessed, QString::fromUtf8(c.notAssessed));
        EXPECT_EQ(page.criteria.empty(), !page.notAssessed.isEmpty());
        const analysis::StageResult& chainStage = request.multiStageResult->stages[static_cast<std::size_t>(c.stageIndex)];
        EXPECT_EQ(page.suction.rows[1].value, QString::asprintf("%.4f bar a", chainStage.params.pSucGauge));
        EXPECT_TRUE(page.title.endsWith(QString::number(c.stageIndex + 1)));
        // The caption claims a full analysis only where there is one.
        EXPECT_EQ(page.runCaption.contains(QString::fromUtf8(c.language == l10n::AppLanguage::De ? "Vollständige"
                                                                                                  : "Full analysis")),
                  page.notAssessed.isEmpty());
    }
    const test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_TRUE(pageOf(request, assessmentEntries(request)[0])
                    .runCaption.startsWith(QStringLiteral("Stufe 1 · Vollständige Analyse dieser Stufe")));
}

// A stage the chain did not compute, after one that passes no gas: no suction reached it, so its page
// shows none, in each language. Before, its suction block printed the pressure and temperature the
// chain held for it (the first stage's suction), as if they had arrived.
TEST(ChainStageAssessment, AStageTheChainDidNotComputeShowsNoGasState) {
    model::HLMProject project = projectOf(threeFamilies());
    project.params.springPreload = 3000.0;  // stage 1 stays shut
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(project, std::nullopt, kQuiet);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    const analysis::StageResult& second = chain->stages.at(1);
    ASSERT_FALSE(second.isComputed());
    const ChainStageAnalysis notAssessed{.stageNumber = 2, .notAssessedReasons = second.notComputedReasons};
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const test::LanguageScope scope(language);
        const QString why = QString::fromStdString(analysis::notComputedBecause(second.notComputedReasons.front(), language));
        const GasAssessmentPage page = chainStageAssessmentPage(&notAssessed, &second, project.gasMixture,
                                                                QStringLiteral("Stage 2"), 0.85);
        for (const ReportRowText& row : page.suction.rows) EXPECT_EQ(row.value, why) << row.label.toStdString();
        ASSERT_EQ(page.discharge.rows.size(), 7u);
        for (std::size_t i = 0; i < page.discharge.rows.size(); ++i) {
            SCOPED_TRACE(page.discharge.rows[i].label.toStdString());
            if (i == 1) EXPECT_TRUE(page.discharge.rows[i].value.startsWith(QString::asprintf("%.4f ", second.params.pDisGauge)));
            else EXPECT_EQ(page.discharge.rows[i].value, why);
        }
    }
}

// Both gas blocks of every page, assessed or not, read their own end: each
// stage's suction and discharge states are set apart (pressure, temperature
// and every property differ), so a block that read the other end, or a page
// that took the chain's state where it has the analysis's, shows.
TEST(ChainStageAssessment, BothGasBlocksReadTheirOwnEndOnEveryPage) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    ReportExportRequest request = chainRequest(threeFamilies());
    request.chainStageAnalyses[1].result.reset();
    request.chainStageAnalyses[1].notAssessedReasons = {"solver diverged"};
    request.chainStageAnalyses.pop_back();  // stage 3 has none
    const auto distinctEnds = [](model::CompressorParams& params, physics::EOSResult& eosSuc,
                                 physics::EOSResult& eosDis, double& tDisCorrectedK, double offset) {
        params.pSucGauge = 3.25 + offset;
        params.pDisGauge = 9.75 + offset;
        params.tSucC = 21.0 + offset;
        tDisCorrectedK = 401.15 + offset;
        eosSuc = {.Z = 0.971, .rho = 2.25 + offset, .MW = 18.125, .kReal = 1.281, .Cp0 = 36.125};
        eosDis = {.Z = 0.943, .rho = 6.75 + offset, .MW = 18.375, .kReal = 1.263, .Cp0 = 38.375};
    };
    ChainStageAnalysis& analysed = request.chainStageAnalyses[0];
    distinctEnds(analysed.params, analysed.result->eosSuc, analysed.result->eosDis, analysed.result->tDisCorrected,
                 0.0);
    for (std::size_t i = 0; i < 3; ++i) {
        analysis::StageResult& chainStage = request.multiStageResult->stages[i];
        // The analysed stage's chain state differs from its analysis: the page shows the analysis.
        distinctEnds(chainStage.params, chainStage.eosSuc, chainStage.eosDis, chainStage.tDisCorrected,
                     10.0 * static_cast<double>(i + 1));
    }
    const struct {
        int stageIndex;
        QStringList suction;
        QStringList discharge;
    } cases[] = {
        {0,
         {"294.15 K / 21.0 °C", "3.2500 bar a", "0.971000", "2.2500 kg/m³", "18.1250 g/mol", "1.2810",
          "36.125 J/(mol·K)"},
         {"128.0 °C", "9.7500 bar a", "0.943000", "6.7500 kg/m³", "18.3750 g/mol", "1.2630",
          "38.375 J/(mol·K)"}},
        {1,
         {"314.15 K / 41.0 °C", "23.2500 bar a", "0.971000", "22.2500 kg/m³", "18.1250 g/mol", "1.2810",
          "36.125 J/(mol·K)"},
         {"148.0 °C", "29.7500 bar a", "0.943000", "26.7500 kg/m³", "18.3750 g/mol", "1.2630",
          "38.375 J/(mol·K)"}},
        {2,
         {"324.15 K / 51.0 °C", "33.2500 bar a", "0.971000", "32.2500 kg/m³", "18.1250 g/mol", "1.2810",
          "36.125 J/(mol·K)"},
         {"158.0 °C", "39.7500 bar a", "0.943000", "36.7500 kg/m³", "18.3750 g/mol", "1.2630",
          "38.375 J/(mol·K)"}},
    };
    const auto values = [](const ReportSection& section) {
        QStringList out;
        for (const auto& row : section.rows) out << row.value;
        return out;
    };
    const std::vector<ReportPageEntry> entries = assessmentEntries(request);
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageIndex + 1);
        const GasAssessmentPage page = pageOf(request, entries[static_cast<std::size_t>(c.stageIndex)]);
        EXPECT_EQ(page.notAssessed.isEmpty(), c.stageIndex == 0);
        EXPECT_EQ(page.suction.title, QStringLiteral("SUCTION"));
        EXPECT_EQ(values(page.suction), c.suction);
        EXPECT_EQ(page.discharge.title, QStringLiteral("DISCHARGE"));
        // The analysed stage's temperature is the catalogue's reading of its analysis, gated as every page
        // gates it (the pressures moved under its valve runs), never the chain's state of the stage.
        QStringList discharge = c.discharge;
        if (c.stageIndex == 0) {
            const analysis::ShownQuantity t = analysis::shownQuantity(analysis::QuantityId::DischargeTemperature,
                                                                      *analysed.result, analysed.params);
            if (!t.value) discharge.front() = ui::quantityText(t);
        }
        EXPECT_EQ(values(page.discharge), discharge);
    }
}

}  // namespace
}  // namespace hlm::app::report
