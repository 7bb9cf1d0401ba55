#pragma once
// What the summary page of the single-stage report says, free of painting:
// the three key-figure columns, the ten-item checklist, the sub-score bar
// colours and the materials section.
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::report {

//! Share of the maximum above which a sub-score bar is green.
inline constexpr double kSubScoreGreenShare = 0.72;

struct SummaryCheck {
    QString label{};
    bool passes = false;
    bool applies = true;  //!< false: printed "–", neither passed nor failed

    bool operator==(const SummaryCheck&) const = default;
};

//! The ten checks in page order (left column 1–5, right 6–10), each judged by
//! the same limit and rule as the Analysis screen's API 618 checklist, with the
//! limit of this stage and gas in its label. A value that is not a number fails.
std::array<SummaryCheck, 10> summaryChecklist(const model::CompressorParams& params,
                                              std::span<const model::GasFraction> mixture,
                                              const analysis::AnalysisResult& result);

//! Project column: customer, compressor ID, manufacturer, model, stage, RPM.
std::vector<ReportRowText> summaryProjectRows(const model::CompressorParams& params);
//! Operating-conditions column: pressures, temperature, EOS, Z, k, bore, stroke.
std::vector<ReportRowText> summaryOperatingRows(const model::CompressorParams& params,
                                                const analysis::AnalysisResult& result);
//! Performance column: loss, capacity, health, discharge T, bounces, API 618, pulsation, and the
//! Cv band as the half-width of its uncertainty whatever the sign the band carries.
std::vector<ReportRowText> summaryPerformanceRows(const analysis::AnalysisResult& result);

//! Green above 0.72 of the maximum, orange otherwise.
ReportColor subScoreColor(double value, double maximum);

//! "Horizontal · Continuous · lubricated · corrosion Mild · liquids".
QString serviceConditionsLine(const model::CompressorParams& params);

//! The materials section, present only with housing advice.
struct SummaryMaterials {
    QString serviceConditions{};
    std::vector<ReportRowText> left{};
    std::vector<ReportRowText> right{};
    QString rationale{};

    bool operator==(const SummaryMaterials&) const = default;
};

std::optional<SummaryMaterials> summaryMaterials(const model::CompressorParams& params,
                                                 const analysis::AnalysisResult& result);

//! The valve loss of the four valves [kW].
double totalValveLossKW(const physics::FlowResult& flow);

}  // namespace hlm::app::report
