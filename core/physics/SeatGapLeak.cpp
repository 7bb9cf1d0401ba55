#include "core/physics/SeatGapLeak.h"

#include <cmath>

namespace hlm::physics {

SeatGapFlow seatGapLeak(const SeatGap& gap, double pressureDifferencePa, double densityKgM3, double viscosityPas) {
    const double c = gap.perimeterM, h = gap.heightM;
    if (!(pressureDifferencePa > 0.0 && c > 0.0 && h > 0.0 && gap.landM > 0.0 && densityKgM3 > 0.0 &&
          viscosityPas > 0.0))
        return {};
    const double viscous = 12.0 * viscosityPas * gap.landM / (c * h * h * h);
    const double area = c * h;
    const double inertial =
        densityKgM3 / (2.0 * kSeatGapDischargeCoefficient * kSeatGapDischargeCoefficient * area * area);
    // Q = (−a + √(a² + 4·b·ΔP)) / (2·b), written without the cancellation of the
    // laminar limit (b·ΔP ≪ a²), where the difference of two near-equal roots loses digits.
    const double flow =
        2.0 * pressureDifferencePa / (viscous + std::sqrt(viscous * viscous + 4.0 * inertial * pressureDifferencePa));
    if (!std::isfinite(flow)) return {};
    return {.flowM3s = flow, .reynolds = 2.0 * densityKgM3 * flow / (viscosityPas * c)};
}

}  // namespace hlm::physics
