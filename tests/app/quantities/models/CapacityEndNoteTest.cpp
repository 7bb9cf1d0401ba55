// A stage's total capacity where one cylinder end draws no gas at its own drops is the other end's
// alone: every surface that shows the total names the end that draws none beside it, in every
// language, and no surface adds a word where both ends draw gas.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <variant>

#include "StageSet.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ShownQuantities.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using analysis::GasPassage;
using analysis::QuantityId;
using l10n::AppLanguage;
using l10n::L10n;

//! A stage analysed alone and as a one-stage train, as the single-stage and the multi-stage surfaces read it.
struct StageAndChain {
    const Stage* stage = nullptr;
    analysis::MultiStageResult chain;
};

StageAndChain withChain(const Stage& stage) {
    const model::CompressorParams stages[] = {stage.params};
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::run(stages, stage.mixture, 1.0, 0.0);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    EXPECT_NE(chain, nullptr) << stage.name;
    return {&stage, chain != nullptr ? *chain : analysis::MultiStageResult{}};
}

//! The tests' ring stage at 20 → 240 bar g: its crank end's cycle, at its own valve drops, fills its
//! stroke with re-expanded clearance gas, so the stage's capacity is the head end's alone.
const Stage& crankEndDrawsNone() {
    static const Stage stage = [] {
        model::CompressorParams params = test::ringStage();
        params.pDisGauge = 240.0;
        return analysed("ring valve at 20 → 240 bar", params, test::naturalGasMixture());
    }();
    return stage;
}

bool showsCapacity(const analysis::ShownTags& tags) {
    return std::ranges::find(tags, analysis::QuantityTag{QuantityId::Capacity}) != tags.end();
}

template <typename Card>
QString capacityCardNote(const std::vector<Card>& cards) {
    const auto card = std::ranges::find_if(cards, [](const Card& c) { return showsCapacity(c.quantities); });
    return card == cards.end() ? QStringLiteral("<no capacity card>") : card->note;
}

//! Each surface that shows a stage's total capacity, as the text that carries its note.
struct Surface {
    const char* name;
    std::function<QString(const StageAndChain&)> text;
    bool english = false;  //!< written in the program's English whatever the interface language
};

const Surface kSurfaces[] = {
    {"Analysis screen, metric grid's Capacity card",
     [](const StageAndChain& a) {
         std::vector<results::MetricCardData> cards;
         for (const results::MetricGroup& group : results::metricGrid(a.stage->result, a.stage->params, 0.0))
             cards.insert(cards.end(), group.cards.begin(), group.cards.end());
         return capacityCardNote(cards);
     }},
    {"Report tab's Capacity card",
     [](const StageAndChain& a) {
         const auto cards = report::reportTab(a.stage->params, a.stage->result).cards;
         return capacityCardNote(std::vector(cards.begin(), cards.end()));
     }},
    {"report summary page's Capacity row",
     [](const StageAndChain& a) {
         const auto rows = report::summaryPerformanceRows(a.stage->params, a.stage->result);
         const auto row =
             std::ranges::find_if(rows, [](const report::ReportRowText& r) { return showsCapacity(r.quantities); });
         return row == rows.end() ? QStringLiteral("<no capacity row>") : row->value;
     }},
    {"Multi-Stage screen's capacity cell",
     [](const StageAndChain& a) {
         const multistage::StageTable table = multistage::stageTable(a.chain);
         return table.stages.empty() ? QStringLiteral("<no stage row>") : table.stages.front()[5].note;
     }},
    {"Multi-Stage screen's Total capacity tile, the first stage's capacity",
     [](const StageAndChain& a) { return multistage::totalsTiles(a.chain)[0].note; }},
    {"multi-stage report page's notes",
     [](const StageAndChain& a) {
         const report::MultiStageSummaryPage page = report::multiStageSummaryPage(a.stage->params, a.chain);
         return QStringList(page.capacityEndNotes.begin(), page.capacityEndNotes.end()).join(u'\n');
     }},
    {"assistant's context",
     [](const StageAndChain& a) {
         model::HLMProject project;
         project.params = a.stage->params;
         project.gasMixture = a.stage->mixture;
         const std::optional<analysis::AnalysisResult> result = a.stage->result;
         return QString::fromStdString(assistant::latestAnalysisSummary({.project = project, .result = result}));
     },
     true},
    {"assistant's train summary",
     [](const StageAndChain& a) {
         model::HLMProject project;
         project.params = a.stage->params;
         project.gasMixture = a.stage->mixture;
         const std::string prompt = assistant::buildSystemPrompt({.project = project, .result = std::nullopt, .chain = &a.chain});
         const std::size_t train = prompt.find("## Latest Multi-Stage Run");
         return train == std::string::npos ? QStringLiteral("<no train summary>")
                                           : QString::fromStdString(prompt.substr(train, prompt.find("\n## ", train + 1) - train));
     },
     true},
};

TEST(CapacityEndNote, EverySurfaceOfTheTotalNamesTheEndThatDrawsNoGasAndNoneWhereBothDraw) {
    const struct {
        const char* name;
        const Stage& stage;
        std::optional<L10n> note;
    } cases[] = {
        {"crank end draws none at 240 bar", crankEndDrawsNone(), L10n::crankEndDrawsNoGas},
        {"demo stage 1", stageNamed("demo stage 1"), std::nullopt},
        {"demo stage 3", stageNamed("demo stage 3"), std::nullopt},
        {"demo stage 5", stageNamed("demo stage 5"), std::nullopt},
    };
    // The fixture's total is the head end's alone (regression, as the flow engine gives it: what its cycle
    // draws, 26.41 Nm³/min, where its flow model's exponent counted 33.24).
    const analysis::ShownQuantity fixtureTotal =
        analysis::shownQuantity(QuantityId::Capacity, crankEndDrawsNone().result, crankEndDrawsNone().params);
    ASSERT_TRUE(fixtureTotal.value);
    EXPECT_NEAR(*fixtureTotal.value, 26.41, 0.01);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageAndChain analysed = withChain(c.stage);
        ASSERT_TRUE(analysis::shownQuantity(QuantityId::Capacity, c.stage.result, c.stage.params).value)
            << "the total stands";
        for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            for (const Surface& surface : kSurfaces) {
                SCOPED_TRACE(surface.name);
                const QString text = surface.text(analysed);
                for (const L10n key : {L10n::headEndDrawsNoGas, L10n::crankEndDrawsNoGas}) {
                    const QString note = surface.english ? QString::fromUtf8(l10n::englishText(key)) : ui::localizedText(key);
                    EXPECT_EQ(text.contains(note), c.note == key) << text.toStdString();
                }
            }
        }
    }
}

// One rule for either end, read from the analysis's decision: the end whose state is NoGasDrawn while the
// total stands; nothing beside a total that is withheld (its reason says why) or an end whose valve stays shut.
// (The ring stage's head end cleared past its last drawing clearance holds its valves shut first, so the
// head end's case is the decision's own here.)
TEST(CapacityEndNote, NamesTheEndTheDecisionFindsDrawingNoGasBesideATotalThatStands) {
    const analysis::ShownQuantity total{.value = 33.24};
    const analysis::ShownQuantity withheld{};
    const auto atEnd = [](bool crankEnd, GasPassage state) {
        analysis::GasPassageState s{.motionSolved = true};
        (crankEnd ? s.crankEndSuction : s.headEndSuction) = state;
        (crankEnd ? s.crankEndDischarge : s.headEndDischarge) = state;
        return s;
    };
    const struct {
        const char* name;
        const analysis::ShownQuantity& capacity;
        analysis::GasPassageState passage;
        std::optional<L10n> note;
    } cases[] = {
        {"crank end draws none", total, atEnd(true, GasPassage::NoGasDrawn), L10n::crankEndDrawsNoGas},
        {"head end draws none", total, atEnd(false, GasPassage::NoGasDrawn), L10n::headEndDrawsNoGas},
        {"both ends draw", total, {.motionSolved = true}, std::nullopt},
        {"crank end's valve stays shut", total, atEnd(true, GasPassage::ValveDoesNotOpen), std::nullopt},
        {"crank end chokes", total, atEnd(true, GasPassage::FlowChoked), std::nullopt},
        {"total withheld", withheld, atEnd(true, GasPassage::NoGasDrawn), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::capacityEndNoteKey(c.capacity, c.passage), c.note);
    }
}

}  // namespace
}  // namespace hlm::app
