#pragma once
// The gas state of a mixture at one temperature and pressure, as both
// equations of state report it.
#include <string>

namespace hlm::physics {

//! Universal gas constant in the rounded form every pressure-volume relation uses.
inline constexpr double kGasConstantJPerKmolK = 8314.0;
//! The same constant per mole, for the ideal-gas relation Cp - Cv.
inline constexpr double kGasConstantJPerMolK = 8.314;

struct EOSResult {
    double Z = 0.0;       //!< compressibility factor, never below 0.1
    double rho = 0.0;     //!< density [kg/m³]
    double MW = 0.0;      //!< molar mass of the mixture [kg/kmol]
    double kReal = 0.0;   //!< heat-capacity ratio used as isentropic exponent [-]
    double Cp0 = 0.0;     //!< ideal-gas molar heat capacity [J/(mol K)]
    double CpReal = 0.0;  //!< real-gas molar heat capacity at constant pressure [J/(mol K)]
    double CvReal = 0.0;  //!< real-gas molar heat capacity at constant volume [J/(mol K)]
    double aMix = 0.0;    //!< Peng-Robinson attraction parameter a·α of the mixture [Pa m⁶/kmol²]
    double bMix = 0.0;    //!< Peng-Robinson co-volume of the mixture [m³/kmol]
    double A = 0.0;       //!< p·aMix/(R T)² [-]
    double B = 0.0;       //!< p·bMix/(R T) [-]
    double dAdT = 0.0;    //!< d(aMix)/dT [Pa m⁶/(kmol² K)]
    double d2AdT = 0.0;   //!< d²(aMix)/dT² [Pa m⁶/(kmol² K²)]
    bool isValid = false; //!< false for the failure state
    //! Empty for an ordinary state; otherwise why the state is a failure state or
    //! a substitute (e.g. the virial model out of range).
    std::string note;

    bool operator==(const EOSResult&) const = default;
};

//! Real-gas speed of sound [m/s] from the slope of the Peng-Robinson pressure,
//! c² = -(V²/M)·κ·(∂p/∂V)_T with V = Z·R·T/p (Smith & Van Ness §6.3); at least 1 m/s.
//! Takes the state's Z, aMix and bMix; the caller names κ and M [kg/kmol].
double realGasSpeedOfSound(const EOSResult& state, double temperatureK, double pressurePa,
                           double kappa, double molarMassKgPerKmol);

//! The same with the state's soundHeatCapacityRatio and MW.
double realGasSpeedOfSound(const EOSResult& state, double temperatureK, double pressurePa);

//! Cp/Cv that the speed of sound takes: the equation of state's real-gas ratio
//! CpReal / CvReal, also in dense states where kReal (the compression exponent)
//! falls back to the ideal ratio; kReal when the heat capacities give no ratio
//! above 1 (CvReal not above 0.01, or not finite).
double soundHeatCapacityRatio(const EOSResult& state);

}  // namespace hlm::physics
