#pragma once
// A unit written in English on a surface shown in another language. The unit a figure is given in
// is the surface's own on every surface, inside a text written in English in every language too: a
// Russian card never shows "mm" beside "мм". German writes the English symbols but for "rpm". A
// token counts as a unit where it stands as one: after a number ("385 mm", "1→3 bar"), alone in a
// unit cell, in brackets after a label ("(N/mm)", "[mm]") or at the end of a column heading
// ("Подача Nm³/min"); a symbol that only starts with the same letters ("N_ζ", "b_ch", "Nm_x") is none.
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "core/l10n/L10n.h"

namespace hlm::test {

//! The English unit symbols that another language writes its own way, longer ones first.
inline QStringList englishUnitSymbols(l10n::AppLanguage language) {
    if (language == l10n::AppLanguage::De) return {QStringLiteral("rpm")};
    QStringList symbols{
        QStringLiteral("Nm³/min"), QStringLiteral("kg/m³"), QStringLiteral("g/mol"), QStringLiteral("bar a"),
        QStringLiteral("bar"),     QStringLiteral("mm"),    QStringLiteral("cm²"),   QStringLiteral("cm³"),
        QStringLiteral("kW"),      QStringLiteral("N/mm"),  QStringLiteral("N/m"),   QStringLiteral("N·m"),
        QStringLiteral("kN"),      QStringLiteral("N"),     QStringLiteral("Hz"),    QStringLiteral("m/s"),
        QStringLiteral("m/min"),   QStringLiteral("m"),     QStringLiteral("rpm"),   QStringLiteral("MPa"),
        QStringLiteral("GPa"),     QStringLiteral("kPa"),   QStringLiteral("J"),     QStringLiteral("kJ/kg"),
        QStringLiteral("mJ"),      QStringLiteral("kg"),    QStringLiteral("g"),     QStringLiteral("ms"),
        QStringLiteral("dB(A)"),   QStringLiteral("dB"),    QStringLiteral("h"),     QStringLiteral("K"),     QStringLiteral("W/m²K"), QStringLiteral("L/s"),   QStringLiteral("mol%"),
    };
    std::ranges::stable_sort(symbols, std::greater<>{}, &QString::size);
    return symbols;
}

//! A piece of a pattern (an escaped written text) with each unit that stands in it as one open to its
//! form in every language: a text written in English in every language shows its units in the
//! surface's language ("Bore (mm)" stands as "Bore (мм)" on a Russian sheet).
inline QString unitInAnyLanguage(const QString& escaped) {
    struct Forms {
        QRegularExpression symbols;
        QHash<QString, QString> alternatives;
    };
    static const Forms forms = [] {
        Forms f;
        QStringList escapedSymbols;
        // The litre too, which no figure's unit cell holds alone, where a bare "L" is mostly a length,
        // but a written label gives in brackets ("Volume (L)" as "Volume (л)").
        const QStringList symbols = englishUnitSymbols(l10n::AppLanguage::Ru) << QStringLiteral("L");
        for (const QString& symbol : symbols) {
            QStringList spellings{QRegularExpression::escape(symbol)};
            for (std::size_t n = 0; n < l10n::kL10nKeyCount; ++n) {
                const l10n::L10n key = *l10n::keyFromNumber(n);
                if (QString::fromUtf8(l10n::englishText(key).data(), static_cast<qsizetype>(l10n::englishText(key).size())) != symbol)
                    continue;
                for (const l10n::AppLanguage language : l10n::kAllLanguages) {
                    const std::string_view form = l10n::text(key, language);
                    const QString spelling = QRegularExpression::escape(QString::fromUtf8(form.data(), static_cast<qsizetype>(form.size())));
                    if (!spellings.contains(spelling)) spellings << spelling;
                }
            }
            escapedSymbols << QRegularExpression::escape(QRegularExpression::escape(symbol));
            f.alternatives.insert(QRegularExpression::escape(symbol), QStringLiteral("\\s*(?:%1)").arg(spellings.join(u'|')));
        }
        // The pattern takes a text word by word: "bar a" comes as "bar" and the "a" that Russian writes "а".
        escapedSymbols << QStringLiteral("a");
        f.alternatives.insert(QStringLiteral("a"), QStringLiteral("[aа]"));
        f.symbols = QRegularExpression(QStringLiteral("(?<!\\w)(%1)(?![\\w²³])").arg(escapedSymbols.join(u'|')),
                                       QRegularExpression::UseUnicodePropertiesOption);
        return f;
    }();
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = forms.symbols.globalMatch(escaped); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += escaped.sliced(from, m.capturedStart() - from) + forms.alternatives.value(m.captured(1));
        from = m.capturedEnd();
    }
    return out + escaped.sliced(from);
}

//! The English units on a surface shown in `language`: "unit  ⟵  the shown text that holds it", one a finding.
inline QStringList englishUnits(const QStringList& shown, l10n::AppLanguage language) {
    if (language == l10n::AppLanguage::En) return {};
    QStringList alternatives;
    for (const QString& symbol : englishUnitSymbols(language)) alternatives << QRegularExpression::escape(symbol);
    const QString unit = QStringLiteral("(%1)").arg(alternatives.join(u'|'));
    // What may follow a unit: not a letter, digit, subscript mark, equals sign or a further part of a
    // longer symbol; nor a full stop that abbreviates a word ("J. Appl. Mech.").
    static const QString ends = QStringLiteral("(?![\\w/²³·%(=]|\\.\\s?[A-Z])");
    static const QString afterNumber = QStringLiteral("(?<=[0-9])\\s?");
    // A label's unit in brackets ends the bracket or goes on to say what it counts ("(N per element)").
    static const QString inBrackets = QStringLiteral("(?<=[(\\[])");
    static const QString bracketEnds = QStringLiteral("(?=\\s*[)\\],|]|\\s+per\\s)");
    static const QString endOfHeading = QStringLiteral("(?<=\\s)(?=\\S+\\s*$)");
    const QRegularExpression pattern(QStringLiteral("^\\s*%1\\s*$|(?:%2|%3)%1%4|%5%1%6")
                                         .arg(unit, afterNumber, endOfHeading, ends, inBrackets, bracketEnds),
                                     QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const QString& text : shown)
        for (const QString& line : text.split(u'\n')) {
            for (QRegularExpressionMatchIterator it = pattern.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                QString symbol;
                for (int n = 1; n <= 3 && symbol.isEmpty(); ++n) symbol = m.captured(n);
                const QString finding = symbol + QStringLiteral("  ⟵  ") + line.simplified();
                if (!found.contains(finding)) found << finding;
            }
        }
    return found;
}

}  // namespace hlm::test
