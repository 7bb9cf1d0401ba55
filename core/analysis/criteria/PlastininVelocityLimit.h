#pragma once
// The largest velocity criterion F = w̄_Φ / a that Plastinin's Table 6.1 allows,
// by suction pressure. The one home of this limit: the API 618 checklist, the
// performance table, the valve-engineering card and the report all call it.
#include <string_view>

namespace hlm::analysis {

struct PlastininFLimit {
    double limit = 0.0;          //!< largest allowed F [-]
    std::string_view bandLabel;  //!< the pressure band, e.g. "p_suc < 5 bar"

    bool operator==(const PlastininFLimit&) const = default;
};

//! Plastinin Table 6.1 in MPa of suction pressure (`pSucBar` × 0.1): below 0.5 → 0.22,
//! below 1.5 → 0.20, below 5 → 0.18, below 15 → 0.16, else 0.14. Each band holds its
//! lower bound; a pressure that is not a number takes the last band.
PlastininFLimit plastininFLimit(double pSucBar);

}  // namespace hlm::analysis
