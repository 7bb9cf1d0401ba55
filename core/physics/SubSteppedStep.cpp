/*
 * Builds the messages that say why a motion run was stopped.
 */
#include "core/physics/SubSteppedStep.h"

#include <numbers>

#include "core/util/Format.h"

namespace hlm::physics {

// The sub-step figure is the quotient before rounding up: 100000 1/s over a 0.01 s step gives 1000
// / 0.25 = 4000, above the limit of 2000.
std::string SubSteppedStep::tooStiff(double ratePerS, double dtS, int stepsPerRev) {
    return util::sprintf(
        "the motion is too stiff to integrate at %d steps per revolution (rate %.4g 1/s needs %.4g sub-steps per "
        "step, at most %d)",
        stepsPerRev, ratePerS, ratePerS * dtS / kRateTimesSubStep, kMaxSubSteps);
}

std::string SubSteppedStep::notFinite(double thetaRad) {
    return util::sprintf("the motion is not finite at crank angle %.1f deg", thetaRad * 180.0 / std::numbers::pi);
}

}  // namespace hlm::physics
