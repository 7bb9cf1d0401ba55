// The stages the tests run on tell every end apart: suction from discharge
// (lift, valve diameter, valve count) and head end from crank end (valve
// count, clearance), so that a figure read from the wrong end moves a number
// some test holds. The demo's own stages are kept as the program ships them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StageSet.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/RunHistoryEntry.h"
#include "support/Fixtures.h"

namespace hlm::app {
namespace {

//! Two entries of one pair of ends that are not told apart by at least 5 % (counts by at least 1).
std::vector<std::string> endsAlike(const model::CompressorParams& p) {
    std::vector<std::string> alike;
    const auto apart = [&](const char* pair, double a, double b) {
        if (!(std::abs(a - b) >= 0.05 * std::max(std::abs(a), std::abs(b)))) alike.emplace_back(pair);
    };
    const auto countsApart = [&](const char* pair, std::int64_t a, std::int64_t b) {
        if (a == b) alike.emplace_back(pair);
    };
    apart("suction and discharge lift", p.liftM(), p.dischargeLiftM());
    apart("suction and discharge valve diameter", p.valveOD, p.dischargeValveOD > 0.0 ? p.dischargeValveOD : p.valveOD);
    apart("head- and crank-end clearance", p.heClearance, p.ceClearance);
    countsApart("head- and crank-end suction valves", p.heSuctionValves, p.ceSuctionValves);
    countsApart("head- and crank-end discharge valves", p.heDischargeValves, p.ceDischargeValves);
    // An end without valves (a single-acting cylinder's) has no sides to tell apart.
    if (p.heSuctionValves + p.heDischargeValves > 0)
        countsApart("head-end suction and discharge valves", p.heSuctionValves, p.heDischargeValves);
    if (p.ceSuctionValves + p.ceDischargeValves > 0)
        countsApart("crank-end suction and discharge valves", p.ceSuctionValves, p.ceDischargeValves);
    return alike;
}

TEST(StageEnds, EveryFixtureTellsEachPairOfEndsApart) {
    for (const test::NamedStage& s : test::allFamilyStages()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(endsAlike(s.params), std::vector<std::string>{});
    }
}

TEST(StageEnds, EveryStageOfTheSetButTheDemosOwnTellsEachPairOfEndsApart) {
    const std::vector<Stage>& set = stageSet();
    int kept = 0;
    for (const Stage& s : set) {
        SCOPED_TRACE(s.name);
        if (keepsShippedEnds(s)) {
            ++kept;
            continue;
        }
        EXPECT_EQ(endsAlike(s.params), std::vector<std::string>{});
    }
    // The demo's five, the tandem, the shut stage, the three discs and the low-ratio stage.
    EXPECT_EQ(kept, 11);
    EXPECT_GT(set.size(), 2u * static_cast<std::size_t>(kept));
}

// A stage whose valves are all at the crank end: its motion runs stand for the crank end's valves, and
// its run history records their bounce risk there, where the Remaining Life tab reads it back as a
// figure, not at the head-end suction position, where the stage has no valve and the figure reads
// "not computed".
TEST(StageEnds, ACrankEndOnlyStagesRunHistoryRecordsItsBounceRiskWhereItsValvesAre) {
    const Stage& s = stageNamed("crank end only");
    ASSERT_EQ(s.params.heSuctionValves + s.params.heDischargeValves, 0);
    const analysis::ShownQuantity atValves = analysis::shownQuantity(
        {.id = analysis::QuantityId::RunBounceRisk, .place = analysis::QuantityPlace::CrankEndSuction}, s.result, s.params);
    ASSERT_TRUE(atValves.value) << atValves.reason;
    model::RunHistoryEntry entry;
    analysis::recordRunFigures(entry, s.result, s.params);
    EXPECT_EQ(entry.bounceRiskWithheld, "");
    const analysis::ShownQuantity recorded = analysis::recordedRunQuantity(analysis::QuantityId::RunBounceRisk, entry);
    ASSERT_TRUE(recorded.value) << recorded.reason;
    EXPECT_DOUBLE_EQ(*recorded.value, *atValves.value);
}

}  // namespace
}  // namespace hlm::app
