#pragma once
// The file name suggested for a PDF report.
#include <QString>

#include <optional>

#include "core/analysis/MultiStageChain.h"
#include "core/model/HLMProject.h"

namespace hlm::app {

//! A multi-stage result of more than one stage selects the multi-stage report.
bool isMultiStageReport(const std::optional<analysis::MultiStageResult>& multiStageResult);

//! "HMP_", the first stage's compressor ID with / \ : * ? " < > | each made "-",
//! then "_AllStages" for a multi-stage report, else "_Stage" and the stage
//! number of the analysed stage (the stage whose pages the report holds), then ".pdf".
QString suggestedReportFileName(const model::HLMProject& project,
                                const std::optional<analysis::MultiStageResult>& multiStageResult,
                                int analysedStageIndex);

}  // namespace hlm::app
