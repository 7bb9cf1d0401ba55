/*
 * Turns numbers into display text, with a dash in place of any floating-point value that is not
 * finite.
 */
#include "app/ui/NumberFormat.h"

#include <cmath>

#include "app/ui/QuantityText.h"

namespace hlm::app::ui {

QString formatFixed(int decimals, double value) {
    if (!std::isfinite(value)) return missingValue();
    constexpr int kMaxDecimals = 17;  // beyond that a double carries no digits
    // Clamped to 0..17: -2 gives 0, 40 gives 17.
    const int n = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    return sprintf("%.*f", n, value);
}

QString formatFixed(int decimals, double value, const QString& unit) {
    // Tested here as well, or the unit would follow the dash.
    if (!std::isfinite(value)) return missingValue();
    return formatFixed(decimals, value) + QStringLiteral(" ") + unitText(unit);
}

QString integerText(std::int64_t value) { return sprintf("%lld", static_cast<long long>(value)); }

}  // namespace hlm::app::ui
