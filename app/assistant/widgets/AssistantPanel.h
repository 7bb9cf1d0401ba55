#pragma once
// The assistant side panel: header, quick actions, the conversation as chat
// bubbles, the applied-changes banner and the composer. It owns what the user
// is composing (input text, pending attachments) and the tool executor with its
// undo snapshot; the conversation belongs to the shared chat client, so it
// survives closing the panel. Streamed text is painted at most every 40 ms.
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

#include "app/ui/UiScale.h"

#include "app/assistant/PanelTexts.h"

class QLabel;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::assistant {

class ApiKeySheet;
class ApiKeyStorage;
class ChatBubble;
class ChatClient;
class ToolExecutor;
struct LoadedAttachment;

class AssistantPanel : public QWidget, public ui::KeepsDraft {
    Q_OBJECT
public:
    AssistantPanel(ProjectStore& store, LanguageState& language, ChatClient& client, ApiKeyStorage& keys,
                   QWidget* parent = nullptr);
    ~AssistantPanel() override;

    //! The text typed in the input field and not yet sent (kept across a zoom step).
    QString draft() const override;
    void setDraft(const QString& text) override;

    //! @name Actions
    //! @{
    //! Sends the trimmed input with the pending attachments (nothing while a reply streams or for blank input).
    void sendMessage();
    //! Does nothing while a reply streams: one turn at a time.
    void runQuickAction(QuickActionKind kind);
    //! Reads the file off the GUI thread, then attaches it or fills the input field.
    void loadAttachment(const QString& path);
    //! Sends a photograph of the window with the explain request.
    void captureWindowImage();
    void openKeySheet();
    void undoAppliedChanges();
    void dismissAppliedChanges();
    //! @}

    //! @name What the panel shows (for tests and the screen grabs)
    //! @{
    QString inputText() const;
    void setInputText(const QString& text);
    bool hasPendingPdf() const { return m_pendingPdfData.has_value(); }
    bool hasPendingImage() const { return m_pendingImageData.has_value(); }
    QString pendingImageExt() const { return m_pendingImageExt; }
    const std::vector<ChatBubble*>& bubbles() const { return m_bubbles; }
    //! The error line's text, empty when hidden.
    QString errorLineText() const;
    bool bannerShown() const;
    //! The token line's text, empty when hidden.
    QString tokenLineText() const;
    QToolButton* keyButton() const { return m_keyButton; }
    QToolButton* sendButton() const { return m_sendButton; }
    QPushButton* undoButton() const { return m_undoButton; }
    QPushButton* quickActionButton(QuickActionKind kind) const;
    ToolExecutor& tools() { return *m_tools; }
    //! Paints streamed text now instead of at the next repaint tick.
    void flushRepaint();
    //! @}

signals:
    void keySheetOpened(hlm::app::assistant::ApiKeySheet* sheet);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildQuickActions();
    QWidget* buildMessageList();
    QWidget* buildBottomArea();

    void rebuildBubbles();
    void markDirty(const QUuid& id);
    void refreshHeader();
    void refreshErrorLine();
    void refreshBanner();
    void refreshComposer();
    void refreshTokenLine();
    void setDragTargeted(bool targeted);
    void scrollToLatest();
    void retranslate();
    void takeAttachment(const LoadedAttachment& loaded);
    void sendFillParameters();
    void installTools();
    void fitInputHeight();
    //! The attach and send buttons beside the field in a wide panel, under it in a narrow one.
    void placeComposerButtons();

    ProjectStore& m_store;
    LanguageState& m_language;
    ChatClient& m_client;
    ApiKeyStorage& m_keys;
    ToolExecutor* m_tools = nullptr;
    double m_scale = 1.0;

    // Composing state.
    std::optional<QByteArray> m_pendingImageData;
    QImage m_pendingImage;
    QString m_pendingImageExt = QStringLiteral("png");
    std::optional<QByteArray> m_pendingPdfData;
    QString m_pendingPdfName;
    int m_pendingPdfPages = 0;
    bool m_dragTargeted = false;

    // Header and quick actions.
    QLabel* m_title = nullptr;
    QToolButton* m_clearButton = nullptr;
    QToolButton* m_keyButton = nullptr;
    std::vector<std::pair<QuickAction, QPushButton*>> m_chips;

    // Message list.
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyHint = nullptr;
    QPushButton* m_enterKeyButton = nullptr;
    std::vector<ChatBubble*> m_bubbles;
    QLabel* m_errorLine = nullptr;
    QLabel* m_dropIndicator = nullptr;
    QSet<QUuid> m_dirty;
    QTimer* m_repaint = nullptr;

    // Bottom area.
    QWidget* m_banner = nullptr;
    QPushButton* m_undoButton = nullptr;
    QWidget* m_imageChip = nullptr;
    QLabel* m_imageThumb = nullptr;
    QLabel* m_imageLabel = nullptr;
    QWidget* m_pdfChip = nullptr;
    QLabel* m_pdfName = nullptr;
    QLabel* m_pdfInfo = nullptr;
    QWidget* m_dropHint = nullptr;
    QLabel* m_dropHintText = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QToolButton* m_attachButton = nullptr;
    QToolButton* m_sendButton = nullptr;
    QGridLayout* m_inputRow = nullptr;
    std::optional<bool> m_buttonsUnderInput;  //!< none until first placed
    QLabel* m_tokenLine = nullptr;
};

}  // namespace hlm::app::assistant
