/*
 * Holds two bench measurements and checks a predicted air delivery against whichever was taken at
 * the closer shaft speed.
 */
#include "core/physics/FeatherBenchmark.h"

#include <cmath>

namespace hlm::physics {

const std::vector<ABACB5900Benchmark::Case>& ABACB5900Benchmark::cases() {
    // A function-local static: built once, thread-safe on first use.
    static const std::vector<Case> list{
        {.id = util::Uuid::random(), .rpmTarget = 1235.0, .fadMeasuredLs = 7.85, .volEffMeasured = 0.80,
         .dPSuc1 = 0.12, .dPDis1 = 0.35, .dPSuc2 = 0.38, .dPDis2 = 0.62, .shaftPowerkW = 3.95},
        {.id = util::Uuid::random(), .rpmTarget = 1963.0, .fadMeasuredLs = 11.86, .volEffMeasured = 0.76,
         .dPSuc1 = 0.15, .dPDis1 = 0.86, .dPSuc2 = 0.80, .dPDis2 = 1.40, .shaftPowerkW = 7.0},
    };
    return list;
}

ABACB5900Benchmark::Validation ABACB5900Benchmark::validate(double predictedFadLs, double rpm) {
    const auto& list = cases();
    // Starting from the first case means there is always a match, however far away the speed is.
    // At 1599 rev/min both cases are 364 away, and 1235 stays.
    const Case* nearest = &list.front();
    for (const Case& c : list) {
        // Strict comparison: on equal distance the earlier case stays.
        if (std::abs(c.rpmTarget - rpm) < std::abs(nearest->rpmTarget - rpm)) nearest = &c;
    }
    // Relative to the measurement: against 7.85 L/s, 8.0 is off by 1.9 % and passes, while 8.1 is
    // off by 3.2 % and fails.
    const double error = std::abs(predictedFadLs - nearest->fadMeasuredLs) / nearest->fadMeasuredLs * 100.0;
    return {.nearest = *nearest, .errorPercent = error, .passed = error <= kPassLimitPercent};
}

}  // namespace hlm::physics
