#pragma once
// The cylinder pressure of a valve-motion run at the points its integrator
// asks for. The run's grid divides the revolution into N steps; a point is a
// fraction of one step. The pressure depends on the crank angle only, so it is
// tabulated once per revolution: exactly at the step starts and step middles
// (the points of an undivided fourth-order Runge-Kutta step), and between them
// (sub-steps, contacts) by cubics through the values and slopes of the branch
// of the model that the half step lies on, so that no sub-step computes a
// power or a cosine. A half step is split into as many cubics as keep them
// within kInterpolationTolerance of the model; where even the finest split
// misses (a vanishing clearance volume, values that are not finite) the
// pressure is computed directly. Table points equal the direct values bit for
// bit because both come from gridAngle.
#include <algorithm>
#include <cmath>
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

//! Step `step` counted within its revolution of stepsPerRev (≥ 1) steps: 0 … stepsPerRev − 1.
inline std::int64_t stepInRevolution(std::int64_t step, int stepsPerRev) {
    const std::int64_t r = step % stepsPerRev;
    return r < 0 ? r + stepsPerRev : r;
}

//! Crank angle of a grid point on a grid of stepsPerRev steps, reduced to one revolution [rad].
double gridAngle(GridPoint point, int stepsPerRev);

class CylinderPressureTable {
public:
    //! Tabulates curve at the 2 × stepsPerRev step starts and middles of one revolution.
    static std::shared_ptr<const CylinderPressureTable> make(const PressureCurve& curve, int stepsPerRev);

    //! The shared table when it was made for this curve and grid, otherwise a new one.
    static std::shared_ptr<const CylinderPressureTable> reuseOrMake(
        const std::shared_ptr<const CylinderPressureTable>& shared, const PressureCurve& curve, int stepsPerRev);

    //! Largest deviation of a cubic from the model at its middle, relative to the
    //! larger of the value there and the line pressures. Far below what the motion
    //! resolves: a pressure is read against the line pressures, and 10⁻¹⁰ of them
    //! moves a valve's opening by a billionth of a step.
    inline static constexpr double kInterpolationTolerance = 1e-10;
    //! Most cubics per half step; a half step needing more is computed directly.
    inline static constexpr int kMaxCubicsPerHalfStep = 16;

    //! Pressure at a grid point [bar]: exact at fractions 0, ½ and 1, interpolated between.
    double at(GridPoint point) const {
        return atStepOfRevolution(stepInRevolution(point.step, m_stepsPerRev), point.fraction);
    }

    //! at() of a point `fraction` (0 … 1) of the way through step stepInRev (0 … N − 1) of the
    //! revolution: for a caller that keeps its step within the revolution as it goes, so that no
    //! lookup divides by the step count.
    double atStepOfRevolution(std::int64_t stepInRev, double fraction) const {
        if (fraction == 1.0) {
            stepInRev = stepInRev + 1 == m_stepsPerRev ? 0 : stepInRev + 1;
            fraction = 0.0;
        }
        const double half = 2.0 * fraction;
        const bool second = half >= 1.0;
        const std::size_t k = 2 * static_cast<std::size_t>(stepInRev) + (second ? 1 : 0);
        const double u = second ? half - 1.0 : half;
        if (u == 0.0) return m_halfStepBar[k];
        const std::uint32_t first = m_firstCubic[k];
        const std::uint32_t count = m_firstCubic[k + 1] - first;
        const double scaled = u * count;
        const std::uint32_t j = std::min(static_cast<std::uint32_t>(scaled), count - 1);
        const double v = scaled - j;
        const Cubic& c = m_cubics[first + j];
        const double p = c.c0 + v * (c.c1 + v * (c.c2 + v * c.c3));
        // A half step without cubics holds not-a-number coefficients.
        return std::isnan(p) ? m_curve.at(gridAngle({.step = stepInRev, .fraction = fraction}, m_stepsPerRev)) : p;
    }

    const PressureCurve& curve() const { return m_curve; }
    int stepsPerRev() const { return m_stepsPerRev; }

private:
    //! p = c0 + c1 v + c2 v² + c3 v³ over one piece of a half step, v = 0 … 1 [bar].
    struct Cubic {
        double c0 = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0;
    };

    PressureCurve m_curve;
    int m_stepsPerRev = 1;
    std::vector<double> m_halfStepBar;         // index 2i: start of step i, 2i + 1: its middle
    std::vector<std::uint32_t> m_firstCubic;   // half step k has cubics m_firstCubic[k] … m_firstCubic[k + 1] − 1
    std::vector<Cubic> m_cubics;
};

//! The largest pressure difference the cylinder drives a valve's seated element with over one revolution
//! of the table's grid [Pa]: drivingPressureDifferencePa at each step start where valveDrivenOpen holds;
//! 0 where the cylinder never drives the valve.
double largestSeatDrivePa(const CylinderPressureTable& table, bool isDischarge, double stageDeltaPa, double lineDropPa);

}  // namespace hlm::physics
