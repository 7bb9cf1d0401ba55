// Writes seed documents for the project-file fuzzer into the directory given
// as the only argument: a new project, one with every list filled, and two with
// an unknown member nested deep, at the reader's nesting limit and past it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "core/model/ProjectFile.h"

namespace {

bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hlm::model;
    if (argc != 2) {
        std::fputs("usage: fuzz_project_file_seeds <directory>\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];

    HLMProject filled;
    filled.name = "Seed — Kompressor";
    filled.params.ringOuterDiametersM = {0.12, 0.16};
    filled.params.ringInnerDiametersM = {0.1, 0.14};
    filled.params.valveType = ValveType::Poppet;
    filled.gasMixture = {{.componentID = "CH4", .molPercent = 90.0}, {.componentID = "N2", .molPercent = 10.0}};
    filled.runHistory = {{.stageIndex = 1, .bounceRisk = 0.2, .healthScore = 88.5, .note = "run"}};
    CompressorParams secondStage;
    secondStage.stage = 2;
    secondStage.linkedStageIndex = 0;
    filled.additionalStages = {secondStage};

    // The document and its stage take two levels.
    const auto nested = [](std::size_t levels) { return std::string(levels, '[') + "1E5" + std::string(levels, ']'); };
    HLMProject deep;
    deep.params.foreignMembers["later"] = nested(ProjectFile::kMaxNestingDepth - 2);
    HLMProject tooDeep;
    tooDeep.params.foreignMembers["later"] = nested(ProjectFile::kMaxNestingDepth - 1);

    for (const auto& [name, project] : {std::pair{"new.hmp", HLMProject{}}, std::pair{"filled.hmp", filled},
                                        std::pair{"deep.hmp", deep}, std::pair{"too-deep.hmp", tooDeep}}) {
        const EncodeResult r = ProjectFile::encode(project);
        if (!r.ok() || !writeFile(dir + "/" + name, r.text)) {
            std::fprintf(stderr, "cannot write seed %s: %s\n", name, r.error.c_str());
            return 1;
        }
    }
    return 0;
}
