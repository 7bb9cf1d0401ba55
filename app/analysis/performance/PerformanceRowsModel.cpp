#include "app/analysis/performance/PerformanceRowsModel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/CompressorParams.h"
#include "core/model/ElementNames.h"
#include "core/model/RingMaterial.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

namespace {

const QString kDash = QStringLiteral("—");
const QString kPass = QStringLiteral(" ✓");
const QString kCaution = QStringLiteral(" ⚠");
const QString kFail = QStringLiteral(" ❗");
const QString kNone;


template <class T>
bool finiteArg(const T& value) {
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

//! printf-style text without locale; "—" when any number in it is not finite.
template <class... Args>
QString text(std::string_view format, const Args&... args) {
    if (!(finiteArg(args) && ...)) return kDash;
    return ui::sprintf(format, args...);
}

//! `value` followed by `mark`; the missing mark stays alone.
QString marked(const QString& value, const QString& mark) { return value == kDash ? value : value + mark; }

//! The value with `decimals` when it is greater than 0, else "—".
QString positive(int decimals, double value) { return value > 0.0 ? formatFixed(decimals, value) : kDash; }

//! Which valve ends of the cylinder carry valves.
struct ValvePresence {
    bool heSuc = false;
    bool ceSuc = false;
    bool heDis = false;
    bool ceDis = false;
    bool headEnd = false;       //!< head-end suction plus discharge valves above 0
    bool doubleActing = false;  //!< head-end valves and crank-end valves

    explicit ValvePresence(const model::CompressorParams& p)
        : heSuc(p.heSuctionValves > 0),
          ceSuc(p.ceSuctionValves > 0),
          heDis(p.heDischargeValves > 0),
          ceDis(p.ceDischargeValves > 0),
          headEnd(static_cast<double>(p.heSuctionValves) + static_cast<double>(p.heDischargeValves) > 0.0),
          doubleActing(headEnd &&
                       static_cast<double>(p.ceSuctionValves) + static_cast<double>(p.ceDischargeValves) > 0.0) {}
};

using CellFormat = std::function<QString(double)>;

CellFormat fixedFormat(int decimals, bool positiveOnly) {
    return [decimals, positiveOnly](double value) {
        if (positiveOnly && !(value > 0.0)) return kDash;
        return formatFixed(decimals, value);
    };
}

//! Largest element of a force list; nothing for an empty list.
std::optional<double> largest(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return *std::max_element(values.begin(), values.end());
}

QString riskMark(std::int64_t level) { return level == 0 ? kPass : level == 1 ? kCaution : kFail; }

//! A life in hours with a cap text at and above `cap`; the marker follows the uncapped value.
QString cappedHours(double hours, double cap, const QString& capText) {
    if (!std::isfinite(hours)) return kDash;
    return hours >= cap ? capText : text("%.0f", hours);
}

QString lifeMark(double hours, double failBelow, double cautionBelow) {
    return hours < failBelow ? kFail : hours < cautionBelow ? kCaution : kPass;
}

class RowBuilder {
public:
    RowBuilder(const analysis::AnalysisResult& result, const model::CompressorParams& params)
        : r(result), f(result.flowResult), p(params), v(params) {
        m_allowableImpactMPa = analysis::allowableImpactStressMPa(p.ringMaterial);
        m_pathExponent = p.hasPolytropicPath();
        m_rows.reserve(kPerformanceRowCount);
    }

    std::vector<VDARow> build() {
        flowRows();
        thermodynamicRows();
        dynamicRows();
        impactRows();
        timingAndLoadRows();
        return std::move(m_rows);
    }

private:
    const analysis::AnalysisResult& r;
    const physics::FlowResult& f;
    const model::CompressorParams& p;
    const ValvePresence v;
    double m_allowableImpactMPa = 0.0;
    bool m_pathExponent = false;
    std::vector<VDARow> m_rows;

    void add(QString label, QString heSuc, QString ceSuc, QString heDis, QString ceDis, QString stage,
             QString unit) {
        m_rows.push_back({std::move(label), std::move(heSuc), std::move(ceSuc), std::move(heDis), std::move(ceDis),
                          std::move(stage), std::move(unit)});
    }
    void stageRow(QString label, QString stage, QString unit = {}) {
        add(std::move(label), kDash, kDash, kDash, kDash, std::move(stage), std::move(unit));
    }
    void endRow(QString label, QString unit, QString heSuc, QString ceSuc, QString heDis, QString ceDis) {
        add(std::move(label), std::move(heSuc), std::move(ceSuc), std::move(heDis), std::move(ceDis), kDash,
            std::move(unit));
    }
    //! Tags the last row with the quantity its value cells show.
    void tagLast(analysis::QuantityId id) { m_rows.back().quantity = id; }
    //! Tags a row whose stage column shows the quantity at one valve end.
    void tagLast(analysis::QuantityId id, analysis::QuantityPlace end) {
        m_rows.back().quantity = id;
        m_rows.back().stageQuantities = {{id, end}};
    }
    //! Why an acoustic figure is missing: the inputs it needs, or, for a flow that gives the valve type
    //! no speed of sound (reeds and feathers), that reason, since entering inputs would not help.
    QString missingInputHint(const QString& enterHint) const {
        if (f.cSoundSucMs > 0.0) return enterHint;
        return ui::missingValue(ui::reasonText(analysis::PulsationSeverityAnalysis::kNoSoundSpeedReason));
    }
    analysis::ShownQuantity shown(analysis::QuantityId id, analysis::QuantityPlace place = analysis::QuantityPlace::Stage) const {
        return analysis::shownQuantity({id, place}, r, p);
    }
    //! A row of a catalogued quantity of the stage or of the four valve
    //! positions, each cell from the catalogue; "—" where there are no valves.
    void catalogueRow(QString label, analysis::QuantityId id) {
        using P = analysis::QuantityPlace;
        const auto cell = [&](P place) {
            const analysis::ShownQuantity q = shown(id, place);
            return q.notComputed == analysis::NotComputed::DoesNotApply ? kDash : ui::quantityText(q);
        };
        const QString unit = ui::quantityUnit(id);
        if (analysis::quantityInfo(id).places == analysis::PlaceKind::Stage)
            stageRow(std::move(label), cell(P::Stage), unit);
        else
            endRow(std::move(label), unit, cell(P::HeadEndSuction), cell(P::CrankEndSuction), cell(P::HeadEndDischarge),
                   cell(P::CrankEndDischarge));
        tagLast(id);
    }
    //! A catalogued quantity of the stage marked by the catalogue's verdict bands; "—" where it
    //! does not apply or the run did not give it.
    void bandedRow(QString label, analysis::QuantityId id) {
        const analysis::ShownQuantity q = shown(id);
        const bool none = q.notComputed == analysis::NotComputed::DoesNotApply || q.notComputed == analysis::NotComputed::Absent;
        const QString cell = none     ? kDash
                             : q.risk ? marked(ui::quantityText(q), riskMark(static_cast<std::int64_t>(*q.risk)))
                                      : ui::quantityText(q);
        stageRow(std::move(label), cell, ui::quantityUnit(id));
        tagLast(id);
    }
    //! A catalogued quantity at its place, `unit` after its number, marked by its verdict bands with
    //! `passMark` on a pass; "—" where it does not apply or the run did not give it.
    QString bandedCell(analysis::QuantityId id, analysis::QuantityPlace place, const QString& passMark = kPass,
                       const QString& unit = {}) const {
        const analysis::ShownQuantity q = shown(id, place);
        if (q.notComputed == analysis::NotComputed::DoesNotApply || q.notComputed == analysis::NotComputed::Absent)
            return kDash;
        const QString value = ui::quantityText(q) + (q.value ? unit : QString());
        if (!q.risk) return value;
        const auto risk = static_cast<std::int64_t>(*q.risk);
        return marked(value, risk == 0 ? passMark : riskMark(risk));
    }
    //! The number of a catalogued quantity without its mark, `capText` from `capFrom` on; "—" without a value.
    static QString cappedText(const analysis::ShownQuantity& q, double capFrom, const QString& capText) {
        if (q.notComputed == analysis::NotComputed::Absent || q.notComputed == analysis::NotComputed::DoesNotApply)
            return kDash;
        return q.value && *q.value >= capFrom ? capText : ui::quantityText(q);
    }
    //! A row whose stage cell shows one catalogued quantity of each listed valve end, joined by " / " and
    //! marked by the worst of their verdicts, unmarked while one is not computed; "—" when any has no value.
    void valveEndRow(QString label, analysis::QuantityId id, std::initializer_list<analysis::QuantityPlace> ends,
                     QString unit, double capFrom = std::numeric_limits<double>::infinity(), const QString& capText = {}) {
        QStringList parts;
        analysis::ShownTags tags;
        std::int64_t worst = -1;
        bool judged = true;
        for (const analysis::QuantityPlace end : ends) {
            const analysis::ShownQuantity q = shown(id, end);
            parts << cappedText(q, capFrom, capText);
            tags.push_back(q.tag);
            if (q.risk) worst = std::max(worst, static_cast<std::int64_t>(*q.risk));
            // The other end's verdict would judge an end that has no number.
            judged = judged && q.value.has_value();
        }
        if (!judged) worst = -1;
        const QString cell = parts.contains(kDash) ? kDash : parts.join(QStringLiteral(" / "));
        stageRow(std::move(label), worst < 0 ? cell : marked(cell, riskMark(worst)), std::move(unit));
        m_rows.back().stageQuantities = std::move(tags);
    }
    //! End row of four values with the same format, each shown where its end has valves.
    void endValues(QString label, QString unit, std::array<double, 4> values, const CellFormat& format) {
        const auto cell = [&](double value, bool present) { return present ? format(value) : kDash; };
        endRow(std::move(label), std::move(unit), cell(values[0], v.heSuc), cell(values[1], v.ceSuc),
               cell(values[2], v.heDis), cell(values[3], v.ceDis));
    }
    //! A row of the impact velocity of each valve position in `format`, or of a figure
    //! `format` derives from it; "not computed" where the valve does not open.
    void impactRow(QString label, QString unit, const CellFormat& format, bool suction = true, bool discharge = true) {
        using P = analysis::QuantityPlace;
        const auto cell = [&](P place, bool shownHere) {
            const analysis::ShownQuantity q = shown(analysis::QuantityId::RunImpactVelocity, place);
            if (!shownHere || q.notComputed == analysis::NotComputed::DoesNotApply) return kDash;
            return q.value ? format(*q.value) : ui::quantityText(q);
        };
        endRow(std::move(label), std::move(unit), cell(P::HeadEndSuction, suction), cell(P::CrankEndSuction, suction),
               cell(P::HeadEndDischarge, discharge), cell(P::CrankEndDischarge, discharge));
    }


    //! The exponents the engine computed with, as the labels name them.
    double labelExponent() const { return r.thermodynamics.compressionExponent; }
    double isentropicExponent() const { return r.thermodynamics.isentropicExponent; }
    QString ringName() const { return ui::toQString(model::rawValue(p.ringMaterial)); }
    //! "ring material", "plate material" or "poppet material", as the Parameters editor names the element.
    QString elementMaterialWord() const {
        return ui::toQString(model::elementMaterialLabel(p.valveType)).toLower();
    }

    // ---- valve flow, volumetric efficiency and leakage --------------------------------
    void flowRows() {
        catalogueRow(localizedText(L10n::valveLossesKW), analysis::QuantityId::ValveLossPower);
        const double totalPower = f.totalPower();
        endValues("Valve Loss % Adiabatic", "%", {f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE},
                  [totalPower](double loss) {
                      return totalPower > 0.0 ? formatFixed(2, loss / totalPower * 100.0) : kDash;
                  });
        // The loss model's drops, which the valve losses and η_v use; the drop judged
        // against its limit is the ½·ρ·v²/Cd² of the valve motion below, under its own name.
        catalogueRow("ΔP avg  (" + ui::localizedText(l10n::L10n::lossModel) + " ζ·ρ·v²/2)", analysis::QuantityId::ValvePressureDrop);
        endValues("Max ΔP  (" + ui::localizedText(l10n::L10n::lossModel) + ", avg × π/2)", "bar", {f.dPSucHE, f.dPSucCE, f.dPDisHE, f.dPDisCE},
                  [](double dp) { return formatFixed(2, dp * std::numbers::pi * 0.5); });
        // The closing angle the timing map shows, read from the lift trace.
        catalogueRow("Valve Close Position", analysis::QuantityId::ValveCloseAngle);
        catalogueRow("Max Impact Velocity", analysis::QuantityId::RunImpactVelocity);
        const CellFormat velocity = [](double mPerMin) { return mPerMin >= 9999.0 ? kDash : formatFixed(0, mPerMin); };
        endValues("Sim. Gas Velocity", "m/min", {f.gasVelSucHE, f.gasVelSucCE, f.gasVelDisHE, f.gasVelDisCE},
                  velocity);
        tagLast(analysis::QuantityId::SimulatedGasVelocity);
        {
            const auto pair = [&](double value, bool he, bool ce) -> std::pair<QString, QString> {
                if (he) return {velocity(value), kDash};
                if (ce) return {kDash, velocity(value)};
                return {kDash, kDash};
            };
            const auto [heSuc, ceSuc] = pair(f.api618VelSuc, v.heSuc, v.ceSuc);
            const auto [heDis, ceDis] = pair(f.api618VelDis, v.heDis, v.ceDis);
            endRow("API 618 Gas Velocity", "m/min", heSuc, ceSuc, heDis, ceDis);
            tagLast(analysis::QuantityId::GasVelocityApi618);
        }
        {
            const QString suc = formatFixed(0, analysis::kApi618VelocityLimitSucMPerMin);
            const QString dis = formatFixed(0, analysis::kApi618VelocityLimitDisMPerMin);
            endRow("API 618 Limit", "m/min", v.heSuc ? suc : kDash, v.ceSuc ? suc : kDash, v.heDis ? dis : kDash,
                   v.ceDis ? dis : kDash);
        }
        {
            const auto info = [](const std::string& s, bool present) {
                return present && !s.empty() ? ui::toQString(s) : kDash;
            };
            endRow("ΣD_mean path", {}, info(f.sumDmeanSucInfo, v.heSuc), kDash, info(f.sumDmeanDisInfo, v.heDis),
                   kDash);
        }
        const auto suctionOnly = [&](QString label, QString unit, double he, double ce, const CellFormat& format) {
            endRow(std::move(label), std::move(unit), v.heSuc ? format(he) : kDash, v.ceSuc ? format(ce) : kDash,
                   kDash, kDash);
        };
        suctionOnly("Ideal VE", "%", f.idealVeHE * 100.0, f.idealVeCE * 100.0, fixedFormat(2, false));
        suctionOnly(localizedText(L10n::volEfficiency), "%", f.veHE * 100.0, f.veCE * 100.0, fixedFormat(2, false));
        tagLast(analysis::QuantityId::VolumetricEfficiency);
        suctionOnly("η_v  ideal  (Z-corr, dP=0)", "%", f.idealVeHE * 100.0, f.idealVeCE * 100.0,
                    fixedFormat(2, false));
        suctionOnly("η_v  classical  (n=" + formatFixed(3, labelExponent()) + ", no Z)", "%",
                    f.veHEClassical * 100.0, f.veCEClassical * 100.0, fixedFormat(2, false));
        suctionOnly("η_v  valve ΔP penalty  (ideal − actual)", "% pts", (f.idealVeHE - f.veHE) * 100.0,
                    (f.idealVeCE - f.veCE) * 100.0, fixedFormat(2, false));
        suctionOnly("Q_leak  suc  (Cd·A·√2ΔP/ρ, h=" + formatFixed(3, f.leakSeatGapMm) + " mm)", "L/s",
                    f.leakQSucHELs, f.leakQSucCELs, fixedFormat(3, true));
        endRow("Q_leak  dis", "L/s", kDash, kDash, v.heDis ? positive(3, f.leakQDisHELs) : kDash,
               v.ceDis ? positive(3, f.leakQDisCELs) : kDash);
        suctionOnly("Δη_v  blow-by  (suc+dis / V_swept)", "% pts", f.leakDEtaVHE, f.leakDEtaVCE,
                    fixedFormat(3, false));

        const analysis::ClosedPeriodLeakResult& leak = r.closedPeriodLeak;
        const bool leakData = leak.hasData();
        stageRow("Q_HP  closed seat  (H-P, h=" + formatFixed(3, leak.hGapMm) + " mm)",
                 leakData ? text("%.3e", leak.qLeakHPm3s) : QStringLiteral("—  (enter seat gap + viscosity)"),
                 "m³/s");
        stageRow("Closed fraction  (1 − ODE open fraction, dis valve)",
                 leakData ? text("%.1f%%", leak.closedFracDis * 100.0) : kDash);
        stageRow("V_leak/rev  closed seat  (Q_HP × t_closed)", leakData ? text("%.3e", leak.vLeakPerRevM3) : kDash,
                 "m³/rev");
        bandedRow("Δη_v  closed-seat H-P leakage", analysis::QuantityId::ClosedSeatLeakLoss);
        stageRow("Re_gap  (H-P laminar if Re < 2300)",
                 leakData ? marked(text("%.1f", leak.reynolds),
                                   leak.hpLaminar ? kPass : QStringLiteral(" ⚠ turbulent"))
                          : kDash);

        const analysis::VEDecompositionResult& ve = r.veDecomposition;
        const bool veData = ve.lambdaV > 0.0;
        stageRow("λ_v  clearance factor  (= η_v classical,  HE end)",
                 veData ? text("%.4f  (loss %.2f %%)", ve.lambdaV, ve.lossVPct) : kDash);
        stageRow("λ_t  superheat factor  =  T_suc / (T_suc + ΔT_wall)",
                 veData ? text("%.4f  (ΔT=%.1f K,  loss %.2f %%)", ve.lambdaT, ve.deltaTWallK, ve.lossTPct)
                        : QStringLiteral("—  (Woschni HT: enter bore/stroke/rpm)"));
        stageRow("λ_g  leakage factor   =  1 − Q_leak/V_swept",
                 veData ? text("%.4f  (loss %.3f %%)", ve.lambdaG, ve.lossGPct) : kDash);
        stageRow("η_v  =  λ_v × λ_t × λ_g  (Plastinin decomposition)",
                 veData ? text("%.2f %%  (classical: %.2f %%,  Δ=%.2f %% pts)", ve.etaV3factor * 100.0,
                               ve.etaVClassical * 100.0, (ve.etaV3factor - ve.etaVClassical) * 100.0)
                        : kDash);

        catalogueRow(QStringLiteral("Pseudo Q"), analysis::QuantityId::PseudoQ);
        endRow("Valve Loss (End total)", "kW", v.heSuc || v.heDis ? formatFixed(2, f.vlSucHE + f.vlDisHE) : kDash,
               v.ceSuc || v.ceDis ? formatFixed(2, f.vlSucCE + f.vlDisCE) : kDash, kDash, kDash);
        endRow("Adiabatic Power (End)", "kW", v.heDis ? formatFixed(2, f.powerHE) : kDash,
               v.ceDis ? formatFixed(2, f.powerCE) : kDash, kDash, kDash);
        const auto endCapacity = [&](bool delivers, analysis::QuantityPlace end) {
            return delivers ? ui::quantityText(shown(analysis::QuantityId::CylinderEndCapacity, end)) : kDash;
        };
        endRow("Capacity (End)", ui::quantityUnit(analysis::QuantityId::CylinderEndCapacity),
               endCapacity(v.heDis, analysis::QuantityPlace::HeadEnd), endCapacity(v.ceDis, analysis::QuantityPlace::CrankEnd),
               kDash, kDash);
        tagLast(analysis::QuantityId::CylinderEndCapacity);
    }

    // ---- discharge temperature, gas state, head, power and P-V cycle ------------------
    void thermodynamicRows() {
        const double tDisC = r.tDis - util::kKelvinAtZeroCelsius;
        if (m_pathExponent) {
            stageRow("T_dis  polytropic  (n=" + formatFixed(3, p.polytropicN) + ")", formatFixed(1, tDisC), "°C");
            tagLast(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
            stageRow("T_dis  isentropic ref  (k=" + formatFixed(4, isentropicExponent()) + ")",
                     r.thermodynamics.tDisIsentropicK > 100.0
                         ? formatFixed(1, r.thermodynamics.tDisIsentropicK - util::kKelvinAtZeroCelsius)
                         : kDash,
                     "°C");
        } else {
            stageRow("T_dis  isentropic  (k=" + formatFixed(4, isentropicExponent()) + ")", formatFixed(1, tDisC), "°C");
            tagLast(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
            stageRow("T_dis  Woschni HT corrected",
                     std::abs(r.tDisCorrected - r.tDis) > 0.5
                         ? ui::quantityText(shown(analysis::QuantityId::DischargeTemperature))
                         : kDash,
                     "°C");
            tagLast(analysis::QuantityId::DischargeTemperature);
        }
        if (p.declaredDisTempC > 0.1) {
            const double delta = p.declaredDisTempC - tDisC;
            const char* mark = analysis::declaredDischargeTempRisk(delta) == 0 ? "  ✓" : "  ⚠ verify basis";
            stageRow("T_dis  declared (datasheet)  vs computed",
                     text("%.0f°C  (Δ %+.0f K)%s", p.declaredDisTempC, delta, mark));
        } else {
            stageRow("T_dis  declared (datasheet)  vs computed", QStringLiteral("—  (enter in Parameters)"));
        }
        const double tMaxC = analysis::maxServiceTempC(p.ringMaterial);
        stageRow("T_max  " + elementMaterialWord() + "  (" + ringName() + ")", text("%.0f", tMaxC), "°C");
        if (tDisC > 0.0) {
            // Judged once, by the margin to the material's limit below.
            const double ratio = tDisC / tMaxC;
            const analysis::ShownQuantity margin = shown(analysis::QuantityId::ElementTemperatureMargin);
            stageRow("T_dis / T_max  (thermal margin)",
                     marked(text("%.0f / %.0f  (%.0f %%)", tDisC, tMaxC, ratio * 100.0),
                            margin.risk ? riskMark(static_cast<std::int64_t>(*margin.risk)) : kNone),
                     "—");
        } else {
            stageRow("T_dis / T_max  (thermal margin)", kDash, "—");
        }
        const analysis::DischargeTempMarginResult& margin = r.dischargeTempMargin;
        const bool marginData = margin.hasData();
        const auto marginText = [&](double k) {
            return marginData ? marked(formatFixed(1, k), riskMark(analysis::elementTemperatureMarginRisk(k))) : kDash;
        };
        // Named by the path of the temperature it is taken from, as the row above names it.
        bandedRow(m_pathExponent ? "T_dis margin  (T_max − T_dis,  conservative polytropic)"
                                 : "T_dis margin  (T_max − T_dis,  conservative isentropic)",
                  analysis::QuantityId::ElementTemperatureMargin);
        stageRow("T_dis margin  (T_max − T_dis,  Woschni HT corrected)", marginText(margin.marginCorrectedK), "K");
        stageRow("Flexural strength retention at T_dis  (RTI Str linear)",
                 marginData ? marked(text("%.0f", margin.strengthRetentionPct),
                                     lifeMark(margin.strengthRetentionPct,
                                              analysis::DischargeTempMarginResult::kRetentionFailBelowPct,
                                              analysis::DischargeTempMarginResult::kRetentionCautionBelowPct))
                            : kDash,
                 "%");

        catalogueRow(localizedText(L10n::totalValveLoss), analysis::QuantityId::ValveLossTotal);
        catalogueRow(localizedText(L10n::adiabaticPower), analysis::QuantityId::ShaftPower);
        catalogueRow(localizedText(L10n::totalCapacity), analysis::QuantityId::Capacity);
        catalogueRow(localizedText(L10n::cvAtLift), analysis::QuantityId::CvAtLift);
        catalogueRow(localizedText(L10n::zFactor), analysis::QuantityId::SuctionZ);
        catalogueRow(localizedText(L10n::kReal), analysis::QuantityId::HeatCapacityRatio);
        stageRow(localizedText(L10n::polytropicN),
                 m_pathExponent ? text("%.3f  (path override, HT off)", p.polytropicN)
                                : QStringLiteral("— (isentropic k)"),
                 "—");
        catalogueRow("Z  discharge", analysis::QuantityId::DischargeZ);
        const analysis::ThermodynamicValues& th = r.thermodynamics;
        stageRow("Z_avg  (Z_suc + Z_dis)/2", positive(5, th.zAvg), "—");
        const bool polytropicLabels = p.polytropicN > 1.0;
        stageRow("H_s  isentropic head  (GPSA §13)", positive(2, th.isentropicHeadKJ_kg), "kJ/kg");
        // On the isentropic path H_p still takes Z_avg where H_s follows the real-gas isentrope from the
        // suction state, so the two differ a little and the label says which it is.
        stageRow(polytropicLabels ? "H_p  polytropic head" : "H_p  (isentropic k, Z_avg)",
                 positive(2, th.polytropicHeadKJ_kg), "kJ/kg");
        stageRow("P_isen  shaft power  (ṁ·H_s)", positive(2, th.isentropicPowerKW), "kW");
        stageRow(polytropicLabels ? "P_poly  shaft power  (ṁ·H_p)" : "P_poly  (ṁ·H_p, isentropic k, Z_avg)",
                 positive(2, th.polytropicPowerKW), "kW");
        const analysis::IndicatorDiagramValues& pv = r.indicatorDiagrams;
        stageRow("W_indicated  PV cycle  (n=" + formatFixed(3, labelExponent()) + ")", positive(3, pv.wIndicatedKJ),
                 "kJ/cyc");
        stageRow("W_isentropic  PV ref  (k=" + formatFixed(4, isentropicExponent()) + ")", positive(3, pv.wIsentropicKJ),
                 "kJ/cyc");
        stageRow("η_indicated  (W_isen at line p / W_ind with valve losses)", positive(1, pv.indicatedEfficiency * 100.0), "%");
        tagLast(analysis::QuantityId::IndicatedEfficiency);
        stageRow("W_isothermal  PV ref  (p_suc × V_ind × ln(r))", positive(3, pv.wIsothermalKJ), "kJ/cyc");
        stageRow("η_isothermal  (W_iso / W_ind)", positive(1, pv.isothermalEfficiency * 100.0), "%");
        tagLast(analysis::QuantityId::IsothermalEfficiency);
        stageRow("MEP  mean effective pressure  (HE)", positive(1, pv.meanEffPressKPaHE), "kPa");
        stageRow("MEP  mean effective pressure  (CE)", positive(1, pv.meanEffPressKPaCE), "kPa");
        stageRow("P_indicated  total  (HE+CE)×nCyl×RPM/60", positive(2, pv.indicatedPowerKW), "kW");
        const double rodMm = p.connectingRodLengthMm > 1.0 ? p.connectingRodLengthMm : p.stroke * 1000.0 * 3.5;
        stageRow("λ = r/L  (conn. rod " + formatFixed(0, rodMm) + " mm,  auto=3.5×stroke)",
                 formatFixed(4, p.crankRodRatio()), "—");
    }

    // ---- natural frequency, flutter, Mach and Reynolds numbers, springs, creep, acoustics
    void dynamicRows() {
        const analysis::ValveFlutterStabilityResult& fs = r.flutterStability;
        bandedRow("f_n  natural freq.  (spring-mass, no gas)", analysis::QuantityId::SpringMassFrequency);
        stageRow("f_n_eff  natural freq.  (+ gas added mass)", positive(2, fs.fNaturalEffHz), "Hz");
        using analysis::QuantityId;
        using analysis::QuantityPlace;
        const auto reduced = [&](QuantityPlace end) {
            if (!fs.notComputedReason.empty()) return ui::localizedNotComputedText(fs.notComputedReason);
            const analysis::ShownQuantity vr = shown(QuantityId::ReducedVelocity, end);
            // Past the onset a guided element is a caution: the onset is only indicative for it.
            const bool indicative = vr.risk == analysis::Risk::Caution &&
                                    vr.value.value_or(0.0) >= analysis::ValveFlutterStabilityResult::kCriticalVr;
            return indicative ? marked(ui::quantityText(vr), QStringLiteral(" ⚠ (guided — indicative)"))
                              : bandedCell(QuantityId::ReducedVelocity, end);
        };
        const QString onset = formatFixed(1, analysis::ValveFlutterStabilityResult::kCriticalVr);
        stageRow("V_r  reduced velocity  suc  (Blevins; crit=" + onset + ", f_n+gas, L=b_ch)",
                 reduced(QuantityPlace::Suction), "—");
        tagLast(QuantityId::ReducedVelocity, QuantityPlace::Suction);
        stageRow("V_r  reduced velocity  dis  (Blevins; crit=" + onset + ", f_n+gas, L=b_ch)",
                 reduced(QuantityPlace::Discharge), "—");
        tagLast(QuantityId::ReducedVelocity, QuantityPlace::Discharge);
        stageRow("δ  log decrement  (= 2πζ / √(1−ζ²))", positive(3, fs.logDecrement), "—");

        const analysis::ValveGasLoadingResult& gl = r.gasLoading;
        const bool gasData = gl.hasData();
        stageRow("f_n_gas  nat. freq with gas spring  (upshift from k_gas)",
                 gasData                          ? ui::quantityText(shown(analysis::QuantityId::GasLoadedNaturalFrequency))
                 : gl.notComputedReason.empty() ? QStringLiteral("—  (enter k, mass, bore, stroke)")
                                                : ui::localizedNotComputedText(gl.notComputedReason),
                 "Hz");
        if (gasData) tagLast(analysis::QuantityId::GasLoadedNaturalFrequency);
        stageRow("Gas spring stiffness  k_gas  =  n·P·A_element²/V_open", gasData ? text("%.0f", gl.kGasNm) : kDash,
                 "N/m");
        bandedRow("k_gas / k_spring  (gas stiffness ratio)", QuantityId::GasStiffnessRatio);
        bandedRow("Freq upshift  (f_n_gas − f_n_vac) / f_n_vac", QuantityId::GasFrequencyUpshift);

        const analysis::FlutterFreqRatioResult& fr = r.flutterFreqRatio;
        const bool ratioData = fr.hasData();
        bandedRow("Flutter Ω  =  f_exc / f_n_gas  (1×; verdict of 1×, 2×, 3×)", analysis::QuantityId::FlutterFrequencyRatio);
        // Each harmonic by the bands the 1× row's verdict takes the worst of.
        stageRow("Flutter Ω  2× harmonic",
                 ratioData ? marked(text("%.3f×", fr.harmonic2Ratio), riskMark(analysis::harmonicRatioRisk(fr.harmonic2Ratio)))
                           : kDash);
        stageRow("Flutter Ω  3× harmonic",
                 ratioData ? marked(text("%.3f×", fr.harmonic3Ratio), riskMark(analysis::harmonicRatioRisk(fr.harmonic3Ratio)))
                           : kDash);
        bandedRow("Flutter margin to resonance band (1×)", analysis::QuantityId::ResonanceBandMargin);

        stageRow("c_sound  suction  (PR-EOS)", f.cSoundSucMs > 1.0 ? formatFixed(1, f.cSoundSucMs) : kDash, "m/s");
        stageRow("c_sound  discharge  (PR-EOS)", f.cSoundDisMs > 1.0 ? formatFixed(1, f.cSoundDisMs) : kDash, "m/s");
        // Judged by the one Mach verdict the port-velocity tab shows too; no mark below its caution bound.
        const auto mach = [&](QuantityPlace position) { return bandedCell(QuantityId::CurtainMach, position, kNone); };
        endRow("Ma  suction  (curtain / c_sound)", "—", mach(QuantityPlace::HeadEndSuction),
               mach(QuantityPlace::CrankEndSuction), kDash, kDash);
        tagLast(QuantityId::CurtainMach);
        endRow("Ma  discharge  (curtain / c_sound)", "—", kDash, kDash, mach(QuantityPlace::HeadEndDischarge),
               mach(QuantityPlace::CrankEndDischarge));
        tagLast(QuantityId::CurtainMach);
        const auto reynolds = [](double re) {
            if (!(re > 0.0)) return kDash;
            constexpr std::int64_t kNotHeld = -1;  // re > 0 never rounds below 0
            const std::int64_t whole = util::roundToInt<std::int64_t>(re, kNotHeld);
            if (whole == kNotHeld) return kDash;
            return ui::integerText(whole) + (analysis::gapReynoldsRisk(re) == 0 ? kNone : kCaution);
        };
        endRow(f.gasMuPas > 0.0 ? "Re  suc  (ρ·v·h/μ, μ=" + text("%.2e", f.gasMuPas) + " Pa·s)"
                                : QStringLiteral("Re  suc  (ρ·v·h/μ)"),
               "—", reynolds(f.reSucHE), reynolds(f.reSucCE), kDash, kDash);
        endRow("Re  dis  (ρ·v·h/μ)", "—", kDash, kDash, reynolds(f.reDisHE), reynolds(f.reDisCE));

        const bool surge = f.springSurgeHz > 0.0;
        const std::int64_t surgeRisk = analysis::springSurgeMarginRisk(f.springSurgeMarginPct);
        stageRow("Spring  f_surge  (fixed-free, Shigley §10-7)",
                 surge ? marked(text("%.1f Hz", f.springSurgeHz), surgeRisk == 0 ? kNone : riskMark(surgeRisk))
                       : QStringLiteral("—  (enter wire d, coil D)"),
                 "Hz");
        stageRow(f.springSurgeNearestN >= 1
                     ? text("Spring  surge margin  (nearest %d× RPM)", f.springSurgeNearestN)
                     : QStringLiteral("Spring  surge margin"),
                 surge ? marked(formatFixed(1, f.springSurgeMarginPct), riskMark(surgeRisk)) : kDash,
                 "%");
        const double goodman = f.springGoodmanRatio;
        stageRow("Spring  Goodman  (τ_a/τ_se + τ_m/τ_su ≤ 1)",
                 goodman > 0.0 ? marked(formatFixed(3, goodman), riskMark(analysis::springGoodmanRatioRisk(goodman)))
                               : kDash,
                 "—");
        stageRow("Spring  τ_mean / τ_alt  (shear stress)",
                 f.springTauMeanMPa > 0.0 ? text("%.1f / %.1f", f.springTauMeanMPa, f.springTauAltMPa) : kDash,
                 "MPa");
        stageRow("Spring  buckling  (EN 13906, α=0.5 guided)", bucklingText(), "—");

        const bool poppetFamily =
            p.valveType == model::ValveType::Poppet || p.valveType == model::ValveType::MushroomDisc;
        const bool creep = !poppetFamily && f.ringContactStressMPa > 0.0;
        stageRow("Ring σ_contact  (F_pre / A_face)",
                 poppetFamily ? QStringLiteral("—  (see Poppet Dynamics: seat contact)")
                              : positive(2, f.ringContactStressMPa),
                 "MPa");
        stageRow("Creep ε  (at T_dis, " + formatFixed(0, p.serviceHours) + " h)",
                 creep ? formatFixed(2, f.ringCreepStrainPct) : kDash, "%");
        stageRow("Creep δ  (spring compression loss)", creep ? formatFixed(3, f.ringCreepDeflMm) : kDash, "mm");
        const double loss = f.ringPreloadLossPct;
        stageRow("Preload loss  (creep relaxation)",
                 creep ? marked(text("%.1f %%", loss), riskMark(analysis::creepPreloadLossRisk(loss))) : kDash,
                 "—");
        stageRow("Preload residual  (after creep)",
                 creep ? text("%.1f  (was %.1f)", f.ringResidualPreloadN, p.springPreload) : kDash, "N");

        // Each resonance with a caution where a running-speed harmonic lies near it; the hint where it was not worked out.
        const auto resonance = [&](QString label, QuantityId id, QuantityPlace end, const QString& otherwise) {
            const analysis::ShownQuantity hz = shown(id, end);
            stageRow(std::move(label),
                     hz.notComputed == analysis::NotComputed::Absent
                         ? otherwise
                         : marked(ui::quantityTextWithUnit(hz), hz.risk == analysis::Risk::Caution ? kCaution : kNone),
                     "Hz");
            tagLast(id, end);
        };
        resonance("f_Helmholtz  suc  (cyl ↔ valve port)", QuantityId::PortHelmholtzFrequency, QuantityPlace::Suction,
                  missingInputHint(QStringLiteral("—  (enter bore/stroke/valveID)")));
        resonance("f_Helmholtz  dis  (cyl ↔ valve port)", QuantityId::PortHelmholtzFrequency, QuantityPlace::Discharge,
                  kDash);
        resonance("f_QW  suc  (c/4L, quarter-wave)", QuantityId::QuarterWaveFrequency, QuantityPlace::Suction,
                  QStringLiteral("—  (enter suc duct length)"));
        resonance("f_QW  dis  (c/4L, quarter-wave)", QuantityId::QuarterWaveFrequency, QuantityPlace::Discharge,
                  QStringLiteral("—  (enter dis duct length)"));
        bandedRow("Acoustic  nearest harmonic margin", QuantityId::AcousticHarmonicMargin);
    }

    QString bucklingText() const {
        const analysis::SpringBucklingResult b = analysis::SpringBuckling::analyze(
            p.springFreeHeightMm, p.springMeanCoilDiameterMm, p.springK, p.springPreload,
            p.liftInch * util::kMetresPerInch);
        if (!b.applicable) return QStringLiteral("—  (enter free height, coil D)");
        if (b.absolutelyStable) return text("λ=%.2f  stable ✓", b.slenderness);
        const std::int64_t risk = analysis::springBucklingRisk(b);
        const char* verdict = risk == 2 ? "❗ BUCKLES" : risk == 1 ? "⚠ margin" : "✓";
        return text("λ=%.2f  s=%.1f / y_cr=%.1f mm  %s", b.slenderness, b.workingDeflMm, b.criticalDeflMm, verdict);
    }

    // ---- seat impact, spring fatigue, seat wear, noise, ring stress and friction ------
    void impactRows() {
        const auto impactVelocity = [](double vMs) { return vMs > 0.001 ? formatFixed(3, vMs) : kDash; };
        const double massKg = p.ringMass;
        const auto impactEnergy = [massKg](double vMs) {
            return vMs > 0.001 ? formatFixed(3, 1000.0 * analysis::impactKineticEnergyJ(massKg, vMs)) : kDash;
        };
        const model::RingMaterial ring = p.ringMaterial;
        const double allowable = m_allowableImpactMPa;
        // A pass stays unmarked: the stress-wave figure is an upper bound, not a check of its own.
        const auto limitMark = [](std::int64_t risk) { return risk == 0 ? kNone : riskMark(risk); };
        const auto seatStress = [ring, allowable, limitMark](double vMs) {
            if (!(vMs > 0.001)) return kDash;
            const double sigma = analysis::thinPlateImpactStressMPa(ring, vMs);
            return marked(formatFixed(2, sigma), limitMark(analysis::shareOfLimitRisk(sigma, allowable)));
        };
        impactRow("v_impact  suc  (" + ui::localizedText(l10n::L10n::largerOfSeatAndGuard) + ")", "m/s", impactVelocity, true, false);
        tagLast(analysis::QuantityId::RunImpactVelocity);
        impactRow("v_impact  dis  (" + ui::localizedText(l10n::L10n::largerOfSeatAndGuard) + ")", "m/s", impactVelocity, false, true);
        tagLast(analysis::QuantityId::RunImpactVelocity);
        const QString massG = formatFixed(2, p.ringMass * 1000.0);
        impactRow("KE  suc  (½·m·v²,  m=" + massG + " g)", "mJ", impactEnergy, true, false);
        impactRow("KE  dis  (½·m·v²,  m=" + massG + " g)", "mJ", impactEnergy, false, true);
        const QString allow = formatFixed(1, allowable);
        impactRow("σ_seat  suc  (v·√(Eρ)÷4,  allow " + allow + " MPa)", "MPa", seatStress, true, false);
        impactRow("σ_seat  dis  (v·√(Eρ)÷4,  allow " + allow + " MPa)", "MPa", seatStress, false, true);

        const analysis::MaterialValues& mv = r.materialValues;
        const QString pvLimit = formatFixed(3, mv.pvLimitMPaMs);
        stageRow("P_contact  (F_pre / A_face,  limit " + pvLimit + " MPa·m/s)", positive(3, mv.pvContactPressureMPa),
                 "MPa");
        const double pvLimitMPaMs = mv.pvLimitMPaMs;
        const auto pvCell = [pvLimitMPaMs, limitMark](double pv) {
            if (!(pv > 0.0)) return kDash;
            return marked(formatFixed(4, pv), limitMark(analysis::shareOfLimitRisk(pv, pvLimitMPaMs)));
        };
        const bool headSuc = v.headEnd && v.heSuc;
        const bool headDis = v.headEnd && v.heDis;
        endRow("PV  suc  (P·v_impact,  limit " + pvLimit + " MPa·m/s)", "MPa·m/s",
               headSuc ? pvCell(mv.pvSucMPaMs) : kDash, kDash, kDash, kDash);
        endRow("PV  dis  (P·v_impact,  limit " + pvLimit + " MPa·m/s)", "MPa·m/s", kDash, kDash,
               headDis ? pvCell(mv.pvDisMPaMs) : kDash, kDash);

        const analysis::ValveImpactResult& ia = r.impactAnalysis;
        using P = analysis::QuantityPlace;
        valveEndRow("F_impact  suc  =  v·√(k_c·m)   (k_c = π/4·E*·L line-contact stiffness)",
                    analysis::QuantityId::HertzImpactForce, {P::Suction}, "N");
        // Judged against the element material's allowance, as the Hertz seat-contact card judges it.
        valveEndRow("p₀  peak Hertz pressure  suc  (cyl-on-flat; ring edge R=t_wall/2)",
                    analysis::QuantityId::HertzPeakPressure, {P::Suction}, "MPa");
        valveEndRow("p₀  peak Hertz pressure  dis", analysis::QuantityId::HertzPeakPressure, {P::Discharge}, "MPa");
        const auto bound = [](double h) { return h > 0.0 ? text("%.0f  (bound)", h) : kDash; };
        stageRow("S-N life  suc  (stress-wave basis — upper bound, non-binding)", bound(ia.snLifeSucHours), "h");
        stageRow("S-N life  dis", bound(ia.snLifeDisHours), "h");
        valveEndRow("Field life  suc / dis  (Zeredaro L=8000·(v_ref/v)³ — GOVERNING, = health chip)",
                    analysis::QuantityId::SeatFieldLife, {P::Suction, P::Discharge}, "h",
                    analysis::kUnlimitedImpactLifeHours, QStringLiteral(">25k"));

        const analysis::SpringFatigueResult& sf = r.springFatigue;
        const bool springData = sf.springIndex > 0.0;
        stageRow("Spring index  C = D_mean/d   Wahl factor K_w",
                 springData ? ui::quantityText(shown(analysis::QuantityId::SpringIndex)) + text("   Kw=%.3f", sf.wahlFactor)
                            : QStringLiteral("—  (enter d, D_mean)"));
        tagLast(analysis::QuantityId::SpringIndex);
        stageRow("τ_a  suc spring  (Goodman amplitude, Wahl-corrected)",
                 springData ? text("%.1f  τ_m=%.1f", sf.shearAmpSucMPa, sf.shearMeanSucMPa) : kDash, "MPa");
        stageRow("τ_a  dis spring", springData ? text("%.1f  τ_m=%.1f", sf.shearAmpDisMPa, sf.shearMeanDisMPa) : kDash,
                 "MPa");
        using analysis::QuantityId;
        using analysis::QuantityPlace;
        const auto goodmanSF = [&](QuantityPlace end) {
            const analysis::ShownQuantity n = shown(QuantityId::SpringGoodmanFactor, end);
            return n.value ? marked(ui::quantityText(n), riskMark(static_cast<std::int64_t>(*n.risk))) : kDash;
        };
        stageRow("Goodman n_f  suc  =  1/(τ_a/S_se + τ_m/S_su)  (target ≥ " +
                     formatFixed(2, analysis::SpringFatigueAnalysis::kGoodmanPassSF) + ")",
                 goodmanSF(QuantityPlace::Suction));
        tagLast(QuantityId::SpringGoodmanFactor, QuantityPlace::Suction);
        stageRow("Goodman n_f  dis", goodmanSF(QuantityPlace::Discharge));
        tagLast(QuantityId::SpringGoodmanFactor, QuantityPlace::Discharge);
        const auto springLife = [&](QuantityPlace end) {
            const analysis::ShownQuantity h = shown(QuantityId::SpringLife, end);
            if (!springData) return kDash;
            if (!h.value) return ui::quantityText(h);
            return marked(cappedHours(*h.value, analysis::SpringFatigueAnalysis::kUnlimitedLifeHours, QStringLiteral(">25 000")),
                          riskMark(static_cast<std::int64_t>(*h.risk)));
        };
        stageRow("Spring fatigue life  suc  (Basquin b=0.08,  N_end=10⁸)", springLife(QuantityPlace::Suction), "h");
        tagLast(QuantityId::SpringLife, QuantityPlace::Suction);
        stageRow("Spring fatigue life  dis", springLife(QuantityPlace::Discharge), "h");
        tagLast(QuantityId::SpringLife, QuantityPlace::Discharge);

        valveEndRow("Seat erosion rate  suc  =  k_e·E_total·RPM·60 / (A_land·H)   (A_land = π·D_mean·w_land)",
                    QuantityId::SeatErosionRate, {P::Suction}, "mm/kh");
        valveEndRow("Seat erosion rate  dis", QuantityId::SeatErosionRate, {P::Discharge}, "mm/kh");
        const double intervalCap = analysis::SeatWearAnalysis::kMaxIntervalHours;
        valveEndRow("Maintenance interval  suc  (0.1 mm wear,  API 618)", QuantityId::SeatMaintenanceInterval,
                    {P::Suction}, "h", intervalCap, QStringLiteral(">100 k"));
        valveEndRow("Maintenance interval  dis", QuantityId::SeatMaintenanceInterval, {P::Discharge}, "h", intervalCap,
                    QStringLiteral(">100 k"));

        const analysis::ValveNoiseResult& vn = r.valveNoise;
        const bool noise = vn.hasData();
        stageRow("η_rad  acoustic radiation efficiency  (ring material)", noise ? text("%.4f", vn.etaRad) : kDash);
        stageRow("E_k  suc  =  ½·m·v_impact²  (kinetic energy)",
                 noise ? text("%.4f mJ", vn.impactEnergyJSuc * 1000.0) : kDash);
        stageRow("E_k  dis", noise ? text("%.4f mJ", vn.impactEnergyJDis * 1000.0) : kDash);
        stageRow("Lw  suc  (sound power level,  ref 1 pW)",
                 noise && vn.lwSucdB > 0.0 ? text("%.1f dB", vn.lwSucdB) : kDash);
        stageRow("Lw  dis", noise && vn.lwDisdB > 0.0 ? text("%.1f dB", vn.lwDisdB) : kDash);
        // A sound power is no level at the ear: the noise is judged once, by Lp at 1 m below.
        stageRow("Lw  combined  (energy-sum,  OSHA 85 dB action level)",
                 noise && vn.lwCombineddB > 0.0 ? text("%.1f dB", vn.lwCombineddB) : kDash);
        bandedRow("Lp @ 1 m  combined  (≤ " + formatFixed(0, analysis::ValveNoiseAnalysis::kCautionLevelDb) +
                      " dB typical target)",
                  QuantityId::SoundPressureLevel);

        // Marked once, by the stress ratio in the next row.
        stageRow("σ_bend  ring/plate  " + ui::localizedText(l10n::L10n::atStageDeltaP) + "  (Roark, static load)",
                 cappedText(shown(QuantityId::BendingStress), std::numeric_limits<double>::infinity(), {}),
                 ui::quantityUnit(QuantityId::BendingStress));
        tagLast(QuantityId::BendingStress);
        bandedRow("Stress ratio  SR  =  σ_bend / σ_allow  (< " +
                      formatFixed(1, analysis::RingBendingStressAnalysis::kMarginalStressRatio) + " ✓)",
                  QuantityId::BendingStressRatio);
        const analysis::RingBendingFatigueResult& bf = r.ringBendingFatigue;
        // Past the ultimate strength there is neither a life nor a safety factor to show.
        const QString failsStatically =
            marked(QString::fromUtf8(analysis::RingBendingFatigueResult::kFailsStaticallyText), kFail);
        if (bf.failsStatically)
            stageRow("Bending fatigue life  (Basquin S-N,  Goodman R=0)", failsStatically, "");
        else
            valveEndRow("Bending fatigue life  (Basquin S-N,  Goodman R=0)", QuantityId::BendingFatigueLife, {P::Stage},
                        "h", 1e6, QStringLiteral(">1 000 k"));
        if (bf.failsStatically)
            stageRow("Fatigue SF  =  σ_allow / σ_a_eq  (Goodman-corrected)", failsStatically);
        else
            bandedRow("Fatigue SF  =  σ_allow / σ_a_eq  (Goodman-corrected)", QuantityId::BendingFatigueSafetyFactor);
        const analysis::ThermalStressResult& ts = r.thermalStress;
        const bool thermal = ts.hasData();
        stageRow("σ_thermal  =  E·α·ΔT/(1−ν)  [biaxial]",
                 thermal ? text("%.2f MPa  (ΔT=%.1f K,  α=%.1e 1/K)", ts.sigmaThermalMPa, ts.deltaTK, ts.alphaCTE)
                 : model::isRingPlateFamily(p.valveType) ? QStringLiteral("—  (Woschni ΔT needed)")
                                                         : ui::notEvaluatedForValveType());
        stageRow("σ_combined  =  σ_thermal + σ_bending",
                 thermal ? text("%.2f MPa  (thermal %.0f%%)", ts.sigmaCombinedMPa, ts.thermalFracPct) : kDash);
        bandedRow("SF_combined  =  σ_flexural / σ_combined", QuantityId::ThermalStressFactor);
        // The utilisation is the safety factor's inverse: it carries the factor's verdict, not bands of its own.
        const analysis::ShownQuantity thermalSF = shown(QuantityId::ThermalStressFactor);
        stageRow("Combined utilisation  σ_combined / σ_flexural",
                 thermal ? marked(text("%.1f%%", ts.utilisationPct),
                                  thermalSF.risk ? riskMark(static_cast<std::int64_t>(*thermalSF.risk)) : kNone)
                         : kDash);

        const analysis::RingWearRateResult& wr = r.wearRate;
        const bool sliding = wr.hasData();
        stageRow("Wear depth  dV/ds = k_s·F_n  (Archard sliding)",
                 sliding ? text("%.4f mm/yr  (k_s=%.1e m²/N)", wr.depthWearMmPerYear, wr.kSlidingM2N)
                         : QStringLiteral("—  (lift + spring preload needed)"));
        stageRow("PV product  vs  material limit",
                 sliding ? marked(text("%.4f / %.4f MPa·m/s", wr.pvProductMPaMs, wr.pvLimitMPaMs),
                                  wr.pvExceeded ? kFail : kPass)
                         : kDash);
        stageRow("Replacement interval  (t_ring/4 wear limit)",
                 sliding ? marked(text("%.0f h  (%.1f yr)", wr.replacementHours, wr.replacementHours / 8760.0),
                                  riskMark(wr.riskLevel))
                         : kDash);

        const analysis::StickSlipResult& ss = r.stickSlip;
        const bool friction = ss.muStatic > 0.0;
        stageRow("μ_static  (ring material static friction coeff)", friction ? text("%.3f", ss.muStatic) : kDash);
        stageRow("μ_kinetic  (ring material kinetic friction coeff)", friction ? text("%.3f", ss.muKinetic) : kDash);
        stageRow("μ_s / μ_k  ratio  (< 1.3 stable,  > 1.5 + v < v_crit → risk)",
                 friction ? marked(text("%.3f", ss.muRatio),
                                   ss.riskLevel == 2 ? kFail : ss.riskLevel == 1 ? kCaution : kPass)
                          : kDash);
        stageRow("F_friction  static  =  μ_s · F_pre", friction ? text("%.2f N", ss.fFrictionStaticN) : kDash);
        stageRow("F_friction  kinetic  =  μ_k · F_pre", friction ? text("%.2f N", ss.fFrictionKineticN) : kDash);
        stageRow("v_slide vs  v_Stribeck  (0.005 m/s threshold)",
                 friction ? marked(text("%.5f / 0.00500 m/s", ss.vSlideMps),
                                   ss.belowStribeck ? QStringLiteral("  ⚠ below") : QStringLiteral("  ✓ above"))
                          : kDash);

        const analysis::SpringForceResult& fm = r.springForceMargin;
        const bool forces = fm.hasData();
        stageRow("Crack ΔP  =  F_pre / A_seat  (min ΔP to open)", forces ? text("%.4f", fm.crackDPBar) : kDash, "bar");
        // Both ends, marked by the worse, as the spring-force card shows them; "not computed" for
        // an end whose valves the runs keep shut.
        valveEndRow("Opening SF  =  ΔP_avg / crack ΔP  (suc / dis, ≥ 2 ✓)", analysis::QuantityId::OpeningFactor,
                    {QuantityPlace::Suction, QuantityPlace::Discharge}, {});
        stageRow("Hold-open S  suc  =  gas / spring at full lift",
                 bandedCell(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction));
        tagLast(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction);
        stageRow("Hold-open S  dis", bandedCell(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge));
        tagLast(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge);
    }

    // ---- valve timing, flow coefficients, forces, pulsation, condensate, rod load ----
    void timingAndLoadRows() {
        // The head-end run's lag in its column, graded by the catalogue's one timing rule
        // as the timing map grades it; "—" where the valve did not open.
        const auto lagRow = [&](const QString& label, analysis::QuantityId id, bool suction) {
            using P = analysis::QuantityPlace;
            const P place = analysis::headRunPosition(p, suction);
            // Named by the end whose run it is: the crank end's on a stage with no head-end valves.
            const bool headEnd = place == P::HeadEndSuction || place == P::HeadEndDischarge;
            const analysis::ShownQuantity q = shown(id, place);
            const QString cell = !q.value ? kDash : marked(ui::signedQuantityText(q),
                                                         riskMark(static_cast<std::int64_t>(q.risk.value_or(analysis::Risk::Fail))));
            const auto at = [&](P column) { return column == place ? cell : kDash; };
            endRow((headEnd ? QStringLiteral("HE ") : QStringLiteral("CE ")) + label, ui::quantityUnit(id),
                   at(P::HeadEndSuction), at(P::CrankEndSuction),
                   at(P::HeadEndDischarge), at(P::CrankEndDischarge));
            tagLast(id);
        };
        using analysis::QuantityId;
        // The main runs' figures stand in the column of the end they ran: the crank end's on a stage
        // with no head-end valves.
        const bool headEnd = analysis::headRunPosition(p, true) == analysis::QuantityPlace::HeadEndSuction;
        const auto heSucRow = [&](QString label, QString cell, QString unit = {}) {
            endRow(std::move(label), std::move(unit), headEnd ? cell : kDash, headEnd ? kDash : cell, kDash, kDash);
        };
        const auto heDisRow = [&](QString label, QString cell, QString unit = {}) {
            endRow(std::move(label), std::move(unit), kDash, kDash, headEnd ? cell : kDash, headEnd ? kDash : cell);
        };
        lagRow("suc  open lag  (actual − isentropic ideal,  + = late)", QuantityId::ValveOpenLag, true);
        lagRow("dis  open lag", QuantityId::ValveOpenLag, false);
        lagRow("suc  close lag  (actual − BDC,  − = early close)", QuantityId::ValveCloseLag, true);
        lagRow("dis  close lag  (actual − TDC,  − = early close)", QuantityId::ValveCloseLag, false);

        const analysis::CdODEResult& cd = r.cdODE;
        const bool cdData = cd.hasData();
        using analysis::QuantityPlace;
        const QString percent = QStringLiteral("%");
        heSucRow("η_lift  suc  (mean open lift / rated lift)",
                 bandedCell(QuantityId::LiftEfficiency, QuantityPlace::Suction, kPass, percent));
        tagLast(QuantityId::LiftEfficiency);
        heDisRow("η_lift  dis", bandedCell(QuantityId::LiftEfficiency, QuantityPlace::Discharge, kPass, percent));
        tagLast(QuantityId::LiftEfficiency);
        heSucRow("Cd_eff  suc  (Cd_input × η_lift)", cdData ? text("%.3f", cd.cdEffSuc) : kDash);
        heDisRow("Cd_eff  dis", cdData ? text("%.3f", cd.cdEffDis) : kDash);

        const analysis::PortVelocCoeffResult& pc = r.portVelocCoeff;
        const bool port = pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0;
        heSucRow("v_curtain  suc  (actual gas velocity at curtain area)",
                 port ? ui::quantityTextWithUnit(shown(QuantityId::CurtainVelocity, QuantityPlace::Suction)) : kDash);
        tagLast(QuantityId::CurtainVelocity);
        heDisRow("v_curtain  dis",
                 port ? ui::quantityTextWithUnit(shown(QuantityId::CurtainVelocity, QuantityPlace::Discharge)) : kDash);
        tagLast(QuantityId::CurtainVelocity);
        heSucRow("v_spouting  suc  =  √(2·ΔP_avg/ρ_suc)  (Torricelli)",
                 port ? ui::quantityTextWithUnit(shown(QuantityId::SpoutingVelocity, QuantityPlace::Suction)) : kDash);
        tagLast(QuantityId::SpoutingVelocity);
        heDisRow("v_spouting  dis",
                 port ? ui::quantityTextWithUnit(shown(QuantityId::SpoutingVelocity, QuantityPlace::Discharge)) : kDash);
        tagLast(QuantityId::SpoutingVelocity);
        heSucRow("α_v  suc  =  v_curtain / v_spouting", bandedCell(QuantityId::VelocityCoefficient, QuantityPlace::Suction, kNone));
        tagLast(QuantityId::VelocityCoefficient);
        heDisRow("α_v  dis  =  v_curtain / v_spouting",
                 bandedCell(QuantityId::VelocityCoefficient, QuantityPlace::Discharge, kNone));
        tagLast(QuantityId::VelocityCoefficient);
        stageRow("Expansion factor  Y  (ISA 5.1 compressibility correction)",
                 port ? ui::quantityText(shown(QuantityId::ExpansionFactorY)) : kDash);
        tagLast(QuantityId::ExpansionFactorY);
        stageRow("Choked flow?  (p₂/p₁ across the valve vs critical p_ratio)",
                 port ? text("%s  (p_ratio %.4f vs crit %.4f)", pc.choked ? "❗ YES — choked" : "✓ No",
                             pc.actualPRatio, pc.critPressureRatio)
                      : kDash);

        forceRows();

        const analysis::PulsationSeverityResult& ps = r.pulsationSeverity;
        const bool pulsation = ps.hasData();
        const QString noPulsation = missingInputHint(QStringLiteral("—  (enter bore + pipe Ø + rpm)"));
        stageRow("Pulsation  f_exc  (rpm / 60)", pulsation ? text("%.2f", ps.fExcHz) : noPulsation, "Hz");
        stageRow("Pulsation  v_mean  (mean gas vel in pipe)", pulsation ? text("%.2f", ps.vMeanMs) : kDash, "m/s");
        stageRow("Strouhal number  Sr  =  f·D_pipe / v_mean", pulsation ? text("%.4f", ps.strouhalSr) : kDash);
        stageRow("ΔP_pulse  (ρ·c·Δv,  peak-to-peak)", pulsation ? text("%.4f", ps.deltaPPulseBar) : kDash, "bar");
        // The standard gives a limit, no caution band: the ratio and its margin carry its one verdict.
        const analysis::ShownQuantity pulsationRatio = shown(QuantityId::Api618Pulsation);
        const QString pulsationMark =
            pulsationRatio.risk ? riskMark(static_cast<std::int64_t>(*pulsationRatio.risk)) : kNone;
        stageRow("API 618 pulsation ratio  ΔP_pp / P_suc",
                 pulsation ? marked(ui::quantityText(pulsationRatio) + text(" / %.1f lim", ps.api618LimitPct), pulsationMark)
                           : kDash,
                 "%");
        if (pulsation) tagLast(QuantityId::Api618Pulsation);
        stageRow("API 618 margin  (limit − ratio)", pulsation ? marked(text("%.2f", ps.api618Margin), pulsationMark) : kDash,
                 "%");

        const analysis::HelmholtzResonResult& hr = r.helmholtzReson;
        const bool helmholtz = hr.fHelmholtzHz > 0.0;
        const QString cavity =
            bandedCell(QuantityId::HelmholtzFrequency, QuantityPlace::Stage, kPass, QStringLiteral(" Hz"));
        stageRow("f_H  (Helmholtz resonance of clearance volume cavity)",
                 cavity == kDash ? missingInputHint(QStringLiteral("—  (enter bore + stroke + clearance + ring thickness)"))
                                 : cavity);
        tagLast(QuantityId::HelmholtzFrequency);
        const auto harmonic = [&](QString label, QuantityId id) {
            const analysis::ShownQuantity ratio = shown(id);
            const bool none = ratio.notComputed == analysis::NotComputed::Absent ||
                              ratio.notComputed == analysis::NotComputed::DoesNotApply;
            const analysis::Risk risk = ratio.risk.value_or(analysis::Risk::Pass);
            const QString mark = risk == analysis::Risk::Fail      ? QStringLiteral(" ❗ in resonance")
                                 : risk == analysis::Risk::Caution ? QStringLiteral(" ⚠ near")
                                                                   : kNone;
            stageRow(std::move(label), none ? kDash : marked(ui::quantityText(ratio), mark));
            tagLast(id);
        };
        harmonic("f_H / f_exc  ratio  (× 1  harmonic)", QuantityId::HelmholtzRatio1x);
        harmonic("f_H / f_exc  ratio  (× 2  harmonic)", QuantityId::HelmholtzRatio2x);
        harmonic("f_H / f_exc  ratio  (× 3  harmonic)", QuantityId::HelmholtzRatio3x);
        stageRow("V_cavity  =  clearance × V_swept  (clearance volume)",
                 helmholtz ? text("%.6f L  (%.2e m³)", hr.vCavityM3 * 1000.0, hr.vCavityM3) : kDash);
        stageRow("A_neck  =  π/4·D²  (bore cross-section)", helmholtz ? text("%.6f m²", hr.aNeckM2) : kDash);
        stageRow("L_eff  =  L_neck + 0.85·r_neck  (Rayleigh end-correction)", helmholtz ? text("%.4f m", hr.lEffM) : kDash);

        const analysis::MaterialValues& mv = r.materialValues;
        const bool dew = mv.dewPointDisC != 0.0;
        stageRow("Water dew point  (at p_dis,  Magnus)",
                 dew ? text("%.1f", mv.dewPointDisC) : QStringLiteral("—  (enter dew point at suc)"), "°C");
        stageRow("Liquid slug risk  (T_dew_dis − T_wall " + formatFixed(0, p.wallTempC) + "°C)",
                 dew ? marked(formatFixed(1, mv.dewPointMarginK),
                              mv.dewPointMarginK > 0.0 ? kFail : mv.dewPointMarginK > -10.0 ? kCaution : kPass)
                     : kDash,
                 "K");
        const analysis::CondensateDropoutResult& cn = r.condensateDropout;
        const bool condensate = cn.hasData();
        stageRow("T_dew  (gas dew point at inlet,  entered by user)",
                 condensate ? text("%.1f °C", cn.tDewPointC) : QStringLiteral("—  (enter dew point in Parameters)"));
        stageRow("T_dis  (Woschni-corrected discharge temperature)", condensate ? text("%.1f °C", cn.tDisC) : kDash);
        stageRow("Superheat margin  ΔT_sh = T_dis − T_dew  (≥ 30 K ✓)",
                 condensate ? marked(text("%.1f K", cn.superheatMarginK), cn.superheatMarginK >= 30.0 ? kPass
                                                                         : cn.superheatMarginK < 10.0 ? kFail
                                                                                                      : kCaution)
                            : kDash);
        stageRow("Clausius-Clapeyron  dp/dT  at T_dew", condensate ? text("%.4f bar/K", cn.ccDpDtBarK) : kDash);
        stageRow("Liquid fraction estimate  x_liq  (indicative)",
                 !condensate                  ? kDash
                 : cn.liquidFracEstPct > 0.0 ? text("%.4f %%  ❗", cn.liquidFracEstPct)
                                              : QStringLiteral("0  (T_dis > T_dew  ✓)"));
        stageRow("Additional superheat needed to reach 30 K margin",
                 !condensate                ? kDash
                 : cn.tSafetyNeededK > 0.0 ? text("%.1f K  ❗", cn.tSafetyNeededK)
                                            : QStringLiteral("0  ✓"));

        const analysis::SpringCoilClashResult& cc = r.springCoilClash;
        const bool clash = cc.hSolidMm > 0.0;
        stageRow("Spring solid height  h_solid = n_active × d_wire", clash ? text("%.2f mm", cc.hSolidMm) : kDash);
        stageRow("Working height  h_working = h_free − lift_max", clash ? text("%.2f mm", cc.hWorkingMm) : kDash);
        stageRow("Clash margin  h_working − h_solid  (> 0 required)",
                 clash ? marked(text("%.2f mm", cc.clashMarginMm), cc.clashMarginMm > 0.0 ? kPass : kFail) : kDash);
        bandedRow("Coil clash SF = h_working / h_solid  (> " +
                      formatFixed(2, analysis::SpringCoilClashAnalysis::kCautionSF) + " safe)",
                  analysis::QuantityId::CoilClashFactor);

        const analysis::RingPlateFreqResult& rp = r.ringPlateFreq;
        const bool plate = rp.fNaturalHz > 0.0;
        bandedRow("Ring/plate f_n  (Kirchhoff plate,  β=3.196)", analysis::QuantityId::PlateNaturalFrequency);
        bandedRow("Ring/plate f_n / f_exc  (flutter ratio,  < 3 = risk)", analysis::QuantityId::PlateFrequencyRatio);
        stageRow("Frenkel strip frequency  f_Frenkel  (cross-check)", plate ? text("%.1f Hz", rp.fFrenkelHz) : kDash);

        // The drop in bar and its share of the line pressure, marked by the share's API 618 verdict.
        const auto apiDrop = [&](QString label, QuantityPlace end) {
            const analysis::ShownQuantity dp = shown(QuantityId::ValvePressureDropApi618, end);
            const analysis::ShownQuantity ratio = shown(QuantityId::ValvePressureDropRatio, end);
            const QString cell = dp.notComputed == analysis::NotComputed::DoesNotApply ? kDash
                                 : !dp.value || !ratio.value
                                     ? ui::quantityText(dp.value ? ratio : dp)
                                     : marked(ui::quantityTextWithUnit(dp) + QStringLiteral("  (") + ui::quantityText(ratio) +
                                                  QStringLiteral("%)"),
                                              ratio.risk == analysis::Risk::Fail ? kFail : kPass);
            stageRow(std::move(label), cell);
            m_rows.back().stageQuantities = {dp.tag, ratio.tag};
        };
        apiDrop("ΔP_valve suction  (½·ρ·v_curtain²/Cd²)", QuantityPlace::Suction);
        apiDrop("ΔP_valve discharge  (API 618 §3.9.2 limit ≤ " +
                    formatFixed(0, analysis::ValvePressureDropAnalysis::kApi618LimitPct) + "%)",
                QuantityPlace::Discharge);

        const analysis::CostagliolaResult& co = r.costagliola;
        const bool hold = co.computed();
        // The worse end's hold-open ratio; none where the runs keep either end's valves shut.
        const analysis::ShownQuantity sSuc = shown(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction);
        const analysis::ShownQuantity sDis = shown(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge);
        const bool shut = sSuc.notComputed == analysis::NotComputed::ValveDoesNotOpen ||
                          sDis.notComputed == analysis::NotComputed::ValveDoesNotOpen;
        const double s = std::min(co.sSuc, co.sDis);
        const std::int64_t risk = analysis::SpringForceAnalysis::holdOpenRisk(s);
        const QString grade = risk == 0   ? QStringLiteral(" ✓ held open")
                              : risk == 1 ? QStringLiteral(" ⚠ hover risk")
                                          : QStringLiteral(" ❗ chatter");
        stageRow("Costagliola hold-open  S = F_flow(ΔP_avg) / F_spring",
                 !hold  ? kDash
                 : shut ? ui::notComputedText(analysis::kValveDoesNotOpenReason)
                        : marked(text("%.2f", s), grade));
        stageRow("Spring force at full lift  F_pre + k·h  (suc / dis)",
                 hold ? text("%.1f / %.1f N", co.fSpringAtLiftN, co.fSpringAtLiftDisN) : kDash);
        stageRow("Flow force  ΔP_avg × A_seat  (suc / dis)",
                 hold ? text("%.1f / %.1f N", co.fGasSucN, co.fGasDisN) : kDash);

        // The bounce verdict is the valve-motion runs' count against the element's
        // allowance, as everywhere; the restitution estimate only adds the rebound.
        const analysis::ShownQuantity bounces = shown(analysis::QuantityId::BounceCount);
        stageRow(ui::localizedText(l10n::L10n::bouncesPerRevolution) + "  (" + ui::localizedText(l10n::L10n::worstRunOverAllowance) + ")",
                 bounces.value ? ui::quantityText(bounces) + " / " + formatFixed(0, bounces.limit.value_or(0.0)) +
                                     (bounces.risk == analysis::Risk::Pass ? kPass : kFail)
                               : ui::quantityText(bounces));
        tagLast(analysis::QuantityId::BounceCount);
        const analysis::ValveBounceResult& vb = r.valveBounce;
        const bool bounce = vb.eRestitution > 0.0;
        stageRow("Rebound velocity  suc / dis  (restitution estimate)",
                 bounce ? text("%.3f / %.3f m/s", vb.vReboundSucMps, vb.vReboundDisMps) : kDash);
        stageRow("Extra wear cycles/hr  (restitution estimate × RPM × 60)",
                 bounce ? text("%.0f", vb.extraWearCyclesPerHr) : kDash);

        // Figures of their own: the element's thermal stress is judged once, by the combined safety factor
        // (SF_combined), which adds the bending stress and holds both against the flexural strength.
        const double deltaTK = std::max(r.tDis - (p.tSucC + util::kKelvinAtZeroCelsius), 0.0);
        stageRow("σ_thermal  (E·α·ΔT/(1−ν),  ΔT=" + formatFixed(0, deltaTK) + " K)",
                 mv.thermalStressMPa > 0.0 ? text("%.2f", mv.thermalStressMPa) : kDash, "MPa");
        stageRow("σ_thermal / σ_allow  (allow " + formatFixed(0, mv.thermalStressAllowMPa) + " MPa, " + ringName() +
                     " SF=" + formatFixed(1, model::impactSafetyFactor(p.ringMaterial)) + ")",
                 mv.thermalStressRatio > 0.0 ? formatFixed(3, mv.thermalStressRatio) : kDash, "—");

        catalogueRow(localizedText(L10n::maxTension), analysis::QuantityId::RodLoadMaxTension);
        catalogueRow(localizedText(L10n::maxCompression), analysis::QuantityId::RodLoadMaxCompression);
        stageRow(localizedText(L10n::rodReversal), results::reversalVerdictText(r.rodLoad), "§3.9");
        const analysis::RodLoadReversalResult& rr = r.rodReversal;
        const bool reversal = rr.hasReversal();
        stageRow("Reversal duration  (degrees fTotal in minority sign)",
                 reversal                ? text("%.0f°", rr.reversalDurationDeg)
                 : r.rodLoad.hasReversal ? kDash
                                         : QStringLiteral("No reversal"));
        const double severity = rr.reversalSeverityPct;
        stageRow("Reversal severity  =  peak reversed / combined load",
                 reversal ? marked(text("%.2f", severity), rr.api618ReversalPass ? kPass : QStringLiteral(" ⚠ < 3%"))
                          : kDash,
                 "%");
        stageRow("Reversal API 618 margin  (severity − 3 % min)",
                 reversal ? marked(text("%.2f", rr.reversalMarginPct), rr.api618ReversalPass ? kPass : kCaution)
                          : kDash,
                 "% pts");
        stageRow("ΔP at reversal angle  (F_gas / A_net)", reversal ? text("%.3f", rr.deltaPAtReversalBar) : kDash,
                 "bar");

        catalogueRow(localizedText(L10n::bounces), analysis::QuantityId::RunBounceCount);
        plastininRows();
    }

    void forceRows() {
        const auto peak = [](const std::vector<double>& list) {
            const std::optional<double> top = largest(list);
            return top ? text("%.1f", *top) : kDash;
        };
        const auto balance = [](const physics::ODEResult& run, bool headEnd) {
            const std::optional<double> spring = largest(run.springForce);
            if (!spring || !(*spring > 0.0)) return kDash;
            const std::optional<double> gas = largest(run.gasForce);
            if (!gas && !headEnd) return kDash;
            return text("%.2f×", gas.value_or(0.0) / *spring);
        };
        const auto crank = [](const std::optional<physics::ODEResult>& run, const auto& cell) {
            return run ? cell(*run) : kDash;
        };
        const auto gasPeak = [&](const physics::ODEResult& o) { return peak(o.gasForce); };
        const auto springPeak = [&](const physics::ODEResult& o) { return peak(o.springForce); };
        const auto crankBalance = [&](const physics::ODEResult& o) { return balance(o, false); };
        endRow("F_drive  suc  peak  (" + ui::localizedText(l10n::L10n::valveMotionModel) + ")", "N", gasPeak(r.odeResult), crank(r.ceOdeResult, gasPeak), kDash, kDash);
        endRow("F_spring  suc  peak  (k·x + F_pre)", "N", springPeak(r.odeResult), crank(r.ceOdeResult, springPeak),
               kDash, kDash);
        endRow("F_drive/F_spring  suc  (" + ui::localizedText(l10n::L10n::modelNoVerdict) + ")", {}, balance(r.odeResult, true),
               crank(r.ceOdeResult, crankBalance), kDash, kDash);
        endRow("F_drive  dis  peak", "N", kDash, kDash, gasPeak(r.dischargeOdeResult), crank(r.ceDisOdeResult, gasPeak));
        endRow("F_drive/F_spring  dis", {}, kDash, kDash, balance(r.dischargeOdeResult, true),
               crank(r.ceDisOdeResult, crankBalance));
    }

    void plastininRows() {
        // Strips (reed, feather) have no seat channel: neither Φ nor F is worked out for them.
        const bool strip = model::family(p.valveType) == model::ValveFamily::Cantilever;
        const QString notEvaluated = ui::notEvaluatedForValveType();
        if (f.plastininPhiSuc > 0.0) {
            const QString suc = formatFixed(2, f.plastininPhiSuc * 10000.0);
            const QString dis = formatFixed(2, f.plastininPhiDis * 10000.0);
            if (v.headEnd)
                add("Φ Plastinin", suc, kDash, dis, kDash, kDash, "cm²");
            else
                add("Φ Plastinin", kDash, suc, kDash, dis, kDash, "cm²");
        } else {
            add("Φ Plastinin", kDash, kDash, kDash, kDash, strip ? notEvaluated : kDash, "cm²");
        }
        const analysis::ShownQuantity plastinin = shown(analysis::QuantityId::PlastininF);
        if (plastinin.notComputed == analysis::NotComputed::DoesNotApply) {
            stageRow("F Plastinin", notEvaluated, "—");
        } else {
            stageRow("F Plastinin", ui::quantityText(plastinin),
                     plastinin.limit ? "≤" + formatFixed(2, *plastinin.limit) : kDash);
            tagLast(analysis::QuantityId::PlastininF);
        }
    }
};

}  // namespace

std::vector<VDARow> performanceRows(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    return RowBuilder(result, params).build();
}

bool isMissingMark(const QString& cell) { return cell == kDash; }

const QString& cellText(const VDARow& row, PerformanceColumn column) {
    switch (column) {
        case PerformanceColumn::Parameter: return row.label;
        case PerformanceColumn::HeSuc: return row.heSuc;
        case PerformanceColumn::CeSuc: return row.ceSuc;
        case PerformanceColumn::HeDis: return row.heDis;
        case PerformanceColumn::CeDis: return row.ceDis;
        case PerformanceColumn::Stage: return row.stage;
        case PerformanceColumn::Units:
        case PerformanceColumn::Count: break;
    }
    return row.unit;
}

std::optional<ColumnBackground> columnBackground(PerformanceColumn column) {
    switch (column) {
        case PerformanceColumn::HeSuc:
        case PerformanceColumn::CeSuc: return ColumnBackground{charts::ColorRole::Blue, 0.03};
        case PerformanceColumn::HeDis:
        case PerformanceColumn::CeDis: return ColumnBackground{charts::ColorRole::Orange, 0.03};
        case PerformanceColumn::Stage: return ColumnBackground{charts::ColorRole::Secondary, 0.04};
        default: return std::nullopt;
    }
}

std::array<int, kPerformanceColumnCount + 1> performanceColumnEdges(double scale, int availableWidthPx) {
    constexpr std::array<double, kPerformanceColumnCount> kNominalWidthsPt{180, 90, 90, 90, 90, 90, 70};
    // The narrowest each column reads at: labels wrap between words, values
    // and units shrink to kCellMinimumFontScale before they wrap.
    constexpr std::array<double, kPerformanceColumnCount> kNarrowestWidthsPt{110, 70, 70, 70, 70, 70, 60};
    constexpr double kNominalTotalPt = 700.0;
    constexpr double kNarrowestTotalPt = 520.0;
    double share = 1.0;  // 0 at the narrowest widths, 1 at the nominal ones
    if (availableWidthPx > kNominalTotalPt * scale) {
        scale = availableWidthPx / kNominalTotalPt;
    } else if (availableWidthPx > 0) {
        share = std::clamp((availableWidthPx / scale - kNarrowestTotalPt) / (kNominalTotalPt - kNarrowestTotalPt), 0.0,
                           1.0);
    }
    std::array<int, kPerformanceColumnCount + 1> edges{};
    double nominal = 0.0;
    for (std::size_t i = 0; i < kNominalWidthsPt.size(); ++i) {
        nominal += kNarrowestWidthsPt[i] + share * (kNominalWidthsPt[i] - kNarrowestWidthsPt[i]);
        edges[i + 1] = util::roundToInt(nominal * scale, edges[i]);
    }
    return edges;
}

}  // namespace hlm::app::results
