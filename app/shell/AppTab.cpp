/*
 * Maps each tab to its fixed raw text, its label key and its symbol name, and finds a tab again
 * from its raw text. A new tab needs a case in all three switches and an entry in kAllAppTabs.
 */
#include "app/shell/AppTab.h"

namespace hlm::app::shell {

using l10n::L10n;

std::string_view rawValue(AppTab tab) {
    switch (tab) {
        case AppTab::Parameters: return "Parameters";
        case AppTab::Analysis: return "Analysis";
        case AppTab::MultiStage: return "Multi-Stage";
        case AppTab::Optimizer: return "Optimizer";
        case AppTab::Gas: return "Gas properties";
        case AppTab::Report: return "Report";
        case AppTab::Comparison: return "Comparison";
        case AppTab::FormulaRef: return "Formula Reference";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "Parameters";
}

// Compares whole texts, case included: "Gas properties" gives the gas tab, "Gas" gives none.
// Searching through rawValue() keeps both directions in step, but a tab absent from kAllAppTabs is
// never found.
std::optional<AppTab> appTabFromRawValue(std::string_view text) {
    for (const AppTab tab : kAllAppTabs) {
        if (rawValue(tab) == text) return tab;
    }
    return std::nullopt;
}

L10n labelKey(AppTab tab) {
    switch (tab) {
        case AppTab::Parameters: return L10n::parameters;
        case AppTab::Analysis: return L10n::analysis;
        case AppTab::MultiStage: return L10n::multiStage;
        case AppTab::Optimizer: return L10n::optimizer;
        case AppTab::Gas: return L10n::gasProperties;
        case AppTab::Report: return L10n::report;
        case AppTab::Comparison: return L10n::comparison;
        case AppTab::FormulaRef: return L10n::formulaRef;
    }
    return L10n::parameters;
}

std::string_view symbolName(AppTab tab) {
    switch (tab) {
        case AppTab::Parameters: return "parameters";
        case AppTab::Analysis: return "analysis";
        case AppTab::MultiStage: return "multistage";
        case AppTab::Optimizer: return "optimizer";
        case AppTab::Gas: return "gas";
        case AppTab::Report: return "report";
        case AppTab::Comparison: return "comparison";
        case AppTab::FormulaRef: return "formula";
    }
    // Unlike the other two fallbacks, this one does not stand for the parameters tab.
    return "empty";
}

}  // namespace hlm::app::shell
