#pragma once
// From an export request to the report's pages: the sequence (which pages,
// ReportSequenceModel.h) turned into page builders, each building one
// ReportPage (ReportLayout.h) from what it is handed.
//
// A page builder is a function `ReportPage build<Name>Page(const ReportPageInput&)`
// declared in the page's own header and called from buildReportPage by the
// kind of its entry. Pages read `input.project.params` for their stage's
// parameters (already set to the stage the page's result belongs to) and the
// results from `input.request`; they start from reportPageSkeleton so the
// footer carries those parameters' engineer and compressor ID.
#include <functional>
#include <vector>

#include "app/report/ReportLayout.h"
#include "app/report/ReportSequenceModel.h"
#include "app/store/ReportExporter.h"
#include "core/model/HLMProject.h"

namespace hlm::app::report {

//! What one page is built from.
struct ReportPageInput {
    //! The whole export request (results, candidates, multi-stage result, engineer).
    const ReportExportRequest& request;
    //! The page's place in the sequence: kind, stage, flags.
    ReportPageEntry entry{};
    //! The request's project with `params` replaced by the page's stage parameters.
    model::HLMProject project{};
};

//! Builds one page.
using ReportPageBuilder = std::function<ReportPage(const ReportPageInput&)>;

//! The input of `entry`: its stage's parameters put in the project's `params`.
ReportPageInput reportPageInput(const ReportExportRequest& request, const ReportPageEntry& entry);

//! A page with the given head and spacing, no sections yet, and the footer of
//! the input's stage parameters.
ReportPage reportPageSkeleton(const ReportPageInput& input, ReportHead head, double spacingPt);

//! The builder of a page kind.
ReportPageBuilder reportPageBuilder(ReportPageKind kind);

//! Every page of the request's report, in order (not yet laid out on sheets).
std::vector<ReportPage> buildReportPages(const ReportExportRequest& request);

}  // namespace hlm::app::report
