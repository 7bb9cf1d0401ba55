#pragma once
// The PDF report writer as the store sees it: the store collects a snapshot of
// its results and a destination, the exporter renders and writes the pages.
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/store/ChainStageAnalyses.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/model/HLMProject.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/OptimizerSettings.h"

namespace hlm::app {

//! Everything one report shows, copied from the store when the export started.
struct ReportExportRequest {
    //! The multi-stage page order: a multi-stage result of more than one stage.
    bool isMultiStage = false;
    std::optional<analysis::MultiStageResult> multiStageResult;
    //! The full analysis of each stage of multiStageResult, on the inputs the chain gave it.
    std::vector<ChainStageAnalysis> chainStageAnalyses;
    model::HLMProject project;
    std::string engineerName;
    analysis::AnalysisResult analysisResult;
    //! The stage (0 = first) that analysisResult was computed for.
    int analysisStageIndex = 0;
    //! The stage's inputs changed since analysisResult was computed.
    bool inputsChanged = false;
    //! Why a later run of the stage was refused or failed; empty when none was.
    QString laterRunRefusal;
    //! Optimizer candidates per stage index.
    std::map<int, std::vector<model::OptimizationCandidate>> stageCandidates;
    //! The capability comparison page; the store always leaves it out.
    bool includeComparison = false;
    //! The candidates the optimizer screen showed.
    std::vector<model::OptimizationCandidate> candidates;
    //! The stage (0 = first) `candidates` are of.
    int candidatesStageIndex = 0;
    //! Per stage index, the settings its candidates were swept with: the ranges the run read.
    std::map<int, optimizer::OptimizerSettings> sweptSettings;
    //! Per stage index, the stage record its candidates were swept from (an Apply since changes the stage).
    std::map<int, model::CompressorParams> sweptStages;
    //! Absolute path of the PDF file to write.
    QString destinationPath;
};

//! How an export ended: the file was written, or why it was not.
struct ReportExportOutcome {
    //! Empty when the file was written and committed.
    QString error;
    bool succeeded() const { return error.isEmpty(); }
};

using ReportExportFinished = std::function<void(const ReportExportOutcome&)>;

class ReportExporter {
public:
    virtual ~ReportExporter() = default;
    //! Renders and writes the report, then calls `finished` once (possibly
    //! later, from the event loop) with the outcome.
    virtual void exportReport(const ReportExportRequest& request, ReportExportFinished finished) = 0;
};

}  // namespace hlm::app
