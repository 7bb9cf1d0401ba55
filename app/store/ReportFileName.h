#pragma once
// The file names suggested for a PDF report and for a project saved under a new name.
#include <QString>

#include <optional>

#include "core/analysis/MultiStageChain.h"
#include "core/model/HLMProject.h"

namespace hlm::app {

//! A multi-stage result of more than one stage selects the multi-stage report.
bool isMultiStageReport(const std::optional<analysis::MultiStageResult>& multiStageResult);

//! `text` with each of / \ : * ? " < > | made "-", control and format characters
//! (bidirectional overrides among them) dropped and no leading dot: a name taken
//! from a file or a user that names one visible file in the folder offered, as
//! it reads, never a path out of it.
QString fileNameSafe(QString text);

//! Longest file name the file systems take [bytes of UTF-8].
inline constexpr qsizetype kMaxFileNameBytes = 255;

//! `stem` followed by `ending` (".pdf", "_Stage2.pdf"), the stem cut at a whole
//! character so that the name stays within kMaxFileNameBytes: a long name the
//! user typed still gives a name the save dialog takes.
QString boundedFileName(const QString& stem, const QString& ending);

//! "HMP_", the first stage's compressor ID made fileNameSafe, then "_AllStages" for a multi-stage report, else "_Stage" and the stage
//! number of the analysed stage (the stage whose pages the report holds), then ".pdf";
//! the ID cut as boundedFileName cuts it.
QString suggestedReportFileName(const model::HLMProject& project,
                                const std::optional<analysis::MultiStageResult>& multiStageResult,
                                int analysedStageIndex);

}  // namespace hlm::app
