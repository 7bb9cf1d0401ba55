/*
 * Collects the names apart from the result while walking it, then appends them after earlier
 * entries.
 */
#include "core/analysis/ResultFiniteness.h"

namespace hlm::analysis {

void reportNonFinite(AnalysisResult& result) {
    std::vector<std::string> names;
    clearNonFinite(result, detail::LazyMemberPath{}, names);
    result.nonFiniteFields.insert(result.nonFiniteFields.end(), names.begin(), names.end());
}

}  // namespace hlm::analysis
