#include "app/ui/Text.h"

namespace hlm::app::ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString localizedText(l10n::L10n key) { return toQString(l10n::localized(key)); }

}  // namespace hlm::app::ui
