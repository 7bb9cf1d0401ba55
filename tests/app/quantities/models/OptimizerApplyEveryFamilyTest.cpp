// Optimize, Apply, analyse, for one stage of every valve family of the stage set: each
// verdict the Optimizer screen shows for a written optimum is the analysis's verdict of
// the stage Apply leaves, and a feasible optimum fails none of the checks feasibility names.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "StageSet.h"
#include "core/optimizer/DesignOptimizer.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::Risk;
using model::OptimizationCandidate;

//! The verdict a shown quantity carries: none for a figure shown without one.
std::optional<Risk> verdictOf(const analysis::ShownQuantity& q) {
    if (!q.value || !q.limit) return std::nullopt;
    return q.risk;
}

TEST(OptimizerApplyEveryFamily, TheOptimumShownPassesWhatTheAnalysisOfTheAppliedStagePasses) {
    std::set<model::ValveType> families;
    for (const Stage& stage : stageSet()) {
        // The first stage of each family; a stage the analysis cannot score offers no optimum to hold.
        if (!families.insert(stage.params.valveType).second) continue;
        SCOPED_TRACE(stage.name);
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = stage.mixture;
        const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
            OptimizerRequests::build(optimizer::OptimizerSettings{}, project, false, std::nullopt));
        ASSERT_TRUE(run.error.empty()) << run.error;
        OptimizerState state;
        state.setShown(run.candidates);
        const optview::OptimizerResults page = optview::optimizerResults(state.shown(), project.params, 0);
        const std::optional<model::HLMProject> applied = state.apply(project, 0);
        if (!applied) continue;  // nothing to write: no verdict to hold
        const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(*applied, [](std::string_view) {});
        const model::CompressorParams& p = applied->params;

        for (const std::optional<OptimizationCandidate>& best : {page.bestSuc, page.bestDis}) {
            // Only a feasible optimum is written at its end.
            if (!best || !best->isFeasible) continue;
            const bool suction = best->valveEnd == model::ValveEnd::Suction;
            SCOPED_TRACE(suction ? "suction optimum" : "discharge optimum");
            const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
            const auto analysed = [&](QuantityId id, QuantityPlace place) {
                return analysis::shownQuantity({id, place}, r, p, applied->gasMixture);
            };

            // Every verdict the optimizer shows is the analysis's.
            const std::pair<QuantityId, QuantityPlace> shownVerdicts[] = {
                {QuantityId::GasVelocityApi618, end}, {QuantityId::FrenkelMach, end},
                {QuantityId::FrenkelPhi, end},        {QuantityId::ValveLift, end},
                {QuantityId::BounceCount, QuantityPlace::Stage}, {QuantityId::FlutterRisk, QuantityPlace::Stage},
                {QuantityId::EstimatedLife, QuantityPlace::Stage}, {QuantityId::ImpactVelocity, QuantityPlace::Stage},
            };
            for (const auto& [id, place] : shownVerdicts) {
                SCOPED_TRACE(std::string(analysis::quantityInfo(id).key));
                EXPECT_EQ(verdictOf(analysis::candidateQuantity(id, *best, p)), verdictOf(analysed(id, place)));
            }
            // No ✗ on a check feasibility names.
            const std::pair<QuantityId, QuantityPlace> named[] = {
                {QuantityId::ImpactVelocity, QuantityPlace::Stage},   {QuantityId::BounceCount, QuantityPlace::Stage},
                {QuantityId::ElementVelocity, QuantityPlace::Stage},  {QuantityId::GasVelocityApi618, end},
                {QuantityId::FlutterRisk, QuantityPlace::Stage},      {QuantityId::FrenkelMach, end},
                {QuantityId::FrenkelPhi, end},                        {QuantityId::ValveLift, end},
                {QuantityId::ElementTemperatureMargin, QuantityPlace::Stage},
                {QuantityId::ResonanceMargin, QuantityPlace::Stage},  {QuantityId::ValvePressureDropRatio, end},
            };
            for (const auto& [id, place] : named) {
                SCOPED_TRACE(std::string(analysis::quantityInfo(id).key));
                EXPECT_NE(analysed(id, place).risk, Risk::Fail);
            }
            EXPECT_TRUE(analysis::motionTimingVerdict(r.valveTiming, r.cdODE).pass());
            EXPECT_TRUE(analysis::valveOpeningVerdict(r, p).pass);
            EXPECT_FALSE(r.portVelocCoeff.choked);
        }
    }
    EXPECT_GE(families.size(), 7u);
}

}  // namespace
}  // namespace hlm::app
