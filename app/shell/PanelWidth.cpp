#include "app/shell/PanelWidth.h"

#include <algorithm>

namespace hlm::app::shell {

int assistantPanelWidth(int detailWidth) {
    return std::clamp(detailWidth - kScreenWidthBesideThePanel, kNarrowAssistantPanelWidth, kAssistantPanelWidth);
}

int sidebarWidth(int sharedWidth, bool panelShown, int idealWidth, int minimumWidth) {
    const int besideTheScreen = sharedWidth - kScreenWidthBesideThePanel - (panelShown ? kNarrowAssistantPanelWidth : 0);
    return std::max(minimumWidth, std::min(idealWidth, besideTheScreen));
}

}  // namespace hlm::app::shell
