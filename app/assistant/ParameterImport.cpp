#include "app/assistant/ParameterImport.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/store/StageParams.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/CompressorParamsFields.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/GasDatabase.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::assistant {

using model::CompressorParams;
using nlohmann::json;

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

//! A short picture of a refused value for the model (never the whole of a long text).
std::string shown(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "…";
    return text;
}

//! From a JSON key's unit to the stored unit: divided by the factor (mm to m, % to
//! fraction, mm to inch) or multiplied by it (N/mm to N/m), as the conversion is
//! written, so that a value at a bound lands exactly on it.
struct KeyUnit {
    std::string_view name;  //!< "mm", "%"; empty for counts
    double factor = 1.0;
    bool multiply = false;

    double stored(double value) const { return multiply ? value * factor : value / factor; }
    double keyPerStored() const { return multiply ? 1.0 / factor : factor; }
};

constexpr KeyUnit kMm{"mm", 1000.0};
constexpr KeyUnit kPercent{"%", 100.0};
constexpr KeyUnit kMmOfInch{"mm", util::kMmPerInch};
constexpr KeyUnit kNPerMm{"N/mm", 1000.0, true};

//! Why a value outside the table is refused, in the unit of the JSON key.
std::string outOfRange(const model::FieldBounds& stored, const KeyUnit& unit) {
    return "out of range: " + stored.scaled(unit.keyPerStored()).text() + (unit.name.empty() ? "" : " ") +
           std::string(unit.name);
}

// The keys of the top level that are not stage objects: project information,
// speed and driver power hold for every stage of the machine.
constexpr std::string_view kProjectKeys[] = {"compressorID", "customer", "manufacturer", "model", "rpm", "driverKW"};

constexpr std::string_view kBelowNotGiven = "below 0; 0 means not given";

class StageWriter {
public:
    StageWriter(CompressorParams& record, const json& stage, const std::string& where, ImportReport& report)
        : m_record(record), m_stage(stage), m_where(where), m_report(report) {}

    //! A real field: the key in the JSON and its unit, the field and its name in
    //! the bounds table, the factor to the stored unit.
    void real(const char* key, const KeyUnit& unit, double CompressorParams::*field, std::string_view fieldName) {
        know(key);
        const json* value = member(m_stage, key);
        if (value == nullptr) return;
        const std::optional<double> v = jsonDouble(m_stage, key);
        if (!v) return refuse(key, *value, "not a finite number");
        const double stored = unit.stored(*v);
        const std::optional<model::FieldBounds> bounds = model::physicalBounds(fieldName);
        if (!std::isfinite(stored)) return refuse(key, *value, "out of range");
        if (bounds && !bounds->admits(stored)) return refuse(key, *value, outOfRange(*bounds, unit));
        m_record.*field = stored;
        applied(key);
    }

    //! Written only when the value is above zero: 0 means "not given", below it is refused.
    void positiveReal(const char* key, const KeyUnit& unit, double CompressorParams::*field,
                      std::string_view fieldName) {
        know(key);
        const std::optional<double> v = jsonDouble(m_stage, key);
        if (v && *v == 0.0) return;
        if (v && *v < 0.0) return refuse(key, m_stage[key], kBelowNotGiven);
        real(key, unit, field, fieldName);
    }

    void count(const char* key, std::int64_t CompressorParams::*field, std::string_view fieldName) {
        know(key);
        const json* value = member(m_stage, key);
        if (value == nullptr) return;
        const std::optional<std::int64_t> v = jsonInt(m_stage, key);
        if (!v) return refuse(key, *value, "not a whole number within range");
        const std::optional<model::FieldBounds> bounds = model::physicalBounds(fieldName);
        if (bounds && !bounds->admits(static_cast<double>(*v))) return refuse(key, *value, outOfRange(*bounds, KeyUnit{}));
        m_record.*field = *v;
        applied(key);
    }

    //! Written only when the value is at least one: 0 means "not given", any other below 1 is refused.
    void positiveCount(const char* key, std::int64_t CompressorParams::*field, std::string_view fieldName) {
        know(key);
        const std::optional<double> v = jsonDouble(m_stage, key);
        if (v && *v == 0.0) return;
        if (v && *v < 1.0) return refuse(key, m_stage[key], "below 1; 0 means not given");
        count(key, field, fieldName);
    }

    //! The seat half-angle above 0, stored as at most the largest the bounds admit, and
    //! named so where it was stored as less than given.
    void seatHalfAngle() {
        const char* key = "seatHalfAngleDeg";
        know(key);
        const json* value = member(m_stage, key);
        if (value == nullptr) return;
        const std::optional<double> angle = jsonDouble(m_stage, key);
        if (!angle) return refuse(key, *value, "not a finite number");
        if (*angle == 0.0) return;
        if (*angle < 0.0) return refuse(key, *value, kBelowNotGiven);
        const double stored = model::physicalBounds("poppetSeatAngleDeg")->clamp(*angle);
        m_record.poppetSeatAngleDeg = stored;
        m_report.applied.push_back(m_where + " " + key +
                                   (stored == *angle ? std::string()
                                                     : " (" + shown(*value) + " stored as " + shown(json(stored)) +
                                                           ", the largest seat half-angle)"));
    }

    void valveType() {
        know("valveType");
        const json* value = member(m_stage, "valveType");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("valveType", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (auto exact = model::valveTypeFromRawValue(text)) {
            m_record.valveType = *exact;
            return applied("valveType");
        }
        for (model::ValveType type : model::kAllValveTypes) {
            if (lower(model::rawValue(type)) == lower(text)) {
                m_record.valveType = type;
                return applied("valveType");
            }
        }
        refuse("valveType", *value, "not a valve type");
    }

    void valveSubtype() {
        know("valveSubtype");
        const json* value = member(m_stage, "valveSubtype");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("valveSubtype", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (text.empty()) return;
        if (auto exact = model::valveSubtypeFromRawValue(text)) {
            m_record.valveSubtype = *exact;
            return applied("valveSubtype");
        }
        for (model::ValveSubtype subtype : model::kAllValveSubtypes) {
            if (lower(model::rawValue(subtype)).find(lower(text)) != std::string::npos) {
                m_record.valveSubtype = subtype;
                return applied("valveSubtype");
            }
        }
        refuse("valveSubtype", *value, "not a valve subtype");
    }

    void material() {
        know("elementMaterial");
        const json* value = member(m_stage, "elementMaterial");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("elementMaterial", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (auto exact = model::ringMaterialFromRawValue(text)) {
            m_record.ringMaterial = *exact;
            return applied("elementMaterial");
        }
        if (!text.empty()) {
            for (model::RingMaterial m : model::kAllRingMaterials) {
                if (lower(model::rawValue(m)).find(lower(text)) != std::string::npos) {
                    m_record.ringMaterial = m;
                    return applied("elementMaterial");
                }
            }
        }
        refuse("elementMaterial", *value, "not an element material");
    }

    //! A key this stage object is read for, whether or not it holds one.
    void know(std::string_view key) { m_known.push_back(key); }

    //! The stage object's other keys: a field set once for the whole machine is
    //! refused with the reason, any other key is named as not known.
    void reportOtherKeys() {
        for (const auto& [key, value] : m_stage.items()) {
            if (key == "stage" || std::find(m_known.begin(), m_known.end(), key) != m_known.end()) continue;
            if (std::find(std::begin(kProjectKeys), std::end(kProjectKeys), key) != std::end(kProjectKeys))
                refuse(key.c_str(), value, "one value for all stages: give it at the top level, outside stages");
            else
                m_report.ignored.push_back(m_where + " " + key);
        }
    }

private:
    void refuse(const char* key, const json& value, std::string_view why) {
        m_report.refused.push_back(m_where + " " + key + " = " + shown(value) + " (" + std::string(why) + ")");
    }
    void applied(const char* key) { m_report.applied.push_back(m_where + " " + key); }

    CompressorParams& m_record;
    const json& m_stage;
    const std::string& m_where;
    ImportReport& m_report;
    std::vector<std::string_view> m_known;
};

bool allObjects(const json& list) {
    return std::all_of(list.begin(), list.end(), [](const json& e) { return e.is_object(); });
}

void applyProjectText(model::HLMProject& project, const json& root, const char* key, std::string CompressorParams::*field,
                      ImportReport& report) {
    const json* value = member(root, key);
    if (value == nullptr) return;
    if (!value->is_string()) {
        report.refused.push_back(std::string(key) + " = " + shown(*value) + " (not a text)");
        return;
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.size() > kMaxImportedTextBytes) {
        report.refused.push_back(std::string(key) + " (longer than " + std::to_string(kMaxImportedTextBytes) + " bytes)");
        return;
    }
    project.params.*field = text;
    report.applied.emplace_back(key);
}

void applyProjectNumber(model::HLMProject& project, const json& root, const char* key, std::string_view unit,
                        double CompressorParams::*field, ImportReport& report) {
    const json* value = member(root, key);
    if (value == nullptr) return;
    const std::optional<double> v = jsonDouble(root, key);
    if (!v) {
        report.refused.push_back(std::string(key) + " = " + shown(*value) + " (not a finite number)");
        return;
    }
    // The JSON key is the field's name and unit.
    if (const auto bounds = model::physicalBounds(key); bounds && !bounds->admits(*v)) {
        report.refused.push_back(std::string(key) + " = " + shown(*value) + " (" + outOfRange(*bounds, KeyUnit{unit}) + ")");
        return;
    }
    project.params.*field = *v;
    report.applied.emplace_back(key);
}

void applyGasMixture(model::HLMProject& project, const json& list, ImportReport& report) {
    if (!list.is_array() || !allObjects(list)) {
        report.refused.push_back("gasMixture (not a list of objects)");
        return;
    }
    if (list.size() > kMaxImportedGasEntries) {
        report.refused.push_back("gasMixture (more than " + std::to_string(kMaxImportedGasEntries) + " entries)");
        return;
    }
    std::vector<model::GasFraction> mixture;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        for (const auto& [key, value] : entry.items())
            if (key != "id" && key != "molPct") report.ignored.push_back(util::format("gasMixture[{}] {}", i, key));
        const json* id = member(entry, "id");
        const std::optional<double> molPct = jsonDouble(entry, "molPct");
        if (id == nullptr || !id->is_string() || !molPct) {
            report.refused.push_back("gasMixture entry " + shown(entry) + " (needs a text id and a number molPct)");
            continue;
        }
        const std::string& componentID = id->get_ref<const std::string&>();
        if (physics::GasDatabase::componentByID(componentID) == nullptr) {
            report.refused.push_back("gasMixture id " + shown(*id) + " (not a component of the gas table)");
            continue;
        }
        if (!model::kMolPercentBounds.admits(*molPct)) {
            report.refused.push_back("gasMixture " + componentID + " molPct = " + shown(entry["molPct"]) + " (" +
                              outOfRange(model::kMolPercentBounds, KeyUnit{"%", 1.0}) + ")");
            continue;
        }
        model::GasFraction fraction;
        fraction.componentID = componentID;
        fraction.molPercent = *molPct;
        mixture.push_back(std::move(fraction));
    }
    if (mixture.empty()) return;
    const double sum = model::molPercentSum(mixture);
    // Shares that are all 0 are no gas: the analysis would refuse the mixture.
    if (!(sum > 0.0)) {
        report.refused.push_back("gasMixture (every molPct is 0: no gas to compress)");
        return;
    }
    for (model::GasFraction& f : mixture) f.molPercent = f.molPercent / sum * 100.0;
    // The mixture the project holds already, to the last rounding of the scaling, keeps
    // its entries: new identities alone would be a change with an Undo for nothing.
    const auto held = [](const model::GasFraction& given, const model::GasFraction& kept) {
        return given.componentID == kept.componentID &&
               std::abs(given.molPercent - kept.molPercent) <= 1e-12 * std::max(1.0, std::abs(kept.molPercent));
    };
    if (std::ranges::equal(mixture, project.gasMixture, held)) mixture = project.gasMixture;
    project.gasMixture = std::move(mixture);
    report.applied.push_back("gasMixture (" + std::to_string(project.gasMixture.size()) + " components)");
}

void applyStages(model::HLMProject& project, const json& list, ImportReport& report) {
    if (!list.is_array() || !allObjects(list)) {
        report.refused.push_back("stages (not a list of objects)");
        return;
    }
    for (const json& object : list) {
        std::int64_t s = 1;
        // A stage given as a text or a fraction is refused: read as stage 1 it
        // would write another stage's values.
        if (const json* stage = member(object, "stage")) {
            const std::optional<std::int64_t> n = jsonInt(object, "stage");
            if (!n) {
                report.refused.push_back("stage object with stage = " + shown(*stage) + " (not a stage number)");
                continue;
            }
            s = *n;
        }
        // Every stage the project holds may be addressed, also those of a file set up
        // beyond what Add Stage offers; a new one may follow the last, as Add Stage's would.
        const auto count = static_cast<std::int64_t>(project.stageCount());
        const std::int64_t highest =
            std::max(count, std::min<std::int64_t>(count + 1, static_cast<std::int64_t>(model::kMaxStageCount)));
        if (s < 1 || s > highest) {
            report.refused.push_back("stage object with stage = " + std::to_string(s) + " (stages 1 to " +
                              std::to_string(highest) + " may be addressed)");
            continue;
        }
        const std::string where = "stage " + std::to_string(s);
        if (s == 1) {
            applyStageJson(project.params, object, where, report);
            continue;
        }
        if (s <= count) {
            CompressorParams& target = project.additionalStages[static_cast<std::size_t>(s - 2)];
            applyStageJson(target, object, where, report);
            if (!(target.stroke > 0.0)) target.stroke = project.params.stroke;
            continue;
        }
        // A new stage is made only when its object writes a value: an object that
        // was refused, or that holds nothing, leaves the project without it.
        CompressorParams added;
        added.stage = s;
        const std::size_t appliedBefore = report.applied.size();
        applyStageJson(added, object, where, report);
        if (report.applied.size() == appliedBefore) continue;
        // A new stage starts with the machine's stroke, speed and driver as stage 1 has them.
        if (!(added.stroke > 0.0)) added.stroke = project.params.stroke;
        if (!(added.rpm > 0.0)) added.rpm = project.params.rpm;
        if (!(added.driverKW > 0.0)) added.driverKW = project.params.driverKW;
        project.additionalStages.push_back(std::move(added));
        report.applied.insert(report.applied.begin() + static_cast<std::ptrdiff_t>(appliedBefore),
                              where + " created (a new stage: stroke and speed as stage 1, the other fields not given are empty)");
    }
}

}  // namespace

std::optional<double> jsonDouble(const json& object, const char* key) {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double v = value->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int64_t> jsonInt(const json& object, const char* key) {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // A fraction where a count is asked is a mistake, not a count to round.
    if (const double real = value->get<double>(); std::trunc(real) != real) return std::nullopt;
    constexpr std::int64_t kRefused = std::numeric_limits<std::int64_t>::min();
    const std::int64_t v = util::truncToInt<std::int64_t>(value->get<double>(), kRefused);
    if (v == kRefused) return std::nullopt;
    return v;
}

void applyStageJson(CompressorParams& record, const json& stage, const std::string& where,
                    ImportReport& report) {
    StageWriter w(record, stage, where, report);
// The field and its name in the bounds table.
#define HLM_FIELD(name) &CompressorParams::name, #name
    w.valveType();
    w.valveSubtype();
    w.material();
    w.positiveCount("nPoppetsPerValve", HLM_FIELD(nPoppetsPerValve));
    w.seatHalfAngle();
    w.positiveReal("reedLengthMM", kMm, HLM_FIELD(reedLengthM));
    w.positiveReal("reedWidthMM", kMm, HLM_FIELD(reedWidthM));
    w.positiveReal("reedThicknessMM", kMm, HLM_FIELD(reedThicknessM));
    w.positiveReal("reedYoungGPa", KeyUnit{"GPa"}, HLM_FIELD(reedYoungGPa));
    w.positiveCount("nStrips", HLM_FIELD(nStrips));
    w.real("boreMM", kMm, HLM_FIELD(boreDiameter));
    w.real("strokeMM", kMm, HLM_FIELD(stroke));
    w.real("heRodMM", kMm, HLM_FIELD(heRodDiameter));
    w.count("nCylinders", HLM_FIELD(nCylinders));
    w.real("heClearancePct", kPercent, HLM_FIELD(heClearance));
    w.real("ceClearancePct", kPercent, HLM_FIELD(ceClearance));
    w.real("pSucBarA", KeyUnit{"bar a"}, HLM_FIELD(pSucGauge));
    w.real("pDisBarA", KeyUnit{"bar a"}, HLM_FIELD(pDisGauge));
    w.real("tSucC", KeyUnit{"°C"}, HLM_FIELD(tSucC));
    w.real("liftSucMM", kMmOfInch, HLM_FIELD(liftInch));
    w.real("liftDisMM", kMmOfInch, HLM_FIELD(liftDisInch));
    w.real("valveODMM", kMm, HLM_FIELD(valveOD));
    w.real("valveIDMM", kMm, HLM_FIELD(valveID));
    w.count("heSucValves", HLM_FIELD(heSuctionValves));
    w.count("heDisValves", HLM_FIELD(heDischargeValves));
    w.count("ceSucValves", HLM_FIELD(ceSuctionValves));
    w.count("ceDisValves", HLM_FIELD(ceDischargeValves));
    w.count("nRings", HLM_FIELD(nRings));
    w.real("springKNmm", kNPerMm, HLM_FIELD(springK));
    w.real("springPreloadN", KeyUnit{"N"}, HLM_FIELD(springPreload));
    w.real("ringMassKg", KeyUnit{"kg"}, HLM_FIELD(ringMass));
#undef HLM_FIELD
    w.reportOtherKeys();
}

std::string importOutcomeText(const ImportReport& report) {
    if (!report.parsed) return "Nothing applied: the reply's JSON is not a valid object.";
    std::string text;
    if (report.applied.empty()) {
        text = "Nothing applied.";
    } else {
        text = report.changed ? "Applied: " : "Nothing changed: the project already held ";
        for (std::size_t i = 0; i < report.applied.size(); ++i) text += (i > 0 ? ", " : "") + report.applied[i];
        text += ".";
    }
    if (report.applied.empty() && report.refused.empty()) text += " The object holds no parameter this program knows.";
    for (const std::string& r : report.refused) text += "\nRefused: " + r;
    return text;
}

void restoreImportedParts(model::HLMProject& project, const model::HLMProject& before) {
    project.params = before.params;
    project.additionalStages = before.additionalStages;
    project.gasMixture = before.gasMixture;
}

ImportReport applyParameterJson(model::HLMProject& project, std::string_view jsonText) {
    ImportReport report;
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return report;
    report.parsed = true;
    const model::HLMProject before = project;
    applyProjectText(project, root, "compressorID", &CompressorParams::compressorID, report);
    applyProjectText(project, root, "customer", &CompressorParams::customer, report);
    applyProjectText(project, root, "manufacturer", &CompressorParams::manufacturer, report);
    applyProjectText(project, root, "model", &CompressorParams::model, report);
    applyProjectNumber(project, root, "rpm", "rev/min", &CompressorParams::rpm, report);
    applyProjectNumber(project, root, "driverKW", "kW", &CompressorParams::driverKW, report);
    if (const json* gas = member(root, "gasMixture")) applyGasMixture(project, *gas, report);
    if (const json* stages = member(root, "stages")) applyStages(project, *stages, report);
    // One machine: speed, driver and project information are stage 1's for every stage.
    if (!report.applied.empty()) unifySharedFields(project);
    report.changed = project != before;
    // The top level's unknown keys come first, then each stage object's.
    std::vector<std::string> ignored;
    for (const auto& [key, value] : root.items()) {
        const bool known = key == "gasMixture" || key == "stages" ||
                           std::find(std::begin(kProjectKeys), std::end(kProjectKeys), key) != std::end(kProjectKeys);
        if (!known) ignored.push_back(key);
    }
    report.ignored.insert(report.ignored.begin(), ignored.begin(), ignored.end());
    return report;
}

}  // namespace hlm::app::assistant
