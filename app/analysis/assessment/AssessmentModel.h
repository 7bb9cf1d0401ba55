#pragma once
// The API 618 checklist as plain data: twenty rows of label, value text (with
// its own limit) and verdict, in the same order for every valve type. A row
// whose input is missing or not finite shows "—" and is not assessed: it gets
// no pass mark.
#include <QString>

#include <span>
#include <vector>

#include "core/analysis/AssessmentLimits.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

enum class RowVerdict : std::uint8_t { Pass, Fail, NotAssessed };

struct AssessmentRow {
    QString label;
    QString value;
    RowVerdict verdict = RowVerdict::NotAssessed;

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const AssessmentRow&) const = default;
};

inline constexpr std::size_t kAssessmentRowCount = 20;

// The limits live in the core, shared with the report's criteria tables.
using analysis::dischargeTempLimitC;
using analysis::elementVelocityLimitMs;
using analysis::flutterRiskExceeded;
using analysis::kFlutterRiskLimit;

//! The twenty rows.
std::vector<AssessmentRow> assessmentRows(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                          std::span<const model::GasFraction> mixture);

}  // namespace hlm::app::results
