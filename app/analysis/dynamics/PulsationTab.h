#pragma once
// The pulsation tab: pipe-solution cards and harmonic rows, the severity group
// when there is one, and the valve-face pressure chart, as pulsationTab() of
// PulsationModel.h says.
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class PulsationTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const PulsationModel& model() const { return m_model; }

private:
    PulsationModel m_model;
};

}  // namespace hlm::app::results
