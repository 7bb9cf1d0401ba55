// The optimizer state on its own: the candidates shown follow the stage, and
// an applied candidate can be undone stage by stage.
#include <QSignalSpy>

#include <functional>

#include "StoreFixture.h"
#include "app/store/OptimizerState.h"

namespace hlm::app::test {
namespace {

// Every call with the same arguments gives an equal candidate, so whole lists can be compared with
// ==. The lift is left to the caller because the apply tests look for that number in the project
// afterwards.
model::OptimizationCandidate candidate(model::ValveEnd end, double liftInch) {
    model::OptimizationCandidate c;
    c.valveEnd = end;
    c.isFeasible = true;
    c.score = 0.5;
    c.liftInch = liftInch;
    c.springKNm = 5.0;
    c.ringMassG = 50.0;
    c.preloadN = 20.0;
    return c;
}

// Storing and showing are separate steps with a signal each: setStage fills the per-stage lists,
// showStage picks the one shown. The repeated calls pass equal data, so each spy must stay at 1.
TEST(OptimizerState, ShownCandidatesFollowTheStageAndSignalOnlyRealChanges) {
    OptimizerState state;
    QSignalSpy shown(&state, &OptimizerState::shownChanged);
    QSignalSpy byStage(&state, &OptimizerState::byStageChanged);
    const std::vector<model::OptimizationCandidate> second = {candidate(model::ValveEnd::Suction, 0.12)};
    state.setStage(1, second);
    state.setStage(1, second);
    EXPECT_EQ(byStage.count(), 1);
    state.showStage(1);
    state.showStage(1);
    EXPECT_EQ(state.shown(), second);
    EXPECT_EQ(shown.count(), 1);
    // Stage 0 was never given candidates, so the shown list must go from one entry to none instead
    // of keeping those of stage 1.
    state.showStage(0);
    EXPECT_TRUE(state.shown().empty()) << "a stage without candidates shows none";
    // Fills the shown list again first; otherwise it would already be empty and the check after
    // clearCandidates would prove nothing about it.
    state.showStage(1);
    state.clearCandidates();
    EXPECT_TRUE(state.shown().empty());
    EXPECT_TRUE(state.byStage().empty());
}

// Whether the candidates of a stage were computed from other inputs, after
// sequences of recorded inputs, held candidates and cleared lists. Only inputs
// recorded for that stage, and differing, mark its candidates.
TEST(OptimizerState, InputsChangedOnlyForAStageWhoseRecordedInputsDiffer) {
    // Each variant below differs from these inputs in one place, one inside the stage record and
    // one in the gas mixture beside it, so a comparison that skips either part fails a case.
    const StageInputs first = stageInputs(sampleProject(2), 0);
    StageInputs edited = first;
    edited.stage.boreDiameter = 0.3;
    StageInputs otherGas = first;
    otherGas.gasMixture = {model::GasFraction{.componentID = "N2", .molPercent = 100.0}};
    const std::vector<model::OptimizationCandidate> held = {candidate(model::ValveEnd::Suction, 0.1)};

    struct Case {
        const char* name;
        // Runs on a fresh state. The lambdas capture the locals above by reference, so those must
        // outlive the table.
        std::function<void(OptimizerState&)> sequence;
        int askedStage;
        const StageInputs* current;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"stage never optimized", [](OptimizerState&) {}, 0, &edited, false},
        {"same inputs", [&](OptimizerState& s) { s.setStageInputs(0, first); }, 0, &first, false},
        {"stage record edited", [&](OptimizerState& s) { s.setStageInputs(0, first); }, 0, &edited, true},
        {"gas mixture changed", [&](OptimizerState& s) { s.setStageInputs(0, first); }, 0, &otherGas, true},
        {"another stage's inputs recorded", [&](OptimizerState& s) { s.setStageInputs(1, first); }, 0, &edited,
         false},
        {"candidates held without inputs",
         [&](OptimizerState& s) {
             // No inputs are recorded here, so there is nothing to compare with and the answer is
             // false, even though the stage has candidates.
             s.setStage(0, held);
             s.showStage(0);
         },
         0, &edited, false},
        {"newer inputs replace older",
         [&](OptimizerState& s) {
             // Asked with the edited inputs: had the first record been kept, the answer would be
             // true.
             s.setStageInputs(0, first);
             s.setStageInputs(0, edited);
         },
         0, &edited, false},
        {"candidates cleared with the project they came from",
         [&](OptimizerState& s) {
             // Without the final clear this would match the edited-record case and give true;
             // false shows that clearing drops the recorded inputs as well.
             s.setStageInputs(0, first);
             s.setStage(0, held);
             s.showStage(0);
             s.clearCandidates();
         },
         0, &edited, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimizerState state;
        c.sequence(state);
        EXPECT_EQ(state.inputsChanged(c.askedStage, *c.current), c.expected);
    }
}

TEST(OptimizerState, ApplyKeepsTheStageAndUndoGivesItBack) {
    OptimizerState state;
    const model::HLMProject project = sampleProject(2);
    // Stage 1 exists in this project, so the empty shown list is the reason for the refusal.
    EXPECT_EQ(state.apply(project, 1).refusal, ApplyRefusal::NothingShown);

    state.setShown({candidate(model::ValveEnd::Suction, 0.123)});
    // Two stages make 0 and 1 the valid indices; 2 is the first past the end and -1 lies below the
    // start.
    EXPECT_EQ(state.apply(project, 2).refusal, ApplyRefusal::NoSuchStage);
    EXPECT_EQ(state.apply(project, -1).refusal, ApplyRefusal::NoSuchStage);
    const std::optional<model::HLMProject> applied = state.apply(project, 1).project;
    ASSERT_TRUE(applied.has_value());
    // Index 0 is the project's own params, so stage index 1 lands in additionalStages[0].
    EXPECT_EQ(applied->additionalStages[0].liftInch, 0.123);
    EXPECT_EQ(applied->params, project.params) << "other stages stay";
    ASSERT_EQ(state.snapshots().count(1), 1u);
    // The snapshot holds the stage as it was before the apply, which is what undone puts back.
    EXPECT_EQ(state.snapshots().at(1), project.additionalStages[0]);

    EXPECT_FALSE(state.undone(*applied, 0).has_value()) << "stage 1 was never applied to";
    const std::optional<model::HLMProject> undone = state.undone(*applied, 1);
    ASSERT_TRUE(undone.has_value());
    EXPECT_EQ(*undone, project);
    // Once the snapshot is gone, undone returns nothing, although the applied project still
    // carries the new lift.
    state.forgetSnapshot(1);
    EXPECT_TRUE(state.snapshots().empty());
    EXPECT_FALSE(state.undone(*applied, 1).has_value());
}

TEST(OptimizerState, ApplyRefusesWhenNoShownDesignIsFeasible) {
    // The screen offers no Apply then; the state driven directly must not write the best failing designs.
    OptimizerState state;
    const model::HLMProject project = sampleProject(1);
    model::OptimizationCandidate failing = candidate(model::ValveEnd::Suction, 0.2);
    failing.isFeasible = false;
    failing.blockingCheck = model::FeasibilityCheck::ImpactVelocity;
    // One failing design for each valve end, so neither end has anything that may be written.
    model::OptimizationCandidate failingDischarge = failing;
    failingDischarge.valveEnd = model::ValveEnd::Discharge;
    state.setShown({failing, failingDischarge});
    const ApplyOutcome refused = state.apply(project, 0);
    EXPECT_EQ(refused.refusal, ApplyRefusal::NoFeasibleDesign);
    EXPECT_FALSE(refused.project.has_value());
    EXPECT_TRUE(state.snapshots().empty()) << "nothing applied, nothing to undo";

    // One feasible design among them is written, and only it.
    const model::OptimizationCandidate feasible = candidate(model::ValveEnd::Suction, 0.1);
    // The failing suction design with lift 0.2 comes first, so taking the first match for the end
    // would write 0.2 instead of 0.1.
    state.setShown({failing, feasible, failingDischarge});
    const ApplyOutcome applied = state.apply(project, 0);
    ASSERT_TRUE(applied.project.has_value());
    EXPECT_FALSE(applied.refusal.has_value());
    EXPECT_EQ(applied.project->params.liftInch, 0.1);
    EXPECT_EQ(applied.project->params.liftDisInch, project.params.liftDisInch) << "no feasible discharge design";
}

}  // namespace
}  // namespace hlm::app::test
