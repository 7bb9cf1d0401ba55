#include "app/assistant/widgets/AssistantPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ChatClient.h"
#include "app/assistant/PanelTexts.h"
#include "app/assistant/ToolExecutor.h"
#include "app/assistant/widgets/ApiKeySheet.h"
#include "app/assistant/widgets/AttachmentLoader.h"
#include "app/assistant/widgets/ChatBubble.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PageScroll.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/util/Checked.h"

namespace hlm::app::assistant {

using l10n::L10n;

namespace {

//! The panel width from which the composer's buttons stand beside its field [pt at scale 1]: the
//! full panel's, where the field keeps about two thirds of it.
constexpr double kComposerButtonsBesideFromWidth = 300.0;

QString purpleCss(int alphaPercent = 100) {
    QColor c = ui::colors::assistant();
    c.setAlphaF(alphaPercent / 100.0);
    return ui::colors::css(c);
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QToolButton* glyphButton(const QString& glyph, double size, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setAutoRaise(true);
    button->setFont(ui::scaledFont(size, 1.0));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::tertiaryText())));
    return line;
}

//! The glyph in front of a quick action's title.
QString chipGlyph(QuickActionKind kind) {
    switch (kind) {
    case QuickActionKind::FillParameters: return QStringLiteral("✎");
    case QuickActionKind::ExplainResults: return QStringLiteral("📊");
    case QuickActionKind::ParseDatasheet: return QStringLiteral("🔍");
    case QuickActionKind::ValveAdvice: return QStringLiteral("⚙");
    case QuickActionKind::CheckIssues: return QStringLiteral("⚠");
    case QuickActionKind::ExplainThisView: return QStringLiteral("📷");
    case QuickActionKind::DraftSummary: return QStringLiteral("📝");
    case QuickActionKind::ReviewOptimizer: return QStringLiteral("🎚");
    }
    return {};
}

}  // namespace

AssistantPanel::AssistantPanel(ProjectStore& store, LanguageState& language, ChatClient& client, ApiKeyStorage& keys,
                               QWidget* parent)
    : QWidget(parent), m_store(store), m_language(language), m_client(client), m_keys(keys) {
    m_scale = ui::uiScale(parent);
    m_tools = new ToolExecutor(store, this);
    m_repaint = new QTimer(this);
    m_repaint->setSingleShot(true);
    m_repaint->setInterval(kRepaintIntervalMs);
    setAcceptDrops(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(divider(this));
    column->addWidget(buildQuickActions());
    column->addWidget(divider(this));
    column->addWidget(buildMessageList(), 1);
    column->addWidget(divider(this));
    column->addWidget(buildBottomArea());

    connect(&m_client, &ChatClient::messagesChanged, this, &AssistantPanel::rebuildBubbles);
    connect(&m_client, &ChatClient::messageUpdated, this, &AssistantPanel::markDirty);
    connect(&m_client, &ChatClient::errorMessageChanged, this, &AssistantPanel::refreshErrorLine);
    connect(&m_client, &ChatClient::loadingChanged, this, &AssistantPanel::refreshComposer);
    connect(&m_client, &ChatClient::tokensChanged, this, &AssistantPanel::refreshTokenLine);
    connect(&m_client, &ChatClient::keyStateChanged, this, &AssistantPanel::refreshHeader);
    connect(m_repaint, &QTimer::timeout, this, &AssistantPanel::flushRepaint);
    connect(m_tools, &ToolExecutor::undoSnapshotChanged, this, &AssistantPanel::refreshBanner);
    connect(&m_language, &LanguageState::languageChanged, this, &AssistantPanel::retranslate);

    retranslate();
    rebuildBubbles();
    refreshErrorLine();
    refreshBanner();
    refreshComposer();
    refreshTokenLine();
    setDragTargeted(false);
}

AssistantPanel::~AssistantPanel() = default;

QString AssistantPanel::draft() const { return m_input->toPlainText(); }

void AssistantPanel::setDraft(const QString& text) { m_input->setPlainText(text); }

QWidget* AssistantPanel::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(4);
    auto* stars = plainLabel(QStringLiteral("✦"), header);
    stars->setStyleSheet(QStringLiteral("color: %1;").arg(purpleCss()));
    stars->setFont(ui::scaledFont(13, m_scale));
    m_title = plainLabel(QString(), header);
    m_title->setFont(ui::scaledFont(13, m_scale, QFont::DemiBold));
    m_title->setWordWrap(true);  // two lines in the narrow panel two zoom steps up, not wider than it
    m_clearButton = new QToolButton(header);
    m_clearButton->setAutoRaise(true);
    m_clearButton->setIcon(ui::symbolIcon(QStringLiteral("trash"), ui::colors::secondaryText()));
    m_clearButton->setIconSize(QSize(ui::scaled(13, m_scale), ui::scaled(13, m_scale)));
    m_clearButton->setToolTip(QStringLiteral("Clear conversation"));
    connect(m_clearButton, &QToolButton::clicked, &m_client, &ChatClient::clear);
    m_keyButton = glyphButton(QStringLiteral("🔑"), 11 * m_scale, header);
    connect(m_keyButton, &QToolButton::clicked, this, &AssistantPanel::openKeySheet);
    row->addWidget(stars);
    row->addWidget(m_title, 1);
    row->addWidget(m_clearButton);
    row->addWidget(m_keyButton);
    return header;
}

QWidget* AssistantPanel::buildQuickActions() {
    // The chips wrap onto further lines instead of scrolling sideways: at the
    // panel's width every action stays in view and in the Tab order, in every
    // language and at every zoom.
    auto* bar = new QWidget(this);
    auto* flow = new results::FlowLayout(bar, 6);
    flow->setContentsMargins(6, 6, 6, 6);  // the longest Russian chip fits the panel's narrowest 200 px two zoom steps up
    for (const QuickAction& action : quickActions()) {
        auto* chip = new QPushButton(bar);
        chip->setFlat(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(ui::scaledFont(10, m_scale));
        chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid transparent;"
                                           " border-radius: %3px; padding: 4px 8px; }"
                                           " QPushButton:focus { border-color: %1; }"
                                           " QPushButton:disabled { color: %4; }")
                                .arg(purpleCss(), purpleCss(10))
                                .arg(ui::scaled(10, m_scale))
                                .arg(ui::colors::css(ui::colors::tertiaryText())));
        const QuickActionKind kind = action.kind;
        connect(chip, &QPushButton::clicked, this, [this, kind] { runQuickAction(kind); });
        flow->addWidget(chip);
        m_chips.emplace_back(action, chip);
    }
    return bar;
}

QWidget* AssistantPanel::buildMessageList() {
    m_scroll = ui::pageScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(m_scroll);
    m_listLayout = new QVBoxLayout(content);
    m_listLayout->setContentsMargins(0, 8, 0, 8);
    m_listLayout->setSpacing(8);

    m_empty = new QWidget(content);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(16, 40, 16, 0);
    emptyColumn->setSpacing(12);
    auto* stars = plainLabel(QStringLiteral("✦"), m_empty);
    QFont big = stars->font();
    big.setPixelSize(32);
    stars->setFont(big);
    stars->setStyleSheet(QStringLiteral("color: %1;").arg(purpleCss(70)));
    m_emptyTitle = plainLabel(QString(), m_empty);
    m_emptyTitle->setFont(ui::scaledFont(14, m_scale, QFont::DemiBold));
    m_emptyTitle->setWordWrap(true);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyHint = plainLabel(QString(), m_empty);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setFont(ui::scaledFont(11, m_scale));
    m_emptyHint->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::secondaryText())));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_enterKeyButton = new QPushButton(m_empty);
    connect(m_enterKeyButton, &QPushButton::clicked, this, &AssistantPanel::openKeySheet);
    emptyColumn->addWidget(stars, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyTitle);
    emptyColumn->addWidget(m_emptyHint);
    emptyColumn->addWidget(m_enterKeyButton, 0, Qt::AlignHCenter);
    m_listLayout->addWidget(m_empty);

    m_errorLine = plainLabel(QString(), content);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setWordWrap(true);
    m_errorLine->setFont(ui::scaledFont(11, m_scale));
    m_errorLine->setStyleSheet(QStringLiteral("color: %1; padding: 0 12px;").arg(ui::colors::css(ui::colors::bad())));
    m_listLayout->addWidget(m_errorLine);

    m_dropIndicator = plainLabel(QString(), content);
    m_dropIndicator->setAlignment(Qt::AlignCenter);
    m_dropIndicator->setFont(ui::scaledFont(12, m_scale));
    m_dropIndicator->setStyleSheet(QStringLiteral("color: %1; padding: 20px 0;").arg(purpleCss()));
    m_listLayout->addWidget(m_dropIndicator);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(content);
    return m_scroll;
}

QWidget* AssistantPanel::buildBottomArea() {
    auto* bottom = new QWidget(this);
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString secondary = ui::colors::css(ui::colors::secondaryText());

    m_banner = new QWidget(bottom);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setStyleSheet(QStringLiteral("QWidget#banner { background: %1; }").arg(purpleCss(8)));
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(10, 6, 10, 6);
    bannerRow->setSpacing(8);
    auto* wand = plainLabel(QStringLiteral("✨"), m_banner);
    wand->setStyleSheet(QStringLiteral("color: %1;").arg(purpleCss()));
    auto* bannerText = plainLabel(QStringLiteral("Claude applied parameter changes."), m_banner);
    bannerText->setFont(ui::scaledFont(11, m_scale));
    bannerText->setWordWrap(true);  // the panel is 340 wide; the text gives way to the buttons
    bannerText->setStyleSheet(QStringLiteral("color: %1;").arg(secondary));
    m_undoButton = new QPushButton(QStringLiteral("Undo"), m_banner);
    connect(m_undoButton, &QPushButton::clicked, this, &AssistantPanel::undoAppliedChanges);
    auto* dismiss = glyphButton(QStringLiteral("✕"), 10, m_banner);
    connect(dismiss, &QToolButton::clicked, this, &AssistantPanel::dismissAppliedChanges);
    bannerRow->addWidget(wand);
    bannerRow->addWidget(bannerText);
    bannerRow->addStretch(1);
    bannerRow->addWidget(m_undoButton);
    bannerRow->addWidget(dismiss);
    column->addWidget(m_banner);

    auto chipRow = [&](QWidget*& chip) {
        chip = new QWidget(bottom);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setStyleSheet(QStringLiteral("QWidget#chip { background: %1; }").arg(purpleCss(6)));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(8);
        column->addWidget(chip);
        return row;
    };
    QHBoxLayout* imageRow = chipRow(m_imageChip);
    m_imageThumb = new QLabel(m_imageChip);
    m_imageThumb->setFixedSize(40, 40);
    m_imageLabel = plainLabel(QString(), m_imageChip);
    m_imageLabel->setFont(ui::scaledFont(11, m_scale));
    m_imageLabel->setStyleSheet(QStringLiteral("color: %1;").arg(secondary));
    auto* removeImage = glyphButton(QStringLiteral("✕"), 10, m_imageChip);
    connect(removeImage, &QToolButton::clicked, this, [this] {
        m_pendingImage = {};
        m_pendingImageData.reset();
        refreshComposer();
    });
    imageRow->addWidget(m_imageThumb);
    imageRow->addWidget(m_imageLabel);
    imageRow->addStretch(1);
    imageRow->addWidget(removeImage);

    QHBoxLayout* pdfRow = chipRow(m_pdfChip);
    auto* pdfSymbol = plainLabel(QStringLiteral("📄"), m_pdfChip);
    pdfSymbol->setFont(ui::scaledFont(18, m_scale));
    pdfSymbol->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::bad())));
    auto* pdfText = new QVBoxLayout;
    pdfText->setSpacing(1);
    m_pdfName = plainLabel(QString(), m_pdfChip);
    m_pdfName->setFont(ui::scaledFont(11, m_scale));
    m_pdfInfo = plainLabel(QString(), m_pdfChip);
    m_pdfInfo->setFont(ui::scaledFont(9, m_scale));
    m_pdfInfo->setStyleSheet(QStringLiteral("color: %1;").arg(secondary));
    pdfText->addWidget(m_pdfName);
    pdfText->addWidget(m_pdfInfo);
    auto* removePdf = glyphButton(QStringLiteral("✕"), 10, m_pdfChip);
    connect(removePdf, &QToolButton::clicked, this, [this] {
        m_pendingPdfData.reset();
        m_pendingPdfName.clear();
        m_pendingPdfPages = 0;
        refreshComposer();
    });
    pdfRow->addWidget(pdfSymbol);
    pdfRow->addLayout(pdfText, 1);
    pdfRow->addWidget(removePdf);

    m_dropHint = new QWidget(bottom);
    m_dropHint->setObjectName(QStringLiteral("hint"));
    m_dropHint->setStyleSheet(QStringLiteral("QWidget#hint { background: %1; }").arg(purpleCss(8)));
    auto* hintRow = new QHBoxLayout(m_dropHint);
    hintRow->setContentsMargins(0, 6, 0, 6);
    m_dropHintText = plainLabel(QString(), m_dropHint);
    m_dropHintText->setFont(ui::scaledFont(11, m_scale));
    m_dropHintText->setStyleSheet(QStringLiteral("color: %1;").arg(purpleCss()));
    hintRow->addStretch(1);
    hintRow->addWidget(m_dropHintText);
    hintRow->addStretch(1);
    column->addWidget(m_dropHint);

    auto* inputBox = new QWidget(bottom);
    m_inputRow = new QGridLayout(inputBox);
    m_inputRow->setContentsMargins(10, 8, 10, 8);
    m_inputRow->setSpacing(8);
    m_attachButton = glyphButton(QStringLiteral("📎"), 14 * m_scale, inputBox);
    m_attachButton->setToolTip(QStringLiteral("Attach PDF, image, or text file"));
    connect(m_attachButton, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Choose a PDF, image, or text file to attach"), QString(),
            QStringLiteral("Attachments (*.pdf *.png *.jpg *.jpeg *.txt);;All files (*)"));
        if (!path.isEmpty()) loadAttachment(path);
    });
    m_input = new QPlainTextEdit(inputBox);
    m_input->setFont(ui::scaledFont(12, m_scale));
    m_input->setTabChangesFocus(true);
    m_input->setObjectName(QStringLiteral("composer"));
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit#composer { border-radius: 8px; padding: 4px; }"));
    connect(m_input, &QPlainTextEdit::textChanged, this, &AssistantPanel::refreshComposer);
    // The field grows from one to six lines as the wrapped text does, then scrolls.
    connect(m_input->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &AssistantPanel::fitInputHeight);
    m_sendButton = glyphButton(QString(), 16 * m_scale, inputBox);
    connect(m_sendButton, &QToolButton::clicked, this, [this] {
        if (m_client.isLoading()) {
            m_client.stop();
        } else {
            sendMessage();
        }
    });
    placeComposerButtons();
    column->addWidget(inputBox);

    m_tokenLine = plainLabel(QString(), bottom);
    QFont mono = ui::scaledFont(9, m_scale);
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_tokenLine->setFont(mono);
    m_tokenLine->setStyleSheet(QStringLiteral("color: %1; padding: 0 12px 5px 12px;").arg(secondary));
    // Wraps at its spaces rather than widening the panel or losing the model's name at its edge.
    m_tokenLine->setWordWrap(true);
    column->addWidget(m_tokenLine);
    fitInputHeight();
    return bottom;
}

void AssistantPanel::fitInputHeight() {
    const QFontMetrics metrics(m_input->font());
    int lines = util::roundToInt(m_input->document()->size().height(), 1);
    if (m_input->document()->isEmpty()) {
        // The placeholder wraps like text would (a long one in German or Russian needs two lines).
        const int width = std::max(1, m_input->viewport()->width() - util::roundToInt(2 * m_input->document()->documentMargin(), 8));
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, m_input->placeholderText());
        lines = std::max(lines, (wrapped.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    lines = std::clamp(lines, 1, 6);
    // The lines, the document's margins, the frame and the style sheet's padding of 4 above and below.
    const int chrome =
        util::roundToInt(2 * m_input->document()->documentMargin(), 8) + 2 * m_input->frameWidth() + 8 + 2;
    m_input->setFixedHeight(lines * metrics.lineSpacing() + chrome);
}

// ---- Conversation ----

void AssistantPanel::rebuildBubbles() {
    for (ChatBubble* bubble : m_bubbles) bubble->deleteLater();
    m_bubbles.clear();
    m_dirty.clear();
    QWidget* content = m_scroll->widget();
    int at = m_listLayout->indexOf(m_errorLine);
    for (const ChatMessage& message : m_client.messages()) {
        auto* bubble = new ChatBubble(
            message, m_scale,
            [this](const QString& json) {
                const ImportReport report = m_tools->applyParameterJson(json);
                return QString::fromStdString(importOutcomeText(report));
            },
            content);
        m_listLayout->insertWidget(at++, bubble);
        m_bubbles.push_back(bubble);
    }
    m_empty->setVisible(m_client.messages().empty());
    refreshHeader();
    scrollToLatest();
}

void AssistantPanel::markDirty(const QUuid& id) {
    m_dirty.insert(id);
    if (!m_repaint->isActive()) m_repaint->start();
}

void AssistantPanel::flushRepaint() {
    m_repaint->stop();
    const auto& messages = m_client.messages();
    for (std::size_t i = 0; i < messages.size() && i < m_bubbles.size(); ++i) {
        if (m_dirty.contains(messages[i].id)) m_bubbles[i]->setMessage(messages[i]);
    }
    m_dirty.clear();
    scrollToLatest();
}

void AssistantPanel::scrollToLatest() {
    QPointer<QScrollArea> scroll(m_scroll);
    QTimer::singleShot(0, this, [scroll] {
        if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void AssistantPanel::refreshHeader() {
    const bool hasKey = m_keys.hasAPIKey();
    m_keyButton->setStyleSheet(QStringLiteral("color: %1;")
                                   .arg(ui::colors::css(hasKey ? ui::colors::good() : ui::colors::marginal())));
    m_keyButton->setToolTip(hasKey ? QStringLiteral("API key set ✓ (click to change)")
                                   : QStringLiteral("Enter Anthropic API key"));
    m_emptyHint->setText(ui::localizedText(hasKey ? L10n::askClaudePlaceholder : L10n::enterAPIKeyHint2));
    m_enterKeyButton->setVisible(!hasKey);
}

void AssistantPanel::refreshErrorLine() {
    const auto& error = m_client.errorMessage();
    // Wrapped as replies are: a long run in the service's message would widen the list past the panel.
    m_errorLine->setText(error ? withBreaksInLongRuns(QStringLiteral("⚠ ") + *error) : QString());
    m_errorLine->setVisible(error.has_value());
}

void AssistantPanel::refreshBanner() { m_banner->setVisible(m_tools->undoSnapshot().has_value()); }

void AssistantPanel::refreshComposer() {
    const SendButtonState state = sendButtonState(inputText(), m_client.isLoading());
    m_sendButton->setText(state.stopSymbol ? QStringLiteral("■") : QStringLiteral("⬆"));
    m_sendButton->setStyleSheet(QStringLiteral("color: %1;")
                                    .arg(state.accent ? purpleCss() : ui::colors::css(ui::colors::secondaryText())));
    m_sendButton->setEnabled(state.enabled);
    for (auto& [action, chip] : m_chips) chip->setEnabled(!m_client.isLoading());

    m_imageChip->setVisible(m_pendingImageData.has_value());
    if (m_pendingImageData) m_imageThumb->setPixmap(QPixmap::fromImage(m_pendingImage.scaled(40, 40, Qt::IgnoreAspectRatio)));
    m_pdfChip->setVisible(m_pendingPdfData.has_value());
    if (m_pendingPdfData) {
        m_pdfName->setText(m_pdfName->fontMetrics().elidedText(m_pendingPdfName, Qt::ElideMiddle, 220));
        m_pdfInfo->setText(pdfInfoLine(m_pendingPdfPages, m_pendingPdfData->size()));
    }
}

void AssistantPanel::refreshTokenLine() {
    const bool shown = showsTokenLine(m_client.sessionInputTokens(), m_client.sessionOutputTokens());
    m_tokenLine->setVisible(shown);
    if (shown) {
        m_tokenLine->setText(tokenUsageLine(m_client.sessionInputTokens(), m_client.sessionCachedTokens(),
                                            m_client.sessionOutputTokens(),
                                            QSettings().value(kDeepModelSettingsKey, false).toBool()));
    }
}

void AssistantPanel::retranslate() {
    m_title->setText(ui::localizedText(L10n::claudeAssistant));
    m_emptyTitle->setText(ui::localizedText(L10n::claudeAssistant));
    m_enterKeyButton->setText(ui::localizedText(L10n::enterAPIKey));
    for (auto& [action, chip] : m_chips) chip->setText(chipGlyph(action.kind) + QStringLiteral(" ") + quickActionTitle(action));
    m_input->setPlaceholderText(ui::localizedText(L10n::askClaudePlaceholder));
    fitInputHeight();
    m_imageLabel->setText(ui::localizedText(L10n::imageAttached));
    m_dropHintText->setText(QStringLiteral("📄 ") + ui::localizedText(L10n::dropFileHint));
    m_dropIndicator->setText(QStringLiteral("⤓ ") + ui::localizedText(L10n::dropFileHere));
    for (ChatBubble* bubble : m_bubbles) bubble->retranslate();
    refreshHeader();
}

// ---- Actions ----

QString AssistantPanel::inputText() const { return m_input->toPlainText(); }

void AssistantPanel::setInputText(const QString& text) { m_input->setPlainText(text); }

void AssistantPanel::installTools() { m_client.setToolExecutor(m_tools->hook()); }

void AssistantPanel::sendMessage() {
    if (m_client.isLoading()) return;
    const QString text = inputText().trimmed();
    if (text.isEmpty()) return;
    m_input->clear();
    TurnAttachments attachments{.imageData = m_pendingImageData,
                                .imageMediaType = QStringLiteral("image/") + m_pendingImageExt,
                                .pdfData = m_pendingPdfData};
    const std::optional<QString> display =
        m_pendingPdfData ? std::optional<QString>(pdfDisplayText(m_pendingPdfName, text)) : std::nullopt;
    m_pendingImage = {};
    m_pendingImageData.reset();
    m_pendingPdfData.reset();
    m_pendingPdfName.clear();
    m_pendingPdfPages = 0;
    refreshComposer();
    installTools();
    m_client.sendChat(text, m_tools->systemPrompt(), display, attachments);
}

void AssistantPanel::runQuickAction(QuickActionKind kind) {
    // One turn at a time: a second turn started before the first one's text
    // arrived would carry an empty assistant message, which the service refuses.
    if (m_client.isLoading()) return;
    switch (kind) {
    case QuickActionKind::FillParameters:
        sendFillParameters();
        return;
    case QuickActionKind::ExplainThisView:
        captureWindowImage();
        return;
    default:
        break;
    }
    setInputText(quickActionInput(kind, m_store.selectedStageIndex()));
    if (kind == QuickActionKind::ParseDatasheet) {
        m_input->setFocus();
        m_input->moveCursor(QTextCursor::End);
    }
}

void AssistantPanel::sendFillParameters() {
    const auto stages = static_cast<std::int64_t>(m_store.currentProject().stageCount());
    m_client.sendChat(fillSchemaPrompt(stages), m_tools->systemPrompt(), fillDisplayText(stages),
                      TurnAttachments{});
}

void AssistantPanel::captureWindowImage() {
    QWidget* target = QApplication::activeWindow();
    if (target == nullptr) target = window();
    const QPixmap photo = target ? target->grab() : QPixmap();
    if (photo.isNull()) {
        m_client.setErrorMessage(QStringLiteral("Could not capture the window."));
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!photo.save(&buffer, "JPG", kWindowJpegQuality) || jpeg.isEmpty()) {
        m_client.setErrorMessage(QStringLiteral("Could not encode the window capture."));
        return;
    }
    installTools();
    m_client.sendChat(explainViewText(), m_tools->systemPrompt(), explainViewDisplayText(),
                      TurnAttachments{.imageData = jpeg, .imageMediaType = QStringLiteral("image/jpeg")});
}

void AssistantPanel::loadAttachment(const QString& path) {
    loadAttachmentAsync(path, this, [this](LoadedAttachment loaded) { takeAttachment(loaded); });
}

void AssistantPanel::takeAttachment(const LoadedAttachment& loaded) {
    using Outcome = LoadedAttachment::Outcome;
    switch (loaded.outcome) {
    case Outcome::Ignored:
        return;
    case Outcome::Error:
        setInputText(inputText() + loaded.text);
        return;
    case Outcome::NativePdf:
        m_pendingPdfData = loaded.bytes;
        m_pendingPdfName = loaded.fileName;
        m_pendingPdfPages = loaded.pages;
        break;
    case Outcome::Image:
        m_pendingImageData = loaded.bytes;
        m_pendingImage = loaded.thumbnail;
        m_pendingImageExt = loaded.imageExtWord;
        break;
    case Outcome::PdfAsText:
    case Outcome::Text:
        break;
    }
    setInputText(loaded.text);
    m_input->setFocus();
    refreshComposer();
}

void AssistantPanel::openKeySheet() {
    auto* sheet = new ApiKeySheet(m_keys, m_client, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, &AssistantPanel::refreshHeader);
    sheet->open();
    emit keySheetOpened(sheet);
}

void AssistantPanel::undoAppliedChanges() { m_tools->undoAppliedChanges(); }

void AssistantPanel::dismissAppliedChanges() { m_tools->dismissAppliedChanges(); }

void AssistantPanel::placeComposerButtons() {
    // Beside a small screen the panel narrows, and the field between its two buttons would hold a
    // word or two a line; there the buttons go under the field, which keeps the panel's width.
    const bool under = width() < ui::scaled(kComposerButtonsBesideFromWidth, m_scale);
    if (under == m_buttonsUnderInput) return;
    m_buttonsUnderInput = under;
    for (QWidget* w : {static_cast<QWidget*>(m_attachButton), static_cast<QWidget*>(m_input),
                       static_cast<QWidget*>(m_sendButton)})
        m_inputRow->removeWidget(w);
    for (int column = 0; column < 3; ++column) m_inputRow->setColumnStretch(column, 0);
    if (under) {
        m_inputRow->addWidget(m_input, 0, 0, 1, 2);
        m_inputRow->addWidget(m_attachButton, 1, 0, Qt::AlignLeft);
        m_inputRow->addWidget(m_sendButton, 1, 1, Qt::AlignRight);
        m_inputRow->setColumnStretch(1, 1);
    } else {
        m_inputRow->addWidget(m_attachButton, 0, 0, Qt::AlignBottom);
        m_inputRow->addWidget(m_input, 0, 1);
        m_inputRow->addWidget(m_sendButton, 0, 2, Qt::AlignBottom);
        m_inputRow->setColumnStretch(1, 1);
    }
}

void AssistantPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeComposerButtons();
    // The field's width follows once the layout has run; its placeholder may wrap differently then.
    QTimer::singleShot(0, this, &AssistantPanel::fitInputHeight);
}

// ---- Dropping files ----

void AssistantPanel::setDragTargeted(bool targeted) {
    m_dragTargeted = targeted;
    m_dropIndicator->setVisible(targeted);
    m_dropHint->setVisible(targeted);
}

void AssistantPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    setDragTargeted(true);
}

void AssistantPanel::dragLeaveEvent(QDragLeaveEvent* event) {
    setDragTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void AssistantPanel::dropEvent(QDropEvent* event) {
    setDragTargeted(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Only the first dropped file is taken.
    if (!urls.isEmpty() && urls.first().isLocalFile()) loadAttachment(urls.first().toLocalFile());
}

// ---- Grab helpers ----

QString AssistantPanel::errorLineText() const { return m_errorLine->isHidden() ? QString() : m_errorLine->text(); }

bool AssistantPanel::bannerShown() const { return !m_banner->isHidden(); }

QPushButton* AssistantPanel::quickActionButton(QuickActionKind kind) const {
    for (const auto& [action, chip] : m_chips) {
        if (action.kind == kind) return chip;
    }
    return nullptr;
}

QString AssistantPanel::tokenLineText() const { return m_tokenLine->isHidden() ? QString() : m_tokenLine->text(); }

}  // namespace hlm::app::assistant
