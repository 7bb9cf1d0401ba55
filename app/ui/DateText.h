#pragma once
// Dates in a locale's abbreviated style. Qt names a short and a long style only;
// the abbreviated one reads as the long one without its weekday and with the
// month shortened: "Dec 10, 2026", "10. Dez. 2026", "10 дек. 2026 г.".
#include <QDate>
#include <QLocale>
#include <QString>

namespace hlm::app::ui {

//! The date pattern of `locale`'s abbreviated style, without a time.
QString abbreviatedDateFormat(const QLocale& locale);

//! `date` in `locale`'s abbreviated style, without a time.
QString abbreviatedDate(const QDate& date, const QLocale& locale);

}  // namespace hlm::app::ui
