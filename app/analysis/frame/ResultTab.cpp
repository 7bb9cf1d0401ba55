/*
 * Keeps a result tab in step with the store: each connected signal runs the same lambda, which
 * reads the store afresh.
 */
#include "app/analysis/frame/ResultTab.h"

#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"

namespace hlm::app::results {

// The fields are values, so the tab gets copies and no references into the store.
TabInputs tabInputs(const ProjectStore& store) {
    return {.stage = store.analysisInputs().stage,
            .gasMixture = store.analysisInputs().gasMixture,
            .rulEstimate = store.rulEstimate(),
            .runHistory = store.currentProject().runHistory,
            .stageIndex = store.analysisStageIndex()};
}

void bindResultTab(ResultTab* tab, ProjectStore& store, LanguageState& language) {
    auto refresh = [tab, &store] {
        if (const auto& result = store.analysisResult()) tab->refresh(*result, tabInputs(store));
    };
    // With the tab as context object, Qt drops the connections when it is destroyed. The store
    // must outlive the tab, as a language change reads it too.
    QObject::connect(&store, &ProjectStore::analysisResultChanged, tab, refresh);
    QObject::connect(&store, &ProjectStore::projectChanged, tab, refresh);
    QObject::connect(&store, &ProjectStore::rulEstimateChanged, tab, refresh);
    QObject::connect(&language, &LanguageState::languageChanged, tab, refresh);
    refresh();
}

}  // namespace hlm::app::results
