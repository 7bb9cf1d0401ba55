/*
 * Turns catalogued quantities, unit symbols and the core's English reasons into text in the
 * interface language. The functions that add a unit, sign, limit or grade to a quantity first test
 * whether it has a value, so a reason never gets such an addition. Units go through one table,
 * looked up by exact symbol for a lone unit and turned into a regular expression for units inside
 * longer text. The one state kept between calls is that compiled expression, held per thread. The
 * last functions choose colours, valve names and cylinder-end notes from verdicts, positions and
 * stage results.
 */
#include "app/ui/QuantityText.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/MultiStageChain.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace hlm::app::ui {

QString quantityText(const analysis::ShownQuantity& q) { return QString::fromStdString(analysis::shownText(q)); }

namespace {

// Pairs a symbol as the catalogue writes it with the key of its localized text. The view is UTF-16
// so that it compares with a QString without conversion. Two symbols may share a key, as
// "cycles/h" and "cycles/hr" do.
struct UnitKey {
    std::u16string_view symbol;
    l10n::L10n key;
};

// Each unit symbol the catalogue and the tables write, with the key of its text in every language.
constexpr UnitKey kUnitKeys[] = {
    {u"% pts", l10n::L10n::percentPointsUnit},
    {u"/rev", l10n::L10n::perRevolutionUnit},
    {u"1/K", l10n::L10n::perKelvinUnit},
    {u"GPa", l10n::L10n::gigapascalUnit},
    {u"MPa", l10n::L10n::megapascalUnit},
    {u"kPa", l10n::L10n::kilopascalUnit},
    {u"Hz", l10n::L10n::hertzUnit},
    {u"J", l10n::L10n::jouleUnit},
    {u"mJ", l10n::L10n::millijouleUnit},
    {u"K", l10n::L10n::kelvinUnit},
    {u"L/s", l10n::L10n::litresPerSecondUnit},
    {u"MPa·m/s", l10n::L10n::impactEnergyFluxUnit},
    {u"N", l10n::L10n::newtonUnit},
    {u"kN", l10n::L10n::kilonewtonUnit},
    {u"N/m", l10n::L10n::newtonPerMetreUnit},
    {u"N/mm", l10n::L10n::nmm},
    {u"N·m", l10n::L10n::nm},
    {u"bar", l10n::L10n::barUnit},
    {u"bar a", l10n::L10n::barA},
    {u"bar/K", l10n::L10n::barPerKelvinUnit},
    {u"cm²", l10n::L10n::cm2},
    {u"cm³", l10n::L10n::cubicCentimetreUnit},
    {u"cm³/s", l10n::L10n::cubicCentimetrePerSecondUnit},
    {u"cycles", l10n::L10n::cyclesUnit},
    {u"cycles/h", l10n::L10n::cyclesPerHourUnit},
    {u"cycles/hr", l10n::L10n::cyclesPerHourUnit},
    {u"dB", l10n::L10n::decibelUnit},
    {u"dB(A)", l10n::L10n::decibelAUnit},
    {u"g", l10n::L10n::gram},
    {u"g/mol", l10n::L10n::gramPerMoleUnit},
    {u"h", l10n::L10n::hoursUnit},
    {u"J/(mol·K)", l10n::L10n::joulePerMoleKelvinUnit},
    {u"J/rev", l10n::L10n::joulePerRevolutionUnit},
    {u"kJ/cyc", l10n::L10n::kilojoulePerCycleUnit},
    {u"kJ/kg", l10n::L10n::kilojoulePerKilogramUnit},
    {u"kW", l10n::L10n::kw},
    {u"kg", l10n::L10n::kg},
    {u"kg/m³", l10n::L10n::kilogramPerCubicMetreUnit},
    {u"m", l10n::L10n::metreUnit},
    {u"m/min", l10n::L10n::mmin},
    {u"m/s", l10n::L10n::ms},
    {u"m²/N", l10n::L10n::squareMetrePerNewtonUnit},
    {u"mm", l10n::L10n::mm},
    {u"rpm", l10n::L10n::rpm_unit},
    {u"mm/kh", l10n::L10n::millimetrePerThousandHoursUnit},
    {u"mm/yr", l10n::L10n::millimetrePerYearUnit},
    {u"mm³/rev", l10n::L10n::cubicMillimetrePerRevolutionUnit},
    {u"mm³/yr", l10n::L10n::cubicMillimetrePerYearUnit},
    {u"mol%", l10n::L10n::molPct},
    {u"ms", l10n::L10n::millisecondUnit},
    {u"Nm³/min", l10n::L10n::nm3min},
    {u"W/m²K", l10n::L10n::wm2k},
};

}  // namespace

QString unitText(const QString& unit) {
    // The whole string must match, case included: "mm" is not stopped by the "m" entry before it,
    // and "385 mm" finds nothing and comes back unchanged.
    for (const UnitKey& u : kUnitKeys)
        if (QStringView(u.symbol) == unit) return localizedText(u.key);
    return unit;
}

namespace {

//! The units the interface language writes its own way, as one pattern, longer symbols first so that
//! "m/s" is not read as "m"; empty where the language writes every symbol as English does.
QString localUnitAlternatives() {
    std::vector<QString> symbols;
    for (const UnitKey& u : kUnitKeys) {
        const QString symbol = QString::fromUtf16(u.symbol.data(), static_cast<qsizetype>(u.symbol.size()));
        // Symbols the language writes as the table does are left out, so an empty result means
        // there is nothing to replace. Escaping is needed because "dB(A)" and "J/(mol·K)" hold
        // brackets that the pattern would otherwise read as groups.
        if (localizedText(u.key) != symbol) symbols.push_back(QRegularExpression::escape(symbol));
    }
    // Lengths are compared after escaping. That still puts a symbol after any longer one it
    // begins, since the longer one's escaped text starts with the shorter one's.
    std::ranges::stable_sort(symbols, std::greater<>{}, &QString::size);
    return QStringList(symbols.begin(), symbols.end()).join(u'|');
}

//! A unit that stands as one: after a figure, not running on into a symbol or an abbreviation
//! ("J. Appl."), or in brackets where it ends them or goes on to say what it counts. Compiling the
//! pattern costs far more than matching it (the regex engine maps and unmaps memory for its compiled
//! code each time, which stalls every thread of the process), and it changes only with the
//! interface language: each thread keeps the one it compiled last.
const QRegularExpression& standingUnitPattern(const QString& alternatives) {
    thread_local QString compiledFor;
    thread_local QRegularExpression pattern;
    // Both objects start empty, so an empty `alternatives` would count as already compiled and
    // return a blank pattern; withScreenUnits returns before that can happen. The reference handed
    // out holds its pattern until the same thread asks for other alternatives.
    if (compiledFor != alternatives) {
        // After a digit, group 1 takes an optional blank and group 2 the symbol; after an opening
        // bracket, group 3 is empty and group 4 takes the symbol. The figure, the brackets and
        // what follows are only looked at, not matched, so they are copied as they stand. The
        // Unicode option makes \w cover letters outside ASCII too.
        pattern = QRegularExpression(
            QStringLiteral("(?<=[0-9])(\\s?)(%1)(?![\\w/²³·%(=]|\\.\\s?[A-Z])|(?<=[(\\[])()(%1)(?=\\s*[)\\],|]|\\s+per\\s)")
                .arg(alternatives),
            QRegularExpression::UseUnicodePropertiesOption);
        compiledFor = alternatives;
    }
    return pattern;
}

}  // namespace

QString withScreenUnits(const QString& text) {
    const QString alternatives = localUnitAlternatives();
    if (alternatives.isEmpty()) return text;
    QString out;
    qsizetype from = 0;
    const QRegularExpression& pattern = standingUnitPattern(alternatives);
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only one branch takes part in a match and the other's groups have length 0, so group 2
        // tells which of the two holds the symbol.
        const int symbol = m.capturedLength(2) > 0 ? 2 : 4;
        // In "385 mm" group 2 spans 4 to 6: "385 " is copied with its blank, the localized unit
        // follows, and `from` becomes 6. Positions refer to the input, so a replacement of another
        // length shifts nothing.
        out += text.sliced(from, m.capturedStart(symbol) - from) + unitText(m.captured(symbol));
        from = m.capturedEnd(symbol);
    }
    return out + text.sliced(from);
}

QString unitCellText(const QString& cell) {
    const qsizetype end = cell.indexOf(u' ');
    if (end < 0) return unitText(cell);
    // The leading unit has no figure or bracket before it, so the pattern would pass over it; it
    // is looked up by itself. The rest keeps its leading blank.
    return unitText(cell.first(end)) + withScreenUnits(cell.sliced(end));
}

QString spacedUnit(const char* unit) { return u' ' + unitText(QString::fromUtf8(unit)); }

QString figureWithUnit(const QString& figure, const char* unit) { return figure + spacedUnit(unit); }

QString quantityUnit(analysis::QuantityId id) {
    const std::string_view unit = analysis::quantityInfo(id).unit;
    // The length is passed because a string_view need not end in a null character.
    return unitText(QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size())));
}

QString compactQuantityText(const analysis::ShownQuantity& q) { return q.value ? quantityText(q) : missingValue(); }

QString quantityTextWithUnit(const analysis::ShownQuantity& q) {
    const QString unit = quantityUnit(q.tag.id);
    // A quantity without a unit returns here too, which avoids a trailing blank.
    if (!q.value || unit.isEmpty()) return quantityText(q);
    return quantityText(q) + QStringLiteral(" ") + unit;
}

QString judgedText(std::initializer_list<const analysis::ShownQuantity*> quantities, const QString& limitWord,
                   int limitDecimals, const QString& after) {
    QString values;
    QString limits;
    for (const analysis::ShownQuantity* q : quantities) {
        // Drops whatever was gathered from earlier quantities, so a partial comparison is never
        // shown.
        if (!q->value) return quantityText(*q);
        // Must be read before `values` grows, as an empty `values` is what marks the first
        // quantity. With 697 and 757 against 2078 and 2743, `values` becomes "697 / 757" and
        // `limits` "2078/2743".
        const QString separator = values.isEmpty() ? QString() : QStringLiteral("/");
        values += (values.isEmpty() ? QString() : QStringLiteral(" / ")) + quantityText(*q);
        if (q->limit) limits += separator + formatFixed(limitDecimals, *q->limit);
    }
    // The unit comes from the first quantity and is written once after all the values, so
    // quantities judged together must share it. An empty list has no first element to read.
    const QString unit = quantities.size() > 0 ? quantityUnit((*quantities.begin())->tag.id) : QString();
    if (!unit.isEmpty()) values += QStringLiteral(" ") + unit;
    return values + QStringLiteral(" (") + limitWord + limits + after + QStringLiteral(")");
}

QString signedQuantityText(const analysis::ShownQuantity& q) {
    if (!q.value) return quantityText(q);
    return ui::sprintf("%+.*f", analysis::quantityInfo(q.tag.id).decimals, *q.value);
}

QString plusMinusPercentText(const analysis::ShownQuantity& q) {
    if (!q.value) return quantityText(q);
    return QStringLiteral("±") + quantityText(q) + QStringLiteral("%");
}

QString healthTotalText(const analysis::ShownQuantity& total, const model::HealthScore& score, const QString& outOf) {
    if (!total.value) return quantityText(total);
    return quantityText(total) + outOf + QStringLiteral(" — ") + healthGradeWord(score);
}

QString notComputedText(std::string_view reason) {
    // The language is read at each call, so a text kept across a language change stays in the old
    // one.
    return QString::fromStdString(analysis::notComputedBecause(reason, l10n::currentLanguage()));
}

std::optional<WithheldText> withheldText(const QString& text) {
    const QString mark = localizedText(l10n::L10n::notComputed);
    const QString dash = QStringLiteral(" — ");
    // The mark is compared in the current language, so the text must have been made in that
    // language. In English the mark and dash take 12 + 3 characters, and the reason starts at
    // index 15.
    if (!text.startsWith(mark + dash)) return std::nullopt;
    return WithheldText{mark, text.mid(mark.size() + dash.size())};
}

QString reasonText(std::string_view reason) {
    return QString::fromStdString(analysis::reasonText(reason, l10n::currentLanguage()));
}

QString localizedNotComputedText(std::string_view text) {
    return QString::fromStdString(analysis::localizedNotComputed(text, l10n::currentLanguage()));
}

ColorRole verdictColor(std::optional<analysis::Risk> verdict, ColorRole passColor) {
    if (!verdict) return passColor;
    switch (*verdict) {
        case analysis::Risk::Fail: return ColorRole::Red;
        case analysis::Risk::Caution: return ColorRole::Orange;
        // Leaves the switch to share the return below with a quantity that was not judged.
        case analysis::Risk::Pass: break;
    }
    return passColor;
}

analysis::ShownTags tagOf(const analysis::ShownQuantity& q) { return {q.tag}; }

l10n::L10n valvePositionKey(analysis::QuantityPlace position) {
    using P = analysis::QuantityPlace;
    switch (position) {
        case P::CrankEndSuction: return l10n::L10n::ceSuc;
        case P::HeadEndDischarge: return l10n::L10n::heDis;
        case P::CrankEndDischarge: return l10n::L10n::ceDis;
        // Head-end suction has no case of its own and shares this answer with every place not
        // named above, so the caller must pass a valve position.
        default: return l10n::L10n::heSuc;
    }
}

QString valvePositionName(analysis::QuantityPlace position) { return localizedText(valvePositionKey(position)); }

QString cylinderEndSuffix(const model::CompressorParams& stage, analysis::QuantityPlace position) {
    const bool headEnd = stage.heSuctionValves + stage.heDischargeValves > 0;
    const bool crankEnd = stage.ceSuctionValves + stage.ceDischargeValves > 0;
    // Valves of either kind make an end count as present. With valves at one end only, there is
    // nothing to tell apart.
    if (!(headEnd && crankEnd)) return {};
    using P = analysis::QuantityPlace;
    // Takes the end itself as well as its two valve positions; any other place reads as the head
    // end.
    const bool crank = position == P::CrankEndSuction || position == P::CrankEndDischarge || position == P::CrankEnd;
    return QStringLiteral(" — ") + localizedText(crank ? l10n::L10n::crankEndAbbr : l10n::L10n::headEndAbbr);
}

std::optional<l10n::L10n> capacityEndNoteKey(const analysis::ShownQuantity& capacity,
                                             const analysis::GasPassageState& passage) {
    if (!capacity.value) return std::nullopt;
    using analysis::GasPassage;
    using P = analysis::QuantityPlace;
    // The crank end is asked first, and at most one key is returned.
    if (passage.through(P::CrankEnd) == GasPassage::NoGasDrawn) return l10n::L10n::crankEndDrawsNoGas;
    if (passage.through(P::HeadEnd) == GasPassage::NoGasDrawn) return l10n::L10n::headEndDrawsNoGas;
    return std::nullopt;
}

QString capacityEndNote(const analysis::ShownQuantity& capacity, const analysis::GasPassageState& passage) {
    const std::optional<l10n::L10n> key = capacityEndNoteKey(capacity, passage);
    return key ? localizedText(*key) : QString();
}

std::optional<l10n::L10n> chainStageCapacityEndNoteKey(const analysis::StageResult& stage) {
    // Comes before the stage's result is converted, so an uncomputed stage never reaches the gas
    // passage decision.
    if (!stage.isComputed()) return std::nullopt;
    return capacityEndNoteKey(analysis::chainStageQuantity({analysis::QuantityId::Capacity}, stage),
                              analysis::decideGasPassage(analysis::chainStageResult(stage), stage.params));
}

}  // namespace hlm::app::ui
