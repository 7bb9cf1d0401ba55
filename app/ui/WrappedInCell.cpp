/*
 * Fixes a label's width limits from its longest space-separated word, measured once, so text and
 * font must be set first.
 */
#include "app/ui/WrappedInCell.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace hlm::app::ui {

void wrapInCell(QLabel* text, int widestPx) {
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    int longestWord = 0;
    const QFontMetrics metrics(text->font());
    for (const QString& word : text->text().split(QLatin1Char(' ')))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word) + 2);
    text->setMinimumWidth(longestWord);
    // A 150 px longest word with widestPx 120 makes both limits 150, keeping the maximum from
    // falling below the minimum.
    text->setMaximumWidth(std::max(widestPx, longestWord));
}

}  // namespace hlm::app::ui
