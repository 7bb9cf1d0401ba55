/*
 * Builds two valve tables as plain data: the opening and closing angles at each cylinder end, and
 * the lift and discharge coefficients of the run's suction and discharge valves. timingMapSection
 * and effectiveCdSection are the entry points, and each returns nullopt when the result has
 * nothing for it. Most figures are looked up in the catalogue by quantity and place, and their
 * tags travel with the texts. Both tables grade with the same three bands, and the timing map adds
 * text lines for closing lags and for overlap.
 */
#include "app/analysis/dynamics/ValveTimingModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

// Both tables take their symbols and colours from these three; cdCaptionBands spells the same
// symbols out in its text, so they change together.
const Band kGood{QStringLiteral("✓"), ColorRole::Green};
const Band kFair{QStringLiteral("⚠"), ColorRole::Orange};
const Band kPoor{QStringLiteral("❗"), ColorRole::Red};

//! A catalogued angle with its degree sign, signed for a lag ("+7.3°", "-2.0°"); "—" without a value.
QString shownDegrees(const analysis::ShownQuantity& q, bool signedLag) {
    if (!q.value) return ui::missingValue();
    return (signedLag ? ui::signedQuantityText(q) : ui::quantityText(q)) + QStringLiteral("°");
}
//! The catalogue's timing band: pass "✓", caution "⚠", fail (and no verdict) "❗".
Band lagBand(const analysis::ShownQuantity& lag) {
    switch (lag.risk.value_or(analysis::Risk::Fail)) {
        case analysis::Risk::Pass: return timingBand(analysis::TimingGrade::Good);
        case analysis::Risk::Caution: return timingBand(analysis::TimingGrade::Fair);
        case analysis::Risk::Fail: break;
    }
    return timingBand(analysis::TimingGrade::Poor);
}

// One valve position of the timing map. Suction and discharge differ by tint, and the crank end's
// valves are told from the head end's by the lower opacity.
struct TimingEnd {
    const char* label;
    ColorRole tint;
    double opacity;
    analysis::QuantityPlace place;
};

// The order here is the order of the rows and of the closing lags in the text. The head ends come
// first, and timingMapSection relies on that to keep its tags in step with its line.
constexpr TimingEnd kTimingEnds[] = {
    {"HE suc", ColorRole::Blue, 1.0, analysis::QuantityPlace::HeadEndSuction},
    {"HE dis", ColorRole::Orange, 1.0, analysis::QuantityPlace::HeadEndDischarge},
    {"CE suc", ColorRole::Blue, 0.7, analysis::QuantityPlace::CrankEndSuction},
    {"CE dis", ColorRole::Orange, 0.7, analysis::QuantityPlace::CrankEndDischarge},
};

// Looks up five quantities at one place. The band grades the opening lag, the figure in the lag
// cell, and not the closing lag.
TimingRow timingRow(const TimingEnd& end, const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity({id, end.place}, r, p); };
    const analysis::ShownQuantity open = shown(QuantityId::ValveOpenAngle);
    const analysis::ShownQuantity close = shown(QuantityId::ValveCloseAngle);
    const analysis::ShownQuantity duration = shown(QuantityId::ValveOpenDuration);
    const analysis::ShownQuantity ideal = shown(QuantityId::IdealOpenAngle);
    const analysis::ShownQuantity lag = shown(QuantityId::ValveOpenLag);
    // The lag condition groups as (has a value, or is Absent) ? degrees : catalogue text. An
    // Absent lag therefore shows the dash, and any other reason is put in words.
    return {.label = QString::fromUtf8(end.label),
            .tint = end.tint,
            .tintOpacity = end.opacity,
            .open = shownDegrees(open, false),
            .close = shownDegrees(close, false),
            .duration = shownDegrees(duration, false),
            .ideal = shownDegrees(ideal, false),
            // A valve its drive finds still lifted has no opening of its own: its lag says so.
            .lag = lag.value || lag.notComputed == analysis::NotComputed::Absent ? shownDegrees(lag, true)
                                                                                : ui::quantityText(lag),
            .band = lagBand(lag),
            .openQuantities = ui::tagOf(open),
            .closeQuantities = ui::tagOf(close),
            .durationQuantities = ui::tagOf(duration),
            .idealQuantities = ui::tagOf(ideal),
            .lagQuantities = ui::tagOf(lag)};
}

// Here end is the run's Suction or Discharge, not a head-end or crank-end place; the label alone
// tells which end it was. Whatever is not Suction reads the discharge fields.
CdRow cdRow(const char* label, ColorRole tint, const analysis::AnalysisResult& r, const model::CompressorParams& p,
            analysis::QuantityPlace end) {
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity({id, end}, r, p); };
    const analysis::CdODEResult& cd = r.cdODE;
    const bool suction = end == analysis::QuantityPlace::Suction;
    // A fraction of the rated lift, shown as a percentage but graded unrounded: 0.8496 reads
    // "85.0%" and is still graded as 0.8496.
    const double eta = suction ? cd.etaLiftSuc : cd.etaLiftDis;
    const analysis::ShownQuantity cdInput = shown(QuantityId::InputCd);
    const analysis::ShownQuantity meanOpen = shown(QuantityId::MeanOpenLift);
    const analysis::ShownQuantity cdEff = shown(QuantityId::EffectiveDischargeCoefficient);
    return {.label = QString::fromUtf8(label),
            .tint = tint,
            .cdInput = ui::quantityText(cdInput),
            .ratedLift = ui::formatFixed(2, suction ? cd.ratedLiftSucMm : cd.ratedLiftDisMm, QStringLiteral("mm")),
            .meanOpen = ui::quantityTextWithUnit(meanOpen),
            .eta = ui::formatFixed(1, eta * 100.0) + QStringLiteral("%"),
            .cdEff = ui::quantityText(cdEff),
            .band = liftUtilisationBand(eta),
            .cdInputQuantities = ui::tagOf(cdInput),
            .meanOpenQuantities = ui::tagOf(meanOpen),
            .etaQuantities = {{QuantityId::LiftEfficiency, end}},
            .cdEffQuantities = ui::tagOf(cdEff)};
}

}  // namespace

// Poor is also the answer for a value outside the enumerators, so an unknown grade never looks
// good.
Band timingBand(analysis::TimingGrade grade) {
    switch (grade) {
        case analysis::TimingGrade::Good: return kGood;
        case analysis::TimingGrade::Fair: return kFair;
        case analysis::TimingGrade::Poor: break;
    }
    return kPoor;
}

// The risk arrives as a plain number: 0 is good, 1 is fair, and any other number counts as poor.
Band liftUtilisationBand(double eta) {
    switch (analysis::liftEfficiencyRisk(eta)) {
        case 0: return kGood;
        case 1: return kFair;
        default: return kPoor;
    }
}

// The limits are fractions and are printed as whole percentages. Were they 0.8 and 0.5, the text
// would run "✓ η ≥ 80%  •  ⚠ 50–80%  •  ❗ < 50%", followed by the remark on stagnation.
QString cdCaptionBands() {
    const QString pass = ui::formatFixed(0, 100.0 * analysis::kLiftEfficiencyPassFrom);
    const QString fail = ui::formatFixed(0, 100.0 * analysis::kLiftEfficiencyFailBelow);
    return QStringLiteral("✓ η ≥ ") + pass + QStringLiteral("%  •  ⚠ ") + fail + QStringLiteral("–") + pass +
           QStringLiteral("%  •  ❗ < ") + fail + QStringLiteral("% (valve stagnates well below rated lift)");
}

// Works in three passes: rows and closing lags for each end, then the overlap of each end's valve
// pair, then the joining of the lag lines.
std::optional<TimingMap> timingMapSection(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    if (!r.valveTiming.hasData()) return std::nullopt;
    TimingMap map;
    // Every end's closing lag with its own grade: the rows grade the opening lag they show.
    // The crank ends' lags on a line of their own, so the line stays as wide as the map.
    QString headEnds;
    QString crankEnds;
    for (const TimingEnd& end : kTimingEnds) {
        const analysis::ValveEndTiming* t = analysis::valveTimingAt(r, p, end.place);
        // An end without timing is skipped, and so is a valve that neither opened nor stays off
        // its seat. One held off its seat keeps its row although it has no opening.
        if (t == nullptr || !(t->hasOpened() || t->staysOffSeat)) continue;
        const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity({id, end.place}, r, p); };
        map.rows.push_back(timingRow(end, r, p));
        const analysis::ShownQuantity closeLag = shown(analysis::QuantityId::ValveCloseLag);
        // The row has already been added, so an end without a closing lag is missing from the text
        // line only.
        if (!closeLag.value) continue;
        const bool headEnd =
            end.place == analysis::QuantityPlace::HeadEndSuction || end.place == analysis::QuantityPlace::HeadEndDischarge;
        QString& line = headEnd ? headEnds : crankEnds;
        // The separator goes before every entry but the first, as in "HE suc close lag +7.3° ⚠  •
        // HE dis close lag -2.0° ✓".
        line += (line.isEmpty() ? QString() : QStringLiteral("  •  ")) + QString::fromUtf8(end.label) +
                QStringLiteral(" close lag ") + shownDegrees(closeLag, true) + u' ' + lagBand(closeLag).symbol;
        map.closeLagQuantities.push_back(closeLag.tag);
    }
    // The timing can hold data while no valve qualifies for a row; the section is then left out
    // rather than shown empty.
    if (map.rows.empty()) return std::nullopt;
    // Overlap needs both valves of the same end, so the ends are taken as pairs. An end lacking
    // either timing is passed over, and each overlap found gets its own line.
    for (const auto& [label, suction, discharge] :
         {std::tuple{"HE", analysis::QuantityPlace::HeadEndSuction, analysis::QuantityPlace::HeadEndDischarge},
          std::tuple{"CE", analysis::QuantityPlace::CrankEndSuction, analysis::QuantityPlace::CrankEndDischarge}}) {
        const analysis::ValveEndTiming* suc = analysis::valveTimingAt(r, p, suction);
        const analysis::ValveEndTiming* dis = analysis::valveTimingAt(r, p, discharge);
        if (suc == nullptr || dis == nullptr) continue;
        const std::optional<double> overlap = analysis::dischargeLiftedPastSuctionOpeningDeg(*suc, *dis);
        if (!overlap) continue;
        map.overlapLine += (map.overlapLine.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromUtf8(label) +
                           QStringLiteral(": discharge still lifted when the suction opens, for ") +
                           ui::formatFixed(1, *overlap) + QStringLiteral("° ⚠");
    }
    map.closeLagLine = headEnds;
    // The line break is added only between two filled lines, so a cylinder with crank-end lags
    // alone does not start with a blank one.
    if (!crankEnds.isEmpty()) map.closeLagLine += (headEnds.isEmpty() ? QString() : QStringLiteral("\n")) + crankEnds;
    // The explanation of the sign comes once, after the last lag, and not at all when there are
    // none.
    if (!map.closeLagLine.isEmpty()) map.closeLagLine += QStringLiteral("  (neg. = early close)");
    return map;
}

std::optional<std::vector<CdRow>> effectiveCdSection(const analysis::AnalysisResult& result,
                                                     const model::CompressorParams& params) {
    if (!result.cdODE.hasData()) return std::nullopt;
    // The run covers one cylinder end, and this decides only whether its two rows are labelled HE
    // or CE; the figures are looked up the same way for both.
    const bool headEnd = analysis::headRunPosition(params, true) == analysis::QuantityPlace::HeadEndSuction;
    return std::vector<CdRow>{
        cdRow(headEnd ? "HE suc" : "CE suc", ColorRole::Blue, result, params, analysis::QuantityPlace::Suction),
        cdRow(headEnd ? "HE dis" : "CE dis", ColorRole::Orange, result, params, analysis::QuantityPlace::Discharge),
    };
}

}  // namespace hlm::app::results
