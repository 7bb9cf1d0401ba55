/*
 * Carries out tool calls against the project store and hands the answer text to the callback of
 * the call. Parameter, summary and optimizer calls answer before execute returns; an analysis
 * answers later, through an entry in m_pendingAnalyses that is removed when its result is
 * delivered. The store's project generation, noted when work starts and compared when it ends,
 * ties hooks, analyses and the Undo to one project. Parameter changes from the model and from
 * "Apply to app" both pass through applyWithUndo, which keeps a single snapshot.
 */
#include "app/assistant/ToolExecutor.h"

#include <QPointer>
#include <QThreadPool>

#include "app/assistant/SystemPrompt.h"
#include "app/assistant/ToolAnswers.h"
#include "app/assistant/ToolDefinitions.h"
#include "app/store/FutureDelivery.h"
#include "app/store/ProjectStore.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/l10n/Language.h"

namespace hlm::app::assistant {

using nlohmann::json;

namespace {

//! The pipeline on a pool thread of its own, so it never queues behind the store's
//! engine; the future does not wait for the work when it is dropped (a closed
//! panel does not hold up the GUI until the analysis ends).
ToolExecutor::Analyzer ownPipeline() {
    return [](model::HLMProject project) {
        // Shared because the pool takes a copyable callable, while std::promise can only be moved.
        auto promise = std::make_shared<std::promise<analysis::AnalysisResult>>();
        std::future<analysis::AnalysisResult> future = promise->get_future();
        QThreadPool::globalInstance()->start([promise, project = std::move(project)] {
            try {
                promise->set_value(analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {}));
            } catch (...) {
                // Passes the exception on through the future, so that it reaches the waiting side
                // instead of escaping on the pool thread.
                promise->set_exception(std::current_exception());
            }
        });
        return future;
    };
}

// Passing the size keeps text after an embedded NUL, which a plain char pointer would cut off.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

ToolExecutor::ToolExecutor(ProjectStore& store, QObject* parent, Analyzer analyzer)
    : QObject(parent), m_store(store), m_analyzer(analyzer ? std::move(analyzer) : ownPipeline()) {
    // The banner belongs to the project it changed: another project opened takes it away.
    connect(&m_store, &ProjectStore::projectReplaced, this, [this] { setUndoSnapshot(std::nullopt); });
}

ToolExecutor::~ToolExecutor() {
    // A turn waiting for an analysis gets its answer, or it would wait for ever.
    for (auto& [id, done] : m_pendingAnalyses) {
        // The entries left here are the unanswered ones: runAnalysis removes an entry before
        // answering it, so no call is answered twice.
        done(QStringLiteral("The assistant panel was closed; the analysis result was dropped."));
    }
}

ChatClient::ToolExecutor ToolExecutor::hook() {
    QPointer<ToolExecutor> self(this);
    // The calls of a turn belong to the project the turn was sent on.
    const std::uint64_t generation = m_store.projectGeneration();
    // The pointer is tested first because the store is reached through it. The generation was
    // noted when hook() ran, so a turn on a newly opened project needs a new hook.
    return [self, generation](const QString& name, const json& input, ChatClient::ToolDone done) {
        if (!self) {
            done(QStringLiteral("The assistant panel was closed; the tool did nothing."));
            return;
        }
        if (self->m_store.projectGeneration() != generation) {
            done(QStringLiteral("The user opened another project since this request; the tool did nothing."));
            return;
        }
        self->execute(name, input, done);
    };
}

void ToolExecutor::execute(const QString& name, const json& input, const ChatClient::ToolDone& done) {
    if (name == QLatin1String(kSetParametersTool)) {
        model::HLMProject project = m_store.currentProject();
        // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
        // The namespace qualifier is needed because the member of the same name hides the free
        // function.
        const ImportReport report =
            assistant::applyParameterJson(project, input.dump(-1, ' ', false, json::error_handler_t::replace));
        // Must be compared before applyWithUndo, which moves the project away and makes the store
        // hold the new values. The snapshot is read after it, so the answer tells whether an Undo
        // exists now: values equal to the store's leave the Undo of an earlier change in place.
        const bool changed = project != m_store.currentProject();
        applyWithUndo(std::move(project));
        done(fromUtf8(setParametersAnswer(report, changed, m_undoSnapshot.has_value())));
    } else if (name == QLatin1String(kRunAnalysisTool)) {
        runAnalysis(done);
    } else if (name == QLatin1String(kSetReportSummaryTool)) {
        const std::optional<std::string> text = summaryText(input);
        if (!text) {
            done(QStringLiteral("No text supplied."));
            return;
        }
        // Counts bytes, not characters; a text of exactly kMaxSummaryBytes is still stored.
        if (text->size() > kMaxSummaryBytes) {
            done(QStringLiteral("Summary refused: longer than %1 bytes; nothing was stored.").arg(kMaxSummaryBytes));
            return;
        }
        // The Undo of the banner is the parameter tool's alone: a summary stored
        // after it must not take its place.
        model::HLMProject project = m_store.currentProject();
        project.executiveSummary = *text;
        m_store.setCurrentProject(std::move(project));
        done(fromUtf8(summaryStoredAnswer(wordCount(*text))));
    } else if (name == QLatin1String(kGetOptimizerResultsTool)) {
        done(fromUtf8(optimizerResultsAnswer(m_store.optimizerResults(), input, m_store.optimizerInputsChanged())));
    } else {
        done(QStringLiteral("Unknown tool: ") + name);
    }
}

void ToolExecutor::runAnalysis(const ChatClient::ToolDone& done) {
    const std::uint64_t generation = m_store.projectGeneration();
    const std::uint64_t id = m_nextAnalysisId++;
    // Registered before the wait starts, so the delivery finds its entry and the destructor can
    // answer the call if the panel closes first.
    m_pendingAnalyses.emplace(id, done);
    m_waiters.deliverWhenReady(m_calls, m_analyzer(m_store.currentProject()),
                               [this, generation, id](Delivered<analysis::AnalysisResult> d) {
                                   const auto pending = m_pendingAnalyses.find(id);
                                   if (pending == m_pendingAnalyses.end()) return;
                                   // Moved out and erased before it is called, so the map no
                                   // longer refers to this call whatever the callback sets off.
                                   const ChatClient::ToolDone done = std::move(pending->second);
                                   m_pendingAnalyses.erase(pending);
                                   done(analysisAnswer(generation, std::move(d)));
                               });
}

QString ToolExecutor::analysisAnswer(std::uint64_t generation, Delivered<analysis::AnalysisResult> d) {
    // Checked before anything else, so neither a result nor an error of the replaced project is
    // reported for the new one.
    if (m_store.projectGeneration() != generation) {
        return QStringLiteral("Analysis dropped: the project was replaced while it ran.");
    }
    if (!d.value) return QStringLiteral("Analysis failed: ") + d.error;
    // An incomplete result is not published; the store keeps the one it had.
    if (!d.value->isComplete()) {
        QStringList missing;
        for (const std::string& m : d.value->missingInputs) missing << fromUtf8(m);
        return QStringLiteral("Analysis failed: missing inputs — ") + missing.join(QStringLiteral("; "));
    }
    // Must come before the summary, which promptSource builds from the result in the store, not
    // from d.
    m_store.setAnalysisResult(std::move(*d.value));
    const std::string summary = latestAnalysisSummary(promptSource());
    return summary.empty() ? QStringLiteral("Analysis completed but produced no summary.") : fromUtf8(summary);
}

ImportReport ToolExecutor::applyParameterJson(const QString& jsonText) {
    model::HLMProject project = m_store.currentProject();
    const ImportReport report = assistant::applyParameterJson(project, jsonText.toStdString());
    applyWithUndo(std::move(project));
    return report;
}

QString ToolExecutor::systemPrompt() const {
    return fromUtf8(buildSystemPrompt(promptSource()));
}

// The returned value holds references and pointers, so it is meant for use at once, before the
// store changes; both callers consume it within one expression. A chain that has not been run
// becomes a null pointer.
PromptSource ToolExecutor::promptSource() const {
    return {.project = m_store.currentProject(),
            .selectedStageIndex = m_store.selectedStageIndex(),
            .result = m_store.analysisResult(),
            .language = l10n::currentLanguage(),
            .analysedStageIndex = m_store.analysisStageIndex(),
            .analysedInputs = &m_store.analysisInputs(),
            .laterRunFailed = m_store.analysisResultIsStale(),
            .chain = m_store.multiStageResult() ? &*m_store.multiStageResult() : nullptr,
            .chainInputsChanged = m_store.multiStageInputsChanged()};
}

void ToolExecutor::applyWithUndo(model::HLMProject project) {
    // A call that changed nothing offers no Undo: the banner would say a change was applied.
    if (project == m_store.currentProject()) return;
    m_undoGeneration = m_store.projectGeneration();
    // The snapshot is taken while the store still holds the old project. It goes back one step:
    // after rpm 900, 1000 and 1100, Undo returns to 1000.
    setUndoSnapshot(m_store.currentProject());
    m_store.setCurrentProject(std::move(project));
}

bool ToolExecutor::undoAppliedChanges() {
    const bool restore = m_undoSnapshot && m_undoGeneration == m_store.projectGeneration();
    if (restore) {
        // What the banner names, the parameters, and nothing stored after them.
        model::HLMProject project = m_store.currentProject();
        restoreImportedParts(project, *m_undoSnapshot);
        m_store.setCurrentProject(std::move(project));
    }
    // Cleared after the restore, which reads it. A second call finds no snapshot and returns
    // false.
    setUndoSnapshot(std::nullopt);
    return restore;
}

// Accepts the change: the project stays as it is and just the way back is dropped.
void ToolExecutor::dismissAppliedChanges() { setUndoSnapshot(std::nullopt); }

void ToolExecutor::setUndoSnapshot(std::optional<model::HLMProject> snapshot) {
    // Worked out before the assignment overwrites the old state. Clearing an empty snapshot emits
    // nothing, while replacing one by another does. The signal follows the assignment, so slots
    // reading undoSnapshot() see the new state.
    const bool changed = snapshot.has_value() || m_undoSnapshot.has_value();
    m_undoSnapshot = std::move(snapshot);
    if (changed) emit undoSnapshotChanged();
}

}  // namespace hlm::app::assistant
