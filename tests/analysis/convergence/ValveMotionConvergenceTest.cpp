// The valve motion at the default 720 steps per revolution agrees with the
// step-refined solution (16 × the steps): for one stage of every valve family
// and every stage of each shipped demo project, through the whole analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/model/ProjectFile.h"
#include "core/util/Format.h"
#include "support/Fixtures.h"

namespace hlm {
namespace {

using analysis::AnalysisEngine;
using analysis::AnalysisResult;
using physics::ODEResult;

constexpr std::int64_t kDefaultSteps = 720;
constexpr std::int64_t kRefinedSteps = 16 * kDefaultSteps;

// Agreement asked of the default steps against the refined solution.
constexpr double kLiftAndOpenTolerance = 0.01;  // relative
constexpr double kVelocityTolerance = 0.02;     // relative
constexpr double kHealthTolerancePoints = 0.5;
// Below these a quantity is 0 for the comparison (a valve that barely moves).
constexpr double kLiftFloorMm = 1e-3;
constexpr double kVelocityFloorMs = 1e-3;
constexpr double kOpenFloor = 1e-3;

struct Case {
    std::string name;
    model::HLMProject project;
};

AnalysisResult analyzeAt(model::HLMProject project, std::int64_t steps) {
    project.params.odeStepsPerRev = steps;
    return AnalysisEngine::runPipeline(project, [](std::string_view) {});
}

void expectClose(const char* what, double coarse, double fine, double relative, double floor) {
    const double scale = std::max(std::abs(fine), floor);
    EXPECT_LE(std::abs(coarse - fine), relative * scale) << what << ": " << coarse << " at 720 steps, " << fine
                                                         << " refined";
}

void expectConverged(const char* end, const ODEResult& coarse, const ODEResult& fine) {
    SCOPED_TRACE(end);
    EXPECT_TRUE(coarse.notComputedReason.empty()) << coarse.notComputedReason;
    expectClose("peak lift [mm]", coarse.peakLiftMm, fine.peakLiftMm, kLiftAndOpenTolerance, kLiftFloorMm);
    expectClose("open fraction", coarse.openFraction, fine.openFraction, kLiftAndOpenTolerance, kOpenFloor);
    expectClose("peak velocity [m/s]", coarse.maxVelocity, fine.maxVelocity, kVelocityTolerance, kVelocityFloorMs);
    expectClose("impact velocity [m/s]", coarse.maxImpactVelocity, fine.maxImpactVelocity, kVelocityTolerance,
                kVelocityFloorMs);
    EXPECT_EQ(coarse.bounceCount, fine.bounceCount);
}

std::vector<Case> familyCases() {
    std::vector<Case> cases;
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = test::naturalGasMixture();
        cases.push_back({.name = stage.name, .project = std::move(project)});
    }
    return cases;
}

// Every stage of every project file shipped with the program, analysed on its own.
std::vector<Case> demoCases() {
    std::vector<Case> cases;
    const std::filesystem::path folder = std::filesystem::path(HLM_SOURCE_DIR) / "app" / "resources";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".hmp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const model::DecodeResult decoded = model::ProjectFile::decode(bytes);
        if (!decoded.ok() || !decoded.project) {
            ADD_FAILURE() << entry.path() << ": " << decoded.error;
            continue;
        }
        const model::HLMProject& demo = *decoded.project;
        std::vector<model::CompressorParams> stages{demo.params};
        stages.insert(stages.end(), demo.additionalStages.begin(), demo.additionalStages.end());
        for (std::size_t i = 0; i < stages.size(); ++i) {
            model::HLMProject project = demo;
            project.params = stages[i];
            project.additionalStages.clear();
            cases.push_back(
                {.name = entry.path().filename().string() + " stage " + std::to_string(i + 1), .project = project});
        }
    }
    return cases;
}

void expectPipelineConverged(const Case& c) {
    SCOPED_TRACE(c.name);
    const AnalysisResult coarse = analyzeAt(c.project, kDefaultSteps);
    const AnalysisResult fine = analyzeAt(c.project, kRefinedSteps);
    expectConverged("head-end suction", coarse.odeResult, fine.odeResult);
    expectConverged("head-end discharge", coarse.dischargeOdeResult, fine.dischargeOdeResult);
    ASSERT_EQ(coarse.ceOdeResult.has_value(), fine.ceOdeResult.has_value());
    if (coarse.ceOdeResult) expectConverged("crank-end suction", *coarse.ceOdeResult, *fine.ceOdeResult);
    if (coarse.ceDisOdeResult) expectConverged("crank-end discharge", *coarse.ceDisOdeResult, *fine.ceDisOdeResult);
    EXPECT_NEAR(coarse.healthScore.total(), fine.healthScore.total(), kHealthTolerancePoints);
}

// Health and bounce counts of every valve end at 720 steps against the refined run.
void expectScoreAndBouncesConverged(const Case& c) {
    SCOPED_TRACE(c.name);
    const AnalysisResult coarse = analyzeAt(c.project, kDefaultSteps);
    const AnalysisResult fine = analyzeAt(c.project, kRefinedSteps);
    EXPECT_NEAR(coarse.healthScore.total(), fine.healthScore.total(), kHealthTolerancePoints);
    EXPECT_EQ(coarse.odeResult.bounceCount, fine.odeResult.bounceCount) << "head-end suction";
    EXPECT_EQ(coarse.dischargeOdeResult.bounceCount, fine.dischargeOdeResult.bounceCount) << "head-end discharge";
    EXPECT_EQ(coarse.odeResult.flutterRisk, fine.odeResult.flutterRisk) << "head-end suction";
    EXPECT_EQ(coarse.dischargeOdeResult.flutterRisk, fine.dischargeOdeResult.flutterRisk) << "head-end discharge";
    ASSERT_EQ(coarse.ceOdeResult.has_value(), fine.ceOdeResult.has_value());
    if (!coarse.ceOdeResult) return;
    EXPECT_EQ(coarse.ceOdeResult->bounceCount, fine.ceOdeResult->bounceCount) << "crank-end suction";
    EXPECT_EQ(coarse.ceDisOdeResult->bounceCount, fine.ceDisOdeResult->bounceCount) << "crank-end discharge";
}

// Each family's stage varied to the corners of a coarse grid: speed × 0.25 and
// 1.5, element mass × 0.25 and 4, spring rate × 0.3 and 3, pressure ratio 1.1
// and 4, in the half of the corners where the factors' signs multiply to +1
// (every pair of factors still meets in all four combinations).
std::vector<Case> variedFamilyCases() {
    std::vector<Case> cases;
    for (const Case& base : familyCases()) {
        const model::CompressorParams as = base.project.params;
        const model::CompressorParams completed = AnalysisEngine::completeInputs(as, as.effectivePolytropicN());
        for (int corner = 0; corner < 16; ++corner) {
            const bool fast = corner & 1, heavy = corner & 2, stiff = corner & 4, highRatio = corner & 8;
            if ((fast + heavy + stiff + highRatio) % 2 != 0) continue;
            Case c = base;
            model::CompressorParams& p = c.project.params;
            p.rpm = as.rpm * (fast ? 1.5 : 0.25);
            p.ringMass = completed.ringMass * (heavy ? 4.0 : 0.25);
            p.springK = completed.springK * (stiff ? 3.0 : 0.3);
            p.pDisGauge = as.pSucGauge * (highRatio ? 4.0 : 1.1);
            c.name += util::sprintf(" rpm×%g mass×%g spring×%g ratio %g", fast ? 1.5 : 0.25, heavy ? 4.0 : 0.25,
                                    stiff ? 3.0 : 0.3, highRatio ? 4.0 : 1.1);
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

TEST(ValveMotionConvergence, EveryValveFamilyAgreesWithSixteenTimesTheSteps) {
    for (const Case& c : familyCases()) expectPipelineConverged(c);
}

TEST(ValveMotionConvergence, VariedFamilyStagesScoreAndBounceAsWithSixteenTimesTheSteps) {
    // Light elements resting on the seat once hopped on every step at 720 steps
    // (phantom bounces), and flutter was counted on the sub-steps.
    for (const Case& c : variedFamilyCases()) expectScoreAndBouncesConverged(c);
}

TEST(ValveMotionConvergence, StiffPoppetAtLowSpeedFluttersAsWithSixteenTimesTheSteps) {
    // Flutter risk 1.0 at 720 steps and 0.4 from 1,440 up when reversals were
    // counted on the sub-steps.
    for (const Case& base : familyCases()) {
        if (base.project.params.valveType != model::ValveType::Poppet) continue;
        Case c = base;
        c.project.params.rpm = 562.0;
        c.project.params.springK =
            3.0 * AnalysisEngine::completeInputs(c.project.params, c.project.params.effectivePolytropicN()).springK;
        expectScoreAndBouncesConverged(c);
    }
}

TEST(ValveMotionConvergence, FeatherHopsAfterALandingFlutterAsWithSixteenTimesTheSteps) {
    // A light feather at a quarter of its speed lands and hops on the seat; a
    // count of velocity reversals on a one-degree grid saw a landing on the
    // discharge strip just before a grid point at 720 steps and just after it
    // at 11,520 (five reversals against four): flutter risk 0.15 against 0.10,
    // health 1.09 points apart.
    for (const Case& base : familyCases()) {
        if (base.project.params.valveType != model::ValveType::Feather) continue;
        for (const double massFactor : {0.25, 0.5, 1.0}) {
            Case c = base;
            model::CompressorParams& p = c.project.params;
            const model::CompressorParams completed = AnalysisEngine::completeInputs(p, p.effectivePolytropicN());
            p.rpm *= 0.25;
            p.ringMass = completed.ringMass * massFactor;
            c.name += util::sprintf(" rpm×0.25 mass×%g", massFactor);
            expectScoreAndBouncesConverged(c);
        }
    }
}

TEST(ValveMotionConvergence, SeatedLightChannelStripsRestAtQuarterSpeedAsWithSixteenTimesTheSteps) {
    // A 1 g strip held by its 12 N preload (−12,000 m/s²) fell through the seat
    // over a whole sub-step from rest, "landed" at about −1.7 m/s and rebounded
    // at 720 steps: 400–650 samples a run on the seat with a velocity, none at
    // 11,520. Landings of real flights still count.
    for (const Case& base : familyCases()) {
        if (base.project.params.valveType != model::ValveType::Channel) continue;
        const model::CompressorParams as = base.project.params;
        const model::CompressorParams completed = AnalysisEngine::completeInputs(as, as.effectivePolytropicN());
        Case c = base;
        c.project.params.rpm = as.rpm * 0.25;
        c.project.params.ringMass = completed.ringMass * 0.25;
        c.project.params.springK = completed.springK * 0.3;
        c.project.params.pDisGauge = as.pSucGauge * 1.1;
        const AnalysisResult coarse = analyzeAt(c.project, kDefaultSteps);
        const AnalysisResult fine = analyzeAt(c.project, kRefinedSteps);
        const auto seatImpacts = [](const ODEResult& r) {
            return std::count_if(r.impactTrace.begin(), r.impactTrace.end(), [](double v) { return v < 0.0; });
        };
        // A sample on the seat moves only as a counted bounce's rebound, which marks it.
        const auto movingOnTheSeat = [](const ODEResult& r) {
            int moving = 0;
            for (std::size_t k = 0; k < r.lift.size(); ++k)
                if (r.lift[k] == 0.0 && r.velocity[k] != 0.0 && r.impactTrace[k] == 0.0) ++moving;
            return moving;
        };
        ASSERT_TRUE(coarse.ceOdeResult && fine.ceOdeResult);
        const std::pair<const ODEResult&, const ODEResult&> ends[] = {
            {coarse.odeResult, fine.odeResult},
            {coarse.dischargeOdeResult, fine.dischargeOdeResult},
            {*coarse.ceOdeResult, *fine.ceOdeResult},
            {*coarse.ceDisOdeResult, *fine.ceDisOdeResult}};
        for (const auto& [coarseRun, fineRun] : ends) {
            EXPECT_EQ(movingOnTheSeat(coarseRun), 0);
            EXPECT_EQ(movingOnTheSeat(fineRun), 0);
            // Landings of real flights still count: the hard landing at the same speed at both step sizes.
            // The low hops after it land too; how many rise above the open threshold depends on the step.
            EXPECT_GE(seatImpacts(coarseRun), 1);
            EXPECT_GE(seatImpacts(fineRun), 1);
            EXPECT_NEAR(coarseRun.maxSeatImpactVelocity, fineRun.maxSeatImpactVelocity,
                        0.01 * fineRun.maxSeatImpactVelocity);
            EXPECT_EQ(coarseRun.bounceCount, fineRun.bounceCount);
        }
    }
}

TEST(ValveMotionConvergence, EveryDemoStageAgreesWithSixteenTimesTheSteps) {
    const std::vector<Case> cases = demoCases();
    ASSERT_FALSE(cases.empty()) << "no demo project shipped";
    for (const Case& c : cases) expectPipelineConverged(c);
}

}  // namespace
}  // namespace hlm
