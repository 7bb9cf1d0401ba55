#include "app/shell/StatusLine.h"
#include "app/shell/ShellFixture.h"

namespace hlm::app::shell {
namespace {

class StatusLineTest : public test::ShellTest {};

TEST_F(StatusLineTest, EachMarkerComposesItsLineAndTheFirstSetMarkerWins) {
    const QString fallback = QStringLiteral("Ready — Harlomet Pro v6");
    // Markers from the last rule to the first: each added marker takes over the line.
    FeedbackMarkers m;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), fallback);
    m.lastMultiDone = MultiDoneMarker{.stages = 5, .kw = 987.6};
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Multi-stage done — 5 stages, 988 kW"));
    m.lastUndoneStageIndex = 1;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Undo: restored pre-optimizer values for Stage 2"));
    m.lastAppliedStageIndex = 2;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Applied optimizer result to Stage 3"));
    m.lastDoneStageIndex = 0;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Done ✓  Stage 1"));
    m.lastOptimizerDoneStage = OptimizerDoneMarker{.idx = 2, .count = 40};
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Optimizer done (Stage 3) — 40 candidates"));
    m.lastOptimizedCount = 0;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("0 stages optimized ✓"));
    EXPECT_EQ(statusLine(QStringLiteral("Pump [*] & Co.hmp"), m, fallback),
              QStringLiteral("Opened: Pump [*] & Co.hmp"));
}

TEST_F(StatusLineTest, EdgeValuesOfTheMultiStageLineAndAnEmptyFallback) {
    FeedbackMarkers m;
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QString());
    m.lastMultiDone = MultiDoneMarker{.stages = 5, .kw = 0.4};
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Multi-stage done — 5 stages, 0 kW"));
}

TEST_F(StatusLineTest, MarkerLinesFollowTheLanguageButTheFallbackKeepsItsOwn) {
    FeedbackMarkers m;
    m.lastDoneStageIndex = 1;
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Fertig ✓  Stufe 2"));
    EXPECT_EQ(statusLine(std::nullopt, FeedbackMarkers{}, QStringLiteral("Computing… Stage 2…")),
              QStringLiteral("Computing… Stage 2…"));
}

}  // namespace
}  // namespace hlm::app::shell
