#pragma once
// Gas pressure in the cylinder at any crank angle, and the cylinder data that a
// valve-motion run takes from the stage parameters and the flow result.
//
// The model is a polytropic compression from bottom dead centre (φ = 0, largest
// volume, suction pressure) and a polytropic re-expansion from top dead centre
// (φ = π, clearance volume, discharge pressure). It is deliberately not clipped
// to [pSuc, pDis]: the excursions beyond the line pressures are what drives the
// valves open.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/util/Units.h"

namespace hlm::physics {

//! The side of the piston a chamber lies on. The connecting rod's swing adds to the piston's
//! travel from the head end's dead centre of least volume and takes from the crank end's, so
//! the two chambers of one cylinder follow two volume laws.
enum class PistonSide : std::uint8_t { HeadEnd, CrankEnd };

//! Slider-crank geometry used by the volume formula, for the chamber on `side`.
struct CrankGeometry {
    double crankRadiusM = 0.0;  //!< stroke / 2 [m]
    double rodLengthM = 1e-9;   //!< connecting-rod length [m], at least 1e-9
    PistonSide side = PistonSide::HeadEnd;

    bool operator==(const CrankGeometry&) const = default;
};

//! The chamber a valve-motion run of `params` works: the head end when heSuctionValves +
//! heDischargeValves ≥ 1, otherwise the crank end (the runs of a crank end take a copy of the
//! parameters without head-end valves).
PistonSide chamberSide(const model::CompressorParams& params);

//! Crank radius and rod length of a stage, for the chamber of chamberSide: the rod is
//! `connectingRodLengthMm` / 1000 when above 1 mm, otherwise 3.5 × stroke; floored at 1e-9 m.
CrankGeometry crankGeometry(const model::CompressorParams& params);

//! The share of its swept volume a chamber holds above its clearance at reduced angle phiRad
//! (0 at its largest volume, π at its least): (1 + cos φ)/2 ± λ/4·sin²φ, + on the head end and
//! − on the crank end, λ = crank radius / rod length [-].
double sweptShareAtAngle(const CrankGeometry& crank, double phiRad);

//! @name Cylinder pressure [bar]
//! thetaRad + offsetRad is the crank angle (0 = bottom dead centre), volumes in m³,
//! pressures in bar absolute, n the polytropic exponent.
//! @{
double cylinderPressureAtAngle(const CrankGeometry& crank, double thetaRad, double offsetRad, double vMaxM3,
                               double vMinM3, double pSucBar, double n, double pDisBar);
double cylinderPressureAtAngle(const model::CompressorParams& params, double thetaRad, double offsetRad,
                               double vMaxM3, double vMinM3, double pSucBar, double n, double pDisBar);
//! Pressure of one branch of the model and its slope over the crank angle.
struct BranchPressure {
    double pBar = 0.0;
    double slopeBarPerRad = 0.0;  //!< dp/dφ; 0 where the volume floor holds

    bool operator==(const BranchPressure&) const = default;
};
//! The model at the reduced angle phiRad on a chosen branch (compression from
//! suction pressure when `compression`, otherwise re-expansion from discharge
//! pressure), for callers that tabulate it: each branch is smooth across the
//! dead centres where the model switches between them.
BranchPressure polytropicBranchAtAngle(const CrankGeometry& crank, double phiRad, bool compression, double vMaxM3,
                                       double vMinM3, double pSucBar, double n, double pDisBar);
//! The same model with the volumes given as clearance, swept and maximum volume
//! (vMaxM3 = vClearanceM3 + vSweptM3); equal to cylinderPressureAtAngle(params, θ,
//! offset, vMaxM3, vClearanceM3, pSuc, n, pDis).
double cylinderPressureAtAngleSwept(const model::CompressorParams& params, double thetaRad, double offsetRad,
                                    double vClearanceM3, double vSweptM3, double pSucBar, double vMaxM3,
                                    double n, double pDisBar);
//! @}

//! A non-negative angle reduced to one revolution, 0 … 2π [rad]: std::fmod(rad, 2π).
//! Below two revolutions (every grid angle with its crank offset) by one
//! subtraction, which is exact there and so gives fmod's value bit for bit.
inline double angleInRevolution(double rad) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    if (rad >= 0.0 && rad < kTwoPi) return rad;
    if (rad >= kTwoPi && rad < 2.0 * kTwoPi) return rad - kTwoPi;
    return std::fmod(rad, kTwoPi);
}

//! Crank angle reached at time tS of a revolution lasting periodS [rad], 0 … 2π.
//! Inline, as the next one: the valve-motion solvers call both four times a step.
inline double crankAngleAtTime(double tS, double periodS) {
    return 2.0 * std::numbers::pi * std::fmod(tS, periodS) / periodS;
}

//! @name Valve opening conditions (pressures in bar)
//! @{
//! The discharge valve is driven open when p > pDis, the suction valve when p < pSuc.
//! Inline: every gas-force evaluation asks it.
inline bool valveDrivenOpen(bool isDischarge, double pBar, double pSucBar, double pDisBar) {
    return isDischarge ? pBar > pDisBar : pBar < pSucBar;
}
//! The element stands off its seat, driven or not: above the open threshold [m]. Below it the valve
//! is closed, however its element swings there.
inline bool elementLifted(double liftM, double openThresholdM) { return liftM > openThresholdM; }
//! The one reading of an open valve: its cylinder drives it open (valveDrivenOpen) and its element
//! stands above the open threshold [m]. Past the drive's reversal the element swings back with no
//! force behind it; that lift passes no gas the cycle lets through.
inline bool valveOpen(bool driven, double liftM, double openThresholdM) {
    return driven && elementLifted(liftM, openThresholdM);
}
//! Pressure difference that drives a valve the cylinder holds open [Pa]: the
//! excursion beyond the line pressure, not below 0, at most stageDeltaPa, and at
//! least lineDropPa (once open, the line pressure drop acts however small the
//! excursion). Call only where valveDrivenOpen holds.
inline double drivingPressureDifferencePa(bool isDischarge, double pBar, double pSucBar, double pDisBar,
                                          double stageDeltaPa, double lineDropPa) {
    double dp = (isDischarge ? pBar - pDisBar : pSucBar - pBar) * util::kPaPerBar;  // bar → Pa
    dp = std::max(dp, 0.0);
    dp = std::min(dp, stageDeltaPa);
    return std::max(dp, lineDropPa);
}

//! Pressure difference across the open valve for the `maxDeltaPressureBar` statistic [bar]:
//! suction max(pSuc − p, 0); discharge min(max(p − pDis, 0), max(pDis − pSuc, 0)),
//! i.e. the discharge excursion is capped at the stage's pressure difference.
double openValveDeltaPressureBar(bool isDischarge, double pBar, double pSucBar, double pDisBar);
//! @}

//! @name The incompressible loss model's range
//! @{
//! Peak over average of the loss model's drop: a sine-shaped drop peaks at π/2 times its mean [-].
inline constexpr double kPeakToMeanValveDrop = std::numbers::pi / 2.0;
//! The largest share of the pressure upstream of a valve that the incompressible loss model's peak
//! drop may take. The model holds the gas density constant across the valve, as the incompressible
//! flow equations do up to a drop of 40 % of the upstream pressure (the density then falls by a
//! third); its Mach numbers stay below 1, where the flow chokes instead.
inline constexpr double kIncompressibleDropShare = 0.4;
//! Whether the loss model's mean drops of one cylinder end's valves [bar] lie in its range: the peak
//! of each (kPeakToMeanValveDrop times the mean) within kIncompressibleDropShare of the pressure
//! upstream of that valve, the suction line's for the suction valve and the cylinder's (discharge
//! line plus drop) for the discharge valve. NaN drops hold, as do the drops of a stage without its
//! line pressures: such a flow is judged by its own reasons.
bool lineDropsHold(double suctionDropBar, double dischargeDropBar, double pSucBar, double pDisBar);
//! @}

//! Cylinder data of one valve-motion run.
struct CylinderData {
    bool headEnd = true;              //!< head-end data were chosen (chamberSide)
    double sweptVolumeM3 = 0.0;       //!< Vdh or Vdc of the flow result [m³]
    double clearanceFraction = 0.0;   //!< heClearance or ceClearance [-]
    double clearanceVolumeM3 = 0.0;   //!< clearance fraction × swept volume [m³]
    double maxVolumeM3 = 0.0;         //!< swept + clearance volume [m³]
    double pSucBar = 0.0;             //!< suction pressure [bar abs]
    double pDisBar = 0.0;             //!< discharge pressure [bar abs]
    double exponentN = 0.0;           //!< compression exponent (kReal) [-]
    double suctionLineDropBar = 0.0;  //!< line pressure drop of the suction valves [bar]
    double dischargeLineDropBar = 0.0;  //!< line pressure drop of the discharge valves [bar]
    //! The flow's line drops of this end are drops its gas makes, in the loss model's range: the end
    //! draws gas (its capacity is not 0 or below) and its drops hold (lineDropsHold). Where they are
    //! not, the analysis withholds them: both drops are 0 here and the cylinder's excursion past its
    //! line, bounded by the stage, drives every element of the end.
    bool lineDropsHold = true;
    double periodS = 0.0;             //!< 60 / rpm [s]; not finite when rpm is 0

    bool operator==(const CylinderData&) const = default;
};

//! End selection (chamberSide): head-end data when heSuctionValves + heDischargeValves ≥ 1,
//! otherwise crank-end data. Crank-end runs are made with a copy of the
//! parameters whose head-end valve counts are 0; the crank offset plays no part.
CylinderData cylinderData(const model::CompressorParams& params, const FlowResult& flow);

}  // namespace hlm::physics
