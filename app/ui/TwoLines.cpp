/*
 * Swaps one blank of a caption for a line feed, keeping its length.
 */
#include "app/ui/TwoLines.h"

#include <cstdlib>

namespace hlm::app::ui {

QString onTwoLines(const QString& text) {
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // On a tie the earlier blank wins: "a bcd e" breaks at 1, not 5.
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) best = i;
    }
    if (best < 0) return text;
    QString lines = text;
    lines[best] = QLatin1Char('\n');
    return lines;
}

}  // namespace hlm::app::ui
