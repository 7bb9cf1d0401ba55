#pragma once
// The two charts of the Performance tab as chart descriptions: the four valve
// losses as bars, and the effective flow coefficient of every subtype of the
// stage's valve type over relative lift with markers at the stage's own
// suction and discharge lifts.
#include <QString>

#include "app/charts/ChartDescription.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::physics {
struct FlowResult;
}

namespace hlm::app::results {

//! The lift that counts as full lift on the Cv_eff chart [m] (0.2 in).
inline constexpr double kCvEffReferenceLiftM = 0.00508;
//! Points of every Cv_eff curve: x = 0, 0.02, … 1.
inline constexpr int kCvEffSampleCount = 51;

//! x = lift / kCvEffReferenceLiftM, capped at 1.
double relativeLift(double liftM);

//! Four bars in kW: HE Suc blue, HE Dis orange, CE Suc and CE Dis the same at
//! half opacity; drawn as the flow result holds them. Height 150.
charts::ChartDescription valveLossChart(const physics::FlowResult& flow);

//! One curve per allowed subtype of `type` (the stage's own subtype solid and
//! wide, the others dashed and faint), the suction marker labelled above and,
//! when the discharge lift differs from the suction lift and is not 0, the
//! discharge marker labelled below. Value axis fixed at 0 … 0.5. Height 200.
charts::ChartDescription cvEffChart(model::ValveType type, model::ValveSubtype subtype, double liftMeters,
                                    double liftDisMeters);

//! "Cv_eff(x) — <type> subtypes (selected solid)" in the current language.
QString cvEffChartTitle(model::ValveType type);

}  // namespace hlm::app::results
