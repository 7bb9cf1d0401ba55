#include "app/shell/PanelWidth.h"

#include <algorithm>

namespace hlm::app::shell {

int assistantPanelWidth(int detailWidth) {
    return std::clamp(detailWidth - kScreenWidthBesideThePanel, kNarrowAssistantPanelWidth, kAssistantPanelWidth);
}

}  // namespace hlm::app::shell
