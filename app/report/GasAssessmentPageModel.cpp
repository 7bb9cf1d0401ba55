#include "app/report/GasAssessmentPageModel.h"

#include "app/optimizer/MultiStageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

namespace {

//! Rows 2 to 7 of a gas-state block, the same at suction and discharge.
void appendGasState(ReportSection& block, double pressureBar, const physics::EOSResult& eos) {
    block.rows.push_back({localizedText(L10n::pressureBarA), sprintf("%.4f bar a", pressureBar)});
    block.rows.push_back({localizedText(L10n::zFactor), sprintf("%.6f", eos.Z)});
    block.rows.push_back({localizedText(L10n::density), sprintf("%.4f kg/m³", eos.rho)});
    block.rows.push_back({QStringLiteral("MW"), sprintf("%.4f g/mol", eos.MW)});
    block.rows.push_back({QStringLiteral("Cp/Cv real gas"), sprintf("%.4f", eos.kReal)});
    block.rows.push_back({QStringLiteral("Cp0"), sprintf("%.3f J/(mol·K)", eos.Cp0)});
}

QString kelvinAndCelsius(double kelvin, double celsius) { return sprintf("%.2f K / %.1f °C", kelvin, celsius); }

}  // namespace

QString gasAssessmentTitle(bool showPageNumber, const QString& stageLabel) {
    const QString title = showPageNumber ? QStringLiteral("Gas Properties & API 618 Assessment")
                                         : QStringLiteral("Gas Properties & API 618 Assessment (detailed)");
    return stageLabel.isEmpty() ? title : title + QStringLiteral(" — ") + stageLabel;
}

QString scoringMethodologyHeading() {
    return QStringLiteral("API 618 & v6 ") + upperHeading(localizedText(L10n::scoringMethodology));
}

ReportSection suctionGasState(const model::CompressorParams& params, const physics::EOSResult& eosSuc) {
    // The string table has no label for exactly this row; it stays English like "MW".
    ReportSection block{upperHeading(localizedText(L10n::suction)),
                        {{QStringLiteral("Suction T"),
                          kelvinAndCelsius(util::celsiusToKelvin(params.tSucC), params.tSucC)}}};
    appendGasState(block, params.pSucGauge, eosSuc);
    // The suction Z is the catalogued one the metric grid and the report tab show.
    analysis::AnalysisResult suction;
    suction.eosSuc = eosSuc;
    block.rows[2] = tagged(localizedText(L10n::zFactor), analysis::shownQuantity(analysis::QuantityId::SuctionZ, suction, params));
    block.rows[5] = tagged(block.rows[5].label, analysis::shownQuantity(analysis::QuantityId::HeatCapacityRatio, suction, params));
    return block;
}

ReportSection dischargeGasState(const model::CompressorParams& params, double tDisCorrectedK,
                                const physics::EOSResult& eosDis) {
    ReportSection block{upperHeading(localizedText(L10n::discharge)),
                        {{localizedText(L10n::dischargeT),
                          kelvinAndCelsius(tDisCorrectedK, util::kelvinToCelsius(tDisCorrectedK))}}};
    appendGasState(block, params.pDisGauge, eosDis);
    analysis::AnalysisResult discharge;
    discharge.eosDis = eosDis;
    block.rows[2] = tagged(localizedText(L10n::zFactor), analysis::shownQuantity(analysis::QuantityId::DischargeZ, discharge, params));
    block.rows[5] =
        tagged(block.rows[5].label, analysis::shownQuantity(analysis::QuantityId::DischargeHeatCapacityRatio, discharge, params));
    return block;
}

GasAssessmentPage gasAssessmentPage(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                    std::span<const model::GasFraction> mixture, bool showPageNumber,
                                    bool hideHealthRow, const QString& stageLabel) {
    GasAssessmentPage page{.title = gasAssessmentTitle(showPageNumber, stageLabel),
                           .showsPageLabel = showPageNumber,
                           .gasPropertiesHeading = upperHeading(localizedText(L10n::gasProperties)),
                           .suction = suctionGasState(params, result.eosSuc),
                           .discharge = dischargeGasState(params, result.tDisCorrected, result.eosDis),
                           .mixtureHeading = upperHeading(localizedText(L10n::gasMixture)),
                           .mixtureHeader = gasComponentHeader(true),
                           .mixtureRows = gasComponentRows(mixture, true),
                           .criteriaHeading = scoringMethodologyHeading(),
                           .criteria = api618CriteriaRows(result, params, mixture, hideHealthRow)};
    for (CriterionRow& row : valveEngineeringCriteriaRows(result.flowResult, params)) page.criteria.push_back(std::move(row));
    return page;
}

QString chainStageRunCaption(const QString& stageLabel, double intercoolerEfficiency, bool analysed) {
    const QString analysis =
        analysed ? localizedText(L10n::api618ChainStageInputs) + QStringLiteral(". ") : QString();
    return stageLabel + QStringLiteral(" · ") + analysis + localizedText(L10n::chainRunIntercoolerEfficiency) + u' ' +
           multistage::efficiencyReadout(intercoolerEfficiency) + u'.';
}

GasAssessmentPage chainStageAssessmentPage(const ChainStageAnalysis* analysis, const analysis::StageResult* chainStage,
                                           std::span<const model::GasFraction> mixture, const QString& stageLabel,
                                           double intercoolerEfficiency) {
    GasAssessmentPage page;
    if (analysis != nullptr && analysis->result) {
        page = gasAssessmentPage(*analysis->result, analysis->params, mixture, false, true, stageLabel);
    } else {
        page = GasAssessmentPage{.title = gasAssessmentTitle(false, stageLabel),
                                 .gasPropertiesHeading = upperHeading(localizedText(L10n::gasProperties)),
                                 .mixtureHeading = upperHeading(localizedText(L10n::gasMixture)),
                                 .mixtureHeader = gasComponentHeader(true),
                                 .mixtureRows = gasComponentRows(mixture, true),
                                 .criteriaHeading = scoringMethodologyHeading()};
        if (chainStage != nullptr) {
            page.suction = suctionGasState(chainStage->params, chainStage->eosSuc);
            page.discharge = dischargeGasState(chainStage->params, chainStage->tDisCorrected, chainStage->eosDis);
        }
        QStringList reasons;
        if (analysis != nullptr)
            for (const std::string& reason : analysis->notAssessedReasons) reasons << ui::toQString(reason);
        if (reasons.isEmpty()) reasons << localizedText(L10n::api618NoStageAnalysis);
        page.notAssessed = localizedText(L10n::api618StageNotAssessed) + u' ' + reasons.join(QStringLiteral("; "));
    }
    page.runCaption = chainStageRunCaption(stageLabel, intercoolerEfficiency, page.notAssessed.isEmpty());
    return page;
}

GasAssessmentPage gasAssessmentPageFor(const ReportExportRequest& request, const ReportPageEntry& entry,
                                       const model::HLMProject& pageProject) {
    if (!(request.isMultiStage && request.multiStageResult)) {
        return gasAssessmentPage(request.analysisResult, pageProject.params, pageProject.gasMixture,
                                 entry.showPageNumber, entry.hideHealthRow, entry.stageLabel);
    }
    const std::vector<analysis::StageResult>& stages = request.multiStageResult->stages;
    const bool inChain = entry.stageIndex >= 0 && static_cast<std::size_t>(entry.stageIndex) < stages.size();
    return chainStageAssessmentPage(chainStageAnalysis(request.chainStageAnalyses, entry.stageIndex),
                                    inChain ? &stages[static_cast<std::size_t>(entry.stageIndex)] : nullptr,
                                    pageProject.gasMixture, entry.stageLabel,
                                    request.multiStageResult->intercoolerEfficiency);
}

}  // namespace hlm::app::report
