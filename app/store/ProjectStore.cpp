#include "app/store/ProjectStore.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QVariant>

#include "app/store/RecentFiles.h"
#include "app/store/ReportFileName.h"
#include "app/store/ResultNotes.h"
#include "app/store/StageParams.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

// Resources of a static library are registered by hand, from the global namespace.
static void registerAppResources() { Q_INIT_RESOURCE(harlomet); }

namespace hlm::app {

// ---- Construction ----

ProjectStore::ProjectStore(QObject* parent) : ProjectStore(std::make_unique<EngineRunServices>(), parent) {}

ProjectStore::ProjectStore(std::unique_ptr<RunServices> services, QObject* parent)
    : QObject(parent), m_runs(*this, std::move(services)), m_statusMessage(status::ready()), m_statusText(&status::ready), m_files(*this) {
    registerAppResources();
    connect(&m_optimizer, &OptimizerState::setupChanged, this, &ProjectStore::optimizerSetupChanged);
    connect(&m_optimizer, &OptimizerState::shownChanged, this, &ProjectStore::optimizerResultsChanged);
    connect(&m_optimizer, &OptimizerState::byStageChanged, this, &ProjectStore::allStagesOptimizerResultsChanged);
    connect(&m_optimizer, &OptimizerState::snapshotsChanged, this, &ProjectStore::preApplySnapshotChanged);
    connect(&m_optimizer, &OptimizerState::progressChanged, this, &ProjectStore::optimizerProgressChanged);
    startUp();
}

ProjectStore::~ProjectStore() = default;

void ProjectStore::startUp() {
    // Settings that are absent or of another kind leave the initial values.
    const QSettings settings;
    const QVariant name = settings.value(kEngineerNameKey);
    if (name.typeId() == QMetaType::QString) m_engineerName = name.toString();
    const QVariant eos = settings.value(kDefaultEOSKey);
    if (eos.typeId() == QMetaType::QString) {
        if (const auto model = model::eosModelFromRawValue(eos.toString().toStdString())) m_defaultEOS = *model;
    }
    if (const auto recent = RecentFiles::readStored()) m_recentFiles = *recent;

    m_files.seedDemoProjectIfNeeded();
    m_files.restoreLastOpened();
}

// ---- Project and stages ----

void ProjectStore::setCurrentProject(const model::HLMProject& project) {
    model::HLMProject edited = project;
    unifySharedFields(edited);  // a further stage's own copy of a shared field is no edit
    if (edited == m_project) return;
    setProject(std::move(edited));
    setUnsavedChanges(true);
    // A change taken after an entry's refusal or warning is the latest outcome: the refusal or warning goes.
    if (m_statusIsEntryOutcome) setStatusMessage(&status::ready);
    // A selected stage that is gone (an Undo, an import) leaves the selection on the last one.
    const auto lastIndex = static_cast<int>(m_project.stageCount()) - 1;
    if (m_selectedStageIndex > lastIndex) setSelectedStageIndex(lastIndex);
}

void ProjectStore::setStageParams(int stageIndex, const model::CompressorParams& params) {
    if (stageIndex < 0) return;
    model::HLMProject project = m_project;
    model::CompressorParams* stage = project.stage(static_cast<std::size_t>(stageIndex));
    if (stage == nullptr) return;
    // An entry that leaves the crank end with valves on one side only is taken, with a warning that the next
    // change withdraws: that end draws no gas.
    const bool leavesCrankEndOneSided = params.crankEndValvesOneSided() && !stage->crankEndValvesOneSided();
    *stage = params;
    setCurrentProject(project);
    if (leavesCrankEndOneSided) {
        setWarningStatus([stageIndex] { return status::crankEndValvesOneSided(stageIndex); });
        m_statusIsEntryOutcome = true;
    }
}

std::vector<model::CompressorParams> ProjectStore::allStageParams() const { return app::allStageParams(m_project); }

model::CompressorParams ProjectStore::paramsForStage(int stageIndex) const {
    return app::paramsForStage(m_project, stageIndex);
}

void ProjectStore::setSelectedStageIndex(int index) {
    if (index == m_selectedStageIndex) return;
    m_selectedStageIndex = index;
    emit selectedStageIndexChanged(index);
    m_remainingLifeStageIndex = index;
    refreshRULEstimate();
    // After an all-stages optimizer run the shown candidates follow the stage.
    if (!m_optimizer.byStage().empty()) m_optimizer.showStage(index);
}

void ProjectStore::refreshRULEstimate() {
    // Trends only mean something within one stage: that stage's runs alone (the
    // stage last run, or the stage the user selected since).
    setRulEstimate(analysis::RULEstimator::estimateForStage(m_project.runHistory, m_remainingLifeStageIndex));
}

// ---- Field setters: emit only on a real change ----

void ProjectStore::setProject(model::HLMProject project) {
    // One machine: whatever path a project comes by, its stages share the first stage's shared fields.
    unifySharedFields(project);
    if (project == m_project) return;
    m_project = std::move(project);
    emit projectChanged();
    // A chain result of stages that are gone describes no machine the project holds, and a
    // project of fewer stages offers no run to refresh it: the report must not print it.
    if (m_multiStageResult && m_project.stageCount() < m_multiStageInputs.first.size()) setMultiStageResult(std::nullopt);
    // The chain's line describes the train it ran: once the stages are no longer those, it goes.
    if (m_feedback.lastMultiDone && (!m_multiStageResult || multiStageInputsChanged())) {
        FeedbackMarkers markers = m_feedback;
        markers.lastMultiDone.reset();
        setFeedback(markers);
        setStatusMessage(QString());
    }
    // So does a chain's failure, whichever stage was edited.
    if (m_statusTrain && (m_statusTrain->first != allStageParams() || m_statusTrain->second != m_project.gasMixture))
        setStatusMessage(QString());
}

void ProjectStore::setUnsavedChanges(bool unsaved) {
    if (unsaved == m_hasUnsavedChanges) return;
    m_hasUnsavedChanges = unsaved;
    emit hasUnsavedChangesChanged(unsaved);
}

void ProjectStore::setAnalysisResult(std::optional<analysis::AnalysisResult> result) {
    setAnalysisResultValue(std::move(result));
}

void ProjectStore::setAnalysisResultValue(std::optional<analysis::AnalysisResult> result, int stageIndex,
                                          std::optional<StageInputs> inputs) {
    // Results are not compared: a new run is news even when it repeats the last one.
    if (!result && !m_analysisResult) return;
    m_analysisResult = std::move(result);
    m_analysisStageIndex = stageIndex;
    m_analysisInputs = std::move(inputs).value_or(stageInputs(m_project, stageIndex));
    m_laterRunRefusal = nullptr;
    emit analysisResultChanged();
}

void ProjectStore::markAnalysisResultStale(StatusText why) {
    if (!m_analysisResult) return;
    m_laterRunRefusal = std::move(why);
    emit analysisResultChanged();
}

void ProjectStore::setMultiStageResult(std::optional<analysis::MultiStageResult> result,
                                       std::vector<ChainStageAnalysis> stageAnalyses) {
    if (!result && !m_multiStageResult) return;
    m_multiStageResult = std::move(result);
    m_chainStageAnalyses = m_multiStageResult ? std::move(stageAnalyses) : std::vector<ChainStageAnalysis>{};
    emit multiStageResultChanged();
}

void ProjectStore::setRulEstimate(std::optional<analysis::RULEstimate> estimate) {
    if (estimate == m_rulEstimate) return;
    m_rulEstimate = std::move(estimate);
    emit rulEstimateChanged();
}

void ProjectStore::setStatusMessage(const QString& text) {
    setStatusMessage(StatusText{[text] { return text; }});
}

void ProjectStore::setStatusMessage(StatusText text) {
    m_statusTrain.reset();
    m_statusIsEntryOutcome = false;
    setStatusIsError(false);
    setStatusIsWarning(false);
    m_statusText = std::move(text);
    retranslateStatus();
}

void ProjectStore::retranslateStatus() {
    const QString text = m_statusText ? m_statusText() : m_statusMessage;
    if (text == m_statusMessage) return;
    m_statusMessage = text;
    emit statusMessageChanged(text);
}

void ProjectStore::setErrorStatus(const QString& text) {
    setErrorStatus(StatusText{[text] { return text; }});
}

void ProjectStore::setErrorStatus(StatusText text) {
    clearFeedbackForRun();
    setStatusMessage(std::move(text));
    setStatusIsError(true);
}

void ProjectStore::setRefusedEntryStatus(const QString& text) {
    setRefusedEntryStatus(StatusText{[text] { return text; }});
}

void ProjectStore::setRefusedEntryStatus(StatusText text) {
    setErrorStatus(std::move(text));
    m_statusIsEntryOutcome = true;
}

void ProjectStore::setChainErrorStatus(StatusText text, TrainInputs train) {
    setErrorStatus(std::move(text));
    m_statusTrain = std::move(train);
}

void ProjectStore::setWarningStatus(const QString& text) {
    setWarningStatus(StatusText{[text] { return text; }});
}

void ProjectStore::setWarningStatus(StatusText text) {
    clearFeedbackForRun();
    setStatusMessage(std::move(text));
    setStatusIsWarning(true);
}

void ProjectStore::setStatusIsWarning(bool isWarning) {
    if (isWarning == m_statusIsWarning) return;
    m_statusIsWarning = isWarning;
    emit statusIsWarningChanged(isWarning);
}

void ProjectStore::setStatusIsError(bool isError) {
    if (isError == m_statusIsError) return;
    m_statusIsError = isError;
    emit statusIsErrorChanged(isError);
}

void ProjectStore::setMarksRefusedInputs(bool marks) {
    if (marks == m_marksRefusedInputs) return;
    m_marksRefusedInputs = marks;
    emit marksRefusedInputsChanged(marks);
}

void ProjectStore::setRestoredFileName(std::optional<QString> name) {
    if (name == m_restoredFileName) return;
    m_restoredFileName = std::move(name);
    emit restoredFileNameChanged();
}

void ProjectStore::setFeedback(const FeedbackMarkers& markers) {
    if (markers == m_feedback) return;
    m_feedback = markers;
    emit feedbackChanged();
}

void ProjectStore::setRecentFiles(const QStringList& files) {
    if (files == m_recentFiles) return;
    m_recentFiles = files;
    emit recentFilesChanged();
}

void ProjectStore::setEngineerName(const QString& name) {
    if (name == m_engineerName) return;
    m_engineerName = name;
    QSettings().setValue(kEngineerNameKey, name);
    emit engineerNameChanged(name);
}

void ProjectStore::setDefaultEOS(model::EOSModel model) {
    if (model == m_defaultEOS) return;
    m_defaultEOS = model;
    QSettings().setValue(kDefaultEOSKey, ui::toQString(model::rawValue(model)));
    emit defaultEOSChanged();
}

void ProjectStore::setOptimizerSetup(const optimizer::OptimizerSettings& setup) { m_optimizer.setSetup(setup); }

// ---- Whether a result still describes its inputs ----

bool ProjectStore::analysisInputsChanged() const {
    if (!m_analysisResult) return false;
    return m_analysisInputs != stageInputs(m_project, m_analysisStageIndex);
}

bool ProjectStore::multiStageInputsChanged() const {
    return m_multiStageResult &&
           (m_multiStageInputs.first != allStageParams() || m_multiStageInputs.second != m_project.gasMixture);
}

bool ProjectStore::reportInputsChanged() const {
    return analysisInputsChanged() || (isMultiStageReport(m_multiStageResult) && multiStageInputsChanged());
}

bool ProjectStore::optimizerInputsChanged() const {
    return m_optimizer.inputsChanged(m_selectedStageIndex, stageInputs(m_project, m_selectedStageIndex));
}

std::optional<model::CompressorParams> ProjectStore::optimizerRunStage() const {
    const StageInputs* inputs = m_optimizer.runInputs(m_selectedStageIndex);
    if (inputs == nullptr) return std::nullopt;
    return inputs->stage;
}

std::optional<optimizer::UnsweptEnteredDesign> ProjectStore::optimizerUnsweptEntered() const {
    return m_optimizer.unsweptEntered(m_selectedStageIndex);
}

std::span<const optimizer::LeverRun> ProjectStore::optimizerLeverRuns() const {
    return m_optimizer.leverRuns(m_selectedStageIndex);
}

void ProjectStore::setRunning(bool running) {
    if (running == m_isRunning) return;
    m_isRunning = running;
    emit isRunningChanged(running);
}

void ProjectStore::clearFeedbackForRun() {
    setRestoredFileName(std::nullopt);
    setFeedback({});
}

// ---- Runs ----

void ProjectStore::runAnalysisAndRecord(int stageIndex, util::Date date, const QString& note) {
    m_runs.runAnalysisAndRecord(stageIndex, date, note);
}

void ProjectStore::runAnalysis() { m_runs.runAnalysis(); }

void ProjectStore::runMultiStage(std::optional<double> intercoolerEfficiency) {
    m_runs.runMultiStage(intercoolerEfficiency);
}

void ProjectStore::runOptimizer() { m_runs.runOptimizer(); }

void ProjectStore::runAllStagesOptimizer() { m_runs.runAllStagesOptimizer(); }

void ProjectStore::stopOptimizer() { m_runs.stopOptimizer(); }

// ---- Applying and undoing a candidate ----

void ProjectStore::applyCandidate() {
    const int s = m_selectedStageIndex;
    const ApplyOutcome outcome = m_optimizer.apply(m_project, s);
    if (outcome.refusal == ApplyRefusal::NoFeasibleDesign) return setErrorStatus(&status::notAppliedNoneFeasible);
    if (outcome.refusal == ApplyRefusal::InputsChanged) return setErrorStatus(&status::notAppliedInputsChanged);
    if (!outcome.project) return;
    setCurrentProject(*outcome.project);
    // The newest action is what the status line says, not the run before it.
    setRestoredFileName(std::nullopt);
    setFeedback(FeedbackMarkers{.lastAppliedStageIndex = s});
    setStatusMessage([s] { return status::applied(s); });
}

void ProjectStore::undoApply() {
    const int s = m_selectedStageIndex;
    const std::optional<model::HLMProject> project = m_optimizer.undone(m_project, s);
    if (!project) return;
    setCurrentProject(*project);
    m_optimizer.forgetSnapshot(s);
    setRestoredFileName(std::nullopt);
    setFeedback(FeedbackMarkers{.lastUndoneStageIndex = s});
    setStatusMessage([s] { return status::undone(s); });
}

// ---- Project files ----

void ProjectStore::newProject() { m_files.newProject(); }
bool ProjectStore::saveProject() { return m_files.saveProject(); }

void ProjectStore::save() {
    if (!saveProject()) return;
    // The name of the file opened before would cover the news on the status line.
    setRestoredFileName(std::nullopt);
    setStatusMessage(&status::projectSaved);
}

void ProjectStore::presentSaveAsPanel() { m_files.presentSaveAsPanel(); }
void ProjectStore::openProject(const QString& path) { m_files.openProject(path); }
bool ProjectStore::switchToProject(const QString& path) { return m_files.switchToProject(path); }
void ProjectStore::openFromCommandLine(const QString& path) { m_files.openFromCommandLine(path); }
void ProjectStore::presentOpenPanel() { m_files.presentOpenPanel(); }
void ProjectStore::loadProject(const util::Uuid& id) { m_files.loadProject(id); }
void ProjectStore::deleteProject(const QString& path) { m_files.deleteProject(path); }
bool ProjectStore::confirmAndDeleteProject(const QString& path) { return m_files.confirmAndDeleteProject(path); }
bool ProjectStore::confirmQuit() { return m_files.confirmQuit(); }
QString ProjectStore::projectsFolderPath() const { return ProjectFiles::projectsFolderPath(); }
QString ProjectStore::demoFolderPath() { return ProjectFiles::demoFolderPath(); }

void ProjectStore::startWatchingFile(const QString& path) { m_files.startWatchingFile(path); }
void ProjectStore::stopWatchingFile() { m_files.stopWatchingFile(); }
void ProjectStore::reloadWatchedFile() { m_files.reloadWatchedFile(); }
void ProjectStore::rememberLastOpened(const QString& path) { m_files.rememberLastOpened(path); }
void ProjectStore::addRecentFile(const QString& path) { m_files.addRecentFile(path); }
void ProjectStore::persistRecentFiles() { m_files.persistRecentFiles(); }
void ProjectStore::seedDemoProjectIfNeeded() { m_files.seedDemoProjectIfNeeded(); }

// ---- The PDF report ----

void ProjectStore::exportPDF() {
    if (m_exportingPDF) return;
    const bool multiStage = isMultiStageReport(m_multiStageResult);
    if (!m_analysisResult && !multiStage) {
        // A report is built around an analysis result, or a chain's; say so rather than nothing.
        setErrorStatus(&status::pdfNeedsAnalysis);
        return;
    }
    if (m_exporter == nullptr) {
        // Never ask for a file that nothing would write.
        setStatusMessage(&status::pdfExportUnavailable);
        return;
    }
    ReportExportRequest request;
    request.isMultiStage = multiStage;
    request.multiStageResult = m_multiStageResult;
    request.chainStageAnalyses = m_chainStageAnalyses;
    // The pages describe the inputs the result was computed from: a chain's pages the stages the
    // chain ran on, even after stages were added or removed since; a stage's pages the stage run's.
    request.project = request.isMultiStage ? withStages(m_project, m_multiStageInputs.first, m_multiStageInputs.second)
                                           : m_project;
    if (!request.isMultiStage) {
        if (model::CompressorParams* stage = request.project.stage(static_cast<std::size_t>(m_analysisStageIndex)))
            *stage = m_analysisInputs.stage;
        request.project.gasMixture = m_analysisInputs.gasMixture;
    }
    request.inputsChanged = reportInputsChanged();
    request.laterRunRefusal = laterRunRefusal();
    request.engineerName = m_engineerName.toStdString();
    // A chain's report stands without one: its pages show every stage's own analysis.
    if (m_analysisResult) request.analysisResult = *m_analysisResult;
    request.analysisStageIndex = m_analysisStageIndex;
    if (const std::optional<ReportRefusal> refusal = reportRefusalOf(request)) {
        // Never ask for a file for a report that will not be written.
        setErrorStatus([refusal = *refusal] { return reportRefusalText(refusal); });
        return;
    }
    request.stageCandidates = m_optimizer.byStage();
    request.includeComparison = false;
    request.candidates = m_optimizer.shown();
    request.candidatesStageIndex = m_selectedStageIndex;
    request.sweptSettings = m_optimizer.sweptSettings();
    for (const auto& [index, settings] : request.sweptSettings)
        if (const StageInputs* inputs = m_optimizer.runInputs(index)) request.sweptStages[index] = inputs->stage;
    if (m_dialogs == nullptr) return;
    const QString destination = m_dialogs->saveFileName(
        SaveFileRequest{.title = {},
                        .nameLabel = {},
                        .suggestedName = suggestedReportFileName(m_project, m_multiStageResult, m_analysisStageIndex),
                        .filter = QStringLiteral("PDF (*.pdf)"),
                        // It writes a file, nothing goes to a printer.
                        .acceptLabel = ui::localizedText(l10n::L10n::save),
                        .startFolder = projectsFolderPath()});
    if (destination.isEmpty()) return;
    request.destinationPath = QFileInfo(destination).absoluteFilePath();
    // Rendering starts after this call returns, from the copies taken above.
    QMetaObject::invokeMethod(
        this,
        [this, request = std::move(request)] {
            if (m_exporter == nullptr || m_exportingPDF) return;
            const QString fileName = QFileInfo(request.destinationPath).fileName();
            const QString path = QDir::toNativeSeparators(request.destinationPath);
            QPointer<ProjectStore> self(this);
            m_exportingPDF = true;
            emit exportingPDFChanged(true);
            m_exporter->exportReport(request, [self, fileName, path](const ReportExportOutcome& outcome) {
                if (!self) return;
                self->m_exportingPDF = false;
                emit self->exportingPDFChanged(false);
                if (outcome.succeeded()) {
                    // The export is the newest news: no earlier marker may cover it.
                    self->clearFeedbackForRun();
                    self->setStatusMessage([path] { return status::pdfExported(path); });
                } else {
                    self->setErrorStatus(status::saveFailed(fileName + QStringLiteral(" — ") + outcome.error));
                }
            });
        },
        Qt::QueuedConnection);
}

}  // namespace hlm::app
