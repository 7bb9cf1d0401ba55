#pragma once
// The impact-velocity chart of one valve: its impact trace over the crank angle
// against the impact-velocity limit, with a range that always holds zero, the
// trace's extremes and the limit, and the limit line in full red once exceeded.
#include <QString>

#include <vector>

#include "app/charts/ChartBuilder.h"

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
    double lower = 0.0;   //!< min(−0.5 L, 1.3 V⁻) [m/s]
    double upper = 0.0;   //!< max(1.2 L, 1.3 V⁺) [m/s]
    bool exceeded = false;  //!< L < V⁺

    bool operator==(const ImpactAxis&) const = default;
};

//! @name Drawing helpers shared by the valve-dynamics charts
//! @{
charts::Stroke stroke(charts::ColorRole color, double widthPt, double opacity = 1.0,
                      std::vector<double> dashPt = {});
//! The quiet horizontal line at 0.
charts::ChartRule zeroRule();
//! The crank-angle axis 0 … 360°, titled in the current language.
charts::AxisRequest crankAngleAxis();
//! @}

//! The axis of `points` against the limit `limitMs`; values that are not finite play no part.
ImpactAxis impactAxis(const std::vector<ode::IP>& points, double limitMs);

//! The chart: the trace in `color` (1.5 pt; non-finite points dropped), the zero
//! line, the dashed limit line (red, 50 % until exceeded) with its value, x 0 … 360°
//! titled with the crank-angle text, y titled "m/s"; 180 pt high, no legend.
charts::ChartDescription impactVelocityChart(const std::vector<ode::IP>& points, charts::ColorRole color,
                                             double limitMs);

}  // namespace hlm::app::results
