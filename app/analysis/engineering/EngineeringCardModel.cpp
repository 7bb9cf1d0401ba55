/*
 * Turns catalogued quantities into rows of text, unit, mark and tags, and assembles rows, dividers
 * and footnotes into the CardBody that the view draws. A row builder takes its text and tag from
 * the ui helpers and its mark from verdictMark or bandMark; the body builders then move finished
 * rows into the item list. Nothing is kept between calls, so order matters only inside a body,
 * whose items are drawn in the order they were appended.
 */
#include "app/analysis/engineering/EngineeringCardModel.h"

#include <cmath>
#include <utility>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"
#include "core/util/Format.h"

namespace hlm::app::results {

using charts::ColorRole;

std::vector<CardRow> CardBody::rows() const {
    std::vector<CardRow> out;
    for (const CardItem& item : items) {
        if (const auto* row = std::get_if<CardRow>(&item)) out.push_back(*row);
    }
    return out;
}

std::optional<CardFootnote> CardBody::footnote() const {
    for (const CardItem& item : items) {
        // The first footnote wins; a later one would still be drawn but is not returned here.
        if (const auto* note = std::get_if<CardFootnote>(&item)) return *note;
    }
    return std::nullopt;
}

int CardBody::dividerCount() const {
    int count = 0;
    for (const CardItem& item : items) count += std::holds_alternative<CardDivider>(item) ? 1 : 0;
    return count;
}

RowMark verdictMark(const analysis::ShownQuantity& q) {
    if (!q.value || !q.risk) return RowMark::None;
    // Only Fail gives the warning mark, so Caution counts as a pass here, while bandMark leaves it
    // unmarked.
    return passOrFail(*q.risk != analysis::Risk::Fail);
}

CardRow quantityRow(const QString& label, const analysis::ShownQuantity& q, const QString& unit) {
    // Without a number the unit is emptied too, which makes the view leave out the unit column
    // beside the explanatory text.
    return {label, ui::quantityText(q), q.value ? unit : QString(), verdictMark(q), ui::tagOf(q)};
}

RowMark bandMark(const analysis::ShownQuantity& q) {
    if (!q.value || !q.risk) return RowMark::None;
    switch (*q.risk) {
        case analysis::Risk::Pass: return RowMark::Pass;
        case analysis::Risk::Caution: return RowMark::None;
        case analysis::Risk::Fail: break;
    }
    return RowMark::Fail;
}

CardRow bandedRow(const QString& label, const analysis::ShownQuantity& q, const QString& unit, const BandedRowText& text) {
    // Tested before quantityRow, which would drop the unit: here the unit stays beside the dash.
    // Other reasons for a missing number keep quantityRow's text.
    if (q.notComputed == analysis::NotComputed::Absent) return {label, ui::missingValue(), unit, RowMark::None, ui::tagOf(q)};
    CardRow row = quantityRow(label, q, unit);
    row.mark = bandMark(q);
    if (row.mark == RowMark::Fail && text.exceeds) row.mark = RowMark::Exceeded;
    // The cap replaces only the text, from capFrom itself upwards; the mark still comes from the
    // real value's risk.
    if (q.value && *q.value >= text.capFrom) row.value = text.capText;
    return row;
}

CardRow endsRow(const QString& label, const analysis::ShownQuantity& suc, const analysis::ShownQuantity& dis,
                const QString& unit) {
    const RowMark sucMark = verdictMark(suc);
    const RowMark disMark = verdictMark(dis);
    // A failure at either end decides the row. One pass is enough when the other end is unjudged,
    // and the mark is None only when neither end is judged.
    const RowMark mark = sucMark == RowMark::Fail || disMark == RowMark::Fail ? RowMark::Fail
                         : sucMark == RowMark::Pass || disMark == RowMark::Pass ? RowMark::Pass
                                                                                : RowMark::None;
    return {label, ui::compactQuantityText(suc) + QStringLiteral(" / ") + ui::compactQuantityText(dis), unit, mark,
            {suc.tag, dis.tag}};
}

QString groupedWhole(double value) {
    return std::isfinite(value) ? QString::fromStdString(util::groupedWhole(value)) : ui::missingValue();
}

QString targetText(const QString& relation, const QString& bound) {
    return ui::localizedText(l10n::L10n::targetWord) + QStringLiteral(" ") + relation + QStringLiteral(" ") + bound;
}

QString serviceLifeTargetNote() {
    return QStringLiteral("(") + targetText(QStringLiteral("≥"), groupedWhole(analysis::kServiceLifeTargetHours)) +
           QStringLiteral(" h)");
}

CardBody hintBody(const QString& hint) { return CardBody{.hint = hint, .items = {}}; }

QString notEvaluatedForType() { return ui::localizedText(l10n::L10n::notEvaluatedForValveType); }

void appendSeparated(CardBody& body, CardRow row) {
    // The test is on all items, not just rows, so three rows appended to an empty body give five
    // items.
    if (!body.items.empty()) body.items.emplace_back(CardDivider{});
    body.items.emplace_back(std::move(row));
}

CardBody separatedRows(std::vector<CardRow> rows) {
    CardBody body;
    for (CardRow& row : rows) appendSeparated(body, std::move(row));
    return body;
}

CardBody rowsThenFootnote(std::vector<CardRow> rows, CardFootnote footnote) {
    CardBody body;
    for (CardRow& row : rows) {
        body.items.emplace_back(std::move(row));
        body.items.emplace_back(CardDivider{});
    }
    // Two rows give row, divider, row, divider, footnote; with no rows the footnote stands alone.
    body.items.emplace_back(std::move(footnote));
    return body;
}

CardFootnote verdictFootnote(const QString& note, const std::optional<CardVerdict>& verdict) {
    CardFootnote footnote{.note = {.text = note, .sizePt = 9.0}, .verdict = {}, .topPt = 4};
    if (verdict) footnote.verdict.push_back({.text = verdict->text, .sizePt = 11.0, .color = verdict->color, .medium = true});
    return footnote;
}

ColorRole ratioColor(double value, double limit) {
    // Keeps a zero limit out of the division below. NaN fails both comparisons and so goes on to
    // the band.
    if (value <= 0.0 || limit <= 0.0) return ColorRole::Secondary;
    switch (analysis::frenkelMachBand(value / limit)) {
        case analysis::FrenkelMachBand::WellSized: return ColorRole::Green;
        case analysis::FrenkelMachBand::WithinLimit: return ColorRole::Yellow;
        case analysis::FrenkelMachBand::SlightlyOver: return ColorRole::Orange;
        case analysis::FrenkelMachBand::OverLimit: break;
    }
    return ColorRole::Red;  // also when the ratio is not a number
}

QString ringMaterialName(model::RingMaterial material) { return ui::toQString(model::rawValue(material)); }

QString shortestDecimal(double value) {
    std::string text = util::format("{}", value);
    // "750" has neither point nor exponent and becomes "750.0"; text with an exponent stays as it
    // is, and the finite test keeps ".0" off infinities and NaN.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return QString::fromStdString(text);
}

}  // namespace hlm::app::results
