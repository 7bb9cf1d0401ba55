#pragma once
// Chart descriptions and the models that build them name colours by the UI
// kit's roles; the roles live with the kit so the shared widgets need nothing
// from the chart layer.
#include "app/ui/ColorRole.h"

namespace hlm::app::charts {

using ui::ColorRole;

}  // namespace hlm::app::charts
