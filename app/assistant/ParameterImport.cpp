#include "app/assistant/ParameterImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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

class StageWriter {
public:
    StageWriter(CompressorParams& record, const json& stage, const std::string& where, std::vector<std::string>& refused)
        : m_record(record), m_stage(stage), m_where(where), m_refused(refused) {}

    //! A real field: key in the JSON, the field, the factor to the stored unit and
    //! the accepted range of the stored value.
    void real(const char* key, double CompressorParams::*field, double toStored,
              double lo = -std::numeric_limits<double>::infinity(),
              double hi = std::numeric_limits<double>::infinity()) {
        const json* value = member(m_stage, key);
        if (value == nullptr) return;
        const std::optional<double> v = jsonDouble(m_stage, key);
        if (!v) return refuse(key, *value, "not a finite number");
        const double stored = *v * toStored;
        if (!std::isfinite(stored) || stored < lo || stored > hi) return refuse(key, *value, "out of range");
        m_record.*field = stored;
    }

    //! Written only when the value is above zero (a zero or negative value means "not given").
    void positiveReal(const char* key, double CompressorParams::*field, double toStored) {
        const std::optional<double> v = jsonDouble(m_stage, key);
        if (v && *v <= 0.0) return;
        real(key, field, toStored, 0.0);
    }

    void count(const char* key, std::int64_t CompressorParams::*field, std::int64_t lo,
               std::int64_t hi = std::numeric_limits<std::int64_t>::max()) {
        const json* value = member(m_stage, key);
        if (value == nullptr) return;
        const std::optional<std::int64_t> v = jsonInt(m_stage, key);
        if (!v) return refuse(key, *value, "not a whole number within range");
        if (*v < lo || *v > hi) return refuse(key, *value, "out of range");
        m_record.*field = *v;
    }

    void valveType() {
        const json* value = member(m_stage, "valveType");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("valveType", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (auto exact = model::valveTypeFromRawValue(text)) {
            m_record.valveType = *exact;
            return;
        }
        for (model::ValveType type : model::kAllValveTypes) {
            if (lower(model::rawValue(type)) == lower(text)) {
                m_record.valveType = type;
                return;
            }
        }
        refuse("valveType", *value, "not a valve type");
    }

    void valveSubtype() {
        const json* value = member(m_stage, "valveSubtype");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("valveSubtype", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (text.empty()) return;
        if (auto exact = model::valveSubtypeFromRawValue(text)) {
            m_record.valveSubtype = *exact;
            return;
        }
        for (model::ValveSubtype subtype : model::kAllValveSubtypes) {
            if (lower(model::rawValue(subtype)).find(lower(text)) != std::string::npos) {
                m_record.valveSubtype = subtype;
                return;
            }
        }
        refuse("valveSubtype", *value, "not a valve subtype");
    }

    void material() {
        const json* value = member(m_stage, "elementMaterial");
        if (value == nullptr) return;
        if (!value->is_string()) return refuse("elementMaterial", *value, "not a text");
        const std::string& text = value->get_ref<const std::string&>();
        if (auto exact = model::ringMaterialFromRawValue(text)) {
            m_record.ringMaterial = *exact;
            return;
        }
        if (!text.empty()) {
            for (model::RingMaterial m : model::kAllRingMaterials) {
                if (lower(model::rawValue(m)).find(lower(text)) != std::string::npos) {
                    m_record.ringMaterial = m;
                    return;
                }
            }
        }
        refuse("elementMaterial", *value, "not an element material");
    }

private:
    void refuse(const char* key, const json& value, const char* why) {
        m_refused.push_back(m_where + " " + key + " = " + shown(value) + " (" + why + ")");
    }

    CompressorParams& m_record;
    const json& m_stage;
    const std::string& m_where;
    std::vector<std::string>& m_refused;
};

bool allObjects(const json& list) {
    return std::all_of(list.begin(), list.end(), [](const json& e) { return e.is_object(); });
}

void applyProjectText(model::HLMProject& project, const json& root, const char* key, std::string CompressorParams::*field,
                      std::vector<std::string>& refused) {
    const json* value = member(root, key);
    if (value == nullptr) return;
    if (!value->is_string()) {
        refused.push_back(std::string(key) + " = " + shown(*value) + " (not a text)");
        return;
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.size() > kMaxImportedTextBytes) {
        refused.push_back(std::string(key) + " (longer than " + std::to_string(kMaxImportedTextBytes) + " bytes)");
        return;
    }
    project.params.*field = text;
}

void applyProjectNumber(model::HLMProject& project, const json& root, const char* key, double CompressorParams::*field,
                        std::vector<std::string>& refused) {
    const json* value = member(root, key);
    if (value == nullptr) return;
    const std::optional<double> v = jsonDouble(root, key);
    if (!v) {
        refused.push_back(std::string(key) + " = " + shown(*value) + " (not a finite number)");
        return;
    }
    project.params.*field = *v;
}

void applyGasMixture(model::HLMProject& project, const json& list, std::vector<std::string>& refused) {
    if (!list.is_array() || !allObjects(list)) {
        refused.push_back("gasMixture (not a list of objects)");
        return;
    }
    if (list.size() > kMaxImportedGasEntries) {
        refused.push_back("gasMixture (more than " + std::to_string(kMaxImportedGasEntries) + " entries)");
        return;
    }
    std::vector<model::GasFraction> mixture;
    for (const json& entry : list) {
        const json* id = member(entry, "id");
        const std::optional<double> molPct = jsonDouble(entry, "molPct");
        if (id == nullptr || !id->is_string() || !molPct) {
            refused.push_back("gasMixture entry " + shown(entry) + " (needs a text id and a number molPct)");
            continue;
        }
        const std::string& componentID = id->get_ref<const std::string&>();
        if (physics::GasDatabase::componentByID(componentID) == nullptr) {
            refused.push_back("gasMixture id " + shown(*id) + " (not a component of the gas table)");
            continue;
        }
        if (*molPct < 0.0 || *molPct > 100.0) {
            refused.push_back("gasMixture " + componentID + " molPct = " + shown(entry["molPct"]) + " (out of 0 to 100)");
            continue;
        }
        model::GasFraction fraction;
        fraction.componentID = componentID;
        fraction.molPercent = *molPct;
        mixture.push_back(std::move(fraction));
    }
    if (mixture.empty()) return;
    const double sum = model::molPercentSum(mixture);
    if (sum > 0.0) {
        for (model::GasFraction& f : mixture) f.molPercent = f.molPercent / sum * 100.0;
    }
    project.gasMixture = std::move(mixture);
}

void applyStages(model::HLMProject& project, const json& list, std::vector<std::string>& refused) {
    if (!list.is_array() || !allObjects(list)) {
        refused.push_back("stages (not a list of objects)");
        return;
    }
    for (const json& object : list) {
        std::int64_t s = 1;
        if (const json* stage = member(object, "stage"); stage != nullptr && stage->is_number()) {
            const std::optional<std::int64_t> n = jsonInt(object, "stage");
            if (!n) {
                refused.push_back("stage object with stage = " + shown(*stage) + " (not a stage number)");
                continue;
            }
            s = *n;
        }
        // A new stage may follow the last one; none beyond the largest project.
        const auto count = static_cast<std::int64_t>(project.stageCount());
        const std::int64_t highest = std::min<std::int64_t>(count + 1, model::kMaxStageCount);
        if (s < 1 || s > highest) {
            refused.push_back("stage object with stage = " + std::to_string(s) + " (stages 1 to " +
                              std::to_string(highest) + " may be addressed)");
            continue;
        }
        const std::string where = "stage " + std::to_string(s);
        if (s == 1) {
            applyStageJson(project.params, object, where, refused);
            continue;
        }
        if (s == count + 1) {
            CompressorParams added;
            added.stage = s;
            project.additionalStages.push_back(added);
        }
        CompressorParams& target = project.additionalStages[static_cast<std::size_t>(s - 2)];
        applyStageJson(target, object, where, refused);
        if (!(target.rpm > 0.0)) target.rpm = project.params.rpm;
        if (!(target.driverKW > 0.0)) target.driverKW = project.params.driverKW;
        if (!(target.stroke > 0.0)) target.stroke = project.params.stroke;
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
    constexpr std::int64_t kRefused = std::numeric_limits<std::int64_t>::min();
    const std::int64_t v = util::truncToInt<std::int64_t>(value->get<double>(), kRefused);
    if (v == kRefused) return std::nullopt;
    return v;
}

void applyStageJson(CompressorParams& record, const json& stage, const std::string& where,
                    std::vector<std::string>& refused) {
    StageWriter w(record, stage, where, refused);
    constexpr double kMmToM = 1.0 / 1000.0;
    w.valveType();
    w.valveSubtype();
    w.material();
    w.count("nPoppetsPerValve", &CompressorParams::nPoppetsPerValve, 1);
    if (const std::optional<double> angle = jsonDouble(stage, "seatHalfAngleDeg"); angle && *angle > 0.0) {
        record.poppetSeatAngleDeg = std::min(*angle, 90.0);
    } else if (stage.contains("seatHalfAngleDeg") && !angle) {
        refused.push_back(where + " seatHalfAngleDeg = " + shown(stage["seatHalfAngleDeg"]) + " (not a finite number)");
    }
    w.positiveReal("reedLengthMM", &CompressorParams::reedLengthM, kMmToM);
    w.positiveReal("reedWidthMM", &CompressorParams::reedWidthM, kMmToM);
    w.positiveReal("reedThicknessMM", &CompressorParams::reedThicknessM, kMmToM);
    w.positiveReal("reedYoungGPa", &CompressorParams::reedYoungGPa, 1.0);
    w.count("nStrips", &CompressorParams::nStrips, 1);
    w.real("boreMM", &CompressorParams::boreDiameter, kMmToM);
    w.real("strokeMM", &CompressorParams::stroke, kMmToM);
    w.real("heRodMM", &CompressorParams::heRodDiameter, kMmToM);
    w.count("nCylinders", &CompressorParams::nCylinders, 1);
    w.real("heClearancePct", &CompressorParams::heClearance, 0.01);
    w.real("ceClearancePct", &CompressorParams::ceClearance, 0.01);
    w.real("pSucBarA", &CompressorParams::pSucGauge, 1.0);
    w.real("pDisBarA", &CompressorParams::pDisGauge, 1.0);
    w.real("tSucC", &CompressorParams::tSucC, 1.0);
    w.real("liftSucMM", &CompressorParams::liftInch, 1.0 / util::kMmPerInch);
    w.real("liftDisMM", &CompressorParams::liftDisInch, 1.0 / util::kMmPerInch);
    w.real("valveODMM", &CompressorParams::valveOD, kMmToM);
    w.real("valveIDMM", &CompressorParams::valveID, kMmToM);
    w.count("heSucValves", &CompressorParams::heSuctionValves, 0);
    w.count("heDisValves", &CompressorParams::heDischargeValves, 0);
    w.count("ceSucValves", &CompressorParams::ceSuctionValves, 0);
    w.count("ceDisValves", &CompressorParams::ceDischargeValves, 0);
    w.count("nRings", &CompressorParams::nRings, 1, model::kMaxRingCount);
    w.real("springKNmm", &CompressorParams::springK, 1000.0);
    w.real("springPreloadN", &CompressorParams::springPreload, 1.0);
    w.real("ringMassKg", &CompressorParams::ringMass, 1.0);
}

ImportReport applyParameterJson(model::HLMProject& project, std::string_view jsonText) {
    ImportReport report;
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return report;
    report.parsed = true;
    applyProjectText(project, root, "compressorID", &CompressorParams::compressorID, report.refused);
    applyProjectText(project, root, "customer", &CompressorParams::customer, report.refused);
    applyProjectText(project, root, "manufacturer", &CompressorParams::manufacturer, report.refused);
    applyProjectText(project, root, "model", &CompressorParams::model, report.refused);
    applyProjectNumber(project, root, "rpm", &CompressorParams::rpm, report.refused);
    applyProjectNumber(project, root, "driverKW", &CompressorParams::driverKW, report.refused);
    if (const json* gas = member(root, "gasMixture")) applyGasMixture(project, *gas, report.refused);
    if (const json* stages = member(root, "stages")) applyStages(project, *stages, report.refused);
    return report;
}

}  // namespace hlm::app::assistant
