#pragma once
// The limits of the API 618 assessment, in one place: the Analysis screen's
// checklist, the report's criteria tables and the health card judge with these.
#include <optional>
#include <span>

#include "core/l10n/L10n.h"
#include "core/model/GasFraction.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {

//! Least margin of the element's judged modes to the nearest harmonic [%]: the band in which the
//! modal check flags a harmonic (ModalAnalysis::kNearFraction).
inline constexpr double kResonanceMarginMinPercent = 15.0;
//! Full width of the Cv uncertainty band above which the Cv tab shows its caution [%]. The band is
//! information, never a verdict: a loss that goes as 1/Cv² spans 1/0.8² − 1/1.2² = 86.8 % of itself
//! over the ±20 % band whatever the design.
inline constexpr double kCvBandCautionPercent = 30.0;
//! Health total from which the stage passes [points of 120].
inline constexpr double kHealthScorePassPoints = 70.0;
//! Flutter risk index from which a valve is flagged and fails [0 … 1].
inline constexpr double kFlutterRiskLimit = 0.30;
//! Lift efficiency (mean open lift over rated lift): passes from this share, fails below kLiftEfficiencyFailBelow.
inline constexpr double kLiftEfficiencyPassFrom = 0.8;
inline constexpr double kLiftEfficiencyFailBelow = 0.65;

//! Service life a spring, seat or element life is judged against [h].
inline constexpr double kServiceLifeTargetHours = 8000.0;
//! A seat or spring life below half the service target fails; between it and the target it is a caution [h].
inline constexpr double kServiceLifeFailBelowHours = 0.5 * kServiceLifeTargetHours;

//! Least Frenkel area utilisation φ of a valve (flow area over seat area, Fig. VII.73) [-].
inline constexpr double kAreaUtilisationMin = 0.10;

//! How a valve's area utilisation φ reads.
enum class AreaUtilisation { NotAssessed, Impossible, Low, Good };

//! NotAssessed for φ ≤ 0 (or not a number: no ring or disc valve); Impossible
//! above 1, where the entered geometry passes more area than the seat offers;
//! Low below the minimum; Good otherwise.
AreaUtilisation areaUtilisation(double phi);
//! Least lift step a lift that reaches φ's minimum is named in, as a user types a range [mm].
inline constexpr double kAreaUtilisationLiftStepMm = 0.05;
//! The lift at which φ reaches its minimum, from `phi` at `liftMm`: φ grows about in proportion to the
//! lift (a poppet's 4·α·h·sin β/d; a ring's α falls a little as h/b grows), so the lift scaled to the
//! minimum, rounded up to kAreaUtilisationLiftStepMm. None where φ or the lift is not positive.
std::optional<double> liftReachingAreaUtilisationMm(double phi, double liftMm);
//! Whether a larger lift is a way to φ's minimum: the lift it needs (`neededMm`) lies within the durable
//! lift (`durableLiftMm`, none where the durability is not judged). The optimizer's advice and the
//! checklist's remark both decide by it.
bool largerLiftReachesAreaUtilisation(std::optional<double> neededMm, std::optional<double> durableLiftMm);
//! The remark on a φ figure, one text wherever φ is judged: low or impossible; none otherwise. A low φ
//! whose larger lift the durable lift forbids (`largerLiftOffered` false) is offered the rings per valve alone.
std::optional<l10n::L10n> areaUtilisationRemark(AreaUtilisation use, bool largerLiftOffered = true);
//! The remark on `phi` at a lift `liftMm` whose durable lift is `durableLiftMm` (none where not judged):
//! a larger lift is offered only where the lift φ needs stays within the durable lift (the general remark
//! where no lift is known).
std::optional<l10n::L10n> areaUtilisationRemark(double phi, std::optional<double> liftMm,
                                                std::optional<double> durableLiftMm);

//! True from the flutter limit on (and for a value that is not a number).
bool flutterRiskExceeded(double risk);

//! True where the Cv band's half-width [%] spans more than the caution width: the Cv tab's caution,
//! information only (false for a value that is not a number).
bool cvBandCaution(double halfWidthPercent);

//! Bounces per revolution an element may make: 3 for radiused ring and segment
//! elements, whose profile takes the rebound, 1 for every other element.
int bounceCountLimit(model::ValveSubtype subtype);

//! Discharge-temperature limit [°C]: 200 when the inert share (CO2, N2, Ar, He,
//! H2O, exact identifiers) of the summed percentages exceeds 0.8, else 170
//! (also for an empty mixture or one without positive percentages).
double dischargeTempLimitC(std::span<const model::GasFraction> mixture);

//! Ring and plate element velocity limit [m/s]: 8.0 above 10 bar suction, else
//! 3.5 × √(0.5 · pDis / max(pSuc, 0.1)); 3.5 at a pressure ratio of 2.
double elementVelocityLimitMs(double pSucBar, double pDisBar);

//! Poppet and mushroom-disc element velocity limit [m/s]: 4.0 for a steel
//! element, 6.0 for the polymer ones.
double poppetVelocityLimitMs(model::RingMaterial material);

}  // namespace hlm::analysis
