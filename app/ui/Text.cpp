#include "app/ui/Text.h"

#include "app/ui/NumberFormat.h"
#include "core/model/HealthScore.h"

namespace hlm::app::ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString localizedText(l10n::L10n key) { return toQString(l10n::localized(key)); }

QString healthGradeWord(const model::HealthScore& score) { return toQString(score.grade()); }

QString notEvaluatedForValveType() { return missingValue(localizedText(l10n::L10n::notEvaluatedForValveType)); }

}  // namespace hlm::app::ui
