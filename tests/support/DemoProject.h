#pragma once
// The shipped demo project, as a new user opens it.
#include <fstream>
#include <iterator>
#include <string>

#include "core/model/HLMProject.h"
#include "core/model/ProjectFile.h"

namespace hlm::test {

inline model::HLMProject shippedDemoProject() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return *model::ProjectFile::decode(bytes).project;
}

}  // namespace hlm::test
