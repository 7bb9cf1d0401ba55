#include "app/report/PerformancePageModel.h"

#include <QRegularExpression>

#include <tuple>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysedInputs.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

using analysis::QuantityId;
using analysis::QuantityPlace;

//! The valve position of each value column: HE suc, HE dis, CE suc, CE dis.
constexpr std::array<QuantityPlace, 4> kColumnPlaces{QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge,
                                                     QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge};

//! A row of a quantity of the valve positions (or of the cylinder ends, in
//! the suction columns), "n/a" where the position has no valves.
PerformanceTableRow catalogueRow(const QString& label, QuantityId id, const analysis::AnalysisResult& r,
                                 const model::CompressorParams& p) {
    PerformanceTableRow row{.label = label, .values = {}, .unit = ui::quantityUnit(id), .quantity = id};
    const bool perCylinderEnd = analysis::quantityInfo(id).places == analysis::PlaceKind::PerCylinderEnd;
    for (std::size_t i = 0; i < kColumnPlaces.size(); ++i) {
        QuantityPlace place = kColumnPlaces[i];
        if (perCylinderEnd) {
            if (place == QuantityPlace::HeadEndDischarge || place == QuantityPlace::CrankEndDischarge) {
                row.values[i] = QStringLiteral("n/a");
                continue;
            }
            place = place == QuantityPlace::HeadEndSuction ? QuantityPlace::HeadEnd : QuantityPlace::CrankEnd;
        }
        const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, r, p);
        row.values[i] = q.notComputed == analysis::NotComputed::DoesNotApply ? QStringLiteral("n/a") : ui::quantityText(q);
    }
    return row;
}

//! The note's values kept with their words on a narrow printed column: no line
//! breaks around "=" or between a number and its unit ("D_inner = 65 mm" was
//! printed as "D_inner =" over "65 mm"); its units in the page's language.
QString valuesKeptWithWords(const std::string& note) {
    static const QRegularExpression aroundEquals(QStringLiteral(" = "));
    static const QRegularExpression numberAndUnit(QStringLiteral("(\\d) (?=[^\\s(])"));
    return ui::withScreenUnits(QString::fromStdString(note))
        .replace(aroundEquals, QStringLiteral("\u00a0=\u00a0"))
        .replace(numberAndUnit, QStringLiteral("\\1\u00a0"));
}

}  // namespace

QString valveCountText(std::int64_t headEnd, std::int64_t crankEnd) {
    return reportEndCountsText(headEnd, crankEnd) + QStringLiteral("  (") + localizedText(L10n::valveCountTotal) + u' ' +
           ui::integerText(headEnd + crankEnd) + u')';
}

PerformancePageModel performancePage(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    PerformancePageModel m;
    m.tableHeader = {localizedText(L10n::parameter), localizedText(L10n::heSuc), localizedText(L10n::heDis),
                     localizedText(L10n::ceSuc),     localizedText(L10n::ceDis), QStringLiteral("Unit")};
    // The flow model's mean velocity through each valve is not the API 618
    // reference velocity the checks judge: it carries its own name and no verdict.
    m.table = {
        catalogueRow(QStringLiteral("Valve loss (kW)  (") + ui::lossModelNote(p) + u')', QuantityId::ValveLossPower, r, p),
        catalogueRow(lossModelPressureDropLabel(), QuantityId::ValvePressureDrop, r, p),
        catalogueRow(localizedText(L10n::simGasVelocityNotApi618), QuantityId::SimulatedGasVelocity, r, p),
        catalogueRow(localizedText(L10n::volEffHeCe) + QStringLiteral("  (") + localizedText(L10n::flowModelGasNote) + u')',
                     QuantityId::VolumetricEfficiency, r, p),
    };
    // A label written in English gives its unit in the page's language.
    for (PerformanceTableRow& row : m.table) row.label = ui::withScreenUnits(row.label);
    // Each label says what its value is: the stage's judged bounce count, element
    // velocity and flutter risk (as the Analysis screen shows them); the open
    // fraction and bounce risk of both valves of the cylinder end whose runs the
    // Dynamics tab shows (the crank end's on a stage with no head-end valves);
    // the composite index of that end's suction valve.
    const QuantityPlace suction = analysis::headRunPosition(p, true);
    const QuantityPlace discharge = analysis::headRunPosition(p, false);
    const auto bothRuns = [&](const QString& label, QuantityId id) {
        return taggedPair(label, analysis::shownQuantity({id, suction}, r, p), analysis::shownQuantity({id, discharge}, r, p));
    };
    const QString suctionName = ui::valvePositionName(suction);
    const QString bothEnds =
        QStringLiteral("  (") + suctionName + QStringLiteral(" / ") + ui::valvePositionName(discharge) + u')';
    m.motion = {
        tagged(localizedText(L10n::bounces), analysis::shownQuantity(QuantityId::BounceCount, r, p)),
        bothRuns(localizedText(L10n::drivenShare) + bothEnds, QuantityId::RunOpenFraction),
        // The fastest run's, as the API 618 rows judge it, named since it may be another valve's than this block's.
        tagged(localizedText(L10n::maxVelocity) + results::fastestValveSuffix(r, p),
               analysis::shownQuantity(QuantityId::ElementVelocity, r, p)),
        bothRuns(localizedText(L10n::optBounceRisk) + bothEnds, QuantityId::RunBounceRisk),
        tagged(localizedText(L10n::flutterRisk), analysis::shownQuantity(QuantityId::FlutterRisk, r, p)),
        tagged(localizedText(L10n::compositeMotionIndex) + QStringLiteral("  (") + suctionName + u')',
               analysis::shownQuantity({QuantityId::RunCompositeIndex, suction}, r, p)),
    };
    // A valve its drive finds still lifted has no opening of its own: the page says why, where its lag would stand.
    const analysis::ShownQuantity sucLag = analysis::shownQuantity({QuantityId::ValveOpenLag, suction}, r, p);
    const analysis::ShownQuantity disLag = analysis::shownQuantity({QuantityId::ValveOpenLag, discharge}, r, p);
    if (analysis::withheldAsStillLifted(sucLag) || analysis::withheldAsStillLifted(disLag))
        m.motion.push_back(taggedPair(localizedText(L10n::timingOpeningLag) + bothEnds, sucLag, disLag));
    // The values the analysis computed with (a value not entered is the valve
    // type's default), in the editor's units: the stored N/m and kg as N/mm and g.
    const model::CompressorParams used = analysis::analysedInputs(p, r);
    m.springAndElement = {
        {localizedText(L10n::stiffnessLabel), reportFigureText(used.springK / 1000.0, 1, "N/mm")},
        {localizedText(L10n::preloadLabel), reportFigureText(used.springPreload, 1, "N")},
        {elementMassLabel(std::array{used.valveType}), reportFigureText(used.ringMass * 1000.0, 1, "g")},
        {localizedText(L10n::dampingLabel), sprintf("%.3f", used.dampingRatio)},
        {localizedText(L10n::restitutionUsed), sprintf("%.2f", used.restitutionCoeff)},
        // Each end's own: the discharge valves may lift less than the suction valves.
        tagged(localizedText(L10n::sucLift), analysis::shownQuantity({QuantityId::ValveLift, QuantityPlace::Suction}, r, p)),
        tagged(localizedText(L10n::disLift), analysis::shownQuantity({QuantityId::ValveLift, QuantityPlace::Discharge}, r, p)),
    };
    m.configuration = {
        {localizedText(L10n::valveType), ui::toQString(model::localizedName(p.valveType))},
        {localizedText(L10n::sucValveOD), reportFigureText(p.valveOD * 1000.0, 0, "mm")},
        {localizedText(L10n::disValveOD), reportFigureText(p.dischargeValveOD * 1000.0, 0, "mm")},
        {localizedText(L10n::suctionValves), valveCountText(p.heSuctionValves, p.ceSuctionValves)},
        {localizedText(L10n::dischargeValves), valveCountText(p.heDischargeValves, p.ceDischargeValves)},
    };
    // The flow engine's note of each end's ΣD_mean and how it was found, led by the sum the
    // catalogue reads; a plate's flow area is its seat's, so its note names a sum the flow never used.
    // A poppet's note names its seat contact diameters as entered.
    const physics::FlowResult& f = r.flowResult;
    for (const auto& [label, end, note] : {std::tuple{"ΣD_mean (suc)", QuantityPlace::Suction, &f.sumDmeanSucInfo},
                                           std::tuple{"ΣD_mean (dis)", QuantityPlace::Discharge, &f.sumDmeanDisInfo}}) {
        if (note->empty() || p.valveType == model::ValveType::Plate) continue;
        const analysis::ShownQuantity sum = analysis::shownQuantity({QuantityId::RingMeanDiameterSum, end}, r, p);
        const bool ringSum = sum.notComputed != analysis::NotComputed::DoesNotApply;
        m.configuration.push_back(
            {QString::fromUtf8(label), valuesKeptWithWords(*note), ringSum ? ui::tagOf(sum) : analysis::ShownTags{}});
    }
    const analysis::ShownQuantity cv = analysis::shownQuantity(QuantityId::CvAtLift, r, p);
    const analysis::ShownQuantity pulsation = analysis::shownQuantity(QuantityId::PulsationFactor, r, p);
    m.configuration.push_back(
        {localizedText(L10n::cvAtLift) + QStringLiteral("  (") + ui::cvAtLiftNote(p) + u')', ui::quantityText(cv), ui::tagOf(cv)});
    m.configuration.push_back({localizedText(L10n::pulsation), ui::quantityText(pulsation), ui::tagOf(pulsation)});
    m.heatTransfer = {
        tagged(QStringLiteral("h_c coefficient"), analysis::shownQuantity(QuantityId::HeatTransferCoefficient, r, p)),
        tagged(localizedText(L10n::qWallHE), analysis::shownQuantity(QuantityId::WallHeatPerRevolution, r, p)),
        tagged(localizedText(L10n::htCorrection), analysis::shownQuantity(analysis::QuantityId::HeatTransferCorrection, r, p)),
        tagged(localizedText(L10n::tDisBeforeHtCorrection),
               analysis::shownQuantity(QuantityId::DischargeTemperatureBeforeCorrection, r, p)),
        tagged(localizedText(L10n::dischargeTCorrected), analysis::shownQuantity(QuantityId::DischargeTemperature, r, p)),
    };
    return m;
}

}  // namespace hlm::app::report
