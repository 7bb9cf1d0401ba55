#include "app/ui/Text.h"

#include "app/ui/NumberFormat.h"
#include "core/model/HealthScore.h"

namespace hlm::app::ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString localizedText(l10n::L10n key) { return toQString(l10n::localized(key)); }

QString localizedHealthGrade(const model::HealthScore& score) {
    const std::string_view grade = score.grade();
    if (grade == "Excellent") return localizedText(l10n::L10n::excellent);
    if (grade == "Good") return localizedText(l10n::L10n::goodHealth);
    if (grade == "Moderate") return localizedText(l10n::L10n::moderate);
    return localizedText(l10n::L10n::atRisk);
}

QString notEvaluatedForValveType() { return missingValue(localizedText(l10n::L10n::notEvaluatedForValveType)); }

}  // namespace hlm::app::ui
