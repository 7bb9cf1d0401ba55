/*
 * Builds the texts of the dynamics page from one stage's parameters and analysis result, without
 * any layout. dynamicsPage picks the variant from the valve type, lets the poppet or the ring
 * filler write the title and upper blocks, then adds the resonance, rod load, pulsation and Cv
 * strips that both variants share. Most figures are fetched through analysis::shownQuantity, which
 * yields a value or none together with a tag, and the rows carry that tag on. The resonance
 * verdict and the spring-mass frequency are fetched once and handed down, so the blocks that print
 * them cannot disagree.
 */
#include "app/report/DynamicsPageModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/PoppetSeatAngle.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

QString text(const std::string& s) { return QString::fromStdString(s); }

QString mark(bool passes) { return passes ? QStringLiteral("✓") : QStringLiteral("✗"); }

//! A pulsation factor as "×1.0138".
ReportRowText factorRow(const QString& label, const analysis::ShownQuantity& factor) {
    // The sign is added only in front of a number; without a value the text from quantityText
    // stands alone, with no stray "×" before it.
    return {label, (factor.value ? QStringLiteral("×") : QString()) + ui::quantityText(factor), ui::tagOf(factor)};
}

ReportRowText reversalAngleRow(const analysis::ShownQuantity& angle) {
    return {QString::fromUtf8(results::kReversalAngleLabel), results::reversalAngleText(angle), ui::tagOf(angle)};
}

//! The head-end run of one end, each figure from the catalogue.
DynamicsColumn valveColumn(const QString& title, const analysis::AnalysisResult& r, const model::CompressorParams& p,
                           bool suction) {
    // One position serves both the figures and the suffix of the title, so the heading names the
    // same cylinder end that the rows are read from.
    const analysis::QuantityPlace position = analysis::headRunPosition(p, suction);
    // Binds the position, result and parameters, so a row needs only its label and quantity. The
    // lambda holds references and is used only within this call.
    const auto row = [&](const char* label, analysis::QuantityId id) {
        return tagged(QString::fromUtf8(label), analysis::shownQuantity({id, position}, r, p));
    };
    using analysis::QuantityId;
    return {title + ui::cylinderEndSuffix(p, position),
            {row("Resonance flutter risk", QuantityId::RunFlutterRisk), row("Bounces / rev", QuantityId::RunBounceCount),
             row("Max impact velocity", QuantityId::RunImpactVelocity),
             row("Max poppet velocity", QuantityId::RunPeakVelocity),
             row("Driven share", QuantityId::RunOpenFraction)}};
}

QString seatAngleText(const model::CompressorParams& p) {
    if (p.poppetSeatAngleDeg > 0.5) return sprintf("%.0f°", p.poppetSeatAngleDeg);
    return sprintf("%.0f° (auto)", analysis::automaticSeatAngleDeg(p.valveSubtype));
}

// Fills the title, the three columns and, where the result holds them, the seat contact, FIV,
// guide wear and cage rows. A strip whose analysis is missing or not applicable stays empty, which
// the page reads as nothing to draw.
void fillPoppetVariant(const model::CompressorParams& p, const analysis::AnalysisResult& r, DynamicsPageModel& m) {
    m.title = QStringLiteral("Dynamics — Poppet ODE · Rod Load · Pulsation · Cv Band");
    m.variantHeading = QStringLiteral("POPPET DYNAMICS  (LUMPED-MASS ODE, PER POPPET)");
    // The columns print in this order. A poppet count of 0 or less is shown as 1, and the moving
    // mass is multiplied by 1000 to be shown in grams, so 0.012 becomes 12 g.
    m.variantColumns = {
        valveColumn(QStringLiteral("Suction valve"), r, p, true),
        valveColumn(QStringLiteral("Discharge valve"), r, p, false),
        {QStringLiteral("Cage / seat"),
         {{QStringLiteral("Poppets per valve"), ui::integerText(std::max<std::int64_t>(p.nPoppetsPerValve, 1))},
          {QStringLiteral("Moving mass (each)"), reportFigureText(p.ringMass * 1000.0, 1, "g")},
          {QStringLiteral("Seat half-angle θ"), seatAngleText(p)},
          {QStringLiteral("Poppet material"), ui::elementMaterialText(p, model::rawValue)}}},
    };
    using analysis::QuantityId;
    // Looks up stage figures that need no cylinder end, unlike the rows of the valve columns,
    // which pass a position along with the quantity.
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, r, p); };
    if (const auto& seat = r.poppetSeatContact) {
        const analysis::ShownQuantity staticP = shown(QuantityId::PoppetStaticContactPressure);
        const analysis::ShownQuantity impactP = shown(QuantityId::PoppetImpactContactPressure);
        const analysis::ShownQuantity wear = shown(QuantityId::PoppetWearIndex);
        // Writes a contact pressure with its allowable value and a tick or cross. Only Risk::Pass
        // earns the tick; every other risk level of a figure that has a value gets the cross.
        const auto judged = [&](const char* label, const analysis::ShownQuantity& q) {
            const QString value = ui::judgedText({&q}, localizedText(L10n::allowWord) + u' ', 0);
            // A figure withheld is not judged: its reason stands alone.
            return ReportRowText{QString::fromUtf8(label),
                                 q.value ? value + u' ' + mark(q.risk == analysis::Risk::Pass) : value, ui::tagOf(q)};
        };
        // The wear level in brackets is added only when the wear index has a value, so a withheld
        // figure is not followed by a rating. The static and impact seat forces share one row and
        // are therefore handed over as a pair.
        m.seatContact = DynamicsSeatContact{
            .strip = {judged("p static", staticP), judged("p impact", impactP),
                      {localizedText(L10n::seatWearPv),
                       wear.value ? ui::quantityTextWithUnit(wear) + QStringLiteral(" (") + text(seat->wearLevel()) + u')'
                                  : ui::quantityText(wear),
                       ui::tagOf(wear)},
                      taggedPair(QStringLiteral("F seat/imp"), shown(QuantityId::PoppetStaticSeatForce),
                                 shown(QuantityId::PoppetImpactSeatForce))},
            .note = ui::withScreenUnits(text(seat->note))};
    }
    // Presence is tested before the flag, because reading through an empty optional is undefined.
    // An analysis that ran but does not apply to this valve adds no row either.
    if (r.poppetFIV && r.poppetFIV->applicable) {
        const analysis::ShownQuantity vortex = shown(QuantityId::PoppetVortexFrequency);
        const analysis::ShownQuantity lateral = shown(QuantityId::PoppetLateralFrequency);
        const analysis::ShownQuantity ratio = shown(QuantityId::PoppetVortexRatio);
        // No lock-in is judged from a jet the gate withholds: the row says why, and only that.
        if (!ratio.value) {
            // Only the ratio's tag goes with the row here, since neither frequency appears in its
            // text.
            m.fivStrip.push_back({QStringLiteral("FIV lock-in"), ui::quantityText(ratio), ui::tagOf(ratio)});
        } else {
            // Band first, then the figures behind it: with 120 Hz, 400 Hz and a ratio of 0.3 the
            // bracket reads like "(f_v 120 Hz / f_lat 400 Hz, r=0.3)". The tags are listed in the
            // order the figures stand in the text; keep the two in step when changing either.
            m.fivStrip.push_back({QStringLiteral("FIV lock-in"),
                                  text(r.poppetFIV->band) + QStringLiteral("  (f_v ") + ui::quantityTextWithUnit(vortex) +
                                      QStringLiteral(" / f_lat ") + ui::quantityTextWithUnit(lateral) +
                                      QStringLiteral(", r=") + ui::quantityText(ratio) + u')',
                                  {vortex.tag, lateral.tag, ratio.tag}});
        }
    }
    if (r.poppetGuideWear && r.poppetGuideWear->applicable) {
        const analysis::ShownQuantity wear = shown(QuantityId::PoppetGuideWearIndex);
        // Same pattern as the seat wear row: the band is named only beside an actual index,
        // otherwise the text for the absent figure stands by itself.
        m.guideAndCageStrip.push_back({localizedText(L10n::guideWearArchard),
                                       wear.value ? ui::quantityTextWithUnit(wear) + QStringLiteral(" (") +
                                                        text(r.poppetGuideWear->band) + u')'
                                                  : ui::quantityText(wear),
                                       ui::tagOf(wear)});
    }
    // The cage's outer row is the stage's judged impact: its value, limit and verdict are the catalogue's.
    if (r.poppetMaldistribution && r.poppetMaldistribution->applicable) {
        // The limit is optional. With a limit of 5 the text between velocity and mark holds the
        // localized word for maximum and "5.00" in brackets; without one a single space keeps
        // velocity and mark apart.
        const analysis::ShownQuantity impact = analysis::shownQuantity(analysis::QuantityId::ImpactVelocity, r, p);
        const QString limit =
            impact.limit ? QStringLiteral(" (") + localizedText(L10n::limitMax) + u' ' + ui::formatFixed(2, *impact.limit) +
                               QStringLiteral(") ")
                         : QStringLiteral(" ");
        m.guideAndCageStrip.push_back({QStringLiteral("Cage worst poppet"),
                                       QStringLiteral("v_imp ") + ui::quantityTextWithUnit(impact) + limit +
                                           mark(impact.value && impact.risk != analysis::Risk::Fail),
                                       ui::tagOf(impact)});
    }
}

//! The resonance margin row: the stage's one verdict, or the API 618 tab's "not applicable" text for an
//! element without ring bending.
ReportRowText resonanceMarginRow(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                 const analysis::ResonanceVerdict& resonance) {
    // An element the verdict does not apply to gets a plain text row without a tag, as no
    // catalogue figure is shown in it.
    if (!resonance.applies)
        return {results::resonanceMarginLabel(), results::resonanceNotApplicableText()};
    // The catalogue figure is asked for first because it decides whether a margin may be shown at
    // all. Only when it has a value is the percentage written, and that text comes from the
    // verdict, so number and judgement share one source.
    const analysis::ShownQuantity margin = analysis::shownQuantity(analysis::QuantityId::ResonanceMargin, r, p);
    if (!margin.value) return tagged(results::resonanceMarginLabel(), margin);
    return {results::resonanceMarginLabel(), resonanceMarginText(resonance), ui::tagOf(margin)};
}

// The label and wording come from the shared results helpers; the catalogue figure gives the
// distance to print and the tag for the row.
ReportRowText rigidModeRow(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const analysis::ShownQuantity rigid =
        analysis::shownQuantity(analysis::QuantityId::RingRigidModeHarmonicDistance, r, p);
    return {results::rigidModeLabel(), results::rigidModeText(rigid), ui::tagOf(rigid)};
}

// Fills the title and two untitled columns: the stage's summary figures on the left, one row per
// computed bending mode on the right. The verdict and the spring-mass figure come from the caller,
// which hands the same ones to the resonance block.
void fillRingVariant(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                     const analysis::ResonanceVerdict& resonance, const analysis::ShownQuantity& springMass,
                     DynamicsPageModel& m) {
    const physics::FourDOFResult& four = r.fourDOFResult;
    m.title = QStringLiteral("Dynamics — 4-DOF · Rod Load · Pulsation · Cv Band");
    m.variantHeading = QStringLiteral("4-DOF TIMOSHENKO RING BENDING");
    DynamicsColumn modes;
    // Modes keep the order of the result. Each id is mapped to its catalogue quantity for the
    // frequency, while the verdict beside it is read from the mode itself; with no modes the
    // column simply has no rows.
    for (const physics::RingMode& mode : four.modes) {
        const analysis::ShownQuantity frequency = analysis::shownQuantity(results::ringModeQuantity(mode.id), r, p);
        modes.rows.push_back({text(mode.name),
                              ui::quantityTextWithUnit(frequency) + QStringLiteral("  ") +
                                  results::ringModeVerdict(mode).text,
                              ui::tagOf(frequency)});
    }
    // The ring model runs for rings and plates only: a reed or feather has no spring-mass mode of its own.
    // The flutter risk is the one the checks judge, for every valve type.
    m.variantColumns = {
        {{},
         {tagged(localizedText(L10n::springMassFn), springMass),
          tagged(localizedText(L10n::flutterRisk), analysis::shownQuantity(analysis::QuantityId::FlutterRisk, r, p)),
          resonanceMarginRow(r, p, resonance),
          // The mode that makes the margin above, as the Ring Bending tab names it.
          {localizedText(L10n::criticalMode), results::resonantModeName(four, resonance.mode)},
          // The rigid mode is flagged on its own row: it never makes the margin.
          rigidModeRow(r, p)}},
        modes,
    };
}

// Gives the spring-mass and excitation figures, the margin where one is judged, and the harmonics
// that come near a mode. Returning nothing drops the block with its heading, so the caller needs
// no check of its own.
std::optional<DynamicsResonance> resonanceBlock(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                                DynamicsVariant variant, const analysis::ResonanceVerdict& resonance,
                                                const analysis::ShownQuantity& springMass) {
    const analysis::ModalResult& modal = r.modalResult;
    // Written as "not above zero" rather than "at or below zero", so that a NaN frequency also
    // ends here: every comparison with NaN is false.
    if (!(modal.fSpring > 0.0) || !(modal.fExc > 0.0)) return std::nullopt;
    // The variant decides heading and bending rows, while resonance.applies decides the margin row
    // and the harmonic test. The two are separate questions: an element of the ring variant may
    // still have no margin to judge.
    const bool ring = variant == DynamicsVariant::Ring;
    DynamicsResonance block;
    block.heading = ring ? QStringLiteral("SPRING-MASS & RING BENDING HARMONICS") : QStringLiteral("SPRING-MASS RESONANCE");
    // The symbols as the strip writes them in every language; the note of the model behind each in the interface's.
    const auto noted = [](const char* symbol, L10n note) {
        return QString::fromUtf8(symbol) + QStringLiteral(" (") + localizedText(note) + u')';
    };
    block.strip.push_back(tagged(noted("f_n  spring-mass", L10n::modalCheckNote), springMass));
    // The two ring bending frequencies are listed only for the ring variant; a poppet block goes
    // straight from the spring-mass row to the excitation row.
    if (ring) {
        block.strip.push_back(tagged(noted("f_bend  n=2 oval", L10n::plateFormulaNote),
                                     analysis::shownQuantity(analysis::QuantityId::PlateOvalBendingFrequency, r, p)));
        block.strip.push_back(tagged(noted("f_bend  n=3 tri", L10n::plateFormulaNote),
                                     analysis::shownQuantity(analysis::QuantityId::PlateTriangularBendingFrequency, r, p)));
    }
    block.strip.push_back(
        tagged(QStringLiteral("f_exc  (1×RPM)"), analysis::shownQuantity(analysis::QuantityId::RunningFrequency, r, p)));
    // A poppet, disc or strip has no margin to judge: its mode on its spring is flagged by the harmonics.
    if (resonance.applies) block.strip.push_back(resonanceMarginRow(r, p, resonance));
    // A ring's harmonics near a mode the margin judges; an element without ring bending flags those near
    // its spring–mass mode, which the margin never judges.
    for (const analysis::HarmonicCheck& h : modal.harmonics) {
        // The conditional binds more loosely than &&, so the test reads: if the margin applies,
        // ask harmonicNearJudgedMode; otherwise require both nearSpring and springModeChecked. A
        // harmonic near the spring mode is thus not listed for such an element when that mode was
        // not checked.
        if (resonance.applies ? analysis::harmonicNearJudgedMode(h, p.valveType) : h.nearSpring && modal.springModeChecked) {
            block.nearHarmonics.push_back(ui::integerText(h.n) + sprintf("× = %.1f ", h.fExcN) + ui::unitText(QStringLiteral("Hz")));
        }
    }
    return block;
}

}  // namespace

// The poppet family is the only case singled out, so a new valve type outside it falls to the ring
// variant and must make sense with the ring rows.
DynamicsVariant dynamicsVariant(model::ValveType valveType) {
    return model::isPoppetFamily(valveType) ? DynamicsVariant::Poppet : DynamicsVariant::Ring;
}

// The verdict helper takes a level, and only two of its levels are used here: 0 for a pass and 2
// for a failure. A margin of 23.46 starts the text as "23.5% (", the doubled percent sign in the
// format printing as one. The limit is passed on from the verdict, so the text quotes the limit
// that was applied.
QString resonanceMarginText(const analysis::ResonanceVerdict& resonance) {
    return sprintf("%.1f%% (", resonance.marginPercent) +
           results::marginVerdict(resonance.pass ? 0 : 2, resonance.limitPercent).text + QStringLiteral(")");
}

// The variant must be set before the fillers and the resonance block run, because both the branch
// below and that block depend on it. Everything after the resonance block is the same for both
// variants.
DynamicsPageModel dynamicsPage(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    DynamicsPageModel m;
    m.variant = dynamicsVariant(p.valveType);
    // The verdict is worked out once for the valve type and passed on, so the summary row and the
    // resonance strip quote the same margin.
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    // One spring–mass frequency on every block of the page.
    const analysis::ShownQuantity springMass = analysis::shownQuantity(analysis::QuantityId::SpringMassFrequency, r, p);
    if (m.variant == DynamicsVariant::Poppet) {
        fillPoppetVariant(p, r, m);
    } else {
        fillRingVariant(r, p, resonance, springMass, m);
    }
    // Assigned for both variants; an empty result leaves the page without the block.
    m.resonance = resonanceBlock(r, p, m.variant, resonance, springMass);

    // Read directly only for the reversal verdict and the API 618 pass flag; the loads and the
    // reversal angle come from the catalogue with their tags.
    const analysis::RodLoadResult& rod = r.rodLoad;
    // The compression as its size, as the Rod Load tab shows it.
    m.rodLoadStrip = {
        tagged(localizedText(L10n::maxTension), analysis::shownQuantity(analysis::QuantityId::RodLoadMaxTension, r, p)),
        tagged(localizedText(L10n::maxCompression),
               analysis::shownQuantity(analysis::QuantityId::RodLoadMaxCompression, r, p)),
        // The largest tension plus the largest compression: the range, under the name the Rod Load tab gives it.
        tagged(localizedText(L10n::rodLoadRange), analysis::shownQuantity(analysis::QuantityId::RodLoadTotal, r, p)),
        {localizedText(L10n::loadReversal), results::reversalVerdictText(rod)},
        reversalAngleRow(analysis::shownQuantity(analysis::QuantityId::RodReversalAngle, r, p)),
        {QStringLiteral("API 618 §3.9"), rod.api618Pass ? localizedText(L10n::pass) : QStringLiteral("Review")},
    };
    // A cylinder end without valves loads the rod at the suction line's pressure, as the tab says.
    if (const QString vented = results::ventedChamberNote(p); !vented.isEmpty())
        m.rodLoadStrip.push_back({localizedText(L10n::rodLoad), vented});
    // Needed only for the list of harmonic risks; the four pulsation rows below go through the
    // catalogue.
    const physics::EulerPulsationResult& euler = r.eulerResult;
    m.pulsationStrip = {
        tagged(results::eulerWaveSpeedLabel(), analysis::shownQuantity(analysis::QuantityId::EulerWaveSpeed, r, p)),
        factorRow(localizedText(L10n::pulsation), analysis::shownQuantity(analysis::QuantityId::PulsationFactor, r, p)),
        factorRow(localizedText(L10n::pulsation) + QStringLiteral(" dis."),
                  analysis::shownQuantity(analysis::QuantityId::DischargePulsationFactor, r, p)),
        // A pressure, named as one: the factors are the two rows above.
        tagged(localizedText(L10n::pressureAmplitudeSuc),
               analysis::shownQuantity(analysis::QuantityId::PulsationPressureAmplitude, r, p)),
    };
    // One row per harmonic, with the multiple and frequency as label and the risk as value: n = 4
    // at 66.667 gives "4× = 66.67 Hz". Without any harmonics the strip stays empty and the page
    // leaves it out.
    for (const physics::HarmonicRisk& h : euler.harmonicRisks) {
        m.harmonicRiskStrip.push_back({ui::integerText(h.n) + sprintf("× = %.2f ", h.f) + ui::unitText(QStringLiteral("Hz")), text(h.risk)});
    }
    // Puts the loss model's note into each label, so the low, nominal and high losses all say
    // which model they rest on and differ only in name and quantity.
    const auto lossRow = [&](const QString& label, analysis::QuantityId id) {
        return tagged(label + QStringLiteral("  (") + ui::lossModelNote(p) + u')', analysis::shownQuantity(id, r, p));
    };
    // Kept in a variable because both the plus-minus text and the tag of the last row are taken
    // from it.
    const analysis::ShownQuantity uncertainty = analysis::shownQuantity(analysis::QuantityId::CvUncertainty, r, p);
    const QString band = localizedText(L10n::cvBand);
    const QString loss = localizedText(L10n::valveLoss);
    // The Cv figures come first, from low to high, then the losses in the same naming order, then
    // the uncertainty. The page prints this strip four rows to a line, so adding or moving a row
    // shifts where the lines break.
    m.cvStrip = {
        tagged(band + QStringLiteral(" −20%"), analysis::shownQuantity(analysis::QuantityId::CvBandLow, r, p)),
        tagged(localizedText(L10n::cvNominal) + QStringLiteral("  (") + localizedText(L10n::cvRelCurveNote) + u')',
               analysis::shownQuantity(analysis::QuantityId::CvBandNominal, r, p)),
        tagged(band + QStringLiteral(" +20%"), analysis::shownQuantity(analysis::QuantityId::CvBandHigh, r, p)),
        lossRow(loss + QStringLiteral(" low"), analysis::QuantityId::CvBandLossLow),
        lossRow(loss + QStringLiteral(" nom."), analysis::QuantityId::ValveLossTotal),
        lossRow(loss + QStringLiteral(" high"), analysis::QuantityId::CvBandLossHigh),
        {localizedText(L10n::cvUncertainty), ui::plusMinusPercentText(uncertainty), ui::tagOf(uncertainty)},
    };
    return m;
}

}  // namespace hlm::app::report
