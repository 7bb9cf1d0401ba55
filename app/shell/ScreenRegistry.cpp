/*
 * Keeps one factory per sidebar screen in an array indexed by tab, plus one for the assistant
 * panel, and calls them on demand without keeping the widgets they make.
 */
#include "app/shell/ScreenRegistry.h"

#include <cstddef>

namespace hlm::app::shell {

namespace {
std::size_t slot(AppTab tab) { return static_cast<std::size_t>(tab); }
}  // namespace

// at() throws std::out_of_range for a tab whose value is not below the array's size.
void ScreenRegistry::add(AppTab tab, ScreenFactory factory) { m_screens.at(slot(tab)) = std::move(factory); }

void ScreenRegistry::setAssistantPanel(ScreenFactory factory) { m_assistant = std::move(factory); }

bool ScreenRegistry::has(AppTab tab) const { return static_cast<bool>(m_screens.at(slot(tab))); }

QWidget* ScreenRegistry::create(AppTab tab, const ScreenContext& context, QWidget* parent) const {
    const ScreenFactory& factory = m_screens.at(slot(tab));
    // Calling an empty std::function would throw, hence the test first.
    return factory ? factory(context, parent) : nullptr;
}

QWidget* ScreenRegistry::createAssistantPanel(const ScreenContext& context, QWidget* parent) const {
    return m_assistant ? m_assistant(context, parent) : nullptr;
}

}  // namespace hlm::app::shell
