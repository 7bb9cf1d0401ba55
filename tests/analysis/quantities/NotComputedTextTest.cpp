// Why a figure has no number, in each interface language: every reason the
// catalogue and the seat and gas-spring checks write has a German and a Russian
// form, and "not computed" itself takes the string table's form.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/ClearanceGasSpring.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "support/LanguageScope.h"

namespace hlm::analysis {
namespace {

using l10n::AppLanguage;

// Checks one stored reason against the lookup. The English text is itself the key, so English must
// return it unchanged, while German and Russian must each return something that is neither empty
// nor that key. The trace names the reason, since many callers run this in a loop.
void expectGermanAndRussianForms(std::string_view reason) {
    SCOPED_TRACE(std::string(reason));
    for (const AppLanguage language : {AppLanguage::De, AppLanguage::Ru}) {
        const std::string form = reasonText(reason, language);
        EXPECT_FALSE(form.empty());
        // A reason without a translation comes back in English rather than empty, so this
        // inequality is what catches a missing form.
        EXPECT_NE(form, reason) << rawValue(language);
    }
    EXPECT_EQ(reasonText(reason, AppLanguage::En), reason);
}

TEST(NotComputedText, EveryReasonOfTheCatalogueHasAGermanAndARussianForm) {
    // Walks the ids as consecutive integers from 0 up to Count, so a new quantity is covered
    // without touching the test as long as Count stays last and the values have no gaps.
    for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
        const std::string_view reason = quantityInfo(static_cast<QuantityId>(i)).envelope.reason;
        if (!reason.empty()) expectGermanAndRussianForms(reason);
    }
    // The reasons the catalogue gives without an envelope, each as the catalogue writes it.
    model::CompressorParams p;
    // Only the head end gets valves. That leaves the crank-end drop without a valve to belong to,
    // while the head-end drop set to NaN below has valves but no usable number, giving two
    // different reasons.
    p.heSuctionValves = p.heDischargeValves = 1;
    AnalysisResult r;
    r.flowResult.dPSucHE = std::numeric_limits<double>::quiet_NaN();
    StageResult refused;
    refused.notComputedReasons = {"inputs refused"};
    MultiStageResult chain;
    // The refused stage is the chain's only one, so neither train total can be formed from it.
    chain.stages = {refused};
    const ShownQuantity reasons[] = {
        shownQuantity({QuantityId::ValvePressureDrop, QuantityPlace::CrankEndSuction}, r, p),  // no valves there
        shownQuantity({QuantityId::ValvePressureDrop, QuantityPlace::HeadEndSuction}, r, p),   // not a number
        chainStageQuantity({QuantityId::HealthTotal}, refused),
        shownChainQuantity(QuantityId::TrainShaftPower, chain),
        shownChainQuantity(QuantityId::TrainCapacity, chain),
    };
    for (const ShownQuantity& q : reasons) {
        // The reason matters only when there is no value. A figure that unexpectedly has one ends
        // the test here.
        ASSERT_FALSE(q.value.has_value()) << quantityKey(q.tag);
        expectGermanAndRussianForms(q.reason);
    }
}

TEST(NotComputedText, EveryReasonARefusedStageOrCandidateGivesHasAGermanAndARussianForm) {
    // The essential inputs of a stage with none of them, and a discharge below the suction.
    const std::vector<std::string> missing = AnalysisEngine::rejectedInputs(model::CompressorParams{}, {});
    // Guards the indexing below. Just the first six entries are looked up, so the test relies on
    // the missing essential inputs leading the list.
    ASSERT_GE(missing.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) expectGermanAndRussianForms(missing[i]);
    model::CompressorParams reversed;
    reversed.pSucGauge = 5.0;
    reversed.pDisGauge = 3.0;
    expectGermanAndRussianForms(AnalysisEngine::rejectedInputs(reversed, {}).front());
    model::CompressorParams rodAsBore = reversed;
    rodAsBore.boreDiameter = 0.06;
    rodAsBore.ceRodDiameter = 0.06;
    // The copy keeps the reversed pressures and adds a rod as thick as the bore, which leaves a
    // crank-end area of π/4·(0.06² − 0.06²) = 0. The whole list is checked here, not just its
    // first entry.
    for (const std::string& reason : AnalysisEngine::rejectedInputs(rodAsBore, {})) expectGermanAndRussianForms(reason);
    expectGermanAndRussianForms(kValveStaysOffSeatReason);
    expectGermanAndRussianForms(AnalysisEngine::kNoDeliveryReason);
    expectGermanAndRussianForms(kStageNoDeliveryReason);
    expectGermanAndRussianForms(kTrainNoDeliveryReason);
    // These reasons are composed from a stage number and a passage state, so each state needs its
    // own translated form.
    for (const GasPassage state : {GasPassage::ValveDoesNotOpen, GasPassage::NoGasDrawn, GasPassage::FlowChoked,
                                   GasPassage::LossModelPastRange})
        expectGermanAndRussianForms(trainStageReason(3, state));
    expectGermanAndRussianForms(PulsationSeverityAnalysis::kNoSoundSpeedReason);
    // A strip's seat contact and Frenkel M, which its shape gives none of.
    expectGermanAndRussianForms(kFeatherLandsFlatReason);
    expectGermanAndRussianForms(kReedTipNotSizedReason);
    expectGermanAndRussianForms(kStripHasNoSeatChannelReason);
    model::OptimizationCandidate unscored;
    // NaN stands for a candidate that was never scored, so its figures must carry a reason instead
    // of a number.
    unscored.score = std::numeric_limits<double>::quiet_NaN();
    expectGermanAndRussianForms(candidateQuantity(QuantityId::HealthTotal, unscored, {}).reason);
    expectGermanAndRussianForms(candidateQuantity(QuantityId::SuctionZ, unscored, {}).reason);
}

TEST(NotComputedText, AStageAfterARefusedOneNamesItInEveryLanguage) {
    // The chain's second stage follows a first whose speed is 0: it is not computed for the first's sake.
    model::CompressorParams first;
    first.rpm = 0.0;
    first.boreDiameter = 0.2;
    first.stroke = 0.1;
    first.pSucGauge = 5.0;
    first.pDisGauge = 15.0;
    // Copied from the first stage with only the speed changed, so the second stage has no fault of
    // its own and its single reason can come only from the stage before it.
    model::CompressorParams second = first;
    second.rpm = 900.0;
    const std::vector<model::GasFraction> methane{{.componentID = "CH4", .molPercent = 100.0}};
    const MultiStageOutcome outcome = MultiStageChain::run(std::vector{first, second}, methane, 1.0, 0.05);
    // The outcome is a variant. get_if gives null when it holds the other alternative, hence the
    // assertion before the pointer is used.
    const auto* chain = std::get_if<MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 2u);
    ASSERT_EQ(chain->stages[1].notComputedReasons.size(), 1u);
    const std::string& reason = chain->stages[1].notComputedReasons.front();
    // Stage numbers in the text count from 1, so the stage at index 0 is named as stage 1.
    EXPECT_EQ(reason, dependsOnStageReason(1));
    EXPECT_EQ(reasonText(reason, AppLanguage::En), "stage 1, which this stage depends on, was not computed");
    EXPECT_EQ(reasonText(reason, AppLanguage::De), "Stufe 1, von der diese Stufe abhängt, wurde nicht berechnet");
    EXPECT_EQ(reasonText(reason, AppLanguage::Ru), "ступень 1, от которой зависит эта ступень, не рассчитана");
    // A number of several digits; a text that only looks alike keeps its English.
    EXPECT_EQ(reasonText(dependsOnStageReason(12), AppLanguage::De),
              "Stufe 12, von der diese Stufe abhängt, wurde nicht berechnet");
    EXPECT_EQ(reasonText("stage x, which this stage depends on, was not computed", AppLanguage::De),
              "stage x, which this stage depends on, was not computed");
}

TEST(NotComputedText, ReadsInTheLanguageAskedOrTheInterfaceLanguage) {
    // Built by hand without running an analysis, so the text depends only on the state and reason
    // set here.
    const ShownQuantity shut{.tag = {QuantityId::FlutterRisk},
                             .notComputed = NotComputed::ValveDoesNotOpen,
                             .reason = std::string(kValveDoesNotOpenReason)};
    struct Case {
        AppLanguage language;
        std::string_view shut, seat, exponent;
    } const cases[] = {
        {AppLanguage::En, "not computed — valve does not open", "not computed — enter the seat outer diameter",
         "not computed — the compression exponent is not above 1"},
        {AppLanguage::De, "nicht berechnet — Ventil öffnet nicht", "nicht berechnet — Sitzaußendurchmesser eingeben",
         "nicht berechnet — der Verdichtungsexponent ist nicht größer als 1"},
        {AppLanguage::Ru, "не рассчитано — клапан не открывается", "не рассчитано — введите наружный диаметр седла",
         "не рассчитано — показатель сжатия не больше 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(shownText(shut, c.language), c.shut);
        EXPECT_EQ(localizedNotComputed(kNoSeatOuterDiameterReason, c.language), c.seat);
        EXPECT_EQ(localizedNotComputed(kNoCompressionExponentReason, c.language), c.exponent);
        // Sets the interface language for the rest of this iteration, so the call without a
        // language argument must give the same text as the explicit one above.
        test::LanguageScope scope(c.language);
        EXPECT_EQ(shownText(shut), c.shut);
    }
    // A text that is no such reason stays as it is; a reason without a form keeps its English.
    EXPECT_EQ(localizedNotComputed("—  (pipe not entered)", AppLanguage::De), "—  (pipe not entered)");
    // The lead-in is translated even when the reason is unknown, so the result mixes a Russian
    // opening with the English reason.
    EXPECT_EQ(notComputedBecause("a reason of tomorrow", AppLanguage::Ru), "не рассчитано — a reason of tomorrow");
}

}  // namespace
}  // namespace hlm::analysis
