/*
 * Divides a width by subtraction: the screen's share comes off first, and the panel or sidebar
 * takes the rest within its limits.
 */
#include "app/shell/PanelWidth.h"

#include <algorithm>

namespace hlm::app::shell {

int assistantPanelWidth(int detailWidth) {
    return std::clamp(detailWidth - kScreenWidthBesideThePanel, kNarrowAssistantPanelWidth, kAssistantPanelWidth);
}

int assistantPanelWidth(int detailWidth, int screenNeed) {
    // With a need of 700, a detail width of 1000 gives 300, while 880 gives 200, leaves 680 and so
    // returns 0.
    const int width = assistantPanelWidth(detailWidth - std::max(0, screenNeed - kScreenWidthBesideThePanel));
    return detailWidth - width >= screenNeed ? width : 0;
}

int sidebarWidth(int sharedWidth, int panelWidth, int screenWidth, int idealWidth, int minimumWidth) {
    return std::max(minimumWidth, std::min(idealWidth, sharedWidth - panelWidth - screenWidth));
}

}  // namespace hlm::app::shell
