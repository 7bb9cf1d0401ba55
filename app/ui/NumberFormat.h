#pragma once
// Numbers as display text, always with a point as decimal separator and no
// grouping, in every interface language. Qt's locale-aware formatting is not
// used for engineering values: "3.5" must never turn into "3,5".
#include <QString>

#include <cstdint>
#include <string_view>

#include "core/util/Format.h"

namespace hlm::app::ui {

//! printf-style formatting ("%.1f", "%d", "%s" with const char*), locale-independent.
template <typename... Args>
QString sprintf(std::string_view format, const Args&... args) {
    return QString::fromStdString(util::sprintf(format, args...));
}

//! The value with `decimals` fraction digits (format "%.<n>f"), or "—" when it is
//! not finite. A negative count is taken as 0.
QString formatFixed(int decimals, double value);

//! formatFixed followed by a blank and `unit` as the interface language writes it (unitText);
//! "—" alone when the value is not finite.
QString formatFixed(int decimals, double value, const QString& unit);

//! A whole number in plain decimal, no grouping.
QString integerText(std::int64_t value);

//! The em dash shown for a missing value.
inline QString missingValue() { return QStringLiteral("—"); }

//! A missing value with why it is missing: "—  (pipe not entered)".
inline QString missingValue(const QString& why) { return QStringLiteral("—  (") + why + u')'; }

}  // namespace hlm::app::ui
