/*
 * Turns a zoom index into a scale, a percentage text and button states, and keeps the chosen index
 * in the settings. ZoomSetting holds a clamped copy read at construction; its zoom commands go
 * through setIndex, which clamps, stores and then signals.
 */
#include "app/shell/Zoom.h"

#include <QSettings>

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "core/util/Checked.h"

namespace hlm::app::shell {

double scaleForZoomIndex(int index) {
    return std::pow(kZoomStepFactor, static_cast<double>(index) - static_cast<double>(kDefaultZoomIndex));
}

QString zoomPercentText(int index) {
    constexpr long long kTooLarge = -1;
    // Truncated, not rounded: index 7 gives 1.12² × 100 = 125.44, shown as "125%". A positive
    // scale never yields −1, so that value is free to mark failure.
    const long long percent = util::truncToInt<long long>(scaleForZoomIndex(index) * 100.0, kTooLarge);
    if (percent == kTooLarge) return QStringLiteral("—%");
    return ui::integerText(percent) + QLatin1Char('%');
}

int zoomedIn(int index) { return index >= kMaxZoomIndex ? kMaxZoomIndex : index + 1; }

int zoomedOut(int index) { return index <= kMinZoomIndex ? kMinZoomIndex : index - 1; }

int clampZoomIndex(int index) { return util::clampCount(index, kMinZoomIndex, kMaxZoomIndex); }

ZoomButtonStates zoomButtonStates(int index) {
    return {.zoomOut = index != kMinZoomIndex, .zoomIn = index != kMaxZoomIndex, .reset = index != kDefaultZoomIndex};
}

ZoomSetting::ZoomSetting(QObject* parent) : QObject(parent), m_index(readStored()) {}

int ZoomSetting::readStored() {
    const QVariant v = QSettings().value(kZoomIndexKey);
    bool ok = false;
    const int stored = v.toInt(&ok);
    return ok ? clampZoomIndex(stored) : kDefaultZoomIndex;
}

void ZoomSetting::setIndex(int index) {
    const int clamped = clampZoomIndex(index);
    // Stored before the comparison: a stored 20 is read as 11, and setting 11 then corrects the
    // setting although nothing is emitted.
    QSettings().setValue(kZoomIndexKey, clamped);
    if (clamped == m_index) return;
    m_index = clamped;
    emit changed(m_index);
}

}  // namespace hlm::app::shell
