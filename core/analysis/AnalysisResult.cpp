/*
 * Defaults the special members of AnalysisResult out of line; they work member by member, so a
 * field added to the record needs no edit here.
 */
#include "core/analysis/AnalysisResult.h"

namespace hlm::analysis {

AnalysisResult::AnalysisResult() = default;
AnalysisResult::AnalysisResult(const AnalysisResult&) = default;
// The noexcept is a promise for the whole record: a member whose move threw would end the program
// through std::terminate.
AnalysisResult::AnalysisResult(AnalysisResult&&) noexcept = default;
AnalysisResult& AnalysisResult::operator=(const AnalysisResult&) = default;
AnalysisResult& AnalysisResult::operator=(AnalysisResult&&) noexcept = default;
AnalysisResult::~AnalysisResult() = default;

}  // namespace hlm::analysis
