#pragma once
// The four tools the model may call, as every request carries them.
#include <nlohmann/json.hpp>

namespace hlm::app::assistant {

//! @name Tool names
//! @{
inline constexpr const char* kSetParametersTool = "set_parameters";
inline constexpr const char* kRunAnalysisTool = "run_analysis";
inline constexpr const char* kSetReportSummaryTool = "set_report_summary";
inline constexpr const char* kGetOptimizerResultsTool = "get_optimizer_results";
//! @}

//! The definitions in the order set_parameters, run_analysis, set_report_summary,
//! get_optimizer_results; built once and shared by all requests.
const nlohmann::json& toolDefinitions();

}  // namespace hlm::app::assistant
