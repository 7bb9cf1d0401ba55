/*
 * Runs trains of compressor stages through MultiStageChain and checks what passes from one stage
 * to the next. A stage's corrected discharge temperature is cooled by the intercooler and its
 * discharge pressure lowered by the interstage drop, and a following stage starts from the result.
 * Linked stages form pairs that share a rod load and may change the running order, while a refused
 * stage stops the numbers of those after it. Stage numbers count from 1, but linkedStageIndex
 * counts from 0. The last part leaves the chain out and tests the train's mass balance on results
 * filled in by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analysis/multistage/MultiStageFixtures.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/ShownQuantities.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"

namespace hlm::analysis {
namespace {

using hlm::test::kQuiet;
// Taken off a discharge pressure at handover: stage 1's 6 bar reaches stage 2 as 5.95 bar.
// sourceOf subtracts the same amount to trace a pressure back, so runs whose sources it reads must
// use this constant.
constexpr double kDropBar = 0.05;

// Ring stages with distinct discharge pressures, so that every handed-over
// suction pressure names the stage it came from: 2 → 6 → 18 → 54 → 150 bar.
std::vector<model::CompressorParams> ladder(std::size_t n) {
    // Five pressures serve at most four stages, because stage i also reads entry i + 1 as its
    // discharge; n = 4 already uses the 150 bar.
    const double pressures[] = {2.0, 6.0, 18.0, 54.0, 150.0};
    std::vector<model::CompressorParams> stages;
    for (std::size_t i = 0; i < n; ++i) {
        model::CompressorParams p = test::ringStage();
        p.pipeLengthM = 0.0;
        // A spring the ladder's drops lift: a stage whose valves stay shut hands nothing on.
        p.springPreload = 2.0;
        p.springK = 400.0;
        p.pSucGauge = pressures[i];
        p.pDisGauge = pressures[i + 1];
        p.tSucC = 20.0;
        stages.push_back(p);
    }
    return stages;
}

// Unwraps a run that is expected to succeed. A fatal assertion cannot be used in a function that
// returns a value, so on an error the helper records the failure and hands back an empty result;
// callers check the number of stages before they index into it.
MultiStageResult runOk(const std::vector<model::CompressorParams>& stages, double eta = 0.8) {
    MultiStageOutcome out = MultiStageChain::run(stages, test::naturalGasMixture(), eta, kDropBar, kQuiet);
    EXPECT_TRUE(std::holds_alternative<MultiStageResult>(out));
    if (auto* r = std::get_if<MultiStageResult>(&out)) return std::move(*r);
    return {};
}

// Number of the stage whose discharge a suction pressure came from; 0 for stage 1's own suction.
std::int64_t sourceOf(double pBar, const std::vector<model::CompressorParams>& stages) {
    // Stage 1's own suction is tried first, then the discharges less the drop: 17.95 bar is 18 −
    // 0.05 and gives stage 2. The answer is unique because the ladder's pressures all differ. The
    // fallback −99 equals no expected entry, so an unknown pressure fails the comparison instead
    // of passing for a stage.
    if (std::abs(pBar - stages.front().pSucGauge) < 1e-9) return 0;
    for (std::size_t k = 0; k < stages.size(); ++k) {
        if (std::abs(pBar - (stages[k].pDisGauge - kDropBar)) < 1e-9) return static_cast<std::int64_t>(k) + 1;
    }
    return -99;
}

TEST(MultiStageChain, EmptyStageListIsAnError) {
    const MultiStageOutcome out = MultiStageChain::run({}, test::naturalGasMixture(), 0.85, kDropBar, kQuiet);
    const MultiStageError* error = std::get_if<MultiStageError>(&out);
    // An empty list gives the error alternative of the outcome and not a result with zero stages,
    // so callers have to ask which alternative they hold.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain, "VDA");
    EXPECT_EQ(error->code, 1);
    EXPECT_EQ(error->description, "No stages defined");
}

TEST(MultiStageChain, SingleStageHasNoHandover) {
    const std::vector<model::CompressorParams> stages = ladder(1);
    const MultiStageResult r = runOk(stages);
    ASSERT_EQ(r.stages.size(), 1u);
    EXPECT_EQ(r.stages[0].stageNumber, 1);
    // −1 stands for no partner, and the joint rod load is then absent and not zero.
    EXPECT_EQ(r.stages[0].pairedStageNumber, -1);
    EXPECT_FALSE(r.stages[0].jointRodLoad);
    EXPECT_TRUE(r.interstageConditions.empty());
    EXPECT_DOUBLE_EQ(r.overallCompressionRatio, 3.0);  // 6 / 2 bar
    EXPECT_EQ(r.totalCapacity, r.stages[0].flowResult.totalCapacity());
}

TEST(MultiStageChain, LaterStagesTakeTheCooledDischargeOfTheStageBefore) {
    struct Case {
        const char* name;
        double eta;
        // The kept share is 1 − η, with η limited to one. A discharge at 120 °C with η = 0.8 would
        // reach the next stage at 20 + 0.2 × 100 = 40 °C.
        double coolingShare;  // share of the temperature rise over 20 °C that is kept
    };
    const Case cases[] = {
        {"intercooler 0.8 keeps a fifth", 0.8, 0.2},
        {"intercooler 1 gives stage 1's suction temperature", 1.0, 0.0},
        {"no intercooler", 0.0, 1.0},
        {"efficiency above one is limited to one", 1.7, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<model::CompressorParams> stages = ladder(3);
        stages[1].pSucGauge = 99.0;  // own suction values of later stages are ignored
        stages[1].tSucC = 77.0;
        stages[2].boreDiameter = 0.4;  // the biggest cylinder still does not count for capacity
        const MultiStageResult r = runOk(stages, c.eta);
        ASSERT_EQ(r.stages.size(), 3u);
        ASSERT_EQ(r.interstageConditions.size(), 2u);
        // The result says which setting it ran with, so a screen can show it.
        EXPECT_NEAR(r.intercoolerEfficiency, 1.0 - c.coolingShare, 1e-12);
        for (std::size_t i = 1; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const StageResult& before = r.stages[i - 1];
            // tDisCorrected is in kelvin and tSucC in °C, hence the 273.15. The rise is counted
            // from stage 1's 20 °C, not from the stage's own suction, so stage 2's stored 77 °C
            // must not show up here.
            const double expectedC = 20.0 + c.coolingShare * (before.tDisCorrected - 273.15 - 20.0);
            EXPECT_NEAR(r.stages[i].params.tSucC, expectedC, 1e-9);
            // The pressure comes from the record of the stage before, so the 99 bar stored in
            // stage 2 has no effect.
            EXPECT_NEAR(r.stages[i].params.pSucGauge, stages[i - 1].pDisGauge - kDropBar, 1e-12);
            EXPECT_EQ(r.stages[i].params.pDisGauge, stages[i].pDisGauge);
            // Without links, entry i − 1 describes the gas entering stage i, and the comparison is
            // exact because both hold the same handed-over values.
            EXPECT_EQ(r.interstageConditions[i - 1],
                      (InterstageCondition{.pBar = r.stages[i].params.pSucGauge, .tC = r.stages[i].params.tSucC}));
        }
        // The train's capacity is that of stage 1, neither a sum nor a maximum. The wide bore of
        // stage 3 makes the next check meaningful, as that stage does pass more gas than the total
        // says.
        EXPECT_EQ(r.totalCapacity, r.stages[0].flowResult.totalCapacity());
        EXPECT_GT(r.stages[2].flowResult.totalCapacity(), r.totalCapacity);
        EXPECT_NEAR(r.totalPower,
                    r.stages[0].flowResult.totalPower() + r.stages[1].flowResult.totalPower() +
                        r.stages[2].flowResult.totalPower(),
                    1e-9);
        EXPECT_NEAR(r.totalValveLoss,
                    r.stages[0].flowResult.totalValveLoss() + r.stages[1].flowResult.totalValveLoss() +
                        r.stages[2].flowResult.totalValveLoss(),
                    1e-9);
        // Taken from the first suction and the last discharge alone: neither the interstage drops
        // nor the 99 bar in the middle enter into it.
        EXPECT_DOUBLE_EQ(r.overallCompressionRatio, 27.0);  // 54 / 2 bar, records as passed in
    }
}

// Refused inputs give no numbers: the stage is not computed with the single-stage
// analysis' reasons, every stage after it is marked, and the totals stay empty.
TEST(MultiStageChain, RefusedStageAndEveryStageAfterItAreNotComputed) {
    struct Case {
        const char* name;
        std::size_t refusedIndex;  // 0-based
        // The change gets both the stages and the gas, since a refusal may come from either one;
        // the unused argument is left unnamed in the cases.
        std::function<void(std::vector<model::CompressorParams>&, std::vector<model::GasFraction>&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"rpm -5", 0, [](auto& s, auto&) { s[0].rpm = -5.0; }, "speed (rpm) must be above 0"},
        {"rpm 1e-300", 0, [](auto& s, auto&) { s[0].rpm = 1e-300; }, "speed (rpm) must lie from 1 to 20000"},
        {"rpm 1e9", 0, [](auto& s, auto&) { s[0].rpm = 1e9; }, "speed (rpm) must lie from 1 to 20000"},
        {"ring mass 1e-9 kg on stage 2", 1, [](auto& s, auto&) { s[1].ringMass = 1e-9; },
         "moving element mass must lie from 0.01 to 100000 g"},
        {"bore -1 on the last stage", 2, [](auto& s, auto&) { s[2].boreDiameter = -1.0; },
         "bore diameter must be above 0"},
        {"gas mixture at 0 mol %", 0,
         [](auto&, auto& gas) {
             for (auto& f : gas) f.molPercent = 0.0;
         },
         "gas mixture has no known component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stages and gas are built anew for each case, so that one case's bad value cannot leak
        // into the next.
        std::vector<model::CompressorParams> stages = ladder(3);
        std::vector<model::GasFraction> gas = test::naturalGasMixture();
        c.change(stages, gas);
        const MultiStageOutcome out = MultiStageChain::run(stages, gas, 0.8, kDropBar, kQuiet);
        const auto* r = std::get_if<MultiStageResult>(&out);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->stages.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const StageResult& s = r->stages[i];
            EXPECT_EQ(s.stageNumber, static_cast<std::int64_t>(i) + 1);
            // Stages ahead of the refused one keep their full results; the refusal works
            // downstream only.
            if (i < c.refusedIndex) {
                EXPECT_TRUE(s.isComputed());
                EXPECT_GT(s.flowResult.totalCapacity(), 0.0);
                continue;
            }
            ASSERT_FALSE(s.isComputed());
            // Later stages name the stage that was refused, not their direct neighbour: with stage
            // 1 refused, stage 3 also says "stage 1".
            const std::string expected =
                i == c.refusedIndex ? std::string(c.reason)
                                    : "stage " + std::to_string(c.refusedIndex + 1) +
                                          ", which this stage depends on, was not computed";
            // Searched for in the list and not compared with its first entry, since a stage may
            // give further reasons beside this one.
            EXPECT_NE(std::find(s.notComputedReasons.begin(), s.notComputedReasons.end(), expected),
                      s.notComputedReasons.end())
                << s.notComputedReasons.front();
            // Nothing computed is carried: no flow, no temperatures, no health.
            EXPECT_EQ(s.flowResult, physics::FlowResult{});
            EXPECT_EQ(s.tDisCorrected, 0.0);
            EXPECT_EQ(s.healthScore, model::HealthScore{});
        }
        EXPECT_FALSE(r->allStagesComputed());
        // Compared by address: the function points into the result's own list, so the pointer is
        // good only while that result lives.
        EXPECT_EQ(r->firstStageNotComputed(), &r->stages[c.refusedIndex]);
        // One handover stands for each stage computed before the refusal: none when stage 1 is
        // refused, two when stage 3 is.
        EXPECT_EQ(r->interstageConditions.size(), c.refusedIndex);
        // The totals are zero even where earlier stages have flow and power, because a partial sum
        // would pass for the whole train's. allStagesComputed tells such a zero from a real one.
        EXPECT_EQ(r->totalCapacity, 0.0);
        EXPECT_EQ(r->totalPower, 0.0);
        EXPECT_EQ(r->totalValveLoss, 0.0);
        // The line pressures' ratio stands whatever the stages do.
        EXPECT_DOUBLE_EQ(r->overallCompressionRatio, stages.back().pDisGauge / stages.front().pSucGauge);
    }
}

TEST(MultiStageChain, RefusedPartnerLeavesItsPairWithoutJointRodLoad) {
    std::vector<model::CompressorParams> stages = test::fiveStageCO2();  // stage 2 shares stage 1's rod
    // Stage 1 runs before its partner is refused, so it keeps its own numbers. The joint rod load
    // needs both stages and is missing on both sides of the pair.
    stages[1].ringMass = 1e-9;
    const MultiStageOutcome out = MultiStageChain::run(stages, test::carbonDioxide(), 0.85, kDropBar, kQuiet);
    const auto* r = std::get_if<MultiStageResult>(&out);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->stages.size(), 5u);
    EXPECT_TRUE(r->stages[0].isComputed());
    EXPECT_FALSE(r->stages[0].jointRodLoad);
    EXPECT_FALSE(r->stages[1].isComputed());
    EXPECT_FALSE(r->stages[1].jointRodLoad);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(r->stages[i].isComputed()) << i + 1;
}

TEST(MultiStageChain, StageRecordsAreCompletedWithMachineAndElementDefaults) {
    std::vector<model::CompressorParams> stages = ladder(2);
    stages[0].driverKW = 800.0;
    // Starts as a valid record and then has its fields set to 0, to −1 or to a step count that is
    // too low. Those values count as not given and have to be replaced.
    model::CompressorParams bare = stages[1];
    bare.rpm = 0.0;
    bare.driverKW = -1.0;
    bare.stroke = 0.0;
    bare.odeStepsPerRev = 40;
    bare.couplingIterations = 0;
    bare.liftInch = 0.0;
    bare.liftDisInch = 0.0;
    bare.valveOD = 0.1;
    bare.springK = 0.0;
    bare.springPreload = 0.0;
    bare.ringMass = 0.0;
    bare.dampingRatio = 0.0;
    bare.restitutionCoeff = -1.0;

    // Index 1 is the second stage. It takes the suction passed in, 5.95 bar and 31 °C, while its
    // discharge pressure stays its own.
    const model::CompressorParams p = MultiStageChain::stageParams(bare, 1, 5.95, 31.0, stages);
    EXPECT_EQ(p.pSucGauge, 5.95);
    EXPECT_EQ(p.tSucC, 31.0);
    EXPECT_EQ(p.pDisGauge, bare.pDisGauge);
    // Speed, driver power and stroke belong to the machine as a whole and come from stage 1. The
    // driver power was set to 800 above so that the source can be recognised.
    EXPECT_EQ(p.rpm, stages[0].rpm);
    EXPECT_EQ(p.driverKW, 800.0);
    EXPECT_EQ(p.stroke, stages[0].stroke);
    EXPECT_EQ(p.odeStepsPerRev, 720);
    EXPECT_EQ(p.couplingIterations, 3);
    // 1 % of a 100 mm valve is 1 mm, raised to the 2 mm minimum (worked by hand).
    EXPECT_DOUBLE_EQ(p.liftInch, 2.0 / 25.4);
    // The discharge lift follows from the completed suction lift, 0.88 × 2 mm = 1.76 mm, so the
    // suction lift has to be filled in first.
    EXPECT_DOUBLE_EQ(p.liftDisInch, 0.88 * 2.0 / 25.4);
    EXPECT_EQ(p.springK, 50000.0);
    EXPECT_EQ(p.springPreload, 20.0);
    EXPECT_EQ(p.ringMass, 0.035);
    EXPECT_EQ(p.dampingRatio, 0.08);
    EXPECT_EQ(p.restitutionCoeff, 0.6);

    // Stage 1 keeps its own suction and machine values; a 35 % bore stands in for the valve.
    model::CompressorParams first = stages[0];
    first.rpm = 0.0;
    first.valveOD = 0.0;
    first.boreDiameter = 0.8;
    first.liftInch = 0.0;
    const model::CompressorParams q = MultiStageChain::stageParams(first, 0, 5.95, 31.0, stages);
    // For index 0 the suction arguments are ignored, because no stage comes before stage 1 to hand
    // anything over.
    EXPECT_EQ(q.pSucGauge, first.pSucGauge);
    EXPECT_EQ(q.tSucC, first.tSucC);
    // Stage 1 is where the others get their speed and has no source of its own, so a missing speed
    // stays 0 here and is not replaced by a default.
    EXPECT_EQ(q.rpm, 0.0);
    // 0.35 × 800 mm = 280 mm, and 1 % of that is 2.8 mm. This lies above the 2 mm minimum, so the
    // derived lift itself is tested and not the minimum.
    EXPECT_DOUBLE_EQ(q.liftInch, 2.8 / 25.4);  // 1 % of 0.35 × 800 mm
}

// Tables of links go in and the pairing, the running order and the ignored links come out. The
// suction pressures reveal who ran after whom, since the result lists stages by number and not by
// the order in which they ran.
TEST(MultiStageChain, LinksPairEachStageOnceAndReportTheRest) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> links;          // linkedStageIndex per stage
        std::vector<std::int64_t> paired;         // pairedStageNumber per stage
        std::vector<std::int64_t> handoversFrom;  // stage number behind each interstage entry
        // Can differ from handoversFrom, because a recorded handover need not be used. When stage
        // 1 names stage 2, stage 2 runs first and its discharge is recorded, yet stage 1 keeps its
        // own suction: handovers 2, 1 against sources 0, 0, 1.
        std::vector<std::int64_t> suctionFrom;    // per stage: the stage whose discharge it took (0: stage 1's suction)
        std::vector<std::int64_t> ignored;        // stage numbers whose link was ignored
    };
    const Case cases[] = {
        {"no links", {-1, -1, -1}, {-1, -1, -1}, {1, 2}, {0, 1, 2}, {}},
        {"stage 2 names stage 1", {-1, 0, -1}, {2, 1, -1}, {1, 2}, {0, 1, 2}, {}},
        // Stage 2 goes first, still at stage 1's suction; stage 1 follows with its own values.
        {"stage 1 names stage 2", {1, -1, -1}, {2, 1, -1}, {2, 1}, {0, 0, 1}, {}},
        {"mutual link is one pair led by the lower stage", {1, 0, -1}, {2, 1, -1}, {1, 2}, {0, 1, 2}, {}},
        {"self link", {0, -1, -1}, {-1, -1, -1}, {1, 2}, {0, 1, 2}, {1}},
        {"links outside the machine", {-1, 7, -3}, {-1, -1, -1}, {1, 2}, {0, 1, 2}, {2, 3}},
        // Only the later of two stages naming stage 1 is paired; stage 2 runs on its own.
        {"two stages name stage 1", {-1, 0, 0}, {3, -1, 1}, {1, 2}, {0, 1, 1}, {2}},
        {"chain 3 → 2 → 1 pairs only 1 and 2", {-1, 0, 1}, {2, 1, -1}, {1, 2}, {0, 1, 2}, {3}},
        {"stage 3 names a stage already paired", {1, -1, 0}, {2, 1, -1}, {2, 1}, {0, 0, 1}, {3}},
        {"two pairs", {-1, 0, -1, 2}, {2, 1, 4, 3}, {1, 2, 3}, {0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<model::CompressorParams> stages = ladder(c.links.size());
        for (std::size_t i = 0; i < stages.size(); ++i) stages[i].linkedStageIndex = c.links[i];
        const MultiStageResult r = runOk(stages);

        ASSERT_EQ(r.stages.size(), stages.size());  // every stage exactly once, in order
        std::vector<std::int64_t> paired, suction, handovers, ignored;
        for (std::size_t i = 0; i < r.stages.size(); ++i) {
            EXPECT_EQ(r.stages[i].stageNumber, static_cast<std::int64_t>(i) + 1);
            paired.push_back(r.stages[i].pairedStageNumber);
            suction.push_back(sourceOf(r.stages[i].params.pSucGauge, stages));
        }
        // The entries follow the running order, so a pair led by stage 2 puts that stage's
        // pressure first.
        for (const InterstageCondition& ic : r.interstageConditions) handovers.push_back(sourceOf(ic.pBar, stages));
        for (const IgnoredStageLink& l : r.ignoredLinks) {
            ignored.push_back(l.stageNumber);
            // The report repeats the link as it was stored, even one that points outside the
            // machine such as 7 or −3, so that a user can find the entry. stageNumber counts from
            // 1, hence the − 1.
            EXPECT_EQ(l.linkedStageIndex, c.links[static_cast<std::size_t>(l.stageNumber - 1)]);
            EXPECT_FALSE(l.reason.empty());
        }
        EXPECT_EQ(paired, c.paired);
        EXPECT_EQ(handovers, c.handoversFrom);
        EXPECT_EQ(suction, c.suctionFrom);
        EXPECT_EQ(ignored, c.ignored);

        // Both stages of a pair carry the rod load of the pair, led by the stage named.
        for (const StageResult& s : r.stages) {
            // A joint rod load and a partner come together or not at all; stages whose link was
            // ignored have neither.
            EXPECT_EQ(s.jointRodLoad.has_value(), s.pairedStageNumber != -1);
            if (s.pairedStageNumber == -1) continue;
            const StageResult& other = r.stages[static_cast<std::size_t>(s.pairedStageNumber - 1)];
            // Pairing is mutual, so each of the two results must name the other, whichever of them
            // carried the link.
            EXPECT_EQ(other.pairedStageNumber, s.stageNumber);
            ASSERT_TRUE(other.jointRodLoad);
            EXPECT_EQ(s.jointRodLoad->maxTension, other.jointRodLoad->maxTension);
            EXPECT_EQ(s.jointRodLoad->combinedLoad, other.jointRodLoad->combinedLoad);
        }
    }
}

TEST(MultiStageChain, JointRodLoadPutsTheNamedStageInTheHeadEnd) {
    std::vector<model::CompressorParams> stages = ladder(2);
    stages[0].linkedStageIndex = 1;  // stage 2 is named, so it leads the pair
    const MultiStageResult r = runOk(stages);
    ASSERT_EQ(r.stages.size(), 2u);
    ASSERT_TRUE(r.stages[0].jointRodLoad);
    // The order of arguments decides which stage sits in the head end, so the named stage goes
    // first. The completed records from the result are used, since those are what the chain ran
    // with, and the same function on the same inputs allows exact comparison.
    const RodLoadResult expected = RodLoadAnalysis::jointRodLoad(r.stages[1].params, r.stages[0].params,
                                                                 r.stages[1].eosSuc, r.stages[0].eosSuc);
    EXPECT_EQ(r.stages[0].jointRodLoad->maxTension, expected.maxTension);
    EXPECT_EQ(r.stages[0].jointRodLoad->maxCompression, expected.maxCompression);
    EXPECT_EQ(r.stages[0].jointRodLoad->reversalAngle, expected.reversalAngle);
}

TEST(MultiStageChain, PartnerBorrowsMissingGeometryFromItsPair) {
    std::vector<model::CompressorParams> stages = ladder(2);
    stages[0].ringOuterDiametersM = {0.12, 0.10, 0.08};
    stages[0].ringInnerDiametersM = {0.11, 0.09, 0.07};
    model::CompressorParams& partner = stages[1];
    // The link makes stage 1 the lender. Zero and negative values below count as missing geometry.
    partner.linkedStageIndex = 0;
    partner.boreDiameter = 0.0;
    partner.ceRodDiameter = 0.0;
    partner.valveOD = 0.0;
    partner.seatChannelWidthM = -1.0;
    partner.nRings = 0;
    const MultiStageResult r = runOk(stages);
    ASSERT_EQ(r.stages.size(), 2u);
    const model::CompressorParams& got = r.stages[1].params;
    EXPECT_EQ(got.boreDiameter, stages[0].boreDiameter);
    EXPECT_EQ(got.ceRodDiameter, stages[0].ceRodDiameter);
    EXPECT_EQ(got.valveOD, stages[0].valveOD);
    EXPECT_EQ(got.seatChannelWidthM, stages[0].seatChannelWidthM);
    EXPECT_EQ(got.nRings, stages[0].nRings);
    // The lists come along with the ring count. Taking one without the other could describe a
    // different set of rings.
    EXPECT_EQ(got.ringOuterDiametersM, stages[0].ringOuterDiametersM);
    EXPECT_EQ(got.ringInnerDiametersM, stages[0].ringInnerDiametersM);
    // Borrowing fills gaps and does not copy the partner wholesale: a value that the record
    // already has is kept.
    EXPECT_EQ(got.dischargeValveOD, stages[1].dischargeValveOD);  // its own value stands
}

// A full analysis of a chain stage starts from the record the chain ran it with:
// the handed-over suction, the completion, the partner's borrowed geometry and
// the stored exponent setting (a locked kReal beside a polytropic n, which the
// reduced analysis overwrites with n). Its gas states and corrected discharge
// temperature are then the chain's own, and so is every figure the multi-stage
// pages read from the chain: the crank-end runs and the valve timing included.
TEST(MultiStageChain, AnalysedRecordIsTheRecordTheChainRan) {
    std::vector<model::CompressorParams> stages = ladder(3);
    stages[1].liftInch = 0.0;  // completed by the chain
    // Stage 3 names stage 2, which leaves the running order at 1, 2, 3. Reading interstage entry i
    // − 1 for stage i below relies on that.
    stages[2].linkedStageIndex = 1;
    stages[2].boreDiameter = 0.0;  // borrowed from stage 2
    stages[2].kRealLocked = true;
    stages[2].kReal = 1.25;
    stages[2].polytropicN = 1.2;
    const MultiStageResult r = runOk(stages);
    ASSERT_EQ(r.stages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const auto index = static_cast<std::int64_t>(i);
        const double pBar = i == 0 ? stages[0].pSucGauge : r.interstageConditions[i - 1].pBar;
        const double tC = i == 0 ? stages[0].tSucC : r.interstageConditions[i - 1].tC;
        model::CompressorParams expected = MultiStageChain::stageParams(stages[i], index, pBar, tC, stages);
        // Stage 3's expected record takes both steps, completion first and then the bore from
        // stage 2's record as the chain completed it, not from the raw input.
        if (i == 2) MultiStageChain::borrowGeometry(expected, r.stages[1].params);
        // Needs the stored record as well as the result, because the result no longer holds the
        // locked exponent of 1.25; see the last check of this test.
        const model::CompressorParams record = MultiStageChain::analysedRecord(r.stages[i], stages[i]);
        EXPECT_EQ(record, expected);

        model::HLMProject project;
        project.params = record;
        project.gasMixture = test::naturalGasMixture();
        const AnalysisResult full = AnalysisEngine::runPipeline(project, kQuiet);
        EXPECT_TRUE(full.isComplete());
        EXPECT_DOUBLE_EQ(full.tDisCorrected, r.stages[i].tDisCorrected);
        EXPECT_DOUBLE_EQ(full.eosSuc.Z, r.stages[i].eosSuc.Z);
        EXPECT_DOUBLE_EQ(full.eosDis.rho, r.stages[i].eosDis.rho);
        // Walks the whole enumeration up to Count and skips what a chain stage does not carry, so
        // a quantity added later is compared without a change to this test.
        for (int id = 0; id < static_cast<int>(QuantityId::Count); ++id) {
            if (!chainStageCarries(static_cast<QuantityId>(id))) continue;
            for (const QuantityPlace place : quantityPlaces(static_cast<QuantityId>(id))) {
                const QuantityTag tag{static_cast<QuantityId>(id), place};
                const ShownQuantity chain = chainStageQuantity(tag, r.stages[i], project.gasMixture);
                const ShownQuantity single = shownQuantity(tag, full, record, project.gasMixture);
                // The displayed texts are compared, since those have to agree between the pages;
                // the risk grade is checked separately because the text need not show it.
                EXPECT_EQ(shownText(chain), shownText(single)) << quantityKey(tag);
                EXPECT_EQ(chain.risk, single.risk) << quantityKey(tag);
            }
        }
    }
    // The reduced analysis replaced 1.25 by the polytropic 1.2 in its own record. A full analysis
    // started from that record would lose the locked setting.
    EXPECT_EQ(r.stages[2].params.kReal, 1.2) << "the reduced record holds the exponent it ran with";
}

TEST(MultiStageChain, FiveStageCarbonDioxideMachineHasFiniteTotals) {
    std::vector<model::CompressorParams> stages = test::fiveStageCO2();
    // Springs the machine's drops lift: a stage whose valves stay shut hands nothing on.
    for (model::CompressorParams& stage : stages) {
        stage.springPreload = 2.0;
        stage.springK = 400.0;
    }
    MultiStageOutcome out = MultiStageChain::run(stages, test::carbonDioxide(), 0.85, kDropBar, kQuiet);
    const MultiStageResult* r = std::get_if<MultiStageResult>(&out);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->stages.size(), 5u);
    EXPECT_TRUE(r->ignoredLinks.empty());
    // The fixture brings the link between stages 1 and 2 with it; nothing in this test sets it.
    EXPECT_EQ(r->stages[0].pairedStageNumber, 2);
    EXPECT_EQ(r->stages[1].pairedStageNumber, 1);
    EXPECT_EQ(r->interstageConditions.size(), 4u);
    EXPECT_TRUE(std::isfinite(r->totalCapacity) && r->totalCapacity > 0.0) << r->totalCapacity;
    EXPECT_TRUE(std::isfinite(r->totalPower) && r->totalPower > 0.0) << r->totalPower;
    EXPECT_TRUE(std::isfinite(r->totalValveLoss) && r->totalValveLoss >= 0.0) << r->totalValveLoss;
    EXPECT_DOUBLE_EQ(r->overallCompressionRatio, 125.0);  // 150 / 1.2 bar
    // All stages must show the machine's one speed and stroke, whether their own records gave them
    // or the chain filled them in.
    for (const StageResult& s : r->stages) {
        SCOPED_TRACE(s.stageNumber);
        EXPECT_EQ(s.params.rpm, 740.0);
        EXPECT_EQ(s.params.stroke, 0.18);
        EXPECT_TRUE(s.eosSuc.isValid);
        EXPECT_TRUE(std::isfinite(s.tDisCorrected));
        // Compression has to heat the gas: the discharge temperature in kelvin is compared with
        // the stage's own suction temperature converted from °C.
        EXPECT_GT(s.tDisCorrected, s.params.tSucC + 273.15);
        EXPECT_TRUE(std::isfinite(s.healthScore.total()));
    }
    for (const InterstageCondition& ic : r->interstageConditions) {
        EXPECT_TRUE(std::isfinite(ic.pBar) && std::isfinite(ic.tC));
    }
}

// Two chains run at the same time on the same constant inputs and must give exactly what a single
// run gives. Hidden shared state, such as a static buffer, could show up as a difference.
TEST(MultiStageChain, ConcurrentChainsDoNotShareState) {
    const std::vector<model::CompressorParams> stages = test::fiveStageCO2();
    const std::vector<model::GasFraction> gas = test::carbonDioxide();
    // Captures the inputs by reference, which is sound because they are constant and outlive both
    // threads. std::get throws if the chain returned an error, so the serial run below comes first
    // and would stop the test before any thread starts.
    auto runOnce = [&] {
        MultiStageOutcome out = MultiStageChain::run(stages, gas, 0.85, kDropBar, kQuiet);
        return std::get<MultiStageResult>(std::move(out));
    };
    const MultiStageResult serial = runOnce();
    MultiStageResult a, b;
    std::thread ta([&] { a = runOnce(); });
    std::thread tb([&] { b = runOnce(); });
    // Both joins must come before a and b are read, as each thread writes its result there. The
    // assertions stay on the main thread.
    ta.join();
    tb.join();
    for (const MultiStageResult* r : {&a, &b}) {
        ASSERT_EQ(r->stages.size(), serial.stages.size());
        // Compared for exact equality and not within a tolerance, because the same inputs must
        // take the same arithmetic path.
        EXPECT_EQ(r->totalPower, serial.totalPower);
        EXPECT_EQ(r->interstageConditions, serial.interstageConditions);
        for (std::size_t i = 0; i < serial.stages.size(); ++i) {
            EXPECT_EQ(r->stages[i].odeResult, serial.stages[i].odeResult);
            EXPECT_EQ(r->stages[i].healthScore, serial.stages[i].healthScore);
        }
    }
}

TEST(MultiStageChain, ProjectRunUsesAllStagesAndStageOnesIntercooler) {
    model::HLMProject project;
    const std::vector<model::CompressorParams> stages = ladder(2);
    project.params = stages[0];
    // Full cooling gives a result that can be told from any other setting: stage 2 must start at
    // exactly stage 1's 20 °C.
    project.params.intercoolerEfficiency = 1.0;
    project.additionalStages = {stages[1]};
    project.gasMixture = test::naturalGasMixture();
    // No value is passed for the optional argument, so the efficiency stored in stage 1 is the one
    // used.
    MultiStageOutcome out = MultiStageChain::runProject(project, std::nullopt, kQuiet);
    const MultiStageResult* r = std::get_if<MultiStageResult>(&out);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->stages.size(), 2u);
    EXPECT_NEAR(r->stages[1].params.tSucC, 20.0, 1e-9);  // fully cooled to stage 1's suction
    // A project run uses the chain's default interstage drop and not the kDropBar that the other
    // tests pass in.
    EXPECT_NEAR(r->stages[1].params.pSucGauge, 6.0 - MultiStageChain::kDefaultInterstagePressureDropBar, 1e-12);
}

}  // namespace
}  // namespace hlm::analysis

namespace hlm::analysis {
namespace {

// A train of stages that pass the given capacities [Nm³/min] of a gas of molar mass 43.93.
MultiStageResult trainPassing(const std::vector<double>& capacities) {
    // Fills a result by hand, without running the chain, so the balance can be tested on exact
    // flows. The list must not be empty, because the total is read from its first stage.
    MultiStageResult chain;
    for (const double capacity : capacities) {
        // The size before the stage is added gives its number, so the first one becomes stage 1.
        StageResult stage{.stageNumber = static_cast<std::int64_t>(chain.stages.size()) + 1};
        // Half the flow goes to each cylinder end, so that totalCapacity, which adds them, returns
        // the given figure.
        stage.flowResult.capHE = 0.5 * capacity;
        stage.flowResult.capCE = 0.5 * capacity;
        // The balance works on mass flow, so the volume flow needs a molar mass to be converted;
        // with one gas throughout, ratios of capacities equal ratios of mass flows.
        stage.eosSuc.MW = 43.93;
        chain.stages.push_back(stage);
    }
    chain.totalCapacity = chain.stages.front().flowResult.totalCapacity();
    return chain;
}

TEST(TrainBalance, NamesTheStagePassingLeastAndByHowMuch) {
    // 43.93 / 22.414 = 1.95994 kg per normal m³: 23.27 Nm³/min → 0.76013 kg/s, 15.83 → 0.51709 kg/s.
    const MultiStageResult chain = trainPassing({23.27, 23.21, 15.83, 23.09});
    const std::optional<TrainBalance> balance = trainBalance(chain);
    ASSERT_TRUE(balance.has_value());
    EXPECT_EQ(balance->limitingStageNumber, 3);
    EXPECT_EQ(balance->largestStageNumber, 1);
    EXPECT_NEAR(balance->limitingKgS, 0.51709, 5e-5);
    EXPECT_NEAR(balance->largestKgS, 0.76013, 5e-5);
    // The shortfall is relative to the stage passing most. The molar mass cancels out, which is
    // why plain capacities can stand here and the tolerance can be tight.
    EXPECT_NEAR(balance->shortfall(), 1.0 - 15.83 / 23.27, 1e-12);  // 31.97 %
    EXPECT_FALSE(balance->balanced());

    const ShownQuantity capacity = shownChainQuantity(QuantityId::TrainCapacity, chain);
    EXPECT_FALSE(capacity.value.has_value()) << "a train cannot deliver what one of its stages does not pass";
    // The text rounds the figures checked above: 0.51709 to 0.517 kg/s, 31.97 to 32.0 % and
    // 0.76013 to 0.760 kg/s.
    EXPECT_EQ(capacity.reason,
              "stage 3, which passes the least gas, limits the train: 0.517 kg/s, 32.0 % less than stage 1 (0.760 kg/s)");
    EXPECT_EQ(reasonText(capacity.reason, l10n::AppLanguage::De),
              "Stufe 3, die am wenigsten Gas fördert, begrenzt den Strang: 0.517 kg/s, 32.0 % weniger als Stufe 1 "
              "(0.760 kg/s)");
    EXPECT_FALSE(namesAStage(capacity.reason)) << "it names the limiting stage, not one this stage depends on";
}

TEST(TrainBalance, StagesWithinThreePercentPassOneFlowAndTheTrainTheFirstStagesCapacity) {
    struct Case {
        std::vector<double> capacities;
        bool balanced;
    };
    // The limit of 3 % is approached from both sides. In the last case the first stage passes 14.1
    // % less than the second, which shows that the comparison is with the largest flow and not
    // with stage 1.
    const Case cases[] = {
        {{23.27, 23.21, 23.28, 23.09, 23.03}, true},  // the demo's spread, 1.1 %
        {{23.27, 22.58}, true},                       // 2.97 % short
        {{23.27, 22.56}, false},                      // 3.05 % short
        {{20.00, 23.27}, false},                      // the first stage itself limits
    };
    for (const Case& c : cases) {
        const MultiStageResult chain = trainPassing(c.capacities);
        SCOPED_TRACE(chain.stages.size());
        ASSERT_TRUE(trainBalance(chain).has_value());
        EXPECT_EQ(trainBalance(chain)->balanced(), c.balanced);
        const ShownQuantity capacity = shownChainQuantity(QuantityId::TrainCapacity, chain);
        EXPECT_EQ(capacity.value.has_value(), c.balanced) << capacity.reason;
        if (capacity.value) {
            // A balanced train shows the first stage's capacity as it is, not the smallest or an
            // average: 23.27 in the second case, although stage 2 passes 22.58.
            EXPECT_DOUBLE_EQ(*capacity.value, c.capacities.front());
        }
    }
    // A stage passing no gas has no mass flow to balance: the others balance among themselves, and
    // where they part, the train's capacity names both that stage and the one limiting the rest.
    const MultiStageResult notDelivering = trainPassing({23.27, 0.0});
    // With stage 2 left out stage 1 stands alone, so it is both the smallest and the largest and
    // the balance holds. Counting the zero flow would have given a shortfall of 100 %.
    ASSERT_TRUE(trainBalance(notDelivering).has_value());
    EXPECT_EQ(trainBalance(notDelivering)->limitingStageNumber, 1);
    EXPECT_TRUE(trainBalance(notDelivering)->balanced());
    EXPECT_FALSE(trainBalance(trainPassing({0.0})).has_value()) << "no stage passes gas: no balance";
    // Stage 2 passes nothing, and among the rest stage 3 is 1 − 20 / 23.27 = 14.1 % short. Both
    // findings are reported in one reason, joined by a semicolon.
    const MultiStageResult apartBesideNone = trainPassing({23.27, 0.0, 20.0});
    const ShownQuantity capacity = shownChainQuantity(QuantityId::TrainCapacity, apartBesideNone);
    EXPECT_FALSE(capacity.value.has_value());
    EXPECT_TRUE(capacity.reason.starts_with("stage 2: ")) << capacity.reason;
    EXPECT_NE(capacity.reason.find("; stage 3, which passes the least gas, limits the train"), std::string::npos)
        << capacity.reason;
    // A joined reason has to be translated part by part; the two checks below make sure that
    // neither half stays in English or gets lost.
    const std::string german = reasonText(capacity.reason, l10n::AppLanguage::De);
    EXPECT_TRUE(german.starts_with("Stufe 2")) << german;
    EXPECT_NE(german.find("; Stufe 3, die am wenigsten Gas fördert, begrenzt den Strang"), std::string::npos) << german;
}

}  // namespace
}  // namespace hlm::analysis
