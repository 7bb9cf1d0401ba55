// Every relation of the catalogue over every stage of the stage set: each finding is printed, so
// a failing run shows the two numbers, the tolerance and the change that parted them.
#include <gtest/gtest.h>

#include <iostream>

#include "StageSet.h"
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

}  // namespace
}  // namespace hlm::app
