#pragma once
// English left over on a German or Russian surface. The texts the program writes
// in English in every language are listed once, in core/l10n/data/written_english.json;
// everything else a German or Russian surface shows speaks that language. A word of
// Latin letters counts as English unless the surface's own language table uses it
// ("Hub", "Cv") or it is a symbol: an acronym in capitals ("ODE", "API", but not the ends' "HE", "CE") or a
// two-letter symbol with a capital ("Re", "St"), a field's name ("seatOD"), a function of a formula ("sin", "ln") or the name of a
// person or product a source is cited by ("Roark", "Shigley", "Claude"). So a new English literal is caught
// where it is added, whether or not the English string table holds its words ("corr.",
// "max", "runs", "Steel", and a unit in English on a Russian surface: "mm", "kW"). A short piece of a
// written text is set aside only beside the text it belongs to (see WrittenEnglish::context).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/l10n/L10n.h"
#include "support/EnglishUnits.h"

namespace hlm::test {

//! How many lines painted before a short piece its context may reach back over: a label wrapped
//! under its value, or a run painted in a font of its own, stands a line or two after the rest.
inline constexpr qsizetype kContextLines = 3;

//! A text written in English in every language, and where it stands. A short piece of a longer
//! text ("(suc)", "low", "Cap") is set aside only where that text or its surface stands around it:
//! `context` is a pattern the shown line holding the piece, with the lines painted just before it,
//! must match; a whole label ("Bore (mm)", "Grade") stands `alone` on its line or the lines it wraps
//! over, in whichever language its unit is shown.
struct WrittenEnglish {
    QString text;
    QString where;
    std::optional<QRegularExpression> context;
    bool alone = false;
};

//! The list of written English texts, longer texts before the shorter ones they hold.
inline const std::vector<WrittenEnglish>& writtenEnglishTexts() {
    static const std::vector<WrittenEnglish> texts = [] {
        std::vector<WrittenEnglish> out;
        QFile file(QStringLiteral(HLM_SOURCE_DIR "/core/l10n/data/written_english.json"));
        if (!file.open(QIODevice::ReadOnly)) return out;
        for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array()) {
            const QString context = entry[QStringLiteral("context")].toString();
            out.push_back({entry[QStringLiteral("text")].toString(), entry[QStringLiteral("where")].toString(),
                           context.isEmpty() ? std::nullopt
                                             : std::optional(QRegularExpression(
                                                   context, QRegularExpression::UseUnicodePropertiesOption)),
                           entry[QStringLiteral("alone")].toBool()});
        }
        std::ranges::stable_sort(out, std::greater<>{}, [](const WrittenEnglish& w) { return w.text.size(); });
        return out;
    }();
    return texts;
}

//! A text as a pattern that matches it as whole words, whatever white space or line break the
//! surface put between its words or after a hyphen, slash or opening bracket inside one, its units in
//! any language. A number of the written text ("2×", "κ=0.12") or a placeholder for one ("%.1f", "%d")
//! stands for whatever number the surface shows there; a name's placeholder ("%@", the material a note names) stands for the one
//! word of the name shown there.
inline QRegularExpression wholeWords(const QString& text) {
    const QString simple = text.simplified();
    static const QRegularExpression placeholder(
        QStringLiteral("\\\\%\\\\\\.[0-9]f|\\\\%d|[0-9]+(?:\\\\[.,][0-9]+)*"));
    QStringList words;
    for (const QString& word : simple.split(QLatin1Char(' ')))
        words << unitInAnyLanguage(QRegularExpression::escape(word))
                     .replace(QStringLiteral("\\-"), QStringLiteral("-\\s*"))
                     .replace(QStringLiteral("\\/"), QStringLiteral("/\\s*"))
                     .replace(QStringLiteral("\\("), QStringLiteral("\\(\\s*"))
                     .replace(placeholder, QStringLiteral("-?[0-9]+(?:[.,][0-9]+)*"))
                     .replace(QStringLiteral("\\%\\@"), QStringLiteral("\\S+"));
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    return QRegularExpression((isWord(simple.front()) ? QStringLiteral("(?<!\\w)") : QString()) +
                                  words.join(QStringLiteral("\\s+")) +
                                  (isWord(simple.back()) ? QStringLiteral("(?!\\w)") : QString()),
                              QRegularExpression::UseUnicodePropertiesOption);
}

//! Words of Latin letters standing on their own: not part of a symbol ("p_suc", "CO2", "AGA-8"), nor a
//! subscript glued to the one before it ("p_Hertz,static").
inline QStringList latinWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("(?<![\\w\\-/.,])[A-Za-z]{2,}(?![\\w\\-/])"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) out << it.next().captured();
    return out;
}

//! The words, lower case, standing on their own in one text ("max" of "x_max" is a subscript).
inline QSet<QString> standingWords(std::string_view text) {
    static const QRegularExpression letters(QStringLiteral("(?<!\\w)[A-Za-z]+(?!\\w)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> words;
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QRegularExpressionMatchIterator it = letters.globalMatch(q); it.hasNext();)
        words.insert(it.next().captured().toLower());
    return words;
}

//! The Latin words, lower case, that the string table's texts in `language` use as that language's
//! own. A Russian text writes no word of Latin letters of its own: one its English text holds too was
//! left in English ("ODE max ring velocity в полёте") and does not count as Russian.
inline QSet<QString> tableWords(l10n::AppLanguage language) {
    QSet<QString> words;
    for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) {
        const l10n::L10n key = *l10n::keyFromNumber(n);
        QSet<QString> own = standingWords(l10n::text(key, language));
        if (language == l10n::AppLanguage::Ru) own.subtract(standingWords(l10n::englishText(key)));
        words.unite(own);
    }
    return words;
}

//! Words of Latin letters that are no English: the functions a formula writes and the names of the
//! people and products the program cites, which read the same in every language.
inline bool nameOrFunction(const QString& word) {
    static const QSet<QString> words{
        // functions of formulas
        QStringLiteral("sin"), QStringLiteral("cos"), QStringLiteral("tan"), QStringLiteral("ln"),
        QStringLiteral("exp"), QStringLiteral("sqrt"),
        // authors, laws and products cited
        QStringLiteral("Archard"), QStringLiteral("Basquin"), QStringLiteral("Blevins"), QStringLiteral("Claude"), QStringLiteral("Costagliola"),
        QStringLiteral("Frenkel"), QStringLiteral("Goodman"), QStringLiteral("Hertz"), QStringLiteral("Johnson"),
        QStringLiteral("Plastinin"), QStringLiteral("Rayleigh"), QStringLiteral("Roark"), QStringLiteral("Shigley"),
        QStringLiteral("Torricelli"), QStringLiteral("Vickers"), QStringLiteral("Woschni"), QStringLiteral("Harlomet"),
    };
    return words.contains(word);
}

//! The English words left on a surface shown in `language` once the written English texts and the
//! user's own texts are set aside, wherever the surface broke them over its lines: "word  ⟵  the
//! shown line that holds it", one a finding.
inline QStringList englishLeftOver(const QStringList& shown, l10n::AppLanguage language,
                                   const QStringList& userTexts = {}) {
    const QSet<QString> own = tableWords(language);
    // An acronym, a two-letter symbol, or a field's name in camel case ("seatOD", "nCyl").
    const auto symbol = [](const QString& word) {
        // The ends' English abbreviations are words German and Russian write their own way (DS/KS, СК/СВ).
        if (word == QStringLiteral("HE") || word == QStringLiteral("CE")) return false;
        // A unit's prefix and symbol ("kW", "kN") is no field's name: it speaks the surface's language.
        const bool unit = word.size() == 2 && word.front().isLower();
        const bool camelCase = !unit && std::ranges::any_of(word.sliced(1), [](QChar c) { return c.isUpper(); });
        return word == word.toUpper() || (word.size() == 2 && word.front().isUpper()) || camelCase;
    };
    // One line a shown text; a text set aside keeps the line breaks it spanned, so that each line
    // still stands against the text shown there.
    QString all = shown.join(QLatin1Char('\n'));
    // The shown lines a piece spans, with the lines painted just before it.
    const auto around = [&shown, &all](const QRegularExpressionMatch& piece) {
        const qsizetype line = all.first(piece.capturedStart()).count(QLatin1Char('\n'));
        const qsizetype last = line + piece.captured().count(QLatin1Char('\n'));
        const qsizetype first = std::max<qsizetype>(0, line - kContextLines);
        return shown.mid(first, last - first + 1).join(QLatin1Char('\n'));
    };
    // A piece with nothing but blanks between it and the ends of the lines it spans.
    const auto standsAlone = [&all](const QRegularExpressionMatch& piece) {
        const qsizetype start = piece.capturedStart();
        const qsizetype lineStart = start == 0 ? 0 : all.lastIndexOf(QLatin1Char('\n'), start - 1) + 1;
        qsizetype lineEnd = all.indexOf(QLatin1Char('\n'), piece.capturedEnd());
        if (lineEnd < 0) lineEnd = all.size();
        return all.sliced(lineStart, start - lineStart).trimmed().isEmpty() &&
               all.sliced(piece.capturedEnd(), lineEnd - piece.capturedEnd()).trimmed().isEmpty();
    };
    const auto setAside = [&all, &around, &standsAlone](const QString& text,
                                                        const std::optional<QRegularExpression>& context = {},
                                                        bool alone = false) {
        const QRegularExpression pattern = wholeWords(text);
        QList<QRegularExpressionMatch> matches;
        for (QRegularExpressionMatchIterator it = pattern.globalMatch(all); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if ((!context || context->match(around(match)).hasMatch()) && (!alone || standsAlone(match))) matches << match;
        }
        for (qsizetype m = matches.size() - 1; m >= 0; --m) {
            const QString breaks(matches[m].captured().count(QLatin1Char('\n')), QLatin1Char('\n'));
            all.replace(matches[m].capturedStart(), matches[m].capturedLength(), QLatin1Char(' ') + breaks + QLatin1Char(' '));
        }
    };
    for (const WrittenEnglish& written : writtenEnglishTexts()) setAside(written.text, written.context, written.alone);
    for (const QString& typed : userTexts)
        if (!typed.trimmed().isEmpty()) setAside(typed);
    const QStringList rests = all.split(QLatin1Char('\n'));
    QStringList found;
    for (qsizetype i = 0; i < rests.size() && i < shown.size(); ++i) {
        for (const QString& word : latinWords(rests[i])) {
            const QString lower = word.toLower();
            if (symbol(word) || nameOrFunction(word) || own.contains(lower)) continue;
            const QString finding = word + QStringLiteral("  ⟵  ") + shown[i].simplified();
            if (!found.contains(finding)) found << finding;
        }
    }
    return found;
}

//! The words, lower case, of the program's own English: its English string table and the texts it
//! writes in English in every language.
inline QSet<QString> programEnglishWords() {
    static const QSet<QString> words = [] {
        QSet<QString> out;
        for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) out.unite(standingWords(l10n::englishText(*l10n::keyFromNumber(n))));
        for (const WrittenEnglish& written : writtenEnglishTexts()) out.unite(standingWords(written.text.toStdString()));
        return out;
    }();
    return words;
}

//! The symbols a German or Russian line may write among its own words, as every language does:
//! acronyms of standards, models and methods, and symbols of formulas. The ends' English
//! abbreviations ("HE", "CE") are none: German and Russian write their own (DS/KS, СК/СВ).
inline bool symbolOfEveryLanguage(const QString& word) {
    static const QSet<QString> symbols{
        QStringLiteral("API"),  QStringLiteral("ODE"),  QStringLiteral("DOF"),   QStringLiteral("EOS"),
        QStringLiteral("AGA"),  QStringLiteral("GERG"), QStringLiteral("PR"),    QStringLiteral("SRK"),
        QStringLiteral("PV"),   QStringLiteral("ISO"),  QStringLiteral("EFRC"),  QStringLiteral("PEEK"),
        QStringLiteral("PTFE"), QStringLiteral("CF"),   QStringLiteral("GF"),    QStringLiteral("SS"),
        QStringLiteral("TDC"),  QStringLiteral("BDC"),  QStringLiteral("CO"),    QStringLiteral("RPM"),
        QStringLiteral("PDF"),  QStringLiteral("NPT"),  QStringLiteral("AISI"),  QStringLiteral("ASME"),
        QStringLiteral("EN"),   QStringLiteral("DIN"),  QStringLiteral("SF"),    QStringLiteral("OK"),
        QStringLiteral("RUL"),
        // the subscripts of the program's symbols, written apart ("v_impact suc", "PV dis"), and a formula's "min(…)"
        QStringLiteral("suc"),  QStringLiteral("dis"),  QStringLiteral("min"),
    };
    static const QRegularExpression romanNumber(QStringLiteral("^[IVXL]+$"));
    return symbols.contains(word) || nameOrFunction(word) || romanNumber.match(word).hasMatch();
}

//! The lines of a surface shown in `language` (German or Russian) that mix the two languages: words
//! of the surface's own language beside English words of the program's own texts, a written English
//! text's among them ("Скорость удара: 1.814 м/с (seat 1.077, guard 1.814)", "HE Saugventil — …").
//! A line in English alone is a written text's (englishLeftOver judges it); symbols of every language
//! (symbolOfEveryLanguage), two-letter symbols with a capital ("Re"), fields' names in camel case and
//! the user's own texts may stand on any line. "english words  ⟵  the line", one a finding.
inline QStringList mixedLanguageLines(const QStringList& shown, l10n::AppLanguage language,
                                      const QStringList& userTexts = {}) {
    const QSet<QString> own = tableWords(language);
    const QSet<QString> english = programEnglishWords();
    // A Russian word, not a unit's symbol ("мм", "МПа", "кДж") nor an abbreviation ("рис.").
    static const QRegularExpression cyrillicWord(QStringLiteral("\\p{Cyrillic}{4,}"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const QString& line : shown) {
        QString rest = line;
        for (const QString& typed : userTexts)
            if (!typed.trimmed().isEmpty()) rest.replace(typed, QStringLiteral(" "));
        QStringList ownWords;
        QStringList englishWords;
        for (const QString& word : latinWords(rest)) {
            const QString lower = word.toLower();
            // The ends' English abbreviations are English wherever a German text of the table still writes them.
            const bool endAbbreviation = word == QStringLiteral("HE") || word == QStringLiteral("CE");
            const bool shared = own.contains(lower) && language != l10n::AppLanguage::Ru && !endAbbreviation;
            const bool symbol = symbolOfEveryLanguage(word) || (word.size() == 2 && word.front().isUpper() && word.back().isLower()) ||
                                (word.front().isLower() && std::ranges::any_of(word.sliced(1), [](QChar c) { return c.isUpper(); }));
            if (shared && !english.contains(lower)) ownWords << word;
            else if (english.contains(lower) && !symbol && !shared) englishWords << word;
        }
        if (language == l10n::AppLanguage::Ru && cyrillicWord.match(rest).hasMatch()) ownWords << QStringLiteral("ru");
        if (ownWords.isEmpty() || englishWords.isEmpty()) continue;
        const QString finding = englishWords.join(u' ') + QStringLiteral("  ⟵  ") + line.simplified();
        if (!found.contains(finding)) found << finding;
    }
    return found;
}

}  // namespace hlm::test
