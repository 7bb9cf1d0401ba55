#pragma once
// The spring and element-motion cards of the Valve Engineering tab: spring
// fatigue, the static spring force margin, coil clash, Costagliola's hold-open
// index and valve bounce. The analyses compute every value and risk level; the
// cards format them and mark rows by the same bands the analyses use.
#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::model {
struct CompressorParams;
}
namespace hlm::analysis {
struct SpringCoilClashResult;
struct ValveBounceResult;
struct AnalysisResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! Spring index with Wahl factor, strengths, stresses, Goodman factors (the
//! analysis's pass flags) and lives; a hint when the spring index is not above 0.
CardBody springFatigueCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Whether the valve-motion runs lift each end's valves off their seats. The seat force
//! balance of an end whose valves stay shut neither opens nor holds open anything.
struct EndsOpen {
    bool suction = true;
    bool discharge = true;

    bool operator==(const EndsOpen&) const = default;
};

//! The ends the runs of `result` open, by the catalogue's one rule.
EndsOpen endsOpen(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Seat area, forces, the valves' pressure drops, the runs' seat drive, crack ΔP, the opening factors and
//! the hold-open ratios graded as the hold-open card grades them; "not computed" for
//! an end the runs keep shut (endsOpen). A hint without preload, and the analysis's reason
//! without a seat area.
CardBody springForceMarginCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! "Seat drive  (suc / dis, <the drive>)": the drive the opening factor divides, named as the runs take it (the
//! line's flow drop ΔP_avg on a ring channel, else the closed cylinder's excursion past its line).
QString seatDriveLabel(const analysis::AnalysisResult& result);

//! Coils and wire from the parameters, heights, margin and safety factor (the
//! catalogue's coil-clash bands), then the footnote with the verdict.
CardBody springCoilClashCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const std::optional<CardVerdict>& verdict);

//! Seat area, the valve pressure drops derived back from force and area, flow and
//! spring forces and both indices, marked by the worse end; then the footnote.
//! The analysis's reason when no seat area is known.
CardBody holdOpenIndexCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                           const std::optional<CardVerdict>& verdict);

//! Restitution, rebound velocities and heights, the estimate's rebounds per
//! closing (unmarked: the footnote's verdict is the stage's one bounce verdict),
//! durations and extra wear cycles; then the footnote.
CardBody valveBounceCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                         const std::optional<CardVerdict>& verdict);

}  // namespace hlm::app::results
