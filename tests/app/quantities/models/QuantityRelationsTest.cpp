// Every relation of the catalogue over every stage of the stage set: each finding is printed, so
// a failing run shows the two numbers, the tolerance and the change that parted them.
#include <gtest/gtest.h>

// Qt's `emit` keyword is a macro, and a member's name in TBB's headers: it is
// set aside for them, should a file before this one have included Qt.
#pragma push_macro("emit")
#undef emit
#include <tbb/parallel_for.h>
#pragma pop_macro("emit")

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "StageSet.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/editors/ValvePickerModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/util/Format.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

//! Prints every finding and expects each to hold.
void expectHold(const std::vector<analysis::RelationFinding>& findings) {
    for (const analysis::RelationFinding& finding : findings) {
        const std::string text = analysis::findingText(finding);
        std::cout << text << '\n';
        EXPECT_TRUE(finding.holds) << text;
    }
}

//! Every relation of one run on the stage.
std::vector<analysis::RelationFinding> oneRunFindings(const Stage& stage) {
    std::vector<analysis::RelationFinding> findings;
    for (const analysis::QuantityRelation& relation : analysis::quantityRelations()) {
        if (relation.checkStage == nullptr) continue;
        std::vector<analysis::RelationFinding> some = relation.checkStage(relation, stage);
        findings.insert(findings.end(), some.begin(), some.end());
    }
    return findings;
}

//! The findings of the relation whose name starts with `name` on `stage`.
std::vector<analysis::RelationFinding> findingsOn(std::string_view name, const Stage& stage) {
    const auto relations = analysis::quantityRelations();
    const auto relation =
        std::ranges::find_if(relations, [&](const analysis::QuantityRelation& r) { return r.name.starts_with(name); });
    if (relation == relations.end()) return {};
    return analysis::evaluateRelation(*relation, stage);
}

//! Every relation on every stage, the relations of two runs with their changed copies analysed too, each
//! pair of stage and relation on a task of its own; the findings per stage, in the stages' order.
std::vector<std::vector<analysis::RelationFinding>> everyRelationFindings(const std::vector<Stage>& stages) {
    const std::span<const analysis::QuantityRelation> relations = analysis::quantityRelations();
    std::vector<std::vector<analysis::RelationFinding>> perPair(stages.size() * relations.size());
    tbb::parallel_for(std::size_t{0}, perPair.size(), [&](std::size_t i) {
        perPair[i] = analysis::evaluateRelation(relations[i % relations.size()], stages[i / relations.size()]);
    });
    std::vector<std::vector<analysis::RelationFinding>> perStage(stages.size());
    for (std::size_t i = 0; i < perPair.size(); ++i)
        perStage[i / relations.size()].insert(perStage[i / relations.size()].end(), perPair[i].begin(), perPair[i].end());
    return perStage;
}

TEST(QuantityRelations, HoldOnEveryStageOfTheSet) {
    for (const analysis::QuantityRelation& relation : analysis::quantityRelations()) {
        for (const Stage& stage : stageSet()) {
            const std::vector<analysis::RelationFinding> findings = analysis::evaluateRelation(relation, stage);
            expectHold(findings);
        }
    }
}

// The demo's first stage with one cylinder end whose clearance re-expands past the whole stroke, so
// that its valves stay shut while the other end delivers, each way round. Beside the stage set, as
// that end's textbook clearance efficiency of 0 reads outside its envelope rather than a reason.
TEST(QuantityRelations, HoldWhereOneCylinderEndStaysShutWhileTheOtherDelivers) {
    const model::HLMProject demo = loadDemo();
    ASSERT_GE(demo.stageCount(), 1U);
    for (const bool crankEndShut : {true, false}) {
        model::CompressorParams params = withEndsApart(*demo.stage(0));
        (crankEndShut ? params.ceClearance : params.heClearance) = 1.5;
        const Stage stage = analysed(crankEndShut ? kCrankEndShutStage : kHeadEndShutStage, params, demo.gasMixture);
        const physics::FlowResult& flow = stage.result.flowResult;
        EXPECT_GT(crankEndShut ? flow.capHE : flow.capCE, 0.0) << stage.name << ": the other end delivers";
        for (const analysis::QuantityRelation& relation : analysis::quantityRelations())
            expectHold(analysis::evaluateRelation(relation, stage));
    }
}

// The ring fixture at 20 → 240 bar: its crank end's clearance (18 %) re-expands from 243.99 bar
// (Δp_dis 3.99 bar) to its cylinder's 18.02 bar (Δp_suc 1.98 bar), R = 13.54. Along the cycle's path
// exponent n = 1.3715 that gas fills the stroke: 1 + 0.18 − 0.18·13.54^(1/1.3715) = −2.3 %, −2.08 % of
// the swept volume at line pressure; the flow model's κ_s = 1.4169 would still count 4.78 % (5.83 of
// 39.07 Nm³/min). Such an end draws no gas: its figures of gas are none, and its cylinder end passes
// none on every surface. One rule for either end: each end in turn is given a clearance halfway
// between the two exponents' last drawing clearances, 1/(R^(1/m) − 1), at its own drops (a ring
// valve's drops follow the displacement, not the clearance).
TEST(QuantityRelations, AnEndWhoseCycleFillsItsStrokeAtItsOwnDropsDrawsNoGas) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams base = test::ringStage();
    base.pDisGauge = 240.0;
    const Stage fixture = analysed("ring valve at 20 → 240 bar", base, test::naturalGasMixture());
    const physics::FlowResult& fixtureFlow = fixture.result.flowResult;
    // Regression: the head end draws what its cycle draws (71.62 % of its swept volume at line pressure),
    // 26.41 Nm³/min; its flow model's exponent counted 33.24.
    EXPECT_NEAR(fixtureFlow.capHE, 26.41, 0.01);
    const double kappaS = physics::RealGasIsentrope::flowVolumeExponent(fixture.result.eosSuc, fixture.result.eosDis);
    const double n = fixture.result.thermodynamics.compressionExponent;
    ASSERT_LT(n, kappaS) << "the window between the exponents needs the cycle's below the flow model's";
    for (const bool crankEnd : {true, false}) {
        SCOPED_TRACE(crankEnd ? "crank end" : "head end");
        const double ratio = crankEnd ? (240.0 + fixtureFlow.dPDisCE) / (20.0 - fixtureFlow.dPSucCE)
                                      : (240.0 + fixtureFlow.dPDisHE) / (20.0 - fixtureFlow.dPSucHE);
        const auto lastDrawing = [&](double exponent) { return 1.0 / (std::pow(ratio, 1.0 / exponent) - 1.0); };
        model::CompressorParams params = base;
        (crankEnd ? params.ceClearance : params.heClearance) = 0.5 * (lastDrawing(n) + lastDrawing(kappaS));
        (crankEnd ? params.heClearance : params.ceClearance) = 0.05;  // draws 72 % of its stroke
        const Stage stage = analysed("ring valve at 20 → 240 bar", params, test::naturalGasMixture());
        const physics::FlowResult& flow = stage.result.flowResult;
        EXPECT_EQ(crankEnd ? flow.capCE : flow.capHE, 0.0);
        EXPECT_EQ(crankEnd ? flow.veCE : flow.veHE, 0.0);
        EXPECT_EQ(crankEnd ? flow.powerCE : flow.powerHE, 0.0);
        EXPECT_EQ(crankEnd ? flow.vlSucCE + flow.vlDisCE : flow.vlSucHE + flow.vlDisHE, 0.0);
        EXPECT_GT(crankEnd ? flow.capHE : flow.capCE, 0.0) << "the other end delivers";
        // Its state passes no gas: no gas drawn, or first a valve the motion finds shut (the head end's
        // cylinder pressure, its clearance gas near the whole stroke, barely reaches its suction's).
        const analysis::GasPassage state = analysis::decideGasPassage(stage.result, stage.params)
                                               .through(crankEnd ? analysis::QuantityPlace::CrankEnd
                                                                 : analysis::QuantityPlace::HeadEnd);
        EXPECT_FALSE(analysis::passesGas(state));
        // The Performance tab's capacity of the end says why it has none.
        const auto rows = results::performanceRows(stage.result, stage.params);
        const auto capacityRow = std::ranges::find(rows, QStringLiteral("Capacity (End)"), &results::VDARow::label);
        ASSERT_NE(capacityRow, rows.end());
        EXPECT_TRUE((crankEnd ? capacityRow->ceSuc : capacityRow->heSuc)
                        .contains(QString::fromUtf8(analysis::gasPassageReason(state))))
            << (crankEnd ? capacityRow->ceSuc : capacityRow->heSuc).toStdString();
        expectHold(oneRunFindings(stage));
    }

    // The fault put back: the crank end counted as the flow model's κ_s draws it (before: η_v 4.78 %,
    // 5.83 Nm³/min). The drawn-in relation finds the cycle drawing none into an end the capacity counts.
    EXPECT_EQ(fixtureFlow.capCE, 0.0);
    const std::vector<analysis::RelationFinding> drawn = findingsOn("each end's drawn-in gas", fixture);
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn[1].first);
    EXPECT_NEAR(*drawn[1].first, -2.08, 0.01);  // the cycle's share, as worked above
    EXPECT_TRUE(drawn[1].holds) << drawn[1].note;
    Stage counted = fixture;
    counted.result.flowResult.veCE = 0.0478;
    counted.result.flowResult.capCE = 5.83;
    const std::vector<analysis::RelationFinding> faulted = findingsOn("each end's drawn-in gas", counted);
    ASSERT_EQ(faulted.size(), 2u);
    EXPECT_FALSE(faulted[1].holds) << faulted[1].note;
}

// The ring fixture at 20 → 240 bar with its crank-end clearance swept across where its cycle stops drawing
// (about 0.1755 at its drops): the crank end's η_v and capacity fall to none with what its cycle draws, by
// steps as small as the clearance's. Counted as the flow model's κ_s draws, it kept η_v 7.43 % (9.05 Nm³/min)
// at 0.175, where its cycle draws 0.54 %, and none at 0.176. The relation finds that reading put back.
TEST(QuantityRelations, ACrankEndsCapacityFallsToNoneWithItsCycleAsItsClearanceGrows) {
    const auto relations = analysis::quantityRelations();
    const auto relation = std::ranges::find_if(relations, [](const analysis::QuantityRelation& r) {
        return r.name.starts_with("an end draws no more than its cycle");
    });
    ASSERT_NE(relation, relations.end());
    model::CompressorParams params = test::ringStage();
    params.pDisGauge = 240.0;
    const Stage base = analysed("ring valve at 20 → 240 bar", params, test::naturalGasMixture());
    std::optional<double> before;
    double beforeClearance = 0.0;
    for (const double clearance : {0.170, 0.173, 0.175, 0.176, 0.178}) {
        SCOPED_TRACE(clearance);
        analysis::InputChange change{.name = util::format("ceClearance {}", clearance), .params = params};
        change.params.ceClearance = clearance;
        const Stage stage = analysed("ring valve at 20 → 240 bar", change.params, test::naturalGasMixture());
        const physics::FlowResult& flow = stage.result.flowResult;
        EXPECT_LT(flow.veCE, 0.04);  // at most what its cycle draws: under 4 % of the stroke here
        if (before) {
            // No step: its cycle's share falls by (R^(1/n) − 1) ≈ 5.7 per unit of clearance, at most
            // 1 Nm³/min per 0.001 here; the step it took was 9.05 Nm³/min.
            EXPECT_LE(flow.capCE, *before);
            EXPECT_GT(flow.capCE, *before - 1000.0 * (clearance - beforeClearance));
        }
        before = flow.capCE;
        beforeClearance = clearance;
        expectHold(relation->checkChange(*relation, base, change, stage));
        if (clearance == 0.175) {
            Stage counted = stage;
            counted.result.flowResult.veCE = 0.0743;
            const std::vector<analysis::RelationFinding> faulted = relation->checkChange(*relation, base, change, counted);
            EXPECT_TRUE(std::ranges::any_of(faulted, [](const analysis::RelationFinding& f) { return !f.holds; }));
        }
    }
    EXPECT_EQ(*before, 0.0);
}

//! The findings of the relation whose name starts with `name` on the stage named `stage`.
std::vector<analysis::RelationFinding> findingsOf(std::string_view name, const std::string& stage) {
    const auto analysed = std::ranges::find(stageSet(), stage, &Stage::name);
    if (analysed == stageSet().end()) return {};
    return findingsOn(name, *analysed);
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

// Demo stage 1's rings land 13.5-14° after their dead centres. Its head-end discharge opens at 103.5° and
// lands at 193.5°: open 90.0°, where the stretch its drive holds it open read 76.5°. Its element rests on its
// seat 66.0 % of the revolution: 75.0 % less its rebounds off the seat after it landed (9.0 %, 32.4°, lifts
// above 1 % of its rated lift), where the complement of its driven share read 78.7 %. Each relation finds
// its old reading put back.
TEST(QuantityRelations, TheDemosFirstStageReadsItsTimingAndItsSeatFromTheLanding) {
    const auto demo = std::ranges::find(stageSet(), std::string("demo stage 1"), &Stage::name);
    ASSERT_NE(demo, stageSet().end());
    const auto shown = [&](const Stage& stage, analysis::QuantityTag tag) {
        return analysis::shownQuantity(tag, stage.result, stage.params, stage.mixture).value;
    };
    const analysis::QuantityTag duration{analysis::QuantityId::ValveOpenDuration, analysis::QuantityPlace::HeadEndDischarge};
    const analysis::QuantityTag closed{analysis::QuantityId::DischargeClosedFraction};
    ASSERT_TRUE(shown(*demo, duration) && shown(*demo, closed));
    EXPECT_NEAR(*shown(*demo, duration), 90.0, 0.01);
    EXPECT_NEAR(*shown(*demo, closed), 66.0, 0.1);
    for (const char* relation : {"an open duration is its closing less its opening", "the seat leaks only while"}) {
        SCOPED_TRACE(relation);
        const std::vector<analysis::RelationFinding> findings = findingsOn(relation, *demo);
        ASSERT_FALSE(findings.empty());
        expectHold(findings);
    }

    const auto fails = [](const std::vector<analysis::RelationFinding>& findings) {
        return std::ranges::any_of(findings, [](const analysis::RelationFinding& f) { return !f.holds; });
    };
    Stage drivenStretch = *demo;
    drivenStretch.result.valveTiming.heDis.openDurDeg = 76.5;
    EXPECT_TRUE(fails(findingsOn("an open duration is its closing less its opening", drivenStretch)));
    Stage drivenShare = *demo;
    const double openFraction = drivenShare.result.dischargeOdeResult.openFraction;
    EXPECT_NEAR(100.0 * (1.0 - openFraction), 78.7, 0.1);
    drivenShare.result.closedPeriodLeak.closedFracDis = 1.0 - openFraction;
    EXPECT_TRUE(fails(findingsOn("the seat leaks only while", drivenShare)));
}

// The relation "the material every surface names is the one the element's models read" holds the core's
// name against the models; here every surface holds its name to the core's: the parameters page (PDF
// page 1, and the per-stage table), the summary's materials (page 2), the Valve Engineering tab's
// Hertz card and the performance rows. Demo stage 1 turned into a reed keeps its PEEK: every surface
// names the steel strip its models are, and the PEEK entered beside it.
TEST(QuantityRelations, EverySurfaceNamesTheElementsMaterialAsItsModelsReadIt) {
    test::LanguageScope english(l10n::AppLanguage::En);
    bool sawStandIn = false;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const QString named = ui::elementMaterialText(s.params, model::rawValue);
        const model::RingMaterial modelled = model::elementMaterial(s.params);
        EXPECT_TRUE(named.startsWith(QString::fromUtf8(model::rawValue(modelled)))) << named.toStdString();
        if (modelled != s.params.ringMaterial) {
            sawStandIn = true;
            EXPECT_TRUE(named.contains(QString::fromUtf8(model::rawValue(s.params.ringMaterial)))) << "the material entered";
        }

        const report::ParametersPage page = report::parametersPage(s.params, s.mixture, std::span(&s.params, 1));
        const QString materialLabel = ui::localizedText(l10n::L10n::material);
        int named1 = 0;
        for (const report::ReportSection& section : page.secondGroup)
            for (const report::ReportRowText& row : section.rows)
                if (row.label == materialLabel) {
                    ++named1;
                    EXPECT_EQ(row.value.toStdString(), ui::elementMaterialText(s.params, model::localizedName).toStdString());
                }
        EXPECT_EQ(named1, 1) << "page 1 names the element's material once";
        const std::vector<report::GridRow> perStage = report::perStageRows(std::span(&s.params, 1));
        const auto material = std::ranges::find(perStage, QStringLiteral("Material"), &report::GridRow::label);
        ASSERT_NE(material, perStage.end());
        EXPECT_EQ(material->values.at(0).toStdString(), ui::elementMaterialText(s.params, model::localizedName).toStdString());

        if (const std::optional<report::SummaryMaterials> m = report::summaryMaterials(s.params, s.result)) {
            ASSERT_FALSE(m->left.empty());
            EXPECT_EQ(m->left.front().label, QStringLiteral("Ring / plate element  (analysed)"));
            EXPECT_EQ(m->left.front().value.toStdString(), named.toStdString());
        }
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            if (row.label.startsWith(QStringLiteral("T_max"))) {
                EXPECT_TRUE(row.label.contains(QStringLiteral("(") + named + QStringLiteral(")"))) << row.label.toStdString();
            }
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards) {
            if (!card.title.startsWith(QStringLiteral("Hertz seat contact"))) continue;
            for (const results::CardRow& row : card.body.rows())
                if (row.label.startsWith(QStringLiteral("σ_endurance"))) {
                    EXPECT_TRUE(row.unit.contains(named)) << row.unit.toStdString();
                }
        }
    }
    EXPECT_TRUE(sawStandIn) << "the set holds a strip entered as PEEK";
}

// The trains the mass balance is held over: the demo as shipped, its third stage at twice its
// clearance, which passes 18.3 % less than the others, its third stage as a mushroom disc, whose flow
// chokes, so that the flow model gives it no mass flow to balance, and its fourth as a poppet that
// passes no gas.
TEST(QuantityRelations, TheTrainsConserveTheirMassFlowOrNameTheStageThatLimitsThem) {
    struct Train {
        std::string name;
        model::HLMProject project;
        std::size_t pairsApart;  // pairs of stages whose mass flows are more than the tolerance apart
    };
    std::vector<Train> trains{{"the demo", loadDemo(), 0}};
    trains.push_back({"the demo with stage 3 at twice its clearance", loadDemo(), 2});
    trains.back().project.additionalStages.at(1).heClearance *= 2.0;
    trains.back().project.additionalStages.at(1).ceClearance *= 2.0;
    trains.push_back({"the demo with stage 3 as a mushroom disc", loadDemo(), 0});
    trains.back().project.additionalStages.at(1).valveType = model::ValveType::MushroomDisc;
    trains.push_back({"the demo with stage 4 as a poppet that passes no gas", demoWhoseFourthStageDrawsNoGas(), 0});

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

struct Train {
    std::string name;
    model::HLMProject project;
};

//! The demo with its first stage delivering at 1.32 bar: its second stage, drawing from 1.27 bar, passes
//! far less than the third.
constexpr const char* kDemoAtLowFirstDischarge = "the demo with stage 1 delivering at 1.32 bar";

//! The demo's train as shipped and with one stage changed: shut by its preload, choked, past the loss
//! model's range, and with its first stage delivering at a ratio of 1.1.
std::vector<Train> demoTrains() {
    std::vector<Train> trains{{"the demo", loadDemo()}};
    const auto variant = [&trains](std::string name, std::size_t stage, auto change) {
        Train train{std::move(name), loadDemo()};
        change(stage == 0 ? train.project.params : train.project.additionalStages.at(stage - 1));
        trains.push_back(std::move(train));
    };
    variant("the demo with stage 1 at a 60 N preload", 0, [](model::CompressorParams& p) { p.springPreload = 60.0; });
    variant("the demo with stage 3 at a 200 N preload", 2, [](model::CompressorParams& p) { p.springPreload = 200.0; });
    variant("the demo with stage 4 as a mushroom disc", 3,
            [](model::CompressorParams& p) { editors::chooseValveType(p, model::ValveType::MushroomDisc); });
    variant("the demo with stage 3 as a mushroom disc", 2,
            [](model::CompressorParams& p) { editors::chooseValveType(p, model::ValveType::MushroomDisc); });
    variant(kDemoAtLowFirstDischarge, 0, [](model::CompressorParams& p) { p.pDisGauge = 1.32; });
    return trains;
}

// Over each train: its mass balance, its figures against the gas its stages pass, each stage's figures
// in the train against the same stage analysed alone at the suction the chain gave it, and every
// relation of one run on that stage.
TEST(QuantityRelations, HoldOverTheDemosTrainWithAStageShutChokedOrPastTheLossModel) {
    const std::vector<Train> trains = demoTrains();
    std::vector<std::vector<analysis::RelationFinding>> findings(trains.size());
    tbb::parallel_for(std::size_t{0}, trains.size(), [&](std::size_t t) {
        const Train& train = trains[t];
        const analysis::MultiStageOutcome outcome =
            analysis::MultiStageChain::runProject(train.project, std::nullopt, [](std::string_view) {});
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        if (chain == nullptr) return;
        std::vector<analysis::RelationFinding>& out = findings[t];
        for (auto&& some : {analysis::trainMassBalanceFindings(train.name, *chain),
                            analysis::trainGasPassageFindings(train.name, *chain)})
            out.insert(out.end(), some.begin(), some.end());
        for (const analysis::StageResult& stage : chain->stages) {
            if (!stage.isComputed()) continue;
            const Stage alone = analysis::analysedStage(
                util::format("{}, stage {} alone", train.name, stage.stageNumber), stage.params, train.project.gasMixture);
            for (auto&& some : {analysis::chainStageGasFindings(train.name, stage, alone), oneRunFindings(alone)})
                out.insert(out.end(), some.begin(), some.end());
        }
    });
    for (std::size_t t = 0; t < trains.size(); ++t) {
        SCOPED_TRACE(trains[t].name);
        EXPECT_FALSE(findings[t].empty()) << "the chain ran";
        expectHold(findings[t]);
    }
}

// The demo with its first stage delivering at 1.32 bar: stage 2 draws from 1.27 bar against its
// 7.27 bar discharge (ratio 5.7) and passes 0.214 kg/s where stage 3 passes 0.737. Whatever the first
// stage's own state, the train's capacity names stage 2 as the stage that limits it.
TEST(QuantityRelations, ATrainWhoseStagesPartNamesTheStageThatLimitsIt) {
    model::HLMProject project = loadDemo();
    project.params.pDisGauge = 1.32;
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(project, std::nullopt, [](std::string_view) {});
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);
    EXPECT_NEAR(analysis::stageMassFlowKgS(chain->stages[1]), 0.214, 0.001);  // regression, the flow model's
    EXPECT_NEAR(analysis::stageMassFlowKgS(chain->stages[2]), 0.737, 0.001);
    const analysis::ShownQuantity capacity = analysis::shownChainQuantity(analysis::QuantityId::TrainCapacity, *chain);
    EXPECT_FALSE(capacity.value.has_value());
    EXPECT_NE(capacity.reason.find("stage 2, which passes the least gas, limits the train: 0.214 kg/s"), std::string::npos)
        << capacity.reason;
    expectHold(analysis::trainMassBalanceFindings(kDemoAtLowFirstDischarge, *chain));
}

// The operating envelope of every valve family, sampled at the ends of its ranges: pressure ratio,
// speed, element mass, spring rate and preload each at its low or high end, and the cylinder ends as
// the stage has them or with one end at 150 % clearance (which draws no gas at the high ratio while the
// other delivers), and the gas passage's edges on each. The seed is fixed and every stage's name
// carries its draw, so a finding can be worked again by hand.
constexpr std::uint32_t kEnvelopeSeed = 20261215;
constexpr int kSamplesPerFamily = 4;

//! One stage of every valve family, the ring segment's a ring stage's.
std::vector<test::NamedStage> everyFamily() {
    std::vector<test::NamedStage> families = test::allFamilyStages();
    model::CompressorParams segment = test::ringStage();
    segment.valveType = model::ValveType::RingSegment;
    segment.valveSubtype = model::defaultSubtype(model::ValveType::RingSegment);
    families.push_back({"ringSegment", segment});
    return families;
}

std::vector<test::NamedStage> envelopeSample() {
    const std::vector<test::NamedStage> families = everyFamily();
    std::mt19937 draw(kEnvelopeSeed);
    std::bernoulli_distribution high(0.5);
    std::uniform_int_distribution<int> endsDraw(0, 2);
    std::vector<test::NamedStage> sample;
    for (const test::NamedStage& family : families)
        for (int i = 0; i < kSamplesPerFamily; ++i) {
            model::CompressorParams p = family.params;
            const double ratio = high(draw) ? 4.0 : 1.1;
            const double speed = high(draw) ? 1.5 : 0.6;
            const double mass = high(draw) ? 2.0 : 0.25;
            const double spring = high(draw) ? 3.0 : 0.3;
            const double preload = high(draw) ? 3.0 : 0.25;
            const int ends = endsDraw(draw);
            p.pDisGauge = ratio * p.pSucGauge;
            p.rpm *= speed;
            p.ringMass *= mass;
            p.springK *= spring;
            p.springPreload *= preload;
            std::string_view endsText = "the stage's own ends";
            if (ends != 0) {
                for (std::int64_t* count : {&p.heSuctionValves, &p.heDischargeValves, &p.ceSuctionValves, &p.ceDischargeValves})
                    *count = std::max<std::int64_t>(*count, 1);
                // A clearance that re-expands past the whole stroke at a high ratio: that end draws no gas.
                (ends == 1 ? p.ceClearance : p.heClearance) = 1.5;
                endsText = ends == 1 ? "crank end at 150 % clearance" : "head end at 150 % clearance";
            }
            sample.push_back({util::format("{} envelope #{} (seed {}): pressure ratio {}, rpm {:g}, element {:g} kg, "
                                           "spring {:g} N/m, preload {:g} N, {}",
                                           family.name, i + 1, kEnvelopeSeed, ratio, p.rpm, p.ringMass, p.springK,
                                           p.springPreload, endsText),
                              p});
        }
    // The gas passage at its edges on every family: one crank-end suction valve, six valves at every
    // position, and a pressure ratio of 1.2, where the valve loss may exceed the small gas power.
    for (const test::NamedStage& family : families) {
        model::CompressorParams oneValve = family.params;
        oneValve.ceSuctionValves = 1;
        oneValve.ceDischargeValves = std::max<std::int64_t>(oneValve.ceDischargeValves, 1);
        model::CompressorParams six = family.params;
        for (std::int64_t* count : {&six.heSuctionValves, &six.heDischargeValves, &six.ceSuctionValves, &six.ceDischargeValves})
            *count = 6;
        model::CompressorParams lowRatio = family.params;
        lowRatio.pDisGauge = 1.2 * lowRatio.pSucGauge;
        sample.push_back({family.name + " with one crank-end suction valve", oneValve});
        sample.push_back({family.name + " with six valves at every position", six});
        sample.push_back({family.name + " at a pressure ratio of 1.2", lowRatio});
    }
    return sample;
}

TEST(QuantityRelations, HoldOverASeededSampleOfEveryFamilysOperatingEnvelope) {
    const std::vector<test::NamedStage> sample = envelopeSample();
    const std::vector<model::GasFraction> gas = test::naturalGasMixture();
    std::vector<Stage> stages(sample.size());
    tbb::parallel_for(std::size_t{0}, sample.size(), [&](std::size_t i) {
        stages[i] = analysis::analysedStage(sample[i].name, sample[i].params, gas);
    });
    for (const std::vector<analysis::RelationFinding>& some : everyRelationFindings(stages)) expectHold(some);
}

std::vector<model::GasFraction> pureGas(const char* component) {
    return {model::GasFraction{.componentID = component, .molPercent = 100.0}};
}

//! A stage at a corner of the envelope, with its gas.
struct CornerStage {
    std::string name;
    model::CompressorParams params;
    std::vector<model::GasFraction> gas;
};

// The envelope's corners for every family: the pressure ratio at the design's limit of 6; a vacuum
// suction of 0.3 bar at a ratio of 3; a heavy gas, propane, at 3 bar and 30 °C (below its 10.8 bar
// vapour pressure) to 9 bar; and a light one, hydrogen, at the stage's own pressures. At a ratio of 6
// the flow model's and the cycle's exponents part the drawn-in gas by up to 7.5 % and the isentropic
// power by up to 9.5 %, which those relations name and take out; from 0.3 bar a floor of 0.5 bar on
// the cylinder's pressure parted them by 15-19 %.
std::vector<CornerStage> cornerSample() {
    std::vector<CornerStage> sample;
    for (const test::NamedStage& family : everyFamily()) {
        model::CompressorParams ratio = family.params;
        ratio.pDisGauge = 6.0 * ratio.pSucGauge;
        sample.push_back({family.name + " at a pressure ratio of 6", ratio, test::naturalGasMixture()});
        model::CompressorParams vacuum = family.params;
        vacuum.pSucGauge = 0.3;
        vacuum.pDisGauge = 0.9;
        sample.push_back({family.name + " from a suction of 0.3 bar to 0.9 bar", vacuum, test::naturalGasMixture()});
        model::CompressorParams heavy = family.params;
        heavy.pSucGauge = 3.0;
        heavy.pDisGauge = 9.0;
        heavy.tSucC = 30.0;
        sample.push_back({family.name + " in propane from 3 bar at 30 °C to 9 bar", heavy, pureGas("C3H8")});
        sample.push_back({family.name + " in hydrogen", family.params, pureGas("H2")});
    }
    return sample;
}

TEST(QuantityRelations, HoldAtTheEnvelopesCornersOfEveryFamily) {
    const std::vector<CornerStage> sample = cornerSample();
    std::vector<Stage> stages(sample.size());
    tbb::parallel_for(std::size_t{0}, sample.size(), [&](std::size_t i) {
        stages[i] = analysis::analysedStage(sample[i].name, sample[i].params, sample[i].gas);
    });
    // A corner the analysis refuses (its inputs incomplete) has no findings, and fails below.
    std::erase_if(stages, [](const Stage& stage) { return !stage.result.isComplete(); });
    std::vector<std::vector<analysis::RelationFinding>> findings(sample.size());
    const std::vector<std::vector<analysis::RelationFinding>> complete = everyRelationFindings(stages);
    for (std::size_t i = 0, k = 0; i < sample.size() && k < stages.size(); ++i)
        if (stages[k].name == sample[i].name) findings[i] = complete[k++];
    for (std::size_t i = 0; i < sample.size(); ++i) {
        SCOPED_TRACE(sample[i].name);
        EXPECT_FALSE(findings[i].empty()) << "the stage was analysed";
        expectHold(findings[i]);
    }
}

// Reeds whose strip stays off its seat long after its drive reverses: the reed fixture at 4 × its mass and
// 0.3 × its spring (0.008 kg on 240 N/m, 27.57 Hz) falls back from its guard in a quarter period, 9.07 ms:
// by hand 39.4, 78.9 and 118.4° at 725, 1450 and 2175 rpm, which its close lag reads (it leaves the guard
// with the speed its drive gave it, so it lands up to 10 % later; read where its drive reversed: 0°). From
// 1450 rpm it lands and rebounds before its next drive, which finds it lifted: no opening of its own (read
// at the drive's start it opened on time). At 0.75 × speed, 2 × mass, 0.3 × spring and a ratio of 4 its
// swing flickers across the threshold as its drive begins (read sample by sample: open 0.5° beside an
// driven share of 40.43 %): it opens at 215° and is off its seat until it lands, its open duration the
// closing less the opening, no shorter than the 145.5° its drive holds it open.
TEST(QuantityRelations, HoldWhereAReedStaysOffItsSeatPastItsDrive) {
    struct Reed {
        double speed, mass, spring, ratio;
        std::optional<double> quarterPeriodDeg;  //!< the hand value its close lag lies within 10 % above
    };
    const Reed reeds[] = {{0.5, 4.0, 0.3, 8.0, 39.4}, {1.0, 4.0, 0.3, 8.0, 78.9}, {1.5, 4.0, 0.3, 8.0, 118.4},
                          {0.75, 2.0, 0.3, 4.0, std::nullopt}};
    for (const Reed& reed : reeds) {
        model::CompressorParams p = test::reedStage();
        p.rpm *= reed.speed;
        p.ringMass *= reed.mass;
        p.springK *= reed.spring;
        p.pDisGauge = reed.ratio * p.pSucGauge;
        const Stage stage = analysed(util::format("reed at {} × rpm, {} × mass, {} × spring, ratio {}", reed.speed,
                                                  reed.mass, reed.spring, reed.ratio),
                                     p, test::naturalGasMixture());
        SCOPED_TRACE(stage.name);
        const auto shown = [&](analysis::QuantityId id) {
            return analysis::shownQuantity({id, analysis::QuantityPlace::HeadEndSuction}, stage.result, stage.params,
                                           stage.mixture);
        };
        if (reed.quarterPeriodDeg) {
            const analysis::ShownQuantity closeLag = shown(analysis::QuantityId::ValveCloseLag);
            ASSERT_TRUE(closeLag.value) << closeLag.reason;
            EXPECT_GE(*closeLag.value, *reed.quarterPeriodDeg);
            EXPECT_LE(*closeLag.value, 1.1 * *reed.quarterPeriodDeg);
        }
        const analysis::ShownQuantity openLag = shown(analysis::QuantityId::ValveOpenLag);
        EXPECT_EQ(openLag.value.has_value(), reed.speed != 1.0 && reed.speed != 1.5) << openLag.reason;
        if (!openLag.value) {
            EXPECT_EQ(openLag.reason, analysis::kValveStaysOffSeatReason);
        }
        if (reed.speed == 0.75) {
            const analysis::ShownQuantity duration = shown(analysis::QuantityId::ValveOpenDuration);
            const analysis::ShownQuantity opening = shown(analysis::QuantityId::ValveOpenAngle);
            const analysis::ShownQuantity closing = shown(analysis::QuantityId::ValveCloseAngle);
            const analysis::ShownQuantity share = shown(analysis::QuantityId::RunOpenFraction);
            ASSERT_TRUE(duration.value && opening.value && closing.value && share.value);
            EXPECT_NEAR(*opening.value, 215.0, 0.5);
            EXPECT_NEAR(*duration.value, std::fmod(*closing.value - *opening.value + 360.0, 360.0), 1e-9);
            EXPECT_GE(*duration.value, 3.6 * *share.value - 0.5);  // one step at the stretch's start
        }
        for (const analysis::QuantityRelation& relation : analysis::quantityRelations())
            expectHold(analysis::evaluateRelation(relation, stage));
    }
}

// The reed fixture at 1.5 × its speed and 0.3 × its spring, made its own twin (no rod, the head end's
// clearance): its head-end discharge is found 29 µm off its seat as its drive begins (threshold 12.7 µm) and
// shows no opening, its crank-end twin at 11.6 µm opens at 0.55°. The twin relation names that knife-edge
// and holds (it failed there, read as two answers).
TEST(QuantityRelations, TwinsEitherSideOfTheSeatThresholdAreAKnifeEdge) {
    model::CompressorParams p = test::reedStage();
    p.rpm *= 1.5;
    p.springK *= 0.3;
    const Stage stage = analysed("reed at 1.5 × rpm, 0.3 × spring", p, test::naturalGasMixture());
    const std::vector<analysis::RelationFinding> findings =
        findingsOn("a crank end equal to its head end", stage);
    ASSERT_FALSE(findings.empty());
    expectHold(findings);
    const bool named = std::ranges::any_of(findings, [](const analysis::RelationFinding& f) {
        return f.note.find("the same motion read either side of the threshold") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

// Propane at 20 bar and 30 °C lies above its 10.8 bar vapour pressure: a liquid, refused with its
// state named, with either equation of state, at every family (Peng-Robinson gave Z at its 0.1 floor
// and κ 3.50, the virial model a gas of Z 0.68; the plate fixture showed 2,320.8 Nm³/min and health 80).
TEST(QuantityRelations, ALiquidSuctionStateIsRefusedNotAnalysedAsAGas) {
    for (const test::NamedStage& family : everyFamily())
        for (const model::EOSModel eos : {model::EOSModel::PengRobinson, model::EOSModel::Aga8}) {
            model::CompressorParams liquid = family.params;
            liquid.pSucGauge = 20.0;
            liquid.pDisGauge = 50.0;
            liquid.tSucC = 30.0;
            liquid.eosModel = eos;
            const Stage stage = analysis::analysedStage(family.name + " in liquid propane", liquid, pureGas("C3H8"));
            SCOPED_TRACE(stage.name);
            ASSERT_EQ(stage.result.missingInputs.size(), 1u);
            EXPECT_EQ(stage.result.missingInputs.front(),
                      "the suction state is a liquid to the Peng-Robinson equation of state, and the analysis works "
                      "a gas: 20 bar, 30.0 °C");
            EXPECT_EQ(analysis::reasonText(stage.result.missingInputs.front(), l10n::AppLanguage::De),
                      "der Saugzustand ist nach der Peng-Robinson-Zustandsgleichung flüssig, die Analyse rechnet mit "
                      "einem Gas: 20 bar, 30.0 °C");
        }
}

// The stages the issue found shut by the valve-motion model's drive: demo stages 1 and 2 on hydrogen and
// on 80 % hydrogen with 20 % methane, the ring fixture with 4 suction and 2 discharge valves at each end,
// a plate at a pressure ratio of 1.01, and demo stage 1 from a 0.15 and a 0.2 bar suction with its shipped
// preload. Each reads shut exactly where a run's drive is below its crack pressure, says so in the model's
// terms, and keeps every relation.
TEST(QuantityRelations, HoldWhereTheMotionModelsDriveKeepsAValveShut) {
    const model::HLMProject demo = loadDemo();
    std::vector<Stage> stages;
    const std::vector<model::GasFraction> hydrogenMethane{{.componentID = "H2", .molPercent = 80.0},
                                                          {.componentID = "CH4", .molPercent = 20.0}};
    for (const int i : {0, 1}) {
        const std::string name = "demo stage " + std::to_string(i + 1);
        stages.push_back(analysed(name + " on hydrogen", *demo.stage(i), pureGas("H2")));
        stages.push_back(analysed(name + " on 80 % hydrogen, 20 % methane", *demo.stage(i), hydrogenMethane));
    }
    model::CompressorParams ring = test::ringStage();
    ring.heSuctionValves = ring.ceSuctionValves = 4;
    ring.heDischargeValves = ring.ceDischargeValves = 2;
    stages.push_back(analysed("ring fixture with 4 + 2 valves", ring, test::naturalGasMixture()));
    model::CompressorParams plate = test::plateStage();
    plate.pDisGauge = 1.01 * plate.pSucGauge;
    stages.push_back(analysed("plate at a pressure ratio of 1.01", plate, test::naturalGasMixture()));
    for (const double suctionBar : {0.15, 0.2}) {
        model::CompressorParams low = *demo.stage(0);
        low.pDisGauge *= suctionBar / low.pSucGauge;
        low.pSucGauge = suctionBar;
        stages.push_back(analysed(util::format("demo stage 1 from {} bar", suctionBar), low, demo.gasMixture));
    }
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        const analysis::ValveOpeningVerdict opening = analysis::valveOpeningVerdict(stage.result, stage.params);
        std::cout << stage.name << ": " << (opening.pass ? "every valve opens" : opening.text) << '\n';
        if (!opening.pass && opening.preloadN > opening.liftablePreloadN) {
            EXPECT_TRUE(opening.text.starts_with("valve does not open — the valve-motion model's drive")) << opening.text;
        }
        for (const analysis::QuantityRelation& relation : analysis::quantityRelations())
            expectHold(analysis::evaluateRelation(relation, stage));
    }
    EXPECT_FALSE(analysis::valveOpeningVerdict(stages.front().result, stages.front().params).pass)
        << "demo stage 1 on hydrogen: the line's 0.021 bar lifts 1.6 of the ring's 2 N";
}

// Demo stage 3 as a ball poppet at a 0.25 mm lift: its loss model gives drops of 711 bar at the discharge and
// 316 bar at the suction on a stage difference of 10.68 bar, past its range, and its flow chokes. With its
// valves shut the head end's gas reaches 7.22 × (1.135 / 0.135)^1.329 = 122 bar, 104 bar past its discharge
// line: on the 7.07 cm² seat no drive passes 7.4 kN (times the pulsation factor), and no 4.7 g ball strikes
// faster than √(2 · 7.4 kN · 0.2625 mm / 4.7 g) = 29 m/s. Driven by the loss model's drop it met its seat at
// 73.4 m/s; its flow, choked, shows no velocity through the valve.
TEST(QuantityRelations, AChokedValveIsDrivenWithinItsBlockedCylinder) {
    model::CompressorParams ball = *loadDemo().stage(2);
    editors::chooseValveType(ball, model::ValveType::Poppet);
    editors::chooseSubtype(ball, model::ValveSubtype::Spherical);
    ball.liftInch = ball.liftDisInch = 0.25 / util::kMmPerInch;
    const Stage stage = analysed("demo stage 3 as a ball poppet at a 0.25 mm lift", ball, loadDemo().gasMixture);
    ASSERT_EQ(analysis::decideGasPassage(stage.result, stage.params).stage, analysis::GasPassage::FlowChoked);
    const std::vector<analysis::RelationFinding> drives = findingsOn("no drive shown beyond", stage);
    ASSERT_FALSE(drives.empty());
    for (const analysis::RelationFinding& drive : drives) {
        ASSERT_TRUE(drive.second);
        EXPECT_LT(*drive.second, 7400.0 * 1.1 * stage.result.eulerResult.pulsationFactor) << drive.note;
    }
    expectHold(drives);
    expectHold(findingsOn("no impact shown with more energy", stage));
    expectHold(findingsOn("no velocity through a valve shown", stage));
    const analysis::ShownQuantity impact = shown(stage, analysis::QuantityId::ImpactVelocity);
    ASSERT_TRUE(impact.value);
    EXPECT_LT(*impact.value, 29.0);

    // The fault put back: the discharge run driven by the loss model's 711 bar where its cylinder now drives
    // it by the stage difference of 10.68 bar.
    Stage driven = stage;
    for (double& force : driven.result.dischargeOdeResult.gasForce) force *= 711.0 / 10.68;
    const std::vector<analysis::RelationFinding> faulted = findingsOn("no drive shown beyond", driven);
    EXPECT_TRUE(std::ranges::any_of(faulted, [](const analysis::RelationFinding& f) { return !f.holds; }));
}

// The curtain velocity of a stage whose flow does not choke, shown past its speed of sound, is caught; and
// an impact with more energy than its drive gives over its travel.
TEST(QuantityRelations, TheMotionsAndTheFlowsBoundsCatchAFigurePastThem) {
    const Stage demo = stageSet().front();
    ASSERT_EQ(analysis::decideGasPassage(demo.result, demo.params).stage, analysis::GasPassage::Passes);
    expectHold(findingsOn("no velocity through a valve shown", demo));
    expectHold(findingsOn("no impact shown with more energy", demo));
    Stage fast = demo;
    fast.result.portVelocCoeff.vCurtainSucMps = 2.0 * demo.result.flowResult.cSoundSucMs;
    const std::vector<analysis::RelationFinding> velocities = findingsOn("no velocity through a valve shown", fast);
    EXPECT_TRUE(std::ranges::any_of(velocities, [](const analysis::RelationFinding& f) { return !f.holds; }));
    Stage hard = demo;
    for (double& force : hard.result.odeResult.gasForce) force *= 0.01;
    const std::vector<analysis::RelationFinding> energies = findingsOn("no impact shown with more energy", hard);
    EXPECT_TRUE(std::ranges::any_of(energies, [](const analysis::RelationFinding& f) { return !f.holds; }));
}

}  // namespace
}  // namespace hlm::app
