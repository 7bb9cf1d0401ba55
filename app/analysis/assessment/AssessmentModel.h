#pragma once
// The API 618 checklist as plain data: twenty-one rows of label, value text (with
// its own limit) and verdict, in the same order for every valve type. A row
// whose input is missing or not finite shows "—" and is not assessed: it gets
// no pass mark.
#include <QString>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
struct ShownQuantity;
}

namespace hlm::app::results {

enum class RowVerdict : std::uint8_t { Pass, Fail, NotAssessed };

struct AssessmentRow {
    QString label;
    QString value;
    RowVerdict verdict = RowVerdict::NotAssessed;

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const AssessmentRow&) const = default;
};

inline constexpr std::size_t kAssessmentRowCount = 23;

// The limits live in the core, shared with the report's criteria tables.
using analysis::dischargeTempLimitC;
using analysis::elementVelocityLimitMs;
using analysis::flutterRiskExceeded;
using analysis::kFlutterRiskLimit;

//! Why a poppet, disc or strip has no resonance margin: it has no ring bending modes, and its
//! spring–mass mode is flagged by the harmonics, not judged.
QString resonanceNotApplicableText();
//! "—  (pipe not entered)": why the API 618 pulsation is not assessed where it does not apply; where
//! no gas passes, the reason the pipe's gas velocity is withheld for.
QString pulsationNotAssessedText(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The valve position whose run reaches the stage's largest element velocity (the first of equals), or none
//! where no run moves.
std::optional<analysis::QuantityPlace> fastestValvePosition(const analysis::AnalysisResult& result,
                                                            const model::CompressorParams& params);

//! " — CE Dis": the valve position whose run reaches the stage's largest element velocity, the one
//! judged; empty where no run moves.
QString fastestValveSuffix(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The verdict of catalogued quantities: not assessed when one shows no number or none is judged,
//! failed when a judged one fails its limit. The API 618 tab and the report's criteria tables mark by it.
RowVerdict verdictOf(std::initializer_list<const analysis::ShownQuantity*> quantities);

//! "not computed — why" of the first of `quantities` that shows no number, in the interface language;
//! empty where each has one. A row that verdictOf does not assess says this in place of its value.
QString firstNotComputedText(std::initializer_list<const analysis::ShownQuantity*> quantities);

//! The element material's temperature row, as the checklist and the report's criteria table print it: the
//! valve-engineering card's margin of the material limit over the discharge temperature before the
//! heat-transfer correction, judged by that margin's one verdict (a caution still passes).
AssessmentRow elementTemperatureRow(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! "φ=0.204  (min 0.10, Fig. VII.73)" with the remark of its band: the checklist's row and the report's
//! criteria table print the same text; the minimum is the core's. A low φ is offered a larger lift only
//! where the lift it needs stays within the durable lift of `lift` (the same end's).
QString frenkelPhiText(const analysis::ShownQuantity& phi, const analysis::ShownQuantity& lift);

//! The resonance margin with its limit, as the checklist and the report's criteria table print it.
QString resonanceText(const analysis::ResonanceVerdict& resonance);

//! Peak-to-peak pulsation over the suction pressure with the API 618 limit at that
//! pressure: the checklist's row and the report's criteria table print the same text.
QString pulsationText(const analysis::PulsationSeverityResult& pulsation);

//! Suction and discharge valve pressure drop over their line pressures, with the limit:
//! the checklist's row and the report's criteria table print the same text.
QString valvePressureDropText(const analysis::ValvePressureDropResult& drop);

//! The seat and guard impact check's label; a cage of poppets is judged on its outer row,
//! which the label names with its factor.
QString impactCheckLabel(const model::CompressorParams& params);

//! Both valves' lifts against the one lift-durability limit, "h_suc=2.50 mm / h_dis=2.30 mm  (max 1.22 mm,
//! Frenkel Fig. VII.71)": the checklist's row and the report's criteria table print the same text.
QString liftDurabilityText(const analysis::ShownQuantity& suction, const analysis::ShownQuantity& discharge);

//! The twenty-two rows.
std::vector<AssessmentRow> assessmentRows(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                          std::span<const model::GasFraction> mixture);

}  // namespace hlm::app::results
