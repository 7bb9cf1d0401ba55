// The page frame: sections flow onto further sheets with the same head and
// never reach the footer; headings stay with what follows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <memory>
#include <vector>

#include "app/report/ParametersPage.h"
#include "app/report/ReportLayout.h"
#include "app/report/ReportPieces.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "support/TextRecorder.h"

namespace hlm::app::report {
namespace {

// A block of a fixed height that records where it was painted.
struct Recorder {
    std::vector<QRectF> areas;
    ReportItem block(double heightPt, bool keepWithNext = false) {
        return [this, heightPt, keepWithNext](double) {
            return ReportBlock{.heightPt = heightPt,
                               .paint = [this](QPainter&, const QRectF& area) { areas.push_back(area); },
                               .keepWithNext = keepWithNext};
        };
    }
};

ReportPage pageOf(std::vector<ReportItem> sections) {
    return ReportPage{.head = reportHeaderHead(QStringLiteral("Performance & ODE Dynamics")),
                      .spacingPt = 10.0,
                      .sections = std::move(sections),
                      .footerEngineer = QStringLiteral("A. Engineer"),
                      .footerCompressorId = QStringLiteral("K-101-A")};
}

// Top of the footer's divider: the lowest a section may reach, less the spacing.
double footerZoneTop(const ReportPage& page) {
    const double footer = reportPageFooter(page.footerEngineer, page.footerCompressorId)(kContentWidthPt).heightPt;
    const double divider = reportDivider()(kContentWidthPt).heightPt;
    return kPageHeightPt - kPageMarginPt - footer - page.spacingPt - divider - page.spacingPt;
}

void paintAll(const std::vector<ReportSheet>& sheets) {
    QImage scratch(10, 10, QImage::Format_ARGB32);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        QPainter painter(&scratch);
        paintReportSheet(painter, sheets[i], static_cast<int>(i) + 1, static_cast<int>(sheets.size()));
    }
}

TEST(ReportLayout, ContentTallerThanASheetContinuesBelowTheSameHeadAboveTheFooter) {
    Recorder recorder;
    std::vector<ReportItem> sections;
    for (int i = 0; i < 12; ++i) sections.push_back(recorder.block(100.0));
    const ReportPage page = pageOf(sections);

    const std::vector<ReportSheet> sheets = paginateReport({page});
    ASSERT_GE(sheets.size(), 2U);
    std::size_t placed = 0;
    for (const ReportSheet& s : sheets) {
        placed += s.blocks.size();
        EXPECT_EQ(s.head.kind, ReportHead::Kind::Header);
        EXPECT_EQ(s.head.title, page.head.title);
        EXPECT_EQ(s.footerCompressorId, page.footerCompressorId);
    }
    EXPECT_EQ(placed, 12U) << "every section is placed once";

    paintAll(sheets);
    ASSERT_EQ(recorder.areas.size(), 12U);
    for (const QRectF& area : recorder.areas) {
        EXPECT_GE(area.top(), kPageMarginPt + 20.0) << "below the head row";
        EXPECT_LE(area.bottom(), footerZoneTop(page) + 1e-9) << "never over the footer";
        EXPECT_DOUBLE_EQ(area.width(), kContentWidthPt);
    }
}

TEST(ReportLayout, HeadingMovesWithTheBlockItIntroduces) {
    Recorder recorder;
    const ReportPage empty = pageOf({});
    const double head = reportPageHeader(empty.head.title, QStringLiteral("1"), QStringLiteral("1"))(kContentWidthPt)
                            .heightPt;
    const double divider = reportDivider()(kContentWidthPt).heightPt;
    const double available = footerZoneTop(empty) - (kPageMarginPt + head + 2.0 * empty.spacingPt + divider);
    // The heading alone would fit under the first block; with its table it does not.
    const ReportPage page =
        pageOf({recorder.block(available - 50.0), recorder.block(12.0, true), recorder.block(100.0)});
    const std::vector<ReportSheet> sheets = paginateReport({page});
    ASSERT_EQ(sheets.size(), 2U);
    EXPECT_EQ(sheets[0].blocks.size(), 1U);
    EXPECT_EQ(sheets[1].blocks.size(), 2U);
}

TEST(ReportGrid, NumbersAndWordsNeverBreakAndTheHeaderOpensEveryFurtherSheet) {
    // Eleven columns with long German and Russian headings over numbers: the
    // columns shrink, but never below a whole word or number.
    ReportGrid grid{.header = {"Stufe", "Saugdruck", "Enddruck", "PR", "Saugtemperatur", "Druckseitige Temperatur",
                               "Ventilverlust", "Cap.", "Prellungen", "Gesundheitswert/120", "Ступень"},
                    .fontPt = 7.0,
                    .columnSpacingPt = 6.0,
                    .rowSpacingPt = 2.0};
    const std::vector<ReportGridCell> row = {{.text = "1"},      {.text = "2.48"},   {.text = "7.31"}, {.text = "2.95"},
                                             {.text = "23.37"},  {.text = "118.4"},  {.text = "1.82"}, {.text = "97 %"},
                                             {.text = "0"},      {.text = "104"},    {.text = "Excellent"}};
    for (int i = 0; i < 120; ++i) grid.rows.push_back(row);
    const std::vector<ReportItem> items = reportGrid(grid);
    ASSERT_EQ(items.size(), 121U);
    const ReportBlock oneLine = reportGrid({.rows = {{{.text = "1"}}}, .fontPt = 7.0}).front()(kContentWidthPt);
    const ReportBlock body = items[1](kContentWidthPt);
    EXPECT_DOUBLE_EQ(body.heightPt, oneLine.heightPt) << "no number wrapped onto a second line";
    const double header = items[0](kContentWidthPt).heightPt;
    EXPECT_LT(header, 5.0 * body.heightPt) << "headings broken between words only";

    const std::vector<ReportSheet> sheets = paginateReport({pageOf(items)});
    ASSERT_GE(sheets.size(), 2U);
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(sheets[i].blocks.front().heightPt, header) << "the header repeated";
    }
    std::size_t rows = 0;
    for (const ReportSheet& s : sheets) rows += s.blocks.size() - 1;
    EXPECT_EQ(rows, 120U);
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    QDir().mkpath(folder);
    for (int i : {0, 1})
        reportSheetImage(sheets[static_cast<std::size_t>(i)], i + 1, static_cast<int>(sheets.size()), 2.0)
            .save(folder + QStringLiteral("/report-grid-sheet-%1.png").arg(i + 1));
}

//! The lines of `text` wrapped in a box `widthPt` wide, as painted.
QStringList paintedLines(const QString& text, double widthPt) {
    const ReportBlock block = reportText(text)(widthPt);
    hlm::test::TextRecorder recorder;
    QPainter painter(&recorder);
    block.paint(painter, QRectF(0.0, 0.0, widthPt, block.heightPt));
    painter.end();
    return recorder.lines();
}

TEST(ReportText, WrappedLinesKeepNumbersUnitsAndHyphenatedTermsWhole) {
    struct Case {
        const char* text;
        QStringList whole;  //!< runs that stand on one line wherever they fit
    };
    const Case cases[] = {
        {"Ring bending stress (4-DOF model, modal frequencies)", {"(4-DOF"}},
        {"Harmonics from 1×–6× of the running speed", {"1×–6×"}},
        {"Acoustic check of the bottles (1-D pulsation model) at speed", {"(1-D"}},
        {"Усталость пружины (цель ≥ 8 000 h) по Гудману", {"8 000 h)"}},
        {"Уравнение состояния Пенг-Робинсон, давление 1.200 bar a", {"Пенг-Робинсон,", "1.200 bar a"}},
    };
    const QFont font = ReportTextStyle{}.font;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        for (double width = 30.0; width <= reportTextWidth(font, text) + 4.0; width += 3.0) {
            const QString lines = paintedLines(text, width).join(u'|').replace(QChar(0x00a0), u' ');
            for (const QString& part : c.whole) {
                if (reportTextWidth(font, part) + 1.0 > width) continue;
                EXPECT_TRUE(lines.contains(part)) << "\"" << part.toStdString() << "\" split at " << width
                                                  << " pt: " << lines.toStdString();
            }
        }
    }
}

TEST(ReportLayout, BlockTallerThanAWholeSheetIsShrunkNotCut) {
    Recorder recorder;
    const ReportPage page = pageOf({recorder.block(2000.0)});
    const std::vector<ReportSheet> sheets = paginateReport({page});
    ASSERT_EQ(sheets.size(), 1U);
    EXPECT_LE(sheets[0].blocks[0].heightPt, footerZoneTop(page));
    paintAll(sheets);
    ASSERT_EQ(recorder.areas.size(), 1U);
}

TEST(ReportLayout, EveryPageStartsASheetAndAnEmptyPageStillHasOne) {
    Recorder recorder;
    const std::vector<ReportSheet> sheets =
        paginateReport({pageOf({recorder.block(10.0)}), pageOf({}), pageOf({recorder.block(10.0)})});
    EXPECT_EQ(sheets.size(), 3U);
}

TEST(ReportLayout, AHealthTotalThatIsNotComputedWrapsItsReasonInsideItsRow) {
    // The choke's reason was painted on one line inside the 14 pt bar and cut at "…below the critic".
    const analysis::ShownQuantity total{.tag = {analysis::QuantityId::HealthTotal},
                                        .notComputed = analysis::NotComputed::OutsideFormulaRange,
                                        .reason = std::string(analysis::kChokedValveFlowReason)};
    constexpr double kRowWidthPt = 400.0;
    const ReportBlock block = reportHealthScoreBlock(40.0, total, model::HealthScore{})(kRowWidthPt);
    hlm::test::TextRecorder recorder;
    QPainter painter(&recorder);
    block.paint(painter, QRectF(0.0, 0.0, kRowWidthPt, block.heightPt));
    painter.end();
    QStringList reasonLines;
    for (const QString& line : recorder.lines())
        if (!QStringLiteral("Health score").contains(line.trimmed())) reasonLines << line.trimmed();
    // Every word of the reason is painted, the last one included, on lines below one another.
    ASSERT_GE(reasonLines.size(), 2) << reasonLines.join(u'|').toStdString();
    EXPECT_TRUE(reasonLines.front().startsWith(QStringLiteral("not computed — the valve flow is choked")));
    EXPECT_TRUE(reasonLines.back().endsWith(QStringLiteral("does not hold"))) << reasonLines.back().toStdString();
    // A total with a number keeps its bar, the row as high as the bar's.
    const model::HealthScore score{.velScore = 96.0};
    const analysis::ShownQuantity scored{.tag = {analysis::QuantityId::HealthTotal}, .value = 96.0};
    const double barRowPt = reportHealthScoreBlock(40.0, reportHealthScoreBar(score))(kRowWidthPt).heightPt;
    EXPECT_EQ(reportHealthScoreBlock(40.0, scored, score)(kRowWidthPt).heightPt, barRowPt);
    EXPECT_GT(block.heightPt, barRowPt);
}

// The six sub-score bars of a multi-stage report's stage page: a sub-score that is not
// computed says why under its bar, wrapped inside the bar's width (it was cut at both
// ends to "mputed — valve does no").
TEST(ReportLayout, ASubScoresReasonWrapsInsideItsBar) {
    const QString reason = QStringLiteral("not computed — valve does not open");
    std::vector<SmallBar> bars(6, SmallBar{.label = QStringLiteral("Gas vel."), .value = 16.0, .maximum = 20.0,
                                           .color = ReportColor::Green, .text = QStringLiteral("16/20")});
    bars[3] = SmallBar{.label = QStringLiteral("Flutter"), .value = 0.0, .maximum = 20.0, .color = ReportColor::Gray,
                       .text = reason};
    constexpr double kRowWidthPt = 420.0;  // six bars of 65 pt
    const ReportBlock block = reportSmallBars(bars, 6.0)(kRowWidthPt);
    hlm::test::TextRecorder recorder;
    QPainter painter(&recorder);
    block.paint(painter, QRectF(0.0, 0.0, kRowWidthPt, block.heightPt));
    painter.end();
    QString painted;
    for (const QString& text : recorder.texts()) {
        if (text != QStringLiteral("Gas vel.") && text != QStringLiteral("16/20") && text != QStringLiteral("Flutter"))
            painted += (painted.isEmpty() ? QString() : QStringLiteral(" ")) + text.trimmed();
    }
    EXPECT_EQ(painted, reason) << "every word painted, in its order";
    const double scoresOnly = reportSmallBars(std::vector<SmallBar>(6, bars[0]), 6.0)(kRowWidthPt).heightPt;
    EXPECT_GT(block.heightPt, scoresOnly) << "the row grows for the reason's lines";
}

TEST(ReportLayout, SheetImageShowsTheFrame) {
    const ReportPage page = pageOf({reportSectionHeading(QStringLiteral("Valve performance")),
                                    reportRow(QStringLiteral("Valve loss"), QStringLiteral("12.34 kW")),
                                    reportRow(QStringLiteral("A label long enough to need a share of the row width "
                                                             "when its value is long as well"),
                                              QStringLiteral("a value that is also rather long, 1234.5678 units")),
                                    reportHealthScoreBlock(40.0, reportHealthScoreBar(
                                                                     model::HealthScore{.velScore = 20.0,
                                                                                        .lossScore = 18.0,
                                                                                        .bounceScore = 17.0,
                                                                                        .flutterScore = 15.0,
                                                                                        .impactScore = 12.0,
                                                                                        .sealingScore = 10.0}))});
    const std::vector<ReportSheet> sheets = paginateReport({page});
    ASSERT_EQ(sheets.size(), 1U);
    const QImage image = reportSheetImage(sheets[0], 1, 1, 2.0);
    EXPECT_EQ(image.size(), QSize(1190, 1684));
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(folder + QStringLiteral("/report_frame.png")));
}

}  // namespace
}  // namespace hlm::app::report
