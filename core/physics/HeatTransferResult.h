#pragma once
// Gas-to-wall heat exchange over one crank revolution and what it does to the
// swept gas and the volumetric efficiency.

namespace hlm::physics {

struct HeatTransferResult {
    double qWallHE = 0.0;          //!< heat to the wall per revolution, head end [J] (> 0: gas hotter)
    double qWallCE = 0.0;          //!< the same, crank end: 0.95·qWallHE [J]
    double deltaT_HE = 0.0;        //!< temperature change of the swept gas, head end [K]
    double deltaT_CE = 0.0;        //!< 0.95·deltaT_HE [K]
    double hCoeff = 0.0;           //!< Woschni heat-transfer coefficient [W/(m² K)]
    double veCorrection_HE = 0.0;  //!< volumetric-efficiency correction, head end [-]
    double veCorrection_CE = 0.0;  //!< volumetric-efficiency correction, crank end [-]

    bool operator==(const HeatTransferResult&) const = default;
};

}  // namespace hlm::physics
