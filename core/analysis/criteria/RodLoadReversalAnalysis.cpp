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

    std::int64_t tension = 0;
    std::int64_t compression = 0;
    for (const RodLoadPoint& p : rodLoad.points) {
        if (p.fTotal > 0.0) ++tension;
        if (p.fTotal < 0.0) ++compression;
    }
    // The side the load spends less time on is the reversal; a tie counts as compression.
    const bool reversalIsCompression = compression <= tension;
    double peakN = 0.0;
    for (const RodLoadPoint& p : rodLoad.points) {
        if (reversalIsCompression ? p.fTotal < 0.0 : p.fTotal > 0.0) peakN = std::max(peakN, std::abs(p.fTotal));
    }
    r.reversalDurationDeg = static_cast<double>(reversalIsCompression ? compression : tension);
    r.peakReversalKN = peakN / 1000.0;
    r.reversalSeverityPct = rodLoad.combinedLoad > 0.0 ? peakN / rodLoad.combinedLoad * 100.0 : 0.0;
    r.reversalMarginPct = r.reversalSeverityPct - R::kApi618MinPct;
    r.api618ReversalPass = r.reversalSeverityPct >= R::kApi618MinPct;

    const auto last = static_cast<std::int64_t>(rodLoad.points.size()) - 1;
    // An angle too large for an integer reads the last point, like any angle beyond it.
    const std::int64_t outOfRange = r.reversalAngleDeg > 0.0 ? last : 0;
    const std::int64_t index =
        std::clamp(util::truncToInt<std::int64_t>(std::floor(r.reversalAngleDeg), outOfRange), std::int64_t{0}, last);
    const RodLoadPoint& at = rodLoad.points[static_cast<std::size_t>(index)];
    r.fGasAtReversalKN = at.fGas / 1000.0;
    r.fInertiaAtReversalKN = at.fInertia / 1000.0;

    const double boreArea = std::numbers::pi / 4.0 * params.boreDiameter * params.boreDiameter;
    double area = boreArea - std::numbers::pi / 4.0 * params.ceRodDiameter * params.ceRodDiameter;
    if (!(area > 0.01 * boreArea)) area = boreArea;
    r.deltaPAtReversalBar = area > 1e-6 ? at.fGas / area / util::kPaPerBar : 0.0;
    return r;
}

}  // namespace hlm::analysis
