// A new user on the shipped demo: run the optimizer on a stage, follow what its advisor names (more
// valves, a lower lift or mass minimum, the other end's lift or design, valve types to add), run again;
// apply and analyse. Every stage ends at a design the analysis shows no failing figure for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/editors/ValvePickerModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/LeverRuns.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"
#include "support/DemoProject.h"
#include "support/FailedChecks.h"

namespace hlm::app {
namespace {

//! What the analysis of stage `index` of `project` shows failing.
std::vector<std::string> failingFigures(const model::HLMProject& project, int index) {
    model::HLMProject analysed = project;
    analysed.params = paramsForStage(project, index);
    return test::failedChecks(analysed);
}

//! The health the analysis of stage `index` of `project` shows.
std::string healthText(const model::HLMProject& project, int index) {
    model::HLMProject analysed = project;
    analysed.params = paramsForStage(project, index);
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(analysed, [](std::string_view) {});
    return analysis::shownText(
        analysis::shownQuantity({analysis::QuantityId::HealthTotal}, r, analysed.params, analysed.gasMixture));
}

//! The first advisor entry of either end that names a lever or states that none moves its checks; an
//! entry that points to the other end's advice is followed there.
std::optional<optview::AdvisorEntry> namedStep(const optview::OptimizerResults& page) {
    for (const std::vector<optview::AdvisorEntry>* end : {&page.suctionDiagnosis, &page.dischargeDiagnosis})
        for (const optview::AdvisorEntry& e : *end)
            if ((e.lever != optview::AdviceLever::None && e.lever != optview::AdviceLever::OtherEndFirst) ||
                e.noLeverMoves)
                return e;
    return std::nullopt;
}

struct Walk {
    model::HLMProject project;
    optimizer::OptimizerSettings settings;
};

//! Follows `lever` in the stage and the settings; false where the walk cannot follow it.
bool follow(const optview::AdvisorEntry& e, Walk& w, int index) {
    model::CompressorParams& stage = *w.project.stage(static_cast<std::size_t>(index));
    switch (e.lever) {
        case optview::AdviceLever::ValveCount:
            // The count of the run at more valves that showed it.
            if (!e.leverRun) return false;
            stage = optimizer::withValvesTimes(stage, e.leverRun->applied.factor);
            return true;
        case optview::AdviceLever::SuctionLift:
        case optview::AdviceLever::DischargeLift:
            if (!e.liftLimitMm) return false;
            // The other end's own lift, as a user types it into the stage; a discharge lift that
            // followed the suction lift keeps its value.
            if (stage.liftDisInch <= 0.0) stage.liftDisInch = stage.liftInch;
            (e.lever == optview::AdviceLever::SuctionLift ? stage.liftInch : stage.liftDisInch) =
                *e.liftLimitMm / util::kMmPerInch;
            return true;
        case optview::AdviceLever::LiftRangeRaised:
            if (!e.liftLimitMm) return false;
            // The minimum raised to the lift named, rounded up to 0.05 mm as the advisor names it.
            w.settings.sweep.liftMin = *e.liftLimitMm / util::kMmPerInch;
            return true;
        case optview::AdviceLever::LiftMinimum:
            if (!e.liftLimitMm) return false;
            // The limit rounded down to 0.05 mm, as a user types it.
            w.settings.sweep.liftMin = std::floor(*e.liftLimitMm / 0.05) * 0.05 / util::kMmPerInch;
            return true;
        case optview::AdviceLever::LiftRange:
            if (!e.liftLimitMm || !e.liftMaxMm) return false;
            // Both ends of the lift range, as named.
            w.settings.sweep.liftMin = *e.liftLimitMm / util::kMmPerInch;
            w.settings.sweep.liftMax = *e.liftMaxMm / util::kMmPerInch;
            return true;
        case optview::AdviceLever::MassMinimum:
            if (!e.massLimitG) return false;
            w.settings.sweep.massMin = *e.massLimitG;
            return true;
        case optview::AdviceLever::MassMaximum:
            if (!e.massLimitG) return false;
            w.settings.sweep.massMax = *e.massLimitG;
            return true;
        case optview::AdviceLever::SpringMinimum:
        case optview::AdviceLever::SpringMaximum:
            if (!e.springLimitNmm) return false;
            // The range is typed in N/mm and held in N/m.
            (e.lever == optview::AdviceLever::SpringMinimum ? w.settings.sweep.springMin : w.settings.sweep.springMax) =
                *e.springLimitNmm * 1000.0;
            return true;
        case optview::AdviceLever::PreloadMaximum:
            if (!e.preloadLimitN) return false;
            w.settings.sweep.preloadMax = *e.preloadLimitN;
            return true;
        case optview::AdviceLever::PreloadMinimum:
            if (!e.preloadLimitN) return false;
            w.settings.sweep.preloadMin = *e.preloadLimitN;
            return true;
        case optview::AdviceLever::RingsPerValve:
            if (!e.ringsPerValve) return false;
            stage.nRings = *e.ringsPerValve;
            return true;
        case optview::AdviceLever::PoppetsPerValve:
            if (!e.poppetsPerValve) return false;
            stage.nPoppetsPerValve = *e.poppetsPerValve;
            return true;
        case optview::AdviceLever::ValveTypesAdded:
            if (e.valveTypes.empty()) return false;
            // Ticked on the set-up card beside the designs swept.
            w.settings.valveTypes.insert(e.valveTypes.begin(), e.valveTypes.end());
            return true;
        default: return false;
    }
}

//! A run of the optimizer on one stage of the walk, as the page shows it.
struct StageRun {
    optimizer::OptimizerRunResult result;
    OptimizerState state;
    optview::OptimizerResults page;
};

//! Runs the optimizer on demo stage `index` of the walk (into `run`, which holds what it shows).
void runStage(const Walk& w, int index, StageRun& run) {
    model::HLMProject selected = w.project;
    selected.params = paramsForStage(w.project, index);
    // As the program runs it: with the runs with a lever applied that its advice rests on.
    run.result = optimizer::optimizeWithLeverRuns(OptimizerRequests::build(w.settings, selected, false, std::nullopt));
    run.state.setShown(run.result.candidates);
    run.page = optview::optimizerResults(run.state.shown(), selected.params, index, std::nullopt,
                                         run.result.leverRuns);
}

//! A statement that no lever moves a check, as a page of a walk showed it: the walk's stage and
//! settings at that run, and the end the statement is about.
struct Statement {
    Walk walk;
    model::ValveEnd end = model::ValveEnd::Suction;
    optview::AdvisorEntry entry;
};

//! The end of `page` whose diagnosis holds `entry`.
model::ValveEnd endOf(const optview::OptimizerResults& page, const optview::AdvisorEntry& entry) {
    return std::find(page.suctionDiagnosis.begin(), page.suctionDiagnosis.end(), entry) != page.suctionDiagnosis.end()
               ? model::ValveEnd::Suction
               : model::ValveEnd::Discharge;
}

//! A stage a walk starts from: the shipped demo's, or one a user changed before the first run.
struct WalkCase {
    std::string name;
    model::HLMProject project;
    int index = 0;
    //! Whether the walk reaches a passing design; else it ends on a statement that no lever moves a check
    bool reachesPassingDesign = true;
    //! The set-up of its first run
    optimizer::OptimizerSettings settings{};
};

//! The demo's five stages; stage 3 switched to a ball poppet, which the switch leaves at one poppet per
//! valve; stage 1 on pure hydrogen at 1000 rpm; stage 2 with a preload range no valve opens against.
std::vector<WalkCase> walkCases() {
    const model::HLMProject demo = test::shippedDemoProject();
    std::vector<WalkCase> cases;
    // Stages 3 to 5 hold as many valves at each position as their pistons carry (3 of 100 mm in a 175 mm bore
    // fit, 4 do not; one of 80 mm in 112 mm, one of 65 mm in 87 mm): more valves are no lever there.
    for (const int index : {0, 1, 2, 3, 4})
        cases.push_back({"demo stage " + std::to_string(index + 1), demo, index, index < 2});
    model::HLMProject ball = demo;
    editors::chooseValveType(*ball.stage(2), model::ValveType::Poppet);
    editors::chooseSubtype(*ball.stage(2), model::ValveSubtype::Spherical);
    cases.push_back({"demo stage 3 as a spherical ball poppet", std::move(ball), 2, false});
    model::HLMProject hydrogen = demo;
    hydrogen.gasMixture = {{.componentID = "H2", .molPercent = 100.0}};
    hydrogen.stage(0)->rpm = 1000.0;
    cases.push_back({"demo stage 1 on hydrogen at 1000 rpm", std::move(hydrogen), 0, false});
    // Every preload swept keeps the valves of both ends on their seats.
    WalkCase shut{"demo stage 2 with the preload swept from 1000 N", demo, 1, false};
    shut.settings.sweep.preloadMin = 1000.0;
    shut.settings.sweep.preloadMax = 1500.0;
    cases.push_back(std::move(shut));
    return cases;
}

//! The stages nobody had walked, each as a user makes it from the demo before the first run.
std::vector<WalkCase> unwalkedCases() {
    const model::HLMProject demo = test::shippedDemoProject();
    std::vector<WalkCase> cases;
    // Stage 5 as a mushroom disc: 2 valves at each end of the head end, 2 poppets each, lifts 1.15 and 1.43 mm.
    model::HLMProject mushroom = demo;
    model::CompressorParams& disc = *mushroom.stage(4);
    editors::chooseValveType(disc, model::ValveType::MushroomDisc);
    disc.heSuctionValves = disc.heDischargeValves = 2;
    disc.nPoppetsPerValve = 2;
    disc.liftInch = 1.15 / util::kMmPerInch;
    disc.liftDisInch = 1.43 / util::kMmPerInch;
    // The discharge's advice once lowered the suction lift its element strikes at (1.48 → 1.43 → 1.15 mm) and
    // the suction's own design lifted it again, round after round.
    cases.push_back({"demo stage 5 as a mushroom disc", std::move(mushroom), 4, false});
    // Stage 3 as a ball poppet, 6 per valve: its lift range minimum was named raised to 2.15 mm, which a poppet's
    // sweep, starting at 0.30 mm whatever is typed, does not take.
    model::HLMProject balls = demo;
    editors::chooseValveType(*balls.stage(2), model::ValveType::Poppet);
    editors::chooseSubtype(*balls.stage(2), model::ValveSubtype::Spherical);
    balls.stage(2)->nPoppetsPerValve = 6;
    cases.push_back({"demo stage 3 as a ball poppet, 6 per valve", std::move(balls), 2, false});
    model::HLMProject feather = demo;
    editors::chooseValveType(*feather.stage(1), model::ValveType::Feather);
    cases.push_back({"demo stage 2 as a feather", std::move(feather), 1, false});
    // Stage 1 copied on propane, 6 → 18 bar.
    model::HLMProject propane = demo;
    propane.gasMixture = {{.componentID = "C3H8", .molPercent = 100.0}};
    propane.stage(0)->pSucGauge = 6.0;
    propane.stage(0)->pDisGauge = 18.0;
    cases.push_back({"demo stage 1 on propane, 6 → 18 bar", std::move(propane), 0, false});
    // Stage 4 as a channel valve, 2 + 2.
    model::HLMProject channel = demo;
    model::CompressorParams& strips = *channel.stage(3);
    editors::chooseValveType(strips, model::ValveType::Channel);
    strips.heSuctionValves = strips.heDischargeValves = strips.ceSuctionValves = strips.ceDischargeValves = 2;
    cases.push_back({"demo stage 4 as a channel valve, 2 + 2", std::move(channel), 3, false});
    return cases;
}

//! Stages drawn from a fixed seed: a demo stage as another family, on another gas, at another pressure ratio
//! and speed, at the coarse valve-motion grid that keeps a walk short.
std::vector<WalkCase> generatedCases() {
    const model::HLMProject demo = test::shippedDemoProject();
    constexpr std::array kFamilies{model::ValveType::FlatRing, model::ValveType::Plate, model::ValveType::Poppet,
                                   model::ValveType::Channel, model::ValveType::MushroomDisc,
                                   model::ValveType::Reed, model::ValveType::Feather, model::ValveType::RingSegment};
    constexpr std::array kGases{"CO2", "CH4", "H2", "N2", "C3H8"};
    constexpr std::array kRatios{1.8, 2.5, 3.5};
    constexpr std::array kSpeeds{450.0, 600.0, 1000.0};
    std::mt19937 draw(133);
    const auto pick = [&draw](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(draw); };
    std::vector<WalkCase> cases;
    for (int k = 0; k < 10; ++k) {
        const int index = static_cast<int>(pick(5));
        const model::ValveType family = kFamilies[pick(kFamilies.size())];
        const char* gas = kGases[pick(kGases.size())];
        const double ratio = kRatios[pick(kRatios.size())];
        const double rpm = kSpeeds[pick(kSpeeds.size())];
        model::HLMProject project = demo;
        project.gasMixture = {{.componentID = gas, .molPercent = 100.0}};
        model::CompressorParams& stage = *project.stage(static_cast<std::size_t>(index));
        editors::chooseValveType(stage, family);
        stage.pDisGauge = stage.pSucGauge * ratio;
        stage.rpm = rpm;
        stage.odeStepsPerRev = 120;
        const std::string name = "demo stage " + std::to_string(index + 1) + " as " +
                                 std::string(model::rawValue(family)) + " on " + gas + ", ratio " +
                                 util::format("{}", ratio) + ", " + util::format("{}", rpm) + " rpm";
        // Stage 2 as a mushroom disc on CO2, ratio 3.5, 1000 rpm once named the discharge lift 1.20, 1.00 (for the
        // suction's valve timing), then 1.20 mm again (for its impact).
        cases.push_back({name, std::move(project), index, false});
    }
    return cases;
}

//! How many steps of advice a walk follows before it must have ended: a lift backed by its run may be followed
//! by another, each bringing more designs through the check it names.
constexpr int kSteps = 16;

//! A figure a step named: its tag, its end, and how far its best design lay beyond its limit.
struct NamedFigure {
    analysis::QuantityTag tag;
    model::ValveEnd end = model::ValveEnd::Suction;
    double shareBeyond = 0.0;
};

//! How far the figure `tag` of the best of `end`'s designs of `run` lies beyond its limit, as a share of the
//! limit; below 0 where a design passes it; none where no design shows it against a limit.
std::optional<double> shareBeyondLimit(const analysis::QuantityTag& tag, model::ValveEnd end, const StageRun& run,
                                       const model::HLMProject& project, int index) {
    const model::CompressorParams stage = paramsForStage(project, index);
    std::optional<double> best;
    for (const model::OptimizationCandidate& c : run.state.shown()) {
        if (c.valveEnd != end) continue;
        const analysis::ShownQuantity q = analysis::candidateQuantity(tag, c, stage);
        if (!q.value || !q.limit || *q.limit == 0.0) continue;
        const double share = q.risk == analysis::Risk::Fail ? std::abs(*q.value - *q.limit) / std::abs(*q.limit) : -1.0;
        if (!best || share < *best) best = share;
    }
    return best;
}

//! Whether a design of `end` passes in `run`.
bool endPasses(const StageRun& run, model::ValveEnd end) {
    return std::any_of(run.state.shown().begin(), run.state.shown().end(),
                       [end](const model::OptimizationCandidate& c) { return c.valveEnd == end && c.isFeasible; });
}

//! Every run an entry of `run`'s page names, as showing its lever or as tried, is one the run made beside it,
//! with as many designs of the entry's end passing there as the entry says.
void expectRunsItTriedAreRuns(const StageRun& run, const std::string& steps) {
    const auto expectMade = [&](const optview::LeverTried& t, model::ValveEnd end) {
        const auto made = std::find_if(run.result.leverRuns.begin(), run.result.leverRuns.end(),
                                       [&t](const optimizer::LeverRun& r) { return r.applied == t.applied; });
        ASSERT_NE(made, run.result.leverRuns.end()) << steps << "a run named that was not made";
        const auto passing = std::count_if(made->candidates.begin(), made->candidates.end(),
                                           [end](const model::OptimizationCandidate& c) {
                                               return c.valveEnd == end && c.isFeasible;
                                           });
        EXPECT_EQ(t.feasibleDesigns, passing) << steps << "the designs a run named gave";
    };
    for (const auto& [entries, end] : {std::pair{&run.page.suctionDiagnosis, model::ValveEnd::Suction},
                                       std::pair{&run.page.dischargeDiagnosis, model::ValveEnd::Discharge}}) {
        for (const optview::AdvisorEntry& e : *entries) {
            if (e.leverRun) expectMade(*e.leverRun, end);
            if (e.tried)
                for (const optview::LeverTried& t : e.tried->runs) expectMade(t, end);
        }
    }
}

//! Walks the stage of `start`; a failed assertion ends this stage's walk only. A walk that ends at an
//! applied design with no failing figure sets `passed`; `statements` collects every statement that no
//! lever moves a check that its pages show.
void walkStage(const WalkCase& start, std::vector<Statement>* statements = nullptr, bool* passed = nullptr) {
    const int index = start.index;
    // The figure the step before named, best over its end's designs, to be improved on by the next run.
    std::optional<NamedFigure> named;
    {
        Walk w{start.project, start.settings};
        std::string steps;
        bool ended = false;
        // Following the advice never returns to a design state it left: the stage and the set-up of each run.
        std::vector<std::pair<model::CompressorParams, optimizer::OptimizerSettings>> visited;
        for (int run = 0; run <= kSteps && !ended; ++run) {
            std::pair<model::CompressorParams, optimizer::OptimizerSettings> designState{
                paramsForStage(w.project, index), w.settings};
            ASSERT_TRUE(std::find(visited.begin(), visited.end(), designState) == visited.end())
                << steps << "the advice returns to a design state it left";
            visited.push_back(std::move(designState));
            StageRun stageRun;
            runStage(w, index, stageRun);
            OptimizerState& state = stageRun.state;
            const optview::OptimizerResults& page = stageRun.page;
            expectRunsItTriedAreRuns(stageRun, steps);
            // The figure the step named improves, or its end passes; one that some design passed already stays
            // passed (the step named it for the designs that fail it).
            if (named) {
                const std::optional<double> now = shareBeyondLimit(named->tag, named->end, stageRun, w.project, index);
                const bool improved = now && (*now < named->shareBeyond || (named->shareBeyond < 0.0 && *now < 0.0));
                EXPECT_TRUE(endPasses(stageRun, named->end) || improved)
                    << steps << "the figure named lay " << named->shareBeyond << " of its limit beyond it, now "
                    << (now ? std::to_string(*now) : std::string("not shown"));
                named.reset();
            }
            // Every statement the page shows, once, whether or not the walk stops at it.
            for (const std::vector<optview::AdvisorEntry>* end : {&page.suctionDiagnosis, &page.dischargeDiagnosis}) {
                for (const optview::AdvisorEntry& e : *end) {
                    if (!e.noLeverMoves || statements == nullptr) continue;
                    const bool known = std::any_of(statements->begin(), statements->end(),
                                                   [&e](const Statement& st) { return st.entry.title == e.title; });
                    if (!known) statements->push_back(Statement{w, endOf(page, e), e});
                }
            }
            if (page.verdict.kind != optview::VerdictKind::NoneFeasible) {
                const ApplyOutcome outcome = state.apply(w.project, index);
                ASSERT_TRUE(outcome.project.has_value()) << steps;
                const std::vector<std::string> failing = failingFigures(*outcome.project, index);
                std::string shown;
                for (const std::string& f : failing) shown += f + "; ";
                // A one-end Apply leaves the other end's own lift: what that lift fails, the advisor names.
                if (page.verdict.kind == optview::VerdictKind::AllFeasible) {
                    EXPECT_TRUE(failing.empty()) << steps << shown;
                }
                if (failing.empty()) {
                    if (passed != nullptr) *passed = true;
                    testing::Test::RecordProperty(start.name, steps + "applied, no failing figure, health " + healthText(*outcome.project, index));
                    ended = true;
                    continue;
                }
            }
            const std::optional<optview::AdvisorEntry> step = namedStep(page);
            ASSERT_TRUE(step.has_value()) << steps << "the advisor names no lever and no check it cannot move";
            steps += step->title.toStdString() + " → ";
            if (step->noLeverMoves) {
                // The statement names the checks with their figures at the nearest design, against their limits;
                // a choked flow, which reads no catalogued figure, by its check alone.
                const bool figureless = step->title.contains(
                    ui::toQString(optimizer::feasibilityCheckName(model::FeasibilityCheck::ChokedFlow)));
                EXPECT_TRUE(figureless || !step->quantities.empty()) << step->title.toStdString();
                const auto against = [&](l10n::L10n word) {
                    return step->title.contains(QStringLiteral("— ") + ui::localizedText(word) + QStringLiteral(" "));
                };
                // The gas velocity's limit is the standard's, Frenkel's φ's a minimum.
                EXPECT_TRUE(figureless || against(l10n::L10n::limitMax) || against(l10n::L10n::minimumWord) ||
                            step->title.contains(QStringLiteral("— API 618 limit ")) ||
                            step->title.contains(QStringLiteral("— minimum ")))
                    << step->title.toStdString();
                testing::Test::RecordProperty(start.name, steps + "no lever moves it (" + step->advice.toStdString() + "); the stage's health " + healthText(w.project, index));
                ended = true;
                continue;
            }
            ASSERT_LT(run, kSteps) << steps << kSteps << " steps followed without an end";
            if (step->lever == optview::AdviceLever::OtherEndDesign) {
                // The feasible end's design, applied alone, stays in the stage for the next run.
                ApplyOutcome outcome = state.apply(w.project, index);
                ASSERT_TRUE(outcome.project.has_value()) << steps;
                w.project = std::move(*outcome.project);
                continue;
            }
            // Advice followed changes the next run: its stage, or the ranges it sweeps.
            const model::CompressorParams stageBefore = paramsForStage(w.project, index);
            const std::vector<optview::SweptFamily> sweptBefore = optview::sweptFamilies(w.settings, w.project, stageBefore);
            const optimizer::OptimizerSettings settingsBefore = w.settings;
            if (!step->quantities.empty() && step->lever != optview::AdviceLever::OtherEndFirst) {
                const model::ValveEnd end = endOf(page, *step);
                if (const std::optional<double> share =
                        shareBeyondLimit(step->quantities.front(), end, stageRun, w.project, index))
                    named = NamedFigure{step->quantities.front(), end, *share};
            }
            ASSERT_TRUE(follow(*step, w, index)) << steps;
            // It never names a value the stage or the range already holds.
            EXPECT_FALSE(paramsForStage(w.project, index) == stageBefore && w.settings == settingsBefore)
                << steps << "the advice names what the stage and its ranges already hold";
            const model::CompressorParams stageAfter = paramsForStage(w.project, index);
            EXPECT_TRUE(!(stageAfter == stageBefore) ||
                        optview::sweptFamilies(w.settings, w.project, stageAfter) != sweptBefore)
                << steps << "the advice followed leaves the next run as it was";
        }
        EXPECT_TRUE(ended) << steps;
    }
}

TEST(DemoAdviceWalk, EveryStageEndsAtAPassingDesignOrAStatement) {
    // Following the advice never returns to a design state it left, and every walk ends at an applied design
    // with no failing figure or at a statement that no lever moves a check, made after the runs with the
    // levers applied that it lists. Stages 1 and 2 pass through twice their valves, which the run at twice
    // them showed bringing the gas velocity under its limit. Stages 3 to 5 carry as many valves as their
    // pistons hold: their walks go through a fourth ring (stage 3, a run showing designs passing there), the
    // plates' mass window and end on a statement (stage 3's valve noise, 4's and 5's impact velocity) that
    // lists the valve count that does not fit and the ring run that brought no design through. Demo stage 3 as a ball poppet, one poppet
    // per valve as the switch leaves it, chokes: two poppets per valve, after which every design strikes
    // its seat too hard at every lift, spring, mass and preload swept (7.4 m/s against 4.3). Stage 1 on
    // hydrogen at 1000 rpm: more valves, the discharge's 1.00 mm, after which the nearest suction design
    // opens or closes 20° off its ideal angle (limit 15°) at every preload swept. Stage 2 swept from 1000 N
    // to 1500 N: no valve leaves its seat (suction seat drive 2.44 bar, lifting 1000 N from 6.97 bar); the
    // preload minimum lowered to 175 N opens them, and the walk goes on as on the demo's stage until the
    // element's velocity fails at every preload of 175–1500 N swept. All three end on a statement naming
    // the figure and its limit, which the statement test below holds.
    for (const WalkCase& walk : walkCases()) {
        SCOPED_TRACE(walk.name);
        bool passed = false;
        std::vector<Statement> statements;
        walkStage(walk, &statements, &passed);
        if (walk.reachesPassingDesign) {
            EXPECT_TRUE(passed);
        } else {
            EXPECT_FALSE(statements.empty());
        }
    }
}

//! Walks each of `cases` to a pass or a statement.
void walkToAnEnd(const std::vector<WalkCase>& cases) {
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.name);
        bool passed = false;
        std::vector<Statement> statements;
        walkStage(walk, &statements, &passed);
        EXPECT_TRUE(passed || !statements.empty()) << "the walk ends at neither a pass nor a statement";
    }
}

TEST(DemoAdviceWalk, StagesNobodyHadWalkedEndAtAPassOrAStatement) {
    // Five stages made from the demo as users made them: stage 5 as a mushroom disc at 2 valves, 2 poppets per
    // valve and lifts of 1.15 and 1.43 mm; stage 3 as a ball poppet at 6 per valve; stage 2 as a feather; stage 1
    // on propane from 6 to 18 bar; stage 4 as a channel valve at 2 + 2. Each walk follows the advice to a pass or a statement, never returning to a
    // design state, never naming what the stage or its ranges hold, each named figure improving or its end
    // passing, each run it names made beside the run.
    walkToAnEnd(unwalkedCases());
}

TEST(DemoAdviceWalk, SeededStagesEndAtAPassOrAStatement) {
    // Demo stages drawn from a fixed seed as other families, gases, pressure ratios and speeds, walked as above.
    walkToAnEnd(generatedCases());
}

//! Whether a design of `end` is feasible on demo stage `index` of `w`, or, where the run holds a feasible
//! design of the other end, once that design is applied: the levers of `w` and the other end's design
//! tried together, as a user who follows both would.
bool feasibleWithTheOtherEndsDesign(const Walk& w, int index, model::ValveEnd end) {
    const auto feasibleAt = [&](const StageRun& run, bool atEnd) {
        return std::any_of(run.state.shown().begin(), run.state.shown().end(), [&](const auto& c) {
            return (c.valveEnd == end) == atEnd && c.isFeasible;
        });
    };
    StageRun run;
    runStage(w, index, run);
    if (feasibleAt(run, true)) return true;
    if (!feasibleAt(run, false)) return false;
    Walk applied = w;
    ApplyOutcome outcome = run.state.apply(applied.project, index);
    if (!outcome.project) return false;
    applied.project = std::move(*outcome.project);
    StageRun again;
    runStage(applied, index, again);
    return feasibleAt(again, true);
}

TEST(DemoAdviceWalk, EveryStatementThatNoLeverMovesACheckSurvivesTheLeversItCouldName) {
    // Every statement a page of a walk shows that no lever moves a check says what it was held against:
    // the valve counts, the rings per valve a ring's seat holds, the other end's design. Tried together
    // (each valve count with each ring count, and with the other end's feasible design of that run
    // applied), and with one more ring where it names none for a ring valve, no design of its end passes.
    // On the shipped demo no page makes one any more: stage 4's discharge ring passes at three times
    // the valves once the suction's design at that count is applied, and stage 5's ring reaches its φ
    // with three rings per valve. The ball poppet's impact and the hydrogen stage's valve timing are
    // statements; the walks hold every statement they meet to this, a poppet's also with twice its poppets.
    for (const WalkCase& walk : walkCases()) {
        SCOPED_TRACE(walk.name);
        const int index = walk.index;
        std::vector<Statement> statements;
        walkStage(walk, &statements);
        for (const Statement& statement : statements) {
            const optview::AdvisorEntry& said = statement.entry;
            SCOPED_TRACE(said.title.toStdString() + " / " + said.advice.toStdString());
            ASSERT_TRUE(said.tried.has_value());
            const optview::LeversTried& tried = *said.tried;
            // The run the statement was made on: the designs it swept at the end.
            StageRun last;
            runStage(statement.walk, index, last);
            std::set<std::pair<model::ValveType, model::ValveSubtype>> swept;
            for (const model::OptimizationCandidate& c : last.state.shown())
                if (c.valveEnd == statement.end) swept.emplace(c.valveType, c.valveSubtype);
            std::set<std::pair<model::ValveType, model::ValveSubtype>> named;
            for (const optimizer::SweepPair& d : tried.designsSwept) {
                named.emplace(d.valveType, d.valveSubtype);
                EXPECT_TRUE(said.advice.contains(optview::valveDesignText(d.valveType, d.valveSubtype)));
            }
            EXPECT_EQ(named, swept);
            EXPECT_EQ(named.size(), tried.designsSwept.size()) << "each design named once";
            // Each run it names was made beside the statement's run, and says what it gave there; every run made
            // is named but one at this end's own lift, which its designs do not keep.
            std::vector<const optimizer::LeverRun*> made;
            for (const optimizer::LeverRun& r : last.result.leverRuns)
                if (r.applied.liftAt != statement.end) made.push_back(&r);
            ASSERT_EQ(tried.runs.size(), made.size());
            for (std::size_t i = 0; i < tried.runs.size(); ++i) {
                const optview::LeverTried& t = tried.runs[i];
                // A range bound that sweeps what the run swept makes no run.
                EXPECT_EQ(t.applied.seatsFit && t.applied.changesSweep, !made[i]->candidates.empty());
                // The lever as the run beside the statement's own applied it again, its design applied of the same
                // end and lift.
                const optimizer::AppliedLever& lever = t.applied;
                optimizer::AppliedLever listed = lever;
                optimizer::AppliedLever again = made[i]->applied;
                ASSERT_EQ(listed.otherEndDesign.has_value(), again.otherEndDesign.has_value());
                if (listed.otherEndDesign) {
                    EXPECT_EQ(listed.otherEndDesign->valveEnd, again.otherEndDesign->valveEnd);
                    EXPECT_EQ(listed.otherEndDesign->liftInch, again.otherEndDesign->liftInch);
                }
                listed.otherEndDesign.reset();
                again.otherEndDesign.reset();
                EXPECT_EQ(listed, again);
                const QString named =
                    lever.bound != optimizer::AdviceLever::None ? QStringLiteral("imum ")
                    : lever.liftAt
                        ? QStringLiteral("lift ") + QString::number(lever.liftMm, 'f', 2) + QStringLiteral(" mm")
                    : lever.rings > 0 ? QString::number(lever.rings) + QStringLiteral(" rings per valve")
                    : lever.poppets > 0 ? QString::number(lever.poppets) + QStringLiteral(" poppets per valve")
                    : !lever.valveTypesAdded.empty() ? QStringLiteral("valve types added: ")
                    : lever.otherEndDesign ? QStringLiteral(" design applied (")
                                           : QString::number(t.suctionValves) + QStringLiteral(" + ") +
                                                 QString::number(t.dischargeValves) + QStringLiteral(" valves");
                EXPECT_TRUE(said.advice.contains(named)) << named.toStdString();
            }
            EXPECT_NE(tried.otherEnd, optview::OtherEndTried::NotApplied) << "a statement waits for that design";

            const model::CompressorParams& entered = *statement.walk.project.stage(static_cast<std::size_t>(index));
            std::vector<std::int64_t> rings{entered.nRings};
            rings.insert(rings.end(), tried.ringCounts.begin(), tried.ringCounts.end());
            const bool ringValve = physics::ValveFlowEngine::flowAreaOnMeanDiameters(entered.valveType);
            if (ringValve && tried.ringCounts.empty()) rings.push_back(entered.nRings + 1);  // a lever not named
            // A poppet valve's flow area grows with its poppets as with its valves: twice them, a lever not named.
            std::vector<std::int64_t> poppets{entered.nPoppetsPerValve};
            if (model::isPoppetFamily(entered.valveType)) poppets.push_back(2 * entered.nPoppetsPerValve);
            std::vector<std::int64_t> factors{1};
            for (const optview::LeverTried& t : tried.runs)
                if (t.applied.seatsFit && t.applied.factor > 1) factors.push_back(t.applied.factor);
            for (const std::int64_t times : factors) {
                for (const std::int64_t ringCount : rings) {
                    for (const std::int64_t poppetCount : poppets) {
                        Walk together = statement.walk;
                        model::CompressorParams& stage = *together.project.stage(static_cast<std::size_t>(index));
                        for (std::int64_t* n : {&stage.heSuctionValves, &stage.heDischargeValves,
                                                &stage.ceSuctionValves, &stage.ceDischargeValves})
                            *n *= times;
                        stage.nRings = ringCount;
                        stage.nPoppetsPerValve = poppetCount;
                        EXPECT_FALSE(feasibleWithTheOtherEndsDesign(together, index, statement.end))
                            << "valves ×" << times << ", " << ringCount << " rings, " << poppetCount
                            << " poppets per valve, the other end's design";
                    }
                }
            }
        }
    }
}

//! How many designs of `end` pass the valve timing: feasible, or blocked by a check made after it.
std::int64_t passingTiming(const OptimizerState& state, model::ValveEnd end) {
    const std::span<const model::FeasibilityCheck> order = optimizer::feasibilityChecks();
    const auto timing = std::find(order.begin(), order.end(), model::FeasibilityCheck::ValveTiming);
    return std::count_if(state.shown().begin(), state.shown().end(), [&](const model::OptimizationCandidate& c) {
        return c.valveEnd == end && (c.isFeasible || std::find(order.begin(), order.end(), c.blockingCheck) > timing);
    });
}

TEST(DemoAdviceWalk, AnOtherEndThatOpensLateIsNamedByItsOpeningLagAndNotByItsLift) {
    // A valve counts as open only while its cylinder drives it, so it closes with the drive: a design of
    // one end fails the other end's timing only where that end opens late, and an opening lag follows the
    // preload the element carries, not the lift. Stage 1 at twice its valves with the preload swept from
    // 100 N: the discharge designs time their own valves, the crank-end suction opens about 23° late. The
    // advisor names that opening lag against its 15° limit and no suction lift, and points to the suction
    // end's own advice.
    const model::HLMProject demo = test::shippedDemoProject();
    Walk w{demo, {}};
    w.settings.sweep.preloadMin = 100.0;
    model::CompressorParams& stage = *w.project.stage(0);
    for (std::int64_t* n : {&stage.heSuctionValves, &stage.heDischargeValves, &stage.ceSuctionValves,
                            &stage.ceDischargeValves})
        *n *= 2;
    StageRun run;
    runStage(w, 0, run);
    EXPECT_EQ(passingTiming(run.state, model::ValveEnd::Discharge), 0);
    const auto lag = std::find_if(run.page.dischargeDiagnosis.begin(), run.page.dischargeDiagnosis.end(),
                                  [](const optview::AdvisorEntry& e) {
                                      return !e.quantities.empty() &&
                                             e.quantities.front().id == analysis::QuantityId::ValveOpenLag;
                                  });
    ASSERT_NE(lag, run.page.dischargeDiagnosis.end());
    EXPECT_NE(lag->title.toStdString().find("limit < 15.0°"), std::string::npos) << lag->title.toStdString();
    EXPECT_TRUE(lag->quantities.front().place == analysis::QuantityPlace::HeadEndSuction ||
                lag->quantities.front().place == analysis::QuantityPlace::CrankEndSuction);
    EXPECT_EQ(lag->quantities.size(), 1U) << "no suction lift named";
    EXPECT_NE(lag->lever, optview::AdviceLever::SuctionLift);
    EXPECT_EQ(lag->lever, optview::AdviceLever::OtherEndFirst);
    testing::Test::RecordProperty("stage1OtherEndTiming", lag->title.toStdString());
}

TEST(DemoAdviceWalk, AChokedPoppetNamesItsPoppetsPerValveAndTheNextRunScoresDesigns) {
    // Demo stage 3 switched to a poppet keeps one poppet per valve: every design swept passes no gas or
    // chokes, none is scored. Both ends name the poppets per valve, twice the stage's; followed, the next
    // run scores designs at both ends.
    model::HLMProject demo = test::shippedDemoProject();
    editors::chooseValveType(*demo.stage(2), model::ValveType::Poppet);
    ASSERT_EQ(demo.stage(2)->nPoppetsPerValve, 1);
    Walk w{demo, {}};
    const auto scoredAt = [](const StageRun& run, model::ValveEnd end) {
        return std::count_if(run.state.shown().begin(), run.state.shown().end(), [end](const auto& c) {
            return c.valveEnd == end && !std::isnan(c.score);
        });
    };
    StageRun first;
    runStage(w, 2, first);
    ASSERT_EQ(scoredAt(first, model::ValveEnd::Suction) + scoredAt(first, model::ValveEnd::Discharge), 0);
    for (const std::vector<optview::AdvisorEntry>* end : {&first.page.suctionDiagnosis, &first.page.dischargeDiagnosis}) {
        ASSERT_FALSE(end->empty());
        EXPECT_EQ(end->front().lever, optview::AdviceLever::PoppetsPerValve) << end->front().title.toStdString();
        EXPECT_EQ(end->front().poppetsPerValve, 2);
    }
    const std::optional<optview::AdvisorEntry> step = namedStep(first.page);
    ASSERT_TRUE(step.has_value());
    ASSERT_TRUE(follow(*step, w, 2));
    StageRun next;
    runStage(w, 2, next);
    EXPECT_GT(scoredAt(next, model::ValveEnd::Suction), 0);
    EXPECT_GT(scoredAt(next, model::ValveEnd::Discharge), 0);
}

TEST(DemoAdviceWalk, TheChecklistsLowPhiOffersOnlyWhatTheOptimizerOffers) {
    // Demo stage 5 with 3 + 3 valves, 2 rings per valve and 0.50 mm: the suction ring's φ lies near 0.072,
    // and the lift it needs, 0.50 × 0.10 / 0.072 ≈ 0.70 mm, is above the 0.53 mm durable lift, which the same
    // checklist fails (the discharge's φ, 0.064, needs more still). Both remarks offer the rings per valve
    // alone, as the optimizer names the rings.
    model::HLMProject demo = test::shippedDemoProject();
    model::CompressorParams& stage = *demo.stage(4);
    stage.heSuctionValves = stage.heDischargeValves = 3;
    stage.ceSuctionValves = stage.ceDischargeValves = stage.ceSuctionValves > 0 ? 3 : 0;
    stage.nRings = 2;
    stage.liftInch = 0.50 / util::kMmPerInch;
    stage.liftDisInch = 0.0;
    model::HLMProject analysed = demo;
    analysed.params = paramsForStage(demo, 4);
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(analysed, [](std::string_view) {});
    for (const analysis::QuantityPlace end : {analysis::QuantityPlace::Suction, analysis::QuantityPlace::Discharge}) {
        const auto shown = [&](analysis::QuantityId id) {
            return analysis::shownQuantity({id, end}, r, analysed.params, analysed.gasMixture);
        };
        const analysis::ShownQuantity phi = shown(analysis::QuantityId::FrenkelPhi);
        const analysis::ShownQuantity lift = shown(analysis::QuantityId::ValveLift);
        ASSERT_TRUE(phi.value && lift.limit);
        if (end == analysis::QuantityPlace::Suction) {
            EXPECT_NEAR(*phi.value, 0.072, 0.001);
        }
        EXPECT_NEAR(*lift.limit, 0.53, 0.01);
        const QString text = results::frenkelPhiText(phi, lift);
        EXPECT_TRUE(text.contains(ui::localizedText(l10n::L10n::areaUseLowRingsOnly))) << text.toStdString();
        EXPECT_FALSE(text.contains(ui::localizedText(l10n::L10n::areaUseLow))) << text.toStdString();
    }
    // The same stage's advice names the rings per valve, not a lift.
    Walk w{demo, {}};
    StageRun run;
    runStage(w, 4, run);
    const std::optional<optview::AdvisorEntry> step = namedStep(run.page);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->lever, optview::AdviceLever::RingsPerValve) << step->title.toStdString();
}

}  // namespace
}  // namespace hlm::app
