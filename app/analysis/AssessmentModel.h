#pragma once
// The API 618 checklist as plain data: twenty rows of label, value text (with
// its own limit) and verdict, in the same order for every valve type. A row
// whose input is missing or not finite shows "—" and is not assessed: it gets
// no pass mark.
#include <QString>

#include <span>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

enum class RowVerdict : std::uint8_t { Pass, Fail, NotAssessed };

struct AssessmentRow {
    QString label;
    QString value;
    RowVerdict verdict = RowVerdict::NotAssessed;

    bool operator==(const AssessmentRow&) const = default;
};

inline constexpr std::size_t kAssessmentRowCount = 20;

//! Flutter risk index from which a valve is flagged and fails (0 … 1).
inline constexpr double kFlutterRiskLimit = 0.30;
//! True from the limit on (and for a value that is not a number).
bool flutterRiskExceeded(double risk);

//! Discharge-temperature limit [°C]: 200 when the inert share (CO2, N2, Ar, He,
//! H2O, exact identifiers) of the summed percentages exceeds 0.8, else 170
//! (also for an empty mixture or one without positive percentages).
double dischargeTempLimitC(std::span<const model::GasFraction> mixture);

//! Valve-element velocity limit [m/s]: 8.0 above 10 bar suction, else
//! 3.5 × √(0.5 · pDis / max(pSuc, 0.1)).
double elementVelocityLimitMs(double pSucBar, double pDisBar);

//! The twenty rows.
std::vector<AssessmentRow> assessmentRows(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                          std::span<const model::GasFraction> mixture);

}  // namespace hlm::app::results
