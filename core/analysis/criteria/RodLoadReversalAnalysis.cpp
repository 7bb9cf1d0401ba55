/*
 * Turns a rod-load curve into its reversal figures: duration, peak and severity from reversedLoad,
 * the verdict from api618ReversalPasses, and the forces at the reversal angle. That angle also
 * serves as an index into the points, and the gas force read there is divided by the piston area
 * to give a pressure difference.
 */
#include "core/analysis/criteria/RodLoadReversalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::analysis {

RodLoadReversalResult RodLoadReversalAnalysis::analyze(const RodLoadResult& rodLoad,
                                                       const model::CompressorParams& params) {
    using R = RodLoadReversalResult;
    if (rodLoad.points.empty() || !rodLoad.hasReversal) return {.api618MinPct = R::kApi618MinPct};

    R r{.api618MinPct = R::kApi618MinPct};
    r.reversalAngleDeg = rodLoad.reversalAngle.value_or(0.0);

    const ReversedLoad reversed = reversedLoad(rodLoad);
    r.reversalDurationDeg = reversed.durationDeg;
    r.peakReversalKN = reversed.peakN / 1000.0;
    r.reversalSeverityPct = reversed.severityPct;
    r.reversalMarginPct = r.reversalSeverityPct - R::kApi618MinPct;
    r.api618ReversalPass = api618ReversalPasses(rodLoad);

    const auto last = static_cast<std::int64_t>(rodLoad.points.size()) - 1;
    // An angle too large for an integer reads the last point, like any angle beyond it.
    const std::int64_t outOfRange = r.reversalAngleDeg > 0.0 ? last : 0;
    // Rounding down makes 123.7 degrees read point 123; the clamp keeps the index on a short
    // curve, and the empty-curve return above guarantees last is at least 0.
    const std::int64_t index =
        std::clamp(util::truncToInt<std::int64_t>(std::floor(r.reversalAngleDeg), outOfRange), std::int64_t{0}, last);
    const RodLoadPoint& at = rodLoad.points[static_cast<std::size_t>(index)];
    r.fGasAtReversalKN = at.fGas / 1000.0;
    r.fInertiaAtReversalKN = at.fInertia / 1000.0;

    const double boreArea = std::numbers::pi / 4.0 * params.boreDiameter * params.boreDiameter;
    double area = boreArea - std::numbers::pi / 4.0 * params.ceRodDiameter * params.ceRodDiameter;
    // A rod that leaves 1 % of the bore or less, or an area that is not a number, falls back to
    // the full bore so the division stays meaningful.
    if (!(area > 0.01 * boreArea)) area = boreArea;
    r.deltaPAtReversalBar = area > 1e-6 ? at.fGas / area / util::kPaPerBar : 0.0;
    return r;
}

}  // namespace hlm::analysis
