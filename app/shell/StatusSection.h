#pragma once
// The last section of the sidebar: a dot (orange while work runs or the line
// warns, red on a failure, green otherwise), the status line, and a small busy
// indicator while work runs.
#include <QColor>
#include <QWidget>

#include "app/ui/UiScale.h"

class QProgressBar;

namespace hlm::app::ui {
class WrappingLabel;
}

namespace hlm::app::shell {

class StatusDot;

class StatusSection : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    explicit StatusSection(QWidget* parent = nullptr);

    //! `isError`: the line reports a failure and takes the error colour;
    //! `isWarning`: it warns and takes the warning colour.
    void setStatus(const QString& line, bool running, bool isError = false, bool isWarning = false);
    QString line() const;
    bool isRunningShown() const { return m_running; }
    bool isErrorShown() const { return m_error; }
    bool isWarningShown() const { return m_warning; }

    void applyScale(double scale) override;

private:
    QColor lineColor() const;

    bool m_running = false;
    bool m_error = false;
    bool m_warning = false;
    StatusDot* m_dot = nullptr;
    ui::WrappingLabel* m_line = nullptr;
    QProgressBar* m_progress = nullptr;
};

}  // namespace hlm::app::shell
