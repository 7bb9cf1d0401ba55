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
#include <span>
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
#include "app/editors/ValvePickerModel.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/EndAdvisor.h"
#include "core/optimizer/ValveTypeSweep.h"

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
        // A lag at any valve position names the valve timing, which judges all four.
        const QuantityId first = entry.quantities.front().id;
        if (first == QuantityId::ValveOpenLag || first == QuantityId::ValveCloseLag)
            named.push_back(FeasibilityCheck::ValveTiming);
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
                EXPECT_TRUE(analysisFails(a, check, end) || (optimizer::judgedAtBothEnds(check) && analysisFails(a, check, other)))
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
                if (optimizer::judgedAtBothEnds(check)) {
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

// ---- The optimizer's verdicts at each end against the analysis's ----

//! A small sweep at one end of a stage whose two ends differ in lift, spring load and drop: the
//! designs at `liftsMm` and each of `springsNm` and `preloadsN`, or the sweep's middle ones.
struct EndSweep {
    const char* name;
    model::HLMProject project;
    bool suction;
    std::vector<double> liftsMm;
    std::vector<double> springsNm;  //!< empty: the sweep's middle spring rate
    std::vector<double> preloadsN;  //!< empty: the sweep's middle preload
    double massG = 0.0;             //!< 0: the sweep's middle mass
};

//! Demo stage 3 with four valves per position (health 117 at 1.05 mm) on one thin-wired spring per
//! element, both ends' lifts 0.95 mm: at 1 N/mm its Goodman factor is 1.03 at 0.95 mm and 0.97 at
//! 1.06 mm, across the 1.0 below which the analysis fails it, so a design's own lift decides its
//! spring; the valve ΔP of the suction designs sits at its 3 %.
//! The demo's third stage alone, on a coarse valve-motion grid.
model::HLMProject demoStageThree() {
    model::HLMProject project = loadDemo();
    project.params = paramsForStage(project, 2);
    project.additionalStages.clear();
    project.params.odeStepsPerRev = 120;
    return project;
}

model::HLMProject springAtItsLimit() {
    model::HLMProject project = demoStageThree();
    model::CompressorParams& p = project.params;
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 4;
    p.liftInch = p.liftDisInch = 0.95 / util::kMmPerInch;
    p.numberOfSprings = 1.0;
    p.springWireDiameterMm = 0.32;
    return project;
}

//! Demo stage 3 as a mushroom disc with a suction lift of 3 mm: its suction valve's own API 618 drop
//! (3.41 bar) lies above π/2 times the loss model's mean drop (1.89 bar) and chokes the flow (7.22 bar
//! let down to 0.528 of itself, below the critical 0.541), which the loss model's drop alone would
//! not; from about 5 mm the suction valve no longer chokes.
model::HLMProject chokingOnItsOwnDrop() {
    model::HLMProject project = demoStageThree();
    editors::chooseValveType(project.params, model::ValveType::MushroomDisc);
    project.params.liftInch = 3.0 / util::kMmPerInch;
    return project;
}

//! The checks whose verdict the optimizer holds a copy of: all but its own limits.
bool isCopyOfAnAnalysisVerdict(FeasibilityCheck check) {
    switch (check) {
        case FeasibilityCheck::BounceRisk:
        case FeasibilityCheck::OpenFraction:
        case FeasibilityCheck::ElementChecks: return false;
        default: return true;
    }
}

std::size_t publishedIndex(FeasibilityCheck check) {
    const std::span<const FeasibilityCheck> list = optimizer::feasibilityChecks();
    return check == FeasibilityCheck::None ? list.size()
                                           : static_cast<std::size_t>(std::ranges::find(list, check) - list.begin());
}

TEST(OptimizerVerdictsAtEachEnd, EachVerdictTheOptimizerHoldsIsTheAnalysissAfterApplyAtThatEnd) {
    const std::vector<EndSweep> sweeps{
        {"spring at its limit, suction designs", springAtItsLimit(), true, {0.95, 1.0, 1.06}, {800.0, 1000.0, 1200.0},
         {1.0}, 5.0},
        {"spring at its limit, discharge designs", springAtItsLimit(), false, {0.95, 1.0, 1.06},
         {800.0, 1000.0, 1200.0}, {1.0}, 5.0},
        {"choking on its own drop, suction designs", chokingOnItsOwnDrop(), true, {3.0, 4.0, 5.0}, {}, {}},
        {"choking on its own drop, discharge designs", chokingOnItsOwnDrop(), false, {1.8, 3.0, 5.0}, {}, {}},
    };
    int springCrossings = 0;  // designs judged on the spring whose Goodman verdict differs between the ends
    int api618Chokes = 0;     // designs judged on the choke whose API 618 drop lies above π/2 × the mean drop
    for (const EndSweep& e : sweeps) {
        SCOPED_TRACE(e.name);
        optimizer::OptimizerRequest request;
        request.project = e.project;
        const model::CompressorParams& stage = e.project.params;
        const optimizer::SweepRequest sweep =
            optimizer::sweepRequestFor(request, {stage.valveType, stage.valveSubtype}, e.suction);
        const optimizer::SweepAxes axes = optimizer::sweepAxes(sweep);
        const optimizer::SharedEvaluationInputs inputs = optimizer::sweepSharedInputs(sweep, axes);
        const auto middle = [](const optimizer::AxisBounds& b) { return (b.lo + b.hi) / 2.0; };
        const std::vector<double> springs = e.springsNm.empty() ? std::vector{middle(axes.spring)} : e.springsNm;
        const std::vector<double> preloads = e.preloadsN.empty() ? std::vector{middle(axes.preload)} : e.preloadsN;
        const QuantityPlace end = e.suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
        const QuantityPlace other = e.suction ? QuantityPlace::Discharge : QuantityPlace::Suction;
        for (const double liftMm : e.liftsMm)
            for (const double spring : springs)
                for (const double preload : preloads) {
                    const optimizer::DesignPoint point{.liftM = liftMm / 1000.0,
                                                       .spring = spring,
                                                       .mass = e.massG > 0.0 ? e.massG : middle(axes.mass),
                                                       .preloadN = preload,
                                                       .fifth = axes.hasSeatAngleAxis ? axes.fifthGrid.lo : 0.0};
                    const OptimizationCandidate c = optimizer::evaluateDesignPoint(point, inputs);
                    SCOPED_TRACE(::testing::Message()
                                 << liftMm << " mm, " << spring << " N/m, " << preload << " N: blocked by "
                                 << optimizer::feasibilityCheckName(c.blockingCheck));
                    model::HLMProject applied = e.project;
                    applied.params = applyCandidatePick(
                        stage, stage,
                        CandidatePick{.suction = e.suction ? std::optional(c) : std::nullopt,
                                      .discharge = e.suction ? std::nullopt : std::optional(c), .primary = c});
                    const Analysed a = analysedProject(applied);
                    const analysis::AnalysisResult& r = a.result;
                    const std::size_t blocking = publishedIndex(c.blockingCheck);
                    for (const FeasibilityCheck check : optimizer::feasibilityChecks()) {
                        const std::size_t at = publishedIndex(check);
                        // Not judged (an earlier check blocked the design), or a limit of the optimizer's own.
                        if (at > blocking || !isCopyOfAnAnalysisVerdict(check)) continue;
                        SCOPED_TRACE(optimizer::feasibilityCheckName(check));
                        const bool failsHere = analysisFails(a, check, end);
                        const bool failsThere = optimizer::judgedAtBothEnds(check) && analysisFails(a, check, other);
                        EXPECT_EQ(failsHere || failsThere, at == blocking)
                            << (at == blocking ? "named as blocking, but the analysis passes it: "
                                               : "passed by the optimizer, but the analysis fails it: ")
                            << shownAt(a, check, end) << " / at the other end " << shownAt(a, check, other);
                    }
                    // What the fixtures are for: a spring judged whose verdict one end's lift decides, and a choke
                    // judged that the API 618 drop decides.
                    if (publishedIndex(FeasibilityCheck::SpringFatigue) <= blocking &&
                        analysisFails(a, FeasibilityCheck::SpringFatigue, end) !=
                            analysisFails(a, FeasibilityCheck::SpringFatigue, other))
                        ++springCrossings;
                    const auto governs = [](double api618Bar, double lossModelBar) {
                        return api618Bar > analysis::PortVelocCoeffAnalysis::kPeakToMeanValveDrop * lossModelBar;
                    };
                    if (publishedIndex(FeasibilityCheck::ChokedFlow) <= blocking &&
                        (governs(r.valvePressureDrop.dpValveSucBar, r.flowResult.dPSucHE) ||
                         governs(r.valvePressureDrop.dpValveDisBar, r.flowResult.dPDisHE)))
                        ++api618Chokes;
                }
    }
    EXPECT_GE(springCrossings, 2) << "no design judged whose spring passes at one end's lift and fails at the other's";
    EXPECT_GE(api618Chokes, 2) << "no design judged whose choke the API 618 drop decides";
}

}  // namespace
}  // namespace hlm::app
