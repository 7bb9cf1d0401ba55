#pragma once
// The two charts of the Performance tab as chart descriptions: the four valve
// losses as bars, and the effective flow coefficient of every subtype of the
// stage's valve type over relative lift with markers at the stage's own
// suction and discharge lifts.
#include <QString>

#include <vector>

#include "app/charts/ChartDescription.h"
#include "core/analysis/QuantityTag.h"
#include "core/model/CompressorParams.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

//! Points of every Cv_eff curve: x = 0, 0.02, … 1.
inline constexpr int kCvEffSampleCount = 51;

//! x = lift / model::kCvReferenceLiftM, capped at 1.
double relativeLift(double liftM);

//! Four bars in kW: HE Suc blue, HE Dis orange, CE Suc and CE Dis the same at
//! half opacity; each the valve loss power the catalogue shows at that position, none
//! where it reads not computed (a shut valve, a choked flow). Height 150.
charts::ChartDescription valveLossChart(const analysis::AnalysisResult& result, const model::CompressorParams& stage);

//! One marker of the Cv_eff chart: where it stands and its caption, with the quantity the caption shows.
struct CvEffMarker {
    double x = 0.0;   //!< relative lift
    double cv = 0.0;  //!< the catalogue's Cv there (the curve's where the catalogue has none)
    QString caption;  //!< "Suc Cv=0.1163"
    analysis::ShownTags quantities{};
    bool discharge = false;

    bool operator==(const CvEffMarker&) const = default;
};

//! The chart's markers for the analysed stage: the suction lift's with the flow's Cv at lift and,
//! when the discharge lift differs from the suction lift and is not 0, the discharge lift's with
//! the discharge valves' Cv, each captioned at the catalogue's decimals.
std::vector<CvEffMarker> cvEffMarkers(const analysis::AnalysisResult& result, const model::CompressorParams& stage);

//! One curve per allowed subtype of the stage's type (its own subtype solid and wide, the others
//! dashed and faint), the suction marker labelled above and the discharge marker, when there is
//! one, labelled below. Value axis fixed at 0 … 0.5. Height 200.
charts::ChartDescription cvEffChart(const analysis::AnalysisResult& result, const model::CompressorParams& stage);

//! "Cv_eff(x) — <type> subtypes (selected solid)" in the current language.
QString cvEffChartTitle(model::ValveType type);

}  // namespace hlm::app::results
