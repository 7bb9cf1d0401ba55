/*
 * Turns compressor parameters, the gas mixture and the stage records into finished texts, without
 * any drawing. parametersPage is the entry point: the number of stage records picks the layout,
 * and the matching builders fill the page. One layout lists a single set of parameters in two
 * groups of three sections; the other shows three summary columns and a grid with one column per
 * stage. Values are converted from their stored units to the printed ones while they are
 * formatted, so the parameters themselves are never changed. The builders pass everything through
 * arguments and return values and keep no state between calls.
 */
#include "app/report/ParametersPageModel.h"

#include <algorithm>
#include <cmath>

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/EOSModel.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/GasDatabase.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::integerText;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

namespace {

// Most lengths are stored in metres and printed in millimetres: a bore of 0.25 becomes 250 mm. The
// valve lifts are the exception, being stored in inches.
constexpr double kMmPerM = 1000.0;
constexpr double kGPerKg = 1000.0;
// Stiffness is stored in N/m: 25000 N/m is 25 N/mm.
constexpr double kNPerMmPerNPerM = 1.0 / 1000.0;

// The label is looked up when the row is made, so a row holds plain text and has to be built again
// to appear in another language.
ReportRowText row(L10n key, QString value) { return {localizedText(key), std::move(value)}; }

}  // namespace

// Upper-casing also changes Greek letters, φ to Φ, so this is for headings made of words and not
// for texts with symbols.
QString upperHeading(QString text) { return text.toUpper(); }

QString textOrDash(const std::string& text) { return text.empty() ? ui::missingValue() : toQString(text); }

// The number of records decides, not whether the run was a multi-stage one: a chain with a single
// record still gets the listing.
ParametersLayout parametersLayout(std::size_t stageRecordCount) {
    return stageRecordCount >= 2 ? ParametersLayout::PerStage : ParametersLayout::SingleStage;
}

// Only the part before the dash is put in capitals.
QString singleStageSubtitle() {
    return upperHeading(localizedText(L10n::parameters)) + QStringLiteral(" — ") +
           localizedText(L10n::compressorParameters);
}

// The sections start with their fixed rows, and optional ones are appended after them. The number
// of rows therefore depends on the parameters, and the order of the calls is the order on paper.
std::array<ReportSection, 3> firstParameterGroup(const model::CompressorParams& p) {
    ReportSection info{upperHeading(localizedText(L10n::projectInfo)),
                       {row(L10n::customer, textOrDash(p.customer)), row(L10n::compressorID, textOrDash(p.compressorID)),
                        row(L10n::manufacturer, textOrDash(p.manufacturer)), row(L10n::model, textOrDash(p.model)),
                        row(L10n::engineer, textOrDash(p.engineer)), row(L10n::stageNo, integerText(p.stage))}};
    // A driver power of zero counts as not given, and its row is left out rather than printed as 0
    // kW.
    if (p.driverKW > 0.0) info.rows.push_back(row(L10n::driverKW, reportFigureText(p.driverKW, 0, "kW")));

    ReportSection geometry{upperHeading(localizedText(L10n::compressorGeometry)),
                           {row(L10n::bore, reportFigureText(p.boreDiameter * kMmPerM, 0, "mm")),
                            row(L10n::stroke, reportFigureText(p.stroke * kMmPerM, 0, "mm")),
                            row(L10n::rpm, sprintf("%.0f", p.rpm)), row(L10n::cylinders, integerText(p.nCylinders))}};
    // Each rod has its own test, so a machine with a rod on one end only shows one row, and one
    // without rods shows none.
    if (p.heRodDiameter > 0.0) geometry.rows.push_back(row(L10n::heRod, reportFigureText(p.heRodDiameter * kMmPerM, 0, "mm")));
    if (p.ceRodDiameter > 0.0) geometry.rows.push_back(row(L10n::ceRod, reportFigureText(p.ceRodDiameter * kMmPerM, 0, "mm")));
    // Clearances are stored as fractions: 0.125 prints as 12.50%. The doubled percent sign in the
    // format yields a single one.
    geometry.rows.push_back(row(L10n::heClear, sprintf("%.2f%%", p.heClearance * 100.0)));
    geometry.rows.push_back(row(L10n::ceClear, sprintf("%.2f%%", p.ceClearance * 100.0)));
    geometry.rows.push_back(row(L10n::recipMass, reportFigureText(p.recipMassKg, 1, "kg")));

    ReportSection conditions{upperHeading(localizedText(L10n::operatingConditions)),
                             {row(L10n::sucP, reportFigureText(p.pSucGauge, 4, "bar a")),
                              row(L10n::disP, reportFigureText(p.pDisGauge, 4, "bar a")),
                              row(L10n::sucT, sprintf("%.1f °C", p.tSucC)),
                              row(L10n::pAtm, reportFigureText(p.pAtm, 4, "bar a")),
                              row(L10n::wallTemp, sprintf("%.1f °C", p.wallTempC)),
                              row(L10n::eosModel, toQString(model::localizedName(p.eosModel)))}};
    // The exponent is listed only when it is locked; otherwise kReal is not shown here at all.
    if (p.kRealLocked) conditions.rows.push_back({QStringLiteral("k (locked)"), sprintf("%.5f", p.kReal)});
    // This reads the stage count held in the parameters, not the number of stage records. The
    // listing can therefore show the intercooler row too, when its project has two or more stages.
    // An efficiency of 0.85 prints as 85%.
    if (p.totalStages >= 2)
        conditions.rows.push_back(row(L10n::intercoolerEff, sprintf("%.0f%%", p.intercoolerEfficiency * 100.0)));
    return {std::move(info), std::move(geometry), std::move(conditions)};
}

std::optional<ReportRowText> ringMeanDiameterSumRow(const model::CompressorParams& p) {
    // Read from the geometry alone, as the flow engine works it before any run.
    const analysis::AnalysisResult noRun;
    // Both ends go through the same query with an empty result, so the two figures can differ only
    // by the valve position asked for.
    const auto sum = [&](analysis::QuantityPlace end) {
        return analysis::shownQuantity({analysis::QuantityId::RingMeanDiameterSum, end}, noRun, p);
    };
    const analysis::ShownQuantity suction = sum(analysis::QuantityPlace::Suction);
    // Only the suction answer is tested, and it decides for the whole row. Any other reason for a
    // missing figure does not drop the row; it goes on to taggedPair with the quantity.
    if (suction.notComputed == analysis::NotComputed::DoesNotApply) return std::nullopt;
    return taggedPair(QStringLiteral("ΣD_mean"), suction, sum(analysis::QuantityPlace::Discharge));
}

std::array<ReportSection, 3> secondParameterGroup(const model::CompressorParams& p) {
    // Lifts are stored in inches: 0.08 in prints as 2.03 mm.
    const double mmPerInch = util::kMmPerInch;
    ReportSection valve{upperHeading(localizedText(L10n::valveConfiguration)),
                        {row(L10n::valveType, toQString(model::localizedName(p.valveType))),
                         row(L10n::subtype, toQString(model::localizedName(p.valveSubtype))),
                         row(L10n::sucLift, reportFigureText(p.liftInch * mmPerInch, 2, "mm"))}};
    // A discharge lift of zero means no value of its own, and the row is left out. The per-stage
    // grid has no row to drop, so it repeats the suction lift instead.
    if (p.liftDisInch > 0.0) valve.rows.push_back(row(L10n::disLift, reportFigureText(p.liftDisInch * mmPerInch, 2, "mm")));
    valve.rows.push_back(row(L10n::sucValveOD, reportFigureText(p.valveOD * kMmPerM, 0, "mm")));
    // The same rule as for the lift, but the diameters are stored in metres and need the other
    // factor.
    if (p.dischargeValveOD > 0.0)
        valve.rows.push_back(row(L10n::disValveOD, reportFigureText(p.dischargeValveOD * kMmPerM, 0, "mm")));
    valve.rows.push_back(row(L10n::heSucValves, integerText(p.heSuctionValves)));
    valve.rows.push_back(row(L10n::heDisValves, integerText(p.heDischargeValves)));
    valve.rows.push_back(row(L10n::ceSucValves, integerText(p.ceSuctionValves)));
    valve.rows.push_back(row(L10n::ceDisValves, integerText(p.ceDischargeValves)));
    valve.rows.push_back(row(L10n::rings, integerText(p.nRings)));
    // The row has to pass two tests: the stage must have at least one ring, and the catalogue must
    // find the sum applicable to it. With no rings the catalogue is not asked.
    if (p.nRings >= 1)
        if (std::optional<ReportRowText> sum = ringMeanDiameterSumRow(p)) valve.rows.push_back(std::move(*sum));
    // A channel width of zero counts as not entered and gives no row.
    if (p.seatChannelWidthM > 0.0)
        valve.rows.push_back(row(L10n::seatChannelWidth, reportFigureText(p.seatChannelWidthM * kMmPerM, 1, "mm")));

    // The mass is stored in kilograms, so 0.045 prints as 45.0 g. The preload is already in
    // newtons and the damping ratio has no unit, so both are printed without a factor.
    ReportSection spring{upperHeading(localizedText(L10n::springAndRing)),
                         {row(L10n::ringMass, reportFigureText(p.ringMass * kGPerKg, 1, "g")),
                          row(L10n::stiffness, reportFigureText(p.springK * kNPerMmPerNPerM, 2, "N/mm")),
                          row(L10n::preload, reportFigureText(p.springPreload, 1, "N")),
                          row(L10n::damping, sprintf("%.3f", p.dampingRatio)),
                          // As entered: 0 leaves the valve type's default to the analysis, which page 3 shows as used.
                          row(L10n::restitutionEntered, sprintf("%.2f", p.restitutionCoeff)),
                          row(L10n::thickness, reportFigureText(p.ringThickness * kMmPerM, 1, "mm")),
                          row(L10n::material, ui::elementMaterialText(p, model::localizedName)),
                          row(L10n::odeSteps, integerText(p.odeStepsPerRev)),
                          row(L10n::couplingIter, integerText(p.couplingIterations))}};
    // Listed only when positive, as the last row of the section, so the rows above keep their
    // places either way.
    if (p.springTheta > 0.0) spring.rows.push_back(row(L10n::springTheta, sprintf("%.3f", p.springTheta)));

    // This heading is a literal already in capitals and reads the same in every language. Pipe and
    // bottle lengths stay in metres; only the diameter is converted to millimetres.
    ReportSection pipe{QStringLiteral("PIPE GEOMETRY"),
                       {row(L10n::pipeLength, reportFigureText(p.pipeLengthM, 2, "m")),
                        row(L10n::pipeDiam, reportFigureText(p.pipeDiameterM * kMmPerM, 0, "mm")),
                        row(L10n::sucBottle, reportFigureText(p.suctionBottleLength, 2, "m")),
                        row(L10n::disBottle, reportFigureText(p.dischargeBottleLength, 2, "m"))}};
    return {std::move(valve), std::move(spring), std::move(pipe)};
}

// Must be called with the same flag as gasComponentRows. The header has five cells, or six with ω
// placed before MW, and a different flag for the rows would shift the molar masses under the wrong
// heading.
QStringList gasComponentHeader(bool withOmega) {
    QStringList header{localizedText(L10n::parameter), ui::unitText(QStringLiteral("mol%")),
                       ui::withScreenUnits(QStringLiteral("Tc (K)")), ui::withScreenUnits(QStringLiteral("Pc (bar)"))};
    if (withOmega) header << QStringLiteral("ω");
    header << QStringLiteral("MW");
    return header;
}

std::vector<QStringList> gasComponentRows(std::span<const model::GasFraction> mixture, bool withOmega) {
    std::vector<QStringList> rows;
    for (const model::GasFraction& f : mixture) {
        const physics::GasComponent* c = physics::GasDatabase::componentByID(f.componentID);
        // A component the database does not know is skipped before the pointer is used. The other
        // percentages are not rescaled, so the rows shown can then add up to less than the
        // mixture.
        if (c == nullptr) continue;
        // The critical pressure is stored in kPa: 4599 kPa prints as 45.99 bar. The other figures
        // are printed as stored.
        QStringList cells{toQString(c->displayFormula()) + QStringLiteral("  ") + toQString(c->name),
                          sprintf("%.3f", f.molPercent), sprintf("%.2f", c->Tc), sprintf("%.2f", c->Pc / util::kPaPerBar)};
        // Added between Pc and MW, the place the header gives it.
        if (withOmega) cells << sprintf("%.4f", c->omega);
        cells << sprintf("%.3f", c->MW);
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The count and its noun come from countText together, so the wording for the number is not put
// together here.
QString perStageSubtitle(std::size_t stageCount) {
    return upperHeading(localizedText(L10n::parameters)) + QStringLiteral(" — ") +
           ui::countText(l10n::kStagesWord, static_cast<std::int64_t>(stageCount));
}

// The columns carry what is printed once for the whole machine. Figures that differ by stage, such
// as bore, pressures and valves, are left to the grid below them.
std::array<ReportSection, 3> perStageSummaryColumns(const model::CompressorParams& p, std::size_t stageCount) {
    ReportSection info{upperHeading(localizedText(L10n::projectInfo)),
                       {row(L10n::customer, textOrDash(p.customer)), row(L10n::compressorID, textOrDash(p.compressorID)),
                        row(L10n::manufacturer, textOrDash(p.manufacturer)), row(L10n::model, textOrDash(p.model)),
                        row(L10n::engineer, textOrDash(p.engineer))}};
    // The number of stages shown is the number of records, so it agrees with the columns of the
    // grid.
    ReportSection machine{QStringLiteral("MACHINE"),
                          {{QStringLiteral("Stages"), integerText(static_cast<std::int64_t>(stageCount))},
                           row(L10n::rpm, sprintf("%.0f", p.rpm))}};
    if (p.driverKW > 0.0) machine.rows.push_back(row(L10n::driverKW, reportFigureText(p.driverKW, 0, "kW")));
    machine.rows.push_back(row(L10n::recipMass, reportFigureText(p.recipMassKg, 1, "kg")));
    ReportSection conditions{upperHeading(localizedText(L10n::operatingConditions)),
                             {row(L10n::pAtm, reportFigureText(p.pAtm, 5, "bar a")),
                              row(L10n::wallTemp, sprintf("%.1f °C", p.wallTempC)),
                              row(L10n::eosModel, toQString(model::localizedName(p.eosModel)))}};
    // Unlike the stage row above, this test relies on the count stored in the project's
    // parameters.
    if (p.totalStages >= 2)
        conditions.rows.push_back(row(L10n::intercoolerEff, sprintf("%.0f%%", p.intercoolerEfficiency * 100.0)));
    return {std::move(info), std::move(machine), std::move(conditions)};
}

// Stages are numbered by their position from 1, not by the stage number stored in a record. Three
// stages give four cells, the first being the label column.
QStringList perStageHeader(std::size_t stageCount) {
    QStringList header{localizedText(L10n::parameter)};
    for (std::size_t i = 0; i < stageCount; ++i)
        header << localizedText(L10n::stageN) + QStringLiteral(" ") + integerText(static_cast<std::int64_t>(i + 1));
    return header;
}

namespace {

//! Each stage's pressure ratio from the catalogue, which reads it from the stage's pressures alone.
GridRow pressureRatioRow(std::span<const model::CompressorParams> stages) {
    // Of the rows built for the grid, this one alone names its quantity, because its cells come
    // from the catalogue and not from a stored parameter.
    GridRow row{QStringLiteral("PR"), {}, analysis::QuantityId::PressureRatio};
    const analysis::AnalysisResult noRun;
    // One cell per stage, even where the ratio cannot be worked out, since the columns are matched
    // by position.
    for (const model::CompressorParams& p : stages)
        row.values << ui::quantityText(analysis::shownQuantity(analysis::QuantityId::PressureRatio, noRun, p));
    return row;
}

}  // namespace

// Every row must hold exactly one value per stage, in the order of the records, because nothing
// else ties a cell to its stage.
std::vector<GridRow> perStageRows(std::span<const model::CompressorParams> stages) {
    // Builds a row by applying the cell function to each stage in turn. The function runs before
    // rowOf returns, so the cells may capture local variables by reference.
    const auto rowOf = [&](const char* label, auto cell) {
        // Labels are written with their units and passed through withScreenUnits, while the cells
        // hold only the numbers.
        GridRow r{ui::withScreenUnits(QString::fromUtf8(label)), {}};
        for (const model::CompressorParams& p : stages) r.values << cell(p);
        return r;
    };
    using P = model::CompressorParams;
    const double mmPerInch = util::kMmPerInch;
    // One label heads the mass row for all stages, so its wording is chosen from the valve types
    // of all of them together.
    std::vector<model::ValveType> types;
    for (const P& p : stages) types.push_back(p.valveType);
    // The row labels read in English in every language, the mass row's too.
    GridRow massRow{ui::withScreenUnits(ui::toQString(l10n::englishText(elementMassKey(types)))), {}};
    // Filled by hand because its label is worked out at run time, while rowOf takes a literal.
    for (const P& p : stages) massRow.values << sprintf("%.1f", p.ringMass * kGPerKg);
    // The order of this list is the order of the rows in the table.
    return {
        rowOf("Bore (mm)", [](const P& p) { return sprintf("%.0f", p.boreDiameter * kMmPerM); }),
        rowOf("Stroke (mm)", [](const P& p) { return sprintf("%.0f", p.stroke * kMmPerM); }),
        rowOf("Cylinders", [](const P& p) { return integerText(p.nCylinders); }),
        rowOf("HE clear (%)", [](const P& p) { return sprintf("%.1f", p.heClearance * 100.0); }),
        rowOf("CE clear (%)", [](const P& p) { return sprintf("%.1f", p.ceClearance * 100.0); }),
        rowOf("Suc P (bar a)", [](const P& p) { return sprintf("%.2f", p.pSucGauge); }),
        rowOf("Dis P (bar a)", [](const P& p) { return sprintf("%.2f", p.pDisGauge); }),
        pressureRatioRow(stages),
        // As entered, at the editor's one decimal (the chain's own suction is on the multi-stage page).
        rowOf("Suc T (°C)", [](const P& p) { return sprintf("%.1f", p.tSucC); }),
        rowOf("Valve type", [](const P& p) { return toQString(model::localizedName(p.valveType)); }),
        rowOf("Subtype", [](const P& p) { return toQString(model::localizedName(p.valveSubtype)); }),
        rowOf("Lift suc/dis (mm)",
              [&](const P& p) {
                  // Without a discharge lift of its own a stage shows the suction lift on both
                  // sides: 0.08 in and 0 print as 2.03/2.03.
                  const double dis = p.liftDisInch > 0.0 ? p.liftDisInch : p.liftInch;
                  return sprintf("%.2f/%.2f", p.liftInch * mmPerInch, dis * mmPerInch);
              }),
        rowOf("Valve OD suc/dis (mm)",
              [](const P& p) {
                  // The same fallback for the diameters: 0.12 m with no discharge value prints as
                  // 120/120.
                  const double dis = p.dischargeValveOD > 0.0 ? p.dischargeValveOD : p.valveOD;
                  return sprintf("%.0f/%.0f", p.valveOD * kMmPerM, dis * kMmPerM);
              }),
        rowOf("HE valves suc/dis",
              [](const P& p) { return integerText(p.heSuctionValves) + QStringLiteral("/") + integerText(p.heDischargeValves); }),
        rowOf("CE valves suc/dis",
              [](const P& p) { return integerText(p.ceSuctionValves) + QStringLiteral("/") + integerText(p.ceDischargeValves); }),
        rowOf("Rings/valve", [](const P& p) { return integerText(p.nRings); }),
        rowOf("Seat ch. b (mm)",
              [](const P& p) {
                  // A stage without a channel width needs a placeholder here. Leaving the cell out
                  // would move the values of the later stages one column to the left.
                  return p.seatChannelWidthM > 0.0 ? sprintf("%.1f", p.seatChannelWidthM * kMmPerM) : ui::missingValue();
              }),
        massRow,
        rowOf("Stiffness (N/mm)", [](const P& p) { return sprintf("%.2f", p.springK * kNPerMmPerNPerM); }),
        rowOf("Preload (N)", [](const P& p) { return sprintf("%.1f", p.springPreload); }),
        rowOf("Thickness (mm)", [](const P& p) { return sprintf("%.1f", p.ringThickness * kMmPerM); }),
        rowOf("Material", [](const P& p) { return ui::elementMaterialText(p, model::localizedName); }),
    };
}

// An empty list of stage records is valid input and leads to the single-stage listing. The mixture
// is shown in its stored order.
ParametersPage parametersPage(const model::CompressorParams& projectParams, std::span<const model::GasFraction> mixture,
                              std::span<const model::CompressorParams> stageParams) {
    // The gas fields are filled at once because both layouts show them. The table is built without
    // ω, and header and rows are given the same flag.
    ParametersPage page{.layout = parametersLayout(stageParams.size()),
                        .gasHeading = upperHeading(localizedText(L10n::gasMixture)),
                        .gasHeader = gasComponentHeader(false),
                        .gasRows = gasComponentRows(mixture, false)};
    // Each branch fills only its own fields and leaves the others empty, so a reader of the page
    // must check the layout before using secondGroup or the per-stage fields.
    if (page.layout == ParametersLayout::SingleStage) {
        page.subtitle = singleStageSubtitle();
        page.firstGroup = firstParameterGroup(projectParams);
        page.secondGroup = secondParameterGroup(projectParams);
    } else {
        page.subtitle = perStageSubtitle(stageParams.size());
        // The summary is taken from the project's parameters, not from the first stage record. The
        // records supply only their number here and their values in the grid.
        page.firstGroup = perStageSummaryColumns(projectParams, stageParams.size());
        page.perStageHeading = QStringLiteral("PER-STAGE PARAMETERS");
        page.perStageHeader = perStageHeader(stageParams.size());
        page.perStageRows = perStageRows(stageParams);
    }
    return page;
}

}  // namespace hlm::app::report
