#pragma once
// Gas leaking through the residual gap of a closed valve seat. The gap's
// viscous resistance across the seat land (plane Poiseuille flow) and the
// inertial resistance of its entry and exit (an orifice) act in series, so one
// law holds from creeping laminar to fully turbulent gap flow:
//   ΔP = (12·μ·L/(C·h³))·Q + (ρ/(2·Cd²·(C·h)²))·Q².
namespace hlm::physics {

//! Width of the seat land the leaking gas crosses [m].
inline constexpr double kSeatLandWidthM = 0.0015;
//! Discharge coefficient of the gap's inertial (orifice) resistance [-].
inline constexpr double kSeatGapDischargeCoefficient = 0.65;
//! Gap Reynolds number (hydraulic diameter 2·h) below which the gap flow is laminar [-].
inline constexpr double kLaminarGapReynolds = 2300.0;

struct SeatGap {
    double perimeterM = 0.0;            //!< sealing perimeter C [m]
    double heightM = 0.0;               //!< gap height h [m]
    double landM = kSeatLandWidthM;     //!< land width L [m]
};

struct SeatGapFlow {
    double flowM3s = 0.0;   //!< leak flow Q [m³/s]
    double reynolds = 0.0;  //!< ρ·u·2h/μ with the mean gap velocity u = Q/(C·h) [-]

    bool operator==(const SeatGapFlow&) const = default;
};

//! The positive root of the series law for the pressure difference across the gap;
//! no flow without a pressure difference, a gap, a perimeter, a density or a viscosity.
SeatGapFlow seatGapLeak(const SeatGap& gap, double pressureDifferencePa, double densityKgM3, double viscosityPas);

}  // namespace hlm::physics
