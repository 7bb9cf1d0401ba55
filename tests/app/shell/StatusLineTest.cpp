#include "app/shell/ShellFixture.h"
#include "app/shell/StatusLine.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"

namespace hlm::app::shell {
namespace {

class StatusLineTest : public test::ShellTest {};

analysis::ShownQuantity trainPower(double kw) {
    return {.tag = {.id = analysis::QuantityId::TrainShaftPower}, .value = kw};
}

TEST_F(StatusLineTest, EachMarkerComposesItsLineAndTheFirstSetMarkerWins) {
    const QString fallback = QStringLiteral("Ready — Harlomet Pro v6");
    // Markers from the last rule to the first: each added marker takes over the line.
    FeedbackMarkers m;
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), fallback);
    m.lastMultiDone = MultiDoneMarker{.stages = 5, .power = trainPower(987.6)};
    EXPECT_EQ(statusLine(std::nullopt, m, fallback), QStringLiteral("Multi-stage done — 5 stages, 987.6 kW"));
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

// A file name is a user's text: its direction override turns neither the name nor the
// program's warning after it around, whether the line is a marker's or the store's own.
TEST_F(StatusLineTest, ALineCarriesNoDirectionMarkOfAName) {
    const FeedbackMarkers none;
    EXPECT_EQ(statusLine(QStringLiteral(u"Man\u202Eevil.hmp"), none, QString()), QStringLiteral("Opened: Manevil.hmp"));
    const QString warning = status::withFallbackWarning(status::opened(QStringLiteral(u"Man\u202Eevil")),
                                                        {.fallbacks = {QStringLiteral("params.rpm")}});
    const QString shown = statusLine(std::nullopt, none, warning);
    EXPECT_FALSE(shown.contains(QChar(0x202E))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Opened: Manevil — 1 unreadable field(s)"))) << shown.toStdString();
}

TEST_F(StatusLineTest, EdgeValuesOfTheMultiStageLineAndAnEmptyFallback) {
    FeedbackMarkers m;
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QString());
    m.lastMultiDone = MultiDoneMarker{.stages = 5, .power = trainPower(0.04)};
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Multi-stage done — 5 stages, 0.0 kW"));
    // A train without a total names the stage, as the Multi-Stage tiles do, in the screen's language.
    m.lastMultiDone->power = analysis::ShownQuantity{.tag = {.id = analysis::QuantityId::TrainShaftPower},
                                                     .notComputed = analysis::NotComputed::ValveDoesNotOpen,
                                                     .reason = "stage 1: valve does not open"};
    EXPECT_EQ(statusLine(std::nullopt, m, QString()),
              QStringLiteral("Multi-stage done — 5 stages, not computed — stage 1: valve does not open"));
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(statusLine(std::nullopt, m, QString()),
              QStringLiteral("Mehrstufig fertig — 5 Stufen, nicht berechnet — Stufe 1: Ventil öffnet nicht"));
}

// A count of stages on the line agrees with its number: one stage, and Russian's own form for two to four.
TEST_F(StatusLineTest, StageCountsAgreeWithTheirNumber) {
    FeedbackMarkers m;
    m.lastMultiDone = MultiDoneMarker{.stages = 1, .power = trainPower(12.0)};
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Multi-stage done — 1 stage, 12.0 kW"));
    FeedbackMarkers optimized;
    optimized.lastOptimizedCount = 1;
    EXPECT_EQ(statusLine(std::nullopt, optimized, QString()), QStringLiteral("1 stage optimized ✓"));
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(statusLine(std::nullopt, optimized, QString()), QStringLiteral("1 Stufe optimiert ✓"));
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Многоступ. завершено — 1 ступень, 12.0 кВт"));
    EXPECT_EQ(statusLine(std::nullopt, optimized, QString()), QStringLiteral("1 ступень оптимизирована ✓"));
    optimized.lastOptimizedCount = 3;
    EXPECT_EQ(statusLine(std::nullopt, optimized, QString()), QStringLiteral("3 ступени оптимизированы ✓"));
    EXPECT_EQ(status::multiStageStarted(22), QStringLiteral("Многоступенчатый анализ (22 ступени)…"));
    // The optimizer's count of candidates the same way.
    FeedbackMarkers one;
    one.lastOptimizerDoneStage = OptimizerDoneMarker{.idx = 0, .count = 1};
    EXPECT_TRUE(statusLine(std::nullopt, one, QString()).endsWith(QStringLiteral(" — 1 вариант")));
    one.lastOptimizerDoneStage->count = 3;
    EXPECT_TRUE(statusLine(std::nullopt, one, QString()).endsWith(QStringLiteral(" — 3 варианта")));
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    one.lastOptimizerDoneStage->count = 1;
    EXPECT_EQ(statusLine(std::nullopt, one, QString()), QStringLiteral("Optimizer done (Stage 1) — 1 candidate"));
}

TEST_F(StatusLineTest, MarkerLinesFollowTheLanguageButTheFallbackKeepsItsOwn) {
    FeedbackMarkers m;
    m.lastDoneStageIndex = 1;
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Fertig ✓  Stufe 2"));
    EXPECT_EQ(statusLine(std::nullopt, FeedbackMarkers{}, QStringLiteral("Computing… Stage 2…")),
              QStringLiteral("Computing… Stage 2…"));
}

// The exported report's path on a narrow status line: the words before it may wrap, the file's name
// is always shown whole and the folder as far as room allows, its leading folders giving way to "…"
// first; a name wider than the line starts a line of its own and wraps, never shortened. The whole
// line is the tool tip while it is shortened.
TEST_F(StatusLineTest, AnExportedPathShowsTheWholeFileNameAndTheFolderAsRoomAllows) {
    const QString folder = QStringLiteral("/home/engineer/.local/share/Harlomet/Harlomet Pro/Projects/");
    const QString name = QStringLiteral("HMP_DEMO-CO2-5S_AllStages.pdf");
    const QString path = folder + name;
    const QString line = status::pdfExported(path);
    EXPECT_EQ(QString(line).remove(QChar(0x2060)).replace(QChar(0x00a0), u' '), "PDF exported: " + path);
    ui::WrappingLabel label;
    label.setElidesLongWords(true);
    label.setFont(ui::scaledFont(10, 1.0));
    label.setText(line);
    label.show();
    const QFontMetrics metrics(label.font());
    const auto readable = [](QString text) {
        return text.remove(QChar(0x2060)).replace(QChar(0x00a0), u' ').replace(QChar(0x2011), u'-').replace(QChar(0x2028), u'\n');
    };
    // From a line narrower than the name alone to one that holds the whole line.
    const int nameWidth = metrics.horizontalAdvance(name);
    for (const int width : {nameWidth / 2, nameWidth + 10, nameWidth + metrics.horizontalAdvance(QStringLiteral("…/Projects/")) + 2,
                            320, metrics.horizontalAdvance(QStringLiteral("PDF exported: ") + path) + 4}) {
        SCOPED_TRACE(width);
        label.resize(width, label.heightForWidth(width));
        const QString shown = readable(label.shownAt(width));
        SCOPED_TRACE(shown.toStdString());
        EXPECT_TRUE(shown.endsWith(name)) << "the file's name whole";
        const QString shownFolder = shown.mid(shown.indexOf(u' ', QStringLiteral("PDF exported:").size()) + 1)
                                        .chopped(name.size()).remove(u'\n');
        const bool shortened = shownFolder != folder;
        EXPECT_EQ(label.toolTip(), shortened ? line : QString());
        if (!shortened) continue;
        // The nearest folders kept, the leading ones given way to "…" whole; the name under its folder
        // only where the two do not share a line.
        EXPECT_TRUE(shownFolder.startsWith(QStringLiteral("…/")) && folder.endsWith(shownFolder.mid(1)));
        EXPECT_TRUE(shownFolder.endsWith(QStringLiteral("Projects/")));
        EXPECT_EQ(shown.contains(u'\n'), metrics.horizontalAdvance(QStringLiteral("…/") + name) > width);
    }
}

}  // namespace
}  // namespace hlm::app::shell
