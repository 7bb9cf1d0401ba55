#pragma once
// The application: for the life of the process one ProjectStore, one update
// controller and the stored zoom, the main window, and the settings window
// while the user has it open.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <memory>

#include "app/shell/QtDialogs.h"
#include "app/shell/ScreenRegistry.h"
#include "app/shell/UpdateController.h"
#include "app/shell/Zoom.h"
#include "app/store/ProjectStore.h"
#include "core/l10n/Language.h"

namespace hlm::app::shell {

class MainWindow;
class SettingsWindow;

class Application : public QObject {
    Q_OBJECT
public:
    //! The main window shows the screens of `screens`.
    explicit Application(ScreenRegistry screens);
    ~Application() override;

    //! Shows the main window, starts the update controller and opens the first
    //! of `files` (a project handed over by the file manager).
    void start(const QStringList& files);

    ProjectStore& store() { return m_store; }
    MainWindow& mainWindow() { return *m_window; }
    void showSettings();

private:
    //! Qt's own texts (the file dialog's captions and buttons) in `language`; English
    //! when Qt ships no translation for it.
    void speakQtTextsIn(l10n::AppLanguage language);

    QTranslator m_qtTexts;
    QtDialogs m_dialogs;
    ProjectStore m_store;
    ZoomSetting m_zoom;
    UpdateController m_updates;
    std::unique_ptr<MainWindow> m_window;
    QPointer<SettingsWindow> m_settings;
};

}  // namespace hlm::app::shell
