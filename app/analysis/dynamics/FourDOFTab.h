#pragma once
// The ring-bending / poppet-dynamics tab: the element sections chosen by
// fourDOFSections() of FourDOFModel.h for the stage's valve type.
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/frame/TabSections.h"

namespace hlm::app::results {

class FourDOFTab : public RebuiltTab {
    Q_OBJECT
public:
    using RebuiltTab::RebuiltTab;

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const std::vector<FourDOFSection>& sections() const { return m_sections; }

private:
    std::vector<FourDOFSection> m_sections;
};

}  // namespace hlm::app::results
