#include "app/charts/AxisTicks.h"

#include <algorithm>
#include <cmath>

#include "core/util/Checked.h"

namespace hlm::app::charts {

int fittingTickCount(int tickCount, double axisLengthPx, double labelWidthPx, double paddingPx) {
    int ticks = std::max(tickCount, 2);
    const auto fits = [&](int n) { return axisLengthPx / n - paddingPx >= labelWidthPx; };
    // Halving the intervals keeps every tick left on one of the axis's own.
    while (ticks > 2 && !fits(ticks)) ticks = (ticks - 1) % 2 == 0 ? (ticks - 1) / 2 + 1 : 2;
    return ticks;
}

int leastChartHeightForXAxis(double labelHeightPx, double titleLineHeightPx, int titleLines, double marginsPx) {
    const double axisPx = labelHeightPx + titleLineHeightPx * std::max(titleLines, 0) + kXAxisPaddingPx;
    return util::roundToInt(std::ceil(axisPx / kAxesShareOfChartHeight + marginsPx), 0);
}

}  // namespace hlm::app::charts
