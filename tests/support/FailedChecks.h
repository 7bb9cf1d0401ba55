#pragma once
// What the analysis of a project shows failing (✗): every judged figure of the catalogue, by key,
// and the timing map's verdicts, which no single figure carries. Tests that apply an optimizer
// design hold the stage Apply leaves against it.
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/HLMProject.h"

namespace hlm::test {

inline std::vector<std::string> failedChecks(const model::HLMProject& project) {
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    std::vector<std::string> failed;
    for (int i = 0; i < static_cast<int>(analysis::QuantityId::Count); ++i) {
        const auto id = static_cast<analysis::QuantityId>(i);
        for (const analysis::QuantityPlace place : analysis::quantityPlaces(id)) {
            const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, r, project.params, project.gasMixture);
            if (q.risk == analysis::Risk::Fail) failed.push_back(analysis::quantityKey(q.tag));
        }
    }
    if (!analysis::motionTimingVerdict(r.valveTiming, r.cdODE).pass()) failed.emplace_back("valve timing or lift use");
    return failed;
}

}  // namespace hlm::test
