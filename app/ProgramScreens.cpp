// A screen of a later area is added here with one line once it exists.
#include "app/ProgramScreens.h"

#include "app/analysis/AnalysisView.h"
#include "app/editors/GasPropertiesView.h"
#include "app/editors/ParametersView.h"
#include "app/optimizer/MultiStageView.h"
#include "app/report/ReportView.h"

namespace hlm::app {

shell::ScreenRegistry programScreens() {
    using shell::AppTab;
    using shell::ScreenContext;
    shell::ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext& context, QWidget* parent) {
        return new editors::ParametersView(context.store, context.language, parent);
    });
    screens.add(AppTab::Gas, [](const ScreenContext& context, QWidget* parent) {
        return new editors::GasPropertiesView(context.store, context.language, parent);
    });
    screens.add(AppTab::Analysis, [](const ScreenContext& c, QWidget* parent) {
        return new results::AnalysisView(c.store, c.language, parent);
    });
    screens.add(AppTab::Report, [](const ScreenContext& c, QWidget* parent) {
        return new report::ReportView(c.store, c.language, parent);
    });
    screens.add(AppTab::MultiStage, [](const ScreenContext& c, QWidget* parent) {
        return new multistage::MultiStageView(c.store, c.language, parent);
    });
    return screens;
}

}  // namespace hlm::app
