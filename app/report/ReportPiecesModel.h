#pragma once
// Texts and rules shared by every report page, free of widgets and painting:
// fixed-decimals numbers, the page label and footer line, the engineer line,
// the health-score grade and the two colour rules of its bar, and the clamp
// that keeps a bar's fill inside its track.
#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

#include "core/l10n/L10n.h"
#include "core/model/HealthScore.h"
#include "core/model/ValveCatalogue.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct ShownQuantity;
}

namespace hlm::app::report {

//! A label and its finished value text, one reportRow of a page.
struct ReportRowText {
    QString label{};
    QString value{};

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const ReportRowText&) const = default;
};

//! A row of one catalogued quantity: its number and unit, and its tag.
ReportRowText tagged(const QString& label, const analysis::ShownQuantity& quantity);

//! A row of one catalogued quantity at two places, "a / b" with the unit of each
//! that has a number: a place without one reads "not computed — <why>" alone.
ReportRowText taggedPair(const QString& label, const analysis::ShownQuantity& first,
                         const analysis::ShownQuantity& second);

//! "k_isen  (isentrope)" in the current language: the exponent the stage's isentrope follows, beside the
//! suction state's Cp/Cv.
QString isentropicExponentLabel();

//! "ΔP avg, loss model (bar)" in the current language: the label of the loss model's drop in the valve tables.
QString lossModelPressureDropLabel();

//! @name A user's long texts on the pages
//! A summary or a note may hold pages of text: a report prints a bounded part of it, named
//! as cut, in pieces each well within a sheet, so that a paragraph of any length continues
//! on the next sheet at its own size (it was shrunk to fit one) and no export lays out
//! hundreds of pages on the interface thread.
//! @{
//! Most characters of a summary a report prints.
inline constexpr qsizetype kMaxPrintedSummaryChars = 20000;
//! Most characters of a note in a table cell a report prints.
inline constexpr qsizetype kMaxPrintedCellChars = 2000;
//! Longest piece of a paragraph laid out as one block [characters].
inline constexpr qsizetype kMaxPrintedPieceChars = 1500;

//! `text` as a report prints it: whole when it has at most `maxChars` characters; else its
//! first `maxChars` (never half a character) and "[… N more characters are kept in the project
//! file; the report prints the first M]" in the interface language.
QString printedUserText(const QString& text, qsizetype maxChars);

//! `text` in the blocks a page lays out: its paragraphs (split at line feeds), each longer than
//! `maxPieceChars` in pieces of at most that, broken after a blank where one lies in the piece's
//! second half, else at a whole character.
std::vector<QString> printedPieces(const QString& text, qsizetype maxPieceChars = kMaxPrintedPieceChars);
//! @}

//! The fixed light palette of the report pages (resolved to colours when painted).
enum class ReportColor { Primary, Secondary, Tertiary, Green, Orange, Red, Teal, Blue, Gray, White };

//! The value printed with "%.<decimals>f": a point, no grouping, ties as the C
//! formatter rounds them, and "nan"/"inf"/"-inf" left as they come out.
QString reportFormatFixed(double value, int decimals);

//! The value printed as reportFormatFixed prints it, a blank and `unit` (a plain symbol, "mm", "bar a")
//! as the interface language writes it: "150 мм" in Russian.
QString reportFigureText(double value, int decimals, const char* unit);

//! "HE 2 / CE 1": valves per cylinder end, the ends named as the interface language names them.
QString reportEndCountsText(std::int64_t headEnd, std::int64_t crankEnd);

//! A catalogued quantity at its decimals followed by `unit` (its leading blank included), for a
//! page that names the unit its own way ("bar a"); "not computed — <why>" without a number.
QString reportQuantityText(const analysis::ShownQuantity& quantity, const QString& unit);

//! "Page <page> of <total>".
QString reportPageLabel(const QString& page, const QString& total);

//! "Harlomet Pro v6.0 — <engineer> · <compressor ID>. Validate …": a blank field
//! is left out with its separator, and the dash goes when both are blank.
QString reportFooterText(const QString& engineer, const QString& compressorId);

//! "Engineer: " and the page's engineer, or the project's when the page's is empty.
QString reportEngineerLine(const QString& pageEngineer, const QString& projectEngineer);

//! The key naming the moving element's mass by valve type: "Poppet mass (g)", "Plate mass (g)",
//! "Ring mass (g)"; "Plate/Ring mass (g)" for stages of more than one kind.
l10n::L10n elementMassKey(std::span<const model::ValveType> types);

//! The element's mass label of `elementMassKey` in the interface language.
QString elementMassLabel(std::span<const model::ValveType> types);

//! A date abbreviated in the system locale, whatever the interface language: "Dec 10, 2026" in English.
QString reportDate(const QDate& date);
//! Today's date as reportDate writes it, without the time.
QString reportDateLine();

//! The catalogue's health total over its 120 points, "97/120", or "not computed — <why>".
QString healthTotalText(const analysis::ShownQuantity& total);

//! "  <total>/120 — <grade>": the caption drawn over a health bar, the total as the
//! catalogue reads it from the score; the grade is taken from the unrounded total
//! (101.6 reads "102/120 — Good").
QString reportHealthCaption(const model::HealthScore& score);
//! The caption of a total the catalogue read elsewhere (a chain's stage): "  not computed — <why>"
//! without a number, and no grade.
QString reportHealthCaption(const analysis::ShownQuantity& total, const model::HealthScore& score);

//! Where a health bar's colour turns: at 85 and 70 themselves on the stage pages,
//! the multi-stage chips and grades, just above them on the summary page.
enum class HealthColourBands {
    From,   //!< green from 85, orange from 70, red below
    Above,  //!< green above 85, orange above 70, red otherwise
};
//! The colour the report draws a health total in. Its bands (85, 70) are not the
//! grade's (102, 84, 60): a total of 84.5 is orange and "Good". Not a number: red.
ReportColor reportHealthColor(double total, HealthColourBands bands = HealthColourBands::From);

//! The width of a bar's fill: trackWidth × value / maximum, kept within
//! [0, trackWidth] whatever the value (not finite gives 0).
double reportBarFillWidth(double trackWidthPt, double value, double maximum);

//! How a label-and-value row shares its width [pt].
struct RowSplit {
    double labelPt = 0.0;
    double valuePt = 0.0;
    bool stacked = false;  //!< the value stands under the label, each across the whole row

    bool operator==(const RowSplit&) const = default;
};

//! The value keeps its whole line (`valuePt` is its width on one line) while
//! the label keeps room for its longest word, so a label wraps between its
//! words and never runs into the value. Where the two longest words do not fit
//! side by side (a long German compound beside a reason), the value stands under
//! the label and each has the whole row: no word is ever cut. The label takes
//! the rest of the row beside `gapPt`.
RowSplit reportRowSplit(double labelPt, double labelLongestWordPt, double valuePt, double valueLongestWordPt,
                        double gapPt, double widthPt);

//! The columns of a grid table laid out across a width [pt].
struct GridFit {
    std::vector<double> columns;  //!< widths at the scaled font
    double fontScale = 1.0;       //!< 1, or less when even the words alone do not fit

    bool operator==(const GridFit&) const = default;
};

//! Column widths for a grid whose cells wrap only between words: `natural` is
//! each column's widest cell on one line, `minimum` its widest word (a number
//! is one word, so it never breaks). Columns take their natural widths when
//! they fit; else each gives up the same share of what it could lose above its
//! minimum; when even the minimums do not fit, the font and every column shrink
//! by the same factor, down to `smallestFontScale` (below that the grid runs wider).
GridFit fitGridColumns(const std::vector<double>& natural, const std::vector<double>& minimum, double spacingPt,
                       double widthPt, double smallestFontScale = 0.6);

}  // namespace hlm::app::report
