#pragma once
// The expandable card of the low-ΔP ring-valve verdict: a header with the
// overall verdict and one chip per failure mode; a click opens the
// recommendation and the three modes with their formulas and numbers. Empty
// for valves that are no ring valves.
#include <QWidget>

#include <vector>

#include "app/analysis/performance/LowDPRingModel.h"
#include "core/analysis/LowDPRingDiagnostic.h"

class QVBoxLayout;

namespace hlm::app::results {

class LowDPRingCard : public QWidget {
    Q_OBJECT
public:
    //! Starts collapsed; the scale is read from `parent`.
    explicit LowDPRingCard(QWidget* parent = nullptr);

    //! Shows another verdict; the expanded state stays as it is.
    void setDiagnostic(const analysis::LowDPRingDiagnostic& diag);
    const analysis::LowDPRingDiagnostic& diagnostic() const { return m_diag; }
    //! The catalogued figures shown under the header (lowDPFigures); none until set.
    void setFigures(std::vector<LowDPFigure> figures);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    analysis::LowDPRingDiagnostic m_diag;
    std::vector<LowDPFigure> m_figures;
    bool m_expanded = false;
    double m_scale = 1.0;
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace hlm::app::results
