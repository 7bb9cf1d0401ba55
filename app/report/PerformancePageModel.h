#pragma once
// The performance page of the single-stage report as plain data: the valve
// performance table of the four valve positions, the three dynamics columns
// and the heat-transfer row.
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::app::report {

//! One row of the valve-performance table: label, the four positions (HE suc,
//! HE dis, CE suc, CE dis) and the unit.
struct PerformanceTableRow {
    QString label{};
    std::array<QString, 4> values{};
    QString unit{};

    //! The quantity the value cells show, each at its column's place (widgets ignore it).
    std::optional<analysis::QuantityId> quantity{};

    bool operator==(const PerformanceTableRow&) const = default;
};

struct PerformancePageModel {
    std::array<QString, 6> tableHeader{};
    std::vector<PerformanceTableRow> table{};
    std::vector<ReportRowText> motion{};       //!< the head-end suction valve's motion
    std::vector<ReportRowText> springAndElement{};
    std::vector<ReportRowText> configuration{};
    std::vector<ReportRowText> heatTransfer{};

    bool operator==(const PerformancePageModel&) const = default;
};

//! "HE 2 / CE 2  (total 4)".
QString valveCountText(std::int64_t headEnd, std::int64_t crankEnd);

PerformancePageModel performancePage(const model::CompressorParams& params, const analysis::AnalysisResult& result);

}  // namespace hlm::app::report
