#pragma once
// The wear and friction cards of the Valve Engineering tab: seat wear from the
// impact energy, sliding wear of the ring on its guide, and stick-slip of the
// ring's dry friction. The analyses compute every value; the cards read each
// figure with its verdict from the catalogue and format it.
#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::model {
struct CompressorParams;
}
namespace hlm::analysis {
struct AnalysisResult;
struct StickSlipResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! Hardness and wear coefficient, impact energies (with the restitution the
//! energy used), erosion rates and maintenance intervals in the catalogue's
//! bands; a hint when there is no suction impact energy. A rate or an interval
//! not above 0 (an end without impacts) reads "—" without a mark; intervals from
//! 100 000 h read ">100 000".
CardBody seatWearCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Eleven Archard rows and a footnote with the verdict; the replacement interval
//! also in years of 8760 h.
CardBody ringSlidingWearCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const std::optional<CardVerdict>& verdict);

//! Six friction rows (the ratio marked by the check's bands) and a footnote with the verdict; the
//! sliding speed is the sliding-wear check's.
CardBody stickSlipCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                       const std::optional<CardVerdict>& verdict);

}  // namespace hlm::app::results
