#pragma once
// The Valve Engineering tab: the reference note, then every shown criterion
// card in a titled box, as valveEngineeringTab() of ValveEngineeringModel.h
// lists them. The tab only lays out; it keeps nothing but the model it drew.
#include "app/analysis/frame/TabSections.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"

namespace hlm::app::results {

class ValveEngineeringTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const ValveEngineeringModel& model() const { return m_model; }

private:
    ValveEngineeringModel m_model;
};

}  // namespace hlm::app::results
