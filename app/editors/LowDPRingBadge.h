#pragma once
// The one-line capsule of the low-ΔP ring-valve verdict shown in the stage
// grid and above the performance results: nothing for valves that are no
// ring valves or whose verdict is OK.
#include <QColor>
#include <QWidget>

#include "core/analysis/LowDPRingDiagnostic.h"

namespace hlm::app::editors {

//! Its texts and colours are those of app/analysis/performance/LowDPRingModel.h, shared with the result card.

class LowDPRingBadge : public QWidget {
    Q_OBJECT
public:
    explicit LowDPRingBadge(QWidget* parent = nullptr);

    //! Shows the verdict; hides the badge when it has nothing to say.
    void setDiagnostic(const analysis::LowDPRingDiagnostic& diag, double scale);
    QString text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
    double m_scale = 1.0;
};

}  // namespace hlm::app::editors
