// The comparison page's mark cells.
#include <gtest/gtest.h>

#include "app/report/ComparisonPageModel.h"

namespace hlm::app::report {
namespace {

// Checks how a one-letter or tilde mark turns into cell text, colour and opacity. The four known
// marks are compared whole; an unlisted one, here a lower-case x, must fall back to a question
// mark, and only its text is pinned.
TEST(ComparisonMarkCell, TextColourAndOpacityByMark) {
        EXPECT_EQ(comparisonMarkCell(QStringLiteral("Y")), (MarkCell{QStringLiteral("✓"), ReportColor::Teal, 1.0}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("D")), (MarkCell{QStringLiteral("D"), ReportColor::Teal, 0.7}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("~")), (MarkCell{QStringLiteral("~"), ReportColor::Orange, 1.0}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("N")), (MarkCell{QStringLiteral("✗"), ReportColor::Secondary, 0.4}));
    EXPECT_EQ(comparisonMarkCell(QStringLiteral("x")).text, QStringLiteral("?"));
}

}  // namespace
}  // namespace hlm::app::report
