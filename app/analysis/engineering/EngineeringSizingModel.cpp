#include "app/analysis/engineering/EngineeringSizingModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/PlastininVelocityLimit.h"
#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using charts::ColorRole;
using ui::formatFixed;

namespace {

const QString kDash = ui::missingValue();
const QString kFrenkelBook = QStringLiteral("М.И. Френкель — «Поршневые компрессоры» (1968)");

//! A k correction closer to 1 than this counts as none (a diatomic gas).
constexpr double kNoCorrectionTolerance = 0.005;

//! Third column of the α row: h/b with a computed slot width, else where α came from; a strip
//! (reed, feather) has no seat channel, so no α.
QString alphaComment(const physics::FlowResult& flow, const model::CompressorParams& params) {
    if (model::family(params.valveType) == model::ValveFamily::Cantilever) return notEvaluatedForType();
    if (flow.plastininB > kPlastininMinSlotWidthM)
        return QStringLiteral("h/b = ") + formatFixed(2, params.liftInch * util::kMetresPerInch / flow.plastininB);
    return flow.plastininAlpha > 0.0 ? QStringLiteral("b estimated") : QString();
}

CardRow phiRow(const QString& label, const analysis::ShownQuantity& phi) {
    if (phi.notComputed == analysis::NotComputed::DoesNotApply) return {label, kDash, {}, RowMark::None};
    CardRow row = quantityRow(label, phi, {});
    if (!phi.value) return row;
    switch (analysis::areaUtilisation(*phi.value)) {
        case analysis::AreaUtilisation::Impossible:
            row.unit = QStringLiteral("impossible (> 1) — check the seat and flow areas");
            break;
        case analysis::AreaUtilisation::Low: row.unit = QStringLiteral("low — consider more valves"); break;
        default: row.unit = QStringLiteral("✓ good"); break;
    }
    return row;
}

CardRow areaRow(const QString& end, double phiM2) {
    const QString label = end + QStringLiteral("  ") + ui::localizedText(l10n::L10n::perValve);
    return {label, phiM2 > 0.0 ? formatFixed(2, phiM2 * 1e4) : kDash, QStringLiteral("cm²"), RowMark::None};
}

CardGauge frenkelGauge(const QString& label, double m, const analysis::FrenkelMachVerdict& frenkel) {
    const double limit = frenkel.limit;
    CardGauge gauge{.label = label, .value = kDash, .verdict = kDash, .color = ColorRole::Secondary};
    if (!std::isfinite(m)) return gauge;
    if (m > 0.0) gauge.value = ui::sprintf("%.4f", m);
    if (!frenkel.applies || !std::isfinite(limit)) return gauge;  // nothing to judge, no verdict colour
    gauge.color = ratioColor(m, limit);
    if (m <= 0.0 || limit <= 0.0) return gauge;
    switch (analysis::frenkelMachBand(m / limit)) {
        case analysis::FrenkelMachBand::WellSized: gauge.verdict = QStringLiteral("✓ Well sized"); break;
        case analysis::FrenkelMachBand::WithinLimit: gauge.verdict = QStringLiteral("✓ Within limit"); break;
        case analysis::FrenkelMachBand::SlightlyOver: gauge.verdict = QStringLiteral("⚠ Velocity slightly over"); break;
        case analysis::FrenkelMachBand::OverLimit:
            gauge.verdict = QStringLiteral("✗ Velocity over limit — flow area undersized");
            break;
    }
    return gauge;
}

CardRow marginRow(const QString& label, double m, bool pass, const analysis::FrenkelMachVerdict& frenkel) {
    if (!(m > 0.0)) return {label, kDash, {}, RowMark::None};
    const QString margin = formatFixed(4, frenkel.limit - m);
    if (!frenkel.applies) return {label, margin, QStringLiteral("informational"), RowMark::None};
    return {label, margin, pass ? QStringLiteral("✓ OK") : QStringLiteral("✗ Exceeds limit"), passOrFail(pass)};
}

//! One valve's lift held to the durability limit: both valves' lifts are judged, each by its own row.
CardRow liftRow(const QString& label, const physics::FlowResult& flow, const model::CompressorParams& params,
                analysis::QuantityPlace end) {
    const analysis::ShownQuantity lift = analysis::shownFlowQuantity({analysis::QuantityId::ValveLift, end}, flow, params);
    CardRow row = quantityRow(label, lift, QStringLiteral("mm"));
    if (lift.value && lift.risk)
        row.unit += *lift.risk == analysis::Risk::Fail ? QStringLiteral("  ✗ exceeds durability limit")
                                                       : QStringLiteral("  ✓ within limit");
    return row;
}

CardRow forceRow(const QString& label, double forceN) {
    return {label, ui::sprintf("%.1f", forceN), QStringLiteral("N"), RowMark::None};
}

}  // namespace

CardBody equivalentAreaCard(const physics::FlowResult& flow, const model::CompressorParams& params) {
    CardBody body;
    const double alpha = flow.plastininAlpha;
    appendSeparated(body, {QStringLiteral("α_ш  (flow coeff., Fig. 6.9)"), alpha > 0.0 ? formatFixed(3, alpha) : kDash,
                           alphaComment(flow, params), RowMark::None});
    appendSeparated(body, areaRow(QStringLiteral("Φ_suc"), flow.plastininPhiSuc));
    appendSeparated(body, areaRow(QStringLiteral("Φ_dis"), flow.plastininPhiDis));
    if (flow.frenkelPhiSuc > 0.0 || flow.frenkelPhiDis > 0.0) {
        const auto phi = [&](analysis::QuantityPlace end) {
            return analysis::shownFlowQuantity({analysis::QuantityId::FrenkelPhi, end}, flow, params);
        };
        appendSeparated(body, phiRow(QStringLiteral("φ_suc = Φ / F_seat  per valve  (Fig. VII.73)"),
                                     phi(analysis::QuantityPlace::Suction)));
        appendSeparated(body, phiRow(QStringLiteral("φ_dis = Φ / F_seat  per valve  (Fig. VII.73)"),
                                     phi(analysis::QuantityPlace::Discharge)));
        appendSeparated(body, {QStringLiteral("Source"), kFrenkelBook + QStringLiteral(", eq. VII.41, Fig. VII.73"), {},
                               RowMark::None});
    }
    if (flow.liftDurMaxMm > 0.0) {
        appendSeparated(body, {QStringLiteral("h_max  (Fig. VII.71, durability limit)"), formatFixed(2, flow.liftDurMaxMm),
                               QStringLiteral("mm  — ring/disc at ") + shortestDecimal(params.rpm) +
                                   QStringLiteral(" rpm, p_dis ") + formatFixed(0, params.pDisGauge) +
                                   QStringLiteral(" bar"),
                               RowMark::None});
        appendSeparated(body, liftRow(QStringLiteral("h_suc  (actual lift)"), flow, params, analysis::QuantityPlace::Suction));
        appendSeparated(body, liftRow(QStringLiteral("h_dis  (actual lift)"), flow, params, analysis::QuantityPlace::Discharge));
    }
    return body;
}

CardBody velocityCriterionCard(const physics::FlowResult& flow, const model::CompressorParams& params) {
    const analysis::PlastininFLimit band = analysis::plastininFLimit(params.pSucGauge);
    const analysis::ShownQuantity f = analysis::shownFlowQuantity({analysis::QuantityId::PlastininF}, flow, params);
    CardRow computedRow{ui::localizedText(l10n::L10n::fComputed), ui::notEvaluatedForValveType(), {}, RowMark::None};
    CardRow marginRow{ui::localizedText(l10n::L10n::fMargin), kDash, {}, RowMark::None};
    if (f.notComputed != analysis::NotComputed::DoesNotApply) {
        computedRow = quantityRow(computedRow.label, f, {});
        marginRow.mark = computedRow.mark;
        if (f.value && f.limit) {
            marginRow.value = formatFixed(4, *f.limit - *f.value);
            marginRow.unit = f.risk == analysis::Risk::Fail ? QStringLiteral("✗ Exceeds limit") : QStringLiteral("✓ OK");
        }
    }
    return separatedRows({computedRow,
                          {ui::localizedText(l10n::L10n::fLimit), formatFixed(2, band.limit),
                           ui::toQString(band.bandLabel), RowMark::None},
                          marginRow});
}

namespace {

// The exponent the correction √(1.4/κ_s) was worked from: the isentropic exponent
// of the gas at suction, not Cp/Cv nor the stage's typed value.
double correctionExponent(double kcorr) { return 1.4 / (kcorr * kcorr); }

}  // namespace

CardBody frenkelMCard(const physics::FlowResult& flow, const model::CompressorParams& params) {
    const double limit = flow.frenkelMLimit;
    const double kcorr = flow.frenkelKcorr;
    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, params.valveType);
    const double correctedLimit = frenkel.limit;
    const bool noCorrection = std::abs(kcorr - 1.0) < kNoCorrectionTolerance;

    CardBody body;
    if (!frenkel.applies) {
        body.items.emplace_back(CardLine{
            .text = {.text = QStringLiteral("Limits below are Frenkel ring-plate data; poppet feasibility is governed by "
                                            "impact velocity and resonance margin instead."),
                     .sizePt = 10.0},
            .bottomPt = 4});
    }
    body.items.emplace_back(CardGaugePair{frenkelGauge(QStringLiteral("M_suc"), flow.frenkelMSuc, frenkel),
                                          frenkelGauge(QStringLiteral("M_dis"), flow.frenkelMDis, frenkel)});
    // The bands of Table VII.7 are those of Table 6.1, in bar.
    appendSeparated(body, {QStringLiteral("M_limit  (Table VII.7, k=1.4)"), formatFixed(2, limit),
                           ui::toQString(analysis::plastininFLimit(params.pSucGauge).bandLabel), RowMark::None});
    appendSeparated(body, {QStringLiteral("k-correction  √(1.4/κ_s),  κ_s isentropic at suction  (eq. VII.45)"),
                           noCorrection ? QStringLiteral("1.00  (no correction)")
                                        : ui::sprintf("%.3f  (κ_s=%.3f)", kcorr, correctionExponent(kcorr)),
                           noCorrection ? QStringLiteral("diatomic gas")
                                        : QStringLiteral("→ M_limit_corr = ") + formatFixed(3, correctedLimit),
                           RowMark::None});
    appendSeparated(body, {QStringLiteral("M_limit (corrected)"), formatFixed(3, correctedLimit),
                           noCorrection ? QStringLiteral("= Table VII.7 value")
                                        : QStringLiteral("= ") + formatFixed(2, limit) + QStringLiteral(" × ") +
                                              ui::sprintf("%.3f", kcorr),
                           RowMark::None});
    appendSeparated(body, marginRow(QStringLiteral("Margin suc  M_lim − M_suc"), flow.frenkelMSuc, frenkel.suctionPass,
                                    frenkel));
    appendSeparated(body, marginRow(QStringLiteral("Margin dis  M_lim − M_dis"), flow.frenkelMDis,
                                    frenkel.dischargePass, frenkel));
    appendSeparated(body, {QStringLiteral("Source"), kFrenkelBook + QStringLiteral(", §VII Table VII.7"), {},
                           RowMark::None});
    return body;
}

CardBody frenkelSpringPreloadCard(const physics::FlowResult& flow) {
    const double sucLo = flow.frenkelSpringFSucLo;
    const double sucHi = flow.frenkelSpringFSucHi;
    const double disLo = flow.frenkelSpringFDisLo;
    const double disHi = flow.frenkelSpringFDisHi;
    const double low = !(sucLo > 0.0) ? disLo : !(disLo > 0.0) ? sucLo : (disLo < sucLo ? disLo : sucLo);
    const double high = sucHi <= disHi ? disHi : sucHi;

    std::vector<CardRow> rows;
    if (sucLo > 0.0) {
        rows.push_back(forceRow(QStringLiteral("F_spring  suction  κ=0.05"), sucLo));
        rows.push_back(forceRow(QStringLiteral("F_spring  suction  κ=0.12"), sucHi));
    }
    if (disLo > 0.0) {
        rows.push_back(forceRow(QStringLiteral("F_spring  discharge  κ=0.05"), disLo));
        rows.push_back(forceRow(QStringLiteral("F_spring  discharge  κ=0.12"), disHi));
    }
    rows.push_back({QStringLiteral("Recommended range"), ui::sprintf("%.0f – %.0f", low, high),
                    QStringLiteral("N   (F = ρ_p·p·Φ·κ,  ρ_p=0.55)"), RowMark::None});
    rows.push_back({QStringLiteral("κ  (spring duty coefficient)"), QStringLiteral("0.05 – 0.12"),
                    QStringLiteral("light duty → heavy duty  (Frenkel Table VII.9)"), RowMark::None});
    rows.push_back({QStringLiteral("Source"), kFrenkelBook + QStringLiteral(", eq. VII.50'"), {}, RowMark::None});
    return separatedRows(std::move(rows));
}

}  // namespace hlm::app::results
