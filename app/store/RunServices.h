#pragma once
// The long-running work the store starts: analyses, the multi-stage chain and
// optimizer runs. Each call returns at once with a future that a worker
// fulfils; the store never waits on the GUI thread. EngineRunServices is the
// application's implementation around one AnalysisEngine; tests substitute
// scripted services to control outcomes and timing.
#include <future>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/OptimizerRun.h"

namespace hlm::app {

//! One analysis of several run side by side: its result, or what it threw.
struct AnalysisOutcome {
    std::optional<analysis::AnalysisResult> result;
    std::string error;  //!< empty when there is a result
};

class RunServices {
public:
    virtual ~RunServices() = default;

    //! The full analysis of the project's params with its gas mixture.
    virtual std::future<analysis::AnalysisResult> analyze(model::HLMProject project) = 0;

    //! The full analysis of each project's params with its gas mixture, the
    //! analyses independent of each other: one outcome per project, in order.
    virtual std::future<std::vector<AnalysisOutcome>> analyzeEach(std::vector<model::HLMProject> projects) = 0;

    //! The multi-stage chain over `stages` (stored records, stage 1 first).
    virtual std::future<analysis::MultiStageOutcome> runMultiStage(std::vector<model::CompressorParams> stages,
                                                                   std::vector<model::GasFraction> gasMixture,
                                                                   double intercoolerEfficiency,
                                                                   double interstagePressureDropBar) = 0;

    //! The optimizer across valve types for the stage in `request.project.params`.
    //! A requested stop may end the call early (the result says so).
    virtual std::future<optimizer::OptimizerRunResult> optimize(optimizer::OptimizerRequest request,
                                                                std::stop_token stop,
                                                                optimizer::ProgressCallback progress) = 0;
};

class EngineRunServices final : public RunServices {
public:
    std::future<analysis::AnalysisResult> analyze(model::HLMProject project) override;
    std::future<std::vector<AnalysisOutcome>> analyzeEach(std::vector<model::HLMProject> projects) override;
    std::future<analysis::MultiStageOutcome> runMultiStage(std::vector<model::CompressorParams> stages,
                                                           std::vector<model::GasFraction> gasMixture,
                                                           double intercoolerEfficiency,
                                                           double interstagePressureDropBar) override;
    std::future<optimizer::OptimizerRunResult> optimize(optimizer::OptimizerRequest request, std::stop_token stop,
                                                        optimizer::ProgressCallback progress) override;

    analysis::AnalysisEngine& engine() { return m_engine; }

private:
    analysis::AnalysisEngine m_engine;
};

}  // namespace hlm::app
