#pragma once
// A result tab of the Analysis screen. The screen's binding (bindResultTab)
// calls refresh() with the store's result and the analysed stage's inputs
// whenever the result, the project or the interface language changes.
#include <QWidget>

#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/RemainingLife.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/RunHistoryEntry.h"

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::results {

//! What a tab is given beside the result.
struct TabInputs {
    model::CompressorParams stage;  //!< the parameters of the stage the result belongs to
    std::vector<model::GasFraction> gasMixture;
    std::optional<analysis::RULEstimate> rulEstimate;  //!< the store's, from the run history
    std::vector<model::RunHistoryEntry> runHistory;    //!< oldest first
    int stageIndex = 0;  //!< the index of the stage the result belongs to (0: the first stage)
};

class ResultTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    //! Shows `result`; called again for every change (rebuild in place, keep view state).
    virtual void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) = 0;
};

//! The inputs the store holds for its published result.
TabInputs tabInputs(const ProjectStore& store);

//! Refreshes `tab` now and whenever the store's result, project or
//! remaining-life estimate or the interface language changes, for as long as
//! the tab exists. Without a result the tab is left as it is (the screen shows
//! its empty state).
void bindResultTab(ResultTab* tab, ProjectStore& store, LanguageState& language);

}  // namespace hlm::app::results
