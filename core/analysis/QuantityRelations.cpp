#include "core/analysis/QuantityRelations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/HLMProject.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Format.h"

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
// The ends: every end's input moves figures of its own end, and a crank-end input moves no figure
// of the head end. The flow model works its loss coefficients, ideal valve timing and design
// criteria at the head end when the head end has valves, and one cylinder's suction and discharge
// share its volumetric efficiency, so a head-end input may move the crank end's figures and a
// lift the other valve end's; the crank end's inputs reach the head end by no path.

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

//! An input of one end: the valve end and cylinder end it belongs to (none: both), whether the
//! stage has it to change, and the change.
struct EndInput {
    std::string_view name;
    std::optional<bool> suction;
    std::optional<bool> headEnd;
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
    EndInput{"liftInch", true, std::nullopt, [](const CompressorParams& p) { return p.liftInch > 0.0 && p.liftDisInch > 0.0; },
             [](CompressorParams& p) { p.liftInch *= 1.15; }, "× 1.15"},
    EndInput{"liftDisInch", false, std::nullopt, [](const CompressorParams& p) { return p.liftDisInch > 0.0; },
             [](CompressorParams& p) { p.liftDisInch *= 1.15; }, "× 1.15"},
    EndInput{"heSuctionValves", true, true, [](const CompressorParams& p) { return p.heSuctionValves > 0; },
             [](CompressorParams& p) { ++p.heSuctionValves; }, "+ 1"},
    EndInput{"ceSuctionValves", true, false, [](const CompressorParams& p) { return p.ceSuctionValves > 0; },
             [](CompressorParams& p) { ++p.ceSuctionValves; }, "+ 1"},
    EndInput{"heDischargeValves", false, true, [](const CompressorParams& p) { return p.heDischargeValves > 0; },
             [](CompressorParams& p) { ++p.heDischargeValves; }, "+ 1"},
    EndInput{"ceDischargeValves", false, false, [](const CompressorParams& p) { return p.ceDischargeValves > 0; },
             [](CompressorParams& p) { ++p.ceDischargeValves; }, "+ 1"},
    EndInput{"heClearance", std::nullopt, true, hasHeadEnd, [](CompressorParams& p) { p.heClearance += 0.03; }, "+ 0.03"},
    EndInput{"ceClearance", std::nullopt, false, hasCrankEnd, [](CompressorParams& p) { p.ceClearance += 0.03; },
             "+ 0.03"},
};

const EndInput* endInputNamed(std::string_view changeName) {
    for (const EndInput& input : kEndInputs)
        if (changeName.starts_with(input.name) && changeName.size() > input.name.size() &&
            changeName[input.name.size()] == ' ')
            return &input;
    return nullptr;
}

std::vector<InputChange> endInputChanges(const CompressorParams& params, bool crankEndOnly) {
    std::vector<InputChange> changes;
    for (const EndInput& input : kEndInputs) {
        if (!input.present(params) || (crankEndOnly && input.headEnd != false)) continue;
        InputChange change{.name = util::format("{} {}", input.name, input.how), .params = params};
        input.change(change.params);
        changes.push_back(std::move(change));
    }
    return changes;
}

std::vector<InputChange> everyEndInputChange(const CompressorParams& params) { return endInputChanges(params, false); }
std::vector<InputChange> crankEndInputChanges(const CompressorParams& params) { return endInputChanges(params, true); }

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

//! The largest move of a figure of the changed input's own end: the input is read, and read for its end.
std::vector<RelationFinding> checkOwnEndMoves(const QuantityRelation& relation, const RelationStage& stage,
                                              const InputChange& change, const RelationStage& changed) {
    const EndInput* input = endInputNamed(change.name);
    if (input == nullptr) return {};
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

//! A share of a stage-wide total moves with the total, wherever its numerator is.
bool isShareOfStageTotal(QuantityId id) { return id == QuantityId::PositionValveLossShare; }

//! Every figure of the head end that moved.
std::vector<RelationFinding> checkHeadEndStill(const QuantityRelation& relation, const RelationStage& stage,
                                               const InputChange& change, const RelationStage& changed) {
    const std::vector<ShownQuantity> before = everyShownQuantity(stage);
    const std::vector<ShownQuantity> after = everyShownQuantity(changed);
    std::vector<RelationFinding> findings;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const QuantityTag tag = before[i].tag;
        if (headEndOf(tag.place) != true || isShareOfStageTotal(tag.id)) continue;
        ++compared;
        if (relativeMovePercent(before[i].value, after[i].value) <= relation.tolerance) continue;
        RelationFinding f = changeFinding(relation, stage, change);
        f.quantities = {tag};
        f.first = before[i].value;
        f.second = after[i].value;
        f.holds = false;
        f.note = "a head-end figure moved";
        findings.push_back(std::move(f));
    }
    if (findings.empty()) {
        RelationFinding f = changeFinding(relation, stage, change);
        f.note = util::format("none of {} head-end figures moved", compared);
        findings.push_back(std::move(f));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// Invariance under another family's geometry: a field the valve type's model does not read,
// left in the file from another type, moves no shown number.

//! The element geometry of one family, by the field table's names, and which families' models read it.
struct FamilyGeometry {
    std::string_view what;
    bool (*holds)(std::string_view fieldName);
    bool readByRingPlate;
    bool readByPoppet;
    bool readByCantilever;
};

// The poppet's count, seat angle, crown, stem and guide serve the poppet flow and seat checks; the
// strips' length, width, thickness, modulus and count serve the reed and feather solvers; the per-ring
// diameters give the mean diameter sum of the curtain area, which poppets do not have.
constexpr std::array kFamilyGeometry{
    FamilyGeometry{"poppet geometry",
                   [](std::string_view f) { return f.starts_with("poppet") || f == "nPoppetsPerValve"; }, false, true,
                   false},
    FamilyGeometry{"strip geometry", [](std::string_view f) { return f.starts_with("reed") || f == "nStrips"; },
                   false, false, true},
    FamilyGeometry{"per-ring diameters",
                   [](std::string_view f) { return f.starts_with("ring") && f.ends_with("DiametersM"); }, true, false,
                   true},
};

bool familyReads(const FamilyGeometry& geometry, model::ValveType type) {
    switch (model::family(type)) {
        case model::ValveFamily::RingPlate: return geometry.readByRingPlate;
        case model::ValveFamily::Poppet: return geometry.readByPoppet;
        case model::ValveFamily::Cantilever: return geometry.readByCantilever;
    }
    return true;
}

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
        if (familyReads(geometry, params.valveType)) continue;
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
    const std::vector<ShownQuantity> before = everyShownQuantity(stage);
    const std::vector<ShownQuantity> after = everyShownQuantity(changed);
    const RelationFinding base = changeFinding(relation, stage, change);
    std::vector<RelationFinding> findings;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (relativeMovePercent(before[i].value, after[i].value) <= relation.tolerance) continue;
        RelationFinding f = base;
        f.quantities = {before[i].tag};
        f.first = before[i].value;
        f.second = after[i].value;
        f.holds = false;
        f.note = "a shown number moved";
        findings.push_back(std::move(f));
    }
    if (findings.empty()) {
        RelationFinding f = base;
        f.note = util::format("none of {} shown quantities moved", before.size());
        findings.push_back(std::move(f));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// The element's modes: a ring's resonance margin is the distance of its bending modes from the
// running-speed harmonics; its rigid mode on its spring is flagged on a row of its own and never
// makes the margin.

RelationFinding stageFinding(const QuantityRelation& relation, const RelationStage& stage) {
    return {.stage = stage.name, .relation = relation.name, .tolerance = relation.tolerance,
            .toleranceUnit = relation.toleranceUnit};
}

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

constexpr std::array kModeMargin{QuantityId::ResonanceMargin, QuantityId::RingRigidModeHarmonicDistance};
constexpr std::array kRebound{QuantityId::FirstReboundHeight};

constexpr std::array<QuantityId, 0> kEveryQuantity{};

constexpr std::array kRelations{
    QuantityRelation{.kind = RelationKind::Response,
                     .name = "each end's input moves a figure of its own end",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = everyEndInputChange,
                     .checkChange = checkOwnEndMoves},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "a crank-end input moves no head-end figure",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = crankEndInputChanges,
                     .checkChange = checkHeadEndStill},
    QuantityRelation{.kind = RelationKind::Invariance,
                     .name = "another family's geometry moves no shown number",
                     .ties = kEveryQuantity,
                     .tolerance = 1e-6,
                     .toleranceUnit = "%",
                     .changes = unreadGeometryChanges,
                     .checkChange = checkNothingMoves},
    QuantityRelation{.kind = RelationKind::Balance,
                     .name = "a ring's resonance margin is its bending modes', never its rigid mode's",
                     .ties = kModeMargin,
                     .tolerance = 1e-9,
                     .toleranceUnit = "%",
                     .checkStage = checkMarginOfBendingModes},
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
