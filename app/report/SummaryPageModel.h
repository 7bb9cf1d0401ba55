#pragma once
// What the summary page of the single-stage report says, free of painting:
// the three key-figure columns, the four sub-score bars, the checklist and the
// materials section.
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/StageDetailPageModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::app::report {

struct SummaryCheck {
    QString label{};
    bool passes = false;
    bool applies = true;  //!< false: printed "–", neither passed nor failed
    //! "not computed — why" where a figure the check judges shows no number (then it does not apply)
    QString notComputed{};

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const SummaryCheck&) const = default;
};

//! The twelve checks in page order (left column 1–6, right 7–12), each judged by
//! the same limit and rule as the Analysis screen's API 618 checklist, with the
//! limit of this stage and gas in its label. A check whose figure is not computed is marked
//! neither passed nor failed and says why, as the API 618 tab and the criteria tables do.
std::array<SummaryCheck, 12> summaryChecklist(const model::CompressorParams& params,
                                              std::span<const model::GasFraction> mixture,
                                              const analysis::AnalysisResult& result);

//! Project column: customer, compressor ID, manufacturer, model, stage, RPM.
std::vector<ReportRowText> summaryProjectRows(const model::CompressorParams& params);
//! Operating-conditions column: pressures, temperature, EOS, Z, k, bore, stroke.
std::vector<ReportRowText> summaryOperatingRows(const model::CompressorParams& params,
                                                const analysis::AnalysisResult& result);
//! Performance column: loss, capacity, health, discharge T, bounces, API 618, pulsation, and the
//! Cv band as the half-width of its uncertainty whatever the sign the band carries.
std::vector<ReportRowText> summaryPerformanceRows(const model::CompressorParams& params,
                                                  const analysis::AnalysisResult& result);

//! The summary's four sub-score bars: gas velocity, valve loss, bounces and flutter, labelled in the
//! interface language, each beside the figure the checklist judges for it (`verdicts`, in the health
//! card's chip order) as the card's chip shows it; the impact and sealing sub-scores count in the
//! health total only.
std::array<SubScoreBar, 4> summarySubScoreBars(const model::HealthScore& health,
                                               const results::ChipVerdicts& verdicts = {});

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

}  // namespace hlm::app::report
