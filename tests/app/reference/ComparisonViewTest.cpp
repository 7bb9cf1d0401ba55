/*
 * Checks the comparison tab on screen, its PDF export and the print page widget by reading label
 * texts, widths and the output of PDF command-line tools. The tab tests build a Tab, which wires a
 * real view to a store, to scripted dialogs and to a list of opened paths, so neither a file
 * dialog nor a document viewer has to appear. A test puts a result in the store or an answer in
 * the dialogs, acts on the view, then reads what was shown, asked or opened. The language state is
 * shared by the whole process, so a test that changes it must set it back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/reference/ComparisonPrint.h"
#include "app/reference/ComparisonSections.h"
#include "app/reference/ComparisonView.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/StoreDialogs.h"
#include "app/ui/PlainText.h"
#include "app/reference/models/ComparisonSampleResult.h"
#include "support/Grab.h"
#include "support/LanguageScope.h"
#include "support/WholeLabels.h"

using namespace hlm::app;
using namespace hlm::app::reference;

namespace {

//! Answers the file question from a script and records the notices.
class ScriptedDialogs final : public StoreDialogs {
public:
    QString answer;
    int asked = 0;
    QStringList errors;
    SaveFileRequest lastRequest;

    QString saveFileName(const SaveFileRequest& request) override {
        ++asked;
        // Kept as a copy, because the tests read the request after the export has returned.
        lastRequest = request;
        return answer;
    }
    // The questions no test here scripts are all declined: an empty path, Cancel or false.
    QString openFileName(const OpenFileRequest&) override { return {}; }
    UnsavedChoice confirmDiscard(const QString&, const QString&) override { return UnsavedChoice::Cancel; }
    ChangedFileChoice confirmOverwriteChanged(const QString&) override { return ChangedFileChoice::Cancel; }
    BackupChoice confirmReplaceBackup(const QString&, const QString&) override { return BackupChoice::Cancel; }
    bool confirmDelete(const QString&) override { return false; }
    void showError(const QString& title, const QString& message) override { errors << title + QLatin1Char('|') + message; }
    // Records in the same "title|message" form as showError, so an empty `errors` rules out both
    // kinds of notice. Returning false declines the offer, so no second file question follows from
    // it.
    bool offerSaveAs(const QString& title, const QString& message) override {
        errors << title + QLatin1Char('|') + message;
        return false;
    }
};

using hlm::test::labelTexts;

//! A tool's standard output, or an empty text when it cannot run.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Blocks for up to 30 seconds. A tool that is not installed, runs too long or exits with a
    // non-zero code gives the same empty text, so callers must treat empty output as a failure.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

//! The wrapping labels of `w` that, at some width from 40 to 500 px, would end a
//! line with a number and start the next with its unit or counted word ("±20" "%")
//! though the two would fit on one line (a term wider than the line breaks anywhere).
QStringList numbersPartedFromTheirUnits(const QWidget& w) {
    QStringList parted;
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->wordWrap()) continue;
        // Measured in the label's own font, the same one the line breaking below uses; another
        // font would make the "would fit" test wrong.
        const QFontMetrics metrics(l->font());
        for (int width = 40; width <= 500; width += 2) {
            // The lines are computed from text, font and width alone, so the widget needs neither
            // showing nor resizing for each of the widths tried.
            const QStringList lines = ui::laidOutLines(l->text(), l->font(), width);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QString end = lines[i].trimmed();
                const QString start = lines[i + 1].trimmed();
                // An empty next line gives a null QChar, which is neither a letter nor "%", so it
                // is not reported.
                const QChar next = start.isEmpty() ? QChar() : start.front();
                // The last word of one line joined to the first word of the next. With "… ±20"
                // above "% of …" the pair is "±20 %", and the break counts only if that pair is no
                // wider than the line.
                const QString pair = end.section(u' ', -1) + u' ' + start.section(u' ', 0, 0);
                if (!end.isEmpty() && end.back().isDigit() && (next.isLetter() || next == u'%') &&
                    metrics.horizontalAdvance(pair) <= width) {
                    parted << QStringLiteral("%1 px: \"%2\" ⏎ \"%3\"").arg(width).arg(end.right(12), lines[i + 1].left(12));
                    // Ends the width loop as well as the line loop: the next step makes it 502. A
                    // label is thus reported once, at the narrowest width that parts it.
                    width = 500;
                    break;
                }
            }
        }
    }
    return parted;
}

// The view is declared last and so destroyed first, while the store, dialogs and list it was given
// still exist. The opener captures `this`, so a Tab has to stay where it was built.
struct Tab {
    ProjectStore store;
    ScriptedDialogs dialogs;
    QStringList opened;
    std::unique_ptr<ComparisonView> view;

    Tab() {
        view = std::make_unique<ComparisonView>(store, LanguageState::shared());
        view->setDialogs(&dialogs);
        view->setDocumentOpener([this](const QString& path) { opened << path; });
        view->resize(1000, 1600);
    }
};

}  // namespace

TEST(ComparisonView, ShowsTheBannerOnlyWithAResult) {
    Tab tab;
    tab.store.setAnalysisResult(std::nullopt);
    EXPECT_EQ(tab.view->banner(), nullptr);
    const QStringList texts = labelTexts(tab.view.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("90")));  // the score, no percent sign
    EXPECT_TRUE(texts.contains(QStringLiteral("Linux native (Qt 6) · 10 new modules")));
    // The grab also runs without a result, since the tab has to paint its other sections then too.
    EXPECT_TRUE(hlm::test::grabShowsSomething(*tab.view, QStringLiteral("comparison-no-result")));

    tab.store.setAnalysisResult(hlm::app::test::comparisonSampleResult());
    ASSERT_NE(tab.view->banner(), nullptr);
    EXPECT_TRUE(labelTexts(tab.view->banner()).contains(QStringLiteral("110/120")));
    EXPECT_TRUE(hlm::test::grabShowsSomething(*tab.view, QStringLiteral("comparison-en")));
    for (auto [language, tag] : {std::pair{hlm::l10n::AppLanguage::De, "de"}, std::pair{hlm::l10n::AppLanguage::Ru, "ru"}}) {
        hlm::test::LanguageScope scope(language);
        LanguageState::shared().setLanguage(language);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*tab.view, QStringLiteral("comparison-%1").arg(QLatin1String(tag))));
    }
    // The shared language outlives this test, and the tests that follow compare English texts.
    LanguageState::shared().setLanguage(hlm::l10n::AppLanguage::En);
}

TEST(ComparisonView, AFilterButtonChangesTheTableAndTintsOneButton) {
    Tab tab;
    const auto rowsShown = [&] {
        int n = 0;
        for (QLabel* l : tab.view->table()->findChildren<QLabel*>()) n += (l->text() == QStringLiteral("✓") || l->text() == QStringLiteral("~"));
        return n;
    };
    EXPECT_EQ(rowsShown(), 47);
    QTest::mouseClick(tab.view->filterBar()->button(CapFilter::Upgraded), Qt::LeftButton);
    EXPECT_EQ(tab.view->selectedFilter(), CapFilter::Upgraded);
    EXPECT_EQ(rowsShown(), 6);
    // A button without the property reads as false, so the sum is the number of tinted buttons;
    // exactly 1 means the earlier selection lost its tint.
    int tinted = 0;
    for (CapFilter f : kAllCapFilters) tinted += tab.view->filterBar()->button(f)->property("selectedFilter").toBool();
    EXPECT_EQ(tinted, 1);
    EXPECT_TRUE(tab.view->filterBar()->button(CapFilter::Upgraded)->property("selectedFilter").toBool());
    // Pressing the selected one again changes nothing.
    QTest::mouseClick(tab.view->filterBar()->button(CapFilter::Upgraded), Qt::LeftButton);
    EXPECT_EQ(rowsShown(), 6);
    EXPECT_EQ(tab.view->filterBar()->button(CapFilter::All)->text(), QStringLiteral("All"));
}

TEST(ComparisonView, TheMarkColumnHoldsItsWholeHeadingAtEveryZoomAndStays90WideWhereItFits) {
    Tab tab;
    tab.view->show();
    // Looked up afresh after each scale change, so no label pointer from before applyScale is
    // used.
    const auto heading = [&] {
        for (QLabel* l : tab.view->table()->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Harlomet Pro v6")) return l;
        // The cast gives both returns the type QLabel*; a bare nullptr would make the lambda's
        // return type ambiguous.
        return static_cast<QLabel*>(nullptr);
    };
    struct Case {
        const char* name;
        double scale;
    };
    // The scales are powers of 1.12: 1.12 × 1.12 = 1.2544, and 1.12 to the sixth is about 1.9738.
    for (const Case c : {Case{"100 %", 1.0}, Case{"two steps up", 1.2544}, Case{"the largest zoom", 1.9738}}) {
        SCOPED_TRACE(c.name);
        tab.view->applyScale(c.scale);
        // Lets the event loop run so that the pending layout is applied before widths are read.
        QTest::qWait(20);
        QLabel* l = heading();
        ASSERT_NE(l, nullptr);
        EXPECT_GE(l->width(), l->sizeHint().width()) << "the whole product name";
        EXPECT_GE(l->parentWidget()->width(), 90);
    }
}

// "±20 %" and "(7 types)" wrap as one word in the table and on its printed page, in every language.
TEST(ComparisonView, NoNumberOfTheTableWrapsApartFromItsUnit) {
    const auto result = hlm::app::test::comparisonSampleResult();
    for (const auto language : {hlm::l10n::AppLanguage::En, hlm::l10n::AppLanguage::De, hlm::l10n::AppLanguage::Ru}) {
        // Set before the Tab and the page are built, so that both take their texts in this
        // language.
        hlm::test::LanguageScope scope(language);
        SCOPED_TRACE(static_cast<int>(language));
        Tab tab;
        // Comparing the joined list with an empty string makes a failure print each parted number
        // and its width.
        EXPECT_EQ(numbersPartedFromTheirUnits(*tab.view->table()).join(u';').toStdString(), "");
        // The caller owns the returned page, hence the unique_ptr.
        const std::unique_ptr<QWidget> page(comparisonPrintView(&result, hlm::model::CompressorParams{}));
        EXPECT_EQ(numbersPartedFromTheirUnits(*page).join(u';').toStdString(), "");
    }
}

TEST(ComparisonPdf, CancelWritesNothingAndOpensNothing) {
    Tab tab;
    // An empty answer is how the scripted dialog says the user cancelled.
    tab.dialogs.answer.clear();
    tab.view->exportComparisonPDF();
    EXPECT_EQ(tab.dialogs.asked, 1);
    EXPECT_EQ(tab.dialogs.lastRequest.suggestedName, QStringLiteral("VedediveViv_Features.pdf"));
    EXPECT_EQ(tab.dialogs.lastRequest.acceptLabel, QStringLiteral("Save PDF"));
    EXPECT_TRUE(tab.opened.isEmpty());
    EXPECT_TRUE(tab.dialogs.errors.isEmpty());
}

TEST(ComparisonPdf, WritesOneVectorPage740PointsWideWithEveryRow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tab tab;
    tab.store.setAnalysisResult(hlm::app::test::comparisonSampleResult());
    tab.view->applyScale(1.4);  // the page ignores the zoom
    tab.dialogs.answer = dir.filePath(QStringLiteral("features.pdf"));
    QTest::mouseClick(tab.view->printButton(), Qt::LeftButton);
    // Asserted, because the tools below need the written file; the list must hold this one path
    // and no other.
    ASSERT_EQ(tab.opened, QStringList{tab.dialogs.answer});
    EXPECT_TRUE(tab.dialogs.errors.isEmpty());

    const QString info = run(QStringLiteral("pdfinfo"), {tab.dialogs.answer});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo failed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+740 x \\d+")))) << info.toStdString();
    // The final "-" sends the text to standard output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), tab.dialogs.answer, QStringLiteral("-")});
    for (const char* expected : {"Features — Harlomet Pro v6", "Real gas EOS (PR + AGA-8)", "CAPABILITY", "110/120",
                                 "23%", "Frenkel criteria", "── Gas mixture"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Absence proves something only because the loop above has found expected words in the same
    // text.
    EXPECT_FALSE(text.contains(QStringLiteral("CFD-in-loop")));
    EXPECT_FALSE(text.contains(QStringLiteral("iCloud")));
    // Text stays text: a raster page would leave pdftotext nothing to read.
    const QString fonts = run(QStringLiteral("pdffonts"), {tab.dialogs.answer});
    // pdffonts prints two heading lines before its list, so more than two line ends means at least
    // one font is in the file.
    EXPECT_GT(fonts.count(QLatin1Char('\n')), 2) << fonts.toStdString();
}

TEST(ComparisonPdf, AWriteFailureIsReportedAndNothingIsOpened) {
    QTemporaryDir dir;
    Tab tab;
    // The folder is never created, so the file cannot be opened for writing.
    tab.dialogs.answer = dir.filePath(QStringLiteral("missing-folder/features.pdf"));
    tab.view->exportComparisonPDF();
    EXPECT_TRUE(tab.opened.isEmpty());
    // Asserted before errors[0] is read, which would be out of range on an empty list.
    ASSERT_EQ(tab.dialogs.errors.size(), 1);
    EXPECT_TRUE(tab.dialogs.errors[0].contains(QStringLiteral("missing-folder")));
    EXPECT_FALSE(QFile::exists(tab.dialogs.answer));
}

TEST(ComparisonPrint, LeavesTheStripOutWithoutAResult) {
    std::unique_ptr<QWidget> without(comparisonPrintView(nullptr, hlm::model::CompressorParams{}));
    std::unique_ptr<QWidget> with(comparisonPrintView(nullptr, hlm::model::CompressorParams{}));
    const auto result = hlm::app::test::comparisonSampleResult();
    std::unique_ptr<QWidget> withResult(comparisonPrintView(&result, hlm::model::CompressorParams{}));
    EXPECT_EQ(without->width(), 740);
    EXPECT_FALSE(labelTexts(without.get()).contains(QStringLiteral("110/120")));
    EXPECT_TRUE(labelTexts(withResult.get()).contains(QStringLiteral("110/120")));
    // The strip must add height to the page, not squeeze or cover the table.
    EXPECT_GT(withResult->height(), without->height());
    EXPECT_TRUE(labelTexts(without.get()).contains(QStringLiteral("CAPABILITY")));
    EXPECT_TRUE(hlm::test::grabShowsSomething(*withResult, QStringLiteral("comparison-print")));
}
