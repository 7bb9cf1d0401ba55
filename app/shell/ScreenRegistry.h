#pragma once
// How screens plug into the main window. Each screen of the sidebar, and the
// assistant side panel, is made by a factory that the main window calls every
// time the screen is chosen (a screen starts from its initial state each time).
// A screen that is not registered shows the empty-state placeholder with its
// name. The program hands the shell its registry (app/ProgramScreens.h).
#include <QWidget>

#include <array>
#include <functional>

#include "app/shell/AppTab.h"

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::shell {

//! What a screen receives when it is created.
struct ScreenContext {
    ProjectStore& store;
    //! The shared interface language; screens relabel on its languageChanged.
    LanguageState& language;
    //! The interface scale at creation (also ui::uiScale(parent)). A screen
    //! that implements ui::ScaleAware follows later changes in place; any other
    //! screen is created anew when the scale changes.
    double scale = 1.0;
};

//! Makes one screen as a child of `parent`.
using ScreenFactory = std::function<QWidget*(const ScreenContext& context, QWidget* parent)>;

class ScreenRegistry {
public:
    //! Registers (or replaces) the factory of a sidebar screen.
    void add(AppTab tab, ScreenFactory factory);
    //! Registers (or replaces) the factory of the assistant side panel.
    void setAssistantPanel(ScreenFactory factory);

    bool has(AppTab tab) const;
    bool hasAssistantPanel() const { return static_cast<bool>(m_assistant); }

    //! The registered screen, or nullptr when none is registered.
    QWidget* create(AppTab tab, const ScreenContext& context, QWidget* parent) const;
    QWidget* createAssistantPanel(const ScreenContext& context, QWidget* parent) const;

private:
    std::array<ScreenFactory, kAllAppTabs.size()> m_screens;
    ScreenFactory m_assistant;
};

}  // namespace hlm::app::shell
