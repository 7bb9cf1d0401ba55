#pragma once
// The remaining-life tab: the store's estimate and the latest runs, or the
// empty state while there is no estimate, as remainingLifeTab() of
// RemainingLifeModel.h says.
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class RemainingLifeTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const RemainingLifeModel& model() const { return m_model; }

private:
    RemainingLifeModel m_model;
};

}  // namespace hlm::app::results
