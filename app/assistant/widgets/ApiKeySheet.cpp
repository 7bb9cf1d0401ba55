#include "app/assistant/widgets/ApiKeySheet.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ChatClient.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/Text.h"

namespace hlm::app::assistant {

using l10n::L10n;

namespace {

QLabel* plainLabel(const QString& text, double size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::fixedFont(size));
    return label;
}

}  // namespace

ApiKeySheet::ApiKeySheet(ApiKeyStorage& keys, ChatClient& client, QWidget* parent)
    : QDialog(parent), m_keys(keys), m_client(client) {
    setWindowTitle(ui::localizedText(L10n::anthropicAPIKey));
    setModal(true);
    setFixedWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* keySymbol = plainLabel(QStringLiteral("🔑"), 14, this);
    keySymbol->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::marginal())));
    auto* title = plainLabel(ui::localizedText(L10n::anthropicAPIKey), 13, this);
    title->setFont(ui::fixedFont(13, QFont::DemiBold));
    header->addStretch(1);
    header->addWidget(keySymbol);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);

    // Without a key store the key cannot be kept, and the sheet says so rather than promise it.
    auto* note = plainLabel(m_keys.keyStoreAvailable()
                                ? ui::localizedText(L10n::keyStoreAvailableNote)
                                : ui::localizedText(L10n::keyStoreMissingNote),
                            11, this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::secondaryText())));
    column->addWidget(note);
    m_note = note;

    m_key = new QLineEdit(this);
    m_key->setEchoMode(QLineEdit::Password);
    m_key->setPlaceholderText(QStringLiteral("sk-ant-…"));
    m_key->setFont(ui::fixedFont(12));
    m_key->setFixedWidth(320);
    m_key->setText(m_keys.loadAPIKey());
    column->addWidget(m_key, 0, Qt::AlignHCenter);

    auto* link = new QPushButton(QStringLiteral("Get a key at ") + QString::fromLatin1(kKeyConsoleHost), this);
    link->setFlat(true);
    link->setFont(ui::fixedFont(11));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ui::colors::css(ui::colors::accent())));
    connect(link, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kKeyConsoleUrl))); });
    column->addWidget(link, 0, Qt::AlignHCenter);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedWidth(320);
    column->addWidget(divider, 0, Qt::AlignHCenter);

    auto* toggleBox = new QWidget(this);
    toggleBox->setFixedWidth(320);
    auto* toggleColumn = new QVBoxLayout(toggleBox);
    toggleColumn->setContentsMargins(0, 0, 0, 0);
    toggleColumn->setSpacing(2);
    m_deep = new QCheckBox(QStringLiteral("Deep model (Opus)"), toggleBox);
    m_deep->setFont(ui::fixedFont(12));
    m_deep->setChecked(QSettings().value(kDeepModelSettingsKey, false).toBool());
    m_modelLine = plainLabel(QString(), 10, toggleBox);
    m_modelLine->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::secondaryText())));
    toggleColumn->addWidget(m_deep);
    toggleColumn->addWidget(m_modelLine);
    column->addWidget(toggleBox, 0, Qt::AlignHCenter);
    connect(m_deep, &QCheckBox::toggled, this, &ApiKeySheet::updateModelLine);
    updateModelLine();

    m_error = plainLabel(QString(), 11, this);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::bad())));
    m_error->hide();
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel = new QPushButton(ui::localizedText(L10n::cancel), this);
    m_cancel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Escape));
    m_save = new QPushButton(ui::localizedText(L10n::save), this);
    m_save->setDefault(true);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &ApiKeySheet::save);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    column->addLayout(buttons);
    fitHeight();
}

void ApiKeySheet::fitHeight() {
    // The wrapped note and error line take the height their text needs at the
    // sheet's fixed width; a layout alone would squeeze them when the error appears.
    setFixedHeight(layout()->totalHeightForWidth(width()));
}

void ApiKeySheet::updateModelLine() {
    m_modelLine->setText(m_deep->isChecked()
                             ? QString::fromLatin1(kDeepModelId) + QStringLiteral(" — slower, for hard datasheet extraction")
                             : QString::fromLatin1(kDefaultModelId) + QStringLiteral(" — fast, recommended default"));
}

void ApiKeySheet::save() {
    if (const std::optional<QString> refusal = m_keys.saveAPIKey(m_key->text())) {
        m_error->setText(*refusal);
        m_error->show();
        fitHeight();
        return;
    }
    QSettings().setValue(kDeepModelSettingsKey, m_deep->isChecked());
    m_client.announceKeyChange();
    accept();
}

QString ApiKeySheet::noteText() const { return m_note->text(); }

QString ApiKeySheet::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

}  // namespace hlm::app::assistant
