#pragma once
// The length the flow crosses a valve element along, over which the flutter check works
// its reduced velocity V_r = v / (f_n · L), and the symbol the screens name it by.
#include <string_view>

namespace hlm::model {
struct CompressorParams;
}

namespace hlm::analysis {

//! The length V_r is worked over and its symbol.
struct ReducedVelocityLength {
    double lengthM = 0.0;       //!< [m]
    std::string_view symbol{};  //!< "d_seat", "b_ch", "t_wall" or "h"

    bool operator==(const ReducedVelocityLength&) const = default;
};

//! A poppet's or disc's own seat bore (floored as its flow floors it), never the ring field's channel width a
//! poppet does not have; a ring's or plate's channel, else its ring wall, else its lift.
ReducedVelocityLength reducedVelocityLength(const model::CompressorParams& params);

}  // namespace hlm::analysis
