#include "app/shell/PanelWidth.h"

#include <algorithm>

namespace hlm::app::shell {

int assistantPanelWidth(int detailWidth) {
    return std::clamp(detailWidth - kScreenWidthBesideThePanel, kNarrowAssistantPanelWidth, kAssistantPanelWidth);
}

int sidebarWidth(int sharedWidth, int panelWidth, int screenWidth, int idealWidth, int minimumWidth) {
    return std::max(minimumWidth, std::min(idealWidth, sharedWidth - panelWidth - screenWidth));
}

}  // namespace hlm::app::shell
