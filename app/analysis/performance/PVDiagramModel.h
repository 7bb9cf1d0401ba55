#pragma once
// The P-V tab as plain data: the computed indicated cycle of each cylinder end
// against the core's isentropic reference cycle of the stage's geometry and
// pressures, the cycle-work cards and the two chart descriptions.
#include <QString>

#include <optional>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "core/analysis/IndicatorDiagram.h"
#include "core/analysis/QuantityTag.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

//! One point of a P-V chart.
struct PVPt {
    double vol = 0.0;   //!< [L]
    double pres = 0.0;  //!< [bar a]
    QString series;     //!< also the legend entry

    bool operator==(const PVPt&) const = default;
};

inline constexpr const char* kActualHE = "Actual (n)";
inline constexpr const char* kReferenceHE = "Isentropic ref (k_isen)";
inline constexpr const char* kActualCE = "Actual CE (n)";
inline constexpr const char* kReferenceCE = "Isen. ref CE (k_isen)";

//! The head end's computed points followed by its reference cycle (line pressures),
//! with the suction gas's isentropic exponent.
std::vector<PVPt> pvReferenceCycleHE(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The crank end's: annulus volume, pressures moved by the crank-end valve drops.
std::vector<PVPt> pvReferenceCycleCE(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! A label above a value in its colour.
struct PVCard {
    QString label;
    QString value;
    charts::ColorRole color = charts::ColorRole::Primary;
    analysis::ShownTags quantities{};  //!< the quantity the value shows (widgets ignore it)

    bool operator==(const PVCard&) const = default;
};

struct PVDiagramModel {
    //! Cycle-work rows of the head end, or the note that stands in their place.
    std::vector<PVCard> headEndWork;
    std::vector<PVCard> headEndPressures;
    QString headEndNote;
    std::optional<charts::ChartDescription> headEndChart;
    //! Why the head end's diagram is not drawn where its points exist (no gas passes its valves); else empty.
    QString headEndChartNote;
    std::vector<PVCard> crankEndWork;  //!< empty when the crank end does no work
    std::optional<charts::ChartDescription> crankEndChart;
    QString crankEndChartNote;  //!< as headEndChartNote, for the crank end

    bool operator==(const PVDiagramModel&) const = default;
};

//! A P-V chart: the "Actual" series solid 2.5 pt, every other dashed 5/4 at
//! 1.5 pt, butt caps and mitre joins; legend shown; axes from the data; 300 pt.
charts::ChartDescription pvChart(const std::vector<PVPt>& points, charts::ColorRole actualColor,
                                 const QString& actualName, const QString& referenceName);

//! The cycle of a cylinder end is drawn as if its valves opened: where the catalogue withholds the end's
//! indicated work because no gas passes them, the chart is left out and a note gives the reason.
PVDiagramModel pvDiagram(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Why the P-V cycle of `end` (HeadEnd or CrankEnd) is no figure of the stage, as the catalogue reads
//! the end's indicated work ("not computed — valve does not open"); empty where gas passes it.
QString pvCycleWithheldText(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                            analysis::QuantityPlace end);

}  // namespace hlm::app::results
