/*
 * Works out what the multi-stage summary says: totals, one table row and one chip per stage,
 * interstage states, and the notes that explain gaps. multiStageSummaryPage assembles the parts,
 * each built by a function that reads the chain result and changes nothing. Figures mostly come
 * from the catalogue as a value or a reason for its absence, so a stage that was not computed
 * shows "—" or a reason and not its stored zeros. Header, cells and tags of the stage table are
 * matched by position only and have to be changed together.
 */
#include "app/report/MultiStagePageModel.h"

#include <algorithm>

#include "app/optimizer/MultiStageModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::integerText;
using ui::localizedText;
using ui::sprintf;

namespace {
// Low and Impossible are the two classes that count as too small; the numeric limits stay in
// areaUtilisation, so a change there reaches this flag without an edit here.
bool phiTooSmall(double phi) {
    const analysis::AreaUtilisation use = analysis::areaUtilisation(phi);
    return use == analysis::AreaUtilisation::Low || use == analysis::AreaUtilisation::Impossible;
}
}  // namespace

// One failing check is enough: the lifts, φ at suction or φ at discharge. The flow must come from
// a computed stage, since default figures would be judged like real ones; the callers check this
// first.
bool frenkelFlag(const physics::FlowResult& flow) {
    return !flow.liftsWithinDurability() || phiTooSmall(flow.frenkelPhiSuc) || phiTooSmall(flow.frenkelPhiDis);
}

QString multiStageSubtitle(std::size_t stageCount) {
    return QStringLiteral("Harlomet Pro v6.0 — ") + integerText(static_cast<std::int64_t>(stageCount)) +
           QStringLiteral(" stages · PR/AGA-8 · RK4 ODE · 4-DOF · Heat Transfer");
}

// The "Stages" row counts the whole chain, including stages that were not computed, so it can be
// larger than the number of stages with figures.
std::array<ReportSection, 2> multiStageSummaryBlocks(const model::CompressorParams& p,
                                                     const analysis::MultiStageResult& r) {
    ReportSection project{upperHeading(localizedText(L10n::projectInfo)),
                          {{localizedText(L10n::customer), ui::toQString(p.customer)},
                           {localizedText(L10n::compressorID), ui::toQString(p.compressorID)},
                           {localizedText(L10n::manufacturer), ui::toQString(p.manufacturer)},
                           {localizedText(L10n::model), ui::toQString(p.model)},
                           {QStringLiteral("Stages"), integerText(static_cast<std::int64_t>(r.stages.size()))}}};
    // A machine with a stage not computed has no totals: "—", as on the Multi-Stage screen, not its
    // zeros; one whose stages are computed shows its totals or why it has none (a stage that delivers nothing).
    const auto total = [&](const QString& label, analysis::QuantityId id) {
        const analysis::ShownQuantity q = analysis::shownChainQuantity(id, r);
        // Decides between the quantity's own text, which may itself be a reason, and a plain "—".
        // The tag goes along in both cases, so the row still says which quantity it stands for.
        const bool shown = multistage::showsTrainTotal(r, id);
        return ReportRowText{label, shown ? ui::quantityTextWithUnit(q) : ui::missingValue(), ui::tagOf(q)};
    };
    using analysis::QuantityId;
    // The capacity and the adiabatic power are the flow model's, of the gas at line p_suc.
    const QString flowModel = QStringLiteral("  (") + localizedText(L10n::flowModelGasNote) + u')';
    // Only the power and the capacity carry the flow-model suffix; valve loss and pressure ratio
    // do not come under that note.
    ReportSection performance{upperHeading(localizedText(L10n::performance)),
                              {total(localizedText(L10n::adiabaticPower) + flowModel, QuantityId::TrainShaftPower),
                               total(localizedText(L10n::totalValveLoss), QuantityId::TrainValveLoss),
                               total(localizedText(L10n::compressionRatio), QuantityId::TrainPressureRatio),
                               total(localizedText(L10n::totalCapacity) + flowModel, QuantityId::TrainCapacity)}};
    return {std::move(project), std::move(performance)};
}

// The order is that of the cells in stageTableRows: ten cells, then the grade. A new column needs
// a header here, a cell and a tag entry there.
QStringList stageTableHeader() {
    return {localizedText(L10n::stageN),     localizedText(L10n::sucP),     localizedText(L10n::disP),
            QStringLiteral("PR"),            localizedText(L10n::sucT),     localizedText(L10n::dischargeT),
            localizedText(L10n::valveLoss),  QStringLiteral("Cap."),        localizedText(L10n::bounces),
            QStringLiteral("Health/120"),    QStringLiteral("Grade")};
}

// Every stage gets a row, computed or not, so the table has as many rows as the chain has stages
// and gaps show up in place.
std::vector<StageTableRow> stageTableRows(const analysis::MultiStageResult& r) {
    std::vector<StageTableRow> rows;
    using analysis::QuantityId;
    for (std::size_t i = 0; i < r.stages.size(); ++i) {
        const analysis::StageResult& s = r.stages[i];
        const model::CompressorParams& p = s.params;
        // Reads the stage as the chain ran it. A quantity without a value is not an error here;
        // compactQuantityText and the health tests below turn it into text.
        const auto shown = [&](QuantityId id) { return analysis::chainStageQuantity({id}, s); };
        const analysis::ShownQuantity tDis = shown(QuantityId::DischargeTemperature);
        const analysis::ShownQuantity loss = shown(QuantityId::ValveLossTotal);
        const analysis::ShownQuantity capacity = shown(QuantityId::Capacity);
        const analysis::ShownQuantity bounces = shown(QuantityId::BounceCount);
        const analysis::ShownQuantity ratio = shown(QuantityId::PressureRatio);
        const analysis::ShownQuantity health = shown(QuantityId::HealthTotal);
        // What the stage took in, as the stage before handed it on; "—" where the stage was not computed.
        const analysis::ShownQuantity suctionP = shown(QuantityId::SuctionPressure);
        // Needs the whole chain and the position, unlike the other figures, which are read from
        // the stage alone. interstageCells makes the same call, so table and cells agree on the
        // temperature.
        const analysis::ShownQuantity suctionT = analysis::chainInterstageTemperature(r, i);
        // No grade where the stage has no score (it delivers nothing).
        QString grade = health.value ? ui::healthGradeWord(s.healthScore) : ui::missingValue();
        // A no-break space: the mark stays on the grade's line in every language.
        if (health.value && frenkelFlag(s.flowResult)) grade += QStringLiteral("\u00a0⚠");
        // Stage number and discharge pressure are entries and not catalogue figures, so they are
        // always printed and their tag lists are empty; the empty lists must stay, because tags
        // are matched to cells by index. A stage without a score takes the colour of a total of 0,
        // although its cell and grade show "—".
        rows.push_back({.stageNumber = s.stageNumber,
                        .cells = {integerText(s.stageNumber), ui::compactQuantityText(suctionP), sprintf("%.2f", p.pDisGauge),
                                  ui::compactQuantityText(ratio),
                                  ui::compactQuantityText(suctionT), ui::compactQuantityText(tDis), ui::compactQuantityText(loss),
                                  ui::compactQuantityText(capacity), ui::compactQuantityText(bounces),
                                  health.value ? healthTotalText(health) : ui::missingValue()},
                        .cellQuantities = {{}, {suctionP.tag}, {}, {ratio.tag}, {suctionT.tag}, {tDis.tag}, {loss.tag},
                                           {capacity.tag}, {bounces.tag}, {health.tag}},
                        .grade = grade,
                        .gradeColor = reportHealthColor(health.value.value_or(0.0))});
    }
    return rows;
}

std::vector<QString> capacityEndNoteLines(const analysis::MultiStageResult& r) {
    std::vector<QString> lines;
    // Stages without a note are skipped, so the list may be empty: if only the first of three
    // stages has one, there is a single line. Each note names its stage, since its position in the
    // list does not.
    for (const analysis::StageResult& s : r.stages)
        if (const QString note = multistage::namedStageCapacityNote(s); !note.isEmpty())
            lines.push_back(localizedText(L10n::capacityAbbrColon) + u' ' + note);
    return lines;
}

// One flagged stage is enough, and an empty chain gives false. The test is isComputed and not the
// presence of a score, so a computed stage without a score counts here even though its row has no
// grade to carry the mark.
bool showsFrenkelAdvisory(const analysis::MultiStageResult& r) {
    // A stage not computed has no flow whose lifts could exceed anything.
    return std::any_of(r.stages.begin(), r.stages.end(),
                       [](const analysis::StageResult& s) { return s.isComputed() && frenkelFlag(s.flowResult); });
}

QString frenkelAdvisoryText() {
    return QStringLiteral(
        "⚠ Frenkel lift-durability or φ-utilisation limit exceeded on this stage — advisory design check, see stage "
        "detail. Health score reflects dynamic performance only.");
}

std::vector<InterstageCell> interstageCells(const analysis::MultiStageResult& r) {
    // What each computed stage after the first took in: the suction the stage before it handed on,
    // as the stage rows and the Multi-Stage screen's interstage rows read it.
    std::vector<InterstageCell> cells;
    // Starts at the second stage because the first has none before it; a chain of one stage or
    // none gives no cells. The zero-based index of a stage equals the one-based position of the
    // stage before it: i = 1 is the second stage and gives "After Stage 1".
    for (std::size_t i = 1; i < r.stages.size(); ++i) {
        const analysis::StageResult& next = r.stages[i];
        // Skipped entirely, since such a stage took in no suction to show. The titles of later
        // cells still follow the position in the chain and not the number of cells.
        if (!next.isComputed()) continue;
        const analysis::ShownQuantity p = analysis::chainStageQuantity({analysis::QuantityId::SuctionPressure}, next);
        const analysis::ShownQuantity t = analysis::chainInterstageTemperature(r, i);
        cells.push_back({QStringLiteral("After Stage ") + integerText(static_cast<std::int64_t>(i)),
                         {QStringLiteral("P"), reportQuantityText(p, ui::spacedUnit("bar a")), ui::tagOf(p)},
                         {QStringLiteral("T"), reportQuantityText(t, QStringLiteral(" °C")), ui::tagOf(t)}});
    }
    return cells;
}

// Each stage keeps its chip, even without a score, so the chips line up with the table rows.
std::vector<HealthChip> healthChips(const analysis::MultiStageResult& r) {
    std::vector<HealthChip> chips;
    for (const analysis::StageResult& s : r.stages) {
        const analysis::ShownQuantity health = analysis::chainStageQuantity({analysis::QuantityId::HealthTotal}, s);
        // The 0 only serves to pick a colour and give the bar a number. It is not shown as a
        // score: without a value the text is "—" and showsBar is false. With a total of 97, the
        // chip reads "97/120" and has its bar.
        const double total = health.value.value_or(0.0);
        chips.push_back({QStringLiteral("Stg ") + integerText(s.stageNumber), total, reportHealthColor(total),
                         health.value ? healthTotalText(health) : ui::missingValue(), health.value.has_value(),
                         ui::tagOf(health)});
    }
    return chips;
}

// The order of the fields follows the page. The advisory and the interstage heading are left out
// of the initialiser because they depend on the results, and empty is what tells the page builder
// to omit them.
MultiStageSummaryPage multiStageSummaryPage(const model::CompressorParams& p, const analysis::MultiStageResult& r) {
    MultiStageSummaryPage page{.subtitle = multiStageSubtitle(r.stages.size()),
                               .blocks = multiStageSummaryBlocks(p, r),
                               .stageTableHeading = upperHeading(localizedText(L10n::stagePerformance)),
                               .stageTableHeader = stageTableHeader(),
                               .stageRows = stageTableRows(r),
                               .chainRunNote = multistage::chainRunLine(r),
                               .capacityModelNote = localizedText(L10n::capacityAbbrColon) + u' ' + localizedText(L10n::flowModelGasNote),
                               .capacityEndNotes = capacityEndNoteLines(r),
                               .notComputed = multistage::notComputedLines(r),
                               .interstage = interstageCells(r),
                               .healthHeading = upperHeading(localizedText(L10n::healthScore)),
                               .chips = healthChips(r)};
    if (showsFrenkelAdvisory(r)) page.frenkelAdvisory = frenkelAdvisoryText();
    // Reads page.interstage and so has to come after the initialiser has filled it. A single-stage
    // chain has no cells and therefore gets no heading.
    if (!page.interstage.empty()) page.interstageHeading = upperHeading(localizedText(L10n::interstageConditions));
    return page;
}

}  // namespace hlm::app::report
