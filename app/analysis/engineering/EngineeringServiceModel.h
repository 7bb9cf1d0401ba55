#pragma once
// The service-condition cards of the Valve Engineering tab: ring materials for
// the service conditions, valve impact noise, the discharge temperature margin
// to the material's limit, closed-period seat leakage and condensate dropout.
// The analyses compute every value; the cards format them, pick highlights and
// marks by fixed thresholds and keep user and engine texts as they are.
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/engineering/EngineeringCardModel.h"
#include "core/analysis/MaterialSuitabilityEngine.h"

namespace hlm::model {
struct CompressorParams;
}
namespace hlm::analysis {
struct AnalysisResult;
struct DischargeTempMarginResult;
struct ClosedPeriodLeakResult;
struct CondensateDropoutResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! One row per ranked material (score or "EXCLUDED" with the reason), the
//! recommendation on the first material that is not excluded; then the housing,
//! seat-face and spring advice with its rationale, and the corrosive compounds noted.
//! `rankedAt`, the discharge temperature the ranking is worked at: where it is withheld for
//! want of gas (withheldForNoGas), no material is ranked nor excluded and each row says why.
CardBody materialsCard(const std::vector<analysis::MaterialSuitabilityEngine::Result>& advice,
                       const std::optional<analysis::MaterialSuitabilityEngine::HousingRecommendation>& housing,
                       const std::string& corrosiveNotes, const analysis::ShownQuantity* rankedAt = nullptr);

//! Radiation efficiency, energies, power levels and the pressure level at 1 m
//! (judged by the catalogue's sound-level bands), then the footnote with the verdict.
CardBody valveNoiseCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                        const std::optional<CardVerdict>& verdict);

//! The card's own verdict from the alert level: 1 orange "⚠ Low margin", 2 red
//! "❗ Limit exceeded", any other green "✓ OK".
CardVerdict dischargeTempVerdict(std::int64_t alertLevel);

//! Six tiles, a divider and the utilisation line with the verdict; a hint
//! unless both the polytropic discharge temperature and the limit are above 0 °C.
//! The discharge temperature tile is named by the cylinder's path: polytropic when one is given, else isentropic.
//! Every figure but the material's name is the catalogue's; the conservative margin and the
//! strength retention are highlighted off their pass bands.
CardBody dischargeTempMarginCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The catalogue's verdict of the closed-seat leakage: orange above its 0.5 percentage points,
//! green within, grey where it is not computed.
charts::ColorRole leakPenaltyColor(const analysis::ShownQuantity& loss);

//! Six tiles of the catalogue's figures (flow and volume in cm³), a divider, the gap geometry
//! with the two verdict lines and the formula line.
CardBody closedPeriodLeakCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! Dew point, discharge temperature, superheat margin (pass from 30 K, warning
//! below 10 K), slope, liquid fraction and superheat still needed, then the footnote.
CardBody condensateDropoutCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                               const std::optional<CardVerdict>& verdict);

}  // namespace hlm::app::results
