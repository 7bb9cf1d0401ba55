#pragma once
// The impact-velocity chart of one valve: its guard and its seat impacts over the
// crank angle against the impact-velocity limit on either side, with a range
// that always holds zero, the trace's extremes and the limit, and the limit
// lines in full red once either kind of impact exceeds it.
#include <QString>

#include <cstdint>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "core/l10n/L10n.h"

namespace hlm::app::results::ode {

//! One point of an impact-velocity chart.
struct IP {
    double t = 0.0;  //!< crank angle [deg]
    double v = 0.0;  //!< impact-trace value [m/s], signed
    QString end;     //!< the valve end ("HE Suction"); carried, not shown

    bool operator==(const IP&) const = default;
};

}  // namespace hlm::app::results::ode

namespace hlm::app::results {

//! The velocity axis and the limit state of an impact chart.
struct ImpactAxis {
    double vPlus = 0.0;   //!< largest positive value, 0 when none [m/s]
    double vMinus = 0.0;  //!< most negative value, 0 when none [m/s]
    double lower = 0.0;   //!< min(−1.2 L, 1.3 V⁻) [m/s]
    double upper = 0.0;   //!< max(1.2 L, 1.3 V⁺) [m/s]
    bool exceeded = false;  //!< L < max(V⁺, −V⁻): a guard or a seat impact beyond the limit

    bool operator==(const ImpactAxis&) const = default;
};

//! @name Drawing helpers shared by the valve-dynamics charts
//! @{
charts::Stroke stroke(charts::ColorRole color, double widthPt, double opacity = 1.0,
                      std::vector<double> dashPt = {});
//! The quiet horizontal line at 0.
charts::ChartRule zeroRule();
//! Where a chart's crank angle starts. The valve-motion runs count from the head end's bottom dead
//! centre, the rod load from its top dead centre: each axis names its zero.
enum class CrankZero : std::uint8_t { HeadEndBottomDeadCentre, HeadEndTopDeadCentre };
//! The string-table key of a crank-angle axis title that names its zero.
l10n::L10n crankAngleTitleKey(CrankZero zero);
//! The crank-angle axis 0 … 360°, titled with its zero in the current language.
charts::AxisRequest crankAngleAxis(CrankZero zero);
//! @}

//! The axis of `points` against the limit `limitMs`; values that are not finite play no part.
ImpactAxis impactAxis(const std::vector<ode::IP>& points, double limitMs);

//! The chart: the guard impacts (positive values) in `color` and the seat impacts
//! (negative values) in the secondary colour, 1.5 pt, non-finite points dropped,
//! named in the legend; the zero line, the dashed limit lines at ±L (red, 50 %
//! until exceeded) with their values, x 0 … 360° titled with the crank-angle text,
//! y titled "m/s"; 180 pt high.
charts::ChartDescription impactVelocityChart(const std::vector<ode::IP>& points, charts::ColorRole color,
                                             double limitMs);

}  // namespace hlm::app::results
