#pragma once
// The health-score card as plain data: the total of 120 with its grade, the
// six sub-score chips and the estimated life, each with its colour.
#include <QString>

#include <array>
#include <optional>

#include "app/charts/ColorRole.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/L10n.h"
#include "core/model/HealthScore.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::app::results {

//! One sub-score: "%.0f" of the score, a gauge of 0 … 20 when the score is
//! above 0, else the red empty bar; no bar at all where the score is not computed.
struct ScoreChip {
    l10n::L10n label = l10n::L10n::gasVelocity;
    QString valueText;
    charts::ColorRole color = charts::ColorRole::Red;
    bool showsGauge = false;
    double gaugeValue = 0.0;
    bool showsBar = true;  //!< false: no score stands (not computed, or the judged figure shown), so no bar

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const ScoreChip&) const = default;
};

struct HealthCardModel {
    QString totalText;  //!< "%.0f" of the sum of the six sub-scores, or why it is not computed
    bool totalComputed = false;  //!< totalText is the total (else a reason, which wraps inside the card)
    QString gradeText;  //!< "Excellent", "Good", "Moderate", "At Risk", English in every language, as the Report tab says it
    QString openingText;  //!< the valve-opening verdict when a valve does not open, else the timing check failed
                          //!< by a valve its drive finds still lifted, else empty
    charts::ColorRole totalColor = charts::ColorRole::Red;
    std::array<ScoreChip, 6> chips;
    QString lifeText;   //!< ">25 000 h", "~12 345 h", "~999 h", with "†" for poppets
    QString lifeTitle;  //!< "Est. life" (+ "†")
    QString lifeToolTip;
    charts::ColorRole lifeColor = charts::ColorRole::Red;
    double lifeBarValue = 0.0;  //!< the life capped at kLifeBarFullHours [h]
    analysis::ShownTags totalQuantities{};  //!< the total shown (widgets ignore it)
    analysis::ShownTags lifeQuantities{};   //!< the life shown (widgets ignore it)

    bool operator==(const HealthCardModel&) const = default;
};

//! Life at which the gauge is full [h].
inline constexpr double kLifeBarFullHours = 16000.0;
//! Largest sub-score, the gauge's full scale [points].
inline constexpr double kSubScoreFull = 20.0;

//! Total colour of the total's one verdict: green from 102 ("Excellent"),
//! orange from the checklist's pass points (70), red below.
charts::ColorRole totalColor(double total);
//! Sub-score colour of its one verdict: green above 18, orange above 0, red otherwise.
charts::ColorRole subScoreColor(double score);
//! Colour of a verdict: green pass, orange caution, red fail.
charts::ColorRole riskColor(analysis::Risk risk);
//! Life colour of the service life's one verdict (serviceLifeRisk): green from the 8000 h
//! target, orange from half of it, red below; the seat field life it is the least of reads the same.
charts::ColorRole lifeColor(double lifeHours);
//! ">25 000 h" from the unlimited impact life, else "~12 345 h"; "†" appended for poppets.
QString lifeText(double lifeHours, bool isPoppet);

//! The catalogue's figures of the quantities the six sub-scores grade, with their verdicts, in chip
//! order: the API 618 gas velocity (the worse end), the valve loss share, the bounce count, the
//! flutter risk and the impact velocity; the sealing score grades no judged quantity.
using ChipVerdicts = std::array<std::optional<analysis::ShownQuantity>, 6>;

//! The figures the checklist's rows judge for the chips' quantities of this stage.
ChipVerdicts chipVerdicts(const analysis::AnalysisResult& result, const model::CompressorParams& analysed);

//! The judged figure where its verdict is worse than the band of its sub-score `subScore`, else none:
//! the figure a chip, and the report's bar of the same sub-score, show in its place.
std::optional<analysis::ShownQuantity> worseJudgedFigure(const analysis::ShownQuantity& subScore,
                                                         const std::optional<analysis::ShownQuantity>& judged);

//! A chip shows its score in its band's colour with its bar; where its quantity's verdict is worse
//! than that band (a velocity score of 19.6 that rounds to "20" beside a failed API 618 row, a
//! bounce score of 19.81 beside two bounces a revolution), it shows the figure that verdict judges,
//! in the verdict's colour (ui::verdictColor) and with no bar: colour, bar and number never part.
//! A valve that does not open shows the opening verdict, and its motion-based
//! chips (loss, bounces, flutter, impact) and life as not computed.
HealthCardModel healthCard(const model::HealthScore& health, bool isPoppet, const ChipVerdicts& verdicts,
                           const analysis::ValveOpeningVerdict& opening = {});

//! The card of an analysed stage: its score, verdicts and opening verdict, or the timing check a valve its
//! drive finds still lifted fails.
HealthCardModel healthCard(const analysis::AnalysisResult& result, const model::CompressorParams& analysed);

}  // namespace hlm::app::results
