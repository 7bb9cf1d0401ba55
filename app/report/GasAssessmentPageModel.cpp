/*
 * Turns analysis results into the headings, rows and captions of one stage's gas and criteria
 * page, as plain data without any drawing. gasAssessmentPageFor picks the route: a single-stage
 * report goes straight to gasAssessmentPage, a multi-stage report goes through
 * chainStageAssessmentPage. That one reuses gasAssessmentPage when the stage has an analysis
 * result of its own, and otherwise shows the chain's gas states with a reason in place of a
 * verdict. No state is kept between calls: a page depends on the arguments and the current
 * language.
 */
#include "app/report/GasAssessmentPageModel.h"

#include "app/optimizer/MultiStageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;

//! Rows 2 to 7 of a gas-state block, the same at suction and discharge: the line pressure as
//! entered, then the state's figures as the catalogue reads them from `state`.
void appendGasState(ReportSection& block, double pressureBar, const analysis::AnalysisResult& state,
                    const model::CompressorParams& params, QuantityPlace end, QuantityId z,
                    QuantityId heatCapacityRatio, const analysis::ShownQuantity* temperature = nullptr) {
    // A state worked at a temperature withheld for want of gas is withheld with it.
    const bool withheld = temperature != nullptr && analysis::withheldForNoGas(*temperature);
    // The catalogue figures of the block all pass through here, so the withholding rule sits in
    // one place. The molar mass is exempt because it follows from the mixture's composition and
    // not from the temperature of the state.
    const auto shown = [&](QuantityId id, QuantityPlace place) {
        analysis::ShownQuantity q = analysis::shownQuantity({id, place}, state, params);
        // The row keeps its own tag, so it still counts as its own quantity, but it takes over the
        // temperature's reason. The value is not named in the initialiser and stays at its
        // default.
        if (withheld && id != QuantityId::GasMolarMass)
            q = {.tag = q.tag, .notComputed = temperature->notComputed, .reason = temperature->reason};
        return q;
    };
    // The line pressure is an input and not a result, so it bypasses `shown` and stays visible
    // even when the figures below it are withheld.
    block.rows.push_back({localizedText(L10n::pressureBarA), reportFigureText(pressureBar, 4, "bar a")});
    // Z and the heat capacity ratio have a separate id for each end and are therefore asked for at
    // Stage. Density, MW and Cp0 share one id for both ends, and only `end` tells them apart.
    block.rows.push_back(tagged(localizedText(L10n::zFactor), shown(z, QuantityPlace::Stage)));
    block.rows.push_back(tagged(localizedText(L10n::density), shown(QuantityId::GasDensity, end)));
    block.rows.push_back(tagged(QStringLiteral("MW"), shown(QuantityId::GasMolarMass, end)));
    block.rows.push_back(tagged(localizedText(L10n::cpCvReal), shown(heatCapacityRatio, QuantityPlace::Stage)));
    block.rows.push_back(tagged(QStringLiteral("Cp0"), shown(QuantityId::IdealGasHeatCapacity, end)));
}

//! The gas states of a stage the chain did not compute: its suction never arrived, so every figure of
//! either state says why, as its detail page does; only the discharge line pressure stands as entered.
void appendNotComputedGasStates(GasAssessmentPage& page, const analysis::StageResult& stage) {
    // Reads from the chain's stage record, which knows why the stage was not computed;
    // shownQuantity would need an AnalysisResult, and there is none for such a stage.
    const auto row = [&stage](const QString& label, QuantityId id, QuantityPlace place) {
        return tagged(label, analysis::chainStageQuantity({id, place}, stage));
    };
    // The row order repeats that of appendGasState, so that a stage looks the same on paper
    // whether or not it was computed. A row added or moved there has to be added or moved here
    // too.
    const auto stateRows = [&](ReportSection& block, QuantityPlace end, QuantityId z, QuantityId heatCapacityRatio) {
        block.rows.push_back(row(localizedText(L10n::zFactor), z, QuantityPlace::Stage));
        block.rows.push_back(row(localizedText(L10n::density), QuantityId::GasDensity, end));
        block.rows.push_back(row(QStringLiteral("MW"), QuantityId::GasMolarMass, end));
        block.rows.push_back(row(localizedText(L10n::cpCvReal), heatCapacityRatio, QuantityPlace::Stage));
        block.rows.push_back(row(QStringLiteral("Cp0"), QuantityId::IdealGasHeatCapacity, end));
    };
    // The suction pressure is asked of the catalogue here, while suctionGasState takes it from the
    // params: this suction should have come from the stage before, so an entered figure would pass
    // for one that arrived.
    page.suction = ReportSection{upperHeading(localizedText(L10n::suction)),
                                 {row(localizedText(L10n::suctionTemperature), QuantityId::SuctionTemperature,
                                      QuantityPlace::Stage),
                                  row(localizedText(L10n::pressureBarA), QuantityId::SuctionPressure, QuantityPlace::Stage)}};
    // Has to follow the assignment above, which replaces the whole section; rows appended earlier
    // would be lost.
    stateRows(page.suction, QuantityPlace::Suction, QuantityId::SuctionZ, QuantityId::HeatCapacityRatio);
    page.discharge = ReportSection{
        upperHeading(localizedText(L10n::discharge)),
        {row(localizedText(L10n::dischargeT), QuantityId::DischargeTemperature, QuantityPlace::Stage),
         {localizedText(L10n::pressureBarA), reportFigureText(stage.params.pDisGauge, 4, "bar a")}}};
    stateRows(page.discharge, QuantityPlace::Discharge, QuantityId::DischargeZ, QuantityId::DischargeHeatCapacityRatio);
}

}  // namespace

// With showPageNumber false and the label "Stage 2" this gives "Gas Properties & API 618
// Assessment (detailed) — Stage 2"; with true and no label, the bare title. The title is not
// translated, unlike the block headings.
QString gasAssessmentTitle(bool showPageNumber, const QString& stageLabel) {
    const QString title = showPageNumber ? QStringLiteral("Gas Properties & API 618 Assessment")
                                         : QStringLiteral("Gas Properties & API 618 Assessment (detailed)");
    return stageLabel.isEmpty() ? title : title + QStringLiteral(" — ") + stageLabel;
}

QString scoringMethodologyHeading() {
    return QStringLiteral("API 618 & v6 ") + upperHeading(localizedText(L10n::scoringMethodology));
}

// The temperature is the entered one, so it is formatted directly and carries no catalogue tag: 35
// °C gives "308.15 K / 35.0 °C" before the screen units are applied.
ReportSection suctionGasState(const model::CompressorParams& params, const physics::EOSResult& eosSuc) {
    ReportSection block{upperHeading(localizedText(L10n::suction)),
                        {{localizedText(L10n::suctionTemperature),
                          ui::withScreenUnits(sprintf("%.2f K / %.1f °C", util::celsiusToKelvin(params.tSucC), params.tSucC))}}};
    // The catalogue reads from an AnalysisResult, so a blank one carries the equation-of-state
    // result to it. Only eosSuc is filled: a quantity that draws on any other part of the result
    // would be read from defaults here.
    analysis::AnalysisResult suction;
    suction.eosSuc = eosSuc;
    appendGasState(block, params.pSucGauge, suction, params, QuantityPlace::Suction, QuantityId::SuctionZ,
                   QuantityId::HeatCapacityRatio);
    return block;
}

ReportSection dischargeGasState(const model::CompressorParams& params, const analysis::ShownQuantity& tDisCorrected,
                                const physics::EOSResult& eosDis) {
    analysis::AnalysisResult discharge;
    discharge.eosDis = eosDis;
    ReportSection block{upperHeading(localizedText(L10n::discharge)), {tagged(localizedText(L10n::dischargeT), tDisCorrected)}};
    // Passing the temperature lets appendGasState withhold Z, density, the heat capacity ratio and
    // Cp0 together with it. The suction block passes none, so nothing is withheld there on that
    // ground.
    appendGasState(block, params.pDisGauge, discharge, params, QuantityPlace::Discharge, QuantityId::DischargeZ,
                   QuantityId::DischargeHeatCapacityRatio, &tDisCorrected);
    return block;
}

// runCaption and notAssessed are left out of the initialiser and stay empty.
// chainStageAssessmentPage relies on this: an empty notAssessed is how it recognises an assessed
// page.
GasAssessmentPage gasAssessmentPage(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                    std::span<const model::GasFraction> mixture, bool showPageNumber,
                                    bool hideHealthRow, const QString& stageLabel) {
    GasAssessmentPage page{.title = gasAssessmentTitle(showPageNumber, stageLabel),
                           .showsPageLabel = showPageNumber,
                           .gasPropertiesHeading = upperHeading(localizedText(L10n::gasProperties)),
                           .suction = suctionGasState(params, result.eosSuc),
                           .discharge = dischargeGasState(
                               params, analysis::shownQuantity(QuantityId::DischargeTemperature, result, params), result.eosDis),
                           .mixtureHeading = upperHeading(localizedText(L10n::gasMixture)),
                           .mixtureHeader = gasComponentHeader(true),
                           .mixtureRows = gasComponentRows(mixture, true),
                           .criteriaHeading = scoringMethodologyHeading(),
                           .criteria = api618CriteriaRows(result, params, mixture, hideHealthRow)};
    // Appended behind the API 618 rows, which is the order the page promises. hideHealthRow
    // affects only the API 618 list.
    for (CriterionRow& row : valveEngineeringCriteriaRows(result, params)) page.criteria.push_back(std::move(row));
    return page;
}

// For "Stage 2", an efficiency of 0.85 and `analysed` false, the caption is "Stage 2 · ", the
// chain-run text and "85%."; with `analysed` true, the sentence about the stage's own inputs comes
// in between.
QString chainStageRunCaption(const QString& stageLabel, double intercoolerEfficiency, bool analysed) {
    const QString analysis =
        analysed ? localizedText(L10n::api618ChainStageInputs) + QStringLiteral(". ") : QString();
    return stageLabel + QStringLiteral(" · ") + analysis + localizedText(L10n::chainRunIntercoolerEfficiency) + u' ' +
           multistage::efficiencyReadout(intercoolerEfficiency) + u'.';
}

// Both pointers may be null. Without an analysis result the criteria stay empty, and with no chain
// stage either, the suction and discharge sections stay empty too, leaving the mixture table and
// the reason.
GasAssessmentPage chainStageAssessmentPage(const ChainStageAnalysis* analysis, const analysis::StageResult* chainStage,
                                           std::span<const model::GasFraction> mixture, const QString& stageLabel,
                                           double intercoolerEfficiency) {
    GasAssessmentPage page;
    // A record can exist without a result; it then serves only for its notAssessedReasons below.
    // When there is a result, it is paired with the params stored beside it and not with the chain
    // stage's, so that figures and limits belong to the same run.
    if (analysis != nullptr && analysis->result) {
        page = gasAssessmentPage(*analysis->result, analysis->params, mixture, false, true, stageLabel);
    } else {
        page = GasAssessmentPage{.title = gasAssessmentTitle(false, stageLabel),
                                 .gasPropertiesHeading = upperHeading(localizedText(L10n::gasProperties)),
                                 .mixtureHeading = upperHeading(localizedText(L10n::gasMixture)),
                                 .mixtureHeader = gasComponentHeader(true),
                                 .mixtureRows = gasComponentRows(mixture, true),
                                 .criteriaHeading = scoringMethodologyHeading()};
        if (chainStage != nullptr && !chainStage->isComputed()) {
            appendNotComputedGasStates(page, *chainStage);
        } else if (chainStage != nullptr) {
            // A computed stage without an analysis of its own still has valid gas states from the
            // chain, so they are shown through the same builders as on an assessed page.
            page.suction = suctionGasState(chainStage->params, chainStage->eosSuc);
            page.discharge = dischargeGasState(
                chainStage->params, analysis::chainStageQuantity({QuantityId::DischargeTemperature}, *chainStage),
                chainStage->eosDis);
        }
        QStringList reasons;
        if (analysis != nullptr)
            for (const std::string& reason : analysis->notAssessedReasons) reasons << ui::reasonText(reason);
        // Guarantees a reason even when there is no record or its list is empty, so the sentence
        // below never ends without a cause. Several reasons are joined as "first; second".
        if (reasons.isEmpty()) reasons << localizedText(L10n::api618NoStageAnalysis);
        page.notAssessed = localizedText(L10n::api618StageNotAssessed) + u' ' + reasons.join(QStringLiteral("; "));
    }
    // Set last because both branches assign the whole page and would overwrite it, and because
    // notAssessed must be final before it decides the wording.
    page.runCaption = chainStageRunCaption(stageLabel, intercoolerEfficiency, page.notAssessed.isEmpty());
    return page;
}

GasAssessmentPage gasAssessmentPageFor(const ReportExportRequest& request, const ReportPageEntry& entry,
                                       const model::HLMProject& pageProject) {
    // Both conditions are needed: a request marked multi-stage but holding no result takes the
    // single-stage route, and the code below may then dereference multiStageResult freely.
    if (!(request.isMultiStage && request.multiStageResult)) {
        return gasAssessmentPage(request.analysisResult, pageProject.params, pageProject.gasMixture,
                                 entry.showPageNumber, entry.hideHealthRow, entry.stageLabel);
    }
    const std::vector<analysis::StageResult>& stages = request.multiStageResult->stages;
    // With three stages, indices 0 to 2 are in the chain; -1 or 3 gives a null stage, which
    // chainStageAssessmentPage accepts. The sign is tested before the cast because a negative
    // index would wrap to a huge unsigned one.
    const bool inChain = entry.stageIndex >= 0 && static_cast<std::size_t>(entry.stageIndex) < stages.size();
    return chainStageAssessmentPage(chainStageAnalysis(request.chainStageAnalyses, entry.stageIndex),
                                    inChain ? &stages[static_cast<std::size_t>(entry.stageIndex)] : nullptr,
                                    pageProject.gasMixture, entry.stageLabel,
                                    request.multiStageResult->intercoolerEfficiency);
}

}  // namespace hlm::app::report
