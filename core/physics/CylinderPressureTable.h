#pragma once
// The cylinder pressure of a valve-motion run at the points its integrator
// asks for. The run's grid divides the revolution into N steps; a point is a
// fraction of one step. The pressure depends on the crank angle only, so it is
// computed once per revolution at the step starts and step middles (the points
// of an undivided fourth-order Runge-Kutta step) and looked up there; points
// between (sub-steps, contacts) are computed directly. Looked-up and direct
// values are bit-identical because both come from gridAngle.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/physics/CylinderPressure.h"

namespace hlm::physics {

//! A point of a run's time grid: `fraction` (0 … 1) of the way through step `step`.
struct GridPoint {
    std::int64_t step = 0;
    double fraction = 0.0;

    bool operator==(const GridPoint&) const = default;
};

//! The polytropic cylinder model of one run (bar absolute, m³, rad).
struct PressureCurve {
    CrankGeometry crank;
    double offsetRad = 0.0;
    double vMaxM3 = 0.0;
    double vMinM3 = 0.0;
    double pSucBar = 0.0;
    double exponent = 0.0;
    double pDisBar = 0.0;

    bool operator==(const PressureCurve&) const = default;

    //! Pressure at the solver's crank angle thetaRad [bar].
    double at(double thetaRad) const {
        return cylinderPressureAtAngle(crank, thetaRad, offsetRad, vMaxM3, vMinM3, pSucBar, exponent, pDisBar);
    }
};

//! Crank angle of a grid point on a grid of stepsPerRev steps, reduced to one revolution [rad].
double gridAngle(GridPoint point, int stepsPerRev);

class CylinderPressureTable {
public:
    //! Tabulates curve at the 2 × stepsPerRev step starts and middles of one revolution.
    static std::shared_ptr<const CylinderPressureTable> make(const PressureCurve& curve, int stepsPerRev);

    //! The shared table when it was made for this curve and grid, otherwise a new one.
    static std::shared_ptr<const CylinderPressureTable> reuseOrMake(
        const std::shared_ptr<const CylinderPressureTable>& shared, const PressureCurve& curve, int stepsPerRev);

    //! Pressure at a grid point [bar]: looked up at fractions 0, ½ and 1, computed otherwise.
    double at(GridPoint point) const;

    const PressureCurve& curve() const { return m_curve; }
    int stepsPerRev() const { return m_stepsPerRev; }

private:
    PressureCurve m_curve;
    int m_stepsPerRev = 1;
    std::vector<double> m_halfStepBar;  // index 2i: start of step i, 2i + 1: its middle
};

}  // namespace hlm::physics
