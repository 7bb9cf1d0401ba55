#pragma once
// The largest flow-velocity criterion a valve may run at, by suction pressure.
// Plastinin's Table 6.1 (the limit of F = w̄_Φ / a) and Frenkel's Table VII.7
// (the limit of M = w / c, for k = 1.4) give the same limits over the same
// pressure bands, so this one table serves both criteria: the flow engine's
// Mach limit, the API 618 checklist, the performance table, the valve-engineering
// cards and the report all read it.
#include <string_view>

namespace hlm::physics {

struct FlowVelocityLimit {
    double limit = 0.0;          //!< largest allowed F or M [-]
    std::string_view bandLabel;  //!< the pressure band, e.g. "p_suc < 5 bar"

    bool operator==(const FlowVelocityLimit&) const = default;
};

//! The band of suction pressure `pSucBar` [bar absolute]: below 5 bar → 0.22,
//! below 15 → 0.20, below 50 → 0.18, below 150 → 0.16, else 0.14. Each band holds
//! its lower bound; a pressure that is not a number takes the last band.
FlowVelocityLimit flowVelocityLimit(double pSucBar);

}  // namespace hlm::physics
