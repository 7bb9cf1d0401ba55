/*
 * Checks the flow result record on its own and as the engine fills it. Totals and the field
 * visitor are tried on a record set by hand; then the engine runs on each family stage, with gas
 * states built from that stage's own parameters. There the visitor serves as the tool that sweeps
 * the double fields for NaN and infinity.
 */
#include "core/physics/FlowResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>

#include "core/physics/ValveFlowEngine.h"
#include "support/Fixtures.h"

namespace hlm::physics {
namespace {

TEST(FlowResultTotals, AddTheEndsAndTheFourValveGroups) {
    FlowResult r;
    r.vlSucHE = 1.0;
    r.vlDisHE = 2.0;
    r.vlSucCE = 3.0;
    r.vlDisCE = 4.0;
    r.capHE = 50.0;
    r.capCE = 45.5;
    r.powerHE = 200.0;
    r.powerCE = 180.25;
    // Exact comparison works because these inputs and their sums have exact binary forms, e.g. 200
    // + 180.25 = 380.25.
    EXPECT_EQ(r.totalValveLoss(), 10.0);
    EXPECT_EQ(r.totalCapacity(), 95.5);
    EXPECT_EQ(r.totalPower(), 380.25);
}

TEST(FlowResultFields, VisitorReachesEveryFieldOnceInRecordOrder) {
    FlowResult r;
    std::vector<std::string> names;
    forEachField(r, [&](std::string_view name, auto&) { names.emplace_back(name); });
    // Must stop here on a mismatch: the fixed indices below would read past a shorter list. A new
    // field changes both counts and shifts the positions after it.
    ASSERT_EQ(names.size(), 103u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 103u);
    EXPECT_EQ(names.front(), "vlSucHE");
    EXPECT_EQ(names[8], "lossFlowAreaSucM2");
    EXPECT_EQ(names[33], "residuals");
    EXPECT_EQ(names[63], "sumDmeanSucInfo");
    EXPECT_EQ(names.back(), "zetaDisHE");

    // Writing through the visitor reaches the member itself.
    forEachField(r, [](std::string_view name, auto& value) {
        // The generic lambda is instantiated for each field type, so the assignment is discarded
        // for fields that are not doubles.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
            if (name == "zetaDisHE") value = 2.98;
    });
    EXPECT_EQ(r.zetaDisHE, 2.98);
}

// Every family stage: the record's invariants hold and no field is NaN or infinite.
TEST(FlowResultFixtures, InvariantsHoldAndEveryFieldIsFinite) {
    const FlowDiagnosticSink quiet = [](std::string_view) {};
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        const model::CompressorParams& p = stage.params;
        const EOSResult suc = test::suctionState(p);
        const EOSResult dis = test::dischargeState(p);
        ASSERT_TRUE(suc.isValid);
        ASSERT_TRUE(dis.isValid);
        const FlowResult r = ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.15, quiet);

        for (double v : {r.gasVelSucHE, r.gasVelDisHE, r.gasVelSucCE, r.gasVelDisCE, r.api618VelSuc, r.api618VelDis})
            EXPECT_LE(v, 99999.0);
        EXPECT_NEAR(r.pseudoQDisHE, r.pseudoQSucHE, 1e-12);
        EXPECT_NEAR(r.pseudoQDisCE, r.pseudoQSucCE, 1e-12);
        EXPECT_TRUE(r.residuals.empty());
        EXPECT_EQ(r.pulsationFactor, 1.15);
        // The equality works both ways: these four types must leave a text, and the others must
        // leave none.
        const bool keepsTexts = p.valveType == model::ValveType::FlatRing ||
                                p.valveType == model::ValveType::RingSegment ||
                                p.valveType == model::ValveType::Poppet ||
                                p.valveType == model::ValveType::MushroomDisc;
        EXPECT_EQ(r.sumDmeanSucInfo.empty(), !keepsTexts);
        EXPECT_EQ(r.sumDmeanDisInfo.empty(), !keepsTexts);

        // A stage that moves gas reports it.
        EXPECT_GT(r.Qdis, 0.0);
        // Needs head-end valves: a crank-end-only stage keeps these at zero and would fail.
        EXPECT_GT(r.powerHE, 0.0);
        EXPECT_GT(r.dPSucHE, 0.0);
        EXPECT_GT(r.veHE, 0.0);
        EXPECT_LE(r.veHE, 1.0);
        EXPECT_NEAR(r.totalValveLoss(), r.vlSucHE + r.vlDisHE + r.vlSucCE + r.vlDisCE, 1e-12);

        forEachField(r, [](std::string_view name, const auto& value) {
            // decay_t strips the const reference; without it no field would match double and the
            // check would pass vacuously.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
                EXPECT_TRUE(std::isfinite(value)) << name << " = " << value;
            }
        });
    }
}

}  // namespace
}  // namespace hlm::physics
