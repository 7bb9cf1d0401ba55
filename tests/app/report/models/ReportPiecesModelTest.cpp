// The shared texts and rules of the report pages.
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <locale>
#include <string>
#include <cmath>
#include <limits>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReportGridFit, ColumnsNarrowToTheirWordsThenTheFontShrinks) {
    struct Case {
        const char* name;
        std::vector<double> natural, minimum;
        double width;
        std::vector<double> columns;
        double fontScale;
    };
    // Spacing 10 between three columns: 20 pt of the width.
    const Case cases[] = {
        {"fits as it is", {50, 30, 20}, {20, 30, 10}, 200, {50, 30, 20}, 1.0},
        // 100 of natural against 80 of room; 40 of slack above the minimums, half of it given up.
        {"each gives up the same share", {50, 30, 20}, {20, 30, 10}, 100, {35, 30, 15}, 1.0},
        {"the words just fit", {50, 30, 20}, {20, 30, 10}, 80, {20, 30, 10}, 1.0},
        // 60 of words into 40 of room: the font at two thirds.
        {"smaller font", {50, 30, 20}, {20, 30, 10}, 60, {40.0 / 3, 20, 20.0 / 3}, 2.0 / 3},
        // Never below 0.6: the grid then runs wider than the page.
        {"font floor", {50, 30, 20}, {20, 30, 10}, 40, {12, 18, 6}, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridFit fit = fitGridColumns(c.natural, c.minimum, 10, c.width);
        ASSERT_EQ(fit.columns.size(), c.columns.size());
        for (std::size_t i = 0; i < c.columns.size(); ++i) EXPECT_NEAR(fit.columns[i], c.columns[i], 1e-9) << i;
        EXPECT_NEAR(fit.fontScale, c.fontScale, 1e-9);
    }
}

// A row of 120 pt with a 6 pt gap: 114 pt for the label and the value, one point of slack on each.
TEST(ReportRowSplit, TheValueStaysWholeAndNeitherLongestWordIsCut) {
    struct Case {
        const char* name;
        double label, longestWord, value, valueLongestWord, width;
        RowSplit expected;
    } const cases[] = {
        {"both on one line", 50, 30, 40, 40, 120, {73, 41}},
        // "Max. Geschwindigkeit": the label wraps beside the whole value, its long word keeps clear of it.
        {"a long label wraps", 100, 60, 40, 40, 120, {73, 41}},
        // A value wider than the room the label's word leaves: it wraps in 114 − 31 = 83 pt.
        {"a long value gives way to the word", 50, 30, 100, 20, 120, {31, 83}},
        // A word over half the row keeps its width; the value wraps in what is left.
        {"a word over half the row", 90, 90, 80, 20, 120, {91, 23}},
        // "Gültigkeitsbereich" in the value beside "Cv-Unsicherheit": no room for both words side by side,
        // so the value stands under the label, each across the row.
        {"two long words", 64, 64, 300, 92, 125, {125, 125, true}},
        {"no room", 10, 10, 10, 10, 4, {4, 4, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportRowSplit(c.label, c.longestWord, c.value, c.valueLongestWord, 6, c.width), c.expected);
    }
}

// A user's long text prints a bounded part, named as cut with what it leaves out, never
// half a character; the printed part splits into pieces that each stay within a sheet and
// join back to it, breaking after a blank where one is near.
TEST(ReportLongText, ABoundedPartIsNamedAndSplitsIntoPiecesThatJoinBack) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    EXPECT_EQ(printedUserText(QStringLiteral("short"), 5), QStringLiteral("short"));
    const QString note(200000, u'x');
    const QString printed = printedUserText(note, kMaxPrintedSummaryChars);
    EXPECT_TRUE(printed.startsWith(QString(20000, u'x') + QStringLiteral(" [… 180000 more characters are kept in the "
                                                                          "project file; the report prints the first 20000]")))
        << printed.right(120).toStdString();
    EXPECT_EQ(printed.count(u'x'), 20000);
    // A character outside the base plane at the bound is kept whole or not at all.
    const QString emoji = QStringLiteral(u"ab\U0001F600cd");
    EXPECT_TRUE(printedUserText(emoji, 3).startsWith(QStringLiteral("ab [… 4 more")));

    struct Case {
        const char* name;
        QString text;
        std::vector<QString> pieces;
    };
    const Case cases[] = {
        {"a short paragraph", QStringLiteral("one 2"), {QStringLiteral("one 2")}},
        {"paragraphs, an empty one kept", QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"broken after a blank in the second half", QStringLiteral("aaaa bbbb cc"),
         {QStringLiteral("aaaa "), QStringLiteral("bbbb "), QStringLiteral("cc")}},
        {"no blank: cut at the bound", QStringLiteral("abcdefghijk"),
         {QStringLiteral("abcdef"), QStringLiteral("ghijk")}},
        {"a pair of surrogates stays whole", QStringLiteral(u"abcde\U0001F600z"),
         {QStringLiteral("abcde"), QStringLiteral(u"\U0001F600z")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printedPieces(c.text, 6), c.pieces);
    }
    const std::vector<QString> pieces = printedPieces(printed);
    QString joined;
    for (const QString& piece : pieces) {
        EXPECT_LE(piece.size(), kMaxPrintedPieceChars);
        joined += piece;
    }
    EXPECT_EQ(joined, printed);
}

TEST(ReportFormatFixed, PrintsWithTheCFormattersRules) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        const char* expected;
    } const cases[] = {
        {"three decimals pad", 0.5, 3, "0.500"},
        {"tie to even down", 2.5, 0, "2"},
        {"tie to even up", 3.5, 0, "4"},
        {"no grouping", 1234567.891, 0, "1234568"},
        {"tiny negative keeps its sign", -0.00001, 4, "-0.0000"},
        {"nan kept", kNaN, 3, "nan"},
        {"inf kept", kInf, 3, "inf"},
        {"minus inf kept", -kInf, 0, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportFormatFixed(c.value, c.decimals), QString::fromUtf8(c.expected));
    }
}

// A decimal comma and a thousands point, as a German locale has them.
struct GermanPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ReportFormatFixed, KeepsThePointUnderAGermanLocale) {
    const std::locale previousCpp = std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation));
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // where it is installed
    const QString text = reportFormatFixed(1234.5, 2);
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previousQt);
    std::locale::global(previousCpp);
    EXPECT_EQ(text, QStringLiteral("1234.50"));
}

TEST(ReportFrameTexts, FooterAndEngineerLineInsertUserTextsUnchanged) {
    // A blank field goes with its separator: no "—  · DEMO-CO2-5S" on a page without an engineer.
    const struct {
        const char* engineer;
        const char* compressorId;
        const char* who;
    } blanks[] = {{"", "", ""},
                  {"", "DEMO-CO2-5S", " — DEMO-CO2-5S"},
                  {"  ", "DEMO-CO2-5S", " — DEMO-CO2-5S"},
                  {"R. Vance", "", " — R. Vance"}};
    for (const auto& c : blanks) {
        SCOPED_TRACE(c.who);
        EXPECT_EQ(reportFooterText(QString::fromUtf8(c.engineer), QString::fromUtf8(c.compressorId)),
                  QStringLiteral("Harlomet Pro v6.0") + QString::fromUtf8(c.who) +
                      QStringLiteral(". Validate with calibrated Cv flow-bench data per API 618."));
    }
    // A percent sign or a format directive in a user text stays text.
    EXPECT_EQ(reportFooterText(QStringLiteral("A. %s Eng"), QStringLiteral("K-101/%d")),
              QStringLiteral("Harlomet Pro v6.0 — A. %s Eng · K-101/%d. Validate with calibrated Cv flow-bench data "
                             "per API 618."));
    EXPECT_EQ(reportEngineerLine({}, QStringLiteral("Project Eng")), QStringLiteral("Engineer: Project Eng"));
    EXPECT_EQ(reportEngineerLine(QStringLiteral("Settings Eng"), QStringLiteral("Project Eng")),
              QStringLiteral("Engineer: Settings Eng"));
    EXPECT_EQ(reportEngineerLine({}, {}), QStringLiteral("Engineer: "));
    EXPECT_EQ(reportPageLabel(QStringLiteral("3"), QStringLiteral("13")), QStringLiteral("Page 3 of 13"));
}

model::HealthScore scoreOf(double total) { return model::HealthScore{.velScore = total}; }

TEST(ReportHealthBar, ColourTurnsAtItsOwnBandsNotTheGrades) {
    // Green from 85 and orange from 70 on the stage pages and chips; the summary
    // page's bar turns just above them. 101, 97 and 94 are green; 84.5 orange though "Good".
    using Bands = HealthColourBands;
    struct Case {
        double total;
        ReportColor from;
        ReportColor above;
    } const cases[] = {
        {101.0, ReportColor::Green, ReportColor::Green},  {94.0, ReportColor::Green, ReportColor::Green},
        {85.0, ReportColor::Green, ReportColor::Orange},  {84.5, ReportColor::Orange, ReportColor::Orange},
        {70.0, ReportColor::Orange, ReportColor::Red},    {69.9, ReportColor::Red, ReportColor::Red},
        {kNaN, ReportColor::Red, ReportColor::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(reportHealthColor(c.total), c.from);
        EXPECT_EQ(reportHealthColor(c.total, Bands::From), c.from);
        EXPECT_EQ(reportHealthColor(c.total, Bands::Above), c.above);
    }
}

TEST(ReportHealthBar, CaptionRoundsTheNumberButGradesTheUnroundedTotal) {
    EXPECT_EQ(reportHealthCaption(scoreOf(101.6)), QStringLiteral("  102/120 — Good"));
    EXPECT_EQ(reportHealthCaption(scoreOf(0.0)), QStringLiteral("  0/120 — At Risk"));
    EXPECT_EQ(reportHealthCaption(scoreOf(120.0)), QStringLiteral("  120/120 — Excellent"));
    EXPECT_EQ(reportHealthCaption(scoreOf(84.5)), QStringLiteral("  84/120 — Good"));
}

TEST(ReportHealthBar, GradeIsEnglishInEveryLanguage) {
    struct Case {
        l10n::AppLanguage language;
        double total;
        const char* caption;
    } const cases[] = {
        {l10n::AppLanguage::De, 101.6, "  102/120 — Good"},
        {l10n::AppLanguage::De, 102.0, "  102/120 — Excellent"},
        {l10n::AppLanguage::De, 60.0, "  60/120 — Moderate"},
        {l10n::AppLanguage::Ru, 59.9, "  60/120 — At Risk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        test::LanguageScope language(c.language);
        EXPECT_EQ(reportHealthCaption(scoreOf(c.total)), QString::fromUtf8(c.caption));
    }
}

TEST(ReportHealthBar, FillStaysInsideItsTrack) {
    struct Case {
        double value;
        double expectedPt;
    } const cases[] = {
        {60.0, 50.0}, {0.0, 0.0}, {120.0, 100.0}, {500.0, 100.0}, {-20.0, 0.0}, {kNaN, 0.0}, {kInf, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(reportBarFillWidth(100.0, c.value, 120.0), c.expectedPt);
    }
    EXPECT_DOUBLE_EQ(reportBarFillWidth(100.0, 10.0, 0.0), 0.0);
}

}  // namespace
}  // namespace hlm::app::report
