#pragma once
// The area the valve-loss model passes a valve's gas through, by valve type. Only a plate's
// is worked from the catalogue Cv; every other type's Cv at lift is a catalogue figure
// shown beside a loss that does not use it.
#include <cstdint>
#include <string_view>

#include "core/model/CompressorParams.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::physics {

enum class LossFlowArea : std::uint8_t {
    MeanDiameterCurtain,  //!< π·h·Σ D_mean: rings, segments, channels, reeds, feathers
    PlateCv,              //!< π/4·D²·Cv(h): a plate's seat area times its flow coefficient
    PoppetSeat,           //!< n·π·h·sinθ·(Σ D − h·sinθ·cosθ): a poppet's seat contact
};

LossFlowArea lossFlowArea(model::ValveType type);

//! The area's formula, as the labels of the loss and Cv rows name it ("A = π·h·ΣD_mean").
std::string_view lossFlowAreaFormula(LossFlowArea area);

//! The seat bore a poppet or disc closes and its curtain is fed through [m]: valveID (at least the
//! 10 mm the flow floors it at), or a double-beat element's outer seat valveOD, which encloses its
//! inner one. Past the lift where the curtain passes it, the bore is the flow area.
double poppetSeatBoreM(const model::CompressorParams& params);

}  // namespace hlm::physics
