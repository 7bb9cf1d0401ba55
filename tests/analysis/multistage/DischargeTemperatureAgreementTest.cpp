// The single-stage analysis, the multi-stage chain and the optimizer's sweep
// correct a stage's discharge temperature for the wall heat with one function,
// so the same stage shows one corrected temperature on every screen.
#include <gtest/gtest.h>

#include <cmath>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/StageAnalysis.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/physics/EOSFactory.h"
#include "support/Fixtures.h"

namespace hlm {
namespace {

TEST(DischargeTemperatureCorrection, PipelineChainAndSweepAgree) {
    model::CompressorParams stage = test::ringStage();
    stage.includeHeatTransfer = true;
    stage.polytropicN = 0.0;  // no exponent given: the correction applies
    stage.couplingIterations = 3;
    const auto mixture = test::naturalGasMixture();

    model::HLMProject project;
    project.params = stage;
    project.gasMixture = mixture;
    const double pipelineK = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {}).tDisCorrected;
    const double chainK = analysis::StageAnalysis::analyze(stage, 1, mixture, [](std::string_view) {}).tDisCorrected;
    const double tSucK = stage.tSucC + 273.15;
    const physics::EOSResult suction =
        physics::EOSFactory::compute(stage.eosModel, mixture, tSucK, stage.pSucGauge * 1e5);
    const double sweepK = optimizer::sweepCompression(stage, mixture, suction).dischargeTemperatureK;

    // The correction is real (cooler than the isentrope the cylinder follows) ...
    const double isentropeK = analysis::AnalysisEngine::isentropicCompression(stage, mixture, suction, tSucK,
                                                                             stage.pSucGauge, stage.pDisGauge)
                                  .dischargeTemperatureK;
    EXPECT_LT(pipelineK, isentropeK - 0.1);
    // ... and the same wherever it is computed (same formulas, same passes).
    EXPECT_DOUBLE_EQ(chainK, pipelineK);
    EXPECT_DOUBLE_EQ(sweepK, pipelineK);
}

}  // namespace
}  // namespace hlm
