/*
 * Checks the filters, groups, labels and score of the capability table against fixed expectations.
 * The tests fetch rows, narrow them by a CapFilter or by hand, and mostly compare row numbers or
 * category codes, so that membership and order are checked together. Texts follow the current
 * language, and a LanguageScope changes it for the rest of a test body. English expectations
 * therefore have to come before the scope is created.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/reference/CapabilityTableModel.h"
#include "support/LanguageScope.h"

using namespace hlm::app::reference;
using hlm::l10n::AppLanguage;

namespace {

// Keeps the order and any duplicates, so one vector comparison catches a missing, extra, repeated
// or misplaced row.
std::vector<int> numbers(const std::vector<CapRow>& rows) {
    std::vector<int> n;
    for (const CapRow& r : rows) n.push_back(r.number);
    return n;
}

//! The count in a raw value: "Access (4)" → 4.
int countInRawValue(const QString& raw) {
    // Searches from the end, so only the last bracket counts. "Access (4)" has 10 characters with
    // the bracket at 7, so one character is taken from position 8: "4". Text that is not a number
    // gives 0, which matches no expected count.
    const qsizetype open = raw.lastIndexOf(QLatin1Char('('));
    return raw.mid(open + 1, raw.size() - open - 2).toInt();
}

}  // namespace

// Row 40 (cloud sync) is marked not available in this build, so "All", "Access"
// and "New in v6" keep one row fewer than 48, 5 and 21.
TEST(CapabilityFilters, EachFilterKeepsTheCountItsRawValueNames) {
    struct Case {
        CapFilter filter;
        const char* raw;
        int count;
    };
    const Case cases[] = {
        {CapFilter::All, "All (47)", 47},          {CapFilter::Gas, "Gas (5)", 5},
        {CapFilter::Flow, "Flow (9)", 9},          {CapFilter::Dynamics, "Dynamics (10)", 10},
        {CapFilter::Optimizer, "Optimizer (8)", 8}, {CapFilter::Outputs, "Outputs (11)", 11},
        {CapFilter::Access, "Access (4)", 4},      {CapFilter::NewV6, "New in v6 (20)", 20},
        {CapFilter::Upgraded, "Upgraded v5→v6 (6)", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The arrow in "Upgraded v5→v6 (6)" takes several bytes in UTF-8, so the literal has to be
        // decoded as UTF-8.
        EXPECT_EQ(rawValue(c.filter), QString::fromUtf8(c.raw));
        EXPECT_EQ(static_cast<int>(filteredCapabilityRows(c.filter).size()), c.count);
        // The count is part of the raw value itself. A change to the table that adds or removes a
        // kept row must also change that string, or this line and the one above disagree.
        EXPECT_EQ(countInRawValue(rawValue(c.filter)), c.count);
        EXPECT_EQ(capFilterFromRawValue(rawValue(c.filter)), c.filter);
    }
    // Only the complete raw value is recognised: the bare name, a count that differs from the
    // current one and an empty string all give no filter.
    EXPECT_EQ(capFilterFromRawValue(QStringLiteral("All")), std::nullopt);
    EXPECT_EQ(capFilterFromRawValue(QStringLiteral("All (48)")), std::nullopt);
    EXPECT_EQ(capFilterFromRawValue(QString()), std::nullopt);
}

TEST(CapabilityFilters, KeepTableOrderAndNeverTheUnavailableRows) {
    EXPECT_EQ(numbers(filteredCapabilityRows(CapFilter::Optimizer)), (std::vector<int>{23, 24, 25, 26, 42, 43, 46, 47}));
    // Row 49 belongs to Flow although its number lies far from 6 to 13; filtering leaves it at its
    // place in the table, which is the end.
    EXPECT_EQ(numbers(filteredCapabilityRows(CapFilter::Flow)), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 49}));
    EXPECT_EQ(numbers(filteredCapabilityRows(CapFilter::Access)), (std::vector<int>{37, 38, 39, 41}));

    const std::vector<CapRow> all = capabilityRows();
    ASSERT_EQ(all.size(), 49u);
    // Index 26 is the 27th row. Rows 27 and 40 are the two that implementedCapabilityRows() drops,
    // hence 49 − 2 = 47.
    EXPECT_EQ(all[26].capability, QStringLiteral("CFD-in-loop optimization"));
    const std::vector<int> implemented = numbers(implementedCapabilityRows());
    EXPECT_EQ(implemented.size(), 47u);
    EXPECT_EQ(std::ranges::count(implemented, 27), 0);
    EXPECT_EQ(std::ranges::count(implemented, 40), 0);
}

TEST(CapabilityFilters, TitlesAreTheFilterBarLabelsNotTheRawValues) {
    QStringList titles;
    for (CapFilter f : kAllCapFilters) titles << title(f);
    // Joining compares the labels and the order of kAllCapFilters in one step. Flow is shown as
    // "Performance" and Outputs as "Report", so a label cannot stand in for the raw value.
    EXPECT_EQ(titles.join(QLatin1Char('|')),
              QStringLiteral("All|Gas mixture|Performance|Dynamics|Optimizer|Report|Access|New in v6|v5→v6"));
    hlm::test::LanguageScope german(AppLanguage::De);
    // Asks only that the text differs from English, so a translator may reword the German title
    // without breaking the test.
    EXPECT_NE(title(CapFilter::Gas), QStringLiteral("Gas mixture"));
}

TEST(CapabilityGroups, FollowTheFirstRowOfEachCategory) {
    const auto groups = groupedCapabilityRows(CapFilter::All);
    QStringList codes;
    std::vector<std::size_t> sizes;
    for (const auto& [code, rows] : groups) {
        codes << code;
        sizes.push_back(rows.size());
    }
    EXPECT_EQ(codes.join(QLatin1Char(' ')), QStringLiteral("Gas Flow Dyn. Opt. Out. Acc."));
    // The sizes add up to 47, the count of the All filter: each kept row lands in exactly one
    // group.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 9, 10, 8, 11, 4}));
    // Row 49 joins the Flow group, after row 13.
    EXPECT_EQ(groups[1].second.back().number, 49);

    // Rows from 14 on: the groups follow their first kept row, so Flow (row 49 only) comes last.
    std::vector<CapRow> rows = implementedCapabilityRows();
    // Gas loses all its rows here and must then have no group at all, not an empty one.
    std::erase_if(rows, [](const CapRow& r) { return r.number < 14; });
    QStringList order;
    for (const auto& g : groupedCapabilityRows(rows)) order << g.first;
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("Dyn. Opt. Out. Acc. Flow"));

    const auto newRows = groupedCapabilityRows(CapFilter::NewV6);
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(newRows.empty());
    EXPECT_EQ(newRows.front().first, QStringLiteral("Gas"));
    EXPECT_EQ(newRows.front().second.front().number, 5);
}

TEST(CapabilityGroups, PrintTitlesAndCategoryLabelsFollowTheLanguage) {
    EXPECT_EQ(capabilityPrintGroups().front().first, QStringLiteral("── Gas mixture"));
    EXPECT_EQ(categoryLabel(QStringLiteral("Gas")), QStringLiteral("Gas mixture — Thermodynamic"));
    EXPECT_EQ(categoryShortLabel(QStringLiteral("Gas")), QStringLiteral("Gas mixture"));
    EXPECT_EQ(categoryLabel(QStringLiteral("Flow")), QStringLiteral("Valve performance"));
    EXPECT_EQ(categoryLabel(QStringLiteral("Acc.")), QStringLiteral("Access & validation"));
    // An unknown code comes back unchanged as its own label. The lookup is case-sensitive, so
    // "gas" is unknown as well.
    EXPECT_EQ(categoryLabel(QStringLiteral("Misc")), QStringLiteral("Misc"));
    EXPECT_EQ(categoryShortLabel(QStringLiteral("gas")), QStringLiteral("gas"));

    // The texts are resolved when the rows are fetched, so the English copy must be taken before
    // the language changes.
    const std::vector<CapRow> english = capabilityRows();
    hlm::test::LanguageScope russian(AppLanguage::Ru);
    EXPECT_EQ(capabilityPrintGroups().front().first, QStringLiteral("── Газовая смесь"));
    const std::vector<CapRow> russianRows = capabilityRows();
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].number);
        EXPECT_NE(russianRows[i].capability, english[i].capability);
        // Category, mark and the new flag are compared by code elsewhere, so they must stay the
        // same in each language; only the texts may change.
        EXPECT_EQ(russianRows[i].category, english[i].category);
        EXPECT_EQ(russianRows[i].hlmPro, english[i].hlmPro);
        EXPECT_EQ(russianRows[i].isNewV6, english[i].isNewV6);
    }
}

TEST(CapabilityScore, CountsEveryRowWithTheUnavailableOnes) {
    // 42 full rows, 5 partial (6, 10, 16, 19, 24), 2 not available (27, 40): 89 of 98 points = 90.8 % → 90.
    // Rows 10 and 16, the coupling and its convergence indicator: the valve flow is solved in closed
    // form, as the Analysis screen says, so there is no coupling iteration and no residual to show.
    // Row 24: a sweep runs the pulsation once and every candidate shares its factor.
    EXPECT_EQ(capabilityScore(), 90);
    // Only the marks are set, since the score depends on nothing else here. "Y" and "D" earn 2
    // points each and "~" earns 1, out of 2 per row: 2 + 2 + 1 = 5 of 6.
    std::vector<CapRow> rows(3);
    rows[0].hlmPro = QStringLiteral("Y");
    rows[1].hlmPro = QStringLiteral("D");
    rows[2].hlmPro = QStringLiteral("~");
    EXPECT_EQ(capabilityScore(rows), 83);  // 5 of 6 points = 83.3 %
    rows[1].hlmPro = QStringLiteral("N");
    // "N" earns nothing, which leaves 2 + 0 + 1 = 3 of 6 points.
    EXPECT_EQ(capabilityScore(rows), 50);
    // No rows means no possible points; the result is 0 and not a division by zero.
    EXPECT_EQ(capabilityScore(std::span<const CapRow>{}), 0);

    EXPECT_EQ(markKind(QStringLiteral("Y")), MarkKind::Full);
    EXPECT_EQ(markKind(QStringLiteral("~")), MarkKind::Partial);
    // "D" counts as Absent here although capabilityScore() gives it full points, so neither
    // function can be written in terms of the other. Lower-case "y" is no mark either.
    for (const char* other : {"D", "N", "", "y"}) EXPECT_EQ(markKind(QString::fromUtf8(other)), MarkKind::Absent) << other;
}
