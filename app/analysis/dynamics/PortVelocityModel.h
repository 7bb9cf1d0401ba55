#pragma once
// The port-velocity and valve pressure-drop sections as cards and one verdict
// each; the highlights and verdicts follow the records' own flags and levels.
#include <QString>

#include <optional>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ColorRole.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::results {

struct Verdict {
    QString text;
    charts::ColorRole color = charts::ColorRole::Green;

    bool operator==(const Verdict&) const = default;
};

struct CardSection {
    std::vector<std::vector<MetricCardData>> rows;  //!< separated by dividers
    QString caption;
    Verdict verdict;

    bool operator==(const CardSection&) const = default;
};

inline constexpr const char* kPortVelocityTitle =
    "Port velocity coefficient  α_v  =  v_curtain / v_spouting  (API 618 / ISO 5167)";
inline constexpr const char* kPressureDropTitle =
    "Valve pressure drop  (API 618 §3.9.2  •  ΔP_valve / p_stage ≤ 3%)";

//! Choked first, then a high Mach number, else acceptable; coloured by the risk level alone.
Verdict portVelocityVerdict(const analysis::PortVelocCoeffResult& port);
//! portVelocityVerdict where the figures it judges are shown: the choke by the pressure ratio across the
//! valve, the port velocity by both curtain Mach numbers; else the first of them withheld, with its reason.
Verdict portVelocityVerdict(const analysis::PortVelocCoeffResult& port, const analysis::ShownQuantity& pressureRatio,
                            const analysis::ShownQuantity& machSuction, const analysis::ShownQuantity& machDischarge);
//! Six velocity cards and five Mach and pressure-ratio cards; none unless an α_v is above 0.
//! The spouting velocities and Y are the catalogue's.
std::optional<CardSection> portVelocitySection(const analysis::AnalysisResult& result,
                                               const model::CompressorParams& stage);

//! By risk level 0 … 3; any other level gives a neutral line.
Verdict pressureDropVerdict(std::int64_t riskLevel);
//! Four cards, the ratio cards highlighted from the pass flags; none unless a drop is above 0.
//! A valve that stays shut has no drop: its cards read "not computed" and nothing is judged.
std::optional<CardSection> valvePressureDropSection(const analysis::AnalysisResult& result,
                                                    const model::CompressorParams& stage);

}  // namespace hlm::app::results
