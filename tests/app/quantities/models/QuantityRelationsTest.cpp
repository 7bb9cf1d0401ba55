// Every relation of the catalogue over every stage of the stage set: each finding is printed, so
// a failing run shows the two numbers, the tolerance and the change that parted them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <iostream>
#include <string>
#include <variant>

#include "StageSet.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/QuantityRelations.h"

namespace hlm::app {
namespace {

TEST(QuantityRelations, HoldOnEveryStageOfTheSet) {
    for (const analysis::QuantityRelation& relation : analysis::quantityRelations()) {
        for (const Stage& stage : stageSet()) {
            const std::vector<analysis::RelationFinding> findings = analysis::evaluateRelation(relation, stage);
            for (const analysis::RelationFinding& finding : findings) {
                std::cout << analysis::findingText(finding) << '\n';
                EXPECT_TRUE(finding.holds) << analysis::findingText(finding);
            }
        }
    }
}

//! The findings of the relation whose name starts with `name` on the stage named `stage`.
std::vector<analysis::RelationFinding> findingsOf(std::string_view name, const std::string& stage) {
    const auto relations = analysis::quantityRelations();
    const auto relation =
        std::ranges::find_if(relations, [&](const analysis::QuantityRelation& r) { return r.name.starts_with(name); });
    const auto analysed = std::ranges::find(stageSet(), stage, &Stage::name);
    if (relation == relations.end() || analysed == stageSet().end()) return {};
    return analysis::evaluateRelation(*relation, *analysed);
}

// Demo stage 1 by hand. Head end: swept 0.16 m × π/4 × (0.42 m)² = 22.167 L, clearance 12 %. The
// capacity's η_v 84.86 % draws 18.81 L, counted at the line's 1.2 bar; the P-V cycle draws the same
// volume at the cylinder's 1.2 − 0.1193 = 1.0807 bar: 84.86 % × 1.0807 / 1.2 = 76.4 % of the swept
// volume at line pressure. The isentropic powers differ by each end's ratio: the flow model's adiabatic
// powers (44.46 kW of both ends) taken at each end's cylinder suction pressure, 20.52 + 19.63 = 40.15 kW,
// against the cycle's (2.052 + 1.962) kJ × 10 /s = 40.14 kW.
TEST(QuantityRelations, TheDemosFirstStageCountsOneDrawnVolumeAtTwoPressures) {
    const std::vector<analysis::RelationFinding> drawn = findingsOf("each end's drawn-in gas", "demo stage 1");
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn[0].first && drawn[0].second);
    EXPECT_NEAR(*drawn[0].first, 76.4, 0.1);   // the cycle's, read off the drawn diagram
    EXPECT_NEAR(*drawn[0].second, 76.4, 0.1);  // the capacity's at the cylinder's pressure
    EXPECT_TRUE(drawn[0].holds);
    EXPECT_TRUE(drawn[1].holds) << drawn[1].note;

    const std::vector<analysis::RelationFinding> powers = findingsOf("each end's isentropic power", "demo stage 1");
    ASSERT_EQ(powers.size(), 2u);
    ASSERT_TRUE(powers[0].first && powers[1].first && powers[0].second && powers[1].second);
    EXPECT_NEAR(*powers[0].first + *powers[1].first, 40.14, 0.02);
    EXPECT_NEAR(*powers[0].second + *powers[1].second, 40.15, 0.02);
}

// The trains the mass balance is held over: the demo as shipped, its third stage as a mushroom
// disc that passes 32 % less than the others, and its fourth as a poppet that passes no gas.
TEST(QuantityRelations, TheTrainsConserveTheirMassFlowOrNameTheStageThatLimitsThem) {
    struct Train {
        std::string name;
        model::HLMProject project;
        std::size_t pairsApart;  // pairs of stages whose mass flows are more than the tolerance apart
    };
    std::vector<Train> trains{{"the demo", loadDemo(), 0}};
    trains.push_back({"the demo with stage 3 as a mushroom disc", loadDemo(), 2});
    trains.back().project.additionalStages.at(1).valveType = model::ValveType::MushroomDisc;
    trains.push_back({"the demo with stage 4 as a poppet that passes no gas", loadDemo(), 0});
    model::CompressorParams& fourth = trains.back().project.additionalStages.at(2);
    fourth.valveType = model::ValveType::Poppet;
    fourth.valveSubtype = model::ValveSubtype::Spherical;
    fourth.nPoppetsPerValve = 1;

    for (const Train& train : trains) {
        const analysis::MultiStageOutcome outcome =
            analysis::MultiStageChain::runProject(train.project, std::nullopt, [](std::string_view) {});
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        ASSERT_NE(chain, nullptr) << train.name;
        const std::vector<analysis::RelationFinding> findings = analysis::trainMassBalanceFindings(train.name, *chain);
        EXPECT_EQ(findings.size(), chain->stages.size()) << "one per pair of stages and one of the capacity";
        std::size_t apart = 0;
        for (const analysis::RelationFinding& finding : findings) {
            std::cout << analysis::findingText(finding) << '\n';
            EXPECT_TRUE(finding.holds) << analysis::findingText(finding);
            if (finding.note.starts_with("apart")) ++apart;
        }
        EXPECT_EQ(apart, train.pairsApart) << train.name;
    }
}

}  // namespace
}  // namespace hlm::app
