#pragma once
// The engineering results table of the Performance tab as plain texts: one row
// per computed quantity with a cell for each valve end, one for the stage and
// a unit. Built once per result, stage and language; the table view only shows
// the texts.
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/charts/ColorRole.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! One row of the results table; "—" marks a value that does not apply, was
//! not computed or failed its validity test.
struct VDARow {
    QString label;
    QString heSuc;  //!< head-end suction valve
    QString ceSuc;  //!< crank-end suction valve
    QString heDis;  //!< head-end discharge valve
    QString ceDis;  //!< crank-end discharge valve
    QString stage;  //!< one value for the stage or the valve as a whole
    QString unit;   //!< empty where the value carries its own unit or has none

    //! The quantity the value cells show, each at its column's place (widgets ignore it).
    std::optional<analysis::QuantityId> quantity{};
    //! The quantities the stage cell shows where they are one valve end's, in text order (widgets ignore it).
    analysis::ShownTags stageQuantities{};

    bool operator==(const VDARow&) const = default;
};

inline constexpr std::size_t kPerformanceRowCount = 218;

//! Every row of the table, always kPerformanceRowCount of them in their fixed
//! order. The Plastinin F limit follows the stage's suction pressure.
std::vector<VDARow> performanceRows(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! True for a cell that holds the missing mark and nothing else (drawn dimmed);
//! a hint that begins with the mark is not.
bool isMissingMark(const QString& cell);

//! @name The table's columns and fonts
//! @{
enum class PerformanceColumn : std::uint8_t { Parameter, HeSuc, CeSuc, HeDis, CeDis, Stage, Units, Count };
inline constexpr int kPerformanceColumnCount = static_cast<int>(PerformanceColumn::Count);

//! The row's text shown in `column`, unchanged.
const QString& cellText(const VDARow& row, PerformanceColumn column);

struct ColumnBackground {
    charts::ColorRole color = charts::ColorRole::Secondary;
    double opacity = 0.0;

    bool operator==(const ColumnBackground&) const = default;
};
//! Suction columns blue, discharge orange (0.03), the stage column secondary (0.04); none elsewhere.
std::optional<ColumnBackground> columnBackground(PerformanceColumn column);

//! The pixel edges of the seven columns at interface scale `scale`: eight
//! positions from 0 to 700 × scale, each the nominal edge (180, 90 … 70 wide)
//! scaled and rounded, so neighbouring columns never leave a gap or overlap.
//! Given a wider `availableWidthPx`, every column widens in the same proportion
//! so the table fills that width; given a narrower one, the columns narrow
//! together towards their narrowest (100, 64 … 60 wide, 480 × scale in all)
//! so the table fits it, and never below those. A column narrower than its
//! floor in `floorsPx` (the width its heading or its longest word needs at the
//! zoom's size) takes that floor from the Parameter column, whose labels wrap,
//! then from the columns after it, each down to its narrowest, then each down to
//! its floor; past that the table runs wider than the width given.
std::array<int, kPerformanceColumnCount + 1> performanceColumnEdges(
    double scale, int availableWidthPx = 0, const std::array<int, kPerformanceColumnCount>& floorsPx = {});

//! Where the columns stand across the table.
struct PerformanceColumnPlaces {
    //! The columns from left to right.
    std::array<PerformanceColumn, kPerformanceColumnCount> order{};
    //! The left edge of each column [px], indexed by column.
    std::array<int, kPerformanceColumnCount> leftPx{};
    //! The strip held at the left edge while the table scrolls sideways [px]: the first
    //! `pinnedColumns` columns of `order`.
    int pinnedWidthPx = 0;
    int pinnedColumns = 1;

    bool operator==(const PerformanceColumnPlaces&) const = default;
};

//! The columns of widths `edges` (performanceColumnEdges) placed in a view
//! `availableWidthPx` wide. Where the table fits they stand in their written
//! order and the Parameter column is pinned. Where it is wider, the table
//! scrolls sideways and the Units column stands beside the Parameter column,
//! pinned with it, so every figure in view has its unit in view beside it; the
//! Stage column follows them, in view before any scroll, and is pinned with them
//! where the view still holds the widest end's column whole beside the three (a
//! row whose only figure is the stage's then reads it at every scroll position).
PerformanceColumnPlaces performanceColumnPlaces(const std::array<int, kPerformanceColumnCount + 1>& edges,
                                                int availableWidthPx);

//! The least view width [px] at which the table of column floors `floorsPx` either stands whole or
//! scrolls with the Units and Stage columns pinned beside the labels and the widest end's column whole
//! beside them: below it a figure column is never seen whole, or the stage's figures scroll away.
int leastPerformanceTableWidth(double scale, const std::array<int, kPerformanceColumnCount>& floorsPx);

//! A stretch across the table [px], left edge in, right edge out.
struct PixelSpan {
    int left = 0;
    int right = 0;

    bool operator==(const PixelSpan&) const = default;
};

//! The left edge [px] of a heading `textWidthPx` wide over the columns `span`, of which only `inSight`
//! is shown (beside the pinned strip and the covers, inside the view): centred over the columns where
//! it stands whole in sight there, else centred over the part in sight; none where that part is
//! narrower than the heading, which is then left out as a figure column is covered, never drawn in part.
//! The heading takes whole pixels, its width rounded up.
std::optional<double> headingLeftPx(PixelSpan span, PixelSpan inSight, double textWidthPx);

//! Nominal font sizes [pt] before the interface scale.
inline constexpr double kHeaderFontPt = 10.0;     //!< header line 1
inline constexpr double kSubheaderFontPt = 9.0;   //!< header line 2 ("HE", "CE")
inline constexpr double kCellFontPt = 11.0;       //!< labels and values
inline constexpr double kUnitFontPt = 10.0;       //!< units
//! Every text keeps its size at every width: a column is never narrower than its
//! longest word, and texts wrap at word boundaries, never inside a word or a number.
//! @}

}  // namespace hlm::app::results
