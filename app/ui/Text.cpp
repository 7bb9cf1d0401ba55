#include "app/ui/Text.h"

#include <QRegularExpression>

#include "app/ui/NumberFormat.h"
#include "core/model/HealthScore.h"

namespace hlm::app::ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString localizedText(l10n::L10n key) { return toQString(l10n::localized(key)); }

QString healthGradeWord(const model::HealthScore& score) { return toQString(score.grade()); }

QString notEvaluatedForValveType() { return missingValue(localizedText(l10n::L10n::notEvaluatedForValveType)); }

QString withUnitsKeptWhole(const QString& text) {
    static const QRegularExpression slashInWord(QStringLiteral("(?<=\\S)/(?=\\S)"));
    static const QRegularExpression numberThenWord(QStringLiteral("(?<=\\d) (?=[^\\s\\d(/=—–-])"));
    static const QRegularExpression closingNumber(QStringLiteral("(?<=\\S) (?=[\\d.]+\\))"));
    constexpr QChar noBreakSpace(0x00a0);
    constexpr QChar wordJoiner(0x2060);
    return QString(text)
        .replace(slashInWord, QStringLiteral("/") + wordJoiner)
        .replace(numberThenWord, noBreakSpace)
        .replace(closingNumber, noBreakSpace);
}

}  // namespace hlm::app::ui
