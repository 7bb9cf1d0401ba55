#include "app/analysis/dynamics/ValveTimingModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

constexpr double kLiftUtilisationGood = 0.80;
constexpr double kLiftUtilisationFair = 0.65;

const Band kGood{QStringLiteral("✓"), ColorRole::Green};
const Band kFair{QStringLiteral("⚠"), ColorRole::Orange};
const Band kPoor{QStringLiteral("❗"), ColorRole::Red};

QString degrees(double v) { return ui::formatFixed(1, v) + QStringLiteral("°"); }
//! Lags carry their sign: "+7.3°", "-2.0°".
QString signedDegrees(double v) {
    return std::isfinite(v) ? ui::sprintf("%+.1f°", v) : ui::missingValue();
}
QString degreesOrDash(double v, bool available) { return available ? degrees(v) : ui::missingValue(); }

TimingRow timingRow(const char* label, ColorRole tint, double opacity, const analysis::ValveEndTiming& t) {
    return {.label = QString::fromUtf8(label),
            .tint = tint,
            .tintOpacity = opacity,
            .open = degrees(t.openAngleDeg),
            .close = degreesOrDash(t.closeAngleDeg, t.closeAngleDeg >= 0.0),
            .duration = degreesOrDash(t.openDurDeg, t.openDurDeg > 0.0),
            .ideal = degreesOrDash(t.idealOpenDeg, t.idealOpenDeg >= 0.0),
            .lag = signedDegrees(t.openLagDeg),
            .band = timingBand(analysis::timingLagGrade(t.openLagDeg))};
}

CdRow cdRow(const char* label, ColorRole tint, double cdInput, double ratedMm, double meanMm, double eta,
            double cdEff) {
    const QString mm = QStringLiteral("mm");
    return {.label = QString::fromUtf8(label),
            .tint = tint,
            .cdInput = ui::formatFixed(3, cdInput),
            .ratedLift = ui::formatFixed(2, ratedMm, mm),
            .meanOpen = ui::formatFixed(2, meanMm, mm),
            .eta = ui::formatFixed(1, eta * 100.0) + QStringLiteral("%"),
            .cdEff = ui::formatFixed(3, cdEff),
            .band = liftUtilisationBand(eta)};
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
    if (eta >= kLiftUtilisationGood) return kGood;
    if (eta >= kLiftUtilisationFair) return kFair;
    return kPoor;
}

std::optional<TimingMap> timingMapSection(const analysis::ValveTimingResult& t) {
    if (!t.hasData()) return std::nullopt;
    TimingMap map;
    const struct {
        const char* label;
        ColorRole tint;
        double opacity;
        const analysis::ValveEndTiming& timing;
    } ends[] = {
        {"HE suc", ColorRole::Blue, 1.0, t.heSuc},
        {"HE dis", ColorRole::Orange, 1.0, t.heDis},
        {"CE suc", ColorRole::Blue, 0.7, t.ceSuc},
        {"CE dis", ColorRole::Orange, 0.7, t.ceDis},
    };
    for (const auto& e : ends)
        if (e.timing.hasOpened()) map.rows.push_back(timingRow(e.label, e.tint, e.opacity, e.timing));

    if (t.heSuc.hasOpened()) {
        const auto closeLag = [](double lagDeg) {
            return signedDegrees(lagDeg) + u' ' + timingBand(analysis::timingLagGrade(lagDeg)).symbol;
        };
        // Every end's closing lag with its own grade: the rows grade the opening lag they show.
        map.closeLagLine = QStringLiteral("HE suc close lag ") + closeLag(t.heSuc.closeLagDeg);
        if (t.heDis.hasOpened()) map.closeLagLine += QStringLiteral("  •  HE dis close lag ") + closeLag(t.heDis.closeLagDeg);
        // The crank ends on a line of their own, so the line stays as wide as the map.
        QString crankEnds;
        const std::pair<const char*, const analysis::ValveEndTiming*> crank[] = {{"CE suc", &t.ceSuc}, {"CE dis", &t.ceDis}};
        for (const auto& [label, end] : crank)
            if (end->hasOpened() && end->closeAngleDeg >= 0.0)
                crankEnds += (crankEnds.isEmpty() ? QString() : QStringLiteral("  •  ")) + QString::fromUtf8(label) +
                             QStringLiteral(" close lag ") + closeLag(end->closeLagDeg);
        if (!crankEnds.isEmpty()) map.closeLagLine += QStringLiteral("\n") + crankEnds;
        map.closeLagLine += QStringLiteral("  (neg. = early close)");
    }
    return map;
}

std::optional<std::vector<CdRow>> effectiveCdSection(const analysis::CdODEResult& cd) {
    if (!cd.hasData()) return std::nullopt;
    return std::vector<CdRow>{
        cdRow("HE suc", ColorRole::Blue, cd.cdInputSuc, cd.ratedLiftSucMm, cd.meanLiftOpenSucMm, cd.etaLiftSuc,
              cd.cdEffSuc),
        cdRow("HE dis", ColorRole::Orange, cd.cdInputDis, cd.ratedLiftDisMm, cd.meanLiftOpenDisMm, cd.etaLiftDis,
              cd.cdEffDis),
    };
}

}  // namespace hlm::app::results
