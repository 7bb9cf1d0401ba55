// Every place a catalogued quantity is shown, held against the catalogue and
// so against every other place: each screen model and report page model of a
// set of stages (the demo's five, one stage of every valve type, the demo's
// first stage turned into other types, the demo with a seat outer diameter, a
// crank-end stage), in English, German and Russian. A tagged
// value must be the catalogue's at the precision the place prints, with the
// catalogue's unit and verdict, and one quantity shows one precision on every
// surface; a value outside its physical envelope must read "not computed —
// <why>" in the place's language. The envelope test walks every catalogued quantity over the same stages.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/editors/GasPropertiesModel.h"
#include "app/editors/ValvePickerModel.h"
#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/dynamics/PortVelocityModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/dynamics/ValveTimingModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/LowDPRingModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/reference/ComparisonModel.h"
#include "app/store/CandidateApplication.h"
#include "app/store/ChainStageAnalyses.h"
#include "app/store/StageParams.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ProjectFile.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::QuantityTag;
using analysis::Risk;

// ---- every tagged place of every model ----------------------------------------------

//! A highlight (Attention) says only that the value is not a plain pass.
enum class Mark { None, Pass, Caution, Fail, Attention };

//! One place a quantity is shown: which model and row, the tag, the text the
//! quantity's number stands in (the `index`-th of `count` quantities the text
//! shows), the unit column and the mark: a colour of three bands, or a pass or
//! fail mark.
struct Place {
    std::string where;
    QuantityTag tag;
    QString text;
    int index = 0;
    int count = 1;
    QString unit;
    Mark mark = Mark::None;
    bool colour = false;
    analysis::ShownTags row{};  //!< every quantity of the row: one mark judges them all
};

void addTags(std::vector<Place>& out, const std::string& where, const analysis::ShownTags& tags, const QString& text,
             const QString& unit, Mark mark, bool colour = false) {
    for (std::size_t i = 0; i < tags.size(); ++i)
        out.push_back({where, tags[i], text, static_cast<int>(i), static_cast<int>(tags.size()), unit, mark, colour, tags});
}

//! A harmonic's text after its number: "41.67 Hz" of "2× = 41.67 Hz".
QString afterHarmonicNumber(const QString& text) {
    return text.contains(QStringLiteral("= ")) ? text.section(QStringLiteral("= "), 1) : text;
}

//! Every tagged cell of a harmonic table.
void addHarmonicRows(std::vector<Place>& out, const std::string& where, const results::ResonanceSectionModel& section) {
    for (const results::HarmonicTableRow& row : section.rows)
        for (std::size_t c = 0; c < row.cells.size() && c < row.cellQuantities.size(); ++c)
            addTags(out, where + " / harmonic row", row.cellQuantities[c], afterHarmonicNumber(row.cells[c].text), {},
                    Mark::None);
}

Mark markOfColor(charts::ColorRole color) {
    switch (color) {
        case charts::ColorRole::Green: return Mark::Pass;
        case charts::ColorRole::Orange: return Mark::Caution;
        case charts::ColorRole::Red: return Mark::Fail;
        default: return Mark::None;
    }
}

Mark markOfColor(report::ReportColor color) {
    switch (color) {
        case report::ReportColor::Green: return Mark::Pass;
        case report::ReportColor::Orange: return Mark::Caution;
        case report::ReportColor::Red: return Mark::Fail;
        default: return Mark::None;
    }
}

//! The mark at the end of a table cell: "✓", "⚠" or "❗".
Mark markOfCell(const QString& cell) {
    if (cell.contains(QStringLiteral("❗")) || cell.contains(QStringLiteral("✗"))) return Mark::Fail;
    if (cell.contains(QStringLiteral("⚠"))) return Mark::Caution;
    if (cell.contains(QStringLiteral("✓"))) return Mark::Pass;
    return Mark::None;
}

//! The quantity's place for a column of the four valve positions.
QuantityPlace placeAt(QuantityId id, QuantityPlace position) {
    switch (analysis::quantityInfo(id).places) {
        case analysis::PlaceKind::Stage: return QuantityPlace::Stage;
        case analysis::PlaceKind::PerPosition: return position;
        case analysis::PlaceKind::PerValveEnd:
            return position == QuantityPlace::HeadEndSuction || position == QuantityPlace::CrankEndSuction
                       ? QuantityPlace::Suction
                       : QuantityPlace::Discharge;
        case analysis::PlaceKind::PerCylinderEnd:
            return position == QuantityPlace::HeadEndSuction || position == QuantityPlace::HeadEndDischarge
                       ? QuantityPlace::HeadEnd
                       : QuantityPlace::CrankEnd;
        case analysis::PlaceKind::PerHarmonic: break;
    }
    return position;
}

//! A report row's mark is the "✓", "⚠" or "✗" its value ends in.
void addReportRows(std::vector<Place>& out, const std::string& where, const std::vector<report::ReportRowText>& rows) {
    for (const report::ReportRowText& row : rows)
        addTags(out, where + " / " + row.label.toStdString(), row.quantities, row.value, {}, markOfCell(row.value));
}

void addCards(std::vector<Place>& out, const std::string& where, const std::vector<results::MetricCardData>& cards) {
    for (const results::MetricCardData& card : cards)
        addTags(out, where + " / " + card.label.toStdString(), card.quantities, card.value, card.unit,
                card.highlight() ? Mark::Attention : Mark::None);
}

//! The catalogued figures of the assistant's summary of the latest result: the text after
//! each label up to the next separator.
void addPromptFigures(std::vector<Place>& out, const Stage& s) {
    model::HLMProject project;
    project.params = s.params;
    project.gasMixture = s.mixture;
    const std::optional<analysis::AnalysisResult> result = s.result;
    const QString summary = QString::fromStdString(assistant::latestAnalysisSummary({.project = project, .result = result}));
    const struct {
        const char* label;
        QuantityTag tag;
    } figures[] = {
        {"Dis T (HT corr): ", {QuantityId::DischargeTemperature}},
        {"Valve loss: ", {QuantityId::ValveLossTotal}},
        {"Vol eff HE: ", {QuantityId::VolumetricEfficiency, QuantityPlace::HeadEnd}},
        {"Capacity: ", {QuantityId::Capacity}},
        {"ODE max element vel: ", {QuantityId::ElementVelocity}},
        {"Impact (seat or guard): ", {QuantityId::ImpactVelocity}},
        {"Bounces: ", {QuantityId::BounceCount}},
        {"Pulsation: ", {QuantityId::PulsationFactor}},
        {"Est. life: ", {QuantityId::EstimatedLife}},
        {"Health: ", {QuantityId::HealthTotal}},
    };
    for (const auto& figure : figures) {
        const QString label = QString::fromUtf8(figure.label);
        const qsizetype at = summary.indexOf(label);
        if (at < 0) {
            ADD_FAILURE() << "the assistant's summary has no '" << figure.label << "'";
            continue;
        }
        const QString rest = summary.mid(at + label.size());
        static const QRegularExpression end(QStringLiteral("  \\||\\n|  \\(| \\("));
        const qsizetype stop = rest.indexOf(end);
        addTags(out, "assistant prompt / " + std::string(figure.label), {figure.tag}, stop < 0 ? rest : rest.left(stop), {},
                Mark::None);
    }
}

std::vector<Place> everyPlace(const Stage& s) {
    const analysis::AnalysisResult& r = s.result;
    const model::CompressorParams& p = s.params;
    std::vector<Place> out;

    // Analysis screen.
    for (const results::AssessmentRow& row : results::assessmentRows(r, p, s.mixture)) {
        const Mark mark = row.verdict == results::RowVerdict::Pass   ? Mark::Pass
                          : row.verdict == results::RowVerdict::Fail ? Mark::Fail
                                                                     : Mark::None;
        addTags(out, "API 618 tab / " + row.label.toStdString(), row.quantities, row.value, {}, mark);
    }
    for (const results::StatusPillData& pill : results::headerPills(r, p))
        addTags(out, "header pill", pill.quantities, pill.label, {}, Mark::None);
    for (const results::MetricGroup& group : results::metricGrid(r, p, 0.0))
        addCards(out, "metric grid", {group.cards.begin(), group.cards.end()});
    const results::HealthCardModel health =
results::healthCard(r, p);
    addTags(out, "health card / total", health.totalQuantities, health.totalText, {}, markOfColor(health.totalColor),
            true);
    addTags(out, "health card / life", health.lifeQuantities, health.lifeText, {}, markOfColor(health.lifeColor), true);
    for (const results::ScoreChip& chip : health.chips) {
        // A chip takes the verdict of the quantity its score grades over its band: a colour of two
        // verdicts; only the sealing score grades no judged quantity and shows its band alone.
        const bool sealing = chip.quantities == analysis::ShownTags{{QuantityId::HealthSealingScore}};
        addTags(out, "health card / chip", chip.quantities, chip.valueText, {},
                sealing ? markOfColor(chip.color) : Mark::None, true);
    }
    for (const results::VDARow& row : results::performanceRows(r, p)) {
        if (!row.quantity && row.stageQuantities.empty()) continue;
        const std::string where = "performance table / " + row.label.toStdString();
        const std::pair<const QString*, QuantityPlace> cells[] = {
            {&row.heSuc, QuantityPlace::HeadEndSuction},
            {&row.ceSuc, QuantityPlace::CrankEndSuction},
            {&row.heDis, QuantityPlace::HeadEndDischarge},
            {&row.ceDis, QuantityPlace::CrankEndDischarge},
            {&row.stage, QuantityPlace::Stage},
        };
        if (!row.stageQuantities.empty() && !results::isMissingMark(row.stage))
            addTags(out, where, row.stageQuantities, row.stage, row.unit, markOfCell(row.stage));
        for (const auto& [cell, position] : cells) {
            if (!row.quantity || results::isMissingMark(*cell) ||
                (position == QuantityPlace::Stage && !row.stageQuantities.empty()))
                continue;
            const QuantityPlace place =
                position == QuantityPlace::Stage ? QuantityPlace::Stage : placeAt(*row.quantity, position);
            addTags(out, where, {{*row.quantity, place}}, *cell, row.unit, markOfCell(*cell));
        }
    }
    // The P-V cards, their efficiencies coloured by the catalogue's bands, and the low-ΔP ring card.
    const results::PVDiagramModel pv = results::pvDiagram(r, p);
    for (const auto* cards : {&pv.headEndWork, &pv.headEndPressures, &pv.crankEndWork})
        for (const results::PVCard& card : *cards) {
            // Only the efficiencies are coloured by a verdict; the other cards' colours name the series.
            const bool judged = !card.quantities.empty() &&
                                analysis::quantityInfo(card.quantities.front().id).limitSense == analysis::LimitSense::Bands;
            addTags(out, "P-V cards / " + card.label.toStdString(), card.quantities, card.value, {},
                    judged ? markOfColor(card.color) : Mark::None, judged);
        }
    const analysis::LowDPRingDiagnostic lowDP = analysis::LowDPRingDiagnostic::evaluate(p, p.pSucGauge, p.pDisGauge);
    if (const auto badge = results::lowDPBadge(lowDP))
        addTags(out, "low-ΔP badge", badge->quantities, badge->text.section(QStringLiteral("ΔP="), 1), {}, Mark::None);
    if (results::showsLowDPCard(lowDP)) {
        const results::LowDPCardHeader header = results::lowDPCardHeader(lowDP);
        addTags(out, "low-ΔP ring card / header", header.subtitleQuantities, header.subtitle, {}, Mark::None);
        for (const results::LowDPFigure& figure : results::lowDPFigures(r, p))
            addTags(out, "low-ΔP ring card / " + figure.label.toStdString(), figure.quantities, figure.value, {},
                    figure.color == charts::ColorRole::Secondary ? Mark::None : markOfColor(figure.color), true);
    }
    for (const results::CvEffMarker& marker : results::cvEffMarkers(r, p))
        addTags(out, "cv_eff chart", marker.quantities, marker.caption.section(QLatin1Char('='), 1), {}, Mark::None);
    const results::ODEDynamicsModel dynamics = results::odeDynamics(r, p);
    if (dynamics.pressureDrop)
        for (const auto& cards : dynamics.pressureDrop->rows) addCards(out, "valve pressure drop", cards);
    for (const auto* lines : {&dynamics.suctionLines, &dynamics.dischargeLines})
        for (const results::SummaryLine& line : *lines)
            addTags(out, "valve dynamics summary / " + line.text.section(QLatin1Char(':'), 0, 0).toStdString(),
                    line.quantities, line.text.section(QStringLiteral(": "), 1), {}, Mark::None);
    if (const auto map = results::timingMapSection(r, p)) {
        for (const results::TimingRow& row : map->rows) {
            addTags(out, "timing map / " + row.label.toStdString(), row.lagQuantities, row.lag, {},
                    markOfColor(row.band.color));
            addTags(out, "timing map / close", row.closeQuantities, row.close, {}, Mark::None);
            addTags(out, "timing map / open", row.openQuantities, row.open, {}, Mark::None);
            addTags(out, "timing map / duration", row.durationQuantities, row.duration, {}, Mark::None);
            addTags(out, "timing map / ideal", row.idealQuantities, row.ideal, {}, Mark::None);
        }
        addTags(out, "timing map / close lag line", map->closeLagQuantities, map->closeLagLine, {}, Mark::None);
    }
    for (const auto* forces : {&dynamics.headEndForces, &dynamics.crankEndForces})
        if (*forces)
            for (const results::ForceCard& card : (*forces)->cards)
                addTags(out, "force balance / " + card.label.toStdString(), card.quantities, card.value, {}, Mark::None);
    const results::HeatTransferModel heat = results::heatTransferTab(r, p);
    addCards(out, "heat transfer tab", {heat.cards.begin(), heat.cards.end()});
    // The dynamics tabs' own checks: reduced velocity, gas spring, port velocity, lift efficiency and margins.
    const results::FlutterStabilityModel flutter = results::flutterStabilitySection(r, p);
    for (const results::FlutterEndRow& row : flutter.rows) {
        addTags(out, "flutter stability / " + row.name.toStdString(), row.reducedVelocityQuantities,
                row.reducedVelocity.text, {}, markOfColor(row.reducedVelocity.color));
        addTags(out, "flutter stability / curtain", row.curtainVelocityQuantities, row.curtainVelocity, {}, Mark::None);
        addTags(out, "flutter stability / onset", row.percentOfOnsetQuantities, row.percentOfOnset.text, {}, Mark::None);
    }
    addTags(out, "flutter stability / decrement", flutter.decrementQuantities,
            flutter.decrementLine.section(QStringLiteral("= "), 1), {}, Mark::None);
    addCards(out, "gas spring", results::gasSpringSection(r, p).cards);
    if (const auto port = results::portVelocitySection(r, p))
        for (const auto& cards : port->rows) addCards(out, "port velocity", cards);
    if (const auto cd = results::effectiveCdSection(r, p))
        for (const results::CdRow& row : *cd)
        {
            addTags(out, "effective cd / " + row.label.toStdString(), row.etaQuantities, row.eta, {},
                    markOfColor(row.band.color));
            addTags(out, "effective cd / input", row.cdInputQuantities, row.cdInput, {}, Mark::None);
            addTags(out, "effective cd / mean open", row.meanOpenQuantities, row.meanOpen, {}, Mark::None);
            addTags(out, "effective cd / cd eff", row.cdEffQuantities, row.cdEff, {}, Mark::None);
        }
    const results::PulsationModel pulsation = results::pulsationTab(r, p);
    addCards(out, "pulsation tab", {pulsation.eulerCards.begin(), pulsation.eulerCards.end()});
    for (const results::HarmonicLine& line : pulsation.harmonics)
        addTags(out, "pulsation tab / harmonic", line.quantities, afterHarmonicNumber(line.text), {}, Mark::None);
    if (pulsation.severity) {
        addCards(out, "pulsation tab", {pulsation.severity->cards.begin(), pulsation.severity->cards.end()});
        addTags(out, "pulsation tab / limit", pulsation.severity->limitLineQuantities, pulsation.severity->limitLine, {},
                Mark::None);
        addTags(out, "pulsation tab / gas", pulsation.severity->gasLineQuantities, pulsation.severity->gasLine, {},
                Mark::None);
    }
    const results::ResonanceSectionModel acoustic = results::acousticSection(r, p);
    addTags(out, "acoustic resonance / margin", acoustic.marginQuantities, acoustic.marginValue.text, {},
            markOfColor(acoustic.marginValue.color));
    for (const results::FrequencyCard& card : acoustic.cards)
        addTags(out, "acoustic resonance / " + card.label.toStdString(), card.quantities, card.value.text, {}, Mark::None);
    addHarmonicRows(out, "acoustic resonance", acoustic);
    for (const results::FourDOFSection section : results::fourDOFSections(r, p.valveType)) {
        if (section == results::FourDOFSection::RingBending) {
            const results::RingBendingModel ring =
                results::ringBending(r, p, analysis::resonanceVerdict(r, p.valveType),
                                     analysis::shownQuantity(QuantityId::FlutterRisk, r, p, s.mixture));
            addCards(out, "ring bending tab", ring.cards);
            for (const results::ModeRow& mode : ring.modes)
                addTags(out, "ring bending tab / " + mode.name.toStdString(), mode.quantities, mode.frequency, {}, Mark::None);
        }
        if (section == results::FourDOFSection::SeatContact && r.poppetSeatContact)
            addCards(out, "seat contact", results::seatContact(r, p).cards);
        if (section == results::FourDOFSection::TransverseFIV && r.poppetFIV)
            addCards(out, "transverse vibration", results::transverseFIV(r, p).cards);
        if (section == results::FourDOFSection::GuideCage) {
            const results::GuideCageModel guideCage = results::guideCage(r, p);
            for (const auto* row : {&guideCage.guide, &guideCage.cage})
                if (*row)
                    addTags(out, "guide and cage / " + (*row)->label.toStdString(), (*row)->readingQuantities,
                            (*row)->reading.text, {}, Mark::None);
        }
        if (section == results::FourDOFSection::SpringMass) {
            const results::ResonanceSectionModel modal =
                results::springMassSection(r, p, analysis::resonanceVerdict(r, p.valveType));
            for (const results::FrequencyCard& card : modal.cards)
                addTags(out, "spring-mass resonance / " + card.label.toStdString(), card.quantities, card.value.text, {},
                        Mark::None);
            addHarmonicRows(out, "spring-mass resonance", modal);
        }
        if (section == results::FourDOFSection::Helmholtz) {
            const results::FrequencyCheckModel cavity = results::helmholtzCavitySection(r, p);
            addCards(out, "ring bending tab / helmholtz", cavity.frequencies);
            addCards(out, "ring bending tab / helmholtz", cavity.inputs);
        }
        if (section == results::FourDOFSection::PlateFrequency) {
            const results::FrequencyCheckModel plate = results::ringPlateSection(r, p);
            addCards(out, "ring bending tab / plate frequency", plate.frequencies);
            addCards(out, "ring bending tab / plate frequency", plate.inputs);
        }
        if (section == results::FourDOFSection::FlutterFrequencyRatio)
            addCards(out, "ring bending tab / flutter frequency ratio", results::flutterRatioSection(r, p).cards);
    }
    const results::RodLoadModel rodLoad = results::rodLoadTab(r, p);
    addCards(out, "rod load tab", rodLoad.stage.cards);
    if (rodLoad.joint) addCards(out, "rod load tab / joint", rodLoad.joint->cards);
    if (rodLoad.severity) {
        addCards(out, "rod load tab / severity", rodLoad.severity->cards);
        addTags(out, "rod load tab / reversal line", rodLoad.severity->reversalLineQuantities,
                rodLoad.severity->reversalLine, {}, Mark::None);
    }
    addCards(out, "flutter tab", results::flutterStabilitySection(r, p).cards);
    const results::CvBandModel cvBand = results::cvBandTab(r, p);
    addCards(out, "cv band tab", {cvBand.cards.begin(), cvBand.cards.end()});
    addTags(out, "cv band tab / summary", cvBand.summaryQuantities, cvBand.summary, {},
            cvBand.grade == results::CvBandGrade::Within ? Mark::Pass
            : cvBand.grade == results::CvBandGrade::Wide ? Mark::Fail
                                                         : Mark::None);
    for (const results::EngineeringCard& card : results::valveEngineeringTab(r, p).cards) {
        const std::string where = "engineering card " + card.title.toStdString();
        for (const results::CardItem& item : card.body.items) {
            if (const auto* row = std::get_if<results::CardRow>(&item)) {
                const bool fails = row->mark == results::RowMark::Fail || row->mark == results::RowMark::Exceeded;
                const Mark mark = row->mark == results::RowMark::Pass ? Mark::Pass : fails ? Mark::Fail : Mark::None;
                addTags(out, where + " / " + row->label.toStdString(), row->quantities, row->value, row->unit, mark);
            } else if (const auto* tiles = std::get_if<results::CardTiles>(&item)) {
                addCards(out, where, tiles->tiles);
            }
        }
    }

    // Report pages.
    for (const report::CriterionRow& row : report::api618CriteriaRows(r, p, s.mixture, false))
        addTags(out, "criteria table / " + row.label.toStdString(), row.quantities, row.value, {},
                row.pass ? Mark::Pass : Mark::Fail);
    for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(r, p))
        addTags(out, "engineering criteria / " + row.label.toStdString(), row.quantities, row.value, {},
                row.pass ? Mark::Pass : Mark::Fail);
    for (const report::SummaryCheck& check : report::summaryChecklist(p, s.mixture, r))
        addTags(out, "summary checklist / " + check.label.toStdString(), check.quantities, {}, {},
                check.passes ? Mark::Pass : Mark::Fail);
    addReportRows(out, "summary performance", report::summaryPerformanceRows(p, r));
    for (const report::SubScoreBar& bar : report::stageSubScoreBars(r.healthScore))
        addTags(out, "sub-score bar / " + bar.label.toStdString(), bar.quantities, bar.scoreText, {},
                markOfColor(bar.color), true);
    const report::PerformancePageModel performance = report::performancePage(p, r);
    constexpr QuantityPlace kPageColumns[] = {QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge,
                                              QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge};
    for (const report::PerformanceTableRow& row : performance.table) {
        if (!row.quantity) continue;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            addTags(out, "report valve table / " + row.label.toStdString(),
                    {{*row.quantity, placeAt(*row.quantity, kPageColumns[i])}}, row.values[i], row.unit, Mark::None);
    }
    addReportRows(out, "report motion", performance.motion);
    addReportRows(out, "report heat transfer", performance.heatTransfer);
    addReportRows(out, "report spring and element", performance.springAndElement);
    addReportRows(out, "report configuration", performance.configuration);
    const report::GasAssessmentPage gasPage = report::gasAssessmentPage(r, p, s.mixture, true, false);
    addReportRows(out, "report gas state", gasPage.suction.rows);
    addReportRows(out, "report gas state", gasPage.discharge.rows);
    for (const report::CriterionRow& row : gasPage.criteria)
        addTags(out, "report gas criteria / " + row.label.toStdString(), row.quantities, row.value, {},
                row.pass ? Mark::Pass : Mark::Fail);
    const report::DynamicsPageModel dynamicsPage = report::dynamicsPage(p, r);
    addReportRows(out, "report rod load", dynamicsPage.rodLoadStrip);
    addReportRows(out, "report pulsation", dynamicsPage.pulsationStrip);
    addReportRows(out, "report cv band", dynamicsPage.cvStrip);
    for (const report::DynamicsColumn& column : dynamicsPage.variantColumns)
        addReportRows(out, "report dynamics " + column.title.toStdString(), column.rows);
    if (dynamicsPage.resonance) addReportRows(out, "report resonance", dynamicsPage.resonance->strip);
    addReportRows(out, "report guide and cage", dynamicsPage.guideAndCageStrip);
    if (dynamicsPage.seatContact) addReportRows(out, "report seat contact", dynamicsPage.seatContact->strip);
    addReportRows(out, "report jet lock-in", dynamicsPage.fivStrip);
    // The parameters page of a one-stage report: its computed row among the entered values.
    const model::CompressorParams stageRecords[] = {p};
    const report::ParametersPage parameters = report::parametersPage(p, s.mixture, stageRecords);
    for (const auto* group : {&parameters.firstGroup, &parameters.secondGroup})
        for (const report::ReportSection& section : *group) addReportRows(out, "report parameters", section.rows);
    const report::ReportTabModel tab = report::reportTab(p, r);
    addCards(out, "report tab", {tab.cards.begin(), tab.cards.end()});
    addReportRows(out, "report tab / operating conditions", tab.operatingConditions);
    addReportRows(out, "report summary / operating conditions", report::summaryOperatingRows(p, r));
    addPromptFigures(out, s);
    const auto [suctionState, dischargeState] = editors::eosCards(r, p);
    for (const editors::EOSCardInput& state : {suctionState, dischargeState})
        for (const editors::EOSCardRow& row :
             editors::eosCardRows(state.discharge, state.eos, state.temperatureK, state.pressureBar, state.model,
                                  state.withheld))
            addTags(out, "gas properties / " + row.label, row.quantities, QString::fromStdString(row.value), {}, Mark::None);
    for (const reference::LiveValue& v : reference::liveValues(r, p))
        addTags(out, "comparison live values / " + v.label.toStdString(), v.quantities, v.value, {}, Mark::None);
    // The optimizer's set-up card, its stage analysed.
    const optimizer::SweepSettings initialRanges;  // the ranges the catalogue reads the preload band at
    for (const optview::ShownFigure& hint :
         {optview::springRecommendation(p), optview::boeswirthRecommendation(p, initialRanges)})
        addTags(out, "optimizer set-up / " + hint.text.toStdString(), hint.quantities, hint.text, {}, Mark::None);
    if (const auto frenkel = optview::optimizerStageFrenkelWindow(&r, p, 0, 0))
        addTags(out, "optimizer set-up / Frenkel", frenkel->quantities, frenkel->text, {}, Mark::None);
    return out;
}

// ---- the demo's chain run: the multi-stage screen and report page ------------------------

//! One stage of the chain with the places the multi-stage screen and pages show
//! for it, held against the full analysis of the record the chain ran it with:
//! what the multi-stage report's assessment page of the stage and the
//! single-stage screens show for that record.
struct ChainStage {
    Stage stage;
    std::vector<Place> places;
    //! Every figure the chain gives of the stage, wherever a multi-stage page may come to show it.
    std::vector<Place> carried;
};

//! One machine's chain run: its stages, named "<name> stage <n>", and the places of the train's
//! totals, which are held against the catalogue's totals of the run.
struct ChainRun {
    std::vector<ChainStage> stages;
    std::vector<Place> totals;
    analysis::MultiStageResult chain;
};

ChainRun chainRunOf(const model::HLMProject& project, const std::string& name) {
    ChainRun result;
    std::vector<ChainStage>& out = result.stages;
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(project);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    if (chain == nullptr) return result;
    result.chain = *chain;
    const multistage::StageTable table = multistage::stageTable(*chain);
    const std::vector<report::StageTableRow> rows = report::stageTableRows(*chain);
    const std::vector<report::HealthChip> chips = report::healthChips(*chain);
    const std::vector<report::InterstageCell> interstageCells = report::interstageCells(*chain);
    const std::vector<model::HLMProject> projects =
        chainStageProjects(*chain, allStageParams(project), project.gasMixture);
    // The train's capacity is the first stage's, wherever a row shows it; its other totals are the chain's.
    std::vector<Place> train;
    for (const multistage::TotalsTile& tile : multistage::totalsTiles(*chain))
        addTags(train, "multi-stage totals", tile.quantities, tile.value, tile.unit, Mark::None);
    for (const multistage::TableCell& cell : table.total)
        addTags(train, "multi-stage table / total", cell.quantities, cell.text, {}, Mark::None);
    const multistage::MultiStageSummary summary = multistage::summarize(*chain);
    addTags(train, "multi-stage power chart / total", summary.powerTotalQuantities, summary.powerTotal, {}, Mark::None);
    addReportRows(train, "multi-stage page / performance",
                  report::multiStageSummaryBlocks(project.params, *chain)[1].rows);
    // The parameters page's per-stage grid: one column per stage.
    const std::vector<report::GridRow> parameterRows = report::perStageRows(allStageParams(project));
    // The interstage rows and the power chart's bars follow the computed stages in order.
    std::size_t interstageRow = 0;
    std::size_t interstageCell = 0;
    std::size_t powerBar = 0;
    const std::vector<QString> noLabels;
    const std::vector<QString>& powerLabels =
        summary.powerChart.barLayers.empty() ? noLabels : summary.powerChart.barLayers.front().topLabels;
    for (std::size_t i = 0; i < chain->stages.size(); ++i) {
        const analysis::StageResult& s = chain->stages[i];
        ChainStage cs{analysed(name + " stage " + std::to_string(s.stageNumber), projects[i].params, project.gasMixture),
                      {},
                      {}};
        for (const multistage::TableCell& cell : table.stages[i])
            addTags(cell.quantities == analysis::ShownTags{{QuantityId::TrainCapacity}} ? train : cs.places,
                    "multi-stage table", cell.quantities, cell.text, {},
                    cell.kind == multistage::CellKind::Badge ? markOfColor(cell.color) : Mark::None,
                    cell.kind == multistage::CellKind::Badge);
        // The velocity's flag stands in the next cell.
        for (const std::size_t flag : {10u, 12u})
            addTags(cs.places, "multi-stage table / API 618 flag", table.stages[i][flag - 1].quantities, {}, {},
                    table.stages[i][flag].text == QStringLiteral("✗") ? Mark::Fail : Mark::Pass);
        for (std::size_t c = 0; c < rows[i].cellQuantities.size(); ++c)
            addTags(cs.places, "multi-stage page", rows[i].cellQuantities[c], rows[i].cells[static_cast<int>(c)], {},
                    Mark::None);
        // The chip's colour has the report's own written bands (green from 85, orange from 70), not the
        // total's verdict (pass from 102): 97 is green and "Good". Its number is held here.
        addTags(cs.places, "multi-stage page / health chip", chips[i].quantities, chips[i].totalText, {}, Mark::None);
        if (s.isComputed() && i > 0 && interstageRow < summary.interstage.size()) {
            const multistage::InterstageRow& row = summary.interstage[interstageRow++];
            addTags(cs.places, "multi-stage interstage / pressure", row.pressureQuantities, row.pressure, {}, Mark::None);
            addTags(cs.places, "multi-stage interstage / temperature", row.temperatureQuantities, row.temperature, {},
                    Mark::None);
        }
        if (s.isComputed() && i > 0 && interstageCell < interstageCells.size()) {
            const report::InterstageCell& cell = interstageCells[interstageCell++];
            addReportRows(cs.places, "multi-stage page / interstage", {cell.pressure, cell.temperature});
        }
        if (s.isComputed() && powerBar < powerLabels.size()) {
            addTags(cs.places, "multi-stage power chart / label", summary.powerLabelQuantities[powerBar],
                    powerLabels[powerBar], {}, Mark::None);
            ++powerBar;
        }
        for (const std::vector<report::ReportRowText>& block : report::dynamicsBlocks(s))
            addReportRows(cs.places, "stage detail page / dynamics", block);
        for (const report::ReportSection& column : report::stageDataColumns(s))
            addReportRows(cs.places, "stage detail page / data", column.rows);
        for (const report::FrenkelLine& line : report::liftDurabilityLines(analysis::chainStageResult(s), s.params))
            addTags(cs.places, "stage detail page / lift durability", line.quantities, line.text, {},
                    line.pass ? Mark::Pass : Mark::Fail);
        // A poppet's M is shown for information: its line passes whatever the value.
        for (const report::FrenkelLine& line : report::frenkelMLines(analysis::chainStageResult(s), s.params))
            addTags(cs.places, "stage detail page / Frenkel M", line.quantities, line.text, {},
                    line.text.contains(QStringLiteral("(info)")) ? Mark::None : line.pass ? Mark::Pass : Mark::Fail);
        for (const report::FrenkelLine& line : report::frenkelPhiLines(analysis::chainStageResult(s), s.params))
            addTags(cs.places, "stage detail page / Frenkel φ", line.quantities, line.text, {},
                    line.pass ? Mark::Pass : Mark::Fail);
        constexpr QuantityPlace kGridColumns[] = {QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge,
                                                  QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge};
        for (const report::GridRow& row : report::stagePerformanceRows(s)) {
            EXPECT_TRUE(row.quantity) << row.label.toStdString() << " of the stage detail grid carries no quantity";
            for (std::size_t c = 0; row.quantity && c < std::size(kGridColumns); ++c)
                addTags(cs.places, "stage detail page / performance grid",
                        {{*row.quantity, placeAt(*row.quantity, kGridColumns[c])}}, row.values[static_cast<int>(c)],
                        row.values.back(), Mark::None);
        }
        for (const report::GridRow& row : parameterRows)
            if (row.quantity && static_cast<qsizetype>(i) < row.values.size())
                addTags(cs.places, "parameters page / " + row.label.toStdString(), {{*row.quantity}},
                        row.values[static_cast<qsizetype>(i)], {}, Mark::None);
        addTags(cs.places, "stage detail page / summary line", report::stageSummaryQuantities(),
                report::stageSummaryLine(s), {}, Mark::None);
        for (int id = 0; id < static_cast<int>(QuantityId::Count); ++id) {
            if (!analysis::chainStageCarries(static_cast<QuantityId>(id))) continue;
            for (const QuantityPlace place : analysis::quantityPlaces(static_cast<QuantityId>(id))) {
                const analysis::ShownQuantity q = analysis::chainStageQuantity({static_cast<QuantityId>(id), place}, s);
                const Mark mark = !q.risk                    ? Mark::None
                                  : *q.risk == Risk::Pass    ? Mark::Pass
                                  : *q.risk == Risk::Caution ? Mark::Caution
                                                             : Mark::Fail;
                addTags(cs.carried, "chain stage catalogue", {q.tag}, ui::quantityText(q), {}, mark, true);
            }
        }
        out.push_back(std::move(cs));
    }
    for (Place& place : train)
        (place.tag.id == QuantityId::TrainCapacity && !out.empty() ? out.front().places : result.totals)
            .push_back(std::move(place));
    return result;
}

//! The demo's chain, the demo with foil-thin rings (0.05 mm) whose bending modes come near the running
//! harmonics: the ring model's flutter risk then tells the entered thickness from any other; and the demo
//! with a plate valve in its third stage, a family whose flow, motion and checks differ from the rings'.
const std::vector<ChainRun>& chainRuns() {
    static const std::vector<ChainRun> runs = [] {
        const model::HLMProject demo = loadDemo();
        model::HLMProject thin = demo;
        for (std::size_t i = 0; i < thin.stageCount(); ++i) thin.stage(i)->ringThickness = 0.00005;
        model::HLMProject mixed = demo;
        if (model::CompressorParams* third = mixed.stage(2)) {
            third->valveType = model::ValveType::Plate;
            third->valveSubtype = model::defaultSubtype(model::ValveType::Plate);
        }
        return std::vector<ChainRun>{chainRunOf(demo, "chain"), chainRunOf(thin, "thin-ring chain"),
                                     chainRunOf(mixed, "chain with a plate stage")};
    }();
    return runs;
}

const std::vector<ChainStage>& chainStages() {
    static const std::vector<ChainStage> stages = [] {
        std::vector<ChainStage> out;
        for (const ChainRun& run : chainRuns()) out.insert(out.end(), run.stages.begin(), run.stages.end());
        return out;
    }();
    return stages;
}

// ---- the optimizer's figures of a design, against the analysis of the stage Apply makes of it ----

//! One valve end's optimum as Apply writes it: the stage the optimizer ran on, its candidates, the
//! candidate of that end and the analysis of the stage Apply makes of the pick. With optima at both
//! ends the candidates shown are those of the stage with both applied, so the analysis is of the
//! candidate's design either way.
struct AppliedOptimum {
    model::CompressorParams runStage;
    std::vector<model::OptimizationCandidate> shown;
    model::OptimizationCandidate applied;
    Stage stage;
};

//! The figures of `c` on the Optimizer screen (its best row, its table row) and the report's
//! optimizer page (its design point, health box and table row), each with its mark.
std::vector<Place> optimizerPlaces(const AppliedOptimum& a) {
    const model::OptimizationCandidate& c = a.applied;
    std::vector<Place> out;
    const optview::BestRowModel best = optview::bestRow(c.valveEnd, c, a.runStage);
    for (const optview::OptChipModel& chip : best.chips)
        addTags(out, "optimizer best row / " + chip.label.toStdString(), chip.quantities, chip.value, {},
                markOfColor(chip.color), true);
    for (const optview::ShownFigure& figure : best.summaryFigures)
        addTags(out, "optimizer best row / summary", figure.quantities, figure.text, {}, Mark::None);
    const optview::CandidateRow row = optview::candidateRow(c, true, a.runStage);
    // The lift's green marks the best candidate; the flutter cell is red where it fails and plain otherwise.
    addTags(out, "optimizer table / lift", row.lift.quantities, row.lift.text, {}, Mark::None);
    addTags(out, "optimizer table / loss", row.loss.quantities, row.loss.text, {}, Mark::None);
    addTags(out, "optimizer table / flutter", row.flutter.quantities, row.flutter.text, {},
            row.flutter.color == charts::ColorRole::Red ? Mark::Fail : Mark::None);
    addTags(out, "optimizer table / health", row.health.quantities, row.health.text, {}, markOfColor(row.health.color),
            true);
    addTags(out, "optimizer table / life", row.life.quantities, row.life.text, {}, markOfColor(row.life.color), true);
    // Red where the verdict fails, plain otherwise; the objectives in their bands' colours.
    for (const optview::CellText* risk : {&row.bounce, &row.fourDOF})
        addTags(out, "optimizer table / risk", risk->quantities, risk->text, {},
                risk->color == charts::ColorRole::Red ? Mark::Fail : Mark::None);
    for (const optview::CellText* objective : {&row.lossPercent, &row.dynamicsPercent})
        addTags(out, "optimizer table / objective", objective->quantities, objective->text, {},
                markOfColor(objective->color), true);
    for (const optview::SubScoreModel& bar : best.subScores)
        addTags(out, "optimizer best row / " + bar.label.toStdString(), bar.quantities, bar.percent, {},
                markOfColor(bar.color), true);
    if (best.robustness)
        addTags(out, "optimizer best row / robustness", best.robustness->quantities, best.robustness->text, {},
                best.robustness->color == charts::ColorRole::Orange ? Mark::Fail : Mark::None);

    // The end's column: its scatter badge names the best design, a type group its first.
    const optview::OptimizerResults results = optview::optimizerResults(a.shown, a.runStage, 0);
    const optview::EndColumn& column =
        c.valveEnd == model::ValveEnd::Suction ? results.suctionColumn : results.dischargeColumn;
    if (column.best && column.best->id == c.id && column.scatterBadge)
        addTags(out, "optimizer scatter badge", column.scatterBadgeQuantities, *column.scatterBadge, {}, Mark::None);
    for (const optview::TypeGroup& group : column.groups) {
        if (group.candidates.front().id != c.id) continue;
        addTags(out, "optimizer best by type", group.bestFigures[0].quantities, group.bestFigures[0].text, {},
                markOfColor(group.bestColor), true);
        addTags(out, "optimizer best by type / loss", group.bestFigures[1].quantities, group.bestFigures[1].text, {},
                Mark::None);
    }

    const report::OptimizerPage page = report::optimizerPage(a.runStage, a.shown, {});
    const std::optional<CandidatePick> pick = pickCandidates(a.shown);
    const model::OptimizationCandidate& optimum = a.shown[report::optimumIndex(a.shown)];
    if (optimum.id == c.id) {
        addReportRows(out, "report optimizer design point", page.designPoint.rows);
        // The M criterion's row says only its verdict, as a checklist does.
        for (const report::ReportRowText& r : page.healthAndScores[0].rows) {
            const bool verdictOnly = !r.value.contains(QRegularExpression(QStringLiteral("\\d")));
            addTags(out, "report optimizer health / " + r.label.toStdString(), r.quantities, verdictOnly ? QString() : r.value,
                    {}, markOfCell(r.value));
        }
        addReportRows(out, "report optimizer scores", page.healthAndScores[1].rows);
    } else if (page.otherEndDesignPoint && pick && ((pick->suction && pick->suction->id == c.id) ||
                                                    (pick->discharge && pick->discharge->id == c.id))) {
        addReportRows(out, "report optimizer design point", page.otherEndDesignPoint->rows);
    }
    const auto at = std::ranges::find(a.shown, c.id, &model::OptimizationCandidate::id);
    if (const auto i = static_cast<std::size_t>(at - a.shown.begin()); i < page.tableRows.size()) {
        const report::CandidateTableRow& tableRow = page.tableRows[i];
        for (qsizetype k = 0; k < tableRow.cells.size(); ++k)
            addTags(out, "report optimizer table", tableRow.cellQuantities[static_cast<std::size_t>(k)],
                    tableRow.cells[k], {}, Mark::None);
        addTags(out, "report optimizer table / Frenkel M", tableRow.frenkelQuantities, tableRow.frenkelText, {},
                markOfColor(tableRow.frenkelColor));
    }
    return out;
}

//! The stage Apply makes of a run's pick, and the pick of `end`.
AppliedOptimum appliedOptimum(const OptimizerRun& run, const std::string& name, model::ValveEnd end) {
    const model::HLMProject& project = run.project;
    AppliedOptimum a{.runStage = project.params, .shown = run.candidates, .applied = {}, .stage = {}};
    const std::optional<CandidatePick> pick = pickCandidates(a.shown);
    const std::optional<model::OptimizationCandidate>& chosen =
        !pick ? std::nullopt : end == model::ValveEnd::Suction ? pick->suction : pick->discharge;
    if (!chosen) return a;
    a.applied = *chosen;
    a.stage = analysed(name, applyCandidatePick(project.params, project.params, *pick), project.gasMixture);
    return a;
}

//! Optima of three families: the demo's multi-ring stages 3 (suction) and 4 (discharge), a plate
//! and a mushroom disc, and both ends of demo stage 3 with four valves per end, which pass every check.
const std::vector<AppliedOptimum>& appliedOptima() {
    static const std::vector<AppliedOptimum> optima = [] {
        const std::vector<OptimizerRun>& runs = optimizerRuns();
        return std::vector<AppliedOptimum>{
            appliedOptimum(runs[0], "demo stage 3, suction optimum applied", model::ValveEnd::Suction),
            appliedOptimum(runs[1], "demo stage 4, both optima applied, discharge figures", model::ValveEnd::Discharge),
            appliedOptimum(runs[2], "plate, suction optimum applied", model::ValveEnd::Suction),
            appliedOptimum(runs[3], "mushroom disc, suction optimum applied", model::ValveEnd::Suction),
            appliedOptimum(runs[4], "demo stage 3 with four valves per end, both optima applied, suction figures",
                           model::ValveEnd::Suction),
            appliedOptimum(runs[4], "demo stage 3 with four valves per end, both optima applied, discharge figures",
                           model::ValveEnd::Discharge),
        };
    }();
    return optima;
}

// ---- reading a place ------------------------------------------------------------------

//! The text of the `index`-th of `count` quantities: its part between " / " when
//! the text has one part per quantity, else the whole text.
QString partOf(const QString& text, int index, int count) {
    const QStringList parts = text.split(QStringLiteral(" / "));
    return count > 1 && parts.size() == count ? parts[index] : text;
}

//! The `index`-th number of a text, with its count of decimals; a number in
//! thousands ("~8.0k h") is read as its value with its step in units, and one
//! whose thousands are set apart ("12 345 h") as one number.
std::optional<std::pair<double, int>> numberIn(const QString& text, int index) {
    static const QRegularExpression number(
        QStringLiteral("[-−]?(?:\\d{1,3}(?: \\d{3})+(?![\\d.])|\\d+)(?:\\.(\\d+))?(k(?= ?h))?"));
    auto it = number.globalMatch(text);
    for (int i = 0; it.hasNext(); ++i) {
        const QRegularExpressionMatch m = it.next();
        if (i != index) continue;
        QString digits = m.captured(0);
        digits.replace(QStringLiteral("−"), QStringLiteral("-")).remove(QLatin1Char(' '));
        const bool thousands = digits.endsWith(QLatin1Char('k'));
        if (thousands) digits.chop(1);
        const auto decimals = static_cast<int>(m.captured(1).size());
        return thousands ? std::pair{1000.0 * digits.toDouble(), decimals - 3} : std::pair{digits.toDouble(), decimals};
    }
    return std::nullopt;
}

bool isBlank(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QStringLiteral("—") || t == QStringLiteral("n/a") || t.startsWith(QStringLiteral("—"));
}

//! The catalogue's answer for a tag: a stage's analysis, or the totals of a chain run.
using Catalogue = std::function<analysis::ShownQuantity(const QuantityTag&)>;

//! The number a place prints for its quantity, with its decimals; none where the
//! place shows no number. A capped text (">25 000") says the value lies at or above it.
struct PrintedNumber {
    double value = 0.0;
    int decimals = 0;
    bool capped = false;
};

//! The language a place is written in: the assistant's prompt is English whatever the
//! interface language, every other place follows it.
l10n::AppLanguage languageOf(const Place& place) {
    return place.where.starts_with("assistant prompt") ? l10n::AppLanguage::En : l10n::currentLanguage();
}

//! "not computed" as the place writes it.
QString notComputedWord(const Place& place) { return ui::toQString(l10n::text(l10n::L10n::notComputed, languageOf(place))); }

//! "not computed — <reason>" as the place writes it.
QString notComputedBecause(const Place& place, std::string_view reason) {
    return QString::fromStdString(analysis::notComputedBecause(reason, languageOf(place)));
}

std::optional<PrintedNumber> printedNumber(const Place& place) {
    const QString part = partOf(place.text, place.index, place.count);
    if (part.isEmpty() || isBlank(part) || part.contains(notComputedWord(place))) return std::nullopt;
    const QString trimmed = part.trimmed();
    const bool capped = trimmed.startsWith(QLatin1Char('>'));
    const auto shown = capped ? numberIn(trimmed.mid(1).remove(QLatin1Char(' ')), 0)
                              : numberIn(part, part != place.text ? 0 : place.index);
    if (!shown) return std::nullopt;
    return PrintedNumber{shown->first, shown->second, capped};
}

//! What is wrong with one place, or nothing.
std::optional<std::string> disagreement(const Place& place, const Catalogue& catalogue) {
    const analysis::ShownQuantity q = catalogue(place.tag);
    const analysis::QuantityInfo& info = analysis::quantityInfo(place.tag.id);
    const QString part = partOf(place.text, place.index, place.count);
    const bool split = part != place.text;
    if (!q.value) {
        if (languageOf(place) != l10n::AppLanguage::En && part.contains(notComputedWord(place)) &&
            analysis::reasonText(q.reason, languageOf(place)) == q.reason)
            return "gives the reason '" + q.reason + "' in English";
        if (q.notComputed == analysis::NotComputed::ValveDoesNotOpen) {
            // A figure of motion of a valve that stays shut is no number and passes nothing.
            if (!isBlank(part) && !part.contains(notComputedBecause(place, analysis::kValveDoesNotOpenReason)))
                return "shows '" + place.text.toStdString() + "' for a valve that does not open";
            if (place.mark == Mark::Pass) return "passes a valve that does not open";
            return std::nullopt;
        }
        const bool outside = q.notComputed == analysis::NotComputed::OutsideEnvelope ||
                             q.notComputed == analysis::NotComputed::OutsideFormulaRange;
        if (outside && (split || place.index == 0) && !isBlank(part) && !part.contains(notComputedBecause(place, q.reason)))
            return "shows '" + place.text.toStdString() + "' for a value outside its envelope (" + q.reason + ")";
        return std::nullopt;
    }
    if (!part.isEmpty() && !isBlank(part)) {
        if (part.contains(notComputedWord(place))) return "shows '" + place.text.toStdString() + "' for a value";
        const std::optional<PrintedNumber> shown = printedNumber(place);
        if (!shown) return "shows no number in '" + place.text.toStdString() + "'";
        const double halfStep = 0.5 * std::pow(10.0, -shown->decimals);
        const bool agrees = shown->capped ? *q.value >= shown->value
                                          : std::abs(shown->value - *q.value) <= halfStep * (1.0 + 1e-9) + 1e-12;
        if (!agrees)
            return "shows " + place.text.toStdString() + " where the catalogue has " + analysis::shownText(q);
    }
    // The unit column starts with the unit (which may hold a space, "% pts"): the catalogue's, as the
    // interface language writes it in a unit cell or as a note after the figure keeps its symbol; a
    // note may follow it.
    const QString unit = place.unit.trimmed();
    const QString symbol = QString::fromUtf8(info.unit.data(), static_cast<qsizetype>(info.unit.size()));
    const auto startsWithUnit = [&unit](const QString& u) { return unit == u || unit.startsWith(u + QLatin1Char(' ')); };
    if (!unit.isEmpty() && !info.unit.empty() && !startsWithUnit(ui::quantityUnit(place.tag.id)) && !startsWithUnit(symbol))
        return "unit '" + place.unit.toStdString() + "', the catalogue's is '" + std::string(info.unit) + "'";
    if (place.mark != Mark::None && q.risk) {
        // A colour of three bands tells them apart where the catalogue has bands; any
        // other mark says pass or fail, and a caution band passes.
        if (place.colour && info.limitSense == analysis::LimitSense::Bands) {
            const Mark expected = *q.risk == Risk::Fail   ? Mark::Fail
                                  : *q.risk == Risk::Pass ? Mark::Pass
                                                          : Mark::Caution;
            if (place.mark != expected)
                return "colour " + std::to_string(static_cast<int>(place.mark)) + ", the catalogue's band " +
                       std::to_string(static_cast<int>(expected));
        } else if (place.mark == Mark::Attention) {
            if (*q.risk == Risk::Pass) return "highlighted where the catalogue passes";
        } else {
            // A row of several quantities (both ends of one check) fails when any of them fails.
            const bool rowFails = std::ranges::any_of(place.row, [&](const QuantityTag& tag) {
                return catalogue(tag).risk == Risk::Fail;
            });
            if ((place.mark == Mark::Fail) != rowFails)
                return place.mark == Mark::Fail ? "fails where the catalogue passes" : "passes where the catalogue fails";
        }
    }
    return std::nullopt;
}

std::optional<std::string> disagreement(const Place& place, const Stage& s) {
    return disagreement(place, [&](const QuantityTag& tag) {
        return analysis::shownQuantity(tag, s.result, s.params, s.mixture);
    });
}

//! A stop of the optimizer's advisor and the design whose figure it names.
struct AdvisorPlace {
    Place place;
    model::OptimizationCandidate nearest;
};

//! The stops that name a figure no other optimizer surface shows (the peak lift of a valve that stays shut
//! none at all): two suction plates, the nearer blocked by the check, the other by the spring's fatigue; the figure the stop names (between its parentheses, before
//! its limit) is held against the catalogue's reading of the nearer design.
std::vector<AdvisorPlace> advisorPlaces(const model::CompressorParams& stage) {
    using model::FeasibilityCheck;
    struct Stop {
        FeasibilityCheck check;
        void (*carry)(model::OptimizationCandidate&);
    } const stops[] = {
        {FeasibilityCheck::ResonanceMargin, [](model::OptimizationCandidate& c) { c.resonanceMarginPct = 9.04; }},
        {FeasibilityCheck::OpenFraction, [](model::OptimizationCandidate& c) { c.leastOpenFraction = 0.1004; }},
        {FeasibilityCheck::ElementLife, [](model::OptimizationCandidate& c) { c.elementLifeHours = 3004.0; }},
        {FeasibilityCheck::ValvesOpen,
         [](model::OptimizationCandidate& c) {
             c.failingFigure = model::FailingFigure{
                 .tag = {QuantityId::PeakLift, analysis::QuantityPlace::Suction}, .value = 0.054, .limit = 0.1};
         }},
    };
    std::vector<AdvisorPlace> out;
    for (const Stop& stop : stops) {
        std::vector<model::OptimizationCandidate> designs(2);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            model::OptimizationCandidate& c = designs[i];
            c.valveEnd = model::ValveEnd::Suction;
            c.valveType = model::ValveType::Plate;
            c.score = 1.0 + static_cast<double>(i);
            c.liftInch = 1.0 / util::kMmPerInch;
            c.gasVelSuc = 1000.0;
            c.impactVelocityMs = 1.0;
            c.frenkelPhi = 0.2;
            c.liftDurMaxMm = 10.0;
            c.liftDurPass = true;
        }
        designs[0].blockingCheck = stop.check;
        stop.carry(designs[0]);
        designs[1].blockingCheck = FeasibilityCheck::SpringFatigue;
        for (const optview::AdvisorEntry& e : optview::diagnose(designs, stage)) {
            if (e.quantities.size() != 1) continue;
            const QString figure = e.title.section(QLatin1Char('('), -1).section(QStringLiteral(" — "), 0, 0);
            out.push_back({{.where = "optimizer advisor", .tag = e.quantities.front(), .text = figure}, designs[0]});
        }
    }
    return out;
}

//! What an optimizer place is held against: the analysis of the stage Apply makes of the design;
//! the figures the optimizer ranks a design by, which no analysis gives, the catalogue's reading of
//! the candidate.
Catalogue optimizerCatalogue(const AppliedOptimum& a) {
    return [&a](const QuantityTag& tag) {
        switch (tag.id) {
            case QuantityId::NormalisedLoss:
            case QuantityId::NormalisedDynamics:
            case QuantityId::DesignScore:
            case QuantityId::ScoreRobustnessSpread: return analysis::candidateQuantity(tag.id, a.applied, a.runStage);
            default: return analysis::shownQuantity(tag, a.stage.result, a.stage.params, a.stage.mixture);
        }
    };
}

//! The remaining-life tab's places for the stage set recorded as a run history, each with what it
//! is held against: the catalogue's reading of the estimate, or of the recorded run a row lists.
std::vector<std::pair<Place, Catalogue>> remainingLifePlaces() {
    const std::vector<model::RunHistoryEntry> history = recordedRuns();
    std::vector<std::pair<Place, Catalogue>> out;
    for (const std::int64_t stage : {0, 1}) {
        const std::optional<analysis::RULEstimate> estimate = analysis::RULEstimator::estimateForStage(history, stage);
        if (!estimate) continue;
        const results::RemainingLifeModel m = results::remainingLifeTab(estimate, history, QLocale::c());
        std::vector<Place> places;
        addTags(places, "remaining life / confidence", m.confidenceQuantities, m.confidenceLine.section(QStringLiteral(" ("), -1),
                {}, Mark::None);
        addTags(places, "remaining life / caption", m.historyCaptionQuantities, m.historyCaption.section(QStringLiteral(" ("), -1),
                {}, Mark::None);
        addCards(places, "remaining life", {m.cards.begin(), m.cards.end()});
        const Catalogue ofEstimate = [e = *estimate](const QuantityTag& tag) {
            return analysis::remainingLifeQuantity(tag.id, e);
        };
        for (const Place& place : places) out.emplace_back(place, ofEstimate);
        // The rows list the stage's runs newest first.
        const std::vector<model::RunHistoryEntry> runs = analysis::RULEstimator::stageRuns(history, stage);
        for (std::size_t k = 0; k < m.rows.size(); ++k) {
            std::vector<Place> row;
            // Each figure after its letter ("B:", "F:", "H:"), so that one withheld, whose reason
            // stands in its place, leaves the others read where they are.
            const QStringList figures = m.rows[k].risks.split(QRegularExpression(QStringLiteral(" (?=[FH]:)")));
            EXPECT_EQ(static_cast<std::size_t>(figures.size()), m.rows[k].riskQuantities.size())
                << m.rows[k].risks.toStdString();
            for (qsizetype i = 0; i < figures.size() && static_cast<std::size_t>(i) < m.rows[k].riskQuantities.size(); ++i)
                addTags(row, "remaining life / recorded run", {m.rows[k].riskQuantities[static_cast<std::size_t>(i)]},
                        figures[i], {}, Mark::None);
            const Catalogue ofRun = [e = runs.at(runs.size() - 1 - k)](const QuantityTag& tag) {
                return analysis::recordedRunQuantity(tag.id, e);
            };
            for (const Place& place : row) out.emplace_back(place, ofRun);
        }
    }
    return out;
}

TEST(ShownQuantityAgreement, EveryPlaceShowsTheCataloguesValueUnitAndVerdict) {
    std::map<std::string, std::set<std::string>> placesOfKey;
    // Per id, the decimals each surface prints it at: one id, one precision everywhere.
    std::map<std::string_view, std::map<int, std::set<std::string>>> precisionsOfId;
    const auto notePrecision = [&](const Place& place) {
        if (const std::optional<PrintedNumber> shown = printedNumber(place); shown && !shown->capped)
            precisionsOfId[analysis::quantityInfo(place.tag.id).key][shown->decimals].insert(
                place.where.substr(0, place.where.find(" / ")));
    };
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        for (const Stage& s : stageSet()) {
            SCOPED_TRACE(s.name + " (" + std::string(l10n::rawValue(language)) + ")");
            ASSERT_TRUE(s.result.isComplete());
            for (const Place& place : everyPlace(s)) {
                const std::string key = analysis::quantityKey(place.tag);
                placesOfKey[key].insert(place.where.substr(0, place.where.find(" / ")));
                notePrecision(place);
                if (const auto wrong = disagreement(place, s)) ADD_FAILURE() << key << " at " << place.where << ": " << *wrong;
            }
        }
    }
    for (const ChainStage& cs : chainStages()) {
        SCOPED_TRACE(cs.stage.name);
        for (const Place& place : cs.places) {
            const std::string key = analysis::quantityKey(place.tag);
            placesOfKey[key].insert(place.where);
            notePrecision(place);
            if (const auto wrong = disagreement(place, cs.stage)) ADD_FAILURE() << key << " at " << place.where << ": " << *wrong;
        }
        for (const Place& place : cs.carried)
            if (const auto wrong = disagreement(place, cs.stage))
                ADD_FAILURE() << analysis::quantityKey(place.tag) << " at " << place.where << ": " << *wrong;
    }
    for (const ChainRun& run : chainRuns()) {
        const Catalogue totals = [&](const QuantityTag& tag) { return analysis::shownChainQuantity(tag.id, run.chain); };
        for (const Place& place : run.totals) {
            const std::string key = analysis::quantityKey(place.tag);
            placesOfKey[key].insert(place.where);
            notePrecision(place);
            if (const auto wrong = disagreement(place, totals))
                ADD_FAILURE() << key << " at " << place.where << ": " << *wrong;
        }
    }
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        for (const auto& [place, catalogue] : remainingLifePlaces()) {
            const std::string key = analysis::quantityKey(place.tag);
            placesOfKey[key].insert(place.where.substr(0, place.where.find(" / ")));
            notePrecision(place);
            if (const auto wrong = disagreement(place, catalogue))
                ADD_FAILURE() << rawValue(language) << ": " << key << " at " << place.where << ": " << *wrong;
        }
    }
    EXPECT_FALSE(chainStages().empty()) << "the demo's chain run gave no stages";
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De}) {
        test::LanguageScope scope(language);
        for (const AppliedOptimum& a : appliedOptima()) {
            SCOPED_TRACE(a.stage.name);
            if (!a.applied.isFeasible) continue;  // the test below names it
            for (const Place& place : optimizerPlaces(a)) {
                const std::string key = analysis::quantityKey(place.tag);
                placesOfKey[key].insert(place.where.substr(0, place.where.find(" / ")));
                notePrecision(place);
                if (const auto wrong = disagreement(place, optimizerCatalogue(a)))
                    ADD_FAILURE() << key << " at " << place.where << ": " << *wrong;
            }
        }
    }
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De}) {
        test::LanguageScope scope(language);
        const model::CompressorParams stage = chainStages().front().stage.params;
        for (const AdvisorPlace& a : advisorPlaces(stage)) {
            const std::string key = analysis::quantityKey(a.place.tag);
            placesOfKey[key].insert(a.place.where);
            const Catalogue ofNearest = [&](const QuantityTag& tag) {
                return analysis::candidateQuantity(tag, a.nearest, stage);
            };
            if (const auto wrong = disagreement(a.place, ofNearest))
                ADD_FAILURE() << key << " at " << a.place.where << ": " << *wrong;
        }
    }
    // Every catalogued quantity is shown somewhere.
    for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
        const std::string key(analysis::quantityInfo(static_cast<QuantityId>(i)).key);
        bool shown = false;
        for (const auto& [k, places] : placesOfKey) shown = shown || k.starts_with(key);
        EXPECT_TRUE(shown) << key << " is catalogued but no model shows it";
    }
    std::string multi;
    for (const auto& [key, places] : placesOfKey)
        if (places.size() > 1) multi += key + " (" + std::to_string(places.size()) + " surfaces)\n";
    RecordProperty("shownOnSeveralSurfaces", multi);
    std::cout << "Quantities shown on several surfaces:\n" << multi;
    std::string precisions;
    for (const auto& [key, decimals] : precisionsOfId) {
        if (decimals.size() < 2) continue;
        precisions += std::string(key) + ":";
        for (const auto& [d, surfaces] : decimals) {
            precisions += " " + std::to_string(d) + " (";
            for (const std::string& surface : surfaces) precisions += surface + ", ";
            precisions.resize(precisions.size() - 2);
            precisions += ")";
        }
        precisions += "\n";
    }
    EXPECT_EQ(precisions, "") << "quantities shown at several precisions (decimals and the surfaces that print them)";
}

TEST(ShownQuantityAgreement, EveryFigureTheOptimizerShowsOfAnAppliedDesignIsHeldAgainstItsAnalysis) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // Demo stage 3 has no feasible design once feasibility is every verdict of the analysis a swept
    // field moves (Frenkel's lift durability and φ block its ranges): its optimum is not applied.
    int feasible = 0;
    for (const AppliedOptimum& a : appliedOptima()) {
        SCOPED_TRACE(a.stage.name);
        if (!a.applied.isFeasible) continue;
        ++feasible;
        ASSERT_TRUE(a.stage.result.isComplete());
        // Every figure the candidate carries is shown on both the screen and the report page, so the
        // agreement test above holds each of them; those of a poppet's M have no verdict but a number.
        std::map<std::string, std::set<std::string>> surfaces;
        for (const Place& place : optimizerPlaces(a))
            surfaces[analysis::quantityKey(place.tag)].insert(place.where.substr(0, place.where.find(" / ")));
        for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
            const auto id = static_cast<QuantityId>(i);
            if (!analysis::candidateCarries(id)) continue;
            const std::string key = analysis::quantityKey(analysis::candidateTag(id, a.applied));
            // Shown by the advisor alone, which names them where they block every design of an end (the
            // element velocity, the resonance margin, the sound level and the sliding wear's figures where
            // they block the nearest design).
            const bool advisorOnly = id == QuantityId::FrenkelPhi || id == QuantityId::ValveOpenLag ||
                                     id == QuantityId::ValveCloseLag || id == QuantityId::CvUncertainty ||
                                     id == QuantityId::ElementVelocity || id == QuantityId::ResonanceMargin ||
                                     id == QuantityId::LeastOpenFraction || id == QuantityId::EstimatedLife ||
                                     id == QuantityId::SoundPressureLevel || id == QuantityId::SlidingWearLife ||
                                     id == QuantityId::PvProduct;
            // The score stands on the report's scores of its optimum alone; a spread only for a rated design.
            const bool pageOptimum = a.shown[report::optimumIndex(a.shown)].id == a.applied.id;
            if (id == QuantityId::DesignScore && !pageOptimum) continue;
            if (id == QuantityId::ScoreRobustnessSpread && !(a.applied.robustnessSpread >= 0.0)) continue;
            EXPECT_EQ(surfaces.contains(key), !advisorOnly) << key;
        }
    }
    EXPECT_GE(feasible, 1);
}

TEST(ShownQuantityAgreement, TheReportPrintsTheDesignOfEveryEndTheScreenShowsAsApplied) {
    // Apply writes both ends where both have an optimum: the report prints a design-point box for each
    // end whose column on the screen shows that optimum as its best, with the lift the screen shows.
    test::LanguageScope english(l10n::AppLanguage::En);
    int bothEnds = 0;
    for (const AppliedOptimum& a : appliedOptima()) {
        SCOPED_TRACE(a.stage.name);
        const std::optional<CandidatePick> pick = pickCandidates(a.shown);
        ASSERT_TRUE(pick.has_value());
        const optview::OptimizerResults results = optview::optimizerResults(a.shown, a.runStage, 0);
        const report::OptimizerPage page = report::optimizerPage(a.runStage, a.shown, {});
        const model::OptimizationCandidate& optimum = a.shown[report::optimumIndex(a.shown)];
        int screenEnds = 0;
        for (const auto& [end, column, picked] :
             {std::tuple{model::ValveEnd::Suction, &results.suctionColumn, &pick->suction},
              std::tuple{model::ValveEnd::Discharge, &results.dischargeColumn, &pick->discharge}}) {
            if (!column->best || !*picked || column->best->id != (*picked)->id) continue;
            ++screenEnds;
            const report::ReportSection* box = optimum.id == (*picked)->id ? &page.designPoint
                                               : page.otherEndDesignPoint ? &*page.otherEndDesignPoint
                                                                          : nullptr;
            ASSERT_NE(box, nullptr) << "the report prints no design point of the " << rawValue(end) << " end";
            const QuantityTag lift = analysis::candidateTag(QuantityId::ValveLift, **picked);
            const auto row = std::ranges::find_if(box->rows, [&](const report::ReportRowText& r) {
                return r.quantities == analysis::ShownTags{lift};
            });
            ASSERT_NE(row, box->rows.end()) << rawValue(end);
            const optview::BestRowModel screen = optview::bestRow(end, **picked, a.runStage);
            const auto chip = std::ranges::find_if(screen.chips, [&](const optview::OptChipModel& c) {
                return c.quantities == analysis::ShownTags{lift};
            });
            ASSERT_NE(chip, screen.chips.end()) << rawValue(end);
            EXPECT_TRUE(row->value.startsWith(chip->value)) << row->value.toStdString() << " vs " << chip->value.toStdString();
        }
        EXPECT_EQ(page.otherEndDesignPoint.has_value(), screenEnds == 2);
        bothEnds += screenEnds == 2 ? 1 : 0;
    }
    EXPECT_GT(bothEnds, 0) << "no stage of the set applies both ends";
}

TEST(ShownQuantityAgreement, AValveThatDoesNotOpenShowsNoMotionOnAnySurface) {
    const auto shut = std::ranges::find(stageSet(), std::string(kShutStage), &Stage::name);
    ASSERT_NE(shut, stageSet().end());
    ASSERT_FALSE(analysis::valveOpeningVerdict(shut->result, shut->params).pass);
    std::set<std::string> surfaces;
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        for (const Place& place : everyPlace(*shut)) {
            if (!analysis::isMotionQuantity(place.tag.id)) continue;
            const std::string key = analysis::quantityKey(place.tag);
            EXPECT_NE(place.mark, Mark::Pass) << key << " at " << place.where;
            const QString part = partOf(place.text, place.index, place.count);
            if (isBlank(part)) continue;
            surfaces.insert(place.where.substr(0, place.where.find(" / ")));
            // "nicht berechnet — Ventil öffnet nicht", "не рассчитано — клапан не открывается"
            EXPECT_TRUE(part.contains(notComputedBecause(place, analysis::kValveDoesNotOpenReason)))
                << rawValue(language) << ": " << key << " at " << place.where << " shows '" << place.text.toStdString()
                << "'";
        }
    }
    for (const char* surface : {"metric grid", "performance table", "valve dynamics summary", "API 618 tab",
                                "criteria table", "report motion", "report tab"})
        EXPECT_TRUE(surfaces.contains(surface)) << surface << " shows no motion figure";
    // Nor does the pressure-drop card judge the drop it does not show.
    const auto drop = results::valvePressureDropSection(shut->result, shut->params);
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->verdict.color, charts::ColorRole::Secondary) << drop->verdict.text.toStdString();
}

TEST(ShownQuantityAgreement, AValveThatDoesNotOpenShowsNoFigureOfItsGasOrWearOnAnySurface) {
    // Demo stage 1 under a 40 N preload stays shut: its seat drop (0.1189 / 0.1152 bar), flow force
    // (157.2 N), reduced velocity (76.7 / 83.3), sliding-wear life (12,217 h) and field life stood as
    // numbers on cards that read them around the catalogue. Every place showing a figure the catalogue
    // withholds for the shut valve now gives that reason.
    const auto shut = std::ranges::find(stageSet(), std::string(kShutStage), &Stage::name);
    ASSERT_NE(shut, stageSet().end());
    std::set<analysis::QuantityId> seen;
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::Ru}) {
        test::LanguageScope scope(language);
        for (const Place& place : everyPlace(*shut)) {
            const analysis::ShownQuantity q = analysis::shownQuantity(place.tag, shut->result, shut->params, shut->mixture);
            if (q.value || q.reason != analysis::kValveDoesNotOpenReason) continue;
            const std::string key = analysis::quantityKey(place.tag);
            EXPECT_NE(place.mark, Mark::Pass) << key << " at " << place.where;
            const QString part = partOf(place.text, place.index, place.count);
            if (isBlank(part)) continue;
            seen.insert(place.tag.id);
            EXPECT_TRUE(part.contains(notComputedBecause(place, q.reason).section(QStringLiteral(" ("), 0, 0)))
                << rawValue(language) << ": " << key << " at " << place.where << " shows '" << place.text.toStdString()
                << "'";
        }
    }
    for (const analysis::QuantityId id : {analysis::QuantityId::SeatGasForce, analysis::QuantityId::ReducedVelocity, analysis::QuantityId::SlidingWearLife,
                                          analysis::QuantityId::SeatFieldLife})
        EXPECT_TRUE(seen.contains(id)) << analysis::quantityKey({id}) << " is shown nowhere with its reason";
}

TEST(ShownQuantityAgreement, AStageWhoseFlowModelDeliversNoGasShowsNoFigureOfItOnAnySurface) {
    // Demo stage 1 as a mushroom disc: its suction drop of 1.90 bar exceeds its 1.2 bar line, so its flow
    // model delivers no gas, and its flow chokes first. Every surface leaves out, or says why of, each
    // figure the catalogue withholds for that.
    const model::HLMProject demo = loadDemo();
    model::CompressorParams params = *demo.stage(0);
    editors::chooseValveType(params, model::ValveType::MushroomDisc);
    const Stage s = analysed("demo stage 1 as a mushroom disc", params, demo.gasMixture);
    ASSERT_FALSE(s.result.flowResult.delivers());
    std::set<std::string> surfaces;
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De}) {
        test::LanguageScope scope(language);
        for (const Place& place : everyPlace(s)) {
            const analysis::ShownQuantity q = analysis::shownQuantity(place.tag, s.result, s.params, s.mixture);
            if (q.value || q.reason != analysis::kChokedValveFlowReason) continue;
            const std::string key = analysis::quantityKey(place.tag);
            EXPECT_NE(place.mark, Mark::Pass) << key << " at " << place.where;
            const QString part = partOf(place.text, place.index, place.count);
            if (isBlank(part)) continue;
            surfaces.insert(place.where.substr(0, place.where.find(" / ")));
            // The prompt's figures are read up to a bracket: the reason as far as its own.
            EXPECT_TRUE(part.contains(notComputedBecause(place, q.reason).section(QStringLiteral(" ("), 0, 0)))
                << rawValue(language) << ": " << key << " at " << place.where << " shows '" << place.text.toStdString()
                << "'";
        }
    }
    for (const char* surface : {"health card", "assistant prompt", "performance table"})
        EXPECT_TRUE(surfaces.contains(surface)) << surface << " gives no reason for a stage whose flow model delivers no gas";
}

TEST(ShownQuantityEnvelope, EveryCataloguedQuantityOfTheStageSetLiesInItsEnvelope) {
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
            const auto id = static_cast<QuantityId>(i);
            for (const QuantityPlace place : analysis::quantityPlaces(id)) {
                const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, s.result, s.params, s.mixture);
                EXPECT_NE(q.notComputed, analysis::NotComputed::OutsideEnvelope)
                    << analysis::quantityKey(q.tag) << ": " << q.reason;
            }
        }
    }
}

TEST(ShownQuantityEnvelope, ModelsShowAnImpossibleValueAsNotComputed) {
    test::LanguageScope english(l10n::AppLanguage::En);
    Stage s = stageSet().front();
    s.result.portVelocCoeff.expansionFactorY = 1.382;
    s.result.portVelocCoeff.alphaVSuc = std::max(s.result.portVelocCoeff.alphaVSuc, 0.5);
    s.result.tDisCorrected = -10.0;  // below absolute zero
    s.result.healthScore.impactScore = 25.0;
    const std::set<std::string> expected{"expansionFactorY", "dischargeTemperature", "healthImpactScore"};
    std::set<std::string> seen;
    for (const Place& place : everyPlace(s)) {
        const std::string key = analysis::quantityKey(place.tag);
        if (!expected.contains(key) || place.text.isEmpty()) continue;
        seen.insert(key);
        EXPECT_TRUE(place.text.startsWith(QStringLiteral("not computed — ")))
            << key << " at " << place.where << " shows '" << place.text.toStdString() << "'";
        EXPECT_NE(place.mark, Mark::Pass) << key << " at " << place.where;
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace hlm::app
