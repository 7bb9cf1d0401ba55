// The surfaces that show a verdict, a bar or a recorded run read the catalogue's one gate, as the
// screens do: the report's summary checklist marks "–" with the reason where the API 618 tab shows
// "not computed", no sub-score bar stands under a score that is not computed, the run history and
// its trends show no figure a run's analysis withheld, and the reasons read in every language.
#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::gatereads {
namespace {

using analysis::GasPassage;
using analysis::QuantityId;
using l10n::AppLanguage;

//! The stages a new user tried: the demo's first stage at a 60 N preload (shut), its third as a
//! mushroom disc (choked on its own drop), a feather at a 3000 N preload (shut) and a poppet whose
//! valve flow chokes.
struct Tried {
    const Stage* stage;
    GasPassage state;
};

const Stage& demoFirstStageAt60N() {
    static const Stage stage = [] {
        const model::HLMProject demo = demoWithFirstStageShut();
        return analysed("demo stage 1 under a 60 N preload", demo.params, demo.gasMixture);
    }();
    return stage;
}

const Stage& featherAt3000N() {
    static const Stage stage = [] {
        model::CompressorParams p = test::featherStage();
        p.springPreload = 3000.0;
        return analysed("feather under a 3000 N preload", p, test::naturalGasMixture());
    }();
    return stage;
}

const Stage& chokedPoppet() {
    static const Stage stage = [] {
        model::CompressorParams p = *loadDemo().stage(2);
        p.valveType = model::ValveType::Poppet;
        p.valveSubtype = model::defaultSubtype(model::ValveType::Poppet);
        return analysed("demo stage 3 as a poppet", p, loadDemo().gasMixture);
    }();
    return stage;
}

std::vector<Tried> triedStages() {
    return {{&demoFirstStageAt60N(), GasPassage::ValveDoesNotOpen},
            {&stageNamed(kOwnDropChokedStage), GasPassage::FlowChoked},
            {&featherAt3000N(), GasPassage::ValveDoesNotOpen},
            {&chokedPoppet(), GasPassage::FlowChoked}};
}

TEST(SurfacesReadTheGate, TheSummaryChecklistMarksEachRowAsTheApi618TabInEveryLanguage) {
    // Before, the report's second page marked ✗ every row whose figure the screens show as "not computed":
    // eight rows of a shut stage, the loss, health and valve ΔP rows of a choked one.
    for (const Tried& tried : triedStages()) {
        const Stage& s = *tried.stage;
        SCOPED_TRACE(s.name);
        ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, tried.state);
        const std::string_view reason = analysis::gasPassageReason(tried.state);
        for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            const std::vector<results::AssessmentRow> screen = results::assessmentRows(s.result, s.params, s.mixture);
            int withheld = 0;
            for (const report::SummaryCheck& check : report::summaryChecklist(s.params, s.mixture, s.result)) {
                SCOPED_TRACE(check.label.toStdString());
                if (check.quantities.empty()) continue;
                const auto same = std::ranges::find_if(screen, [&](const results::AssessmentRow& row) {
                    return !row.quantities.empty() && row.quantities.front() == check.quantities.front();
                });
                ASSERT_NE(same, screen.end());
                EXPECT_EQ(check.applies, same->verdict != results::RowVerdict::NotAssessed);
                EXPECT_EQ(check.passes, same->verdict == results::RowVerdict::Pass);
                // A row not assessed for a figure not computed says why, as the tab's value does.
                EXPECT_EQ(check.notComputed.isEmpty(), check.applies);
                if (!check.applies) {
                    EXPECT_EQ(check.notComputed, same->value);
                }
                withheld += check.notComputed == ui::notComputedText(reason) ? 1 : 0;
            }
            // The loss share and the health total rest on the gas passing as the loss model has it.
            EXPECT_GE(withheld, 2);
            const auto checks = report::summaryChecklist(s.params, s.mixture, s.result);
            EXPECT_EQ(checks[1].notComputed, ui::notComputedText(reason)) << checks[1].label.toStdString();
            EXPECT_EQ(checks[9].notComputed, ui::notComputedText(reason)) << checks[9].label.toStdString();
        }
    }
    // In German the reason is the string table's, not the core's English.
    const test::LanguageScope german(AppLanguage::De);
    const Stage& shut = demoFirstStageAt60N();
    EXPECT_EQ(report::summaryChecklist(shut.params, shut.mixture, shut.result)[9].notComputed,
              QStringLiteral("nicht berechnet — Ventil öffnet nicht"));
}

TEST(SurfacesReadTheGate, NoSubScoreBarStandsUnderAScoreThatIsNotComputed) {
    // Before, the health card drew a full red bar, and the report pages a grey track, under each "—".
    for (const Tried& tried : triedStages()) {
        const Stage& s = *tried.stage;
        SCOPED_TRACE(s.name);
        const results::HealthCardModel card = results::healthCard(s.result, s.params);
        for (const results::ScoreChip& chip : card.chips) {
            // A chip showing the figure its verdict judges, not its score, has no score bar either.
            const QuantityId shownId = chip.quantities.front().id;
            const bool showsScore = analysis::quantityInfo(shownId).key.starts_with("health");
            const analysis::ShownQuantity score = analysis::shownHealthQuantity(shownId, s.result.healthScore);
            const bool shutChip = !analysis::valveOpeningVerdict(s.result, s.params).pass &&
                                  chip.label != l10n::L10n::gasVelocity && chip.label != l10n::L10n::sealingScore;
            EXPECT_EQ(chip.showsBar, showsScore && score.value.has_value() && !shutChip) << chip.valueText.toStdString();
        }
        const auto expectBars = [&](const auto& bars) {
            for (const report::SubScoreBar& bar : bars) {
                const bool computed = bar.scoreText.endsWith(QStringLiteral("/20"));
                EXPECT_EQ(bar.showsBar, computed) << bar.scoreText.toStdString();
            }
        };
        expectBars(report::summarySubScoreBars(s.result.healthScore));
        expectBars(report::stageSubScoreBars(s.result.healthScore));
        // The shut stages have no sub-score at all; the choked ones none of the loss.
        EXPECT_FALSE(report::summarySubScoreBars(s.result.healthScore)[1].showsBar);
    }
    // A score of 0 is a score: its chip shows the red empty bar, its report bar the empty track.
    const model::HealthScore zero{.velScore = 0.0, .lossScore = 20.0};
    const results::HealthCardModel card = results::healthCard(zero, false, {});
    EXPECT_TRUE(card.chips[0].showsBar);
    EXPECT_FALSE(card.chips[0].showsGauge);
    EXPECT_TRUE(report::summarySubScoreBars(zero)[0].showsBar);
}

TEST(SurfacesReadTheGate, TheRunHistoryAndItsTrendShowNoHealthARunDidNotHave) {
    const test::LanguageScope english(AppLanguage::En);
    const Stage& open = stageNamed("demo stage 1");
    const Stage& shut = demoFirstStageAt60N();
    model::RunHistoryEntry scored;
    analysis::recordRunFigures(scored, open.result, open.params);
    EXPECT_TRUE(scored.healthScoreWithheld.empty());
    EXPECT_TRUE(scored.flutterRiskWithheld.empty());
    EXPECT_TRUE(scored.bounceRiskWithheld.empty());
    model::RunHistoryEntry unscored;
    analysis::recordRunFigures(unscored, shut.result, shut.params);
    // The raw total stays recorded (40 points: the velocity and sealing sub-scores); it is not shown.
    EXPECT_GT(unscored.healthScore, 0.0);
    EXPECT_EQ(unscored.healthScoreWithheld, analysis::kValveDoesNotOpenReason);
    EXPECT_EQ(unscored.flutterRiskWithheld, analysis::kValveDoesNotOpenReason);
    EXPECT_EQ(analysis::recordedRunQuantity(QuantityId::HealthTotal, unscored).reason,
              analysis::kValveDoesNotOpenReason);

    // Three scored runs, then the shut one. Before, the Health RUL card read "0 runs" from a trend of
    // 101 down to 40 and the newest row "H:40".
    const std::vector<model::RunHistoryEntry> history{scored, scored, scored, unscored};
    const std::optional<analysis::RULEstimate> estimate = analysis::RULEstimator::estimateForStage(history, 0);
    ASSERT_TRUE(estimate);
    EXPECT_FALSE(estimate->healthRUL);
    const QString why = ui::notComputedText(analysis::kValveDoesNotOpenReason);
    for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        SCOPED_TRACE(std::string(rawValue(language)));
        const QString reason = ui::notComputedText(analysis::kValveDoesNotOpenReason);
        const results::RemainingLifeModel tab =
            results::remainingLifeTab(estimate, history, QLocale::c(), results::LatestAnalysis{shut.result, shut.params});
        ASSERT_EQ(tab.rows.size(), 4u);
        EXPECT_TRUE(tab.rows.front().risks.endsWith(QStringLiteral("H:") + reason)) << tab.rows.front().risks.toStdString();
        EXPECT_TRUE(tab.rows.front().risks.contains(QStringLiteral("F:") + reason)) << tab.rows.front().risks.toStdString();
        EXPECT_FALSE(tab.rows.back().risks.contains(reason));
        EXPECT_EQ(tab.cards[2].value, reason);
        EXPECT_TRUE(tab.cards[2].unit.isEmpty());
        // No trend stands, so neither does a confidence in one: it read "Confidence: Low (4 runs)".
        EXPECT_EQ(tab.confidenceLine, ui::localizedText(l10n::L10n::confidence) + QStringLiteral(": ") + reason);
    }
    // Once the shut run has left the window, the trend of the scored runs stands again.
    std::vector<model::RunHistoryEntry> later{unscored};
    for (std::size_t i = 0; i < analysis::RULEstimator::kWindowRuns; ++i) later.push_back(scored);
    const std::optional<analysis::RULEstimate> recovered = analysis::RULEstimator::estimateForStage(later, 0);
    ASSERT_TRUE(recovered);
    const results::RemainingLifeModel recoveredTab = results::remainingLifeTab(recovered, later, QLocale::c());
    EXPECT_NE(recoveredTab.cards[2].value, why);
    EXPECT_FALSE(recoveredTab.confidenceLine.contains(why)) << recoveredTab.confidenceLine.toStdString();
}

TEST(SurfacesReadTheGate, AShutValveSaysWhyInTheScreensLanguage) {
    // Before, the health card read "valve does not open — preload 60.0 N is above what the line pressure
    // drop lifts (about 9.0 N)" on German and Russian screens too.
    const Stage& shut = demoFirstStageAt60N();
    const analysis::ValveOpeningVerdict opening = analysis::valveOpeningVerdict(shut.result, shut.params);
    ASSERT_FALSE(opening.pass);
    ASSERT_GT(opening.preloadN, opening.liftablePreloadN);
    const auto texts = [](const analysis::ValveOpeningVerdict& v, AppLanguage language) {
        return analysis::valveOpeningText(v, language);
    };
    EXPECT_EQ(opening.text, texts(opening, AppLanguage::En));
    // Named in the valve-motion model's own terms: its drive on the seated element, what that lifts, and
    // the drive it needs (the crack pressure every surface shows). The line's flow drop of a shut valve is
    // worked from the discharge temperature its state withholds: the reason quotes neither it nor what it
    // lifts, where it once read "0.1189 bar on the seated element, lifts 9.0 N".
    const analysis::ValveOpeningVerdict preload{
        .pass = false, .preloadN = 60.0, .liftablePreloadN = 9.04, .seatDriveBar = 0.1189, .crackDropBar = 0.789};
    EXPECT_EQ(texts(preload, AppLanguage::En),
              "valve does not open — the valve-motion model's drive, the drop the line's flow would give, lifts less than "
              "the preload of 60.0 N (it opens from 0.7890 bar)");
    EXPECT_EQ(texts(preload, AppLanguage::De),
              "Ventil öffnet nicht — der Antrieb des Ventilbewegungsmodells, der Druckabfall, den die Strömung der Leitung "
              "ergäbe, hebt weniger als die Vorspannung von 60.0 N (es öffnet ab 0.7890 bar)");
    EXPECT_EQ(texts(preload, AppLanguage::Ru),
              "клапан не открывается — напор модели движения клапана, перепад, который дал бы поток в линии, поднимает "
              "меньше предварительного натяга 60.0 N (он открывается от 0.7890 бар)");
    // The cylinder's excursion is worked from the line pressures alone: it is quoted.
    analysis::ValveOpeningVerdict cylinder = preload;
    cylinder.cylinderDrive = true;
    EXPECT_EQ(texts(cylinder, AppLanguage::En),
              "valve does not open — the valve-motion model's drive, the cylinder's largest drop past its line of 0.1189 "
              "bar on the seated element, lifts 9.0 N, below the preload of 60.0 N (it opens from 0.7890 bar)");
    // A valve the drive could lift that barely moves is named by its lift: 10 % of it is the least opening. Its
    // lift is quoted where the cylinder drives it, not where the line's flow drop does.
    const analysis::ValveOpeningVerdict barely{
        .pass = false, .preloadN = 5.0, .liftablePreloadN = 9.0, .cylinderDrive = true, .peakLiftMm = 0.123};
    EXPECT_EQ(texts(barely, AppLanguage::En), "valve does not open — it lifts 0.12 mm, less than 10 % of its lift");
    EXPECT_EQ(texts(barely, AppLanguage::De), "Ventil öffnet nicht — es hebt nur 0.12 mm, weniger als 10 % seines Hubs");
    EXPECT_EQ(texts(barely, AppLanguage::Ru),
              "клапан не открывается — он поднимается лишь на 0.12 mm, меньше 10 % его подъёма");
    analysis::ValveOpeningVerdict lineDriven = barely;
    lineDriven.cylinderDrive = false;
    EXPECT_EQ(texts(lineDriven, AppLanguage::En), "valve does not open — it lifts less than 10 % of its lift");
    EXPECT_EQ(texts(lineDriven, AppLanguage::De), "Ventil öffnet nicht — es hebt sich um weniger als 10 % seines Hubs");
    EXPECT_EQ(texts(lineDriven, AppLanguage::Ru), "клапан не открывается — он поднимается менее чем на 10 % его подъёма");
    EXPECT_TRUE(texts({}, AppLanguage::De).empty());
    for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        EXPECT_EQ(results::healthCard(shut.result, shut.params).openingText.toStdString(), texts(opening, language));
    }
}

TEST(SurfacesReadTheGate, TheHeaderChipAndThePromptShowThePulsationFactorAsTheCatalogueGivesIt) {
    // The chip and the assistant's prompt read the catalogue's gate: a factor it withholds shows its
    // reason there too (a run that gave none: "not computed — not given by this run").
    const model::HLMProject project = demoWithFirstStageShut();
    const Stage& shut = demoFirstStageAt60N();
    analysis::AnalysisResult withoutFactor = stageNamed("demo stage 1").result;
    withoutFactor.eulerResult.pulsationFactor = std::numeric_limits<double>::quiet_NaN();
    for (const analysis::AnalysisResult* result : {&shut.result, static_cast<const analysis::AnalysisResult*>(&withoutFactor)}) {
        const analysis::ShownQuantity factor = analysis::shownQuantity(QuantityId::PulsationFactor, *result, shut.params);
        for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            // The factor's sign stands before a number only.
            EXPECT_EQ(results::headerPills(*result, shut.params).back().label,
                      QStringLiteral("Puls: ") + ui::quantityText(factor));
        }
        const std::optional<analysis::AnalysisResult> published = *result;
        const std::string prompt = assistant::latestAnalysisSummary({project, 0, published, AppLanguage::En});
        EXPECT_NE(prompt.find("Pulsation: " + analysis::shownText(factor, AppLanguage::En)), std::string::npos)
            << prompt;
    }
    const test::LanguageScope german(AppLanguage::De);
    EXPECT_EQ(results::headerPills(withoutFactor, shut.params).back().label,
              QStringLiteral("Puls: nicht berechnet — von diesem Lauf nicht geliefert"));
}

TEST(SurfacesReadTheGate, TheMultiStageScreenNamesAChokedStageAndWhy) {
    // The demo with its third stage as a mushroom disc, whose valve flow chokes on its own drop. Before,
    // the stage was named nowhere and its row showed a bare "—".
    model::HLMProject demo = loadDemo();
    ASSERT_GE(demo.additionalStages.size(), 2u);
    demo.additionalStages[1].valveType = model::ValveType::MushroomDisc;
    demo.additionalStages[1].valveSubtype = model::defaultSubtype(model::ValveType::MushroomDisc);
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::runProject(demo, std::nullopt, [](std::string_view) {});
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(analysis::chainStagePassage(chain->stages.at(2)), GasPassage::FlowChoked);
    for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        SCOPED_TRACE(std::string(rawValue(language)));
        const std::vector<QString> lines = multistage::notComputedLines(*chain);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines.front().startsWith(ui::localizedText(l10n::L10n::stageN) + QStringLiteral(" 3 — ")))
            << lines.front().toStdString();
        EXPECT_TRUE(lines.front().endsWith(ui::reasonText(analysis::kChokedValveFlowReason)))
            << lines.front().toStdString();
    }
}

}  // namespace
}  // namespace hlm::app::gatereads
