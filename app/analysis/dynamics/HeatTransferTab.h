#pragma once
// The heat-transfer tab: one group of six cards and the correlation's caption,
// as heatTransferTab() of HeatTransferModel.h says.
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class HeatTransferTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const HeatTransferModel& model() const { return m_model; }

private:
    HeatTransferModel m_model;
};

}  // namespace hlm::app::results
