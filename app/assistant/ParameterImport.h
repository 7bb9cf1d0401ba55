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

//! What an import did not write, one plain-English entry per refused value.
struct ImportReport {
    bool parsed = false;  //!< the text was a JSON object
    std::vector<std::string> refused;
};

//! Longest text a text field takes from the model [characters of UTF-8 bytes].
inline constexpr std::size_t kMaxImportedTextBytes = 500;
//! Most entries a gas mixture may have (the gas table has 40 components).
inline constexpr std::size_t kMaxImportedGasEntries = 40;

//! Applies the JSON text to `project`; text that is not a JSON object changes nothing.
ImportReport applyParameterJson(model::HLMProject& project, std::string_view jsonText);

//! Applies one stage object's keys to one stage record; refusals are added to `refused`
//! with `where` ("stage 2") in front.
void applyStageJson(model::CompressorParams& record, const nlohmann::json& stage, const std::string& where,
                    std::vector<std::string>& refused);

//! The member as a finite number (integers converted), else none.
std::optional<double> jsonDouble(const nlohmann::json& object, const char* key);
//! The member as an integer (finite numbers cut toward zero, within 64 bits), else none.
std::optional<std::int64_t> jsonInt(const nlohmann::json& object, const char* key);

}  // namespace hlm::app::assistant
