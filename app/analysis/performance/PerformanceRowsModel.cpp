#include "app/analysis/performance/PerformanceRowsModel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysedInputs.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ReducedVelocityLength.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/ElementMaterial.h"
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


QString riskMark(std::int64_t level) { return level == 0 ? kPass : level == 1 ? kCaution : kFail; }

//! A life in hours, a bound from `cap` on; the marker follows the uncapped value.
QString cappedHours(double hours, double cap) {
    if (!std::isfinite(hours)) return kDash;
    return QString::fromStdString(util::cappedWhole(hours, cap));
}


//! The place of `id` a value column of a valve position shows: the position, its valve end or its cylinder end.
analysis::QuantityPlace columnPlace(analysis::QuantityId id, analysis::QuantityPlace position) {
    using P = analysis::QuantityPlace;
    const bool suction = position == P::HeadEndSuction || position == P::CrankEndSuction;
    const bool headEnd = position == P::HeadEndSuction || position == P::HeadEndDischarge;
    switch (analysis::quantityInfo(id).places) {
        case analysis::PlaceKind::Stage: return P::Stage;
        case analysis::PlaceKind::PerValveEnd: return suction ? P::Suction : P::Discharge;
        case analysis::PlaceKind::PerCylinderEnd: return headEnd ? P::HeadEnd : P::CrankEnd;
        case analysis::PlaceKind::PerPosition:
        case analysis::PlaceKind::PerHarmonic: break;
    }
    return position;
}

class RowBuilder {
public:
    RowBuilder(const analysis::AnalysisResult& result, const model::CompressorParams& params)
        : r(result), f(result.flowResult), p(params), v(params) {
        m_allowableImpactMPa = model::allowableStressMPa(model::elementMaterial(p));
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
                          std::move(stage), ui::unitText(unit)});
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
    //! A row of a catalogued quantity in the value columns `shown` marks (head-end suction, crank-end
    //! suction, head-end discharge, crank-end discharge), each cell at its column's place and marked by
    //! its verdict with `passMark` on a pass; "—" in the other columns.
    void figureRow(QString label, analysis::QuantityId id, std::array<bool, 4> shown = {true, true, true, true},
                   const QString& passMark = kPass) {
        using P = analysis::QuantityPlace;
        const auto cell = [&](std::size_t column, P position) {
            return shown.at(column) ? bandedCell(id, columnPlace(id, position), passMark) : kDash;
        };
        endRow(std::move(label), ui::quantityUnit(id), cell(0, P::HeadEndSuction), cell(1, P::CrankEndSuction),
               cell(2, P::HeadEndDischarge), cell(3, P::CrankEndDischarge));
        tagLast(id);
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


    //! The compression exponent n the cycle was worked with, as a label names it: the entered path
    //! exponent, or the isentropic exponent k the table shows in a row of its own.
    QString compressionExponentName() const {
        return m_pathExponent ? QStringLiteral("entered n") : QStringLiteral("n = k");
    }
    QString ringName() const { return ui::elementMaterialText(p, model::rawValue); }
    //! "ring material", "plate material" or "poppet material", as the Parameters editor names the element.
    QString elementMaterialWord() const {
        if (model::isPoppetFamily(p.valveType)) return localizedText(L10n::poppetMaterialWord);
        return localizedText(p.valveType == model::ValveType::Plate ? L10n::plateMaterialWord : L10n::ringMaterialWord);
    }

    // ---- valve flow, volumetric efficiency and leakage --------------------------------
    void flowRows() {
        // Each loss and Cv row names what it is worked on: the loss model's own area, beside which a
        // catalogue Cv it does not use would otherwise read as the loss's.
        catalogueRow(localizedText(L10n::valveLossesKW) + "  (" + ui::lossModelNote(p) + ")",
                     analysis::QuantityId::ValveLossPower);
        figureRow(localizedText(L10n::valveLossShareOfAdiabatic), analysis::QuantityId::PositionValveLossShare);
        // The loss model's drops, which the valve losses and η_v use; the drop judged
        // against its limit is the ½·ρ·v²/Cd² of the valve motion below, under its own name.
        catalogueRow("ΔP " + ui::localizedText(l10n::L10n::averageShort) + "  (" + ui::localizedText(l10n::L10n::lossModel) + " ζ·ρ·v²/2)", analysis::QuantityId::ValvePressureDrop);
        figureRow(ui::localizedText(l10n::L10n::max) + " ΔP  (" + ui::localizedText(l10n::L10n::lossModel) + ", ΔP_avg × π/2)",
                  analysis::QuantityId::PeakValvePressureDrop);
        // The closing angle the timing map shows, read from the lift trace.
        catalogueRow("Valve Close Position", analysis::QuantityId::ValveCloseAngle);
        catalogueRow("Max Impact Velocity", analysis::QuantityId::RunImpactVelocity);
        const CellFormat velocity = [](double mPerMin) { return mPerMin >= 9999.0 ? kDash : formatFixed(0, mPerMin); };
        // The catalogue's velocity, or why there is none (a valve that stays shut passes no gas).
        using P = analysis::QuantityPlace;
        const auto velocityCell = [&](analysis::QuantityId id, P place) {
            const analysis::ShownQuantity q = shown(id, place);
            return q.value ? velocity(*q.value) : ui::quantityText(q);
        };
        {
            const auto cell = [&](P place, bool present) {
                return present ? velocityCell(analysis::QuantityId::SimulatedGasVelocity, place) : kDash;
            };
            endRow("Sim. Gas Velocity", "m/min", cell(P::HeadEndSuction, v.heSuc), cell(P::CrankEndSuction, v.ceSuc),
                   cell(P::HeadEndDischarge, v.heDis), cell(P::CrankEndDischarge, v.ceDis));
            tagLast(analysis::QuantityId::SimulatedGasVelocity);
        }
        {
            const auto pair = [&](P end, bool he, bool ce) -> std::pair<QString, QString> {
                if (he) return {velocityCell(analysis::QuantityId::GasVelocityApi618, end), kDash};
                if (ce) return {kDash, velocityCell(analysis::QuantityId::GasVelocityApi618, end)};
                return {kDash, kDash};
            };
            const auto [heSuc, ceSuc] = pair(P::Suction, v.heSuc, v.ceSuc);
            const auto [heDis, ceDis] = pair(P::Discharge, v.heDis, v.ceDis);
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
        const std::array<bool, 4> suctionColumns{v.heSuc, v.ceSuc, false, false};
        figureRow("Ideal VE", analysis::QuantityId::IdealVolumetricEfficiency, suctionColumns);
        // The capacity's drawn volume counted at the line's pressure; the P-V cycle counts the same volume at
        // the cylinder's, p_suc − Δp_suc: each figure names the model it is of.
        figureRow(localizedText(L10n::volEfficiency) + "  (" + localizedText(L10n::flowModelGasNote) + ")",
                  analysis::QuantityId::VolumetricEfficiency, suctionColumns);
        // The exponent the labels below and the P-V rows name by its symbol.
        bandedRow(localizedText(L10n::kIsenExponent), analysis::QuantityId::IsentropicExponent);
        figureRow(localizedText(L10n::etaVClassical) + " " + compressionExponentName() + ", " + localizedText(L10n::noZ) + ")",
                  analysis::QuantityId::ClassicalVolumetricEfficiency, suctionColumns);
        figureRow("η_v  valve ΔP penalty  (ideal − actual)", analysis::QuantityId::ValveDropEfficiencyPenalty,
                  suctionColumns);
        figureRow(localizedText(L10n::openSeatLeakSuc),
                  analysis::QuantityId::OpenSeatLeakFlow, suctionColumns);
        // Under the suction row's words, the end named in the same language.
        figureRow("Q_leak  " + localizedText(L10n::dischargeSideShort), analysis::QuantityId::OpenSeatLeakFlow,
                  {false, false, v.heDis, v.ceDis});
        figureRow("Δη_v  blow-by  (suc+dis / V_swept)", analysis::QuantityId::BlowByEfficiencyLoss, suctionColumns);

        const analysis::ClosedPeriodLeakResult& leak = r.closedPeriodLeak;
        const bool leakData = leak.hasData();
        bandedRow(localizedText(L10n::closedDisSeatsLeak) + formatFixed(3, leak.hGapMm) + " " + ui::unitText(QStringLiteral("mm")) + ")",
                  analysis::QuantityId::LeakFlowRate);
        if (!leakData && model::isRingPlateFamily(p.valveType))
            m_rows.back().stage = ui::missingValue(localizedText(L10n::enterSeatGapAndViscosity));
        bandedRow("Closed fraction  (element on its seat, dis valve)", analysis::QuantityId::DischargeClosedFraction);
        bandedRow(localizedText(L10n::leakVolumeClosedSeat), analysis::QuantityId::LeakVolumePerRev);
        bandedRow(localizedText(L10n::closedSeatLeakLoss), analysis::QuantityId::ClosedSeatLeakLoss);
        bandedRow(localizedText(L10n::closedSeatReynolds), analysis::QuantityId::ClosedSeatReynolds);

        bandedRow("λ_v  clearance factor  (= η_v classical,  HE end)", analysis::QuantityId::ClearanceFactor);
        bandedRow("λ_t  superheat factor  =  T_suc / (T_suc + ΔT_wall)", analysis::QuantityId::SuperheatFactor);
        if (!(r.veDecomposition.lambdaV > 0.0)) m_rows.back().stage = QStringLiteral("—  (Woschni HT: enter bore/stroke/rpm)");
        bandedRow("λ_g  leakage factor   =  1 − Q_leak/V_swept", analysis::QuantityId::LeakageFactor);
        bandedRow(localizedText(L10n::etaVThreeFactor), analysis::QuantityId::ThreeFactorVolumetricEfficiency);

        catalogueRow(QStringLiteral("Pseudo Q"), analysis::QuantityId::PseudoQ);
        figureRow("Valve Loss (End total)  (" + ui::lossModelNote(p) + ")", analysis::QuantityId::CylinderEndValveLoss,
                  {true, true, false, false});
        // The flow model's gas of every cylinder's end, swept volume × η_v, with the exponent κ_s of its
        // real-gas flow volume: not the P-V cycle's W_isentropic of one cylinder below.
        figureRow(localizedText(L10n::adiabaticPowerEnd), analysis::QuantityId::CylinderEndPower,
                  {v.heDis, v.ceDis, false, false});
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
        const analysis::ShownQuantity tDis = shown(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
        if (m_pathExponent) {
            stageRow("T_dis  polytropic  (entered n)", ui::quantityText(tDis), "°C");
            tagLast(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
            bandedRow("T_dis  isentropic ref  (k_isen)",
                      analysis::QuantityId::IsentropicDischargeTemperature);
        } else {
            stageRow(localizedText(L10n::tDisIsentropicKIsen), ui::quantityText(tDis), "°C");
            tagLast(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
            // The figure every other surface shows, also where the wall heat moves it by half a degree or less.
            catalogueRow(QStringLiteral("T_dis  Woschni HT corrected"), analysis::QuantityId::DischargeTemperature);
        }
        {
            const analysis::ShownQuantity delta = shown(analysis::QuantityId::DeclaredDischargeTemperatureDeviation);
            stageRow(localizedText(L10n::tDisDeclaredMinusComputed),
                     delta.value ? marked(ui::signedQuantityText(delta),
                                          delta.risk == analysis::Risk::Pass ? kPass : QStringLiteral(" ⚠ verify basis"))
                     : delta.notComputed == analysis::NotComputed::Absent ? QStringLiteral("—  (enter in Parameters)")
                                                                         : ui::quantityText(delta),
                     ui::quantityUnit(analysis::QuantityId::DeclaredDischargeTemperatureDeviation));
            tagLast(analysis::QuantityId::DeclaredDischargeTemperatureDeviation);
        }
        bandedRow("T_max  " + elementMaterialWord() + "  (" + ringName() + ")", analysis::QuantityId::ElementServiceTemperature);
        {
            // Both temperatures as the catalogue gives them; judged once, by the margin to the material's limit below.
            const analysis::ShownQuantity tDis = shown(analysis::QuantityId::DischargeTemperatureBeforeCorrection);
            const analysis::ShownQuantity tMax = shown(analysis::QuantityId::ElementServiceTemperature);
            const analysis::ShownQuantity margin = shown(analysis::QuantityId::ElementTemperatureMargin);
            stageRow("T_dis / T_max  (thermal margin)",
                     tDis.value.value_or(0.0) > 0.0 && tMax.value
                         ? marked(ui::quantityText(tDis) + " / " + ui::quantityText(tMax),
                                  margin.risk ? riskMark(static_cast<std::int64_t>(*margin.risk)) : kNone)
                         : kDash,
                     ui::quantityUnit(analysis::QuantityId::ElementServiceTemperature));
            m_rows.back().stageQuantities = {tDis.tag, tMax.tag};
        }
        // Named by the path of the temperature it is taken from, as the row above names it.
        bandedRow(localizedText(m_pathExponent ? L10n::tDisMarginPolytropic : L10n::tDisMarginIsentropic),
                  analysis::QuantityId::ElementTemperatureMargin);
        bandedRow(localizedText(L10n::tDisMarginCorrected),
                  analysis::QuantityId::CorrectedElementTemperatureMargin);
        bandedRow("Flexural strength retention at T_dis  (RTI Str linear)", analysis::QuantityId::StrengthRetention);

        catalogueRow(localizedText(L10n::totalValveLoss) + "  (" + ui::lossModelNote(p) + ")",
                     analysis::QuantityId::ValveLossTotal);
        catalogueRow(localizedText(L10n::adiabaticPower) + "  (" + localizedText(L10n::flowModelGasNote) + ")",
                     analysis::QuantityId::ShaftPower);
        catalogueRow(localizedText(L10n::totalCapacity) + "  (" + localizedText(L10n::flowModelGasNote) + ")",
                     analysis::QuantityId::Capacity);
        catalogueRow(localizedText(L10n::cvAtLift) + "  (" + ui::cvAtLiftNote(p) + ")", analysis::QuantityId::CvAtLift);
        catalogueRow(localizedText(L10n::zFactor), analysis::QuantityId::SuctionZ);
        catalogueRow(localizedText(L10n::kReal), analysis::QuantityId::HeatCapacityRatio);
        stageRow(localizedText(L10n::polytropicN),
                 m_pathExponent ? text("%.3f  (path override, HT off)", p.polytropicN)
                                : QStringLiteral("— (isentropic k)"),
                 "—");
        catalogueRow(localizedText(L10n::zDischarge), analysis::QuantityId::DischargeZ);
        bandedRow("Z_avg  (Z_suc + Z_dis)/2", analysis::QuantityId::AverageZ);
        const bool polytropicLabels = p.polytropicN > 1.0;
        bandedRow("H_s  isentropic head  (GPSA §13)", analysis::QuantityId::IsentropicHead);
        // On the isentropic path H_p still takes Z_avg where H_s follows the real-gas isentrope from the
        // suction state, so the two differ a little and the label says which it is.
        bandedRow(polytropicLabels ? QStringLiteral("H_p  polytropic head") : "H_p  (" + localizedText(L10n::eosIsentropicPathNote) + ")",
                  analysis::QuantityId::PolytropicHead);
        bandedRow("P_isen  shaft power  (ṁ·H_s)", analysis::QuantityId::IsentropicPower);
        bandedRow(polytropicLabels ? QStringLiteral("P_poly  shaft power  (ṁ·H_p)") : "P_poly  (ṁ·H_p, " + localizedText(L10n::eosIsentropicPathNote) + ")",
                  analysis::QuantityId::PolytropicPower);
        valveEndRow("W_indicated  PV cycle  (" + compressionExponentName() + ")", analysis::QuantityId::IndicatedWork,
                    {analysis::QuantityPlace::HeadEnd}, ui::quantityUnit(analysis::QuantityId::IndicatedWork));
        // The gas the P-V cycle draws in, compressed with k between the line pressures: not the flow
        // model's adiabatic power of the end, which takes its η_v and the flow-volume exponent κ_s.
        valveEndRow(localizedText(L10n::isentropicPvRef),
                    analysis::QuantityId::IsentropicWork, {analysis::QuantityPlace::HeadEnd},
                    ui::quantityUnit(analysis::QuantityId::IsentropicWork));
        bandedRow(localizedText(L10n::etaIndicatedLabel), analysis::QuantityId::IndicatedEfficiency);
        bandedRow("W_isothermal  PV ref  (p_suc × V_ind × ln(r))", analysis::QuantityId::IsothermalWork);
        bandedRow("η_isothermal  (W_iso / W_ind)", analysis::QuantityId::IsothermalEfficiency);
        valveEndRow("MEP  mean effective pressure  (HE)", analysis::QuantityId::MeanEffectivePressure,
                    {analysis::QuantityPlace::HeadEnd}, ui::quantityUnit(analysis::QuantityId::MeanEffectivePressure));
        valveEndRow("MEP  mean effective pressure  (CE)", analysis::QuantityId::MeanEffectivePressure,
                    {analysis::QuantityPlace::CrankEnd}, ui::quantityUnit(analysis::QuantityId::MeanEffectivePressure));
        // Beside the cycle's power, how much of the loss model's valve loss the cycle loses: the two models'
        // measured distance.
        {
            const analysis::ShownQuantity indicated = shown(analysis::QuantityId::IndicatedPower);
            const analysis::ShownQuantity share = shown(analysis::QuantityId::CycleValveLossShare);
            // The row's name is the table's English, its notes the interface language's.
            stageRow(ui::toQString(l10n::englishText(L10n::indicatedPowerTotal)) + "  (" + localizedText(L10n::pvCycleGasNote) + ");  " +
                         localizedText(L10n::cycleOverValveLoss) + " " +
                         localizedText(L10n::lossModel) + ")",
                     indicated.value && share.value ? ui::quantityText(indicated) + "  ·  " + ui::quantityText(share)
                     : indicated.notComputed == analysis::NotComputed::Absent ? kDash
                                                                             : ui::quantityText(indicated),
                     ui::quantityUnit(analysis::QuantityId::IndicatedPower));
            tagLast(analysis::QuantityId::IndicatedPower);
            if (indicated.value && share.value) m_rows.back().stageQuantities = {indicated.tag, share.tag};
        }
        bandedRow(p.connectingRodLengthMm > 1.0 ? localizedText(L10n::rodRatioEntered) : localizedText(L10n::rodRatioDefault),
                  analysis::QuantityId::CrankRodRatio);
    }

    // ---- natural frequency, flutter, Mach and Reynolds numbers, springs, creep, acoustics
    void dynamicRows() {
        const analysis::ValveFlutterStabilityResult& fs = r.flutterStability;
        bandedRow("f_n  natural freq.  (spring-mass, no gas)", analysis::QuantityId::SpringMassFrequency);
        bandedRow("f_n_eff  natural freq.  (+ gas added mass)", analysis::QuantityId::EffectiveNaturalFrequency);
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
        // The flutter verdict is one criterion's, the flutter risk (governingFlutterLabel); the reduced velocity
        // and the frequency ratio screen, and say so.
        const QString screening = localizedText(L10n::screeningNotFlutterVerdict);
        const QString onset = formatFixed(1, analysis::ValveFlutterStabilityResult::kCriticalVr);
        // The length V_r is worked over: a poppet's seat bore, a ring's channel.
        const QString length =
            ui::toQString(analysis::reducedVelocityLength(p).symbol);
        const auto reducedVelocityNote = [&](L10n end) {
            return localizedText(L10n::reducedVelocityWords) + QStringLiteral("  ") + localizedText(end) +
                   QStringLiteral("  (Blevins; ") + localizedText(L10n::criticalShort) + u'=' + onset + QStringLiteral(", f_n+") +
                   localizedText(L10n::gasWord) + QStringLiteral(", L=") + length + QStringLiteral("; ") + screening + u')';
        };
        stageRow("V_r  " + reducedVelocityNote(L10n::sucAbbr),
                 reduced(QuantityPlace::Suction), "—");
        tagLast(QuantityId::ReducedVelocity, QuantityPlace::Suction);
        stageRow("V_r  " + reducedVelocityNote(L10n::disAbbr),
                 reduced(QuantityPlace::Discharge), "—");
        tagLast(QuantityId::ReducedVelocity, QuantityPlace::Discharge);
        bandedRow("δ  log decrement  (= 2πζ / √(1−ζ²))", QuantityId::LogDecrement);

        const analysis::ValveGasLoadingResult& gl = r.gasLoading;
        const bool gasData = gl.hasData();
        stageRow("f_n_gas  nat. freq with gas spring  (upshift from k_gas)",
                 gasData                          ? ui::quantityText(shown(analysis::QuantityId::GasLoadedNaturalFrequency))
                 : gl.notComputedReason.empty() ? QStringLiteral("—  (enter k, mass, bore, stroke)")
                                                : ui::localizedNotComputedText(gl.notComputedReason),
                 "Hz");
        if (gasData) tagLast(analysis::QuantityId::GasLoadedNaturalFrequency);
        bandedRow(localizedText(L10n::gasSpringStiffness), QuantityId::GasSpringStiffness);
        bandedRow("k_gas / k_spring  (gas stiffness ratio)", QuantityId::GasStiffnessRatio);
        bandedRow("Freq upshift  (f_n_gas − f_n_vac) / f_n_vac", QuantityId::GasFrequencyUpshift);

        bandedRow(localizedText(L10n::flutterOmegaVerdict) + "  — " + screening, analysis::QuantityId::FlutterFrequencyRatio);
        // Each harmonic by the bands the 1× row's verdict takes the worst of.
        bandedRow("Flutter Ω  2× harmonic", QuantityId::FlutterFrequencyRatio2x);
        bandedRow("Flutter Ω  3× harmonic", QuantityId::FlutterFrequencyRatio3x);
        bandedRow("Flutter margin to resonance band (1×)", analysis::QuantityId::ResonanceBandMargin);

        valveEndRow("c_sound  suction  (PR-EOS)", QuantityId::SoundSpeed, {QuantityPlace::Suction},
                    ui::quantityUnit(QuantityId::SoundSpeed));
        valveEndRow("c_sound  discharge  (PR-EOS)", QuantityId::SoundSpeed, {QuantityPlace::Discharge},
                    ui::quantityUnit(QuantityId::SoundSpeed));
        // Judged by the one Mach verdict the port-velocity tab shows too; no mark below its caution bound.
        const auto mach = [&](QuantityPlace position) { return bandedCell(QuantityId::CurtainMach, position, kNone); };
        endRow("Ma  suction  (curtain / c_sound)", "—", mach(QuantityPlace::HeadEndSuction),
               mach(QuantityPlace::CrankEndSuction), kDash, kDash);
        tagLast(QuantityId::CurtainMach);
        endRow("Ma  discharge  (curtain / c_sound)", "—", kDash, kDash, mach(QuantityPlace::HeadEndDischarge),
               mach(QuantityPlace::CrankEndDischarge));
        tagLast(QuantityId::CurtainMach);
        // No mark on a laminar gap: only a turbulent one is worth a caution.
        figureRow("Re  suc  (ρ·v·h/μ)", QuantityId::GapReynoldsNumber, {true, true, false, false}, kNone);
        figureRow("Re  dis  (ρ·v·h/μ)", QuantityId::GapReynoldsNumber, {false, false, true, true}, kNone);

        // The surge is judged once, by its margin in the next row. Its spring is the one the entered rate
        // implies on the entered wire and coil, not the entered active coils that the solid height counts.
        const analysis::ShownQuantity surge = shown(QuantityId::SpringSurgeFrequency);
        stageRow(localizedText(L10n::springSurgeFormula),
                 // A strip has no coil: it says so, where missing coil data would be worth entering.
                 surge.value || surge.notComputed == analysis::NotComputed::DoesNotApply
                     ? ui::quantityText(surge)
                     : ui::missingValue(localizedText(L10n::enterWireAndCoilDiameter)),
                 ui::quantityUnit(QuantityId::SpringSurgeFrequency));
        tagLast(QuantityId::SpringSurgeFrequency);
        bandedRow(localizedText(L10n::springSurgeMarginHarmonic), QuantityId::SpringSurgeMargin);
        bandedRow("Spring  Goodman  (τ_a/τ_se + τ_m/τ_su ≤ 1)", QuantityId::SpringGoodmanUtilisation);
        {
            const analysis::ShownQuantity mean = shown(QuantityId::SpringShearMean, QuantityPlace::Suction);
            const analysis::ShownQuantity alternating = shown(QuantityId::SpringShearAmplitude, QuantityPlace::Suction);
            stageRow("Spring  τ_mean / τ_alt  (shear stress)",
                     mean.value && alternating.value ? ui::quantityText(mean) + " / " + ui::quantityText(alternating)
                                                     : kDash,
                     ui::quantityUnit(QuantityId::SpringShearMean));
            m_rows.back().stageQuantities = {mean.tag, alternating.tag};
        }
        bucklingRow();

        const bool poppetFamily =
            p.valveType == model::ValveType::Poppet || p.valveType == model::ValveType::MushroomDisc;
        bandedRow("Ring σ_contact  (F_pre / A_face)", QuantityId::RingContactStress);
        if (poppetFamily) m_rows.back().stage = QStringLiteral("—  (see Poppet Dynamics: seat contact)");
        // Worked at the isentropic discharge temperature of the pressure ratio, not the cycle's T_dis.
        bandedRow("Creep ε  (at isentropic T_dis, " + formatFixed(0, p.serviceHours) + " h)", QuantityId::CreepStrain);
        bandedRow("Creep δ  (spring compression loss)", QuantityId::CreepDeflection);
        bandedRow("Preload loss  (creep relaxation)", QuantityId::CreepPreloadLoss);
        bandedRow(localizedText(L10n::preloadResidualAfterCreep) + " " + formatFixed(1, p.springPreload) + " " + ui::unitText(QStringLiteral("N")) + ")",
                  QuantityId::ResidualPreload);

        // Each resonance with a caution where a running-speed harmonic lies near it; the hint where it was not worked out.
        const auto resonance = [&](QString label, QuantityId id, QuantityPlace end, const QString& otherwise) {
            const analysis::ShownQuantity hz = shown(id, end);
            stageRow(std::move(label),
                     hz.notComputed == analysis::NotComputed::Absent
                         ? otherwise
                         : marked(ui::quantityText(hz), hz.risk == analysis::Risk::Caution ? kCaution : kNone),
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

    //! The spring's slenderness, and where it could buckle its working and critical deflections,
    //! graded by the critical deflection's verdict.
    void bucklingRow() {
        using analysis::QuantityId;
        const QString label = QStringLiteral("Spring  buckling  (EN 13906, α=0.5 guided)");
        const analysis::ShownQuantity slenderness = shown(QuantityId::SpringSlenderness);
        const analysis::ShownQuantity working = shown(QuantityId::SpringWorkingDeflection);
        const analysis::ShownQuantity critical = shown(QuantityId::SpringCriticalDeflection);
        if (!slenderness.value) {
            stageRow(label, QStringLiteral("—  (enter free height, coil D)"), "—");
            return;
        }
        if (!critical.value) {
            stageRow(label, "λ=" + ui::quantityText(slenderness) + "  stable ✓", "—");
            m_rows.back().stageQuantities = {slenderness.tag, working.tag, critical.tag};
            return;
        }
        const analysis::Risk risk = critical.risk.value_or(analysis::Risk::Fail);
        const QString verdict = risk == analysis::Risk::Fail      ? QStringLiteral("❗ BUCKLES")
                                : risk == analysis::Risk::Caution ? QStringLiteral("⚠ margin")
                                                                  : QStringLiteral("✓");
        stageRow(label,
                 "λ=" + ui::quantityText(slenderness) + "  s=" + ui::quantityText(working) + " / y_cr=" +
                     ui::quantityText(critical) + " mm  " + verdict,
                 "—");
        m_rows.back().stageQuantities = {slenderness.tag, working.tag, critical.tag};
    }

    // ---- seat impact, spring fatigue, seat wear, noise, ring stress and friction ------
    void impactRows() {
        const auto impactVelocity = [](double vMs) { return vMs > 0.001 ? formatFixed(3, vMs) : kDash; };
        const double allowable = m_allowableImpactMPa;
        impactRow("v_impact  suc  (" + ui::localizedText(l10n::L10n::largerOfSeatAndGuard) + ")", "m/s", impactVelocity, true, false);
        tagLast(analysis::QuantityId::RunImpactVelocity);
        impactRow("v_impact  dis  (" + ui::localizedText(l10n::L10n::largerOfSeatAndGuard) + ")", "m/s", impactVelocity, false, true);
        tagLast(analysis::QuantityId::RunImpactVelocity);
        // The moving mass the runs carried, the one the Hertz impact reads too.
        const QString massG = formatFixed(2, analysis::analysedInputs(p, r).ringMass * 1000.0);
        const std::array<bool, 4> suctionColumns{true, true, false, false};
        const std::array<bool, 4> dischargeColumns{false, false, true, true};
        figureRow("KE  suc  (½·m·v²,  m=" + massG + " g)", analysis::QuantityId::ImpactKineticEnergy, suctionColumns);
        figureRow("KE  dis  (½·m·v²,  m=" + massG + " g)", analysis::QuantityId::ImpactKineticEnergy, dischargeColumns);
        const QString allow = formatFixed(1, allowable);
        // A pass stays unmarked: the stress-wave figure is an upper bound, not a check of its own.
        figureRow("σ_seat  suc  (v·√(Eρ)÷4,  allow " + allow + " MPa)", analysis::QuantityId::SeatImpactStress,
                  suctionColumns, kNone);
        figureRow("σ_seat  dis  (v·√(Eρ)÷4,  allow " + allow + " MPa)", analysis::QuantityId::SeatImpactStress,
                  dischargeColumns, kNone);

        // The pressure the PV rows below take, of every element a preload presses (the ring's creep row reads
        // the same face pressure as a figure of rings and plates alone).
        bandedRow("P_contact  (F_pre / A_face)", analysis::QuantityId::PvContactPressure);
        // The head-end valve's figure, in its column; a pass stays unmarked as for the seat stress.
        const QString pvLimit = ui::pvLimitText(p, 3);
        // The face pressure of the preload, not the Hertz seat pressure of a poppet's wear index: each p·v names its p.
        figureRow("PV  suc  (P_contact·v_impact,  P_contact = F_pre/A_face,  " + pvLimit + ")", analysis::QuantityId::ImpactPvProduct,
                  {v.headEnd && v.heSuc, false, false, false}, kNone);
        figureRow("PV  dis  (P_contact·v_impact,  P_contact = F_pre/A_face,  " + pvLimit + ")", analysis::QuantityId::ImpactPvProduct,
                  {false, false, v.headEnd && v.heDis, false}, kNone);

        using P = analysis::QuantityPlace;
        using analysis::QuantityId;
        // The line contact of the edge the element meets its seat with; a poppet's is a check of its own,
        // and a strip without its tip entered has no edge the contact describes.
        const bool poppetFamily = model::isPoppetFamily(p.valveType);
        const bool contact = analysis::ValveImpactAnalysis::modelsSeatContact(p);
        // Where the element has no such seat edge or land: a poppet's own check, else none for the type.
        const std::string_view noContactReason = analysis::ValveImpactAnalysis::noSeatContactReason(p);
        const auto notThisElement = [&](bool evaluated) {
            if (poppetFamily) m_rows.back().stage = QStringLiteral("—  (see Poppet Dynamics: seat contact)");
            else if (!evaluated && !noContactReason.empty())
                m_rows.back().stage = ui::missingValue(ui::reasonText(noContactReason));
            else if (!evaluated) m_rows.back().stage = ui::notEvaluatedForValveType();
        };
        const auto contactRow = [&](QString label, analysis::QuantityId id, P end, QString unit) {
            valveEndRow(std::move(label), id, {end}, std::move(unit));
            notThisElement(contact);
        };
        contactRow("F_impact  suc  =  v·√(k_c·m)   (k_c = π/4·E*·L line-contact stiffness)",
                   analysis::QuantityId::HertzImpactForce, P::Suction, "N");
        // Judged against the element material's allowance, as the Hertz seat-contact card judges it.
        const analysis::ValveImpactAnalysis::SeatContact seat = analysis::ValveImpactAnalysis::seatContact(p, 0.0);
        const bool plate = p.valveType == model::ValveType::Plate;
        contactRow(!contact                ? localizedText(L10n::hertzPeakSucNoContact)
                   : seat.reedTip()        ? localizedText(L10n::hertzPeakSucReedTip)
                   : !seat.ringEdgeStandsIn() ? QStringLiteral("p₀  peak Hertz pressure  suc  (cyl-on-flat; ring edge R=t_wall/2)")
                   : plate ? localizedText(L10n::hertzPeakSucPlateStandIn)
                           : localizedText(L10n::hertzPeakSucStripStandIn),
                   analysis::QuantityId::HertzPeakPressure, P::Suction, "MPa");
        contactRow("p₀  peak Hertz pressure  dis", analysis::QuantityId::HertzPeakPressure, P::Discharge, "MPa");
        valveEndRow("S-N life  suc  (stress-wave basis — upper bound, non-binding)", QuantityId::ImpactFatigueLifeBound,
                    {P::Suction}, ui::quantityUnit(QuantityId::ImpactFatigueLifeBound));
        valveEndRow("S-N life  dis", QuantityId::ImpactFatigueLifeBound, {P::Discharge},
                    ui::quantityUnit(QuantityId::ImpactFatigueLifeBound));
        const QString fieldLifeLabel =
            QStringLiteral("Field life  suc / dis  (Zeredaro L=8000·(v_ref/v)³ — GOVERNING, = health chip)");
        // The row is the health chip's life: where the health record gives none, it says why, as the chip does.
        if (const analysis::ShownQuantity chip = shown(QuantityId::EstimatedLife);
            chip.notComputed == analysis::NotComputed::OutsideFormulaRange) {
            stageRow(fieldLifeLabel, ui::quantityText(chip));
            tagLast(QuantityId::EstimatedLife);
        } else {
            // The catalogue writes the capped life as the bound it is.
            valveEndRow(fieldLifeLabel, analysis::QuantityId::SeatFieldLife, {P::Suction, P::Discharge}, "h");
        }

        const analysis::SpringFatigueResult& sf = r.springFatigue;
        const bool springData = sf.springIndex > 0.0;
        stageRow("Spring index  C = D_mean/d   Wahl factor K_w",
                 !springData ? QStringLiteral("—  (enter d, D_mean)")
                 // An index the run did not give says why once, not again for the Wahl factor worked from it.
                 : !shown(QuantityId::SpringIndex).value
                     ? ui::quantityText(shown(QuantityId::SpringIndex))
                     : ui::quantityText(shown(QuantityId::SpringIndex)) + "   Kw=" + ui::quantityText(shown(QuantityId::WahlFactor)));
        m_rows.back().stageQuantities = {{QuantityId::SpringIndex}, {QuantityId::WahlFactor}};
        tagLast(QuantityId::SpringIndex);
        const auto shear = [&](QString label, analysis::QuantityPlace end) {
            const analysis::ShownQuantity amplitude = shown(QuantityId::SpringShearAmplitude, end);
            const analysis::ShownQuantity mean = shown(QuantityId::SpringShearMean, end);
            stageRow(std::move(label),
                     amplitude.value && mean.value
                         ? ui::quantityText(amplitude) + "  τ_m=" + ui::quantityText(mean)
                         : kDash,
                     ui::quantityUnit(QuantityId::SpringShearAmplitude));
            m_rows.back().stageQuantities = {amplitude.tag, mean.tag};
        };
        shear("τ_a  suc spring  (Goodman amplitude, Wahl-corrected)", P::Suction);
        shear("τ_a  dis spring", P::Discharge);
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
            if (r.springFatigue.breaks(end == QuantityPlace::Suction))
                return marked(localizedText(L10n::springBreaksAtUltimate), riskMark(static_cast<std::int64_t>(*h.risk)));
            return marked(cappedHours(*h.value, analysis::SpringFatigueAnalysis::kUnlimitedLifeHours),
                          riskMark(static_cast<std::int64_t>(*h.risk)));
        };
        stageRow("Spring fatigue life  suc  (Basquin b=0.08,  N_end=10⁸)", springLife(QuantityPlace::Suction), "h");
        tagLast(QuantityId::SpringLife, QuantityPlace::Suction);
        stageRow("Spring fatigue life  dis", springLife(QuantityPlace::Discharge), "h");
        tagLast(QuantityId::SpringLife, QuantityPlace::Discharge);

        // The seat land worn is a ring's or plate's, as wide as its wall.
        const bool seatLand = model::isRingPlateFamily(p.valveType);
        valveEndRow("Seat erosion rate  suc  =  k_e·E_total·RPM·60 / (A_land·H)   (A_land = π·D_mean·w_land)",
                    QuantityId::SeatErosionRate, {P::Suction}, "mm/kh");
        notThisElement(seatLand);
        valveEndRow("Seat erosion rate  dis", QuantityId::SeatErosionRate, {P::Discharge}, "mm/kh");
        notThisElement(seatLand);
        const double intervalCap = analysis::SeatWearAnalysis::kMaxIntervalHours;
        valveEndRow("Maintenance interval  suc  (0.1 mm wear,  API 618)", QuantityId::SeatMaintenanceInterval,
                    {P::Suction}, "h", intervalCap, QStringLiteral(">100 k"));
        notThisElement(seatLand);
        valveEndRow("Maintenance interval  dis", QuantityId::SeatMaintenanceInterval, {P::Discharge}, "h", intervalCap,
                    QStringLiteral(">100 k"));
        notThisElement(seatLand);

        bandedRow("η_rad  acoustic radiation efficiency  (ring material)", QuantityId::RadiationEfficiency);
        const QString energyUnit = ui::quantityUnit(QuantityId::NoiseImpactEnergy);
        valveEndRow("E_k  suc  =  ½·m·v_impact²  (kinetic energy)", QuantityId::NoiseImpactEnergy, {P::Suction}, energyUnit);
        valveEndRow("E_k  dis", QuantityId::NoiseImpactEnergy, {P::Discharge}, energyUnit);
        const QString powerUnit = ui::quantityUnit(QuantityId::SoundPowerLevel);
        valveEndRow("Lw  suc  (sound power level,  ref 1 pW)", QuantityId::SoundPowerLevel, {P::Suction}, powerUnit);
        valveEndRow("Lw  dis", QuantityId::SoundPowerLevel, {P::Discharge}, powerUnit);
        // A sound power is no level at the ear: the noise is judged once, by Lp at 1 m below.
        bandedRow("Lw  combined  (energy-sum,  OSHA 85 dB action level)", QuantityId::SoundPowerLevelCombined);
        bandedRow("Lp @ 1 m  combined  (≤ " + formatFixed(0, analysis::ValveNoiseAnalysis::kCautionLevelDb) +
                      " dB typical target)",
                  QuantityId::SoundPressureLevel);

        // Marked once, by the stress ratio in the next row.
        stageRow(localizedText(L10n::sigmaBendRingPlate) + "  " + ui::localizedText(l10n::L10n::atStageDeltaP) + "  (" + localizedText(L10n::roarkStaticLoad) + ")",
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
        // The thermal and sliding-wear checks are run for ring and plate elements only: for
        // any other element the missing input is not the reason.
        const auto ringCheckMissing = [&](const QString& missingInput) {
            return model::isRingPlateFamily(p.valveType) ? missingInput : ui::notEvaluatedForValveType();
        };
        const bool thermal = r.thermalStress.hasData();
        bandedRow(localizedText(L10n::thermalWallHeat),
                  QuantityId::ElementThermalStress);
        // A stress withheld where no gas passes keeps its reason; else a missing one names the input it needs.
        if (!thermal && !analysis::withheldForNoGas(analysis::shownQuantity(QuantityId::ElementThermalStress, r, p)))
            m_rows.back().stage = ringCheckMissing(QStringLiteral("—  (Woschni ΔT needed)"));
        bandedRow("σ_combined  =  σ_thermal + σ_bending", QuantityId::CombinedStress);
        bandedRow("SF_combined  =  σ_flexural / σ_combined", QuantityId::ThermalStressFactor);
        // The utilisation is the safety factor's inverse: it carries the factor's verdict, not bands of its own.
        bandedRow("Combined utilisation  σ_combined / σ_flexural", QuantityId::CombinedStressUtilisation);

        bandedRow("Wear depth  dV/ds = k_s·F_n  (Archard sliding)", QuantityId::WearDepthRate);
        if (!r.wearRate.hasData())
            m_rows.back().stage = ringCheckMissing(QStringLiteral("—  (lift + spring preload needed)"));
        bandedRow(localizedText(L10n::pvProductVsLimit) + "  (" + ui::pvLimitText(p, 4) + ")", QuantityId::PvProduct);
        bandedRow("Replacement interval  (t_ring/4 wear limit)", QuantityId::SlidingWearLife);

        bandedRow("μ_static  (ring material static friction coeff)", QuantityId::StaticFriction);
        bandedRow("μ_kinetic  (ring material kinetic friction coeff)", QuantityId::KineticFriction);
        bandedRow("μ_s / μ_k  ratio  (< 1.3 stable,  > 1.5 + v < v_crit → risk)", QuantityId::FrictionRatio);
        bandedRow("F_friction  static  =  μ_s · F_pre", QuantityId::StaticFrictionForce);
        bandedRow("F_friction  kinetic  =  μ_k · F_pre", QuantityId::KineticFrictionForce);
        bandedRow("v_slide vs  v_Stribeck  (" + formatFixed(3, analysis::StickSlipAnalysis::kStribeckVelocityMps) +
                      " m/s threshold)",
                  QuantityId::SlideVelocity);

        // The drive the valve-motion runs open by: the one crack pressure every surface shows.
        valveEndRow(localizedText(L10n::crackDeltaP) + "  (" + localizedText(L10n::sucAbbr) + " / " + localizedText(L10n::disAbbr) + ", " +
                        localizedText(L10n::crackDriveNote) + ")",
                    QuantityId::CrackPressureDrop, {QuantityPlace::Suction, QuantityPlace::Discharge}, {});
        // Both ends, marked by the worse, as the spring-force card shows them; "not computed" for
        // an end whose valves the runs keep shut.
        valveEndRow(localizedText(L10n::openingFactorLabel) + "  (" + localizedText(L10n::sucAbbr) + " / " + localizedText(L10n::disAbbr) + ", ≥ " +
                        formatFixed(0, analysis::SpringForceAnalysis::kPinnedOpenRatio) + " ✓)",
                    analysis::QuantityId::OpeningFactor,
                    {QuantityPlace::Suction, QuantityPlace::Discharge}, {});
        stageRow(localizedText(L10n::holdOpenSucGasOverSpring),
                 bandedCell(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction));
        tagLast(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction);
        stageRow(localizedText(L10n::holdOpenDisLabel), bandedCell(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge));
        tagLast(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge);
    }

    // ---- valve timing, flow coefficients, forces, pulsation, condensate, rod load ----
    void timingAndLoadRows() {
        // The head-end run's lag in its column, graded by the catalogue's one timing rule
        // as the timing map grades it; "—" where the valve did not open, and why where its drive finds it
        // still lifted.
        const auto lagRow = [&](const QString& label, analysis::QuantityId id, bool suction) {
            using P = analysis::QuantityPlace;
            const P place = analysis::headRunPosition(p, suction);
            // Named by the end whose run it is: the crank end's on a stage with no head-end valves.
            const bool headEnd = place == P::HeadEndSuction || place == P::HeadEndDischarge;
            const analysis::ShownQuantity q = shown(id, place);
            const QString cell =
                analysis::withheldAsStillLifted(q) ? ui::quantityText(q)
                : !q.value                         ? kDash
                                                   : marked(ui::signedQuantityText(q),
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

        using analysis::QuantityPlace;
        const QString percent = QStringLiteral("%");
        heSucRow("η_lift  suc  (mean open lift / rated lift)",
                 bandedCell(QuantityId::LiftEfficiency, QuantityPlace::Suction, kPass, percent));
        tagLast(QuantityId::LiftEfficiency);
        heDisRow("η_lift  dis", bandedCell(QuantityId::LiftEfficiency, QuantityPlace::Discharge, kPass, percent));
        tagLast(QuantityId::LiftEfficiency);
        heSucRow("Cd_eff  suc  (Cd_input × η_lift)", bandedCell(QuantityId::EffectiveDischargeCoefficient, QuantityPlace::Suction));
        tagLast(QuantityId::EffectiveDischargeCoefficient);
        heDisRow("Cd_eff  dis", bandedCell(QuantityId::EffectiveDischargeCoefficient, QuantityPlace::Discharge));
        tagLast(QuantityId::EffectiveDischargeCoefficient);

        const analysis::PortVelocCoeffResult& pc = r.portVelocCoeff;
        const bool port = pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0;
        // The number in its column, its unit in the Units column.
        const auto portRow = [&](const auto& addRow, QString label, QuantityId id, QuantityPlace place) {
            addRow(std::move(label), port ? ui::quantityText(shown(id, place)) : kDash, ui::quantityUnit(id));
            tagLast(id);
        };
        portRow(heSucRow, "v_curtain  suc  (actual gas velocity at curtain area)", QuantityId::CurtainVelocity,
                QuantityPlace::Suction);
        portRow(heDisRow, "v_curtain  dis", QuantityId::CurtainVelocity, QuantityPlace::Discharge);
        portRow(heSucRow, "v_spouting  suc  =  √(2·ΔP_avg/ρ_suc)  (Torricelli)", QuantityId::SpoutingVelocity,
                QuantityPlace::Suction);
        portRow(heDisRow, "v_spouting  dis", QuantityId::SpoutingVelocity, QuantityPlace::Discharge);
        heSucRow("α_v  suc  =  v_curtain / v_spouting", bandedCell(QuantityId::VelocityCoefficient, QuantityPlace::Suction, kNone));
        tagLast(QuantityId::VelocityCoefficient);
        heDisRow("α_v  dis  =  v_curtain / v_spouting",
                 bandedCell(QuantityId::VelocityCoefficient, QuantityPlace::Discharge, kNone));
        tagLast(QuantityId::VelocityCoefficient);
        stageRow("Expansion factor  Y  (ISA 5.1 compressibility correction)",
                 port ? ui::quantityText(shown(QuantityId::ExpansionFactorY)) : kDash);
        tagLast(QuantityId::ExpansionFactorY);
        {
            const analysis::ShownQuantity ratio = shown(QuantityId::ValvePressureRatio);
            const analysis::ShownQuantity critical = shown(QuantityId::CriticalPressureRatio);
            // The choke is the stage's gas passage; the ratio across the valve, worked from the drop the choke
            // leaves uncomputed, says why it is missing there.
            const bool choked = analysis::decideGasPassage(r, p).stage == analysis::GasPassage::FlowChoked;
            const QString answer = choked ? QStringLiteral("❗ ") + localizedText(L10n::chokedYes)
                                          : QStringLiteral("✓ ") + localizedText(L10n::chokedNo);
            stageRow(localizedText(L10n::chokedFlowLabel),
                     (ratio.value || choked) && critical.value
                         ? answer + QStringLiteral("  (") + ui::quantityText(ratio) + QStringLiteral(" / ") +
                               ui::quantityText(critical) + QLatin1Char(')')
                         : kDash);
            m_rows.back().stageQuantities = {ratio.tag, critical.tag};
        }

        forceRows();

        const analysis::PulsationSeverityResult& ps = r.pulsationSeverity;
        const bool pulsation = ps.hasData();
        // Where no gas passes, the pipe has no pulsation for that reason first, as the checklist says.
        const analysis::GasPassage passage = analysis::decideGasPassage(r, p).stage;
        const QString noPulsation = analysis::passesGas(passage)
                                        ? missingInputHint(QStringLiteral("—  (enter bore + pipe Ø + rpm)"))
                                        : ui::notComputedText(analysis::gasPassageReason(passage));
        // The running frequency needs the speed alone, so it stands without the pulsation check;
        // why the check is missing is said on its first figure.
        bandedRow("Pulsation  f_exc  (rpm / 60)", QuantityId::RunningFrequency);
        bandedRow("Pulsation  v_mean  (mean gas vel in pipe)", QuantityId::PipeGasVelocity);
        if (!pulsation) m_rows.back().stage = noPulsation;
        bandedRow("Strouhal number  Sr  =  f·D_pipe / v_mean", QuantityId::StrouhalNumber);
        bandedRow("ΔP_pulse  (ρ·c·Δv,  peak-to-peak)", QuantityId::PulsationPressure);
        // The standard gives a limit, no caution band: the ratio and its margin carry its one verdict.
        const analysis::ShownQuantity pulsationRatio = shown(QuantityId::Api618Pulsation);
        const QString pulsationMark =
            pulsationRatio.risk ? riskMark(static_cast<std::int64_t>(*pulsationRatio.risk)) : kNone;
        stageRow("API 618 pulsation ratio  ΔP_pp / P_suc",
                 pulsation ? marked(ui::quantityText(pulsationRatio) + text(" / %.1f ", ps.api618LimitPct) +
                                        localizedText(L10n::limitShort), pulsationMark)
                           : kDash,
                 "%");
        if (pulsation) tagLast(QuantityId::Api618Pulsation);
        bandedRow("API 618 margin  (limit − ratio)", QuantityId::Api618PulsationMargin);

        const QString cavity =
            bandedCell(QuantityId::HelmholtzFrequency, QuantityPlace::Stage, kPass, ui::spacedUnit("Hz"));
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
        bandedRow("V_cavity  =  clearance × V_swept  (clearance volume)", QuantityId::CavityVolume);
        bandedRow("A_neck  =  π/4·D²  (bore cross-section)", QuantityId::CavityNeckArea);
        bandedRow("L_eff  =  L_neck + 0.85·r_neck  (Rayleigh end-correction)", QuantityId::CavityNeckLength);

        const analysis::MaterialValues& mv = r.materialValues;
        bandedRow("Water dew point  (at p_dis,  Magnus)", QuantityId::WaterDewPoint);
        if (mv.dewPointDisC == 0.0) m_rows.back().stage = QStringLiteral("—  (enter dew point at suc)");
        bandedRow("Liquid slug risk  (T_dew_dis − T_wall " + formatFixed(0, p.wallTempC) + "°C)",
                  QuantityId::LiquidSlugMargin);
        const analysis::CondensateDropoutResult& cn = r.condensateDropout;
        const bool condensate = cn.hasData();
        stageRow("T_dew  (gas dew point at inlet,  entered by user)",
                 condensate ? text("%.1f °C", cn.tDewPointC) : QStringLiteral("—  (enter dew point in Parameters)"));
        // The discharge temperature stands with or without a dew point: it is the stage's own figure.
        stageRow("T_dis  (Woschni-corrected discharge temperature)", ui::quantityText(shown(QuantityId::DischargeTemperature)),
                 ui::quantityUnit(QuantityId::DischargeTemperature));
        tagLast(QuantityId::DischargeTemperature);
        bandedRow("Superheat margin  ΔT_sh = T_dis − T_dew  (≥ " +
                      formatFixed(0, analysis::CondensateDropoutResult::kSafeSuperheatK) + " K ✓)",
                  QuantityId::SuperheatMargin);
        bandedRow("Clausius-Clapeyron  dp/dT  at T_dew", QuantityId::DewPointSlope);
        bandedRow("Liquid fraction estimate  x_liq  (indicative)", QuantityId::LiquidFraction);
        bandedRow("Additional superheat needed to reach " +
                      formatFixed(0, analysis::CondensateDropoutResult::kSafeSuperheatK) + " K margin",
                  QuantityId::AdditionalSuperheat);

        bandedRow(localizedText(L10n::springSolidHeightEntered), QuantityId::CoilSolidHeight);
        bandedRow("Working height  h_working = h_free − lift_max", QuantityId::CoilWorkingHeight);
        bandedRow("Clash margin  h_working − h_solid  (> 0 required)", QuantityId::CoilClashMargin);
        bandedRow("Coil clash SF = h_working / h_solid  (> " +
                      formatFixed(2, analysis::SpringCoilClashAnalysis::kCautionSF) + " safe)",
                  analysis::QuantityId::CoilClashFactor);

        bandedRow("Ring/plate f_n  (Kirchhoff plate,  β=3.196)", analysis::QuantityId::PlateNaturalFrequency);
        bandedRow("Ring/plate f_n / f_exc  (flutter ratio,  < 3 = risk)", analysis::QuantityId::PlateFrequencyRatio);
        bandedRow("Frenkel strip frequency  f_Frenkel  (cross-check)", QuantityId::FrenkelStripFrequency);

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

        // The worse end's hold-open ratio, graded by the catalogue's verdict; none where the runs keep
        // either end's valves shut.
        const bool hold = r.costagliola.computed();
        const analysis::ShownQuantity sSuc = shown(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Suction);
        const analysis::ShownQuantity sDis = shown(analysis::QuantityId::HoldOpenRatio, QuantityPlace::Discharge);
        const bool shut = sSuc.notComputed == analysis::NotComputed::ValveDoesNotOpen ||
                          sDis.notComputed == analysis::NotComputed::ValveDoesNotOpen;
        const analysis::ShownQuantity& worse = sDis.value.value_or(0.0) < sSuc.value.value_or(0.0) ? sDis : sSuc;
        const auto grade = [](analysis::Risk risk) {
            const L10n word = risk == analysis::Risk::Pass      ? L10n::heldOpen
                              : risk == analysis::Risk::Caution ? L10n::hoverRisk
                                                                : L10n::chatter;
            return riskMark(static_cast<std::int64_t>(risk)) + QLatin1Char(' ') + localizedText(word);
        };
        stageRow(localizedText(L10n::costagliolaWorseEnd),
                 !hold || (!shut && !worse.value) ? kDash
                 : shut                           ? ui::notComputedText(analysis::kValveDoesNotOpenReason)
                                                  : marked(ui::quantityText(worse), grade(worse.risk.value_or(analysis::Risk::Fail))));
        if (hold && !shut) m_rows.back().stageQuantities = {worse.tag};
        valveEndRow(localizedText(L10n::springForceFullLiftEnds), QuantityId::SpringForceAtFullLift,
                    {QuantityPlace::Suction, QuantityPlace::Discharge}, ui::quantityUnit(QuantityId::SpringForceAtFullLift));
        valveEndRow(localizedText(L10n::flowForceSeatEnds), QuantityId::SeatGasForce,
                    {QuantityPlace::Suction, QuantityPlace::Discharge}, ui::quantityUnit(QuantityId::SeatGasForce));

        // The bounce verdict is the valve-motion runs' count against the element's
        // allowance, as everywhere; the restitution estimate only adds the rebound.
        const analysis::ShownQuantity bounces = shown(analysis::QuantityId::BounceCount);
        stageRow(ui::localizedText(l10n::L10n::bouncesPerRevolution) + "  (" + ui::localizedText(l10n::L10n::worstRunOverAllowance) + ")",
                 bounces.value ? ui::quantityText(bounces) + " / " + formatFixed(0, bounces.limit.value_or(0.0)) +
                                     (bounces.risk == analysis::Risk::Pass ? kPass : kFail)
                               : ui::quantityText(bounces));
        tagLast(analysis::QuantityId::BounceCount);
        valveEndRow(localizedText(L10n::reboundVelocityEstimate), QuantityId::ReboundVelocity,
                    {QuantityPlace::Suction, QuantityPlace::Discharge}, ui::quantityUnit(QuantityId::ReboundVelocity));
        bandedRow(localizedText(L10n::extraWearCyclesEstimate), QuantityId::ExtraWearCycles);

        // Figures of their own: the element's thermal stress is judged once, by the combined safety factor
        // (SF_combined), which adds the bending stress and holds both against the flexural strength.
        bandedRow(localizedText(L10n::thermalCompressionBound),
                  QuantityId::MaterialThermalStress);
        // The material's allowance σ_flex / SF, the one the seat impact rows name.
        bandedRow("σ_thermal / σ_allow  (allow " + formatFixed(1, m_allowableImpactMPa) + " MPa, " + ringName() +
                      " SF=" + formatFixed(1, model::impactSafetyFactor(model::elementMaterial(p))) + ")",
                  QuantityId::MaterialThermalStressRatio);

        catalogueRow(localizedText(L10n::maxTension), analysis::QuantityId::RodLoadMaxTension);
        catalogueRow(localizedText(L10n::maxCompression), analysis::QuantityId::RodLoadMaxCompression);
        stageRow(localizedText(L10n::rodReversal), results::reversalVerdictText(r.rodLoad), "§3.9");
        const analysis::RodLoadReversalResult& rr = r.rodReversal;
        const bool reversal = rr.hasReversal();
        bandedRow(localizedText(L10n::reversalDurationCrankDegrees), QuantityId::ReversalDuration);
        if (!reversal && !r.rodLoad.hasReversal) m_rows.back().stage = QStringLiteral("No reversal");
        const QString minimum = formatFixed(0, analysis::RodLoadReversalResult::kApi618MinPct);
        bandedRow(localizedText(L10n::reversalSeverityLabel) + "  (≥ " + minimum + " %)", QuantityId::ReversalSeverity);
        bandedRow("Reversal API 618 margin  (severity − " + minimum + " % min)", QuantityId::ReversalMargin);
        bandedRow("ΔP at reversal angle  (F_gas / A_net)", QuantityId::ReversalPressureDrop);

        catalogueRow(localizedText(L10n::bounces), analysis::QuantityId::RunBounceCount);
        plastininRows();
    }

    void forceRows() {
        using analysis::QuantityId;
        const std::array<bool, 4> suction{true, true, false, false};
        const std::array<bool, 4> discharge{false, false, true, true};
        // The motion model's own gas force on its own area, not the hold-open ratio's ΔP_avg × A_seat.
        figureRow(localizedText(L10n::peakDriveSuc) + "  (" + ui::localizedText(l10n::L10n::valveMotionModel) + ",  " + localizedText(L10n::onModelArea) + ")",
                  QuantityId::PeakDriveForce, suction);
        figureRow("F_spring  suc  peak  (k·x + F_pre)", QuantityId::PeakSpringForce, suction);
        figureRow(localizedText(L10n::driveOverSpringSuc) + "  (" + ui::localizedText(l10n::L10n::modelNoVerdict) + ")",
                  QuantityId::DriveSpringForceRatio, suction);
        figureRow(localizedText(L10n::peakDriveDis), QuantityId::PeakDriveForce, discharge);
        figureRow(localizedText(L10n::driveOverSpringDis), QuantityId::DriveSpringForceRatio, discharge);
    }

    void plastininRows() {
        // Strips (reed, feather) have no seat channel: neither Φ nor F is worked out for them.
        const bool strip = model::family(p.valveType) == model::ValveFamily::Cantilever;
        const QString notEvaluated = ui::notEvaluatedForValveType();
        // One valve's Φ, in the columns of the end whose valves it describes.
        figureRow("Φ Plastinin", analysis::QuantityId::PlastininPhi, {v.headEnd, !v.headEnd, v.headEnd, !v.headEnd});
        if (strip) m_rows.back().stage = notEvaluated;
        const analysis::ShownQuantity plastinin = shown(analysis::QuantityId::PlastininF);
        if (plastinin.notComputed == analysis::NotComputed::DoesNotApply) {
            stageRow("F Plastinin", notEvaluated, "—");
        } else {
            // The limit of the suction pressure's band beside the figure, each with its own id.
            const analysis::ShownQuantity limit = shown(analysis::QuantityId::PlastininFLimit);
            const bool withLimit = plastinin.value && limit.value;
            const QString text = withLimit ? ui::quantityText(plastinin) + " / ≤" + ui::quantityText(limit)
                                           : ui::quantityText(plastinin);
            // Marked by the figure's own verdict, as the API 618 tab judges it.
            stageRow("F Plastinin",
                     plastinin.risk ? marked(text, riskMark(static_cast<std::int64_t>(*plastinin.risk))) : text, "—");
            tagLast(analysis::QuantityId::PlastininF);
            if (withLimit) m_rows.back().stageQuantities = {plastinin.tag, limit.tag};
        }
    }
};

}  // namespace

std::vector<VDARow> performanceRows(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    std::vector<VDARow> rows = RowBuilder(result, params).build();
    // The units the rows give figures in, in the interface language; the words of their texts as written.
    for (VDARow& row : rows) {
        for (QString* text : {&row.label, &row.heSuc, &row.ceSuc, &row.heDis, &row.ceDis, &row.stage})
            *text = ui::withScreenUnits(*text);
        row.unit = ui::unitCellText(row.unit);
    }
    return rows;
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

std::array<int, kPerformanceColumnCount + 1> performanceColumnEdges(
    double scale, int availableWidthPx, const std::array<int, kPerformanceColumnCount>& floorsPx) {
    constexpr std::array<double, kPerformanceColumnCount> kNominalWidthsPt{180, 90, 90, 90, 90, 90, 70};
    // The narrowest each column reads at: labels, values and units wrap between
    // words. A 1024 px screen beside the assistant panel leaves the table about 500 px.
    constexpr std::array<double, kPerformanceColumnCount> kNarrowestWidthsPt{100, 64, 64, 64, 64, 64, 60};
    constexpr double kNominalTotalPt = 700.0;
    constexpr double kNarrowestTotalPt = 480.0;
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
    // A heading or a word wider than its column ("Einheiten" at three steps up) widens it;
    // the Parameter column gives the width first, then the others, none below its narrowest.
    std::array<int, kPerformanceColumnCount> widths{};
    int wanted = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] = edges[i + 1] - edges[i];
        if (floorsPx[i] > widths[i]) {
            wanted += floorsPx[i] - widths[i];
            widths[i] = floorsPx[i];
        }
    }
    // Past their narrowest, the columns give the room beyond their own words: a label's word
    // ("Isentropenexponent") stays whole where the figures beside it have room to spare.
    for (const bool belowNarrowest : {false, true}) {
        for (std::size_t i = 0; i < widths.size() && wanted > 0; ++i) {
            const int narrowest = belowNarrowest ? floorsPx[i]
                                                 : std::max(util::roundToInt(kNarrowestWidthsPt[i] * scale, 0), floorsPx[i]);
            const int given = std::clamp(widths[i] - narrowest, 0, wanted);
            widths[i] -= given;
            wanted -= given;
        }
    }
    for (std::size_t i = 0; i < widths.size(); ++i) edges[i + 1] = edges[i] + widths[i];
    return edges;
}

PerformanceColumnPlaces performanceColumnPlaces(const std::array<int, kPerformanceColumnCount + 1>& edges,
                                                int availableWidthPx) {
    using C = PerformanceColumn;
    const bool scrolls = edges.back() > availableWidthPx;
    // Scrolling sideways, the Stage column stands in view beside the units: a row whose only
    // figure is the stage's reads it at once, under its heading, with no scroll to the far end.
    PerformanceColumnPlaces places{.order = scrolls ? std::array{C::Parameter, C::Units, C::Stage, C::HeSuc, C::CeSuc,
                                                                 C::HeDis, C::CeDis}
                                                    : std::array{C::Parameter, C::HeSuc, C::CeSuc, C::HeDis, C::CeDis,
                                                                 C::Stage, C::Units}};
    int left = 0;
    for (const C column : places.order) {
        const auto c = static_cast<std::size_t>(column);
        places.leftPx[c] = left;
        left += edges[c + 1] - edges[c];
    }
    const auto width = [&](C column) {
        const auto c = static_cast<std::size_t>(column);
        return edges[c + 1] - edges[c];
    };
    const int widestEnd = std::max({width(C::HeSuc), width(C::CeSuc), width(C::HeDis), width(C::CeDis)});
    const int besideStage = places.leftPx[static_cast<std::size_t>(C::Stage)] + width(C::Stage);
    places.pinnedColumns = !scrolls ? 1 : availableWidthPx - besideStage >= widestEnd ? 3 : 2;
    places.pinnedWidthPx = places.leftPx[static_cast<std::size_t>(places.order[static_cast<std::size_t>(places.pinnedColumns)])];
    return places;
}

int leastPerformanceTableWidth(double scale, const std::array<int, kPerformanceColumnCount>& floorsPx) {
    // The columns widen with the view, so the least width is found by trying widths from the floors up.
    int width = 0;
    for (const int floor : floorsPx) width += floor;
    const int widest = performanceColumnEdges(scale, width, floorsPx).back() * 2;
    for (width = 1; width < widest; ++width) {
        const auto edges = performanceColumnEdges(scale, width, floorsPx);
        if (edges.back() <= width || performanceColumnPlaces(edges, width).pinnedColumns == 3) return width;
    }
    return widest;
}

std::optional<double> headingLeftPx(PixelSpan span, PixelSpan inSight, double textWidthPx) {
    // On whole pixels, so that no antialiased edge of the heading reaches past what is in sight.
    const double width = std::ceil(textWidthPx);
    const int left = std::max(span.left, inSight.left);
    const int right = std::min(span.right, inSight.right);
    if (right - left < width) return std::nullopt;
    const double centred = span.left + std::floor((span.right - span.left - width) / 2.0);
    if (centred >= left && centred + width <= right) return centred;
    return left + std::floor((right - left - width) / 2.0);
}

}  // namespace hlm::app::results
