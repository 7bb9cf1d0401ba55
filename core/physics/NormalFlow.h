#pragma once
// Capacities are normal m³/min (1.013 bar, 0 °C), where a kmol of any gas fills 22.414 m³.

namespace hlm::physics {

//! Mass flow of a normal capacity of a gas of the given molar mass [kg/s].
inline double massFlowKgS(double normalM3PerMin, double molarMassKgPerKmol) {
    return molarMassKgPerKmol / 22.414 * normalM3PerMin / 60.0;
}

}  // namespace hlm::physics
