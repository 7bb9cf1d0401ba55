/*
 * Looks up a spring rate range from fixed pressure bands and computes a preload range from crank
 * motion, with no shared state.
 */
#include "core/optimizer/DesignRecommendations.h"

#include <cmath>
#include <numbers>

namespace hlm::optimizer {

RecommendedRange springRateBand(double pressureRiseBar) {
    const double dp = pressureRiseBar;
    // Upper limits are exclusive: a rise of exactly 5 bar falls through to 5 to 30.
    if (dp < 5.0) return {1.0, 10.0};
    if (dp < 20.0) return {5.0, 30.0};
    if (dp < 60.0) return {15.0, 80.0};
    if (dp < 130.0) return {40.0, 150.0};
    return {80.0, 250.0};  // also for a rise that is not a number
}

RecommendedRange inertiaPreloadBand(const model::CompressorParams& stage, double massMinG, double massMaxG) {
    const double crankRadiusM = stage.stroke * 0.5;
    const double omegaRadS = stage.rpm * 2.0 * std::numbers::pi / 60.0;
    const double meanMassKg = (massMinG + massMaxG) * 0.5 / 1000.0;
    const double forceN = meanMassKg * crankRadiusM * omegaRadS * omegaRadS;
    const double lowN = forceN > 1.0 ? forceN : 1.0;  // also when the force is not a number
    const double highN = 2.0 * forceN > lowN + 1.0 ? 2.0 * forceN : lowN + 1.0;
    // A force of 100 N gives 50 to 400; zero force gives 1 to 4, as 0.5 rounds up.
    return {std::round(0.5 * lowN), std::round(2.0 * highN)};
}

}  // namespace hlm::optimizer
