#pragma once
// The store's runs: the analysis of a stage (with the joint rod-load pass of a
// linked stage), the chain over all stages, the optimizer for the selected
// stage and over all stages, and the stop. A run starts from the store's
// current state, goes to the run services' workers, and its result comes back
// to the store on the GUI thread, unless the project was replaced meanwhile.
#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/store/ChainStageAnalyses.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/RunBook.h"
#include "app/store/RunServices.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/util/Date.h"

namespace hlm::app {

class ProjectStore;

class ProjectRuns {
public:
    ProjectRuns(ProjectStore& store, std::unique_ptr<RunServices> services);

    void runAnalysisAndRecord(int stageIndex, util::Date date, const QString& note);
    void runAnalysis();
    void runMultiStage(std::optional<double> intercoolerEfficiency);
    void runOptimizer();
    void runAllStagesOptimizer();
    void stopOptimizer();

    //! The open project is replaced: runs in flight are dropped when they return.
    void dropRunsInFlight() { m_book.newGeneration(); }
    std::uint64_t projectGeneration() const { return m_book.generation(); }

private:
    using Ticket = RunBook::Ticket;

    Ticket begin(RunBook::Kind kind);
    void end(const Ticket& ticket);

    //! Whether an analysis says on the status line that it runs and is done; one that
    //! follows a chain leaves the chain's report there (its failure is still shown).
    enum class Report { OnStatusLine, Quietly };
    void analyseStage(int stageIndex, util::Date date, const QString& note, Report report);
    void finishAnalysis(const Ticket& ticket, int stageIndex, const StageInputs& inputs, util::Date date,
                        const QString& note, std::size_t stageCountAtStart, analysis::AnalysisResult first,
                        Report report);
    //! An empty `doneText` leaves the status line and its markers as they are.
    void publishAnalysis(const Ticket& ticket, int stageIndex, util::Date date, const QString& note,
                         analysis::AnalysisResult result, std::function<QString()> doneText, StageInputs inputs);
    //! Fails the run when `result` is incomplete; the editors then mark the fields of
    //! `inputs` its reasons name.
    //! Refuses the run of `runStageIndex` for an incomplete result of `stageIndex` (the stage itself or
    //! the stage linked to it), naming that stage.
    //! A run that follows a chain leaves the chain's line and adds the refusal to it as this run's.
    bool rejectIncomplete(const Ticket& ticket, int runStageIndex, int stageIndex, const analysis::AnalysisResult& result,
                          const StageInputs& inputs, Report report);
    //! Reports a failed analysis run, marks the result shown as stale and ends the run.
    void failAnalysis(const Ticket& ticket, std::function<QString()> text);

    //! The stage records and gas mixture a multi-stage run started from.
    using MultiStageInputs = std::pair<std::vector<model::CompressorParams>, std::vector<model::GasFraction>>;
    //! Publishes a computed chain with its stages' analyses, reports it done and runs the selected stage.
    void publishMultiStage(const Ticket& ticket, MultiStageInputs inputs, analysis::MultiStageResult result,
                           std::vector<ChainStageAnalysis> stageAnalyses);

    void optimizeNextStage(const Ticket& ticket, int stageIndex, int stageCount,
                           const std::map<int, PreloadBand>& bands);
    std::future<optimizer::OptimizerRunResult> startOptimize(const Ticket& ticket,
                                                             optimizer::OptimizerRequest request,
                                                             std::optional<int> stageIndex = std::nullopt,
                                                             int stageCount = 1);

    ProjectStore& m_store;
    RunBook m_book;
};

}  // namespace hlm::app
