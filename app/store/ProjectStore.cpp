#include "app/store/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cmath>
#include <mutex>
#include <string>
#include <variant>

#include "app/store/CandidateApplication.h"
#include "app/store/ProjectDocument.h"
#include "app/store/RecentFiles.h"
#include "app/store/ResultNotes.h"
#include "app/store/ReportFileName.h"
#include "app/store/StageParams.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Text.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/l10n/L10n.h"
#include "core/model/RunHistoryEntry.h"

// Resources of a static library are registered by hand, from the global namespace.
static void registerAppResources() { Q_INIT_RESOURCE(harlomet); }

namespace hlm::app {

namespace {

QStringList toQStringList(const std::vector<std::string>& list) {
    QStringList result;
    for (const auto& s : list) result << ui::toQString(s);
    return result;
}

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// The run-history entry of a published result. The history is saved with the
// project, which cannot hold a value that is not finite: such a value is kept
// as 0 and the note says which.
model::RunHistoryEntry historyEntry(const analysis::AnalysisResult& r, int stageIndex, util::Date date,
                                    const QString& note) {
    const model::HealthScore& h = r.healthScore;
    const physics::FlowResult& f = r.flowResult;
    model::RunHistoryEntry e;
    e.date = date;
    e.stageIndex = stageIndex;
    e.bounceRisk = r.odeResult.bounceRisk;
    e.flutterRisk = r.fourDOFResult.flutterRiskIndex;
    e.healthScore = h.velScore + h.lossScore + h.bounceScore + h.flutterScore + h.impactScore + h.sealingScore;
    e.valveLoss = f.vlSucHE + f.vlDisHE + f.vlSucCE + f.vlDisCE;
    QStringList zeroed;
    auto keepFinite = [&zeroed](double& value, const char* name) {
        if (!std::isfinite(value)) {
            value = 0.0;
            zeroed << QString::fromLatin1(name);
        }
    };
    keepFinite(e.bounceRisk, "bounceRisk");
    keepFinite(e.flutterRisk, "flutterRisk");
    keepFinite(e.healthScore, "healthScore");
    keepFinite(e.valveLoss, "valveLoss");
    QString text = note;
    if (!zeroed.isEmpty()) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        text += QStringLiteral("not finite, recorded as 0: ") + zeroed.join(QStringLiteral(", "));
    }
    e.note = text.toStdString();
    return e;
}

}  // namespace

//! Workers post optimizer progress through this while the store lives; the
//! store's destructor cuts the link under the lock.
struct ProjectStore::ProgressRelay {
    std::mutex mutex;
    ProjectStore* store = nullptr;
};

// ---- Construction ----

ProjectStore::ProjectStore(QObject* parent) : ProjectStore(std::make_unique<EngineRunServices>(), parent) {}

ProjectStore::ProjectStore(std::unique_ptr<RunServices> services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_statusMessage(status::ready()),
      m_progressRelay(std::make_shared<ProgressRelay>()) {
    registerAppResources();
    m_progressRelay->store = this;
    connect(&m_fileWatch, &FileWatch::changedOnDisk, this, &ProjectStore::reloadWatchedFile);
    connect(&m_fileWatch, &FileWatch::removedFromDisk, this, &ProjectStore::onWatchedFileRemoved);
    startUp();
}

ProjectStore::~ProjectStore() {
    {
        std::lock_guard lock(m_progressRelay->mutex);
        m_progressRelay->store = nullptr;
    }
    for (auto& [id, run] : m_optimizerRuns) run.stop.request_stop();
}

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

    seedDemoProjectIfNeeded();

    // A last document that is gone or unreadable leaves a fresh start; the
    // setting stays, to be tried again next time.
    if (const auto last = RecentFiles::readLastOpened()) openDocument(*last, OpenKind::Restore);
}

// ---- Project and stages ----

void ProjectStore::setCurrentProject(const model::HLMProject& project) {
    if (project == m_project) return;
    setProject(project);
    setUnsavedChanges(true);
}

void ProjectStore::setStageParams(int stageIndex, const model::CompressorParams& params) {
    if (stageIndex < 0) return;
    model::HLMProject project = m_project;
    model::CompressorParams* stage = project.stage(static_cast<std::size_t>(stageIndex));
    if (stage == nullptr) return;
    *stage = params;
    setCurrentProject(project);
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
    if (m_allStagesOptimizerResults.empty()) return;
    const auto it = m_allStagesOptimizerResults.find(index);
    setOptimizerResults(it == m_allStagesOptimizerResults.end() ? std::vector<model::OptimizationCandidate>{}
                                                                : it->second);
}

// ---- Field setters: emit only on a real change ----

void ProjectStore::setProject(model::HLMProject project) {
    if (project == m_project) return;
    m_project = std::move(project);
    emit projectChanged();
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
    m_analysisInputs = std::move(inputs).value_or(StageInputs{.stage = paramsForStage(stageIndex),
                                                               .gasMixture = m_project.gasMixture});
    m_analysisResultIsStale = false;
    emit analysisResultChanged();
}

void ProjectStore::setOptimizerResults(std::vector<model::OptimizationCandidate> results) {
    if (results == m_optimizerResults) return;
    m_optimizerResults = std::move(results);
    emit optimizerResultsChanged();
}

void ProjectStore::setAllStagesOptimizerResults(std::map<int, std::vector<model::OptimizationCandidate>> results) {
    if (results == m_allStagesOptimizerResults) return;
    m_allStagesOptimizerResults = std::move(results);
    emit allStagesOptimizerResultsChanged();
}

void ProjectStore::setPreApplySnapshot(std::map<int, model::CompressorParams> snapshot) {
    if (snapshot == m_preApplySnapshot) return;
    m_preApplySnapshot = std::move(snapshot);
    emit preApplySnapshotChanged();
}

void ProjectStore::setMultiStageResult(std::optional<analysis::MultiStageResult> result) {
    if (!result && !m_multiStageResult) return;
    m_multiStageResult = std::move(result);
    emit multiStageResultChanged();
}

void ProjectStore::setRulEstimate(std::optional<analysis::RULEstimate> estimate) {
    if (estimate == m_rulEstimate) return;
    m_rulEstimate = std::move(estimate);
    emit rulEstimateChanged();
}

void ProjectStore::setOptimizerProgress(std::optional<OptimizerProgress> progress) {
    if (progress == m_optimizerProgress) return;
    m_optimizerProgress = progress;
    emit optimizerProgressChanged();
}

void ProjectStore::setStatusMessage(const QString& text) {
    setStatusIsError(false);
    if (text == m_statusMessage) return;
    m_statusMessage = text;
    emit statusMessageChanged(text);
}

void ProjectStore::setErrorStatus(const QString& text) {
    clearFeedbackForRun();
    setStatusMessage(text);
    setStatusIsError(true);
}

void ProjectStore::setStatusIsError(bool isError) {
    if (isError == m_statusIsError) return;
    m_statusIsError = isError;
    emit statusIsErrorChanged(isError);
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

void ProjectStore::setOptimizerSetup(const optimizer::OptimizerSettings& setup) {
    if (setup == m_optimizerSetup) return;
    m_optimizerSetup = setup;
    emit optimizerSetupChanged();
}

bool ProjectStore::analysisInputsChanged() const {
    if (!m_analysisResult) return false;
    return m_analysisResultIsStale || m_analysisInputs.stage != paramsForStage(m_analysisStageIndex) ||
           m_analysisInputs.gasMixture != m_project.gasMixture;
}

bool ProjectStore::multiStageInputsChanged() const {
    return m_multiStageResult &&
           (m_multiStageInputs.first != allStageParams() || m_multiStageInputs.second != m_project.gasMixture);
}

bool ProjectStore::optimizerInputsChanged() const {
    const auto it = m_optimizerInputs.find(m_selectedStageIndex);
    return it != m_optimizerInputs.end() &&
           it->second != StageInputs{.stage = paramsForStage(m_selectedStageIndex), .gasMixture = m_project.gasMixture};
}

// ---- Run bookkeeping ----

ProjectStore::RunTicket ProjectStore::beginRun(RunKind kind) {
    const RunTicket ticket{.id = ++m_nextRunId, .generation = m_generation};
    m_activeRuns[ticket.id] = kind;
    m_latestRunId = ticket.id;
    if (kind == RunKind::Optimizer) {
        m_latestOptimizerRunId = ticket.id;
        m_optimizerRuns[ticket.id];
    }
    setRunning(true);
    return ticket;
}

void ProjectStore::endRun(const RunTicket& ticket) {
    m_activeRuns.erase(ticket.id);
    if (m_optimizerRuns.erase(ticket.id) > 0 && ticket.id == m_latestOptimizerRunId) setOptimizerProgress(std::nullopt);
    setRunning(!m_activeRuns.empty());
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

// ---- Analysis runs ----

void ProjectStore::runAnalysisAndRecord(int stageIndex, util::Date date, const QString& note) {
    const std::size_t stageCount = m_project.stageCount();
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= stageCount) return;
    model::HLMProject copy = m_project;
    copy.params = paramsForStage(stageIndex);
    StageInputs inputs{.stage = copy.params, .gasMixture = copy.gasMixture};

    const RunTicket ticket = beginRun(RunKind::Analysis);
    clearFeedbackForRun();
    setStatusMessage(status::computingStage(stageIndex));
    m_waiters.deliverWhenReady(m_calls, m_services->analyze(std::move(copy)),
                     [this, ticket, stageIndex, inputs = std::move(inputs), date, note, stageCount](
                         Delivered<analysis::AnalysisResult> d) {
                         if (isStale(ticket)) return endRun(ticket);
                         if (!d.value) return failAnalysis(ticket, status::error(d.error));
                         finishAnalysis(ticket, stageIndex, inputs, date, note, stageCount, std::move(*d.value));
                     });
}

bool ProjectStore::rejectIncomplete(const RunTicket& ticket, const analysis::AnalysisResult& result) {
    if (result.isComplete()) return false;
    failAnalysis(ticket, status::missingInputs(toQStringList(result.missingInputs)));
    return true;
}

void ProjectStore::failAnalysis(const RunTicket& ticket, const QString& text) {
    setErrorStatus(text);
    if (m_analysisResult && !m_analysisResultIsStale) {
        m_analysisResultIsStale = true;
        emit analysisResultChanged();
    }
    endRun(ticket);
}

void ProjectStore::finishAnalysis(const RunTicket& ticket, int stageIndex, const StageInputs& inputs,
                                  util::Date date, const QString& note, std::size_t stageCountAtStart,
                                  analysis::AnalysisResult first) {
    if (rejectIncomplete(ticket, first)) return;
    const model::CompressorParams& stage = inputs.stage;
    const std::int64_t linked = stage.linkedStageIndex;
    if (linked < 0 || static_cast<std::size_t>(linked) >= stageCountAtStart) {
        publishAnalysis(ticket, stageIndex, date, note, std::move(first), status::doneStage(stageIndex, false),
                        inputs);
        return;
    }
    // Joint pass: the linked stage is analysed too and both share the rod.
    model::HLMProject second = m_project;
    second.params = paramsForStage(static_cast<int>(linked));
    const model::CompressorParams linkedStage = second.params;
    m_waiters.deliverWhenReady(m_calls, m_services->analyze(std::move(second)),
                     [this, ticket, stageIndex, stage, linkedStage, date, note, inputs,
                      first = std::move(first)](Delivered<analysis::AnalysisResult> d) mutable {
                         if (isStale(ticket)) return endRun(ticket);
                         if (!d.value) return failAnalysis(ticket, status::error(d.error));
                         if (rejectIncomplete(ticket, *d.value)) return;
                         first.jointRodLoad = analysis::RodLoadAnalysis::jointRodLoad(linkedStage, stage,
                                                                                      d.value->eosSuc, first.eosSuc);
                         publishAnalysis(ticket, stageIndex, date, note, std::move(first),
                                         status::doneStage(stageIndex, true), std::move(inputs));
                     });
}

void ProjectStore::publishAnalysis(const RunTicket& ticket, int stageIndex, util::Date date, const QString& note,
                                   analysis::AnalysisResult result, const QString& doneText, StageInputs inputs) {
    model::HLMProject project = m_project;
    project.recordRun(historyEntry(result, stageIndex, date, note));
    setAnalysisResultValue(std::move(result), stageIndex, std::move(inputs));
    setProject(std::move(project));
    setUnsavedChanges(true);
    m_remainingLifeStageIndex = stageIndex;
    refreshRULEstimate();
    FeedbackMarkers markers = m_feedback;
    markers.lastDoneStageIndex = stageIndex;
    setFeedback(markers);
    setStatusMessage(status::withMixtureWarning(doneText, model::molPercentSum(m_project.gasMixture)));
    endRun(ticket);
}

void ProjectStore::runAnalysis() {
    const RunTicket ticket = beginRun(RunKind::Analysis);
    clearFeedbackForRun();
    setStatusMessage(status::computingV6());
    StageInputs inputs{.stage = m_project.params, .gasMixture = m_project.gasMixture};
    m_waiters.deliverWhenReady(m_calls, m_services->analyze(m_project),
                     [this, ticket, inputs = std::move(inputs)](Delivered<analysis::AnalysisResult> d) {
                         if (isStale(ticket)) return endRun(ticket);
                         if (!d.value) return failAnalysis(ticket, status::error(d.error));
                         if (rejectIncomplete(ticket, *d.value)) return;
                         publishAnalysis(ticket, 0, util::Date::now(), QString(), std::move(*d.value),
                                         status::doneV6(), inputs);
                     });
}

void ProjectStore::refreshRULEstimate() {
    // Trends only mean something within one stage: that stage's runs alone (the
    // stage last run, or the stage the user selected since).
    setRulEstimate(analysis::RULEstimator::estimateForStage(m_project.runHistory, m_remainingLifeStageIndex));
}

void ProjectStore::runMultiStage(std::optional<double> intercoolerEfficiency) {
    const double efficiency = intercoolerEfficiency.value_or(m_project.params.intercoolerEfficiency);
    std::vector<model::CompressorParams> stages = allStageParams();
    const RunTicket ticket = beginRun(RunKind::MultiStage);
    clearFeedbackForRun();
    setStatusMessage(status::multiStageStarted(static_cast<int>(stages.size())));
    auto inputs = std::make_pair(stages, m_project.gasMixture);
    m_waiters.deliverWhenReady(m_calls,
        m_services->runMultiStage(std::move(stages), m_project.gasMixture, efficiency, kInterstagePressureDropBar),
        [this, ticket, inputs = std::move(inputs)](Delivered<analysis::MultiStageOutcome> d) {
            if (isStale(ticket)) return endRun(ticket);
            if (!d.value) {
                setErrorStatus(status::multiStageError(d.error));
                return endRun(ticket);
            }
            if (const auto* failure = std::get_if<analysis::MultiStageError>(&*d.value)) {
                setErrorStatus(status::multiStageError(ui::toQString(failure->description)));
                return endRun(ticket);
            }
            auto result = std::get<analysis::MultiStageResult>(std::move(*d.value));
            const auto stageCount = static_cast<std::int64_t>(result.stages.size());
            const double totalPowerKW = result.totalPower;
            m_multiStageInputs = inputs;
            if (const analysis::StageResult* refused = result.firstStageNotComputed()) {
                // Nothing of the chain is reported done; no stage is analysed on top of it.
                const QString why = notComputedText(refused->stageNumber, refused->notComputedReasons);
                setMultiStageResult(std::move(result));
                setErrorStatus(status::multiStageError(why));
                return endRun(ticket);
            }
            setMultiStageResult(std::move(result));
            FeedbackMarkers markers = m_feedback;
            markers.lastMultiDone = MultiDoneMarker{.stages = stageCount, .kw = totalPowerKW};
            setFeedback(markers);
            setStatusMessage(status::multiStageDone(stageCount, totalPowerKW));
            endRun(ticket);
            runAnalysisAndRecord(m_selectedStageIndex, util::Date::now(), QString());
        });
}

// ---- Optimizer runs ----

std::future<optimizer::OptimizerRunResult> ProjectStore::startOptimize(const RunTicket& ticket,
                                                                       optimizer::OptimizerRequest request,
                                                                       std::optional<int> stageIndex, int stageCount) {
    // Progress arrives on a worker; it is posted back only while the store lives,
    // and only for the optimizer run started last.
    auto relay = m_progressRelay;
    const std::uint64_t runId = ticket.id;
    optimizer::ProgressCallback progress = [relay, runId, stageIndex, stageCount](std::int64_t done,
                                                                                 std::int64_t total) {
        std::lock_guard lock(relay->mutex);
        if (relay->store == nullptr) return;
        ProjectStore* store = relay->store;
        store->m_calls.post([store, runId, done, total, stageIndex, stageCount] {
            if (runId == store->m_latestOptimizerRunId && store->m_optimizerRuns.count(runId) > 0 &&
                !store->m_optimizerRuns[runId].stopped) {
                store->setOptimizerProgress(OptimizerProgress{
                    .done = done, .total = total, .stageIndex = stageIndex, .stageCount = stageCount});
            }
        });
    };
    return m_services->optimize(std::move(request), m_optimizerRuns[ticket.id].stop.get_token(), std::move(progress));
}

void ProjectStore::runOptimizer() {
    const RunTicket ticket = beginRun(RunKind::Optimizer);
    clearFeedbackForRun();
    const int stageIndex = m_selectedStageIndex;
    const QString label = status::stageLabel(stageIndex);
    setStatusMessage(status::optimizingStage(stageIndex));
    model::HLMProject copy = m_project;
    copy.params = paramsForStage(stageIndex);
    StageInputs inputs{.stage = copy.params, .gasMixture = copy.gasMixture};
    optimizer::OptimizerRequest request =
        OptimizerRequests::build(m_optimizerSetup, std::move(copy), false, std::nullopt);
    m_waiters.deliverWhenReady(m_calls, startOptimize(ticket, std::move(request)),
        [this, ticket, stageIndex, label, inputs = std::move(inputs)](Delivered<optimizer::OptimizerRunResult> d) {
            const auto run = m_optimizerRuns.find(ticket.id);
            const bool stopped = run == m_optimizerRuns.end() || run->second.stopped;
            if (isStale(ticket)) return endRun(ticket);
            if (stopped) {
                // Said again when the engine returns, unless a newer run owns the status line.
                if (isLatestRun(ticket)) setStatusMessage(status::optimizerStopped());
                return endRun(ticket);
            }
            if (!d.value || !d.value->error.empty()) {
                setErrorStatus(status::error(d.value ? ui::toQString(d.value->error) : d.error));
                return endRun(ticket);
            }
            const std::vector<model::OptimizationCandidate>& candidates = d.value->candidates;
            m_optimizerInputs[stageIndex] = inputs;
            // Shown (and applied) only while their stage is selected; otherwise selecting it shows them.
            if (m_selectedStageIndex == stageIndex) setOptimizerResults(candidates);
            auto all = m_allStagesOptimizerResults;
            all[stageIndex] = candidates;
            setAllStagesOptimizerResults(std::move(all));
            FeedbackMarkers markers = m_feedback;
            markers.lastOptimizerDoneStage =
                OptimizerDoneMarker{.idx = stageIndex, .count = static_cast<int>(candidates.size())};
            setFeedback(markers);
            setStatusMessage(status::optimizerDone(label, candidates.size()));
            endRun(ticket);
        });
}

void ProjectStore::runAllStagesOptimizer() {
    if (m_isRunning) return;
    const RunTicket ticket = beginRun(RunKind::Optimizer);
    m_optimizerRuns[ticket.id].finishesStageOnStop = true;
    clearFeedbackForRun();
    setAllStagesOptimizerResults({});
    const int stageCount = static_cast<int>(m_project.stageCount());
    std::map<int, PreloadBand> bands;
    if (OptimizerRequests::usesFrenkelBands(m_optimizerSetup)) {
        for (int i = 0; i < stageCount; ++i) {
            if (const auto band = OptimizerRequests::frenkelPreloadBand(paramsForStage(i), m_project.gasMixture)) {
                bands[i] = *band;
            }
        }
    }
    optimizeNextStage(ticket, 0, stageCount, bands);
}

void ProjectStore::optimizeNextStage(const RunTicket& ticket, int stageIndex, int stageCount,
                                     const std::map<int, PreloadBand>& bands) {
    if (isStale(ticket)) return endRun(ticket);
    const auto run = m_optimizerRuns.find(ticket.id);
    if (run == m_optimizerRuns.end() || run->second.stopped) {
        if (isLatestRun(ticket)) setStatusMessage(status::optimizerStopped());
        return endRun(ticket);
    }
    if (stageIndex >= stageCount) {
        const auto it = m_allStagesOptimizerResults.find(m_selectedStageIndex);
        setOptimizerResults(it == m_allStagesOptimizerResults.end() ? std::vector<model::OptimizationCandidate>{}
                                                                    : it->second);
        FeedbackMarkers markers = m_feedback;
        markers.lastOptimizedCount = stageCount;
        setFeedback(markers);
        setStatusMessage(status::allStagesOptimized(stageCount));
        return endRun(ticket);
    }

    const model::CompressorParams stage = paramsForStage(stageIndex);
    setStatusMessage(status::optimizingAll(stageIndex, stageCount));
    if (!OptimizerRequests::hasValves(stage)) {
        auto all = m_allStagesOptimizerResults;
        all[stageIndex] = {};
        setAllStagesOptimizerResults(std::move(all));
        return optimizeNextStage(ticket, stageIndex + 1, stageCount, bands);
    }
    std::optional<PreloadBand> band;
    if (const auto it = bands.find(stageIndex); it != bands.end()) {
        band = it->second;
        setStatusMessage(status::optimizingAllFrenkel(stageIndex, stageCount, band->lowN, band->highN));
    }
    model::HLMProject copy = m_project;
    copy.params = stage;
    StageInputs inputs{.stage = stage, .gasMixture = copy.gasMixture};
    optimizer::OptimizerRequest request = OptimizerRequests::build(m_optimizerSetup, std::move(copy), true, band);
    m_waiters.deliverWhenReady(m_calls, startOptimize(ticket, std::move(request), stageIndex, stageCount),
        [this, ticket, stageIndex, stageCount, bands, inputs = std::move(inputs)](
            Delivered<optimizer::OptimizerRunResult> d) {
            if (isStale(ticket)) return endRun(ticket);
            if (!d.value || !d.value->error.empty()) {
                setErrorStatus(status::error(d.value ? ui::toQString(d.value->error) : d.error));
                return endRun(ticket);
            }
            // The stage under way when the stop came has run to its end and keeps its
            // candidates; an engine that broke off returns none and the stage gets no
            // entry. A newer optimizer run owns the lists.
            if (!d.value->stopped && ticket.id == m_latestOptimizerRunId) {
                m_optimizerInputs[stageIndex] = inputs;
                auto all = m_allStagesOptimizerResults;
                all[stageIndex] = d.value->candidates;
                setAllStagesOptimizerResults(std::move(all));
                if (m_selectedStageIndex == stageIndex) setOptimizerResults(d.value->candidates);
            }
            const auto run = m_optimizerRuns.find(ticket.id);
            if (run == m_optimizerRuns.end() || run->second.stopped || d.value->stopped) {
                if (isLatestRun(ticket)) setStatusMessage(status::optimizerStoppedAfter(stageIndex));
                return endRun(ticket);
            }
            optimizeNextStage(ticket, stageIndex + 1, stageCount, bands);
        });
}

void ProjectStore::stopOptimizer() {
    bool stoppedAny = false;
    for (auto& [id, run] : m_optimizerRuns) {
        if (run.stopped) continue;
        run.stopped = true;
        if (!run.finishesStageOnStop) run.stop.request_stop();
        // The run ends for the user now; its task finishes when the engine returns.
        m_activeRuns.erase(id);
        stoppedAny = true;
    }
    setOptimizerProgress(std::nullopt);
    setRunning(!m_activeRuns.empty());
    if (stoppedAny || m_activeRuns.empty()) setStatusMessage(status::optimizerStopped());
}

// ---- Applying and undoing a candidate ----

void ProjectStore::applyCandidate() {
    const auto pick = pickCandidates(m_optimizerResults);
    if (!pick) return;
    const int s = m_selectedStageIndex;
    if (s < 0) return;
    model::HLMProject project = m_project;
    model::CompressorParams* stage = project.stage(static_cast<std::size_t>(s));
    if (stage == nullptr) return;
    auto snapshot = m_preApplySnapshot;
    snapshot[s] = *stage;
    *stage = applyCandidatePick(*stage, paramsForStage(s), *pick);
    setPreApplySnapshot(std::move(snapshot));
    setCurrentProject(project);
    // The newest action is what the status line says, not the run before it.
    setRestoredFileName(std::nullopt);
    setFeedback(FeedbackMarkers{.lastAppliedStageIndex = s});
    setStatusMessage(status::applied(s));
}

void ProjectStore::undoApply() {
    const int s = m_selectedStageIndex;
    const auto it = m_preApplySnapshot.find(s);
    if (it == m_preApplySnapshot.end() || s < 0) return;
    model::HLMProject project = m_project;
    model::CompressorParams* stage = project.stage(static_cast<std::size_t>(s));
    if (stage == nullptr) return;
    *stage = it->second;
    auto snapshot = m_preApplySnapshot;
    snapshot.erase(s);
    setCurrentProject(project);
    setPreApplySnapshot(std::move(snapshot));
    setRestoredFileName(std::nullopt);
    setFeedback(FeedbackMarkers{.lastUndoneStageIndex = s});
    setStatusMessage(status::undone(s));
}

// ---- Project files ----

void ProjectStore::replaceProject(model::HLMProject project) {
    // Runs in flight belong to the old project: their results will be dropped,
    // so optimizer runs may as well stop computing.
    ++m_generation;
    for (auto& [id, run] : m_optimizerRuns) run.stop.request_stop();
    m_backupPendingPath.clear();
    setProject(std::move(project));
    setPreApplySnapshot({});
    setUnsavedChanges(false);
}

void ProjectStore::newProject() {
    if (!resolveUnsavedChanges(QStringLiteral("Start a new project"))) return;
    startNewProject();
}

void ProjectStore::startNewProject() {
    replaceProject(model::HLMProject{});
    setAnalysisResultValue(std::nullopt);
    setOptimizerResults({});
    setAllStagesOptimizerResults({});
    setMultiStageResult(std::nullopt);
    setRulEstimate(std::nullopt);
    setSelectedStageIndex(0);
    stopWatchingFile();
    RecentFiles::forgetLastOpened();
    setRestoredFileName(std::nullopt);
    setFeedback({});
    setStatusMessage(status::newProject());
}

bool ProjectStore::resolveUnsavedChanges(const QString& action, const QString& vanishingPath) {
    if (!m_hasUnsavedChanges || m_dialogs == nullptr) return true;
    switch (m_dialogs->confirmDiscard(action)) {
        case StoreDialogs::UnsavedChoice::Discard: return true;
        case StoreDialogs::UnsavedChoice::Cancel: return false;
        case StoreDialogs::UnsavedChoice::Save: break;
    }
    const QString current = watchedFilePath();
    bool saved = false;
    if (!current.isEmpty() && !vanishingPath.isEmpty() && RecentFiles::samePath(current, vanishingPath)) {
        // The current document is the one about to go: keep the changes under another name.
        const QString chosen = m_dialogs->saveFileName(saveAsRequest());
        if (chosen.isEmpty()) return false;
        saved = saveProjectAs(chosen);
    } else {
        saved = saveProject();
    }
    return saved;  // a failure has been shown
}

bool ProjectStore::confirmQuit() { return resolveUnsavedChanges(QStringLiteral("Quit Harlomet Pro")); }

QString ProjectStore::projectsFolderPath() const {
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);  // a failure shows later, when a save into it fails
    return folder;
}

QString ProjectStore::projectFilePathForId(const util::Uuid& id) const {
    return QDir(projectsFolderPath()).filePath(QString::fromStdString(id.toString()) + QStringLiteral(".hmp"));
}

QString ProjectStore::demoFolderPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return {};
    return QDir(documents).filePath(QString::fromLatin1(kDemoFolderName));
}

std::optional<QByteArray> ProjectStore::writeProject(const QString& path) {
    const bool keepOriginal = !m_backupPendingPath.isEmpty() && RecentFiles::samePath(path, m_backupPendingPath);
    const DocumentWriteResult written =
        ProjectDocument::write(m_project, path, keepOriginal ? path + QStringLiteral(".bak") : QString());
    if (!written.ok()) {
        // A refused write names the file: a save may go to a document, the projects
        // folder or a chosen file. A value that cannot be encoded fails anywhere.
        setErrorStatus(written.status == DocumentWriteResult::Status::EncodingFailed
                           ? status::saveFailedEncoding(written.error)
                           : status::saveFailed(QDir::toNativeSeparators(path) + QStringLiteral(" — ") +
                                                written.error));
        // Another folder may take what this one refuses.
        if (m_dialogs != nullptr && written.status == DocumentWriteResult::Status::WriteFailed) {
            // The write asked for still failed: the caller stops whatever the other file gets.
            if (m_dialogs->offerSaveAs(status::projectNotSaved(), m_statusMessage)) saveUnderChosenName();
        } else if (m_dialogs != nullptr) {
            m_dialogs->showError(status::projectNotSaved(), m_statusMessage);
        }
        return std::nullopt;
    }
    if (keepOriginal) m_backupPendingPath.clear();
    if (RecentFiles::samePath(path, watchedFilePath())) {
        m_fileWatch.setKnownContent(written.bytes);
        m_documentStamp = DiskStamp::of(path, written.bytes);
    }
    setUnsavedChanges(false);
    emit projectFilesChanged();
    return written.bytes;
}

ProjectStore::DiskCheck ProjectStore::checkDocumentOnDisk(const QString& path) {
    // A file deleted meanwhile is simply written again.
    const std::optional<DiskStamp> onDisk = DiskStamp::current(path);
    if (!onDisk || !m_documentStamp || *onDisk == *m_documentStamp) return DiskCheck::Write;
    const QString fileName = fileNameOf(path);
    const auto choice =
        m_dialogs != nullptr ? m_dialogs->confirmOverwriteChanged(fileName) : StoreDialogs::ChangedFileChoice::Cancel;
    switch (choice) {
        case StoreDialogs::ChangedFileChoice::Overwrite: return DiskCheck::Write;
        case StoreDialogs::ChangedFileChoice::SaveAs: return DiskCheck::SaveAs;
        case StoreDialogs::ChangedFileChoice::Reload: openDocument(path, OpenKind::Revert); return DiskCheck::Stop;
        case StoreDialogs::ChangedFileChoice::Cancel: break;
    }
    setErrorStatus(status::notSavedChangedOnDisk(fileName));
    return DiskCheck::Stop;
}

bool ProjectStore::saveProject() {
    const QString current = watchedFilePath();
    if (!current.isEmpty()) {
        switch (checkDocumentOnDisk(current)) {
            case DiskCheck::Write: break;
            case DiskCheck::SaveAs: return saveUnderChosenName();
            case DiskCheck::Stop: return false;
        }
    }
    model::HLMProject project = m_project;
    project.modifiedAt = util::Date::now();
    setProject(std::move(project));
    return writeProject(current.isEmpty() ? projectFilePathForId(m_project.id) : current).has_value();
}

bool ProjectStore::saveUnderChosenName() {
    if (m_dialogs == nullptr) return false;
    const QString chosen = m_dialogs->saveFileName(saveAsRequest());
    return !chosen.isEmpty() && saveProjectAs(chosen);
}

void ProjectStore::save() {
    if (saveProject()) setStatusMessage(status::projectSaved());
}

SaveFileRequest ProjectStore::saveAsRequest() const {
    QString name = m_project.name.empty() ? QStringLiteral("VedediveViv_Project") : ui::toQString(m_project.name);
    if (!name.endsWith(QStringLiteral(".hmp"))) name += QStringLiteral(".hmp");
    return SaveFileRequest{.title = QStringLiteral("Save Harlomet Pro Project"),
                           .nameLabel = QStringLiteral("Save As:"),
                           .suggestedName = name,
                           .filter = QStringLiteral("Harlomet Pro Project (*.hmp)"),
                           .acceptLabel = {}};
}

void ProjectStore::presentSaveAsPanel() { saveUnderChosenName(); }

bool ProjectStore::saveProjectAs(const QString& chosenPath) {
    QString target = QFileInfo(chosenPath).absoluteFilePath();
    if (QFileInfo(target).suffix().toLower() != QLatin1String(kProjectExtension)) target += QStringLiteral(".hmp");
    if (RecentFiles::samePath(target, watchedFilePath())) {
        switch (checkDocumentOnDisk(target)) {
            case DiskCheck::Write: break;
            case DiskCheck::SaveAs: return saveUnderChosenName();
            case DiskCheck::Stop: return false;
        }
    }
    model::HLMProject project = m_project;
    project.modifiedAt = util::Date::now();
    setProject(std::move(project));
    const auto bytes = writeProject(target);
    if (!bytes) return false;
    setStatusMessage(status::saved(fileNameOf(target)));
    rememberLastOpened(target);
    startWatchingFile(target);
    m_fileWatch.setKnownContent(*bytes);
    m_documentStamp = DiskStamp::of(target, *bytes);
    return true;
}

void ProjectStore::openProject(const QString& path) { openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::OpenFile); }

void ProjectStore::openFromCommandLine(const QString& path) {
    openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::CommandLine);
}

void ProjectStore::presentOpenPanel() {
    if (m_dialogs == nullptr) return;
    const QString chosen =
        m_dialogs->openFileName(OpenFileRequest{.title = QStringLiteral("Open Harlomet Pro Project"), .filter = {}});
    if (chosen.isEmpty()) return;
    openDocument(QFileInfo(chosen).absoluteFilePath(), OpenKind::OpenPanel);
}

bool ProjectStore::switchToProject(const QString& path) {
    // A failed or cancelled save keeps the open project: its failure is on show.
    if (!saveProject()) return false;
    return openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::OpenFile);
}

void ProjectStore::loadProject(const util::Uuid& id) { openDocument(projectFilePathForId(id), OpenKind::Load); }

void ProjectStore::reloadWatchedFile() {
    const QString path = watchedFilePath();
    if (!path.isEmpty()) openDocument(path, OpenKind::Reload);
}

bool ProjectStore::openDocument(const QString& path, OpenKind kind) {
    DocumentReadResult doc = ProjectDocument::read(path);
    const QString fileName = fileNameOf(path);
    if (!doc.ok()) {
        // The name of a restored project would hide the failure on the status line.
        if (kind == OpenKind::OpenFile || kind == OpenKind::CommandLine || kind == OpenKind::OpenPanel)
            setRestoredFileName(std::nullopt);
        switch (kind) {
            case OpenKind::CommandLine: setErrorStatus(status::openFailed(fileName, doc.error)); break;
            case OpenKind::OpenFile:
                setErrorStatus(doc.status == DocumentReadResult::Status::NotAProject
                                   ? status::notAProject(fileName)
                                   : status::openFailed(fileName, doc.error));
                break;
            case OpenKind::OpenPanel: setErrorStatus(status::openFailed(doc.error)); break;
            case OpenKind::Reload:
            case OpenKind::Revert:
                // The project in memory is now the only readable copy.
                setErrorStatus(status::unreadableOnDisk(fileName, doc.error));
                setUnsavedChanges(true);
                break;
            case OpenKind::Restore:
            case OpenKind::Load: break;  // silent
        }
        return false;
    }

    switch (kind) {
        case OpenKind::Restore:
        case OpenKind::Revert: break;
        case OpenKind::Reload:
            // Keeping one's own edits is "save" or "cancel" here; only "discard" takes the file.
            if (m_hasUnsavedChanges && m_dialogs != nullptr) {
                const auto choice = m_dialogs->confirmDiscard(QStringLiteral("Reload %1, changed on disk").arg(fileName));
                if (choice == StoreDialogs::UnsavedChoice::Save) {
                    saveProject();  // checks the file on disk like any save; a failure is shown
                    return false;
                }
                if (choice == StoreDialogs::UnsavedChoice::Cancel) {
                    m_fileWatch.setKnownContent(doc.bytes);
                    return false;
                }
            }
            break;
        case OpenKind::OpenFile:
        case OpenKind::CommandLine:
        case OpenKind::OpenPanel:
        case OpenKind::Load:
            if (!resolveUnsavedChanges(QStringLiteral("Open %1").arg(fileName))) return false;
            break;
    }

    replaceProject(std::move(*doc.project));
    QString text;
    switch (kind) {
        case OpenKind::OpenFile:
            setAnalysisResultValue(std::nullopt);
            setOptimizerResults({});
            setAllStagesOptimizerResults({});
            setMultiStageResult(std::nullopt);
            setSelectedStageIndex(0);
            startWatchingFile(path);
            rememberLastOpened(path);
            refreshRULEstimate();
            // The name of the project open before does not describe this one.
            setRestoredFileName(std::nullopt);
            text = status::opened(ui::toQString(m_project.params.compressorID));
            break;
        case OpenKind::CommandLine:
        case OpenKind::OpenPanel:
            setAnalysisResultValue(std::nullopt);
            setOptimizerResults({});
            setAllStagesOptimizerResults({});
            // The last multi-stage result belongs to the project that was open.
            setMultiStageResult(std::nullopt);
            setSelectedStageIndex(0);
            refreshRULEstimate();
            text = status::opened(fileName);
            setRestoredFileName(fileName);
            rememberLastOpened(path);
            startWatchingFile(path);
            break;
        case OpenKind::Reload:
        case OpenKind::Revert:
            setAnalysisResultValue(std::nullopt);
            setOptimizerResults({});
            setAllStagesOptimizerResults({});
            refreshRULEstimate();
            text = status::autoReloaded(fileName);
            break;
        case OpenKind::Restore:
            refreshRULEstimate();
            setRestoredFileName(fileName);
            text = status::restored(fileName);
            startWatchingFile(path);
            break;
        case OpenKind::Load:
            refreshRULEstimate();
            break;
    }
    if (kind != OpenKind::Load) {
        m_fileWatch.setKnownContent(doc.bytes);
        m_documentStamp = DiskStamp::of(path, doc.bytes);
    }
    if (!doc.fallbacks.isEmpty() || !doc.missingMembers.isEmpty()) {
        // The file holds members this program could not read, or lacks some: warn,
        // and keep the original beside it when it is first overwritten. The opened
        // file's name alone would cover the warning on the status line.
        m_backupPendingPath = path;
        if (text.isEmpty()) text = status::opened(fileName);
        text = status::withFallbackWarning(text, doc.fallbacks, doc.missingMembers);
        setRestoredFileName(std::nullopt);
        setFeedback({});
    }
    if (!text.isEmpty()) setStatusMessage(text);
    emit projectFilesChanged();
    return true;
}

void ProjectStore::deleteProject(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DocumentReadResult doc = ProjectDocument::read(absolute);
    const QString current = watchedFilePath();
    const bool isCurrentDocument = !current.isEmpty() && RecentFiles::samePath(current, absolute);
    const bool isOpen = isCurrentDocument || (doc.ok() && doc.project->id == m_project.id);
    if (isOpen && !resolveUnsavedChanges(QStringLiteral("Delete the open project"), absolute)) return;

    QFile::remove(absolute);  // a file already gone is forgotten all the same
    setRecentFiles(RecentFiles::without(m_recentFiles, absolute));
    persistRecentFiles();
    if (isCurrentDocument) stopWatchingFile();
    if (isOpen) startNewProject();
    setStatusMessage(status::deleted(QFileInfo(absolute).completeBaseName()));
    emit projectFilesChanged();
}

bool ProjectStore::confirmAndDeleteProject(const QString& path) {
    if (m_dialogs == nullptr || !m_dialogs->confirmDelete(fileNameOf(path))) return false;
    deleteProject(path);
    return true;
}

void ProjectStore::exportPDF() {
    if (!m_analysisResult || m_exportingPDF) return;
    if (m_exporter == nullptr) {
        // Never ask for a file that nothing would write.
        setStatusMessage(status::pdfExportUnavailable());
        return;
    }
    ReportExportRequest request;
    request.isMultiStage = isMultiStageReport(m_multiStageResult);
    request.multiStageResult = m_multiStageResult;
    request.project = m_project;
    // The pages describe the inputs the result was computed from.
    if (model::CompressorParams* stage = request.project.stage(static_cast<std::size_t>(m_analysisStageIndex)))
        *stage = m_analysisInputs.stage;
    request.project.gasMixture = m_analysisInputs.gasMixture;
    request.inputsChanged = analysisInputsChanged();
    request.engineerName = m_engineerName.toStdString();
    request.analysisResult = *m_analysisResult;
    request.analysisStageIndex = m_analysisStageIndex;
    if (const std::optional<QString> refusal = reportRefusal(request)) {
        // Never ask for a file for a report that will not be written.
        setErrorStatus(*refusal);
        return;
    }
    request.stageCandidates = m_allStagesOptimizerResults;
    request.includeComparison = false;
    request.candidates = m_optimizerResults;
    if (m_dialogs == nullptr) return;
    const QString destination = m_dialogs->saveFileName(
        SaveFileRequest{.title = {},
                        .nameLabel = {},
                        .suggestedName = suggestedReportFileName(m_project, m_multiStageResult),
                        .filter = QStringLiteral("PDF (*.pdf)"),
                        .acceptLabel = ui::localizedText(l10n::L10n::print)});
    if (destination.isEmpty()) return;
    request.destinationPath = QFileInfo(destination).absoluteFilePath();
    // Rendering starts after this call returns, from the copies taken above.
    QMetaObject::invokeMethod(
        this,
        [this, request = std::move(request)] {
            if (m_exporter == nullptr || m_exportingPDF) return;
            const QString fileName = QFileInfo(request.destinationPath).fileName();
            QPointer<ProjectStore> self(this);
            m_exportingPDF = true;
            emit exportingPDFChanged(true);
            m_exporter->exportReport(request, [self, fileName](const ReportExportOutcome& outcome) {
                if (!self) return;
                self->m_exportingPDF = false;
                emit self->exportingPDFChanged(false);
                if (outcome.succeeded()) {
                    // The export is the newest news: no earlier marker may cover it.
                    self->setRestoredFileName(std::nullopt);
                    self->setFeedback({});
                    self->setStatusMessage(status::pdfExported(fileName));
                } else {
                    self->setErrorStatus(status::saveFailed(fileName + QStringLiteral(" — ") + outcome.error));
                }
            });
        },
        Qt::QueuedConnection);
}

// ---- Watching and remembered files ----

void ProjectStore::startWatchingFile(const QString& path) {
    m_fileWatch.watch(path);
    m_documentStamp.reset();
}

void ProjectStore::stopWatchingFile() {
    m_fileWatch.stop();
    m_documentStamp.reset();
}

void ProjectStore::onWatchedFileRemoved() {
    // Memory holds the only copy now: say so, and make Save and Quit count with it.
    setErrorStatus(status::deletedOnDisk(fileNameOf(watchedFilePath())));
    setUnsavedChanges(true);
}

void ProjectStore::rememberLastOpened(const QString& path) {
    RecentFiles::storeLastOpened(path);
    addRecentFile(path);
}

void ProjectStore::addRecentFile(const QString& path) {
    setRecentFiles(RecentFiles::withFront(m_recentFiles, path));
    persistRecentFiles();
}

void ProjectStore::persistRecentFiles() { RecentFiles::store(m_recentFiles); }

void ProjectStore::seedDemoProjectIfNeeded() {
    if (!m_recentFiles.isEmpty()) return;
    QSettings settings;
    if (settings.value(kSeededDemoKey).toBool()) return;
    // Set first: a seeding that fails below is not tried again.
    settings.setValue(kSeededDemoKey, true);
    const QString resource = QString::fromLatin1(kDemoResourcePath);
    if (!QFileInfo::exists(resource)) return;
    const QString folder = demoFolderPath();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const QString destination = QDir(folder).filePath(QFileInfo(resource).fileName());
    if (!QFileInfo::exists(destination)) {
        if (!QFile::copy(resource, destination)) return;
        // Copies of resources are read-only; the user's copy is theirs to save.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    }
    addRecentFile(destination);
}

}  // namespace hlm::app
