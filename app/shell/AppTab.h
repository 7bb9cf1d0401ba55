#pragma once
// The screens of the main window, in sidebar order, with the fixed raw texts
// that name them, their label keys in the string table and their symbols.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/l10n/L10n.h"

namespace hlm::app::shell {

enum class AppTab : std::uint8_t {
    Parameters,
    Analysis,
    MultiStage,
    Optimizer,
    Gas,
    Report,
    Comparison,
    FormulaRef,
};

inline constexpr std::array<AppTab, 8> kAllAppTabs{AppTab::Parameters, AppTab::Analysis, AppTab::MultiStage,
                                                   AppTab::Optimizer,  AppTab::Gas,      AppTab::Report,
                                                   AppTab::Comparison, AppTab::FormulaRef};

//! "Parameters", "Analysis", "Multi-Stage", "Optimizer", "Gas properties",
//! "Report", "Comparison", "Formula Reference".
std::string_view rawValue(AppTab tab);
//! Exactly one of the eight raw values; none for any other text.
std::optional<AppTab> appTabFromRawValue(std::string_view text);
//! The string-table key of the sidebar label ("Features" for Comparison in English).
l10n::L10n labelKey(AppTab tab);
//! The icon alias of ui/Icons.h.
std::string_view symbolName(AppTab tab);
//! Workspace rows are every tab but the formula reference, which has its own section.
inline bool isWorkspaceTab(AppTab tab) { return tab != AppTab::FormulaRef; }

}  // namespace hlm::app::shell
