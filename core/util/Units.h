#pragma once
// Unit factors used across the core and the application. Every conversion
// between bar and pascal, Celsius and kelvin, inch and millimetre uses these.

namespace hlm::util {

inline constexpr double kMmPerInch = 25.4;                   //!< exact by definition
inline constexpr double kMetresPerInch = kMmPerInch / 1000.0;  //!< exact by definition
inline constexpr double kPaPerBar = 1e5;                      //!< exact by definition
inline constexpr double kKPaPerBar = kPaPerBar / 1000.0;
inline constexpr double kKelvinAtZeroCelsius = 273.15;        //!< 0 °C [K], exact by definition
inline constexpr double kSteelDensityKgM3 = 7850.0;           //!< carbon and spring steel, handbook value

//! Temperature [°C] to [K].
constexpr double celsiusToKelvin(double celsius) { return celsius + kKelvinAtZeroCelsius; }
//! Temperature [K] to [°C].
constexpr double kelvinToCelsius(double kelvin) { return kelvin - kKelvinAtZeroCelsius; }

}  // namespace hlm::util
