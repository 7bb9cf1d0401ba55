#pragma once
// The result tabs as one table: each row names its tab, says whether the tab
// has something to show for a result and stage, and makes its view. A tab that
// does not apply, or has no view yet, shows the empty state; a new tab is one
// row here and one file.
#include <functional>
#include <span>

#include "app/analysis/frame/AnalysisTabModel.h"
#include "app/analysis/frame/ResultTab.h"

namespace hlm::app::results {

struct ResultTabEntry {
    AnalysisTab key;
    std::function<bool(const analysis::AnalysisResult&, const model::CompressorParams&)> applies;
    //! Makes the tab's view; empty while the tab is not built.
    std::function<ResultTab*(QWidget* parent)> factory;
};

//! The eleven rows in tab-bar order.
std::span<const ResultTabEntry> resultTabs();

//! The row's view when it applies and exists, else the empty state titled with the tab.
ResultTab* createResultTab(const ResultTabEntry& entry, const analysis::AnalysisResult& result,
                           const TabInputs& inputs, QWidget* parent);

}  // namespace hlm::app::results
