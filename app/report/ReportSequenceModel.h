#pragma once
// Which pages a report holds and in what order, decided from the export
// request alone. The single-stage report: parameters, summary, performance,
// charts, dynamics, gas assessment, then the optimizer page when there are
// candidates. The multi-stage report (a multi-stage run of more than one
// stage): parameters side by side, the multi-stage summary, one detail page
// per stage, the gas assessment (detailed, unnumbered), then one optimizer
// page per stage that has candidates. The comparison page, when asked for,
// comes last in both.
#include <QString>

#include <vector>

#include "app/store/ReportExporter.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::report {

enum class ReportPageKind {
    Parameters,
    Summary,
    Performance,
    Charts,
    Dynamics,
    GasAssessment,
    Optimizer,
    MultiStageSummary,
    StageDetail,
    Comparison,
};

//! One page of the sequence with what the page needs beyond the request.
struct ReportPageEntry {
    ReportPageKind kind = ReportPageKind::Summary;
    //! The stage whose parameters and results the page shows (0 = first stage):
    //! the analysed stage on single-stage pages, the page's stage on detail and
    //! per-stage optimizer pages.
    int stageIndex = 0;
    //! Gas assessment: its head row carries the page label (single-stage report).
    bool showPageNumber = false;
    //! Gas assessment: the health-score row is left out (multi-stage report).
    bool hideHealthRow = false;
    //! Optimizer page of one stage in the multi-stage report ("Stage 2"); empty otherwise.
    QString stageLabel{};

    bool operator==(const ReportPageEntry&) const = default;
};

//! The pages of the report the request asks for, in order.
std::vector<ReportPageEntry> reportPageSequence(const ReportExportRequest& request);

//! The parameters a page of `entry` shows: the effective record of its stage;
//! a stage index outside the project gives the first stage's record.
model::CompressorParams reportStageParams(const ReportExportRequest& request, const ReportPageEntry& entry);

}  // namespace hlm::app::report
