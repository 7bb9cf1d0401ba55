#pragma once
// The textbook sizing cards of the Valve Engineering tab: equivalent area and
// lift durability, the velocity criterion F against Plastinin's Table 6.1,
// Frenkel's M against Table VII.7 and Frenkel's spring preload window. The
// flow engine computes every quantity; the cards format them and judge them
// against the textbooks' fixed limits.
#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! Smallest Frenkel area utilisation φ that counts as good [-].
//! Slot widths up to this are taken as not computed [m].
inline constexpr double kPlastininMinSlotWidthM = 0.0005;

//! α_ш with h/b, Φ of one suction and one discharge valve (cm², labels with the
//! string table's "per valve"), the φ block when either φ is above 0 and the lift
//! block when h_max is above 0.
CardBody equivalentAreaCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! F against the Table 6.1 limit of the stage's suction pressure (flowVelocityLimit),
//! the limit with its band, and the margin judged as F is; F on a strip (reed, feather), which has
//! no seat channel, reads "—  (not evaluated for this valve type)".
CardBody velocityCriterionCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Both M values as gauges against the k-corrected limit, then the limit, the
//! correction, the corrected limit, both margins and the source; a poppet valve
//! gets a note first. An M or limit that is not finite shows "—" in the quiet colour.
//! Gauges, limits and margins of Frenkel's M; a poppet's carries no verdict (frenkelMachVerdict).
CardBody frenkelMCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The κ = 0.05 / 0.12 forces of each valve end whose κ = 0.05 force is above 0,
//! the recommended range over both ends, κ and the source.
CardBody frenkelSpringPreloadCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
