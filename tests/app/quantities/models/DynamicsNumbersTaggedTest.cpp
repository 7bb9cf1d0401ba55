// Every number the Analysis screen's frame, its dynamics and remaining-life tabs,
// the Performance tab's Cv_eff chart and the Parameters screen's low-ΔP badge show
// for the stage set names the catalogued quantity it is: a row, card or line whose
// text holds a digit carries a tag, except the few listed below that only echo
// what was entered.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/LowDPRingModel.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/ui/Text.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/StageVerdicts.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::dynamicstags {
namespace {

using analysis::ShownTags;

//! One shown text and the quantities it names.
struct ShownRow {
    // Doubles as the key of the exemption list and the name printed when a check fails. A row is
    // excused by this string alone, so two rows pushed under the same string are excused or
    // checked together.
    std::string where;
    QString text;
    // Kept beside the text exactly as the model handed it over. An empty list is legitimate for a
    // text without digits; with a digit in the text it fails the check unless the row's place is
    // exempt.
    ShownTags tags;
};

//! Rows that echo an entered value, by where they stand: never an engineering result.
const std::set<std::string>& echoesOfInputs() {
    // Built once and matched by whole string, so each entry must be spelled exactly as
    // dynamicsRows() spells the place it pushes. Renaming a place on one side only fails the test
    // twice over: its row is no longer excused, and the entry here is never seen.
    static const std::set<std::string> rows{
        "header pill / run caption",          // the entered suction temperature
        "header pill / gas model",            // the chosen equation of state, whose name may hold digits
        "header pill / polytropic exponent",  // the entered polytropic n
        "harmonic number",                    // "2×": which running-speed harmonic a table row is
        "effective cd / rated lift",          // the entered lift
        "plate material",                     // E and ρ of the entered element material
        "poppet allowances",                  // the entered poppet material's allowable contact pressures
        "ring bending / critical mode",       // the name of a mode, "Oval (n=2)"
    };
    return rows;
}

// Turns a section's cards into rows named "<section> / <label>". The prefix is dropped for
// material cards, so that one exemption covers them in whichever section they appear.
void addCards(std::vector<ShownRow>& out, const std::string& where, const std::vector<results::MetricCardData>& cards) {
    for (const results::MetricCardData& card : cards) {
        // Whole labels are compared, so a longer label that merely begins with E keeps its section
        // name and must carry a tag.
        const bool material = card.label == QStringLiteral("E") || card.label == QStringLiteral("ρ");
        out.push_back({material ? "plate material" : where + " / " + card.label.toStdString(), card.value, card.quantities});
    }
}

// Takes the sections whose card count is fixed at compile time. A std::array does not convert to a
// std::vector, so without this overload those calls would not compile; the cards are copied and
// handed to the overload above, which keeps the material rule in one place.
template <std::size_t N>
void addCards(std::vector<ShownRow>& out, const std::string& where, const std::array<results::MetricCardData, N>& cards) {
    addCards(out, where, std::vector<results::MetricCardData>(cards.begin(), cards.end()));
}

//! Every cell of a harmonic table; a cell that only names its harmonic ("2×") is listed apart.
void addHarmonicRows(std::vector<ShownRow>& out, const std::string& where, const results::ResonanceSectionModel& section) {
    for (const results::HarmonicTableRow& row : section.rows) {
        // Guards the indexing below, where cells and their tags are read by the same position. A
        // fatal assertion needs a function returning void, and it leaves only this helper:
        // dynamicsRows() carries on with its other sections while the test is already marked as
        // failed.
        ASSERT_EQ(row.cellQuantities.size(), row.cells.size()) << where;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            // Both conditions are needed. An untagged "2×" is filed as a harmonic number and
            // excused; a tagged cell ending in "×" stays a harmonic row and is checked with its
            // tags; an untagged "50.33 Hz" also stays a harmonic row, and fails.
            const bool number = row.cellQuantities[c].empty() && row.cells[c].text.endsWith(QStringLiteral("×"));
            out.push_back({number ? "harmonic number" : where + " / harmonic row", row.cells[c].text, row.cellQuantities[c]});
        }
    }
}

//! Every value text of the screen's frame and of its dynamics tabs for one stage.
std::vector<ShownRow> dynamicsRows(const Stage& s) {
    // Everything below comes from the same model builders, fed with one stage's result and
    // parameters, and nothing is judged here: the calling test applies the exemptions and the tag
    // check. Optional sections add rows only where the stage has them, so the set of places
    // differs from stage to stage.
    const analysis::AnalysisResult& r = s.result;
    const model::CompressorParams& p = s.params;
    std::vector<ShownRow> out;

    // Frame: header pills, metric grid and health card.
    const std::vector<results::StatusPillData> pills = results::headerPills(r, p);
    // The first two pills are recognised by position and the polytropic one by the end of its
    // label. Putting a new pill in front of them would shift the exemptions onto the wrong pills,
    // so this chain has to follow the order that headerPills() returns.
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const QString& label = pills[i].label;
        const std::string where = i == 0   ? "header pill / run caption"
                                  : i == 1 ? "header pill / gas model"
                                  : label.endsWith(QStringLiteral("(poly)")) ? "header pill / polytropic exponent"
                                           : "header pill / " + label.toStdString();
        // A pill has no separate value text: its label holds the number, so the label is what gets
        // checked.
        out.push_back({where, label, pills[i].quantities});
    }
    for (const results::MetricGroup& group : results::metricGrid(r, p, 0.0))
        addCards(out, "metric grid", group.cards);
    const results::HealthCardModel health =
results::healthCard(r, p);
    out.push_back({"health card / total", health.totalText, health.totalQuantities});
    out.push_back({"health card / life", health.lifeText, health.lifeQuantities});
    for (const results::ScoreChip& chip : health.chips) out.push_back({"health card / chip", chip.valueText, chip.quantities});

    // API 618 tab.
    for (const results::AssessmentRow& row : results::assessmentRows(r, p, s.mixture))
        out.push_back({"API 618 / " + row.label.toStdString(), row.value, row.quantities});

    // Valve dynamics tab.
    const results::ODEDynamicsModel dynamics = results::odeDynamics(r, p);
    // Pointers to the two lists are looped over, which avoids copying them; both ends share one
    // place name, so a failure is told apart by the text it prints.
    for (const auto* lines : {&dynamics.suctionLines, &dynamics.dischargeLines})
        for (const results::SummaryLine& line : *lines) out.push_back({"valve dynamics summary", line.text, line.quantities});
    // The timing map is optional, and a stage without one simply adds no rows here.
    if (dynamics.timing) {
        for (const results::TimingRow& row : dynamics.timing->rows) {
            const std::string where = "timing map / " + row.label.toStdString();
            // Each column is pushed with its own tags rather than the row as a whole, so a missing
            // tag on one column cannot hide behind a tagged neighbour.
            out.push_back({where + " / open", row.open, row.openQuantities});
            out.push_back({where + " / close", row.close, row.closeQuantities});
            out.push_back({where + " / duration", row.duration, row.durationQuantities});
            out.push_back({where + " / ideal", row.ideal, row.idealQuantities});
            out.push_back({where + " / lag", row.lag, row.lagQuantities});
        }
        out.push_back({"timing map / close lag line", dynamics.timing->closeLagLine, dynamics.timing->closeLagQuantities});
    }
    if (dynamics.cd) {
        for (const results::CdRow& row : *dynamics.cd) {
            out.push_back({"effective cd / input", row.cdInput, row.cdInputQuantities});
            // Pushed with no tags at all, so this row rests entirely on its entry in the exemption
            // list.
            out.push_back({"effective cd / rated lift", row.ratedLift, {}});
            out.push_back({"effective cd / mean open", row.meanOpen, row.meanOpenQuantities});
            out.push_back({"effective cd / eta", row.eta, row.etaQuantities});
            out.push_back({"effective cd / cd eff", row.cdEff, row.cdEffQuantities});
        }
    }
    if (dynamics.portVelocity)
        for (const auto& cards : dynamics.portVelocity->rows) addCards(out, "port velocity", cards);
    if (dynamics.pressureDrop)
        for (const auto& cards : dynamics.pressureDrop->rows) addCards(out, "valve pressure drop", cards);
    // Each end's forces are optional. The loop holds pointers to the optionals, so the first
    // dereference tests whether the end has forces and the second reaches its cards.
    for (const auto* forces : {&dynamics.headEndForces, &dynamics.crankEndForces})
        if (*forces)
            for (const results::ForceCard& card : (*forces)->cards)
                out.push_back({"force balance / " + card.label.toStdString(), card.value, card.quantities});

    // The Parameters screen's low-ΔP badge of the stage.
    if (const auto badge = results::lowDPBadge(analysis::LowDPRingDiagnostic::evaluate(p, p.pSucGauge, p.pDisGauge)))
        out.push_back({"low-ΔP badge", badge->text, badge->quantities});

    // The Performance tab's Cv_eff chart: its markers' captions.
    for (const results::CvEffMarker& marker : results::cvEffMarkers(r, p))
        out.push_back({"cv_eff chart / marker", marker.caption, marker.quantities});

    // Heat transfer, Cv band, pulsation and rod load tabs.
    addCards(out, "heat transfer", results::heatTransferTab(r, p).cards);
    // Held in a local because two parts of the same model are read, the cards and the summary
    // line, and building it twice would repeat the work.
    const results::CvBandModel cvBand = results::cvBandTab(r, p);
    addCards(out, "cv band", cvBand.cards);
    out.push_back({"cv band / summary", cvBand.summary, cvBand.summaryQuantities});
    const results::PulsationModel pulsation = results::pulsationTab(r, p);
    addCards(out, "pulsation", pulsation.eulerCards);
    // The line and its risk wording are joined into one text, so a digit in either part calls for
    // the line's tag.
    for (const results::HarmonicLine& line : pulsation.harmonics)
        out.push_back({"pulsation harmonic", line.text + QStringLiteral(" ") + line.risk, line.quantities});
    if (pulsation.severity) {
        addCards(out, "pulsation severity", pulsation.severity->cards);
        out.push_back({"pulsation severity / limit", pulsation.severity->limitLine, pulsation.severity->limitLineQuantities});
        out.push_back({"pulsation severity / gas", pulsation.severity->gasLine, pulsation.severity->gasLineQuantities});
    }
    const results::RodLoadModel rodLoad = results::rodLoadTab(r, p);
    addCards(out, "rod load", rodLoad.stage.cards);
    if (rodLoad.joint) addCards(out, "rod load / joint", rodLoad.joint->cards);
    if (rodLoad.severity) {
        addCards(out, "rod load severity", rodLoad.severity->cards);
        out.push_back({"rod load severity / line", rodLoad.severity->reversalLine, rodLoad.severity->reversalLineQuantities});
    }

    // Ring bending tab and the checks below it.
    const results::FlutterStabilityModel flutter = results::flutterStabilitySection(r, p);
    addCards(out, "flutter stability", flutter.cards);
    for (const results::FlutterEndRow& row : flutter.rows) {
        const std::string where = "flutter stability / " + row.name.toStdString();
        out.push_back({where + " / curtain", row.curtainVelocity, row.curtainVelocityQuantities});
        out.push_back({where + " / reduced velocity", row.reducedVelocity.text, row.reducedVelocityQuantities});
        out.push_back({where + " / onset", row.percentOfOnset.text, row.percentOfOnsetQuantities});
    }
    out.push_back({"flutter stability / decrement", flutter.decrementLine, flutter.decrementQuantities});
    addCards(out, "gas spring", results::gasSpringSection(r, p).cards);
    // The list of sections depends on the valve type, and each branch below calls its section's
    // builder only when that section is listed. A section with no branch here adds no rows and so
    // goes unchecked: a new one needs a branch of its own.
    for (const results::FourDOFSection section : results::fourDOFSections(r, p.valveType)) {
        using S = results::FourDOFSection;
        if (section == S::RingBending) {
            const results::RingBendingModel ring =
                results::ringBending(r, p, analysis::resonanceVerdict(r, p.valveType),
                                     analysis::shownQuantity(analysis::QuantityId::FlutterRisk, r, p, s.mixture));
            for (const results::MetricCardData& card : ring.cards) {
                // Compared with the localized label, so it holds in whichever language is active,
                // unlike the English prefix used for the poppet allowances further down.
                const bool mode = card.label == ui::localizedText(l10n::L10n::criticalMode);
                out.push_back({mode ? "ring bending / critical mode" : "ring bending / " + card.label.toStdString(),
                               card.value, card.quantities});
            }
            for (const results::ModeRow& row : ring.modes)
                out.push_back({"ring bending / " + row.name.toStdString(), row.frequency, row.quantities});
        }
        // The section being listed is not enough: the contact result is optional and is tested
        // before the card builder runs. The transverse FIV branch does the same with its own
        // result.
        if (section == S::SeatContact && r.poppetSeatContact)
            for (const results::MetricCardData& card : results::seatContact(r, p).cards) {
                // An English prefix, which matches only while the calling test holds the language
                // at English. In another language the allowance cards would lose their exemption.
                const bool allowance = card.label.startsWith(QStringLiteral("Allowable"));
                out.push_back({allowance ? "poppet allowances" : "seat contact / " + card.label.toStdString(), card.value,
                               card.quantities});
            }
        if (section == S::TransverseFIV && r.poppetFIV) addCards(out, "transverse FIV", results::transverseFIV(r, p).cards);
        if (section == S::GuideCage) {
            const results::GuideCageModel guideCage = results::guideCage(r, p);
            // Guide and cage are separate optionals, so a stage may add both rows, one or neither.
            for (const auto* row : {&guideCage.guide, &guideCage.cage})
                if (*row) out.push_back({"guide and cage / " + (*row)->label.toStdString(), (*row)->reading.text,
                                         (*row)->readingQuantities});
        }
        if (section == S::SpringMass) {
            const results::ResonanceSectionModel modal = results::springMassSection(r, p, analysis::resonanceVerdict(r, p.valveType));
            for (const results::FrequencyCard& card : modal.cards)
                out.push_back({"spring-mass / " + card.label.toStdString(), card.value.text, card.quantities});
            addHarmonicRows(out, "spring-mass", modal);
            // The margin stands outside both the cards and the harmonic table, so it has to be
            // added by itself.
            out.push_back({"spring-mass / margin", modal.marginValue.text, modal.marginQuantities});
        }
        if (section == S::Acoustic) {
            const results::ResonanceSectionModel acoustic = results::acousticSection(r, p);
            for (const results::FrequencyCard& card : acoustic.cards)
                out.push_back({"acoustic / " + card.label.toStdString(), card.value.text, card.quantities});
            addHarmonicRows(out, "acoustic", acoustic);
            out.push_back({"acoustic / margin", acoustic.marginValue.text, acoustic.marginQuantities});
        }
        if (section == S::FlutterFrequencyRatio) addCards(out, "flutter frequency ratio", results::flutterRatioSection(r, p).cards);
        if (section == S::Helmholtz) {
            const results::FrequencyCheckModel cavity = results::helmholtzCavitySection(r, p);
            addCards(out, "helmholtz", cavity.frequencies);
            addCards(out, "helmholtz", cavity.inputs);
        }
        if (section == S::PlateFrequency) {
            const results::FrequencyCheckModel plate = results::ringPlateSection(r, p);
            addCards(out, "plate frequency", plate.frequencies);
            addCards(out, "plate frequency", plate.inputs);
        }
    }
    return out;
}

// Gathers the rows of each stage in the set, skips those whose place is exempt and requires the
// rest to name a quantity wherever they show a number. It also works in the other direction,
// requiring every exemption to be met at least once.
TEST(DynamicsNumbersTagged, EveryNumberOfTheFrameAndDynamicsTabsNamesItsQuantity) {
    // Fixes the language for the whole test, since the place names are built from labels and the
    // exemption list is written in English.
    test::LanguageScope english(l10n::AppLanguage::En);
    // Filled across all stages and compared only after the loop, because a single stage need not
    // show every exempt row: poppet allowances, for example, come only from a stage with a poppet
    // contact result.
    std::set<std::string> echoesSeen;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        for (const ShownRow& row : dynamicsRows(s)) {
            if (echoesOfInputs().contains(row.where)) {
                // Recorded before the row is skipped; otherwise the closing check would report
                // every exemption as unused.
                echoesSeen.insert(row.where);
                continue;
            }
            EXPECT_FALSE(showsUntaggedNumber(row.text, row.tags)) << row.where << " shows '" << row.text.toStdString()
                                                                  << "' without naming its quantity";
        }
    }
    // The list names no row that is gone.
    for (const std::string& echo : echoesOfInputs()) EXPECT_TRUE(echoesSeen.contains(echo)) << echo;
}

// Runs the same tag check on the estimates made from the recorded runs, for two stage indexes. The
// exemption list is not consulted here, so a number in any of these rows needs a tag, whatever its
// place name.
TEST(DynamicsNumbersTagged, EveryNumberOfTheRemainingLifeTabNamesItsQuantity) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const std::vector<model::RunHistoryEntry> history = recordedRuns();
    for (const std::int64_t stage : {0, 1}) {
        SCOPED_TRACE(stage);
        const results::RemainingLifeModel m =
            results::remainingLifeTab(analysis::RULEstimator::estimateForStage(history, stage), history, QLocale::c());
        // Without an estimate the tab would have no figures worth checking. Being fatal, a failure
        // here ends the whole test, including the second stage.
        ASSERT_TRUE(m.hasEstimate);
        std::vector<ShownRow> rows{{"confidence", m.confidenceLine, m.confidenceQuantities},
                                   {"history caption", m.historyCaption, m.historyCaptionQuantities}};
        addCards(rows, "remaining life", m.cards);
        for (const results::HistoryRow& row : m.rows) rows.push_back({"recorded run", row.risks, row.riskQuantities});
        // Keeps the check from passing on nothing: with no recorded runs the loop that adds them
        // would contribute no rows and no failure.
        ASSERT_FALSE(m.rows.empty());
        for (const ShownRow& row : rows)
            EXPECT_FALSE(showsUntaggedNumber(row.text, row.tags)) << row.where << " shows '" << row.text.toStdString()
                                                                  << "' without naming its quantity";
        // Not listed: a run's stage badge ("S2") and date, which name the run, not a figure of it.
    }
}

// Works on a hand-built result instead of an analysed stage, so the flag and the two frequencies
// can be set against each other. The first half expects the value withheld, the second expects it
// shown.
TEST(DynamicsNumbersTagged, TheModalChecksSpringMassModeIsNotTheFlutterChecks) {
    // Without an entered element mass the modal check makes no spring–mass check, while the flutter
    // check works from the estimated mass: the two places must not show one name with two values.
    test::LanguageScope english(l10n::AppLanguage::En);
    analysis::AnalysisResult r;
    // A finite, printable number on purpose: if the section ignored the flag below, this value
    // would appear on the card and the text comparison would fail.
    r.modalResult.fSpring = 1.0e6;  // √(k / 1e-9 kg): no mass entered
    r.modalResult.fExc = 25.0;
    r.modalResult.springModeChecked = false;
    // Differs from the modal value, so a card that fell back on the flutter check's frequency
    // would show 48.2 Hz and be caught.
    r.flutterStability.fNaturalHz = 48.2;
    const results::ResonanceSectionModel modal = results::springMassSection(r, {}, {});
    ASSERT_FALSE(modal.cards.empty());
    EXPECT_EQ(modal.cards.front().value.text, "not computed — not given by this run");
    // The tag stays on the card although its value is withheld, and it names the modal check's own
    // quantity, not the flutter check's.
    EXPECT_EQ(modal.cards.front().quantities, (ShownTags{{analysis::QuantityId::ModalSpringFrequency}}));

    // With a mass entered both read √(k/m)/2π: k = 4000 N/m, m = 0.04 kg gives 50.33 Hz.
    r.modalResult.fSpring = std::sqrt(4000.0 / 0.04) / (2.0 * std::numbers::pi);
    // Has to be set along with the frequency, since the flag is what lets the card print it.
    r.modalResult.springModeChecked = true;
    // By hand: 4000 / 0.04 = 100000, its root is 316.23 rad/s, and divided by 2π that is 50.33 Hz.
    // The comparison also fixes the two decimals and the unit.
    EXPECT_EQ(results::springMassSection(r, {}, {}).cards.front().value.text, "50.33 Hz");
}

}  // namespace
}  // namespace hlm::app::dynamicstags
