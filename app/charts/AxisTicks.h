#pragma once
// How many of an axis's ticks a chart of a given width can label: Qt Charts cuts
// every label of a crowded axis to "...", so a narrow chart shows fewer ticks.
// How tall a chart must be for its x axis: Qt Charts squeezes the axes under a
// plot that take more than 40 % of the chart's height, and cuts every tick and
// the title to "...", so a short chart grows to keep them.
// How a bar chart's category names fit their bars at the zoom's size: on more
// lines where they are too wide, never in a smaller font.
#include <QString>
#include <QStringView>

#include <functional>

#include "core/l10n/Language.h"

namespace hlm::app::charts {

//! The least width at which a chart on a screen shows its ticks, bar names and
//! axis titles readable [pt at scale 1]: charts side by side stack below it.
inline constexpr double kChartReadableWidthPt = 260.0;

//! The most of an axis's `tickCount` ticks whose labels stand whole along it:
//! each label gets `axisLengthPx` / ticks less `paddingPx`, and a label needs
//! `labelWidthPx`. The ticks kept are the axis's own, every second, every fourth
//! … (0–360 by 60 becomes 0–360 by 120), down to its two ends.
int fittingTickCount(int tickCount, double axisLengthPx, double labelWidthPx, double paddingPx);

//! Share of a chart's height (less its margins) past which Qt Charts squeezes
//! the axes under the plot.
inline constexpr double kAxesShareOfChartHeight = 0.4;
//! The room Qt Charts keeps around an x axis's tick labels and title [px], at
//! every scale (measured: the demo's gas force chart reads whole from 116 px at
//! 100 % and from 136 px at 125 %).
inline constexpr double kXAxisPaddingPx = 15.0;

//! The least height [px] of a chart whose x axis keeps its tick labels
//! (`labelHeightPx` high) and its title (`titleLines` lines of `titleLineHeightPx`)
//! whole; `marginsPx` is the chart's margins above and below its layout.
int leastChartHeightForXAxis(double labelHeightPx, double titleLineHeightPx, int titleLines, double marginsPx);

//! The room Qt Charts keeps either side of an axis label, with a little slack [px].
inline constexpr double kLabelPaddingPx = 10.0;
//! The margins of the text document Qt Charts sets a rich-text axis label in, both sides [px].
inline constexpr double kRichLabelMarginsPx = 8.0;

//! A category name on as many lines as it takes for each to be at most `widthPx`
//! wide, as `advancePx` measures text: broken at blanks (line breaks of the name
//! stay), a word wider than the room broken over lines after a dash or hyphen of its
//! own ("84–", "102") or with a hyphen where the hyphenation of `language` allows
//! ("Kom-", "pressor"; never "Komp-" nor "Dru-", "ck"), or, where no allowed break
//! fits, cut to fit with "…".
//! The lines are joined by "\n". A name ending in a number whose words do not all
//! fit keeps the number whole on one line after the cut words ("Ступ… 1").
QString wrappedCategoryLabel(const QString& name, double widthPx,
                             const std::function<double(QStringView)>& advancePx, l10n::AppLanguage language);

}  // namespace hlm::app::charts
