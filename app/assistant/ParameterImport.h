#pragma once
// The parameter JSON object the model writes (project fields, gas mixture and
// stage objects addressed by stage number) applied to a project. The text is
// outside input: every value is checked against the bounds the editors keep
// before it is written, and what was refused is listed for the model. Nothing
// invalid reaches the project.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/HLMProject.h"

namespace hlm::app::assistant {

//! What an import wrote and what it refused, one plain-English entry per value.
struct ImportReport {
    bool parsed = false;  //!< the text was a JSON object
    bool changed = false;  //!< the project differs from the one given: not every value applied was held already
    std::vector<std::string> applied;  //!< "rpm", "stage 2 boreMM"
    std::vector<std::string> refused;  //!< the key, the value and why, with the accepted range
    //! Keys the import does not know: the top level's in ascending order, then
    //! each stage object's with its stage in front ("stage 3 boreMm").
    std::vector<std::string> ignored;
};

//! Longest text a text field takes from the model [characters of UTF-8 bytes].
inline constexpr std::size_t kMaxImportedTextBytes = 500;
//! Most entries a gas mixture may have (the gas table has 40 components).
inline constexpr std::size_t kMaxImportedGasEntries = 40;

//! Applies the JSON text to `project`; text that is not a JSON object changes nothing.
ImportReport applyParameterJson(model::HLMProject& project, std::string_view jsonText);

//! `project` with what an import writes (the stages and the gas mixture) as `before`
//! held it: the Undo of an import, which leaves what came after it (a summary the
//! model stored, a run recorded) as it is.
void restoreImportedParts(model::HLMProject& project, const model::HLMProject& before);

//! What "Apply to app" tells the user: what was applied (or that the project already
//! held it) and what was refused and why, or that the text was no JSON object.
std::string importOutcomeText(const ImportReport& report);

//! Applies one stage object's keys to one stage record; what it wrote and refused is
//! added to `report` with `where` ("stage 2") in front. Values outside the bounds
//! table (CompressorParamsBounds.h) are refused.
void applyStageJson(model::CompressorParams& record, const nlohmann::json& stage, const std::string& where,
                    ImportReport& report);

//! The member as a finite number (integers converted), else none.
std::optional<double> jsonDouble(const nlohmann::json& object, const char* key);
//! The member as an integer (a real only when its value is whole, within 64 bits), else none.
std::optional<std::int64_t> jsonInt(const nlohmann::json& object, const char* key);

}  // namespace hlm::app::assistant
