#pragma once
// The Cv-sensitivity tab: six band cards and the graded band width, as
// cvBandTab() of CvBandModel.h says.
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class CvBandTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const CvBandModel& model() const { return m_model; }

private:
    CvBandModel m_model;
};

}  // namespace hlm::app::results
