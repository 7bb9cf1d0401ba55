// Every relation of the catalogue over every stage of the stage set: each finding is printed, so
// a failing run shows the two numbers, the tolerance and the change that parted them.
#include <gtest/gtest.h>

#include <algorithm>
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
