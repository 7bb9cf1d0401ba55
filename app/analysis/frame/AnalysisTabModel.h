#pragma once
// The eleven result tabs of the Analysis screen: their order, identifiers and
// titles. "API 618" names the standard in every language; the other titles
// come from the string table.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/ValveCatalogue.h"

namespace hlm::app::results {

enum class AnalysisTab : std::uint8_t {
    Performance = 0,
    PvDiagram,
    OdeDynamics,
    FourDOF,
    Pulsation,
    HeatTransfer,
    RodLoad,
    CvBand,
    Rul,
    Plastinin,
    Assessment,
};

inline constexpr std::array<AnalysisTab, 11> kAllAnalysisTabs{
    AnalysisTab::Performance, AnalysisTab::PvDiagram, AnalysisTab::OdeDynamics, AnalysisTab::FourDOF,
    AnalysisTab::Pulsation,   AnalysisTab::HeatTransfer, AnalysisTab::RodLoad, AnalysisTab::CvBand,
    AnalysisTab::Rul,         AnalysisTab::Plastinin,  AnalysisTab::Assessment};

//! Identifier text: "Performance", "P-V", "ODE", "4-DOF", …, "Assessment".
std::string_view rawValue(AnalysisTab tab);
//! Exact, case-sensitive match of a raw value; anything else gives nothing.
std::optional<AnalysisTab> analysisTabFromRawValue(std::string_view text);
//! The tab's own title in the current language.
QString title(AnalysisTab tab);
//! The tab-bar title: "Poppet Dynamics" for the ring-bending tab of a poppet or
//! mushroom-disc stage, else title().
QString tabBarTitle(AnalysisTab tab, model::ValveType valveType);

}  // namespace hlm::app::results
