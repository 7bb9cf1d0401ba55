// The comparison page's score and mark cells.
#include <gtest/gtest.h>

#include <vector>

#include "app/report/ComparisonPageModel.h"

namespace hlm::app::report {
namespace {

std::vector<QString> marks(int yes, int partly, int no, const QString& other = {}, int others = 0) {
    std::vector<QString> m;
    m.insert(m.end(), yes, QStringLiteral("Y"));
    m.insert(m.end(), partly, QStringLiteral("~"));
    m.insert(m.end(), no, QStringLiteral("N"));
    m.insert(m.end(), others, other);
    return m;
}

TEST(ComparisonScore, PointsOverTwoPerRowTruncated) {
    EXPECT_EQ(comparisonScore(marks(46, 2, 1)), 95);  // 94 / 98 × 100 = 95.9…
    EXPECT_EQ(comparisonScore(marks(49, 0, 0)), 100);
    EXPECT_EQ(comparisonScore(marks(0, 0, 49)), 0);
    EXPECT_EQ(comparisonScore(marks(1, 0, 0, QStringLiteral("D"), 1)), 100);
    EXPECT_EQ(comparisonScore(marks(1, 0, 0, QStringLiteral("y"), 1)), 50);
    EXPECT_EQ(comparisonScore(marks(1, 0, 0, QStringLiteral("Y "), 1)), 50);
    EXPECT_EQ(comparisonScore({}), 0);
}

TEST(ComparisonMarkCell, TextColourAndOpacityByMark) {
        EXPECT_EQ(comparisonMarkCell(QStringLiteral("Y")), (MarkCell{QStringLiteral("✓"), ReportColor::Teal, 1.0}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("D")), (MarkCell{QStringLiteral("D"), ReportColor::Teal, 0.7}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("~")), (MarkCell{QStringLiteral("~"), ReportColor::Orange, 1.0}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("N")), (MarkCell{QStringLiteral("✗"), ReportColor::Secondary, 0.4}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("x")).text, QStringLiteral("?"));
    EXPECT_FALSE(shownOnComparisonPage(QStringLiteral("N")));
    EXPECT_TRUE(shownOnComparisonPage(QStringLiteral("~")));
}

}  // namespace
}  // namespace hlm::app::report
