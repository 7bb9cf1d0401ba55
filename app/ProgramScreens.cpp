// A screen of a later area is added here with one line once it exists.
#include "app/ProgramScreens.h"

#include "app/analysis/frame/AnalysisView.h"
#include "app/assistant/widgets/AssistantPanel.h"
#include "app/assistant/widgets/AssistantServices.h"
#include "app/editors/GasPropertiesView.h"
#include "app/editors/ParametersView.h"
#include "app/optimizer/MultiStageView.h"
#include "app/optimizer/OptimizerView.h"
#include "app/reference/ComparisonView.h"
#include "app/reference/FormulaReferenceView.h"
#include "app/reference/ValveTypeSketchSheet.h"
#include "app/report/ReportView.h"

#include <memory>

namespace hlm::app {

// Stores one factory per tab and constructs no view here: a view comes into being when its factory
// is called with a context and a parent widget.
shell::ScreenRegistry programScreens() {
    using shell::AppTab;
    using shell::ScreenContext;
    shell::ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext& context, QWidget* parent) {
        auto* view = new editors::ParametersView(context.store, context.language, parent);
        // The lambda holds the view by plain pointer, so it may run only while that view exists.
        view->setValveSketchPresenter([view](model::ValveType type) {
            // The window is looked up when the sheet opens, not when the view is built, because
            // the view may not sit in its final window yet at that point.
            reference::ValveTypeSketchSheet sheet(type, view->window());
            sheet.exec();
        });
        return view;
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
    screens.add(AppTab::Optimizer, [](const ScreenContext& c, QWidget* parent) {
        return new optview::OptimizerView(c.store, c.language, parent);
    });
    screens.add(AppTab::Comparison, [](const ScreenContext& c, QWidget* parent) {
        return new reference::ComparisonView(c.store, c.language, parent);
    });
    // Takes the context unnamed to keep the same signature as the other factories; this view needs
    // neither store nor language.
    screens.add(AppTab::FormulaRef, [](const ScreenContext&, QWidget* parent) {
        return new reference::FormulaReferenceView(parent);
    });
    // The conversation outlives the panel: the services are made once, with the first panel.
    auto assistant = std::make_shared<std::unique_ptr<assistant::AssistantServices>>();
    // Capturing the shared pointer by value keeps the slot alive after this function returns and
    // lets copies of the factory share it. A unique_ptr captured directly would make the lambda
    // move-only.
    screens.setAssistantPanel([assistant](const ScreenContext& c, QWidget* parent) {
        // The slot starts empty and is filled by the first call. A second panel made by the same
        // registry finds it set and gets the same client and keys.
        if (!*assistant) *assistant = std::make_unique<assistant::AssistantServices>();
        return new assistant::AssistantPanel(c.store, c.language, (*assistant)->client, (*assistant)->keys, parent);
    });
    return screens;
}

}  // namespace hlm::app
