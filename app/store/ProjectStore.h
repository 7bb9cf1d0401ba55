#pragma once
// The application state: the open project, the results of the last analysis,
// optimizer and multi-stage runs, the optimizer settings, the selected stage,
// the status text and the remembered files. Every screen reads and changes the
// project through this one object, on the GUI thread, and every change is
// announced by its signals. Runs go to the run services' workers and come back
// through queued deliveries; a result that arrives after the project was
// replaced is dropped. The work is done by its parts: ProjectFiles (the
// document on disk and the remembered files), ProjectRuns (analysis, chain and
// optimizer runs, with RunBook's tickets, deliveries and stop) and
// OptimizerState (settings, candidates, apply and undo).
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/store/OptimizerState.h"
#include "app/store/ProjectFiles.h"
#include "app/store/ProjectRuns.h"
#include "app/store/ReportExporter.h"
#include "app/store/RunServices.h"
#include "app/store/StageParams.h"
#include "app/store/StoreDialogs.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"
#include "core/model/EOSModel.h"
#include "core/model/HLMProject.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/OptimizerSettings.h"
#include "core/util/Date.h"
#include "core/util/Uuid.h"

namespace hlm::app {

//! Stage and candidate count of the last optimizer stage that finished.
struct OptimizerDoneMarker {
    int idx = 0;
    int count = 0;
    bool operator==(const OptimizerDoneMarker&) const = default;
};

//! Stage count and the train's shaft power of the last multi-stage run, as the Multi-Stage tiles read
//! it: not computed, naming the stage, where the train has no total.
//! A run of one stage that refused its inputs.
struct RefusedStageRun {
    int stageIndex = 0;
    std::vector<std::string> reasons;
    bool operator==(const RefusedStageRun&) const = default;
};

struct MultiDoneMarker {
    std::int64_t stages = 0;
    analysis::ShownQuantity power;  //!< TrainShaftPower [kW]
    //! The run of the selected stage that followed the chain and refused the stage as stored.
    std::optional<RefusedStageRun> selectedStageRefused;
    bool operator==(const MultiDoneMarker&) const = default;
};

//! The last finished action, for the main window's status line; every run
//! clears all six when it starts.
struct FeedbackMarkers {
    std::optional<int> lastDoneStageIndex;
    std::optional<int> lastOptimizedCount;
    std::optional<OptimizerDoneMarker> lastOptimizerDoneStage;
    std::optional<int> lastAppliedStageIndex;
    std::optional<int> lastUndoneStageIndex;
    std::optional<MultiDoneMarker> lastMultiDone;
    bool operator==(const FeedbackMarkers&) const = default;
};

class ProjectStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString statusMessage READ statusMessage WRITE setStatusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)
    Q_PROPERTY(int selectedStageIndex READ selectedStageIndex WRITE setSelectedStageIndex NOTIFY
                   selectedStageIndexChanged)
    Q_PROPERTY(QString engineerName READ engineerName WRITE setEngineerName NOTIFY engineerNameChanged)
    Q_PROPERTY(QStringList recentFiles READ recentFiles NOTIFY recentFilesChanged)

public:
    //! @name Settings keys
    //! @{
    static constexpr const char* kEngineerNameKey = "hmp.engineerName";
    static constexpr const char* kDefaultEOSKey = "hmp.defaultEOS";
    static constexpr const char* kSeededDemoKey = "hmp.hasSeededDemoProject";
    //! @}

    //! @name Fixed names and values
    //! @{
    static constexpr const char* kDemoProjectName = "Demo_A_CO2_5stage_MultiRingRD";
    static constexpr const char* kDemoResourcePath = ":/projects/Demo_A_CO2_5stage_MultiRingRD.hmp";
    static constexpr const char* kDemoFolderName = "Harlomet Pro";
    static constexpr const char* kProjectExtension = "hmp";
    static constexpr double kInterstagePressureDropBar = 0.05;
    //! @}

    //! A store on the application's engine. Reads the settings, seeds the demo
    //! project on a first launch and restores the last opened project.
    explicit ProjectStore(QObject* parent = nullptr);
    //! The same on other run services (tests script them).
    explicit ProjectStore(std::unique_ptr<RunServices> services, QObject* parent = nullptr);
    ~ProjectStore() override;

    //! The questions to the user; without them the store proceeds as if every
    //! question were answered "discard" and every file dialog cancelled.
    void setDialogs(StoreDialogs* dialogs) { m_dialogs = dialogs; }
    //! The PDF writer; without one an export stops after the file dialog.
    void setReportExporter(ReportExporter* exporter) { m_exporter = exporter; }

    //! @name The open project
    //! @{
    const model::HLMProject& currentProject() const { return m_project; }
    //! An edit by a screen: replaces the project's content (not its identity as
    //! the open document) and marks unsaved changes.
    void setCurrentProject(const model::HLMProject& project);
    //! An edit of one stage's stored record (0 = params); ignored beyond the stages.
    void setStageParams(int stageIndex, const model::CompressorParams& params);
    //! The stored records, stage 1 first.
    std::vector<model::CompressorParams> allStageParams() const;
    //! The record a run of the stage analyses (inherited machine data filled in).
    model::CompressorParams paramsForStage(int stageIndex) const;
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    //! Changes whenever the open project is replaced (new, open, reload), not on edits;
    //! work started on one project compares it before it writes.
    std::uint64_t projectGeneration() const { return m_runs.projectGeneration(); }
    //! @}

    //! @name Results
    //! @{
    const std::optional<analysis::AnalysisResult>& analysisResult() const { return m_analysisResult; }
    //! An analysis run was refused or failed after the current result was published:
    //! the result is the one of the run before (announced by analysisResultChanged).
    bool analysisResultIsStale() const { return m_analysisResult && m_laterRunRefusal; }
    //! Why the later run was refused or failed, in the current language (its status
    //! text); empty when the result is not stale.
    QString laterRunRefusal() const { return analysisResultIsStale() ? m_laterRunRefusal() : QString(); }
    //! The stage (0 = first) whose parameters the published result was computed from.
    int analysisStageIndex() const { return m_analysisStageIndex; }
    //! The inputs the published result was computed from; every figure shown beside it reads these.
    const StageInputs& analysisInputs() const { return m_analysisInputs; }
    //! The published result no longer describes its stage: the stage's inputs changed since.
    bool analysisInputsChanged() const;
    //! The stages' inputs changed since the published multi-stage result was computed.
    bool multiStageInputsChanged() const;
    //! The selected stage's inputs changed since its shown optimizer candidates were computed.
    bool optimizerInputsChanged() const;
    //! The selected stage as the shown candidates' run computed it (its pressures and
    //! temperatures are the conditions their figures hold for); none when not recorded.
    std::optional<model::CompressorParams> optimizerRunStage() const;
    //! The selected stage's entered design as the shown candidates' run evaluated it apart, where that
    //! run swept no design of its valve type; none otherwise.
    std::optional<optimizer::UnsweptEnteredDesign> optimizerUnsweptEntered() const;
    //! The runs with a lever applied the selected stage's newest optimizer run made beside it.
    std::span<const optimizer::LeverRun> optimizerLeverRuns() const;
    //! A result the report would print no longer describes its inputs: the analysed stage's, or for a
    //! report of all stages, any stage's since the multi-stage run (a stage re-analysed alone since).
    bool reportInputsChanged() const;
    //! Publishes a result of the first stage computed elsewhere (the assistant); records no run.
    void setAnalysisResult(std::optional<analysis::AnalysisResult> result);
    const std::vector<model::OptimizationCandidate>& optimizerResults() const { return m_optimizer.shown(); }
    const std::map<int, std::vector<model::OptimizationCandidate>>& allStagesOptimizerResults() const {
        return m_optimizer.byStage();
    }
    const std::map<int, model::CompressorParams>& preApplySnapshot() const { return m_optimizer.snapshots(); }
    const std::optional<analysis::MultiStageResult>& multiStageResult() const { return m_multiStageResult; }
    //! The full analysis of each stage of the published multi-stage result, on the inputs the chain gave it.
    const std::vector<ChainStageAnalysis>& chainStageAnalyses() const { return m_chainStageAnalyses; }
    const std::optional<analysis::RULEstimate>& rulEstimate() const { return m_rulEstimate; }
    const std::optional<OptimizerProgress>& optimizerProgress() const { return m_optimizer.progress(); }
    //! @}

    //! @name Run state and feedback
    //! @{
    bool isRunning() const { return m_isRunning; }
    QString statusMessage() const { return m_statusMessage; }
    //! A status text built in the current language, and again after a language switch.
    using StatusText = std::function<QString()>;
    void setStatusMessage(const QString& text);
    void setStatusMessage(StatusText text);
    //! Builds the status text again in the current language.
    void retranslateStatus();
    //! Whether the status text reports a failure (shown in the error colour).
    bool statusIsError() const { return m_statusIsError; }
    //! Sets a failure as the status text; it replaces the feedback markers, which
    //! would otherwise cover it on the status line.
    void setErrorStatus(const QString& text);
    void setErrorStatus(StatusText text);
    //! Sets a typed entry's refusal as a failure; the next change the store takes
    //! withdraws it, so the status line shows the latest outcome.
    void setRefusedEntryStatus(const QString& text);
    void setRefusedEntryStatus(StatusText text);
    //! Whether the status text warns (shown in the warning colour): done, but not all as asked.
    bool statusIsWarning() const { return m_statusIsWarning; }
    //! Sets a warning as the status text (an open that dropped or changed something);
    //! like a failure it replaces the feedback markers.
    void setWarningStatus(const QString& text);
    void setWarningStatus(StatusText text);
    //! Name of the project file restored at start or opened through the open dialog.
    const std::optional<QString>& restoredFileName() const { return m_restoredFileName; }
    const FeedbackMarkers& feedback() const { return m_feedback; }
    //! Whether the editors mark the inputs the analysis refuses: set by a run refused for
    //! inputs a field holds, until a run is computed or the project is replaced.
    bool marksRefusedInputs() const { return m_marksRefusedInputs; }
    //! @}

    //! @name Settings the screens edit
    //! @{
    QString engineerName() const { return m_engineerName; }
    //! Stored under "hmp.engineerName" on every change.
    void setEngineerName(const QString& name);
    model::EOSModel defaultEOS() const { return m_defaultEOS; }
    //! Stored under "hmp.defaultEOS" (its raw text) on every change.
    void setDefaultEOS(model::EOSModel model);
    //! The optimizer settings in the optimizer's units (spring rates in N/m; the screen shows N/mm).
    //! Nothing is checked here; a run narrows what it sends.
    const optimizer::OptimizerSettings& optimizerSetup() const { return m_optimizer.setup(); }
    void setOptimizerSetup(const optimizer::OptimizerSettings& setup);
    int selectedStageIndex() const { return m_selectedStageIndex; }
    //! Selects a stage; after an all-stages optimizer run the shown candidates
    //! follow the selection.
    void setSelectedStageIndex(int index);
    //! @}

    //! @name Files
    //! @{
    //! Recent project files, most recent first (absolute paths, at most 20).
    QStringList recentFiles() const { return m_recentFiles; }
    //! The current document: saves go here; empty when there is none.
    QString watchedFilePath() const { return m_files.watchedFilePath(); }
    //! "Projects" in the application's data folder, created when missing.
    QString projectsFolderPath() const;
    //! "Harlomet Pro" in the user's documents folder (not created here).
    static QString demoFolderPath();
    //! @}

public slots:
    //! @name Analysis runs
    //! @{
    //! Analyses one stage (its effective record), with the joint rod-load pass of
    //! a linked stage; publishes the result, records the run and refreshes the
    //! remaining-life estimate. Nothing happens for an index beyond the stages.
    void runAnalysisAndRecord(int stageIndex, hlm::util::Date date, const QString& note);
    void runAnalysisAndRecord(int stageIndex) { runAnalysisAndRecord(stageIndex, util::Date::now(), QString()); }
    //! Analyses the first stage as stored and records it as stage 0.
    void runAnalysis();
    void refreshRULEstimate();
    //! The chain over all stages, then the ordinary run of the selected stage.
    //! No efficiency: the first stage's intercoolerEfficiency.
    void runMultiStage(std::optional<double> intercoolerEfficiency = std::nullopt);
    //! @}

    //! @name Optimizer
    //! @{
    void runOptimizer();
    void runAllStagesOptimizer();
    //! Ends every optimizer run at once; other runs go on.
    void stopOptimizer();
    //! Writes the best shown candidates into the selected stage, keeping a snapshot.
    void applyCandidate();
    void undoApply();
    //! @}

    //! @name Project files
    //! @{
    //! Asks about unsaved changes, then starts a new project.
    void newProject();
    //! Writes the open project to the current document, or into the projects
    //! folder under its id. When another program changed the document since it
    //! was loaded or last saved, asks first (overwrite, reload, save as). A
    //! failure sets an error status and shows an error; returns success.
    bool saveProject();
    //! The Save command: saveProject, then "Project saved" on success.
    void save();
    //! Asks for a file and writes the project there; it becomes the current document.
    void presentSaveAsPanel();
    //! Opens the project document at `path` (asking about unsaved changes first).
    void openProject(const QString& path);
    //! The sidebar's choice of a project: saves the open one, and opens `path`
    //! only when that save succeeded. Returns whether `path` was opened.
    bool switchToProject(const QString& path);
    //! Opens a document named when the program was started; it takes the place
    //! of the restored project, and the status names the file or why it failed.
    void openFromCommandLine(const QString& path);
    //! Asks for a file and opens it.
    void presentOpenPanel();
    //! Opens the document of the projects folder named by `id`; silent on failure.
    void loadProject(const hlm::util::Uuid& id);
    //! Deletes a project document, forgets it in the recent files and starts a
    //! new project when it was the open one. Does not ask.
    void deleteProject(const QString& path);
    //! Asks whether the file may be deleted, then deletes it; returns whether it did.
    bool confirmAndDeleteProject(const QString& path);
    //! Whether the application may quit: asks about unsaved changes.
    bool confirmQuit();
    //! Suggests a file name, asks for the destination and hands the report to
    //! the exporter. Needs an analysis result or a chain result of several stages.
    void exportPDF();
    //! Whether a report is being written (the busy indication of the export).
    bool isExportingPDF() const { return m_exportingPDF; }
    //! @}

    //! @name Watching and remembered files
    //! @{
    void startWatchingFile(const QString& path);
    void stopWatchingFile();
    //! Reads the current document again (after an outside change).
    void reloadWatchedFile();
    void rememberLastOpened(const QString& path);
    void addRecentFile(const QString& path);
    void persistRecentFiles();
    void seedDemoProjectIfNeeded();
    //! @}

signals:
    void projectChanged();
    //! Another project took the open one's place (new, opened, reloaded).
    void projectReplaced();
    void analysisResultChanged();
    void optimizerResultsChanged();
    void allStagesOptimizerResultsChanged();
    void preApplySnapshotChanged();
    void multiStageResultChanged();
    void rulEstimateChanged();
    void optimizerProgressChanged();
    void isRunningChanged(bool running);
    void statusMessageChanged(const QString& text);
    void statusIsErrorChanged(bool isError);
    void statusIsWarningChanged(bool isWarning);
    //! A PDF export started or ended.
    void exportingPDFChanged(bool exporting);
    void restoredFileNameChanged();
    void feedbackChanged();
    void engineerNameChanged(const QString& name);
    void defaultEOSChanged();
    void optimizerSetupChanged();
    void selectedStageIndexChanged(int index);
    void recentFilesChanged();
    //! A project file was written, opened or deleted: lists of saved projects are out of date.
    void projectFilesChanged();
    void hasUnsavedChangesChanged(bool unsaved);
    void marksRefusedInputsChanged(bool marks);

private:
    friend class ProjectFiles;
    friend class ProjectRuns;

    void startUp();
    void setRunning(bool running);
    void clearFeedbackForRun();
    //! A run was refused or failed after the current result was published: the
    //! result stays, marked stale with `why`.
    void markAnalysisResultStale(StatusText why);
    //! The stage records and gas mixture of a train, as a chain run reads them.
    using TrainInputs = std::pair<std::vector<model::CompressorParams>, std::vector<model::GasFraction>>;
    //! A chain run's failure as the status text, until another text replaces it or `train`,
    //! the train it ran, is no longer the project's.
    void setChainErrorStatus(StatusText text, TrainInputs train);

    void setProject(model::HLMProject project);
    void setUnsavedChanges(bool unsaved);
    //! No inputs: the stage's current ones.
    void setAnalysisResultValue(std::optional<analysis::AnalysisResult> result, int stageIndex = 0,
                                std::optional<StageInputs> inputs = std::nullopt);
    //! The chain's result and its stages' full analyses, published together.
    void setMultiStageResult(std::optional<analysis::MultiStageResult> result,
                             std::vector<ChainStageAnalysis> stageAnalyses = {});
    void setRulEstimate(std::optional<analysis::RULEstimate> estimate);
    void setStatusIsError(bool isError);
    void setStatusIsWarning(bool isWarning);
    void setRestoredFileName(std::optional<QString> name);
    void setFeedback(const FeedbackMarkers& markers);
    void setRecentFiles(const QStringList& files);
    void setMarksRefusedInputs(bool marks);

    // Declared first so that it is destroyed last: workers may still be finishing its jobs.
    ProjectRuns m_runs;

    model::HLMProject m_project;
    std::optional<analysis::AnalysisResult> m_analysisResult;
    StageInputs m_analysisInputs;
    //! The stage records and mixture of the published multi-stage result.
    TrainInputs m_multiStageInputs;
    std::optional<analysis::MultiStageResult> m_multiStageResult;
    std::vector<ChainStageAnalysis> m_chainStageAnalyses;
    std::optional<analysis::RULEstimate> m_rulEstimate;
    bool m_isRunning = false;
    QString m_statusMessage;
    StatusText m_statusText;  //!< builds m_statusMessage; none for a text given as it is
    //! The train a chain's failure on the status line describes; none for any other text.
    std::optional<TrainInputs> m_statusTrain;
    bool m_statusIsError = false;
    bool m_statusIsWarning = false;
    //! The status text is what an entry drew (its refusal, or a warning on what it was taken as), which the next
    //! change withdraws.
    bool m_statusIsEntryOutcome = false;
    //! Why the last run after the published result was refused or failed; none while it stands.
    StatusText m_laterRunRefusal;
    std::optional<QString> m_restoredFileName;
    FeedbackMarkers m_feedback;
    QString m_engineerName;
    model::EOSModel m_defaultEOS = model::EOSModel::PengRobinson;
    int m_selectedStageIndex = 0;
    int m_analysisStageIndex = 0;
    int m_remainingLifeStageIndex = 0;  //!< the stage whose runs the remaining-life estimate covers
    QStringList m_recentFiles;
    bool m_hasUnsavedChanges = false;
    bool m_marksRefusedInputs = false;

    StoreDialogs* m_dialogs = nullptr;
    ReportExporter* m_exporter = nullptr;
    bool m_exportingPDF = false;

    OptimizerState m_optimizer;
    ProjectFiles m_files;
};

}  // namespace hlm::app
