#pragma once
// How one optimizer candidate is shown: the cells of a candidate table row and
// the best-candidate row (chips, sub-score bars, summary and robustness
// lines), with their colours as roles. Widget-free.
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "app/charts/ColorRole.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"

namespace hlm::app::optview {

using charts::ColorRole;

//! @name Shared colour and text rules
//! @{
//! Colour of a catalogued figure's verdict: green, orange or red by its risk; primary without one.
ColorRole verdictColor(const analysis::ShownQuantity& quantity);
//! The health card's life text: ">25 000 h", "~12 340 h"; "†" appended for the poppet family.
QString bestRowLifeText(const model::OptimizationCandidate& c);
//! ">25 000 h", "12 340 h" as the catalogue writes the life; "†" appended for the poppet family.
QString tableLifeText(const model::OptimizationCandidate& c);
//! Material name of the candidate rows: "PEEK", "Nylon/PA", "PEEK-CF", "Steel".
QString materialName(model::RingMaterial material);
//! The element material the design was evaluated in and Apply writes into `stage`, and where that is
//! not the stage's own, that Apply replaces it: "PEEK (Apply writes it in place of the stage's PEEK-CF)".
QString appliedMaterialText(const model::OptimizationCandidate& c, const model::CompressorParams& stage);
//! The end's fixed English label and colour: "Suction" cyan, "Discharge" indigo.
QString endLabel(model::ValveEnd end);
//! The valve type, then the subtype where it is one of that type's: "Plate — Flat Plate".
QString valveDesignText(model::ValveType type, model::ValveSubtype subtype);
//! The optimum's valve type and subtype (valveDesignText).
QString optimumValveTypeText(const model::OptimizationCandidate& c);
ColorRole endColor(model::ValveEnd end);
//! @}

//! One cell text with its colour and the catalogued quantity it shows, if any (widgets ignore it).
struct CellText {
    QString text;
    ColorRole color = ColorRole::Primary;
    analysis::ShownTags quantities{};
    bool operator==(const CellText&) const = default;
};

//! The eleven cells of a candidate table row: every design field that tells two of a run's designs
//! apart (shownDistinctIndices) has a cell of its own. The catalogued figures read the catalogue's reading
//! of the candidate (candidateQuantity): its decimals, and the colour of its verdict.
struct CandidateRow {
    CellText lift;           //!< green for the best candidate
    CellText spring;
    CellText mass;
    CellText preload;
    CellText slot;           //!< the swept slot: a ring's channel width [mm], a poppet's seat angle [°]; "—" unswept
    CellText type;           //!< subtype short code; purple poppet, orange plate, teal otherwise
    CellText loss;           //!< the candidate's end's valve loss [kW]
    CellText lossPercent;    //!< normalised loss objective [%], coloured by its bands
    CellText bounce;         //!< bounce risk index [%], red where the optimizer's bounce limit fails
    CellText flutter;        //!< flutter risk [%], red where its verdict fails; shown "50/20" after the bounce
    CellText fourDOF;        //!< ring-model flutter risk [%], red where it fails; "—" for other families
    CellText dynamicsPercent;  //!< normalised dynamics objective [%], coloured by its bands
    CellText health;         //!< score
    bool paretoMark = false;  //!< "✦" in indigo
    CellText feasibleMark;   //!< "✓" green or "⚠" orange
    CellText life;
    QString lifeHelp;        //!< hover text of the life cell; empty for none
    bool operator==(const CandidateRow&) const = default;
};

//! @name Design cells, as the table and the report's table show them
//! @{
QString springText(const model::OptimizationCandidate& c);   //!< "15.78" [N/mm]
QString massText(const model::OptimizationCandidate& c);     //!< "0.6" [g]: a reed's 0.6 g and a poppet's 7.5 g are designs of their own
QString preloadText(const model::OptimizationCandidate& c);  //!< "5.0" [N]
//! "7.5" of a ring's swept channel width, "45°" of a poppet's seat angle, "—" where no sweep sets it
//! (a ring's entered design keeps the stage's own rings).
QString slotText(const model::OptimizationCandidate& c);
//! The indices of `list` in order, each design once as the tables show it: a candidate whose valve
//! end, valve type and design cells (the lift at the catalogue's decimals, spring, mass, preload and
//! slot) read as an earlier one's is left out. A refinement step of a few microns of lift, or the
//! entered design met again by the sweep, is not a design of its own to the engineer.
std::vector<std::size_t> shownDistinctIndices(std::span<const model::OptimizationCandidate> list,
                                              const model::CompressorParams& stage);
//! @}
//! The row of a candidate of `stage`, whose pressures set the limits its figures are judged by.
CandidateRow candidateRow(const model::OptimizationCandidate& c, bool isBest, const model::CompressorParams& stage);
//! The eleven column headers in the current language.
std::array<QString, 11> candidateTableHeaders();
//! The top table's title for n rows: the "Top 30" text with the count it shows.
QString topTableTitle(std::size_t rows);

//! @name Best-candidate row
//! @{
struct OptChipModel {
    QString label;
    QString value;
    ColorRole color = ColorRole::Blue;
    QString help;  //!< hover text; empty for none
    analysis::ShownTags quantities{};  //!< the catalogued quantity of the value (widgets ignore it)
    bool operator==(const OptChipModel&) const = default;
};

struct SubScoreModel {
    QString label;
    QString percent;    //!< the catalogued figure and "%", or "—"
    double fill = 0.0;  //!< share of the track filled, at most 1
    ColorRole color = ColorRole::Green;
    analysis::ShownTags quantities{};  //!< the catalogued figure of the bar (widgets ignore it)
    bool operator==(const SubScoreModel&) const = default;
};

//! One figure of a line that joins several, with the catalogued quantities it shows (widgets ignore them).
struct ShownFigure {
    QString text;
    analysis::ShownTags quantities{};
    bool operator==(const ShownFigure&) const = default;
};

//! The figures joined by "  ·  ".
QString joinedFigures(const std::vector<ShownFigure>& figures);

struct RobustnessLine {
    QString text;
    ColorRole color = ColorRole::Green;
    analysis::ShownTags quantities{};  //!< the spread the line shows (widgets ignore it)
    bool operator==(const RobustnessLine&) const = default;
};

struct BestRowModel {
    QString endLabel;
    ColorRole endColor = ColorRole::Cyan;
    bool showsNotFeasible = false;
    QString notFeasibleText;
    QString notFeasibleHelp;
    std::vector<OptChipModel> chips;
    std::array<SubScoreModel, 3> subScores;
    std::vector<ShownFigure> summaryFigures;
    QString summary;  //!< the summary figures joined
    std::optional<RobustnessLine> robustness;
    bool operator==(const BestRowModel&) const = default;
};

//! A bar of a catalogued figure in per cent, filled to its share and coloured by its verdict.
SubScoreModel subScore(const QString& label, const analysis::ShownQuantity& percent);
//! The catalogued robustness spread; none where the design was not rated. Flat, acceptable
//! or fragile by the spread's bands.
std::optional<RobustnessLine> robustnessLine(const analysis::ShownQuantity& spread);
BestRowModel bestRow(model::ValveEnd end, const model::OptimizationCandidate& c, const model::CompressorParams& stage);
//! @}

}  // namespace hlm::app::optview
