// The demo with stage 4 as a single spherical poppet: its valves pass no gas, so stage 5 has
// nothing to draw in. Neither the multi-stage screen nor the multi-stage report shows a figure
// of stage 5 worked from that suction: each says why, naming stage 4, in every language.
#include <gtest/gtest.h>

#include <variant>

#include "app/optimizer/MultiStageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/store/ResultNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

TEST(ReportChainAfterNoDelivery, TheStageAfterOneThatPassesNoGasShowsWhyOnTheScreenAndInTheReport) {
    // The demo's fourth stage under a preload that keeps its valves shut: it passes no gas, so it hands
    // on no discharge. (As a single spherical poppet it chokes: a choked flow passes gas and hands on.)
    model::HLMProject demo = loadDemo();
    ASSERT_EQ(demo.additionalStages.size(), 4u);
    demo.additionalStages[2].springPreload = 20000.0;
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);
    ASSERT_TRUE(chain->stages[3].isComputed());
    ASSERT_FALSE(analysis::passesGas(analysis::chainStagePassage(chain->stages[3])));
    const std::string_view fourthState = analysis::gasPassageReason(analysis::chainStagePassage(chain->stages[3]));
    const analysis::StageResult& fifth = chain->stages[4];
    ASSERT_FALSE(fifth.isComputed());
    const std::string reason = analysis::noSuctionGasReason(4);

    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(rawValue(language));
        const test::LanguageScope scope(language);
        const QString why = ui::notComputedText(reason);

        // The screen: a row of dashes, the line saying why, and no suction handed on from stage 4.
        const multistage::MultiStageSummary screen = multistage::summarize(*chain);
        for (std::size_t c = 1; c < screen.table.stages[4].size(); ++c)
            EXPECT_EQ(screen.table.stages[4][c].text, ui::missingValue()) << "column " << c + 1;
        EXPECT_EQ(screen.notComputed.back(), notComputedText(5, {reason}));
        EXPECT_EQ(screen.interstage.size(), 3u);

        // The report's summary page: no suction state, figure or score of stage 5; the discharge
        // pressure it was given still stands.
        const report::MultiStageSummaryPage summary = report::multiStageSummaryPage(demo.params, *chain);
        const report::StageTableRow& row = summary.stageRows[4];
        for (int c : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(row.cells[c], ui::missingValue()) << "cell " << c;
        EXPECT_EQ(row.cells[2], ui::formatFixed(2, demo.additionalStages[3].pDisGauge));
        EXPECT_EQ(summary.chips[4].totalText, ui::missingValue());
        EXPECT_EQ(summary.notComputed.back(), notComputedText(5, {reason}));
        EXPECT_EQ(summary.interstage.size(), 3u);

        // Its stage page: every figure says why.
        const report::StageDetailPage page = report::stageDetailPage(fifth, 5);
        int figures = 0;
        for (const report::ReportSection& column : page.dataColumns)
            for (const report::ReportRowText& r : column.rows)
                if (!r.quantities.empty()) {
                    ++figures;
                    EXPECT_EQ(r.value, why) << r.label.toStdString();
                }
        EXPECT_GE(figures, 10);
        EXPECT_TRUE(page.summaryLine.contains(why));
        // What was entered is printed as entered, as on a computed stage's page: its lifts read "… passes no gas"
        // while stage 1's read its 2.50 mm.
        const model::CompressorParams& entered = demo.additionalStages[3];
        const auto valueOf = [&](l10n::L10n label) {
            for (const report::ReportSection& column : page.dataColumns)
                for (const report::ReportRowText& r : column.rows)
                    if (r.label == ui::localizedText(label)) return r.value;
            return QString();
        };
        EXPECT_EQ(valueOf(l10n::L10n::sucLift), report::reportFigureText(entered.liftM() * 1000.0, 2, "mm"));
        EXPECT_EQ(valueOf(l10n::L10n::disLift), report::reportFigureText(entered.dischargeLiftM() * 1000.0, 2, "mm"));
        for (const report::SubScoreBar& bar : page.subScoreBars) EXPECT_EQ(bar.scoreText, why) << bar.label.toStdString();
        // Stage 4 itself has no score: its bars say so rather than show the points of a compression it does not do.
        const QString noGas = ui::notComputedText(fourthState);
        const report::StageDetailPage fourth = report::stageDetailPage(chain->stages[3], 5);
        for (const report::SubScoreBar& bar : fourth.subScoreBars) EXPECT_EQ(bar.scoreText, noGas) << bar.label.toStdString();
        EXPECT_EQ(report::reportHealthCaption(fourth.healthTotal, fourth.health), QStringLiteral("  ") + noGas);
        EXPECT_EQ(report::reportHealthCaption(page.healthTotal, page.health), QStringLiteral("  ") + why);
    }
}

}  // namespace
}  // namespace hlm::app
