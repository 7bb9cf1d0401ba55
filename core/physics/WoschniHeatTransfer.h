#pragma once
// Cylinder heat transfer with the Woschni correlation (Woschni 1967, SAE 670931):
// h = 3.26·D^−0.2·p^0.8·T^−0.55·w^0.8 with D [m], p [kPa], T [K], w [m/s],
// h [W/(m² K)], and the characteristic gas velocity w = 2.28·c_m.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/HeatTransferResult.h"

#include <cstdint>
#include <optional>

namespace hlm::physics {

//! The discharge temperature corrected for the heat the cylinder walls take up.
struct CorrectedDischargeTemperature {
    double tDisK = 0.0;        //!< corrected temperature [K]
    std::int64_t passes = 0;   //!< passes run (0: correction not applicable)
    HeatTransferResult lastPass;  //!< the heat transfer of the last pass

    bool operator==(const CorrectedDischargeTemperature&) const = default;
};

struct WoschniHeatTransfer {
    //! Upper bound on the correction passes, whatever couplingIterations says.
    static constexpr std::int64_t kMaxCorrectionPasses = 20;
    //! Passes stop once the corrected temperature moves less than this [K].
    static constexpr double kCorrectionToleranceK = 0.1;

    //! Heat exchanged per revolution at the gas temperature [K] (the suction
    //! temperature when absent) against the wall temperature [°C]. Reads bore,
    //! stroke, rpm, suction and discharge pressure [bar abs], tSucC and the
    //! clearances from the parameters; rho, MW and CpReal from the suction state.
    static HeatTransferResult compute(const model::CompressorParams& params,
                                      const EOSResult& suctionState,
                                      std::optional<double> gasTemperatureK, double wallTemperatureC);

    //! The polytropic discharge temperature tDisK [K] less the wall heat of the
    //! compression (compute's deltaT_HE at the mean gas temperature (Ts + T) / 2),
    //! iterated up to couplingIterations passes (1 … kMaxCorrectionPasses), not
    //! below Ts + 1 K. Applies only with includeHeatTransfer and no polytropic
    //! exponent above 1 given; otherwise tDisK with passes 0. The single-stage
    //! analysis, the multi-stage chain and the optimizer all correct with this.
    static CorrectedDischargeTemperature correctDischargeTemperature(const model::CompressorParams& params,
                                                                     const EOSResult& suctionState, double tDisK);

    //! The Woschni coefficient [W/(m² K)] for bore [m], mean cylinder pressure
    //! [bar abs, converted to kPa here], gas temperature [K] and mean piston
    //! speed [m/s]; 0 when any of them is not above 0.
    static double coefficient(double boreM, double meanPressureBar, double gasTemperatureK,
                              double meanPistonSpeedMs) noexcept;
};

}  // namespace hlm::physics
