// The screens the program is built with. A screen of a later area is added
// here with one line once it exists; until then its sidebar entry shows the
// placeholder with the screen's name.
#include "app/editors/GasPropertiesView.h"
#include "app/editors/ParametersView.h"
#include "app/shell/ScreenRegistry.h"

namespace hlm::app::shell {

ScreenRegistry defaultScreens() {
    ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext& context, QWidget* parent) {
        return new editors::ParametersView(context.store, parent);
    });
    screens.add(AppTab::Gas, [](const ScreenContext& context, QWidget* parent) {
        return new editors::GasPropertiesView(context.store, parent);
    });
    return screens;
}

}  // namespace hlm::app::shell
