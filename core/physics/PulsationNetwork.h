#pragma once
// The suction and discharge lines the pulsation solver models: one pipe per
// side, each optionally lengthened by a pulsation bottle.
#include <optional>
#include <string>

namespace hlm::physics {

struct PipeSegment {
    double length = 0.0;    //!< [m]
    double diameter = 0.0;  //!< [m]; carried for display, not used by the solver
    std::string name;

    bool operator==(const PipeSegment&) const = default;
};

struct PulsationNetwork {
    PipeSegment suctionPipe;
    PipeSegment dischargePipe;
    std::optional<PipeSegment> suctionBottle;
    std::optional<PipeSegment> dischargeBottle;

    //! Suction pipe of pipeLengthM, discharge pipe of 0.8·pipeLengthM, both of
    //! pipeDiameterM; a bottle of 2.5·pipeDiameterM on a side whose bottle
    //! length is above 0. Names "Suction pipe", "Discharge pipe",
    //! "Suction bottle", "Discharge bottle".
    static PulsationNetwork makeDefault(double pipeLengthM, double pipeDiameterM,
                                        double suctionBottleLengthM,
                                        double dischargeBottleLengthM);

    bool operator==(const PulsationNetwork&) const = default;
};

}  // namespace hlm::physics
