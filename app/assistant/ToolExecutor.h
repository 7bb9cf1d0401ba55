#pragma once
// Carries out the model's tool calls on the open project and keeps the undo
// snapshot of the model's last parameter change. Belongs to one assistant panel; the
// hook it installs into the client answers "closed" once the panel is gone.
// Work started on one project never lands on another: a result that arrives
// after the project was replaced is dropped, and the Undo goes with it.
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <future>
#include <memory>
#include <optional>

#include "app/assistant/ChatClient.h"
#include "app/assistant/ParameterImport.h"
#include "app/assistant/SystemPrompt.h"
#include "app/store/CallQueue.h"
#include "app/store/FutureDelivery.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/HLMProject.h"

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::assistant {

class ToolExecutor : public QObject {
    Q_OBJECT
public:
    //! Analyses the project's first stage off the GUI thread.
    using Analyzer = std::function<std::future<analysis::AnalysisResult>(model::HLMProject project)>;

    //! Without an analyzer each run_analysis call uses an engine pipeline of its own.
    explicit ToolExecutor(ProjectStore& store, QObject* parent = nullptr, Analyzer analyzer = {});
    ~ToolExecutor() override;

    //! Runs one tool call; `done` gets the answer on the GUI thread.
    void execute(const QString& name, const nlohmann::json& input, const ChatClient::ToolDone& done);
    //! The hook for ChatClient::setToolExecutor, bound to this executor while it
    //! lives and to the project open now (calls after it was replaced do nothing).
    ChatClient::ToolExecutor hook();

    //! The import behind "Apply to app", with an Undo like the tool's.
    ImportReport applyParameterJson(const QString& jsonText);

    //! The system prompt from the store as it is now.
    QString systemPrompt() const;

    //! @name The model's last change
    //! @{
    const std::optional<model::HLMProject>& undoSnapshot() const { return m_undoSnapshot; }
    //! Restores the snapshot unless the project was replaced since; the banner goes either way.
    //! Returns whether the project was restored.
    bool undoAppliedChanges();
    void dismissAppliedChanges();
    //! @}

signals:
    void undoSnapshotChanged();

private:
    //! What the prompt and the summary are built from: the store as it is now.
    PromptSource promptSource() const;
    //! Puts `project` in the store, keeping the one it replaces for Undo; a
    //! project equal to the store's changes nothing and keeps the last snapshot.
    void applyWithUndo(model::HLMProject project);
    void setUndoSnapshot(std::optional<model::HLMProject> snapshot);
    void runAnalysis(const ChatClient::ToolDone& done);
    //! Publishes a delivered result unless the project was replaced; the answer for the model.
    QString analysisAnswer(std::uint64_t generation, Delivered<analysis::AnalysisResult> delivered);

    ProjectStore& m_store;
    Analyzer m_analyzer;
    std::optional<model::HLMProject> m_undoSnapshot;
    std::uint64_t m_undoGeneration = 0;
    //! Analyses under way and the answers they owe.
    std::map<std::uint64_t, ChatClient::ToolDone> m_pendingAnalyses;
    std::uint64_t m_nextAnalysisId = 0;

    CallQueue m_calls;
    //! Waits for analyses; destroyed before m_calls.
    FutureWaiters m_waiters;
};

}  // namespace hlm::app::assistant
