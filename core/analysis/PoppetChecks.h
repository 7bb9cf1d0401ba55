#pragma once
// Checks of poppet-type valve elements: Hertz contact of the poppet on its
// seat, transverse vibration by vortex shedding of the seat jet, wear of the
// stem guide and uneven flow over the poppets of one cage.
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct PoppetSeatContactResult {
    double staticForceN = 0.0;        //!< closed-valve seat force [N]
    double impactForceN = 0.0;        //!< seat force at impact [N]
    double staticPressureMPa = 0.0;   //!< peak Hertz pressure under the static force [MPa]
    double impactPressureMPa = 0.0;   //!< peak Hertz pressure under the impact force [MPa]
    double contactHalfWidthMm = 0.0;  //!< Hertz half-width under the static force [mm]
    double allowStaticMPa = 0.0;      //!< allowable static contact pressure [MPa]
    double allowImpactMPa = 0.0;      //!< allowable impact contact pressure [MPa]
    bool staticPass = false;
    bool impactPass = false;
    double wearIndexMPaMs = 0.0;      //!< impact velocity × static pressure [MPa·m/s]
    double crownRadiusMm = 0.0;       //!< crown radius used [mm]
    std::string note{};               //!< the assumptions

    //! "Low" below kWearIndexModerate, "Moderate" below kWearIndexHigh, else "High".
    std::string wearLevel() const;

    //! Wear index from which wear is moderate and high [MPa·m/s].
    static constexpr double kWearIndexModerate = 50.0;
    static constexpr double kWearIndexHigh = 150.0;

    bool operator==(const PoppetSeatContactResult&) const = default;
};

struct PoppetFIVResult {
    bool applicable = false;
    double fVortexHz = 0.0;       //!< vortex shedding of the seat jet [Hz]
    double fLateralHz = 0.0;      //!< lateral natural frequency on the spring [Hz]
    double ratio = 0.0;           //!< fVortexHz / fLateralHz [-]
    std::string band{};           //!< "Low", "Moderate", "High", or "—" when not applicable
    double jetVelocityMs = 0.0;   //!< seat jet velocity [m/s]
    std::string note{};

    bool operator==(const PoppetFIVResult&) const = default;
};

struct PoppetGuideWearResult {
    bool applicable = false;
    double sideLoadN = 0.0;           //!< side load on the guide [N]
    double bearingPressureMPa = 0.0;  //!< side load over the projected guide area [MPa]
    double slideSpeedMs = 0.0;        //!< mean stem speed [m/s]
    double pvMPaMs = 0.0;             //!< bearing pressure × speed [MPa·m/s]
    std::string band{};               //!< "Low", "Moderate", "High", or "—" when not applicable
    std::string note{};

    bool operator==(const PoppetGuideWearResult&) const = default;
};

struct PoppetMaldistributionResult {
    bool applicable = false;
    double skewPct = 0.0;          //!< assumed cage flow skew [%]
    double nominalImpactMs = 0.0;  //!< impact velocity of the mean poppet [m/s]
    double worstImpactMs = 0.0;    //!< impact velocity of the outer row [m/s]
    double limitMs = 0.0;          //!< allowable impact velocity [m/s]
    bool pass = false;             //!< worstImpactMs ≤ limitMs
    std::string note{};

    bool operator==(const PoppetMaldistributionResult&) const = default;
};

//! Hertz line contact of the poppet crown on a hardened steel seat.
struct PoppetSeatContact {
    PoppetSeatContact() = delete;

    //! @param impactVelocityMs worst impact velocity of the valve-motion runs [m/s]
    static PoppetSeatContactResult analyze(const model::CompressorParams& params, double impactVelocityMs);
};

//! Vortex shedding of the seat jet (Strouhal 0.2) against the lateral
//! frequency of the poppet on its spring.
struct PoppetTransverseFIV {
    PoppetTransverseFIV() = delete;

    //! Strouhal number of the seat jet.
    static constexpr double kStrouhal = 0.2;
    //! Frequency ratio band that is "High" (bounds included) and the wider "Moderate" band.
    static constexpr double kHighBandLow = 0.7;
    static constexpr double kHighBandHigh = 1.3;
    static constexpr double kModerateBandLow = 0.4;
    static constexpr double kModerateBandHigh = 2.5;

    //! @param valveDropBar pressure drop across the valve [bar]
    //! @param gasDensityKgM3 density of the gas in the jet [kg/m³]
    static PoppetFIVResult analyze(const model::CompressorParams& params, double valveDropBar,
                                   double gasDensityKgM3);
    //! "Low", "Moderate" or "High" for a frequency ratio; a stem guide lowers a band above "Low" by one.
    static std::string bandForRatio(double ratio, model::ValveSubtype subtype);
};

//! PV of the stem in its guide under a side load of 3 % of the axial force.
struct PoppetGuideWear {
    PoppetGuideWear() = delete;

    //! Side load as a share of the axial seat force.
    static constexpr double kSideLoadShare = 0.03;
    //! PV from which guide wear is "Moderate" and "High" [MPa·m/s].
    static constexpr double kPvModerate = 0.05;
    static constexpr double kPvHigh = 0.2;

    //! @param liftM valve lift [m]
    static PoppetGuideWearResult analyze(const model::CompressorParams& params, double liftM);
    //! "Low" below kPvModerate, "Moderate" below kPvHigh, else "High".
    static std::string bandForPv(double pvMPaMs);
};

//! Flow skew over the poppets of one cage: the outer row impacts harder.
struct PoppetMaldistribution {
    PoppetMaldistribution() = delete;

    //! Flow skew assumed across a cage [%]; the outer row's impact is governingImpactMs.
    static constexpr double kSkewPct = 15.0;

    //! @param nominalImpactMs impact velocity of the valve-motion runs [m/s]
    //! @param limitMs allowable impact velocity, the impact verdict's [m/s]
    static PoppetMaldistributionResult analyze(const model::CompressorParams& params, double nominalImpactMs,
                                               double limitMs);
};

//! @name Seat-contact data of the ring materials (poppet on hardened steel)
//! @{
//! Allowable static contact pressure [MPa]: PEEK 140, nylon 90, PEEK-CF 200, steel 1500.
double poppetAllowStaticMPa(model::RingMaterial material);
//! Allowable impact contact pressure [MPa]: PEEK 250, nylon 160, PEEK-CF 400, steel 3000.
double poppetAllowImpactMPa(model::RingMaterial material);
//! @}

}  // namespace hlm::analysis
