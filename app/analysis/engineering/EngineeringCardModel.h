#pragma once
// The content of one engineering card as plain data. Every card of the Valve
// Engineering tab is a function that returns a CardBody; one widget
// (EngineeringCardView) draws any body, so the cards differ only in data.
//
// A body is either a hint (one line naming the inputs to enter) or a column of
// items: label–value–unit rows with an optional pass mark, dividers, lines of
// text, metric-tile grids, ratio gauges and a footnote that carries the card's
// verdict at its right end.
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ColorRole.h"
#include "core/model/RingMaterial.h"
#include "core/analysis/QuantityTag.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

//! The mark at the right end of a row: none, a green check (pass), an orange
//! triangle (warning) or a red cross (a value above its allowance: it fails).
enum class RowMark : std::uint8_t { None, Pass, Fail, Exceeded };

//! Pass when `ok`, otherwise the warning mark.
constexpr RowMark passOrFail(bool ok) { return ok ? RowMark::Pass : RowMark::Fail; }

//! One label–value–unit row. An empty unit leaves the unit column out.
struct CardRow {
    QString label;
    QString value;
    QString unit;
    RowMark mark = RowMark::None;

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const CardRow&) const = default;
};

//! The mark of a catalogued quantity's verdict: none where it has no number or is not judged.
RowMark verdictMark(const analysis::ShownQuantity& quantity);

//! The row of a catalogued quantity: its number at the catalogue's decimals (or
//! "not computed — …"), `unit`, its verdict mark and its tag.
CardRow quantityRow(const QString& label, const analysis::ShownQuantity& quantity, const QString& unit);

//! The mark of a verdict of three bands: the caution band has none (its row's text says ⚠).
RowMark bandMark(const analysis::ShownQuantity& quantity);

//! The row of a catalogued quantity judged in three bands: as quantityRow, with the band's mark,
//! `capText` in place of the number from `capFrom` on, and "—" where the run gave no value (an
//! end without impacts). A failing value above an allowance takes the red cross when `exceeds`.
struct BandedRowText {
    double capFrom = 1e300;
    QString capText{};
    bool exceeds = false;
};
CardRow bandedRow(const QString& label, const analysis::ShownQuantity& quantity, const QString& unit,
                  const BandedRowText& text = {});

//! A row of both ends of a per-end quantity, "suc / dis", each end's number at the catalogue's
//! decimals or "—", tagged suction first and marked by the worse end's verdict.
CardRow endsRow(const QString& label, const analysis::ShownQuantity& suction, const analysis::ShownQuantity& discharge,
                const QString& unit);

//! "target ≥ <bound>" with the relation given, in the interface language: a design target a note names.
QString targetText(const QString& relation, const QString& bound);

//! The service-life target, "(target ≥ 8 000 h)" in the interface language, after a life's unit.
QString serviceLifeTargetNote();

//! A whole number with its thousands set apart by a blank: 50000 → "50 000".
QString groupedWhole(double value);

//! A thin full-width rule with `padPt` above and below.
struct CardDivider {
    int padPt = 0;

    bool operator==(const CardDivider&) const = default;
};

//! A run of text at a nominal size (points, multiplied by the interface scale).
struct CardText {
    QString text;
    double sizePt = 11.0;
    charts::ColorRole color = charts::ColorRole::Secondary;
    bool medium = false;  //!< medium weight instead of regular

    bool operator==(const CardText&) const = default;
};

//! A line of its own across the card's width, wrapped when long.
struct CardLine {
    CardText text;
    int topPt = 0;  //!< space above it
    int bottomPt = 0;

    bool operator==(const CardLine&) const = default;
};

//! The closing row: a note at the left, the verdict lines stacked at the right.
struct CardFootnote {
    CardText note;
    std::vector<CardText> verdict;  //!< none, one line, or a trailing-aligned column
    int topPt = 4;

    bool operator==(const CardFootnote&) const = default;
};

//! Metric tiles filled row by row into `columns` equal columns.
struct CardTiles {
    std::vector<MetricCardData> tiles;
    int columns = 3;

    bool operator==(const CardTiles&) const = default;
};

//! A value measured against a limit, large, with a one-line verdict in its colour.
struct CardGauge {
    QString label;
    QString value;
    QString verdict;
    charts::ColorRole color = charts::ColorRole::Secondary;

    bool operator==(const CardGauge&) const = default;
};

//! Two gauges side by side with a vertical rule between them.
struct CardGaugePair {
    CardGauge left;
    CardGauge right;

    bool operator==(const CardGaugePair&) const = default;
};

using CardItem = std::variant<CardRow, CardDivider, CardLine, CardFootnote, CardTiles, CardGaugePair>;

struct CardBody {
    //! Shown alone, in place of the items, when the card's inputs are missing.
    std::optional<QString> hint;
    std::vector<CardItem> items;

    //! The rows in order.
    std::vector<CardRow> rows() const;
    //! The footnote, when the body has one.
    std::optional<CardFootnote> footnote() const;
    int dividerCount() const;

    bool operator==(const CardBody&) const = default;
};

//! A card's verdict as the card list picks it from a risk level.
struct CardVerdict {
    QString text;
    charts::ColorRole color = charts::ColorRole::Green;

    bool operator==(const CardVerdict&) const = default;
};

//! @name Building bodies
//! @{
//! Only the hint.
CardBody hintBody(const QString& hint);
//! "not evaluated for this valve type": what a card or row says where the
//! engine makes no such check for the valve type.
QString notEvaluatedForType();
//! Appends `row`, with a divider before it unless it is the body's first item.
void appendSeparated(CardBody& body, CardRow row);
//! The rows with a divider between each two (none before the first or after the last).
CardBody separatedRows(std::vector<CardRow> rows);
//! The rows each followed by a divider, then the footnote.
CardBody rowsThenFootnote(std::vector<CardRow> rows, CardFootnote footnote);
//! The usual closing row: the note at 9 pt in the quiet style, the verdict at 11 pt, medium.
CardFootnote verdictFootnote(const QString& note, const std::optional<CardVerdict>& verdict);
//! @}

//! Colour of a value against its limit: secondary when either is ≤ 0; otherwise the
//! colour of the core's band of value / limit (frenkelMachBand): green, yellow,
//! orange, red. A value or limit that is not a number gives red.
charts::ColorRole ratioColor(double value, double limit);

//! The material's stored name ("PEEK", "Nylon/PA", "PEEK-CF", "Steel"), the same in every language.
QString ringMaterialName(model::RingMaterial material);

//! The value in its shortest exact decimal form with at least one digit after
//! the point (750 → "750.0", 742.5 → "742.5").
QString shortestDecimal(double value);

}  // namespace hlm::app::results
