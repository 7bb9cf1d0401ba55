#include "app/charts/AxisTicks.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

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

namespace {

bool isVowel(QChar c) {
    return QStringLiteral("aeiouyäöüаеёиоуыэюя").contains(c.toLower());
}

//! Whether a break before `at` leaves at least two letters on each side and parts no "ck" or "ch"
//! and no letter from the soft or hard sign or й after it.
bool letterPairMaySplitAt(QStringView word, qsizetype at) {
    if (at < 2 || at + 2 > word.size()) return false;
    const QChar opening = word[at].toLower();
    if (QStringLiteral("ьъй").contains(opening)) return false;
    return !(word[at - 1].toLower() == u'c' && (opening == u'k' || opening == u'h'));
}

//! Whether a word may be hyphenated before `at` where a syllable starts: a consonant followed by a
//! vowel, with a vowel before it, so that no part is a lone letter or a vowelless piece ("Druc-k").
bool syllableMayStartAt(QStringView word, qsizetype at) {
    if (!letterPairMaySplitAt(word, at)) return false;
    const QChar opening = word[at].toLower();
    if (!opening.isLetter() || isVowel(opening) || !isVowel(word[at + 1])) return false;
    return std::ranges::any_of(word.first(at), isVowel);
}

}  // namespace

QString wrappedCategoryLabel(const QString& name, double widthPx,
                             const std::function<double(QStringView)>& advancePx) {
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
    // A word wider than the room goes on as many lines as it takes, each part but the last ending in a
    // hyphen, broken only where a syllable may start; with no such break in the room it is cut.
    const QString hyphen = QStringLiteral("-");
    QStringList lines;
    const auto startLine = [&](QString word) {
        while (!fits(word)) {
            // Where no syllable's start fits, any break that leaves no lone letter and splits no letter pair.
            qsizetype syllable = 0;
            qsizetype any = 0;
            for (qsizetype at = 2; at + 1 < word.size(); ++at) {
                if (!fits(QString(word.first(at)) + hyphen)) break;
                if (syllableMayStartAt(word, at)) syllable = at;
                if (letterPairMaySplitAt(word, at)) any = at;
            }
            const qsizetype keep = syllable > 0 ? syllable : any;
            if (keep == 0) break;
            lines << QString(word.first(keep)) + hyphen;
            word = word.sliced(keep);
        }
        return cut(word);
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
