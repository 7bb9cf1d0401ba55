#include "core/analysis/QuantityRelations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/IndicatorDiagram.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/LiftHistory.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/ElementMaterial.h"
#include "core/model/HLMProject.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/LossFlowArea.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using P = QuantityPlace;

//! Every quantity the catalogue reads from one stage's analysis, at every place, as the screens read it.
std::vector<ShownQuantity> everyShownQuantity(const RelationStage& stage) {
    std::vector<ShownQuantity> shown;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i) {
        const auto id = static_cast<QuantityId>(i);
        for (const QuantityPlace place : quantityPlaces(id))
            shown.push_back(shownQuantity(QuantityTag{.id = id, .place = place}, stage.result, stage.params, stage.mixture));
    }
    return shown;
}

//! How far apart two shown values are, as a share of the larger magnitude [%]; a value shown
//! in one run and not the other is as far apart as can be.
double relativeMovePercent(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return std::numeric_limits<double>::infinity();
    if (!a) return 0.0;
    const double scale = std::max(std::abs(*a), std::abs(*b));
    return scale > 0.0 ? 100.0 * std::abs(*a - *b) / scale : 0.0;
}

std::string valueText(const std::optional<double>& value) {
    return value ? util::format("{:.6g}", *value) : std::string("not computed");
}

// ---------------------------------------------------------------------------------------------
// The ends: every end's input moves figures of its own end, and an input of one cylinder end
// moves no figure of the other. The flow model works its loss coefficients and design criteria at
// the head end when the head end has valves, so the head end's valve counts reach the crank end;
// and one cylinder end's suction and discharge share its volumetric efficiency, so a lift moves the
// other valve end's figures too. Every other path between the ends would be a slip.

//! The valve end and cylinder end a place is of; none where it spans both.
std::optional<bool> suctionOf(QuantityPlace place) {
    switch (place) {
        case P::Suction:
        case P::HeadEndSuction:
        case P::CrankEndSuction: return true;
        case P::Discharge:
        case P::HeadEndDischarge:
        case P::CrankEndDischarge: return false;
        default: return std::nullopt;
    }
}

std::optional<bool> headEndOf(QuantityPlace place) {
    switch (place) {
        case P::HeadEnd:
        case P::HeadEndSuction:
        case P::HeadEndDischarge: return true;
        case P::CrankEnd:
        case P::CrankEndSuction:
        case P::CrankEndDischarge: return false;
        default: return std::nullopt;
    }
}

//! An input of one end: the valve end and cylinder end it belongs to (none: both), whether it
//! reaches the other cylinder end by the model's design, whether the stage has it to change, and
//! the change.
struct EndInput {
    std::string_view name;
    std::optional<bool> suction;
    std::optional<bool> headEnd;
    bool setsSharedCoefficients;
    bool (*present)(const CompressorParams&);
    void (*change)(CompressorParams&);
    std::string_view how;
};

bool hasHeadEnd(const CompressorParams& p) { return p.heSuctionValves > 0 && p.heDischargeValves > 0; }
bool hasCrankEnd(const CompressorParams& p) { return p.ceSuctionValves > 0 && p.ceDischargeValves > 0; }

// A discharge lift of 0 takes the suction lift, so the suction lift is one end's input only
// where the discharge lift is entered. A valve count of 0 has no valves to add to; clearance
// only counts at a cylinder end with valves.
constexpr std::array kEndInputs{
    EndInput{"liftInch", true, std::nullopt, false, [](const CompressorParams& p) { return p.liftInch > 0.0 && p.liftDisInch > 0.0; },
             [](CompressorParams& p) { p.liftInch *= 1.15; }, "× 1.15"},
    EndInput{"liftDisInch", false, std::nullopt, false, [](const CompressorParams& p) { return p.liftDisInch > 0.0; },
             [](CompressorParams& p) { p.liftDisInch *= 1.15; }, "× 1.15"},
    EndInput{"heSuctionValves", true, true, true, [](const CompressorParams& p) { return p.heSuctionValves > 0; },
             [](CompressorParams& p) { ++p.heSuctionValves; }, "+ 1"},
    EndInput{"ceSuctionValves", true, false, false, [](const CompressorParams& p) { return p.ceSuctionValves > 0; },
             [](CompressorParams& p) { ++p.ceSuctionValves; }, "+ 1"},
    EndInput{"heDischargeValves", false, true, true, [](const CompressorParams& p) { return p.heDischargeValves > 0; },
             [](CompressorParams& p) { ++p.heDischargeValves; }, "+ 1"},
    EndInput{"ceDischargeValves", false, false, false, [](const CompressorParams& p) { return p.ceDischargeValves > 0; },
             [](CompressorParams& p) { ++p.ceDischargeValves; }, "+ 1"},
    EndInput{"heClearance", std::nullopt, true, false, hasHeadEnd, [](CompressorParams& p) { p.heClearance += 0.03; }, "+ 0.03"},
    EndInput{"ceClearance", std::nullopt, false, false, hasCrankEnd, [](CompressorParams& p) { p.ceClearance += 0.03; },
             "+ 0.03"},
};

const EndInput* endInputNamed(std::string_view changeName) {
    for (const EndInput& input : kEndInputs)
        if (changeName.starts_with(input.name) && changeName.size() > input.name.size() &&
            changeName[input.name.size()] == ' ')
            return &input;
    return nullptr;
}

std::vector<InputChange> endInputChanges(const CompressorParams& params, bool ofOneCylinderEnd) {
    std::vector<InputChange> changes;
    for (const EndInput& input : kEndInputs) {
        if (!input.present(params) || (ofOneCylinderEnd && (!input.headEnd || input.setsSharedCoefficients))) continue;
        InputChange change{.name = util::format("{} {}", input.name, input.how), .params = params};
        input.change(change.params);
        changes.push_back(std::move(change));
    }
    return changes;
}

std::vector<InputChange> everyEndInputChange(const CompressorParams& params) { return endInputChanges(params, false); }
std::vector<InputChange> cylinderEndInputChanges(const CompressorParams& params) { return endInputChanges(params, true); }

//! Whether a place lies at the input's own end: its valve end and cylinder end where the input has one
//! (a stage-wide place is no end's).
bool atOwnEnd(const EndInput& input, QuantityPlace place) {
    const std::optional<bool> suction = suctionOf(place);
    const std::optional<bool> headEnd = headEndOf(place);
    if (!suction && !headEnd) return false;
    return !(input.suction && suction && *input.suction != *suction) &&
           !(input.headEnd && headEnd && *input.headEnd != *headEnd);
}

RelationFinding changeFinding(const QuantityRelation& relation, const RelationStage& stage, const InputChange& change) {
    return {.stage = stage.name, .relation = relation.name, .change = change.name, .tolerance = relation.tolerance,
            .toleranceUnit = relation.toleranceUnit};
}

bool valvesOpenFor(const RelationStage& stage, QuantityPlace place);

//! The largest move of a figure of the changed input's own end: the input is read, and read for its end.
std::vector<RelationFinding> checkOwnEndMoves(const QuantityRelation& relation, const RelationStage& stage,
                                              const InputChange& change, const RelationStage& changed) {
    const EndInput* input = endInputNamed(change.name);
    if (input == nullptr) return {};
    // Before the change or after it: an end whose valves the change shuts has its figures withheld.
    const QuantityPlace end = input->headEnd && *input->headEnd ? P::HeadEnd : P::CrankEnd;
    if (input->headEnd && (!valvesOpenFor(stage, end) || !valvesOpenFor(changed, end))) {
        RelationFinding f = changeFinding(relation, stage, change);
        f.note = "the valves of the changed end stay shut: no gas of that end for the input to move";
        return {f};
    }
    const std::vector<ShownQuantity> before = everyShownQuantity(stage);
    const std::vector<ShownQuantity> after = everyShownQuantity(changed);
    std::optional<std::size_t> largest;
    double largestMove = 0.0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double move = relativeMovePercent(before[i].value, after[i].value);
        if (atOwnEnd(*input, before[i].tag.place) && std::isfinite(move) && move > largestMove) {
            largestMove = move;
            largest = i;
        }
    }
    RelationFinding f = changeFinding(relation, stage, change);
    f.holds = largest.has_value() && largestMove > relation.tolerance;
    f.note = f.holds ? "the largest move of a figure of the changed end" : "no figure of the changed end moved";
    if (largest) {
        f.quantities = {before[*largest].tag};
        f.first = before[*largest].value;
        f.second = after[*largest].value;
    }
    return {f};
}

//! Every figure among the watched ones that moved, or one finding saying that none did.
std::vector<RelationFinding> movedFigures(const QuantityRelation& relation, const RelationStage& stage,
                                          const InputChange& change, const RelationStage& changed,
                                          const std::function<bool(QuantityTag)>& watched, std::string_view what) {
    const std::vector<ShownQuantity> before = everyShownQuantity(stage);
    const std::vector<ShownQuantity> after = everyShownQuantity(changed);
    std::vector<RelationFinding> findings;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const QuantityTag tag = before[i].tag;
        if (!watched(tag)) continue;
        ++compared;
        if (relativeMovePercent(before[i].value, after[i].value) <= relation.tolerance) continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {tag};
        f.first = before[i].value;
        f.second = after[i].value;
        f.holds = false;
        f.note = util::format("a {} figure moved", what);
        findings.push_back(std::move(f));
    }
    if (findings.empty()) {
        RelationFinding f = changeFinding(relation, stage, change);
        f.note = util::format("none of {} {} figures moved", compared, what);
        findings.push_back(std::move(f));
    }
    return findings;
}

//! Why the stage's incompressible loss model does not hold at one cylinder end (`headEnd`) or at
//! either (none), worked from the port check and the drops apart from the catalogue that withholds
//! its figures; empty where it holds.
std::string_view whyLossModelFails(const RelationStage& stage, std::optional<bool> headEnd = std::nullopt) {
    const PortVelocCoeffResult& port = stage.result.portVelocCoeff;
    const physics::FlowResult& flow = stage.result.flowResult;
    if (!headEnd ? port.choked : *headEnd ? port.chokedHeadEnd : port.chokedCrankEnd) return "the valve flow chokes";
    if (!(headEnd ? lossModelHoldsAtEnd(flow, stage.params, *headEnd) : lossModelHolds(flow, stage.params)))
        return "the loss model's peak drop is past its range";
    return {};
}

std::vector<RelationFinding> checkOtherCylinderEndStill(const QuantityRelation& relation, const RelationStage& stage,
                                                        const InputChange& change, const RelationStage& changed) {
    const EndInput* input = endInputNamed(change.name);
    if (input == nullptr || !input->headEnd) return {};
    const bool otherIsHead = !*input->headEnd;
    // Whether the loss model holds is judged at each end from its own drops: where the change moves the
    // other end's judgement, its figures of the flow and loss models appear or go with it.
    const bool lossModelJudgementMoved =
        whyLossModelFails(stage, otherIsHead).empty() != whyLossModelFails(changed, otherIsHead).empty();
    // A share of a stage-wide total moves with the total, wherever its numerator is.
    const auto ofOtherEnd = [&stage, otherIsHead, lossModelJudgementMoved](QuantityTag tag) {
        return headEndOf(tag.place) == otherIsHead && tag.id != QuantityId::PositionValveLossShare &&
               !(lossModelJudgementMoved &&
                 (restsOnIncompressibleLoss(tag.id) || presumesFlowModel(tag.id, stage.params.valveType)));
    };
    return movedFigures(relation, stage, change, changed, ofOtherEnd, otherIsHead ? "head-end" : "crank-end");
}

// ---------------------------------------------------------------------------------------------
// Invariance under another family's geometry: a field the valve type's model does not read,
// left in the file from another type, moves no shown number.

//! The element geometry of one family or subtype, by the field table's names, and whether the
//! model of a stage's valve type reads it.
struct FamilyGeometry {
    std::string_view what;
    bool (*holds)(std::string_view fieldName);
    bool (*readBy)(const CompressorParams&);
};

bool isPoppet(const CompressorParams& p) { return model::isPoppetFamily(p.valveType); }
bool isGuidedPoppet(const CompressorParams& p) {
    return isPoppet(p) && (p.valveSubtype == model::ValveSubtype::GuidedStem ||
                           p.valveSubtype == model::ValveSubtype::DoubleBeat);
}
bool isCantilever(const CompressorParams& p) { return model::family(p.valveType) == model::ValveFamily::Cantilever; }

// The poppet's count, seat angle and crown serve the poppet flow and seat checks, its stem and guide
// the guide check of a guided subtype; the strips' length, width, thickness, modulus and count serve
// the reed and feather solvers; the ring count and per-ring diameters give the mean diameter sum of
// the curtain area, which a poppet does not have; the plate's inner hole only the plate's mass.
constexpr std::array kFamilyGeometry{
    FamilyGeometry{"poppet geometry",
                   [](std::string_view f) { return f.starts_with("poppet") || f == "nPoppetsPerValve"; }, isPoppet},
    FamilyGeometry{"poppet stem and guide",
                   [](std::string_view f) { return f == "poppetStemDiameterMm" || f == "poppetGuideLengthMm"; },
                   isGuidedPoppet},
    FamilyGeometry{"strip geometry", [](std::string_view f) { return f.starts_with("reed") || f == "nStrips"; },
                   isCantilever},
    FamilyGeometry{"rings",
                   [](std::string_view f) { return f == "nRings" || (f.starts_with("ring") && f.ends_with("DiametersM")); },
                   [](const CompressorParams& p) { return !isPoppet(p); }},
    FamilyGeometry{"plate's inner hole", [](std::string_view f) { return f == "plateInnerDiameterM"; },
                   [](const CompressorParams& p) { return p.valveType == model::ValveType::Plate; }},
};

//! Another value of a field the model should not read: a quarter more, one more, or, where it is
//! not given, a value well inside its physical range (a ring list: one ring per ring of the valve).
void changeUnreadField(std::string_view name, double& value) {
    if (value > 0.0) {
        value *= 1.25;
    } else if (const std::optional<model::FieldBounds> bounds = model::physicalBounds(name)) {
        value = bounds->min + 0.05 * (bounds->max - bounds->min);
    } else {
        value = 1.0;
    }
}
void changeUnreadField(std::string_view, std::int64_t& value) { ++value; }
void changeUnreadField(std::string_view name, std::vector<double>& list, const CompressorParams& params) {
    if (!list.empty()) {
        for (double& d : list) d *= 1.1;
        return;
    }
    const double share = name.starts_with("ringOuter") ? 0.8 : 0.6;
    list.assign(static_cast<std::size_t>(std::max<std::int64_t>(params.nRings, 1)), share * params.valveOD);
}

std::vector<InputChange> unreadGeometryChanges(const CompressorParams& params) {
    std::vector<InputChange> changes;
    for (const FamilyGeometry& geometry : kFamilyGeometry) {
        if (geometry.readBy(params)) continue;
        InputChange change{.name = std::string(geometry.what) + ":", .params = params};
        forEachField(change.params, [&](std::string_view name, auto& value) {
            using Field = std::remove_cvref_t<decltype(value)>;
            if (!geometry.holds(name)) return;
            if constexpr (std::is_same_v<Field, std::vector<double>>)
                changeUnreadField(name, value, params);
            else if constexpr (std::is_same_v<Field, double> || std::is_same_v<Field, std::int64_t>)
                changeUnreadField(name, value);
            else
                return;
            change.name += " " + std::string(name);
        });
        changes.push_back(std::move(change));
    }
    return changes;
}

std::vector<RelationFinding> checkNothingMoves(const QuantityRelation& relation, const RelationStage& stage,
                                               const InputChange& change, const RelationStage& changed) {
    return movedFigures(relation, stage, change, changed, [](QuantityTag) { return true; }, "shown");
}

// ---------------------------------------------------------------------------------------------
// Balances of power. The loss model (the valve flow) and the P-V cycle each work the stage's power:
// the loss model counts the gas the cylinder draws in at the line's suction pressure and charges
// each valve 4/3·Q·Δp, the mean of a drop that follows the crank's sinusoidal speed; the cycle
// counts the same volume at the cylinder's suction pressure, p_suc − Δp_suc, and holds each drop
// constant over the stroke. Their figures of one thing differ by that much and no more.

std::optional<double> shownValue(const RelationStage& stage, QuantityTag tag) {
    return shownQuantity(tag, stage.result, stage.params, stage.mixture).value;
}

//! Cycles per second of all cylinders: a work per cycle times this is a power [1/s].
double cyclesPerSecond(const CompressorParams& p) {
    return p.rpm / 60.0 * static_cast<double>(std::max<std::int64_t>(p.nCylinders, 1));
}

RelationFinding stageFinding(const QuantityRelation& relation, const RelationStage& stage,
                             std::vector<QuantityTag> quantities = {}) {
    return {.stage = stage.name, .relation = relation.name, .quantities = std::move(quantities),
            .tolerance = relation.tolerance, .toleranceUnit = relation.toleranceUnit};
}

//! Within `percent` of the larger of the two.
bool withinPercent(double a, double b, double percent) {
    return std::abs(a - b) <= percent / 100.0 * std::max(std::abs(a), std::abs(b));
}

//! The flow model and the P-V cycle follow one isentrope with two exponents. The flow model's κ_s is the
//! mean of the local isentropic volume exponents at the suction and discharge states
//! (RealGasIsentrope::flowVolumeExponent), for the clearance gas's re-expansion and the adiabatic power
//! alike; the cycle re-expands along its path exponent n (the real-gas isentrope's secant exponent k, or
//! the entered polytropic one) and works its isentropic power with k. For an ideal gas they are one; as
//! the gas grows dense at a high ratio they part (natural gas at 60 → 360 bar: κ_s 1.587 against k
//! 1.531). Each figure is its own model's, so the relations work the share the exponents alone make
//! into the loss model's side, name it, and hold what is left to their tolerance.
struct ExponentShare {
    double flowKappa = 0.0;  //!< the flow model's κ_s [-]
    double cycleN = 0.0;     //!< the cycle's re-expansion exponent n [-]
    double cycleK = 0.0;     //!< the cycle's isentropic exponent k [-]
    //! The cycle's drawn-in share of the swept volume over the flow model's at the same cylinder
    //! pressures, the flow model drawing no more than the cycle: s(n) / min(s(κ_s), s(n)),
    //! s(x) = 1 + c − c·R^(1/x), R = (p_dis + Δp_dis)/p_cyl [-].
    double drawnIn = 1.0;
    //! The cycle's isentropic work per drawn volume over the flow model's between the line pressures:
    //! g(k)/g(κ_s), g(x) = x/(x − 1)·(r^((x − 1)/x) − 1), r = p_dis/p_suc [-].
    double work = 1.0;

    std::string text() const {
        return util::format(" × the share the flow model's κ_s {:.4f} against the cycle's n {:.4f} and k {:.4f} makes: "
                            "{:.2f} % in the drawn-in gas, {:.2f} % in the isentropic work",
                            flowKappa, cycleN, cycleK, 100.0 * std::abs(1.0 - drawnIn), 100.0 * std::abs(1.0 - work));
    }
};

//! The share the two exponents make at one cylinder end drawing at `cycleSuctionBar`; none where the
//! end's figures give no re-expansion to work.
std::optional<ExponentShare> exponentShare(const RelationStage& stage, bool headEnd, double cycleSuctionBar) {
    const CompressorParams& p = stage.params;
    const std::optional<double> dropDisBar =
        shownValue(stage, {.id = QuantityId::ValvePressureDrop, .place = headEnd ? P::HeadEndDischarge : P::CrankEndDischarge});
    const double clearance = headEnd ? p.heClearance : p.ceClearance;
    const ThermodynamicValues& thermo = stage.result.thermodynamics;
    ExponentShare share{.flowKappa = physics::RealGasIsentrope::flowVolumeExponent(stage.result.eosSuc, stage.result.eosDis),
                        .cycleN = std::max(thermo.compressionExponent, 1.001),
                        .cycleK = std::max(thermo.isentropicExponent, 1.001)};
    if (!dropDisBar || !(cycleSuctionBar > 0.0) || !(p.pSucGauge > 0.0) || !(share.flowKappa > 1.0)) return std::nullopt;
    const double reexpansion = (p.pDisGauge + *dropDisBar) / cycleSuctionBar;
    const auto drawn = [&](double exponent) { return physics::ValveFlowEngine::drawnInShare(clearance, reexpansion, exponent); };
    const double ratio = p.pDisGauge / p.pSucGauge;
    const auto work = [&](double x) { return x / (x - 1.0) * (std::pow(ratio, (x - 1.0) / x) - 1.0); };
    if (!(drawn(share.flowKappa) > 0.0) || !(drawn(share.cycleN) > 0.0) || !(work(share.flowKappa) > 0.0)) return std::nullopt;
    share.drawnIn = drawn(share.cycleN) / std::min(drawn(share.flowKappa), drawn(share.cycleN));
    share.work = work(share.cycleK) / work(share.flowKappa);
    return share;
}

//! Each cylinder end's isentropic power twice: the loss model's adiabatic power of the end, and the
//! cycle's isentropic work of the gas it draws in times the cycles per second. The cycle's equals the
//! loss model's taken at the cylinder's suction pressure.
std::vector<RelationFinding> checkIsentropicPowerPerEnd(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const auto& [end, suction] : {std::pair{P::HeadEnd, P::HeadEndSuction}, std::pair{P::CrankEnd, P::CrankEndSuction}}) {
        const QuantityTag power{.id = QuantityId::CylinderEndPower, .place = end};
        const QuantityTag work{.id = QuantityId::IsentropicWork, .place = end};
        const QuantityTag drop{.id = QuantityId::ValvePressureDrop, .place = suction};
        RelationFinding f = stageFinding(relation, stage, {power, work, drop});
        const std::optional<double> lossModel = shownValue(stage, power);
        const std::optional<double> cycleWork = shownValue(stage, work);
        const std::optional<double> dropBar = shownValue(stage, drop);
        const double ps = stage.params.pSucGauge;
        f.first = cycleWork.value_or(0.0) * cyclesPerSecond(stage.params);
        if (shownQuantity(power, stage.result, stage.params, stage.mixture).notComputed == NotComputed::ValveDoesNotOpen) {
            // The cycle is drawn as if the valves opened; the loss model gives a shut end no power.
            f.note = "a valve of this end stays shut: the loss model gives it no power to hold the cycle's against";
            findings.push_back(std::move(f));
            continue;
        }
        if (lossModel && *lossModel > 0.0 && !cycleWork) {
            // The cycle is drawn only for a clearance between 0 and 1; the loss model works any.
            f.note = "the cycle is not drawn for this end's clearance: no work to hold against the loss model's power";
            findings.push_back(std::move(f));
            continue;
        }
        if (!lossModel || *lossModel == 0.0) {
            f.holds = *f.first == 0.0;
            f.note = f.holds ? "the loss model gives this end no power and the cycle no work"
                             : "the cycle works an end the loss model gives no power";
            findings.push_back(std::move(f));
            continue;
        }
        if (!dropBar || !(ps > 0.0)) {
            f.note = "the loss model gives this end no drop to take the cylinder's suction pressure from";
            findings.push_back(std::move(f));
            continue;
        }
        const double cycleSuction = ps - *dropBar;
        const std::optional<ExponentShare> share = exponentShare(stage, end == P::HeadEnd, cycleSuction);
        f.second = *lossModel * cycleSuction / ps * (share ? share->drawnIn * share->work : 1.0);
        f.holds = withinPercent(*f.first, *f.second, relation.tolerance);
        f.note = "the cycle's rpm/60·nCyl·W_isentropic against the adiabatic power of the end × (p_suc − Δp_suc)/p_suc" +
                 (share ? share->text() : std::string());
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The gas one cylinder end's P-V cycle draws in, as a share of the end's swept volume at the line's
//! suction pressure [%]: (V1 − V4)·p_cyl / (p_suc·(V1 − Vc)) read off the drawn diagram (its last
//! two points are (V4, p_cyl) and (V1, p_cyl), its 28th (Vc, p_dis)); none for an end without one.
std::optional<double> cycleDrawnInSharePercent(const std::vector<PVPoint>& points, double pSucBar) {
    constexpr std::size_t kDischargeEndIndex = IndicatorDiagram::kBranchPoints + 1;
    if (points.size() <= kDischargeEndIndex + 2 || !(pSucBar > 0.0)) return std::nullopt;
    const PVPoint& v1 = points.back();
    const PVPoint& v4 = points[points.size() - 2];
    const double sweptL = v1.vol - points[kDischargeEndIndex].vol;
    if (!(sweptL > 0.0)) return std::nullopt;
    return 100.0 * (v1.vol - v4.vol) * v1.pres / (pSucBar * sweptL);
}

//! Each cylinder end's gas drawn in twice: the loss model's volumetric efficiency, which the capacity
//! is, and the P-V cycle's drawn-in volume at the cylinder's suction pressure. The cycle's is the
//! loss model's taken at the cylinder's suction pressure, p_suc − Δp_suc.
std::vector<RelationFinding> checkDrawnInGasPerEnd(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    const IndicatorDiagramValues& cycles = stage.result.indicatorDiagrams;
    for (const auto& [end, suction, points] :
         {std::tuple{P::HeadEnd, P::HeadEndSuction, &cycles.pvPointsHE},
          std::tuple{P::CrankEnd, P::CrankEndSuction, &cycles.pvPointsCE}}) {
        const QuantityTag efficiency{.id = QuantityId::VolumetricEfficiency, .place = end};
        const QuantityTag drop{.id = QuantityId::ValvePressureDrop, .place = suction};
        RelationFinding f = stageFinding(relation, stage, {efficiency, drop});
        const double ps = stage.params.pSucGauge;
        f.first = cycleDrawnInSharePercent(*points, ps);
        const ShownQuantity lossModel = shownQuantity(efficiency, stage.result, stage.params, stage.mixture);
        if (lossModel.notComputed == NotComputed::ValveDoesNotOpen) {
            f.note = "a valve of this end stays shut: the loss model gives it no gas to hold the cycle's against";
            findings.push_back(std::move(f));
            continue;
        }
        // An end the analysis says draws no gas: its cycle, at its own drops, draws none either (the
        // clearance gas fills the stroke), or there is no cycle (its cylinder would be drawn to vacuum).
        const bool drawsNone = lossModel.reason == gasPassageReason(GasPassage::NoGasDrawn) ||
                               (lossModel.value && *lossModel.value == 0.0);
        if (drawsNone) {
            f.holds = !(f.first.value_or(0.0) > 0.0);
            f.note = f.holds ? "the loss model draws no gas into this end and the cycle none"
                             : "the cycle draws gas into an end the loss model draws none into";
            findings.push_back(std::move(f));
            continue;
        }
        if (!lossModel.value) {
            // Withheld where the loss model does not hold: the drawn diagram has no gas of the loss model
            // to be held against.
            f.note = "the loss model shows no volumetric efficiency here: " + lossModel.reason;
            findings.push_back(std::move(f));
            continue;
        }
        if (f.first && !(*f.first > 0.0)) {
            f.note = "the cycle draws no gas into an end the capacity counts gas through";
            f.holds = false;
            findings.push_back(std::move(f));
            continue;
        }
        const std::optional<double> dropBar = shownValue(stage, drop);
        if (!f.first || !dropBar) {
            f.note = "the end has no cycle or no suction drop to take the cylinder's pressure from";
            findings.push_back(std::move(f));
            continue;
        }
        const double cycleSuction = ps - *dropBar;
        const std::optional<ExponentShare> share = exponentShare(stage, end == P::HeadEnd, cycleSuction);
        f.second = *lossModel.value * cycleSuction / ps * (share ? share->drawnIn : 1.0);
        f.holds = withinPercent(*f.first, *f.second, relation.tolerance);
        f.note = "the cycle's (V1 − V4)·p_cyl/(p_suc·V_swept) against η_v × (p_suc − Δp_suc)/p_suc" +
                 (share ? share->text() : std::string());
        findings.push_back(std::move(f));
    }
    return findings;
}

//! Each cylinder end with valves given clearances nearing the last its cycle draws at, 1/(r^(1/n) − 1) at
//! the line's ratio r and the cycle's exponent n: its drops move that clearance lower, so the sweep
//! straddles where the cycle stops drawing. None for an end whose last drawing clearance is a whole
//! swept volume or more (the cycle is drawn only below it).
std::vector<InputChange> clearanceSweep(const CompressorParams& params) {
    std::vector<InputChange> changes;
    if (!(params.pSucGauge > 0.0) || !(params.pDisGauge > params.pSucGauge)) return changes;
    const double n = std::max(params.effectivePolytropicN(), 1.001);
    const double lastDrawing = 1.0 / (std::pow(params.pDisGauge / params.pSucGauge, 1.0 / n) - 1.0);
    for (const auto& [field, valves, name] :
         {std::tuple{&CompressorParams::heClearance, params.heSuctionValves, "heClearance"},
          std::tuple{&CompressorParams::ceClearance, params.ceSuctionValves, "ceClearance"}}) {
        if (valves < 1) continue;
        for (const double share : {0.85, 0.9, 0.95}) {
            if (!(share * lastDrawing < 1.0)) continue;
            InputChange change{.name = util::format("{} {:.4f} ({} of the last drawing clearance)", name,
                                                    share * lastDrawing, share),
                               .params = params};
            change.params.*field = share * lastDrawing;
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

//! An end's volumetric efficiency, taken at its cylinder's suction pressure, is never above the share its
//! own P-V cycle draws (none where the cycle draws none): its capacity and power fall to none with the
//! cycle's as the clearance grows, with no step where the cycle stops drawing. Counted as the flow
//! model's κ_s draws, the ring fixture at 20 → 240 bar kept 7.43 % at a crank-end clearance of 0.175
//! (its cycle 0.54 %) and none at 0.176.
std::vector<RelationFinding> checkDrawsNoMoreThanItsCycle(const QuantityRelation& relation, const RelationStage&,
                                                          const InputChange& change, const RelationStage& changed) {
    std::vector<RelationFinding> findings;
    const IndicatorDiagramValues& cycles = changed.result.indicatorDiagrams;
    for (const auto& [end, suction, points] :
         {std::tuple{P::HeadEnd, P::HeadEndSuction, &cycles.pvPointsHE},
          std::tuple{P::CrankEnd, P::CrankEndSuction, &cycles.pvPointsCE}}) {
        const QuantityTag efficiency{.id = QuantityId::VolumetricEfficiency, .place = end};
        const QuantityTag drop{.id = QuantityId::ValvePressureDrop, .place = suction};
        const ShownQuantity eta = shownQuantity(efficiency, changed.result, changed.params, changed.mixture);
        const std::optional<double> cycle = cycleDrawnInSharePercent(*points, changed.params.pSucGauge);
        const bool drawsNone = eta.reason == gasPassageReason(GasPassage::NoGasDrawn);
        const std::optional<double> dropBar = shownValue(changed, drop);
        if (!cycle || (!eta.value && !drawsNone) || (eta.value && !dropBar)) continue;
        RelationFinding f = changeFinding(relation, changed, change);
        f.quantities = {efficiency, drop};
        const double ps = changed.params.pSucGauge;
        f.first = eta.value ? *eta.value * (ps - *dropBar) / ps : 0.0;
        f.second = std::max(*cycle, 0.0);
        f.holds = *f.first <= *f.second + relation.tolerance;
        f.note = "η_v × (p_suc − Δp_suc)/p_suc against the share of the swept volume its cycle draws [%]";
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The indicated power is the cycle's isentropic power and what its valves and path lose; that loss
//! is the loss model's valve loss held constant over the stroke (¾ of it) plus the compression
//! path's own, so within the relation's share of the loss model's.
std::vector<RelationFinding> checkIndicatedPowerBalance(const QuantityRelation& relation, const RelationStage& stage) {
    const QuantityTag indicated{.id = QuantityId::IndicatedPower};
    const QuantityTag workHE{.id = QuantityId::IsentropicWork, .place = P::HeadEnd};
    const QuantityTag workCE{.id = QuantityId::IsentropicWork, .place = P::CrankEnd};
    const QuantityTag loss{.id = QuantityId::ValveLossTotal};
    RelationFinding f = stageFinding(relation, stage, {indicated, workHE, workCE, loss});
    const std::optional<double> pInd = shownValue(stage, indicated);
    const std::optional<double> lossModel = shownValue(stage, loss);
    if (!pInd || !lossModel) {
        f.note = "no indicated power or no loss of the loss model to hold against it";
        return {f};
    }
    // An end the loss model gives power to but whose cycle is not drawn (a clearance outside 0 to 1) leaves
    // the cycle's power short of that end's: no balance to hold.
    for (const auto& [end, work] : {std::pair{P::HeadEnd, workHE}, std::pair{P::CrankEnd, workCE}}) {
        const std::optional<double> endPower = shownValue(stage, {.id = QuantityId::CylinderEndPower, .place = end});
        if (endPower && *endPower > 0.0 && !shownValue(stage, work)) {
            f.note = util::format("the cycle of the {} is not drawn for its clearance: no balance to hold",
                                  end == P::HeadEnd ? "head end" : "crank end");
            return {f};
        }
    }
    const double cycleIsentropic =
        (shownValue(stage, workHE).value_or(0.0) + shownValue(stage, workCE).value_or(0.0)) * cyclesPerSecond(stage.params);
    f.first = *pInd - cycleIsentropic;
    f.second = *lossModel;
    // A thousandth of the indicated power: the loss of a nearly loss-free valve is a difference of two large numbers.
    const double slack = 1e-3 * *pInd;
    f.holds = std::abs(*f.first - *f.second) <= relation.tolerance / 100.0 * *f.second + slack;
    f.note = "the cycle's loss, P_indicated − rpm/60·nCyl·ΣW_isentropic, against the loss model's valve loss";
    return {f};
}

//! An efficiency and the two works it is the ratio of, as its label names them.
struct EfficiencyRatio {
    QuantityId efficiency;
    QuantityTag numerator;
    QuantityTag denominator;
};

constexpr std::array kEfficiencyRatios{
    EfficiencyRatio{QuantityId::IndicatedEfficiency, {.id = QuantityId::IsentropicWork, .place = P::HeadEnd},
                    {.id = QuantityId::IndicatedWork, .place = P::HeadEnd}},
    EfficiencyRatio{QuantityId::CrankEndIndicatedEfficiency, {.id = QuantityId::IsentropicWork, .place = P::CrankEnd},
                    {.id = QuantityId::IndicatedWork, .place = P::CrankEnd}},
    EfficiencyRatio{QuantityId::IsothermalEfficiency, {.id = QuantityId::IsothermalWork},
                    {.id = QuantityId::IndicatedWork, .place = P::HeadEnd}},
};

//! Each efficiency shown beside the two works it names is their ratio.
std::vector<RelationFinding> checkEfficiencyRatios(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const EfficiencyRatio& ratio : kEfficiencyRatios) {
        const QuantityTag efficiency{.id = ratio.efficiency};
        RelationFinding f = stageFinding(relation, stage, {efficiency, ratio.numerator, ratio.denominator});
        f.first = shownValue(stage, efficiency);
        const std::optional<double> top = shownValue(stage, ratio.numerator);
        const std::optional<double> bottom = shownValue(stage, ratio.denominator);
        if (!f.first || !top || !bottom) {
            f.note = "not shown beside both works";
            findings.push_back(std::move(f));
            continue;
        }
        f.second = 100.0 * *top / *bottom;
        f.holds = withinPercent(*f.first, *f.second, relation.tolerance);
        f.note = "the efficiency against 100 × the works' ratio";
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The element's material as every surface names it (model::elementMaterial, a strip's steel whatever
//! was entered) is the one its figures read: the service limit, the impact endurance, the bending
//! allowance, and the density in the stress wave of the impact the motion run struck with.
std::vector<RelationFinding> checkNamedMaterialIsModelled(const QuantityRelation& relation, const RelationStage& stage) {
    const model::RingMaterial named = model::elementMaterial(stage.params);
    std::vector<RelationFinding> findings;
    const auto hold = [&](QuantityTag tag, std::optional<double> shown, double byName, std::string note) {
        RelationFinding f = stageFinding(relation, stage, {tag});
        f.first = shown;
        f.second = byName;
        f.holds = !shown || withinPercent(*shown, byName, relation.tolerance);
        f.note = shown ? std::move(note) : "not shown";
        findings.push_back(std::move(f));
    };
    const std::string name(model::rawValue(named));
    const QuantityTag service{.id = QuantityId::ElementServiceTemperature};
    hold(service, shownValue(stage, service), maxServiceTempC(named), "the service limit against " + name + "'s");
    const QuantityTag endurance{.id = QuantityId::ImpactEnduranceStress};
    hold(endurance, shownValue(stage, endurance), impactEnduranceStrengthPa(named) / 1e6,
         "the impact endurance against " + name + "'s");
    const QuantityTag allowable{.id = QuantityId::StructuralAllowableStress};
    hold(allowable, shownValue(stage, allowable), model::allowableStressMPa(named),
         "the bending allowance against " + name + "'s");
    const QuantityTag impact{.id = QuantityId::SeatImpactStress, .place = P::HeadEndSuction};
    const std::optional<double> sigma = shownValue(stage, impact);
    const physics::ODEResult* run = valveRunAt(stage.result, stage.params, P::HeadEndSuction);
    if (sigma && run != nullptr && run->maxImpactVelocity > 0.0) {
        // σ = ¼·v·√(E·ρ) at the run's impact: the element's modulus (a strip's entered one) with the named
        // material's density.
        hold(impact, *sigma / run->maxImpactVelocity,
             kThinPlateImpactShare * std::sqrt(model::elementYoungsModulusPa(stage.params) * model::densityKgM3(named)) / 1e6,
             "the impact stress per m/s against ¼·√(E·ρ) with " + name + "'s density");
    }
    return findings;
}

constexpr std::array kNamedMaterialTies{QuantityId::ElementServiceTemperature, QuantityId::ImpactEnduranceStress,
                                        QuantityId::StructuralAllowableStress, QuantityId::SeatImpactStress};

constexpr std::array kIsentropicPowerTies{QuantityId::CylinderEndPower, QuantityId::IsentropicWork,
                                          QuantityId::ValvePressureDrop};
constexpr std::array kDrawnInGasTies{QuantityId::VolumetricEfficiency, QuantityId::ValvePressureDrop};
constexpr std::array kIndicatedPowerTies{QuantityId::IndicatedPower, QuantityId::IsentropicWork,
                                         QuantityId::ValveLossTotal};
constexpr std::array kEfficiencyTies{QuantityId::IndicatedEfficiency, QuantityId::CrankEndIndicatedEfficiency,
                                     QuantityId::IsothermalEfficiency, QuantityId::IsentropicWork,
                                     QuantityId::IndicatedWork, QuantityId::IsothermalWork};

// ---------------------------------------------------------------------------------------------
// The gas through the valves: a shut valve passes none, a stage that draws none has no figure of
// it, a loss model past its range gives no loss, and no cylinder is drawn below vacuum.

//! Whether the runs open every valve a figure at `place` presumes open: both valves of its cylinder
//! end, or every valve of the stage for a place of both ends.
bool valvesOpenFor(const RelationStage& stage, QuantityPlace place) {
    const std::optional<bool> headEnd = headEndOf(place);
    if (!headEnd) return valveOpeningVerdict(stage.result, stage.params).pass;
    const auto opens = [&](QuantityPlace position, double liftM) {
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, position);
        return run == nullptr || runOpensValve(*run, liftM);
    };
    const double suctionLiftM = stage.params.liftM();
    const double dischargeLiftM = stage.params.dischargeLiftM();
    return *headEnd ? opens(P::HeadEndSuction, suctionLiftM) && opens(P::HeadEndDischarge, dischargeLiftM)
                    : opens(P::CrankEndSuction, suctionLiftM) && opens(P::CrankEndDischarge, dischargeLiftM);
}

//! Whether the runs open every valve at `place` itself: the valve of a position, both positions of a valve
//! end, every valve of a place of both ends.
bool ownValvesOpen(const RelationStage& stage, QuantityPlace place) {
    const auto opens = [&](QuantityPlace position) {
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, position);
        const bool suction = position == P::HeadEndSuction || position == P::CrankEndSuction;
        return run == nullptr || runOpensValve(*run, suction ? stage.params.liftM() : stage.params.dischargeLiftM());
    };
    switch (place) {
        case P::Suction: return opens(P::HeadEndSuction) && opens(P::CrankEndSuction);
        case P::Discharge: return opens(P::HeadEndDischarge) && opens(P::CrankEndDischarge);
        case P::HeadEndSuction:
        case P::HeadEndDischarge:
        case P::CrankEndSuction:
        case P::CrankEndDischarge: return opens(place);
        default: return valvesOpenFor(stage, place);
    }
}

bool isHealthScoreFigure(QuantityId id) {
    switch (id) {
        case QuantityId::HealthTotal:
        case QuantityId::HealthVelocityScore:
        case QuantityId::HealthLossScore:
        case QuantityId::HealthBounceScore:
        case QuantityId::HealthFlutterScore:
        case QuantityId::HealthImpactScore:
        case QuantityId::HealthSealingScore: return true;
        default: return false;
    }
}

//! Why the stage has no figure `id` at `place` of the gas through its valves, or empty where it may have one.
//! No health sub-score stands for a stage that draws no gas (its flow not choking) or whose valves stay shut,
//! nor the total and the parts scored on the flow or loss model where the flow chokes or the loss model does not
//! hold.
std::string_view whyNoFlowFigure(const RelationStage& stage, QuantityId id, QuantityPlace place) {
    // What a shut valve's reason names stands where a valve at its own place stays shut: it says why.
    if (namesWhyAValveStaysShut({id, place}, stage.result) && !ownValvesOpen(stage, place)) return {};
    if (presumesGasThroughValves(id)) {
        const physics::FlowResult& flow = stage.result.flowResult;
        const PortVelocCoeffResult& port = stage.result.portVelocCoeff;
        // A flow that chokes passes gas, whatever delivery the loss model's drops leave it.
        if (!flow.delivers() && !port.choked) return "the stage draws no gas";
        if (!valvesOpenFor(stage, gasPassagePlace(id, place))) return "a valve it presumes open stays shut";
        // Each cylinder end from its own drops: one may choke, or draw no gas (its clearance re-expands
        // past the stroke), while the other delivers.
        const std::optional<bool> headEnd = headEndOf(gasPassagePlace(id, place));
        const bool endChokes = headEnd && (*headEnd ? port.chokedHeadEnd : port.chokedCrankEnd);
        if (headEnd && !endChokes && !((*headEnd ? flow.capHE : flow.capCE) > 0.0)) return "its cylinder end draws no gas";
        // A flow that chokes, or a loss model past its range, gives no figure of the gas as the flow model
        // passes it; the choke verdict and what it is judged from stand.
        if (const std::string_view why = whyLossModelFails(stage, headEnd);
            !why.empty() && presumesFlowModel(id, stage.params.valveType))
            return why;
    }
    // A flow that chokes passes gas: its scores of the element's motion stand, as every choked stage's do.
    if (isHealthScoreFigure(id) && !stage.result.flowResult.delivers() && !stage.result.portVelocCoeff.choked)
        return "the stage draws no gas";
    // The health of a stage whose valves do not open reads the reason, its total and every sub-score.
    if (isHealthScoreFigure(id) && !valvesOpenFor(stage, P::Stage)) return "a valve of the stage stays shut";
    const bool scoresTheFlowModel = id == QuantityId::HealthTotal || id == QuantityId::HealthLossScore ||
                                    (isHealthScoreFigure(id) && presumesFlowModel(id, stage.params.valveType));
    if (restsOnIncompressibleLoss(id) || scoresTheFlowModel) return whyLossModelFails(stage, headEndOf(place));
    return {};
}

//! Whether the catalogue withholds a figure because gas does not pass where it presumes it does.
bool withheldForWantOfGas(const ShownQuantity& q) {
    return withheldForNoGas(q) || (q.notComputed == NotComputed::OutsideFormulaRange &&
                                   (q.reason == kChokedValveFlowReason || q.reason == kLossModelPastRangeReason));
}

//! Every figure of the gas through the valves that is shown where the stage says it does not exist,
//! and every one withheld for want of gas where the stage says the gas passes.
std::vector<RelationFinding> checkNoFlowFigureWithoutFlow(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    std::size_t withheld = 0;
    for (const ShownQuantity& q : everyShownQuantity(stage)) {
        const std::string_view why = whyNoFlowFigure(stage, q.tag.id, q.tag.place);
        if (why.empty()) {
            if (presumesGasThroughValves(q.tag.id) && withheldForWantOfGas(q)) {
                RelationFinding f = stageFinding(relation, stage);
                f.quantities = {q.tag};
                f.holds = false;
                f.note = util::format("withheld for \"{}\" although the gas passes where it describes", q.reason);
                findings.push_back(std::move(f));
            }
            continue;
        }
        ++withheld;
        if (!q.value) continue;
        RelationFinding f = stageFinding(relation, stage);
        f.quantities = {q.tag};
        f.first = q.value;
        f.holds = false;
        f.note = util::format("shown although {}", why);
        findings.push_back(std::move(f));
    }
    if (findings.empty()) {
        RelationFinding f = stageFinding(relation, stage);
        f.note = util::format("{} flow figures not shown, each for its reason", withheld);
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The line pressure less the loss model's suction drop of each valve position: the cylinder's
//! pressure while it draws, never below vacuum. A drop within the loss model's range (its peak at most
//! kIncompressibleDropShare of the line) never reaches it: the relation guards that range.
std::vector<RelationFinding> checkCylinderAboveVacuum(const QuantityRelation& relation, const RelationStage& stage) {
    const ShownQuantity line = shownQuantity(QuantityId::SuctionPressure, stage.result, stage.params, stage.mixture);
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : {P::HeadEndSuction, P::CrankEndSuction}) {
        const ShownQuantity drop =
            shownQuantity({.id = QuantityId::ValvePressureDrop, .place = place}, stage.result, stage.params, stage.mixture);
        if (!line.value || !drop.value) continue;
        RelationFinding f = stageFinding(relation, stage);
        f.quantities = {line.tag, drop.tag};
        f.first = line.value;
        f.second = drop.value;
        f.holds = *line.value - *drop.value > relation.tolerance;
        f.note = "suction pressure against the loss model's suction drop";
        findings.push_back(std::move(f));
    }
    return findings;
}

//! A valve loss above the gas power is a verdict, not a bound of the loss model (at low pressure ratios
//! the gas power is small): where the share is shown above 100 %, it fails its limit.
std::vector<RelationFinding> checkLossAboveGasPowerFails(const QuantityRelation& relation, const RelationStage& stage) {
    const ShownQuantity share = shownQuantity(QuantityId::ValveLossShare, stage.result, stage.params, stage.mixture);
    if (!share.value || !(*share.value > 100.0 + relation.tolerance)) return {};
    RelationFinding f = stageFinding(relation, stage);
    f.quantities = {share.tag};
    f.first = share.value;
    f.second = 100.0;
    f.holds = share.risk == Risk::Fail;
    f.note = "valve loss over the gas power [%], above 100: the share fails its limit";
    return {f};
}

//! The Cv band: a valve of 20 % less flow coefficient loses at least as much as the stage, one of
//! 20 % more at most as much, wherever the band shows its ends.
std::vector<RelationFinding> checkCvBandMovesOneWay(const QuantityRelation& relation, const RelationStage& stage) {
    const auto shown = [&](QuantityId id) { return shownQuantity(id, stage.result, stage.params, stage.mixture); };
    const ShownQuantity nominal = shown(QuantityId::ValveLossTotal);
    std::vector<RelationFinding> findings;
    for (const auto& [id, narrower] : {std::pair{QuantityId::CvBandLossLow, true}, std::pair{QuantityId::CvBandLossHigh, false}}) {
        const ShownQuantity end = shown(id);
        if (!nominal.value || !end.value) continue;
        RelationFinding f = stageFinding(relation, stage);
        f.quantities = {end.tag, nominal.tag};
        f.first = end.value;
        f.second = nominal.value;
        const double tolerance = relation.tolerance / 100.0 * std::max(*end.value, *nominal.value);
        f.holds = narrower ? *end.value >= *nominal.value - tolerance : *end.value <= *nominal.value + tolerance;
        f.note = narrower ? "the narrower valve's loss against the stage's" : "the wider valve's loss against the stage's";
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The Cv band: each end's run passes its gas through the loss model's flow area of the stage times the
//! factor it names, whatever the family works that area from.
std::vector<RelationFinding> checkCvBandScalesFlowArea(const QuantityRelation& relation, const RelationStage& stage) {
    const CvSensitivityBand& band = stage.result.cvBand;
    if (!(band.areaNominal > 0.0)) return {};
    std::vector<RelationFinding> findings;
    for (const auto& [id, area, factor] : {std::tuple{QuantityId::CvBandLossLow, band.areaLow, CvSensitivity::kLowFactor},
                                           std::tuple{QuantityId::CvBandLossHigh, band.areaHigh, CvSensitivity::kHighFactor}}) {
        RelationFinding f = stageFinding(relation, stage);
        f.quantities = {{.id = id}, {.id = QuantityId::ValveLossTotal}};
        f.first = area / band.areaNominal;
        f.second = factor;
        f.holds = withinPercent(*f.first, factor, relation.tolerance);
        f.note = util::format("the band end's flow area over the stage's, {:.4g} of {:.4g} cm²", 1e4 * area,
                              1e4 * band.areaNominal);
        findings.push_back(std::move(f));
    }
    return findings;
}

//! A poppet's or disc's curtain grows with the lift, but its gas comes through the seat bore: past the
//! lift where the curtain passes the bore (a quarter of the bore on a flat seat, below half of it on a
//! 45° cone), the loss model's loss stops falling and φ stays within 1. Worked at lifts of half the bore
//! and of the whole bore.
std::vector<RelationFinding> checkLossStopsFallingPastTheBore(const QuantityRelation& relation,
                                                               const RelationStage& stage) {
    if (!model::isPoppetFamily(stage.params.valveType)) return {};
    const double boreM = physics::poppetSeatBoreM(stage.params);
    const auto flowAt = [&](double liftM) {
        return physics::ValveFlowEngine::compute(stage.params, stage.result.eosSuc, stage.result.eosDis, liftM, liftM,
                                                 stage.result.flowResult.pulsationFactor, [](std::string_view) {});
    };
    const physics::FlowResult half = flowAt(0.5 * boreM);
    const physics::FlowResult whole = flowAt(boreM);
    RelationFinding loss = stageFinding(relation, stage, {{.id = QuantityId::ValveLossTotal}});
    loss.first = half.totalValveLoss();
    loss.second = whole.totalValveLoss();
    loss.holds = withinPercent(*loss.first, *loss.second, relation.tolerance);
    loss.note = util::format("the loss model's loss [kW] at lifts of half and all of the {:.1f} mm bore", 1000.0 * boreM);
    RelationFinding phi = stageFinding(relation, stage, {{.id = QuantityId::FrenkelPhi, .place = QuantityPlace::Suction}});
    phi.first = whole.frenkelPhiSuc;
    phi.second = 1.0;
    phi.holds = physics::FlowResult::areaUtilisationPossible(whole.frenkelPhiSuc) &&
                physics::FlowResult::areaUtilisationPossible(whole.frenkelPhiDis);
    phi.note = "φ at a lift of the whole bore: the bore's area passes no more than the seat it is";
    return {loss, phi};
}

//! The API 618 drop of each end is worked at a lift its element holds: no larger than its spring's force
//! at that lift over its gas-loaded seat area (a larger drop would push it further open), unless it is
//! worked at the rated lift, where the guard holds any. The same drop decides the end's choke and its ✗.
std::vector<RelationFinding> checkApiDropHeldByTheMotion(const QuantityRelation& relation, const RelationStage& stage) {
    // A strip is held by its own bending, which the held drop (a coil spring's) does not work.
    if (model::hasStripElement(stage.params)) return {};
    const ValvePressureDropResult& drop = stage.result.valvePressureDrop;
    std::vector<RelationFinding> findings;
    for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
        const bool suction = end == QuantityPlace::Suction;
        const double liftRatio = suction ? drop.liftRatioSuc : drop.liftRatioDis;
        const ShownQuantity shown =
            shownQuantity({QuantityId::ValvePressureDropApi618, end}, stage.result, stage.params, stage.mixture);
        if (!(liftRatio > 0.0) || !shown.value) continue;
        const double ratedM = suction ? stage.params.liftM() : stage.params.dischargeLiftM();
        const double held =
            PortVelocCoeffAnalysis::heldValveDropBar(stage.params, 1000.0 * liftRatio * ratedM, ratedM);
        RelationFinding f = stageFinding(relation, stage, {shown.tag});
        f.first = shown.value;
        if (std::isfinite(held)) f.second = held;
        f.holds = !std::isfinite(held) || *shown.value <= held * (1.0 + relation.tolerance / 100.0);
        // What ½ρv²/Cd² reads at the motion's own mean open lift, and what the spring holds there.
        const double motionRatio = std::min(suction ? stage.result.cdODE.etaLiftSuc : stage.result.cdODE.etaLiftDis, 1.0);
        const std::string atMotion =
            motionRatio > 0.0 && motionRatio < liftRatio
                ? util::format("; at the motion's {:.3f} of its lift it would read {:.4g} bar, held {:.4g} bar",
                               motionRatio, *shown.value * (liftRatio / motionRatio) * (liftRatio / motionRatio),
                               PortVelocCoeffAnalysis::heldValveDropBar(stage.params, 1000.0 * motionRatio * ratedM,
                                                                        ratedM))
                : std::string();
        f.note = (std::isfinite(held)
                      ? util::format("the drop [bar] against what the element's spring holds at {:.3f} of its lift",
                                     liftRatio)
                      : std::string("worked at the rated lift, where the guard holds the element")) +
                 atMotion;
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The crack pressure a valve end shows is the drive at which its runs' force model lifts the preload (the
//! larger of its head- and crank-end runs', where their valve counts part them), and a valve reads shut
//! exactly where its run's drive stays below its run's own: a run driven past it that still reads shut
//! lifts the preload and is named by its small lift.
std::vector<RelationFinding> checkCrackPressureOpensTheRuns(const QuantityRelation& relation,
                                                            const RelationStage& stage) {
    if (!model::elementTakesPreload(stage.params)) return {};
    const double share = relation.tolerance / 100.0;
    constexpr std::array positions{std::pair{QuantityPlace::HeadEndSuction, "head-end suction"},
                                   std::pair{QuantityPlace::CrankEndSuction, "crank-end suction"},
                                   std::pair{QuantityPlace::HeadEndDischarge, "head-end discharge"},
                                   std::pair{QuantityPlace::CrankEndDischarge, "crank-end discharge"}};
    std::vector<RelationFinding> findings;
    for (const auto& [position, positionName] : positions) {
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, position);
        if (run == nullptr || !run->notComputedReason.empty() || !(run->preloadN > 0.0)) continue;
        const bool suction = position == QuantityPlace::HeadEndSuction || position == QuantityPlace::CrankEndSuction;
        const ShownQuantity crack =
            shownQuantity({QuantityId::CrackPressureDrop, suction ? QuantityPlace::Suction : QuantityPlace::Discharge},
                          stage.result, stage.params, stage.mixture);
        RelationFinding f = stageFinding(relation, stage, {crack.tag});
        f.first = run->seatDriveBar;
        f.second = crack.value;
        const bool shut = !runOpensValve(*run, suction ? stage.params.liftM() : stage.params.dischargeLiftM());
        const double own = run->crackDropBar;
        if (!crack.value || !(own > 0.0)) {
            f.holds = false;
            f.note = "no crack pressure beside a run with a preload";
        } else {
            // The force model's own balance: the drive lifts preload × drive / crack.
            const bool sameBalance = withinPercent(run->preloadN * run->seatDriveBar / own, run->liftablePreloadN,
                                                   relation.tolerance);
            const bool shownIsTheEnds = *crack.value >= own * (1.0 - 1e-12);
            const bool below = run->seatDriveBar < own * (1.0 - share);
            const bool above = run->seatDriveBar > own * (1.0 + share);
            const bool liftedButLow = run->liftablePreloadN >= run->preloadN;
            f.holds = sameBalance && shownIsTheEnds && (!below || shut) && (!above || !shut || liftedButLow);
            f.note = util::format("{}: the run's drive [bar] against the crack pressure shown ({:.4g} bar its own); "
                                  "the run reads {}, lifts {:.3g} N against {:.3g} N{}{}",
                                  positionName, own, shut ? "shut" : "open", run->liftablePreloadN, run->preloadN,
                                  sameBalance ? "" : "; the crack pressure is not the run's own balance",
                                  shownIsTheEnds ? "" : "; the end shows less than this run needs");
        }
        findings.push_back(std::move(f));
    }
    return findings;
}

//! No cylinder end has its suction and discharge valves counted open at one crank angle: its cylinder
//! cannot be below the suction line and above the discharge line at once, so the two open shares of an
//! end add up to at most one revolution.
std::vector<RelationFinding> checkOneValveOfAnEndOpenAtATime(const QuantityRelation& relation,
                                                             const RelationStage& stage) {
    constexpr std::array ends{std::tuple{QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge, "head end"},
                              std::tuple{QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge, "crank end"}};
    std::vector<RelationFinding> findings;
    for (const auto& [suction, discharge, endName] : ends) {
        const ShownQuantity suc =
            shownQuantity({QuantityId::RunOpenFraction, suction}, stage.result, stage.params, stage.mixture);
        const ShownQuantity dis =
            shownQuantity({QuantityId::RunOpenFraction, discharge}, stage.result, stage.params, stage.mixture);
        if (!suc.value || !dis.value) continue;
        RelationFinding f = stageFinding(relation, stage, {suc.tag, dis.tag});
        f.first = *suc.value + *dis.value;
        f.second = 100.0;
        f.holds = *f.first <= 100.0 + relation.tolerance;
        f.note = util::format("{}: suction open {:.1f} % and discharge open {:.1f} % of a revolution", endName,
                              *suc.value, *dis.value);
        findings.push_back(std::move(f));
    }
    return findings;
}

//! A valve's timing reads the lift its cylinder drives: the stretch from its opening to its closing, whose
//! ends give its lags. A lift read from the element's swing after the drive reversed opened a reed in
//! mid-compression (a lag of −86°) and held a ring open 65.5° beside an open share of 43°.
constexpr std::array kTimingPositions{P::HeadEndSuction, P::HeadEndDischarge, P::CrankEndSuction, P::CrankEndDischarge};

//! An open duration is the closing less the opening, into 0 … 360, exactly: the element is off its seat
//! from one to the other. Where a valve opens once a revolution the share its drive holds it open lies
//! within that stretch (one step apart at its start); where it opens more often the stretch is the first
//! of them, and may be shorter.
std::vector<RelationFinding> checkTimingReadsTheDrivenLift(const QuantityRelation& relation,
                                                           const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : kTimingPositions) {
        const auto shown = [&](QuantityId id) { return shownQuantity({id, place}, stage.result, stage.params, stage.mixture); };
        const ShownQuantity duration = shown(QuantityId::ValveOpenDuration);
        if (!duration.value) continue;
        const ShownQuantity opening = shown(QuantityId::ValveOpenAngle);
        const ShownQuantity closing = shown(QuantityId::ValveCloseAngle);
        const ShownQuantity share = shown(QuantityId::RunOpenFraction);
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, place);
        RelationFinding f = stageFinding(relation, stage, {duration.tag, opening.tag, closing.tag, share.tag});
        f.first = duration.value;
        if (!opening.value || !closing.value) {
            f.holds = false;
            f.note = "an open duration without both the opening and the closing it is read between";
            findings.push_back(std::move(f));
            continue;
        }
        const double stretch = std::fmod(*closing.value - *opening.value + 720.0, 360.0);
        f.second = stretch;
        const bool once = run != nullptr && openingCount(*run) == 1;
        const bool driveWithin = !once || !share.value || *share.value * 3.6 <= *f.first + relation.tolerance;
        f.holds = std::abs(*f.first - stretch) <= 1e-9 && driveWithin;
        f.note = util::format("the open duration against the closing less the opening [°], exactly; the driven share "
                              "{:.1f}° of a revolution{}",
                              share.value ? *share.value * 3.6 : 0.0,
                              once ? (driveWithin ? " lies within it" : " lies beyond it") : ", opening more than once");
        findings.push_back(std::move(f));
    }
    return findings;
}

//! The seat gap leaks only while the element rests on its seat, and from its opening to its closing it is
//! off it: the discharge valve whose seat the closed-period leak counts is closed for no more of the
//! revolution than its open duration leaves.
std::vector<RelationFinding> checkSeatLeaksOnlyWhileSeated(const QuantityRelation& relation, const RelationStage& stage) {
    const QuantityTag closed{.id = QuantityId::DischargeClosedFraction};
    const QuantityTag duration{.id = QuantityId::ValveOpenDuration, .place = headRunPosition(stage.params, false)};
    const std::optional<double> closedShare = shownValue(stage, closed);
    const std::optional<double> open = shownValue(stage, duration);
    if (!closedShare || !open) return {};
    RelationFinding f = stageFinding(relation, stage, {closed, duration});
    f.first = closedShare;
    f.second = 100.0 - *open / 3.6;
    f.holds = *f.first <= *f.second + relation.tolerance;
    f.note = util::format("the discharge's closed fraction against the share its open duration {:.1f}° leaves [%]", *open);
    return {std::move(f)};
}

//! How long the element, off its seat from its opening on, stays off it past its dead centre, read from its
//! run's trace with a seat impact as a landing [deg]: negative where it lands before its dead centre. None
//! without an opening and a closing, or where the trace never lands.
std::optional<double> offSeatPastDeadCentreDeg(const RelationStage& stage, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(stage.result, stage.params, place);
    const ValveEndTiming* t = valveTimingAt(stage.result, stage.params, place);
    if (run == nullptr || t == nullptr || !t->hasOpened() || !(t->closeAngleDeg >= 0.0)) return std::nullopt;
    const std::optional<double> stretch = offSeatFromDeg(*run, t->openAngleDeg);
    if (!stretch) return std::nullopt;
    const double toDeadCentre = std::fmod(t->idealCloseDeg - t->openAngleDeg + 720.0, 360.0);
    return *stretch - toDeadCentre;
}

//! A valve whose element is still off its seat at its dead centre, its drive reversed, closes late by as
//! long as it stays off it; one back on its seat before its dead centre closes that much early.
std::vector<RelationFinding> checkLateClosingIsTheCloseLag(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : kTimingPositions) {
        const QuantityTag tag{.id = QuantityId::ValveCloseLag, .place = place};
        const std::optional<double> lag = shownValue(stage, tag);
        const std::optional<double> past = offSeatPastDeadCentreDeg(stage, place);
        if (!lag || !past) continue;
        RelationFinding f = stageFinding(relation, stage, {tag});
        f.first = lag;
        f.second = past;
        f.holds = std::abs(*lag - *past) <= relation.tolerance;
        f.note = "the close lag against how long the trace stays off its seat past its dead centre [°]";
        findings.push_back(std::move(f));
    }
    return findings;
}

std::vector<InputChange> fasterCrank(const CompressorParams& params) {
    InputChange change{.name = "rpm × 1.5", .params = params};
    change.params.rpm = 1.5 * params.rpm;
    return {change};
}

//! Least stretch off the seat past the dead centre [deg] from which a faster crank is held to close the
//! valve later by a step or more: at 1.5 times the speed a lag grows by about half itself, which below
//! this may round to the same step.
constexpr double kClearlyLateDeg = 2.0;

//! The lift the valve at `place` was rated at, as its end shows it [mm].
std::optional<double> ratedLiftMm(const RelationStage& stage, QuantityPlace place) {
    const bool suction = place == P::HeadEndSuction || place == P::CrankEndSuction;
    return shownValue(stage, {.id = QuantityId::ValveLift, .place = suction ? P::Suction : P::Discharge});
}

//! The element rests on its guard at its dead centre in the run at `place`: its lift there is at least the
//! rated lift (the guard stands 5 % above it).
bool onItsGuardAtDeadCentre(const RelationStage& stage, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(stage.result, stage.params, place);
    const ValveEndTiming* t = valveTimingAt(stage.result, stage.params, place);
    const std::optional<double> rated = ratedLiftMm(stage, place);
    if (run == nullptr || t == nullptr || !rated || !(t->idealCloseDeg >= 0.0)) return false;
    const std::optional<double> lift = liftAtDeg(*run, t->idealCloseDeg);
    return lift && *lift >= *rated;
}

//! The element's way back to its seat from its guard after its drive reverses takes its own time, which a
//! faster crank turns into more crank angle: a valve resting on its guard at its dead centre that closes
//! late closes later, and none closes earlier. Only from the guard: an element already falling, or
//! swinging, at its dead centre lands where its flight takes it, which a faster crank may bring earlier.
std::vector<RelationFinding> checkCloseLagGrowsWithSpeed(const QuantityRelation& relation, const RelationStage& stage,
                                                         const InputChange& change, const RelationStage& changed) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : kTimingPositions) {
        const QuantityTag tag{.id = QuantityId::ValveCloseLag, .place = place};
        const std::optional<double> slow = shownValue(stage, tag);
        const std::optional<double> fast = shownValue(changed, tag);
        const std::optional<double> past = offSeatPastDeadCentreDeg(stage, place);
        if (!slow || !fast || !past || !onItsGuardAtDeadCentre(stage, place)) continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {tag};
        f.first = slow;
        f.second = fast;
        // Late as its trace shows it, not as its close lag reads it: a lag read at the drive's reversal
        // stood at 0 at every speed.
        const bool late = *past >= kClearlyLateDeg;
        f.holds = late ? *fast >= *slow + relation.tolerance : *fast >= *slow - relation.tolerance;
        f.note = late ? "the close lag at the stage's speed and at 1.5 times it, closing late at the stage's [°]"
                      : "the close lag at the stage's speed and at 1.5 times it [°]";
        findings.push_back(std::move(f));
    }
    return findings;
}

//! An opening is the drive lifting the element off its seat: the trace has it seated the step before,
//! and a valve never back on its seat between its openings shows no opening but says so.
std::vector<RelationFinding> checkOpeningFromTheSeat(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : kTimingPositions) {
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, place);
        if (run == nullptr || run->theta.size() < 3) continue;
        const ShownQuantity opening =
            shownQuantity({QuantityId::ValveOpenAngle, place}, stage.result, stage.params, stage.mixture);
        const bool driven = std::ranges::any_of(run->drivenOpen, [](std::uint8_t open) { return open != 0; });
        if (!opening.value && !driven) continue;
        RelationFinding f = stageFinding(relation, stage, {opening.tag});
        f.first = opening.value;
        if (opening.value) {
            const double stepDeg = (run->theta[1] - run->theta[0]) * 180.0 / std::numbers::pi;
            f.second = liftedOnFromDeg(*run, *opening.value - stepDeg);
            f.holds = f.second == 0.0;
            f.note = "the opening against how long the trace stays lifted from the step before it [°]";
        } else {
            f.holds = openingCount(*run) > 0 || opening.reason == kValveStaysOffSeatReason;
            f.note = "driven open without an opening: " + opening.reason;
        }
        findings.push_back(std::move(f));
    }
    return findings;
}

//! Twice the valves at every end that has any: each valve is the same element on the same seat.
std::vector<InputChange> doubledValveCounts(const CompressorParams& params) {
    InputChange change{.name = "every valve count × 2", .params = params};
    for (std::int64_t* count : {&change.params.heSuctionValves, &change.params.heDischargeValves,
                                &change.params.ceSuctionValves, &change.params.ceDischargeValves})
        *count *= 2;
    return {change};
}

//! A valve cracks open at its preload over its own seat area, so its crack pressure does not follow the
//! number of valves beside it.
std::vector<RelationFinding> checkCrackPressureOfOneValve(const QuantityRelation& relation, const RelationStage& stage,
                                                          const InputChange& change, const RelationStage& changed) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace place : {P::Suction, P::Discharge}) {
        const QuantityTag tag{.id = QuantityId::CrackPressureDrop, .place = place};
        const std::optional<double> own = shownValue(stage, tag);
        const std::optional<double> doubled = shownValue(changed, tag);
        if (!own && !doubled) continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {tag};
        f.first = own;
        f.second = doubled;
        f.holds = own.has_value() == doubled.has_value() &&
                  (!own || std::abs(*own - *doubled) <= relation.tolerance / 100.0 * std::max(std::abs(*own), std::abs(*doubled)));
        f.note = "the crack pressure of the stage's valves against that of twice as many";
        findings.push_back(std::move(f));
    }
    return findings;
}

std::vector<InputChange> strongerPreload(const CompressorParams& params) {
    InputChange change{.name = "springPreload × 1.5 + 5 N", .params = params};
    change.params.springPreload = 1.5 * params.springPreload + 5.0;
    return {change};
}

//! Each valve-motion run of the changed stage lifts no higher than the stage's own.
// A reed's or feather's element is a steel strip of the entered modulus: the ring material the stage
// names is no part of it, and a reed's solver lifts the strip against its stiffness alone, so the
// entered preload is none of a reed's either.
std::vector<InputChange> fieldsAStripDoesNotRead(const CompressorParams& params) {
    if (!model::hasStripElement(params)) return {};
    std::vector<InputChange> changes;
    InputChange material{.name = "ringMaterial", .params = params};
    for (const model::RingMaterial other : model::kAllRingMaterials)
        if (other != params.ringMaterial && other != model::RingMaterial::Steel) {
            material.params.ringMaterial = other;
            material.name += util::format(" {}", model::rawValue(other));
            break;
        }
    changes.push_back(std::move(material));
    if (!model::elementTakesPreload(params))
        for (InputChange& preload : strongerPreload(params)) changes.push_back(std::move(preload));
    return changes;
}

// A strip whose modulus is not entered is the strip of a new record's modulus (200 GPa): the strip
// solvers and the checks take that one fallback. Where no spring rate is entered either, the rate
// completed from the strip's beam reads the modulus as entered, so those stages are left out.
std::vector<InputChange> enteredDefaultModulus(const CompressorParams& params) {
    const double defaultGPa = CompressorParams{}.reedYoungGPa;
    if (!model::hasStripElement(params) || params.reedYoungGPa > 0.0 || !(params.springK > 0.0)) return {};
    InputChange change{.name = util::format("reedYoungGPa {}", defaultGPa), .params = params};
    change.params.reedYoungGPa = defaultGPa;
    return {change};
}

std::vector<RelationFinding> checkPreloadLiftsNoHigher(const QuantityRelation& relation, const RelationStage& stage,
                                                       const InputChange& change, const RelationStage& changed) {
    std::vector<RelationFinding> findings;
    constexpr std::array<std::pair<QuantityPlace, std::string_view>, 4> kPositions{
        {{P::HeadEndSuction, "head-end suction"},
         {P::HeadEndDischarge, "head-end discharge"},
         {P::CrankEndSuction, "crank-end suction"},
         {P::CrankEndDischarge, "crank-end discharge"}}};
    for (const auto& [position, positionName] : kPositions) {
        const physics::ODEResult* before = valveRunAt(stage.result, stage.params, position);
        const physics::ODEResult* after = valveRunAt(changed.result, changed.params, position);
        if (before == nullptr || after == nullptr || !before->notComputedReason.empty() ||
            !after->notComputedReason.empty())
            continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.first = before->peakLiftMm;
        f.second = after->peakLiftMm;
        f.holds = after->peakLiftMm <= before->peakLiftMm + relation.tolerance;
        f.note = util::format("peak lift of the {} valve's run [mm], the preloaded one second", positionName);
        findings.push_back(std::move(f));
    }
    // The shown peak lift of each end, the least of its runs', as the stops of a shut valve name it.
    for (const QuantityPlace end : {P::Suction, P::Discharge}) {
        const QuantityTag tag{.id = QuantityId::PeakLift, .place = end};
        const std::optional<double> before = shownValue(stage, tag);
        const std::optional<double> after = shownValue(changed, tag);
        if (!before || !after) continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {tag};
        f.first = before;
        f.second = after;
        f.holds = *after <= *before + relation.tolerance;
        f.note = "the shown peak lift of the end [mm], the preloaded one second";
        findings.push_back(std::move(f));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// The element's modes: a ring's resonance margin is the distance of its bending modes from the
// running-speed harmonics; its rigid mode on its spring is flagged on a row of its own and never
// makes the margin.

//! The shown margin against the nearest bending mode of the ring model (a plate, with none, may be
//! nearer by its plate-formula modes only), beside the rigid mode's own distance.
std::vector<RelationFinding> checkMarginOfBendingModes(const QuantityRelation& relation, const RelationStage& stage) {
    if (!model::isRingPlateFamily(stage.params.valveType)) return {};
    double bending = 100.0;
    for (const physics::RingMode& mode : stage.result.fourDOFResult.modes)
        if (mode.id >= 2) bending = std::min(bending, 100.0 * physics::FourDOFRingModel::harmonicDistance(mode));
    const ShownQuantity margin = shownQuantity(QuantityId::ResonanceMargin, stage.result, stage.params, stage.mixture);
    const ShownQuantity rigid =
        shownQuantity(QuantityId::RingRigidModeHarmonicDistance, stage.result, stage.params, stage.mixture);
    RelationFinding f = stageFinding(relation, stage);
    f.quantities = {margin.tag, rigid.tag};
    f.first = margin.value;
    f.second = bending;
    const bool plate = stage.params.valveType == model::ValveType::Plate;
    f.holds = margin.value && (plate ? *margin.value <= bending + relation.tolerance
                                     : std::abs(*margin.value - bending) <= relation.tolerance);
    f.note = util::format("margin against its bending modes' nearest distance; the rigid mode's {} is its own row",
                          valueText(rigid.value));
    return {f};
}

// ---------------------------------------------------------------------------------------------
// The first rebound m·(e·v)²/(2·F_pre) is a free flight: shown as the formula gives it where it stays
// within the lift, and not computed, never the lift, where it would rise above it.

std::vector<RelationFinding> checkReboundWithinLift(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace end : {P::Suction, P::Discharge}) {
        const ShownQuantity shown =
            shownQuantity({QuantityId::FirstReboundHeight, end}, stage.result, stage.params, stage.mixture);
        if (shown.notComputed == NotComputed::DoesNotApply || shown.notComputed == NotComputed::ValveDoesNotOpen) continue;
        const bool suction = end == P::Suction;
        const double formula = suction ? stage.result.valveBounce.h1ReboundSucMm : stage.result.valveBounce.h1ReboundDisMm;
        const double liftMm = 1000.0 * (suction ? stage.params.liftM() : stage.params.dischargeLiftM());
        RelationFinding f = stageFinding(relation, stage);
        f.quantities = {shown.tag};
        f.first = shown.value;
        f.second = formula;
        const bool above = liftMm > 0.0 && formula > liftMm;
        f.holds = above ? !shown.value : (shown.value && std::abs(*shown.value - formula) <= relation.tolerance);
        f.note = util::format("shown against the free flight's {:.4f} mm on a {:.4f} mm lift", formula, liftMm);
        findings.push_back(std::move(f));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// One kinematics per cylinder end: each chamber's ideal angles and the cylinder pressure its
// valve-motion runs see follow that chamber's own volume law, so a crank end built as its head end
// (no piston rod, the head end's clearance and valve counts) opens and closes its valves as far from
// their ideal angles as the head end's do.

std::vector<InputChange> crankEndAsItsHeadEnd(const CompressorParams& params) {
    if (!hasHeadEnd(params)) return {};
    InputChange change{.name = "crank end as its head end: no rod, the head end's clearance and valve counts",
                       .params = params};
    change.params.ceRodDiameter = 0.0;
    change.params.ceClearance = params.heClearance;
    change.params.ceSuctionValves = params.heSuctionValves;
    change.params.ceDischargeValves = params.heDischargeValves;
    return {change};
}

//! In the changed run, each crank-end valve's opening lag against the head end's of the same valve end.
//! The opening is where the ideal angle and the motion run meet; a closing is judged against the dead
//! centre, which no kinematics moves, and the element's own motion into it differs with each chamber's
//! open period (the ring fixture's discharge closes 3.5° apart).
//! The twin keeps its mirrored rod kinematics: the two chambers' swept shares part by λ·sin²φ / 2, so the
//! rate at which each chamber's pressure runs past its line parts by up to 2λ of the crank term's, and a
//! lag grown over that run parts by up to 2λ·|lag| beyond the step grid's resolution (the tolerance).
//! Lifts [in open thresholds] within which the drive finding an element off its seat is a knife-edge:
//! twins whose motions part by a few µm read either side of the threshold (a reed's head-end discharge
//! found 29 µm off its seat, threshold 12.7 µm, shows no opening; its crank-end twin at 11.6 µm opens).
constexpr double kKnifeEdgeThresholds = 3.0;

//! Where the valve at `place` shows no opening because its drive finds it off its seat, and that lift is
//! within kKnifeEdgeThresholds open thresholds: the lift [mm]. None otherwise.
std::optional<double> knifeEdgeOffSeatMm(const RelationStage& stage, QuantityPlace place) {
    const ShownQuantity opening = shownQuantity({QuantityId::ValveOpenLag, place}, stage.result, stage.params, stage.mixture);
    const physics::ODEResult* run = valveRunAt(stage.result, stage.params, place);
    const std::optional<double> rated = ratedLiftMm(stage, place);
    if (opening.reason != kValveStaysOffSeatReason || run == nullptr || !rated) return std::nullopt;
    const std::optional<double> lift = liftAsDriveBeginsMm(*run);
    if (!lift || !(*lift <= kKnifeEdgeThresholds * 0.01 * *rated)) return std::nullopt;
    return lift;
}

std::vector<RelationFinding> checkCrankEndLagsAsHeadEnd(const QuantityRelation& relation, const RelationStage& stage,
                                                        const InputChange& change, const RelationStage& changed) {
    const physics::CrankGeometry crank = physics::crankGeometry(changed.params);
    const double rodRatio = crank.crankRadiusM / crank.rodLengthM;
    std::vector<RelationFinding> findings;
    for (const auto& [head, crankEnd] : {std::pair{P::HeadEndSuction, P::CrankEndSuction},
                                         std::pair{P::HeadEndDischarge, P::CrankEndDischarge}}) {
        const QuantityTag headTag{.id = QuantityId::ValveOpenLag, .place = head};
        const QuantityTag crankTag{.id = QuantityId::ValveOpenLag, .place = crankEnd};
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {headTag, crankTag};
        f.first = shownValue(changed, headTag);
        f.second = shownValue(changed, crankTag);
        if (f.first) f.tolerance = relation.tolerance + 2.0 * rodRatio * std::abs(*f.first);
        f.holds = f.first.has_value() == f.second.has_value() &&
                  (!f.first || std::abs(*f.first - *f.second) <= f.tolerance);
        f.note = f.first || f.second
                     ? util::format("the head end's opening lag against its twin crank end's, within the grid's "
                                    "{}° and 2λ·|lag| at λ = {:.4f}",
                                    relation.tolerance, rodRatio)
                     : "neither valve opens: no lag at either end";
        if (f.first.has_value() != f.second.has_value()) {
            const std::optional<double> margin = knifeEdgeOffSeatMm(changed, f.first ? crankEnd : head);
            if (margin) {
                f.holds = true;
                f.note = util::format("one twin opens, the other its drive finds {:.1f} µm off its seat, within {}× "
                                      "the open threshold of 1 % of the lift: the same motion read either side of "
                                      "the threshold",
                                      1000.0 * *margin, kKnifeEdgeThresholds);
            }
        }
        findings.push_back(std::move(f));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// The physical bounds of the motion and the flow. With its valves shut a chamber's gas follows its
// polytrope from the suction line at its largest volume to its least, and back from the discharge
// line: no drive passes the excursion past a line that polytrope reaches, whatever drop a flow model
// works (a ball poppet choked at a 0.25 mm lift was once driven by a loss-model drop of 711 bar where
// its blocked cylinder reaches 104 bar past its line). An element strikes its seat or guard with no
// more energy than its drive gives it over the lift. And no gas passes a valve faster than sound but
// where its flow chokes.

constexpr std::array kValvePositions{P::HeadEndSuction, P::HeadEndDischarge, P::CrankEndSuction, P::CrankEndDischarge};

bool dischargeAt(QuantityPlace place) { return suctionOf(place) == false; }

//! The parameters the runs of a valve position took: the stage as analysed, its crank end's without
//! head-end valves.
CompressorParams runParams(const RelationStage& stage, QuantityPlace position) {
    CompressorParams p = AnalysisEngine::completeInputs(stage.params, stage.result.thermodynamics.compressionExponent);
    if (headEndOf(position) == false) {
        p.heSuctionValves = 0;
        p.heDischargeValves = 0;
    }
    return p;
}

//! The largest excursion past its line the chamber's gas reaches with every valve shut [bar]:
//! p_suc·(V_max/V_min)ⁿ − p_dis at the discharge, p_suc − p_dis·(V_min/V_max)ⁿ at the suction.
double blockedExcursionBar(const physics::CylinderData& cyl, bool discharge) {
    const double compression = std::pow(cyl.maxVolumeM3 / cyl.clearanceVolumeM3, cyl.exponentN);
    return discharge ? cyl.pSucBar * compression - cyl.pDisBar : cyl.pSucBar - cyl.pDisBar / compression;
}

//! The gas force the position's run puts on its seated element per pascal of drive [N/Pa]: the
//! pulsation factor times the drive area of its model (a ring channel's 2·S·lift, an annulus, a
//! poppet's seat); a strip's from its run, which lifts A·Δp/2 of preload off the seat.
double driveForcePerPa(const CompressorParams& p, const physics::FlowResult& flow, QuantityPlace position,
                       double pulsationFactor, const physics::ODEResult& run) {
    const bool discharge = dischargeAt(position);
    const double liftM = discharge ? p.dischargeLiftM() : p.liftM();
    switch (model::solverKind(p.valveType)) {
        case model::DynamicsSolverKind::Poppet: {
            const physics::PoppetRunConstants c =
                physics::PoppetValveSolver::constants(p, flow, discharge, liftM, pulsationFactor, 0.0);
            return c.seatAreaM2 * c.pulsationFactor;
        }
        case model::DynamicsSolverKind::Rk4RingPlate: {
            const physics::RK4RunConstants c =
                physics::RK4ODESolver::constants(p, flow, discharge, liftM, p.springK, pulsationFactor, 0.0);
            return c.pulsationFactor * physics::RK4ODESolver::seatDriveAreaM2(c);
        }
        case model::DynamicsSolverKind::Reed:
        case model::DynamicsSolverKind::Feather: break;
    }
    return run.seatDriveBar > 0.0 ? 2.0 * run.liftablePreloadN / (run.seatDriveBar * util::kPaPerBar)
                                  : std::numeric_limits<double>::quiet_NaN();
}

std::vector<RelationFinding> checkDriveWithinBlockedCylinder(const QuantityRelation& relation, const RelationStage& stage) {
    const GasPassageState passage = decideGasPassage(stage.result, stage.params);
    std::vector<RelationFinding> findings;
    for (const QuantityPlace position : kValvePositions) {
        const QuantityTag tag{.id = QuantityId::PeakDriveForce, .place = position};
        const std::optional<double> drive = shownValue(stage, tag);
        const physics::ODEResult* run = valveRunAt(stage.result, stage.params, position);
        // An end that draws no gas has no flow to drop across its valves: the loss model's drop there, which a
        // ring channel's run is driven by, is one no gas makes.
        if (!drive || run == nullptr || passage.through(position) == GasPassage::NoGasDrawn) continue;
        const CompressorParams p = runParams(stage, position);
        const physics::CylinderData cyl = physics::cylinderData(p, stage.result.flowResult);
        const double excursionBar = blockedExcursionBar(cyl, dischargeAt(position));
        const double perPa =
            driveForcePerPa(p, stage.result.flowResult, position, stage.result.eulerResult.pulsationFactor, *run);
        RelationFinding f = stageFinding(relation, stage, {tag});
        f.first = drive;
        f.second = perPa * excursionBar * util::kPaPerBar;
        f.holds = !(*f.first > *f.second * (1.0 + relation.tolerance / 100.0));
        f.note = util::format("the run's largest drive against its drive area's {:.4g} N/bar times the {:.4g} bar "
                              "past its line the chamber reaches with its valves shut",
                              perPa * util::kPaPerBar, excursionBar);
        findings.push_back(std::move(f));
    }
    return findings;
}

std::vector<RelationFinding> checkImpactWithinDriveEnergy(const QuantityRelation& relation, const RelationStage& stage) {
    std::vector<RelationFinding> findings;
    for (const QuantityPlace position : kValvePositions) {
        const QuantityTag energyTag{.id = QuantityId::ImpactKineticEnergy, .place = position};
        const QuantityTag driveTag{.id = QuantityId::PeakDriveForce, .place = position};
        const std::optional<double> energy = shownValue(stage, energyTag);
        const std::optional<double> drive = shownValue(stage, driveTag);
        if (!energy || !drive) continue;
        const CompressorParams p = runParams(stage, position);
        // The element travels to its guard, kGuardLiftFactor of the rated lift.
        const double travelM = physics::kGuardLiftFactor * (dischargeAt(position) ? p.dischargeLiftM() : p.liftM());
        RelationFinding f = stageFinding(relation, stage, {energyTag, driveTag});
        f.first = energy;
        f.second = 1000.0 * *drive * travelM;
        f.holds = !(*f.first > *f.second * (1.0 + relation.tolerance / 100.0));
        f.note = util::format("½·m·v² of the run's largest impact [mJ] against its largest drive over its {:.4f} mm "
                              "travel to the guard",
                              1000.0 * travelM);
        findings.push_back(std::move(f));
    }
    return findings;
}

std::vector<RelationFinding> checkVelocityWithinSoundSpeed(const QuantityRelation& relation, const RelationStage& stage) {
    const GasPassageState passage = decideGasPassage(stage.result, stage.params);
    std::vector<RelationFinding> findings;
    const auto hold = [&](QuantityTag velocityTag, double perSecond, QuantityPlace end) {
        const QuantityTag soundTag{.id = QuantityId::SoundSpeed, .place = end};
        const std::optional<double> velocity = shownValue(stage, velocityTag);
        const std::optional<double> sound = shownValue(stage, soundTag);
        if (!velocity || !sound || passage.through(velocityTag.place) == GasPassage::FlowChoked) return;
        RelationFinding f = stageFinding(relation, stage, {velocityTag, soundTag});
        f.first = *velocity * perSecond;
        f.second = sound;
        f.holds = !(*f.first > *f.second * (1.0 + relation.tolerance / 100.0));
        f.note = "a velocity through the valve [m/s] where its flow does not choke, against the gas's speed of sound";
        findings.push_back(std::move(f));
    };
    for (const QuantityPlace end : {P::Suction, P::Discharge}) hold({QuantityId::CurtainVelocity, end}, 1.0, end);
    for (const QuantityPlace position : kValvePositions)
        hold({QuantityId::SimulatedGasVelocity, position}, 1.0 / 60.0, dischargeAt(position) ? P::Discharge : P::Suction);
    return findings;
}

constexpr std::array kModeMargin{QuantityId::ResonanceMargin, QuantityId::RingRigidModeHarmonicDistance};
constexpr std::array kRebound{QuantityId::FirstReboundHeight};
constexpr std::array kValveOpenLag{QuantityId::ValveOpenLag};
constexpr std::array kValveOpenAngle{QuantityId::ValveOpenAngle};
constexpr std::array kValveCloseLag{QuantityId::ValveCloseLag};

constexpr std::array kDriveBound{QuantityId::PeakDriveForce};
constexpr std::array kImpactEnergy{QuantityId::ImpactKineticEnergy, QuantityId::PeakDriveForce};
constexpr std::array kVelocities{QuantityId::CurtainVelocity, QuantityId::SimulatedGasVelocity, QuantityId::SoundSpeed};
constexpr std::array<QuantityId, 0> kEveryQuantity{};
constexpr std::array kLossAndFlowFigures{
    QuantityId::Capacity,       QuantityId::VolumetricEfficiency, QuantityId::SimulatedGasVelocity,
    QuantityId::ValveLossTotal, QuantityId::ValveLossShare,       QuantityId::ValvePressureRatio,
    QuantityId::FrenkelMach,    QuantityId::PlastininF,           QuantityId::IndicatedWork,
    QuantityId::IndicatedPower, QuantityId::IndicatedEfficiency,  QuantityId::HealthTotal};
constexpr std::array kLineAndDrop{QuantityId::SuctionPressure, QuantityId::ValvePressureDrop};
constexpr std::array kLossShare{QuantityId::ValveLossShare};
constexpr std::array kCvBandLosses{QuantityId::CvBandLossLow, QuantityId::ValveLossTotal, QuantityId::CvBandLossHigh};
constexpr std::array kBoreLimitedLoss{QuantityId::ValveLossTotal, QuantityId::FrenkelPhi};
constexpr std::array kCrackPressure{QuantityId::CrackPressureDrop};
constexpr std::array kOpenShares{QuantityId::RunOpenFraction};
constexpr std::array kDrivenTiming{QuantityId::ValveOpenDuration, QuantityId::ValveOpenAngle, QuantityId::ValveCloseAngle,
                                   QuantityId::RunOpenFraction};
constexpr std::array kSeatedShare{QuantityId::DischargeClosedFraction, QuantityId::ValveOpenDuration};
constexpr std::array kApiDrop{QuantityId::ValvePressureDropApi618, QuantityId::ValvePressureDropRatio};

constexpr std::string_view kTrainGasPassage =
    "a train shows no figure while a stage passes no gas, and its capacity names the stage";
constexpr std::string_view kChainStageGas = "the Multi-Stage table shows no figure a stage's own analysis withholds for want of gas";

constexpr std::string_view kTrainMassBalance = "each stage passes the mass flow the next takes in, or the train names the stage that limits it";

constexpr std::array kRelations{
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "each end's input moves a figure of its own end",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = everyEndInputChange,
                     .checkChange = checkOwnEndMoves},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "an input of one cylinder end moves no figure of the other",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = cylinderEndInputChanges,
                     .checkChange = checkOtherCylinderEndStill},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "another family's geometry moves no shown number",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = unreadGeometryChanges,
                     .checkChange = checkNothingMoves},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "a strip's checks read the strip: the ring material and a reed's preload move no shown number",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = fieldsAStripDoesNotRead,
                     .checkChange = checkNothingMoves},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "a strip without an entered modulus is the strip of 200 GPa",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = enteredDefaultModulus,
                     .checkChange = checkNothingMoves},
    // The loss model draws its gas at the line's suction pressure, the cycle at the cylinder's, and the
    // two follow one isentrope with two exponents (ExponentShare): the flow model's κ_s, the mean of the
    // local exponents at the suction and discharge states, against the cycle's secant exponent k (its
    // entered n for the re-expansion). Measured over the stage set, the trains and the seeded samples,
    // the exponents alone part the two powers by 0.00 % at a ratio of 1.1, up to 3.07 % at 4 and 9.54 %
    // at 6 (dense natural gas at 60 → 360 bar: κ_s 1.587 against k 1.531), 0.00 % from a 0.3 bar
    // suction, 0.54 % in propane (3 → 9 bar), 0.12 % in hydrogen and 2.09 % where a polytropic path
    // (n 1.25) is entered. With that share taken out the two agree within 0.01 %.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "each end's isentropic power: the cycle's is the loss model's at the cylinder's suction pressure",
                     .ties = kIsentropicPowerTies,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkIsentropicPowerPerEnd},
    // The capacity counts the volume a cylinder end draws in at the line's suction pressure, the cycle
    // at the cylinder's: demo stage 1's head end draws 18.8 L of its 22.17 L swept, η_v 84.9 % at
    // 1.2 bar against 76.4 % at 1.081 bar. What is left apart is the re-expansion exponent (the cycle's
    // n against the flow model's κ_s, ExponentShare): 0.00 % at a ratio of 1.1, up to 2.07 % at 4 and
    // 7.46 % at 6 (the mushroom disc fixture's crank end, 42.06 % against 45.45 %), 0.00 % from a
    // 0.3 bar suction, 0.48 % in propane, 0.06 % in hydrogen, 2.08 % with an entered n of 1.25. With
    // that share taken out the two agree within 0.005 %.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "each end's drawn-in gas: the cycle's is the capacity's η_v at the cylinder's suction pressure",
                     .ties = kDrawnInGasTies,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkDrawnInGasPerEnd},
    // Both work one re-expansion at the same cylinder pressures and exponent where the cycle's is the lesser:
    // they agree within 0.005 % of the swept volume (the drawn-in relation above).
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "an end draws no more than its cycle: its η_v falls to none with the cycle's as the "
                             "clearance grows",
                     .ties = kDrawnInGasTies,
                     .tolerance = 0.05,
                     .toleranceUnit = "% of the swept volume",
                     .changes = clearanceSweep,
                     .checkChange = checkDrawsNoMoreThanItsCycle},
    // The cycle's loss is ¾ of the loss model's (a constant drop against 4/3 of one that follows the
    // crank) plus its path's own: 0.65 to 0.99 of it over the stage set, the least where an end has
    // fewer discharge than suction valves and at a pressure ratio of 1.15.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "the indicated power is the cycle's isentropic power plus what its valves and path lose",
                     .ties = kIndicatedPowerTies,
                     .tolerance = 40.0,
                     .toleranceUnit = "% of the loss model's valve loss",
                     .checkStage = checkIndicatedPowerBalance},
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "each efficiency is the ratio of the two works it names",
                     .ties = kEfficiencyTies,
                     .tolerance = 1e-9,
                     .toleranceUnit = "%",
                     .checkStage = checkEfficiencyRatios},
    // A strip's solvers move a steel strip of 7850 kg/m³ against the steel table's 7800: 0.32 % in the
    // impact's √ρ; every other figure is the named material's table value itself.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "the material every surface names is the one the element's models read",
                     .ties = kNamedMaterialTies,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkNamedMaterialIsModelled},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no figure of gas through the valves where a valve stays shut, the stage draws no gas or "
                             "the loss model is past its range, and none withheld for want of gas where it passes",
                     .ties = kLossAndFlowFigures,
                     .toleranceUnit = "",
                     .checkStage = checkNoFlowFigureWithoutFlow},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no cylinder drawn below vacuum",
                     .ties = kLineAndDrop,
                     .tolerance = 0.0,
                     .toleranceUnit = "bar",
                     .checkStage = checkCylinderAboveVacuum},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "a shown valve loss above the gas power fails its limit",
                     .ties = kLossShare,
                     .tolerance = 1e-9,
                     .toleranceUnit = "%",
                     .checkStage = checkLossAboveGasPowerFails},
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "a smaller valve flow coefficient does not lower the valve loss",
                     .ties = kCvBandLosses,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .checkStage = checkCvBandMovesOneWay},
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "the Cv band moves every family's flow area by the factor it names",
                     .ties = kCvBandLosses,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .checkStage = checkCvBandScalesFlowArea},
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "a poppet's or disc's loss stops falling past its bore",
                     .ties = kBoreLimitedLoss,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .checkStage = checkLossStopsFallingPastTheBore},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no stage reads choked, and no API 618 drop shows a ✗, from a drop the solved motion contradicts",
                     .ties = kApiDrop,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkApiDropHeldByTheMotion},
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "the crack pressure shown is the drive the valve-motion runs open by: a valve reads shut "
                             "exactly where its drive is below it",
                     .ties = kCrackPressure,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkCrackPressureOpensTheRuns},
    // The open shares are read on the motion's step grid: 0.5° at the default 720 steps, 0.14 % of a
    // revolution at each end of each valve's window.
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no cylinder end has both its valves counted open at one crank angle",
                     .ties = kOpenShares,
                     .tolerance = 0.5,
                     .toleranceUnit = "% of a revolution",
                     .checkStage = checkOneValveOfAnEndOpenAtATime},
    // The open stretch and the driven share are read on the same step grid: one step (0.5° at the default
    // 720 steps) at the stretch's start. Read as the driven stretch, demo stage 1's head-end discharge
    // showed 76.5° between its opening at 103.5° and its closing at 193.5°.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "an open duration is its closing less its opening, and holds the share its drive holds it open",
                     .ties = kDrivenTiming,
                     .tolerance = 1.0,
                     .toleranceUnit = "°",
                     .checkStage = checkTimingReadsTheDrivenLift},
    // Both read the same trace on the motion's step grid (0.14 % of a revolution a step at the default 720
    // steps). Counted as the complement of the driven share, demo stage 1's closed fraction read 78.7 %
    // beside the 75.0 % its element rests on its seat.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "the seat leaks only while the element rests on it: the closed fraction leaves the open "
                             "duration",
                     .ties = kSeatedShare,
                     .tolerance = 0.2,
                     .toleranceUnit = "% of a revolution",
                     .checkStage = checkSeatLeaksOnlyWhileSeated},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no opening read from an element its drive finds off its seat",
                     .ties = kValveOpenAngle,
                     .tolerance = 0.0,
                     .toleranceUnit = "°",
                     .checkStage = checkOpeningFromTheSeat},
    // The closing is read on the motion's step grid: 0.5° at the default 720 steps. Read where the drive
    // reversed, demo stage 1's rings closed on time (a close lag of 0) though they land 13.5-14° late.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "a valve still off its seat at its dead centre closes as late as it stays off it",
                     .ties = kValveCloseLag,
                     .tolerance = 0.5,
                     .toleranceUnit = "°",
                     .checkStage = checkLateClosingIsTheCloseLag},
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "a valve's close lag grows with the crank's speed, where it rests on its guard at its "
                             "dead centre",
                     .ties = kValveCloseLag,
                     .tolerance = 0.5,
                     .toleranceUnit = "°",
                     .changes = fasterCrank,
                     .checkChange = checkCloseLagGrowsWithSpeed},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "a valve's crack pressure does not change with the valve count",
                     .ties = kCrackPressure,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = doubledValveCounts,
                     .checkChange = checkCrackPressureOfOneValve},
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "a stronger preload does not lift the valve higher",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-3,
                     .toleranceUnit = "mm",
                     .changes = strongerPreload,
                     .checkChange = checkPreloadLiftsNoHigher},
    // The two chambers' volume laws differ by the sign of the rod's λ/4·sin²φ term, which moves a valve's
    // response to its pressure by up to 2λ of its lag (checkCrankEndLagsAsHeadEnd); the openings are read
    // on the motion's step grid (0.5° at the default 720 steps) against ideal angles found to 0.1°. With
    // the runs moving the crank end by the head end's kinematics while its ideal angles took its own, demo
    // stage 1's parted by 6.7 and 10.1°; with a lag read from the swing after the drive reversed, a reed's
    // parted by up to 88°.
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "a crank end equal to its head end (no rod, same clearance) has the head end's opening lags within 2λ·|lag|",
                     .ties = kValveOpenLag,
                     .tolerance = 0.5,
                     .toleranceUnit = "°",
                     .changes = crankEndAsItsHeadEnd,
                     .checkChange = checkCrankEndLagsAsHeadEnd},
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "a ring's resonance margin is its bending modes', never its rigid mode's",
                     .ties = kModeMargin,
                     .tolerance = 1e-9,
                     .toleranceUnit = "%",
                     .checkStage = checkMarginOfBendingModes},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no drive shown beyond what the cylinder gives with its valves shut",
                     .ties = kDriveBound,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkDriveWithinBlockedCylinder},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no impact shown with more energy than its drive gives over the lift",
                     .ties = kImpactEnergy,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkImpactWithinDriveEnergy},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "no velocity through a valve shown past the speed of sound where its flow does not choke",
                     .ties = kVelocities,
                     .tolerance = 0.5,
                     .toleranceUnit = "%",
                     .checkStage = checkVelocityWithinSoundSpeed},
    QuantityRelation{.kind = RelationKind::Existence,
                     .name = "a first rebound is shown only where its free flight stays within the lift",
                     .ties = kRebound,
                     .tolerance = 1e-9,
                     .toleranceUnit = "mm",
                     .checkStage = checkReboundWithinLift},
};

std::string_view kindText(RelationKind kind) {
    switch (kind) {
        case RelationKind::Balance: return "balance";
        case RelationKind::Response: return "response";
        case RelationKind::Invariance: return "invariance";
        case RelationKind::Existence: return "existence";
    }
    return "";
}

const QuantityRelation* relationNamed(std::string_view name) {
    static constexpr QuantityRelation kTrain{.kind = RelationKind::Balance, .name = kTrainMassBalance};
    static constexpr QuantityRelation kTrainGas{.kind = RelationKind::Existence, .name = kTrainGasPassage};
    static constexpr QuantityRelation kChainGas{.kind = RelationKind::Existence, .name = kChainStageGas};
    if (name == kTrainMassBalance) return &kTrain;
    if (name == kTrainGasPassage) return &kTrainGas;
    if (name == kChainStageGas) return &kChainGas;
    for (const QuantityRelation& relation : kRelations)
        if (relation.name == name) return &relation;
    return nullptr;
}

}  // namespace

std::span<const QuantityRelation> quantityRelations() { return kRelations; }

RelationStage analysedStage(std::string name, const CompressorParams& params, std::span<const model::GasFraction> mixture) {
    model::HLMProject project;
    project.params = params;
    project.gasMixture.assign(mixture.begin(), mixture.end());
    AnalysisResult result = AnalysisEngine::runPipeline(project, [](std::string_view) {});
    return {.name = std::move(name), .params = params, .mixture = project.gasMixture, .result = std::move(result)};
}

std::vector<RelationFinding> evaluateRelation(const QuantityRelation& relation, const RelationStage& stage) {
    if (relation.checkStage != nullptr) return relation.checkStage(relation, stage);
    std::vector<RelationFinding> findings;
    if (relation.changes == nullptr || relation.checkChange == nullptr) return findings;
    // The stage once more through the pipeline alone, as each change goes: a stage of the set may carry
    // figures worked beside the pipeline (a tandem's joint rod load).
    const RelationStage base = analysedStage(stage.name, stage.params, stage.mixture);
    for (const InputChange& change : relation.changes(stage.params)) {
        const RelationStage changed = analysedStage(stage.name, change.params, stage.mixture);
        std::vector<RelationFinding> some = relation.checkChange(relation, base, change, changed);
        findings.insert(findings.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return findings;
}

std::vector<RelationFinding> trainMassBalanceFindings(std::string_view train, const MultiStageResult& chain) {
    const double tolerancePercent = 100.0 * TrainBalance::kTolerance;
    const ShownQuantity capacity = shownChainQuantity(QuantityId::TrainCapacity, chain);
    const std::optional<TrainBalance> balance = trainBalance(chain);
    // The capacity reads the limit: not computed, naming the limiting stage (beside any stage that
    // passes no gas the flow model gives).
    const bool namesLimit =
        balance && !capacity.value &&
        capacity.reason.find(stageLimitsTrainReason(balance->limitingStageNumber, balance->limitingKgS,
                                                    balance->shortfall(), balance->largestStageNumber,
                                                    balance->largestKgS)) != std::string::npos;
    const bool everyStagePasses = std::ranges::all_of(
        chain.stages, [](const StageResult& s) { return s.isComputed() && chainStagePassage(s) == GasPassage::Passes; });
    const RelationFinding base{.relation = kTrainMassBalance, .tolerance = tolerancePercent, .toleranceUnit = "%"};
    std::vector<RelationFinding> findings;
    for (std::size_t i = 0; i + 1 < chain.stages.size(); ++i) {
        const StageResult& from = chain.stages[i];
        const StageResult& to = chain.stages[i + 1];
        RelationFinding f = base;
        f.stage = util::format("{}, stages {} and {}", train, from.stageNumber, to.stageNumber);
        f.quantities = {{.id = QuantityId::Capacity}};
        if (!from.isComputed() || !to.isComputed() || chainStagePassage(from) != GasPassage::Passes ||
            chainStagePassage(to) != GasPassage::Passes) {
            f.note = "a stage of the pair passes no gas the flow model gives or was not computed: no flow to balance";
            findings.push_back(std::move(f));
            continue;
        }
        f.first = stageMassFlowKgS(from);
        f.second = stageMassFlowKgS(to);
        const bool within = withinPercent(*f.first, *f.second, tolerancePercent);
        f.holds = within || namesLimit;
        f.note = within       ? "the mass flows [kg/s] the two stages pass"
                 : namesLimit ? "apart; the train's capacity names the stage that limits it"
                              : "apart, and the train's capacity does not name the stage that limits it";
        findings.push_back(std::move(f));
    }
    RelationFinding f = base;
    f.stage = std::string(train);
    f.quantities = {{.id = QuantityId::TrainCapacity}};
    f.first = capacity.value;
    if (!chain.stages.empty() && chain.stages.front().isComputed())
        f.second = chain.stages.front().flowResult.totalCapacity();
    if (!balance || (!everyStagePasses && balance->balanced())) {
        f.holds = !capacity.value;
        f.note = "a stage passes no gas the flow model gives or was not computed: the train shows no capacity";
    } else if (balance->balanced()) {
        f.holds = capacity.value.has_value() && f.second && *capacity.value == *f.second;
        f.note = "balanced: the train's capacity is its first stage's";
    } else {
        f.holds = namesLimit;
        f.note = capacity.reason;
    }
    findings.push_back(std::move(f));
    return findings;
}

namespace {

//! Why a computed stage of a chain passes no gas, as its own figures read it; empty where it passes gas.
std::string_view whyStagePassesNoGas(const StageResult& stage) {
    // A flow that chokes is the cause a delivery the loss model's drops take to nothing comes from.
    if (!stage.flowResult.delivers() && !stage.valveFlowChoked) return kStageNoDeliveryReason;
    if (!valveOpeningVerdict(chainStageResult(stage), stage.params).pass) return kValveDoesNotOpenReason;
    if (stage.valveFlowChoked) return kChokedValveFlowReason;
    if (!lossModelHolds(stage.flowResult, stage.params)) return kLossModelPastRangeReason;
    return {};
}

}  // namespace

std::vector<RelationFinding> trainGasPassageFindings(std::string_view train, const MultiStageResult& chain) {
    const StageResult* idle = nullptr;
    std::string_view why;
    for (const StageResult& stage : chain.stages) {
        if (!stage.isComputed()) continue;
        why = whyStagePassesNoGas(stage);
        if (!why.empty()) {
            idle = &stage;
            break;
        }
    }
    std::vector<RelationFinding> findings;
    for (const QuantityId id : {QuantityId::TrainCapacity, QuantityId::TrainShaftPower, QuantityId::TrainTotalPower,
                                QuantityId::TrainValveLoss}) {
        const ShownQuantity shown = shownChainQuantity(id, chain);
        RelationFinding f{.stage = std::string(train), .relation = kTrainGasPassage, .quantities = {{.id = id}},
                          .first = shown.value};
        if (idle == nullptr) {
            f.note = "every stage passes gas";
            findings.push_back(std::move(f));
            continue;
        }
        const std::string stageName = util::format("stage {}", idle->stageNumber);
        const bool namesStage = id != QuantityId::TrainCapacity || shown.reason.find(stageName) != std::string::npos;
        f.holds = !shown.value && namesStage;
        f.note = util::format("{}: {}; the train {}", stageName, why,
                              shown.value  ? std::string("shows a number")
                              : namesStage ? "reads not computed — " + shown.reason
                                           : "reads not computed without naming the stage — " + shown.reason);
        findings.push_back(std::move(f));
    }
    return findings;
}

std::vector<RelationFinding> chainStageGasFindings(std::string_view train, const StageResult& chainStage,
                                                   const RelationStage& own) {
    const std::string stageName = util::format("{}, stage {}", train, chainStage.stageNumber);
    std::vector<RelationFinding> findings;
    std::size_t withheld = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i) {
        const auto id = static_cast<QuantityId>(i);
        if (!chainStageCarries(id) || id == QuantityId::TrainCapacity) continue;
        for (const QuantityPlace place : quantityPlaces(id)) {
            const QuantityTag tag{.id = id, .place = place};
            const ShownQuantity alone = shownQuantity(tag, own.result, own.params, own.mixture);
            if (alone.value || !withheldForWantOfGas(alone)) continue;
            ++withheld;
            const ShownQuantity inChain = chainStageQuantity(tag, chainStage, own.mixture);
            if (!inChain.value) continue;
            findings.push_back({.stage = stageName, .relation = kChainStageGas, .quantities = {tag},
                                .first = inChain.value, .holds = false,
                                .note = util::format("shown in the train although the stage alone reads {}", alone.reason)});
        }
    }
    if (findings.empty())
        findings.push_back({.stage = stageName, .relation = kChainStageGas,
                            .note = util::format("{} figures withheld for want of gas, none shown in the train", withheld)});
    return findings;
}

std::string findingText(const RelationFinding& f) {
    std::string quantities;
    for (const QuantityTag& tag : f.quantities) quantities += (quantities.empty() ? "" : ", ") + quantityKey(tag);
    const QuantityRelation* relation = relationNamed(f.relation);
    return util::format("{} | {} {} | {}{} | {}: {} against {} (tolerance {} {}) | {}", f.holds ? "holds" : "FAILS",
                        relation ? kindText(relation->kind) : "", f.relation, f.stage,
                        f.change.empty() ? "" : ", " + f.change, quantities.empty() ? "-" : quantities,
                        valueText(f.first), valueText(f.second), f.tolerance, f.toleranceUnit, f.note);
}

}  // namespace hlm::analysis
