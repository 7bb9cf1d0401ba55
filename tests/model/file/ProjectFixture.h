#pragma once
// A project in which every stored value differs from a new project's, with
// texts that need escaping or are not ASCII: what a lossless file must keep.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model/EnumText.h"
#include "core/model/HLMProject.h"
#include "core/util/Format.h"

namespace hlm::model::testing {

// Moves every field of a record away from its current value; `seed` makes the
// stages of one project differ from each other.
struct FieldScrambler {
    int seed = 0;
    int counter = 0;

    void operator()(std::string_view name, std::string& v) {
        v = util::format("{} Nozzle Disc (Low ΔP) №{} \"q\" \\ \t", name, seed);
        ++counter;
    }
    void operator()(std::string_view, std::int64_t& v) { v += 2 + seed + counter++; }
    // Positive steps keep every diameter positive; 0.1 steps are not exact in binary.
    void operator()(std::string_view, double& v) { v += 0.1 * (1 + seed + counter++) + 1e-9; }
    void operator()(std::string_view, bool& v) { v = !v; }
    void operator()(std::string_view, std::vector<double>& v) {
        v = {0.1 + 0.01 * seed, 0.2, 0.30000000000000004};
    }
    template <StoredEnum E>
    void operator()(std::string_view, E& v) {
        const auto cases = enumAllCases<E>();
        v = cases[cases.size() - 1];
    }
};

inline CompressorParams scrambledStage(int seed) {
    CompressorParams p;
    forEachField(p, FieldScrambler{.seed = seed});
    return p;
}

inline HLMProject populatedProject() {
    HLMProject project;
    project.name = "Компрессор K-101 / Nozzle Disc (Low ΔP)";
    project.createdAt = util::Date{7.123456789e8};
    project.modifiedAt = util::Date{-12.5};  // before 2001
    project.params = scrambledStage(0);
    project.params.stage = std::numeric_limits<std::int64_t>::max();
    project.params.linkedStageIndex = std::numeric_limits<std::int64_t>::min();
    project.params.rpm = 1e-300;
    project.params.pipeLengthM = 1.7976931348623157e308;
    project.additionalStages = {scrambledStage(1), scrambledStage(2)};
    project.additionalStages[1].ringInnerDiametersM = {};  // lists are independent
    project.gasMixture = {{.componentID = "CH4", .molPercent = 85.5},
                          {.componentID = "CO2", .molPercent = 14.5},
                          {.componentID = "H2S", .molPercent = 0.0}};
    project.runHistory = {{.date = util::Date{7.2e8}, .stageIndex = 0, .bounceRisk = 0.25, .flutterRisk = 0.1,
                           .healthScore = 97.5, .valveLoss = 3.3, .note = "Замечание: клапан заменён"},
                          {.date = util::Date{7.3e8 + 0.001}, .stageIndex = 2, .bounceRisk = 1.0, .flutterRisk = 0.7,
                           .healthScore = 12.0, .valveLoss = 0.0, .note = ""}};
    project.executiveSummary = "Line one\nLine two — ΔP «ok»";
    return project;
}

}  // namespace hlm::model::testing
