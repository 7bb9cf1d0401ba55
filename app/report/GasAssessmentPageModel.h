#pragma once
// The gas assessment page as plain data: its title and the suction and
// discharge gas states. The mixture table is the parameters page's gas table
// with the acentric factor (gasComponentRows with ω); the two criteria tables
// are in CriteriaTableModel.
#include <QString>

#include <cstddef>

#include "app/report/ParametersPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"

namespace hlm::app::report {

//! "Gas Properties & API 618 Assessment", with " (detailed)" when the page
//! carries no page label (the multi-stage report), then " — " and the stage it
//! shows when a stage label is given.
QString gasAssessmentTitle(bool showPageNumber, const QString& stageLabel = {});

//! "API 618 & v6 SCORING METHODOLOGY" in the current language.
QString scoringMethodologyHeading();

//! The suction block: temperature in K and °C, pressure, Z, density, MW, k, Cp0.
ReportSection suctionGasState(const model::CompressorParams& params, const physics::EOSResult& eosSuc);
//! The discharge block, its temperature the heat-transfer-corrected one [K].
ReportSection dischargeGasState(const model::CompressorParams& params, double tDisCorrectedK,
                                const physics::EOSResult& eosDis);

//! Everything the gas assessment page shows, in page order.
struct GasAssessmentPage {
    QString title;
    bool showsPageLabel = false;
    QString gasPropertiesHeading;
    ReportSection suction;
    ReportSection discharge;
    QString mixtureHeading;
    QStringList mixtureHeader;
    std::vector<QStringList> mixtureRows;
    QString criteriaHeading;
    std::vector<CriterionRow> criteria;  //!< the API 618 rows, then the valve-engineering rows
};

//! The multi-stage report's word on the stages its API 618 page does not judge:
//! every stage of `stageCount` but the assessed one, named, and how to have one
//! assessed. Empty for fewer than two stages: no verdict is given for a stage
//! the report holds no full analysis of.
QString stagesNotAssessedNote(std::size_t stageCount, int assessedStageIndex);

//! `params` are those of the stage whose result is shown; the mixture is the project's.
GasAssessmentPage gasAssessmentPage(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                    std::span<const model::GasFraction> mixture, bool showPageNumber,
                                    bool hideHealthRow, const QString& stageLabel = {});

}  // namespace hlm::app::report
