/*
 * Prepares the stages of a chain run for full analysis and sorts the outcomes back to their
 * stages. chainStageProjects builds the records, computedStageProjects picks the ones to analyse,
 * and chainStageAnalyses joins the delivered outcomes to the chain's stages by position. All three
 * must therefore be given the same chain, with the projects in unchanged order.
 */
#include "app/store/ChainStageAnalyses.h"

#include <algorithm>
#include <utility>

#include "app/store/StageParams.h"

namespace hlm::app {

namespace {
// Said for a stage whose analysis came back without a result and without a reason.
constexpr const char* kNoResult = "the analysis returned no result";
}  // namespace

std::vector<model::HLMProject> chainStageProjects(const analysis::MultiStageResult& chain,
                                                  std::span<const model::CompressorParams> stored,
                                                  std::span<const model::GasFraction> mixture) {
    std::vector<model::HLMProject> projects;
    projects.reserve(chain.stages.size());
    for (const analysis::StageResult& stage : chain.stages) {
        // Stage numbers start at 1. A number of 0 would wrap to a huge index, fail the size test
        // below and fall back to the chain's own record.
        const auto index = static_cast<std::size_t>(stage.stageNumber - 1);
        model::HLMProject project;
        project.params = index < stored.size() ? analysis::MultiStageChain::analysedRecord(stage, stored[index])
                                               : stage.params;
        // Judged under the machine's shared fields, as a run of the stage on its own is.
        if (!stored.empty()) project.params = withSharedFieldsOf(std::move(project.params), stored.front());
        project.gasMixture.assign(mixture.begin(), mixture.end());
        projects.push_back(std::move(project));
    }
    return projects;
}

std::vector<model::HLMProject> computedStageProjects(const analysis::MultiStageResult& chain,
                                                     const std::vector<model::HLMProject>& projects) {
    std::vector<model::HLMProject> computed;
    // This filter has to stay the same as the one in chainStageAnalyses; if they differ, outcomes
    // land on the wrong stages.
    for (std::size_t i = 0; i < chain.stages.size() && i < projects.size(); ++i)
        if (chain.stages[i].isComputed()) computed.push_back(projects[i]);
    return computed;
}

std::vector<ChainStageAnalysis> chainStageAnalyses(const analysis::MultiStageResult& chain,
                                                   const std::vector<model::HLMProject>& projects,
                                                   Delivered<std::vector<AnalysisOutcome>> delivered) {
    std::vector<ChainStageAnalysis> analyses;
    analyses.reserve(chain.stages.size());
    std::size_t analysed = 0;  // the outcomes are the computed stages' alone
    for (std::size_t i = 0; i < chain.stages.size() && i < projects.size(); ++i) {
        const analysis::StageResult& stage = chain.stages[i];
        // The record is filled in before the cases part, so a stage that was not assessed still
        // shows what its inputs were.
        ChainStageAnalysis a{.stageNumber = stage.stageNumber, .params = projects[i].params};
        if (!stage.isComputed()) {
            // Its record holds no suction the chain handed over: it was not analysed.
            a.notAssessedReasons = stage.notComputedReasons;
            analyses.push_back(std::move(a));
            continue;
        }
        // Advances for computed stages only: with stage 2 of 3 not computed, outcome 0 belongs to
        // stage 1 and outcome 1 to stage 3.
        const std::size_t k = analysed++;
        AnalysisOutcome* outcome = delivered.value && k < delivered.value->size() ? &(*delivered.value)[k] : nullptr;
        if (outcome == nullptr) {
            // Reached when the batch delivered nothing or fewer outcomes than computed stages; a
            // batch error is repeated for every stage left without one.
            a.notAssessedReasons = {delivered.error.isEmpty() ? std::string(kNoResult) : delivered.error.toStdString()};
        } else if (!outcome->result) {
            a.notAssessedReasons = {outcome->error.empty() ? std::string(kNoResult) : outcome->error};
        } else if (!outcome->result->isComplete()) {
            // An incomplete result is not kept; the inputs it lacked become the reasons.
            a.notAssessedReasons = outcome->result->missingInputs;
        } else {
            // Moved out of the by-value delivery, so the load below must be set on the new holder,
            // not on the emptied outcome.
            a.result = std::move(outcome->result);
            a.result->jointRodLoad = stage.jointRodLoad;
        }
        analyses.push_back(std::move(a));
    }
    return analyses;
}

const ChainStageAnalysis* chainStageAnalysis(const std::vector<ChainStageAnalysis>& analyses, int stageIndex) {
    const auto it = std::find_if(analyses.begin(), analyses.end(), [stageIndex](const ChainStageAnalysis& a) {
        // Widened before adding 1, so the largest int cannot overflow.
        return a.stageNumber == std::int64_t{stageIndex} + 1;
    });
    // Points into the caller's vector and is valid only while that vector lives unchanged.
    return it == analyses.end() ? nullptr : &*it;
}

}  // namespace hlm::app
