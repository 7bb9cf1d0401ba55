#include "app/shell/Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <utility>

#include "app/charts/Hyphenation.h"
#include "app/shell/MainWindow.h"
#include "app/shell/SettingsWindow.h"
#include "app/store/LanguageState.h"
#include "app/ui/Text.h"
#include "app/ui/WheelGuard.h"

namespace hlm::app::shell {

Application::Application(ScreenRegistry screens) : m_updates(makeDefaultUpdateBackend()) {
    ui::guardPickersFromStrayWheel();
    speakQtTextsIn(LanguageState::shared().language());
    connect(&LanguageState::shared(), &LanguageState::languageChanged, this, &Application::speakQtTextsIn);
    // The chart labels' hyphenation patterns are read ahead of the first label that needs them.
    charts::loadHyphenationInBackground(LanguageState::shared().language());
    connect(&LanguageState::shared(), &LanguageState::languageChanged, this, &charts::loadHyphenationInBackground);
    m_store.setDialogs(&m_dialogs);
    m_window = std::make_unique<MainWindow>(m_store, LanguageState::shared(), m_zoom, m_updates, m_dialogs,
                                            std::move(screens));
    m_dialogs.setParentWindow(m_window.get());
    connect(m_window.get(), &MainWindow::settingsRequested, this, &Application::showSettings);
    // The settings window is not a child of the main window: quit when the main window closes.
    connect(m_window.get(), &MainWindow::closeAccepted, this, [] { QCoreApplication::quit(); },
            Qt::QueuedConnection);
}

Application::~Application() = default;

void Application::start(const QStringList& files) {
    m_updates.start();
    m_window->show();
    // A file handed over takes the place of the restored project; one that
    // cannot be opened says why and leaves that project open.
    if (!files.isEmpty()) m_store.openFromCommandLine(files.first());
}

void Application::speakQtTextsIn(l10n::AppLanguage language) {
    QCoreApplication::removeTranslator(&m_qtTexts);
    const QString file = QStringLiteral("qtbase_") + ui::toQString(l10n::rawValue(language));
    if (m_qtTexts.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
}

void Application::showSettings() {
    if (!m_settings) {
        // Owned by the main window (closed with it), but a window of its own.
        m_settings = new SettingsWindow(m_store, m_zoom, m_window.get());
        m_settings->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

}  // namespace hlm::app::shell
