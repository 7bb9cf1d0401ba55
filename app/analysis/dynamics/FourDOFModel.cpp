/*
 * Chooses the sections of the ring-bending tab that suit a valve type and builds the plain data
 * for the ring, seat-contact, transverse and guide/cage sections. fourDOFSections lists a section
 * only where it applies, and seatContact and transverseFIV rely on that, since they dereference
 * optional results without a test. Most figures come through analysis::shownQuantity, which yields
 * a number or, where the value is withheld, a text to show in its place. Band words, notes and
 * some pass flags come straight from the AnalysisResult, so the builders join the two sources and
 * must not put a band or verdict beside a withheld figure.
 */
#include "app/analysis/dynamics/FourDOFModel.h"

#include <algorithm>

#include "app/analysis/dynamics/FlutterModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/physics/FourDOFRingModel.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;
using ui::toQString;

namespace {


// Both numbers go without decimals and without a unit, which the card supplies once for the pair.
QString pair(double a, double b) { return formatFixed(0, a) + QStringLiteral(" / ") + formatFixed(0, b); }

}  // namespace

// The order of the pushes is the order of the returned list. The valve's own sections lead, then
// the four common ones, then those that depend on a computed frequency. A valve that is neither
// ring or plate nor a poppet with a seat-contact result starts at SpringMass.
std::vector<FourDOFSection> fourDOFSections(const analysis::AnalysisResult& r, model::ValveType valveType) {
    using S = FourDOFSection;
    const bool poppet = model::isPoppetFamily(valveType);
    std::vector<S> sections;
    // The ring model has nothing to say of a reed: its cards read 0 Hz and a margin of 100 %.
    if (model::isRingPlateFamily(valveType)) {
        sections.push_back(S::RingBending);
    } else if (poppet && r.poppetSeatContact) {
        // SeatContact and TransverseFIV are listed only when their results exist, which is the
        // precondition of their builders. GuideCage needs no such test, because guideCage copes
        // with either of its results being absent.
        sections.push_back(S::SeatContact);
        if (r.poppetFIV) sections.push_back(S::TransverseFIV);
        sections.push_back(S::GuideCage);
    }
    for (S always : {S::SpringMass, S::Acoustic, S::FlutterStability, S::GasSpring}) sections.push_back(always);
    // A ratio needs both frequencies above zero; a NaN fails the comparison too and drops the
    // section. Poppets are left out whatever the figures say.
    if (!poppet && r.flutterFreqRatio.fNatGasHz > 0.0 && r.flutterFreqRatio.fExcHz > 0.0)
        sections.push_back(S::FlutterFrequencyRatio);
    // Unlike its two neighbours this section is open to poppets as well: only the frequency
    // decides.
    if (r.helmholtzReson.fHelmholtzHz > 0.0) sections.push_back(S::Helmholtz);
    if (!poppet && r.ringPlateFreq.fNaturalHz > 0.0) sections.push_back(S::PlateFrequency);
    return sections;
}

// Ring bending without a critical mode leaves the switch and reads "none", just as
// ResonantMode::None does, so an empty criticalMode is never dereferenced. The two plate modes
// have fixed localized names and take nothing from the ring result.
QString resonantModeName(const physics::FourDOFResult& ring, analysis::ResonantMode mode) {
    using analysis::ResonantMode;
    switch (mode) {
        case ResonantMode::RingBending:
            if (ring.criticalMode) return toQString(ring.criticalMode->name);
            break;
        case ResonantMode::PlateOval: return localizedText(L10n::ovalModePlateFormula);
        case ResonantMode::PlateTriangular: return localizedText(L10n::triangularModePlateFormula);
        case ResonantMode::None: break;
    }
    return localizedText(L10n::none);
}

QString resonanceMarginLabel() {
    // The margin is the bending modes' alone: the label says so, as the spring–mass mode nearer a harmonic
    // is flagged by rows of its own.
    return localizedText(L10n::resonanceMargin) + QStringLiteral("  (") + localizedText(L10n::nearestMode) +
           QStringLiteral(", 1×–6×; ") + localizedText(L10n::springMassModeApart) + u')';
}

QString rigidModeLabel() { return localizedText(L10n::rigidModeToNearestHarmonic); }

// A withheld distance shows the catalogue's text alone, without percent sign or band. With a
// value, a pass puts the band in parentheses as the flag threshold, and any other risk puts the
// warning mark and the flag word before it.
QString rigidModeText(const analysis::ShownQuantity& rigidDistance) {
    if (!rigidDistance.value) return ui::quantityText(rigidDistance);
    // A limit of 10 gives the band "< 10 %"; a quantity without a limit would read "< 0 %".
    const QString band = QStringLiteral("< ") + formatFixed(0, rigidDistance.limit.value_or(0.0)) + QStringLiteral(" %");
    return ui::quantityText(rigidDistance) + QStringLiteral(" %  ") +
           (rigidDistance.risk == analysis::Risk::Pass
                ? QStringLiteral("(") + localizedText(L10n::flagThreshold) + u' ' + band + u')'
                : QStringLiteral("⚠ ") + localizedText(L10n::flutterFlag) + QStringLiteral(" (") + band + u')');
}

//! The ring model's number of its rigid (spring–mass) mode.
constexpr int kRigidRingModeId = 1;

// Any id other than 1, 2 or 3 reads as the square mode, so a further ring mode needs a case of its
// own here.
analysis::QuantityId ringModeQuantity(int modeId) {
    using analysis::QuantityId;
    switch (modeId) {
        case kRigidRingModeId: return QuantityId::RingRigidModeFrequency;
        case 2: return QuantityId::RingOvalModeFrequency;
        case 3: return QuantityId::RingTriangularModeFrequency;
        default: return QuantityId::RingSquareModeFrequency;
    }
}

// Only a bending mode at risk gets the red cross. The rigid mode gets an orange warning, in line
// with its being flagged apart from the bending modes' margin.
ColoredText ringModeVerdict(const physics::RingMode& mode) {
    if (!mode.isFlutterRisk) return {QStringLiteral("OK"), ColorRole::Green};
    if (mode.id == kRigidRingModeId) return {QStringLiteral("⚠ Risk"), ColorRole::Orange};
    return {QStringLiteral("✗ Risk"), ColorRole::Red};
}

// The resonance verdict and the flutter risk arrive ready made from the caller; the mode
// frequencies and the rigid mode's distance are looked up here. The result is a set of summary
// cards and one row per ring mode.
RingBendingModel ringBending(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const analysis::ResonanceVerdict& resonance, const analysis::ShownQuantity& flutterRisk) {
    const physics::FourDOFResult& f = result.fourDOFResult;
    // The rigid mode's card and the mode rows share this lookup, so the same mode cannot show two
    // different frequencies.
    const auto modeFrequency = [&](int modeId) {
        return analysis::shownQuantity(ringModeQuantity(modeId), result, params);
    };
    RingBendingModel m;
    m.cards = {
        // The rigid mode is the ring on its spring.
        quantityCard(QStringLiteral("Spring-mass f_n ") + localizedText(L10n::fourDofRingModelNote), modeFrequency(1)),
        // The ring model's index is the flutter risk judged for rings and plates, at its shown decimals.
        // The flutter risk judged for the stage: none for a valve that does not open.
        quantityCard(governingFlutterLabel(params.valveType), flutterRisk),
        {resonanceMarginLabel(),
         formatFixed(analysis::quantityInfo(analysis::QuantityId::ResonanceMargin).decimals, resonance.marginPercent),
         QStringLiteral("%"), ui::verdictColor(resonance.pass ? analysis::Risk::Pass : analysis::Risk::Fail),
         {{analysis::QuantityId::ResonanceMargin}}},
        {localizedText(L10n::criticalMode), resonantModeName(f, resonance.mode), {}},
    };
    // The rigid mode near a harmonic is flagged beside the margin, which it never makes.
    const analysis::ShownQuantity rigid =
        analysis::shownQuantity(analysis::QuantityId::RingRigidModeHarmonicDistance, result, params);
    // The text brings its own percent sign and band, so the card's unit stays empty.
    m.cards.push_back({rigidModeLabel(), rigidModeText(rigid), {}, ui::verdictColor(rigid.risk), ui::tagOf(rigid)});
    // Name, description and risk flag come from the mode itself, the frequency from the catalogue
    // by the mode's id. The ids must therefore agree with ringModeQuantity, or a row would pair
    // one mode's name with another's frequency.
    for (const physics::RingMode& mode : f.modes) {
        const analysis::ShownQuantity frequency = modeFrequency(mode.id);
        m.modes.push_back({toQString(mode.name), toQString(mode.description) + QStringLiteral("  ") + localizedText(L10n::fourDofRingModelNote),
                           ui::quantityTextWithUnit(frequency),
                           ringModeVerdict(mode),
                           ui::tagOf(frequency)});
    }
    return m;
}

// Requires result.poppetSeatContact to hold a value; fourDOFSections lists the section only then.
SeatContactModel seatContact(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    const analysis::PoppetSeatContactResult& c = *result.poppetSeatContact;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    const analysis::ShownQuantity staticForce = shown(QuantityId::PoppetStaticSeatForce);
    const analysis::ShownQuantity impactForce = shown(QuantityId::PoppetImpactSeatForce);
    const analysis::ShownQuantity wear = shown(QuantityId::PoppetWearIndex);
    // The static Hertz seat pressure times the impact velocity: not the PV of the preload's face pressure.
    MetricCardData wearCard = quantityCard(ui::localizedText(l10n::L10n::wearIndexStaticLabel), wear);
    // The level word rates the number, so it is added only when there is one; a withheld index
    // keeps its text alone.
    if (wear.value) wearCard.value += QStringLiteral("  (") + toQString(c.wearLevel()) + QStringLiteral(")");
    const analysis::ShownQuantity staticPressure = shown(QuantityId::PoppetStaticContactPressure);
    const analysis::ShownQuantity impactPressure = shown(QuantityId::PoppetImpactContactPressure);
    // The verdict judges both pressures: where one is withheld it says why, and judges nothing.
    const analysis::ShownQuantity& unjudged = !staticPressure.value ? staticPressure : impactPressure;
    // With the static pressure present, unjudged is the impact pressure whether or not that has a
    // value. Testing unjudged alone therefore covers both, and when both are withheld the static
    // one's text is shown.
    const bool pass = c.staticPass && c.impactPass;
    const ColoredText verdict =
        !unjudged.value ? ColoredText{ui::quantityText(unjudged), ColorRole::Secondary}
        : pass          ? ColoredText{QStringLiteral("✓ Within allowables"), ColorRole::Green}
                        : ColoredText{QStringLiteral("⚠ Exceeds allowable — review material/seat"), ColorRole::Orange};
    // A unit follows numbers only: with a force withheld each number carries its own.
    const bool bothForces = staticForce.value && impactForce.value;
    // With both forces known the card reads like "120 / 340" and carries the unit N once. With the
    // impact force withheld it reads like "120 N / " and the withheld text, and the card's unit is
    // empty.
    const auto force = [&](const analysis::ShownQuantity& q) {
        return bothForces ? ui::quantityText(q) : ui::quantityTextWithUnit(q);
    };
    return {
        .cards = {
            quantityCard(QStringLiteral("Static seating pressure"), staticPressure),
            quantityCard(QStringLiteral("Impact contact pressure"), impactPressure),
            // The entered material's allowances.
            {QStringLiteral("Allowable static / dynamic"), pair(c.allowStaticMPa, c.allowImpactMPa), ui::unitText(QStringLiteral("MPa"))},
            wearCard,
            {QStringLiteral("Seating force / impact force"),
             force(staticForce) + QStringLiteral(" / ") + force(impactForce), bothForces ? ui::unitText(QStringLiteral("N")) : QString(),
             charts::ColorRole::Primary,
             {staticForce.tag, impactForce.tag}},
            quantityCard(QStringLiteral("Contact half-width b"), shown(QuantityId::PoppetContactHalfWidth)),
        },
        .note = ui::withScreenUnits(toQString(c.note)),
        .verdict = verdict,
    };
}

// Requires result.poppetFIV to hold a value, as fourDOFSections ensures. Where the check does not
// apply, the model holds the note and no cards.
TransverseFIVModel transverseFIV(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::PoppetFIVResult& v = *result.poppetFIV;
    TransverseFIVModel m;
    m.note = ui::withScreenUnits(toQString(v.note));
    if (!v.applicable) return m;
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // The jet the note names is the vortex's: where the vortex is withheld, the note says why in its place.
    const analysis::ShownQuantity vortex = shown(QuantityId::PoppetVortexFrequency);
    // This replaces the whole note set above rather than adding to it, so no jet figure stands
    // beside a withheld vortex frequency.
    if (!vortex.value) m.note = QStringLiteral("v_jet: ") + ui::quantityText(vortex);
    const analysis::ShownQuantity vortexRatio = shown(QuantityId::PoppetVortexRatio);
    MetricCardData ratio = quantityCard(QStringLiteral("Ratio f_v/f_lat"), vortexRatio);
    // The ratio is a bare number, so the missing-value text takes the place of a unit.
    ratio.unit = ui::missingValue();
    // There are four cards in either case: a withheld ratio swaps the content of the last card and
    // does not drop it. The band word comes from the result, its colour from the ratio's risk.
    m.cards = {
        quantityCard(QStringLiteral("f_vortex (St=0.2)"), vortex),
        quantityCard(QStringLiteral("f_lateral (spring)"), shown(QuantityId::PoppetLateralFrequency)),
        ratio,
        // The band is the ratio's verdict: none where the ratio is withheld.
        vortexRatio.value ? MetricCardData{QStringLiteral("Lock-in risk"), toQString(v.band), {},
                                           ui::verdictColor(vortexRatio.risk)}
                          : quantityCard(QStringLiteral("Lock-in risk"), vortexRatio),
    };
    return m;
}

// The guide and cage rows are independent: each is filled only when its own result exists, and
// otherwise stays as GuideCageModel starts it. Within a row, a check that does not apply shows its
// note as the reading.
GuideCageModel guideCage(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    const std::optional<analysis::PoppetGuideWearResult>& g = result.poppetGuideWear;
    const std::optional<analysis::PoppetMaldistributionResult>& m = result.poppetMaldistribution;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    GuideCageModel out;
    if (g) {
        ScreeningRow row;
        row.label = QStringLiteral("Guide wear  (Archard p·v)");
        const analysis::ShownQuantity pv = shown(QuantityId::PoppetGuideWearIndex);
        // This case has to come before the plain applicable one, which would otherwise print a
        // band beside a withheld index.
        if (g->applicable && !pv.value) {
            // A valve that never lifts wears no guide: the row says why, and only that.
            row.reading = {ui::quantityText(pv), ColorRole::Secondary};
            row.readingQuantities = {pv.tag};
        } else if (g->applicable) {
            // The colour hangs on the exact band words: any word other than "High" and "Moderate"
            // turns green, so a band renamed in the core must be renamed here too.
            const ColorRole color = g->band == "High"       ? ColorRole::Orange
                                    : g->band == "Moderate" ? ColorRole::Yellow
                                                            : ColorRole::Green;
            const analysis::ShownQuantity pressure = shown(QuantityId::GuideBearingPressure);
            const analysis::ShownQuantity speed = shown(QuantityId::GuideSlideSpeed);
            row.reading = {QStringLiteral("p=") + ui::quantityTextWithUnit(pressure) + QStringLiteral(" · v=") +
                               ui::quantityTextWithUnit(speed) + QStringLiteral(" → p·v=") + ui::quantityTextWithUnit(pv) +
                               QStringLiteral("  (") + toQString(g->band) + QStringLiteral(")"),
                           color};
            // The tags stand in the order in which the figures appear in the reading: pressure,
            // speed, product.
            row.readingQuantities = {pressure.tag, speed.tag, pv.tag};
            row.noteBelow = toQString(g->note);
        } else {
            // The note moves up into the reading here, and noteBelow stays unset so that it is not
            // shown twice.
            row.reading = {toQString(g->note), ColorRole::Secondary};
        }
        out.guide = row;
    }
    if (m) {
        ScreeningRow row;
        row.label = QStringLiteral("Cage maldistribution  (worst poppet)");
        if (m->applicable) {
            const analysis::ShownQuantity nominal = shown(QuantityId::CageNominalImpact);
            const analysis::ShownQuantity worst = shown(QuantityId::CageWorstImpact);
            // The outer row's impact is the impact the API 618 checklist fails: the same verdict, a red
            // cross where it fails, and the limit at the impact's own decimals.
            const bool pass = worst.risk != analysis::Risk::Fail;
            // At one decimal, a nominal 3.0, a worst 4.2 and a limit of 5.0 read "v_imp 3.0 → 4.2"
            // with the unit, then the limit in parentheses and the mark. The unit follows the
            // worst impact only and serves all three numbers.
            row.reading = {QStringLiteral("v_imp ") + ui::quantityText(nominal) + QStringLiteral(" → ") +
                               ui::quantityTextWithUnit(worst) + QStringLiteral("  (") + localizedText(L10n::limitMax) + u' ' +
                               formatFixed(analysis::quantityInfo(QuantityId::CageWorstImpact).decimals, m->limitMs) +
                               QStringLiteral(")  ") + (pass ? QStringLiteral("✓") : QStringLiteral("✗")),
                           ui::verdictColor(worst.risk, ColorRole::Green)};
            row.readingQuantities = {nominal.tag, worst.tag};
            row.noteBelow = toQString(m->note);
        } else {
            // As in the guide row, the note is the reading itself, in the secondary colour, and no
            // tags are set because no figure is shown.
            row.reading = {toQString(m->note), ColorRole::Secondary};
        }
        out.cage = row;
    }
    return out;
}

}  // namespace hlm::app::results
