#pragma once
// The one-line capsule of the low-ΔP ring-valve verdict shown in the stage
// grid: nothing for valves that are no ring valves or whose verdict is OK.
#include <QColor>
#include <QWidget>

#include <optional>
#include <string>

#include "core/analysis/LowDPRingDiagnostic.h"

namespace hlm::app::editors {

//! "Low-ΔP: <label> (ΔP=%.1f bar)", or nothing when the badge stays empty.
std::optional<std::string> lowDPBadgeText(const analysis::LowDPRingDiagnostic& diag);
//! A glyph standing for the severity's symbol.
QString severityGlyph(analysis::LowDPRingDiagnostic::Severity severity);
//! Green, yellow, orange, red.
QColor severityColor(analysis::LowDPRingDiagnostic::Severity severity);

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
