// Optimize, Apply, analyse, for one stage of every valve family of the stage set, the demo's five
// stages and a stage whose suction and discharge valves differ in every input the optimizer's
// checks read. A stage with a feasible design: each verdict the Optimizer screen shows for a
// written optimum is the analysis's verdict of the stage Apply leaves, and it fails none of the
// checks feasibility names, at the optimum's end or, for the element Apply writes to both, at
// either. A stage without one: the screen says so naming a check, and the best design applied
// fails that check in the analysis. Apply writes back every entered field the optimizer does not
// sweep unchanged, an automatic one included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/DifferingFields.h"
#include "support/LanguageScope.h"
#include "StageSet.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/CandidateApplication.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/PoppetSeatAngle.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignOptimizer.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::Risk;
using model::FeasibilityCheck;
using model::OptimizationCandidate;

//! The first stage of each valve family in the stage set, the demo's stages 1, 2 and 5 and a
//! stage whose ends differ in every input, optimized with the default settings, and the optimizer
//! runs the other checks share (the demo's stages 3 and 4, the plate and mushroom disc fixtures,
//! and demo stage 3 with four valves per end, whose run holds designs that pass every check).
struct FamilyRun {
    std::string name;
    model::HLMProject project;
    std::vector<OptimizationCandidate> candidates;
};

//! The demo's first stage with its ends told apart in every input the optimizer's checks read:
//! valve counts and diameters, and a discharge lift of its own, so that the two ends' discharge
//! coefficients, drops, velocities and impacts differ.
model::CompressorParams withEveryInputApart(const model::CompressorParams& demoStage) {
    model::CompressorParams p = withEndsApart(demoStage);
    p.liftDisInch = 0.7 * p.liftInch;
    return p;
}

const std::vector<FamilyRun>& familyRuns() {
    static const std::vector<FamilyRun> runs = [] {
        std::vector<std::pair<std::string, model::HLMProject>> projects;
        std::set<model::ValveType> families;
        for (const Stage& stage : stageSet()) {
            if (!families.insert(stage.params.valveType).second) continue;
            model::HLMProject project;
            project.params = stage.params;
            project.gasMixture = stage.mixture;
            projects.emplace_back(stage.name, std::move(project));
        }
        const model::HLMProject demo = loadDemo();
        const auto demoStage = [&demo](int index) {
            model::HLMProject project = demo;
            project.params = paramsForStage(demo, index);
            project.additionalStages.clear();
            return project;
        };
        for (const int index : {0, 1, 4}) projects.emplace_back("demo stage " + std::to_string(index + 1), demoStage(index));
        model::HLMProject apart = demoStage(0);
        apart.params = withEveryInputApart(apart.params);
        projects.emplace_back("demo stage 1 with every input of its ends apart", std::move(apart));

        std::vector<FamilyRun> out;
        for (auto& [name, project] : projects) {
            const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
                OptimizerRequests::build(optimizer::OptimizerSettings{}, project, false, std::nullopt));
            EXPECT_TRUE(run.error.empty()) << name << ": " << run.error;
            out.push_back({name, std::move(project), run.candidates});
        }
        for (const OptimizerRun& run : optimizerRuns()) out.push_back({run.name, run.project, run.candidates});
        return out;
    }();
    return runs;
}

//! The verdict a shown quantity carries: none for a figure shown without one.
std::optional<Risk> verdictOf(const analysis::ShownQuantity& q) {
    if (!q.value || !q.limit) return std::nullopt;
    return q.risk;
}

//! The stage Apply writes, analysed.
struct Analysed {
    model::HLMProject project;
    analysis::AnalysisResult result;
    analysis::ShownQuantity operator()(QuantityId id, QuantityPlace place = QuantityPlace::Stage) const {
        return analysis::shownQuantity({id, place}, result, project.params, project.gasMixture);
    }
};

Analysed analysedProject(model::HLMProject project) {
    analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    return {std::move(project), std::move(r)};
}

//! The analysis's quantity that shows a check feasibility makes, at the end it is judged at; none
//! for a check that is no single quantity's verdict.
std::optional<analysis::QuantityTag> checkQuantity(FeasibilityCheck check, QuantityPlace end) {
    switch (check) {
        case FeasibilityCheck::ImpactVelocity: return analysis::QuantityTag{QuantityId::EndImpactVelocity, end};
        case FeasibilityCheck::Bounces: return analysis::QuantityTag{QuantityId::BounceCount};
        case FeasibilityCheck::ElementVelocity: return analysis::QuantityTag{QuantityId::ElementVelocity};
        case FeasibilityCheck::GasVelocity: return analysis::QuantityTag{QuantityId::GasVelocityApi618, end};
        case FeasibilityCheck::FlutterRisk: return analysis::QuantityTag{QuantityId::FlutterRisk};
        case FeasibilityCheck::FrenkelMach: return analysis::QuantityTag{QuantityId::FrenkelMach, end};
        case FeasibilityCheck::FrenkelPhi: return analysis::QuantityTag{QuantityId::FrenkelPhi, end};
        case FeasibilityCheck::LiftDurability: return analysis::QuantityTag{QuantityId::ValveLift, end};
        case FeasibilityCheck::ElementTemperature: return analysis::QuantityTag{QuantityId::ElementTemperatureMargin};
        case FeasibilityCheck::BounceRisk: return analysis::QuantityTag{QuantityId::BounceRiskIndex};
        case FeasibilityCheck::ResonanceMargin: return analysis::QuantityTag{QuantityId::ResonanceMargin};
        case FeasibilityCheck::ValvePressureDrop: return analysis::QuantityTag{QuantityId::ValvePressureDropRatio, end};
        case FeasibilityCheck::HertzPressure: return analysis::QuantityTag{QuantityId::HertzPeakPressure, end};
        case FeasibilityCheck::ImpactPv: return analysis::QuantityTag{QuantityId::ImpactPvProduct, end};
        case FeasibilityCheck::SeatLife: return analysis::QuantityTag{QuantityId::SeatFieldLife, end};
        case FeasibilityCheck::SpringFatigue: return analysis::QuantityTag{QuantityId::SpringGoodmanFactor, end};
        case FeasibilityCheck::SpringLife: return analysis::QuantityTag{QuantityId::SpringLife, end};
        case FeasibilityCheck::ElementLife: return analysis::QuantityTag{QuantityId::EstimatedLife};
        case FeasibilityCheck::Noise: return analysis::QuantityTag{QuantityId::SoundPressureLevel};
        case FeasibilityCheck::CvUncertainty: return analysis::QuantityTag{QuantityId::CvUncertainty};
        default: return std::nullopt;
    }
}

//! Whether the analysis shows `check` failing (✗) at `end`.
bool analysisFails(const Analysed& a, FeasibilityCheck check, QuantityPlace end) {
    if (const std::optional<analysis::QuantityTag> tag = checkQuantity(check, end))
        return a(tag->id, tag->place).risk == Risk::Fail;
    const analysis::AnalysisResult& r = a.result;
    switch (check) {
        case FeasibilityCheck::NoDesign: return !r.flowResult.delivers();
        case FeasibilityCheck::ValvesOpen: return !analysis::valveOpeningVerdict(r, a.project.params).pass;
        case FeasibilityCheck::ChokedFlow: return r.portVelocCoeff.choked;
        case FeasibilityCheck::ValveTiming: return !analysis::motionTimingVerdict(r.valveTiming, r.cdODE).timingPass;
        case FeasibilityCheck::LiftEfficiency: {
            const analysis::MotionTimingVerdict v = analysis::motionTimingVerdict(r.valveTiming, r.cdODE);
            return !(end == QuantityPlace::Suction ? v.liftEfficiencySucPass : v.liftEfficiencyDisPass);
        }
        case FeasibilityCheck::SlidingWear:
            return a(QuantityId::PvProduct).risk == Risk::Fail || a(QuantityId::SlidingWearLife).risk == Risk::Fail;
        case FeasibilityCheck::SeatForceBalance:
            return a(QuantityId::OpeningFactor, end).risk == Risk::Fail ||
                   a(QuantityId::HoldOpenRatio, end).risk == Risk::Fail;
        default: ADD_FAILURE() << "no analysis verdict for this check"; return false;
    }
}

//! The analysis's figure of `check` at `end`, for a failure message.
std::string shownAt(const Analysed& a, FeasibilityCheck check, QuantityPlace end) {
    const std::optional<analysis::QuantityTag> tag = checkQuantity(check, end);
    return tag ? analysis::shownText(a(tag->id, tag->place)) : std::string();
}

//! The checks of the element Apply writes to both ends, judged at both.
bool judgedAtBothEnds(FeasibilityCheck check) {
    switch (check) {
        case FeasibilityCheck::ImpactVelocity:
        case FeasibilityCheck::HertzPressure:
        case FeasibilityCheck::ImpactPv:
        case FeasibilityCheck::SeatLife:
        case FeasibilityCheck::SpringFatigue:
        case FeasibilityCheck::SpringLife:
        case FeasibilityCheck::SeatForceBalance: return true;
        default: return false;
    }
}

//! The checks the screen names as blocking the best design of an end: each figure the advisor finds
//! every candidate failing, and the design's first failed check where the advisor names it by name.
std::vector<FeasibilityCheck> namedChecks(const std::vector<optview::AdvisorEntry>& advisor,
                                          const OptimizationCandidate& best, QuantityPlace end) {
    std::vector<FeasibilityCheck> named;
    for (const optview::AdvisorEntry& entry : advisor) {
        if (entry.quantities.empty()) {
            const QString text = entry.title + QStringLiteral(" ") + entry.advice;
            if (text.contains(QString::fromUtf8(optimizer::feasibilityCheckName(best.blockingCheck))))
                named.push_back(best.blockingCheck);
            continue;
        }
        for (const FeasibilityCheck check : optimizer::feasibilityChecks())
            if (checkQuantity(check, end) == entry.quantities.front()) named.push_back(check);
    }
    return named;
}

TEST(OptimizerApplyEveryFamily, EachFamilyIsHeldByItsFeasibleOptimumOrByTheCheckThatBlocksIt) {
    test::LanguageScope english(l10n::AppLanguage::En);
    int feasibleFamilies = 0;
    int blockedFamilies = 0;
    for (const FamilyRun& run : familyRuns()) {
        SCOPED_TRACE(run.name);
        OptimizerState state;
        state.setShown(run.candidates);
        const optview::OptimizerResults page = optview::optimizerResults(state.shown(), run.project.params, 0);
        const std::optional<CandidatePick> pick = pickCandidates(state.shown());
        ASSERT_TRUE(pick.has_value()) << "the run gave no candidate";

        if (!pick->primary.isFeasible) {
            // No feasible design: the screen says so, names a check, and the best design applied fails it.
            ++blockedFamilies;
            EXPECT_EQ(page.verdict.kind, optview::VerdictKind::NoneFeasible);
            EXPECT_FALSE(page.verdict.applyEnabled);
            const OptimizationCandidate& best = pick->primary;
            const bool suction = best.valveEnd == model::ValveEnd::Suction;
            const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
            const std::vector<FeasibilityCheck> named =
                namedChecks(suction ? page.suctionDiagnosis : page.dischargeDiagnosis, best, end);
            ASSERT_FALSE(named.empty()) << "the advisor names no check that blocks the best design ("
                                        << optimizer::feasibilityCheckName(best.blockingCheck) << "): "
                                        << (suction ? page.suctionDiagnosis : page.dischargeDiagnosis).front().title.toStdString()
                                        << " / "
                                        << (suction ? page.suctionDiagnosis : page.dischargeDiagnosis).front().advice.toStdString();
            // The best design alone, with the other end's lift as its run evaluated it.
            model::HLMProject applied = run.project;
            applied.params = applyCandidatePick(run.project.params, run.project.params,
                                                CandidatePick{.suction = suction ? pick->primary : std::optional<OptimizationCandidate>{},
                                                              .discharge = suction ? std::optional<OptimizationCandidate>{} : pick->primary,
                                                              .primary = pick->primary});
            const Analysed a = analysedProject(applied);
            const QuantityPlace other = suction ? QuantityPlace::Discharge : QuantityPlace::Suction;
            for (const FeasibilityCheck check : named) {
                SCOPED_TRACE(optimizer::feasibilityCheckName(check));
                // The element's checks may block at the other end, which Apply writes the element to.
                EXPECT_TRUE(analysisFails(a, check, end) || (judgedAtBothEnds(check) && analysisFails(a, check, other)))
                    << "named as blocking, but the analysis passes it: " << shownAt(a, check, end);
            }
            continue;
        }

        ++feasibleFamilies;
        const ApplyOutcome outcome = state.apply(run.project, 0);
        ASSERT_TRUE(outcome.project.has_value());
        const Analysed a = analysedProject(*outcome.project);
        int heldEnds = 0;
        for (const std::optional<OptimizationCandidate>& best : {page.bestSuc, page.bestDis}) {
            // Only a feasible optimum is written at its end.
            if (!best || !best->isFeasible) continue;
            ++heldEnds;
            const bool suction = best->valveEnd == model::ValveEnd::Suction;
            SCOPED_TRACE(suction ? "suction optimum" : "discharge optimum");
            const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;

            // Every verdict the optimizer shows of a figure the analysis gives is the analysis's.
            for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
                const auto id = static_cast<QuantityId>(i);
                if (!analysis::candidateCarries(id)) continue;
                const analysis::ShownQuantity shown = analysis::candidateQuantity(id, *best, a.project.params);
                if (!verdictOf(shown) || id == QuantityId::NormalisedLoss || id == QuantityId::NormalisedDynamics ||
                    id == QuantityId::ScoreRobustnessSpread)
                    continue;  // the optimizer's own ranking figures: no analysis gives them
                SCOPED_TRACE(std::string(analysis::quantityInfo(id).key));
                EXPECT_EQ(verdictOf(shown), verdictOf(a(id, shown.tag.place)));
            }
            // No ✗ on a check feasibility names; where Apply writes the element to both ends, at both.
            for (const FeasibilityCheck check : optimizer::feasibilityChecks()) {
                if (check == FeasibilityCheck::OpenFraction || check == FeasibilityCheck::ElementChecks) continue;
                SCOPED_TRACE(optimizer::feasibilityCheckName(check));
                EXPECT_FALSE(analysisFails(a, check, end)) << shownAt(a, check, end);
                if (judgedAtBothEnds(check)) {
                    const QuantityPlace other = suction ? QuantityPlace::Discharge : QuantityPlace::Suction;
                    EXPECT_FALSE(analysisFails(a, check, other)) << "at the other end: " << shownAt(a, check, other);
                }
            }
        }
        EXPECT_GE(heldEnds, 1);
    }
    // Every family was held one way or the other; neither way is empty.
    EXPECT_EQ(feasibleFamilies + blockedFamilies, static_cast<int>(familyRuns().size()));
    EXPECT_GE(familyRuns().size(), 11u);
    EXPECT_GE(feasibleFamilies, 1);
    EXPECT_GE(blockedFamilies, 1);
}

TEST(OptimizerApplyEveryFamily, ApplyWritesBackEveryFieldTheOptimizerDoesNotSweep) {
    for (const FamilyRun& run : familyRuns()) {
        SCOPED_TRACE(run.name);
        const std::optional<CandidatePick> pick = pickCandidates(run.candidates);
        ASSERT_TRUE(pick.has_value());
        const OptimizationCandidate& design = pick->primary;
        const model::CompressorParams& stored = run.project.params;
        const model::CompressorParams applied = applyCandidatePick(stored, stored, *pick);

        // The design variables and what Apply derives from them; a lift only where the pick has that end.
        std::set<std::string> swept{"springK", "ringMass", "springPreload", "ringMaterial"};
        if (pick->suction) swept.insert("liftInch");
        if (pick->discharge) swept.insert("liftDisInch");
        if (design.valveType != stored.valveType || design.valveSubtype != stored.valveSubtype)
            swept.insert({"valveType", "valveSubtype"});
        if (model::family(design.valveType) == model::ValveFamily::Cantilever) swept.insert({"reedThicknessM", "reedLengthM"});
        // A seat angle the design keeps stays as stored, automatic (0) included.
        if (model::candidateSlot(design) == model::CandidateSlot::SeatHalfAngle &&
            design.bChMm != analysis::seatAngleDeg(stored))
            swept.insert("poppetSeatAngleDeg");
        if (model::candidateSlot(design) == model::CandidateSlot::ChannelWidth) swept.insert({"seatChannelWidthM", "nRings"});

        for (const std::string& field : test::namesOfDifferingFields(stored, applied))
            EXPECT_TRUE(swept.contains(field)) << field << " changed, but the optimizer does not sweep it";
        // A field that is swept is written as the design holds it.
        EXPECT_EQ(applied.springPreload, design.preloadN);
        EXPECT_EQ(applied.ringMaterial, design.recommendedMaterial);
    }
}

// Fields stored as 0 read as automatic: the analysis works their value itself. Apply keeps them
// 0, so that the stored stage stays automatic, unless the design sweeps the field to another value.
TEST(OptimizerApplyEveryFamily, ApplyKeepsAutomaticFieldsAutomatic) {
    std::set<std::pair<model::ValveType, model::ValveSubtype>> pairs;
    int runs = 0;
    for (const Stage& stage : stageSet()) {
        const model::ValveFamily family = model::family(stage.params.valveType);
        // Each poppet pair (the seat angle is theirs) and the first stage of the set.
        if (family != model::ValveFamily::Poppet && runs > 0) continue;
        if (!pairs.insert({stage.params.valveType, stage.params.valveSubtype}).second) continue;
        ++runs;
        SCOPED_TRACE(stage.name);
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = stage.mixture;
        model::CompressorParams& stored = project.params;
        stored.connectingRodLengthMm = 0.0;
        stored.poppetSeatAngleDeg = 0.0;
        stored.poppetCrownRadiusMm = 0.0;
        stored.gasViscosityMuPas = 0.0;
        stored.seatOuterDiameter = 0.0;
        const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
            OptimizerRequests::build(optimizer::OptimizerSettings{}, project, false, std::nullopt));
        const std::optional<CandidatePick> pick = pickCandidates(run.candidates);
        ASSERT_TRUE(pick.has_value()) << run.error;
        const model::CompressorParams applied = applyCandidatePick(stored, stored, *pick);

        EXPECT_EQ(applied.connectingRodLengthMm, 0.0);
        EXPECT_EQ(applied.poppetCrownRadiusMm, 0.0);
        EXPECT_EQ(applied.gasViscosityMuPas, 0.0);
        EXPECT_EQ(applied.seatOuterDiameter, 0.0);
        // A seat angle is written only where the design's angle is not the one automatic gives.
        if (applied.poppetSeatAngleDeg != 0.0) {
            EXPECT_NE(analysis::seatAngleDeg(applied), analysis::seatAngleDeg(stored))
                << "the automatic seat angle was written as a number";
        }
    }
    EXPECT_GE(runs, 2);
}

// The four-valve demo stage's two ends differ in their gas (7.22 against 17.9 bar) and their drops
// and impacts by far more than rounding, so a figure worked with the other end's input shows here as a
// figure apart from the analysis's. (The plate fixture's ends differ in every input, but none of its
// designs passes every check.)
TEST(OptimizerApplyEveryFamily, EachEndsFiguresAreTheAnalysissFiguresOfThatEndAfterApply) {
    const auto plate = std::ranges::find(familyRuns(), std::string(kFourValveStage), &FamilyRun::name);
    ASSERT_NE(plate, familyRuns().end());
    const model::CompressorParams& stage = plate->project.params;
    ASSERT_NE(stage.liftInch, stage.liftDisInch);

    OptimizerState state;
    state.setShown(plate->candidates);
    const optview::OptimizerResults page = optview::optimizerResults(state.shown(), stage, 0);
    ASSERT_TRUE(page.bestSuc && page.bestSuc->isFeasible);
    ASSERT_TRUE(page.bestDis && page.bestDis->isFeasible);
    const ApplyOutcome outcome = state.apply(plate->project, 0);
    ASSERT_TRUE(outcome.project.has_value());
    const Analysed a = analysedProject(*outcome.project);
    // Equal lifts and valves pass one volume at one velocity; the drop over each end's line pressure differs.
    for (const QuantityId id : {QuantityId::ValvePressureDropRatio, QuantityId::EndImpactVelocity}) {
        const std::optional<double> suc = a(id, QuantityPlace::Suction).value;
        const std::optional<double> dis = a(id, QuantityPlace::Discharge).value;
        ASSERT_TRUE(suc && dis);
        ASSERT_GT(std::abs(*suc - *dis), 0.01 * std::abs(*suc)) << "the two ends' figures must tell them apart";
    }
    for (const OptimizationCandidate& best : {*page.bestSuc, *page.bestDis}) {
        const bool suction = best.valveEnd == model::ValveEnd::Suction;
        SCOPED_TRACE(suction ? "suction optimum" : "discharge optimum");
        const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
        for (const QuantityId id :
             {QuantityId::GasVelocityApi618, QuantityId::ValvePressureDropRatio, QuantityId::EndImpactVelocity}) {
            SCOPED_TRACE(std::string(analysis::quantityInfo(id).key));
            const analysis::ShownQuantity shown = analysis::candidateQuantity(id, best, a.project.params);
            const analysis::ShownQuantity analysed = a(id, end);
            ASSERT_EQ(shown.tag.place, end);
            ASSERT_TRUE(shown.value && analysed.value);
            // The same runs of the same stage: equal to rounding.
            EXPECT_NEAR(*shown.value, *analysed.value, 1e-9 * std::abs(*analysed.value));
        }
    }
}

}  // namespace
}  // namespace hlm::app
