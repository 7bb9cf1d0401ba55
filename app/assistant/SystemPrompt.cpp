/*
 * Turns the state of a compressor project into the text of a system prompt: the project data, the
 * gas mixture, one block for each stage, the latest analysis, the latest multi-stage run and a
 * fixed block of guidelines. buildSystemPrompt sets the order, and the helpers return strings
 * which it joins; a section with nothing to report returns an empty string and so vanishes with
 * its heading. Analysis figures go through the quantity catalogue, which gives either a number or
 * the reason there is none, so the prompt agrees with the screens. Results are described with the
 * inputs they were computed from, and staleNote compares those with the current inputs to warn
 * when they differ.
 */
#include "app/assistant/SystemPrompt.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/store/StageParams.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/CompressorParamsEnums.h"
#include "core/model/EOSModel.h"
#include "core/model/ElementMaterial.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/LossFlowArea.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::assistant {

using model::CompressorParams;

namespace {

//! A value cut toward zero; "—" when it is not finite or beyond 64 bits.
std::string integer(double value) {
    // The smallest 64-bit value serves as the "no number" marker handed to truncToInt as its
    // fallback, so a real result equal to it would print as a dash too.
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    const std::int64_t v = util::truncToInt<std::int64_t>(value, kNone);
    return v == kNone ? std::string("—") : std::to_string(v);
}

// The value fills the outer braces and the decimals fill the nested precision, so the arguments go
// to format in the reverse of this function's own order: fixed(2, 3.14159) gives "3.14".
std::string fixed(int decimals, double value) { return util::format("{:.{}f}", value, decimals); }

//! A catalogued quantity's value at the catalogue's decimals.
std::string shownFixed(analysis::QuantityId id, double value) {
    // Taking the decimals from the catalogue keeps the prompt in step when a quantity's precision
    // is changed there.
    return fixed(analysis::quantityInfo(id).decimals, value);
}

// Everything other than Aga8 reads as "pengRobinson", so a further equation of state needs its own
// case here.
const char* eosIdentifier(model::EOSModel eos) { return eos == model::EOSModel::Aga8 ? "aga8" : "pengRobinson"; }

// The switch has no default, which lets the compiler warn when a new material lacks a case.
const char* materialIdentifier(model::RingMaterial m) {
    switch (m) {
    case model::RingMaterial::Peek: return "peek";
    case model::RingMaterial::Nylon: return "nylon";
    case model::RingMaterial::PeekCF: return "peekCF";
    case model::RingMaterial::Steel: return "steel";
    }
    // Reached only by a value outside the cases above; without it the function would run off its
    // end.
    return "peek";
}

// Describes one stage from its stored inputs alone, with no results. `index` counts from zero
// while the heading counts from one, so index 0 prints "Stage 1". The text starts with a line
// break and ends without one, which lets blocks be joined directly.
std::string stageBlock(const CompressorParams& q, std::size_t index, int selected) {
    std::string s = "\n### Stage " + std::to_string(index + 1);
    // The sign is tested before the cast, because a negative selection would turn into a huge
    // unsigned number. A negative selection marks no stage.
    if (selected >= 0 && static_cast<std::size_t>(selected) == index) s += "  ← selected";
    // Lengths are stored in metres and shown in whole millimetres, cut and not rounded: 0.0508
    // becomes 50.8 and prints as "50".
    s += "\nBore " + integer(q.boreDiameter * 1000.0) + " mm · Stroke " + integer(q.stroke * 1000.0) + " mm · Rod " +
         integer(q.heRodDiameter * 1000.0) + " mm · " + std::to_string(q.nCylinders) + " cyl DA";
    const double ratio = analysis::displayPressureRatio(q.pSucGauge, q.pDisGauge);
    s += "\nP: " + fixed(2, q.pSucGauge) + " → " + fixed(2, q.pDisGauge) + " bar a  (PR " +
         shownFixed(analysis::QuantityId::PressureRatio, ratio) + ")  |  T suc " + fixed(1, q.tSucC) + " °C";
    // Clearances are stored as fractions, so 0.125 prints as "12.5%".
    s += "\nHE clear " + fixed(1, q.heClearance * 100.0) + "%  |  CE clear " + fixed(1, q.ceClearance * 100.0) + "%";
    s += "\nValve: " + std::string(model::rawValue(q.valveType)) + " / " + std::string(model::rawValue(q.valveSubtype)) +
         "  |  OD " + integer(q.valveOD * 1000.0) + " mm  |  Seat Ø " + integer(q.valveID * 1000.0) + " mm  |  Rings " +
         std::to_string(q.nRings);
    // Lifts are stored in inches, unlike the diameters above: 0.1 in prints as "2.54 mm".
    s += "\nLift suc " + fixed(2, q.liftInch * util::kMmPerInch) + " mm  |  Lift dis " +
         fixed(2, q.liftDisInch * util::kMmPerInch) + " mm";
    s += "\nSuc valves HE " + std::to_string(q.heSuctionValves) + "/CE " + std::to_string(q.ceSuctionValves) +
         "  |  Dis valves HE " + std::to_string(q.heDischargeValves) + "/CE " + std::to_string(q.ceDischargeValves);
    // The stored spring rate is in N/m, so 2500 prints as "2.5 N/mm". The preload is already in
    // newtons and is not scaled.
    s += "\nSpring K " + fixed(1, q.springK / 1000.0) + " N/mm  |  Preload " + fixed(1, q.springPreload) +
         " N  |  Ring mass " + fixed(3, q.ringMass) + " kg (" + materialIdentifier(model::elementMaterial(q)) + ")";
    return s;
}

// A stored field as text, to tell and show a change.
struct FieldText {
    // The branch is picked at compile time from the field's type, and the others are discarded, so
    // rawValue is required only of enum fields. A new field type that none of the named branches
    // covers must be one that format can print with "{}".
    template <class T>
    std::string operator()(const T& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
            std::string list;
            // The list text is still empty only before the first number, so the separator goes
            // between numbers and an empty vector gives "[]".
            for (double v : value) list += (list.empty() ? "" : ", ") + util::format("{}", v);
            return "[" + list + "]";
        } else if constexpr (std::is_enum_v<T>) {
            return std::string(model::rawValue(value));
        } else {
            return util::format("{}", value);
        }
    }
};

// Lists each field of the stage with its text in the order forEachField visits them. changedInputs
// pairs two such lists by position, so that order must not depend on the values. The names are
// kept as views and must outlive the list.
std::vector<std::pair<std::string_view, std::string>> fieldTexts(const CompressorParams& p) {
    std::vector<std::pair<std::string_view, std::string>> texts;
    texts.reserve(model::kCompressorParamsFieldCount);
    forEachField(p, [&](std::string_view name, const auto& value) { texts.emplace_back(name, FieldText{}(value)); });
    return texts;
}

// "boreDiameter 0.175 → 0.15", one entry per input that differs, the mixture last.
std::vector<std::string> changedInputs(const StageInputs& used, const StageInputs& now) {
    // Comparing texts and not values lets one loop handle numbers, enums, strings and lists alike.
    // The names are copied into strings here, so the result no longer depends on the views.
    std::vector<std::string> changed;
    const auto before = fieldTexts(used.stage);
    const auto after = fieldTexts(now.stage);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].second == after[i].second) continue;
        constexpr std::size_t kMaxValueChars = 40;  // a long text or ring list is named, not shown
        // The bound is on both values together, counted in bytes: "0.175" and "0.15" make 9 and
        // are shown, a total of exactly 40 is still shown, and 41 leaves only the name.
        if (before[i].second.size() + after[i].second.size() > kMaxValueChars)
            changed.emplace_back(before[i].first);
        else
            changed.push_back(std::string(before[i].first) + " " + before[i].second + " → " + after[i].second);
    }
    // The mixture is held beside the stage and not among its fields, so the loop above cannot see
    // it. It is named without its values.
    if (used.gasMixture != now.gasMixture) changed.emplace_back("gasMixture");
    return changed;
}

// Builds the warning that stands above the analysis figures. The two causes are independent:
// inputs edited since the run, and a later run that gave no result. Either or both may be
// reported, and with neither the string stays empty and adds nothing to the prompt.
std::string staleNote(const StageInputs& used, const StageInputs& now, bool laterRunFailed) {
    std::string note;
    const std::vector<std::string> changed = changedInputs(used, now);
    if (!changed.empty()) {
        note += "\nNOT CURRENT: this result was computed from inputs changed since (computed → now: ";
        for (std::size_t i = 0; i < changed.size(); ++i) note += (i > 0 ? "; " : "") + changed[i];
        note += "). The figures below describe those earlier inputs, not the stage parameters above.";
    }
    // Needed apart from the input comparison: after a failed run the older figures remain on show
    // even if the inputs now equal those they came from.
    if (laterRunFailed)
        note += "\nNOT CURRENT: a later analysis run was refused or failed; the figures below are from the run before it.";
    // The advice is added once, after whichever warnings were written, and names the run_analysis
    // tool that kGuidelines also describes.
    if (!note.empty()) note += " Use run_analysis for results of the current inputs.";
    return note;
}

//! The train as the latest chain run left it: its capacity as the catalogue reads it, or why it has
//! none, through the gate the Multi-Stage tiles and the report read; each stage without figures with
//! why; and whether the stages changed since. Empty without a run.
std::string trainSummary(const analysis::MultiStageResult* chain, bool inputsChanged) {
    if (chain == nullptr) return {};
    constexpr analysis::QuantityId kCapacity = analysis::QuantityId::TrainCapacity;
    const analysis::ShownQuantity capacity = analysis::shownChainQuantity(kCapacity, *chain);
    // This gate decides whether a total may be given at all. Past it, the quantity can still lack
    // a value, and then its text is a reason, so the unit is added only when there is a value.
    const bool shown = multistage::showsTrainTotal(*chain, kCapacity);
    std::string s = "\n\n## Latest Multi-Stage Run";
    if (inputsChanged)
        s += "\nNOT CURRENT: the stages or the gas mixture changed since this chain run; its figures describe the "
             "train as it was then. Run all stages again for the current train.";
    s += "\nStages: " + std::to_string(chain->stages.size()) + "  |  Train capacity: " +
         (shown ? analysis::shownText(capacity, l10n::AppLanguage::En) + (capacity.value ? " Nm³/min" : "")
                : std::string("— (no total while a stage below has no figures)"));
    // The train delivers what its first stage draws in: an end of it that draws none is named, as the screens do.
    if (shown && capacity.value && !chain->stages.empty())
        if (const std::optional<l10n::L10n> endNote = ui::chainStageCapacityEndNoteKey(chain->stages.front()))
            s += "  (stage " + std::to_string(chain->stages.front().stageNumber) + ": " +
                 std::string(l10n::englishText(*endNote)) + ")";
    // Runs whether or not a total was shown, since the dash printed in place of a total refers the
    // reader to the stages listed here. Several reasons for one stage are joined with "; ".
    for (const multistage::StageNotComputed& stage : multistage::stagesNotComputed(*chain)) {
        s += "\nStage " + std::to_string(stage.stageNumber) + " not computed: ";
        for (std::size_t i = 0; i < stage.reasons.size(); ++i) s += (i > 0 ? "; " : "") + stage.reasons[i];
    }
    return s;
}

// Shared by the lift durability, poppet contact and cage lines so that a broken limit reads the
// same in each.
constexpr const char* kExceeded = " — EXCEEDED";

// Fixed text that does not follow the code: the limits, model names, tool names and the 120-point
// health scale are typed in. When one of them changes elsewhere, it has to be changed here by
// hand, or the assistant will cite figures the app no longer uses.
constexpr const char* kGuidelines =
    "\n## Guidelines"
    "\n- Health score is out of 120 (6 sub-scores × 20 pts). Bounce count = debounced events (≥0.1 m/s rebound, "
    "½-period apart), not ring-down humps."
    "\n- Check API 618 gas velocity: suc ≤ 2078 m/min, dis ≤ 2743 m/min (EFRC 2-ledge curtain area)."
    "\n- Discharge temperature should be < 170 °C for hydrocarbon gas AND below the element material's continuous "
    "limit."
    "\n- Valve families differ: ring/plate use Frenkel M + lift-durability + 4-DOF flutter; poppet/mushroomDisc use "
    "ODE resonance flutter, Hertz seat contact, FIV, cage maldistribution (Frenkel ring criteria are informational "
    "only); reed/feather derive k and mass from strip geometry (L, B, t) — do not suggest raw spring rates for them."
    "\n- When suggesting valve count changes, recalculate approximate gas velocity."
    "\n- If the user pastes datasheet text, extract ALL parameters into a structured table with units."
    "\n- You can ACT via tools: set_parameters applies values, run_analysis computes results, get_optimizer_results "
    "reads the last optimization, set_report_summary stores an executive summary for page 1 of the PDF report. Prefer "
    "acting over telling the user to type values in, unless they ask for advice only."
    "\n"
    "\n## App Model Reference (cite THESE models, not generic literature — keep your numbers consistent with what the "
    "app computes)"
    "\n- Valve dynamics: RK4 ODE per Böswirth — m·ẍ = A_eff·Δp·C_d − k(x+x₀) − c·ẋ, seat/guard restitution; bounce = "
    "rebound ≥ 0.1 m/s, ½-period debounce."
    "\n- Flow/loss: EFRC 2-ledge curtain area; conical poppet seats use A_curtain = π·d·h·sinθ (θ = seat half-angle)."
    "\n- Frenkel margin (ring/plate only): M = (ρ·v²/2)·A_eff/(k·x₀); design gate M ≤ 20 preferred, 40 hard. "
    "Informational for poppet/reed."
    "\n- Poppet seat contact: conical Hertz line contact → p_max vs material allowable (PEEK ≈ 120 MPa peak, ≤ 60 "
    "sustained); impact factor from v_impact/v_ref with material v_ref table."
    "\n- Springs: EN 13906-1 buckling (working deflection vs critical, seating factor ν); surge f_spring vs valve event "
    "frequency."
    "\n- Poppet extras: transverse FIV band (Strouhal vs pendulum f_n), guide wear PV, multi-poppet cage "
    "maldistribution factor."
    "\n- Optimizer: 5-D grid → Nelder–Mead polish → robustness re-scoring at Cv/pressure corners; Derringer–Suich "
    "desirability; knee point = best score-vs-margin trade-off (robustnessSpread = corner score spread, lower is "
    "better)."
    "\n- Known calibration placeholders (flag when relevant): poppet damping ζ, reed C_g, some material/knot tables are "
    "provisional pending rig data.";

}  // namespace

// Describes the last result line by line, and returns an empty string when there is none. Most
// figures pass through the `shown` and `figure` helpers below: the first asks the catalogue for
// the quantity, the second prints it with its unit or prints why it is missing. Lines for a
// particular valve type appear only when the result holds the matching data.
std::string latestAnalysisSummary(const PromptSource& source) {
    if (!source.result) return {};
    const analysis::AnalysisResult& r = *source.result;
    // The stage as the run read it, whichever stage is selected now and whatever was edited since.
    const StageInputs now = stageInputs(source.project, source.analysedStageIndex);
    // When the run's inputs were not recorded, the current ones stand in for them; staleNote then
    // compares equal inputs and reports no change.
    const StageInputs& used = source.analysedInputs ? *source.analysedInputs : now;
    const CompressorParams& p = used.stage;
    const physics::FlowResult& flow = r.flowResult;
    // Every judged figure as the catalogue gives it, at the prompt's own decimals, or
    // "not computed — <why>" where the screens show no number either.
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // The result is always paired with the stage and mixture it was computed from. Passing the
    // current parameters would judge old figures against new limits.
    const auto shown = [&](QuantityId id, QuantityPlace place = QuantityPlace::Stage) {
        return analysis::shownQuantity({id, place}, r, p, used.gasMixture);
    };
    // The catalogue's text: its decimals, as every screen prints the figure.
    const auto figure = [](const analysis::ShownQuantity& q, std::string_view unit = {}) {
        // Without a value the text is a reason, and a unit after it would make no sense, so an
        // empty unit is used instead.
        return analysis::shownText(q, l10n::AppLanguage::En) + std::string(q.value ? unit : std::string_view{});
    };
    // A dash keeps the printed line in shape when the catalogue gives no limit for the quantity.
    const auto limitOf = [](const analysis::ShownQuantity& q, int decimals) {
        return q.limit ? fixed(decimals, *q.limit) : std::string("—");
    };

    // Prepared ahead of its place in the text; it is added further down, after the valve motion
    // line. Ring and plate valves get a resonance margin as well, the other families only the
    // flutter figure.
    std::string flutter;
    const analysis::ShownQuantity flutterRisk = shown(QuantityId::FlutterRisk);
    if (model::family(p.valveType) == model::ValveFamily::RingPlate) {
        flutter = "Flutter 4-DOF: " + figure(flutterRisk, "%") + "  |  Resonance margin: " +
                  figure(shown(QuantityId::ResonanceMargin), "%");
    } else {
        flutter = "Flutter (ODE metric): " + figure(flutterRisk, "%");
    }
    // Taken from the analysed stage's element material, which need not be that of the stage now
    // selected.
    const double limitC = analysis::maxServiceTempC(model::elementMaterial(p));

    // The index is widened before one is added, so the sum cannot overflow an int.
    std::string s = "\n## Latest Analysis — Stage " + std::to_string(static_cast<long long>(source.analysedStageIndex) + 1);
    // Has to come before the first figure, because its wording speaks of "the figures below".
    s += staleNote(used, now, source.laterRunFailed);
    s += "\nDis T (HT corr): " + figure(shown(QuantityId::DischargeTemperature), " °C") + "  (material limit " +
         integer(limitC) + " °C for " + std::string(model::rawValue(model::elementMaterial(p))) + ")";
    s += "\nValve loss: " + figure(shown(QuantityId::ValveLossTotal), " kW") + "  (loss model area " +
         std::string(physics::lossFlowAreaFormula(physics::lossFlowArea(p.valveType))) + ")";
    // Suction and discharge may each lack a value on their own. With both present the unit is
    // written once, as in "a/b m/min"; otherwise each side carries its own unit or its reason.
    const analysis::ShownQuantity velSuc = shown(QuantityId::GasVelocityApi618, QuantityPlace::Suction);
    const analysis::ShownQuantity velDis = shown(QuantityId::GasVelocityApi618, QuantityPlace::Discharge);
    // The unit follows the numbers, never a reason.
    s += "\nAPI 618 gas vel (suc/dis): " +
         (velSuc.value && velDis.value ? figure(velSuc) + "/" + figure(velDis) + " m/min"
                                       : figure(velSuc, " m/min") + "/" + figure(velDis, " m/min")) +
         "  (limits " + limitOf(velSuc, 0) + "/" + limitOf(velDis, 0) + ")";
    // Both of the flow model's gas at line p_suc, not the P-V cycle's drawn-in gas at cylinder pressure.
    // A total that one cylinder end draws none of says so, as the screens do.
    const analysis::ShownQuantity capacity = shown(QuantityId::Capacity);
    // The note is chosen from the capacity and from how gas passes through this run's cylinder
    // ends. When there is one, it goes in the brackets ahead of the remark on the gas basis.
    const std::optional<l10n::L10n> endNote = ui::capacityEndNoteKey(capacity, analysis::decideGasPassage(r, p));
    s += "\nVol eff HE: " + figure(shown(QuantityId::VolumetricEfficiency, QuantityPlace::HeadEnd), "%") +
         "  |  Capacity: " + figure(capacity, " Nm³/min") + "  (" +
         (endNote ? std::string(l10n::englishText(*endNote)) + "; " : std::string()) + "both " +
         std::string(l10n::englishText(l10n::L10n::flowModelGasNote)) + ")";
    // The values the checks judge: the fastest valve (named), the hardest impact (seat or guard) and the most
    // bounces of any valve.
    const analysis::ShownQuantity elementVelocity = shown(QuantityId::ElementVelocity);
    // May find no valve, so the name is printed only if there is both a velocity and a position to
    // go with it.
    const std::optional<QuantityPlace> fastest = results::fastestValvePosition(r, p);
    s += "\nODE max element vel: " + figure(elementVelocity, " m/s") +
         (elementVelocity.value && fastest ? " (" + std::string(l10n::englishText(ui::valvePositionKey(*fastest))) + ")"
                                           : std::string()) +
         "  |  Impact (seat or guard): " + figure(shown(QuantityId::ImpactVelocity), " m/s") +
         "  |  Bounces: " + figure(shown(QuantityId::BounceCount), "/rev") +
         " (debounced events; each the worst valve of the stage)\n";
    s += flutter + "  |  Pulsation: " + figure(shown(QuantityId::PulsationFactor));
    const analysis::ShownQuantity health = shown(QuantityId::HealthTotal);
    s += "\nEst. life: " + figure(shown(QuantityId::EstimatedLife), " h") + "  |  Health: " + figure(health, "/120");
    // The grade is a reading of the total, so it is left out where the total itself is not shown.
    if (health.value) s += " (" + std::string(r.healthScore.grade()) + ")";

    // The suction number gates the whole line, discharge and lift durability included. Zero fails
    // the test, and so does NaN, as any comparison with it is false.
    if (!model::isPoppetFamily(p.valveType) && flow.frenkelMSuc > 0.0) {
        const analysis::ShownQuantity machSuc = shown(QuantityId::FrenkelMach, QuantityPlace::Suction);
        s += "\nFrenkel M suc/dis: " + figure(machSuc) + "/" +
             figure(shown(QuantityId::FrenkelMach, QuantityPlace::Discharge)) + "  (corrected limit " +
             limitOf(machSuc, 4) + ")";
        // A maximum of zero or less means there is no durability lift to print. The verdict comes
        // from the flow result's own check and not from a comparison made here.
        if (flow.liftDurMaxMm > 0.0) {
            s += "  |  Lift durability max: " + fixed(2, flow.liftDurMaxMm) + " mm (Fig. VII.71)";
            if (!flow.liftsWithinDurability()) s += kExceeded;
        }
    }
    // The poppet's figures as the catalogue reads them: what is worked from an impact or a jet that
    // does not take place says why, and is not judged.
    const auto judged = [&](const analysis::ShownQuantity& q, std::string_view unit) {
        // Leaves early with the reason alone, so a missing figure gets neither a limit nor a
        // verdict.
        if (!q.value) return figure(q);
        // The verdict follows the catalogue's risk level, not the rounded numbers in the text, so
        // a figure may print equal to its limit and still be marked as exceeded.
        return figure(q, unit) + " (allow " + limitOf(q, 0) + ")" + (q.risk == analysis::Risk::Fail ? kExceeded : "");
    };
    // The block appears only when the result holds contact data. The pressures come from the
    // catalogue; only the word for the wear level is read from the contact data, and only when the
    // wear has a value.
    if (const auto& c = r.poppetSeatContact) {
        const analysis::ShownQuantity wear = shown(QuantityId::PoppetWearIndex);
        s += "\nPoppet seat contact (Hertz, per poppet): static " +
             judged(shown(QuantityId::PoppetStaticContactPressure), " MPa") + ", impact " +
             judged(shown(QuantityId::PoppetImpactContactPressure), " MPa") + ", wear p·v " + figure(wear) +
             (wear.value ? " (" + c->wearLevel() + ")" : std::string());
    }
    // Presence is tested before `applicable` is read, which also keeps the dereferences below
    // valid. The band is replaced by the reason when the frequency ratio has no value, while the
    // two frequencies report for themselves.
    if (const auto& f = r.poppetFIV; f && f->applicable) {
        const analysis::ShownQuantity ratio = shown(QuantityId::PoppetVortexRatio);
        s += "\nPoppet FIV lock-in: " + (ratio.value ? f->band : figure(ratio)) + " (f_v " +
             figure(shown(QuantityId::PoppetVortexFrequency), " Hz") + " vs f_lat " +
             figure(shown(QuantityId::PoppetLateralFrequency), " Hz") + ")";
    }
    if (const auto& m = r.poppetMaldistribution; m && m->applicable) {
        // The worst poppet's impact is the stage's impact spread over the cage: none where no valve strikes.
        const analysis::ShownQuantity impact = shown(QuantityId::ImpactVelocity);
        // The number, limit and verdict come from the cage result, but the stage's impact decides
        // whether they are printed. If it has no value, its reason stands here instead.
        s += "\nCage maldistribution: worst-poppet impact " +
             (impact.value ? fixed(2, m->worstImpactMs) + " m/s (limit " + fixed(1, m->limitMs) + ")" +
                                 (m->pass ? "" : kExceeded)
                           : figure(impact));
    }
    // The catalogue only decides whether there is a figure; the number itself is read from the
    // guide wear result and printed with three decimals.
    if (const auto& g = r.poppetGuideWear; g && g->applicable) {
        const analysis::ShownQuantity wear = shown(analysis::QuantityId::PoppetGuideWearIndex);
        s += "\nGuide wear p·v: " + (wear.value ? fixed(3, g->pvMPaMs) + " MPa·m/s (" + g->band + ")" : figure(wear));
    }
    // Worked out here from the analysed stage's inputs and not read from the stored result. The
    // units are mixed: height and coil diameter go in as millimetres, while the lift is converted
    // from inches to metres.
    const analysis::SpringBucklingResult b = analysis::SpringBuckling::analyze(
        p.springFreeHeightMm, p.springMeanCoilDiameterMm, p.springK, p.springPreload, p.liftInch * util::kMetresPerInch);
    // A spring that cannot buckle has no critical deflection to compare with, so the line is left
    // out for it, as it is when the check does not apply.
    if (b.applicable && !b.absolutelyStable) {
        s += "\nSpring buckling (EN 13906-1): s " + fixed(1, b.workingDeflMm) + " mm vs y_cr " +
             fixed(1, b.criticalDeflMm) + " mm (margin " + fixed(0, b.marginPct) + "%)";
        if (!b.pass) s += " — BUCKLES";
    }
    return s;
}

// Assembles the whole prompt anew on each call and changes nothing in the source. The sections
// bring their own leading line breaks, so a new one should start with a break and not end with
// one.
std::string buildSystemPrompt(const PromptSource& source) {
    const model::HLMProject& project = source.project;
    // The header and service lines read the project's own parameter set, while the stage blocks
    // further down read each stage's.
    const CompressorParams& p = project.params;
    std::string s =
        "You are an expert mechanical engineer specialising in reciprocating compressor valve dynamics. You assist "
        "users of Harlomet Pro, a desktop (Linux) engineering app. Be concise and technical. Use SI units (mm, bar, °C, "
        "kW). When suggesting parameter values, present them as a clear numbered list so the user can enter them "
        "directly.\n\n## Current Project\nID: ";
    s += p.compressorID + "  |  Customer: " + p.customer + "  |  Manufacturer: " + p.manufacturer + " " + p.model;
    s += "\nRPM: " + integer(p.rpm) + "  |  Driver: " + integer(p.driverKW) + " kW  |  EOS: " + eosIdentifier(p.eosModel) +
         "  |  Stages: " + std::to_string(project.stageCount());
    s += "\nCurrently selected: Stage " + std::to_string(static_cast<long long>(source.selectedStageIndex) + 1);
    // Only Intermittent is tested for; every other operating mode prints as "Continuous".
    s += "\nService: " + std::string(model::rawValue(p.cylinderSetup)) + " frame · " +
         (p.operatingMode == model::OperatingMode::Intermittent ? "Intermittent" : "Continuous") + " · " +
         (p.lubricated ? "lubricated" : "NON-LUBE") + " · corrosion " + std::string(model::rawValue(p.corrosionSeverity));
    if (!p.corrosiveNotes.empty()) s += " (" + p.corrosiveNotes + ")";
    s += std::string(" · liquids ") + (p.liquidsPresent ? "YES" : "no") + " · solids " + (p.solidsPresent ? "YES" : "no");
    s += "\n\n## Gas Mixture\n";
    // The separator is written before each component but the first, so an empty mixture leaves
    // just the heading.
    for (std::size_t i = 0; i < project.gasMixture.size(); ++i) {
        if (i > 0) s += "  |  ";
        s += project.gasMixture[i].componentID + " " + fixed(2, project.gasMixture[i].molPercent) + "%";
    }
    s += "\n\n## Stage Parameters";
    // The selection is passed to each block, and the one whose index matches marks itself.
    for (std::size_t i = 0; i < project.stageCount(); ++i) s += stageBlock(*project.stage(i), i, source.selectedStageIndex);
    // Both summaries follow the stage blocks because their warnings refer back to the stage
    // parameters "above". Each is empty when its run does not exist.
    s += latestAnalysisSummary(source);
    s += trainSummary(source.chain, source.chainInputsChanged);
    s += kGuidelines;
    // The language request closes the prompt. For any language but German and Russian nothing is
    // added.
    if (source.language == l10n::AppLanguage::De) s += "\n\nRespond in German (the app UI language).";
    if (source.language == l10n::AppLanguage::Ru) s += "\n\nRespond in Russian (the app UI language).";
    return s;
}

}  // namespace hlm::app::assistant
