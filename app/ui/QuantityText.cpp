#include "app/ui/QuantityText.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::ui {

QString quantityText(const analysis::ShownQuantity& q) { return QString::fromStdString(analysis::shownText(q)); }

QString quantityUnit(analysis::QuantityId id) {
    const std::string_view unit = analysis::quantityInfo(id).unit;
    return QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}

QString compactQuantityText(const analysis::ShownQuantity& q) { return q.value ? quantityText(q) : missingValue(); }

QString quantityTextWithUnit(const analysis::ShownQuantity& q) {
    const QString unit = quantityUnit(q.tag.id);
    if (!q.value || unit.isEmpty()) return quantityText(q);
    return quantityText(q) + QStringLiteral(" ") + unit;
}

QString judgedText(std::initializer_list<const analysis::ShownQuantity*> quantities, const QString& limitWord,
                   int limitDecimals, const QString& after) {
    QString values;
    QString limits;
    for (const analysis::ShownQuantity* q : quantities) {
        if (!q->value) return quantityText(*q);
        const QString separator = values.isEmpty() ? QString() : QStringLiteral("/");
        values += (values.isEmpty() ? QString() : QStringLiteral(" / ")) + quantityText(*q);
        if (q->limit) limits += separator + formatFixed(limitDecimals, *q->limit);
    }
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
    return QString::fromStdString(analysis::notComputedBecause(reason, l10n::currentLanguage()));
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
        default: return l10n::L10n::heSuc;
    }
}

QString valvePositionName(analysis::QuantityPlace position) { return localizedText(valvePositionKey(position)); }

QString cylinderEndSuffix(const model::CompressorParams& stage, analysis::QuantityPlace position) {
    const bool headEnd = stage.heSuctionValves + stage.heDischargeValves > 0;
    const bool crankEnd = stage.ceSuctionValves + stage.ceDischargeValves > 0;
    if (!(headEnd && crankEnd)) return {};
    using P = analysis::QuantityPlace;
    const bool crank = position == P::CrankEndSuction || position == P::CrankEndDischarge || position == P::CrankEnd;
    return QStringLiteral(" — ") + localizedText(crank ? l10n::L10n::crankEndAbbr : l10n::L10n::headEndAbbr);
}

}  // namespace hlm::app::ui
