#include <QTextLayout>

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

TEST_F(StatusLineTest, MarkerLinesFollowTheLanguageButTheFallbackKeepsItsOwn) {
    FeedbackMarkers m;
    m.lastDoneStageIndex = 1;
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(statusLine(std::nullopt, m, QString()), QStringLiteral("Fertig ✓  Stufe 2"));
    EXPECT_EQ(statusLine(std::nullopt, FeedbackMarkers{}, QStringLiteral("Computing… Stage 2…")),
              QStringLiteral("Computing… Stage 2…"));
}

// The exported report's path on a narrow status line reads as one piece: the words before it may
// wrap, the path stands on a line of its own, whole where it fits; where it does not its folders
// give way to "…" so the file's name stays whole, and a name wider than the line is shortened in
// its middle. The whole line is the tool tip while it is shortened.
TEST_F(StatusLineTest, AnExportedPathStaysOnOneLineShortenedInItsMiddle) {
    const QString path = QStringLiteral("/home/engineer/.local/share/Harlomet/Harlomet Pro/Projects/"
                                        "HMP_DEMO-CO2-5S_AllStages.pdf");
    const QString line = status::pdfExported(path);
    EXPECT_EQ(QString(line).remove(QChar(0x2060)).replace(QChar(0x00a0), u' '), "PDF exported: " + path);
    ui::WrappingLabel label;
    label.setElidesLongWords(true);
    label.setFont(ui::scaledFont(10, 1.0));
    label.setText(line);
    label.show();
    const QString wholeWidth = QStringLiteral("PDF exported: ") + path;
    for (const int width : {160, 240, 320, 480, QFontMetrics(label.font()).horizontalAdvance(wholeWidth) + 4}) {
        SCOPED_TRACE(width);
        label.resize(width, label.heightForWidth(width));
        const QString shown = label.shownAt(width);
        QTextLayout layout(shown, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            lines << QString(shown.mid(l.textStart(), l.textLength())).remove(QChar(0x2060)).trimmed();
        }
        layout.endLayout();
        const QString last = QString(lines.last()).replace(QChar(0x00a0), u' ').replace(QChar(0x2011), u'-');
        EXPECT_TRUE(last.startsWith(QStringLiteral("/home/")) || last.startsWith(QStringLiteral("PDF")) ||
                    last.startsWith(QStringLiteral("…/")))
            << last.toStdString();
        const QString name = QStringLiteral("/HMP_DEMO-CO2-5S_AllStages.pdf");
        if (QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("…") + name) <= width) {
            EXPECT_TRUE(last.endsWith(name)) << "the name whole: " << last.toStdString();
        } else {
            EXPECT_TRUE(last.contains(QChar(0x2026)) && last.endsWith(QStringLiteral("Stages.pdf"))) << last.toStdString();
        }
        const bool shortened = !last.endsWith(path);
        EXPECT_EQ(shortened, last.contains(QChar(0x2026))) << last.toStdString();
        EXPECT_EQ(label.toolTip(), shortened ? line : QString());
    }
}

}  // namespace
}  // namespace hlm::app::shell
