#pragma once
// How many of an axis's ticks a chart of a given width can label: Qt Charts cuts
// every label of a crowded axis to "...", so a narrow chart shows fewer ticks.

namespace hlm::app::charts {

//! The least width at which a chart on a screen shows its ticks, bar names and
//! axis titles readable [pt at scale 1]: charts side by side stack below it.
inline constexpr double kChartReadableWidthPt = 260.0;

//! The most of an axis's `tickCount` ticks whose labels stand whole along it:
//! each label gets `axisLengthPx` / ticks less `paddingPx`, and a label needs
//! `labelWidthPx`. The ticks kept are the axis's own, every second, every fourth
//! … (0–360 by 60 becomes 0–360 by 120), down to its two ends.
int fittingTickCount(int tickCount, double axisLengthPx, double labelWidthPx, double paddingPx);

}  // namespace hlm::app::charts
