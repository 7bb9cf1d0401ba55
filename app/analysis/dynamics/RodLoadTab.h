#pragma once
// The rod-load tab: the joint group when there is a joint result, the stage's
// group with its three charts and legend, and the reversal-severity group, as
// rodLoadTab() of RodLoadModel.h says.
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class RodLoadTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const RodLoadModel& model() const { return m_model; }

private:
    RodLoadModel m_model;
};

}  // namespace hlm::app::results
