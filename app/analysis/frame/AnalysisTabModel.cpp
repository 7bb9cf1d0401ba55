/*
 * Looks up each result tab's identifier and title in one table, indexed by the tab's enum value.
 * Identifiers are the same in every language, while titles are resolved on each call.
 */
#include "app/analysis/frame/AnalysisTabModel.h"

#include "app/ui/Text.h"

namespace hlm::app::results {

using l10n::L10n;

namespace {

struct TabText {
    std::string_view rawValue;
    std::optional<L10n> key;        //!< from the string table …
    std::string_view englishTitle;  //!< … or this literal, a standard's name, in every language
};

// Rows stand in the enum's order, because texts() indexes by value: RodLoad is 6 and reads the
// seventh row. A swapped or left-out row would still compile.
constexpr std::array<TabText, kAllAnalysisTabs.size()> kTabTexts{{
    {"Performance", L10n::performance, {}},
    {"P-V", L10n::tabPvDiagram, {}},
    {"ODE", L10n::tabValveDynamics, {}},
    {"4-DOF", L10n::tabRingBending, {}},
    {"Pulsation", L10n::pulsation, {}},
    {"Heat Transfer", L10n::heatTransfer, {}},
    {"Rod Load", L10n::rodLoad, {}},
    {"Cv Band", L10n::tabCvSensitivity, {}},
    {"RUL", L10n::rul, {}},
    {"Plastinin", L10n::tabValveEngineering, {}},
    {"Assessment", std::nullopt, "API 618"},
}};

const TabText& texts(AnalysisTab tab) { return kTabTexts[static_cast<std::size_t>(tab)]; }

}  // namespace

std::string_view rawValue(AnalysisTab tab) { return texts(tab).rawValue; }

std::optional<AnalysisTab> analysisTabFromRawValue(std::string_view text) {
    for (AnalysisTab tab : kAllAnalysisTabs)
        if (rawValue(tab) == text) return tab;
    return std::nullopt;
}

QString title(AnalysisTab tab) {
    const TabText& t = texts(tab);
    return t.key ? ui::localizedText(*t.key) : ui::toQString(t.englishTitle);
}

QString tabBarTitle(AnalysisTab tab, model::ValveType valveType) {
    // Only the displayed title depends on the valve; rawValue() stays "4-DOF" for poppet stages
    // too.
    if (tab == AnalysisTab::FourDOF && model::isPoppetFamily(valveType)) return ui::localizedText(L10n::tabPoppetDynamics);
    return title(tab);
}

}  // namespace hlm::app::results
