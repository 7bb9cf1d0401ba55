/*
 * Turns the optimizer settings, a project and one of its stages into the texts, bounds and flags a
 * set-up view shows, and decides when an entry or a run is refused. It holds no state: the answers
 * that depend on a stage are worked out afresh from a request built for that stage, so they follow
 * the optimizer's own reading of the settings. Bounds take two paths: those the user enters go
 * through rangeFields, those a run covers go through familyRows. The position of the rows in the
 * familyRows list is part of the contract, as other functions pick spring and mass out of it by
 * index.
 */
#include "app/optimizer/OptimizerSetupModel.h"

#include <QStringList>

#include "core/optimizer/CandidateScoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/OptimizerRequests.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

using l10n::L10n;

namespace {

//! Sweep evaluations per selected design: a plain valve type, or any design when a ring subtype is swept.
constexpr std::int64_t kEvaluationsPerType = 2500;
constexpr std::int64_t kEvaluationsPerTypeWithRingSubtypes = 12500;

// Halves go away from zero, so 16.5 becomes 17.
double roundedWhole(double value) { return std::round(value); }

//! The request a run of `stage` reads, built as the store builds it.
optimizer::OptimizerRequest stageRequest(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                         const model::CompressorParams& stage) {
    // The request takes its stage from the project's params, so the stage is put into a copy and
    // the caller's project stays as it was. The copy is then moved into the request.
    model::HLMProject copy = project;
    copy.params = stage;
    return OptimizerRequests::build(setup, std::move(copy), false, std::nullopt);
}

//! "<name>: lo–hi <unit>" of a recommended range the catalogue holds under two ids.
ShownFigure rangeFigure(L10n name, const analysis::ShownQuantity& lo, const analysis::ShownQuantity& hi, const char* unit) {
    // The unit is written once, behind the upper bound, so both quantities must already be in it.
    // Both tags go along, because the one text shows two catalogue quantities.
    return {.text = ui::localizedText(name) + QStringLiteral(": ") + ui::compactQuantityText(lo) +
                    QStringLiteral("–") + ui::compactQuantityText(hi) + ui::spacedUnit(unit),
            .quantities = {lo.tag, hi.tag}};
}

}  // namespace

ShownFigure springRecommendation(const model::CompressorParams& stage) {
    const analysis::AnalysisResult noRun;  // the rule reads the stage record alone
    return rangeFigure(L10n::springRateRule, analysis::shownQuantity(analysis::QuantityId::SpringRateBandLow, noRun, stage),
                       analysis::shownQuantity(analysis::QuantityId::SpringRateBandHigh, noRun, stage), "N/mm");
}

ShownFigure boeswirthRecommendation(const model::CompressorParams& stage, const optimizer::SweepSettings& sweep) {
    // Each end gets the whole mass range rather than one bound of it; the id alone tells the low
    // end from the high one.
    const auto end = [&](analysis::QuantityId id) {
        return analysis::shownInertiaPreloadQuantity(id, stage, sweep.massMin, sweep.massMax);
    };
    return rangeFigure(L10n::boeswirthMeanMassInertia, end(analysis::QuantityId::InertiaPreloadLow),
                       end(analysis::QuantityId::InertiaPreloadHigh), "N");
}

// An end counts as present when its light-gas force is above zero; its heavy-gas force is not
// asked. With suction 20–50 N and discharge 30–80 N the window is 20–80 N, while the text still
// gives the two ends apart.
std::optional<FrenkelWindow> frenkelPreloadWindow(double sucLoN, double sucHiN, double disLoN, double disHiN) {
    const bool suction = sucLoN > 0.0;
    const bool discharge = disLoN > 0.0;
    if (!suction && !discharge) return std::nullopt;
    FrenkelWindow w;
    // The minimum is taken only when both ends are present. With one end missing, its 0 would win
    // and pull the lower bound to 0.
    w.lo = suction && discharge ? std::min(sucLoN, disLoN) : (suction ? sucLoN : disLoN);
    // No such split is needed here, as an end passed as 0 cannot win the maximum against a
    // positive force.
    w.hi = std::max(sucHiN, disHiN);
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // Each bound at the decimals the catalogue shows it with elsewhere.
    const auto end = [](double loN, double hiN) {
        // The light and heavy bounds look up their decimals separately, each by its own id.
        const auto bound = [](QuantityId id, double n) { return ui::formatFixed(analysis::quantityInfo(id).decimals, n); };
        return bound(QuantityId::FrenkelSpringForceLight, loN) + QStringLiteral("–") +
               bound(QuantityId::FrenkelSpringForceHeavy, hiN) + ui::spacedUnit("N");
    };
    // Light before heavy, the order in which the text shows the two numbers.
    const auto tags = [](QuantityPlace place) {
        return analysis::ShownTags{{QuantityId::FrenkelSpringForceLight, place},
                                   {QuantityId::FrenkelSpringForceHeavy, place}};
    };
    const QString name = ui::localizedText(L10n::frenkelAllValves) + QStringLiteral(": ");
    if (suction && discharge) {
        // With two ends the text needs the side names, and the tags follow its order: both suction
        // forces first, then both discharge forces.
        w.text = name + ui::localizedText(L10n::suctionSideShort) + u' ' + end(sucLoN, sucHiN) + QStringLiteral("  ·  ") +
                 ui::localizedText(L10n::dischargeSideShort) + u' ' + end(disLoN, disHiN);
        w.quantities = tags(QuantityPlace::Suction);
        w.quantities.insert(w.quantities.end(), {{QuantityId::FrenkelSpringForceLight, QuantityPlace::Discharge},
                                                 {QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Discharge}});
    } else if (suction) {
        // A single end is shown without a side name; only the place in its tags tells which end it
        // is.
        w.text = name + end(sucLoN, sucHiN);
        w.quantities = tags(QuantityPlace::Suction);
    } else {
        w.text = name + end(disLoN, disHiN);
        w.quantities = tags(QuantityPlace::Discharge);
    }
    return w;
}

std::optional<FrenkelWindow> optimizerStageFrenkelWindow(const analysis::AnalysisResult* analysed,
                                                          const model::CompressorParams& analysedStage,
                                                          int analysedStageIndex, int optimizerStageIndex) {
    // Forces analysed for one stage say nothing about another, so without an analysis, or with the
    // two indices apart, there is no window. The stage record passed in must be the one the
    // analysis was made of.
    if (analysed == nullptr || analysedStageIndex != optimizerStageIndex) return std::nullopt;
    // As the catalogue shows the forces: an end whose forces it withholds gives no bound.
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // A withheld value becomes 0.0, which is what frenkelPreloadWindow reads as a missing end. If
    // both ends are withheld, the result is no window at all.
    const auto force = [&](QuantityId id, QuantityPlace end) {
        return analysis::shownQuantity({id, end}, *analysed, analysedStage).value.value_or(0.0);
    };
    // Four plain doubles in a row: suction before discharge, light before heavy. The compiler
    // would not notice a swap.
    return frenkelPreloadWindow(force(QuantityId::FrenkelSpringForceLight, QuantityPlace::Suction),
                                force(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Suction),
                                force(QuantityId::FrenkelSpringForceLight, QuantityPlace::Discharge),
                                force(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Discharge));
}

// Leaves a fifth of room below the lightest and above the heaviest force, in whole newtons. A
// window of 21–48 N gives 16.8 and 57.6, so 17–58 N.
RecommendedRange frenkelPreloadRange(const FrenkelWindow& window) {
    return {roundedWhole(0.8 * window.lo), roundedWhole(1.2 * window.hi)};
}

// The one place that ties a range to its two settings members, its shown decimals and its factor.
// A stored value times displayPerStored is the shown one, so going back from an entry means
// dividing. Callers reach the bounds through the member pointers and need no switch of their own.
RangeFields rangeFields(SearchRange range) {
    using optimizer::SweepSettings;
    switch (range) {
        // The lift settings are stored in inches: 0.1 in is shown as 2.54 mm. The optimizer's lift
        // axis uses another unit, so familyRows has a factor of its own.
        case SearchRange::Lift: return {&SweepSettings::liftMin, &SweepSettings::liftMax, 2, util::kMmPerInch};
        case SearchRange::Spring:
            return {&SweepSettings::springMin, &SweepSettings::springMax, 1, 1.0 / 1000.0};  // N/m as N/mm
        case SearchRange::Mass: return {&SweepSettings::massMin, &SweepSettings::massMax, 0, 1.0};
        case SearchRange::Preload: return {&SweepSettings::preloadMin, &SweepSettings::preloadMax, 1, 1.0};
        case SearchRange::SlotWidth: return {&SweepSettings::bChMin, &SweepSettings::bChMax, 1, 1.0};
    }
    return {&SweepSettings::liftMin, &SweepSettings::liftMax, 2, 1.0};
}

// The valve type matters for the mass title only; the other four titles are the same for all
// types.
QString rangeTitleText(SearchRange range, model::ValveType valveType) {
    switch (range) {
        case SearchRange::Lift: return ui::localizedText(L10n::liftMM);
        case SearchRange::Spring: return ui::localizedText(L10n::springNmm);
        case SearchRange::Mass: return massRowLabel(valveType);
        case SearchRange::Preload: return ui::localizedText(L10n::preloadN);
        case SearchRange::SlotWidth: return ui::withScreenUnits(QStringLiteral("Seat slot width (mm)"));
    }
    return {};
}

// All types but the plate get the ring label, poppets included. familyRows puts a poppet label in
// its place where it lists a poppet's own sweep.
QString massRowLabel(model::ValveType type) {
    return ui::localizedText(type == model::ValveType::Plate ? L10n::plateMassG : L10n::ringMass);
}

double preloadMinEntry(double enteredN) { return std::max(enteredN, 1.0); }

// An upper bound below the lower one is lifted to it, so an entry of 5 N beside a minimum of 12 N
// becomes 12 N and the range shrinks to one value.
double preloadMaxEntry(double enteredN, double preloadMinN) { return std::max(enteredN, preloadMinN); }

std::optional<QString> rangeProblem(const optimizer::SweepSettings& sweep, SearchRange range,
                                    model::ValveType valveType) {
    const RangeFields fields = rangeFields(range);
    // Both bounds are converted before the tests, so that the message quotes them in the unit of
    // the title.
    const double min = sweep.*fields.min * fields.displayPerStored;
    const double max = sweep.*fields.max * fields.displayPerStored;
    const QString title = rangeTitleText(range, valveType) + QStringLiteral(": ");
    // Zero is refused like a negative bound. The finite test is needed for an infinite bound,
    // which would pass the comparison with zero.
    if (!std::isfinite(min) || !std::isfinite(max) || !(min > 0.0) || !(max > 0.0))
        return title + ui::localizedText(L10n::rangeBoundsAboveZero);
    // Equal bounds are accepted and stand for a single value. A lift of 3.00 to 2.50 mm is
    // refused, with both numbers in the text.
    if (min > max)
        return title + ui::localizedText(L10n::rangeMinimumIs) + QStringLiteral(" ") +
               ui::formatFixed(fields.decimals, min) + QStringLiteral(" ") + ui::localizedText(L10n::rangeAboveMaximum) +
               QStringLiteral(" ") + ui::formatFixed(fields.decimals, max) + QStringLiteral(".");
    return std::nullopt;
}

std::optional<QString> rangeProblem(const optimizer::SweepSettings& sweep, model::ValveType valveType) {
    // Stops at the first bad range in the order of kSearchRanges, so the user is told of one
    // problem at a time.
    for (const SearchRange range : kSearchRanges)
        if (std::optional<QString> problem = rangeProblem(sweep, range, valveType)) return problem;
    return std::nullopt;
}

// Tries the entry on a copy of the settings and refuses it only when it would turn an ordered
// range into a crossed one. The value must come in the stored unit, not the shown one. Whether the
// bounds are above zero is not asked here.
std::optional<QString> rangeEntryRefusal(const optimizer::SweepSettings& sweep, SearchRange range, bool isMax,
                                         double stored, model::ValveType valveType) {
    const RangeFields fields = rangeFields(range);
    optimizer::SweepSettings next = sweep;
    next.*(isMax ? fields.max : fields.min) = stored;
    // A range that is crossed already takes any entry, so that it can be put right one field at a
    // time. From 5–3, a new minimum of 4 is taken although it still crosses; from 2–3, the same 4
    // is refused.
    const bool wasOrdered = !(sweep.*fields.min > sweep.*fields.max);
    const bool crosses = next.*fields.min > next.*fields.max;
    if (!crosses || !wasOrdered) return std::nullopt;
    return *rangeProblem(next, range, valveType) + QStringLiteral(" ") + ui::localizedText(L10n::entryNotTaken);
}

std::optional<QString> runRefusal(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                  std::span<const model::CompressorParams> stages, bool allStages) {
    // The first stage with a problem ends the search, and its text is the answer. With no stages
    // there is nothing to refuse.
    for (const model::CompressorParams& stage : stages) {
        // Only a run of all stages passes over a stage without valves. In a run of one stage it
        // goes on to the optimizer's own check.
        if (allStages && !OptimizerRequests::hasValves(stage)) continue;  // such a stage is skipped by the run
        // A new copy is needed for each stage, as building the request moves the last one away.
        model::HLMProject copy = project;
        copy.params = stage;
        const std::string problem = optimizer::optimizerRequestProblem(
            OptimizerRequests::build(setup, std::move(copy), allStages, std::nullopt));
        // An empty text from the optimizer means that it would accept the request.
        if (!problem.empty()) return ui::toQString(problem);
    }
    return std::nullopt;
}

namespace {

//! The row of one axis: its bounds as the run covers them, marked where they were widened from the
//! swept ones to hold the entered design.
SweptRangeRow axisRow(const QString& label, optimizer::AxisBounds optimizer::SweepAxes::*axis,
                      const optimizer::OwnDesignRanges& ranges, double perAxisUnit, int decimals) {
    // The member pointer lets one function read the same axis from both the covered and the swept
    // bounds. The covered ones are shown, and the mark compares the unrounded bounds. A lift swept
    // over 1.0–2.0 mm and widened to an entered 2.4 mm reads 1.00–2.40 and is marked.
    const optimizer::AxisBounds& bounds = ranges.covered.*axis;
    return {.label = label,
            .min = ui::formatFixed(decimals, bounds.lo * perAxisUnit),
            .max = ui::formatFixed(decimals, bounds.hi * perAxisUnit),
            .holdsEnteredDesign = bounds != ranges.swept.*axis};
}

//! Tenths of a gram tell light elements apart (a 1.5 g poppet); whole grams, the rest.
int massDecimals(const optimizer::AxisBounds& massG) { return massG.lo < 10.0 ? 1 : 0; }

//! The rows of the axes a sweep of `type` reads, in the card's order: the lift; a strip's thickness
//! and length, or the spring rate, the element mass and the preload; the slot width where it is
//! swept, a poppet's seat angle where Sobol draws it (the grid keeps the stage's).
std::vector<SweptRangeRow> familyRows(const optimizer::OwnDesignRanges& ranges, model::ValveType type,
                                      model::OptimizerSearchStrategy strategy) {
    using Axes = optimizer::SweepAxes;
    // The swept axes decide which rows there are; the numbers in the rows come from the covered
    // ones.
    const Axes& axes = ranges.swept;
    // Axis lengths are in metres, hence the factor 1000: 0.0024 is shown as 2.40. The order
    // matters from here on: lift is row 0, spring or thickness row 1, mass or length row 2, and
    // other functions rely on these indices.
    std::vector<SweptRangeRow> rows{axisRow(rangeTitleText(SearchRange::Lift, type), &Axes::lift, ranges, 1000.0, 2)};
    // Hundredths of a millimetre tell strip thicknesses apart; tenths, lengths.
    if (axes.isCantilever) {
        // For a strip the spring and mass axes carry thickness and length, so they are scaled as
        // lengths and not as N/m and grams.
        rows.push_back(axisRow(ui::localizedText(L10n::reedThickness), &Axes::spring, ranges, 1000.0, 2));
        rows.push_back(axisRow(ui::localizedText(L10n::reedLength), &Axes::mass, ranges, 1000.0, 1));
        return rows;
    }
    const QString mass = model::isPoppetFamily(type) ? ui::localizedText(L10n::poppetMassG)
                                                     : rangeTitleText(SearchRange::Mass, type);
    rows.push_back(axisRow(rangeTitleText(SearchRange::Spring, type), &Axes::spring, ranges, 1.0 / 1000.0, 1));
    // The decimals follow the covered lower bound and hold for both numbers, so a range from 1.5 g
    // to 12 g reads 1.5–12.0.
    rows.push_back(axisRow(mass, &Axes::mass, ranges, 1.0, massDecimals(ranges.covered.mass)));
    rows.push_back(axisRow(rangeTitleText(SearchRange::Preload, type), &Axes::preload, ranges, 1.0, 1));
    // The fifth axis has two uses: a slot width in metres, or a seat angle already in degrees. A
    // slot that is swept comes first, and a design with neither gets no fifth row.
    if (axes.isChannelWidthSwept)
        rows.push_back(axisRow(rangeTitleText(SearchRange::SlotWidth, type), &Axes::fifth, ranges, 1000.0, 1));
    else if (axes.hasSeatAngleAxis && strategy == model::OptimizerSearchStrategy::Sobol)
        rows.push_back(axisRow(QStringLiteral("Seat θ (°)"), &Axes::fifth, ranges, 1.0, 0));
    return rows;
}

}  // namespace

std::optional<SweptRanges> sweptRangeRows(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                          const model::CompressorParams& stage) {
    const bool strip = model::family(stage.valveType) == model::ValveFamily::Cantilever;
    // No value tells the caller that the stage's own design is neither a strip nor a poppet and
    // has no rows to replace the spring and mass fields.
    if (!strip && !model::isPoppetFamily(stage.valveType)) return std::nullopt;
    const std::vector<SweptRangeRow> rows = searchRangeRows(setup, project, stage);
    // Rows 1 and 2 exist for both families: thickness and length of a strip, spring rate and mass
    // of a poppet. Only the poppet also reads a preload.
    return SweptRanges{.rows = {rows[1], rows[2]}, .readsPreload = !strip};
}

std::vector<SweptRangeRow> searchRangeRows(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                           const model::CompressorParams& stage) {
    // The bounds the run's own sweep reads (the lift capped for the stage, a poppet's lower lift
    // bound, a plate's mass window around its own mass, the slot only where it is swept), widened
    // to the entered design that competes beside the sweep.
    return familyRows(optimizer::ownDesignRanges(stageRequest(setup, project, stage)), stage.valveType,
                      setup.sweep.strategy);
}

std::optional<QString> massFieldsSweptText(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                           const model::CompressorParams& stage) {
    // Strips and poppets are left out, as they have rows of their own for what they sweep.
    if (sweptRangeRows(setup, project, stage)) return std::nullopt;
    const SweptRangeRow mass = searchRangeRows(setup, project, stage)[2];
    const RangeFields fields = rangeFields(SearchRange::Mass);
    // The bounds are compared as shown texts. A swept lower bound of 40.2 g against an entered 40
    // g reads 40 on both sides and is no reason for a line.
    if (mass.min == ui::formatFixed(fields.decimals, setup.sweep.massMin) &&
        mass.max == ui::formatFixed(fields.decimals, setup.sweep.massMax))
        return std::nullopt;
    return ui::localizedText(L10n::sweptRangesHeading) + QStringLiteral(": ") + mass.min + QStringLiteral("–") + mass.max +
           ui::spacedUnit("g");
}

namespace {

//! Where the discharge end's sweep of `pair` reads other element masses than the suction end's (`suction`, its
//! ranges), each end capped by the element its own valve holds: the mass row (`rows[2]`) split into one per
//! end, each the masses its end sweeps, widened alike to the entered design.
void massRowPerEnd(std::vector<SweptRangeRow>& rows, const optimizer::OptimizerRequest& request,
                   const optimizer::SweepPair& pair, const optimizer::OwnDesignRanges& suction) {
    // A strip's third row is a length, so it must not be split by mass.
    if (suction.swept.isCantilever || rows.size() < 3) return;
    // The last argument picks the end: false gives the discharge sweep, where sweptFamilies passes
    // true for the suction.
    optimizer::OwnDesignRanges discharge{.swept = optimizer::sweepAxes(optimizer::sweepRequestFor(request, pair, false)),
                                         .covered = {}};
    // Equal swept masses leave the single row, which then stands for both ends.
    if (discharge.swept.mass == suction.swept.mass) return;
    discharge.covered = discharge.swept;
    // The entered design's mass, where the suction's row was widened to it.
    const optimizer::AxisBounds& swept = suction.swept.mass;
    const optimizer::AxisBounds& covered = suction.covered.mass;
    // A widened suction bound is the entered mass itself, so it is read back from there, each side
    // on its own. With the suction swept over 30–50 g and widened to 24 g, a discharge sweep of
    // 35–60 g is shown as 24–60 g.
    if (covered.lo < swept.lo) discharge.covered.mass = optimizer::covering(discharge.covered.mass, covered.lo);
    if (covered.hi > swept.hi) discharge.covered.mass = optimizer::covering(discharge.covered.mass, covered.hi);
    // A copy, not a reference: the row's own label is overwritten before the discharge label is
    // made, which would otherwise carry both end names.
    const QString label = rows[2].label;
    const auto ofEnd = [&label](L10n end) {
        return label + QStringLiteral(", ") + ui::localizedText(end);
    };
    rows[2].label = ofEnd(L10n::suction);
    // The discharge row goes right behind the suction one and moves the preload and later rows up
    // by one. Fixed indices hold only before this call.
    rows.insert(rows.begin() + 3, axisRow(ofEnd(L10n::discharge), &optimizer::SweepAxes::mass, discharge, 1.0,
                                          massDecimals(discharge.covered.mass)));
}

}  // namespace

std::vector<SweptFamily> sweptFamilies(const optimizer::OptimizerRequest& request) {
    const model::CompressorParams& stage = request.project.params;
    std::vector<SweptFamily> families;
    for (const optimizer::SweepPair& pair :
         optimizer::sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, stage)) {
        // The suction end's sweep stands for the pair; the discharge end matters only for the mass
        // row, further down.
        const optimizer::SweepRequest sweep = optimizer::sweepRequestFor(request, pair, true);
        // The own design's ranges hold the entered design, which competes beside its sweep.
        optimizer::OwnDesignRanges ranges{.swept = optimizer::sweepAxes(sweep), .covered = {}};
        // For designs other than the entered one the covered bounds equal the swept ones, so none
        // of their rows is marked as widened.
        ranges.covered = ranges.swept;
        if (sweep.isCurrentDesign) ranges = optimizer::ownDesignRanges(request);
        SweptFamily family{.name = valveDesignText(pair.valveType, pair.valveSubtype), .rows = {}, .notSwept = {}};
        // This test comes before the point count, so that a low-pressure-difference design is
        // listed with its reason. A design whose sweep has no points is left out without a word.
        if (ranges.swept.lowPressureDifference) family.notSwept = lowDPRingNoteTitle(stage);
        else if (optimizer::sweepPointCount(ranges.swept, sweep.settings.strategy, sweep.isCurrentDesign) == 0) continue;
        else {
            family.rows = familyRows(ranges, pair.valveType, sweep.settings.strategy);
            massRowPerEnd(family.rows, request, pair, ranges);
        }
        families.push_back(std::move(family));
    }
    return families;
}

std::vector<SweptFamily> sweptFamilies(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                       const model::CompressorParams& stage) {
    return sweptFamilies(stageRequest(setup, project, stage));
}

QString sweptRangesNote(std::span<const SweptFamily> families) {
    // Without families the text is empty and the heading is dropped too.
    if (families.empty()) return {};
    QStringList lines{ui::localizedText(L10n::sweptRangesHeading) + QStringLiteral(":")};
    for (const SweptFamily& family : families) {
        if (!family.notSwept.isEmpty()) {
            // A design that is not swept has a reason in place of ranges, so its line ends here.
            lines << family.name + QStringLiteral(": ") + ui::localizedText(L10n::notSwept) + QStringLiteral(" — ") +
                         family.notSwept;
            continue;
        }
        QStringList parts;
        for (const SweptRangeRow& r : family.rows) {
            QString part = r.label + QStringLiteral(" ") + r.min + QStringLiteral("–") + r.max;
            if (r.holdsEnteredDesign)
                part += QStringLiteral(" (") + ui::localizedText(L10n::widenedToEnteredDesign) + QStringLiteral(")");
            parts << part;
        }
        // One line for each design: its name, then label and range of each row, parted by dots, as
        // in "name: label 1.00–2.40 · label 3.0–8.0".
        lines << family.name + QStringLiteral(": ") + parts.join(QStringLiteral(" · "));
    }
    return lines.join(QStringLiteral("\n"));
}

QString feasibilityChecksText(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage) {
    return feasibilityChecksText(optimizer::feasibilityChecksOfRun(stageRequest(setup, project, stage)));
}

QString feasibilityChecksText(std::span<const model::FeasibilityCheck> checks) {
    QStringList names;
    for (const model::FeasibilityCheck check : checks)
        names << ui::toQString(optimizer::feasibilityCheckName(check));
    // With no checks the lead text still stands, followed by nothing.
    return ui::localizedText(L10n::feasibleChecksLead) + QStringLiteral(" ") + names.join(QStringLiteral(" · "));
}

// Multiplies the five entered step counts and stops at the largest 64-bit value instead of
// overflowing. Steps of 10, 8, 6, 5 and 4 give 9600 points.
std::int64_t gridPointCount(const optimizer::SweepSettings& sweep) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t product = 1;
    for (std::int64_t steps : {sweep.gridLiftSteps, sweep.gridSpringSteps, sweep.gridMassSteps,
                               sweep.gridPreloadSteps, sweep.gridBChSteps}) {
        // Negative counts are taken as zero, so two of them cannot multiply to a positive number
        // of points.
        const std::int64_t factor = std::max<std::int64_t>(steps, 0);
        // The test divides before the product is formed, since signed overflow is undefined. A
        // zero factor is kept out of the division.
        if (factor != 0 && product > kMost / factor) return kMost;
        product *= factor;
    }
    return product;
}

bool gridOverLimit(const optimizer::SweepSettings& sweep) {
    // A product capped at the largest value is still over the limit, so huge step counts are
    // reported and do not wrap around to a small number.
    return gridPointCount(sweep) > optimizer::kMaxSweepPoints;
}

std::int64_t stageSweepPoints(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage) {
    return optimizer::plannedSweepPoints(stageRequest(setup, project, stage));
}

QString gridReadout(const optimizer::SweepSettings& sweep, std::int64_t stagePoints) {
    // Two counts meet here: the number shown is the one planned for the stage, while the limit is
    // tested on the product of the entered steps. The two can differ when the stage does not read
    // all of the steps.
    QString text = QStringLiteral("= ") + ui::integerText(stagePoints) + QStringLiteral(" pts");
    if (gridOverLimit(sweep)) {
        text += QStringLiteral("  — over the ") + ui::integerText(optimizer::kMaxSweepPoints) +
                QStringLiteral("-point limit");
    }
    return text;
}

// At the least count a further step down changes nothing; stepUp does the same at the most.
std::int64_t stepDown(std::int64_t steps) { return std::max(steps - 1, kLeastGridSteps); }

std::int64_t stepUp(std::int64_t steps) { return std::min(steps + 1, kMostGridSteps); }

std::array<GridStepper, 5> gridSteppers(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                        const model::CompressorParams& stage) {
    const optimizer::SettingsRead read = optimizer::settingsRead(stageRequest(setup, project, stage));
    const bool strip = model::family(stage.valveType) == model::ValveFamily::Cantilever;
    // A strip's step counts set its thickness and length, and those of the run's other designs' springs and masses.
    const auto axis = [&](const char* own, const char* other) {
        if (!strip) return QString::fromUtf8(other);
        // Both names are shown when the run also reads the spring range, as one step count then
        // serves the strip and the other designs: "Thickness · Spring". The spring range decides
        // this for the mass stepper as well.
        return read.ranges.spring ? QString::fromUtf8(own) + QStringLiteral(" · ") + QString::fromUtf8(other)
                                  : QString::fromUtf8(own);
    };
    // The order is fixed: lift, spring, mass, preload, slot. rangeRowsShown uses the same one for
    // its flags.
    return {{{QStringLiteral("Lift"), read.gridSteps.lift},
             {axis("Thickness", "Spring"), read.gridSteps.spring},
             {axis("Length", "Mass"), read.gridSteps.mass},
             {QStringLiteral("Preload"), read.gridSteps.preload},
             {QStringLiteral("Slot"), read.gridSteps.channelWidth}}};
}

RangeRowsShown rangeRowsShown(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                              const model::CompressorParams& stage) {
    const optimizer::SweepSettingsRead read = optimizer::settingsRead(stageRequest(setup, project, stage)).ranges;
    // The stage's own rows take the place of the fields only if the run reads neither the spring
    // nor the mass range. One other design that needs either keeps the fields, also on a strip or
    // poppet stage.
    const bool own = !read.spring && !read.mass && sweptRangeRows(setup, project, stage).has_value();
    return {.shown = {read.lift, read.spring || own, read.mass || own, read.preload, read.channelWidth},
            .ownFamilyRows = own};
}

std::optional<QString> sweepEstimate(const std::set<model::ValveSubtype>& ringSubtypes,
                                     const std::set<model::ValveType>& valveTypes) {
    // Both sets count alike; with nothing chosen there is no estimate.
    const auto n = static_cast<std::int64_t>(ringSubtypes.size() + valveTypes.size());
    if (n == 0) return std::nullopt;
    // One ring subtype is enough to put the higher figure on all chosen types. Three plain valve
    // types give 7500 evaluations, shown as 7k; two types and one ring subtype give 37500, shown
    // as 37k, as the whole division drops the rest.
    const std::int64_t k = ringSubtypes.empty() ? kEvaluationsPerType : kEvaluationsPerTypeWithRingSubtypes;
    return QStringLiteral("(") + ui::integerText(n) + QStringLiteral(" types × ~") + ui::integerText(n * k / 1000) +
           QStringLiteral("k)");
}

QString runStageTitle(int stageIndex) {
    return QStringLiteral("▶  ") + ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
           ui::integerText(static_cast<std::int64_t>(stageIndex) + 1);
}

QString runAllTitle() { return QStringLiteral("▶▶  ") + ui::localizedText(L10n::runAllStages); }

QString progressText(std::int64_t done, std::int64_t total, std::optional<int> stageIndex, int stageCount) {
    QString text;
    // Without a stage index only the counts are shown, such as "120 / 960". With index 1 of 3
    // stages the text starts with the stage label and "2 / 3".
    if (stageIndex) {
        text = ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
               ui::integerText(static_cast<std::int64_t>(*stageIndex) + 1) + QStringLiteral(" / ") +
               ui::integerText(stageCount) + QStringLiteral("  ·  ");
    }
    return text + ui::integerText(done) + QStringLiteral(" / ") + ui::integerText(total);
}

}  // namespace hlm::app::optview
