/*
 * Converts the core's UTF-8 texts to QString, strips characters that do not show, and settles
 * where a line may break. The looked-up words pass through toQString. The wrapping functions put
 * no-break characters into a copy of the text, while the number functions change nothing and only
 * tell which places lie within a number.
 */
#include "app/ui/Text.h"

#include <QRegularExpression>

#include "app/ui/NumberFormat.h"
#include "core/model/HealthScore.h"

namespace hlm::app::ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Tests each UTF-16 unit by its Unicode category. Tabs are control characters and go too; the
// halves of a surrogate pair have a category of their own and stay.
QString visibleText(QString text) {
    text.removeIf([](QChar c) {
        switch (c.category()) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph: return true;
            default: return false;
        }
    });
    return text;
}

QString visibleLines(const QString& text) {
    // Split before cleaning, since visibleText drops line feeds as well. The carriage return of
    // "a\r\nb" goes with the cleaning; empty lines stay.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = visibleText(std::move(line));
    return lines.join(u'\n');
}

QString localizedText(l10n::L10n key) { return toQString(l10n::localized(key)); }

QString countedWordText(const l10n::CountedWord& word, std::int64_t count) {
    return toQString(l10n::countedWordText(word, count, l10n::currentLanguage()));
}

QString countText(const l10n::CountedWord& word, std::int64_t count) {
    return toQString(l10n::countText(word, count, l10n::currentLanguage()));
}

QString citedPart(CitedPart part, const char* number) {
    // A part other than Figure and Equation reads as a table, so a value added to the enum needs
    // its own case here.
    const l10n::L10n word = part == CitedPart::Figure     ? l10n::L10n::citedFigure
                            : part == CitedPart::Equation ? l10n::L10n::citedEquation
                                                          : l10n::L10n::citedTable;
    return localizedText(word) + u' ' + QString::fromUtf8(number);
}

QString healthGradeWord(const model::HealthScore& score) { return toQString(score.grade()); }

QString notEvaluatedForValveType() { return missingValue(localizedText(l10n::L10n::notEvaluatedForValveType)); }

// Beside the units, a number keeps its thousands groups ("8 000 h"), and a
// hyphenated or dashed term stays one word ("4-DOF", "81–651", "1×–6×", "bar a", "бар а").
QString withUnitsKeptWhole(const QString& text) {
    static const QRegularExpression slashInWord(QStringLiteral("(?<=\\S)/(?=\\S)"));
    // The blank before a bracket, slash, equals sign or dash may still end a line: "5 (total 6)"
    // can break after the 5.
    static const QRegularExpression numberThenWord(QStringLiteral("(?<=\\d) (?=[^\\s\\d(/=—–-])"));
    static const QRegularExpression closingNumber(QStringLiteral("(?<=\\S) (?=[\\d.]+\\))"));
    // "8 000", "1 000 000": a thousands group stays with the digits before it.
    static const QRegularExpression thousandsGroup(QStringLiteral("(?<![\\d.,])(\\d{1,3}) (?=\\d{3}(?![\\d.,]))"));
    // Unicode properties let \w, and \b below, take Cyrillic letters as part of a word. The minus
    // of a leading "-5" follows no word character and stays as it is.
    static const QRegularExpression hyphenInWord(QStringLiteral("(?<=[\\w)])-(?=\\w)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression dashInRange(QStringLiteral("(?<=\\S)–(?=\\S)"));
    static const QRegularExpression absoluteOrGauge(QStringLiteral("(?<=\\bbar|\\bбар) (?=[agа]\\b)"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
    constexpr QChar noBreakSpace(0x00a0);
    constexpr QChar noBreakHyphen(0x2011);
    constexpr QChar wordJoiner(0x2060);
    // Lookarounds leave the neighbours unmatched, so both slashes of "a/b/c" are found; only
    // thousandsGroup takes in its digits and puts them back by \1.
    return QString(text)
        .replace(slashInWord, QStringLiteral("/") + wordJoiner)
        .replace(thousandsGroup, QStringLiteral("\\1") + noBreakSpace)
        .replace(numberThenWord, noBreakSpace)
        .replace(closingNumber, noBreakSpace)
        .replace(absoluteOrGauge, noBreakSpace)
        .replace(hyphenInWord, noBreakHyphen)
        .replace(dashInRange, QStringLiteral("–") + wordJoiner);
}

namespace {

//! Whether `text`[at] belongs to a number: a digit, a decimal mark between digits ("1.20", "0,5"),
//! or a minus sign before one ("−5", "-0.3") that follows no letter or digit.
bool inANumber(QStringView text, qsizetype at) {
    // Places off either end count as no number, so the callers below may probe them unchecked and
    // their loops end there.
    if (at < 0 || at >= text.size()) return false;
    const QChar c = text[at];
    if (c.isDigit()) return true;
    const bool digitAfter = at + 1 < text.size() && text[at + 1].isDigit();
    if (c == u'.' || c == u',') return digitAfter && at > 0 && text[at - 1].isDigit();
    if (c == u'-' || c == QChar(0x2212)) return digitAfter && (at == 0 || !text[at - 1].isLetterOrNumber());
    return false;
}

}  // namespace

bool breaksInsideANumber(QStringView text, qsizetype end) { return inANumber(text, end - 1) && inANumber(text, end); }

// `at` is a place between characters: in "p 1.20 m" each place from 2 to 6 gives [2, 6), the
// number's two ends included.
std::pair<qsizetype, qsizetype> numberAround(QStringView text, qsizetype at) {
    qsizetype start = at;
    qsizetype end = at;
    while (inANumber(text, start - 1)) --start;
    while (inANumber(text, end)) ++end;
    return {start, end};
}

// Goes by character, so joiners and no-break hyphens that `text` already held are replaced too.
QString withNumbersKeptWithUnits(const QString& text) {
    return withUnitsKeptWhole(text).remove(QChar(0x2060)).replace(QChar(0x2011), u'-');
}

}  // namespace hlm::app::ui
