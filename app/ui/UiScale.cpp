#include "app/ui/UiScale.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

#include "core/util/Checked.h"

namespace hlm::app::ui {

double uiScale(const QWidget* widget) {
    // The value is inherited within one window: a settings window owned by the
    // main window does not take the main window's scale.
    for (const QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant v = w->property(UIScaleKey::kProperty);
        if (!v.isValid()) continue;
        bool ok = false;
        const double s = v.toDouble(&ok);
        return ok && std::isfinite(s) && s > 0.0 ? s : UIScaleKey::kDefaultValue;
    }
    return UIScaleKey::kDefaultValue;
}

void setUiScale(QWidget* root, double scale) {
    if (root != nullptr) root->setProperty(UIScaleKey::kProperty, scale);
}

int scaled(double nominal, double scale) {
    const int px = util::roundToInt<int>(nominal * scale, 1);
    return px < 1 ? 1 : px;
}

int scrollPositionAtScale(int position, double fromScale, double toScale) {
    if (!(fromScale > 0.0) || !(toScale > 0.0)) return std::max(position, 0);
    return std::max(util::roundToInt(position * toScale / fromScale, position), 0);
}

}  // namespace hlm::app::ui
