// The engine's batch of independent analyses (each stage of a multi-stage run):
// one outcome per project in order, each the single analysis of that project,
// and the same outcomes on one core as on all of them.
#include <gtest/gtest.h>

// Qt's `emit` keyword is a macro, and a member's name in TBB's headers: it is
// set aside for them, should a file before this one have included Qt.
#pragma push_macro("emit")
#undef emit
#include <tbb/global_control.h>
#pragma pop_macro("emit")

#include <string_view>
#include <vector>

#include "app/store/RunServices.h"
#include "support/Fixtures.h"

namespace hlm::app::test {
namespace {

std::vector<model::HLMProject> threeStages() {
    std::vector<model::HLMProject> projects;
    for (const model::CompressorParams& stage : {hlm::test::ringStage(), hlm::test::plateStage(), hlm::test::poppetStage()}) {
        model::HLMProject p;
        p.params = stage;
        p.gasMixture = hlm::test::naturalGasMixture();
        projects.push_back(p);
    }
    return projects;
}

std::vector<AnalysisOutcome> analyseAll(EngineRunServices& services, std::size_t cores) {
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, cores);
    return services.analyzeEach(threeStages()).get();
}

TEST(EngineStageAnalyses, EachOutcomeIsItsProjectsAnalysisOnAnyNumberOfCores) {
    EngineRunServices services;
    const std::vector<AnalysisOutcome> one = analyseAll(services, 1);
    const std::vector<AnalysisOutcome> all = analyseAll(services, 8);
    const std::vector<model::HLMProject> projects = threeStages();
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(one[i].result && all[i].result);
        EXPECT_TRUE(one[i].error.empty());
        const analysis::AnalysisResult single = analysis::AnalysisEngine::runPipeline(projects[i], [](std::string_view) {});
        const analysis::AnalysisResult& a = *one[i].result;
        const analysis::AnalysisResult& b = *all[i].result;
        EXPECT_EQ(a.eosSuc, single.eosSuc) << "outcomes stay in the order of their projects";
        // Bit for bit: every figure the verdicts read.
        EXPECT_EQ(a.flowResult, b.flowResult);
        EXPECT_EQ(a.odeResult, b.odeResult);
        EXPECT_EQ(a.dischargeOdeResult, b.dischargeOdeResult);
        // Rod-load points carry ids of their own; their figures must agree.
        EXPECT_EQ(a.rodLoad.maxTension, b.rodLoad.maxTension);
        EXPECT_EQ(a.rodLoad.maxCompression, b.rodLoad.maxCompression);
        EXPECT_EQ(a.rodLoad.reversalAngle, b.rodLoad.reversalAngle);
        EXPECT_EQ(a.rodLoad.api618Pass, b.rodLoad.api618Pass);
        EXPECT_EQ(a.healthScore, b.healthScore);
        EXPECT_EQ(a.eosDis, b.eosDis);
        EXPECT_EQ(a.tDisCorrected, b.tDisCorrected);
        EXPECT_EQ(a.fourDOFResult, b.fourDOFResult);
        EXPECT_EQ(a.eulerResult, b.eulerResult);
        EXPECT_EQ(a.cvBand, b.cvBand);
    }
}

}  // namespace
}  // namespace hlm::app::test
