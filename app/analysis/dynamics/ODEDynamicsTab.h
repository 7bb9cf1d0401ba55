#pragma once
// The valve-dynamics tab: lays out what odeDynamics() of ODEDynamicsModel.h
// builds. Its sizes are fixed points; it does not follow the interface scale.
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/frame/ResultTab.h"

class QVBoxLayout;

namespace hlm::app::results {

class ODEDynamicsTab : public ResultTab {
    Q_OBJECT
public:
    explicit ODEDynamicsTab(QWidget* parent = nullptr);

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const ODEDynamicsModel& model() const { return m_model; }

private:
    ODEDynamicsModel m_model;
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace hlm::app::results
