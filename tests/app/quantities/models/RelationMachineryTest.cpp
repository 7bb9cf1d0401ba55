// The relations themselves: each is held to the tolerance it states, and a figure set a known
// distance from the figure it is tied to is reported by the relation with the two numbers expected:
// three tolerances apart it fails, a third of one apart it holds (a response the other way round).
// A tolerance read ten times wider, or a check that compares against the wrong side, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "StageSet.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/ShownQuantities.h"
#include "core/physics/CylinderPressure.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::QuantityRelation;
using analysis::QuantityTag;
using analysis::RelationFinding;
using P = QuantityPlace;

const QuantityRelation& relationStarting(std::string_view start) {
    for (const QuantityRelation& relation : analysis::quantityRelations())
        if (relation.name.starts_with(start)) return relation;
    ADD_FAILURE() << "no relation named " << start;
    static const QuantityRelation none{};
    return none;
}

std::optional<double> shownByTag(const Stage& stage, QuantityTag tag) {
    return analysis::shownQuantity(tag, stage.result, stage.params, stage.mixture).value;
}

// Each relation and the tolerance it states, with the unit it is read in.
struct StatedTolerance {
    std::string_view relation;
    double tolerance;
    std::string_view unit;
};

constexpr StatedTolerance kStatedTolerances[] = {
    {"each end's input moves a figure of its own end", 1e-6, "%"},
    {"an input of one cylinder end moves no figure of the other", 1e-6, "%"},
    {"another family's geometry moves no shown number", 1e-6, "%"},
    {"a strip's checks read the strip", 1e-6, "%"},
    {"a strip without an entered modulus is the strip of 200 GPa", 1e-6, "%"},
    {"each end's isentropic power", 0.5, "%"},
    {"the indicated power is the cycle's isentropic power", 40.0, "% of the loss model's valve loss"},
    {"each efficiency is the ratio of the two works it names", 1e-9, "%"},
    {"no figure of gas through the valves", 0.0, ""},
    {"each end's drawn-in gas", 0.5, "%"},
    {"an end draws no more than its cycle", 0.05, "% of the swept volume"},
    {"no cylinder drawn below vacuum", 0.0, "bar"},
    {"a shown valve loss above the gas power fails its limit", 1e-9, "%"},
    {"a smaller valve flow coefficient does not lower the valve loss", 1e-6, "%"},
    {"a stronger preload does not lift the valve higher", 1e-3, "mm"},
    {"a crank end equal to its head end", 0.5, "°"},
    {"a ring's resonance margin is its bending modes'", 1e-9, "%"},
    {"a first rebound is shown only where its free flight stays within the lift", 1e-9, "mm"},
    {"the Cv band moves every family's flow area by the factor it names", 1e-6, "%"},
    {"a poppet's or disc's loss stops falling past its bore", 1e-6, "%"},
    {"no stage reads choked, and no API 618 drop shows a ✗", 0.5, "%"},
    {"the crack pressure shown is the drive the valve-motion runs open by", 0.5, "%"},
    {"no cylinder end has both its valves counted open at one crank angle", 0.5, "% of a revolution"},
    {"an open duration is its closing less its opening", 1.0, "°"},
    {"the seat leaks only while the element rests on it", 0.2, "% of a revolution"},
    {"no opening read from an element its drive finds off its seat", 0.0, "°"},
    {"a valve still off its seat at its dead centre closes as late as it stays off it", 0.5, "°"},
    {"a valve's close lag grows with the crank's speed", 0.5, "°"},
    {"a valve's crack pressure does not change with the valve count", 1e-6, "%"},
    {"the material every surface names is the one the element's models read", 0.5, "%"},
    {"no drive shown beyond what the cylinder gives with its valves shut", 0.5, "%"},
    {"no impact shown with more energy than its drive gives over the lift", 0.5, "%"},
    {"no velocity through a valve shown past the speed of sound where its flow does not choke", 0.5, "%"},
};

TEST(RelationMachinery, EachRelationIsHeldToTheToleranceItStates) {
    EXPECT_EQ(analysis::quantityRelations().size(), std::size(kStatedTolerances)) << "a relation without a stated tolerance";
    for (const StatedTolerance& stated : kStatedTolerances) {
        SCOPED_TRACE(stated.relation);
        const QuantityRelation& relation = relationStarting(stated.relation);
        EXPECT_EQ(relation.tolerance, stated.tolerance);
        EXPECT_EQ(relation.toleranceUnit, stated.unit);
    }
}

// Scales a field so that the figure it gives goes from `from` to `to`: the figures the breaks set are
// proportional to one field of the result.
void scaleTo(double& field, double from, double to) { field *= to / from; }

// A share `tolerances` times the tolerance [%] apart from `other`, as a share of the larger of the two.
double apartFrom(double other, double tolerancePercent, double tolerances) {
    return other / (1.0 - tolerances * tolerancePercent / 100.0);
}

//! A break of a relation held to 1e-6 %: one field of the result moved `tolerances` tolerances from
//! the base run's, the two numbers the relation should report.
template <auto Part, auto Field>
std::pair<double, double> movedApart(Stage& run, const Stage& base, double tolerances) {
    const double before = base.result.*Part.*Field;
    const double after = apartFrom(before, 1e-6, tolerances);
    run.result.*Part.*Field = after;
    return std::pair{before, after};
}

//! One break: the relation, the stage it is worked on, for a relation of two runs the input change
//! whose run is set, and the setting: it places the relation's figure `tolerances` tolerances away
//! from the figure it is tied to, on the stage (one run) or on the changed run, and returns the two
//! numbers the relation should report.
struct Break {
    std::string_view relation;
    std::string stage;
    std::string_view change;  // empty: a relation of one run
    std::optional<QuantityTag> reported;  // the quantity of the finding that reports the break, where it names one
    bool failsApart;          // apart fails; false: a response, where standing still fails
    std::function<std::pair<double, double>(Stage& run, const Stage& base, double tolerances)> place;
};

const std::vector<Break>& breaks() {
    static const std::vector<Break> table{
        // Only the discharge impact life moves: the lift's own end answers by that move alone.
        {"each end's input moves a figure of its own end", "demo stage 1", "liftDisInch",
         std::nullopt, false,
         movedApart<&analysis::AnalysisResult::impactAnalysis, &analysis::ValveImpactResult::snLifeDisHours>},
        {"an input of one cylinder end moves no figure of the other", "demo stage 1 with its ends apart", "heClearance",
         QuantityTag{.id = QuantityId::ValveLossPower, .place = P::CrankEndSuction}, true,
         movedApart<&analysis::AnalysisResult::flowResult, &physics::FlowResult::vlSucCE>},
        {"another family's geometry moves no shown number", "demo stage 1", "poppet geometry",
         QuantityTag{.id = QuantityId::ImpactFatigueLife, .place = P::Suction}, true,
         movedApart<&analysis::AnalysisResult::impactAnalysis, &analysis::ValveImpactResult::snLifeSucHours>},
        // The figure that reads a strip's impact impedance: its impact fatigue life below the unlimited cap.
        {"a strip's checks read the strip", kHardHittingStrip, "ringMaterial",
         QuantityTag{.id = QuantityId::ImpactFatigueLife, .place = P::Discharge}, true,
         movedApart<&analysis::AnalysisResult::impactAnalysis, &analysis::ValveImpactResult::snLifeDisHours>},
        {"a strip without an entered modulus", kStripWithoutModulus, "reedYoungGPa",
         QuantityTag{.id = QuantityId::ImpactFatigueLife, .place = P::Suction}, true,
         movedApart<&analysis::AnalysisResult::impactAnalysis, &analysis::ValveImpactResult::snLifeSucHours>},
        // The head end's cycle work against the loss model's power at the cylinder's suction pressure.
        {"each end's isentropic power", "demo stage 1", "", QuantityTag{.id = QuantityId::CylinderEndPower, .place = P::HeadEnd}, true,
         [](Stage& run, const Stage& base, double k) {
             const RelationFinding f = analysis::evaluateRelation(relationStarting("each end's isentropic power"), base).at(0);
             const double cycle = apartFrom(*f.second, 0.5, k);
             scaleTo(run.result.indicatorDiagrams.wIsentropicKJ, *f.first, cycle);
             return std::pair{cycle, *f.second};
         }},
        // |P_ind − P_isentropic − loss| against 40 % of the loss and a thousandth of P_ind.
        {"the indicated power is the cycle's isentropic power", "demo stage 1", "", QuantityTag{.id = QuantityId::IndicatedPower}, true,
         [](Stage& run, const Stage& base, double k) {
             const RelationFinding f =
                 analysis::evaluateRelation(relationStarting("the indicated power is the cycle's isentropic power"), base).at(0);
             const double indicated = *shownByTag(base, QuantityTag{.id = QuantityId::IndicatedPower});
             const double cycleIsentropic = indicated - *f.first;
             const double loss = *f.second;
             const double moved = (cycleIsentropic + (1.0 + 0.4 * k) * loss) / (1.0 - 1e-3);
             run.result.indicatorDiagrams.indicatedPowerKW = moved;
             return std::pair{moved - cycleIsentropic, loss};
         }},
        {"each efficiency is the ratio of the two works it names", "demo stage 1", "", QuantityTag{.id = QuantityId::IndicatedEfficiency},
         true,
         [](Stage& run, const Stage& base, double k) {
             const RelationFinding f =
                 analysis::evaluateRelation(relationStarting("each efficiency is the ratio"), base).at(0);
             const double efficiency = apartFrom(*f.second, 1e-9, k);
             scaleTo(run.result.indicatorDiagrams.indicatedEfficiency, *f.first, efficiency);
             return std::pair{efficiency, *f.second};
         }},
        {"a smaller valve flow coefficient does not lower the valve loss", "demo stage 1", "",
         QuantityTag{.id = QuantityId::CvBandLossLow}, true,
         [](Stage& run, const Stage& base, double k) {
             const double nominal = *shownByTag(base, QuantityTag{.id = QuantityId::ValveLossTotal});
             const double low = nominal * (1.0 - k * 1e-6 / 100.0);
             run.result.cvBand.lossLow = low;
             return std::pair{low, nominal};
         }},
        {"a stronger preload does not lift the valve higher", "demo stage 1", "springPreload", std::nullopt, true,
         [](Stage& run, const Stage& base, double k) {
             const double before = base.result.odeResult.peakLiftMm;
             run.result.odeResult.peakLiftMm = before + k * 1e-3;
             return std::pair{before, run.result.odeResult.peakLiftMm};
         }},
        // A PEEK-entered reed's impact endurance moved off steel's 240 MPa, the material it is named by.
        {"the material every surface names", "demo stage 1 as Reed", "", QuantityTag{.id = QuantityId::ImpactEnduranceStress},
         true,
         [](Stage& run, const Stage& base, double k) {
             const double named = base.result.impactAnalysis.snEnduranceMPa;
             run.result.impactAnalysis.snEnduranceMPa = apartFrom(named, 0.5, k);
             return std::pair{run.result.impactAnalysis.snEnduranceMPa, named};
         }},
        // The twin crank end's suction opening set apart from the head end's by its own tolerance,
        // 0.5° + 2λ·|lag|: a tolerance read with the rod ratio the other way up (L/r) passes it.
        {"a crank end equal to its head end", "demo stage 1", "crank end as its head end",
         QuantityTag{.id = QuantityId::ValveOpenLag, .place = P::HeadEndSuction}, true,
         [](Stage& run, const Stage& base, double k) {
             const QuantityRelation& twin = relationStarting("a crank end equal to its head end");
             const analysis::InputChange change = twin.changes(base.params).at(0);
             run = analysis::analysedStage(base.name, change.params, base.mixture);
             const double head = run.result.valveTiming.heSuc.openLagDeg;
             const physics::CrankGeometry crank = physics::crankGeometry(change.params);
             const double tolerance = twin.tolerance + 2.0 * crank.crankRadiusM / crank.rodLengthM * std::abs(head);
             run.result.valveTiming.ceSuc.openLagDeg = head + k * tolerance;
             return std::pair{head, head + k * tolerance};
         }},
        // Demo stage 1's head-end suction ring lands 14° after its dead centre: its close lag set apart from that.
        {"a valve still off its seat at its dead centre", "demo stage 1", "",
         QuantityTag{.id = QuantityId::ValveCloseLag, .place = P::HeadEndSuction}, true,
         [](Stage& run, const Stage& base, double k) {
             const RelationFinding f =
                 analysis::evaluateRelation(relationStarting("a valve still off its seat at its dead centre"), base).at(0);
             run.result.valveTiming.heSuc.closeLagDeg = *f.second + k * 0.5;
             return std::pair{*f.second + k * 0.5, *f.second};
         }},
        // The same ring at 1.5 times the speed, its close lag set that many steps above the stage's own.
        {"a valve's close lag grows with the crank's speed", "demo stage 1", "rpm × 1.5",
         QuantityTag{.id = QuantityId::ValveCloseLag, .place = P::HeadEndSuction}, false,
         [](Stage& run, const Stage& base, double k) {
             const double slow = base.result.valveTiming.heSuc.closeLagDeg;
             run.result.valveTiming.heSuc.closeLagDeg = slow + k * 0.5;
             return std::pair{slow, slow + k * 0.5};
         }},
        {"a ring's resonance margin is its bending modes'", "demo stage 1", "", QuantityTag{.id = QuantityId::ResonanceMargin}, true,
         [](Stage& run, const Stage& base, double k) {
             const RelationFinding f =
                 analysis::evaluateRelation(relationStarting("a ring's resonance margin"), base).at(0);
             run.result.fourDOFResult.resonanceMarginPercent = *f.second + k * 1e-9;
             return std::pair{*f.second + k * 1e-9, *f.second};
         }},
    };
    return table;
}

//! The findings of the relation on the set run: its one-run check on it, or its check of the change
//! with the set run as the changed one.
std::vector<RelationFinding> findingsOn(const QuantityRelation& relation, const Break& b, const Stage& base,
                                        const Stage& run) {
    if (b.change.empty()) return relation.checkStage(relation, run);
    for (const analysis::InputChange& change : relation.changes(base.params))
        if (change.name.starts_with(b.change)) return relation.checkChange(relation, base, change, run);
    ADD_FAILURE() << "the relation lists no change " << b.change;
    return {};
}

TEST(RelationMachinery, AFigureThreeTolerancesApartFailsAndOneAThirdApartHolds) {
    for (const Break& b : breaks()) {
        const QuantityRelation& relation = relationStarting(b.relation);
        const Stage& base = stageNamed(b.stage);
        for (const double tolerances : {3.0, 1.0 / 3.0}) {
            SCOPED_TRACE(std::string(b.relation) + " on " + b.stage + ", " + std::to_string(tolerances) + " tolerances apart");
            Stage run = base;
            const auto [first, second] = b.place(run, base, tolerances);
            const std::vector<RelationFinding> findings = findingsOn(relation, b, base, run);
            const bool apart = tolerances > 1.0;
            const bool holds = b.failsApart ? !apart : apart;
            // The finding that reports the set figure: the one with its numbers, naming its quantity.
            const RelationFinding* reported = nullptr;
            for (const RelationFinding& f : findings) {
                const bool names = !b.reported || (!f.quantities.empty() && f.quantities.front() == *b.reported);
                const bool numbers = f.first && f.second && std::abs(*f.first - first) <= 1e-12 * std::abs(first) &&
                                     std::abs(*f.second - second) <= 1e-12 * std::abs(second);
                if (names && numbers) reported = &f;
            }
            if (b.failsApart && !apart) {
                // Within the tolerance: every finding holds, the set figure's among them where it is reported.
                for (const RelationFinding& f : findings) EXPECT_TRUE(f.holds) << analysis::findingText(f);
                continue;
            }
            ASSERT_NE(reported, nullptr) << "no finding with the numbers " << first << " and " << second;
            EXPECT_EQ(reported->holds, holds) << analysis::findingText(*reported);
        }
    }
}

// The checker's own exceptions, each tried where it must not apply: a stage made by hand whose discharge
// lift is a third of its suction lift and whose discharge runs peak at 6 % of the suction lift, so that
// each opens against its own lift (the least opening share is a tenth) and would stay shut against the
// other end's. A crank-end discharge run judged against the suction lift, or an exception widened,
// forgives the planted violation (or condemns the sound figure) and the case fails.
Stage openingAgainstOwnLiftOnly() {
    Stage s = stageNamed("demo stage 1 with its ends apart");
    s.name += ", discharge lift a third of the suction lift";
    s.params.liftDisInch = s.params.liftInch / 3.0;
    const double peakMm = 0.06 * s.params.liftM() * 1000.0;
    s.result.dischargeOdeResult.peakLiftMm = peakMm;
    if (s.result.ceDisOdeResult) s.result.ceDisOdeResult->peakLiftMm = peakMm;
    return s;
}

struct Exception {
    const char* name;
    std::string_view relation;
    std::string_view change;  // empty: a relation of one run; else the changed run is the stage itself
    std::function<void(Stage&)> plant;
    bool holds;
};

TEST(RelationMachinery, EachExceptionOfTheCheckerHoldsOnlyWhereItApplies) {
    const Stage base = openingAgainstOwnLiftOnly();
    ASSERT_TRUE(base.result.ceDisOdeResult.has_value()) << "the fixture needs a crank-end discharge run";
    const double suctionLiftMm = base.params.liftM() * 1000.0;
    const double dischargeLiftMm = base.params.dischargeLiftM() * 1000.0;
    const std::vector<Exception> cases{
        // Valves that open move their end's figures: an input of an end that moves none is no input of it.
        {"a crank-end input that moves nothing, its discharge valves open at their own lift",
         "each end's input moves a figure of its own end", "ceSuctionValves", [](Stage&) {}, false},
        {"a head-end input that moves nothing, its discharge valves open at their own lift",
         "each end's input moves a figure of its own end", "heSuctionValves", [](Stage&) {}, false},
        // The figures of a crank end whose discharge valves open at their own lift stand.
        {"crank-end figures of valves that open at their own lift", "no figure of gas through the valves", "",
         [](Stage&) {}, true},
        // A rebound above the discharge lift but within the suction lift: not shown, and its formula is not it.
        {"a discharge rebound above its own lift, within the suction lift",
         "a first rebound is shown only where its free flight stays within the lift", "",
         [&](Stage& s) { s.result.valveBounce.h1ReboundDisMm = (dischargeLiftMm + suctionLiftMm) / 2.0; }, true},
        // An end whose valves open holds its cycle against the loss model: a cycle 20 % short fails.
        {"a crank-end cycle 20 % short, its valves open at their own lifts",
         "each end's isentropic power", "",
         [](Stage& s) { s.result.indicatorDiagrams.wIsentropicKJCE *= 0.8; }, false},
        {"a crank-end cycle drawing 20 % too little, its valves open at their own lifts", "each end's drawn-in gas", "",
         [](Stage& s) {
             for (analysis::PVPoint& point : s.result.indicatorDiagrams.pvPointsCE) point.pres *= 0.8;
         },
         false},
    };
    for (const Exception& c : cases) {
        SCOPED_TRACE(c.name);
        const QuantityRelation& relation = relationStarting(c.relation);
        Stage run = base;
        c.plant(run);
        std::vector<RelationFinding> findings;
        if (c.change.empty()) {
            findings = relation.checkStage(relation, run);
        } else {
            for (const analysis::InputChange& change : relation.changes(base.params))
                if (change.name.starts_with(c.change)) {
                    run.params = change.params;
                    findings = relation.checkChange(relation, base, change, run);
                }
        }
        ASSERT_FALSE(findings.empty());
        const bool holds = std::ranges::all_of(findings, &RelationFinding::holds);
        std::string text;
        for (const RelationFinding& f : findings) text += analysis::findingText(f) + "\n";
        EXPECT_EQ(holds, c.holds) << text;
    }
}

// The train's mass balance: the second stage's mass flow set apart from the first's; three
// tolerances apart the pair reads apart and the train's capacity names the limiting stage, a third of
// one apart the two stages pass one mass flow and the capacity is the first stage's.
TEST(RelationMachinery, TheTrainBalanceTellsPairsApartByItsTolerance) {
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(loadDemo(), std::nullopt, [](std::string_view) {});
    const auto* shipped = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(shipped, nullptr);
    ASSERT_GE(shipped->stages.size(), 3U);
    const double tolerancePercent = 100.0 * analysis::TrainBalance::kTolerance;
    EXPECT_EQ(tolerancePercent, 3.0);
    for (const double tolerances : {3.0, 1.0 / 3.0}) {
        SCOPED_TRACE(std::to_string(tolerances) + " tolerances apart");
        analysis::MultiStageResult chain = *shipped;
        const double firstKgS = analysis::stageMassFlowKgS(chain.stages[0]);
        // The second stage passes less than the first by the set share of the first.
        const double secondKgS = firstKgS * (1.0 - tolerances * tolerancePercent / 100.0);
        const double scale = secondKgS / analysis::stageMassFlowKgS(chain.stages[1]);
        chain.stages[1].flowResult.capHE *= scale;
        chain.stages[1].flowResult.capCE *= scale;
        const std::vector<RelationFinding> findings = analysis::trainMassBalanceFindings("the demo", chain);
        ASSERT_FALSE(findings.empty());
        const RelationFinding& pair = findings.front();
        EXPECT_NE(pair.stage.find("stages 1 and 2"), std::string::npos) << pair.stage;
        ASSERT_TRUE(pair.first && pair.second);
        EXPECT_NEAR(*pair.first, firstKgS, 1e-12 * firstKgS);
        EXPECT_NEAR(*pair.second, secondKgS, 1e-12 * firstKgS);
        EXPECT_EQ(pair.note.starts_with("apart"), tolerances > 1.0) << analysis::findingText(pair);
        for (const RelationFinding& f : findings) EXPECT_TRUE(f.holds) << analysis::findingText(f);
        const analysis::ShownQuantity capacity = analysis::shownChainQuantity(QuantityId::TrainCapacity, chain);
        EXPECT_EQ(capacity.value.has_value(), tolerances < 1.0) << capacity.reason;
    }
}

}  // namespace
}  // namespace hlm::app
