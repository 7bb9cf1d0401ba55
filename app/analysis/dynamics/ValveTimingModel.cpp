#include "app/analysis/dynamics/ValveTimingModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

const Band kGood{QStringLiteral("✓"), ColorRole::Green};
const Band kFair{QStringLiteral("⚠"), ColorRole::Orange};
const Band kPoor{QStringLiteral("❗"), ColorRole::Red};

QString degrees(double v) { return ui::formatFixed(1, v) + QStringLiteral("°"); }
QString degreesOrDash(double v, bool available) { return available ? degrees(v) : ui::missingValue(); }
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

struct TimingEnd {
    const char* label;
    ColorRole tint;
    double opacity;
    analysis::QuantityPlace place;
};

constexpr TimingEnd kTimingEnds[] = {
    {"HE suc", ColorRole::Blue, 1.0, analysis::QuantityPlace::HeadEndSuction},
    {"HE dis", ColorRole::Orange, 1.0, analysis::QuantityPlace::HeadEndDischarge},
    {"CE suc", ColorRole::Blue, 0.7, analysis::QuantityPlace::CrankEndSuction},
    {"CE dis", ColorRole::Orange, 0.7, analysis::QuantityPlace::CrankEndDischarge},
};

TimingRow timingRow(const TimingEnd& end, const analysis::ValveEndTiming& t, const analysis::ShownQuantity& close,
                    const analysis::ShownQuantity& lag) {
    return {.label = QString::fromUtf8(end.label),
            .tint = end.tint,
            .tintOpacity = end.opacity,
            .open = degrees(t.openAngleDeg),
            .close = shownDegrees(close, false),
            .duration = degreesOrDash(t.openDurDeg, t.openDurDeg > 0.0),
            .ideal = degreesOrDash(t.idealOpenDeg, t.idealOpenDeg >= 0.0),
            .lag = shownDegrees(lag, true),
            .band = lagBand(lag),
            .closeQuantities = ui::tagOf(close),
            .lagQuantities = ui::tagOf(lag)};
}

CdRow cdRow(const char* label, ColorRole tint, double cdInput, double ratedMm, double meanMm, double eta,
            double cdEff, analysis::QuantityPlace end) {
    const QString mm = QStringLiteral("mm");
    return {.label = QString::fromUtf8(label),
            .tint = tint,
            .cdInput = ui::formatFixed(3, cdInput),
            .ratedLift = ui::formatFixed(2, ratedMm, mm),
            .meanOpen = ui::formatFixed(2, meanMm, mm),
            .eta = ui::formatFixed(1, eta * 100.0) + QStringLiteral("%"),
            .cdEff = ui::formatFixed(3, cdEff),
            .band = liftUtilisationBand(eta),
            .etaQuantities = {{analysis::QuantityId::LiftEfficiency, end}}};
}

}  // namespace

Band timingBand(analysis::TimingGrade grade) {
    switch (grade) {
        case analysis::TimingGrade::Good: return kGood;
        case analysis::TimingGrade::Fair: return kFair;
        case analysis::TimingGrade::Poor: break;
    }
    return kPoor;
}

Band liftUtilisationBand(double eta) {
    switch (analysis::liftEfficiencyRisk(eta)) {
        case 0: return kGood;
        case 1: return kFair;
        default: return kPoor;
    }
}

QString cdCaptionBands() {
    const QString pass = ui::formatFixed(0, 100.0 * analysis::kLiftEfficiencyPassFrom);
    const QString fail = ui::formatFixed(0, 100.0 * analysis::kLiftEfficiencyFailBelow);
    return QStringLiteral("✓ η ≥ ") + pass + QStringLiteral("%  •  ⚠ ") + fail + QStringLiteral("–") + pass +
           QStringLiteral("%  •  ❗ < ") + fail + QStringLiteral("% (valve stagnates well below rated lift)");
}

std::optional<TimingMap> timingMapSection(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    if (!r.valveTiming.hasData()) return std::nullopt;
    TimingMap map;
    // Every end's closing lag with its own grade: the rows grade the opening lag they show.
    // The crank ends' lags on a line of their own, so the line stays as wide as the map.
    QString headEnds;
    QString crankEnds;
    for (const TimingEnd& end : kTimingEnds) {
        const analysis::ValveEndTiming* t = analysis::valveTimingAt(r, p, end.place);
        if (t == nullptr || !t->hasOpened()) continue;
        const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity({id, end.place}, r, p); };
        const analysis::ShownQuantity lag = shown(analysis::QuantityId::ValveOpenLag);
        map.rows.push_back(timingRow(end, *t, shown(analysis::QuantityId::ValveCloseAngle), lag));
        const analysis::ShownQuantity closeLag = shown(analysis::QuantityId::ValveCloseLag);
        if (!closeLag.value) continue;
        const bool headEnd =
            end.place == analysis::QuantityPlace::HeadEndSuction || end.place == analysis::QuantityPlace::HeadEndDischarge;
        QString& line = headEnd ? headEnds : crankEnds;
        line += (line.isEmpty() ? QString() : QStringLiteral("  •  ")) + QString::fromUtf8(end.label) +
                QStringLiteral(" close lag ") + shownDegrees(closeLag, true) + u' ' + lagBand(closeLag).symbol;
        map.closeLagQuantities.push_back(closeLag.tag);
    }
    if (map.rows.empty()) return std::nullopt;
    map.closeLagLine = headEnds;
    if (!crankEnds.isEmpty()) map.closeLagLine += (headEnds.isEmpty() ? QString() : QStringLiteral("\n")) + crankEnds;
    if (!map.closeLagLine.isEmpty()) map.closeLagLine += QStringLiteral("  (neg. = early close)");
    return map;
}

std::optional<std::vector<CdRow>> effectiveCdSection(const analysis::CdODEResult& cd, bool headEnd) {
    if (!cd.hasData()) return std::nullopt;
    return std::vector<CdRow>{
        cdRow(headEnd ? "HE suc" : "CE suc", ColorRole::Blue, cd.cdInputSuc, cd.ratedLiftSucMm, cd.meanLiftOpenSucMm,
              cd.etaLiftSuc, cd.cdEffSuc, analysis::QuantityPlace::Suction),
        cdRow(headEnd ? "HE dis" : "CE dis", ColorRole::Orange, cd.cdInputDis, cd.ratedLiftDisMm, cd.meanLiftOpenDisMm,
              cd.etaLiftDis, cd.cdEffDis, analysis::QuantityPlace::Discharge),
    };
}

}  // namespace hlm::app::results
