#pragma once
// The wear and friction cards of the Valve Engineering tab: seat wear from the
// impact energy, sliding wear of the ring on its guide, and stick-slip of the
// ring's dry friction. The analyses compute every value; the cards format them
// and set their marks by fixed thresholds.
#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::analysis {
struct SeatWearResult;
struct RingWearRateResult;
struct StickSlipResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! Seat erosion rate up to which the seat wear passes [mm per 1000 h].
inline constexpr double kSeatErosionTargetMmPerKh = 0.1;

//! Hardness and wear coefficient, impact energies (with the restitution the
//! energy used), erosion rates and maintenance intervals; a hint when there is
//! no suction impact energy. A rate or an interval not above 0 (an end without
//! impacts) reads "—" without a mark; intervals from 100 000 h read ">100 000".
CardBody seatWearCard(const analysis::SeatWearResult& wear, model::RingMaterial material, double restitutionCoeff);

//! Ten Archard rows and a footnote with the verdict; the replacement interval
//! also in years of 8760 h.
CardBody ringSlidingWearCard(const analysis::RingWearRateResult& wear, const std::optional<CardVerdict>& verdict);

//! Six friction rows (the ratio marked by its own thresholds) and a footnote with the verdict.
CardBody stickSlipCard(const analysis::StickSlipResult& friction, const std::optional<CardVerdict>& verdict);

}  // namespace hlm::app::results
