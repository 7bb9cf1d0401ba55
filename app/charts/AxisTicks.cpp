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
    QStringList lines;
    for (const QString& given : name.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || fits(longer)) {
                line = longer;
                continue;
            }
            lines << cut(line);
            line = word;
        }
        lines << cut(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace hlm::app::charts
