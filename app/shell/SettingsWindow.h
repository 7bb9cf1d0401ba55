#pragma once
// The settings window: the engineer's name printed in reports, the default
// equation of state, and the interface zoom. It uses fixed sizes (it does not
// follow the interface scale) and English texts.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::ui {
class PlainLabel;
}

namespace hlm::app::shell {

class ZoomSetting;

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(ProjectStore& store, ZoomSetting& zoom, QWidget* parent = nullptr);

    //! Shows the zoom controls for `index` (the percentage and which buttons act).
    void showZoomIndex(int index);

    QLineEdit* engineerNameField() const { return m_name; }
    QComboBox* defaultEOSPicker() const { return m_eos; }
    QToolButton* zoomOutButton() const { return m_zoomOut; }
    QToolButton* zoomInButton() const { return m_zoomIn; }
    QToolButton* resetButton() const { return m_reset; }
    QString zoomPercentShown() const;

private:
    void showEngineerName(const QString& name);
    void showDefaultEOS();

    ProjectStore& m_store;
    ZoomSetting& m_zoom;
    int m_shownIndex = 5;
    QLineEdit* m_name = nullptr;
    QComboBox* m_eos = nullptr;
    QToolButton* m_zoomOut = nullptr;
    QToolButton* m_zoomIn = nullptr;
    QToolButton* m_reset = nullptr;
    ui::PlainLabel* m_percent = nullptr;
};

}  // namespace hlm::app::shell
