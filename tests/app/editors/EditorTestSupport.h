#pragma once
// A store on scripted run services for the editor widget tests: analyses come
// back at once with the gas states of the analysed stage, the multi-stage chain
// is only counted.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/store/ProjectStore.h"
#include "app/store/RunServices.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/physics/PengRobinsonEOS.h"

#include "support/Grab.h"

namespace hlm::test {

struct ScriptedRuns {
    std::vector<model::CompressorParams> analysed;  //!< params of every analyze call
    int multiStageCalls = 0;
    bool failAnalyses = false;  //!< analyses end with an error
    bool refuseAsTheEngine = false;  //!< analyses carry the engine's refusal of their inputs
};

class ScriptedRunServices final : public app::RunServices {
public:
    explicit ScriptedRunServices(std::shared_ptr<ScriptedRuns> log) : m_log(std::move(log)) {}

    std::future<analysis::AnalysisResult> analyze(model::HLMProject project) override {
        m_log->analysed.push_back(project.params);
        std::promise<analysis::AnalysisResult> promise;
        if (m_log->failAnalyses) {
            promise.set_exception(std::make_exception_ptr(std::runtime_error("solver diverged")));
            return promise.get_future();
        }
        analysis::AnalysisResult result;
        const double tK = project.params.tSucC + 273.15;
        result.eosSuc = physics::PengRobinsonEOS::compute(project.gasMixture, tK, project.params.pSucGauge * 1e5);
        result.tDis = tK + 60.0;
        result.eosDis = physics::PengRobinsonEOS::compute(project.gasMixture, result.tDis, project.params.pDisGauge * 1e5);
        if (m_log->refuseAsTheEngine)
            result.missingInputs = analysis::AnalysisEngine::rejectedInputs(project.params, project.gasMixture);
        promise.set_value(std::move(result));
        return promise.get_future();
    }

    //! Never asked: the chain above does not run.
    std::future<std::vector<app::AnalysisOutcome>> analyzeEach(std::vector<model::HLMProject>) override {
        std::promise<std::vector<app::AnalysisOutcome>> none;
        none.set_value({});
        return none.get_future();
    }

    //! Not run in tests, unless it refuses as the engine does: each stage carries the refusal of its inputs.
    std::future<analysis::MultiStageOutcome> runMultiStage(std::vector<model::CompressorParams> stages,
                                                           std::vector<model::GasFraction> mixture, double,
                                                           double) override {
        ++m_log->multiStageCalls;
        std::promise<analysis::MultiStageOutcome> promise;
        if (!m_log->refuseAsTheEngine) {
            promise.set_value(analysis::MultiStageError{"test", 1, "not run in tests"});
            return promise.get_future();
        }
        analysis::MultiStageResult chain;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            chain.stages.push_back({.stageNumber = static_cast<std::int64_t>(i) + 1,
                                    .params = stages[i],
                                    .notComputedReasons = analysis::AnalysisEngine::rejectedInputs(stages[i], mixture)});
        }
        promise.set_value(std::move(chain));
        return promise.get_future();
    }

    std::future<optimizer::OptimizerRunResult> optimize(optimizer::OptimizerRequest, std::stop_token,
                                                        optimizer::ProgressCallback) override {
        std::promise<optimizer::OptimizerRunResult> promise;
        promise.set_value({});
        return promise.get_future();
    }

private:
    std::shared_ptr<ScriptedRuns> m_log;
};

//! Processes events until `done` holds or the time is up; returns `done()`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    for (int waited = 0; !done() && waited < timeoutMs; waited += 10) QTest::qWait(10);
    return done();
}

//! CH4 and C2H6 in the given mole percentages.
inline std::vector<model::GasFraction> methaneEthane(double ch4, double c2h6) {
    std::vector<model::GasFraction> mix(2);
    mix[0].componentID = "CH4";
    mix[0].molPercent = ch4;
    mix[1].componentID = "C2H6";
    mix[1].molPercent = c2h6;
    return mix;
}

}  // namespace hlm::test
