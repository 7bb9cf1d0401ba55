#include "core/physics/CylinderPressureTable.h"

#include <algorithm>
#include <numbers>

namespace hlm::physics {

namespace {

std::int64_t stepInRevolution(std::int64_t step, int stepsPerRev) {
    const std::int64_t r = step % stepsPerRev;
    return r < 0 ? r + stepsPerRev : r;
}

}  // namespace

double gridAngle(GridPoint point, int stepsPerRev) {
    const int n = std::max(stepsPerRev, 1);
    // The end of a step is the start of the next: one angle for both.
    if (point.fraction == 1.0) point = {.step = point.step + 1, .fraction = 0.0};
    return 2.0 * std::numbers::pi * (static_cast<double>(stepInRevolution(point.step, n)) + point.fraction) / n;
}

std::shared_ptr<const CylinderPressureTable> CylinderPressureTable::make(const PressureCurve& curve,
                                                                       int stepsPerRev) {
    auto table = std::make_shared<CylinderPressureTable>();
    table->m_curve = curve;
    table->m_stepsPerRev = std::max(stepsPerRev, 1);
    const int n = table->m_stepsPerRev;
    table->m_halfStepBar.resize(2 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        table->m_halfStepBar[2 * static_cast<std::size_t>(i)] = curve.at(gridAngle({.step = i, .fraction = 0.0}, n));
        table->m_halfStepBar[2 * static_cast<std::size_t>(i) + 1] =
            curve.at(gridAngle({.step = i, .fraction = 0.5}, n));
    }
    return table;
}

std::shared_ptr<const CylinderPressureTable> CylinderPressureTable::reuseOrMake(
    const std::shared_ptr<const CylinderPressureTable>& shared, const PressureCurve& curve, int stepsPerRev) {
    if (shared && shared->m_stepsPerRev == stepsPerRev && shared->m_curve == curve) return shared;
    return make(curve, stepsPerRev);
}

double CylinderPressureTable::at(GridPoint point) const {
    if (point.fraction == 1.0) point = {.step = point.step + 1, .fraction = 0.0};
    if (point.fraction == 0.0 || point.fraction == 0.5) {
        const auto i = static_cast<std::size_t>(stepInRevolution(point.step, m_stepsPerRev));
        return m_halfStepBar[2 * i + (point.fraction == 0.5 ? 1 : 0)];
    }
    return m_curve.at(gridAngle(point, m_stepsPerRev));
}

}  // namespace hlm::physics
