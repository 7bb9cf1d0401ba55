#pragma once
// The strength cards of the Valve Engineering tab: the ring's static bending
// check with its minimum thickness and impact stress, the Hertz seat contact
// with its lives, the ring/plate bending stress and bending fatigue, and the
// combined thermal and bending stress. The analysis computes every stress and
// life; the cards format them, and the rows shown elsewhere too read their
// value and verdict from the catalogue of shown quantities.
#include "app/analysis/engineering/EngineeringCardModel.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/Materials.h"

namespace hlm::physics {
struct FlowResult;
}
namespace hlm::model {
struct CompressorParams;
}
namespace hlm::analysis {
struct AnalysisResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! Lives from here on read ">25 000": the analyses' value for an unlimited life [h].
inline constexpr double kLongLifeHours = analysis::kUnlimitedImpactLifeHours;

//! The flow engine's static bending check of the ring with material, allowable,
//! minimum thickness per valve end and the stress-wave impact stress
//! σ = v·√(E·ρ) at the stage's worst impact velocity (shown above 0.001 m/s,
//! judged by its thin-plate quarter against the allowable); a hint when neither
//! bending stress is above 0.
CardBody ringStructuralCard(const analysis::AnalysisResult& result, double maxImpactVelocityMs,
                            const model::CompressorParams& params);

//! Impact forces, Hertz half-widths and peak pressures (a pressure above the element
//! material's allowable impact contact pressure fails with the red cross), the
//! endurance stress, S-N and field lives (">25 000" from 25 000 h, judged by the
//! catalogue's seat-life bands); values not above 0 read "—" without a mark. A hint
//! when there is no contact data.
CardBody hertzSeatContactCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Model, thickness, span, slenderness (failing above 20), ΔP, bending stress,
//! allowable and stress ratio, judged by the catalogue's bending-stress bands; a
//! hint unless both the bending and the allowable stress are above 0.
CardBody ringBendingStressCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Ten rows of the Basquin–Goodman bending fatigue check with the cycles,
//! life (the catalogue's bending-life bands) and safety-factor rules.
CardBody ringBendingFatigueCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Nine rows of the thermal plus bending stress check (its safety factor in the
//! catalogue's bands) and a footnote with the verdict.
CardBody ringThermalStressCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                               const std::optional<CardVerdict>& verdict);

}  // namespace hlm::app::results
