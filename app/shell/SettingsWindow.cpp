/*
 * Lays out the controls for the engineer's name, the default equation of state and the zoom, and
 * keeps them in step with the store and the zoom setting. A user's edit goes to the object that
 * owns the value; that object's change signal then leads back to a show function, which updates
 * the widgets. The constructor calls the same show functions at its end to fill in the starting
 * values. Store and zoom setting are held by reference, so both must outlive the window.
 */
#include "app/shell/SettingsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/Zoom.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"

namespace hlm::app::shell {

namespace {

constexpr int kWindowWidth = 380;
constexpr int kPercentWidth = 60;
constexpr int kRowSpacing = 12;

ui::PlainLabel* sectionHeader(const QString& title, QWidget* parent) {
    auto* label = new ui::PlainLabel(title, parent);
    label->setFont(ui::fixedFont(13, QFont::DemiBold));
    return label;
}

// The two choices, in this order, with their fixed texts.
constexpr model::EOSModel kEOSChoices[] = {model::EOSModel::PengRobinson, model::EOSModel::Aga8};

}  // namespace

// Qt::Window makes this a separate top-level window even when it has a parent; the parent still
// owns and deletes it.
SettingsWindow::SettingsWindow(ProjectStore& store, ZoomSetting& zoom, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_zoom(zoom) {
    setWindowTitle(QStringLiteral("Harlomet Pro Settings"));
    setFixedWidth(kWindowWidth);
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(sectionHeader(QStringLiteral("Engineer"), this));
    auto* engineer = new QFormLayout;
    m_name = new QLineEdit(this);
    engineer->addRow(QStringLiteral("Name"), m_name);
    layout->addLayout(engineer);

    layout->addSpacing(8);
    layout->addWidget(sectionHeader(QStringLiteral("Defaults"), this));
    auto* defaults = new QFormLayout;
    m_eos = new QComboBox(this);
    // The items must stand in the order of kEOSChoices, since the item index is used directly as
    // the array index: 0 is Peng-Robinson, 1 is AGA-8. Reordering only one of the two would store
    // the wrong model.
    m_eos->addItem(QStringLiteral("Peng-Robinson"));
    m_eos->addItem(QStringLiteral("AGA-8"));
    defaults->addRow(QStringLiteral("Default EOS"), m_eos);
    layout->addLayout(defaults);

    layout->addSpacing(8);
    layout->addWidget(sectionHeader(QStringLiteral("Display"), this));
    auto* display = new QHBoxLayout;
    display->setSpacing(kRowSpacing);
    const QColor iconColor = palette().color(QPalette::WindowText);
    m_zoomOut = new QToolButton(this);
    m_zoomOut->setAutoRaise(true);
    m_zoomOut->setIcon(ui::symbolIcon(QStringLiteral("zoom-out"), iconColor));
    m_zoomOut->setToolTip(QStringLiteral("Zoom Out"));
    m_zoomOut->setAccessibleName(QStringLiteral("Zoom Out"));
    m_percent = new ui::PlainLabel(this);
    // A fixed width keeps the zoom-in button from moving when the percentage gains or loses a
    // digit.
    m_percent->setFixedWidth(kPercentWidth);
    m_percent->setAlignment(Qt::AlignCenter);
    QPalette secondary = m_percent->palette();
    secondary.setColor(QPalette::WindowText, ui::colors::secondaryText());
    m_percent->setPalette(secondary);
    m_zoomIn = new QToolButton(this);
    m_zoomIn->setAutoRaise(true);
    m_zoomIn->setIcon(ui::symbolIcon(QStringLiteral("zoom-in"), iconColor));
    m_zoomIn->setToolTip(QStringLiteral("Zoom In"));
    m_zoomIn->setAccessibleName(QStringLiteral("Zoom In"));
    m_reset = new QToolButton(this);
    m_reset->setAutoRaise(true);
    m_reset->setText(QStringLiteral("Reset"));
    m_reset->setPalette(secondary);
    display->addWidget(m_zoomOut, 0, Qt::AlignVCenter);
    display->addWidget(m_percent, 0, Qt::AlignVCenter);
    display->addWidget(m_zoomIn, 0, Qt::AlignVCenter);
    display->addStretch(1);
    display->addWidget(m_reset, 0, Qt::AlignVCenter);
    layout->addLayout(display);
    layout->addStretch(1);

    // Escape and Ctrl+W close it, as they close the program's other small windows.
    auto* closeWindow = new QAction(QStringLiteral("Close"), this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    // The shortcuts work only once the action belongs to a widget; with the window context they
    // then fire whichever field of this window has the focus.
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);

    // Every keystroke is the store's new value, as the report will print it.
    connect(m_name, &QLineEdit::textEdited, &m_store, &ProjectStore::setEngineerName);
    // No loop arises with the connection above: setText does not emit textEdited, so a name
    // written into the field from the store is not sent back.
    connect(&m_store, &ProjectStore::engineerNameChanged, this, &SettingsWindow::showEngineerName);
    // The activated signal reports a choice made by the user and not a call of setCurrentIndex, so
    // showDefaultEOS can move the selection without writing to the store.
    connect(m_eos, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(std::size(kEOSChoices))) m_store.setDefaultEOS(kEOSChoices[i]);
    });
    connect(&m_store, &ProjectStore::defaultEOSChanged, this, &SettingsWindow::showDefaultEOS);

    // The buttons act on the index shown, which is the setting's.
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { m_zoom.setIndex(zoomedOut(m_shownIndex)); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { m_zoom.setIndex(zoomedIn(m_shownIndex)); });
    connect(m_reset, &QToolButton::clicked, this, [this] { m_zoom.setIndex(actualSizeZoomIndex()); });
    // The click handlers above leave the widgets alone; the percentage and the enabled states
    // follow when this signal arrives.
    connect(&m_zoom, &ZoomSetting::changed, this, &SettingsWindow::showZoomIndex);

    // The starting values come with no change signal, so they are shown here. The last call also
    // replaces the initial m_shownIndex before a click can step from it.
    showEngineerName(m_store.engineerName());
    showDefaultEOS();
    showZoomIndex(m_zoom.index());
}

// Changes only what is shown and does not write to m_zoom, so it can answer the setting's own
// signal. The next zoom click steps from the index given here.
void SettingsWindow::showZoomIndex(int index) {
    m_shownIndex = index;
    const ZoomButtonStates states = zoomButtonStates(index);
    m_zoomOut->setEnabled(states.zoomOut);
    m_zoomIn->setEnabled(states.zoomIn);
    m_reset->setEnabled(states.reset);
    m_percent->setText(zoomPercentText(index));
}

QString SettingsWindow::zoomPercentShown() const { return m_percent->text(); }

void SettingsWindow::showEngineerName(const QString& name) {
    // Leave the field alone while it already shows the value (keeps the cursor).
    if (m_name->text() != name) m_name->setText(name);
}

// Turns the store's model back into an item index by searching kEOSChoices; a model not found
// there leaves the selection as it was.
void SettingsWindow::showDefaultEOS() {
    for (int i = 0; i < static_cast<int>(std::size(kEOSChoices)); ++i) {
        if (kEOSChoices[i] == m_store.defaultEOS()) m_eos->setCurrentIndex(i);
    }
}

}  // namespace hlm::app::shell
