// The Report tab on a store: placeholder, summary editor, cards, export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextCursor>

#include "app/report/ReportLayout.h"
#include "app/report/ReportPages.h"
#include "app/report/ReportTabModel.h"
#include "app/report/ReportView.h"
#include "app/editors/ValvePickerModel.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/l10n/L10n.h"
#include "app/ui/UiScale.h"
#include "support/CutTexts.h"
#include "support/Grab.h"
#include "support/DemoFile.h"

namespace hlm::app::report {
namespace {

using hlm::test::demoPath;

TEST(ReportView, PlaceholderUntilAnAnalysisThenTheSummaryEditorWritesTheProject) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    ReportView view(store, LanguageState::shared());
    view.resize(900, 1100);
    EXPECT_TRUE(view.showsPlaceholder());

    store.runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000));
    EXPECT_FALSE(view.showsPlaceholder());
    EXPECT_TRUE(view.windowTitle().startsWith(QStringLiteral("Report — ")));

    QPlainTextEdit* editor = view.summaryEditor();
    ASSERT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_FALSE(editor->placeholderText().isEmpty());
    EXPECT_TRUE(view.clearButton()->isHidden());
    view.show();
    QTest::keyClicks(editor, QStringLiteral("A"));
    EXPECT_EQ(store.currentProject().executiveSummary, "A");
    EXPECT_FALSE(view.clearButton()->isHidden());
    QTest::keyClicks(editor, QStringLiteral(" %s summary"));
    EXPECT_EQ(store.currentProject().executiveSummary, "A %s summary");

    // A summary written elsewhere (the assistant) shows at once.
    model::HLMProject drafted = store.currentProject();
    drafted.executiveSummary = "Drafted by the assistant.";
    store.setCurrentProject(drafted);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Drafted by the assistant."));

    EXPECT_TRUE(test::grabShowsSomething(view, QStringLiteral("report-tab")));

    view.clearButton()->click();
    EXPECT_TRUE(store.currentProject().executiveSummary.empty());
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_TRUE(view.clearButton()->isHidden());

    // The cards follow the result, value and unit: API 618 is flagged when the rod-load check asks for a review.
    const ReportTabModel shown = reportTab(store.analysisInputs().stage, *store.analysisResult());
    for (std::size_t i = 0; i < shown.cards.size(); ++i) {
        EXPECT_EQ(view.card(i)->value(), shown.cards[i].value) << i;
        EXPECT_EQ(view.card(i)->unit(), shown.cards[i].unit) << i;
    }
    EXPECT_EQ(view.card(4)->unit(), QStringLiteral("°C"));
    EXPECT_EQ(view.card(6)->highlight(), !store.analysisResult()->rodLoad.api618Pass);
    // Every row of the info boxes is shown, the isentrope's k below the suction state's Cp/Cv too.
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->isVisibleTo(&view)) texts << label->text();
    for (const ui::WrappingLabel* label : view.findChildren<ui::WrappingLabel*>())
        if (label->isVisibleTo(&view)) texts << label->text();
    ASSERT_EQ(shown.operatingConditions.size(), 7u);
    for (const ReportRowText& row : shown.projectInfo)
        EXPECT_TRUE(texts.contains(row.label)) << row.label.toStdString();
    for (const ReportRowText& row : shown.operatingConditions) {
        EXPECT_TRUE(texts.contains(row.label)) << row.label.toStdString();
        EXPECT_TRUE(texts.contains(row.value)) << row.value.toStdString();
    }
    EXPECT_TRUE(view.exportButton()->isEnabled());
}

TEST(ReportView, MarksTheResultOnceItsInputsChangedAndUntilTheyAreBack) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    ReportView view(store, LanguageState::shared());
    store.setAnalysisResult(analysis::AnalysisResult{});
    ASSERT_FALSE(view.showsPlaceholder());
    EXPECT_TRUE(view.resultNotesText().isEmpty());

    const model::CompressorParams analysed = store.currentProject().params;
    model::CompressorParams edited = analysed;
    edited.boreDiameter = 0.8 * analysed.boreDiameter;
    store.setStageParams(0, edited);
    EXPECT_TRUE(view.resultNotesText().contains(ui::localizedText(l10n::L10n::inputsChangedRunAgain)))
        << view.resultNotesText().toStdString();

    store.setStageParams(0, analysed);
    EXPECT_TRUE(view.resultNotesText().isEmpty());
}

TEST(ReportView, AZoomStepKeepsTheScrolledToPartTheCursorAndTheFocus) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    store.runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000));
    QWidget window;
    ui::setUiScale(&window, 1.0);
    auto* view = new ReportView(store, LanguageState::shared(), &window);
    window.resize(700, 420);  // short, so the page scrolls
    view->resize(700, 420);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClicks(view->summaryEditor(), QStringLiteral("Valves fit for service."));
    view->summaryEditor()->setFocus();
    QTextCursor cursor = view->summaryEditor()->textCursor();
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    view->summaryEditor()->setTextCursor(cursor);
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);

    const double twoSteps = 1.12 * 1.12;
    ui::setUiScale(&window, twoSteps);
    view->applyScale(twoSteps);
    QApplication::processEvents();

    QPlainTextEdit* editor = view->summaryEditor();
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Valves fit for service."));
    EXPECT_EQ(editor->textCursor().anchor(), 7);
    EXPECT_EQ(editor->textCursor().position(), 10);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), ui::scrollPositionAtScale(40, 1.0, twoSteps));
    EXPECT_EQ(editor->font().pointSizeF(), ui::scaledFont(11, twoSteps).pointSizeF());
    EXPECT_TRUE(test::grabShowsSomething(window, QStringLiteral("report-tab-zoomed")));
}

//! The cards' captions and values with a word wider than the room it got: a word cut in two
//! ("Stangenlastum" "kehr") or a value drawn below the card's size to fit.
QStringList squeezedCardTexts(const ReportView& view) {
    QStringList squeezed;
    for (std::size_t i = 0; i < 8; ++i) {
        for (const ui::ShrinkingLabel* text : view.card(i)->findChildren<ui::ShrinkingLabel*>()) {
            const QFontMetrics metrics(text->font());
            for (const QString& word : ui::withUnitsKeptWhole(text->text()).split(u' ', Qt::SkipEmptyParts)) {
                if (metrics.horizontalAdvance(word) > text->width())
                    squeezed << QStringLiteral("card %1 \"%2\": %3 px for %4").arg(i).arg(word).arg(text->width())
                                    .arg(metrics.horizontalAdvance(word));
            }
        }
    }
    return squeezed;
}

// Beside the assistant panel on a small screen, in German and Russian at 100 % and two zoom steps up,
// the cards take fewer to a row rather than cut a caption's word or shrink a value.
TEST(ReportView, CardsKeepTheirWordsAndTheirValuesSizeOnANarrowPage) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    store.runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000));
    struct Case {
        l10n::AppLanguage language;
        double scale;
        int width;
    };
    const double twoSteps = 1.12 * 1.12;
    for (const Case c : {Case{l10n::AppLanguage::De, twoSteps, 600}, Case{l10n::AppLanguage::Ru, twoSteps, 600},
                         Case{l10n::AppLanguage::De, twoSteps, 820}, Case{l10n::AppLanguage::Ru, 1.0, 560}}) {
        const QString name = QStringLiteral("report-cards-%1-%2").arg(static_cast<int>(c.language)).arg(c.width);
        SCOPED_TRACE(name.toStdString());
        LanguageState::shared().setLanguage(c.language);
        // The result arrives on a page already laid out, as when a run ends on the Report tab.
        const analysis::AnalysisResult result = *store.analysisResult();
        store.setAnalysisResult(std::nullopt);
        QWidget window;
        ui::setUiScale(&window, c.scale);
        auto* view = new ReportView(store, LanguageState::shared(), &window);
        window.resize(c.width, 700);
        view->resize(c.width, 700);
        window.show();
        QTest::qWait(50);
        store.setAnalysisResult(result);
        (void)QTest::qWaitFor([&] { return squeezedCardTexts(*view).isEmpty(); }, 2000);
        EXPECT_EQ(squeezedCardTexts(*view).join(u';').toStdString(), "");
        EXPECT_LE(view->scrollArea()->horizontalScrollBar()->maximum(), 0) << "the cards widen the page";
        EXPECT_TRUE(test::grabShowsSomething(window, name));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// A poppet or mushroom-disc stage in Russian: a card whose figure is withheld shows the words in the
// figure's place and its reason at the caption's size, wrapped between words and whole within the card,
// at 100 % and two zoom steps up beside the assistant panel.
TEST(ReportView, AWithheldFiguresReasonReadsAtTheCaptionsSizeWholeWithinItsCard) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(demoPath());
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    for (const model::ValveType type : {model::ValveType::Poppet, model::ValveType::MushroomDisc}) {
        model::CompressorParams stage = store.allStageParams()[0];
        editors::chooseValveType(stage, type);
        store.setStageParams(0, stage);
        store.runAnalysisAndRecord(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000));
        for (const double scale : {1.0, 1.12 * 1.12}) {
            const QString name = QStringLiteral("report-withheld-%1-%2").arg(static_cast<int>(type)).arg(scale);
            SCOPED_TRACE(name.toStdString());
            QWidget window;
            ui::setUiScale(&window, scale);
            auto* view = new ReportView(store, LanguageState::shared(), &window);
            window.resize(600, 700);
            view->resize(600, 700);
            window.show();
            QTest::qWait(50);
            int withheld = 0;
            for (std::size_t i = 0; i < 8; ++i) withheld += ui::withheldText(view->card(i)->value()) ? 1 : 0;
            ASSERT_GT(withheld, 0) << "no card withholds its figure";
            (void)QTest::qWaitFor([&] { return test::cutTexts(*view).isEmpty(); }, 2000);
            EXPECT_EQ(test::withheldReasonsNotAtCaptionSize(*view).join(u'\n').toStdString(), "");
            EXPECT_EQ(test::cutTexts(*view).join(u'\n').toStdString(), "");
            EXPECT_TRUE(test::grabShowsSomething(window, name));
        }
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(ReportPages, EveryPageCarriesTheMachinesIdentityWhicheverStageWasAnalysed) {
    // The compressor ID and engineer are the machine's, kept on stage 1 for every
    // stage; a copy a later stage still holds from an older file is not printed.
    ReportExportRequest request;
    request.project.params.compressorID = "FIRST";
    request.project.params.engineer = "First Engineer";
    request.project.additionalStages.resize(1);
    request.project.additionalStages[0].compressorID = "SECOND";
    request.project.additionalStages[0].engineer = "Second Engineer";
    request.analysisStageIndex = 1;
    const std::vector<ReportPage> pages = buildReportPages(request);
    ASSERT_EQ(pages.size(), 6U);
    for (const ReportPage& page : pages) {
        EXPECT_EQ(page.footerCompressorId, QStringLiteral("FIRST"));
        EXPECT_EQ(page.footerEngineer, QStringLiteral("First Engineer"));
    }
}

// The notes above a stale or partly computed result go on top of every page,
// one item each, and on none when the result describes its inputs.
TEST(ReportPages, EveryPageCarriesTheResultNotesOnlyWhenThereAreAny) {
    ReportExportRequest plain;
    plain.project.params.compressorID = "K-1";
    const std::vector<ReportPage> without = buildReportPages(plain);
    ASSERT_FALSE(without.empty());
    const struct {
        const char* name;
        bool inputsChanged;
        std::vector<std::string> nonFinite;
        std::size_t notes;
    } cases[] = {
        {"inputs changed", true, {}, 1},
        {"values not computed", false, {"tDis"}, 1},
        {"both", true, {"tDis", "eosDis.Z"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportExportRequest request = plain;
        request.inputsChanged = c.inputsChanged;
        request.analysisResult.nonFiniteFields = c.nonFinite;
        const std::vector<ReportPage> pages = buildReportPages(request);
        ASSERT_EQ(pages.size(), without.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].sections.size(), without[i].sections.size() + c.notes) << "page " << i + 1;
    }
}

TEST(ReportPages, ALongExecutiveSummaryContinuesOnASheetWithTheSameTitleBlock) {
    ReportExportRequest request;
    for (int i = 0; i < 80; ++i) request.project.executiveSummary += "A paragraph of the summary that says a little.\n";
    const std::vector<ReportPage> pages = buildReportPages(request);
    ASSERT_GE(pages.size(), 2U);
    const std::vector<ReportSheet> summarySheets = paginateReport({pages[1]});
    ASSERT_GE(summarySheets.size(), 2U);
    for (const ReportSheet& sheet : summarySheets) EXPECT_EQ(sheet.head.kind, ReportHead::Kind::Own);
    const QImage second = reportSheetImage(summarySheets[1], 3, 7, 1.0);
    EXPECT_FALSE(second.isNull());
}

}  // namespace
}  // namespace hlm::app::report
