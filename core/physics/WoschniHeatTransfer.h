#pragma once
// Cylinder heat transfer with the Woschni correlation (Woschni 1967, SAE 670931):
// h = 3.26·D^−0.2·p^0.8·T^−0.55·w^0.8 with D [m], p [kPa], T [K], w [m/s],
// h [W/(m² K)], and the characteristic gas velocity w = 2.28·c_m.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/HeatTransferResult.h"

#include <optional>

namespace hlm::physics {

struct WoschniHeatTransfer {
    //! Heat exchanged per revolution at the gas temperature [K] (the suction
    //! temperature when absent) against the wall temperature [°C]. Reads bore,
    //! stroke, rpm, suction and discharge pressure [bar abs], tSucC and the
    //! clearances from the parameters; rho, MW and CpReal from the suction state.
    static HeatTransferResult compute(const model::CompressorParams& params,
                                      const EOSResult& suctionState,
                                      std::optional<double> gasTemperatureK, double wallTemperatureC);

    //! The Woschni coefficient [W/(m² K)] for bore [m], mean cylinder pressure
    //! [bar abs, converted to kPa here], gas temperature [K] and mean piston
    //! speed [m/s]; 0 when any of them is not above 0.
    static double coefficient(double boreM, double meanPressureBar, double gasTemperatureK,
                              double meanPistonSpeedMs) noexcept;
};

}  // namespace hlm::physics
