#pragma once
// The P-V tab: cycle-work cards and the indicated cycle of each cylinder end
// against its isentropic reference, as pvDiagram() of PVDiagramModel.h says.
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/analysis/frame/ResultTab.h"

class QVBoxLayout;

namespace hlm::app::results {

class PVDiagramTab : public ResultTab {
    Q_OBJECT
public:
    explicit PVDiagramTab(QWidget* parent = nullptr);

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const PVDiagramModel& model() const { return m_model; }

private:
    PVDiagramModel m_model;
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace hlm::app::results
