#pragma once
// Which pages a report holds and in what order, decided from the export
// request alone. The single-stage report: parameters, summary, performance,
// charts, dynamics, gas assessment, then the optimizer page when there are
// candidates. The multi-stage report (a multi-stage run of more than one
// stage): parameters side by side, the multi-stage summary, one detail page
// per stage, one gas assessment per stage (detailed, unnumbered, each judging
// its stage's full analysis on the chain's inputs), then one optimizer page per
// stage that has candidates. The comparison page, when asked for,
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
    //! the analysed stage on single-stage pages, the page's stage on detail, gas
    //! assessment and per-stage optimizer pages of the multi-stage report.
    int stageIndex = 0;
    //! Gas assessment: its head row carries the page label (single-stage report).
    bool showPageNumber = false;
    //! Gas assessment: the health-score row is left out (multi-stage report).
    bool hideHealthRow = false;
    //! Gas assessment and optimizer pages of one stage in the multi-stage report ("Stage 2"); empty otherwise.
    QString stageLabel{};

    bool operator==(const ReportPageEntry&) const = default;
};

//! The pages of the report the request asks for, in order.
std::vector<ReportPageEntry> reportPageSequence(const ReportExportRequest& request);

//! The parameters a page of `entry` shows: the effective record of its stage;
//! on a detail page the record the chain ran, on a multi-stage gas assessment
//! the record its stage's full analysis ran; a stage index outside the project
//! gives the first stage's record.
model::CompressorParams reportStageParams(const ReportExportRequest& request, const ReportPageEntry& entry);

}  // namespace hlm::app::report
