// Applying the best optimizer candidates to a stage and undoing it.
#include <cmath>

#include "StoreFixture.h"
#include "app/store/CandidateApplication.h"
#include "core/optimizer/DesignPointEvaluation.h"

namespace hlm::app::test {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveSubtype;
using model::ValveType;

OptimizationCandidate make(ValveEnd end, double score, bool feasible, double liftInch) {
    OptimizationCandidate c;
    c.valveEnd = end;
    c.score = score;
    c.isFeasible = feasible;
    c.liftInch = liftInch;
    c.springKNm = 5.0;
    c.ringMassG = 50.0;
    c.preloadN = 20.0;
    return c;
}

model::CompressorParams applyTo(const model::CompressorParams& stage, const std::vector<OptimizationCandidate>& list) {
    const auto pick = pickCandidates(list);
    EXPECT_TRUE(pick.has_value());
    return pick ? applyCandidatePick(stage, stage, *pick) : stage;
}

TEST(CandidatePicking, BestSuctionAndDischargeDesignsOfOneValveType) {
    model::CompressorParams stage = sampleStage();
    stage.liftInch = 0.1;
    stage.liftDisInch = 0.09;

    // None feasible: the best suction candidate of all of them.
    {
        auto list = std::vector{make(ValveEnd::Suction, 0.9, false, 0.11), make(ValveEnd::Suction, 0.3, false, 0.12)};
        EXPECT_EQ(applyTo(stage, list).liftInch, 0.12);
    }
    // Feasible ones win over a better infeasible score.
    {
        auto list = std::vector{make(ValveEnd::Suction, 0.1, false, 0.11), make(ValveEnd::Suction, 0.8, true, 0.13)};
        EXPECT_EQ(applyTo(stage, list).liftInch, 0.13);
    }
    // Equal scores: the earlier candidate.
    {
        auto list = std::vector{make(ValveEnd::Suction, 0.42, true, 0.14), make(ValveEnd::Suction, 0.42, true, 0.15)};
        EXPECT_EQ(applyTo(stage, list).liftInch, 0.14);
    }
    // Only discharge candidates: the suction lift stays, the rest comes from the discharge pick.
    {
        auto best = make(ValveEnd::Discharge, 0.2, true, 0.07);
        best.springKNm = 9.0;
        auto list = std::vector{make(ValveEnd::Discharge, 0.5, true, 0.06), best};
        const auto p = applyTo(stage, list);
        EXPECT_EQ(p.liftInch, 0.1);
        EXPECT_EQ(p.liftDisInch, 0.07);
        EXPECT_EQ(p.springK, 9000.0);
    }
    // The discharge lift comes from the suction pick's valve design, not a better one of another type.
    {
        auto suction = make(ValveEnd::Suction, 0.3, true, 0.12);
        auto otherType = make(ValveEnd::Discharge, 0.1, true, 0.05);
        otherType.valveType = ValveType::Plate;
        otherType.valveSubtype = ValveSubtype::FlatPlate;
        auto sameType = make(ValveEnd::Discharge, 0.6, true, 0.08);
        const auto p = applyTo(stage, {suction, otherType, sameType});
        EXPECT_EQ(p.liftDisInch, 0.08);
    }
    // The designs the run marked as the applied stage are picked, whatever the others score;
    // of them the feasible ones: a marked discharge that fails leaves the discharge lift.
    {
        auto marked = [](ValveEnd end, bool feasible, double liftInch) {
            auto c = make(end, 0.7, feasible, liftInch);
            c.isAppliedDesign = true;
            return c;
        };
        const auto both = applyTo(stage, {make(ValveEnd::Suction, 0.1, true, 0.11), marked(ValveEnd::Suction, true, 0.12),
                                          make(ValveEnd::Discharge, 0.1, true, 0.05),
                                          marked(ValveEnd::Discharge, true, 0.08)});
        EXPECT_EQ(both.liftInch, 0.12);
        EXPECT_EQ(both.liftDisInch, 0.08);
        const auto suctionAlone =
            applyTo(stage, {marked(ValveEnd::Suction, true, 0.12), make(ValveEnd::Discharge, 0.1, true, 0.05),
                            marked(ValveEnd::Discharge, false, 0.08)});
        EXPECT_EQ(suctionAlone.liftInch, 0.12);
        EXPECT_EQ(suctionAlone.liftDisInch, 0.09);
    }
    EXPECT_FALSE(pickCandidates({}).has_value());
}

TEST(CandidatePicking, WritesTheDesignInTheStagesUnits) {
    model::CompressorParams stage = sampleStage();
    auto c = make(ValveEnd::Suction, 0.2, true, 0.1);
    c.springKNm = 12.5;
    c.ringMassG = 85.0;
    c.preloadN = 40.0;
    c.recommendedMaterial = model::RingMaterial::PeekCF;
    const auto p = applyTo(stage, {c});
    EXPECT_EQ(p.springK, 12500.0);
    EXPECT_EQ(p.ringMass, 0.085);
    EXPECT_EQ(p.springPreload, 40.0);
    EXPECT_EQ(p.ringMaterial, model::RingMaterial::PeekCF);
}

TEST(CandidatePicking, WritesEveryDesignVariableTheCandidateWasEvaluatedWith) {
    // A flat ring swept over the channel width: the width and the ring count it gives.
    {
        model::CompressorParams stage = sampleStage();
        stage.valveOD = 0.15;
        stage.seatChannelWidthM = 0.006;
        stage.ringWallThicknessM = 0.005;
        stage.nRings = 4;
        auto c = make(ValveEnd::Suction, 0.2, true, 0.1);
        c.bChMm = 9.0;
        const auto p = applyTo(stage, {c});
        EXPECT_DOUBLE_EQ(p.seatChannelWidthM, 0.009);
        EXPECT_EQ(p.nRings, optimizer::sweptRingGeometry(stage, 0.009, 0.0, 1e9).nRings);
        EXPECT_EQ(p.nRings, 3);  // (6 + 5) × 4 / (9 + 5) = 3.1 rings keep the flow width
    }
    // A conical poppet swept over the seat angle; its type replaces the stage's.
    {
        const model::CompressorParams stage = sampleStage();
        auto c = make(ValveEnd::Suction, 0.2, true, 0.05);
        c.valveType = ValveType::Poppet;
        c.valveSubtype = ValveSubtype::Conical;
        c.bChMm = 30.0;  // the seat angle in degrees
        const auto p = applyTo(stage, {c});
        EXPECT_EQ(p.poppetSeatAngleDeg, 30.0);
        EXPECT_EQ(p.valveType, ValveType::Poppet);
        EXPECT_EQ(p.valveSubtype, ValveSubtype::Conical);
        EXPECT_EQ(p.seatChannelWidthM, stage.seatChannelWidthM);
    }
    // A reed reports the equivalent stiffness and mass of its strips; the strip
    // thickness and length behind them return to the stage.
    {
        model::CompressorParams stage = sampleStage();
        stage.reedWidthM = 0.015;
        stage.reedYoungGPa = 200.0;
        stage.nStrips = 2;
        const double t = 0.0004, length = 0.03, w = 0.015, n = 2.0, e = 200e9;
        auto c = make(ValveEnd::Suction, 0.2, true, 0.05);
        c.valveType = ValveType::Reed;
        c.valveSubtype = ValveSubtype::Cantilever;
        c.springKNm = 3.0 * e * (w * t * t * t / 12.0) / std::pow(length, 3) * n / 1000.0;
        c.ringMassG = (33.0 / 140.0) * 7850.0 * w * t * length * n * 1000.0;
        const auto p = applyTo(stage, {c});
        EXPECT_NEAR(p.reedThicknessM, t, 1e-12);
        EXPECT_NEAR(p.reedLengthM, length, 1e-12);
        EXPECT_EQ(p.valveType, ValveType::Reed);
    }
}

class CandidateApplyInStore : public StoreTest {
protected:
    //! Publishes `list` as the shown candidates through a finished optimizer run.
    void show(ProjectStore& store, std::vector<OptimizationCandidate> list) {
        store.runOptimizer();
        m_services->optimizations.back().finish(std::move(list));
        ASSERT_TRUE(waitFor([&] { return !store.isRunning(); }));
    }
};

TEST_F(CandidateApplyInStore, ApplyThenUndoRestoresTheStageOnce) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->setSelectedStageIndex(1);
    const model::CompressorParams before = store->currentProject().additionalStages[0];
    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.12)});
    ASSERT_TRUE(store->feedback().lastOptimizerDoneStage);
    EXPECT_FALSE(store->optimizerInputsChanged());

    // The status line says the apply: the optimizer's "done" marker no longer covers it.
    store->applyCandidate();
    EXPECT_EQ(store->currentProject().additionalStages[0].liftInch, 0.12);
    EXPECT_EQ(store->preApplySnapshot().at(1), before);
    EXPECT_EQ(store->statusMessage(), "Applied optimizer result to Stage 2");
    EXPECT_EQ(store->feedback(), FeedbackMarkers{.lastAppliedStageIndex = 1});
    EXPECT_TRUE(store->optimizerInputsChanged());  // the candidates were computed around the design before

    store->undoApply();
    EXPECT_EQ(store->currentProject().additionalStages[0], before);
    EXPECT_EQ(store->preApplySnapshot().count(1), 0u);
    EXPECT_EQ(store->statusMessage(), "Undo: restored pre-optimizer values for Stage 2");
    EXPECT_EQ(store->feedback(), FeedbackMarkers{.lastUndoneStageIndex = 1});
    EXPECT_FALSE(store->optimizerInputsChanged());

    store->setStatusMessage("unchanged");
    store->undoApply();
    EXPECT_EQ(store->statusMessage(), "unchanged");
    EXPECT_EQ(store->currentProject().additionalStages[0], before);
}

TEST_F(CandidateApplyInStore, UndoAfterTwoAppliesGoesBackOneStep) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.12)});
    store->applyCandidate();
    const model::CompressorParams afterFirst = store->currentProject().params;
    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.15)});
    store->applyCandidate();
    EXPECT_EQ(store->currentProject().params.liftInch, 0.15);
    store->undoApply();
    EXPECT_EQ(store->currentProject().params, afterFirst);
}

TEST_F(CandidateApplyInStore, NothingChangesBeyondTheStagesOrWithoutCandidates) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->setStatusMessage("unchanged");
    store->applyCandidate();  // no candidates
    EXPECT_TRUE(store->preApplySnapshot().empty());

    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.12)});
    const model::HLMProject before = store->currentProject();
    store->setStatusMessage("unchanged");
    store->setSelectedStageIndex(2);  // stage 3 of a two-stage project
    store->applyCandidate();
    EXPECT_EQ(store->currentProject(), before);
    EXPECT_TRUE(store->preApplySnapshot().empty());
    EXPECT_EQ(store->statusMessage(), "unchanged");
}

TEST_F(CandidateApplyInStore, ApplyWithoutAFeasibleDesignWritesNothingAndSaysWhy) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    show(*store, {make(ValveEnd::Suction, 0.2, false, 0.12), make(ValveEnd::Discharge, 0.3, false, 0.14)});
    const model::HLMProject before = store->currentProject();
    store->applyCandidate();
    EXPECT_EQ(store->currentProject(), before);
    EXPECT_TRUE(store->preApplySnapshot().empty());
    EXPECT_EQ(store->statusMessage(), "Not applied: no optimizer design passes every check");
    EXPECT_TRUE(store->statusIsError());
}

// Inputs changed while the optimizer ran (suction at 50 °C, then 40 °C): its
// design is not written, the status says why, and the card's conditions are
// those of the run, not the edited stage's.
TEST_F(CandidateApplyInStore, ApplyAfterTheInputsChangedDuringTheRunWritesNothingAndSaysWhy) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject();
    project.params.tSucC = 50.0;
    project.params.pSucGauge = 1.3;
    store->setCurrentProject(project);
    store->runOptimizer();
    model::CompressorParams edited = project.params;
    edited.tSucC = 40.0;
    edited.pSucGauge = 1.5;
    store->setStageParams(0, edited);
    m_services->optimizations.back().finish({make(ValveEnd::Suction, 0.2, true, 0.12)});
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_TRUE(store->optimizerInputsChanged());

    const model::HLMProject before = store->currentProject();
    store->applyCandidate();
    EXPECT_EQ(store->currentProject(), before);
    EXPECT_TRUE(store->preApplySnapshot().empty());
    EXPECT_EQ(store->statusMessage(), "Inputs changed since this run — run again");
    EXPECT_TRUE(store->statusIsError());
    const std::optional<model::CompressorParams> runStage = store->optimizerRunStage();
    ASSERT_TRUE(runStage.has_value());
    EXPECT_EQ(runStage->tSucC, 50.0);
    EXPECT_EQ(runStage->pSucGauge, 1.3);

    // A new run for the inputs as they are now may be applied.
    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.12)});
    store->applyCandidate();
    EXPECT_EQ(store->currentProject().params.liftInch, 0.12);
    EXPECT_EQ(store->currentProject().params.tSucC, 40.0);
}

TEST_F(CandidateApplyInStore, ReplacingTheProjectClearsTheUndoSnapshots) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    show(*store, {make(ValveEnd::Suction, 0.2, true, 0.12)});
    store->applyCandidate();
    ASSERT_FALSE(store->preApplySnapshot().empty());
    const QString file = path("other.hmp");
    hlm::test::writeDocument(sampleProject(), file);
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    m_dialogs.openAnswers = {file};
    store->presentOpenPanel();
    EXPECT_TRUE(store->preApplySnapshot().empty());
}

}  // namespace
}  // namespace hlm::app::test
