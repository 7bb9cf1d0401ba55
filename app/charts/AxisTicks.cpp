#include "app/charts/AxisTicks.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/charts/Hyphenation.h"
#include "core/util/Checked.h"

namespace hlm::app::charts {

int fittingTickCount(int tickCount, double axisLengthPx, double labelWidthPx, double paddingPx) {
    int ticks = std::max(tickCount, 2);
    const auto fits = [&](int n) { return axisLengthPx / n - paddingPx >= labelWidthPx; };
    // Halving the intervals keeps every tick left on one of the axis's own.
    while (ticks > 2 && !fits(ticks)) ticks = (ticks - 1) % 2 == 0 ? (ticks - 1) / 2 + 1 : 2;
    return ticks;
}

int leastChartHeightForXAxis(double labelHeightPx, double titleLineHeightPx, int titleLines, double marginsPx) {
    const double axisPx = labelHeightPx + titleLineHeightPx * std::max(titleLines, 0) + kXAxisPaddingPx;
    return util::roundToInt(std::ceil(axisPx / kAxesShareOfChartHeight + marginsPx), 0);
}

QString wrappedCategoryLabel(const QString& name, double widthPx,
                             const std::function<double(QStringView)>& advancePx, l10n::AppLanguage language) {
    const QString ellipsis = QStringLiteral("…");
    const auto fits = [&](QStringView text) { return advancePx(text) <= widthPx; };
    // A word with no room of its own keeps as many of its first letters as fit before the ellipsis.
    const auto cut = [&](const QString& word) {
        if (fits(word)) return word;
        qsizetype keep = word.size() - 1;
        while (keep > 1 && !fits(QString(word.first(keep)) + ellipsis)) --keep;
        return QString(word.first(keep)) + ellipsis;
    };
    // A name that ends in a number (a stage's) keeps it where a word must be cut: the words before it
    // cut on one line beside it ("Ступ… 1"), since the lines under a cut word may find no room.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool numbered = !name.contains(QLatin1Char('\n')) && words.size() > 1 &&
                          std::ranges::all_of(words.back(), [](QChar c) { return c.isDigit(); });
    if (numbered && !std::ranges::all_of(words, fits)) {
        const QString number = QLatin1Char(' ') + words.back();
        const QString before = words.first(words.size() - 1).join(QLatin1Char(' '));
        qsizetype keep = before.size();
        while (keep > 0 && !fits(QString(before.first(keep)) + ellipsis + number)) --keep;
        return keep > 0 ? QString(before.first(keep)) + ellipsis + number : words.back();
    }
    // A word wider than the room goes on as many lines as it takes, broken after a dash or hyphen of
    // its own ("84–", "102") or with a hyphen where the language's hyphenation allows; with no such
    // break in the room it is cut.
    const QString hyphen = QStringLiteral("-");
    QStringList lines;
    const auto startLine = [&](const QString& word) {
        if (fits(word)) return word;
        std::vector<qsizetype> breaks = hyphenationPoints(word, language);
        for (qsizetype at = 1; at < word.size(); ++at)
            if (word[at - 1] == u'-' || word[at - 1] == QChar(0x2013)) breaks.push_back(at);
        std::ranges::sort(breaks);
        const auto part = [&](qsizetype from, qsizetype to) {
            const QString text = word.sliced(from, to - from);
            return text.endsWith(u'-') || text.endsWith(QChar(0x2013)) ? text : text + hyphen;
        };
        qsizetype from = 0;  // where the part still to be placed starts
        while (!fits(word.sliced(from))) {
            qsizetype keep = from;
            for (const qsizetype at : breaks) {
                if (at <= from) continue;
                if (!fits(part(from, at))) break;
                keep = at;
            }
            if (keep == from) break;
            lines << part(from, keep);
            from = keep;
        }
        return cut(word.sliced(from));
    };
    for (const QString& given : name.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fits(longer)) {
                line = longer;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line = startLine(word);
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace hlm::app::charts
