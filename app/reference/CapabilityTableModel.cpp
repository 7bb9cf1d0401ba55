/*
 * Turns the generated capability rows into localized rows, then filters, groups and scores them.
 * capabilityRows is the source of the rest: implementedCapabilityRows drops the rows marked "N",
 * filteredCapabilityRows applies a filter to what remains, and groupByCategory gathers rows under
 * headings for screen and print. The overall score is instead taken over the full list. Texts are
 * looked up on each call and nothing is cached here.
 */
#include "app/reference/CapabilityTableModel.h"

#include <algorithm>
#include <string_view>

#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::reference {

namespace {

using l10n::L10n;

//! One row as the data file gives it; the texts are string-table keys.
struct CapabilityRowData {
    int number;
    L10n capability;
    L10n note;
    // Short code such as "Gas" or "Dyn."; filters and labels compare it exactly, full stop
    // included.
    std::string_view category;
    std::string_view mark;
    bool isNewV6;
    bool isUpgraded;
};

#include "generated/app/reference/CapabilityRowsData.inc"

struct FilterInfo {
    CapFilter filter;
    const char* rawValue;  //!< fixed text; the tests hold it to the kept rows' count
    L10n title;
    const char* category;  //!< nullptr: not a category filter
};

// Row 40 (cloud sync) is not available in this build, so "All", "Access" and
// "New in v6" count one row fewer than the table as first drawn up.
constexpr std::array<FilterInfo, 9> kFilters{{
    {CapFilter::All, "All (47)", L10n::all, nullptr},
    {CapFilter::Gas, "Gas (5)", L10n::gasMixture, "Gas"},
    {CapFilter::Flow, "Flow (9)", L10n::performance, "Flow"},
    {CapFilter::Dynamics, "Dynamics (10)", L10n::dynamics, "Dyn."},
    {CapFilter::Optimizer, "Optimizer (8)", L10n::optimizer, "Opt."},
    {CapFilter::Outputs, "Outputs (11)", L10n::report, "Out."},
    {CapFilter::Access, "Access (4)", L10n::filterAccess, "Acc."},
    {CapFilter::NewV6, "New in v6 (20)", L10n::filterNewV6, nullptr},
    {CapFilter::Upgraded, "Upgraded v5→v6 (6)", L10n::filterUpgraded, nullptr},
}};

// Uses the enum value as the index, so kFilters must list its entries in the order of CapFilter's
// values.
const FilterInfo& info(CapFilter filter) { return kFilters[static_cast<std::size_t>(filter)]; }

// The default branch reads the filter's category, which is nullptr for the three filters handled
// before it. A new filter without a category therefore needs a case of its own.
bool keeps(CapFilter filter, const CapRow& row) {
    switch (filter) {
        case CapFilter::All: return true;
        case CapFilter::NewV6: return row.isNewV6;
        case CapFilter::Upgraded: return row.isUpgraded;
        default: return row.category == QLatin1StringView(info(filter).category);
    }
}

// Groups come in the order in which their categories first occur, and rows keep their order inside
// a group. Rows of Gas, Flow, Gas give a Gas group of two rows and then a Flow group of one.
// Comparison uses the code, and titleOf only makes the heading.
std::vector<CapGroup> groupByCategory(std::span<const CapRow> rows, QString (*titleOf)(const QString&)) {
    std::vector<CapGroup> groups;
    std::vector<QString> seen;
    for (const CapRow& row : rows) {
        if (std::ranges::find(seen, row.category) != seen.end()) continue;
        seen.push_back(row.category);
        CapGroup group{titleOf(row.category), {}};
        std::ranges::copy_if(rows, std::back_inserter(group.second),
                             [&](const CapRow& r) { return r.category == row.category; });
        groups.push_back(std::move(group));
    }
    return groups;
}

// Leaves the code as the heading, so a caller can still pass it to categoryLabel.
QString codeItself(const QString& code) { return code; }
QString printTitle(const QString& code) { return QStringLiteral("── ") + categoryShortLabel(code); }

}  // namespace

QString rawValue(CapFilter filter) { return QString::fromUtf8(info(filter).rawValue); }

// Matches the whole text with its count: "Gas (5)" is found, while "Gas" alone gives nullopt.
std::optional<CapFilter> capFilterFromRawValue(const QString& text) {
    for (const FilterInfo& f : kFilters) {
        if (text == QString::fromUtf8(f.rawValue)) return f.filter;
    }
    return std::nullopt;
}

QString title(CapFilter filter) { return ui::localizedText(info(filter).title); }

std::vector<CapRow> capabilityRows() {
    std::vector<CapRow> rows;
    rows.reserve(kCapabilityRowData.size());
    for (const CapabilityRowData& d : kCapabilityRowData) {
        rows.push_back({
            .number = d.number,
            .capability = ui::localizedText(d.capability),
            .category = ui::toQString(d.category),
            .hlmPro = ui::toQString(d.mark),
            .isNewV6 = d.isNewV6,
            .isUpgraded = d.isUpgraded,
            .note = ui::localizedText(d.note),
        });
    }
    return rows;
}

std::vector<CapRow> implementedCapabilityRows() {
    std::vector<CapRow> rows = capabilityRows();
    // Only "N" is removed; partly met rows marked "~" stay in the lists.
    std::erase_if(rows, [](const CapRow& r) { return r.hlmPro == QLatin1StringView("N"); });
    return rows;
}

std::vector<CapRow> filteredCapabilityRows(CapFilter filter) {
    std::vector<CapRow> rows = implementedCapabilityRows();
    std::erase_if(rows, [filter](const CapRow& r) { return !keeps(filter, r); });
    return rows;
}

std::vector<CapGroup> groupedCapabilityRows(std::span<const CapRow> rows) { return groupByCategory(rows, codeItself); }

// The temporary list lives until the call returns, and the groups hold copies of its rows, so no
// span outlasts its data.
std::vector<CapGroup> groupedCapabilityRows(CapFilter filter) {
    return groupedCapabilityRows(filteredCapabilityRows(filter));
}

std::vector<CapGroup> capabilityPrintGroups() { return groupByCategory(implementedCapabilityRows(), printTitle); }

// Gas alone has a longer label here; the other codes share the short one.
QString categoryLabel(const QString& code) {
    if (code == QLatin1StringView("Gas")) {
        return ui::localizedText(L10n::gasMixture) + QStringLiteral(" — ") + ui::localizedText(L10n::thermodynamic);
    }
    return categoryShortLabel(code);
}

QString categoryShortLabel(const QString& code) {
    struct Label {
        const char* code;
        L10n text;
    };
    static constexpr std::array<Label, 6> kLabels{{{"Gas", L10n::gasMixture},
                                                   {"Flow", L10n::valvePerformance},
                                                   {"Dyn.", L10n::dynamics},
                                                   {"Opt.", L10n::optimizer},
                                                   {"Out.", L10n::report},
                                                   {"Acc.", L10n::accessValidation}}};
    for (const Label& l : kLabels) {
        if (code == QLatin1StringView(l.code)) return ui::localizedText(l.text);
    }
    // An unknown code is returned as it is, so its group still gets a heading.
    return code;
}

// No mark earns more than 2 points, and capabilityScore relies on that maximum; unknown marks earn
// 0.
int capabilityMarkPoints(const QString& mark) {
    if (mark == QLatin1StringView("Y") || mark == QLatin1StringView("D")) return 2;
    if (mark == QLatin1StringView("~")) return 1;
    return 0;
}

// Points earned as a percentage of 2 per row. Rows marked "Y", "~" and "N" earn 3 of 6 points,
// which gives 50. An empty list returns early, since it would otherwise divide by zero.
int capabilityScore(std::span<const CapRow> rows) {
    if (rows.empty()) return 0;
    int points = 0;
    for (const CapRow& r : rows) points += capabilityMarkPoints(r.hlmPro);
    // Whole-number arithmetic truncates the percentage exactly (92 of 98 points → 93).
    return points * 100 / (2 * static_cast<int>(rows.size()));
}

// Uses the unfiltered rows, so an "N" row earns nothing but still adds 2 to the possible points.
int capabilityScore() { return capabilityScore(capabilityRows()); }

MarkKind markKind(const QString& mark) {
    if (mark == QLatin1StringView("Y")) return MarkKind::Full;
    if (mark == QLatin1StringView("~")) return MarkKind::Partial;
    return MarkKind::Absent;
}

}  // namespace hlm::app::reference
