#pragma once
// The capability table of the Comparison tab and its printed sheet: the fixed
// rows with their marks, categories and version flags, the nine filters, the
// grouping by category and the capability score. Texts come from the string
// table in the language current at each call; nothing is cached.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace hlm::app::reference {

//! One capability of the application.
struct CapRow {
    int number = 0;       //!< 1 … 49, the row's place in the table
    QString capability;   //!< in the current language
    QString category;     //!< "Gas", "Flow", "Dyn.", "Opt.", "Out." or "Acc."
    QString hlmPro;       //!< "Y" full, "~" partial, "N" not available ("D" scores as full)
    bool isNewV6 = false;
    bool isUpgraded = false;
    QString note;         //!< in the current language

    bool operator==(const CapRow&) const = default;
};

//! The table's filters, in the order of the filter bar.
enum class CapFilter : std::uint8_t { All, Gas, Flow, Dynamics, Optimizer, Outputs, Access, NewV6, Upgraded };

inline constexpr std::array<CapFilter, 9> kAllCapFilters{CapFilter::All,       CapFilter::Gas,     CapFilter::Flow,
                                                         CapFilter::Dynamics,  CapFilter::Optimizer, CapFilter::Outputs,
                                                         CapFilter::Access,    CapFilter::NewV6,   CapFilter::Upgraded};

//! The filter's fixed identity text with its row count, e.g. "All (47)".
QString rawValue(CapFilter filter);
//! The filter whose raw value is exactly `text`; none for anything else ("All" included).
std::optional<CapFilter> capFilterFromRawValue(const QString& text);
//! The filter bar's label in the current language.
QString title(CapFilter filter);

//! A category code or group title with its rows, in table order.
using CapGroup = std::pair<QString, std::vector<CapRow>>;

//! All 49 rows in table order, built afresh in the current language.
std::vector<CapRow> capabilityRows();
//! The rows whose mark is not "N", in table order.
std::vector<CapRow> implementedCapabilityRows();
//! The implemented rows that `filter` keeps, in table order.
std::vector<CapRow> filteredCapabilityRows(CapFilter filter);
//! Groups `rows` by category in the order each category first occurs; the
//! pair's text is the code itself.
std::vector<CapGroup> groupedCapabilityRows(std::span<const CapRow> rows);
//! The filtered rows grouped by category code.
std::vector<CapGroup> groupedCapabilityRows(CapFilter filter);
//! All implemented rows grouped by category, titled "── " + the short label.
std::vector<CapGroup> capabilityPrintGroups();

//! The long label of a category code; an unknown code comes back unchanged.
QString categoryLabel(const QString& code);
//! The short label of a category code; an unknown code comes back unchanged.
QString categoryShortLabel(const QString& code);

//! Points of one mark: "Y" and "D" 2, "~" 1, anything else 0.
int capabilityMarkPoints(const QString& mark);
//! The score over `rows` as a whole percentage, truncated: points / (2 × rows) × 100.
int capabilityScore(std::span<const CapRow> rows);
//! The score of all 49 rows, the not-available ones included.
int capabilityScore();

//! How a mark is drawn: check mark, partial tilde, or the dash for anything else.
enum class MarkKind : std::uint8_t { Full, Partial, Absent };
MarkKind markKind(const QString& mark);

}  // namespace hlm::app::reference
