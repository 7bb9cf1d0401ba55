#include "app/ui/DateText.h"

#include <QRegularExpression>

namespace hlm::app::ui {

QString abbreviatedDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday with the comma or blank that joins it to the date, before or after it.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,\\s]*|[,\\s]*d{4}"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString abbreviatedDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, abbreviatedDateFormat(locale));
}

}  // namespace hlm::app::ui
