#pragma once
// The gas assessment page as plain data: its title and the suction and
// discharge gas states. The mixture table is the parameters page's gas table
// with the acentric factor (gasComponentRows with ω); the two criteria tables
// are in CriteriaTableModel.
#include <QString>

#include "app/report/ParametersPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/ReportSequenceModel.h"
#include "app/store/ChainStageAnalyses.h"
#include "core/analysis/StageAnalysis.h"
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
//! The discharge block, its temperature the heat-transfer-corrected one as the catalogue shows it for the
//! stage (withheld where the stage delivers no gas).
ReportSection dischargeGasState(const model::CompressorParams& params, const analysis::ShownQuantity& tDisCorrected,
                                const physics::EOSResult& eosDis);

//! Everything the gas assessment page shows, in page order.
struct GasAssessmentPage {
    QString title;
    bool showsPageLabel = false;
    //! Which run the page judges; empty on the single-stage report, whose pages all show one run.
    QString runCaption;
    QString gasPropertiesHeading;
    ReportSection suction;
    ReportSection discharge;
    QString mixtureHeading;
    QStringList mixtureHeader;
    std::vector<QStringList> mixtureRows;
    QString criteriaHeading;
    //! Why the stage was not assessed; empty when it was. A stage not assessed has no criteria rows.
    QString notAssessed;
    std::vector<CriterionRow> criteria;  //!< the API 618 rows, then the valve-engineering rows

    bool operator==(const GasAssessmentPage&) const = default;
};

//! `params` are those of the stage whose result is shown; the mixture is the project's.
GasAssessmentPage gasAssessmentPage(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                    std::span<const model::GasFraction> mixture, bool showPageNumber,
                                    bool hideHealthRow, const QString& stageLabel = {});

//! "Stage 2 · Full analysis of this stage with the suction … the chain gave it. Chain run: …, intercooler
//! efficiency 85%." in the current language; without `analysed` the stage and the chain run only.
QString chainStageRunCaption(const QString& stageLabel, double intercoolerEfficiency, bool analysed);

//! The multi-stage report's page of one stage (titled with `stageLabel`, no page
//! label, no health row). With a result, `analysis` is judged as the single-stage
//! page judges a stage, with the record it was analysed with; otherwise the page
//! shows the chain's gas states of `chainStage` (when given; for a stage the chain did
//! not compute, why in place of each figure) and why the stage was not assessed, and
//! gives no verdict.
GasAssessmentPage chainStageAssessmentPage(const ChainStageAnalysis* analysis, const analysis::StageResult* chainStage,
                                           std::span<const model::GasFraction> mixture, const QString& stageLabel,
                                           double intercoolerEfficiency);

//! The page of `entry`: on the single-stage report the analysed stage, judged
//! with `pageProject.params` (the page's stage record); on the multi-stage report
//! the entry's stage of the chain (chainStageAssessmentPage). The mixture is
//! `pageProject`'s.
GasAssessmentPage gasAssessmentPageFor(const ReportExportRequest& request, const ReportPageEntry& entry,
                                       const model::HLMProject& pageProject);

}  // namespace hlm::app::report
