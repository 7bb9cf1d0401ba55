/*
 * Builds the strings, colours and widths that the report pages draw, as plain functions that keep
 * no state between calls. A denominator or a grade is added only where a catalogued quantity has a
 * number, so the reason for a missing one stands alone. Long user text is bounded by
 * printedUserText and cut into blocks by printedPieces, and both use one helper that keeps
 * surrogate pairs whole. The rest is arithmetic on widths the caller has measured: bar fills, grid
 * columns and label/value rows.
 */
#include "app/report/ReportPiecesModel.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>

#include "app/ui/DateText.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

ReportRowText tagged(const QString& label, const analysis::ShownQuantity& quantity) {
    return {.label = label, .value = ui::quantityTextWithUnit(quantity), .quantities = ui::tagOf(quantity)};
}

ReportRowText taggedPair(const QString& label, const analysis::ShownQuantity& first,
                         const analysis::ShownQuantity& second) {
    // Both tags go in whether or not their place has a number, so a place that shows only its
    // reason is still tagged.
    return {.label = label,
            .value = ui::quantityTextWithUnit(first) + QStringLiteral(" / ") + ui::quantityTextWithUnit(second),
            .quantities = {first.tag, second.tag}};
}

QString isentropicExponentLabel() {
    // The exponent of the whole isentrope, not the gas's Cp/Cv nor the local exponent at suction.
    return QStringLiteral("k_isen  (") + ui::localizedText(l10n::L10n::isentrope) + QStringLiteral(" p_suc → p_dis)");
}

QString lossModelPressureDropLabel() {
    return QStringLiteral("ΔP ") + ui::localizedText(l10n::L10n::averageShort) + QStringLiteral(", ") + ui::localizedText(l10n::L10n::lossModel) + QStringLiteral(" (") +
           ui::unitText(QStringLiteral("bar")) + u')';
}

QString reportFormatFixed(double value, int decimals) {
    // A negative count is raised to 0, since a minus sign after the point is not a valid
    // precision; 2 decimals give "%.2f".
    const std::string format = "%." + std::to_string(std::max(decimals, 0)) + "f";
    return ui::sprintf(format, value);
}

QString reportFigureText(double value, int decimals, const char* unit) {
    return ui::figureWithUnit(reportFormatFixed(value, decimals), unit);
}

namespace {

//! `at` moved back off the second half of a surrogate pair.
qsizetype wholeCharacterEnd(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

}  // namespace

QString printedUserText(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) return text;
    // Both counts in the note come from the real cut, not from maxChars: 2500 units cut at 2000
    // report 500 and 2000, or 501 and 1999 when the cut would split a pair.
    const qsizetype kept = wholeCharacterEnd(text, maxChars);
    return text.left(kept) + QStringLiteral(" [… ") + ui::integerText(text.size() - kept) + u' ' +
           ui::localizedText(l10n::L10n::reportCharactersNotPrinted) + u' ' + ui::integerText(kept) + u']';
}

std::vector<QString> printedPieces(const QString& text, qsizetype maxPieceChars) {
    std::vector<QString> pieces;
    for (const QString& paragraph : text.split(u'\n')) {
        qsizetype start = 0;
        // The body runs once even for an empty paragraph, so a blank line survives as an empty
        // piece.
        do {
            qsizetype end = std::min(paragraph.size(), start + maxPieceChars);
            if (end < paragraph.size()) {
                // Searching back from end - 1 keeps the blank inside the piece. With pieces of
                // 1500 from 0, a blank at 1400 ends the piece at 1401; if the last one is at 700
                // it is passed over and the cut falls at 1500.
                const qsizetype blank = paragraph.lastIndexOf(u' ', end - 1);
                end = blank > start + maxPieceChars / 2 ? blank + 1 : wholeCharacterEnd(paragraph, end);
            }
            // With maxPieceChars of 1, stepping back off a pair returns `end` to `start`, and the
            // loop would never advance.
            end = std::max(end, start + 1);  // a piece holds at least one unit
            pieces.push_back(paragraph.mid(start, end - start));
            start = end;
        } while (start < paragraph.size());
    }
    return pieces;
}

QString reportEndCountsText(std::int64_t headEnd, std::int64_t crankEnd) {
    return ui::localizedText(l10n::L10n::headEndAbbr) + u' ' + ui::integerText(headEnd) + QStringLiteral(" / ") +
           ui::localizedText(l10n::L10n::crankEndAbbr) + u' ' + ui::integerText(crankEnd);
}

QString reportQuantityText(const analysis::ShownQuantity& quantity, const QString& unit) {
    return quantity.value ? ui::quantityText(quantity) + unit : ui::quantityText(quantity);
}

QString reportPageLabel(const QString& page, const QString& total) {
    return QStringLiteral("Page ") + page + QStringLiteral(" of ") + total;
}

QString reportFooterText(const QString& engineer, const QString& compressorId) {
    // A blank field leaves no dangling dash or dot behind.
    QStringList fields;
    // Trimming serves the test alone; a field that passes is printed with its own blanks.
    for (const QString& field : {engineer, compressorId})
        if (!field.trimmed().isEmpty()) fields << field;
    const QString who = fields.isEmpty() ? QString() : QStringLiteral(" — ") + fields.join(QStringLiteral(" · "));
    return QStringLiteral("Harlomet Pro v6.0") + who + QStringLiteral(". Validate with calibrated Cv flow-bench data per API 618.");
}

QString reportEngineerLine(const QString& pageEngineer, const QString& projectEngineer) {
    return QStringLiteral("Engineer: ") + (pageEngineer.isEmpty() ? projectEngineer : pageEngineer);
}

l10n::L10n elementMassKey(std::span<const model::ValveType> types) {
    const auto key = [](model::ValveType type) {
        if (model::isPoppetFamily(type)) return l10n::L10n::poppetMassG;
        return type == model::ValveType::Plate ? l10n::L10n::plateMassG : l10n::L10n::ringMass;
    };
    // Kinds are compared by the key they lead to, not by type, so different members of the poppet
    // family count as one kind. The empty test must come first, because front() needs an element;
    // no types at all give the combined label.
    const bool oneKind =
        !types.empty() && std::ranges::all_of(types, [&](model::ValveType t) { return key(t) == key(types.front()); });
    return oneKind ? key(types.front()) : l10n::L10n::ringMassLabel;
}

QString elementMassLabel(std::span<const model::ValveType> types) { return ui::localizedText(elementMassKey(types)); }

QString reportDate(const QDate& date) { return ui::abbreviatedDate(date, QLocale::system()); }

QString reportDateLine() { return reportDate(QDate::currentDate()); }

QString healthTotalText(const analysis::ShownQuantity& total) {
    return ui::quantityText(total) + (total.value ? QStringLiteral("/120") : QString());
}

QString reportHealthCaption(const model::HealthScore& score) {
    return reportHealthCaption(analysis::shownHealthQuantity(analysis::QuantityId::HealthTotal, score), score);
}

QString reportHealthCaption(const analysis::ShownQuantity& total, const model::HealthScore& score) {
    QString caption = QStringLiteral("  ") + healthTotalText(total);
    // The grade is read from `score`, not from `total`, so the caller has to pass two that belong
    // together.
    if (total.value) caption += QStringLiteral(" — ") + ui::healthGradeWord(score);
    return caption;
}

ReportColor reportHealthColor(double total, HealthColourBands bands) {
    constexpr double kGreenBand = 85.0;
    constexpr double kOrangeBand = 70.0;
    // The rules differ only on the edge itself: exactly 85 is green with From and orange with
    // Above. Comparisons with NaN are false, so it falls through to red.
    const auto reaches = [bands, total](double band) {
        return bands == HealthColourBands::From ? total >= band : total > band;
    };
    if (reaches(kGreenBand)) return ReportColor::Green;
    if (reaches(kOrangeBand)) return ReportColor::Orange;
    return ReportColor::Red;
}

double reportBarFillWidth(double trackWidthPt, double value, double maximum) {
    // The negated comparisons turn away NaN along with zero and negative sizes.
    if (!(trackWidthPt > 0.0) || !(maximum > 0.0)) return 0.0;
    const double width = trackWidthPt * value / maximum;
    // Tested before the clamp, which would hand NaN back unchanged. Positive infinity fills the
    // track; NaN and negative infinity leave it empty.
    if (!std::isfinite(width)) return width > 0.0 ? trackWidthPt : 0.0;
    return std::clamp(width, 0.0, trackWidthPt);
}

GridFit fitGridColumns(const std::vector<double>& natural, const std::vector<double>& minimum, double spacingPt,
                       double widthPt, double smallestFontScale) {
    const std::size_t count = natural.size();
    // The gaps number one fewer than the columns; with no columns, count - 1 would wrap around in
    // the unsigned type.
    const double room = std::max(0.0, widthPt - spacingPt * static_cast<double>(count > 0 ? count - 1 : 0));
    std::vector<double> least(count);
    // Capped at the natural width, with a missing minimum taken as 0, so that no column has
    // negative slack below.
    for (std::size_t c = 0; c < count; ++c) least[c] = std::min(c < minimum.size() ? minimum[c] : 0.0, natural[c]);
    const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
    const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
    if (naturalSum <= room) return {.columns = natural};
    if (leastSum <= room) {
        // Every column keeps its words whole and gives up the same share of its slack.
        const double share = naturalSum > leastSum ? (naturalSum - room) / (naturalSum - leastSum) : 0.0;
        // Natural widths {100, 60} with minimums {40, 40} in a room of 120: the share is 40 / 80 =
        // 0.5, which gives 70 and 50 and fills the room exactly.
        std::vector<double> columns(count);
        for (std::size_t c = 0; c < count; ++c) columns[c] = natural[c] - share * (natural[c] - least[c]);
        return {.columns = columns};
    }
    // Minimums adding up to 80 in a room of 60 scale by 0.75. In a room of 40 the 0.5 is held at
    // the default 0.6, and the columns take 48.
    const double scale = std::max(smallestFontScale, leastSum > 0.0 ? room / leastSum : 1.0);
    for (double& w : least) w *= scale;
    return {.columns = least, .fontScale = scale};
}

RowSplit reportRowSplit(double labelPt, double labelLongestWordPt, double valuePt, double valueLongestWordPt,
                        double gapPt, double widthPt) {
    const double room = std::max(0.0, widthPt - gapPt);
    // One point over the measured width, so that rounding never wraps a line that fits.
    double value = valuePt + 1.0;
    // A label of 80 (longest word 40) and a value of 150 in a room of 190 do not fit, so the value
    // is cut back to 190 - 41 = 149 and wraps, leaving the label 41.
    if (labelPt + 1.0 + value > room) value = std::min(value, room - (labelLongestWordPt + 1.0));
    // Also catches a negative value width, which arises when the label's longest word alone
    // exceeds the room.
    if (value < valueLongestWordPt + 1.0) {
        const double whole = std::max(0.0, widthPt);
        return {.labelPt = whole, .valuePt = whole, .stacked = true};
    }
    return {.labelPt = room - value, .valuePt = value};
}

}  // namespace hlm::app::report
