#pragma once
// Catalogued quantities as display text: the number at the catalogue's
// decimals with a point for the separator, or "not computed — <why>" for a
// value the run did not give or physics does not allow. Models format what the
// catalogue returns through these and never round a catalogued value their own way.
#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

#include "app/ui/ColorRole.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "core/l10n/L10n.h"
#include "core/model/HealthScore.h"

namespace hlm::app::ui {

//! The number at the catalogue's decimals, or "not computed — <reason>".
QString quantityText(const analysis::ShownQuantity& quantity);

//! quantityText followed by a blank and the catalogue's unit when there is a number.
QString quantityTextWithUnit(const analysis::ShownQuantity& quantity);
//! quantityText where there is a value, else "—": for a narrow cell with no room for the reason.
QString compactQuantityText(const analysis::ShownQuantity& quantity);

//! A signed figure such as a lag: "+0.8", "-2.0" at the catalogue's decimals, or "not computed — <reason>".
QString signedQuantityText(const analysis::ShownQuantity& quantity);

//! A band's half-width as "±20.5%", or "not computed — <reason>" without the sign.
QString plusMinusPercentText(const analysis::ShownQuantity& halfWidth);

//! A plain unit symbol as the interface language writes it ("mm" → "мм", "kW" → "кВт"); a symbol the
//! string table has no unit for (a ratio's "×", "°C", a note) stays as it is.
QString unitText(const QString& unit);

//! A text with each unit that stands as one in the interface language, its words as written: a unit
//! after a figure ("385 mm" → "385 мм") or in brackets as a label's unit ("Bore (mm)", "[mm | 0=auto]",
//! "(N per element)"). A symbol that only starts with a unit's letters ("N_ζ", "m_eff") and a formula in
//! brackets ("(rpm / 60)") stay as they are.
QString withScreenUnits(const QString& text);

//! A unit cell in the interface language: its leading unit ("MPa  at v=5.9 m/s …") and the units the
//! rest gives figures in.
QString unitCellText(const QString& cell);

//! A plain unit symbol as it follows a figure, in the interface language: " кВт".
QString spacedUnit(const char* unit);

//! A formatted figure and its plain unit symbol in the interface language: "5.0 Н".
QString figureWithUnit(const QString& figure, const char* unit);

//! The catalogue's unit of `id` in the interface language.
QString quantityUnit(analysis::QuantityId id);

//! The numbers of one or more quantities at their catalogue decimals, joined
//! by " / ", the unit of the last, then their limits: "697 / 757 m/min (limit
//! 2078/2743)" for `limitWord` "limit " (it carries its own trailing blank). The first quantity without a number
//! stands alone as "not computed — <reason>".
QString judgedText(std::initializer_list<const analysis::ShownQuantity*> quantities, const QString& limitWord,
                   int limitDecimals, const QString& after = {});

//! "104/120 — Excellent" of a catalogued health total and its grade, `outOf` between them; where the total
//! was not computed, its reason alone: a grade never stands beside a total that is not there.
QString healthTotalText(const analysis::ShownQuantity& total, const model::HealthScore& score,
                        const QString& outOf = QStringLiteral("/120"));

//! "not computed — <reason>" in the interface language, for one of the core's English reasons.
QString notComputedText(std::string_view reason);

//! A withheld figure's text (notComputedText) parted in two: the words that stand in the figure's
//! place ("not computed") and the reason after the dash.
struct WithheldText {
    QString mark;
    QString reason;
};

//! The parts of `text` where it reads "not computed — <reason>" in the interface language; nullopt for
//! any other text.
std::optional<WithheldText> withheldText(const QString& text);

//! One of the core's English reasons alone, in the interface language.
QString reasonText(std::string_view reason);

//! A core text that reads "not computed — <reason>" in English, in the interface language;
//! any other text as it is.
QString localizedNotComputedText(std::string_view text);

//! The colour of a verdict wherever a card, chip or gauge shows the value judged: red when it
//! fails, orange for a caution, `passColor` when it passes or is not judged. The API 618 tab's
//! ✗ and the card of the same quantity thus never disagree.
ColorRole verdictColor(std::optional<analysis::Risk> verdict,
                               ColorRole passColor = ColorRole::Primary);

//! The tag list of one quantity, for a row that shows it alone.
analysis::ShownTags tagOf(const analysis::ShownQuantity& quantity);

//! The string-table key of "HE Suc", "CE Dis" … of one of the four valve positions.
l10n::L10n valvePositionKey(analysis::QuantityPlace position);

//! "HE Suc", "CE Dis" … of one of the four valve positions, in the interface language.
QString valvePositionName(analysis::QuantityPlace position);

//! " — HE" (or " — CE"): the cylinder end that `position` lies at, for a row of figures worked at one
//! end, where the stage's cylinder has valves at both ends; empty where it has only one end.
QString cylinderEndSuffix(const model::CompressorParams& stage, analysis::QuantityPlace position);

//! The key of the note beside a stage's total capacity where one cylinder end draws no gas at its own
//! drops (its state GasPassage::NoGasDrawn) while the other's delivery makes the total: "crank end draws
//! no gas", so the figure is not read as both ends'. None where both ends draw gas, or where the total
//! is withheld: its reason says why. Every surface that shows the total reads it.
std::optional<l10n::L10n> capacityEndNoteKey(const analysis::ShownQuantity& capacity,
                                             const analysis::GasPassageState& passage);

//! capacityEndNoteKey in the interface language; empty without a note.
QString capacityEndNote(const analysis::ShownQuantity& capacity, const analysis::GasPassageState& passage);

//! capacityEndNoteKey of one stage of a chain run, read from the stage's own result; none for a stage
//! the chain did not compute.
std::optional<l10n::L10n> chainStageCapacityEndNoteKey(const analysis::StageResult& stage);

}  // namespace hlm::app::ui
