#pragma once
// The last section of the sidebar: a dot (orange while work runs, green
// otherwise), the status line, and a small busy indicator while work runs.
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

    //! `isError`: the line reports a failure and takes the error colour.
    void setStatus(const QString& line, bool running, bool isError = false);
    QString line() const;
    bool isRunningShown() const { return m_running; }
    bool isErrorShown() const { return m_error; }

    void applyScale(double scale) override;

private:
    bool m_running = false;
    bool m_error = false;
    StatusDot* m_dot = nullptr;
    ui::WrappingLabel* m_line = nullptr;
    QProgressBar* m_progress = nullptr;
};

}  // namespace hlm::app::shell
