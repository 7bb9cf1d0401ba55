#pragma once
// The demo project's five-stage report as the store hands it to the exporter: the
// chain's result and every stage's full analysis on the chain's inputs.
#include <optional>

#include "app/store/ReportExporter.h"
#include "core/model/HLMProject.h"

namespace hlm::app::report {

//! The chain report of `project` with the first stage's analysis; absent when the chain
//! gives no result.
std::optional<ReportExportRequest> chainRequest(model::HLMProject project);

//! The demo's chain report with the first stage's analysis; absent when the chain
//! does not give the demo's five stages.
std::optional<ReportExportRequest> demoChainRequest();

}  // namespace hlm::app::report
